/*
 * Keeps the price rows of an options montage: a sorted list and a name map for the bid and the
 * ask, and one list of exchange rows that carry both sides. Quotes and book messages come in
 * through the update methods, which add, move or remove rows, and LayoutRows or LayoutExchRows
 * then colours them, merging equal prices where asked. Prices are scaled integers that RowPrice
 * turns back into decimals. Rows belong to m_owned and circulate as plain pointers through a pool,
 * so a pointer must not be used after its row is removed.
 */
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeMontage.h"

#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace qel::optionsoe {

// Any character other than 'D' and 'U', including 0, gives 3.
int TickFromChar(wchar_t tick)
{
    return tick == L'D' ? 2 : tick == L'U' ? 1 : 3;
}

namespace {

// Converting a double outside the integer's range is undefined, so the limits are tested first.
// The first test is written as a negation so that NaN fails it too and ends as 0. Fractions are
// cut towards zero.
int32_t Clamp(double scaled)
{
    if (!(scaled < 2147483647.0))
        return scaled > 0 ? 2147483647 : 0;
    if (scaled < -2147483647.0)
        return -2147483647;
    return static_cast<int32_t>(scaled);
}

// Gives 1 for zero or a negative n. An int holds results up to n = 9; the callers here pass 0 to
// 4.
int Power10(int n)
{
    int value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

} // namespace

// The book windows' price rule: rounded to the shown places where there
// are at most four of them, else the plain ten-thousandths.
int32_t PriceKey(double price, bool ask, bool round, int decimals)
{
    L2Price key = 0;
    // The two factors multiply to 10000 for 0 to 4 decimals: 2 decimals pass 100 and 100, 4 pass
    // 10000 and 1. Beyond four the second factor is 0. If rounding is off or RoundLevelPrice
    // returns false, the key comes from QuoteLevelPrice.
    if (!round || !RoundLevelPrice(price, ask, Power10(std::clamp(decimals, 0, 4)),
                                   decimals > 4 ? 0 : Power10(4 - std::max(decimals, 0)), key))
        key = QuoteLevelPrice(price);
    return Clamp(static_cast<double>(key));
}

int32_t BidKey(double price, bool round, int decimals)
{
    return PriceKey(price, false, round, decimals);
}

int32_t AskKey(double price, bool round, int decimals)
{
    return PriceKey(price, true, round, decimals);
}

// Format 9 means no decimals and 11 to 19 mean 1 to 9, so 12 gives 2. Anything else, 10 included,
// falls back to 4.
int BookDecimals(int priceFormat)
{
    if (priceFormat == 9)
        return 0;
    if (priceFormat >= 11 && priceFormat <= 19)
        return priceFormat - 10;
    return 4;
}

} // namespace qel::optionsoe

using namespace qel::optionsoe;

void COptionsOeQuoteMsg::SetFromQuote(const CQuoteMsg& quote)
{
    // The prices are zeroed, not taken from the quote, while Flags can still mark them as present.
    // They have to be set after this call and before the message reaches the montage.
    BidPrice = 0;
    AskPrice = 0;
    BidSize = quote.BidSize;
    AskSize = quote.AskSize;
    Condition = quote.TradeCondition;
    Volume = quote.CumVolume;
    // Going through unsigned char keeps codes above 0x7F from being sign-extended when widened:
    // 0xE9 stays 0xE9 instead of becoming 0xFFE9.
    BidTick = static_cast<unsigned char>(quote.BidTick);
    AskTick = static_cast<unsigned char>(quote.AskTick);
    BidExchange = static_cast<unsigned char>(quote.BidMarket);
    AskExchange = static_cast<unsigned char>(quote.AskMarket);
    // Assigned in place: a buffer once grown is kept.
    const int length = quote.UpdateTime.GetLength();
    // GetBuffer must be paired with ReleaseBuffer. Passing the length there sets it directly, so
    // no terminator has to be written first.
    wchar_t* out = Time.GetBuffer(length);
    for (int i = 0; i < length; ++i)
        out[i] = static_cast<unsigned char>(quote.UpdateTime[i]);
    Time.ReleaseBuffer(length);
    // The low six bits are kept. Of these the montage reads 0x02 for a bid price and 0x04 for an
    // ask price.
    Flags = static_cast<BYTE>(quote.Valid1 & 0x3F);
}

