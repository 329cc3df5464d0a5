// The imbalance monitor after the demo login against the peers: "Imbalance
// Monitor" opens it, it registers "-ALERT-" for the five alert types, the
// peers' order imbalances on both sides fill its rows and both totals, the minimum
// quantity hides rows, a dropped column lands before its gap, and saving
// window 1 writes the template too (imbalance-monitor.png beside the tests).
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonFrame.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT ImbalanceMonitorCommand = 33471;

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

class ImbMonWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallImbalanceMonitorWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    CImbMonFrame* OpenFromMenu()
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, ImbalanceMonitorCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<CImbMonFrame*>(H.Global->Frames.GetTail());
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
    bool AlertsRegistered() const
    {
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(MsgTypes::RegisterMsg))
                    if (f.Field("Objects") == "-ALERT-" && f.Field("Types") == "90,167,181,190,193" &&
                        f.Field("Registering") == "1")
                        return true;
        return false;
    }
    static int ShownRows(CImbMonView& view)
    {
        int shown = 0;
        for (int row = 1; row < view.Grid.GetRowCount(); ++row)
            shown += view.Grid.GetRowHeight(row) > 0 ? 1 : 0;
        return shown;
    }
    CString GetKey(LPCTSTR section, LPCTSTR key)
    {
        return GetPrivateProfileString(section, key, _T(""), H.Global->LastStateIni);
    }
    CWinApp m_app{_T("ImbalanceMonitor")};
};

TEST_F(ImbMonWindow, FillsFromThePeersAlertsAndShowsBothTotals)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CImbMonFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CImbMonView& view = *frame->View;
    EXPECT_EQ(view.Grid.GetColumnCount(), imbmon::ColumnCount);
    EXPECT_EQ(W(view.Grid.GetItemText(0, view.GetColumnPos(imbmon::ColCurImb))), L"Cur Imb");
    EXPECT_EQ(view.Grid.GetColumnWidth(view.GetColumnPos(10)), 0) << "Volume hidden by default";
    EXPECT_TRUE(H.PumpUntil([&] { return AlertsRegistered(); })) << H.LogText();

    // Rows come with the peers' imbalances; the tick sorts and totals them.
    // The peers alternate the sides: both come within a few cycles.
    const auto sides = [&view] {
        bool buy = false, sell = false;
        for (int row = 1; row < view.Grid.GetRowCount(); ++row)
            if (const CMdxInfo* record = view.RecordAt(row)) {
                buy = buy || record->NetImbalance > 0;
                sell = sell || record->NetImbalance < 0;
            }
        return buy && sell;
    };
    ASSERT_TRUE(H.PumpUntil([&] {
        frame->OnTick2s();
        return sides();
    }, 40000)) << H.LogText();
    frame->AlertsPending = true;
    frame->OnTick2s();
    const CString buy = frame->StatusBar.GetPaneText(0), sell = frame->StatusBar.GetPaneText(1);
    EXPECT_NE(W(buy), L"NY ID Buy:  999,999,999") << "the totals replace the indicator";
    EXPECT_NE(W(buy), L"0");
    EXPECT_EQ(W(sell).substr(0, 1), L" ");
    EXPECT_NE(W(sell), L" 0") << "a sell total";
    // A record carries the paired quantity, the volume and the prices.
    for (int row = 1; row < view.Grid.GetRowCount(); ++row)
        if (const CMdxInfo* record = view.RecordAt(row); record != nullptr && record->NetImbalance != 0) {
            EXPECT_GT(record->QuantityA, 0);
            EXPECT_GT(record->QuantityB, 0u);
            EXPECT_GT(record->PriceE, 0);
            // The alert's time, shown as HH:MM:SS.
            ASSERT_EQ(record->Time.GetLength(), 6) << W(record->Time);
            auto* cell = dynamic_cast<CImbMonCell*>(view.Grid.GetCell(row, view.GetColumnPos(imbmon::ColTime)));
            ASSERT_NE(cell, nullptr);
            cell->RefreshText();
            EXPECT_EQ(W(cell->GetText()), W(record->Time.Left(2) + L":" + record->Time.Mid(2, 2) + L":" +
                                            record->Time.Mid(4)));
        }

    // Cells take their texts from their records.
    bool sawImbalance = false;
    for (int row = 1; row < view.Grid.GetRowCount(); ++row) {
        const CMdxInfo* record = view.RecordAt(row);
        ASSERT_NE(record, nullptr);
        if (view.Grid.GetRowHeight(row) == 0)
            EXPECT_EQ(record->NetImbalance, 0) << "MinQty 1 hides only the empty ones";
        else
            sawImbalance = true;
    }
    EXPECT_TRUE(sawImbalance);

    // The window as drawn.
    frame->MoveWindow(20, 20, 660, 300);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->Active = true;
    view.Grid.Invalidate();
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "imbalance-monitor.png").c_str())));

    // MinQty 0 shows every row.
    view.MinQty = 0;
    view.ApplyFilter();
    EXPECT_EQ(ShownRows(view), view.Grid.GetRowCount() - 1);

    // A column from 2 to 5 lands at 4.
    view.MoveColumn(2, 5);
    EXPECT_EQ(view.GetColumnId(4), 2);
    EXPECT_EQ(view.GetColumnPos(imbmon::ColCurImb), 2);
    EXPECT_EQ(W(view.Grid.GetItemText(0, 4)), L"Exch");

    // Window 1 saves into its section and the template.
    frame->SaveSettings(1);
    EXPECT_EQ(W(GetKey(_T("ImbalanceMonitor-1"), _T("Columns"))), L"0 1 3 4 2 5 6 7 8 9 10 11");
    EXPECT_EQ(W(GetKey(_T("ImbalanceMonitor-0"), _T("Columns"))), L"0 1 3 4 2 5 6 7 8 9 10 11");
    EXPECT_EQ(W(GetKey(_T("ImbalanceMonitor-0"), _T("MinQty"))), L"0");
    EXPECT_EQ(W(GetKey(_T("ImbalanceMonitor-1"), _T("ControlBars"))), L"1,1,0,1,1");
    EXPECT_TRUE(GetKey(_T("ImbalanceMonitor-0"), _T("LinkGroup")).IsEmpty()) << "no frame keys in the template";

    // One window of the kind: the command brings it forward.
    H.Frame->SendMessage(WM_COMMAND, ImbalanceMonitorCommand);
    EXPECT_EQ(H.Global->Frames.GetCount(), 1);
}

} // namespace
