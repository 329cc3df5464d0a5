/*
 * Checks the list, array and map templates and their named variants by editing them and comparing
 * the result with plain vectors and standard maps. Contents and Walk copy a container out through
 * its own access calls, so a test of an edit tests those calls too. Counted serves the tests of
 * element lifetime, which need its counter back at zero before the next one starts. The misuse
 * tests for lists and arrays also check that the refused calls changed nothing.
 */
#include "Platform/Core/Collections.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Misuse asserts in debug builds and throws in release builds.
#define EXPECT_MISUSE(statement) EXPECT_DEBUG_DEATH(EXPECT_THROW(statement, std::out_of_range), "")

namespace {

// Counts live objects, so that a test can see every element destroyed once.
struct Counted {
    // Shared by all instances: constructors add one and the destructor takes one off, so
    // temporaries count too while they live.
    static inline int live = 0;
    int value = 0;
    Counted() { ++live; }
    Counted(int v) : value(v) { ++live; }
    Counted(const Counted& o) : value(o.value) { ++live; }
    // Assignment creates no object, so it must leave the counter alone.
    Counted& operator=(const Counted&) = default;
    ~Counted() { --live; }
    bool operator==(const Counted& o) const { return value == o.value; }
};

template <class T, class A> std::vector<T> Forward(const CList<T, A>& list)
{
    std::vector<T> out;
    // GetNext returns the element at pos and moves pos on, to null after the last one; an empty
    // list starts at null and skips the loop.
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
}

// Walks both ways so that a broken back link shows as well as a broken forward one.
template <class T, class A> std::vector<T> Contents(const CList<T, A>& list)
{
    std::vector<T> back;
    // Inserting at the front turns the walk from tail to head back into list order, so both
    // vectors can be compared directly.
    for (POSITION pos = list.GetTailPosition(); pos;) back.insert(back.begin(), list.GetPrev(pos));
    std::vector<T> out = Forward(list);
    EXPECT_EQ(out, back) << "forward and backward walks differ";
    EXPECT_EQ(static_cast<INT_PTR>(out.size()), list.GetCount());
    return out;
}

template <class T, class A> std::vector<T> Contents(const CArray<T, A>& array)
{
    // An emptied array gives a null pointer and size 0, which makes an empty range and so an empty
    // vector.
    return std::vector<T>(array.GetData(), array.GetData() + array.GetSize());
}

template <class K, class AK, class V, class AV> std::vector<std::pair<K, V>> Walk(const CMap<K, AK, V, AV>& map)
{
    std::vector<std::pair<K, V>> out;
    K key;
    V value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        // Fills key and value and moves pos to the next entry in one call, so both types must be
        // default constructible and assignable.
        map.GetNextAssoc(pos, key, value);
        out.emplace_back(key, value);
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// Lists

TEST(List, EditsKeepBothLinksAndTheCount)
{
    using Ints = std::vector<int>;
    CList<int, int> list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);

    list.AddTail(2);
    list.AddHead(1);
    // The position stays with its element while others are inserted or removed around it; the test
    // goes on using it until 3 has become 30.
    const POSITION three = list.AddTail(3);
    EXPECT_EQ(Contents(list), (Ints{1, 2, 3}));

    list.InsertBefore(three, 25);
    list.InsertAfter(three, 35);
    list.InsertBefore(nullptr, 0);  // at the head
    list.InsertAfter(nullptr, 99);  // at the tail
    EXPECT_EQ(Contents(list), (Ints{0, 1, 2, 25, 3, 35, 99}));
    EXPECT_EQ(list.GetHead(), 0);
    EXPECT_EQ(list.GetTail(), 99);

    list.SetAt(three, 30);
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    // With 0 and 99 gone the list is 1, 2, 25, 30, 35, so index 2 is the 25.
    list.RemoveAt(list.FindIndex(2));
    EXPECT_EQ(Contents(list), (Ints{1, 2, 30, 35}));

    EXPECT_EQ(list.RemoveHead(), 1);
    EXPECT_EQ(list.RemoveTail(), 35);
    EXPECT_EQ(Contents(list), (Ints{2, 30}));
    EXPECT_EQ(list.GetSize(), 2);

    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    list.AddTail(7);  // usable again after RemoveAll
    EXPECT_EQ(Contents(list), (Ints{7}));
}

TEST(List, FindAndFindIndex)
{
    CList<int, int> list;
    for (int v : {5, 7, 5, 9, 5}) list.AddTail(v);

    const POSITION first = list.Find(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, list.GetHeadPosition());
    // The search starts after the given position, not at it; otherwise it would find the same 5
    // again and a loop over all matches would never end.
    const POSITION second = list.Find(5, first);
    EXPECT_EQ(second, list.FindIndex(2));
    EXPECT_EQ(list.Find(5, second), list.FindIndex(4));
    EXPECT_EQ(list.Find(5, list.GetTailPosition()), nullptr);
    EXPECT_EQ(list.Find(8), nullptr);

    struct Case { INT_PTR index; int want; };
    for (const Case& c : {Case{0, 5}, Case{1, 7}, Case{3, 9}, Case{4, 5}}) {  // both halves of the walk
        SCOPED_TRACE(c.index);
        ASSERT_NE(list.FindIndex(c.index), nullptr);
        EXPECT_EQ(list.GetAt(list.FindIndex(c.index)), c.want);
    }
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.FindIndex(5), nullptr);
}

