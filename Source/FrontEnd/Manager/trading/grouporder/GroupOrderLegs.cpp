// The legs grid: leg rows, their option series from the underlying's chain,
// their contracts and quotes, and the spread price they make.
#include "FrontEnd/Manager/trading/grouporder/GroupOrderView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderFrame.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderIds.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <cwchar>

namespace {

CString TodayKey()
{
    // Year, month and day at fixed width make text order equal to date order, which lets
    // OnQuoteReply find expired options with a plain Compare. The date is the local one.
    return CTime::GetCurrentTime().Format(_T("%Y%m%d"));
}

// A price is shown only when the record says it holds one: a contract not
// traded today carries its close as the last price, a one-sided quote a bid
// or an ask of nothing.
bool LastValid(const CQuoteItem& q)
{
    return (q.Valid1 & CQuoteItem::LastValid) != 0;
}

bool BidAskValid(const CQuoteItem& q)
{
    // Both sides are needed: with only a bid or only an ask, the callers leave both cells blank.
    return (q.Valid1 & CQuoteItem::BidValid) != 0 && (q.Valid1 & CQuoteItem::AskValid) != 0;
}

CString CallPutText(char putCall)
{
    // Any value but 'C' gives the second text. ResolveLegContract compares this text with the
    // cell, so it has to come from the same resources that FillLegChoices lists.
    return LoadResString(putCall == 'C' ? 2940 : 2941);
}

double NumberBeforeBlank(const CString& text)
{
    // wcstod stops at the first character that is not part of a number, so "50 (XYZ1)" gives 50.
    // Text without a leading number gives 0.
    return std::wcstod(text.GetString(), nullptr);
}

} // namespace

int CVopGroupOrderView::LegRows() const
{
    // Row 0 is the header, so three grid rows mean two legs and valid leg rows run from 1 to this
    // count. The result is 0 while the grid has no window.
    return m_Legs.GetSafeHwnd() != nullptr ? std::max(m_Legs.GetRowCount() - 1, 0) : 0;
}

bool CVopGroupOrderView::IsEquityLeg(int row) const
{
    // A leg's kind is kept as item data of its LegOc cell, 1 for equity. The item data of the
    // LegSide cell is taken by the quote pointer, so the two must not share a cell.
    return row >= 1 && row < m_Legs.GetRowCount() && m_Legs.GetItemData(row, LegOc) == 1;
}

bool CVopGroupOrderView::HasEquityLeg() const
{
    for (int row = 1; row <= LegRows(); ++row)
        if (IsEquityLeg(row))
            return true;
    return false;
}

const CQuoteInfo* CVopGroupOrderView::LegQuote(int row) const
{
    if (row < 1 || row >= m_Legs.GetRowCount())
        return nullptr;
    // The pointer is borrowed from the quote cache; the grid neither owns nor frees it. Null means
    // the row has no quote attached.
    return reinterpret_cast<const CQuoteInfo*>(m_Legs.GetItemData(row, LegSide));
}

void CVopGroupOrderView::SetLegQuote(int row, const CQuoteInfo* quote)
{
    if (row >= 1 && row < m_Legs.GetRowCount() && !m_Legs.GetVirtualMode())
        m_Legs.SetItemData(row, LegSide, reinterpret_cast<LPARAM>(quote));
}

void CVopGroupOrderView::DetachLegQuotes(const CString& symbol)
{
    const CGlobal* global = Global();
    const CQuoteInfo* record = global != nullptr && !symbol.IsEmpty() ? global->Cache.FindQuoteInfo(symbol) : nullptr;
    if (record == nullptr)
        return;
    // Rows are matched by record pointer rather than by text, and the loop does not stop at the
    // first hit, because several rows may hold the same record.
    for (int row = 1; row <= LegRows(); ++row)
        if (LegQuote(row) == record)
            SetLegQuote(row, nullptr);
}

CString CVopGroupOrderView::LegUnderlying(int row) const
{
    // An empty result covers both an equity leg and a row without a quote; FillLegSeries and
    // ResolveLegContract then fall back to the form's own symbol.
    if (const CQuoteInfo* quote = LegQuote(row); quote != nullptr && !IsEquityLeg(row))
        return CString(qel::quote::Underlying(*quote));
    return CString();
}

