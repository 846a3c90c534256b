#pragma once

// Counts the allocations a benchmark makes while `counting` is on. Include it in the one
// source file of a benchmark executable: it replaces the global operator new and delete.
// Only the main thread's count: the frame's own. The GL driver's (a software renderer
// compiling its shaders in C++) are counted apart, in `driverAllocations`, known by the
// library that calls operator new.
// With ZESTREL_BENCH_TRACE_ALLOCS set, each counted allocation also writes its call stack
// to the error stream ("ALLOC" and one line a frame; addr2line resolves the offsets).
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <new>
#include <thread>
#include <execinfo.h>
#include <unistd.h>

namespace benchsupport {
inline std::atomic<long> allocations{0};
inline std::atomic<long> driverAllocations{0};
inline std::atomic<bool> counting{false};
inline const std::thread::id countingThread = std::this_thread::get_id();

inline const char* LibraryOf(void* address)
{
    Dl_info info;
    return dladdr(address, &info) && info.dli_fname ? info.dli_fname : "";
}

inline bool IsDriver(const char* file)
{
    return std::strstr(file, "libLLVM") || std::strstr(file, "/dri/") || std::strstr(file, "gallium") ||
        std::strstr(file, "libGL") || std::strstr(file, "libEGL");
}

// The caller of operator new, or where it sits in the C++ library (a string or stream
// routine), the first caller outside it.
inline bool CalledFromDriver(void* caller)
{
    const char* file = LibraryOf(caller);
    if (!std::strstr(file, "libstdc++"))
        return IsDriver(file);
    void* frames[8];
    const int n = backtrace(frames, 8);
    bool inLibrary = false;
    for (int i = 0; i < n; ++i) {
        const char* outer = LibraryOf(frames[i]);
        if (std::strstr(outer, "libstdc++"))
            inLibrary = true;
        else if (inLibrary)
            return IsDriver(outer);
    }
    return false;
}
} // namespace benchsupport

// GCC cannot see that this new and delete are a pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size)
{
    const bool counted = benchsupport::counting && std::this_thread::get_id() == benchsupport::countingThread;
    if (counted && benchsupport::CalledFromDriver(__builtin_return_address(0))) {
        ++benchsupport::driverAllocations;
    } else if (counted) {
        ++benchsupport::allocations;
        static thread_local bool inside = false;
        static const bool trace = std::getenv("ZESTREL_BENCH_TRACE_ALLOCS") != nullptr;
        if (trace && !inside) {
            inside = true;
            void* frames[24];
            const int n = backtrace(frames, 24);
            ::write(2, "ALLOC\n", 6);
            backtrace_symbols_fd(frames, n, 2);
            inside = false;
        }
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
