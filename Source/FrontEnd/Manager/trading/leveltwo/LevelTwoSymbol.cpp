// The Level 2 view's symbol: the one road to another symbol, the opening
// and saved symbols, the quote reply that finishes a change, and the book's
// wiring to the window's settings and the cache.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"

#include <cwctype>

// Settings are copied into the book by value, while the callbacks read the view's current state
// when called. A changed setting therefore reaches the book only on the next call, which is why
// ChangeSymbol, OnQuoteReply and the indicative paths call this again before they touch rows.
// Calling it repeatedly just overwrites the earlier wiring.
void CLevelTwoView::WireBook()
{
    CGlobal* global = CGlobal::Instance();
    Book.SecondSort = SecondSort;
    // Depends on the trade condition of the current quote record, so the answer can change once a
    // level 1 reply has attached a record to the row.
    Book.LondonTop = LondonMarket();
    Book.FilterOddLot = FilterOddLot != 0;
    Book.PriceScale = PriceScale;
    Book.PriceUnscale = PriceUnscale;
    Book.ShowLevel2 = ShowLevel2;
    Book.RoundPrices = global != nullptr && global->Settings.LevelTwoRoundBidAskPrice;
    // Walks the destination list and compares exact, case-sensitive names. The cache keeps them as
    // narrow text, so the wanted name is converted once before the loop. Without the global object
    // no name counts as a destination.
    Book.IsRealDestination = [global](const CString& name) {
        if (global == nullptr)
            return false;
        const CStringA wanted = qel::WideToAnsi(name);
        for (POSITION pos = global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
            const CPropDestItemEx* record = global->Cache.m_listPropDest.GetNext(pos);
            if (record != nullptr && record->RealDest == wanted)
                return true;
        }
        return false;
    };
    // Lists are kept under the base symbol, whatever exchange the window
    // shows it on.
    Book.ChosenMakerTest = [this](const CString& name) {
        // Two lists are tried: the window's base symbol, then "*", which applies to whatever
        // symbol is shown. A maker listed only under "*" is thus chosen in each window symbol. An
        // empty base symbol is skipped, not looked up.
        for (const CString& symbol : {Frame != nullptr ? Frame->BaseSymbol : CString(), CString(L"*")}) {
            CStringList* makers = nullptr;
            if (!symbol.IsEmpty() && SymbolMakers.Lookup(symbol, makers) && makers != nullptr
                && makers->Find(name) != nullptr)
                return true;
        }
        return false;
    };
    Book.BrokerNameOf = [this, global](const CString& participant) {
        return global != nullptr && QuoteRow != nullptr ? global->LookupBrokerName(QuoteRow->Symbol, participant)
                                                        : CString();
    };
    // RefPrice only decides whether there is an answer; the price handed out is the quote's bid or
    // ask. With RefPrice 0 the call returns false and leaves price untouched.
    Book.ReferencePrice = [this](bool bid, double& price) {
        const CQuoteInfo* quote = QuoteRow != nullptr ? QuoteRow->Quote : nullptr;
        if (quote == nullptr || !(quote->RefPrice > 0))
            return false;
        price = bid ? quote->BidPrice : quote->AskPrice;
        return true;
    };
    // The same prices as above without the RefPrice condition: a quote record is enough, and its
    // price may be 0.
    Book.InsidePrice = [this](bool bid, double& price) {
        const CQuoteInfo* quote = QuoteRow != nullptr ? QuoteRow->Quote : nullptr;
        if (quote == nullptr)
            return false;
        price = bid ? quote->BidPrice : quote->AskPrice;
        return true;
    };
    // Without a frame there is no filter to ask, so the participant passes.
    Book.MakerFilter = [this](const CString& participant) {
        return Frame == nullptr || Frame->PassesMakerFilter(participant);
    };
    Book.KeywordsCleared = [this] {
        if (Frame != nullptr)
            Frame->DataChanged = true;
    };
    Book.ResetLines = [this] {
        ResetGrids();
        BidGrid.Invalidate();
        AskGrid.Invalidate();
    };
}

