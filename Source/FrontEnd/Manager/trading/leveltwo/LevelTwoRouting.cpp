// The Level 2 frame's side of the window protocol: what it registers for,
// the quote and book requests of its symbol, and the routing of every
// pushed message and reply to the book, the bars and the order entry.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/marketdata/EtbRequests.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/ticket/LevelThemes.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"

#include <cmath>

namespace {
// Bit 24 of the permitted exchanges: the Nasdaq book.
constexpr int TotalViewEntitlement = 24;
constexpr unsigned CurrencyRight = 0x8000; // Features2

// Ties a switch of the view, held as a pointer to member, to the object name and origin that
// Subscribe puts in the book request for it.
struct ExchangeBook {
    bool CLevelTwoView::*flag;
    const char* object;
    const char* origin;
};
// Subscribe walks this table in order. It recognises the TotalView row by comparing its member
// pointer, since that row also needs an exchange right besides its switch.
const ExchangeBook ExchangeBooks[] = {
    {&CLevelTwoView::BookArca, "-BOOKARCA-", "ARB"}, {&CLevelTwoView::BookAttn, "-BOOKATTN-", "ATB"},
    {&CLevelTwoView::BookNoci, "-BOOKNOCI-", "NOB"}, {&CLevelTwoView::BookNyse, "-BOOKNYSE-", "NYB"},
    {&CLevelTwoView::BookAmex, "-BOOKAMEX-", "AXB"}, {&CLevelTwoView::BookBats, "-BOOKBATS-", "BAB"},
    {&CLevelTwoView::TotalView, "-TOTALVIEW-", "NSDQ"},
};

// Ends with a point and two capitals (".TO"), at least four characters.
bool HasExchangeSuffix(const CString& symbol)
{
    // The length test runs first and keeps the indices from going negative. "RY.TO" has n = 5, so
    // the point is looked for at index 2 and the capitals at 3 and 4; ".TO" alone has n = 3 and
    // fails.
    const int n = symbol.GetLength();
    return n >= 4 && symbol[n - 3] == L'.' && symbol[n - 2] >= L'A' && symbol[n - 2] <= L'Z' && symbol[n - 1] >= L'A'
           && symbol[n - 1] <= L'Z';
}
} // namespace

// An entitlement of 127 passes without a look at the station's rights; any other value is put to
// GetExchangeAccess.
bool LevelTwoEntitled(const CStationCfg& station, int entitlement)
{
    return entitlement == 127 || station.GetExchangeAccess(entitlement);
}

// The symbol must stand between two spaces, so "T" is found in "Bought T at" but not in "Bought TX
// at". An empty symbol is refused first, as it would otherwise match any double space.
bool LogLineNamesSymbol(const CString& text, const CString& symbol)
{
    return !symbol.IsEmpty() && text.Find(L" " + symbol + L" ") >= 0;
}

// Only trades of subtype 'N' take the colour of their side; the rest are shown in the plain log
// colour.
COLORREF TradeLogColour(char subType, char side)
{
    return subType == 'N' ? qel::levelthemes::SideTextColour(side, CLevelTwoFrame::LogColour) : CLevelTwoFrame::LogColour;
}

// ------------------------------------------------------------ registering

void CLevelTwoFrame::RegisterTypes()
{
    if (m_global == nullptr)
        return;
    // One message object serves two registrations: first the account names with the order,
    // position and log types, then the "-ALERT-" object with the alert types.
    CRegisterMsg msg;
    msg.Registering = true;
    POSITION pos = m_global->Cache.m_mapAccounts.GetStartPosition();
    while (pos) {
        CString name;
        CAcctItem* account = nullptr;
        m_global->Cache.m_mapAccounts.GetNextAssoc(pos, name, account);
        if (!name.IsEmpty())
            msg.AddObject(qel::WideToAnsi(name));
    }
    for (MsgTypes type : {MsgTypes::LogMsg, MsgTypes::PositionMsg, MsgTypes::OrderIdMsg, MsgTypes::OrderUpdateMsg,
                          MsgTypes::TradeUpdateMsg})
        msg.AddMsgType(type);
    m_global->Services.SendRegistration(&msg, this, false);
    // Emptied between the two sends, so that the account names and their message types don't go
    // out again with the alert registration.
    msg.Clear();
    msg.AddObject("-ALERT-");
    for (MsgTypes type : {MsgTypes::Alert2Msg, MsgTypes::NasdaqAlertMsg, MsgTypes::BovespaAlertMsg,
                          MsgTypes::TmxAlertMsg, MsgTypes::ArcaAlertMsg})
        msg.AddMsgType(type);
    m_global->Services.SendRegistration(&msg, this, false);
}

// Asks for the window's data again with the cache ruled out as the source of the level 1 answer.
void CLevelTwoFrame::RefreshData()
{
    PrefillEnabled = false;
    RequestData(false);
}

