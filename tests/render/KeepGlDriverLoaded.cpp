// Mesa's software GL driver keeps small allocations from its first draws in its own data.
// When the last window closes, SDL unloads the driver and that data with it, and
// LeakSanitizer then reports those allocations as leaks. Keeping the driver mapped for the
// whole test process (RTLD_NODELETE) leaves them reachable, as they really are.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

namespace {
struct KeepGlDriverLoaded {
    KeepGlDriverLoaded()
    {
        const char* candidates[] = {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                    "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"};
        for (const char* path : candidates)
            if (dlopen(path, RTLD_NOW | RTLD_NODELETE))
                return;
    }
} keepGlDriverLoaded;
} // namespace
#endif
