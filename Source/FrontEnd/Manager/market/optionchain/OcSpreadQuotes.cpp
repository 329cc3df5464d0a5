// The spread pane's live legs: each underlying's option series (asked for
// once, shared by every spread on it) filling the legs' Expiration and
// Strike lists, the legs bound to the cache's quote records as their replies
// come in, pushed quotes marking spreads, and the implied prices of the
// marked spreads at the frame's refresh.
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/grid/GridCellPnlGraph.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridNodeCells.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/optionchain/SpreadTemplates.h"
#include "FrontEnd/Manager/trading/listkit/SwListTexts.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <cstdlib>
#include <ctime>

namespace {

// Each code other than 'C' gives the put text, so this never returns an empty result.
// ResolveEditedLeg finds options by comparing this text with the leg's cell, so the cells must be
// written with the same function.
CString CallPutText(TCHAR putCall)
{
    return putCall == _T('C') ? SpreadText(2940, _T("CALL")) : SpreadText(2941, _T("PUT"));
}

// The option's root: its symbol before the first blank; none without one.
CString SymbolRoot(const CString& symbol)
{
    // Find gives -1 without a blank and 0 for a leading one; both lead to an empty root, which
    // LegStrikeText takes as nothing to show.
    const int blank = symbol.Find(_T(' '));
    return blank > 0 ? symbol.Left(blank) : CString();
}

// Reads just Strike, Symbol and Underlying, which is why BindLeg can pass an option with only
// those three set.
CString SeriesStrikeText(const CSeriesOption& option)
{
    return COcSpreadView::LegStrikeText(option.Strike, SymbolRoot(option.Symbol), option.Underlying);
}

// Uses the station's local date. The fixed-width, year-first form lets OnQuoteReply compare it
// with an expiry as plain text.
CString TodayYyyymmdd()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    TCHAR text[16] = {};
    std::wcsftime(text, 16, L"%Y%m%d", &local);
    return CString(text);
}

} // namespace

// Turns "20260116" into "JAN 16, 26". A text that doesn't parse to a positive time gives an empty
// result. The display form doesn't sort by date, so ordering has to be done on the raw text.
CString COcSpreadView::ExpiryDisplayText(const CString& yyyymmdd)
{
    const CTime when = ParseYyyymmdd(yyyymmdd);
    if (when.GetTime() <= 0)
        return CString();
    CString text = when.Format(_T("%b %d, %y"));
    text.MakeUpper();
    return text;
}

// The root is appended only when it is known and differs from the underlying: root "ABC1" on
// underlying "ABC" adds " (ABC1)". This keeps two options of equal strike but different roots
// apart in the list and in the text match of ResolveEditedLeg.
CString COcSpreadView::LegStrikeText(double strike, const CString& root, const CString& underlying)
{
    CString text = QuoteToString(strike, false, 2, 0, false, false);
    if (!root.IsEmpty() && !underlying.IsEmpty() && root != underlying)
        text += _T(" (") + root + _T(")");
    return text;
}

// Undoes LegStrikeText for sorting by cutting at the first blank, so "105 (ABC1)" gives 105. A
// text with no leading number gives 0.
double COcSpreadView::StrikeTextValue(const CString& text)
{
    const int blank = text.Find(_T(' '));
    const CString number = blank >= 0 ? text.Left(blank) : text;
    return std::wcstod(number.GetString(), nullptr);
}

// Null means no reply has been stored for the underlying; an empty vector means a reply came
// without options. The pointer leads into the cache itself, so it must not be kept across
// ClearSeriesCache.
const std::vector<CSeriesOption>* COcSpreadView::Series(const CString& underlying) const
{
    const auto found = m_seriesCache.find(underlying);
    return found != m_seriesCache.end() ? &found->second : nullptr;
}

// Does not check for a repeated request itself; FillSeriesCombos does that through m_pendingSeries
// before calling.
void COcSpreadView::RequestSeries(const CString& underlying)
{
    if (m_frame == nullptr)
        return;
    CQuoteRqstMsg request;
    request.Instrument = 'O';
    // OnQuoteReply drops replies with any other id, so the two values must change together.
    request.RqstId = -4;
    request.Level = 1;
    request.SnapQuote = true;
    request.Registering = false;
    request.SpecialInst = 2;
    request.AddSym(CStringA(underlying).GetString(), "$");
    m_frame->SendQuoteRequest(request);
}