CSpreadLegs CVopGroupOrderView::ReadLegs() const
{
    CSpreadLegs legs;
    for (int row = 1; row <= LegRows(); ++row) {
        CSpreadLeg leg;
        leg.Side = m_Legs.GetItemText(row, LegSide);
        leg.Ratio = m_Legs.GetItemText(row, LegRatio);
        leg.OpenClose = m_Legs.GetItemText(row, LegOc);
        // Equity has to be set before FillLegQuote runs, because that call chooses the fallback
        // multiplier by it.
        leg.Equity = IsEquityLeg(row);
        leg.Symbol = m_Legs.GetItemText(row, LegSymbol);
        if (!leg.Equity)
            leg.Symbol += _T(".O");
        FillLegQuote(leg, LegQuote(row));
        legs.push_back(leg);
    }
    return legs;
}

void CVopGroupOrderView::FillLegQuote(CSpreadLeg& leg, const CQuoteInfo* q)
{
    // Without a quote only HasQuote is written, and the price and contract fields keep the values
    // they had.
    leg.HasQuote = q != nullptr;
    if (q == nullptr)
        return;
    leg.Underlying = CString(qel::quote::Underlying(*q));
    leg.Maturity = CString(qel::quote::ExpireDate(*q));
    leg.PutCall = static_cast<TCHAR>(qel::quote::PutCall(*q));
    leg.Strike = qel::quote::StrikePrice(*q);
    leg.Bid = q->BidPrice;
    leg.Ask = q->AskPrice;
    leg.Last = q->LastPrice;
    leg.ListingExch = q->ListingExch;
    const int shares = qel::quote::SharesPerContract(*q);
    // A count of zero or less is replaced by 100, so the field is always positive once a quote is
    // present.
    leg.SharesPerContract = shares > 0 ? shares : 100;
    // The record's contract multiplier: the server's, else its shares per
    // contract (a mini option's 10), 1 for a share.
    leg.Multiplier = q->Multiplier > 0 ? q->Multiplier : leg.Equity ? 1 : 100;
}

void CVopGroupOrderView::FillLegChoices(int row, bool equity)
{
    const auto options = [&](int column, std::initializer_list<UINT> ids, DWORD style) {
        auto* cell = dynamic_cast<CGridCellCombo*>(m_Legs.GetCell(row, column));
        // A cell that is not a combo is passed over, so the function can run on a row whose cells
        // have other types.
        if (cell == nullptr)
            return;
        CStringArray texts;
        for (UINT id : ids)
            texts.Add(LoadResString(id));
        cell->SetOptions(texts);
        cell->SetStyle(style);
    };
    // The third side is offered for equity legs only.
    if (equity)
        options(LegSide, {2709, 2710, 2711}, CBS_DROPDOWNLIST | CBS_SORT);
    else
        options(LegSide, {2709, 2710}, CBS_DROPDOWNLIST | CBS_SORT);
    options(LegOc, {6542, 6543}, CBS_DROPDOWNLIST);
    options(LegCp, {2940, 2941}, CBS_DROPDOWNLIST | CBS_SORT);
    // Only the style is set here; the lists of these two columns depend on the chain and are
    // filled by FillLegSeries.
    for (int column : {LegExpiration, LegStrike})
        if (auto* cell = dynamic_cast<CGridCellCombo*>(m_Legs.GetCell(row, column)))
            cell->SetStyle(CBS_DROPDOWNLIST);
}

void CVopGroupOrderView::ColorLegSide(int row)
{
    const CString side = m_Legs.GetItemText(row, LegSide);
    // The search finds the word anywhere in the text, so longer texts that contain BUY or SELL get
    // the same colours. A text with neither, an empty one included, gets the third colour.
    const COLORREF colour = side.Find(_T("BUY")) >= 0    ? RGB(88, 184, 254)
                            : side.Find(_T("SELL")) >= 0 ? RGB(255, 72, 72)
                                                         : RGB(255, 80, 255);
    m_Legs.SetItemFgColour(row, LegSide, colour);
    m_Legs.RedrawCell(row, LegSide);
}

