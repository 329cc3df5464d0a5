/*
 * Keeps byte buffers in one process-wide map, under odd numbers handed out as HGLOBAL values.
 * Calls look the handle up under a single mutex, which guards the map and the lock counts but not
 * the bytes a caller reaches through a pointer from GlobalLock. While a block's count is above
 * zero GlobalReAlloc refuses it, because resizing could move those bytes. GlobalFree erases a
 * block whatever its count, which ends such pointers.
 */
#include "Platform/Core/GlobalMemory.h"

#include "Platform/Core/LastError.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

struct Block {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

struct Blocks {
    std::mutex lock;
    std::unordered_map<std::uintptr_t, Block> map;
    // Handles are odd numbers counting up from a base no real pointer near
    // the null page uses; never reused while the program runs.
    std::uintptr_t next = 0x10001;
};

Blocks& All()
{
    // Never deleted, so the registry still works for code that runs during static destruction.
    static auto* blocks = new Blocks;
    return *blocks;
}

std::uintptr_t Key(HGLOBAL h) { return reinterpret_cast<std::uintptr_t>(h); }

} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    Blocks& b = All();
    std::lock_guard<std::mutex> guard(b.lock);
    const std::uintptr_t key = b.next;
    // A step of 2 keeps keys odd: 0x10001, 0x10003 and so on.
    b.next += 2;
    b.map[key].bytes.assign(dwBytes, 0);
    return reinterpret_cast<HGLOBAL>(key);
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags)
{
    Blocks& b = All();
    std::lock_guard<std::mutex> guard(b.lock);
    const auto it = b.map.find(Key(hMem));
    if (it == b.map.end() || it->second.locks > 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Bytes up to the smaller size survive, growth is zero-filled, and the handle stays the same.
    it->second.bytes.resize(dwBytes, 0);
    return hMem;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    Blocks& b = All();
    std::lock_guard<std::mutex> guard(b.lock);
    const auto it = b.map.find(Key(hMem));
    if (it == b.map.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A zero-byte block has no memory to give, as a discarded block.
    if (it->second.bytes.empty())
        return nullptr;
    ++it->second.locks;
    return it->second.bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    Blocks& b = All();
    std::lock_guard<std::mutex> guard(b.lock);
    const auto it = b.map.find(Key(hMem));
    if (it == b.map.end() || it->second.locks == 0) {
        SetLastError(it == b.map.end() ? ERROR_INVALID_HANDLE : ERROR_NOT_LOCKED);
        return FALSE;
    }
    return --it->second.locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL hMem)
{
    Blocks& b = All();
    std::lock_guard<std::mutex> guard(b.lock);
    const auto it = b.map.find(Key(hMem));
    return it == b.map.end() ? 0 : it->second.bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    if (hMem == nullptr)
        return nullptr;
    Blocks& b = All();
    std::lock_guard<std::mutex> guard(b.lock);
    const auto it = b.map.find(Key(hMem));
    if (it == b.map.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return hMem;
    }
    b.map.erase(it);
    return nullptr;
}

namespace qel {

HGLOBAL GlobalFromBytes(const void* data, std::size_t size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    // An empty block cannot be locked, so the copy is skipped, yet the returned handle is live and
    // needs GlobalFree. The mutex is not recursive, so it must not be held around these calls.
    if (size > 0) {
        void* p = GlobalLock(h);
        std::memcpy(p, data, size);
        GlobalUnlock(h);
    }
    return h;
}

std::size_t GlobalBlockCount()
{
    Blocks& b = All();
    std::lock_guard<std::mutex> guard(b.lock);
    return b.map.size();
}

} // namespace qel