COptionsOeMontage::COptionsOeMontage()
{
    LevelBack.fill(0);
    LevelText.fill(0xFFFFFF);
    for (auto& map : m_map)
        map.reserve(64);
    m_exchMap.reserve(64);
}

// Each row is allocated on its own, so its address stays valid when m_owned grows. The lists and
// maps rely on that, as they hold plain pointers.
COptionsOeMontage::Row* COptionsOeMontage::NewRow(const Row& values)
{
    m_owned.push_back(std::make_unique<Row>(values));
    ++m_made;
    return m_owned.back().get();
}

// A reused row is overwritten as a whole, so nothing of its former content shows through.
COptionsOeMontage::Row* COptionsOeMontage::FromPool(const Row& values)
{
    if (m_pool.empty())
        return NewRow(values);
    Row* row = m_pool.back();
    m_pool.pop_back();
    *row = values;
    return row;
}

// The caller must also take the pointer out of its list and map. A row left there would change
// under them as soon as FromPool hands it out again.
void COptionsOeMontage::Release(Row* row)
{
    row->Reset();
    m_pool.push_back(row);
}

bool COptionsOeMontage::IsHighlightedExch(const CString& name) const
{
    if (name.IsEmpty())
        return false;
    return std::find(Options.Highlighted.begin(), Options.Highlighted.end(), name) != Options.Highlighted.end();
}

// Touches the flags of existing rows only, not Options.Highlighted, which new rows are checked
// against. Merged rows pick up the flag when Aggregate next copies their source row.
void COptionsOeMontage::UpdateHighlightFlags(const CString& name, bool on)
{
    for (RowList* list : {&m_sorted[Bid], &m_sorted[Ask], &m_exch})
        for (Row* row : *list)
            if (row->Name == name)
                row->Highlighted = on;
}

void COptionsOeMontage::RefreshHighlightFlags()
{
    for (RowList* list : {&m_sorted[Bid], &m_sorted[Ask], &m_exch})
        for (Row* row : *list)
            row->Highlighted = IsHighlightedExch(row->Name);
}

COptionsOeMontage::Row* COptionsOeMontage::Find(Side side, const CString& name) const
{
    const auto found = m_map[side].find(name);
    return found != m_map[side].end() ? found->second : nullptr;
}

COptionsOeMontage::Row* COptionsOeMontage::FindExch(const CString& name) const
{
    const auto found = m_exchMap.find(name);
    return found != m_exchMap.end() ? found->second : nullptr;
}

// ---------------------------------------------------------------- quotes

void COptionsOeMontage::UpdateFromQuote(Side side, const COptionsOeQuoteMsg& quote, const CString& name)
{
    // An existing row is changed in place and moved to its new rank, and an unknown name gets a
    // new row if the quote brings anything for it. Negative sizes and volumes mean "not given" and
    // leave the old value.
    if (name.IsEmpty())
        return;
    const bool bid = side == Bid;
    const int32_t size = bid ? quote.BidSize : quote.AskSize;
    const bool pricePresent = (quote.Flags & (bid ? 0x02 : 0x04)) != 0;
    const int32_t price = bid ? quote.BidPrice : quote.AskPrice;
    const int32_t cleared = bid ? NoBid : NoAsk;
    const bool showZero = bid ? Options.ShowZeroBid : Options.ShowZeroAsk;
    const wchar_t tick = bid ? quote.BidTick : quote.AskTick;
    if (Row* row = Find(side, name)) {
        bool changed = false;
        if (size >= 0) {
            row->Size = size;
            changed = true;
        }
        if (pricePresent) {
            row->Price = price;
            changed = true;
        }
        if (quote.Volume >= 0) {
            row->Volume = quote.Volume;
            changed = true;
        }
        // Tested after the other fields, so a clearing condition overrides a price or size that
        // came in the same quote.
        if (ClearsQuote(quote.Condition)) {
            row->Price = cleared;
            row->Size = 0;
            changed = true;
        }
        if (!showZero && row->Price <= 0) {
            // The map entry goes first. RemoveRow handles only the list and the pool, so a
            // remaining entry would point to a pooled row.
            m_map[side].erase(name);
            RemoveRow(side, row);
        } else if (changed) {
            // Tick and time are written only when the quote changed something, and the move comes
            // last because it compares the new price and size.
            row->Tick = TickFromChar(tick);
            row->Time = quote.Time;
            RepositionRow(side, row);
        }
        return;
    }
    Row values;
    values.Name = name;
    values.ExchangeCode = bid ? quote.BidExchange : quote.AskExchange;
    values.Highlighted = IsHighlightedExch(name);
    values.Indicative = name == Options.IndicativeName;
    values.Tick = TickFromChar(tick);
    values.Time = quote.Time;
    // A quote with a size but no price thus gives a row marked as having no price. AddRow then
    // decides by the zero price option whether it is kept.
    values.Price = cleared;
    bool present = false;
    if (size >= 0) {
        values.Size = size;
        present = true;
    }
    if (pricePresent) {
        values.Price = price;
        present = true;
    }
    if (quote.Volume >= 0) {
        values.Volume = quote.Volume;
        present = true;
    }
    if (ClearsQuote(quote.Condition)) {
        values.Price = cleared;
        values.Size = 0;
        present = true;
    }
    if (present)
        AddRow(side, values);
}