const std::vector<CGoChainContract>* CVopGroupOrderView::Chain(const CString& underlying) const
{
    const auto found = Chains.find(underlying);
    // Null means no chain has been stored yet, which differs from a stored chain with no
    // contracts. The pointer leads into Chains and must not be used after FreeOptionChains.
    return found != Chains.end() ? &found->second : nullptr;
}

CString CVopGroupOrderView::StrikeText(const CQuoteItem& contract) const
{
    CString text = QuoteToString(qel::quote::StrikePrice(contract), false, 2, 0, false, false);
    // The root of a symbol written with a blank ("XYZ1 240119C50"); a
    // symbol without one names no root of its own.
    const CString symbol(contract.Sym);
    const int blank = symbol.Find(_T(' '));
    const CString underlying(qel::quote::Underlying(contract));
    // For the underlying XYZ, "XYZ1 240119C50" gets " (XYZ1)" after its strike while "XYZ
    // 240119C50" gets nothing. This keeps equal strikes of different roots apart, both in the list
    // and when ResolveLegContract looks a contract up by this text.
    if (blank > 0 && !underlying.IsEmpty() && symbol.Left(blank) != underlying)
        text += _T(" (") + symbol.Left(blank) + _T(")");
    return text;
}

void CVopGroupOrderView::FillLegSeries(int row, CString underlying)
{
    // Equity rows and rows outside the grid are ignored, so callers can loop over the legs without
    // testing them.
    if (IsEquityLeg(row) || row < 1 || row > LegRows())
        return;
    if (underlying.IsEmpty())
        underlying = SymbolText();
    const std::vector<CGoChainContract>* chain = Chain(underlying);
    if (chain == nullptr) {
        // Nothing is filled on this pass. When the chain arrives, OnQuoteReply stores it and calls
        // RefreshLegSeries, which comes back here.
        RequestOptionChain(underlying);
        return;
    }
    const CString expiration = m_Legs.GetItemText(row, LegExpiration);
    const CString strike = m_Legs.GetItemText(row, LegStrike);
    std::vector<CString> keys, strikes;
    bool strikeListed = false;
    for (const CGoChainContract& c : *chain) {
        // Finds the first key not below the new one, which keeps the list sorted and free of
        // duplicates: 20240216 goes between 20240119 and 20240315, and a second 20240119 is
        // skipped. Sorting the displayed texts would put Feb before Jan.
        const auto at = std::find_if(keys.begin(), keys.end(), [&](const CString& k) { return k.Compare(c.ExpiryKey) >= 0; });
        if (at == keys.end() || *at != c.ExpiryKey)
            keys.insert(at, c.ExpiryKey);
        // Strikes are gathered only for the expiration in the cell, so a row with no expiration
        // yet gets its dates on this pass and its strikes on the repeat at the end.
        if (c.ExpiryText != expiration)
            continue;
        const CString text = StrikeText(*c.Item);
        if (std::find(strikes.begin(), strikes.end(), text) == strikes.end()) {
            // Strikes are ordered by number because text order would put 100 before 50. An equal
            // strike of another root goes after the one already listed.
            const double value = NumberBeforeBlank(text);
            const auto place = std::find_if(strikes.begin(), strikes.end(),
                                            [&](const CString& s) { return NumberBeforeBlank(s) > value; });
            strikes.insert(place, text);
        }
        strikeListed = strikeListed || text == strike;
    }
    CStringArray expiryTexts, strikeTexts;
    for (const CString& key : keys)
        expiryTexts.Add(ParseYyyymmdd(key).Format(_T("%b %d, %y")));
    for (const CString& s : strikes)
        strikeTexts.Add(s);
    if (auto* cell = dynamic_cast<CGridCellCombo*>(m_Legs.GetCell(row, LegExpiration)))
        cell->SetOptions(expiryTexts);
    if (auto* cell = dynamic_cast<CGridCellCombo*>(m_Legs.GetCell(row, LegStrike)))
        cell->SetOptions(strikeTexts);
    // A strike that is still listed is kept. Otherwise the row must not keep a strike that the
    // chosen expiration lacks, so it is cleared or replaced.
    if (!strikeListed) {
        if (strikes.empty()) {
            m_Legs.SetItemText(row, LegStrike, CString());
        } else {
            // The pairs hold plain pointers into the chain and serve only for the call below.
            std::vector<std::pair<const CQuoteItem*, CString>> contracts;
            for (const CGoChainContract& c : *chain)
                contracts.emplace_back(c.Item.get(), c.ExpiryText);
            CString wanted = expiration;
            if (wanted.IsEmpty() && !keys.empty())
                wanted = ParseYyyymmdd(keys.front()).Format(_T("%b %d, %y"));
            CString atm;
            if (const CGlobal* global = Global())
                atm = global->FindAtTheMoneyStrike(contracts, underlying, wanted);
            // The suggested strike counts only if it is in this list. Failing that, the middle
            // entry is taken: index 2 for both four and five strikes.
            if (atm.IsEmpty() || std::find(strikes.begin(), strikes.end(), atm) == strikes.end())
                atm = strikes[strikes.size() / 2];
            m_Legs.SetItemText(row, LegStrike, atm);
        }
    }
    // A row without an expiration takes the earliest one and runs the function again to build its
    // strikes. The cell is filled before the repeat, so the second pass does not enter this branch
    // again. Only then are date and strike both set for ResolveLegContract.
    if (expiration.IsEmpty() && !keys.empty()) {
        m_Legs.SetItemText(row, LegExpiration, ParseYyyymmdd(keys.front()).Format(_T("%b %d, %y")));
        FillLegSeries(row, underlying);
        ResolveLegContract(row, underlying);
    }
}

