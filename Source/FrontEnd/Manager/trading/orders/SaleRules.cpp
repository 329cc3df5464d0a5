#include "FrontEnd/Manager/trading/orders/SaleRules.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/OpenSellConfirmDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/PosRulesDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/SideTexts.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <memory>

namespace {
// Account Flags.
constexpr int UsesOpenOrders = 0x4;
constexpr int MultipleSellLongs = 0x10;
constexpr int PartialRejects = 0x20;
// Flags2: an invalid sell long goes on, cancelling the open sells or the
// open shorts while the account is long.
constexpr int CancelsOpenSells = 0x4000000;
constexpr int CancelsOpenShorts = 0x400000;
constexpr int SplitsSells = 0x40000000; // Flags3

constexpr int ActivateCode = 15;
constexpr UINT IdsLong = 2821;
constexpr UINT IdsShort = 2822;
constexpr UINT IdsViolation = 3314;
constexpr UINT IdsViolationCaption = 3315;
constexpr double PriceTolerance = 1e-10;
constexpr double MarketOnClosePrice = 999999;

enum Mode { NoRule = 0, Confirm = 1, Block = 2, Convert = 3 };

// The account's mode for a rule: 0, 2 and 3 as they stand; any other
// value, the record's "not set" (-1) among them, asks.
int ModeOf(int enforcement)
{
    return enforcement == NoRule || enforcement == Block || enforcement == Convert ? enforcement : Confirm;
}

bool IsSell(char side)
{
    return side == 'P' || side == 'S';
}

// The price a sell is weighed at against the open sells.
template <class Order> double SalePrice(const Order& order)
{
    if (order.LmtPrice > 0)
        return order.LmtPrice;
    if (order.StpPrice > 0)
        return order.StpPrice;
    return order.PriceType == PriceTypes::MktClo ? MarketOnClosePrice : -1;
}

// The source is brought forward before a notice: the main window for a
// local client's order.
void BeforeNotice(CGlobal& global, CDataSocket* socket)
{
    if (socket != nullptr)
        ReallySetForegroundWindow(global.MainFrame);
}

CWnd* NoticeOwner(CGlobal& global, CDataSocket* socket, CWnd* window)
{
    return socket != nullptr || window == nullptr ? static_cast<CWnd*>(global.MainFrame) : window;
}

// ... and after it the client is told to activate itself, or the window
// comes back to the front.
void AfterNotice(CGlobal& global, CDataSocket* socket, CWnd* window)
{
    if (socket != nullptr)
        global.SendGeneralMsg(ActivateCode, socket);
    else if (window != nullptr)
        ReallySetForegroundWindow(window);
}

// One run of a rule on one order.
class SaleRun {
public:
    SaleRun(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account, CDataSocket* socket,
            CWnd* window, bool send, COrderCheckOutcome& outcome)
        : g(global), s(state), o(order), a(account), Q(CheckedOrderQuantity(order)), m_socket(socket),
          m_window(window), m_send(send), m_outcome(outcome), m_enteredSide(OrderSideText(order.Side, false)),
          m_enteredQty(order.Qty)
    {
    }

    bool HasSource() const { return m_socket != nullptr || m_window != nullptr; }
    bool Sends() const { return m_send && !s.CheckOnly; }
    bool IsReplace() const { return o.IsReason(MsgReasons::Replace); }
    // A symbol of another market that is not Canadian: the rules leave it
    // alone. The market suffix (a dot and two capitals after the default
    // suffix) is the shape the futures test looks for.
    bool OtherMarket() const
    {
        const CString symbol(o.Sym);
        return g.IsFuturesSymbol(symbol, true) && !g.IsCanadianSymbol(symbol);
    }
    int OpenSells() { return -g.Cache.NetOpenOrderQty(o, false, true, false); }
    int OpenShorts() { return -g.Cache.NetOpenOrderQty(o, false, false, true); }
    int Notice(UINT word, bool strict)
    {
        return ShowPositionRulesViolation(g, o, m_socket, LoadResString(word), strict, m_window);
    }
    // The side and quantity as entered, in a Tracking note.
    CStringA Note(const char* format) const
    {
        CStringA note;
        note.Format(format, CStringA(m_enteredSide).GetString(), m_enteredQty);
        return note;
    }
    void ConvertWhole(char side)
    {
        o.Tracking += Note(" Converted-Orig=%s %d");
        o.Side = side;
    }

