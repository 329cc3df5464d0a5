// The cancel commands: the marked order, the selected open orders, the
// visible open orders of all sides, of one side group, of one account or BO
// group, and the open orders of the selected symbols. Each decides which
// orders qualify, asks when the settings say so and hands one cancel per
// order to the application's submit routine; the rows change only when the
// server's order updates come back.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmOco.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/CmdTarget.h"

#include <cstdlib>
#include <map>
#include <vector>

// The controls' side word ("BUY", "SSHRT"); GuiCodes.h, which declares it,
// cannot sit beside the protocol's price type names.
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

constexpr int LegBit = 0x10;       // OrderFlags2
constexpr int HeldBit = 0x800000;  // OrderFlags2
constexpr int StatusPendingCancel = 1;

bool IsLegOrder(const COrderUpdateItem& o) { return (o.OrderFlags2 & LegBit) != 0; }
bool IsHeldOrder(const COrderUpdateItem& o) { return (o.OrderFlags2 & HeldBit) != 0; }

// The side letters a group cancels, and its texts.
struct SideGroup {
    UINT Command;
    int NameId;          // 0: every side
    const char* Letters; // the sending letters
    UINT NothingId, QuestionId, CaptionId;
};
constexpr SideGroup SideGroups[] = {
    {33383, 0, "", 3870, 3869, 2865},
    {33428, 2709, "BM", 3872, 3871, 2866},
    {33429, 2710, "SP", 3874, 3873, 2868},
    {33430, 3861, "TE", 3876, 3875, 2870},
    {33431, 3863, "EPST", 3878, 3877, 2872},
};

const SideGroup* GroupOfCommand(UINT command)
{
    for (const SideGroup& group : SideGroups)
        if (group.Command == command)
            return &group;
    return nullptr;
}

const SideGroup* GroupOfName(const CString& name)
{
    if (name.IsEmpty())
        return nullptr;
    for (const SideGroup& group : SideGroups)
        if (group.NameId != 0 && LoadResString(group.NameId) == name)
            return &group;
    return nullptr;
}

// The counting letters are the language module's; the sending letters fixed.
CString CountingLetters(const SideGroup& group)
{
    switch (group.NameId) {
    case 2709: return LoadResString(3859);
    case 2710: return LoadResString(3860);
    case 3861: return LoadResString(3862);
    case 3863: return LoadResString(3864);
    default: return CString();
    }
}

bool IsSendingSide(const SideGroup* group, char side)
{
    if (group == nullptr || group->Letters[0] == 0)
        return true;
    for (const char* c = group->Letters; *c != 0; ++c)
        if (*c == side)
            return true;
    return false;
}

CString Format(UINT id, int n)
{
    CString text;
    text.Format(LoadResString(id), n);
    return text;
}

CString Format(UINT id, const CString& s)
{
    CString text;
    text.Format(LoadResString(id), static_cast<LPCTSTR>(s));
    return text;
}

CString Format(UINT id, int n, const CString& s)
{
    CString text;
    text.Format(LoadResString(id), n, static_cast<LPCTSTR>(s));
    return text;
}

} // namespace

// " (UND MMM-YY STRIKE CALL) " for an option order, else one blank.
CString TmOrderOptionText(const COrderUpdateItem& o)
{
    if (o.Instrument != 'O')
        return _T(" ");
    const CString expiry = FormatDashPair(CString(o.Maturity));
    CString text;
    text.Format(_T(" (%s %s %s %s) "), static_cast<LPCTSTR>(CString(o.Underlying)), static_cast<LPCTSTR>(expiry),
                static_cast<LPCTSTR>(DoubleToString(o.StrikePrice, false)),
                static_cast<LPCTSTR>(LoadResString(o.PutCall == 'C' ? 2940 : 2941)));
    return text;
}

// ------------------------------------------------------------- row tests

const CTmOrderRow* CSingleMonitorView::OrderRowOfItem(int item) const
{
    if (!IsOrderTab() || item < 0 || GetSafeHwnd() == nullptr)
        return nullptr;
    CListCtrl& list = const_cast<CSingleMonitorView*>(this)->List();
    if (item >= list.GetItemCount())
        return nullptr;
    return reinterpret_cast<const CTmOrderRow*>(list.GetItemData(item));
}

