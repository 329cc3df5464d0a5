// The option chain against the peers after the demo login: a listed
// underlying's chain from the quote server with its live quotes, and an
// unknown symbol's empty chain.
#include "OptionChainFixture.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

namespace {

using namespace optionchain_test;

TEST_F(OptionChainWindow, ShowsTheChainOfAListedUnderlyingWithItsQuotes)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    view->SetSymbolText(_T("SPY"), false);
    frame->SetSymbol(CString(), false, false);
    // Two months of five strikes, their headers; the first month's rows
    // come into view as their quotes arrive.
    ASSERT_TRUE(H.PumpUntil([&] { return view->ChainRowCount() == 1 + 2 + 10 && !frame->BuildTimerRunning(); }))
        << view->ChainRowCount() << H.LogText();
    EXPECT_EQ(view->UnderlyingRow().Symbol.Left(3), CString(_T("SPY")));
    ASSERT_NE(view->UnderlyingRow().Quote, nullptr);
    EXPECT_TRUE(view->IsHeaderRow(1));
    EXPECT_TRUE(view->IsHeaderRow(7));
    ASSERT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        return view->ChainGrid().GetRowHeight(2) > 0;
    }));
    const CSwRow* call = view->CallRowOf(2);
    ASSERT_NE(call, nullptr);
    ASSERT_NE(call->Quote, nullptr);
    EXPECT_EQ(call->Quote->BidPrice > 0, true);
    EXPECT_FALSE(COcCpCell::CellText(4, call, H.Global.get(), false).IsEmpty()) << "the bid cell shows the quote";
    frame->MoveWindow(10, 10, 760, 420);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    view->ChainGrid().SetColumnWidth(0, 90);
    view->ChainGrid().SetColumnWidth(COptionsChainView::DescColumn + 1, 90);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "option-chain.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }

    // The same symbol again does nothing: the rows are the same rows.
    view->SetSymbolText(_T("SPY"), false);
    frame->SetSymbol(CString(), false, false);
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(view->CallRowOf(2), call);
    EXPECT_EQ(view->ChainRowCount(), 1 + 2 + 10);
}

TEST_F(OptionChainWindow, AnUnknownSymbolLeavesAnEmptyChain)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    frame->SetSymbol(_T("NOSUCH"), false, false);
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(frame->ChainView()->ChainRowCount(), 1);
    EXPECT_FALSE(frame->BuildTimerRunning());
}

} // namespace
