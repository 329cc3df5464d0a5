// The class library's collections: lists, arrays and hash maps, as templates
// and as the named classes over pointers, strings and integers.
//
// Lists and maps hand out POSITIONs that are the addresses of their nodes, so
// inserting or removing one element never moves another: a POSITION stays
// good until its own element is removed. That is what makes the usual walk
// that removes as it goes safe:
//
//     POSITION pos = list.GetHeadPosition();
//     while (pos) { POSITION here = pos; if (Unwanted(list.GetNext(pos))) list.RemoveAt(here); }
//
// and, for maps, removing the entry GetNextAssoc has just returned.
//
// Misuse (an index outside an array, a null POSITION, the head of an empty
// list) asserts in debug builds and otherwise throws std::out_of_range before
// any memory is touched, where the class library throws its invalid-argument
// exception.
//
// Maps do not grow their hash table by themselves: the bucket count is the
// one InitHashTable gave (17 by default) and buckets chain, so a small table
// stays correct, only slower. Iteration goes bucket by bucket, newest entry
// first within a bucket; it depends only on the keys and the order they were
// inserted (pointer keys aside, whose values vary from run to run).
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace qel::detail {

// Storage for list and map nodes: blocks of `blockSize` slots, freed slots
// reused first. Slots are raw memory; the owner constructs and destroys.
class CNodePool {
public:
    CNodePool(std::size_t slotSize, std::size_t slotAlign, INT_PTR blockSize) noexcept;
    CNodePool(const CNodePool&) = delete;
    CNodePool& operator=(const CNodePool&) = delete;
    ~CNodePool() { Release(); }

    void* Allocate();
    void Free(void* slot) noexcept;
    // Returns every block; no slot may still hold a live object.
    void Release() noexcept;
    // When a collection empties it keeps one block for the next element, so a
    // queue that drains and refills does not allocate each time, but returns
    // the memory of a burst.
    void ReleaseIfSpread() noexcept { if (m_blockCount > 1) Release(); }

private:
    struct Block { Block* next; };
    struct FreeSlot { FreeSlot* next; };

    std::size_t m_slotSize;
    std::size_t m_align;
    std::size_t m_headerSize;
    std::size_t m_slotsPerBlock;
    Block* m_blocks = nullptr;
    FreeSlot* m_free = nullptr;
    unsigned char* m_bump = nullptr;
    unsigned char* m_bumpEnd = nullptr;
    std::size_t m_blockCount = 0;
};

// Asserts in debug builds, then throws std::out_of_range naming `what`.
[[noreturn]] void CollectionFault(const char* what);

inline void Require(bool ok, const char* what)
{
    if (!ok) [[unlikely]]
        CollectionFault(what);
}

// Raw element storage for the arrays, aligned for the element type.
void* AllocateElements(std::size_t count, std::size_t size, std::size_t align);
void FreeElements(void* p, std::size_t align) noexcept;

template <typename CharT> UINT HashText(const CharT* s, std::size_t n)
{
    // FNV-1a over the code units: cheap, and spreads short symbol texts well.
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<CharT>>(s[i]));
        h *= 16777619u;
    }
    return h;
}

template <typename CharT> UINT HashText(const CharT* s)
{
    std::uint32_t h = 2166136261u;
    if (s)
        for (; *s; ++s) {
            h ^= static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<CharT>>(*s));
            h *= 16777619u;
        }
    return h;
}

inline UINT HashInteger(std::uint64_t x)
{
    // Multiplicative hashing: the high half of the product depends on every
    // bit of the key, so keys that differ by a multiple of the table size
    // (aligned pointers, ids counting in steps) still spread.
    x ^= x >> 32;
    return static_cast<UINT>((x * 0x9E3779B97F4A7C15ull) >> 32);
}

template <typename T> inline constexpr bool kIsCharPointer =
    std::is_pointer_v<T> && (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char> ||
                             std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, wchar_t>);

template <typename T> inline constexpr bool kAlwaysFalse = false;