// An empty text means "take what the symbol box holds". With force the change runs even if the
// symbol is the same, which reloads it; link decides whether linked windows are told. The old
// symbol must be released before the row is overwritten, and the book wired and cleared before the
// new subscription can bring data.
void CLevelTwoView::ChangeSymbol(const CString& text, bool force, bool link)
{
    CGlobal* global = CGlobal::Instance();
    if (Frame == nullptr || global == nullptr || QuoteRow == nullptr)
        return;
    Frame->LinkPrice = 0;
    CString symbol = text;
    if (symbol.IsEmpty())
        Frame->LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, symbol);
    symbol.Trim();
    // The shortcut needs the row and the frame to agree on the symbol. If they differ, an earlier
    // change has not settled, and the request goes through again.
    if (!force && symbol == QuoteRow->Symbol && !symbol.IsEmpty() && symbol == Frame->CurrentSymbolText())
        return;
    // Uses the row's symbol, so it has to stand before the row is reset.
    if (!QuoteRow->Symbol.IsEmpty())
        Frame->Subscribe(QuoteRow->Symbol, false, true);
    // What waited for the old symbol waits no more.
    for (CPendingAction* action : {&PendingButtonHotKey, &PendingGroupHotKey, &PendingFrameAction})
        if (action->Set && action->Symbol != symbol)
            action->Set = false;
    // The record belongs to the old symbol; ShowIndicativeQuote looks it up again for the new one.
    QuoteItemQ = nullptr;
    QuoteRow->Reset();
    // Assigned after Reset, so that the reset can't take the new symbol away again.
    QuoteRow->Symbol = symbol;
    Frame->PrefillEnabled = true;
    Frame->LogLine.Empty();
    Frame->StatusBar.ClearFields();
    Frame->LevelOneBar.ClearFields();
    Frame->BboBar.ClearFields();
    Frame->ExQuoteBar.ClearFields();
    Frame->TodayCloseBar.ClearFields();
    Frame->CanadianBar.ClearFields();
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    if (bar.GetSafeHwnd() != nullptr) {
        // Destinations by region: the third flag word, as GetSymbolRegion reads it.
        if ((global->StationCfg.Features3 & 0x4000) != 0)
            bar.FillDestinations(symbol);
        bar.UpdateOrderTypesForSymbol(symbol);
        // A price lock keeps the order fields across symbols. Otherwise they are cleared on a
        // forced change, or when LevelTwoSymAcctChg is 0.
        if (!PriceLock && (force || global->Settings.LevelTwoSymAcctChg == 0))
            bar.ClearFields(force);
    }
    // Sizes remembered from the old symbol must not be compared with the first ones of the new
    // symbol.
    PrevBidSize = PrevAskSize = 0;
    Frame->OrderPosition = 0;
    WireBook();
    Book.ClearBook(false);
    Frame->Subscribe(QuoteRow->Symbol, true, true);
    // Sent only for a window in a link group (1 or higher) or while a link target is set. The
    // frame is passed along as the sender.
    if (link && (Frame->LinkGroup >= 1 || global->LinkTarget != nullptr))
        global->Services.BroadcastLinkSymbol(QuoteRow->Symbol, CString(), Frame->LinkGroup, nullptr, Frame);
}

// The guarded way in for text from the symbol box: a text that already names the window's symbol
// causes no reload. It never forces, and it does tell linked windows.
void CLevelTwoView::ChangeSymbolFromBox(const CString& text)
{
    if (Frame == nullptr || QuoteRow == nullptr)
        return;
    CString symbol = text;
    if (symbol.IsEmpty())
        Frame->LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, symbol);
    symbol.Trim();
    if (!NamesWindowSymbol(symbol))
        ChangeSymbol(symbol, false, true);
}

// A level 1 reply writes the bare symbol into the box but keeps the symbol joined with its
// exchange in the row, so the two texts can differ for the same symbol. The base symbol therefore
// counts as a match too, but only once a quote record is attached and the row agrees with the
// frame.
bool CLevelTwoView::NamesWindowSymbol(const CString& text) const
{
    if (QuoteRow == nullptr)
        return false;
    if (text == QuoteRow->Symbol)
        return true;
    return Frame != nullptr && QuoteRow->Quote != nullptr && text == Frame->BaseSymbol
           && QuoteRow->Symbol == Frame->CurrentSymbolText();
}

void CLevelTwoView::ShowInitialSymbol()
{
    if (Frame == nullptr)
        return;
    // The box is filled first because both branches below end up reading the symbol from it:
    // ChangeSymbol through its empty argument, ToggleQuickOeMode through ChangeSymbolFromBox.
    Frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, Frame->InitialSymbol);
    const CGlobal* global = CGlobal::Instance();
    // A window a layout restores keeps its own mode.
    if (global != nullptr && global->Settings.QuickOEAutoEnable && !QuickOeMode && !global->LayoutOpening)
        ToggleQuickOeMode();
    else
        ChangeSymbol(CString(), false, true);
}

