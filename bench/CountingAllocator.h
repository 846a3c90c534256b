#pragma once

// Counts the allocations a benchmark makes while `counting` is on. Include it in the one
// source file of a benchmark executable: it replaces the global operator new and delete.
// With ZESTREL_BENCH_TRACE_ALLOCS set, each counted allocation also writes its call stack
// to the error stream ("ALLOC" and one line a frame; addr2line resolves the offsets).
#include <atomic>
#include <cstdlib>
#include <new>
#include <execinfo.h>
#include <unistd.h>

namespace benchsupport {
inline std::atomic<long> allocations{0};
inline std::atomic<bool> counting{false};
} // namespace benchsupport

// GCC cannot see that this new and delete are a pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size)
{
    if (benchsupport::counting) {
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
