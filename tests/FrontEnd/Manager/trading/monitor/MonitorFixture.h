// The trade monitor tests' fixture: a program without a login whose cache
// the test fills (accounts, orders and executions of today), the monitor's
// classes installed, and windows opened through the opener.
#pragma once

#include "../../core/app/session/SessionTestSupport.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace monitor_test {

// The monitor's classes into the window table and the templates made.
inline void InstallMonitor(CWinApp& app, CGlobal& global)
{
    InstallTradeMonitorWindow();
    RegisterStandInTemplates(app, global);
}

// Every window closed, the templates and the window table emptied.
inline void RemoveMonitor(CWinApp& app, CGlobal& global) { CloseTestWindows(app, global); }

// A test fills the cache with AddOrder and AddTrade, writes the window's settings into Section
// with Write, then calls Open and reads the result through Listed and Headings. SetUp and TearDown
// bracket each test, so the monitor's classes are installed before the test body starts and its
// windows are closed after it.
class MonitorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallMonitor(m_app, *H.Global);
        // Entry 1 of the order and trade list states is set for the four kinds before a test can
        // open a window.
        for (char kind : {'E', 'F', 'O', 'X'}) {
            H.Global->Cache.OrderListState(kind)[1] = true;
            H.Global->Cache.TradeListState(kind)[1] = true;
        }
        // A1 is the default account of AddOrder and AddTrade; a test that uses another one, such
        // as A2, adds it itself.
        AddTestAccount(*H.Global, "A1").GroupId = "G1";
    }
    // Runs even when an ASSERT ends the test early, while H and m_app still exist, so a window
    // left open is closed before they are destroyed.
    void TearDown() override { RemoveMonitor(m_app, *H.Global); }

    // An order of the cache, kept under its record id (or temporary id).
    COrderUpdateItem& AddOrder(int recordId, const char* account = "A1", char kind = 'E', int leaves = 100)
    {
        // The returned reference is to the cached object itself, so a test can adjust fields
        // afterwards, as in AddOrder(2).Qty = 500. Qty stays 100 whatever `leaves` is.
        auto* order = new COrderUpdateItem;
        order->RecordId = recordId;
        order->Acct = account;
        order->Instrument = kind;
        order->Sym = "IBM";
        order->Side = 'B';
        order->Qty = 100;
        order->LvsQty = leaves;
        order->PriceType = 5;
        order->LmtPrice = 10;
        order->Status = 13;
        // Orders are keyed by the id as decimal text, 12 becoming "12", in a map chosen by kind;
        // the same id under 'E' and 'O' is two orders.
        CString key;
        key.Format(_T("%d"), recordId);
        // The cache owns its orders: one it holds under the key is deleted.
        COrderUpdateItem* held = nullptr;
        if (H.Global->Cache.GetOrderMap(kind)->Lookup(key, held))
            delete held;
        // Overwrites the pointer deleted above. A reference from an earlier AddOrder with the same
        // kind and id is invalid from here on.
        H.Global->Cache.GetOrderMap(kind)->SetAt(key, order);
        return *order;
    }
    CTradeUpdateItem& AddTrade(int recordId, const char* account = "A1", char kind = 'E')
    {
        auto* trade = new CTradeUpdateItem;
        trade->RecordId = recordId;
        trade->Acct = account;
        trade->Instrument = kind;
        trade->Sym = "IBM";
        trade->Side = 'B';
        trade->Qty = 100;
        trade->ExecPrice = 10;
        // Unlike orders, executions are keyed by the number itself.
        H.Global->Cache.m_mapTrades[qel::cache::TradeMapIndex(kind)].SetAt(recordId, trade);
        return *trade;
    }

    CSingleMonitorFrame* Open(const CString& account = CString(), const CString& symbol = CString(),
                              short instrument = 0)
    {
        // The section reaches the opener through this global, not as an argument. It is emptied
        // after the call so that it names this one window only.
        H.Global->PendingMonitorSection = Section;
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Global->OpenTradingMonitor(account, symbol, instrument);
        H.Global->PendingMonitorSection.Empty();
        // Exactly one new frame must appear: with 1 before, 2 after. Otherwise, or when the last
        // frame is of another class, the result is null, which callers check before using it.
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<CSingleMonitorFrame*>(H.Global->Frames.GetTail());
    }
    static CSingleMonitorView& ViewOf(CSingleMonitorFrame& frame) { return *frame.View(); }
    // Selects the order rows of `ids` alone; the mark goes to the last.
    static void SelectOrders(CSingleMonitorView& view, std::initializer_list<int> ids)
    {
        CListCtrl& list = view.List();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const auto* row = reinterpret_cast<const CTmOrderRow*>(list.GetItemData(i));
            const bool chosen = row != nullptr && row->Record != nullptr &&
                                std::find(ids.begin(), ids.end(), row->Record->RecordId) != ids.end();
            // The mask limits the change to the selected bit, so state 0 deselects a row and
            // leaves its other states alone. The mark follows list order, not the order of `ids`:
            // for {2, 1} with rows 1, 2 it ends on order 2.
            list.SetItemState(i, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
            if (chosen)
                list.SetSelectionMark(i);
        }
    }

    // The rows listed, by record id, in list order.
    template <class Row> static std::vector<int> Listed(CSingleMonitorView& view)
    {
        std::vector<int> ids;
        CListCtrl& list = view.List();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            // The cast is unchecked: Row must match the rows the list currently holds, so
            // ListedTrades belongs after switching to the executions tab.
            const auto* row = reinterpret_cast<const Row*>(list.GetItemData(i));
            // A row without a record gives -1 instead of being skipped, so positions in the result
            // match the list's rows.
            ids.push_back(row != nullptr && row->Record != nullptr ? row->Record->RecordId : -1);
        }
        return ids;
    }
    static std::vector<int> ListedOrders(CSingleMonitorView& view) { return Listed<CTmOrderRow>(view); }
    static std::vector<int> ListedTrades(CSingleMonitorView& view) { return Listed<CTmTradeRow>(view); }
    static std::vector<std::string> Headings(CSingleMonitorView& view)
    {
        std::vector<std::string> texts;
        // Texts are in header item order, so a test can index them with GetColumnIndex.
        for (int i = 0; i < view.Header.GetItemCount(); ++i)
            texts.push_back(CStringA(view.Header.GetItemText(i)).GetString());
        return texts;
    }
    void Write(LPCTSTR section, LPCTSTR key, LPCTSTR value)
    {
        WritePrivateProfileString(section, key, value, H.Global->LastStateIni);
    }
    CString Read(LPCTSTR section, LPCTSTR key)
    {
        // The default tells a missing key from one stored empty.
        return GetPrivateProfileString(section, key, _T("<none>"), H.Global->LastStateIni);
    }

    CSessionHarness H;
    CWinApp m_app{_T("Monitor")};
    // Read at each Open, so a test that wants another section assigns it beforehand.
    CString Section = _T("SingleMonitor-0");
};

} // namespace monitor_test