void CVopGroupOrderView::RefreshLegSeries(const CString& underlying)
{
    for (int row = 1; row <= LegRows(); ++row)
        FillLegSeries(row, underlying);
}

void CVopGroupOrderView::ResolveLegContract(int row, CString underlying)
{
    // The old record is dropped first, so a choice that matches no contract does not leave the row
    // priced by the previous one.
    SetLegQuote(row, nullptr);
    const CString expiration = m_Legs.GetItemText(row, LegExpiration);
    const CString strike = m_Legs.GetItemText(row, LegStrike);
    const CString callPut = m_Legs.GetItemText(row, LegCp);
    if (underlying.IsEmpty())
        underlying = SymbolText();
    const std::vector<CGoChainContract>* chain = Chain(underlying);
    if (chain == nullptr)
        return;
    const CQuoteItem* found = nullptr;
    // Call or put, strike text and expiration text must all match, and the first match wins. The
    // cells are compared as displayed, so these texts have to be built exactly as the lists were.
    for (const CGoChainContract& c : *chain)
        if (CallPutText(qel::quote::PutCall(*c.Item)) == callPut && StrikeText(*c.Item) == strike
            && c.ExpiryText == expiration) {
            found = c.Item.get();
            break;
        }
    m_Legs.SetItemText(row, LegSymbol, found != nullptr ? CString(found->Sym) : CString());
    // The old contract's prices are blanked at once; OnQuoteReply writes the new ones when the
    // reply comes.
    for (int c : {LegBid, LegAsk, LegLast})
        m_Legs.SetItemText(row, c, CString());
    if (found == nullptr)
        return;
    // With several legs the contract is subscribed for its row alone. In single mode it becomes
    // the form's symbol, and the reply to that request resets the grid and adds the row again.
    if (MultiLeg()) {
        RequestLegQuote(CString(found->Sym), true);
    } else if (const CGlobal* global = Global()) {
        SetText(IDC_GO_SYMBOL, global->JoinSymbolExchange(CString(found->Sym), _T('O')));
        if (m_frame != nullptr)
            m_frame->OnSymbolChanged(true, false);
    }
}

void CVopGroupOrderView::SetLegContract(int row, const CString& optionSymbol, CString underlying)
{
    // Works the other way from ResolveLegContract: the contract is known and the cells are derived
    // from it. They are blanked before the chain lookup, so no old choice shows if the lookup
    // fails.
    for (int c : {LegExpiration, LegStrike, LegCp, LegBid, LegAsk, LegLast})
        m_Legs.SetItemText(row, c, CString());
    if (underlying.IsEmpty())
        underlying = SymbolText();
    const std::vector<CGoChainContract>* chain = Chain(underlying);
    if (chain == nullptr)
        return;
    const CGoChainContract* found = nullptr;
    for (const CGoChainContract& c : *chain)
        if (CString(c.Item->Sym) == optionSymbol) {
            found = &c;
            break;
        }
    SetLegQuote(row, nullptr);
    m_Legs.SetItemText(row, LegSymbol, found != nullptr ? CString(found->Item->Sym) : CString());
    if (found == nullptr)
        return;
    m_Legs.SetItemText(row, LegCp, CallPutText(qel::quote::PutCall(*found->Item)));
    m_Legs.SetItemText(row, LegStrike, StrikeText(*found->Item));
    m_Legs.SetItemText(row, LegExpiration, found->ExpiryText);
    RequestLegQuote(CString(found->Item->Sym), true);
}