// QuoteReplySeen decides the path. Until a first quote reply has come, the view chooses the
// symbol, the initial one before the saved one; afterwards the symbol already in the quote row is
// subscribed again.
void CLevelTwoFrame::RequestData(bool answerFromCache)
{
    if (View == nullptr)
        return;
    if (QuoteReplySeen) {
        if (View->QuoteRow != nullptr)
            Subscribe(View->QuoteRow->Symbol, true, answerFromCache);
        return;
    }
    if (!InitialSymbol.IsEmpty())
        View->ShowInitialSymbol();
    else
        View->RestoreSavedSymbol();
}

// Sends the same set of requests to register or to unregister a symbol: level 1 for each symbol,
// then either the Brazilian book or level 2 and the exchange books. Callers that switch rights or
// symbols unregister with false before registering with true, as OnStationConfigMsg does.
void CLevelTwoFrame::Subscribe(const CString& symbolText, bool registering, bool answerFromCache)
{
    CString symbol = symbolText;
    symbol.Trim();
    if (symbol.IsEmpty() || m_global == nullptr || View == nullptr)
        return;
    if (m_global->MainFrame != nullptr)
        m_global->MainFrame->SetWindowMenuText(this, _T("Level II - ") + symbol);
    // A futures symbol sends no requests from here. DataArrived empties the book at once, and
    // BaseSymbol, the quote row and the timer are left as they were.
    if (registering && m_global->ParseFuturesSymbol(m_global->ApplyDefaultSuffix(symbol), false)) {
        DataArrived();
        return;
    }
    CString base, exchange;
    m_global->SplitSymbolExchange(symbol, base, exchange);
    // Set before any request goes out: the reply handlers compare incoming symbols with
    // BaseSymbol, and the first matching reply must find AwaitingFirstData set so that it clears
    // the old book.
    if (registering) {
        View->QuoteRow->Symbol = symbol;
        BaseSymbol = base;
        View->EcnQuotesLoaded = false;
        AwaitingFirstData = true;
    }
    const CStringA baseA = qel::WideToAnsi(base);
    const bool totalView = m_global->StationCfg.GetExchangeAccess(TotalViewEntitlement);

    // Level 1 is requested for every symbol that gets this far, whatever the view's switches say.
    // The snapshot is wanted only when registering.
    CQuoteRqstMsg level1;
    level1.Level = 1;
    level1.Registering = registering;
    level1.SnapQuote = registering;
    level1.FundamentalData = 1;
    level1.AddSym(baseA.GetString(), qel::WideToAnsi(exchange).GetString());
    level1.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&level1, this, answerFromCache);

    // Builds one book request from the captured symbol and direction. The frame's id travels as
    // the source thread id, as it does in the quote requests.
    auto book = [&](const char* object, const char* origin, int kind) {
        CBookRqstMsg request;
        request.Object = object;
        request.Origin = origin;
        request.Sym = baseA;
        request.SnapQuote = registering;
        request.Registering = registering ? 1 : 0;
        request.DisplayType = kind;
        request.SourceThreadId = GetFrameId();
        m_global->Services.RegisterBook(&request, this);
    };

    // A Brazilian symbol has this one book and neither level 2 quotes nor the exchange books
    // below.
    if (m_global->IsBrazilSymbol(base)) {
        book("-BOOKBMFB-", "BMFB", 4);
    } else {
        // Unregistering ignores ShowLevel2: the switch may have been turned off since the symbol
        // was registered, and the request would then stay in force.
        if (!registering || View->ShowLevel2) {
            auto level2 = [&](const CString& sym) {
                CQuoteRqstMsg request;
                request.Level = 2;
                request.Registering = registering;
                request.SnapQuote = registering;
                if (totalView)
                    request.SpecialInst = CQuoteRqstMsg::SpecialInstR;
                request.AddSym(qel::WideToAnsi(sym).GetString(), "2");
                request.SourceThreadId = GetFrameId();
                m_global->Services.RequestQuotes(&request, this, false);
            };
            level2(base);
            // A ".TV" symbol also gets the quotes of its ".TO" twin: "ABC.TV" loses its last
            // letter to give "ABC.T", and the added "O" makes "ABC.TO". OnQuoteMsg then accepts
            // level 2 quotes of either symbol into the same book.
            if (base.GetLength() >= 4 && base.Right(3) == L".TV") {
                CompanionSymbol = base.Left(base.GetLength() - 1) + L"O";
                level2(CompanionSymbol);
            }
        }
        // The suffix test is made on the symbol with its default suffix applied, so a symbol typed
        // without one can still be kept from the exchange books.
        if (!HasExchangeSuffix(m_global->ApplyDefaultSuffix(symbol))) {
            for (const ExchangeBook& entry : ExchangeBooks) {
                const bool isTotalView = entry.flag == &CLevelTwoView::TotalView;
                // When registering, a book needs its switch on, and TotalView needs the exchange
                // right as well. When unregistering nothing is skipped, so a book switched off in
                // the meantime is released too.
                if (registering && !(View->*entry.flag && (!isTotalView || totalView)))
                    continue;
                book(entry.object, entry.origin, 0);
            }
        }
    }
    // With BaseSymbol empty, the book, trade and log handlers drop whatever still arrives for the
    // old symbol. The quote pointer is let go along with the registration.
    if (!registering) {
        BaseSymbol.Empty();
        CompanionSymbol.Empty();
        View->QuoteRow->Quote = nullptr;
    } else if (GetSafeHwnd() != nullptr) {
        // One second, counted from the requests; DataArrived stops the timer when the first data
        // comes sooner.
        SetTimer(DataTimer, 1000, nullptr);
    }
    UpdateTitle(CString());
}