    bool CancelFirst(int mode, int position);
    bool AskOrRefuse(int mode, UINT word, int refused, int& result);
    int Unsendable(UINT word, int refused);
    int Split(int keep, char firstSide, UINT word, bool notes);
    int ConvertPart(int keep, char sentSide);

    CGlobal& g;
    COrderCheckState& s;
    COrderMsg& o;
    CAcctItem& a;
    const int Q;

private:
    void Send(COrderMsg& part)
    {
        m_outcome.PartsSent = true;
        LocateAndSendOrder(g, s, part, &a, m_socket, m_window, true, m_outcome);
    }
    std::unique_ptr<COrderMsg> Copy() const
    {
        auto copy = std::make_unique<COrderMsg>();
        g.CopyOrderFields(*copy, o);
        copy->ClosingOrder = o.ClosingOrder;
        return copy;
    }
    // A replace's change is sent only when it changes something.
    bool ReplaceChanges(const COrderMsg& replace) const
    {
        return !(o.IsReason(MsgReasons::QtyIncrease) && replace.Qty == o.OldQty);
    }

    CDataSocket* m_socket;
    CWnd* m_window;
    bool m_send;
    COrderCheckOutcome& m_outcome;
    const CString m_enteredSide;
    const int m_enteredQty;
};

// With the Flags2 cancel bits and a long position, an order that the open
// orders leave too little room for first cancels them; while any of those
// still waits to be cancelled, a copy of the order waits in the cache's
// queue (true) and goes again once none does.
bool SaleRun::CancelFirst(int mode, int position)
{
    const int bits = a.Flags2 & (CancelsOpenSells | CancelsOpenShorts);
    if (bits == 0 || position <= 0 || !Sends())
        return false;
    const int free = position - OpenSells() - OpenShorts();
    const bool applies = mode == Block ? Q <= position && Q > free : mode == Convert && Q > free;
    if (!applies)
        return false;
    const char group = bits == (CancelsOpenSells | CancelsOpenShorts) ? '?' : bits == CancelsOpenSells ? '=' : '>';
    // The order a replace modifies is the order itself: it stays.
    g.Cache.CancelOrdersBySide(CString(o.Sym), group, CString(o.Acct), 'E', &o, nullptr, CString());
    if (g.Cache.MarkOpenOrdersBySide(o.Sym, o.Acct, group) == 0)
        return false;
    const int placer =
        m_socket != nullptr ? static_cast<int>(m_socket->ThreadId) : g.OrderWindowId(m_window);
    g.Cache.QueueOrderBehindCancels(o, placer);
    return true;
}

// Mode 2 refuses after the strict notice; mode 1, and any mode but 0 and 3,
// asks. An order without a placer is refused untold. False for mode 3.
bool SaleRun::AskOrRefuse(int mode, UINT word, int refused, int& result)
{
    if (mode == Convert)
        return false;
    result = refused;
    if (!HasSource())
        return true;
    if (mode == Block)
        Notice(word, true);
    else if (Notice(word, false) == IDOK)
        result = SaleRulesPass;
    return true;
}

// What sends parts needs a placer and the send flag: without a placer the
// order is refused untold, without the flag after the strict notice. 0 when
// the parts may go.
int SaleRun::Unsendable(UINT word, int refused)
{
    if (!HasSource())
        return refused;
    if (!Sends()) {
        Notice(word, true);
        return refused;
    }
    return SaleRulesPass;
}

// The order as two orders: part 1 of `keep` on the order's side (or
// `firstSide`), part 2 a short sale of the rest, sent in that order.
int SaleRun::Split(int keep, char firstSide, UINT word, bool notes)
{
    std::unique_ptr<COrderMsg> first = Copy();
    std::unique_ptr<COrderMsg> second = Copy();
    if (firstSide != 0)
        first->Side = firstSide;
    bool sendFirst = true;
    if (IsReplace()) {
        first->Qty += keep - o.LvsQty; // `keep` is left open
        sendFirst = ReplaceChanges(*first);
        second->Qty = o.LvsQty - keep;
        second->SetReason(MsgReasons::Create);
    } else {
        first->Qty = keep;
        second->Qty = Q - keep;
    }
    // The second part is an order of its own, with its own temporary id.
    second->TempId.Empty();
    second->ClosingOrder = false;
    if (second->Qty > 0)
        second->Side = 'T';
    if (second->Qty > 0 && o.Dest == "SWIPE") {
        Notice(word, true);
        return SaleRulesDealt;
    }
    if (notes) {
        if (sendFirst)
            first->Tracking += Note(" Split1-Orig=%s %d");
        if (second->Qty > 0)
            second->Tracking += Note(" Split2-Orig=%s %d");
    }
    if (sendFirst)
        Send(*first);
    if (second->Qty > 0)
        Send(*second);
    return SaleRulesDealt;
}

// `keep` of the order goes (as `sentSide` when given), the rest stays as a
// short sale that the notice shows as not sent.
int SaleRun::ConvertPart(int keep, char sentSide)
{
    if (keep > 0 && (a.Flags & PartialRejects) != 0 && o.Dest != "SWIPE") {
        std::unique_ptr<COrderMsg> sent = Copy();
        if (sentSide != 0)
            sent->Side = sentSide;
        bool goes = true;
        if (IsReplace()) {
            sent->Qty = o.Qty - o.LvsQty + keep;
            goes = ReplaceChanges(*sent);
        } else {
            sent->Qty = keep;
        }
        sent->Tracking += Note(" Converted-InvalidShort-Orig=%s %d");
        if (goes)
            Send(*sent);
        o.Qty = IsReplace() ? o.LvsQty - keep : Q - keep;
        o.Side = 'T';
    }
    if (o.Qty > 0)
        Notice(IdsLong, true);
    return SaleRulesDealt;
}
} // namespace

