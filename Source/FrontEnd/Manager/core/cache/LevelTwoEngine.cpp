// The level 2 book's update engine: admission, placing, moving and removing
// rows, and the book updates of the three book kinds.
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "FrontEnd/Manager/protocol/Price.h"
#include "FrontEnd/Messages/BookMsgs.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {
// The truncation of a scaled price, bounded so that any message's price
// converts defined.
L2Price Truncated(double scaled)
{
    // The bound lies below 2^63 (about 9.22e18), so casting it or anything smaller in magnitude to
    // a signed 64-bit integer is defined; casting an out-of-range double is not.
    constexpr double Largest = 9.0e18;
    const double t = std::trunc(scaled);
    // Written as a negated comparison so that NaN lands here too: it fails `t > 0` and gives 0,
    // while plus infinity gives the bound.
    if (!(t < Largest))
        return t > 0 ? static_cast<L2Price>(Largest) : 0;
    if (t < -Largest)
        return -static_cast<L2Price>(Largest);
    return static_cast<L2Price>(t);
}
} // namespace

bool RoundLevelPrice(double price, bool ask, int scale, int unscale, L2Price& rounded)
{
    // `rounded` is left untouched on false, so a caller must test the result before using it.
    if (unscale <= 0 || scale <= 0)
        return false;
    // With scale 100 and unscale 100, 12.341 gives 1234 steps for a bid (123400) and
    // trunc(1235.0999) = 1235 steps for an ask (123500). An ask already on a step stays there:
    // 12.34 gives trunc(1234.9999) = 1234. The tiny addend lifts a double lying just under its
    // decimal value: 0.29 x 100 computes to slightly less than 29 and would otherwise lose a step.
    const L2Price steps = Truncated(scale * (price + 0.0000000001) + (ask ? 0.9999 : 0.0));
    // The step count is clamped before it is multiplied, because a signed overflow in `steps *
    // unscale` would be undefined.
    const L2Price limit = std::numeric_limits<L2Price>::max() / unscale;
    rounded = steps > limit ? limit * unscale : steps < -limit ? -limit * unscale : steps * unscale;
    return true;
}

L2Price QuoteLevelPrice(double price)
{
    // Truncated, never rounded up, for either side: 12.34 gives 123400 and 12.34567 gives 123456.
    return Truncated(10000.0 * (price + 0.0000000001));
}

bool CLevelTwoBook::Admits(const CBidAskRow& row, bool filterOddLot)
{
    // Tested before price and size because the "IND" row stands at size 0 and would fail the test
    // below.
    if (row.Indicative || row.OwnOrder)
        return true;
    return row.Price > 0 && row.Size > 0 && (!filterOddLot || row.Size >= 100 || row.BookKind == 4);
}

// Works out the sort key of `a` and hands over to the other overload. Callers that compare one row
// with many compute that key once and call the other directly.
bool CLevelTwoBook::Precedes(const Side& side, const CBidAskRow& a, const CBidAskRow& b) const
{
    const L2Price ka = side.bid ? BidSortKey(a) : a.Price;
    return Precedes(side, a, ka, b);
}

// A strict order: when two rows tie, neither precedes the other. Place and Reposition rely on this
// to put a row behind its equals.
bool CLevelTwoBook::Precedes(const Side& side, const CBidAskRow& a, L2Price ka, const CBidAskRow& b) const
{
    // The decimals travel with the prices because rows of different sources may be scaled
    // differently. Bids compare by sort key, not raw price, so that a zero-priced London top bid
    // ranks first.
    const int order = CompareLevelPrices(ka, a.Decimals, side.bid ? BidSortKey(b) : b.Price, b.Decimals);
    // Bids run from high to low, asks from low to high.
    if (order != 0)
        return side.bid ? order > 0 : order < 0;
    // At equal prices the earlier time goes first. This is a text comparison, which matches clock
    // order for fixed-width "HHMMSS" times. Any other SecondSort puts the larger size first.
    if (SecondSort == 0)
        return a.Time.Compare(b.Time) < 0;
    return a.Size > b.Size;
}

// The bid and ask entry points differ only in the Side they pass: SideOf binds the list, the key
// map and the sort direction, and the shared private method does the work.
CBidAskRow* CLevelTwoBook::InsertBidRow(const CBidAskRow& row, LPCTSTR key)
{
    return Insert(SideOf(true), row, key);
}

CBidAskRow* CLevelTwoBook::InsertAskRow(const CBidAskRow& row, LPCTSTR key)
{
    return Insert(SideOf(false), row, key);
}

// An order-book row is kept whatever it shows, so that a later change or
// delete of its line finds it; admission only hides it (IsHiddenRow).
CBidAskRow* CLevelTwoBook::Insert(Side side, const CBidAskRow& row, LPCTSTR key)
{
    // A refused row leaves the list, the map and the spares as they were, and the caller gets
    // null.
    if (row.BookKind != 4 && !Admits(row, FilterOddLot))
        return nullptr;
    CBidAskRow* fresh = nullptr;
    if (SpareRows.IsEmpty()) {
        fresh = new CBidAskRow(row);
    } else {
        // The assignment overwrites the whole spare row, so it needs no Reset first.
        fresh = SpareRows.RemoveHead();
        *fresh = row;
    }
    // The copied `Where` could name the list node of the source row; Place sets the real one.
    fresh->Where = nullptr;
    // The last level's colours stand in until Colour binds the row to a grid line and gives it the
    // colours of its level.
    fresh->BackColor = LevelBackColors[CLevelTwoTheme::Levels - 1];
    fresh->TextColor = LevelTextColors[CLevelTwoTheme::Levels - 1];
    if (key != nullptr && key[0] != 0)
        side.map.SetAt(key, fresh);
    // SetAt replaces the value under an existing key and would leave the earlier row in the list
    // without one, so callers look the key up first and update or drop the row they find.
    Place(side, fresh);
    return fresh;
}

void CLevelTwoBook::PlaceBidRow(CBidAskRow* row)
{
    Place(SideOf(true), row);
}

