// The trader list tests' fixture: the demo login against the peers (as a
// Super Manager by default), the window's classes installed, the window
// opened from "T&rader List", sheets run modeless, and what the client sent
// the connect servers.
#pragma once

#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/admin/traders/TlGeneralPage.h"
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace traderlist_test {

constexpr UINT TraderListCommand = 32825;
constexpr int Generated = 242; // with DEMO1, DEFAULT, TR1 to TR4, MGR1 and MGR2: 250

inline CPeerOptions SuperManager()
{
    CPeerOptions options;
    options.Station.StationType = 'S';
    options.Station.SessionFlags |= 0x20; // a demo system
    options.GeneratedTraders = Generated;
    return options;
}

class TraderListWindow : public CPeerLoginTest {
protected:
    explicit TraderListWindow(CPeerOptions options = SuperManager()) : CPeerLoginTest(std::move(options)) {}
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallTraderListWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        H.Global->ModalSheetHook = nullptr;
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    CTraderListFrame* OpenFromMenu()
    {
        H.Frame->SendMessage(WM_COMMAND, TraderListCommand);
        for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (auto* frame = dynamic_cast<CTraderListFrame*>(H.Global->Frames.GetNext(pos)))
                return frame->View != nullptr ? frame : nullptr;
        return nullptr;
    }
    // What the client sent the connect servers.
    std::vector<CPeerFrame> Sent(MsgTypes type) const
    {
        std::vector<CPeerFrame> seen;
        for (int i = 0; i < 2; ++i)
            if (CPeerServer* server = Peers.ConnectServer(i))
                for (const CPeerFrame& f : server->FramesOfType(type))
                    if (!f.Sent)
                        seen.push_back(f);
        return seen;
    }
    void Key(CTraderListFrame& frame, CWnd& target, WPARAM key, bool* consumed = nullptr)
    {
        MSG msg{};
        msg.hwnd = target.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        const BOOL taken = frame.PreTranslateMessage(&msg);
        if (consumed != nullptr)
            *consumed = taken != FALSE;
        qel::gui::PumpPending();
    }
    static int RowOf(CTraderListView& view, const char* station)
    {
        for (int row = 0; row < view.VisibleCount(); ++row)
            if (view.VisibleAt(row)->Station == station)
                return row;
        return -1;
    }
    static void Select(CTraderListView& view, int row)
    {
        CListCtrl& list = view.GetListCtrl();
        list.SetItemState(-1, 0, LVIS_SELECTED);
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetSelectionMark(row);
    }
    // The next sheet the window runs: shown modeless, `edit` on it, then OK;
    // the command sees OK only when the sheet let itself close.
    void OnNextSheet(std::function<void(CPropertySheet&)> edit)
    {
        H.Global->ModalSheetHook = [this, edit](CPropertySheet* sheet) -> INT_PTR {
            if (!sheet->Create(H.Frame.get()))
                return IDCANCEL;
            ++SheetsShown;
            sheet->ShowWindow(SW_SHOW);
            qel::gui::PumpPending();
            edit(*sheet);
            sheet->PressButton(PSBTN_OK);
            qel::gui::PumpPending();
            const INT_PTR result = sheet->GetSafeHwnd() != nullptr ? sheet->SendMessage(PSM_GETRESULT) : IDOK;
            if (sheet->GetSafeHwnd() != nullptr)
                sheet->DestroyWindow();
            return result == IDOK ? IDOK : IDCANCEL;
        };
    }
    CString PaneText(CTraderListFrame& frame, int pane)
    {
        frame.StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        return frame.StatusBar.GetPaneText(pane);
    }
    // A file beside the test program (where the pictures go).
    static std::string BesideTests(const char* name)
    {
        const std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1) + name;
    }
    // The application, counting the times the wait cursor is shown.
    class CountingApp : public CWinApp {
    public:
        CountingApp() : CWinApp(_T("TraderList")) {}
        void DoWaitCursor(int code) override
        {
            WaitCursorsShown += code > 0 ? 1 : 0;
            CWinApp::DoWaitCursor(code);
        }
        int WaitCursorsShown = 0;
    };
    CountingApp m_app;
    int SheetsShown = 0;
};

} // namespace traderlist_test