// Clears away the previous symbol's rows once, when the new symbol's first data comes. It must run
// before that data is put in the book, or it would wipe the new rows too.
void CLevelTwoFrame::DataArrived()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(DataTimer);
    // Cleared here so that later replies for the same symbol add to the book instead of emptying
    // it again.
    AwaitingFirstData = false;
    if (View == nullptr)
        return;
    // The shown symbol decides: a futures symbol arrives here before
    // BaseSymbol is taken.
    const bool brazilian = m_global != nullptr && m_global->Settings.LevelTwoFullBrazil && View->QuoteRow != nullptr
                           && m_global->IsBrazilSymbol(View->QuoteRow->Symbol);
    // The grids are rebuilt whole for a Brazilian symbol under its full-book setting, or once
    // either side has more than 51 rows; otherwise the book is emptied and the rows detached.
    if (brazilian || View->BidGrid.GetRowCount() > 51 || View->AskGrid.GetRowCount() > 51) {
        View->ResetGrids();
    } else {
        View->ClearBook(false);
        View->DetachGridRows();
    }
    View->ReloadOpenOrders();
    View->ShowIndicativeQuote();
}

// ------------------------------------------------------------ order entry

void CLevelTwoFrame::SetOrderSymbolAccount(const CString& symbol, const CString& account, bool refill)
{
    // Holds for this one call: it is put back to true further down, after the refill has been
    // decided.
    OrderFillOnChange = refill;
    CString base, exchange;
    if (m_global != nullptr)
        m_global->SplitSymbolExchange(symbol, base, exchange);
    else
        base = symbol;
    OrderSymbol = base;
    // A missing account is kept as a single space, so OrderAccount isn't empty after this call.
    // The title still gets the account as it was passed.
    OrderAccount = account.IsEmpty() ? CString(L" ") : account;
    // Zero unless the cache holds a position for this account, symbol and instrument. The
    // instrument is taken from the shown quote and is 0 while there is none.
    OrderPosition = 0;
    if (m_global != nullptr) {
        const char instrument = View != nullptr && View->QuoteRow != nullptr && View->QuoteRow->Quote != nullptr
                                    ? View->QuoteRow->Quote->Instrument
                                    : 0;
        if (const CPositionItemEx* position =
                static_cast<const CBaseCache&>(m_global->Cache)
                    .FindPosition(OrderAccount, qel::WideToAnsi(OrderSymbol), instrument))
            OrderPosition = position->Position;
    }
    // The entry bar is refilled only if the caller asked for it, the setting is 0 or the entry was
    // cleared, and the price isn't locked. A locked price is kept even after a clear.
    if (OrderFillOnChange && m_global != nullptr
        && (m_global->Settings.LevelTwoSymAcctChg == 0 || OrderEntryCleared) && View != nullptr && !View->PriceLock
        && OrderEntryBar.GetSafeHwnd() != nullptr)
        OrderEntryBar.ApplyPositionDefaults();
    OrderFillOnChange = true;
    OrderEntryCleared = false;
    UpdateTitle(account);
    StatusBar.ShowPosition();
    // The request resets EasyToBorrow, so the status bar drawn next doesn't show the previous
    // symbol's answer while the reply is on its way.
    RequestEtbInfo();
    StatusBar.ShowEtb();
}

// The flag is cleared before the checks, so each early return leaves it false. No request goes out
// for an empty account, for "*" or for an empty symbol.
void CLevelTwoFrame::RequestEtbInfo()
{
    EasyToBorrow = false;
    if (m_global == nullptr || OrderAccount.IsEmpty() || OrderAccount == L"*" || OrderSymbol.IsEmpty())
        return;
    // Only an account of the program's accounts is asked about.
    CAcctItem* known = nullptr;
    if (!m_global->Cache.m_mapAccounts.Lookup(OrderAccount, known))
        return;
    SendEtbInfoRequest(*m_global, OrderAccount, OrderSymbol, GetFrameId());
}