// `hash % size` without a division: `magic` is FastModMagic(size), size at
// least 1. Exact for every 32-bit hash and size (the 64-bit fraction of
// hash / size times size, its high half).
constexpr std::uint64_t FastModMagic(std::uint32_t size) { return ~std::uint64_t(0) / size + 1; }
constexpr std::uint32_t FastMod(std::uint32_t hash, std::uint64_t magic, std::uint32_t size)
{
    const std::uint64_t fraction = magic * hash;
    return static_cast<std::uint32_t>((static_cast<unsigned __int128>(fraction) * size) >> 64);
}

} // namespace qel::detail

// The hash of a map key. Text keys (CString, CStringA and character pointers)
// hash their characters, so that a CString key and the LPCTSTR passed to
// Lookup agree; integers, enumerations and other pointers hash their value.
// Other key types need an explicit specialisation:
//     template <> inline UINT HashKey<const CMyKey&>(const CMyKey& key) { ... }
template <class ARG_KEY> inline UINT HashKey(ARG_KEY key)
{
    using K = std::remove_cvref_t<ARG_KEY>;
    if constexpr (std::is_same_v<K, CStringT<char>> || std::is_same_v<K, CStringT<wchar_t>>)
        return qel::detail::HashText(key.GetString(), static_cast<std::size_t>(key.GetLength()));
    else if constexpr (qel::detail::kIsCharPointer<K>)
        return qel::detail::HashText(key);
    else if constexpr (std::is_pointer_v<K>)
        return qel::detail::HashInteger(reinterpret_cast<std::uintptr_t>(key));
    else if constexpr (std::is_enum_v<K>)
        return qel::detail::HashInteger(static_cast<std::uint64_t>(static_cast<std::underlying_type_t<K>>(key)));
    else if constexpr (std::is_integral_v<K>)
        return qel::detail::HashInteger(static_cast<std::uint64_t>(key));
    else
        static_assert(qel::detail::kAlwaysFalse<K>, "specialise HashKey for this key type");
}