TEST(List, RemovingTheElementJustPassedKeepsTheWalkGoing)
{
    CList<int, int> list(3);  // small blocks: removals and reuse cross block boundaries
    for (int i = 1; i <= 100; ++i) list.AddTail(i);
    int visited = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves pos past this element, so the old position has to be kept to remove it.
        // Removing at pos instead would take away the element the walk needs next.
        const POSITION here = pos;
        const int v = list.GetNext(pos);
        ++visited;
        // 100 is even and would stay, so it is named to have the tail removed as well; 2 to 98
        // remain, 49 elements.
        if (v % 2 == 1 || v == 100) list.RemoveAt(here);  // the head, the middle and the tail
    }
    EXPECT_EQ(visited, 100);
    std::vector<int> want;
    for (int i = 2; i < 100; i += 2) want.push_back(i);
    EXPECT_EQ(Contents(list), want);

    // Freed nodes are reused by later insertions without disturbing the rest.
    for (int i = 0; i < 60; ++i) list.AddHead(-i);
    EXPECT_EQ(list.GetCount(), 49 + 60);
    EXPECT_EQ(list.GetTail(), 98);
    EXPECT_EQ(list.GetHead(), -59);
}

TEST(List, AddingWholeListsKeepsTheirOrder)
{
    using Ints = std::vector<int>;
    CList<int, int> list, other;
    list.AddTail(1);
    list.AddTail(2);
    other.AddTail(8);
    other.AddTail(9);

    // The added list keeps its order: pushing 8 and then 9 to the head one by one would give 9, 8,
    // 1, 2.
    list.AddHead(&other);
    EXPECT_EQ(Contents(list), (Ints{8, 9, 1, 2}));
    list.AddTail(&other);
    EXPECT_EQ(Contents(list), (Ints{8, 9, 1, 2, 8, 9}));
    EXPECT_EQ(Contents(other), (Ints{8, 9}));

    // A list given itself repeats its elements once rather than looping.
    other.AddTail(&other);
    EXPECT_EQ(Contents(other), (Ints{8, 9, 8, 9}));
    other.AddHead(&other);
    EXPECT_EQ(Contents(other), (Ints{8, 9, 8, 9, 8, 9, 8, 9}));
}

TEST(List, NamedListsAcceptTheirElementTypes)
{
    CStringList names;
    names.AddTail(L"IBM");
    names.AddTail(CString(L"MSFT"));
    names.AddHead("AAPL");  // 8-bit text converts through the ANSI code page
    EXPECT_EQ(Contents(names), (std::vector<CString>{L"AAPL", L"IBM", L"MSFT"}));
    EXPECT_EQ(names.Find(L"IBM"), names.FindIndex(1));
    EXPECT_EQ(names.Find(L"ibm"), nullptr);  // exact comparison
    const CString removed = names.RemoveHead();
    EXPECT_EQ(removed, L"AAPL");

    int a = 1, b = 2;
    CPtrList pointers;
    pointers.AddTail(&a);
    pointers.AddTail(&b);
    CPtrList more;
    more.AddTail(&pointers);  // a list pointer picks the list overload
    // Two elements mean that the contents were copied. The address also converts to void*, and
    // stored that way it would have counted as one.
    EXPECT_EQ(more.GetCount(), 2);
    EXPECT_EQ(more.GetTail(), &b);
    EXPECT_EQ(more.Find(&a), more.GetHeadPosition());
}

