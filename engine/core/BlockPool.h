#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZESTREL_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZESTREL_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZESTREL_POOL_POISON(p, n) ((void)(p), (void)(n))
#define ZESTREL_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace detail {

// The freed blocks of one size on one thread, linked through their first word. Trivially
// destructible, so that a block freed after the thread's exit clean-up still finds it.
template <std::size_t Size>
struct FreeBlocks {
    void* head = nullptr;
    bool closed = false;
};

template <std::size_t Size>
inline thread_local FreeBlocks<Size> freeBlocks;

template <std::size_t Size>
struct FreeBlocksCloser {
    ~FreeBlocksCloser()
    {
        auto& list = freeBlocks<Size>;
        list.closed = true;
        while (void* block = list.head) {
            ZESTREL_POOL_UNPOISON(block, Size);
            list.head = *static_cast<void**>(block);
            ::operator delete(block);
        }
    }
};

template <std::size_t Size>
inline thread_local FreeBlocksCloser<Size> freeBlocksCloser;

template <std::size_t Size>
void* takeBlock()
{
    // Named here so that the thread's exit frees its list.
    (void)&freeBlocksCloser<Size>;
    auto& list = freeBlocks<Size>;
    if (void* block = list.head) {
        ZESTREL_POOL_UNPOISON(block, Size);
        list.head = *static_cast<void**>(block);
        return block;
    }
    return ::operator new(Size);
}

template <std::size_t Size>
void giveBlock(void* block) noexcept
{
    auto& list = freeBlocks<Size>;
    if (list.closed) {
        ::operator delete(block);
        return;
    }
    *static_cast<void**>(block) = list.head;
    list.head = block;
    // The link stays readable; the rest is out of bounds for the sanitizer until reused.
    ZESTREL_POOL_POISON(static_cast<char*>(block) + sizeof(void*), Size - sizeof(void*));
}

} // namespace detail

// An allocator for std::allocate_shared that keeps freed blocks for the next object of the
// same size: tweens and delayed calls come and go many times a second in a level, and a
// frame is not to touch the heap. allocate_shared frees the block only when the last weak
// handle is gone, so no handle ever sees a block reused. Blocks stay with the thread that
// freed them and go back to the heap when it ends.
template <class T>
struct PoolAllocator {
    using value_type = T;
    static constexpr std::size_t blockSize = sizeof(T) < sizeof(void*) ? sizeof(void*) : sizeof(T);
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned objects are not pooled");

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n != 1)
            return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(detail::takeBlock<blockSize>());
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n != 1)
            ::operator delete(p);
        else
            detail::giveBlock<blockSize>(p);
    }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

template <class T, class... Args>
std::shared_ptr<T> makePooled(Args&&... args)
{
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace engine