// Takes a position message only if it is for the order's account and symbol and that symbol is
// also the one shown. Returns true only when the number really changed, which OnPositionMsg uses
// to decide on a refill.
bool CLevelTwoFrame::UpdateOrderPosition(const CPositionMsg& position)
{
    if (qel::AnsiToWide(position.Acct) != OrderAccount || qel::AnsiToWide(position.Sym) != OrderSymbol
        || OrderSymbol != BaseSymbol)
        return false;
    // Opening position plus bought less sold: 100 + 300 - 500 gives -100, a short position. The
    // first term is widened so that the sum is made in 64 bits, and the result is then clamped to
    // the int range.
    const long long value =
        static_cast<long long>(position.OpeningPosition) + position.SharesBot - position.SharesSld;
    const int clamped = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    if (clamped == OrderPosition)
        return false;
    OrderPosition = clamped;
    StatusBar.ShowPosition();
    return true;
}

// The sign is told by the wording, so a short position is shown as a positive number: -200 is
// formatted as 200. INT_MIN has no positive counterpart in an int and is shown as INT_MAX.
CString CLevelTwoFrame::PositionText(int position)
{
    CString text;
    if (position > 0)
        text.Format(LoadResString(IDS_L2_LONG_POSITION), position);
    else if (position < 0)
        text.Format(LoadResString(IDS_L2_SHORT_POSITION), position == INT_MIN ? INT_MAX : -position);
    else
        text = LoadResString(IDS_L2_FLAT_POSITION);
    return text;
}

// The line and its colour are kept in the frame as well as shown in the status bar.
void CLevelTwoFrame::ShowLogLine(const CString& text, COLORREF colour)
{
    LogLine = text;
    LogLineColour = colour;
    StatusBar.SetLogMessage(text, colour);
}

// ------------------------------------------------------------ pushed

void CLevelTwoFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    if (msg == nullptr || View == nullptr)
        return;
    // Each case checks the real class with dynamic_cast, so a message whose type and class
    // disagree is dropped. DataChanged is raised here for quotes, books and station changes; for
    // orders OnOrderUpdateMsg raises it, once the symbol has matched.
    switch (msg->MsgType) {
    case MsgTypes::QuoteMsg:
        DataChanged = true;
        if (auto* quote = dynamic_cast<CQuoteMsg*>(msg))
            OnQuoteMsg(*quote);
        break;
    case MsgTypes::QuoteStatusMsg:
        DataChanged = true;
        // Only a source going down matters: the rows under its id leave the book. A source coming
        // up changes nothing here, and its rows return with its next data.
        if (auto* status = dynamic_cast<CQuoteStatusMsg*>(msg); status != nullptr && !status->IsQuoteUp)
            View->Book.RemoveBookRows(qel::AnsiToWide(status->QuoteId));
        break;
    case MsgTypes::BookSnapUpdateMsg:
        DataChanged = true;
        if (auto* snapshot = dynamic_cast<CBookRplyMsg*>(msg))
            OnBookSnapUpdateMsg(*snapshot);
        break;
    case MsgTypes::OrderUpdateMsg:
        if (auto* update = dynamic_cast<COrderUpdateMsg*>(msg))
            OnOrderUpdateMsg(*update, record);
        break;
    case MsgTypes::TradeUpdateMsg:
        if (auto* trade = dynamic_cast<CTradeUpdateMsg*>(msg))
            OnTradeUpdateMsg(*trade);
        break;
    case MsgTypes::LogMsg:
        if (auto* log = dynamic_cast<CLogMsg*>(msg))
            OnLogMsg(*log);
        break;
    case MsgTypes::OrderIdMsg:
        if (auto* ids = dynamic_cast<COrderIdMsg*>(msg))
            OnOrderIdMsg(*ids);
        break;
    case MsgTypes::PositionMsg:
        if (auto* position = dynamic_cast<CPositionMsg*>(msg))
            OnPositionMsg(*position);
        break;
    case MsgTypes::BookUpdateMsg:
        DataChanged = true;
        if (auto* book = dynamic_cast<CBookUpdateMsg*>(msg))
            OnBookUpdateMsg(*book);
        break;
    case MsgTypes::StationConfigMsg:
        DataChanged = true;
        OnStationConfigMsg();
        break;
    // The five alert types share one path through the common CAlert2Msg class.
    case MsgTypes::Alert2Msg:
    case MsgTypes::NasdaqAlertMsg:
    case MsgTypes::BovespaAlertMsg:
    case MsgTypes::TmxAlertMsg:
    case MsgTypes::ArcaAlertMsg:
        if (auto* alert = dynamic_cast<CAlert2Msg*>(msg))
            View->ApplyExchangeAlert(*alert);
        break;
    default: break;
    }
}

// The quote's own text wins; the name of its exchange stands in when the text is empty and a
// source is given. The result may still be empty, and OnQuoteMsg then drops the quote.
CString CLevelTwoFrame::ParticipantName(const CQuoteMsg& quote) const
{
    CString name = qel::AnsiToWide(quote.Text1);
    if (name.IsEmpty() && m_global != nullptr && quote.QuoteSource != 0)
        name = GetExchangeName(quote.QuoteSource, 'E');
    return name;
}