void CLevelTwoBook::PlaceAskRow(CBidAskRow* row)
{
    Place(SideOf(false), row);
}

void CLevelTwoBook::Place(Side side, CBidAskRow* row)
{
    // The position in the list is the line number. Inserting at a taken line pushes the row there
    // and those after it down by one; their stored LineIndex is not rewritten.
    if (StandsOnLine(*row)) {
        if (POSITION at = side.book.FindIndex(row->LineIndex)) {
            row->Where = side.book.InsertBefore(at, row);
            return;
        }
        while (side.book.GetCount() < row->LineIndex) {
            CBidAskRow* filler = TakeSpareRow();
            filler->Where = side.book.AddTail(filler);
        }
        row->Where = side.book.AddTail(row);
        return;
    }
    // A row that does not go before the last one goes last (a reply lists
    // its entries in book order).
    const L2Price key = side.bid ? BidSortKey(*row) : row->Price;
    if (side.book.IsEmpty() || !Precedes(side, *row, key, *side.book.GetTail())) {
        row->Where = side.book.AddTail(row);
        return;
    }
    // The first row that should follow the new one marks its place. Rows that tie are passed over,
    // so among equals the newcomer stands last.
    POSITION pos = side.book.GetHeadPosition();
    while (pos) {
        POSITION here = pos;
        if (Precedes(side, *row, key, *side.book.GetNext(pos))) {
            row->Where = side.book.InsertBefore(here, row);
            return;
        }
    }
    row->Where = side.book.AddTail(row);
}

void CLevelTwoBook::RepositionBidRow(CBidAskRow* row)
{
    Reposition(SideOf(true), row);
}

void CLevelTwoBook::RepositionAskRow(CBidAskRow* row)
{
    Reposition(SideOf(false), row);
}

void CLevelTwoBook::Reposition(Side side, CBidAskRow* row)
{
    // `Where` spares a search of the list. When it is null or names another row's node the list is
    // searched, and a row that is not on this side is left alone.
    POSITION own = row->Where;
    if (own == nullptr || side.book.GetAt(own) != row) {
        own = side.book.Find(row);
        if (own == nullptr)
            return;
    }
    // Where it stands already: nothing before it should follow it, and the
    // next row comes after it (a tie goes behind).
    POSITION before = own, after = own;
    // GetPrev and GetNext step the position they are given, so `before` and `after` become the
    // neighbours of `own`, or null at the ends of the list.
    side.book.GetPrev(before);
    side.book.GetNext(after);
    // The two tests treat a tie differently: a tie with the row above is fine, a tie with the row
    // below is not. If two bids share price and time and the upper one is updated, it moves behind
    // the other.
    const bool prevFine = before == nullptr || !Precedes(side, *row, *side.book.GetAt(before));
    const bool nextFine = after == nullptr || Precedes(side, *row, *side.book.GetAt(after));
    if (prevFine && nextFine) {
        row->Where = own;
        return;
    }
    // The side is in order without the row, so its place is the first row
    // it precedes: above its old node when the row above should follow
    // it, else below. The walk starts at the old node, not at the top.
    const L2Price key = side.bid ? BidSortKey(*row) : row->Price;
    // Null stands for the end of the list.
    POSITION target = nullptr;
    // The row already precedes `before`, so that is the first candidate, and the walk goes up
    // while the row still precedes what it meets. In bids 10, 9, 8, 7 where the 7 becomes 9.5, the
    // target moves from 8 to 9 and stops at 10, so the row goes in before 9.
    if (!prevFine) {
        target = before;
        POSITION pos = before;
        side.book.GetPrev(pos);
        while (pos) {
            POSITION here = pos;
            if (!Precedes(side, *row, key, *side.book.GetPrev(pos)))
                break;
            target = here;
        }
    } else {
        // Downwards, the first row that this one precedes is the target. If none is found the
        // target stays null and the row goes to the tail.
        POSITION pos = after;
        while (pos) {
            POSITION here = pos;
            if (Precedes(side, *row, key, *side.book.GetNext(pos))) {
                target = here;
                break;
            }
        }
    }
    // Both walks start beside the old node, so `target` is never `own` and stays valid once that
    // node is removed.
    side.book.RemoveAt(own);
    row->Where = target ? side.book.InsertBefore(target, row) : side.book.AddTail(row);
}

void CLevelTwoBook::RemoveBidRow(CBidAskRow* row)
{
    Remove(SideOf(true), row);
}

void CLevelTwoBook::RemoveAskRow(CBidAskRow* row)
{
    Remove(SideOf(false), row);
}

void CLevelTwoBook::Remove(Side side, CBidAskRow* row)
{
    if (row == nullptr)
        return;
    // The row may be reused for a different order as soon as it is on SpareRows, so the pointers
    // the book holds to it are cleared before it goes there.
    if (row == MenuRow)
        MenuRow = nullptr;
    if (row == KeywordBookRow) {
        KeywordHotKeyRow = 0;
        KeywordBookRow = nullptr;
        row->KeywordMark = false;
        // The mark is taken off the rows of both sides, not just this one, since the keyword
        // selection as a whole ends here.
        for (RowList* list : {&BidBook, &AskBook}) {
            POSITION pos = list->GetHeadPosition();
            while (pos)
                list->GetNext(pos)->KeywordMark = false;
        }
        // The hook runs after the book's keyword state is cleared but while the row is still in
        // its list.
        if (KeywordsCleared)
            KeywordsCleared();
    }
    POSITION at = row->Where;
    if (at == nullptr || side.book.GetAt(at) != row)
        at = side.book.Find(row);
    // A row that is not on this side must not reach SpareRows. A second Remove of the same row
    // ends here; without this test the row would be on the spares twice and could be handed out
    // for two orders.
    if (at == nullptr)
        return;
    side.book.RemoveAt(at);
    row->Where = nullptr;
    // The row is kept, not deleted, so a grid line still bound to it points at an existing object
    // until the next colouring rebinds the lines.
    SpareRows.AddTail(row);
}