// Switching on moves the focus to the price box, if the order bar exists, and loads the symbol in
// the box. Switching off only returns the focus to the symbol box. The flag flips even when there
// is no bar to update.
void CLevelTwoView::ToggleQuickOeMode()
{
    QuickOeMode = !QuickOeMode;
    if (Frame == nullptr || Frame->LevelOneBar.GetSafeHwnd() == nullptr)
        return;
    Frame->LevelOneBar.UpdateSymbolColour();
    if (!QuickOeMode) {
        if (CWnd* box = Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL))
            box->SetFocus();
        return;
    }
    if (CWnd* price = Frame->OrderEntryBar.GetSafeHwnd() != nullptr ? Frame->OrderEntryBar.PriceBox() : nullptr)
        price->SetFocus();
    ChangeSymbolFromBox(CString());
}

void CLevelTwoView::RestoreSavedSymbol()
{
    // A symbol already in the row wins over the saved one. Sections with "-0" anywhere in their
    // name are left alone as well.
    if (Frame == nullptr || QuoteRow == nullptr || !QuoteRow->Symbol.IsEmpty()
        || Frame->SectionName.Find(L"-0") >= 0)
        return;
    const CString symbol = GetPrivateProfileString(Frame->SectionName, L"Symbol", L"", SectionFile()).Left(254);
    if (symbol.IsEmpty())
        return;
    Frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, symbol);
    // link is false, so restoring a window does not push its saved symbol to the linked ones.
    ChangeSymbol(CString(), false, false);
}

