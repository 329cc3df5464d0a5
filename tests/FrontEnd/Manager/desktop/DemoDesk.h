// The demo desk the desktop tests type into: the demo trader logged in to
// the peers with the rights of every window, the program's windows
// installed, and the main window shown.
#pragma once

#include "../core/app/session/PeerLogin.h"
#include "../trading/TradingFixture.h"
#include "../trading/WindowTestSupport.h"

#include "FrontEnd/Manager/ManagerWindows.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>

class CDemoDeskTest : public CPeerLoginTest {
protected:
    explicit CDemoDeskTest(LPCTSTR appName) : m_app(appName) {}
    CDemoDeskTest(LPCTSTR appName, CPeerOptions options) : CPeerLoginTest(std::move(options)), m_app(appName) {}
    void SetUp() override
    {
        if (!qel::gui::CanTypeOnDisplay())
            GTEST_SKIP() << "no X display with the test extension";
        // The demo station's rights that the locate monitor and the options
        // windows ask for, as the demo peers give them.
        CPeerStation station = Peers.Station();
        station.Features[1] |= CGlobal::LocateMonitorRight;
        station.Features[0] |= 0x100000;
        Peers.SetStation(station);
        CPeerLoginTest::SetUp();
        std::string error;
        ASSERT_TRUE(Peers.WriteDeskDefaults(H.Folder, &error)) << error;
        H.Global->Settings.LoadGeneral(false);
        InstallManagerWindows(*H.Global);
        BeforeTemplates();
        RegisterStandInTemplates(m_app, *H.Global);
        ASSERT_TRUE(LogIn()) << H.LogText();
        ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A2") != nullptr; })) << H.LogText();
        H.Frame->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
    }
    // What a fixture installs once the windows are and before their
    // templates are registered.
    virtual void BeforeTemplates() {}
    void TearDown() override
    {
        if (H.Global)
            CloseTestWindows(m_app, *H.Global);
        // The next test's main window comes before its global object's
        // services are installed: it must not make an account view of
        // this test's global object.
        CMainFrame::AccountViewFactory() = nullptr;
        CPeerLoginTest::TearDown();
    }

    // A window of "&Windows" by its command, as the program opens it;
    // foreground: also brought to the front, where the tests type.
    template <class Frame> Frame* OpenFromMenu(UINT command, bool foreground)
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, command);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<Frame*>(H.Global->Frames.GetTail());
        if (frame == nullptr)
            return nullptr;
        frame->ShowWindow(SW_SHOW);
        if (foreground)
            frame->SetForegroundWindow();
        qel::gui::PumpFor(100);
        return frame;
    }

    CWinApp m_app;
};