// Takes key and row out together. A key left behind would later find a row that has been reused
// for something else. The key goes first, as its text may belong to the row itself.
void CLevelTwoBook::Drop(Side side, LPCTSTR key, CBidAskRow* row)
{
    if (key != nullptr && key[0] != 0)
        side.map.RemoveKey(key);
    Remove(side, row);
}

// ------------------------------------------------------ participant tests

bool CLevelTwoBook::IsRoutableParticipant(const CString& participant) const
{
    // Without the hook nothing is routable. An empty std::function throws when called, so it is
    // tested first.
    if (participant.IsEmpty() || !IsRealDestination)
        return false;
    static const wchar_t* const NasdaqNames[] = {L"CINX", L"BRUT", L"NASD", L"SIZE", L"NAQS", L"ADFN"};
    for (const wchar_t* name : NasdaqNames)
        if (participant == name)
            return IsRealDestination(CString(L"NSDQ"));
    if (participant == L"BYX")
        return IsRealDestination(CString(L"BYXX"));
    return IsRealDestination(participant);
}

bool CLevelTwoBook::IsChosenMaker(const CString& participant) const
{
    return !participant.IsEmpty() && ChosenMakerTest && ChosenMakerTest(participant);
}

// Rows store the answer from the time they were filled, so this has to run again when the real
// destinations change. Merged levels are not touched here; they copy the flag from their first row
// at the next merge.
void CLevelTwoBook::RefreshRoutableFlags()
{
    for (RowList* list : {&BidBook, &AskBook}) {
        POSITION pos = list->GetHeadPosition();
        while (pos) {
            CBidAskRow* row = list->GetNext(pos);
            row->Routable = IsRoutableParticipant(row->Participant);
        }
    }
}

// Needed when the set of chosen makers changes, for the same reason: the flag is stored in the row
// and not asked for at drawing time.
void CLevelTwoBook::RefreshChosenMakerFlags()
{
    for (RowList* list : {&BidBook, &AskBook}) {
        POSITION pos = list->GetHeadPosition();
        while (pos) {
            CBidAskRow* row = list->GetNext(pos);
            row->ChosenMaker = IsChosenMaker(row->Participant);
        }
    }
}

// ------------------------------------------------------------ book updates

LPCTSTR CLevelTwoBook::LevelKey(const CString& participant, L2Price price)
{
    // Participant "ARCA" at price 123400 gives "ARCA-123400". The result points into `m_key`, so a
    // second call overwrites the first key.
    m_key.Empty();
    m_key += participant;
    m_key += L'-';
    // A 64-bit number has at most 20 decimal digits, so 24 places are enough.
    wchar_t digits[24];
    int count = 0;
    const bool negative = price < 0;
    // Negated in unsigned arithmetic, where even the most negative value has a defined result.
    unsigned long long rest = negative ? 0ull - static_cast<unsigned long long>(price)
                                       : static_cast<unsigned long long>(price);
    // The digits come out lowest first and are appended in reverse below. The test stands at the
    // end of the loop so that price 0 still yields one digit: "ARCA-0".
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative)
        m_key += L'-';
    while (count > 0)
        m_key += digits[--count];
    return m_key.GetString();
}

// Fills the shared `m_template` with everything a book message gives except price and size, which
// the caller sets next. Reset clears what the previous use left, and Insert copies the template,
// so it is free again afterwards.
void CLevelTwoBook::FillTemplate(const CL2BookMsg& msg, bool showPrefix)
{
    CBidAskRow& t = m_template;
    t.Reset();
    t.Participant = msg.ParticipantId;
    t.Routable = IsRoutableParticipant(t.Participant);
    t.ChosenMaker = IsChosenMaker(t.Participant);
    t.ShowBookPrefix = showPrefix;
    t.Time = msg.Time;
    t.BookName = msg.BookName;
    t.BookKind = msg.BookKind;
    t.LineIndex = msg.LineIndex;
    t.Decimals = msg.Decimals;
    if (BrokerNameOf)
        t.BrokerName = BrokerNameOf(t.Participant);
}

void CLevelTwoBook::ApplyLevelUpdateBid(const CL2BookMsg& msg, bool entitled24)
{
    LevelUpdate(SideOf(true), msg, entitled24);
}

void CLevelTwoBook::ApplyLevelUpdateAsk(const CL2BookMsg& msg, bool entitled24)
{
    LevelUpdate(SideOf(false), msg, entitled24);
}

void CLevelTwoBook::LevelUpdate(Side side, const CL2BookMsg& msg, bool entitled24)
{
    if (msg.ParticipantId.IsEmpty())
        return;
    // The price is part of the key, so an update found here is for the same level and, without
    // rounding, changes only size and time. The key stays valid to the end of this method because
    // nothing in it calls LevelKey again.
    LPCTSTR key = LevelKey(msg.ParticipantId, msg.LevelPrice);
    CBidAskRow* existing = nullptr;
    const bool found = side.map.Lookup(key, existing) && existing != nullptr;
    if (msg.Action == L'D') {
        if (!found)
            return;
        // Several exchange prices can share one rounded level: at two places, bids of 12.341 and
        // 12.344 both fall on 123400, and deleting one must leave the row standing for the other.
        if (RoundPrices) {
            // Only this exchange price leaves the level; the level goes with
            // its last price.
            existing->ApplyBookMsg(msg);
            if (!existing->Levels.IsEmpty())
                return;
        }
        Drop(side, key, existing);
        return;
    }
    // The three actions are handled alike: whether the key is in the map decides between an update
    // and an insert, so a change for an unknown level creates it.
    if (msg.Action != L'A' && msg.Action != L'C' && msg.Action != L'U')
        return;
    if (found) {
        // Without rounding one message describes the whole level, so its size replaces the old
        // one. The test repeats the admission rule on the message's values: size 0, or 60 with
        // FilterOddLot on, takes the row out, and a later size of 200 inserts it anew.
        if (!RoundPrices) {
            const bool keeps = existing->Indicative
                               || (msg.LevelPrice > 0 && msg.Size > 0 && (!FilterOddLot || msg.Size >= 100));
            if (keeps) {
                existing->Size = msg.Size;
                if (existing->Time != msg.Time)
                    existing->Time = msg.Time;
                Reposition(side, existing);
            } else {
                Drop(side, key, existing);
            }
        } else {
            // With rounding the message covers just one price of the level, so it is applied first
            // and the row's resulting price and size decide whether it stays.
            existing->ApplyBookMsg(msg);
            const bool keeps = existing->Indicative
                               || (existing->Price > 0 && existing->Size > 0
                                   && (!FilterOddLot || existing->Size >= 100));
            if (!keeps)
                Drop(side, key, existing);
        }
        return;
    }
    // A negative value means that the field was not given; with neither given there is nothing to
    // insert.
    if (msg.LevelPrice < 0 && msg.Size < 0)
        return;
    FillTemplate(msg, msg.Detail.IsEmpty() && !entitled24);
    // A field not given becomes 0, which Admits refuses unless the row is indicative or an own
    // order.
    m_template.Price = msg.LevelPrice >= 0 ? msg.LevelPrice : 0;
    m_template.Size = msg.Size >= 0 ? msg.Size : 0;
    // A rounded price is in ten-thousandths, so the row must carry 4 decimals instead of the
    // source's, or comparisons with other rows would use the wrong scale.
    if (RoundsLevels())
        m_template.Decimals = RoundedDecimals;
    // The new row has to start with its own record of this exchange price, since the delete branch
    // decides by whether `Levels` is empty.
    if (RoundPrices)
        m_template.ApplyBookMsg(msg);
    Insert(side, m_template, key);
}

