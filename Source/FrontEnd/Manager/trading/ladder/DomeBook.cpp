// The book layout's participant rows: book entries of a reply or a pushed
// update, the pairing of rows with the grid lines (aggregated by price for
// Brazilian contracts on request), the broker names and the price a click
// on a row takes. For a Brazilian contract the price ladder takes its
// levels from the aggregated rows.
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/ladder/DomeCells.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "Platform/Core/Convert.h"

#include <algorithm>

namespace {

// Updates of another kind are dropped by OnBookUpdate.
constexpr int BookEntryKind = 4;
constexpr int ConvertedLevels = 20;

// A book entry's key: its participant and its entry number.
CString BookEntryKey(const CString& participant, int number)
{
    // Participant ABC with number 3 gives "ABC:3". Replies and pushed updates both build their
    // numbered keys here, so an update finds the row that a reply added.
    CString key;
    key.Format(_T("%s:%d"), participant.GetString(), number);
    return key;
}

} // namespace

bool CDomeView::IsBrazilContract() const
{
    const CGlobal* global = Global();
    return m_Frame != nullptr && global != nullptr && global->IsBrazilSymbol(m_Frame->m_Symbol);
}

// Gives the fallback when there is no frame, no global state or no name on record, so a caller can
// pass the text it already has and never lose it to a failed lookup.
CString CDomeView::BrokerNameOf(const CString& participant, const CString& fallback) const
{
    const CGlobal* global = Global();
    const CString name = global != nullptr && m_Frame != nullptr ? global->LookupBrokerName(m_Frame->m_Symbol, participant)
                                                                 : CString();
    return name.IsEmpty() ? fallback : name;
}

// Applies one pushed entry to the side it names: 'S' goes to the ask rows, any other side to the
// bid rows. The row is found by the key of participant and line number, so an entry with a
// negative number is dropped before a key is made.
void CDomeView::OnBookUpdate(const CBookUpdateMsg& update)
{
    if (m_Frame == nullptr || !Entitled(update.ExchangeId) || CString(update.Sym) != m_Frame->m_Symbol)
        return;
    m_BookWork.Decimals = m_PriceDecimals;
    m_BookWork.SetFromBookUpdate(update, false);
    if (m_BookWork.BookKind != BookEntryKind || m_BookWork.LineIndex < 0)
        return;
    CDomeDepthSide& side = m_BookWork.Side == 'S' ? m_AskDepth : m_BidDepth;
    const CString key = BookEntryKey(m_BookWork.ParticipantId, m_BookWork.LineIndex);
    CBidAskRow values;
    values.Participant = m_BookWork.ParticipantId;
    values.Time = m_BookWork.Time;
    values.BrokerName = BrokerNameOf(m_BookWork.ParticipantId, m_BookWork.Detail);
    values.Price = m_BookWork.Price;
    values.Size = m_BookWork.Size;
    values.DepthLevel = -1;
    values.BackColor = m_LevelColour[5];
    values.TextColor = m_LevelTextColour[5];
    switch (m_BookWork.Action) {
    case 'X':
        // A reset concerns both sides, whatever side the update names, and it leaves no row behind
        // for the entry itself.
        ResetDepthGrids(true);
        for (CGridCtrl* grid : {&m_BidGrid, &m_AskGrid})
            if (grid->GetSafeHwnd() != nullptr)
                grid->Invalidate();
        return;
    case 'D': side.RemoveRow(key); return;
    case 'C':
    case 'U':
        // The values go in as they came, negative ones included; the lower bound of 0 is applied
        // only further down, for a row that has to be added. When no row has this key, the change
        // goes on as an add.
        if (side.ChangeRow(key, values))
            return;
        break;
    default: break;
    }
    // A new row (or a change of a row that is not there) takes 0 for what
    // the entry does not give.
    values.Price = std::max<L2Price>(values.Price, 0);
    values.Size = std::max(values.Size, 0);
    side.AddRow(values, key);
}