void CVopGroupOrderView::OnEndEditLegs(int row, int column)
{
    if (row < 1 || row > LegRows())
        return;
    // Read before anything else, because ResolveLegContract detaches the quote and LegUnderlying
    // would then return an empty text.
    const CString underlying = LegUnderlying(row);
    switch (column) {
    case LegSide: ColorLegSide(row); break;
    case LegExpiration:
        // Strikes are refilled before the lookup, since the old strike may not exist for the new
        // expiration and FillLegSeries then picks another.
        FillLegSeries(row, underlying);
        ResolveLegContract(row, underlying);
        break;
    case LegStrike:
    case LegCp: ResolveLegContract(row, underlying); break;
    default: break;
    }
    // Runs for every column: an edited ratio needs no step of its own, because ReadLegs takes it
    // from the cell.
    UpdateSpreadPrice();
    m_Legs.Invalidate();
}

void CVopGroupOrderView::OnAddOption()
{
    // Legs can be added by hand only under the Custom strategy and only up to MaxLegs.
    if (!MultiLeg() || Text(IDC_GO_STRATEGY) != _T("Custom") || LegRows() >= MaxLegs)
        return;
    const int row = AddLeg(false, true, 1, false, CString(), LoadResString(6542));
    // If the new row has no expiration, this picks the earliest one with a strike and resolves the
    // contract, or asks for the chain when none is stored.
    FillLegSeries(row, SymbolText());
    m_Legs.Invalidate();
}

void CVopGroupOrderView::OnAddEquity()
{
    // One equity leg at most, and only while there are three legs or fewer.
    if (!MultiLeg() || Text(IDC_GO_STRATEGY) != _T("Custom") || LegRows() > 3 || HasEquityLeg())
        return;
    AddLeg(true, true, 100, false, CString(), LoadResString(6542));
    if (m_frame != nullptr)
        m_frame->RunRefresh();
}

void CVopGroupOrderView::OnDeleteLeg()
{
    const int row = m_Legs.GetFocusCell().row;
    // Row 0 is the header, so a focus there or on no cell deletes nothing.
    if (!MultiLeg() || Text(IDC_GO_STRATEGY) != _T("Custom") || row < 1 || row > LegRows())
        return;
    m_Legs.DeleteRow(row);
    m_Legs.Invalidate();
    // The price is recomputed after the row is gone, since ReadLegs reads whatever rows the grid
    // has at that moment.
    UpdateSpreadPrice();
}

// ------------------------------------------------------------ requests

void CVopGroupOrderView::RequestOptionChain(const CString& underlying)
{
    CGlobal* global = Global();
    // Tested before the underlying is entered in ChainRequests, so a call made while the frame is
    // missing does not use up the one request.
    if (underlying.IsEmpty() || global == nullptr || m_frame == nullptr)
        return;
    // Asked once in the view's life, answered or not.
    if (!ChainRequests.insert(underlying).second)
        return;
    CQuoteRqstMsg request;
    // With this id OnQuoteReply skips its handling of the form's symbol and uses the reply only
    // for the chain and the rows. Registering is not set, so this is a single snapshot.
    request.RqstId = grouporder::ChainRqstId;
    request.Level = 1;
    request.SnapQuote = true;
    request.SpecialInst = 2;
    request.Instrument = 'O';
    request.AddSym(qel::WideToAnsi(underlying).GetString(), "$");
    request.SourceThreadId = m_frame->GetFrameId();
    global->Services.RequestQuotes(&request, m_frame, false);
}