int CheckedOrderQuantity(const COrderMsg& order)
{
    if (order.IsReason(MsgReasons::Create))
        return order.Qty;
    if (order.IsReason(MsgReasons::Replace) && (order.Qty > order.OldQty || order.Acct != order.OldAcct))
        return order.LvsQty;
    return 0;
}

bool ConfirmOpenSellLongOrders(CGlobal& global, COrderMsg& order, CDataSocket* socket, CWnd* window)
{
    if (!global.Settings.OpenSellsBox || !global.Cache.HasOpenSellOrder(order))
        return true;
    // The check-only mode answers every question Cancel.
    if (global.Cache.OrderCheckState.CheckOnly)
        return false;
    BeforeNotice(global, socket);
    COpenSellConfirmDlg dialog(order, NoticeOwner(global, socket, window));
    dialog.UseWording = true;
    const bool ok = global.DoModalDialog(&dialog, true) == IDOK;
    AfterNotice(global, socket, window);
    return ok;
}

int ApplyShortSaleRules(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                        CDataSocket* socket, CWnd* window, int position, bool send, COrderCheckOutcome& outcome)
{
    SaleRun run(global, state, order, account, socket, window, send, outcome);
    if (run.OtherMarket() || run.Q == 0)
        return SaleRulesPass;
    int available = position;
    if ((account.Flags & UsesOpenOrders) != 0 && (account.Flags & MultipleSellLongs) == 0) {
        if ((account.Flags2 & CancelsOpenSells) == 0)
            available -= run.OpenSells();
        if ((account.Flags2 & CancelsOpenShorts) == 0)
            available -= run.OpenShorts();
    }
    const int mode = ModeOf(account.ShortSaleEnforcement);
    if (run.CancelFirst(mode, position))
        return SaleRulesHeld;
    if (run.Q <= available || mode == NoRule)
        return SaleRulesPass;
    if (int result = 0; run.AskOrRefuse(mode, IdsShort, ShortSaleRefused, result))
        return result;
    const bool split = (account.Flags & UsesOpenOrders) == 0 || (account.Flags2 & CancelsOpenSells) != 0 ||
                       (account.Flags3 & SplitsSells) != 0 || IsPricedAtOrAboveOpenSells(global, order, position);
    if (split && available <= 0) {
        if (!run.IsReplace()) {
            run.ConvertWhole('T');
            return SaleRulesPass;
        }
        run.Notice(IdsShort, true);
        return SaleRulesDealt;
    }
    if (const int refused = run.Unsendable(IdsShort, ShortSaleRefused))
        return refused;
    return split ? run.Split(available, 0, IdsShort, true) : run.ConvertPart(available, 0);
}