// Rebuilds the drop-down lists of one leg, or of all legs when legRow is -1. If the series isn't
// cached yet it only asks for it; OnQuoteReply later comes back here through
// RefreshSeriesForUnderlying.
void COcSpreadView::FillSeriesCombos(int spreadRow, int legRow)
{
    CGridCtrl* legs = LegGridOf(spreadRow);
    if (legs == nullptr)
        return;
    const CString under = m_grid.GetItemText(spreadRow, SpreadColumnIndex(UnderColumn));
    const std::vector<CSeriesOption>* series = Series(under);
    if (series == nullptr) {
        // The insert succeeds only for the first caller, so ten spreads on one underlying send one
        // request.
        if (!under.IsEmpty() && m_pendingSeries.insert(under).second)
            RequestSeries(under);
        return;
    }
    const int first = legRow == -1 ? 1 : legRow;
    const int last = legRow == -1 ? legs->GetRowCount() - 1 : legRow;
    for (int r = first; r <= last && r < legs->GetRowCount(); ++r) {
        // Row 0 holds no leg, so a legRow of 0 changes nothing.
        if (r < 1)
            continue;
        const CString expiry = legs->GetItemText(r, LegExpiration);
        const CString strike = legs->GetItemText(r, LegStrike);
        std::vector<CString> expiries, strikes;
        bool strikeFound = false;
        // One pass builds both lists by sorted insertion. Calls and puts repeat the same expiries
        // and strikes, hence the duplicate checks.
        for (const CSeriesOption& option : *series) {
            // Raw "YYYYMMDD" texts sort in time order.
            auto at = expiries.begin();
            bool listed = false;
            for (; at != expiries.end(); ++at) {
                if (*at == option.RawExpiry) {
                    listed = true;
                    break;
                }
                if (at->Compare(option.RawExpiry) > 0)
                    break;
            }
            // Here the iterator stands at the first later expiry or at the end. With 20260116 and
            // 20260320 listed, 20260220 goes in between them.
            if (!listed)
                expiries.insert(at, option.RawExpiry);
            // Strikes are offered only for the expiry the leg shows now. The cell holds display
            // text, so the comparison uses Expiry and not RawExpiry.
            if (option.Expiry != expiry)
                continue;
            const CString text = SeriesStrikeText(option);
            if (text == strike)
                strikeFound = true;
            const double value = StrikeTextValue(text);
            auto place = strikes.begin();
            listed = false;
            for (; place != strikes.end(); ++place) {
                if (*place == text) {
                    listed = true;
                    break;
                }
                // Stops only at a strictly greater number, so "105" and "105 (ABC1)" both stay
                // listed, side by side in order of arrival.
                if (StrikeTextValue(*place) > value)
                    break;
            }
            if (!listed) {
                // A text already listed further on is not listed twice.
                bool later = false;
                for (auto rest = place; rest != strikes.end() && !later; ++rest)
                    later = *rest == text;
                if (!later)
                    strikes.insert(place, text);
            }
        }
        CStringArray expiryList, strikeList;
        // Converted only after sorting: as display text "APR 17, 26" would come before "JAN 16,
        // 26".
        for (const CString& e : expiries)
            expiryList.Add(ExpiryDisplayText(e));
        for (const CString& k : strikes)
            strikeList.Add(k);
        SetCellOptions(*legs, r, LegExpiration, expiryList);
        SetCellOptions(*legs, r, LegStrike, strikeList);
        // After a change of expiry the old strike may not exist there. It is blanked so that the
        // leg can't show a pair the series doesn't hold.
        if (!strikeFound)
            legs->SetItemText(r, LegStrike, CString());
    }
    legs->Invalidate();
}

void COcSpreadView::RefreshSeriesForUnderlying(const CString& underlying)
{
    // A spread takes two grid rows, starting at row 1, so spreads begin at the odd rows. BindLeg
    // reaches the second one as spreadRow + 1.
    for (int row = 1; row < m_grid.GetRowCount(); row += 2)
        if (m_grid.GetItemText(row, SpreadColumnIndex(UnderColumn)) == underlying)
            FillSeriesCombos(row, -1);
}

// Drops the underlyings that were asked for but have no stored series, so the next
// FillSeriesCombos may ask again. Those already answered stay.
void COcSpreadView::ForgetPendingSeries()
{
    for (auto it = m_pendingSeries.begin(); it != m_pendingSeries.end();)
        it = m_seriesCache.count(*it) == 0 ? m_pendingSeries.erase(it) : std::next(it);
}

// Both sets must go together: an underlying left in m_pendingSeries would have no series and would
// never be asked for again by FillSeriesCombos.
void COcSpreadView::ClearSeriesCache()
{
    m_seriesCache.clear();
    m_pendingSeries.clear();
}