void CVopGroupOrderView::RequestLegQuote(const CString& symbol, bool option)
{
    CGlobal* global = Global();
    if (symbol.IsEmpty() || global == nullptr || m_frame == nullptr)
        return;
    CQuoteRqstMsg request;
    // The same id as a chain request, because a leg's quote must also leave the form's symbol and
    // the grid's rows as they are. Unlike the chain request, this one registers for updates.
    request.RqstId = grouporder::ChainRqstId;
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    request.FundamentalData = 17;
    request.AddSym(qel::WideToAnsi(symbol).GetString(), option ? "O" : "*");
    request.SourceThreadId = m_frame->GetFrameId();
    global->Services.RequestQuotes(&request, m_frame, true);
}

void CVopGroupOrderView::SubscribeLegQuotes()
{
    for (int row = 1; row <= LegRows(); ++row)
        if (LegQuote(row) != nullptr)
            RequestLegQuote(m_Legs.GetItemText(row, LegSymbol), !IsEquityLeg(row));
}

// ------------------------------------------------------------ replies

void CVopGroupOrderView::PlaceLegSeriesTexts(int row, const CQuoteItem& contract)
{
    // The date format has to equal the one used for ExpiryText, or FillLegSeries would find no
    // strikes for this row and clear its strike.
    m_Legs.SetItemText(row, LegExpiration,
                       ParseYyyymmdd(CString(qel::quote::ExpireDate(contract))).Format(_T("%b %d, %y")));
    m_Legs.SetItemText(row, LegCp, CallPutText(qel::quote::PutCall(contract)));
    m_Legs.SetItemText(row, LegStrike, StrikeText(contract));
}

void CVopGroupOrderView::OnQuoteReply(CQuoteRplyMsg* reply)
{
    CGlobal* global = Global();
    if (reply == nullptr || global == nullptr || m_frame == nullptr)
        return;
    // 1. A reply to the form's own symbol request.
    if (reply->RqstId != grouporder::ChainRqstId) {
        if (!MultiLeg()) {
            // An option entered as the form's symbol takes two replies. The first resets the grid,
            // adds the option and asks for its underlying; the second, marked LegQuoteRqstId,
            // keeps that row and adds the underlying below it.
            if (reply->RqstId != grouporder::LegQuoteRqstId)
                ResetLegsGrid();
            if (const CQuoteItem* first = reply->GetFirstQuoteItem()) {
                const CString symbol(first->Sym);
                if (first->Instrument == 'O') {
                    AddLeg(false, true, 0, true, symbol, LoadResString(6542));
                    m_frame->RequestSymbolQuote(CString(qel::quote::Underlying(*first)), true, true, false);
                } else if (LegRows() < MaxLegs) {
                    AddLeg(true, true, 0, true, symbol, LoadResString(6542));
                }
            }
        } else if (reply->RqstId != grouporder::RecallRqstId) {
            OnStrategyChange();
        }
        m_Legs.Invalidate();
        ResetViolations();
        OnUpdateQtys();
        // With the field still in focus, the whole text is selected so that the next typing
        // replaces it.
        if (GetFocus() == &m_Symbol)
            m_Symbol.SetSel(0, -1);
    }
    // 2. The chain of the form's underlying.
    CString formSymbol = SymbolText();
    // The form may show a whole option symbol, and only its first word can equal an underlying:
    // "XYZ 240119C50" is compared as "XYZ".
    if (const int blank = formSymbol.Find(_T(' ')); blank >= 0)
        formSymbol = formSymbol.Left(blank);
    const CString underlying(reply->Underlying);
    if (!underlying.IsEmpty() && underlying == formSymbol) {
        // The first reply wins and later ones do not replace it, so pointers into the stored chain
        // stay valid. Indexing creates the entry even if the reply has no items, which marks the
        // chain as known but empty.
        if (Chains.count(underlying) == 0) {
            std::vector<CGoChainContract>& chain = Chains[underlying];
            for (const CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
                CGoChainContract c;
                // Each item is copied because the chain outlives the reply. The copy then gets the
                // reply's underlying, which StrikeText needs to tell a differing root.
                c.Item = std::make_unique<CQuoteItem>(*item);
                qel::quote::Underlying(*c.Item) = reply->Underlying;
                c.ExpiryKey = CString(qel::quote::ExpireDate(*item));
                c.ExpiryText = ParseYyyymmdd(c.ExpiryKey).Format(_T("%b %d, %y"));
                chain.push_back(std::move(c));
            }
            RefreshLegSeries(underlying);
        }
        // A recall waits until the chain is there. The flag is dropped before the request so that
        // it goes out once, and this also works when the chain had been stored earlier.
        if (RecallPending) {
            RecallPending = false;
            RequestGroupOrder();
        }
    }
    // 3. The legs the reply's records quote.
    const CString today = TodayKey();
    for (const CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
        const CString symbol(item->Sym);
        // The row is given the cache's record, not the reply's item, because RefreshLegQuotes
        // keeps reading through the pointer after this reply is done.
        const CQuoteInfo* record = global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(symbol, item->Instrument));
        if (record == nullptr)
            continue;
        const bool option = record->Instrument == 'O';
        // An option that expired before today gets no quote; one expiring today still does, since
        // "20240119" is not less than "20240119".
        if (option && CString(qel::quote::ExpireDate(*record)).Compare(today) < 0)
            continue;
        // No break after a match, so two rows with the same contract are both filled.
        for (int row = 1; row <= LegRows(); ++row) {
            if (m_Legs.GetItemText(row, LegSymbol) != symbol)
                continue;
            SetLegQuote(row, record);
            m_Legs.SetModified(TRUE, row, LegSide);
            m_Legs.SetItemText(row, LegLast, LastValid(*record) ? global->FormatPrice(record->LastPrice) : CString());
            const bool both = BidAskValid(*record);
            m_Legs.SetItemText(row, LegBid, both ? global->FormatPrice(record->BidPrice) : CString());
            m_Legs.SetItemText(row, LegAsk, both ? global->FormatPrice(record->AskPrice) : CString());
            if (option) {
                // The contract's date and strike go into the cells first, so FillLegSeries lists
                // the strikes of that date and keeps this strike instead of choosing one.
                PlaceLegSeriesTexts(row, *record);
                if (row == 1)
                    FirstLegPut = qel::quote::PutCall(*record) == 'P';
                FillLegSeries(row, CString(qel::quote::Underlying(*record)));
            }
        }
    }
}

