// A new trader's first look at the desk on a real X display: where the
// windows open and go, and what the first figures and texts read.
#include "../core/app/session/PeerLogin.h"
#include "../trading/TradingFixture.h"
#include "../trading/WindowTestSupport.h"

#include "FrontEnd/Manager/ManagerWindows.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT LevelTwoCommand = 32882;

std::string Narrow(const CString& text) { return qel::WideToUtf8(text); }

class DeskFirstSight : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        if (!qel::gui::CanTypeOnDisplay())
            GTEST_SKIP() << "no X display with the test extension";
        CPeerLoginTest::SetUp();
        std::string error;
        ASSERT_TRUE(Peers.WriteDeskDefaults(H.Folder, &error)) << error;
        H.Global->Settings.LoadGeneral(false);
        InstallManagerWindows(*H.Global);
        RegisterStandInTemplates(m_app, *H.Global);
        ASSERT_TRUE(LogIn()) << H.LogText();
        ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A2") != nullptr; })) << H.LogText();
        H.Frame->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
    }
    void TearDown() override
    {
        if (H.Global)
            CloseTestWindows(m_app, *H.Global);
        CMainFrame::AccountViewFactory() = nullptr;
        CPeerLoginTest::TearDown();
    }

    // A window of "&Windows" by its command, as the program opens it.
    template <class Frame> Frame* Open(UINT command)
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, command);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<Frame*>(H.Global->Frames.GetTail());
        if (frame == nullptr)
            return nullptr;
        frame->ShowWindow(SW_SHOW);
        qel::gui::PumpFor(100);
        return frame;
    }

    CWinApp m_app{_T("DeskFirstSight")};
};

// The book of a symbol as the market moves: its best bid stays below its
// best offer.
TEST_F(DeskFirstSight, TheLevelTwoBookIsNeverCrossedOrLocked)
{
    auto* frame = Open<CLevelTwoFrame>(LevelTwoCommand);
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(40, 200, 620, 420);
    frame->View->ChangeSymbolFromBox(L"AAPL");
    ASSERT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == L"AAPL" && !frame->View->FirstQuotePending; }));
    // Each look at the book between two reads of the socket, over forty
    // moves of the inside quote.
    std::vector<std::string> crossed;
    int moves = 0;
    L2Price lastBid = 0;
    EXPECT_TRUE(H.PumpUntil([&] {
        const CBidAskRow* bid = frame->View->FindBestBidRow();
        const CBidAskRow* ask = frame->View->FindBestAskRow();
        if (bid == nullptr || ask == nullptr)
            return false;
        if (bid->Price >= ask->Price)
            crossed.push_back(Narrow(bid->Participant) + " " + std::to_string(bid->Price) + " / " +
                              Narrow(ask->Participant) + " " + std::to_string(ask->Price));
        if (bid->Price != lastBid) {
            lastBid = bid->Price;
            ++moves;
        }
        return moves > 40;
    }, 60000));
    EXPECT_EQ(crossed, std::vector<std::string>());
}

} // namespace