void COcSpreadView::MarkLegUnbound(CGridCtrl& legGrid, int legRow)
{
    for (int c : {LegExpiration, LegStrike, LegCallPut}) {
        legGrid.SetItemBkColour(legRow, c, UnboundBack);
        legGrid.SetItemFgColour(legRow, c, UnboundText);
    }
}

// Needs a non-null record, since its fields are read without a check. It overwrites the leg's
// option cells with the record's own values, then lets FillSeriesCombos rebuild the lists around
// them.
void COcSpreadView::BindLeg(int spreadRow, int legRow, CGridCtrl& legGrid, CSwRow& leg, CQuoteInfo* record)
{
    leg.Quote = record;
    // Marking the spread lets the next RefreshDirtySpreads show the record's prices without
    // waiting for a pushed quote.
    m_legSymbols.Mark(spreadRow);
    UpdateSpreadComplete(spreadRow);
    RefreshLegOpenClose(spreadRow, legGrid, legRow, true);
    // An equity leg has no expiry, strike or call/put to show, so it keeps those cells and their
    // colours as they are.
    if (IsEquityLeg(&leg))
        return;
    CSeriesOption option;
    option.Symbol = CString(record->Sym);
    option.Underlying = CString(qel::quote::Underlying(*record));
    legGrid.SetItemText(legRow, LegExpiration, ExpiryDisplayText(CString(qel::quote::ExpireDate(*record))));
    legGrid.SetItemText(legRow, LegCallPut, CallPutText(static_cast<TCHAR>(qel::quote::PutCall(*record))));
    option.Strike = qel::quote::StrikePrice(*record);
    legGrid.SetItemText(legRow, LegStrike, SeriesStrikeText(option));
    // The first leg alone decides whether the graph is drawn as a put strategy. The graph sits in
    // the spread's second row; the cast gives null if that cell is of another type.
    if (legRow == 1) {
        if (auto* graph = dynamic_cast<CGridCellPnlGraph*>(
                m_grid.GetCell(spreadRow + 1, SpreadColumnIndex(PnlGraphColumn))))
            graph->PutStrategy = qel::quote::PutCall(*record) == 'P';
    }
    for (int c : {LegExpiration, LegStrike, LegCallPut}) {
        legGrid.SetItemBkColour(legRow, c, BoundBack);
        legGrid.SetItemFgColour(legRow, c, BoundText);
    }
    // Must follow the cell writes above, because it reads the leg's expiry and strike back from
    // the grid to choose and check the strikes.
    FillSeriesCombos(spreadRow, legRow);
}

// Handles two kinds of reply under one id. A reply naming an underlying carries its option series
// and fills the cache; one without it answers for single symbols and binds legs to the quote
// records.
void COcSpreadView::OnQuoteReply(const CQuoteRplyMsg* reply)
{
    if (reply == nullptr || reply->RqstId != -4 || m_global == nullptr)
        return;
    if (!reply->Underlying.IsEmpty()) {
        const CString underlying(reply->Underlying);
        // The first series stored for an underlying wins; a repeated reply neither replaces nor
        // extends it.
        if (m_seriesCache.count(underlying) != 0)
            return;
        // The entry is created even when the reply has no items, so an underlying without options
        // counts as answered and isn't asked for again.
        std::vector<CSeriesOption>& series = m_seriesCache[underlying];
        m_pendingSeries.insert(underlying);
        for (const CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
            CSeriesOption option;
            option.Symbol = CString(item->Sym);
            option.Exchange = static_cast<TCHAR>(item->QuoteSource);
            option.Underlying = underlying;
            option.RawExpiry = CString(qel::quote::ExpireDate(*item));
            option.Expiry = ExpiryDisplayText(option.RawExpiry);
            option.Strike = qel::quote::StrikePrice(*item);
            option.PutCall = static_cast<TCHAR>(qel::quote::PutCall(*item));
            series.push_back(option);
        }
        RefreshSeriesForUnderlying(underlying);
        return;
    }
    const CString today = TodayYyyymmdd();
    for (const CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
        const CString symbol(item->Sym);
        // Joined in the same way as the QuoteKey set in ResolveEditedLeg and SetLegSymbol, so the
        // two can be compared directly below.
        const CString key = m_global->JoinSymbolExchange(symbol, static_cast<TCHAR>(item->QuoteSource));
        CQuoteInfo* record = nullptr;
        if (!m_global->Cache.m_mapQuoteInfo.Lookup(key, record) || record == nullptr)
            continue;
        // An option that expired before today binds nothing.
        const CString expiry(qel::quote::ExpireDate(*record));
        // With today at 20260116, an expiry of 20260115 is skipped and one of 20260116 still
        // binds. An empty expiry, as for an equity, passes.
        if (!expiry.IsEmpty() && expiry.Compare(today) < 0)
            continue;
        // Only the spreads holding the symbol are walked.
        const std::vector<int>* rows = m_legSymbols.Find(symbol);
        if (rows == nullptr)
            continue;
        // Works on a copy, because BindLeg calls back into m_legSymbols while the loop runs.
        const std::vector<int> spreads = *rows;
        for (int spreadRow : spreads) {
            CGridCtrl* legs = LegGridOf(spreadRow);
            if (legs == nullptr)
                continue;
            // The map finds rows by symbol alone; the key also holds the exchange, so a leg on
            // another exchange isn't bound. Several legs of a spread may match.
            for (int r = 1; r < legs->GetRowCount(); ++r)
                if (CSwRow* leg = LegRowOf(*legs, r); leg != nullptr && leg->QuoteKey == key)
                    BindLeg(spreadRow, r, *legs, *leg, record);
            legs->Invalidate();
        }
    }
    RebuildLegSymbolMap();
}