void CVopGroupOrderView::RefreshLegQuotes()
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return;
    for (int row = 1; row <= LegRows(); ++row) {
        const CQuoteInfo* q = LegQuote(row);
        if (q == nullptr)
            continue;
        // Texts are written again from the records the rows already hold, with no cache lookup.
        // Rows without a record are passed over and keep their texts.
        m_Legs.SetItemText(row, LegLast, LastValid(*q) ? global->FormatPrice(q->LastPrice) : CString());
        const bool both = BidAskValid(*q);
        m_Legs.SetItemText(row, LegBid, both ? global->FormatPrice(q->BidPrice) : CString());
        m_Legs.SetItemText(row, LegAsk, both ? global->FormatPrice(q->AskPrice) : CString());
    }
    m_Legs.Invalidate();
}

void CVopGroupOrderView::UpdateSpreadPrice()
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return;
    // The prices come from the attached records through ReadLegs, not from the grid's price cells,
    // so the result does not depend on whether RefreshLegQuotes has run.
    const CImpliedPrices prices = ComputeImpliedPrices(ReadLegs(), true);
    // The middle price has a third decimal to hold half a cent: 1.20 and 1.25 with 1.225 between
    // them read "1.20 / 1.225 / 1.25".
    const CString text = global->FormatFixed(prices.Low, 2) + _T(" / ") + global->FormatFixed(prices.Mid, 3) + _T(" / ")
                         + global->FormatFixed(prices.High, 2);
    // The price's colour follows the multi-leg box (light for a spread).
    m_SpreadPrice.SetTextColor(SpreadPriceColour);
    SetText(IDC_GO_SPREAD_PRICE, text);
    m_SpreadPrice.DrawSkinBorder();
}

void CVopGroupOrderView::FreeOptionChains()
{
    // Both are cleared together: if ChainRequests kept its entries, RequestOptionChain would
    // refuse to ask again for a chain that is gone. The contracts are freed with the map, so
    // pointers obtained from Chain end here.
    Chains.clear();
    ChainRequests.clear();
}
