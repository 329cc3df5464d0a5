/*
 * Compares an order's open/close mark with the position and lets the order go on, rewrites its
 * mark, splits it or refuses it. Both entry functions build an OpenCloseRun, which fixes the
 * quantity and position once, and then test the refusing flag before the correcting one. A split
 * sends its parts from here through PassAndSend, and both report into the one outcome the caller
 * supplied. A caller that gets a nonzero result must therefore not send the original order as
 * well.
 */
#include "FrontEnd/Manager/trading/orders/OpenCloseRules.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/AccountLimits.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Manager/trading/orders/SaleRules.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/Resource.h"

#include <cstdlib>
#include <memory>

QEL_USE_RESOURCES(OpenCloseRules);

namespace {
constexpr int CountsOpenOrders = 0x100000; // Flags3
constexpr int RefusesMarks = 0x400000;     // Flags3
constexpr int CorrectsMarks = 0x800000;    // Flags3
constexpr int ActivateCode = 15;
constexpr UINT ViolationText = 3336;
constexpr UINT ViolationCaption = 3337;

// The order's view of the position: with Flags3 0x100000 the account's open
// orders on the order's own side count.
int RulePosition(CGlobal& global, const COrderMsg& order, const CAcctItem& account, int position, bool buy)
{
    if ((account.Flags3 & CountsOpenOrders) != 0)
        position += global.Cache.NetOpenOrderQty(order, buy, !buy, !buy);
    return position;
}

// A flat position is reduced by neither side: at 0 an 'O' mark stands, while a 'C' is corrected or
// refused if the account's flags ask for it.
bool Reduces(int position, bool buy)
{
    return buy ? position < 0 : position >= 1;
}

// One run of the rules on one order.
class OpenCloseRun {
public:
    OpenCloseRun(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                 CDataSocket* socket, CWnd* window, int position, bool send, bool buy,
                 const COpenCloseLimitArgs& limits)
        : g(global), s(state), o(order), a(account), m_socket(socket), m_window(window), m_send(send),
          m_limits(limits), Q(CheckedOrderQuantity(order)), P(RulePosition(global, order, account, position, buy)),
          Reducing(Reduces(P, buy)), Closable(std::abs(P))
    {
    }

    int Refuse()
    {
        ShowOpenCloseViolation(g, o, m_socket, m_window);
        return OpenCloseRefused;
    }
    // Keeps OpenClose and ClosingOrder in step. The state's flag is set for either mark, so it
    // tells that the rules changed the order and not that the order closes.
    void Mark(char mark)
    {
        o.OpenClose = mark;
        o.ClosingOrder = mark == 'C';
        s.ClosingByOpenClose = true;
    }
    // The first part closes the position's size with `firstMark`, the second
    // the rest with 'O'; the second goes only when the first passed its checks and went.
    int Split(char firstMark, bool markBeforeSecond);

    CGlobal& g;
    COrderCheckState& s;
    COrderMsg& o;
    CAcctItem& a;
    CDataSocket* m_socket;
    CWnd* m_window;
    bool m_send;
    const COpenCloseLimitArgs& m_limits;
    const int Q;
    // Members are initialised in the order of their declaration, so P has to stay above Reducing
    // and Closable, which are computed from it.
    const int P;
    const bool Reducing;
    // The size of the position whatever its direction, so it means a closable quantity only while
    // Reducing is true.
    const int Closable;

private:
    bool PassAndSend(COrderMsg& part);
};

bool OpenCloseRun::PassAndSend(COrderMsg& part)
{
    // The pointer is used without a test, although its default is null: the caller must set
    // Outcome whenever a split can happen.
    COrderCheckOutcome& outcome = *m_limits.Outcome;
    // Each part's mark is final: it passes the options account checks
    // again, not the enforcement, nor a desk question already answered.
    if (!CheckOptionsAccountLimits(g, s, part, a, m_socket, m_window, m_limits.Values, outcome) || outcome.Refused)
        return false;
    LocateAndSendOrder(g, s, part, &a, m_socket, m_window, true, outcome);
    return !outcome.Refused;
}

int OpenCloseRun::Split(char firstMark, bool markBeforeSecond)
{
    // No placer to answer, or a check that must not send: refused, and only
    // a placer is told.
    if (m_socket == nullptr && m_window == nullptr)
        return OpenCloseRefused;
    if (!m_send || s.CheckOnly)
        return Refuse();
    // In a replace the first part stays the replacement and only the rest becomes a new order.
    const bool replace = o.IsReason(MsgReasons::Replace);
    auto first = std::make_unique<COrderMsg>();
    auto second = std::make_unique<COrderMsg>();
    g.CopyOrderFields(*first, o);
    g.CopyOrderFields(*second, o);
    first->ClosingOrder = o.ClosingOrder;
    first->OpenClose = firstMark;
    if (firstMark == 'C')
        first->ClosingOrder = true;
    if (replace) {
        // Qty counts the whole order and LvsQty what is left of it, so only the open part shrinks.
        // With Qty 1000, LvsQty 600 and a position of 250, the first part gets 650, which leaves
        // 250 open, and the second gets 350.
        first->Qty += Closable - o.LvsQty;
        second->Qty = o.LvsQty - Closable;
        second->SetReason(MsgReasons::Create);
    } else {
        // A sell of 500 against a long position of 300 becomes a closing part of 300 and an
        // opening part of 200.
        first->Qty = Closable;
        second->Qty = Q - Closable;
    }
    // The second part is an order of its own: it gets its own temporary id.
    second->TempId.Empty();
    second->OpenClose = 'O';
    second->ClosingOrder = false;
    // The checks and the send step receive this state. After an 'O' mark both parts run with the
    // flag set; otherwise the first part still runs with the flag as it stood, and only the second
    // sees it set.
    if (!markBeforeSecond)
        s.ClosingByOpenClose = true;
    if (PassAndSend(*first) && second->Qty > 0) {
        if (markBeforeSecond)
            s.ClosingByOpenClose = true;
        PassAndSend(*second);
    }
    // Tells only that the parts were dealt with here; a refusal of either part is not visible in
    // this value.
    return OpenCloseSplit;
}
} // namespace