// With the filter off everyone passes. Otherwise the list works either way: with "ABCD" listed, an
// excluding filter drops ABCD and passes the others, while an including one passes ABCD alone. An
// including filter with an empty list passes nobody.
bool CLevelTwoFrame::PassesMakerFilter(const CString& participant) const
{
    if (View == nullptr || !View->SelectEcns)
        return true;
    void* found = nullptr;
    const bool listed = View->FilterEcns.Lookup(participant, found) != FALSE;
    return View->FilterExcludes ? !listed : listed;
}

void CLevelTwoFrame::OnQuoteMsg(CQuoteMsg& quote)
{
    // The pointer is good only while the message is being handled. The local object's destructor
    // sets it back to null on every return path below.
    CurrentQuoteMsg = &quote;
    struct Reset {
        CBaseMsg*& current;
        ~Reset() { current = nullptr; }
    } reset{CurrentQuoteMsg};
    if (m_global == nullptr || !LevelTwoEntitled(m_global->StationCfg, quote.ExchangeId))
        return;
    // A level 1 quote only raises flags here; its prices aren't read in this method. Bit 0 of the
    // trade flags raises a flag of its own.
    if (quote.Level == 1) {
        LevelOneChanged = true;
        if ((quote.TradeFlags & 1) != 0)
            LevelOneQuoteFlag = true;
        return;
    }
    if (quote.Level != 2 || !View->ShowLevel2)
        return;
    const CString symbol = qel::AnsiToWide(quote.Sym);
    if (symbol.IsEmpty() || (symbol != BaseSymbol && symbol != CompanionSymbol))
        return;
    const CString participant = ParticipantName(quote);
    if (participant.IsEmpty() || participant.GetLength() > MaxParticipant || !PassesMakerFilter(participant))
        return;
    // The work record is a reused member, so it is filled from the quote first and the
    // participant, key and prices are written over it afterwards.
    QuoteWork.SetFromQuote(quote);
    QuoteWork.ParticipantId = participant;
    if (QuoteWork.QuoteKey.IsEmpty())
        QuoteWork.QuoteKey = participant;
    const int scale = View->PriceScale, unscale = View->PriceUnscale;
    const bool round = m_global->Settings.LevelTwoRoundBidAskPrice;
    // RoundLevelPrice says whether it produced a price. If rounding is off or it returns false,
    // the unrounded price is used, so both sides get a price in any case. The second argument is
    // false for the bid and true for the ask.
    if (!round || !RoundLevelPrice(quote.BidPrice, false, scale, unscale, QuoteWork.BidPrice))
        QuoteWork.BidPrice = QuoteLevelPrice(quote.BidPrice);
    if (!round || !RoundLevelPrice(quote.AskPrice, true, scale, unscale, QuoteWork.AskPrice))
        QuoteWork.AskPrice = QuoteLevelPrice(quote.AskPrice);
    // The book is wired to the view before anything is applied to it; the other handlers that
    // apply data keep the same order.
    View->WireBook();
    // One quote carries both sides, so both are applied under the same participant.
    View->Book.ApplyQuoteBid(QuoteWork, participant);
    View->Book.ApplyQuoteAsk(QuoteWork, participant);
}

void CLevelTwoFrame::OnBookUpdateMsg(CBookUpdateMsg& update)
{
    // Held for the length of this call only, in the same way as the quote message in OnQuoteMsg.
    CurrentBookMsg = &update;
    struct Reset {
        CBaseMsg*& current;
        ~Reset() { current = nullptr; }
    } reset{CurrentBookMsg};
    // Book updates are not put to the entitlement test: their entitlement
    // byte only marks the Nasdaq book's rows (24).
    if (m_global == nullptr || BaseSymbol.IsEmpty() || qel::AnsiToWide(update.Sym) != BaseSymbol)
        return;
    // The new code is written into the message itself, before the length and filter tests and
    // before BookWork is filled. A maker filter must therefore list "EAB" or "EXB", not the code
    // that arrived.
    if (update.Origin == "ATB")
        update.Origin = "EAB";
    else if (update.Origin == "NOB")
        update.Origin = "EXB";
    if (update.Origin.GetLength() > MaxParticipant)
        return;
    // The maker filter isn't applied to Brazilian books.
    if (View->SelectEcns && !View->IsBrazilian() && !PassesMakerFilter(qel::AnsiToWide(update.Origin)))
        return;
    BookWork.SetFromBookUpdate(update, true);
    // The level starts at the exact price and is replaced only if rounding succeeds. Price itself
    // stays exact, and rows of kind 4 aren't rounded at all.
    BookWork.LevelPrice = BookWork.Price;
    if (m_global->Settings.LevelTwoRoundBidAskPrice && BookWork.BookKind != 4) {
        L2Price rounded = 0;
        if (RoundLevelPrice(update.Price, update.Side == 'S', View->PriceScale, View->PriceUnscale, rounded))
            BookWork.LevelPrice = rounded;
    }
    View->WireBook();
    const bool ask = update.Side == 'S';
    const bool entitled24 = update.ExchangeId == TotalViewEntitlement;
    CLevelTwoBook& book = View->Book;
    // The kind selects how the book merges the row, and 'S' selects the ask side. Kinds other than
    // 0, 1 and 4 are ignored.
    switch (BookWork.BookKind) {
    case 0:
        ask ? book.ApplyLevelUpdateAsk(BookWork, entitled24) : book.ApplyLevelUpdateBid(BookWork, entitled24);
        break;
    case 1:
        ask ? book.ApplyParticipantUpdateAsk(BookWork, entitled24)
            : book.ApplyParticipantUpdateBid(BookWork, entitled24);
        break;
    case 4: ask ? book.ApplyOrderBookUpdateAsk(BookWork) : book.ApplyOrderBookUpdateBid(BookWork); break;
    default: break;
    }
}