void CLevelTwoBook::ApplyParticipantUpdateBid(const CL2BookMsg& msg, bool entitled24)
{
    ParticipantUpdate(SideOf(true), msg, entitled24);
}

void CLevelTwoBook::ApplyParticipantUpdateAsk(const CL2BookMsg& msg, bool entitled24)
{
    ParticipantUpdate(SideOf(false), msg, entitled24);
}

void CLevelTwoBook::ParticipantUpdate(Side side, const CL2BookMsg& msg, bool entitled24)
{
    if (msg.ParticipantId.IsEmpty())
        return;
    // Keyed by participant alone, so a participant has one row a side and its price can change in
    // place. That is why the update below ends in Reposition.
    LPCTSTR key = msg.ParticipantId.GetString();
    CBidAskRow* existing = nullptr;
    if (side.map.Lookup(key, existing) && existing != nullptr) {
        // Price and size are optional one by one: with LevelPrice -1 and Size 300 the row keeps
        // its price and takes the new size.
        if (msg.Size < 0 && msg.LevelPrice < 0)
            return;
        if (msg.Size >= 0)
            existing->Size = msg.Size;
        if (msg.LevelPrice >= 0)
            existing->Price = msg.LevelPrice;
        if (existing->Time != msg.Time)
            existing->Time = msg.Time;
        Reposition(side, existing);
        return;
    }
    if (msg.LevelPrice < 0 && msg.Size < 0)
        return;
    FillTemplate(msg, !entitled24);
    m_template.Price = msg.LevelPrice >= 0 ? msg.LevelPrice : 0;
    m_template.Size = msg.Size >= 0 ? msg.Size : 0;
    if (RoundsLevels())
        m_template.Decimals = RoundedDecimals;
    Insert(side, m_template, key);
}

void CLevelTwoBook::ApplyOrderBookUpdateBid(const CL2BookMsg& msg)
{
    OrderBookUpdate(SideOf(true), msg);
}

void CLevelTwoBook::ApplyOrderBookUpdateAsk(const CL2BookMsg& msg)
{
    OrderBookUpdate(SideOf(false), msg);
}

// A price of 0 takes the reference price of its side, scaled by the message's decimals: 25.5 with
// 2 decimals gives 2550. Without a positive reference the 0 stays, and IsHiddenRow keeps such a
// row undrawn unless it is indicative or an own order.
L2Price CLevelTwoBook::OrderBookPrice(bool bid, const CL2BookMsg& msg) const
{
    double reference = 0;
    if (msg.LevelPrice == 0 && ReferencePrice && ReferencePrice(bid, reference)) {
        const L2Price scaled = Truncated(std::pow(10.0, msg.Decimals) * (reference + 0.0000000001));
        if (scaled > 0)
            return scaled;
    }
    return msg.LevelPrice;
}

void CLevelTwoBook::OrderBookUpdate(Side side, const CL2BookMsg& msg)
{
    if (msg.LineIndex < 0)
        return;
    // This action empties both sides, not only the one it came for. Without the hook the grid
    // lines stay and merely lose their rows.
    if (msg.Action == L'X') {
        if (ResetLines)
            ResetLines();
        else
            ClearBook(false);
        return;
    }
    // Delete and change look for the row at the line. An add leaves `at` null, so it inserts and
    // pushes later rows down. A change beyond the last line also finds nothing and is treated as
    // an add.
    POSITION at = msg.Action == L'D' || msg.Action == L'C' ? side.book.FindIndex(msg.LineIndex) : nullptr;
    if (msg.Action == L'D') {
        // These rows are inserted without a key, so Remove is enough. The rows below move up one
        // line.
        if (at)
            Remove(side, side.book.GetAt(at));
        return;
    }
    if (msg.Action != L'A' && msg.Action != L'C')
        return;
    // From here `row` is either the row on the line or the shared template, so one set of
    // assignments serves both change and insert.
    CBidAskRow* row = nullptr;
    if (at) {
        row = side.book.GetAt(at);
    } else {
        m_template.Reset();
        m_template.Size = 0;
        row = &m_template;
    }
    row->Participant = msg.ParticipantId;
    row->Routable = IsRoutableParticipant(row->Participant);
    row->ChosenMaker = IsChosenMaker(row->Participant);
    row->ShowBookPrefix = msg.Detail.IsEmpty();
    if (row->Time != msg.Time)
        row->Time = msg.Time;
    row->BookName = msg.BookName;
    row->BookKind = msg.BookKind;
    row->LineIndex = msg.LineIndex;
    row->BrokerName = BrokerNameOf ? BrokerNameOf(row->Participant) : CString();
    row->Decimals = msg.Decimals;
    row->Pegged = msg.LevelPrice == 0;
    // A negative price or size leaves the value as it is: the old one on a change, the template's
    // on an insert.
    if (msg.LevelPrice >= 0)
        row->Price = OrderBookPrice(side.bid, msg);
    if (msg.Size >= 0)
        row->Size = msg.Size;
    // A changed row stays on its line whatever its new price, so there is no Reposition. Only the
    // template has to be inserted, and Place puts it on its line.
    if (!at)
        Insert(side, m_template, nullptr);
}