int EnforceOpenMark(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                    CDataSocket* socket, CWnd* window, int position, bool send, bool buy,
                    const COpenCloseLimitArgs& limits)
{
    OpenCloseRun run(global, state, order, account, socket, window, position, send, buy, limits);
    // An 'O' order that does not reduce the position is already marked correctly.
    if (run.Q == 0 || !run.Reducing)
        return 0;
    if ((account.Flags3 & RefusesMarks) != 0)
        return run.Refuse();
    if ((account.Flags3 & CorrectsMarks) == 0)
        return 0;
    // With a long position of 300, a sell of 200 fits and simply becomes 'C', while a sell of 500
    // is split.
    if (run.Closable >= run.Q) {
        run.Mark('C');
        return 0;
    }
    return run.Split('C', false);
}

int EnforceCloseMark(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                     CDataSocket* socket, CWnd* window, int position, bool send, bool buy,
                     const COpenCloseLimitArgs& limits)
{
    OpenCloseRun run(global, state, order, account, socket, window, position, send, buy, limits);
    if (run.Q == 0)
        return 0;
    if ((account.Flags3 & RefusesMarks) != 0) {
        // In refusing mode only a 'C' that fits inside the position passes: against a long 300, a
        // sell of 300 goes on and one of 301 is refused.
        if (order.OpenClose == 'C' && run.Reducing && run.Closable >= run.Q)
            return 0;
        return run.Refuse();
    }
    if ((account.Flags3 & CorrectsMarks) == 0)
        return 0;
    // There is nothing to close on this side, so the whole order opens.
    if (!run.Reducing) {
        run.Mark('O');
        return 0;
    }
    if (run.Closable >= run.Q)
        return 0;
    // The first part keeps the mark the order came with; Split forces its ClosingOrder only when
    // that mark is 'C'.
    return run.Split(order.OpenClose, true);
}

void ShowOpenCloseViolation(CGlobal& global, const COrderMsg& order, CDataSocket* socket, CWnd* window)
{
    if ((socket == nullptr && window == nullptr) || global.Cache.OrderCheckState.CheckOnly)
        return;
    if (socket != nullptr)
        ReallySetForegroundWindow(global.MainFrame);
    const CSettings& settings = global.Settings;
    global.AlertSound(settings.RejectBeep, settings.RejectSound, settings.RejectWavFile);
    if (settings.RejectBox) {
        // A socket takes precedence over a window: when both are given, the main window owns the
        // box.
        CWnd* owner = socket != nullptr || window == nullptr ? static_cast<CWnd*>(global.MainFrame) : window;
        ShowAppMessageBox(owner, LoadResString(ViolationText) + FormatOrderAlertText(global, order),
                          LoadResString(ViolationCaption), MB_OK | MB_ICONWARNING);
    }
    if (socket != nullptr)
        global.SendGeneralMsg(ActivateCode, socket);
    else
        ReallySetForegroundWindow(window);
}