COptionsOeMontage::Row* COptionsOeMontage::UpdateExchRowFromQuote(const COptionsOeQuoteMsg& quote,
                                                                  const CString& name, bool bidSide)
{
    if (name.IsEmpty())
        return nullptr;
    const int32_t size = bidSide ? quote.BidSize : quote.AskSize;
    const bool pricePresent = (quote.Flags & (bidSide ? 0x02 : 0x04)) != 0;
    const int32_t price = bidSide ? quote.BidPrice : quote.AskPrice;
    const bool clears = ClearsQuote(quote.Condition);
    Row* row = FindExch(name);
    Row values;
    // The same code below writes either straight into the existing row or into the local values
    // that become a new one.
    Row& target = row != nullptr ? *row : values;
    int32_t& targetSize = bidSide ? target.Size : target.AskSize;
    int32_t& targetPrice = bidSide ? target.Price : target.AskPrice;
    bool present = false;
    if (size >= 0) {
        targetSize = size;
        present = true;
    }
    if (pricePresent) {
        targetPrice = price;
        present = true;
    }
    if (clears) {
        // Exchange rows use 0 for a missing price on both sides, unlike the side lists with their
        // NoBid and NoAsk.
        targetPrice = 0;
        targetSize = 0;
        present = true;
    }
    // The existing row is returned even if the quote changed nothing. Its place needs no update,
    // since exchange rows are sorted by name or code and not by price.
    if (row != nullptr)
        return row;
    if (!present)
        return nullptr;
    values.Name = name;
    values.ExchangeCode = bidSide ? quote.BidExchange : quote.AskExchange;
    values.Highlighted = IsHighlightedExch(name);
    values.Indicative = name == Options.IndicativeName;
    values.Time = quote.Time;
    return AddExchRow(values, bidSide);
}

// Returns true when the row has gone back to the pool, after which the caller must not use the
// pointer. One missing side is enough: with ShowZeroBid off, a row with bid 0 and a valid ask is
// dropped.
bool COptionsOeMontage::DropEmptyExchRow(Row* row)
{
    if (row == nullptr)
        return false;
    if ((!Options.ShowZeroBid && row->Price < 1) || (!Options.ShowZeroAsk && row->AskPrice < 1)) {
        // Done while the row still has its name, since RemoveExchRow resets it.
        m_exchMap.erase(row->Name);
        RemoveExchRow(row);
        return true;
    }
    return false;
}

// Replaces the row instead of merging into it, unlike UpdateFromQuote. The old row is dropped
// first, so an item that carries nothing for this side leaves no row. The price comes in as a
// finished key, and the item only says whether it is valid.
void COptionsOeMontage::SetFromQuoteItem(Side side, const CQuoteItem& item, const CString& name, int32_t price)
{
    if (name.IsEmpty())
        return;
    const bool bid = side == Bid;
    if (Row* old = Find(side, name)) {
        m_map[side].erase(name);
        RemoveRow(side, old);
    }
    Row values;
    values.Name = name;
    values.ExchangeCode = static_cast<unsigned char>(bid ? item.BidMarket : item.AskMarket);
    values.Highlighted = IsHighlightedExch(name);
    values.Indicative = name == Options.IndicativeName;
    values.Tick = TickFromChar(static_cast<unsigned char>(bid ? item.BidTick : item.AskTick));
    values.Time = CString(bid ? item.BidTime : item.AskTime);
    values.Price = bid ? NoBid : NoAsk;
    bool present = false;
    if ((item.Valid1 & (bid ? CQuoteItem::BidValid : CQuoteItem::AskValid)) != 0) {
        values.Price = price;
        present = true;
    }
    if (item.CumVolume >= 0) {
        values.Volume = item.CumVolume;
        present = true;
    }
    const int size = bid ? item.BidSize : item.AskSize;
    if (size >= 0) {
        values.Size = size;
        present = true;
    }
    if (ClearsQuote(item.TradeCondition)) {
        values.Price = bid ? NoBid : NoAsk;
        values.Size = 0;
        present = true;
    }
    if (present)
        AddRow(side, values);
}