const CTmOrderRow* CSingleMonitorView::MarkedOrderRow() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    return OrderRowOfItem(const_cast<CSingleMonitorView*>(this)->List().GetSelectionMark());
}

bool CSingleMonitorView::IsCancellable(const CTmOrderRow* row) const
{
    if (!IsOpenOrderRow(row))
        return false;
    const COrderUpdateItem& o = *row->Record;
    if (IsLegOrder(o) || IsHeldOrder(o))
        return false;
    return o.Status != StatusPendingCancel || IsOrderUpdateTenSecondsOld(row);
}

bool CSingleMonitorView::PassesTraderTest(const COrderUpdateItem& o) const
{
    return m_global == nullptr || m_global->MatchesCxlAllByTrader(CString(o.Station));
}

std::vector<int> CSingleMonitorView::SelectedItems() const
{
    std::vector<int> items;
    if (GetSafeHwnd() == nullptr)
        return items;
    CListCtrl& list = const_cast<CSingleMonitorView*>(this)->List();
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        items.push_back(i);
    return items;
}

int CSingleMonitorView::CountSelectedOpenOrders() const
{
    int n = 0;
    for (int item : SelectedItems()) {
        const CTmOrderRow* row = OrderRowOfItem(item);
        if (IsOpenOrderRow(row) && !IsLegOrder(*row->Record))
            ++n;
    }
    return n;
}

std::vector<const CTmOrderRow*> CSingleMonitorView::VisibleOpenOrders(const CancelTest& test) const
{
    std::vector<const CTmOrderRow*> rows;
    if (!IsOrderTab() || GetSafeHwnd() == nullptr)
        return rows;
    for (int item = const_cast<CSingleMonitorView*>(this)->List().GetItemCount() - 1; item >= 0; --item) {
        const CTmOrderRow* row = OrderRowOfItem(item);
        if (IsOpenOrderRow(row) && !IsLegOrder(*row->Record) && test(*row))
            rows.push_back(row);
    }
    return rows;
}

std::vector<CSingleMonitorView::CancelTarget> CSingleMonitorView::VisibleCancels(const CancelTest& test) const
{
    std::vector<CancelTarget> targets;
    for (const CTmOrderRow* row : VisibleOpenOrders(test)) {
        const COrderUpdateItem& o = *row->Record;
        if (!IsHeldOrder(o) && PassesTraderTest(o))
            targets.push_back({o.RecordId, CString(o.Acct), o.Instrument});
    }
    return targets;
}

// The counts leave held orders in: a question may name more orders than
// are sent. Only the all-sides and side-group counts apply the trader test.
int CSingleMonitorView::CountVisibleOpenOrders(const CString& group) const
{
    const SideGroup* sides = GroupOfName(group);
    const CString letters = sides != nullptr ? CountingLetters(*sides) : CString();
    return static_cast<int>(VisibleOpenOrders([&](const CTmOrderRow& row) {
                                return PassesTraderTest(*row.Record)
                                       && (letters.IsEmpty() || letters.Find(static_cast<TCHAR>(row.Record->Side)) >= 0);
                            }).size());
}

int CSingleMonitorView::CountVisibleAccountOrders(const CString& account) const
{
    return static_cast<int>(
        VisibleOpenOrders([&](const CTmOrderRow& row) { return CString(row.Record->Acct) == account; }).size());
}

int CSingleMonitorView::CountVisibleBoGroupOrders(const CString& group) const
{
    return static_cast<int>(VisibleOpenOrders([&](const CTmOrderRow& row) { return row.BoGroup == group; }).size());
}

// ------------------------------------------------------------- sending

bool CSingleMonitorView::SendOrderCancel(int recordId, const CString& account, char instrument)
{
    if (!IsOrderTab() || m_global == nullptr)
        return false;
    COrderMsg order;
    order.AddReason(MsgReasons::Cancel);
    order.Instrument = instrument;
    order.RecordId = recordId;
    order.Acct = CStringA(account);
    order.Side = 'X';
    order.Tracking = "TradingMon-Multi";
    SubmitOrder(order);
    return true;
}

