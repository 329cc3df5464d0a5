#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"

#include <cstring>
#include <limits>
#include <utility>

const COLORREF CLevelTwoTheme::Custom[SetSize] = {0x60FFFF, 0x60FF60, 0xFFFF80, 0x6060FF, 0xFF8080, 0xFF60FF, 0x000000};
const COLORREF CLevelTwoTheme::Classic[SetSize] = {0x00FFFF, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF8000, 0xC000C0, 0x000000};
const COLORREF CLevelTwoTheme::Soft[SetSize] = {0x60FFFF, 0x60FF60, 0xFFFF80, 0x6060FF, 0xFF8080, 0xFF60FF, 0x000000};
const COLORREF CLevelTwoTheme::Dark[SetSize] = {0x008080, 0x008000, 0x808000, 0x000080, 0x800000, 0x800080, 0xFFFFFF};
const COLORREF CLevelTwoTheme::Ocean[SetSize] = {0xFFFFFF, 0xEDEDDC, 0xDBDBB7, 0xC9C992, 0xB8B870, 0xA6A653, 0x000000};
const COLORREF CLevelTwoTheme::Storm[SetSize] = {0xFFFFFF, 0xF3E9DE, 0xE7D0BC, 0xDBB899, 0xCFA278, 0xC28956, 0x000000};
const COLORREF CLevelTwoTheme::Fog[SetSize] = {0xFFFFFF, 0xEBEBEB, 0xD7D7D7, 0xC3C3C3, 0xAFAFAF, 0x9B9B9B, 0x000000};
const COLORREF CLevelTwoTheme::Copper[SetSize] = {0xFFFFFF, 0xDEE7EB, 0xBDCDD7, 0x9DB6C4, 0x7C9CAF, 0x5F859C, 0x000000};
const COLORREF CLevelTwoTheme::Gold[SetSize] = {0xB0FFFF, 0x00FFFF, 0x00E6E6, 0x00CDCD, 0x00B4B4, 0x009B9B, 0x000000};
const COLORREF CLevelTwoTheme::Lava[SetSize] = {0xFFFFFF, 0xD5D5FF, 0xABABFF, 0x8181FF, 0x5757FF, 0x0000FF, 0x000000};
const COLORREF CLevelTwoTheme::NeonBack[Levels] = {0x003030, 0x003000, 0x303000, 0x000030, 0x300000, 0x300030};
const COLORREF CLevelTwoTheme::NeonText[Levels] = {0x00FFFF, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF8000, 0xFF00FF};

CLevelColours ThemeColours(int theme, const COLORREF (&custom)[CLevelTwoTheme::Levels], COLORREF customText,
                           const COLORREF (&sets)[9][CLevelTwoTheme::SetSize], bool flip)
{
    constexpr int L = CLevelTwoTheme::Levels;
    CLevelColours c;
    // The stored sets by theme number (-1 Custom, -2 Neon); any other number
    // is Soft.
    static constexpr int SetOfTheme[11] = {-1, 0, 2, -2, 1, 5, 3, 7, 6, 8, 4};
    const int set = theme >= 0 && theme <= 10 ? SetOfTheme[theme] : 1;
    if (set == -1) {
        for (int i = 0; i < L; ++i) {
            c.LevelBackColors[i] = custom[i];
            c.LevelTextColors[i] = customText;
        }
    } else if (set == -2) {
        for (int i = 0; i < L; ++i) {
            c.LevelBackColors[i] = CLevelTwoTheme::NeonBack[i];
            c.LevelTextColors[i] = CLevelTwoTheme::NeonText[i];
        }
    } else {
        for (int i = 0; i < L; ++i) {
            c.LevelBackColors[i] = sets[set][i];
            c.LevelTextColors[i] = sets[set][L];
        }
    }
    if (set == 2 || set == -2) {
        c.EcnHiliteBack = 0xB4B4B4;
        c.EcnHiliteText = 0x000000;
    }
    if (flip)
        for (int i = 0; i < L; ++i)
            std::swap(c.LevelBackColors[i], c.LevelTextColors[i]);
    return c;
}

CLevelTwoBook::CLevelTwoBook()
{
    BidMap.InitHashTable(MapHashSize);
    AskMap.InitHashTable(MapHashSize);
}

CLevelTwoBook::~CLevelTwoBook()
{
    ClearBook(true);
}

void CLevelTwoBook::DeleteRows(RowList& rows)
{
    while (!rows.IsEmpty())
        delete rows.RemoveHead();
}