// Builds the two halves separately. When both names are equal, AddExchRow finds the bid's row for
// the ask half and fills in its other side, so rows[0] and rows[1] are the same pointer.
void COptionsOeMontage::SetExchRowFromQuoteItem(const CQuoteItem& item, const CString& bidName,
                                                const CString& askName, int32_t bidPrice, int32_t askPrice)
{
    Row* rows[2] = {};
    const bool clears = ClearsQuote(item.TradeCondition);
    for (int s = 0; s < 2; ++s) {
        const bool bid = s == 0;
        const CString& name = bid ? bidName : askName;
        if (name.IsEmpty())
            continue;
        Row values;
        values.Name = name;
        values.ExchangeCode = static_cast<unsigned char>(bid ? item.BidMarket : item.AskMarket);
        values.Highlighted = IsHighlightedExch(name);
        values.Indicative = name == Options.IndicativeName;
        values.Time = CString(bid ? item.BidTime : item.AskTime);
        int32_t& price = bid ? values.Price : values.AskPrice;
        int32_t& size = bid ? values.Size : values.AskSize;
        bool present = false;
        if ((item.Valid1 & (bid ? CQuoteItem::BidValid : CQuoteItem::AskValid)) != 0) {
            price = bid ? bidPrice : askPrice;
            present = true;
        }
        const int given = bid ? item.BidSize : item.AskSize;
        if (given >= 0) {
            size = given;
            present = true;
        }
        if (clears) {
            price = 0;
            size = 0;
            present = true;
        }
        if (present)
            rows[s] = AddExchRow(values, bid);
    }
    // The check waits until both halves are in. Made right after the bid, it would drop a new row
    // merely because its ask was still 0.
    DropEmptyExchRow(rows[0]);
    // When both halves share a row, the first call may already have returned it to the pool, so it
    // must not be examined twice.
    if (rows[1] != rows[0])
        DropEmptyExchRow(rows[1]);
}

// ------------------------------------------------------------------ book

void COptionsOeMontage::ApplyBookUpdate(Side side, const CL2BookMsg& entry, const CString& brokerName)
{
    // Book lines are addressed by their index in the sorted list, not by name, so the list must
    // keep the order in which the book numbers its lines.
    if (entry.LineIndex < 0)
        return;
    RowList& rows = m_sorted[side];
    const auto index = static_cast<size_t>(entry.LineIndex);
    Row* at = index < rows.size() ? rows[index] : nullptr;
    switch (entry.Action) {
    case L'D':
        if (at != nullptr) {
            // The search goes by pointer because several lines can have the same name while the
            // map holds one row per name. Erasing by name could take out the entry of another
            // line.
            for (auto it = m_map[side].begin(); it != m_map[side].end(); ++it)
                if (it->second == at) {
                    m_map[side].erase(it);
                    break;
                }
            RemoveRow(side, at);
        }
        return;
    // Empties both sides and the exchange rows, whatever side the message names, and frees the
    // rows themselves.
    case L'X': Clear(false); return;
    case L'C':
    case L'A': break;
    default: return;
    }
    auto fill = [&](Row& row) {
        row.Name = entry.ParticipantId;
        row.Unnamed = false;
        row.Highlighted = IsHighlightedExch(row.Name);
        row.NoParticipantId = entry.Detail.IsEmpty();
        row.Time = entry.Time;
        row.BookName = entry.BookName;
        row.DisplayKind = entry.BookKind;
        // The line index becomes the row's position, which makes InsertRow place it by number
        // instead of by price.
        row.Position = entry.LineIndex;
        row.BrokerName = brokerName;
        row.Decimals = entry.Decimals;
    };
    // A change rewrites the line where it stands, without sorting, and a negative price or size
    // keeps the old value. A change for a line that does not exist yet goes on below and is
    // inserted like 'A'.
    if (entry.Action == L'C' && at != nullptr) {
        fill(*at);
        if (entry.Price >= 0)
            at->Price = Clamp(static_cast<double>(entry.Price));
        if (entry.Size >= 0)
            at->Size = entry.Size;
        return;
    }
    Row values;
    fill(values);
    // A missing price becomes 0 here, and AddRow refuses such a line unless zero prices are shown
    // for the side.
    values.Price = entry.Price >= 0 ? Clamp(static_cast<double>(entry.Price)) : 0;
    values.Size = std::max(entry.Size, 0);
    AddRow(side, values);
}

