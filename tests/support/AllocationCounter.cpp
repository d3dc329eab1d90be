#include "support/AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <malloc.h>

// Every allocation is counted where the C allocator hands out memory, so that operator new,
// juce::HeapBlock (which calls malloc and realloc) and direct calls all meet one counter and each
// allocation is counted once. How that point is reached depends on the build:
//
// - Under AddressSanitizer the sanitizer owns malloc and operator new; it calls the hook installed
//   below once for every block it hands out (malloc, calloc, realloc, the aligned forms, new).
// - Otherwise this program defines malloc and its relatives itself. The dynamic linker resolves
//   every library's calls (libstdc++'s operator new, JUCE, glibc's own) to them, and they forward
//   to glibc's allocator through its __libc_ entry points, which never call back here.
#if defined (__SANITIZE_ADDRESS__)
 #define HARVANE_ALLOCATIONS_SEEN_BY_SANITIZER 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer)
  #define HARVANE_ALLOCATIONS_SEEN_BY_SANITIZER 1
 #endif
#endif

namespace
{
// Plain thread-locals of the program itself with constant initial values: reading them needs no
// initialisation call and no allocation, so the allocator may touch them on any thread at any time.
thread_local bool countingThisThread = false;
thread_local std::size_t allocationsThisThread = 0;

inline void noteAllocation() noexcept
{
    if (countingThisThread)
        ++allocationsThisThread;
}
} // namespace

#if HARVANE_ALLOCATIONS_SEEN_BY_SANITIZER

extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*mallocHook) (const volatile void*, std::size_t),
                                                          void (*freeHook) (const volatile void*));

namespace
{
void installAllocationHook()
{
    static const bool installed = []
    {
        return __sanitizer_install_malloc_and_free_hooks ([] (const volatile void*, std::size_t) { noteAllocation(); },
                                                          [] (const volatile void*) {}) != 0;
    }();

    if (! installed)
        __builtin_trap();   // counting nothing would pass every test that expects no allocation
}
} // namespace

#else

extern "C"
{
void* __libc_malloc (std::size_t) noexcept;
void* __libc_calloc (std::size_t, std::size_t) noexcept;
void* __libc_realloc (void*, std::size_t) noexcept;
void* __libc_memalign (std::size_t, std::size_t) noexcept;
void* __libc_valloc (std::size_t) noexcept;
void* __libc_pvalloc (std::size_t) noexcept;
void __libc_free (void*) noexcept;

void* malloc (std::size_t size) noexcept
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* block, std::size_t size) noexcept
{
    // Resizing to nothing frees the block (glibc, as the sanitizer does); anything else may move it.
    if (block == nullptr || size != 0)
        noteAllocation();

    return __libc_realloc (block, size);
}

void free (void* block) noexcept
{
    __libc_free (block);
}

void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment == 0 || alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    noteAllocation();
    const auto savedErrno = errno;
    void* block = __libc_memalign (alignment, size);
    errno = savedErrno;

    if (block == nullptr)
        return ENOMEM;

    *result = block;
    return 0;
}

void* valloc (std::size_t size) noexcept
{
    noteAllocation();
    return __libc_valloc (size);
}

void* pvalloc (std::size_t size) noexcept
{
    noteAllocation();
    return __libc_pvalloc (size);
}
} // extern "C"

namespace
{
void installAllocationHook() {}
} // namespace

#endif

namespace harvane::test
{

AllocationCounter::AllocationCounter()
    : startCount (allocationsThisThread), wasCounting (countingThisThread)
{
    installAllocationHook();
    countingThisThread = true;
}

AllocationCounter::~AllocationCounter()
{
    countingThisThread = wasCounting;
}

std::size_t AllocationCounter::count() const
{
    return allocationsThisThread - startCount;
}

} // namespace harvane::test