// ------------------------------------------------------ book replies

namespace {
bool IsClosed(int condition)
{
    return condition == 13 || condition == 53;
}

// The participant of a reply entry as the book shows it.
void EntryParticipant(const CBookItem& entry, const CBookRplyMsg& reply, bool rename, CString& out)
{
    out = entry.Origin.IsEmpty() ? CString(reply.Origin) : CString(entry.Origin);
    if (!rename)
        return;
    if (out == L"ATB")
        out = L"EAB";
    else if (out == L"NOB")
        out = L"EXB";
}
} // namespace

// The result's scale depends on the path: ten-thousandths when rounded, 10^`decimals` when not. A
// bid of 12.345 gives 123400 rounded to two places, or 123450 unrounded with 4 decimals. Callers
// set the row's Decimals to match through RoundsLevels.
L2Price CLevelTwoBook::EntryLevelPrice(double price, bool ask, int decimals) const
{
    L2Price rounded = 0;
    if (RoundPrices && RoundLevelPrice(price, ask, PriceScale, PriceUnscale, rounded))
        return rounded;
    return Truncated(std::pow(10.0, decimals) * (price + 0.0000000001));
}

void CLevelTwoBook::ApplyBookReply(const CBookRplyMsg& reply)
{
    const bool orderBook = reply.DisplayType == 4;
    const bool entitled24 = reply.QuoteEntitlement0 == 24;
    CString participant;
    for (const CBookItem* entry = reply.GetFirstBookItem(); entry != nullptr; entry = reply.GetNextBookItem()) {
        EntryParticipant(*entry, reply, !orderBook, participant);
        // Any side code other than 'S' is treated as a bid.
        const bool ask = entry->Side == 'S';
        if (orderBook)
            ask ? ApplyOrderBookReplyAsk(*entry, participant, reply)
                : ApplyOrderBookReplyBid(*entry, participant, reply);
        else
            ask ? ApplyBookReplyAsk(*entry, participant, reply, entitled24)
                : ApplyBookReplyBid(*entry, participant, reply, entitled24);
    }
    // Runs after the last entry: an order-book entry at price 0 was stored at 0, which normally
    // hides it, and takes the inside quote here.
    RepricePeggedRows();
}

// The counterpart of FillTemplate for reply entries; price, size and the pegged flag are left to
// the caller. LineIndex is set for all book kinds, but StandsOnLine ignores it for kinds 0 and 1.
void CLevelTwoBook::FillEntryTemplate(const CBookItem& entry, const CString& participant, const CBookRplyMsg& reply,
                                      bool showPrefix)
{
    CBidAskRow& t = m_template;
    t.Reset();
    t.Participant = participant;
    t.Routable = IsRoutableParticipant(participant);
    t.ChosenMaker = IsChosenMaker(participant);
    t.ShowBookPrefix = showPrefix;
    t.Time = CString(entry.Time);
    t.BookName = CString(reply.Origin);
    t.BookKind = reply.DisplayType;
    t.LineIndex = entry.Number;
    if (BrokerNameOf)
        t.BrokerName = BrokerNameOf(participant);
    t.Decimals = PriceTypeToSlot(reply.PriceDisplay);
}

void CLevelTwoBook::ApplyOrderBookReplyBid(const CBookItem& entry, const CString& participant,
                                           const CBookRplyMsg& reply)
{
    OrderBookReply(SideOf(true), entry, participant, reply);
}

void CLevelTwoBook::ApplyOrderBookReplyAsk(const CBookItem& entry, const CString& participant,
                                           const CBookRplyMsg& reply)
{
    OrderBookReply(SideOf(false), entry, participant, reply);
}

void CLevelTwoBook::OrderBookReply(Side side, const CBookItem& entry, const CString& participant,
                                   const CBookRplyMsg& reply)
{
    if (entry.Price < 0 && entry.Size < 0)
        return;
    FillEntryTemplate(entry, participant, reply, entry.TextB.IsEmpty());
    m_template.Pegged = entry.Price == 0.0;
    // Order-book prices keep their source's precision even with RoundPrices on. A price not given
    // becomes the side's empty price: 0 for a bid, L2EmptyAskPrice for an ask.
    m_template.Price = entry.Price >= 0 ? Truncated(std::pow(10.0, m_template.Decimals) * (entry.Price + 0.0000000001))
                                        : (side.bid ? 0 : L2EmptyAskPrice);
    m_template.Size = entry.Size >= 0 ? entry.Size : 0;
    Insert(side, m_template, nullptr);
}

void CLevelTwoBook::ApplyBookReplyBid(const CBookItem& entry, const CString& participant, const CBookRplyMsg& reply,
                                      bool entitled24)
{
    BookReplyEntry(SideOf(true), entry, participant, reply, entitled24, false);
}

void CLevelTwoBook::ApplyBookReplyAsk(const CBookItem& entry, const CString& participant, const CBookRplyMsg& reply,
                                      bool entitled24)
{
    BookReplyEntry(SideOf(false), entry, participant, reply, entitled24, false);
}

