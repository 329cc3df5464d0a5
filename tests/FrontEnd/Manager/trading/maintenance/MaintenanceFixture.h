// The maintenance window tests' fixture: a program without a login whose
// cache the test fills, the window's classes installed and the window
// opened through the application core's opener.
#pragma once

#include "../../core/app/session/SessionTestSupport.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/trading/maintenance/MaintenanceIds.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintFrame.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintView.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "FrontEnd/Messages/TradeRecordMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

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
    void TearDown() override
    {
        CloseTestWindows(m_app, *H.Global);
        for (const CString& key : m_writtenKeys)
            WritePrivateProfileString(L"OES-General", key, nullptr, H.Global->LastStateIni);
        if (!m_writtenKeys.empty())
            H.Global->Settings.LoadGeneral(false);
    }
    // An order-entry setting as the settings file gives it, read as the
    // program reads it; the key goes again when the test ends.
    void WriteGeneral(LPCTSTR key, LPCTSTR value)
    {
        WritePrivateProfileString(L"OES-General", key, value, H.Global->LastStateIni);
        H.Global->Settings.LoadGeneral(false);
        m_writtenKeys.emplace_back(key);
    }
    // A press and release of the left button on the upper or lower half of
    // a spin button, as the mouse gives it.
    static void ClickSpin(CWnd& spin, bool up)
    {
        CRect client;
        spin.GetClientRect(&client);
        const CPoint at(client.Width() / 2, up ? 2 : client.bottom - 3);
        spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        qel::gui::PumpPending();
    }
    // The account's station list as the connect server's reply puts it in
    // the cache.
    void CacheStations(const char* account, std::initializer_list<const char*> names)
    {
        CStationListRplyMsg stations;
        stations.Acct = account;
        for (const char* name : names) {
            auto* item = new CStationItem;
            item->Station = name;
            stations.AddStationItem(item);
        }
        H.Global->MsgHandler->HandleStationListRply(&stations, CMsgOrigin());
    }
    // A combo box's list opened and closed again, and what it then lists.
    static std::vector<std::wstring> ListedOnDropDown(CComboBox& box)
    {
        box.ShowDropDown(TRUE);
        qel::gui::PumpPending();
        box.ShowDropDown(FALSE);
        qel::gui::PumpPending();
        std::vector<std::wstring> items;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            items.push_back(text.GetString());
        }
        return items;
    }
    // Whether a spin's range is 0 to 32767 and it stands in the middle.
    static ::testing::AssertionResult InTheMiddleOfItsRange(CWnd& spin)
    {
        int lower = -1, upper = -1;
        spin.SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
        const int pos = static_cast<int>(spin.SendMessage(UDM_GETPOS32));
        if (lower == 0 && upper == 32767 && pos == 16383)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << lower << ".." << upper << " at " << pos;
    }
    // Whether the form's client area is exactly its template's size.
    static ::testing::AssertionResult FitsItsTemplate(CFormView& form, int widthDlu, int heightDlu)
    {
        CRect want(0, 0, widthDlu, heightDlu), client;
        form.MapDialogRect(&want);
        form.GetClientRect(&client);
        if (client.Size() == want.Size())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "client " << client.Width() << "x" << client.Height() << ", template "
                                             << want.Width() << "x" << want.Height();
    }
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

private:
    std::vector<CString> m_writtenKeys;
};

} // namespace maintenance_test