// Adds one entry of a reply to its side. A negative price or size means "not given": price -1 with
// size 5 makes a row of price 0 and size 5, while an entry with neither makes no row.
void CDomeView::AddBookEntry(const CBookItem& item, const CBookRplyMsg& reply)
{
    const bool hasPrice = item.Price >= 0;
    const bool hasSize = item.Size >= 0;
    if (!hasPrice && !hasSize)
        return;
    CBidAskRow values;
    // An entry without an origin of its own takes the origin of the whole reply.
    values.Participant = qel::AnsiToWide(item.Origin.IsEmpty() ? reply.Origin : item.Origin);
    values.Time = CString(item.Time);
    values.BrokerName = BrokerNameOf(values.Participant, qel::AnsiToWide(item.TextB));
    // Rows hold prices as integer keys; DomeKeyPrice turns a key back into a decimal price for
    // display.
    values.Price = hasPrice ? static_cast<L2Price>(PriceKey(item.Price)) : 0;
    values.Size = hasSize ? item.Size : 0;
    values.DepthLevel = -1;
    values.BackColor = m_LevelColour[5];
    values.TextColor = m_LevelTextColour[5];
    // An entry without a number is kept under its participant alone. Pushed updates put a number
    // in their key, so they address the numbered rows.
    const CString key = item.Number >= 0 ? BookEntryKey(values.Participant, item.Number) : values.Participant;
    (item.Side == 'S' ? m_AskDepth : m_BidDepth).AddRow(values, key);
}

void CDomeView::OnBookReply(const CBookRplyMsg& reply)
{
    if (m_Frame == nullptr || CString(reply.Sym) != m_Frame->m_Symbol || !Entitled(reply.QuoteEntitlement0))
        return;
    // The reset comes before the access check, so a reply for a user without level two access
    // still goes through it and then adds no rows.
    ResetDepthForSnapshot();
    if (m_HasL2Access)
        for (const CBookItem* item = reply.GetFirstBookItem(); item != nullptr; item = reply.GetNextBookItem())
            AddBookEntry(*item, reply);
    // The ladder reads the new depth in steps: own orders first, then the level rows, and the
    // centring last, when the rows are in place.
    if (m_PriceLadderMode) {
        ReloadOwnOrders();
        RebuildLevelRows();
        CentreLadder();
    } else {
        RefreshDepthGrids();
        AutoSizeBookColumns(false);
    }
    AfterDepthReply();
    m_Frame->m_LinkPrice = 0;
}

// Lengthens one side to at least `count` lines and never shortens it, so a side that already has
// enough lines is left alone.
void CDomeView::GrowDepthLines(bool bid, std::size_t count)
{
    CGridCtrl& grid = bid ? m_BidGrid : m_AskGrid;
    std::vector<CL2Row>& lines = bid ? m_BidGridLines : m_AskGridLines;
    if (grid.GetSafeHwnd() == nullptr || lines.size() >= count)
        return;
    // The cells point into the lines: every cell is bound again.
    grid.SetRedraw(FALSE);
    // Resizing may move the lines in memory and leave the cells with old addresses, so painting
    // stays off until BindDepthLines has run. The grid gets one row more than the lines for its
    // heading: 30 lines need 31 rows.
    lines.resize(count);
    grid.SetRowCount(static_cast<int>(count) + 1);
    BindDepthLines(grid, lines, bid ? m_BidColPos : m_AskColPos, bid);
    grid.SetRedraw(TRUE);
}

void CDomeView::RefreshDepthGrids()
{
    // The columns keep their widths here: a width the user dragged lasts
    // through the data ticks.
    PairDepthRows();
    for (CGridCtrl* grid : {&m_BidGrid, &m_AskGrid})
        if (grid->GetSafeHwnd() != nullptr)
            grid->Invalidate();
}