// Level 1 completes a symbol change and sets up the bars; level 2 fills the book. True means the
// reply was for this window and was applied; false leaves the window's state as it was.
bool CLevelTwoView::OnQuoteReply(CQuoteRplyMsg& reply)
{
    CGlobal* global = CGlobal::Instance();
    const CQuoteItem* item = reply.GetFirstQuoteItem();
    if (global == nullptr || Frame == nullptr || item == nullptr || QuoteRow == nullptr)
        return false;
    if (reply.Level == 1) {
        CString base, exchange;
        global->SplitSymbolExchange(QuoteRow->Symbol, base, exchange);
        const CString itemSymbol = qel::AnsiToWide(item->Sym);
        // A reply for another symbol or exchange leaves the change in flight.
        if (itemSymbol != base || exchange.GetLength() != 1 || exchange[0] != static_cast<TCHAR>(item->QuoteSource))
            return false;
        CSymbolCombo& box = Frame->LevelOneBar.SymbolBox;
        Frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, itemSymbol);
        if (box.GetSafeHwnd() != nullptr) {
            const HWND focus = ::GetFocus();
            // The focus is in the combo's edit child, so its parent is compared with the box.
            // Selecting the whole text lets the user type the next symbol straight over it.
            if (focus != nullptr && ::GetParent(focus) == box.GetSafeHwnd()) {
                ::SendMessage(focus, EM_SETSEL, 0, -1);
                ::SendMessage(focus, EM_SCROLLCARET, 0, 0);
            }
            box.AddStringToHistory();
        }
        QuoteRow->Symbol = global->JoinSymbolExchange(itemSymbol, exchange[0]);
        CQuoteInfo* record = nullptr;
        // The record is replaced only when the cache holds one under the joined symbol; on a miss
        // the row keeps the pointer it had. Hence the null checks on Quote further down.
        if (global->Cache.m_mapQuoteInfo.Lookup(QuoteRow->Symbol, record))
            QuoteRow->Quote = record;
        // The bars show what the station may see of the symbol's exchange.
        const bool entitled = LevelTwoEntitled(global->StationCfg, item->ExchangeId);
        QuoteRow->QuotesPermitted = entitled;
        QuoteRow->BidAskPermitted = entitled;
        COrderEntryDlgBar& bar = Frame->OrderEntryBar;
        // A pending hot key will work with the order bar itself, so the defaults must not be
        // written over it. Otherwise a desk order comes first, then the account kept with the
        // symbol, then plain initialisation.
        if (!PendingButtonHotKey.Set && !PendingGroupHotKey.Set && bar.GetSafeHwnd() != nullptr) {
            if (Frame->DeskOrder != nullptr)
                bar.LoadDeskOrder();
            else if (global->Settings.LevelTwoSymAcctChg != 0 || PriceLock)
                ApplyOrderSymbolAccount(true);
            else
                bar.InitializeBar(CString());
        }
        FirstQuotePending = false;
        Frame->LinkPrice = 0;
        Frame->LevelOneChanged = true;
        RefreshQuoteBars();
        // Both calls need the joined symbol stored above, since increments and lot size are looked
        // up by it.
        SetPriceIncrements(QuoteRow->Symbol);
        SetQuantityUnit(QuoteRow->Symbol);
        ShowIndicativeQuote();
        Frame->StatusBar.SetField(IDC_L2_STATUS_MARKET,
                                  QuoteRow->Quote != nullptr ? global->GetRecordExchange(QuoteRow->Quote, false)
                                                             : CString());
        Frame->StatusBar.DrawField(IDC_L2_STATUS_MARKET);
        Frame->LevelOneBar.UpdateSymbolColour();
        Frame->UpdateTitle(CString());
        return true;
    }
    if (reply.Level != 2)
        return false;
    const CString first = qel::AnsiToWide(item->Sym);
    // Only the first item's symbol is checked; the whole reply is then taken as belonging to the
    // base symbol or its companion.
    if (first != Frame->BaseSymbol && first != Frame->CompanionSymbol)
        return false;
    // Must precede the loop and the reading of RoundPrices, which this call sets.
    WireBook();
    CL2QuoteMsg level;
    const bool round = Book.RoundPrices;
    for (const CQuoteItem* entry = item; entry != nullptr; entry = reply.GetNextQuoteItem()) {
        // Items of exchanges the station may not see are skipped one by one, so one refused item
        // does not stop the rest. Id 127 passes without that check.
        if (!global->StationCfg.GetExchangeAccess(entry->ExchangeId) && entry->ExchangeId != 127)
            continue;
        CString participant = qel::AnsiToWide(entry->Text1);
        // An item without a participant name goes under its exchange's name. If that is empty too,
        // or the name is longer than MaxParticipant, the item is dropped.
        if (participant.IsEmpty() && entry->QuoteSource != 0)
            participant = GetExchangeName(entry->QuoteSource, 'E');
        if (participant.IsEmpty() || participant.GetLength() > CLevelTwoFrame::MaxParticipant)
            continue;
        level.BidSize = entry->BidSize;
        level.AskSize = entry->AskSize;
        level.ConditionCode = entry->TradeCondition;
        // Keeps the low six bits and drops the upper two: 0xC5 becomes 0x05.
        level.PriceFlags = static_cast<BYTE>(entry->Valid1 & 0x3F);
        // The flag tells RoundLevelPrice the side: false for a bid, true for an ask. If rounding
        // is off or the call returns false, the price is converted unrounded.
        if (!round || !RoundLevelPrice(entry->BidPrice, false, PriceScale, PriceUnscale, level.BidPrice))
            level.BidPrice = QuoteLevelPrice(entry->BidPrice);
        if (!round || !RoundLevelPrice(entry->AskPrice, true, PriceScale, PriceUnscale, level.AskPrice))
            level.AskPrice = QuoteLevelPrice(entry->AskPrice);
        // Keyed as the participant's later quotes are: its key text, else
        // the participant.
        const CString key = entry->Text6.IsEmpty() ? participant : qel::AnsiToWide(entry->Text6);
        // One message object serves both sides, but bid and ask have their own times. Time must be
        // set right before each call, or the ask row would carry the bid's time.
        level.Time = CString(entry->BidTime);
        Book.ApplyQuoteReplyBid(level, participant, key);
        level.Time = CString(entry->AskTime);
        Book.ApplyQuoteReplyAsk(level, participant, key);
    }
    Frame->DataChanged = true;
    ResizePending = true;
    // Done after the loop, so the defaults are taken from the filled book and not once per item.
    if (global->Settings.LevelTwoLevelTwoBBO && BarFollowsBook())
        Frame->OrderEntryBar.ApplyPositionDefaults();
    return true;
}

// Tells whether book data may overwrite the order bar: not with a price lock, not with a hot key
// pending, and not when LevelTwoSymAcctChg is set, since the bar's content then comes from
// elsewhere.
bool CLevelTwoView::BarFollowsBook() const
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr && Frame != nullptr && Frame->OrderEntryBar.GetSafeHwnd() != nullptr
           && global->Settings.LevelTwoSymAcctChg == 0 && !PendingButtonHotKey.Set && !PendingGroupHotKey.Set
           && !PriceLock;
}

