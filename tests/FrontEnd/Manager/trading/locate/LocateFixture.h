// The locate monitor tests' fixture: a program without a login whose cache
// the test fills (accounts, locate orders), the window's classes installed
// and the window opened through its opener.
#pragma once

#include "../../core/app/session/SessionTestSupport.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/locate/LocateFrame.h"
#include "FrontEnd/Manager/trading/locate/LocateView.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace locate_test {

inline void InstallLocate(CWinApp& app, CGlobal& global)
{
    InstallLocateWindow();
    RegisterStandInTemplates(app, global);
}

inline void RemoveLocate(CWinApp& app, CGlobal& global) { CloseTestWindows(app, global); }

// The record ids of the listed rows, top to bottom (-1: no record).
inline std::vector<int> Listed(CLocateView& view)
{
    std::vector<int> ids;
    for (int i = 0; i < view.List().GetItemCount(); ++i) {
        const CLocateRow* row = view.RowAt(i);
        ids.push_back(row != nullptr && row->Record != nullptr ? row->Record->RecordId : -1);
    }
    return ids;
}

class LocateWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallLocate(m_app, *H.Global);
        H.Global->StationCfg.Features2 |= CGlobal::LocateMonitorRight;
        H.Global->Cache.OrderListState('B')[1] = true;
        AddTestAccount(*H.Global, "A1").Flags2 = 0x40000000;
        AddTestAccount(*H.Global, "A2");
    }
    void TearDown() override { RemoveLocate(m_app, *H.Global); }

    // A locate order of the cache under its record id (or temporary id).
    COrderUpdateItem& AddLocate(int recordId, const char* account, const char* symbol, const char* time,
                                const char* tempId = "")
    {
        auto* order = new COrderUpdateItem;
        order->RecordId = recordId;
        order->TempId = tempId;
        order->Acct = account;
        order->Instrument = 'B';
        order->Sym = symbol;
        order->Side = 'B';
        order->Qty = 100;
        order->LvsQty = 100;
        order->PriceType = 1;
        order->OrderTime = time;
        order->Status = 0;
        CString key;
        if (recordId > 0)
            key.Format(_T("%d"), recordId);
        else
            key = CString(tempId);
        H.Global->Cache.GetOrderMap('B')->SetAt(key, order);
        return *order;
    }
    // The window from its opener, registered and loaded.
    CLocateFrame* Open()
    {
        H.Global->OpenLocateMonitor();
        auto* frame = dynamic_cast<CLocateFrame*>(H.Global->Frames.IsEmpty() ? nullptr : H.Global->Frames.GetTail());
        if (frame == nullptr || frame->View == nullptr)
            return nullptr;
        qel::gui::PumpPending();
        return frame;
    }
    // Open on `rows` IBM locates of A1 (record ids 1 up), `width` wide.
    CLocateFrame* OpenWithRows(int rows, int width)
    {
        for (int id = 1; id <= rows; ++id)
            AddLocate(id, "A1", "IBM", "20240105093000");
        CLocateFrame* frame = Open();
        if (frame != nullptr)
            frame->MoveWindow(0, 0, width, 300);
        return frame;
    }
    // A pushed update of the order as the dispatcher hands it on.
    void Push(CLocateFrame& frame, COrderUpdateItem& record, char action = 'C')
    {
        COrderUpdateMsg msg;
        static_cast<COrderUpdateFields&>(msg) = record;
        msg.MsgType = 113;
        msg.Action = action;
        frame.OnUpdateMsg(&msg, reinterpret_cast<LPARAM>(&record));
    }

    CSessionHarness H;
    CWinApp m_app{_T("LocateWindow")};
};

} // namespace locate_test
