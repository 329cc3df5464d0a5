/*
 * Supplies the collection templates with raw memory: pooled node slots and single element buffers.
 * A pool hands out freed slots first, then advances m_bump through the newest block, and allocates
 * another block when both run out. Blocks are chained through their headers and go back to the
 * heap together in Release.
 */
#include "Platform/Core/Collections.h"

#include <cassert>
#include <stdexcept>

namespace qel::detail {

namespace {

constexpr std::size_t RoundUp(std::size_t n, std::size_t align) { return (n + align - 1) / align * align; }

void* AllocateAligned(std::size_t bytes, std::size_t align)
{
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(bytes, std::align_val_t(align));
    return ::operator new(bytes);
}

// Needs the align given at allocation, because aligned and plain new and delete must not be mixed.
void FreeAligned(void* p, std::size_t align) noexcept
{
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) ::operator delete(p, std::align_val_t(align));
    else ::operator delete(p);
}

} // namespace

CNodePool::CNodePool(std::size_t slotSize, std::size_t slotAlign, INT_PTR blockSize) noexcept
{
    ASSERT(blockSize > 0);
    // A free slot holds its list link in its own bytes, so it must fit and align a pointer; 20
    // bytes aligned to 8 become 24.
    m_align = std::max(slotAlign, alignof(FreeSlot));
    m_slotSize = RoundUp(std::max(slotSize, sizeof(FreeSlot)), m_align);
    m_headerSize = RoundUp(sizeof(Block), m_align);
    m_slotsPerBlock = blockSize > 0 ? static_cast<std::size_t>(blockSize) : 1;
}

void* CNodePool::Allocate()
{
    if (m_free) {
        FreeSlot* slot = m_free;
        m_free = slot->next;
        return slot;
    }
    if (m_bump == m_bumpEnd) {
        // Dividing here keeps the size below from wrapping round to too small a block.
        if (m_slotsPerBlock > (std::numeric_limits<std::size_t>::max() - m_headerSize) / m_slotSize)
            throw std::bad_alloc();
        const std::size_t bytes = m_headerSize + m_slotsPerBlock * m_slotSize;
        auto* raw = static_cast<unsigned char*>(AllocateAligned(bytes, m_align));
        auto* block = ::new (raw) Block{m_blocks};
        m_blocks = block;
        ++m_blockCount;
        m_bump = raw + m_headerSize;
        m_bumpEnd = raw + bytes;
    }
    void* slot = m_bump;
    m_bump += m_slotSize;
    return slot;
}

void CNodePool::Free(void* slot) noexcept
{
    // The link overwrites the slot, so its object must already be destroyed.
    m_free = ::new (slot) FreeSlot{m_free};
}

void CNodePool::Release() noexcept
{
    while (m_blocks) {
        Block* next = m_blocks->next;
        FreeAligned(m_blocks, m_align);
        m_blocks = next;
    }
    m_free = nullptr;
    m_bump = m_bumpEnd = nullptr;
    m_blockCount = 0;
}

void CollectionFault(const char* what)
{
    assert(!"collection index or position out of range");
    throw std::out_of_range(what);
}

void* AllocateElements(std::size_t count, std::size_t size, std::size_t align)
{
    // Keeps the byte count within ptrdiff_t, so the multiplication below cannot wrap.
    if (count > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / size) throw std::bad_alloc();
    return AllocateAligned(count * size, align);
}

void FreeElements(void* p, std::size_t align) noexcept { FreeAligned(p, align); }

} // namespace qel::detail