void CLevelTwoBook::ClearBook(bool deleteGridRows)
{
    KeywordHotKeyRow = 0;
    KeywordBookRow = nullptr;
    ActiveHotKeyRow = 0;
    MenuRow = nullptr;
    if (deleteGridRows) {
        while (!BidRows.IsEmpty())
            delete BidRows.RemoveHead();
        while (!AskRows.IsEmpty())
            delete AskRows.RemoveHead();
    } else {
        // The lines stay; they must not point at the rows about to go.
        DetachGridRows();
    }
    DeleteRows(BidBook);
    DeleteRows(AskBook);
    DeleteRows(SpareRows);
    DeleteRows(BidLevels);
    DeleteRows(AskLevels);
    BidMap.RemoveAll();
    AskMap.RemoveAll();
    BidMap.InitHashTable(MapHashSize);
    AskMap.InitHashTable(MapHashSize);
}

void CLevelTwoBook::DetachGridRows()
{
    for (LineList* lines : {&BidRows, &AskRows}) {
        POSITION pos = lines->GetHeadPosition();
        while (pos)
            lines->GetNext(pos)->Row = nullptr;
    }
}

CL2Row* CLevelTwoBook::AddBidLine()
{
    auto* line = new CL2Row;
    BidRows.AddTail(line);
    return line;
}

CL2Row* CLevelTwoBook::AddAskLine()
{
    auto* line = new CL2Row;
    AskRows.AddTail(line);
    return line;
}

CBidAskRow* CLevelTwoBook::TakeSpareRow()
{
    if (SpareRows.IsEmpty())
        return new CBidAskRow;
    CBidAskRow* row = SpareRows.RemoveHead();
    row->Reset();
    return row;
}

bool CLevelTwoBook::RemoveRowKey(const CBidAskRow* row, RowMap& map)
{
    POSITION pos = map.GetStartPosition();
    while (pos) {
        CString key;
        CBidAskRow* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        if (value == row) {
            map.RemoveKey(key);
            return true;
        }
    }
    return false;
}

void CLevelTwoBook::AggregateBidLevels(bool brazilian)
{
    MergeLevels(BidBook, BidLevels, true, brazilian, -1);
}

void CLevelTwoBook::AggregateAskLevels(bool brazilian)
{
    MergeLevels(AskBook, AskLevels, false, brazilian, -1);
}

namespace {
// Book times are "HHMMSS": two such times compare as their numbers, any
// other text as text.
bool SameTime(const CBookTime& a, const CBookTime& b)
{
    if (a.Number() >= 0 && b.Number() >= 0)
        return a.Number() == b.Number();
    return static_cast<const CString&>(a) == static_cast<const CString&>(b);
}

// Whether `a` comes after `b` in the texts' ordinal order: the numbers
// when both are "HHMMSS" (inline: the merge asks it of most rows), else the
// texts.
[[gnu::noinline]] bool LaterText(const CBookTime& a, const CBookTime& b)
{
    return !SameTime(a, b) && a.Compare(b) > 0;
}

inline bool LaterTime(const CBookTime& a, const CBookTime& b)
{
    if ((a.Number() | b.Number()) >= 0)
        return a.Number() > b.Number();
    return LaterText(a, b);
}

// A merged level takes what its grid line and the cells read of its first
// row; its participant and broker name are the caller's, its colours the
// colouring's, its text caches the cells'. In line: the merge makes one
// for every price.
[[gnu::always_inline]] inline void AssignLevel(CBidAskRow& entry, const CBidAskRow& row)
{
    entry.Price = row.Price;
    entry.Size = row.Size;
    if (!SameTime(entry.Time, row.Time))
        entry.Time = row.Time;
    entry.Decimals = row.Decimals;
    entry.BookKind = row.BookKind;
    entry.Routable = row.Routable;
    entry.ChosenMaker = row.ChosenMaker;
    entry.ShowBookPrefix = row.ShowBookPrefix;
    entry.OwnOrder = false;
    entry.Indicative = row.Indicative;
    entry.KeywordMark = row.KeywordMark;
    entry.Pegged = row.Pegged;
    entry.Visible = true;
}
} // namespace

