// The activity monitor tests' fixture: a program without a login, the
// window's classes installed, the window opened through its opener with a
// server clock the test moves, and order messages handed to it as the
// dispatcher hands them on.
#pragma once

#include "../../core/app/session/SessionTestSupport.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/activity/AmFrame.h"
#include "FrontEnd/Manager/trading/activity/AmView.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace activity_test {

inline void InstallActivity(CWinApp& app, CGlobal& global)
{
    InstallActivityWindow();
    RegisterStandInTemplates(app, global);
}

// The record ids of a pane's entries, newest first.
inline std::vector<int> Ids(const CAmView& pane)
{
    std::vector<int> ids;
    for (const auto& entry : pane.Orders())
        ids.push_back(entry->item->RecordId);
    return ids;
}

inline std::vector<int> ShownIds(const CAmBotView& pane)
{
    std::vector<int> ids;
    for (const CAmData* entry : pane.Shown())
        ids.push_back(entry != nullptr ? entry->item->RecordId : -1);
    return ids;
}

inline COrderUpdateMsg Update(int recordId, char confirm = 0, char action = 'C', const char* dest = "NSDQ")
{
    COrderUpdateMsg msg;
    msg.MsgType = 19;
    msg.RecordId = recordId;
    msg.Acct = "A1";
    msg.Sym = "IBM";
    msg.Side = 'B';
    msg.Qty = 100;
    msg.LvsQty = 100;
    msg.Dest = dest;
    msg.MsgConfirm = confirm;
    msg.Action = action;
    msg.Instrument = 'E';
    return msg;
}

class ActivityWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallActivity(m_app, *H.Global);
        AddTestAccount(*H.Global, "A1");
        AddTestAccount(*H.Global, "A2");
    }
    void TearDown() override { CloseTestWindows(m_app, *H.Global); }

    CAmFrame* Open()
    {
        H.Global->OpenActivityMonitor();
        auto* frame = dynamic_cast<CAmFrame*>(H.Global->Frames.IsEmpty() ? nullptr : H.Global->Frames.GetTail());
        if (frame == nullptr || frame->top == nullptr || frame->bottom == nullptr)
            return nullptr;
        frame->ServerClock = [this] { return Now; };
        qel::gui::PumpPending();
        return frame;
    }
    // Panes of 200 and 300 pixels, room for the rows.
    CAmFrame* OpenWithRoom()
    {
        WriteProfileValue(CAmFrame::Section, _T("TopSize"), _T("250 200"), H.Global->LastStateIni);
        WriteProfileValue(CAmFrame::Section, _T("BotSize"), _T("250 300"), H.Global->LastStateIni);
        return Open();
    }
    // The record ids the bottom grid's rows draw, after a tick and a paint.
    std::vector<std::string> DrawnBottomIds(CAmFrame& frame)
    {
        CGridCtrl& grid = frame.bottom->Grid();
        frame.bottom->MarkChanged();
        frame.OnTick1s();
        grid.RedrawWindow();
        qel::gui::PumpPending();
        EXPECT_FALSE(qel::gui::GrabWindow(grid.GetSafeHwnd()).IsNull());
        std::vector<std::string> ids;
        const int column = frame.GetColumnIndex(9);
        for (int row = 1; row < grid.GetRowCount(); ++row)
            ids.push_back(qel::WideToUtf8(grid.GetItemText(row, column).GetString()));
        return ids;
    }
    void Push(CAmFrame& frame, CBaseMsg& msg) { frame.OnUpdateMsg(&msg, 0); }
    void Push(CAmFrame& frame, COrderUpdateMsg msg) { frame.OnUpdateMsg(&msg, 0); }

    // 09:30:00 on a day in local time.
    __time64_t Now = DateTimeStringToTime("20240105093000");
    CSessionHarness H;
    CWinApp m_app{_T("ActivityWindow")};
};

} // namespace activity_test