// Equality of a stored element and a searched value (list Find, map keys).
template <class TYPE, class ARG_TYPE> inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// ---------------------------------------------------------------------------
// CArray

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    virtual ~CArray() { RemoveAll(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // New elements are value-initialised (numbers and pointers are zero).
    // `nGrowBy` is the least number of elements added when the storage has to
    // grow (-1 keeps the current setting); growth is also at least half the
    // current capacity, so appending stays amortised constant time.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        qel::detail::Require(nNewSize >= 0, "CArray::SetSize: negative size");
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        if (nNewSize == 0) {
            RemoveAll();
            return;
        }
        if (nNewSize > m_nMaxSize) {
            const INT_PTR step = std::max<INT_PTR>(m_nGrowBy > 0 ? m_nGrowBy : 4, m_nMaxSize / 2);
            const INT_PTR room = std::numeric_limits<INT_PTR>::max() - m_nMaxSize;
            Reallocate(std::max(nNewSize, step < room ? m_nMaxSize + step : nNewSize));
        }
        if (nNewSize > m_nSize)
            std::uninitialized_value_construct(m_pData + m_nSize, m_pData + nNewSize);
        else
            std::destroy(m_pData + nNewSize, m_pData + m_nSize);
        m_nSize = nNewSize;
    }

    void FreeExtra()
    {
        if (m_nSize == 0)
            RemoveAll();
        else if (m_nSize < m_nMaxSize)
            Reallocate(m_nSize);
    }

    void RemoveAll()
    {
        // Detached first, so that an element's destructor sees an empty array.
        TYPE* data = std::exchange(m_pData, nullptr);
        const INT_PTR size = std::exchange(m_nSize, 0);
        m_nMaxSize = 0;
        if (data) {
            std::destroy(data, data + size);
            qel::detail::FreeElements(data, alignof(TYPE));
        }
    }

    const TYPE& GetAt(INT_PTR nIndex) const { CheckIndex(nIndex); return m_pData[nIndex]; }
    TYPE& GetAt(INT_PTR nIndex) { CheckIndex(nIndex); return m_pData[nIndex]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { CheckIndex(nIndex); m_pData[nIndex] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { CheckIndex(nIndex); return m_pData[nIndex]; }
    TYPE& ElementAt(INT_PTR nIndex) { CheckIndex(nIndex); return m_pData[nIndex]; }
    const TYPE& operator[](INT_PTR nIndex) const { CheckIndex(nIndex); return m_pData[nIndex]; }
    TYPE& operator[](INT_PTR nIndex) { CheckIndex(nIndex); return m_pData[nIndex]; }

    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        qel::detail::Require(nIndex >= 0 && nIndex < std::numeric_limits<INT_PTR>::max(), "CArray::SetAtGrow: bad index");
        if (nIndex >= m_nSize) {
            if (nIndex >= m_nMaxSize) {
                // The element may live in the storage about to be moved.
                TYPE copy(newElement);
                SetSize(nIndex + 1);
                m_pData[nIndex] = std::move(copy);
                return;
            }
            SetSize(nIndex + 1);
        }
        m_pData[nIndex] = newElement;
    }

    INT_PTR Add(ARG_TYPE newElement)
    {
        const INT_PTR index = m_nSize;
        SetAtGrow(index, newElement);
        return index;
    }

    // Returns the index of the first appended element. Appending an array to
    // itself doubles it.
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR oldSize = m_nSize;
        const INT_PTR count = src.m_nSize;
        SetSize(oldSize + count);
        for (INT_PTR i = 0; i < count; ++i) m_pData[oldSize + i] = src.m_pData[i];
        return oldSize;
    }

    void Copy(const CArray& src)
    {
        if (&src == this) return;
        SetSize(src.m_nSize);
        std::copy(src.m_pData, src.m_pData + src.m_nSize, m_pData);
    }

    // Inserting past the end grows the array to hold the new elements there.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        qel::detail::Require(nIndex >= 0 && nCount >= 0 && nCount <= std::numeric_limits<INT_PTR>::max() - std::max(nIndex, m_nSize),
                             "CArray::InsertAt: bad index or count");
        if (nCount == 0) return;
        TYPE copy(newElement);
        const INT_PTR oldSize = m_nSize;
        if (nIndex >= oldSize) {
            SetSize(nIndex + nCount);
        } else {
            SetSize(oldSize + nCount);
            std::move_backward(m_pData + nIndex, m_pData + oldSize, m_pData + oldSize + nCount);
        }
        std::fill(m_pData + nIndex, m_pData + nIndex + nCount, copy);
    }

    void InsertAt(INT_PTR nStartIndex, CArray* pNewArray)
    {
        qel::detail::Require(pNewArray != nullptr && nStartIndex >= 0, "CArray::InsertAt: no array or negative index");
        if (pNewArray->m_nSize == 0) return;
        if (pNewArray == this) {
            CArray copy;
            copy.Copy(*this);
            InsertAt(nStartIndex, &copy);
            return;
        }
        InsertAt(nStartIndex, pNewArray->m_pData[0], pNewArray->m_nSize);
        std::copy(pNewArray->m_pData, pNewArray->m_pData + pNewArray->m_nSize, m_pData + nStartIndex);
    }

    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        qel::detail::Require(nIndex >= 0 && nCount >= 0 && nIndex <= m_nSize && nCount <= m_nSize - nIndex,
                             "CArray::RemoveAt: index or count out of range");
        if (nCount == 0) return;
        std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
        std::destroy(m_pData + m_nSize - nCount, m_pData + m_nSize);
        m_nSize -= nCount;
    }

