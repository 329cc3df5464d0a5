#include "OptionChainFixture.h"

#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

#include <cstdio>

#include <string>

using namespace optionchain_test;

namespace {

int PaneHeight(COptionsChainFrame* frame, int row)
{
    CWnd* pane = frame->Splitter().GetPane(row, 0);
    if (pane == nullptr)
        return -1;
    CRect rect;
    pane->GetWindowRect(&rect);
    return rect.Height();
}

TEST_F(OptionChainWindow, TheSpreadPaneStartsClosedUnderTheChainAndKeepsItsSavedHeight)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->ChainView(), nullptr);
    ASSERT_NE(frame->SpreadView(), nullptr);
    EXPECT_EQ(frame->Splitter().GetPane(0, 0), frame->ChainView());
    EXPECT_EQ(frame->Splitter().GetPane(1, 0), frame->SpreadView());
    EXPECT_EQ(frame->GetActiveView(), frame->ChainView()) << "the chain view stays the active view";
    frame->MoveWindow(10, 10, 760, 420);
    qel::gui::PumpPending();
    EXPECT_EQ(PaneHeight(frame, 1), 0) << "the default \"366 0\" starts the pane closed";
    EXPECT_GT(PaneHeight(frame, 0), 0);

    // A saved split comes back: the chain keeps its height, the pane the rest.
    const CString& ini = H.Global->LastStateIni;
    WritePrivateProfileString(_T("OptionsChain-0"), _T("ChainSize"), _T("366 150"), ini);
    WritePrivateProfileString(_T("OptionsChain-0"), _T("SpreadSize"), _T("366 200"), ini);
    COptionsChainFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    second->MoveWindow(10, 10, 760, 420);
    qel::gui::PumpPending();
    EXPECT_EQ(PaneHeight(second, 0), 150);
    EXPECT_GT(PaneHeight(second, 1), 100);
    // The split is saved with the window's placement.
    second->SaveSettings(7);
    TCHAR text[80] = {};
    GetPrivateProfileString(_T("OptionsChain-7"), _T("ChainSize"), _T(""), text, 80, ini);
    int width = 0, height = 0;
    ASSERT_EQ(std::swscanf(text, L"%d %d", &width, &height), 2) << CStringA(text).GetString();
    EXPECT_EQ(height, 150);
    GetPrivateProfileString(_T("OptionsChain-7"), _T("SpreadSize"), _T(""), text, 80, ini);
    ASSERT_EQ(std::swscanf(text, L"%d %d", &width, &height), 2);
    EXPECT_EQ(height, PaneHeight(second, 1));

    // Unreadable sizes are the defaults.
    WritePrivateProfileString(_T("OptionsChain-0"), _T("ChainSize"), _T("x"), ini);
    WritePrivateProfileString(_T("OptionsChain-0"), _T("SpreadSize"), _T("y"), ini);
    COptionsChainFrame* third = OpenFromMenu();
    ASSERT_NE(third, nullptr);
    third->MoveWindow(10, 10, 760, 420);
    qel::gui::PumpPending();
    EXPECT_EQ(PaneHeight(third, 1), 0);
}

TEST_F(OptionChainWindow, TheSpreadPaneShowsItsButtonsAndTheSpreadGridsHeadings)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    WritePrivateProfileString(_T("OptionsChain-0"), _T("ChainSize"), _T("366 240"), H.Global->LastStateIni);
    WritePrivateProfileString(_T("OptionsChain-0"), _T("SpreadSize"), _T("366 160"), H.Global->LastStateIni);
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COcSpreadView* pane = frame->SpreadView();
    ASSERT_NE(pane, nullptr);
    for (int id : {1965, 1967, 1025, 1002})
        EXPECT_NE(pane->GetDlgItem(id), nullptr) << id;
    CString caption;
    pane->GetDlgItem(1002)->GetWindowText(caption);
    EXPECT_EQ(caption, _T("Send Spread(s)"));
    CGridCtrl& grid = pane->SpreadGrid();
    ASSERT_EQ(grid.GetColumnCount(), COcSpreadView::SpreadColumnCount);
    EXPECT_EQ(grid.GetRowCount(), 1);
    struct Column {
        int index;
        const wchar_t* heading;
        int width;
    };
    const Column columns[] = {
        {0, L"", 17},          {1, L"Name", 160},      {2, L"Under", 60},        {3, L"Side", 40},
        {8, L"Imp Bid/Ask", 120}, {12, L"Tif", 60},    {13, L"Display", 120},    {14, L"P/L Graph", 60},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(c.index);
        EXPECT_STREQ(grid.GetItemText(0, c.index).GetString(), c.heading);
        EXPECT_EQ(grid.GetColumnWidth(c.index), c.width);
    }
    // Column ids in grid order: the Display column's id 14 stands before
    // the P/L Graph's 13.
    std::vector<std::pair<int, int>> layout;
    pane->GetSpreadColumnLayout(layout);
    ASSERT_EQ(layout.size(), 15u);
    EXPECT_EQ(layout[13], std::make_pair(14, 120));
    EXPECT_EQ(layout[14], std::make_pair(13, 60));
    EXPECT_EQ(COcSpreadView::SpreadColumnId(15), -1);
    EXPECT_EQ(COcSpreadView::LegColumnId(8), 8);
    EXPECT_EQ(COcSpreadView::LegColumnId(9), -1);

    frame->MoveWindow(10, 10, 760, 460);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "spread-pane.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

} // namespace

namespace {

TEST_F(OptionChainWindow, APushedLegQuoteMarksItsSpreadsAndKeepsTheUnderlyingWatched)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COcSpreadView* pane = frame->SpreadView();
    pane->LegSymbols().Rebuild({{L"SPY", 1}, {L"SPY 270115C460", 3}});
    EXPECT_TRUE(frame->IsLegSymbol(L"SPY")) << "the chain does not release a leg's symbol";
    EXPECT_FALSE(frame->IsLegSymbol(L"QQQ"));
    CQuoteMsg quote;
    quote.Sym = "SPY 270115C460";
    frame->OnUpdateMsg(&quote, 0);
    EXPECT_EQ(pane->LegSymbols().MarkedSpreads(), (std::unordered_set<int>{3}));
}

} // namespace