// Returns false only if the item has neither a price nor a size. True does not promise a new row,
// since AddRow may still turn down a zero price.
bool COptionsOeMontage::AddBookReplyRow(const CBookItem& item, const CString& bookSymbol, int displayKind,
                                        int priceFormat, const CString& brokerName)
{
    if (item.Price < 0 && item.Size < 0)
        return false;
    Row values;
    values.Name = item.Origin.IsEmpty() ? bookSymbol : CString(item.Origin);
    values.Highlighted = IsHighlightedExch(values.Name);
    values.NoParticipantId = item.TextB.IsEmpty();
    values.Time = CString(item.Time);
    values.BookName = bookSymbol;
    values.DisplayKind = displayKind;
    values.Position = item.Number;
    values.BrokerName = brokerName;
    values.Decimals = BookDecimals(priceFormat);
    double scale = 1;
    for (int i = 0; i < values.Decimals; ++i)
        scale *= 10;
    // The small addition makes up for binary fractions before the cut: 100 * 1.15 comes out just
    // under 115 and would be cut to 114, while 100 * (1.15 + 1e-10) gives 115.
    values.Price = item.Price >= 0 ? Clamp(std::trunc(scale * (item.Price + 1e-10))) : 0;
    values.Size = std::max(item.Size, 0);
    // Any side mark other than 'S' is taken as a bid.
    AddRow(item.Side == 'S' ? Ask : Bid, values);
    return true;
}

// ------------------------------------------------------------------ rows

COptionsOeMontage::Row* COptionsOeMontage::AddRow(Side side, const Row& values)
{
    // The common gate for new rows of a side. It returns null when a price of 0 or less is not to
    // be shown, so callers that need the row must check.
    const bool showZero = side == Bid ? Options.ShowZeroBid : Options.ShowZeroAsk;
    if (!showZero && values.Price <= 0)
        return nullptr;
    Row* row = FromPool(values);
    // Provisional colours, replaced when LayoutRows colours the list.
    row->BackColour = LevelBack[5];
    row->TextColour = LevelText[5];
    // A second row with the same name takes over the map entry, while the earlier row stays in the
    // sorted list.
    m_map[side][row->Name] = row;
    InsertRow(side, row);
    return row;
}

COptionsOeMontage::Row* COptionsOeMontage::AddExchRow(const Row& values, bool bidSide)
{
    // For a known name only the given side's price and size are copied. The other side, the time
    // and the flags stay as they were.
    if (Row* row = FindExch(values.Name)) {
        if (bidSide) {
            row->Price = values.Price;
            row->Size = values.Size;
        } else {
            row->AskPrice = values.AskPrice;
            row->AskSize = values.AskSize;
        }
        return row;
    }
    Row* row = FromPool(values);
    row->BackColour = LevelBack[5];
    row->TextColour = LevelText[5];
    m_exchMap[row->Name] = row;
    InsertExchRow(row);
    return row;
}

void COptionsOeMontage::RemoveRow(Side side, Row* row)
{
    RowList& rows = m_sorted[side];
    const auto found = std::find(rows.begin(), rows.end(), row);
    // A row not in the list is not released either, which keeps it from entering the pool twice.
    // The map is the caller's task.
    if (found == rows.end())
        return;
    rows.erase(found);
    Release(row);
}

void COptionsOeMontage::RemoveExchRow(Row* row)
{
    const auto found = std::find(m_exch.begin(), m_exch.end(), row);
    if (found == m_exch.end())
        return;
    m_exch.erase(found);
    Release(row);
}

CString COptionsOeMontage::SortKey(const Row& row) const
{
    // Sorting by code uses the single character as the key. A row with code 0 has an empty key and
    // so comes before the others.
    if (Options.ExchCode)
        return row.ExchangeCode != 0 ? CString(row.ExchangeCode) : CString();
    return row.Name;
}