// The configured steps are converted for the symbol, so this has to run again for each new one.
// OnQuoteReply does so when the level 1 reply arrives.
void CLevelTwoView::SetPriceIncrements(const CString& symbol)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    const CSettings& s = global->Settings;
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    bar.PriceInc = global->CalcPriceForSymbol(symbol, s.PriceInc);
    bar.PriceIncLR = global->CalcPriceForSymbol(symbol, s.PriceIncLR);
    bar.PriceIncShift = global->CalcPriceForSymbol(symbol, s.PriceIncShift);
    bar.PriceIncLRShift = global->CalcPriceForSymbol(symbol, s.PriceIncLRShift);
    CPriceEdit& edit = bar.PriceControl.m_combo.m_edit;
    // A tick pilot symbol steps by 0.05 in the edit box. Only this plain step is replaced:
    // bar.PriceInc and the other three steps keep their configured values.
    edit.SetIncAmt(Frame->TickPilot ? 0.05 : bar.PriceInc);
    edit.SetIncAmtLR(bar.PriceIncLR);
    edit.SetShiftIncAmt(bar.PriceIncShift);
    edit.SetShiftIncAmtLR(bar.PriceIncLRShift);
}

void CLevelTwoView::SetQuantityUnit(const CString& symbol)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    const int lot = global->GetSymbolLotSizeAlt(symbol);
    // A known lot size sets unit, minimum and step alike: lot 10 gives 10 for the three. With lot
    // 0 and QtyInc 50, unit and minimum are 50 but the step is 100.
    bar.QtyUnit = lot > 0 ? lot : global->Settings.QtyInc;
    bar.QtyBox.SetMinAmt(bar.QtyUnit);
    bar.QtyBox.SetIncAmt(lot > 0 ? lot : 100);
}

void CLevelTwoView::UpdatePositionAccount(const CString& symbol)
{
    const CGlobal* global = CGlobal::Instance();
    SymbolPositions = global != nullptr ? global->Cache.FindTopPositionAccount(symbol) : CString();
}

// Sums the sizes at the level-th distinct price, counted from 0. Bids of 300 and 200 at 10.00 and
// 100 at 9.99 give 500 for level 0, 100 for level 1 and 0 for level 2. It relies on the lines
// being in price order, because a price that came back later would count as a new level.
int CLevelTwoView::GetSizeAtLevel(int level, bool bid) const
{
    const CLevelTwoBook::LineList& lines = bid ? Book.BidRows : Book.AskRows;
    int index = -1;
    L2Price previous = 0;
    int previousDecimals = 0;
    int sum = 0;
    POSITION pos = lines.GetHeadPosition();
    while (pos) {
        const CBidAskRow* row = lines.GetNext(pos)->Row;
        // Own orders shown in the book are not market size, so they neither add to a sum nor open
        // a level.
        if (row == nullptr || row->OwnOrder)
            continue;
        const L2Price price = bid ? Book.BidSortKey(*row) : row->Price;
        if (price <= 0)
            continue;
        // The first usable row opens level 0 without a comparison, as previous holds no price yet.
        // Prices are compared together with their decimals, so both are remembered.
        if (index < 0 || CompareLevelPrices(price, row->Decimals, previous, previousDecimals) != 0) {
            // Once the wanted level has been passed, no later row can belong to it.
            if (++index > level)
                break;
            previous = price;
            previousDecimals = row->Decimals;
        }
        if (index == level)
            sum = AddSizes(sum, row->Size);
    }
    return sum;
}

namespace {
constexpr int LondonMarketCode = 501;

// The market data record of a symbol on an exchange ("%s_%s"); null when
// the cache holds none.
CMdxInfo* MarketRecord(CGlobal& global, const CString& symbol, const CString& exchange)
{
    // Starts as null because a failed Lookup leaves it unchanged. For symbol ABC and exchange Q
    // the key is "ABC_Q".
    CMdxInfo* record = nullptr;
    global.Cache.m_mapMdxInfo.Lookup(symbol + L"_" + exchange, record);
    return record;
}
} // namespace

