// The algo order window's quote bar: its widths, texts, clicks and saved
// column order.
#include "AlgoFixture.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoQuoteBar.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "Platform/Core/Profile.h"

#include <algorithm>

namespace {

using namespace algo_test;

TEST(AlgoQuoteBarWidths, ASixthOfTheBarLessItsEdgesAndTheRestOnVolume)
{
    const auto widths = CAlgoQuoteBar::DefaultWidths(606, 2);
    EXPECT_EQ((std::vector<int>{widths[0], widths[1], widths[2], widths[3], widths[4], widths[8]}),
              (std::vector<int>{100, 104, 96, 99, 99, 102}));
    for (int column : {5, 6, 7, 9, 12, 25})
        EXPECT_EQ(widths[column], 0) << column;
}

class AlgoQuoteBar : public AlgoWindow {};

TEST_F(AlgoQuoteBar, TextsFollowTheQuoteAndAClickOnBidSellsALongPositionElseShortSells)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindPosition(L"DEMO-A1", "IBM", 'E') != nullptr; }));
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoView& view = *frame->View();

    CSwRow row;
    EXPECT_EQ(CAlgoQuoteBar::CellText(0, row, *H.Global), CString()) << "no quote, no text";
    CQuoteInfo quote;
    quote.LastPrice = 10;
    quote.ClosePrice = 0;
    quote.BidPrice = 9.99;
    quote.AskPrice = 10.01;
    quote.BidSize = 3;
    quote.AskSize = 4;
    row.Symbol = L"XYZ";
    row.Quote = &quote;
    EXPECT_EQ(CAlgoQuoteBar::CellText(9, row, *H.Global), CString(L"0.00")) << "% Chg at a close of 0";
    EXPECT_EQ(CAlgoQuoteBar::CellText(5, row, *H.Global), CString(L"3x4"));
    EXPECT_EQ(CAlgoQuoteBar::CellText(0, row, *H.Global), CString(L"XYZ"));
    quote.ClosePrice = 8;
    EXPECT_EQ(CAlgoQuoteBar::CellText(9, row, *H.Global), CString(L"25.00"));

    for (const auto& [account, side] : {std::pair{L"DEMO-A1", L"SELL"}, std::pair{L"DEMO-A2", L"SSHRT"}}) {
        SCOPED_TRACE(CStringA(account).GetString());
        view.m_cbAccount.SetWindowText(account);
        view.m_cbSymbol.SetWindowText(L"IBM");
        frame->CommitSymbol(CString());
        ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
        frame->QuoteBar()->OnColumnClick(3);
        EXPECT_EQ(CAlgoView::TextOf(view.m_cbSide), CString(side));
        EXPECT_EQ(CAlgoView::TextOf(view.m_cbPrice), H.Global->FormatPrice(frame->QuoteRow().Quote->BidPrice));
    }
    frame->QuoteBar()->OnColumnClick(4);
    EXPECT_EQ(CAlgoView::TextOf(view.m_cbSide), CString(L"BUY"));
    // The bar shows the row.
    frame->QuoteBar()->Refresh(true);
    EXPECT_EQ(frame->QuoteBar()->List().GetItemText(0, 0), CString(L"IBM"));
}

TEST_F(AlgoQuoteBar, ASavedColumnOrderIsReadAsAPermutation)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    struct Case {
        const wchar_t* saved;
        std::vector<int> head; // then the missing ids in ascending order
    };
    const Case cases[] = {{L"3 0", {3, 0}}, {L"5 5 -1 99 2", {5, 2}}, {L"x y", {}}, {L"26 25", {26, 25}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.saved).GetString());
        WritePrivateProfileString(L"AlgoOE-0", L"Columns", c.saved, ini);
        CAlgoFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        std::vector<int> order, widths;
        frame->QuoteBar()->SaveColumnLayout(order, widths);
        std::vector<int> expected = c.head;
        for (int i = 0; i <= CAlgoQuoteBar::ColumnCount; ++i)
            if (std::find(c.head.begin(), c.head.end(), i) == c.head.end())
                expected.push_back(i);
        EXPECT_EQ(order, expected);
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
    WritePrivateProfileString(L"AlgoOE-0", L"Columns", nullptr, ini);
}

TEST_F(AlgoQuoteBar, TheBarHidesAndItsDefaultColumnsComeBack)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    bar.SetColumnWidth(3, 0);
    frame->SendMessage(WM_COMMAND, 32780);
    EXPECT_GT(bar.ColumnWidth(3), 0) << "the default columns again";

    ASSERT_TRUE(bar.IsWindowVisible());
    frame->SendMessage(WM_COMMAND, 32779);
    EXPECT_FALSE(bar.IsWindowVisible());
    frame->SaveWindowSettings(false, false);
    EXPECT_EQ(GetPrivateProfileInt(frame->SectionName, L"ShowQuote", 1, H.Global->LastStateIni), 0);
    frame->SendMessage(WM_COMMAND, 32779);
    EXPECT_TRUE(bar.IsWindowVisible());
}

} // namespace