void CLevelTwoBook::MergeLevels(const RowList& book, RowList& levels, bool bid, bool brazilian, INT_PTR limit)
{
    // The entries still to be made before the limit stops the merge.
    INT_PTR room = limit >= 0 ? limit : std::numeric_limits<INT_PTR>::max();
    POSITION next = levels.GetHeadPosition();
    // The entry after the last one used; entries are reused in place, and a
    // longer merge takes spare rows before new ones.
    auto nextEntry = [&]() -> CBidAskRow& {
        if (next)
            return *levels.GetNext(next);
        CBidAskRow* entry = TakeSpareRow();
        levels.AddTail(entry);
        return *entry;
    };

    CBidAskRow* level = nullptr;
    // Only a level sets it, and only a positive price is merged: a row at
    // `levelPrice` has a level to join.
    L2Price levelPrice = 0;
    int levelDecimals = 0;
    // The level's size as it is summed, kept out of memory: each row's sum
    // waits on the last one's, and a register answers sooner than the
    // entry's store would.
    int levelSize = 0;
    POSITION pos = book.GetHeadPosition();
    while (pos) {
        CBidAskRow* row = book.GetNext(pos);
        if (!row->Visible) {
            row->Visible = true;
            continue;
        }
        if (IsHiddenRow(*row))
            continue;
        // The level key is the price but for a zero-priced London top bid.
        L2Price price = row->Price;
        if (price <= 0) {
            if (!bid)
                continue;
            price = BidLevelKey(*row);
            if (price <= 0)
                continue;
        }
        if (level != nullptr && !row->OwnOrder
            && CompareLevelPrices(price, row->Decimals, levelPrice, levelDecimals) == 0) {
            // Another row of the level (the limit never stops one).
            levelSize = AddSizes(levelSize, row->Size);
            level->Size = levelSize;
            if (LaterTime(row->Time, level->Time))
                level->Time = row->Time;
            continue;
        }
        if (room == 0)
            break;
        --room;
        if (row->OwnOrder) {
            // An own order stays a row of its own, a whole copy.
            nextEntry() = *row;
            continue;
        }
        level = &nextEntry();
        AssignLevel(*level, *row);
        levelSize = row->Size;
        // Emptied only when not empty: most entries are, and their text
        // stays unwritten.
        if (brazilian) {
            if (level->Participant != L"BVMF")
                level->Participant = L"BVMF";
        } else if (!level->Participant.IsEmpty()) {
            level->Participant.Empty();
        }
        if (!level->BrokerName.IsEmpty())
            level->BrokerName.Empty();
        levelPrice = price;
        levelDecimals = row->Decimals;
    }
    // Entries not reused go back to the spares.
    while (next) {
        POSITION at = next;
        CBidAskRow* entry = levels.GetNext(next);
        levels.RemoveAt(at);
        SpareRows.AddTail(entry);
    }
}

void CLevelTwoBook::ColourBidLevels(bool brazilian, bool fullBrazil)
{
    Colour(true, brazilian, fullBrazil);
}

void CLevelTwoBook::ColourAskLevels(bool brazilian, bool fullBrazil)
{
    Colour(false, brazilian, fullBrazil);
}

void CLevelTwoBook::Colour(bool bid, bool brazilian, bool fullBrazil)
{
    RowList& book = bid ? BidBook : AskBook;
    RowList& levels = bid ? BidLevels : AskLevels;
    LineList& lines = bid ? BidRows : AskRows;
    if (Aggregate)
        MergeLevels(book, levels, bid, brazilian, fullBrazil ? -1 : lines.GetCount() + 1);
    const RowList& source = Aggregate ? levels : book;

    if (fullBrazil && lines.GetCount() < source.GetCount()) {
        const INT_PTR missing = source.GetCount() - lines.GetCount();
        if (GrowLines)
            GrowLines(bid, missing);
        else
            for (INT_PTR i = 0; i < missing; ++i)
                bid ? AddBidLine() : AddAskLine();
    }

    int levelIndex = -1;
    int pass = 1;
    L2Price previous = bid ? L2EmptyAskPrice : -1;
    int previousDecimals = 0;
    POSITION line = lines.GetHeadPosition();
    POSITION pos = source.GetHeadPosition();
    while (pos && line) {
        CBidAskRow* row = source.GetNext(pos);
        if (!row->Visible) {
            row->Visible = true;
            continue;
        }
        if (IsHiddenRow(*row))
            continue;
        lines.GetNext(line)->Row = row;
        if (pass > 2) {
            levelIndex = 5;
        } else {
            const L2Price price = bid ? BidLevelKey(*row) : row->Price;
            const int order = CompareLevelPrices(price, row->Decimals, previous, previousDecimals);
            if (price > 0 && (bid ? order < 0 : order > 0)) {
                if (++levelIndex == CLevelTwoTheme::Levels) {
                    ++pass;
                    levelIndex = pass == 2 ? 0 : 5;
                }
                previous = price;
                previousDecimals = row->Decimals;
            }
        }
        const int i = levelIndex < 0 ? 0 : levelIndex;
        row->BackColor = LevelBackColors[i];
        row->TextColor = LevelTextColors[i];
    }
    while (line)
        lines.GetNext(line)->Row = nullptr;
}