void CLevelTwoFrame::OnOrderUpdateMsg(COrderUpdateMsg& update, LPARAM record)
{
    // Orders of the two kinds flagged in their second flag word are not
    // the window's.
    const auto* order = reinterpret_cast<const COrderUpdateItem*>(record);
    if (order != nullptr && (HasOrderFlags2Bit4(order) || HasOrderFlags2Bit23(order)))
        return;
    // The desk bar is told before the symbol test, so it also hears of orders in symbols this
    // window isn't showing.
    DeskBar.OnDeskOrderUpdate(update, order);
    if (BaseSymbol.IsEmpty() || qel::AnsiToWide(update.Sym) != BaseSymbol)
        return;
    DataChanged = true;
    OpenOrdersBar.OnOrderUpdate(update, reinterpret_cast<COrderUpdateItem*>(record));
    // Updates of subtype 'C' still reach the open orders but leave no line in the status bar, as
    // with trades and log messages.
    if (!update.LogMsg.IsEmpty() && update.SubType != 'C')
        ShowLogLine(qel::AnsiToWide(update.LogMsg), LogColour);
}

// Trades only supply the status bar's log line here; position changes come in by OnPositionMsg.
void CLevelTwoFrame::OnTradeUpdateMsg(CTradeUpdateMsg& trade)
{
    if (BaseSymbol.IsEmpty() || qel::AnsiToWide(trade.Sym) != BaseSymbol || trade.LogMsg.IsEmpty()
        || trade.SubType == 'C')
        return;
    ShowLogLine(qel::AnsiToWide(trade.LogMsg), TradeLogColour(trade.SubType, trade.Side));
}

// The line is matched to the window by looking for the shown symbol in its text.
void CLevelTwoFrame::OnLogMsg(CLogMsg& log)
{
    if (BaseSymbol.IsEmpty() || log.SubType == 'C')
        return;
    const CString text = qel::AnsiToWide(log.LogMsg);
    if (!LogLineNamesSymbol(text, BaseSymbol))
        return;
    // Bit 0 of the flags picks the other colour. A COLORREF has red in its lowest byte, so this is
    // red 196, green 98, blue 0.
    ShowLogLine(text, (log.Flags & 1) != 0 ? 0x0062C4 : LogColour);
}

void CLevelTwoFrame::OnPositionMsg(CPositionMsg& position)
{
    const bool changed = UpdateOrderPosition(position);
    // The bar is refilled only when the position really changed, the setting is 0, the window
    // isn't in desk mode and the price isn't locked. An unchanged position must not overwrite what
    // the trader has typed.
    if (changed && m_global != nullptr && m_global->Settings.LevelTwoPosChg == 0 && !DeskMode && View != nullptr
        && !View->PriceLock && OrderEntryBar.GetSafeHwnd() != nullptr)
        OrderEntryBar.ApplyPositionDefaults();
    StatusBar.ShowPosition();
}

// Refills the lists that depend on the station's rights, then unregisters and registers the symbol
// again so that the books are chosen by the new rights.
void CLevelTwoFrame::OnStationConfigMsg()
{
    if (View == nullptr || View->QuoteRow == nullptr)
        return;
    // The station's rights may have changed: the lists they filter again.
    if (OrderEntryBar.GetSafeHwnd() != nullptr) {
        OrderEntryBar.FillDestinations(CString());
        OrderEntryBar.FillPrices();
        OrderEntryBar.FillTifs();
        if (CComboBox& currency = OrderEntryBar.CurrencyBox; currency.GetSafeHwnd() != nullptr) {
            // Without the right the box is disabled and its selection removed, so that a currency
            // chosen earlier doesn't remain.
            const bool granted = m_global != nullptr && (m_global->StationCfg.Features2 & CurrencyRight) != 0;
            currency.EnableWindow(granted);
            if (!granted)
                currency.SetCurSel(-1);
        }
    }
    // A copy, because Subscribe writes to the quote row that holds the original.
    const CString symbol = View->QuoteRow->Symbol;
    Subscribe(symbol, false, true);
    View->PrevBidSize = View->PrevAskSize = 0;
    // Starts from flat again; the next position message for this account and symbol sets the
    // number and counts as a change unless it is 0.
    OrderPosition = 0;
    if (StatusBar.GetSafeHwnd() != nullptr) {
        StatusBar.SetField(IDC_L2_STATUS_MARKET, CString());
        StatusBar.DrawField(IDC_L2_STATUS_MARKET);
    }
    Subscribe(symbol, true, true);
}

