// The maintenance window tests' fixture: a program without a login whose
// cache the test fills, the window's classes installed and the window
// opened through the application core's opener.
#pragma once

#include "../../core/app/session/SessionTestSupport.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/trading/maintenance/MaintenanceIds.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintFrame.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintView.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradeRecordMsgs.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

namespace maintenance_test {

class TradeMaintWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallTradeMaintenanceWindow();
        RegisterStandInTemplates(m_app, *H.Global);
        H.Global->StationCfg.Features |= CGlobal::MaintenanceRight;
        AddTestAccount(*H.Global, "A1");
    }
    void TearDown() override { CloseTestWindows(m_app, *H.Global); }
    // A keypad digit pressed in `focus` (which takes the focus first), as
    // the frame sees it; true when the frame took the key.
    static bool PressKeypadDigit(CFrameWnd& frame, CWnd& focus, int digit)
    {
        focus.SetFocus();
        MSG key{};
        key.hwnd = focus.GetSafeHwnd();
        key.message = WM_KEYDOWN;
        key.wParam = static_cast<WPARAM>(VK_NUMPAD0 + digit);
        key.lParam = 1;
        return frame.PreTranslateMessage(&key) != FALSE;
    }
    static CString TextOf(const CWnd& box)
    {
        CString text;
        box.GetWindowText(text);
        return text;
    }

    CTradeMaintFrame* Open(int recordId = 0, const char* account = "", short instrument = 0)
    {
        H.Global->OpenTradeMaintenance(recordId, CString(account), instrument);
        auto* frame = dynamic_cast<CTradeMaintFrame*>(H.Global->Frames.IsEmpty() ? nullptr : H.Global->Frames.GetTail());
        if (frame == nullptr || frame->View == nullptr)
            return nullptr;
        qel::gui::PumpPending();
        return frame;
    }
    // The window of the trade record 7 of A1, its record in; null when it
    // did not open or take the record.
    CTradeMaintFrame* OpenLookedUp()
    {
        CTradeMaintFrame* frame = Open(7, "A1", 'E');
        if (frame == nullptr)
            return nullptr;
        CTradeRecordRplyMsg reply = Record();
        frame->OnReplyMsg(&reply);
        return frame->View->KeptReply != nullptr ? frame : nullptr;
    }
    // A trade record as the connect server answers it.
    static CTradeRecordRplyMsg Record(int recordId = 7, const char* account = "A1")
    {
        CTradeRecordRplyMsg reply;
        reply.RecordId = recordId;
        reply.Acct = account;
        reply.Station = "DEMO1";
        reply.SeqNo = 3;
        reply.Side = 'B';
        reply.Qty = 100;
        reply.Sym = "IBM";
        reply.ExecPrice = 101.25;
        reply.Dest = "NSDQ";
        reply.TradeTime = "20261231093001";
        reply.OrderTime = "20261231093000";
        reply.ClearFlag = true;
        reply.EcnFee = true;
        reply.BillNoBill = 'B';
        reply.Liquidity = 'A';
        reply.Instrument = 'E';
        return reply;
    }

    CSessionHarness H;
    CWinApp m_app{_T("TradeMaintWindow")};
};

} // namespace maintenance_test