void CLevelTwoBook::BookReplyEntry(Side side, const CBookItem& entry, const CString& participant,
                                   const CBookRplyMsg& reply, bool entitled24, bool snapshot)
{
    if (MakerFilter && !MakerFilter(participant))
        return;
    const int decimals = PriceTypeToSlot(reply.PriceDisplay);
    const L2Price level = EntryLevelPrice(entry.Price, !side.bid, decimals);
    LPCTSTR key = nullptr;
    // A snapshot entry is keyed by participant and price whatever the display type. Outside
    // snapshots, kinds other than 0 and 1 get no key, so their entries replace nothing.
    if (snapshot || reply.DisplayType == 0)
        key = LevelKey(participant, level);
    else if (reply.DisplayType == 1)
        key = participant.GetString();
    // The old row goes before the new entry is examined, so an entry that carries no values, or
    // that Admits refuses, still clears what stood under its key.
    if (key != nullptr && key[0] != 0) {
        CBidAskRow* existing = nullptr;
        if (side.map.Lookup(key, existing) && existing != nullptr)
            Drop(side, key, existing);
    }
    if (entry.Price < 0 && entry.Size < 0)
        return;
    FillEntryTemplate(entry, participant, reply, entry.TextB.IsEmpty() && !entitled24);
    // Snapshot rows keep the flag as Reset leaves it; ApplyBookSnapUpdate does not reprice pegged
    // rows afterwards.
    if (!snapshot)
        m_template.Pegged = entry.Price == 0.0;
    m_template.Price = entry.Price >= 0 ? level : (side.bid ? 0 : L2EmptyAskPrice);
    m_template.Size = entry.Size >= 0 ? entry.Size : 0;
    if (RoundsLevels())
        m_template.Decimals = RoundedDecimals;
    // The level records the exchange's own price, not the rounded one: at two places with 4 source
    // decimals, a bid of 12.341 has the level price 123400 but is recorded at 123410.
    if (RoundPrices && (snapshot || reply.DisplayType == 0))
        m_template.SetLevelSize(entry, Truncated(std::pow(10.0, decimals) * (entry.Price + 0.0000000001)));
    Insert(side, m_template, key);
}

void CLevelTwoBook::ApplyBookSnapUpdate(const CBookRplyMsg& snapshot)
{
    bool bidDone = false, askDone = false;
    CString participant;
    // Takes the first entry of each side and stops once both are found: of bid, bid, ask, ask, the
    // first and third are used.
    for (const CBookItem* entry = snapshot.GetFirstBookItem(); entry != nullptr && !(bidDone && askDone);
         entry = snapshot.GetNextBookItem()) {
        const bool ask = entry->Side == 'S';
        if (ask ? askDone : bidDone)
            continue;
        (ask ? askDone : bidDone) = true;
        EntryParticipant(*entry, snapshot, true, participant);
        ask ? ApplyBookSnapAsk(*entry, participant, snapshot) : ApplyBookSnapBid(*entry, participant, snapshot);
    }
}

void CLevelTwoBook::ApplyBookSnapBid(const CBookItem& entry, const CString& participant,
                                     const CBookRplyMsg& snapshot)
{
    BookReplyEntry(SideOf(true), entry, participant, snapshot, snapshot.QuoteEntitlement0 == 24, true);
}

void CLevelTwoBook::ApplyBookSnapAsk(const CBookItem& entry, const CString& participant,
                                     const CBookRplyMsg& snapshot)
{
    BookReplyEntry(SideOf(false), entry, participant, snapshot, snapshot.QuoteEntitlement0 == 24, true);
}

// ------------------------------------------------------ participant quotes

// The template of a quote's side: its price when the quote gives one, else
// the side's empty price, its size or 0; a closing condition empties both.
// False when the quote gives neither price nor size.
bool CLevelTwoBook::FillQuoteTemplate(const Side& side, const CL2QuoteMsg& quote, const CString& participant)
{
    const bool priceGiven = (quote.PriceFlags & (side.bid ? 0x02 : 0x04)) != 0;
    const int size = side.bid ? quote.BidSize : quote.AskSize;
    // Each empty price sorts to the far end of its side: 0 below real bids, L2EmptyAskPrice above
    // real asks.
    const L2Price emptyPrice = side.bid ? 0 : L2EmptyAskPrice;
    CBidAskRow& t = m_template;
    t.Reset();
    t.Participant = participant;
    t.Routable = IsRoutableParticipant(participant);
    t.ChosenMaker = IsChosenMaker(participant);
    // This flag is what lets the "IND" row through admission at size 0.
    t.Indicative = participant == L"IND";
    t.Time = quote.Time;
    if (BrokerNameOf)
        t.BrokerName = BrokerNameOf(participant);
    t.Price = priceGiven ? (side.bid ? quote.BidPrice : quote.AskPrice) : emptyPrice;
    t.Size = size >= 0 ? size : 0;
    // True although nothing is left to show: QuoteReply then goes on to drop the old row, and
    // Insert refuses the emptied one unless it is indicative.
    if (IsClosed(quote.ConditionCode)) {
        t.Price = emptyPrice;
        t.Size = 0;
        return true;
    }
    return priceGiven || size >= 0;
}

void CLevelTwoBook::ApplyQuoteBid(const CL2QuoteMsg& quote, const CString& participant)
{
    Quote(SideOf(true), quote, participant);
}

void CLevelTwoBook::ApplyQuoteAsk(const CL2QuoteMsg& quote, const CString& participant)
{
    Quote(SideOf(false), quote, participant);
}