// Called with the leg's cells already edited: it reads expiry, strike and call/put as texts, looks
// for the option showing the same three, and asks for its quote. The leg stays unbound until
// BindLeg gets a record.
void COcSpreadView::ResolveEditedLeg(CGridCtrl* legGrid, int legRow, int spreadRow)
{
    if (legGrid == nullptr || legRow < 1 || legRow >= legGrid->GetRowCount())
        return;
    CSwRow* leg = LegRowOf(*legGrid, legRow);
    if (leg == nullptr) {
        // A leg the template could not fill gets its quote row now.
        leg = new CSwRow;
        leg->SpreadRow = spreadRow;
        // The grid cell carries the raw pointer, and LegRowOf gives it back on later calls.
        legGrid->SetItemData(legRow, LegSide, reinterpret_cast<LPARAM>(leg));
    }
    // With the record gone, RefreshDirtySpreads passes over this leg, so prices of the former
    // option aren't written back.
    leg->Quote = nullptr;
    UpdateSpreadComplete(spreadRow);
    MarkLegUnbound(*legGrid, legRow);
    const CString under = m_grid.GetItemText(spreadRow, SpreadColumnIndex(UnderColumn));
    const std::vector<CSeriesOption>* series = Series(under);
    if (series == nullptr)
        return;
    const CString expiry = legGrid->GetItemText(legRow, LegExpiration);
    const CString strike = legGrid->GetItemText(legRow, LegStrike);
    const CString callPut = legGrid->GetItemText(legRow, LegCallPut);
    const CSeriesOption* match = nullptr;
    for (const CSeriesOption& option : *series)
        if (option.Expiry == expiry && SeriesStrikeText(option) == strike && CallPutText(option.PutCall) == callPut) {
            match = &option;
            break;
        }
    // The shown prices belong to the former option and are blanked whether or not a new one is
    // found.
    legGrid->SetItemText(legRow, LegBid, CString());
    legGrid->SetItemText(legRow, LegAsk, CString());
    // Without a match the key and symbol become empty, so the leg no longer answers to its earlier
    // option.
    leg->QuoteKey = match != nullptr && m_global != nullptr ? m_global->JoinSymbolExchange(match->Symbol, match->Exchange)
                                                              : CString();
    leg->Symbol = match != nullptr ? match->Symbol : CString();
    // The cache may answer at once: the leg is in the map before it asks.
    RebuildLegSymbolMap();
    if (match != nullptr)
        RequestLegQuote(*leg, false);
    legGrid->Invalidate();
}

