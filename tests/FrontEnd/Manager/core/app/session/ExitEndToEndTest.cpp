// Leaving the program after the demo login against the peers: the windows
// open at the close are what the next start brings back, whether or not the
// connect server is still there.
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT TradeSummaryCommand = 32875;

class ExitEndToEnd : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        CPeerLoginTest::TearDown();
    }
    CString SavedWindows() const
    {
        return GetPrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("?"), H.Global->LastStateIni);
    }
    CWinApp m_app{_T("ExitEndToEnd")};
};

TEST_F(ExitEndToEnd, TheWindowsOfASessionWhoseConnectServerWentAreSavedAtTheExit)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Frame->SendMessage(WM_COMMAND, TradeSummaryCommand);
    ASSERT_EQ(H.Global->Frames.GetCount(), 1);

    // The connect server goes; the program waits to log in again with the
    // window still open, and the trader leaves.
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->DropConnections();
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LoggedIn; })) << H.LogText();
    ASSERT_EQ(H.Global->Frames.GetCount(), 1);
    H.Frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(H.Frame->GetSafeHwnd(), nullptr);
    EXPECT_EQ(SavedWindows(), CString(_T("129")));
}

TEST_F(ExitEndToEnd, AnExitBeforeTheFirstLoginKeepsTheSavedWindows)
{
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("129 116"), H.Global->LastStateIni);
    qel::FlushProfile(H.Global->LastStateIni);
    H.Frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(H.Frame->GetSafeHwnd(), nullptr);
    EXPECT_EQ(SavedWindows(), CString(_T("129 116")));
}

} // namespace