void CLevelTwoBook::Quote(Side side, const CL2QuoteMsg& quote, const CString& participant)
{
    // The quote's own key comes first, so one participant can have several rows if its quotes
    // carry different keys.
    const CString& keyText = quote.QuoteKey.IsEmpty() ? participant : quote.QuoteKey;
    if (keyText.IsEmpty())
        return;
    LPCTSTR key = keyText.GetString();
    const BYTE priceBit = side.bid ? 0x02 : 0x04;
    const bool priceGiven = (quote.PriceFlags & priceBit) != 0;
    const L2Price price = side.bid ? quote.BidPrice : quote.AskPrice;
    const int size = side.bid ? quote.BidSize : quote.AskSize;
    const L2Price emptyPrice = side.bid ? 0 : L2EmptyAskPrice;
    CBidAskRow* existing = nullptr;
    if (side.map.Lookup(key, existing) && existing != nullptr) {
        bool changed = false;
        // `changed` records real differences only, so a repeated quote keeps the row's time and
        // place.
        if (size >= 0 && existing->Size != size) {
            existing->Size = size;
            changed = true;
        }
        if (priceGiven && existing->Price != price) {
            existing->Price = price;
            changed = true;
        }
        // Emptying the row makes the test below drop it; an indicative row is exempt and stays,
        // emptied.
        if (IsClosed(quote.ConditionCode)) {
            existing->Price = emptyPrice;
            existing->Size = 0;
        }
        // The admission rule again, for a row already in the book: with FilterOddLot on, a size
        // falling from 200 to 50 removes it.
        if (!existing->Indicative
            && (existing->Price < 1 || existing->Size < 1 || (FilterOddLot && existing->Size < 100))) {
            Drop(side, key, existing);
            return;
        }
        // The time moves only together with price or size. Taking it from an unchanged quote would
        // cost the row its rank among equal prices.
        if (changed) {
            if (existing->Time != quote.Time)
                existing->Time = quote.Time;
            Reposition(side, existing);
        }
        return;
    }
    if (FillQuoteTemplate(side, quote, participant))
        Insert(side, m_template, key);
}

void CLevelTwoBook::ApplyQuoteReplyBid(const CL2QuoteMsg& item, const CString& participant, const CString& key)
{
    QuoteReply(SideOf(true), item, participant, key);
}

void CLevelTwoBook::ApplyQuoteReplyAsk(const CL2QuoteMsg& item, const CString& participant, const CString& key)
{
    QuoteReply(SideOf(false), item, participant, key);
}

// The ask row of an item takes the item's ask size.
void CLevelTwoBook::QuoteReply(Side side, const CL2QuoteMsg& item, const CString& participant, const CString& key)
{
    if (!ShowLevel2 || (MakerFilter && !MakerFilter(participant)))
        return;
    // An item with neither price nor size ends here, before the drop below, so the row already
    // under the key survives.
    if (!FillQuoteTemplate(side, item, participant))
        return;
    // Replaced, not updated: the old row leaves first, and if Insert then refuses the new one the
    // key is left without a row.
    if (!key.IsEmpty()) {
        CBidAskRow* existing = nullptr;
        if (side.map.Lookup(key.GetString(), existing) && existing != nullptr)
            Drop(side, key.GetString(), existing);
    }
    Insert(side, m_template, key.GetString());
}

void CLevelTwoBook::RepricePeggedRows()
{
    if (!InsidePrice)
        return;
    for (bool bid : {true, false}) {
        double inside = 0;
        // Each side takes its own half of the quote; a side without one keeps its prices.
        if (!InsidePrice(bid, inside))
            continue;
        Side side = SideOf(bid);
        // Moves wait until the walk is over. Repositioning during it would relink nodes under
        // `pos` and could skip a row or visit it twice.
        std::vector<CBidAskRow*> sorted;
        POSITION pos = side.book.GetHeadPosition();
        while (pos) {
            CBidAskRow* row = side.book.GetNext(pos);
            if (!row->Pegged)
                continue;
            // Scaled by the row's own decimals: an inside price of 25.5 gives 2550 at 2 decimals
            // and 255000 at 4.
            row->Price = Truncated(std::pow(10.0, row->Decimals) * (inside + 0.0000000001));
            if (!StandsOnLine(*row))
                sorted.push_back(row);
        }
        // Rows placed by price go to their new place; rows on lines stay.
        for (CBidAskRow* row : sorted)
            Reposition(side, row);
    }
}

void CLevelTwoBook::RemoveBookRows(const CString& book)
{
    for (bool bid : {true, false}) {
        Side side = SideOf(bid);
        POSITION pos = side.book.GetHeadPosition();
        while (pos) {
            // GetNext moves `pos` on before the row is removed, so the walk survives losing the
            // current node.
            CBidAskRow* row = side.book.GetNext(pos);
            if (row->BookName != book)
                continue;
            // The key its kind gives first; a row keyed otherwise is looked
            // for among all the keys.
            LPCTSTR key = row->BookKind == 0   ? LevelKey(row->Participant, row->Price)
                          : row->BookKind == 1 ? row->Participant.GetString()
                                               : nullptr;
            CBidAskRow* keyed = nullptr;
            // The derived key may belong to a different row, so it is removed only when it leads
            // to this one. Otherwise RemoveRowKey scans the whole map, so that no key is left
            // pointing at a spare row.
            if (key != nullptr && side.map.Lookup(key, keyed) && keyed == row)
                side.map.RemoveKey(key);
            else
                RemoveRowKey(row, side.map);
            Remove(side, row);
        }
    }
}

// ------------------------------------------------ duplicates and crossing

void CLevelTwoBook::HideBookDuplicates(const BookFlags& books)
{
    struct Pair {
        bool shown;
        const wchar_t* quote;
        const wchar_t* book;
        bool hideAll;
    };
    // Each entry sets a quote participant against the book participant that repeats it. The one
    // TotalView flag covers three book names, all measured against the "NASD" quote.
    const Pair pairs[] = {
        {books.Arca, L"ARCA", L"ARB", true},  {books.Bats, L"BATS", L"BAB", true},
        {books.Attn, L"EDGA", L"EAB", true},  {books.Noci, L"EDGX", L"EXB", true},
        {books.Amex, L"AMEX", L"AXB", true},  {books.Nyse, L"NYSE", L"NYB", false},
        {books.TotalView, L"NASD", L"NSDQ", true}, {books.TotalView, L"NASD", L"SBSH", true},
        {books.TotalView, L"NASD", L"TMBR", true},
    };
    for (const Pair& pair : pairs) {
        if (!pair.shown)
            continue;
        HideDuplicates(SideOf(true), pair.quote, pair.book, pair.hideAll);
        HideDuplicates(SideOf(false), pair.quote, pair.book, pair.hideAll);
    }
}