// Whether `a` goes above `b` of the same side in price order: a better
// price, or the same price with a larger size.
bool COptionsOeMontage::Above(Side side, const Row& a, const Row& b)
{
    if (a.Price != b.Price)
        return side == Bid ? b.Price < a.Price : b.Price > a.Price;
    // Two rows equal in price and size are not above each other, so a newcomer goes below those
    // already there. For bids, 101 x 5 stands above 101 x 3, and both above 100 x 9.
    return b.Size < a.Size;
}

void COptionsOeMontage::InsertRow(Side side, Row* row)
{
    RowList& rows = m_sorted[side];
    // A position of 0 or more overrides both sort orders, so book lines keep the numbering they
    // came with.
    if (row->Position >= 0) {
        const auto position = static_cast<size_t>(row->Position);
        if (position < rows.size()) {
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(position), row);
            return;
        }
        // A line beyond the end is reached through blank rows: position 4 in a list of two adds
        // fillers at 2 and 3. They are not in the name map, and a later 'C' message for their
        // index fills them in.
        while (rows.size() < position) {
            Row* filler = FromPool(Row());
            filler->BackColour = LevelBack[5];
            filler->TextColour = LevelText[5];
            rows.push_back(filler);
        }
        rows.push_back(row);
        return;
    }
    if (Options.SortAlphabetical) {
        const CString key = SortKey(*row);
        const auto at = std::find_if(rows.begin(), rows.end(),
                                     [&](const Row* other) { return SortKey(*other).Compare(key) > 0; });
        // Goes in front of the first larger key, hence behind rows with an equal one.
        rows.insert(at, row);
        return;
    }
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const Row* other) { return Above(side, *row, *other); });
    rows.insert(at, row);
}

void COptionsOeMontage::InsertExchRow(Row* row)
{
    // Exchange rows are ordered by this key whether or not SortAlphabetical is set, because one
    // row holds two prices.
    const CString key = SortKey(*row);
    const auto at = std::find_if(m_exch.begin(), m_exch.end(),
                                 [&](const Row* other) { return SortKey(*other).Compare(key) > 0; });
    m_exch.insert(at, row);
}

// One walk: where the row stands and where it belongs; the rows between
// move by one place.
void COptionsOeMontage::RepositionRow(Side side, Row* row)
{
    // A quote changes neither name nor code, so in alphabetical order the row already stands
    // right.
    if (Options.SortAlphabetical)
        return;
    RowList& rows = m_sorted[side];
    // Both start at the list's size, meaning "not found". For bids 105, 104, 103, 102, if the
    // first falls to 102.5, from is 0 and to is 3, and the rotation gives 104, 103, 102.5, 102. If
    // instead the last rises to 104.5, from is 3 and to is 1, giving 105, 104.5, 104, 103. With
    // `to` still at the size, the row moves to the end.
    size_t from = rows.size(), to = rows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == row) {
            from = i;
            continue;
        }
        if (to == rows.size() && Above(side, *row, *rows[i]))
            to = i;
    }
    if (from == rows.size())
        return;
    // `to` counts the row's own place when it lies before the row.
    if (to > from)
        std::rotate(rows.begin() + static_cast<std::ptrdiff_t>(from),
                    rows.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    rows.begin() + static_cast<std::ptrdiff_t>(to));
    else if (to < from)
        std::rotate(rows.begin() + static_cast<std::ptrdiff_t>(to), rows.begin() + static_cast<std::ptrdiff_t>(from),
                    rows.begin() + static_cast<std::ptrdiff_t>(from) + 1);
}

// ------------------------------------------------------------- layout

void COptionsOeMontage::Aggregate(Side side)
{
    // Rows of the last pass are overwritten in order and `used` counts them, so repeated layouts
    // allocate only when there are more price levels than before.
    RowList& out = m_aggregated[side];
    size_t used = 0;
    Row* current = nullptr;
    for (const Row* row : m_sorted[side]) {
        if (row->Price <= 0)
            continue;
        // Only neighbours are compared, so equal prices must stand together in the sorted list.
        // 101 x 5, 101 x 3, 100 x 2 become 101 x 8, 100 x 2, and the merged row takes the latest
        // time by text comparison.
        if (current != nullptr && current->Price == row->Price) {
            current->Size += row->Size;
            if (row->Time.Compare(current->Time) > 0)
                current->Time = row->Time;
            continue;
        }
        if (used < out.size()) {
            current = out[used];
            *current = *row;
        } else {
            current = NewRow(*row);
            out.push_back(current);
        }
        ++used;
        // The row was copied from the first of its level, so the name and broker of that one
        // participant are removed from the total.
        current->Name = Options.BrazilUnderlying ? CString(L"BVMF") : CString();
        current->BrokerName.Empty();
    }
    // The rows left over are the pool's now.
    while (out.size() > used) {
        Release(out.back());
        out.pop_back();
    }
}