void CDomeView::PairDepthRows()
{
    // Both sides are paired before their lengths are compared, because pairing can itself add
    // lines.
    PairBidRows();
    PairAskRows();
    // With the scroll bar the shorter grid gets empty lines up to the other's.
    if (m_ShowScroll) {
        // With 12 bid lines and 30 ask lines the bid grid grows to 30, and the ask call changes
        // nothing.
        const std::size_t most = std::max(m_BidGridLines.size(), m_AskGridLines.size());
        GrowDepthLines(true, most);
        GrowDepthLines(false, most);
    }
}

void CDomeView::PairBidRows()
{
    PairSideRows(true);
}

void CDomeView::PairAskRows()
{
    PairSideRows(false);
}

// Brings one side's grid lines up to date with its rows. The order matters: the aggregate is
// rebuilt before its rows are counted, and the lines are grown before Pair fills them.
void CDomeView::PairSideRows(bool bid)
{
    const CGlobal* global = Global();
    const bool brazil = IsBrazilContract();
    const bool aggregated = brazil && m_Aggregate;
    CDomeDepthSide& side = bid ? m_BidDepth : m_AskDepth;
    if (aggregated)
        side.RebuildAggregate();
    const std::size_t rows = aggregated ? side.Aggregated().size() : side.Rows().size();
    if (brazil && global != nullptr && global->Settings.LevelTwoFullBrazil)
        GrowDepthLines(bid, rows);
    side.Pair(bid ? m_BidGridLines : m_AskGridLines, m_LevelColour, m_LevelTextColour, aggregated);
}

// Replaces the ladder's levels with the book's rows aggregated by price, whether or not the book
// grids show them aggregated. Level 0 is the first aggregated row of its side.
void CDomeView::ConvertBookToLevels()
{
    ClearLevels();
    for (bool bid : {true, false}) {
        CDomeDepthSide& side = bid ? m_BidDepth : m_AskDepth;
        side.RebuildAggregate();
        DomeLevels& levels = bid ? m_BidLevels : m_AskLevels;
        const auto& rows = side.Aggregated();
        // A side with 35 aggregated rows fills levels 0 to 19, one with 7 fills levels 0 to 6.
        for (int i = 0; i < ConvertedLevels && i < static_cast<int>(rows.size()); ++i)
            levels[i] = CDomeInfo{static_cast<DomePrice>(rows[static_cast<std::size_t>(i)]->Price),
                                  rows[static_cast<std::size_t>(i)]->Size, 0};
    }
}

void CDomeView::RefreshDepthKeys()
{
    // The present name is passed as the fallback, so a row whose participant is still unknown
    // keeps what it shows.
    for (CDomeDepthSide* side : {&m_BidDepth, &m_AskDepth})
        side->ForEachRow([this](CBidAskRow& row) { row.BrokerName = BrokerNameOf(row.Participant, row.BrokerName); });
    if (m_Frame != nullptr)
        m_Frame->m_QuoteDirty = true;
}

// Puts the price of the clicked book row into the price box and gives the box the focus. False
// means nothing was taken: the click hit the heading, lay outside the lines or met a line without
// a row.
bool CDomeView::TakeDepthRowPrice(CGridCtrl& grid, bool bid, CPoint point)
{
    const CCellID cell = grid.GetCellFromPt(point);
    const std::vector<CL2Row>& lines = bid ? m_BidGridLines : m_AskGridLines;
    if (cell.row < 1 || cell.row > static_cast<int>(lines.size()))
        return false;
    const CBidAskRow* row = lines[static_cast<std::size_t>(cell.row - 1)].Row;
    const CGlobal* global = Global();
    if (row == nullptr || global == nullptr || m_PriceSpinCombo.GetSafeHwnd() == nullptr)
        return false;
    // Dropping the list selection also clears the box's edit text, so it has to come before the
    // price is written.
    m_PriceSpinCombo.m_combo.SetCurSel(-1);
    m_PriceSpinCombo.m_combo.SetWindowText(
        global->FormatPriceEx(DomeKeyPrice(static_cast<DomePrice>(row->Price), m_PriceDecimals), m_PriceDecimals));
    m_PriceSpinCombo.m_combo.SetFocus();
    UpdateBarState();
    return true;
}