// The status bar's text is itself the state read here. A change to how that field is filled also
// changes whether HideBookDuplicates and FixCrossedBook run.
bool CLevelTwoView::MarketUnknown()
{
    return Frame != nullptr && Frame->StatusBar.FieldText(IDC_L2_STATUS_MARKET) == L"u";
}

bool CLevelTwoView::LondonMarket() const
{
    return QuoteRow != nullptr && QuoteRow->Quote != nullptr && QuoteRow->Quote->TradeCondition == LondonMarketCode;
}

void CLevelTwoView::HideBookDuplicates()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr || (global->StationCfg.Features & 0x40000) == 0 || MarketUnknown())
        return;
    const CString symbol = global->ApplyDefaultSuffix(Frame->BaseSymbol);
    const int n = symbol.GetLength();
    // Skips symbols ending in a dot and two capitals, such as ABC.DE; ABC.D has one letter after
    // the dot and goes on. The length test comes first so that the index n - 3 stays valid.
    if (n >= 4 && symbol[n - 3] == L'.' && iswupper(symbol[n - 2]) && iswupper(symbol[n - 1]))
        return;
    CLevelTwoBook::BookFlags flags;
    flags.Arca = BookArca;
    flags.Bats = BookBats;
    flags.Attn = BookAttn;
    flags.Noci = BookNoci;
    flags.Amex = BookAmex;
    flags.Nyse = BookNyse;
    flags.TotalView = TotalView;
    Book.HideBookDuplicates(flags);
}

// Runs only with the FixCross command line option, a known market and a symbol that is not
// Brazilian. A Canadian symbol also waits for its open, and a .LN symbol on the London market is
// left alone. For others the book is told whether the symbol has opened.
void CLevelTwoView::FixCrossedBook()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr || !global->CmdLine.FixCross || MarketUnknown() || IsBrazilian())
        return;
    const CQuoteInfo* quote = QuoteRow != nullptr ? QuoteRow->Quote : nullptr;
    const bool opened = quote != nullptr && quote->OpenPrice > 0;
    if (global->IsCanadianSymbol(Frame->BaseSymbol)) {
        if (!opened)
            return;
    } else if (QuoteRow != nullptr && QuoteRow->Symbol.GetLength() >= 3 && QuoteRow->Symbol.Right(3) == L".LN"
               && LondonMarket()) {
        return;
    }
    // The grids need new data only if the book really changed something.
    if (Book.FixCrossedBook(opened))
        Frame->DataChanged = true;
}

namespace {
// The indicative row of one side, unless the symbol has opened and the rows
// go at the open.
void IndicativeSide(CLevelTwoView& view, bool bid, double price, const CString& time)
{
    const CGlobal* global = CGlobal::Instance();
    const CQuoteInfo* quote = view.QuoteRow != nullptr ? view.QuoteRow->Quote : nullptr;
    const bool opened = quote != nullptr && quote->OpenPrice != 0.0;
    if (global == nullptr)
        return;
    // Before the open the indication is the BBO bar's price too.
    if (!opened && view.Frame != nullptr) {
        CBboDlgBar& bbo = view.Frame->BboBar;
        bbo.SetField(bid ? IDC_L2_BID_PRICE : IDC_L2_ASK_PRICE, global->FormatPriceEx(price, view.Precision));
        bid ? bbo.UpdateBidColour() : bbo.UpdateAskColour();
    }
    // Stands after the bar update, which happens only before the open; from here on only the book
    // row is at stake.
    if (opened && global->Settings.LevelTwoRmvWhenOpen)
        return;
    L2Price level = 0;
    // The side flag is inverted because RoundLevelPrice takes true for an ask, as in OnQuoteReply.
    // Both paths must round alike, or an indicative row would sit at another price than the quotes
    // beside it.
    if (!global->Settings.LevelTwoRoundBidAskPrice
        || !RoundLevelPrice(price, !bid, view.PriceScale, view.PriceUnscale, level))
        level = QuoteLevelPrice(price);
    view.Book.ApplyIndicativeRow(bid, level, time);
}

bool Entitled(const CGlobal& global, int entitlement)
{
    return LevelTwoEntitled(global.StationCfg, entitlement);
}
} // namespace