void COptionsOeMontage::ColourLevels(Side side, const RowList& rows)
{
    // Without price order neighbouring rows form no levels, so they share the first colour.
    if (Options.SortAlphabetical) {
        for (Row* row : rows) {
            row->BackColour = LevelBack[0];
            row->TextColour = LevelText[0];
        }
        return;
    }
    int level = -1;
    int wraps = 1;
    // The starting values lie outside normal prices, so that the first row begins level 0: a bid
    // below 999999999, an ask above -1.
    int32_t last = side == Bid ? 999999999 : -1;
    for (Row* row : rows) {
        if (wraps > 2) {
            level = 5;
        } else {
            // Rows at the same price share a level. On the bid side a row without size also starts
            // one when its price merely differs from the last.
            const bool fresh = side == Bid ? (row->Price < last || (row->Size <= 0 && row->Price != last))
                                           : row->Price > last;
            if (fresh) {
                ++level;
                last = row->Price;
                // The colours are run through twice. The first overflow sets wraps to 2 and starts
                // again at level 0. The second sets it to 3, and from then on the remaining rows
                // get level 5.
                if (level >= LevelCount) {
                    ++wraps;
                    level = wraps <= 2 ? 0 : 5;
                }
            }
        }
        // The level is still -1 if the first row did not count as fresh, and it is raised to 0
        // here.
        const int at = std::clamp(level, 0, LevelCount - 1);
        row->BackColour = LevelBack[static_cast<size_t>(at)];
        row->TextColour = LevelText[static_cast<size_t>(at)];
    }
}

// Call this before drawing, after the updates. It returns the member list itself, not a copy, so
// the reference shows later changes and its row pointers end with the next removal or Clear. With
// merging on, the source rows keep their old colours.
const COptionsOeMontage::RowList& COptionsOeMontage::LayoutRows(Side side)
{
    if (Aggregating()) {
        Aggregate(side);
        ColourLevels(side, m_aggregated[side]);
        return m_aggregated[side];
    }
    ColourLevels(side, m_sorted[side]);
    return m_sorted[side];
}

const COptionsOeMontage::RowList& COptionsOeMontage::LayoutExchRows()
{
    for (Row* row : m_exch) {
        row->BackColour = LevelBack[0];
        row->TextColour = LevelText[0];
    }
    return m_exch;
}

// Empties the montage in one of two ways: the rows go to the pool for reuse, or their memory is
// freed. Either way, row pointers held outside become invalid.
void COptionsOeMontage::Clear(bool keepPool)
{
    for (auto& map : m_map)
        map.clear();
    m_exchMap.clear();
    if (keepPool) {
        // Merged rows are copies with their own storage, so no row stands in two of these lists
        // and none is released twice.
        for (RowList* list : {&m_sorted[Bid], &m_sorted[Ask], &m_exch, &m_aggregated[Bid], &m_aggregated[Ask]}) {
            for (Row* row : *list)
                Release(row);
            list->clear();
        }
        return;
    }
    // The pool is emptied as well, because its pointers lead to rows that m_owned is about to
    // free.
    for (RowList* list : {&m_sorted[Bid], &m_sorted[Ask], &m_exch, &m_aggregated[Bid], &m_aggregated[Ask], &m_pool})
        list->clear();
    m_owned.clear();
}

double COptionsOeMontage::RowPrice(const Row& row, bool askSide, bool askField)
{
    const int32_t value = askField ? row.AskPrice : row.Price;
    // The ask list marks a missing price with NoAsk, which must not be shown as a huge price. The
    // AskPrice field of exchange rows uses 0 for this and needs no test.
    if (askSide && !askField && value >= NoAsk)
        return 0;
    double scale = 1;
    for (int i = 0; i < row.Decimals; ++i)
        scale *= 10;
    // A value of 12345 with two decimals gives 123.45. The result is correct only if Decimals
    // matches the scale with which the price was stored.
    return value / scale;
}
