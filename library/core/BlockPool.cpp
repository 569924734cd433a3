/*
 * Fixed-size blocks come from chunks kept in m_vChunks and circulate through one singly linked
 * free list, stored inside the free blocks themselves, under one mutex; chunks go back to the heap
 * only in the destructor.
 */
#include "library/core/BlockPool.h"

#include <algorithm>
#include <cstdint>
#include <new>

// The block size is rounded up to a multiple of nAlign and holds at least the free-list link: 40
// bytes at alignment 16 give 48.
BlockPool::BlockPool(size_t nBlockSize, size_t nAlign, size_t nPerChunk)
    : m_nBlockSize((std::max(nBlockSize, sizeof(FreeBlock)) + nAlign - 1) & ~(nAlign - 1)),
      m_nAlign(nAlign),
      m_nPerChunk(nPerChunk)
{
}

BlockPool::~BlockPool()
{
    for (void* p : m_vChunks) ::operator delete(p);
}

void* BlockPool::Allocate()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_pFree) AddChunk();
    FreeBlock* p = m_pFree;
    m_pFree = p->m_pNext;
    return p;
}

void BlockPool::Free(void* p)
{
    if (!p) return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    FreeBlock* pBlock = static_cast<FreeBlock*>(p);
    pBlock->m_pNext = m_pFree;
    m_pFree = pBlock;
}

// A new chunk's blocks go on the free list so that they are handed out in address
// order.
void BlockPool::AddChunk()
{
    // The nAlign spare bytes leave room for every block after the chunk's start is rounded up to
    // the alignment.
    char* pRaw = static_cast<char*>(::operator new(m_nBlockSize * m_nPerChunk + m_nAlign));
    m_vChunks.push_back(pRaw);
    char* pFirst = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(pRaw) + m_nAlign - 1) & ~(uintptr_t(m_nAlign) - 1));
    for (size_t i = m_nPerChunk; i-- > 0;) {
        FreeBlock* pBlock = reinterpret_cast<FreeBlock*>(pFirst + i * m_nBlockSize);
        pBlock->m_pNext = m_pFree;
        m_pFree = pBlock;
    }
}
