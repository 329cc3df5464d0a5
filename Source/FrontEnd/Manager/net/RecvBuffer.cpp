/*
 * Keeps the data in one anonymous memory mapping and moves it to a new one when the size changes.
 * Reserve and Shrink choose the size; Resize maps the new block, copies the held bytes and unmaps
 * the old one, so a pointer taken from Data() is stale after a successful resize.
 */
#include "FrontEnd/Manager/net/RecvBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {
constexpr std::size_t PageSize = 4096;

std::size_t RoundToPages(std::size_t size)
{
    // For example, 5000 becomes 8192, while 4096 stays 4096.
    return (size + PageSize - 1) / PageSize * PageSize;
}
} // namespace

CRecvBuffer::CRecvBuffer(int limit) : m_limit(std::max(limit, 1))
{
    if (!Resize(static_cast<std::size_t>(std::min(SmallSize, m_limit)), 0))
        throw std::bad_alloc();
    m_data[0] = '\0';
}

CRecvBuffer::~CRecvBuffer()
{
    if (m_data != nullptr)
        ::munmap(m_data, m_size);
}

bool CRecvBuffer::Reserve(int length, int held)
{
    // Computed in 64 bits, so that the largest int plus one does not overflow.
    const long long need = static_cast<long long>(length) + 1;
    if (length < 0 || need > m_limit)
        return false;
    if (need <= static_cast<long long>(m_size))
        return true;
    return Resize(std::min(RoundToPages(static_cast<std::size_t>(need)), static_cast<std::size_t>(m_limit)), held);
}

void CRecvBuffer::Shrink(int held)
{
    const std::size_t small = RoundToPages(static_cast<std::size_t>(std::min(SmallSize, m_limit)));
    // Strictly less, because the zero byte behind the held bytes needs room too.
    if (m_size > small && held < static_cast<int>(small))
        Resize(small, held);
}

bool CRecvBuffer::Resize(std::size_t size, int held)
{
    void* block = ::mmap(nullptr, RoundToPages(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // The old block is still in place here, so a failed mapping loses nothing.
    if (block == MAP_FAILED)
        return false;
    char* data = static_cast<char*>(block);
    if (m_data != nullptr) {
        std::memcpy(data, m_data, static_cast<std::size_t>(held));
        data[held] = '\0';
        ::munmap(m_data, m_size);
    }
    m_data = data;
    m_size = RoundToPages(size);
    return true;
}