int ApplyLongSaleRules(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                       CDataSocket* socket, CWnd* window, int position, bool send, COrderCheckOutcome& outcome)
{
    SaleRun run(global, state, order, account, socket, window, send, outcome);
    const int mode = ModeOf(account.LongSaleEnforcement);
    if (run.OtherMarket() || mode == NoRule || run.Q == 0)
        return SaleRulesPass;
    int available = position;
    bool belowOpenSells = false;
    if ((account.Flags & UsesOpenOrders) != 0) {
        available = position - run.OpenSells() - run.OpenShorts();
        belowOpenSells = !IsPricedAtOrAboveOpenSells(global, order, position);
    }
    if (available <= 0 && !belowOpenSells)
        return SaleRulesPass; // the account is not long
    if (int result = 0; run.AskOrRefuse(mode, IdsLong, LongSaleRefused, result))
        return result;
    if (run.IsReplace())
        return SaleRulesPass;
    if (run.Q <= available) {
        run.ConvertWhole('S');
        return SaleRulesPass;
    }
    if (const int refused = run.Unsendable(IdsLong, LongSaleRefused))
        return refused;
    return belowOpenSells ? run.ConvertPart(available, 'S') : run.Split(available, 'S', IdsLong, true);
}

namespace {
int GroupPosition(CGlobal& global, const COrderMsg& order, const CAcctItem& account)
{
    return global.Cache.GetGroupPositionQty(order.Sym, CString(account.BoGroupId), order.Instrument);
}
} // namespace

int ApplyGroupShortSaleRules(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                             CDataSocket* socket, CWnd* window, bool send, COrderCheckOutcome& outcome)
{
    SaleRun run(global, state, order, account, socket, window, send, outcome);
    if (run.Q == 0)
        return SaleRulesPass;
    const int group = GroupPosition(global, order, account);
    if (group >= run.Q)
        return SaleRulesPass;
    if (group > 0) {
        if (const int refused = run.Unsendable(IdsShort, ShortSaleRefused))
            return refused;
        return run.Split(group, 0, IdsShort, false);
    }
    if (!run.IsReplace())
        order.Side = 'T';
    return SaleRulesPass;
}

int ApplyGroupLongSaleRules(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                            CDataSocket* socket, CWnd* window, bool send, COrderCheckOutcome& outcome)
{
    SaleRun run(global, state, order, account, socket, window, send, outcome);
    if (run.Q == 0 || run.IsReplace())
        return SaleRulesPass;
    const int group = GroupPosition(global, order, account);
    if (group <= 0)
        return SaleRulesPass;
    if (group >= run.Q) {
        order.Side = 'S';
        return SaleRulesPass;
    }
    if (const int refused = run.Unsendable(IdsLong, LongSaleRefused))
        return refused;
    return run.Split(group, 'S', IdsLong, false);
}

int ShowPositionRulesViolation(CGlobal& global, const COrderMsg& order, CDataSocket* socket, const CString& sideWord,
                               bool strict, CWnd* window)
{
    if (global.Cache.OrderCheckState.CheckOnly)
        return 0;
    CString message;
    message.Format(LoadResString(IdsViolation), sideWord.GetString());
    const CString caption = sideWord + LoadResString(IdsViolationCaption);
    const CString line = FormatOrderAlertText(global, order);
    CWnd* owner = NoticeOwner(global, socket, window);
    BeforeNotice(global, socket);
    INT_PTR result = 0;
    if (strict) {
        const CSettings& settings = global.Settings;
        global.AlertSound(settings.RejectBeep, settings.RejectSound, settings.RejectWavFile);
        if (settings.RejectBox) {
            CPosRulesStrictDlg dialog(caption, message, line, owner);
            result = global.DoModalDialog(&dialog, true);
        }
    } else {
        CPosRulesConfirmDlg dialog(caption, message, line, owner);
        result = global.DoModalDialog(&dialog, true);
    }
    AfterNotice(global, socket, window);
    return static_cast<int>(result);
}

bool IsPricedAtOrAboveOpenSells(CGlobal& global, const COrderMsg& order, int position)
{
    if (position <= 0)
        return true;
    CBaseCache::CStringMap<COrderUpdateItem>* open = global.Cache.GetOpenOrderMap(order.Instrument);
    if (open == nullptr)
        return true;
    const double price = SalePrice(order);
    for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
        CString key;
        COrderUpdateItem* record = nullptr;
        open->GetNextAssoc(pos, key, record);
        // The order a replace modifies is the order itself.
        if (record == nullptr || record->Acct != order.Acct || record->Sym != order.Sym || !IsSell(record->Side) ||
            CBaseCache::OrderMatchesCancelFilter(*record, order))
            continue;
        if (SalePrice(*record) - price > PriceTolerance)
            return false;
    }
    return true;
}
