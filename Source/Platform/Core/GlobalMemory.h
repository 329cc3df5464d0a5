// Movable global memory blocks (GlobalAlloc and friends): the currency of
// the clipboard and of drag-and-drop data. A block is named by a handle
// that stays valid until GlobalFree; GlobalLock gives its bytes. Handles are
// ids in a registry, never addresses, so a freed or made-up handle finds
// nothing and every call on it fails instead of touching freed memory.
#pragma once

#include "Platform/Core/WinTypes.h"

#include <cstddef>

using HGLOBAL = HANDLE;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE GMEM_SHARE
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Every block is movable here: the handle is not the address, whatever the
// flags say. New blocks are always zero-filled.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// The block's bytes, null for an unknown handle; each lock needs an unlock.
LPVOID GlobalLock(HGLOBAL hMem);
// FALSE once the lock count is back to 0 (and for an unknown handle).
BOOL GlobalUnlock(HGLOBAL hMem);
SIZE_T GlobalSize(HGLOBAL hMem);
// Null when freed, the handle when it was unknown.
HGLOBAL GlobalFree(HGLOBAL hMem);

namespace qel {
// A new block holding a copy of the bytes; null when size is 0 and no data.
HGLOBAL GlobalFromBytes(const void* data, std::size_t size);
// Number of blocks alive (for tests that look for leaks).
std::size_t GlobalBlockCount();
} // namespace qel