// The hiding lasts for one pass: MergeLevels or Colour skips a row with `Visible` false and sets
// it back to true. This therefore has to run again before each refresh.
void CLevelTwoBook::HideDuplicates(Side side, const wchar_t* quoteName, const wchar_t* bookName,
                                   bool hideAllWithoutQuote)
{
    // The first match is the quote's best row, since the side is in price order.
    const CBidAskRow* anchor = nullptr;
    POSITION pos = side.book.GetHeadPosition();
    while (pos && anchor == nullptr) {
        const CBidAskRow* row = side.book.GetNext(pos);
        if (!row->OwnOrder && !IsHiddenRow(*row) && row->Participant == quoteName)
            anchor = row;
    }
    if (anchor == nullptr && !hideAllWithoutQuote)
        return;
    pos = side.book.GetHeadPosition();
    while (pos) {
        CBidAskRow* row = side.book.GetNext(pos);
        if (row->OwnOrder || IsHiddenRow(*row))
            continue;
        // Worse rows only follow from here, so the walk can stop. With a "NASD" bid at 10.00,
        // "NSDQ" rows at 10.01 and 10.00 are hidden and one at 9.99 stays. Without an anchor the
        // whole side is walked.
        if (anchor != nullptr) {
            const int order = CompareLevelPrices(row->Price, row->Decimals, anchor->Price, anchor->Decimals);
            if (side.bid ? order < 0 : order > 0)
                break;
        }
        if (row->Participant == bookName)
            row->Visible = false;
    }
}

CBidAskRow* CLevelTwoBook::BestBidRow(bool countNyb)
{
    return BestRow(SideOf(true), countNyb);
}

CBidAskRow* CLevelTwoBook::BestAskRow(bool countNyb)
{
    return BestRow(SideOf(false), countNyb);
}

CBidAskRow* CLevelTwoBook::BestRow(Side side, bool countNyb)
{
    CBidAskRow* best = nullptr;
    POSITION pos = side.book.GetHeadPosition();
    while (pos) {
        CBidAskRow* row = side.book.GetNext(pos);
        if (row->OwnOrder || IsHiddenRow(*row) || (!countNyb && row->Participant == L"NYB"))
            continue;
        if (best == nullptr) {
            best = row;
            continue;
        }
        // The side is in price order, so the first different price ends the best level.
        if (CompareLevelPrices(row->Price, row->Decimals, best->Price, best->Decimals) != 0)
            break;
        // The first row at the best price need not be the earliest, for instance when SecondSort
        // orders by size. On equal times the upper row stays.
        if (row->Time.Compare(best->Time) < 0)
            best = row;
    }
    return best;
}

namespace {
// Seconds of the day of an "HHMMSS" text; -1 when it is not one.
int SecondsOfDay(const CString& time)
{
    if (time.GetLength() < 6)
        return -1;
    int digits[6];
    for (int i = 0; i < 6; ++i) {
        if (time[i] < L'0' || time[i] > L'9')
            return -1;
        digits[i] = time[i] - L'0';
    }
    // "093015" gives 9 x 3600 + 30 x 60 + 15 = 34215. Characters after the sixth are ignored.
    return (digits[0] * 10 + digits[1]) * 3600 + (digits[2] * 10 + digits[3]) * 60 + digits[4] * 10 + digits[5];
}
} // namespace

bool CLevelTwoBook::FixCrossedBook(bool countNyb)
{
    bool removed = false;
    // Each pass takes one row out, so the walk ends with the sides.
    for (INT_PTR guard = BidBook.GetCount() + AskBook.GetCount(); guard >= 0; --guard) {
        CBidAskRow* bid = BestBidRow(countNyb);
        CBidAskRow* ask = BestAskRow(countNyb);
        // Equal prices go on, as a locked market counts like a crossed one. The loop ends once the
        // best bid is below the best ask or a side has no row to offer.
        if (bid == nullptr || ask == nullptr ||
            CompareLevelPrices(bid->Price, bid->Decimals, ask->Price, ask->Decimals) < 0)
            break;
        // A bid of 10.02 at "093005" against an ask of 10.01 at "093002" is 3 seconds apart, so
        // the older ask leaves and the next pass looks at the ask behind it. A time that cannot be
        // read ends the repair, since the older row is then unknown.
        const int bidTime = SecondsOfDay(bid->Time), askTime = SecondsOfDay(ask->Time);
        if (bidTime < 0 || askTime < 0 || std::abs(bidTime - askTime) < 2)
            break;
        const bool bidIsLater = bidTime > askTime;
        if (bidIsLater) {
            // The key goes before the row. If there is none, nothing has changed yet and the loop
            // ends, because the next pass would meet the same two rows.
            if (!RemoveRowKey(ask, AskMap))
                break;
            Remove(SideOf(false), ask);
        } else {
            if (!RemoveRowKey(bid, BidMap))
                break;
            Remove(SideOf(true), bid);
        }
        removed = true;
    }
    return removed;
}

// ------------------------------------------------------ indicative rows

void CLevelTwoBook::ApplyIndicativeRow(bool bid, L2Price price, const CString& time)
{
    static const CString Indicative(L"IND");
    CL2QuoteMsg quote;
    // Only the given side's price bit is set, so Quote reads the price as given for that side.
    quote.PriceFlags = bid ? 0x02 : 0x04;
    quote.Time = time;
    (bid ? quote.BidPrice : quote.AskPrice) = price;
    quote.BidSize = quote.AskSize = 0;
    quote.QuoteKey = Indicative;
    // Goes the way of an ordinary quote under the key "IND": Quote inserts the row or moves the
    // existing one. A repeat at the same price changes nothing and keeps the old time.
    bid ? ApplyQuoteBid(quote, Indicative) : ApplyQuoteAsk(quote, Indicative);
}

void CLevelTwoBook::RemoveIndicativeRows()
{
    for (bool bid : {true, false}) {
        Side side = SideOf(bid);
        POSITION pos = side.book.GetHeadPosition();
        while (pos) {
            CBidAskRow* row = side.book.GetNext(pos);
            if (!row->Indicative)
                continue;
            // The row's participant is "IND", the same text ApplyIndicativeRow uses as key, so it
            // serves as the key to drop. Leaving the loop at once also means `pos` is not used
            // after the removal.
            Drop(side, row->Participant.GetString(), row);
            break;
        }
    }
}
