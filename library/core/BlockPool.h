#pragma once
// Blocks of one size carved from large chunks and reused, the last freed first.
//
// Objects made and dropped by the thousand (shots) stay packed in a few chunks
// instead of spreading over the whole heap, so that the walks over all of them on
// every logic step find them in the cache and in address order while they were
// made in a row. The pool of a class (PoolOf) is made once and never given back:
// objects may still be freed into it while the program ends.
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

class BlockPool {
public:
    // Blocks of at least nBlockSize bytes, aligned to nAlign (a power of two), nPerChunk to a chunk.
    BlockPool(size_t nBlockSize, size_t nAlign, size_t nPerChunk);
    // Gives the chunks back: every block must have been freed.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate();
    void Free(void* p);

private:
    struct FreeBlock {
        FreeBlock* m_pNext;
    };
    void AddChunk();

    std::mutex m_Mutex;  // (a pool serves every thread)
    size_t m_nBlockSize, m_nAlign, m_nPerChunk;
    FreeBlock* m_pFree = nullptr;
    std::vector<void*> m_vChunks;
};

// The pool of the blocks of T (one for the program). An object of a cache line or
// more starts on a line of its own: what a walk reads of it then always spans the
// same lines.
template <class T>
BlockPool& PoolOf()
{
    const size_t nAlign = sizeof(T) >= 64 ? 64 : alignof(T) < 16 ? 16 : alignof(T);
    static BlockPool* s_pPool = new BlockPool(sizeof(T), nAlign, sizeof(T) >= 64 ? 256 : 1024);
    return *s_pPool;
}

// A pooled class's own operator new and delete: objects of exactly T's size from
// T's pool, those of a derived class of another size from the heap.
template <class T>
void* AllocatePooled(size_t nSize)
{
    return nSize == sizeof(T) ? PoolOf<T>().Allocate() : ::operator new(nSize);
}

template <class T>
void FreePooled(void* p, size_t nSize)
{
    if (nSize == sizeof(T)) PoolOf<T>().Free(p);
    else ::operator delete(p);
}

// An allocator of single objects from their pool (a container's nodes); arrays
// come from the heap.
template <class T>
struct PoolAllocator {
    typedef T value_type;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        return static_cast<T*>(AllocatePooled<T>(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept
    {
        FreePooled<T>(p, n * sizeof(T));
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const PoolAllocator<U>&) const noexcept
    {
        return false;
    }
};