CString CSingleMonitorView::SubmitOrder(COrderMsg& order)
{
    if (Submit)
        return Submit(order);
    return m_global != nullptr ? m_global->Services.CheckOrderBeforeSend(&order, Frame) : CString();
}

void CSingleMonitorView::SendCancels(const std::vector<CancelTarget>& targets)
{
    // Each order is looked up again before its send: the wait after each
    // send runs the message loop, and an update meanwhile may delete or
    // close a row, or a close of the window end the command.
    for (const CancelTarget& target : targets) {
        const auto it = TodayOrders.find(TmRecordKey(target.RecordId));
        const auto prior = PriorOrders.find(TmRecordKey(target.RecordId));
        const CTmOrderRow* row = it != TodayOrders.end() ? it->second.get()
                                 : prior != PriorOrders.end() ? prior->second.get()
                                                              : nullptr;
        if (!IsOpenOrderRow(row) || IsHeldOrder(*row->Record) || IsLegOrder(*row->Record))
            continue;
        if (SendOrderCancel(target.RecordId, target.Account, target.Instrument) && !PumpAfterSend())
            return;
    }
}

bool CSingleMonitorView::AskCancel(const CString& text, const CString& caption, bool noDefault)
{
    UINT style = MB_YESNO | MB_ICONQUESTION;
    if (noDefault)
        style |= MB_DEFBUTTON2;
    return ShowAppMessageBox(Frame != nullptr ? static_cast<CWnd*>(Frame) : this, text, caption, style) == IDYES;
}

void CSingleMonitorView::TellCancel(const CString& text)
{
    ShowAppMessageBox(Frame != nullptr ? static_cast<CWnd*>(Frame) : this, text, LoadResString(IDS_TM_TITLE),
                      MB_OK | MB_ICONINFORMATION);
}

// ------------------------------------------------------------- commands

void CSingleMonitorView::CancelMarkedOrder()
{
    const CTmOrderRow* row = MarkedOrderRow();
    if (!IsCancellable(row))
        return;
    const COrderUpdateItem& o = *row->Record;
    const int recordId = o.RecordId;
    if (m_global != nullptr && m_global->Settings.CxlConfirm) {
        CString text;
        text.Format(LoadResString(2942), static_cast<LPCTSTR>(QelGuiOrderSideCodeToString(static_cast<TCHAR>(o.Side))),
                    o.Qty, static_cast<LPCTSTR>(CString(o.Sym)), static_cast<LPCTSTR>(TmOrderOptionText(o)),
                    static_cast<LPCTSTR>(FormatOrderPriceText(o)), static_cast<LPCTSTR>(CString(o.Dest)),
                    static_cast<LPCTSTR>(CString(o.ExecBroker)));
        if (!AskCancel(text, LoadResString(2752), false))
            return;
    }
    // The box ran the message loop: the order is looked up again.
    const auto it = TodayOrders.find(TmRecordKey(recordId));
    const CTmOrderRow* again = it != TodayOrders.end() ? it->second.get() : nullptr;
    if (again == nullptr) {
        const auto prior = PriorOrders.find(TmRecordKey(recordId));
        again = prior != PriorOrders.end() ? prior->second.get() : nullptr;
    }
    if (!IsCancellable(again) || m_global == nullptr)
        return;
    COrderMsg order;
    order.AddReason(MsgReasons::Cancel);
    order.Instrument = again->Record->Instrument;
    order.RecordId = again->Record->RecordId;
    order.Acct = again->Record->Acct;
    order.Tracking = "TradingMon-Single";
    SubmitOrder(order);
}

void CSingleMonitorView::CancelSelectedOrders()
{
    if (!IsOrderTab())
        return;
    // The question counts the selected open orders, held ones too; only
    // those that are not held are sent.
    const int n = CountSelectedOpenOrders();
    std::vector<CancelTarget> targets;
    for (int item : SelectedItems()) {
        const CTmOrderRow* row = OrderRowOfItem(item);
        if (IsOpenOrderRow(row) && !IsLegOrder(*row->Record) && !IsHeldOrder(*row->Record))
            targets.push_back({row->Record->RecordId, CString(row->Record->Acct), row->Record->Instrument});
    }
    if (n < 1) {
        TellCancel(LoadResString(3865));
        return;
    }
    if (m_global != nullptr && m_global->Settings.MultiCxlConfirm && !AskCancel(Format(3867, n), LoadResString(3868), true))
        return;
    SendCancels(targets);
}