// ------------------------------------------------------------ replies

void CLevelTwoFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || View == nullptr)
        return;
    // Raised for every reply, including types that the switch below doesn't handle.
    DataChanged = true;
    LevelOneChanged = true;
    switch (reply->MsgType) {
    case MsgTypes::QuoteRplyMsg:
        if (auto* quotes = dynamic_cast<CQuoteRplyMsg*>(reply))
            OnQuoteRplyMsg(*quotes);
        break;
    case MsgTypes::BookRplyMsg:
        if (auto* book = dynamic_cast<CBookRplyMsg*>(reply))
            OnBookRplyMsg(*book);
        break;
    case MsgTypes::EtbInfoRplyMsg:
        if (auto* etb = dynamic_cast<CGeneralMsg*>(reply))
            OnEtbInfoRplyMsg(*etb);
        break;
    case MsgTypes::StationListRplyMsg:
        if (auto* stations = dynamic_cast<CStationListRplyMsg*>(reply))
            OnStationListRplyMsg(*stations);
        break;
    default: break;
    }
}

void CLevelTwoFrame::OnQuoteRplyMsg(CQuoteRplyMsg& reply)
{
    // From now on RequestData subscribes the row's symbol again instead of asking the view for a
    // first one.
    QuoteReplySeen = true;
    const CQuoteItem* first = reply.GetFirstQuoteItem();
    const CString symbol = first != nullptr ? qel::AnsiToWide(first->Sym) : CString();
    // Only a level 2 reply for the window's symbol or its companion ends the wait, and it does so
    // before the view takes the reply's rows.
    if (AwaitingFirstData && reply.Level == 2 && !symbol.IsEmpty()
        && (symbol == BaseSymbol || symbol == CompanionSymbol))
        DataArrived();
    const bool taken = View->OnQuoteReply(reply);
    // Level 2 replies end with a check for a crossed book. Only a level 1 reply that the view
    // accepted goes on to release an action waiting for its symbol.
    if (reply.Level != 1) {
        View->FixCrossedBook();
        return;
    }
    if (!taken)
        return;
    RunPendingAction(symbol);
}

// The first order's instrument stands for the whole list: a list starting with anything but 'E' is
// ignored, while an empty one still reloads the orders.
void CLevelTwoFrame::OnOrderListReply(CBaseMsg* reply)
{
    const auto* orders = dynamic_cast<const COrderListRplyMsg*>(reply);
    const COrderUpdateItem* first = orders != nullptr ? orders->GetFirstOrderUpdateItem() : nullptr;
    if (reply == nullptr || (first != nullptr && first->Instrument != 'E'))
        return;
    if (View != nullptr)
        View->ReloadOpenOrders();
    FindDeskOrder();
}

void CLevelTwoFrame::OnLoggedIn()
{
    if (View != nullptr) {
        View->ReloadOpenOrders();
        View->ApplyOrderSymbolAccount(false);
    }
    FindDeskOrder();
}

// The order pointer is dropped and its id kept, so that FindDeskOrder can look the order up again
// once the orders are back in the cache.
void CLevelTwoFrame::OnAccountsUpdated()
{
    OpenOrdersBar.ForgetOrders();
    if (DeskOrder == nullptr)
        return;
    DeskOrderId = DeskOrder->RecordId;
    DeskOrder = nullptr;
}

// The cache is keyed by the id as decimal text, so 1234 is looked up as "1234". An order that
// isn't there leaves DeskOrder null with its id kept for a later try; ids of 0 or less mean no
// order.
void CLevelTwoFrame::FindDeskOrder()
{
    if (DeskOrderId <= 0 || m_global == nullptr)
        return;
    CString key;
    key.Format(L"%d", DeskOrderId);
    COrderUpdateItem* order = nullptr;
    DeskOrder = m_global->Cache.m_mapDeskOrders.Lookup(key, order) ? order : nullptr;
}