TEST(List, EveryElementIsDestroyedOnce)
{
    ASSERT_EQ(Counted::live, 0);
    {
        CList<Counted> list(4);
        for (int i = 0; i < 50; ++i) list.AddTail(Counted(i));
        // The temporaries are gone by now, so 50 is the number of stored elements. Fifty do not
        // fill whole blocks of 4, so a node not in use must not hold a constructed element.
        EXPECT_EQ(Counted::live, 50);
        list.RemoveHead();
        list.RemoveTail();
        list.RemoveAt(list.FindIndex(10));
        EXPECT_EQ(Counted::live, 47);
        // Elements 0 and 49 were removed, so the head is now the element with value 1, and its
        // copy must carry the same value.
        list.AddTail(list.GetHead());  // an element of the list itself
        EXPECT_EQ(list.GetTail().value, 1);
        list.RemoveAll();
        EXPECT_EQ(Counted::live, 0);
        for (int i = 0; i < 5; ++i) list.AddHead(Counted(i));
    }
    EXPECT_EQ(Counted::live, 0);  // the destructor empties the list

    // A derived list that empties itself in its destructor, as owners of
    // pointer lists do, leaves nothing for the base destructor to repeat.
    struct Owning : CList<Counted> {
        ~Owning() override { RemoveAll(); }
    };
    {
        Owning owning;
        owning.AddTail(Counted(1));
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(List, MisuseIsRefused)
{
    CList<int, int> list;
    // A debug build runs the statement in a child process that has to die, and a release build
    // runs it here and expects the exception. The list in this process must come through either
    // way unchanged.
    EXPECT_MISUSE(list.GetHead());
    EXPECT_MISUSE(list.GetTail());
    EXPECT_MISUSE(list.RemoveHead());
    EXPECT_MISUSE(list.RemoveTail());
    EXPECT_MISUSE(list.RemoveAt(nullptr));
    POSITION pos = nullptr;
    EXPECT_MISUSE(list.GetNext(pos));
    // The cast gives the null pointer the list type, so the overload that adds a whole list is the
    // one tested.
    EXPECT_MISUSE(list.AddTail(static_cast<CList<int, int>*>(nullptr)));
    list.AddTail(1);
    EXPECT_EQ(list.GetCount(), 1);
}

// ---------------------------------------------------------------------------
// Arrays

TEST(Array, EditsByIndex)
{
    using Ints = std::vector<int>;
    CArray<int, int> a;
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_EQ(a.Add(10), 0);
    EXPECT_EQ(a.Add(20), 1);
    EXPECT_EQ(a.Add(30), 2);

    a.InsertAt(1, 15);
    // The last argument is a count: two fives go in front of the 10, and everything behind moves
    // up by two.
    a.InsertAt(0, 5, 2);
    EXPECT_EQ(Contents(a), (Ints{5, 5, 10, 15, 20, 30}));
    a.InsertAt(8, 99);  // past the end: grows, the gap is zero
    EXPECT_EQ(Contents(a), (Ints{5, 5, 10, 15, 20, 30, 0, 0, 99}));

    a.RemoveAt(0);
    // The array is 5, 10, 15, 20, 30, 0, 0, 99 here, so three elements from index 4 are the 30 and
    // both zeros.
    a.RemoveAt(4, 3);
    EXPECT_EQ(Contents(a), (Ints{5, 10, 15, 20, 99}));
    a.RemoveAt(5, 0);  // nothing, at the end
    a.SetAt(0, 1);
    a[1] = 2;
    a.ElementAt(2) = 3;
    EXPECT_EQ(Contents(a), (Ints{1, 2, 3, 20, 99}));
    EXPECT_EQ(a.GetAt(4), 99);
    EXPECT_EQ(a.GetUpperBound(), 4);

    // Index 7 lies beyond the five elements, so the size becomes 8 and the skipped indexes 5 and 6
    // are zero.
    a.SetAtGrow(7, 7);
    EXPECT_EQ(Contents(a), (Ints{1, 2, 3, 20, 99, 0, 0, 7}));

    // Shrinking then growing again gives zeros, not the old values.
    a.SetSize(2);
    a.SetSize(4);
    EXPECT_EQ(Contents(a), (Ints{1, 2, 0, 0}));

    a.FreeExtra();
    EXPECT_EQ(Contents(a), (Ints{1, 2, 0, 0}));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(Array, AppendCopyAndInsertArrays)
{
    using Ints = std::vector<int>;
    CArray<int, int> a, b;
    for (int v : {1, 2}) a.Add(v);
    for (int v : {7, 8, 9}) b.Add(v);

    // Append returns the index of the first element it added, which is the old size.
    EXPECT_EQ(a.Append(b), 2);
    EXPECT_EQ(Contents(a), (Ints{1, 2, 7, 8, 9}));
    a.InsertAt(1, &b);
    EXPECT_EQ(Contents(a), (Ints{1, 7, 8, 9, 2, 7, 8, 9}));

    b.Copy(a);
    EXPECT_EQ(Contents(b), Contents(a));
    // Copying an array to itself must not clear the target first, as that would lose the source.
    b.Copy(b);
    EXPECT_EQ(b.GetSize(), 8);

    // An array given itself.
    CArray<int, int> c;
    for (int v : {1, 2, 3}) c.Add(v);
    // Only the three elements present at the start may be appended; a loop that ran up to the
    // current size would chase its own growth.
    EXPECT_EQ(c.Append(c), 3);
    EXPECT_EQ(Contents(c), (Ints{1, 2, 3, 1, 2, 3}));
    c.SetSize(2);
    // The source is 1, 2, and its copy goes between them: 1, then 1, 2, then 2. Opening the gap
    // moves the 2, so reading the source afterwards at its old index would give a wrong element.
    c.InsertAt(1, &c);
    EXPECT_EQ(Contents(c), (Ints{1, 1, 2, 2}));
}

TEST(Array, ElementsOfTheArrayItselfSurviveGrowth)
{
    // Add, InsertAt and SetAtGrow take the element by reference; it must be
    // read before the storage it lives in is moved.
    CStringArray a;
    a.Add(L"first");
    // a[0] refers into the array's own storage, and forty additions make that storage move several
    // times.
    for (int i = 0; i < 40; ++i) a.Add(a[0]);
    for (INT_PTR i = 0; i < a.GetSize(); ++i) ASSERT_EQ(a[i], L"first") << i;

    // The inserted element is the last one, at index 40, and is itself shifted by three when the
    // gap opens.
    a.InsertAt(0, a[a.GetUpperBound()], 3);
    a.SetAtGrow(a.GetSize() + 50, a[1]);
    // The size was 44, so the element was set at index 94, which makes 95 elements; those skipped
    // in between are empty strings.
    EXPECT_EQ(a.GetSize(), 41 + 3 + 51);
    EXPECT_EQ(a[a.GetUpperBound()], L"first");
    EXPECT_EQ(a[a.GetUpperBound() - 1], L"");
}

TEST(Array, GrowthIsGeometric)
{
    CDWordArray a;
    a.SetSize(0, 1);  // even a step of one must not mean a move per Add
    int moves = 0;
    const DWORD* last = nullptr;
    for (DWORD i = 0; i < 100000; ++i) {
        a.Add(i);
        // A changed address means that the storage was moved, which costs a copy of all elements
        // so far.
        if (a.GetData() != last) { ++moves; last = a.GetData(); }
    }
    // Doubling reaches 100000 elements in about 17 moves and growth by half in about 29, so both
    // pass, while growth by a fixed small step needs thousands.
    EXPECT_LT(moves, 40);
    EXPECT_EQ(a[99999], 99999u);
}

TEST(Array, EveryElementIsDestroyedOnce)
{
    ASSERT_EQ(Counted::live, 0);
    {
        CArray<Counted> a;
        a.SetSize(10);
        EXPECT_EQ(Counted::live, 10);
        a.InsertAt(3, Counted(7), 5);
        // After the insertion, indexes 0 to 2 hold default elements and 3 to 7 the sevens.
        // Removing four takes the three defaults and one seven, so a seven comes first.
        a.RemoveAt(0, 4);
        a.SetSize(30);
        a.SetSize(5);
        a.FreeExtra();
        // Of the 30 elements, 25 must have been destroyed by the shrinking itself; FreeExtra gives
        // back storage and destroys no further element.
        EXPECT_EQ(Counted::live, 5);
        EXPECT_EQ(a[0].value, 7);
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(Array, IndexesOutsideAreRefused)
{
    CArray<int, int> a;
    a.SetSize(3);
    // The const reference selects the const overloads, which have to check the index as well.
    const CArray<int, int>& ca = a;
    EXPECT_MISUSE(a.GetAt(3));
    EXPECT_MISUSE(ca.GetAt(-1));
    EXPECT_MISUSE(a[3]);
    EXPECT_MISUSE(ca[-1]);
    EXPECT_MISUSE(a.ElementAt(100));
    EXPECT_MISUSE(a.SetAt(3, 1));
    EXPECT_MISUSE(a.RemoveAt(3));
    // The start is valid but the range is not: 1 + 3 goes past the three elements.
    EXPECT_MISUSE(a.RemoveAt(1, 3));
    EXPECT_MISUSE(a.RemoveAt(-1));
    EXPECT_MISUSE(a.InsertAt(-1, 0));
    EXPECT_MISUSE(a.SetAtGrow(-1, 0));
    EXPECT_MISUSE(a.SetSize(-1));
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 0, 0}));
}

TEST(Array, NamedArrays)
{
    CByteArray bytes;
    bytes.SetSize(3);
    bytes[0] = 0xFF;
    // The elements are unsigned, so 0xFF compares as 255; a signed byte would give -1.
    EXPECT_EQ(bytes.GetData()[0], 0xFF);
    EXPECT_EQ(bytes[2], 0);

    CUIntArray widths;
    widths.Add(12u);
    widths.InsertAt(0, 0u, 2);
    EXPECT_EQ(Contents(widths), (std::vector<UINT>{0, 0, 12}));

    CWordArray words;
    words.Add(static_cast<WORD>(0xFFFF));
    EXPECT_EQ(words[0], 0xFFFF);

    int x = 0;
    CPtrArray pointers;
    pointers.Add(&x);
    pointers.SetSize(2);
    EXPECT_EQ(pointers[0], &x);
    EXPECT_EQ(pointers[1], nullptr);

    CStringArray texts;
    texts.Add(L"a");
    texts.Add("b");
    texts.SetSize(3);
    EXPECT_EQ(Contents(texts), (std::vector<CString>{L"a", L"b", L""}));
}

// ---------------------------------------------------------------------------
// Maps

TEST(Map, LookupSetAtRemoveKey)
{
    // Keys are stored as CString but passed as a character pointer, so hashing and comparing must
    // go by the text and not by the address.
    CMap<CString, LPCWSTR, int, int> map;
    int value = -1;
    EXPECT_FALSE(map.Lookup(L"IBM", value));
    EXPECT_FALSE(map.RemoveKey(L"IBM"));  // before any table exists

    map.SetAt(L"IBM", 1);
    map.SetAt(L"MSFT", 2);
    map[L"AAPL"] = 3;
    map.SetAt(CString(L"IBM"), 10);  // overwrite, through a CString
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_TRUE(map.Lookup(L"IBM", value));
    EXPECT_EQ(value, 10);

    EXPECT_EQ(map[L"NEW"], 0);  // operator[] inserts a zero value
    EXPECT_EQ(map.GetSize(), 4);

    EXPECT_TRUE(map.RemoveKey(L"MSFT"));
    EXPECT_FALSE(map.RemoveKey(L"MSFT"));
    EXPECT_FALSE(map.Lookup(L"MSFT", value));
    EXPECT_EQ(map.GetCount(), 3);

    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // RemoveAll leaves the table size as it was, here the 17 buckets of a map that had no
    // InitHashTable call.
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    map.SetAt(L"IBM", 5);  // usable after RemoveAll
    EXPECT_TRUE(map.Lookup(L"IBM", value));
    EXPECT_EQ(value, 5);
}

TEST(Map, TextKeysCompareExactly)
{
    CMapStringToPtr map;
    int upper = 0, lower = 0;
    map.SetAt(L"IBM", &upper);
    map.SetAt(L"ibm", &lower);
    map.SetAt(L"IBM ", nullptr);
    EXPECT_EQ(map.GetCount(), 3);
    void* found = nullptr;
    ASSERT_TRUE(map.Lookup(L"ibm", found));
    EXPECT_EQ(found, &lower);
    EXPECT_FALSE(map.Lookup(L"Ibm", found));

    CMapStringToString names;
    names.SetAt(L"K", L"v1");
    // operator[] returns a reference to the stored value, so this changes the entry in place.
    names[L"K"] += L"+";
    names.SetAt(L"k", CString(L"v2"));
    CString text;
    ASSERT_TRUE(names.Lookup(L"K", text));
    EXPECT_EQ(text, L"v1+");
    ASSERT_TRUE(names.Lookup(L"k", text));
    EXPECT_EQ(text, L"v2");
    names.SetAt(L"K", names[L"K"]);  // a value of the map itself
    ASSERT_TRUE(names.Lookup(L"K", text));
    EXPECT_EQ(text, L"v1+");
}

TEST(Map, WalkVisitsEveryEntryOnceWhateverTheTableSize)
{
    for (UINT buckets : {1u, 17u, 64u, 1201u, 500009u}) {
        SCOPED_TRACE(buckets);
        CMap<int, int, int, int> map;
        map.InitHashTable(buckets);
        EXPECT_EQ(map.GetHashTableSize(), buckets);
        std::map<int, int> want;
        for (int i = 0; i < 300; ++i) {
            const int key = i * 1201 - 5000;  // steps of a table size, negatives
            map[key] = i;
            want[key] = i;
        }
        const auto walk = Walk(map);
        EXPECT_EQ((std::map<int, int>(walk.begin(), walk.end())), want);
        // The std::map above drops repeated keys, so only the length of the walk shows an entry
        // that was returned twice.
        EXPECT_EQ(walk.size(), want.size());
    }
}

TEST(Map, OrderDependsOnlyOnTheInsertions)
{
    auto fill = [](CMapStringToPtr& map) {
        for (int i = 0; i < 200; ++i) {
            CString key;
            key.Format(L"SYM%d", i * 7);
            map.SetAt(key, nullptr);
        }
    };
    CMapStringToPtr a, b(3);  // the block size does not change the order
    fill(a);
    fill(b);
    const auto first = Walk(a);
    EXPECT_EQ(first, Walk(b));
    EXPECT_EQ(first, Walk(a));  // and walking does not change it

    // Removing the entry just returned does not disturb the walk.
    std::set<std::wstring> seen;
    CString key;
    void* value;
    for (POSITION pos = a.GetStartPosition(); pos;) {
        a.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(seen.insert(key.GetString()).second);
        // key is a copy made by GetNextAssoc and pos has already moved on, so the entry can go
        // without either being lost.
        EXPECT_TRUE(a.RemoveKey(key));
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_TRUE(a.IsEmpty());
}

// A hash's bucket is its remainder by the table size, for every size and
// hash, so the buckets and the walk's order are those of the division.
TEST(Map, BucketsAreTheHashesRemainders)
{
    std::vector<std::uint32_t> sizes = {1, 2, 3, 7, 17, 64, 127, 1000, 1009, 65521, 65536, 1u << 20,
                                        0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    // A fixed start makes the sequence the same on every run; the step below wraps modulo 2^32,
    // which unsigned arithmetic allows.
    std::uint32_t x = 12345;
    for (int i = 0; i < 200; ++i) {
        x = x * 1664525u + 1013904223u;
        // The shift by 0 to 30 bits spreads the sizes from small to large, and the low bit set
        // afterwards keeps a size from being 0, which cannot divide.
        sizes.push_back(x >> (i % 31) | 1u);
    }
    for (const std::uint32_t size : sizes) {
        const std::uint64_t magic = qel::detail::FastModMagic(size);
        // The values around one and two table sizes are where a remainder goes back to 0. For the
        // largest sizes the sums wrap, which still gives valid hashes to compare.
        std::vector<std::uint32_t> hashes = {0, 1, size - 1, size, size + 1, 2 * size - 1, 2 * size,
                                             0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
        for (int i = 0; i < 300; ++i) {
            x = x * 1664525u + 1013904223u;
            hashes.push_back(x);
        }
        for (const std::uint32_t hash : hashes)
            ASSERT_EQ(qel::detail::FastMod(hash, magic, size), hash % size) << hash << " % " << size;
    }

    // A map walks its buckets in order, each from its newest entry.
    for (const UINT tableSize : {1u, 17u, 97u, 1024u}) {
        CMap<int, int, int, int> map;
        map.InitHashTable(tableSize);
        std::vector<std::pair<UINT, int>> expected; // (bucket, -insertion)
        for (int key = 0; key < 300; ++key) {
            map[key * 37] = key;
            // Negating the insertion number makes the newest entry sort first within its bucket.
            // With a single bucket the pairs begin with -299, so the walk must give 299, 298 and
            // so on down to 0.
            expected.emplace_back(qel::detail::HashInteger(static_cast<std::uint64_t>(key * 37)) % tableSize, -key);
        }
        std::sort(expected.begin(), expected.end());
        std::vector<int> walked;
        int key = 0, value = 0;
        for (POSITION pos = map.GetStartPosition(); pos;) {
            map.GetNextAssoc(pos, key, value);
            walked.push_back(value);
        }
        ASSERT_EQ(walked.size(), expected.size());
        for (std::size_t i = 0; i < walked.size(); ++i)
            EXPECT_EQ(walked[i], -expected[i].second) << "table of " << tableSize << ", entry " << i;
    }
}

// The value walk gives the entries' values in the order GetNextAssoc
// does, through chained buckets, emptied buckets and an emptied map.
TEST(Map, ValueWalkFollowsTheAssocWalk)
{
    struct Case {
        const char* name;
        UINT buckets;
        int entries;
        int removeEvery; // every n-th key removed again (0: none)
        bool removeAll;
        UINT rehashTo = 0; // buckets set again once filled (0: none)
    };
    // The rows count buckets in words of 64: 64 fill one word exactly, and 130 fill two and put
    // two buckets into a third.
    const Case cases[] = {
        {"empty", 17, 0, 0, false},
        {"one entry", 17, 1, 0, false},
        {"one bucket, all chained", 1, 50, 0, false},
        {"short chains", 17, 300, 0, false},
        {"one bucket a word's edge", 64, 130, 0, false},
        {"buckets over three words", 130, 400, 0, false},
        {"sparse table", 500009, 300, 0, false},
        {"some removed", 61, 400, 3, false},
        {"all removed one by one", 61, 40, 1, false},
        {"emptied at once", 61, 40, 0, true},
        {"rehashed larger", 17, 300, 0, false, 193},
        {"rehashed smaller, some removed", 193, 300, 4, false, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMap<int, int, int, int> map;
        map.InitHashTable(c.buckets);
        for (int i = 0; i < c.entries; ++i)
            map[i * 977 - 3000] = i;
        // removeEvery is tested first because a step of 0 would never end. A step of 3 over 400
        // entries removes 134 of them.
        for (int i = 0; c.removeEvery > 0 && i < c.entries; i += c.removeEvery) {
            EXPECT_TRUE(map.RemoveKey(i * 977 - 3000));
        }
        if (c.removeAll)
            map.RemoveAll();
        if (c.rehashTo != 0)
            map.InitHashTable(c.rehashTo);
        // Taken only after the last change, since a new table size may put the entries in another
        // order.
        std::vector<int> want;
        for (const auto& [key, value] : Walk(map))
            want.push_back(value);
        std::vector<int> values;
        map.ForEachValue([&](int value) { values.push_back(value); });
        EXPECT_EQ(values, want);
        // Compares with the map's own count, because two walks that skip the same entry would
        // still agree.
        EXPECT_EQ(static_cast<INT_PTR>(values.size()), map.GetCount());
    }
}

TEST(Map, InitHashTableOnAFilledMapKeepsTheEntries)
{
    CMap<int, int, CString, LPCWSTR> map;
    for (int i = 0; i < 100; ++i) map.SetAt(i, CString(L'a' + static_cast<wchar_t>(i % 26), 1));
    // The entries must be chained again for the new size, or Lookup would search a bucket the key
    // is not in.
    map.InitHashTable(1201, FALSE);
    EXPECT_EQ(map.GetHashTableSize(), 1201u);
    EXPECT_EQ(map.GetCount(), 100);
    CString text;
    ASSERT_TRUE(map.Lookup(42, text));
    // 42 % 26 is 16, and 16 letters after a comes q.
    EXPECT_EQ(text, L"q");
    EXPECT_EQ(Walk(map).size(), 100u);

    // A size given before the first insertion is the one used.
    CMapStringToPtr later;
    later.InitHashTable(31, FALSE);
    later.SetAt(L"x", nullptr);
    EXPECT_EQ(later.GetHashTableSize(), 31u);
}

TEST(Map, IntegerAndPointerKeys)
{
    int objects[3] = {};
    CMapPtrToPtr byPointer;
    for (int& o : objects) byPointer.SetAt(&o, &o + 1);
    void* value = nullptr;
    ASSERT_TRUE(byPointer.Lookup(&objects[1], value));
    EXPECT_EQ(value, &objects[2]);
    // Null is an ordinary key that was not stored, so the lookup just fails.
    EXPECT_FALSE(byPointer.Lookup(nullptr, value));

    CMapWordToPtr byWord;
    byWord.SetAt(0xFFFF, &objects[0]);
    byWord.SetAt(0, &objects[1]);
    ASSERT_TRUE(byWord.Lookup(0xFFFF, value));
    EXPECT_EQ(value, &objects[0]);

    CMap<__int64, __int64, int, int> wide;
    wide[0x100000000LL] = 1;
    wide[0] = 2;  // differs only in the high half
    // Equality has to use all 64 bits: the low half of both keys is 0, and cutting them to 32 bits
    // would merge the entries.
    EXPECT_EQ(wide.GetCount(), 2);
    EXPECT_EQ(wide[0x100000000LL], 1);
}

namespace {
struct CellKey {
    int row;
    int col;
    bool operator==(const CellKey&) const = default;
};
} // namespace

// The specialisation names the map's argument type exactly, const reference included, and has to
// stand before the first use of such a map. Cells (1, 2) and (2, 1) give 1002 and 2001; cells that
// share a number, such as (0, 1000) and (1, 0), are told apart by operator==.
template <> inline UINT HashKey<const CellKey&>(const CellKey& key)
{
    return HashKey<int>(key.row * 1000 + key.col);
}

TEST(Map, KeysOfOwnTypesHashThroughTheirSpecialisation)
{
    CMap<CellKey, const CellKey&, int, int> cells;
    cells[CellKey{1, 2}] = 12;
    cells[CellKey{2, 1}] = 21;
    cells[CellKey{1, 2}] = 120;
    EXPECT_EQ(cells.GetCount(), 2);
    int v = 0;
    ASSERT_TRUE(cells.Lookup(CellKey{1, 2}, v));
    EXPECT_EQ(v, 120);
    EXPECT_TRUE(cells.RemoveKey(CellKey{2, 1}));
    EXPECT_FALSE(cells.Lookup(CellKey{2, 1}, v));
}

TEST(Map, EveryKeyAndValueIsDestroyedOnce)
{
    ASSERT_EQ(Counted::live, 0);
    {
        CMap<int, int, Counted, const Counted&> map(2);
        map.InitHashTable(7);
        for (int i = 0; i < 40; ++i) map.SetAt(i, Counted(i));
        EXPECT_EQ(Counted::live, 40);
        for (int i = 0; i < 40; i += 3) map.RemoveKey(i);
        // Keys 0, 3, 6 up to 39 are 14 entries.
        EXPECT_EQ(Counted::live, 40 - 14);
        map.RemoveAll();
        EXPECT_EQ(Counted::live, 0);
        // operator[] builds a default value inside the map. These five are left in place for the
        // destructor to destroy.
        for (int i = 0; i < 5; ++i) map[i].value = i;
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(Map, MisuseIsRefused)
{
    CMap<int, int, int, int> map;
    POSITION pos = nullptr;
    int k, v;
    EXPECT_MISUSE(map.GetNextAssoc(pos, k, v));
    pos = BEFORE_START_POSITION;  // a start position kept after the map emptied
    EXPECT_MISUSE(map.GetNextAssoc(pos, k, v));
    // Zero buckets assert in a debug build but do not throw in a release build, where the size
    // becomes 1 and the map stays usable. The checks below need a call made in this process, so
    // they are built for release only.
    EXPECT_DEBUG_DEATH(map.InitHashTable(0), "");
#ifdef NDEBUG
    EXPECT_EQ(map.GetHashTableSize(), 1u);
    map[3] = 4;
    EXPECT_EQ(map[3], 4);
#endif
}
