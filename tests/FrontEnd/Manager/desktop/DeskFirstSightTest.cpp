// A new trader's first look at the desk on a real X display: where the
// windows open and go, and what the first figures and texts read.
#include "DemoDesk.h"
#include "../core/app/session/PeerLogin.h"
#include "../trading/TradingFixture.h"
#include "../trading/WindowTestSupport.h"

#include "FrontEnd/Manager/ManagerWindows.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/market/timesales/TasGridView.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT LevelTwoCommand = 32882;
constexpr UINT TimeAndSalesCommand = 32808;

std::string Narrow(const CString& text) { return qel::WideToUtf8(text); }

class DeskFirstSight : public CDemoDeskTest {
protected:
    DeskFirstSight() : CDemoDeskTest(_T("DeskFirstSight")) {}
    explicit DeskFirstSight(CPeerOptions options) : CDemoDeskTest(_T("DeskFirstSight"), std::move(options)) {}

    template <class Frame> Frame* Open(UINT command) { return OpenFromMenu<Frame>(command, false); }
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

// The windows a trader opens first, with the main window across the top of
// the screen: none covers its menu bar, where the next menu click goes.
TEST_F(DeskFirstSight, NewWindowsOpenBelowTheMenuBar)
{
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    H.Frame->MoveWindow(work.left, work.top, 1200, 300);
    qel::gui::PumpPending();
    CPoint clientTop(0, 0);
    H.Frame->ClientToScreen(&clientTop);
    const struct {
        UINT command;
        const char* name;
    } windows[] = {{33167, "options chain"}, {33497, "global position summary"}, {33329, "locate monitor"},
                   {LevelTwoCommand, "level 2"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        auto* frame = Open<CFrameWnd>(w.command);
        ASSERT_NE(frame, nullptr);
        CRect r;
        frame->GetWindowRect(&r);
        EXPECT_GE(r.top, clientTop.y) << r.left << "," << r.top;
    }
    // The account list, from the main window's own opener.
    const int before = static_cast<int>(H.Global->Frames.GetCount());
    OpenAccountList();
    ASSERT_EQ(static_cast<int>(H.Global->Frames.GetCount()), before + 1);
    CRect r;
    H.Global->Frames.GetTail()->GetWindowRect(&r);
    EXPECT_GE(r.top, clientTop.y) << "account list at " << r.left << "," << r.top;
}

// The main window dragged to the right and down drags its windows by the
// same distance, one near the screen's edge too, and dragged back brings
// the desk back as it was.
TEST_F(DeskFirstSight, WindowsFollowingTheMainWindowKeepTheirArrangement)
{
    // A window manager keeps windows partly on the screen itself, so the
    // window near the edge is not always where the program put it.
    if (const char* wm = std::getenv("QEL_DESKTOP_WM"); wm != nullptr && *wm != 0)
        GTEST_SKIP() << "the window manager places the windows";
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->RestoreFinished; }));
    ASSERT_TRUE(H.Global->Settings.MainWndCtrl);
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    H.Frame->MoveWindow(work.left + 100, work.top + 60, 700, 300);
    auto* inside = Open<CLevelTwoFrame>(LevelTwoCommand);
    auto* atEdge = Open<CLevelTwoFrame>(LevelTwoCommand);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(atEdge, nullptr);
    inside->MoveWindow(work.left + 200, work.top + 100, 500, 300);
    atEdge->MoveWindow(work.right - 500 - 40, work.top + 400, 500, 300);
    qel::gui::PumpPending();
    CRect frameRect;
    H.Frame->GetWindowRect(&frameRect);
    const auto placedAt = [&](CWnd* wnd, CPoint at) {
        CRect r;
        const bool there = H.PumpUntil([&] {
            wnd->GetWindowRect(&r);
            return r.TopLeft() == at;
        }, 5000);
        EXPECT_TRUE(there) << "at " << r.left << "," << r.top << " not " << at.x << "," << at.y;
        EXPECT_EQ(r.Size(), CSize(500, 300));
    };
    H.Frame->MoveWindow(frameRect.left + 200, frameRect.top + 450, frameRect.Width(), frameRect.Height());
    placedAt(inside, CPoint(work.left + 400, work.top + 550));
    placedAt(atEdge, CPoint(work.right - 340, work.top + 850));
    H.Frame->MoveWindow(frameRect.left, frameRect.top, frameRect.Width(), frameRect.Height());
    placedAt(inside, CPoint(work.left + 200, work.top + 100));
    placedAt(atEdge, CPoint(work.right - 540, work.top + 400));
}

// The main window left partly below the screen comes back at the next start
// with its status bar in view, at its size.
TEST_F(DeskFirstSight, TheMainWindowComesBackOnTheScreen)
{
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    H.Frame->MoveWindow(work.left + 700, work.bottom - 450, 800, 500);
    qel::gui::PumpPending();
    H.Frame->SaveWindowPos();
    // The next start's main window comes before its global object's
    // services: it must make no account view of this run's global object.
    CMainFrame::AccountViewFactory() = nullptr;
    ASSERT_TRUE(RestartAndLogIn()) << H.LogText();
    H.Frame->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    CRect r;
    H.Frame->GetWindowRect(&r);
    EXPECT_LE(r.bottom, work.bottom) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    EXPECT_EQ(r.left, work.left + 700);
    EXPECT_EQ(r.Size(), CSize(800, 500));
}

// The demo's market, whose AAPL level 1 goes out as Quote2Msg frames.
class DeskFirstSightOfTheDemo : public DeskFirstSight {
protected:
    DeskFirstSightOfTheDemo() : DeskFirstSight(Options()) {}
    static CPeerOptions Options()
    {
        CPeerOptions options;
        options.Quote2Symbols = {"AAPL"};
        return options;
    }
};

// A new time and sales window shows prints only: every row it lists has
// its price.
TEST_F(DeskFirstSightOfTheDemo, TimeAndSalesListsPricedPrintsOnly)
{
    auto* frame = Open<CTasFrame>(TimeAndSalesCommand);
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(80, 80, 420, 360);
    frame->ChangeSymbol(L"AAPL", false);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == L"AAPL" && frame->HistoryReceived; })) << H.LogText();
    std::vector<std::string> unpriced;
    int rows = 0;
    EXPECT_TRUE(H.PumpUntil([&] {
        rows = 0;
        unpriced.clear();
        for (const CTasDataRow* row : frame->View->Intake.DataRows())
            if (row->Row != nullptr && !row->Row->Quote.Sym.IsEmpty()) {
                ++rows;
                if (row->Row->PriceText[0] == 0)
                    unpriced.push_back(Narrow(row->Row->TimeText) + " " + qel::WideToUtf8(CString(row->Row->MarketText)));
            }
        return rows >= 40;
    })) << rows;
    EXPECT_EQ(unpriced, std::vector<std::string>());
}

} // namespace
