// Time and sales against the peers after the demo login: "T&ime and Sales"
// with IBM.N asks for the snapshot and the prints, titles itself with the
// company's name, fills its rows from the history and then from the live
// prints, and releases both subscriptions when it is saved and closed.
#include "TimeSalesFixture.h"

namespace {

using namespace timesales_test;

TEST_F(TimeSalesWindow, ShowsTheHistoryAndTheLivePrintsOfASymbol)
{
    CTasFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_NE(frame->View, nullptr);
    CTasGridView& view = *frame->View;
    EXPECT_EQ(view.Grid.GetRowCount(), 151) << "150 rows and the header";
    // The market has traded a while: the symbol has a history.
    Peers.StepMarket(80);
    const Marks before = Mark();
    Enter(*frame, _T("IBM.N"));
    ASSERT_TRUE(H.PumpUntil([&] { return Find(RequestsSince(before), "IBM@t") != nullptr; })) << H.LogText();
    const std::vector<CPeerFrame> sent = RequestsSince(before);
    const CPeerFrame* snapshot = Find(sent, "IBM@N");
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->Field("RqstId"), "-2");
    EXPECT_EQ(snapshot->Field("FundamentalData"), "1");
    EXPECT_EQ(snapshot->Field("SnapQuote"), "1");
    const CPeerFrame* prints = Find(sent, "IBM@t");
    ASSERT_NE(prints, nullptr);
    EXPECT_EQ(prints->Field("TimeSalesType"), "T");
    EXPECT_EQ(prints->Field("RecordCnt"), "100");
    EXPECT_EQ(prints->Field("Object"), "-CHARTS-");

    // The title from the company name.
    ASSERT_TRUE(H.PumpUntil([&] {
        CString title;
        frame->GetWindowText(title);
        return title.Find(_T("Blue Ledger Machines [IBM.N]")) >= 0;
    })) << CStringA(frame->CompanyName).GetString();
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title.Right(28), CString(_T("Blue Ledger Machines [IBM.N]"))) << "the caption ends with the symbol";
    H.Global->Settings.SymOnLeft = true;
    frame->ComposeTitle();
    frame->GetWindowText(title);
    EXPECT_EQ(title.Right(28), CString(_T("[IBM.N] Blue Ledger Machines")));
    H.Global->Settings.SymOnLeft = false;
    frame->ComposeTitle();
    EXPECT_FALSE(frame->Busy) << "the history ended the wait";

    // The history, then live prints as the market moves.
    ASSERT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        return FilledRows(view) > 0;
    })) << H.LogText();
    const CTasRow* first = view.Intake.DataRows()[0]->Row;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->FromSnapshot);
    EXPECT_EQ(first->Quote.LastMarket, 'N') << "only the symbol's market";
    EXPECT_EQ(CString(first->MarketText), CString(_T("N")));
    EXPECT_FALSE(CString(first->PriceText).IsEmpty());
    EXPECT_EQ(first->TimeText.GetLength(), 8);
    ASSERT_TRUE(H.PumpUntil([&] {
        Peers.StepMarket(1);
        frame->DataArrived = true;
        frame->OnBlinkTimer();
        const CTasRow* newest = view.Intake.DataRows()[0]->Row;
        return newest != nullptr && !newest->FromSnapshot && !newest->Quote.Sym.IsEmpty();
    }, 30000)) << H.LogText();
    const CTasRow& live = *view.Intake.DataRows()[0]->Row;
    EXPECT_EQ(live.Quote.LastMarket, 'N');
    EXPECT_NE(qel::quote::TradePlace(live.Quote), 0);
    EXPECT_TRUE(live.Quote.LastTick == 'U' || live.Quote.LastTick == 'D' || live.Quote.LastTick == '+'
                || live.Quote.LastTick == '-');

    // The window as it is drawn, with the bid and ask columns shown.
    view.Grid.SetColumnWidth(view.GridColumnOf(tas::ColCond), 40);
    view.Grid.SetColumnWidth(view.GridColumnOf(tas::ColBidCode), 60);
    frame->MoveWindow(20, 20, 420, 360);
    frame->ShowWindow(SW_SHOWNORMAL);
    view.Invalidate();
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("time-and-sales.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }

    // Save and close (the layouts' slot 119) releases both subscriptions.
    const Marks open = Mark();
    frame->SaveAndClose(7);
    qel::gui::PumpPending();
    ASSERT_TRUE(H.PumpUntil([&] {
        const std::vector<CPeerFrame> after = RequestsSince(open);
        return Find(after, "IBM@N", "0") != nullptr && Find(after, "IBM@t", "0") != nullptr;
    })) << [&] {
        std::string all;
        for (const CPeerFrame& f : RequestsSince(open))
            all += f.Field("Syms") + "/" + f.Field("Registering") + "/" + f.Field("SnapQuote") + " ";
        return all;
    }();
    EXPECT_EQ(GetPrivateProfileString(_T("TimeAndSales-7"), _T("Symbol"), _T(""), H.Global->LastStateIni),
              CString(_T("IBM.N")));
}

// A market that has not traded yet: the stream's reply has no print, and the
// symbol's first prints still reach the window.
class TimeSalesBeforeTheFirstPrint : public TimeSalesWindow {
protected:
    TimeSalesBeforeTheFirstPrint() : TimeSalesWindow(Options()) {}
    static CPeerOptions Options()
    {
        CPeerOptions options;
        options.MarketStepMs = 0; // the market moves only on StepMarket
        return options;
    }
};

TEST_F(TimeSalesBeforeTheFirstPrint, TheFirstPrintsOfASymbolWithoutHistoryShow)
{
    CTasFrame* frame = LogInAndOpen();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTasGridView& view = *frame->View;
    Enter(*frame, _T("IBM"));
    ASSERT_TRUE(H.PumpUntil([&] { return frame->HistoryReceived; })) << H.LogText();
    frame->OnBlinkTimer();
    ASSERT_EQ(FilledRows(view), 0) << "no print before the market moves";
    EXPECT_TRUE(H.PumpUntil([&] {
        Peers.StepMarket(1);
        frame->OnBlinkTimer();
        return FilledRows(view) > 0;
    }, 30000)) << H.LogText();
}

} // namespace