private:
    void CheckIndex(INT_PTR nIndex) const
    {
        qel::detail::Require(static_cast<std::size_t>(nIndex) < static_cast<std::size_t>(m_nSize),
                             "CArray: index out of range");
    }

    void Reallocate(INT_PTR newMax)
    {
        auto* data = static_cast<TYPE*>(qel::detail::AllocateElements(static_cast<std::size_t>(newMax), sizeof(TYPE), alignof(TYPE)));
        if (m_pData) {
            if constexpr (std::is_trivially_copyable_v<TYPE>) {
                if (m_nSize) std::memcpy(static_cast<void*>(data), m_pData, static_cast<std::size_t>(m_nSize) * sizeof(TYPE));
            } else {
                std::uninitialized_move(m_pData, m_pData + m_nSize, data);
                std::destroy(m_pData, m_pData + m_nSize);
            }
            qel::detail::FreeElements(m_pData, alignof(TYPE));
        }
        m_pData = data;
        m_nMaxSize = newMax;
    }

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};

// ---------------------------------------------------------------------------
// CList

template <class TYPE, class ARG_TYPE = const TYPE&> class CList {
    struct CNode {
        template <class A> explicit CNode(A&& value) : data(std::forward<A>(value)) {}
        CNode* pNext = nullptr;
        CNode* pPrev = nullptr;
        TYPE data;
    };

public:
    // The block size is how many nodes are allocated at a time.
    explicit CList(INT_PTR nBlockSize = 10) : m_pool(sizeof(CNode), alignof(CNode), nBlockSize) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    virtual ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty("CList::GetHead: empty list", m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NonEmpty("CList::GetHead: empty list", m_pNodeHead)->data; }
    TYPE& GetTail() { return NonEmpty("CList::GetTail: empty list", m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NonEmpty("CList::GetTail: empty list", m_pNodeTail)->data; }

    TYPE RemoveHead()
    {
        CNode* node = NonEmpty("CList::RemoveHead: empty list", m_pNodeHead);
        TYPE value(std::move(node->data));
        Unlink(node);
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* node = NonEmpty("CList::RemoveTail: empty list", m_pNodeTail);
        TYPE value(std::move(node->data));
        Unlink(node);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return ToPos(LinkBefore(m_pNodeHead, NewNode(newElement))); }
    POSITION AddTail(ARG_TYPE newElement) { return ToPos(LinkAfter(m_pNodeTail, NewNode(newElement))); }

    // Adding a list to itself repeats its elements once.
    void AddHead(CList* pNewList)
    {
        qel::detail::Require(pNewList != nullptr, "CList::AddHead: no list");
        CNode* node = pNewList->m_pNodeTail;
        for (INT_PTR n = pNewList->m_nCount; n > 0; --n, node = node->pPrev) AddHead(node->data);
    }
    void AddTail(CList* pNewList)
    {
        qel::detail::Require(pNewList != nullptr, "CList::AddTail: no list");
        CNode* node = pNewList->m_pNodeHead;
        for (INT_PTR n = pNewList->m_nCount; n > 0; --n, node = node->pNext) AddTail(node->data);
    }

    void RemoveAll()
    {
        // Detached first, so that an element's destructor sees an empty list.
        CNode* node = std::exchange(m_pNodeHead, nullptr);
        m_pNodeTail = nullptr;
        m_nCount = 0;
        if constexpr (!std::is_trivially_destructible_v<TYPE>) {
            while (node) {
                CNode* next = node->pNext;
                node->~CNode();
                m_pool.Free(node);
                node = next;
            }
        }
        if (m_nCount == 0) m_pool.Release();
    }

    POSITION GetHeadPosition() const { return ToPos(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPos(m_pNodeTail); }

    TYPE& GetNext(POSITION& rPosition) { CNode* n = At(rPosition); rPosition = ToPos(n->pNext); return n->data; }
    const TYPE& GetNext(POSITION& rPosition) const { CNode* n = At(rPosition); rPosition = ToPos(n->pNext); return n->data; }
    TYPE& GetPrev(POSITION& rPosition) { CNode* n = At(rPosition); rPosition = ToPos(n->pPrev); return n->data; }
    const TYPE& GetPrev(POSITION& rPosition) const { CNode* n = At(rPosition); rPosition = ToPos(n->pPrev); return n->data; }

    TYPE& GetAt(POSITION position) { return At(position)->data; }
    const TYPE& GetAt(POSITION position) const { return At(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { At(pos)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(At(position)); }

    // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (!position) return AddHead(newElement);
        CNode* at = At(position);
        return ToPos(LinkBefore(at, NewNode(newElement)));
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (!position) return AddTail(newElement);
        CNode* at = At(position);
        return ToPos(LinkAfter(at, NewNode(newElement)));
    }

    // Searches from the element after `startAfter` (from the head when null).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* node = startAfter ? At(startAfter)->pNext : m_pNodeHead;
        for (; node; node = node->pNext)
            if (CompareElements(&node->data, &searchValue)) return ToPos(node);
        return nullptr;
    }

    // Null when the index is outside the list.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
        CNode* node;
        if (nIndex <= m_nCount / 2) {
            node = m_pNodeHead;
            while (nIndex-- > 0) node = node->pNext;
        } else {
            node = m_pNodeTail;
            for (INT_PTR n = m_nCount - 1 - nIndex; n > 0; --n) node = node->pPrev;
        }
        return ToPos(node);
    }

private:
    static POSITION ToPos(CNode* node) { return reinterpret_cast<POSITION>(node); }
    static CNode* At(POSITION pos)
    {
        qel::detail::Require(pos != nullptr && pos != BEFORE_START_POSITION, "CList: null position");
        return reinterpret_cast<CNode*>(pos);
    }
    static CNode* NonEmpty(const char* what, CNode* node)
    {
        qel::detail::Require(node != nullptr, what);
        return node;
    }

    template <class A> CNode* NewNode(A&& value)
    {
        void* slot = m_pool.Allocate();
        try {
            return ::new (slot) CNode(std::forward<A>(value));
        } catch (...) {
            m_pool.Free(slot);
            throw;
        }
    }

    // Links `node` before `at` (at the tail when `at` is null).
    CNode* LinkBefore(CNode* at, CNode* node)
    {
        if (!at) return LinkAfter(m_pNodeTail, node);
        node->pNext = at;
        node->pPrev = at->pPrev;
        if (at->pPrev) at->pPrev->pNext = node; else m_pNodeHead = node;
        at->pPrev = node;
        ++m_nCount;
        return node;
    }
    // Links `node` after `at` (at the head when `at` is null).
    CNode* LinkAfter(CNode* at, CNode* node)
    {
        if (!at) {
            node->pPrev = nullptr;
            node->pNext = m_pNodeHead;
            if (m_pNodeHead) m_pNodeHead->pPrev = node; else m_pNodeTail = node;
            m_pNodeHead = node;
        } else {
            node->pPrev = at;
            node->pNext = at->pNext;
            if (at->pNext) at->pNext->pPrev = node; else m_pNodeTail = node;
            at->pNext = node;
        }
        ++m_nCount;
        return node;
    }

    void Unlink(CNode* node)
    {
        if (node->pPrev) node->pPrev->pNext = node->pNext; else m_pNodeHead = node->pNext;
        if (node->pNext) node->pNext->pPrev = node->pPrev; else m_pNodeTail = node->pPrev;
        --m_nCount;
        node->~CNode();
        m_pool.Free(node);
        if (m_nCount == 0) m_pool.ReleaseIfSpread();
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
    qel::detail::CNodePool m_pool;
};

// ---------------------------------------------------------------------------
// CMap

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE = const VALUE&> class CMap {
    struct CAssoc {
        template <class K> explicit CAssoc(K&& k, UINT hash) : nHashValue(hash), key(std::forward<K>(k)), value() {}
        CAssoc* pNext = nullptr;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    // The block size is how many entries are allocated at a time.
    explicit CMap(INT_PTR nBlockSize = 10) : m_pool(sizeof(CAssoc), alignof(CAssoc), nBlockSize) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    virtual ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const CAssoc* assoc = Find(key, HashKey<ARG_KEY>(key));
        if (!assoc) return FALSE;
        rValue = assoc->value;
        return TRUE;
    }

    // Inserts the key with a value-initialised value when it is absent.
    VALUE& operator[](ARG_KEY key)
    {
        const UINT hash = HashKey<ARG_KEY>(key);
        if (CAssoc* assoc = Find(key, hash)) return assoc->value;
        if (!m_pHashTable) AllocateTable();
        void* slot = m_pool.Allocate();
        CAssoc* assoc;
        try {
            assoc = ::new (slot) CAssoc(key, hash);
        } catch (...) {
            m_pool.Free(slot);
            throw;
        }
        const UINT bucket = BucketOf(hash);
        assoc->pNext = m_pHashTable[bucket];
        m_pHashTable[bucket] = assoc;
        MarkUsed(bucket);
        ++m_nCount;
        return assoc->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (!m_pHashTable) return FALSE;
        const UINT hash = HashKey<ARG_KEY>(key);
        const UINT bucket = BucketOf(hash);
        if (!IsUsed(bucket)) return FALSE;
        for (CAssoc** link = &m_pHashTable[bucket]; *link; link = &(*link)->pNext) {
            CAssoc* assoc = *link;
            if (assoc->nHashValue != hash || !CompareElements(&assoc->key, &key)) continue;
            *link = assoc->pNext;
            if (!m_pHashTable[bucket]) MarkFree(bucket);
            --m_nCount;
            assoc->~CAssoc();
            m_pool.Free(assoc);
            if (m_nCount == 0) m_pool.ReleaseIfSpread();
            return TRUE;
        }
        return FALSE;
    }

    void RemoveAll()
    {
        // Detached first, so that a key's or value's destructor sees an empty map.
        std::unique_ptr<CAssoc*[]> table = std::move(m_pHashTable);
        std::unique_ptr<std::uint64_t[]> used = std::move(m_pUsed);
        const UINT size = m_nHashTableSize;
        m_nCount = 0;
        if constexpr (!std::is_trivially_destructible_v<KEY> || !std::is_trivially_destructible_v<VALUE>) {
            if (table) {
                for (UINT bucket = 0; bucket < size; ++bucket) {
                    for (CAssoc* assoc = table[bucket]; assoc;) {
                        CAssoc* next = assoc->pNext;
                        assoc->~CAssoc();
                        m_pool.Free(assoc);
                        assoc = next;
                    }
                }
            }
        }
        if (m_nCount == 0) m_pool.Release();
    }

    // Null for an empty map; otherwise a position before the first entry.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }

    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        const CAssoc* assoc = rNextPosition == BEFORE_START_POSITION ? FirstFrom(0)
                                                                     : reinterpret_cast<const CAssoc*>(rNextPosition);
        qel::detail::Require(assoc != nullptr, "CMap::GetNextAssoc: null position");
        const CAssoc* next = assoc->pNext ? assoc->pNext : FirstFrom(BucketOf(assoc->nHashValue) + 1);
        rNextPosition = reinterpret_cast<POSITION>(const_cast<CAssoc*>(next));
        rKey = assoc->key;
        rValue = assoc->value;
    }

    // `visit(value)` for every entry, in GetNextAssoc's order, no key
    // copied. The buckets come from the bits, not from the entry before: a
    // slot's line is asked for while the entries before it are visited.
    // `visit` must not add or remove entries.
    template <class Visit> void ForEachValue(Visit&& visit) const
    {
        if (!m_pHashTable || m_nCount == 0) return;
        const std::size_t words = UsedWords();
        for (std::size_t word = 0; word < words; ++word) {
            for (std::uint64_t bits = m_pUsed[word]; bits != 0; bits &= bits - 1) {
                const std::size_t bucket = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                for (const CAssoc* assoc = m_pHashTable[bucket]; assoc; assoc = assoc->pNext) visit(assoc->value);
            }
        }
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the bucket count; the table is allocated now or at the first
    // insertion. A map that already holds entries moves them to the new table.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE)
    {
        ASSERT(hashSize > 0);
        if (hashSize == 0) hashSize = 1;
        std::unique_ptr<CAssoc*[]> oldTable = std::move(m_pHashTable);
        m_pUsed.reset();
        const UINT oldSize = m_nHashTableSize;
        m_nHashTableSize = hashSize;
        m_bucketMagic = qel::detail::FastModMagic(hashSize);
        if (m_nCount == 0) {
            if (bAllocNow) AllocateTable();
            return;
        }
        AllocateTable();
        for (UINT bucket = 0; bucket < oldSize; ++bucket) {
            for (CAssoc* assoc = oldTable[bucket]; assoc;) {
                CAssoc* next = assoc->pNext;
                const UINT to = BucketOf(assoc->nHashValue);
                assoc->pNext = m_pHashTable[to];
                m_pHashTable[to] = assoc;
                MarkUsed(to);
                assoc = next;
            }
        }
    }

private:
    CAssoc* Find(ARG_KEY key, UINT hash) const
    {
        if (!m_pHashTable) return nullptr;
        // The bit of an empty bucket answers without reading the table, whose
        // line is far less often in the cache than the bits' line.
        const UINT bucket = BucketOf(hash);
        if (!IsUsed(bucket)) return nullptr;
        for (CAssoc* assoc = m_pHashTable[bucket]; assoc; assoc = assoc->pNext)
            if (assoc->nHashValue == hash && CompareElements(&assoc->key, &key)) return assoc;
        return nullptr;
    }

    void AllocateTable()
    {
        m_pHashTable = std::make_unique<CAssoc*[]>(m_nHashTableSize);
        m_pUsed = std::make_unique<std::uint64_t[]>(UsedWords());
    }

    // A hash's bucket: hash % m_nHashTableSize.
    UINT BucketOf(UINT hash) const { return qel::detail::FastMod(hash, m_bucketMagic, m_nHashTableSize); }
    std::size_t UsedWords() const { return (static_cast<std::size_t>(m_nHashTableSize) + 63) / 64; }
    void MarkUsed(UINT bucket) { m_pUsed[bucket / 64] |= std::uint64_t(1) << (bucket % 64); }
    void MarkFree(UINT bucket) { m_pUsed[bucket / 64] &= ~(std::uint64_t(1) << (bucket % 64)); }
    bool IsUsed(UINT bucket) const { return ((m_pUsed[bucket / 64] >> (bucket % 64)) & 1) != 0; }

    // The first entry of the first non-empty bucket at or after `bucket`; a
    // bit per bucket keeps the walk over a large, sparse table short.
    const CAssoc* FirstFrom(UINT bucket) const
    {
        if (!m_pHashTable || bucket >= m_nHashTableSize) return nullptr;
        const std::size_t words = UsedWords();
        std::size_t word = bucket / 64;
        std::uint64_t bits = m_pUsed[word] & (~std::uint64_t(0) << (bucket % 64));
        for (;;) {
            if (bits) return m_pHashTable[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            if (++word == words) return nullptr;
            bits = m_pUsed[word];
        }
    }

    std::unique_ptr<CAssoc*[]> m_pHashTable;
    std::unique_ptr<std::uint64_t[]> m_pUsed;
    UINT m_nHashTableSize = 17;
    std::uint64_t m_bucketMagic = qel::detail::FastModMagic(17);
    INT_PTR m_nCount = 0;
    qel::detail::CNodePool m_pool;
};

// ---------------------------------------------------------------------------
// The named collections. They are classes of their own (not aliases) so that
// headers can declare them ahead, and so that classes can derive from them.

class CPtrList : public CList<void*, void*> {
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CStringList : public CList<CString, const CString&> {
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CStringArray : public CArray<CString, const CString&> {};
class CPtrArray : public CArray<void*, void*> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};

// Text keys compare exactly (case matters).
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

namespace qel {

// The keys of a map in ascending order: a file written in this order reads
// back into a map that yields the same file, which the map's own order
// (its buckets, the later of two keys of a bucket first) does not.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
std::vector<KEY> SortedKeys(const CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>& map)
{
    std::vector<KEY> keys;
    keys.reserve(static_cast<std::size_t>(map.GetCount()));
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        KEY key;
        VALUE value;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace qel