// The reverse of ResolveEditedLeg: the symbol is given and the cells are filled from the series.
// It works only on a leg that already has its quote row and doesn't create one.
void COcSpreadView::SetLegSymbol(CGridCtrl* legGrid, int legRow, const CString& symbol, const CString& underlying)
{
    CSwRow* leg = legGrid != nullptr ? LegRowOf(*legGrid, legRow) : nullptr;
    if (leg == nullptr)
        return;
    for (int c : {LegExpiration, LegStrike, LegCallPut, LegBid, LegAsk})
        legGrid->SetItemText(legRow, c, CString());
    const std::vector<CSeriesOption>* series = Series(underlying);
    if (series == nullptr)
        return;
    const CSeriesOption* match = nullptr;
    for (const CSeriesOption& option : *series)
        if (option.Symbol == symbol) {
            match = &option;
            break;
        }
    leg->Quote = nullptr;
    leg->QuoteKey = match != nullptr && m_global != nullptr ? m_global->JoinSymbolExchange(match->Symbol, match->Exchange)
                                                              : CString();
    leg->Symbol = match != nullptr ? match->Symbol : CString();
    const int spreadRow = leg->SpreadRow;
    UpdateSpreadComplete(spreadRow);
    MarkLegUnbound(*legGrid, legRow);
    if (match != nullptr) {
        // The texts come from the cached series, so the leg reads correctly in its unbound colours
        // before any quote arrives.
        legGrid->SetItemText(legRow, LegExpiration, match->Expiry);
        legGrid->SetItemText(legRow, LegStrike, SeriesStrikeText(*match));
        legGrid->SetItemText(legRow, LegCallPut, CallPutText(match->PutCall));
    }
    RebuildLegSymbolMap();
    if (match != nullptr)
        RequestLegQuote(*leg, false);
    legGrid->Invalidate();
}

// Only marks the spreads holding the symbol; the cells are written in RefreshDirtySpreads, so many
// quotes between two refreshes cost one repaint per spread.
void COcSpreadView::OnQuoteUpdate(const CQuoteMsg* msg)
{
    // Keeps the pointer and not a copy, and does so even for a null message or one the feed check
    // rejects.
    m_lastQuoteUpdate = msg;
    // Only data of a feed the station may see marks the spreads.
    if (msg != nullptr && m_global != nullptr && qel::swlist::ExchangePasses(*m_global, msg->ExchangeId))
        m_legSymbols.OnQuoteUpdate(CString(msg->Sym));
}

void COcSpreadView::RefreshDirtySpreads()
{
    if (m_legSymbols.MarkedSpreads().empty())
        return;
    // The marks are copied and cleared before the work, so a mark set while the loop runs is kept
    // for the next refresh.
    const std::vector<int> marked(m_legSymbols.MarkedSpreads().begin(), m_legSymbols.MarkedSpreads().end());
    m_legSymbols.ClearMarks();
    for (int spreadRow : marked) {
        CGridCtrl* legs = LegGridOf(spreadRow);
        if (legs == nullptr)
            continue;
        for (int r = 1; r < legs->GetRowCount(); ++r) {
            const CSwRow* leg = LegRowOf(*legs, r);
            if (leg == nullptr || leg->Quote == nullptr)
                continue;
            const CQuoteInfo& q = *leg->Quote;
            // One positive side is enough: bid 0 with ask 0.05 shows both, zero bid included. With
            // both at 0 the cells are blank.
            const bool received = q.BidPrice > 0 || q.AskPrice > 0;
            legs->SetItemText(r, LegBid, received && m_global != nullptr ? m_global->FormatPrice(q.BidPrice) : CString());
            legs->SetItemText(r, LegAsk, received && m_global != nullptr ? m_global->FormatPrice(q.AskPrice) : CString());
        }
        legs->Invalidate();
        UpdateImpliedPrices(legs, spreadRow);
    }
}

// The prices come from the legs read through the spread's row; legGrid serves only as a check that
// the spread has a leg grid.
void COcSpreadView::UpdateImpliedPrices(CGridCtrl* legGrid, int spreadRow)
{
    if (legGrid == nullptr || spreadRow < 1 || spreadRow >= m_grid.GetRowCount())
        return;
    const CImpliedPrices prices = ComputeImpliedPrices(ReadSpreadOrderRow(spreadRow).Legs);
    CString bidAsk, mid;
    // If the prices aren't valid both texts stay empty and are still written, which clears the
    // earlier values.
    if (prices.Valid && m_global != nullptr) {
        bidAsk = m_global->FormatFixed(prices.Low, 2) + _T("/") + m_global->FormatFixed(prices.High, 2);
        mid = m_global->FormatFixed(prices.Mid, 2);
    }
    m_grid.SetItemText(spreadRow, SpreadColumnIndex(ImpBidAskColumn), bidAsk);
    m_grid.SetItemText(spreadRow, SpreadColumnIndex(MidColumn), mid);
    m_grid.RedrawCell(spreadRow, SpreadColumnIndex(ImpBidAskColumn));
    m_grid.RedrawCell(spreadRow, SpreadColumnIndex(MidColumn));
}

void COcSpreadView::ClearLegSymbolMap()
{
    m_legSymbols.Clear();
}