void CLevelTwoFrame::OnStationListRplyMsg(CStationListRplyMsg& reply)
{
    auto* box = OrderEntryBar.GetSafeHwnd() != nullptr
                    ? static_cast<CComboBox*>(OrderEntryBar.GetDlgItem(IDC_L2_STATION))
                    : nullptr;
    if (box != nullptr) {
        box->ResetContent();
        // An empty first entry lets the trader choose no station; stations without a name are left
        // out.
        box->AddString(CString());
        for (const CStationItem* item = reply.GetFirstStationItem(); item != nullptr;
             item = reply.GetNextStationItem())
            if (!item->Station.IsEmpty())
                box->AddString(qel::AnsiToWide(item->Station));
    }
    // Set even when there is no box to fill.
    StationListLoaded = true;
}

void CLevelTwoFrame::OnBookRplyMsg(CBookRplyMsg& reply)
{
    if (m_global == nullptr || BaseSymbol.IsEmpty() || qel::AnsiToWide(reply.Sym) != BaseSymbol)
        return;
    // Stands before the entitlement test, so a reply the station isn't entitled to still ends the
    // wait and clears the previous symbol's rows.
    if (AwaitingFirstData)
        DataArrived();
    if (!LevelTwoEntitled(m_global->StationCfg, reply.QuoteEntitlement0))
        return;
    View->WireBook();
    View->Book.ApplyBookReply(reply);
    View->ResizePending = true;
    View->FixCrossedBook();
    // Comes last, since the bar's prices may be taken from the book that has just been filled and
    // uncrossed.
    RefillBarFromBooks();
}

// Callers must have checked m_global and View, as both are used here without a test. The bar is
// refilled only with both settings on and the bar following the book.
void CLevelTwoFrame::RefillBarFromBooks()
{
    const CSettings& settings = m_global->Settings;
    if (settings.LevelTwoLevelTwoBBO && settings.LevelTwoBboWithBooks && View->BarFollowsBook())
        OrderEntryBar.ApplyPositionDefaults();
}

void CLevelTwoFrame::OnBookSnapUpdateMsg(CBookRplyMsg& snapshot)
{
    if (m_global == nullptr || BaseSymbol.IsEmpty() || qel::AnsiToWide(snapshot.Sym) != BaseSymbol)
        return;
    if (AwaitingFirstData)
        DataArrived();
    if (!LevelTwoEntitled(m_global->StationCfg, snapshot.QuoteEntitlement0))
        return;
    View->WireBook();
    // The snapshot replaces its origin's rows: they are removed first, so a row missing from the
    // snapshot doesn't linger. Rows of other origins stay.
    View->Book.RemoveBookRows(qel::AnsiToWide(snapshot.Origin));
    View->Book.ApplyBookSnapUpdate(snapshot);
    View->ResizePending = true;
    RefillBarFromBooks();
}

// Runs at most one waiting action per call, looking at the button hot key, then the group hot key,
// then the frame's own action. The first one set decides: if it waits for another symbol, the
// method returns false without looking at the rest.
bool CLevelTwoFrame::RunPendingAction(const CString& symbol)
{
    CPendingAction* actions[] = {&View->PendingButtonHotKey, &View->PendingGroupHotKey, &View->PendingFrameAction};
    for (CPendingAction* action : actions) {
        if (!action->Set)
            continue;
        CString base = action->Symbol, exchange;
        if (m_global != nullptr)
            m_global->SplitSymbolExchange(action->Symbol, base, exchange);
        if (symbol.IsEmpty() || base != symbol)
            return false;
        // Cleared before the action runs, so that a reply handled during it can't start the same
        // action twice.
        action->Set = false;
        if (action == &View->PendingFrameAction)
            SendAfterSymbol();
        else if (PendingHotKeyRun)
            PendingHotKeyRun(action == &View->PendingButtonHotKey, action->RowId);
        else
            View->RunPendingHotKey(action == &View->PendingButtonHotKey, action->RowId);
        return true;
    }
    return false;
}

// Takes symbol and account from the bars as they stand, and passes false so that the entry's price
// and quantity aren't replaced by defaults just before the order is sent.
void CLevelTwoFrame::SendAfterSymbol()
{
    CString symbol, account;
    LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, symbol);
    OrderEntryBar.GetDlgItemText(IDC_L2_ACCOUNT, account);
    SetOrderSymbolAccount(symbol, account, false);
    if (View != nullptr)
        View->SendHighlightedSide();
}

void CLevelTwoFrame::OnEtbInfoRplyMsg(CGeneralMsg& reply)
{
    // The reply is read against the account and symbol the order entry has now, which may have
    // changed since the request.
    const CEtbAnswer answer = ParseEtbReply(qel::AnsiToWide(reply.Value), OrderAccount, OrderSymbol);
    EasyToBorrow = answer.EasyToBorrow;
    TickPilot = answer.TickPilot;
    StatusBar.ShowEtb();
    StatusBar.ShowTpp();
    // The increments are set again last, when TickPilot already holds the new answer.
    if (View != nullptr && View->QuoteRow != nullptr)
        View->SetPriceIncrements(View->QuoteRow->Symbol);
}
