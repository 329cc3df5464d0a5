// What the order tests of the trading layer share: an account in the cache
// and a day order of it.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <string>
#include <vector>

// Every window closed, the templates and the window table emptied.
inline void CloseTestWindows(CWinApp& app, CGlobal& global)
{
    while (!global.Frames.IsEmpty())
        global.Frames.GetHead()->DestroyWindow();
    qel::gui::PumpPending();
    qel::gui::ReleaseDocTemplates(&app);
    global.WindowTemplates.clear();
    WindowClassTable().clear();
}

// The cache's account record of `name` (made when missing).
inline CAcctItem& AddTestAccount(CGlobal& global, const char* name)
{
    CAcctItem* account = nullptr;
    if (!global.Cache.m_mapAccounts.Lookup(CString(name), account) || account == nullptr) {
        account = new CAcctItem;
        account->Acct = name;
        account->Instrument = 'E';
        global.Cache.m_mapAccounts.SetAt(CString(name), account);
    }
    return *account;
}

// The account's risk item, which holds its positions; the cache owns it.
inline CItemInfo& AddTestRiskItem(CGlobal& global, const char* name)
{
    auto* item = new CItemInfo;
    global.Cache.m_mapItemInfo.SetAt(CString(name), item);
    return *item;
}

// A symbol setting of the account for `product` (a symbol, "*SUFFIX" or
// "*") and instrument, every limit off (-1); the cache owns it.
inline CRiskItem& AddSymbolSetting(CGlobal& global, const char* account, const char* product, char instrument)
{
    CBaseCache::CPtrList<CRiskItem>* list = nullptr;
    if (!global.Cache.m_mapRiskItemLists.Lookup(CString(account), list) || list == nullptr) {
        list = new CBaseCache::CPtrList<CRiskItem>;
        global.Cache.m_mapRiskItemLists.SetAt(CString(account), list);
    }
    auto* item = new CRiskItem;
    item->Acct = account;
    item->Product = product;
    item->Type = instrument;
    item->QtyLmt = item->PosLmt = item->OpenOrderLmt = -1;
    item->DollarLmt = item->PositionCostLmt = item->DayMulti = item->NightMulti = -1;
    list->AddTail(item);
    return *item;
}

// A new day market order to buy 100 IBM on NSDQ.
inline void FillTestOrder(COrderMsg& order, const char* account, int qty = 100)
{
    order.AddReason(MsgReasons::Create);
    order.Acct = account;
    order.Sym = "IBM";
    order.Side = 'B';
    order.Qty = qty;
    order.PriceType = PriceTypes::Mkt;
    order.Tif = 'D';
    order.Dest = "NSDQ";
}

// A buy of 100 IBM for `account` at a limit of 1, far under the market, so
// that it stays open, with `execInst` as its instructions, sent from `frame`
// with the order checks' questions answered Yes; false when the checks
// stopped it.
inline bool SendRestingLimitOrder(CGlobal& global, CBaseFrame* frame, const char* account, const char* execInst = "")
{
    COrderMsg order;
    FillTestOrder(order, account);
    order.PriceType = PriceTypes::Lmt;
    order.LmtPrice = 1;
    order.ExecInst = execInst;
    for (int box = 0; box < 3; ++box)
        qel::gui::QueueMessageBoxAnswer(IDYES);
    const bool sent = !global.Services.CheckOrderBeforeSend(&order, frame, nullptr, true).IsEmpty();
    qel::gui::ClearMessageBoxAnswers();
    return sent;
}

// The station right to change orders.
constexpr unsigned OrderChangeRight = 0x40000000; // Features4

// Records every refusal box as "caption / message" and answers it OK.
inline void RecordAlerts(CGlobal& global, std::vector<std::string>& alerts)
{
    global.ModalDialogHook = [&alerts](CDialog* dialog) {
        if (auto* report = dynamic_cast<CExeReportDlg*>(dialog))
            alerts.push_back(std::string(CStringA(report->Caption()).GetString()) + " / " +
                             CStringA(report->Message()).GetString());
        return IDOK;
    };
}

// What the order check needs before an order reaches its limit checks: the
// application title, the right to change orders, no price warning question.
inline void PrepareOrderCheck(CGlobal& global)
{
    global.ProductTitle = _T("Manager");
    global.StationCfg.Features4 = OrderChangeRight;
    global.Settings.PriceWarnConfirm = false;
}

// The same, and a limit price of 4.00 for the order.
inline void PrepareCheckedOrder(CGlobal& global, COrderMsg& order)
{
    PrepareOrderCheck(global);
    order.PriceType = PriceTypes::Lmt;
    order.LmtPrice = 4.00;
}

// The order check of a window's order, not sent; with `checkOnly` in the
// check-only mode, cleared again after.
inline COrderCheckOutcome CheckTestOrder(CGlobal& global, COrderMsg& order, CWnd* window, bool checkOnly)
{
    COrderCheckState& state = global.Cache.OrderCheckState;
    state.CheckOnly = checkOnly;
    COrderCheckOutcome outcome;
    CheckOrder(global, state, order, nullptr, window, false, nullptr, outcome);
    state.CheckOnly = false;
    return outcome;
}