void CSingleMonitorView::CancelVisibleOrders(UINT command)
{
    const SideGroup* group = GroupOfCommand(command);
    if (!IsOrderTab() || group == nullptr)
        return;
    const int n = CountVisibleOpenOrders(group->NameId != 0 ? LoadResString(group->NameId) : CString());
    const std::vector<CancelTarget> targets = VisibleCancels(
        [&](const CTmOrderRow& row) { return IsSendingSide(group, row.Record->Side); });
    if (n < 1) {
        TellCancel(LoadResString(group->NothingId));
        return;
    }
    if (m_global != nullptr && m_global->Settings.MultiCxlConfirm &&
        !AskCancel(Format(group->QuestionId, n), LoadResString(group->CaptionId), true))
        return;
    SendCancels(targets);
}

void CSingleMonitorView::CancelMarkedRowGroup(bool boGroup)
{
    const CTmOrderRow* marked = MarkedOrderRow();
    if (!IsOrderTab() || marked == nullptr || marked->Record == nullptr || SelectedItems().size() != 1)
        return;
    const CString key = boGroup ? marked->BoGroup : CString(marked->Record->Acct);
    const std::vector<CancelTarget> targets = VisibleCancels([&](const CTmOrderRow& row) {
        return boGroup ? row.BoGroup == key : CString(row.Record->Acct) == key;
    });
    const int n = boGroup ? CountVisibleBoGroupOrders(key) : CountVisibleAccountOrders(key);
    if (n < 1) {
        TellCancel(Format(3881, key));
        return;
    }
    if (m_global != nullptr && m_global->Settings.MultiCxlConfirm &&
        !AskCancel(Format(3879, n, key), Format(3880, key), true))
        return;
    SendCancels(targets);
}

void CSingleMonitorView::CancelOrdersForSelectedSymbols()
{
    std::map<CString, char> symbols;
    CListCtrl& list = List();
    for (int item : SelectedItems()) {
        const DWORD_PTR data = list.GetItemData(item);
        if (data == 0)
            continue;
        if (IsOrderTab()) {
            const auto* row = reinterpret_cast<const CTmOrderRow*>(data);
            if (row->Record != nullptr)
                symbols.emplace(CString(row->Record->Sym), row->Record->Instrument);
        } else {
            const auto* row = reinterpret_cast<const CTmTradeRow*>(data);
            if (row->Record != nullptr)
                symbols.emplace(CString(row->Record->Sym), row->Record->Instrument);
        }
    }
    if (symbols.empty()) {
        TellCancel(_T("There are no symbols currently selected."));
        return;
    }
    if (m_global == nullptr)
        return;
    if (m_global->Settings.MultiCxlConfirm) {
        CString text;
        text.Format(_T("Are you sure you want to cancel the open orders for the %d currently selected symbols?"),
                    static_cast<int>(symbols.size()));
        if (!AskCancel(text, _T("Cancel Open Orders For Selected Symbols Confirmation"), true))
            return;
    }
    for (const auto& [symbol, instrument] : symbols)
        m_global->Cache.CancelOrdersBySide(symbol, ';', CString(), instrument, nullptr, nullptr, CString());
}

// ------------------------------------------------------------- enabling

void CSingleMonitorView::OnUpdateCancelMarked(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsOrderTab() && SelectedItems().size() == 1 && IsCancellable(MarkedOrderRow()));
}

void CSingleMonitorView::OnUpdateOrderTabCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsOrderTab()); }

void CSingleMonitorView::OnUpdateCancelMarkedRowGroup(CCmdUI* pCmdUI)
{
    const CTmOrderRow* marked = MarkedOrderRow();
    pCmdUI->Enable(IsOrderTab() && SelectedItems().size() == 1 && marked != nullptr);
    const CString key = marked == nullptr || marked->Record == nullptr ? CString()
                        : pCmdUI->m_nID == 33377                      ? marked->BoGroup
                                                                       : CString(marked->Record->Acct);
    pCmdUI->SetText(Format(pCmdUI->m_nID == 33377 ? 7361 : 3882, key));
}