// Drops the old indications first and then goes only as far as the data allows: a quote record, a
// market data record, the entitlement, the display setting. Each missing one ends the method, with
// what was shown up to there left standing.
void CLevelTwoView::ShowIndicativeQuote()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr || QuoteRow == nullptr)
        return;
    // The bar gets no record first, since the returns below may leave without passing one and the
    // previous symbol's figures would then be kept.
    Frame->ExQuoteBar.ShowCurrentImbalance(nullptr);
    Frame->ExQuoteBar.ShowRegulatoryImbalance(nullptr);
    Frame->ExQuoteBar.ShowClearPrice(nullptr);
    QuoteItemQ = nullptr;
    QuoteRow->ClearIndicators();
    const CQuoteInfo* quote = QuoteRow->Quote;
    if (quote == nullptr)
        return;
    const CString exchange = global->GetRecordExchange(quote, false);
    CMdxInfo* record = MarketRecord(*global, Frame->BaseSymbol, exchange);
    QuoteRow->Mdx = record;
    QuoteItemQ = MarketRecord(*global, Frame->BaseSymbol, L"Q");
    if (record == nullptr || !Entitled(*global, record->MarketCode))
        return;
    Frame->ExQuoteBar.ShowCurrentImbalance(record);
    Frame->ExQuoteBar.ShowRegulatoryImbalance(record);
    Frame->ExQuoteBar.ShowClearPrice(record);
    if (!global->Settings.LevelTwoDisplayOpenBidAsk || IsBrazilian())
        return;
    Frame->DataChanged = true;
    QuoteRow->SetIndicatorsFromItem(*record);
    // The rows added below use the book's settings, so these are refreshed first.
    WireBook();
    // Each side stands alone: an opening price of 0 adds no row for that side, and the other may
    // still show.
    if (record->OpeningBid() > 0)
        IndicativeSide(*this, true, record->OpeningBid(), record->Time);
    if (record->OpeningAsk() > 0)
        IndicativeSide(*this, false, record->OpeningAsk(), record->Time);
}

// Updates the row from a live alert, where ShowIndicativeQuote starts from the cached record. The
// alert must be for the base symbol and from a source the station is entitled to.
void CLevelTwoView::ApplyExchangeAlert(const CAlert2Msg& alert)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr || QuoteRow == nullptr || QuoteRow->Quote == nullptr
        || !Entitled(*global, alert.SourceCode) || qel::AnsiToWide(alert.Sym) != Frame->BaseSymbol)
        return;
    const CString alertExchange = qel::AnsiToWide(alert.ExchangeCode());
    const CString symbol = qel::AnsiToWide(QuoteRow->Quote->Sym);
    // Done before the exchange check, so a Q alert can supply the missing Q record even when the
    // symbol's own exchange is another one and the alert goes no further.
    if (alertExchange == L"Q" && QuoteItemQ == nullptr)
        QuoteItemQ = MarketRecord(*global, symbol, L"Q");
    const CString exchange = global->GetRecordExchange(QuoteRow->Quote, false);
    if (alertExchange != exchange)
        return;
    // The record may have been absent from the cache when the quote arrived, so the lookup is
    // tried again. It can still be null.
    if (QuoteRow->Mdx == nullptr)
        QuoteRow->Mdx = MarketRecord(*global, symbol, exchange);
    Frame->DataChanged = true;
    QuoteRow->SetIndicatorsFromMsg(alert);
    // The imbalances the alert carries, and its clearing price.
    if ((alert.FlagBytes[0] & 0x03) != 0 || alert.FlagBytes[1] >= 64) {
        Frame->ExQuoteBar.ShowCurrentImbalance(QuoteRow->Mdx);
        Frame->ExQuoteBar.ShowRegulatoryImbalance(QuoteRow->Mdx);
    }
    if ((alert.PriceFlags & 0x08) != 0)
        Frame->ExQuoteBar.ShowClearPrice(QuoteRow->Mdx);
    if (!global->Settings.LevelTwoDisplayOpenBidAsk || IsBrazilian() || (alert.FlagBytes[0] & 0x20) == 0)
        return;
    WireBook();
    const CString time = qel::AnsiToWide(alert.TransactionTime);
    // The alert's low price serves as the bid and its high price as the ask. Each has its own
    // valid bit, so an alert may update just one side.
    if ((alert.PriceFlags & CAlert2Data::LowValid) != 0)
        IndicativeSide(*this, true, alert.LowPrice, time);
    if ((alert.PriceFlags & CAlert2Data::HighValid) != 0)
        IndicativeSide(*this, false, alert.HighPrice, time);
}

void CLevelTwoView::RemoveIndicativeRows()
{
    Book.RemoveIndicativeRows();
    EcnQuotesLoaded = true;
}
