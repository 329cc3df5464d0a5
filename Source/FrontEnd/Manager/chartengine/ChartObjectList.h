// CChartObjectList: a panel's objects (value boxes and markers) in their
// order, read like a vector of CCO pointers (the list owns what it holds:
// DeleteAll, or a delete of what an erase takes out).
// A marker placed by a run without being drawn may be kept compact: the few
// fields it needs in an entry of one block of the list (a chart places
// thousands of markers at once), the marker object made from its entry the
// first time the list hands it out (an element, an iterator's, the last
// one). Whoever reads the list sees the same markers in the same order
// either way.
#pragma once

#include "Platform/Gui/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

class CCO;
class CChartPanel;
class CPriceChartCtrl;
// What a run's placing read of the chart (SymbolObject.h).
struct CompactFrame;

// What a marker kept compact is made from (CSymbolRun::PlaceCompact).
struct CompactSymbol {
    // Writes the marker's name and text from the entry's inputs (and what
    // the marker holds) when the marker is made.
    using Texts = void (*)(CCO& marker, const unsigned char* inputs);
    static constexpr std::size_t kInputBytes = 8;
    // PushCompact's entry, whose placing writes every field its making
    // reads: none cleared first (x and y are not read where the entry has
    // a frame, the inputs past the placing's own not at all).
    struct Unwritten {};
    CompactSymbol() = default;
    explicit CompactSymbol(Unwritten) {}
    double value;
    Texts texts;
    alignas(8) unsigned char inputs[kInputBytes];
    CRect bounds;
    int record;
    // The marker type code (1 to 7, as SymbolKind reads it).
    int kind;
    // The run's frame in the list (FrameOf) the picture's corner and bounds
    // are worked out from when the marker is made; -1 when the placing
    // worked them out (x, y and bounds).
    int frame;
    int x, y;
};
// One cache line an entry.
static_assert(sizeof(CompactSymbol) <= 64);

class CChartObjectList {
public:
    CChartObjectList();
    ~CChartObjectList();
    CChartObjectList(const CChartObjectList&) = delete;
    CChartObjectList& operator=(const CChartObjectList&) = delete;

    // Hands out each object as an object (a compact marker made on the way).
    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = CCO*;
        using difference_type = std::ptrdiff_t;
        using pointer = CCO* const*;
        using reference = CCO* const&;

        iterator() = default;
        reference operator*() const { return list->At(at); }
        pointer operator->() const { return &list->At(at); }
        iterator& operator++()
        {
            ++at;
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++at;
            return before;
        }
        iterator& operator--()
        {
            --at;
            return *this;
        }
        iterator operator--(int)
        {
            iterator before = *this;
            --at;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.at == b.at; }

    private:
        friend class CChartObjectList;
        iterator(const CChartObjectList* list_, std::size_t at_) : list(list_), at(at_) {}
        const CChartObjectList* list = nullptr;
        std::size_t at = 0;
    };
    using const_iterator = iterator;

    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, items.size()}; }
    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    CCO* operator[](std::size_t i) const { return At(i); }
    CCO* front() const { return At(0); }
    CCO* back() const { return At(items.size() - 1); }

    void push_back(CCO* object) { items.push_back(object); }
    // Takes the object out of the list (not deleted); the next one's.
    iterator erase(iterator it);
    void pop_back() { erase(iterator(this, items.size() - 1)); }
    // Empties the list (the objects are not deleted).
    void clear();
    // Deletes every object and empties the list: compact markers go
    // without being made.
    void DeleteAll();

    // Appends a marker kept compact, made on `panel` of `owner` when first
    // handed out: its entry, for the caller to fill in place.
    [[gnu::always_inline]] CompactSymbol& PushCompact(CPriceChartCtrl* owner, CChartPanel* panel)
    {
        if (owner != compactOwner || panel != compactPanel) [[unlikely]] {
            if (live > 0)
                MakeAll();
            compactOwner = owner;
            compactPanel = panel;
        }
        CompactSymbol& entry = compact.emplace_back(CompactSymbol::Unwritten{});
        items.push_back(Tag(compact.size() - 1));
        ++live;
        return entry;
    }
    // The index of a run's frame among the list's, the one `frame()` gives
    // added at the run's first (serial: the run's own, never 0).
    template <class MakeFrame>
    int FrameOf(unsigned serial, const MakeFrame& frame)
    {
        if (serial != frameSerial) [[unlikely]]
            AddFrame(serial, frame());
        return static_cast<int>(frameCount - 1);
    }
    // How many markers are still compact (not yet made).
    std::size_t CompactCount() const { return live; }

private:
    static bool IsCompact(const CCO* object) { return (reinterpret_cast<std::uintptr_t>(object) & 1) != 0; }
    static CCO* Tag(std::size_t entry) { return reinterpret_cast<CCO*>((entry << 1) | 1); }
    static std::size_t EntryOf(const CCO* object) { return reinterpret_cast<std::uintptr_t>(object) >> 1; }
    CCO* const& At(std::size_t i) const
    {
        CCO*& slot = items[i];
        if (IsCompact(slot))
            Make(slot);
        return slot;
    }
    // The marker of a compact slot made and put in its place.
    void Make(CCO*& slot) const;
    void MakeAll() const;
    // One compact entry fewer: the block is emptied (its room kept) when
    // none is left.
    void Forget() const
    {
        if (--live == 0)
            EmptyBlock();
    }
    void EmptyBlock() const;
    void AddFrame(unsigned serial, const CompactFrame& frame);

    // Objects, or a compact marker's entry in `compact` (odd: Tag).
    mutable std::vector<CCO*> items;
    mutable std::vector<CompactSymbol> compact;
    mutable std::size_t live = 0;
    // The frames of the runs that placed the entries, the last one's serial.
    mutable std::vector<CompactFrame> frames;
    mutable std::size_t frameCount = 0;
    mutable unsigned frameSerial = 0;
    CPriceChartCtrl* compactOwner = nullptr;
    CChartPanel* compactPanel = nullptr;
};
