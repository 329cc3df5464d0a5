/*
 * Follows a trend line record through its whole round: drawn on the chart or received from the
 * hub, held in m_trendLines under its id, written as text and read back. Outgoing records reach
 * the recording hub as general messages of code 71, and Sent() takes them out in readable form.
 * Incoming ones go straight into OnTrendLineMessage, escaped just as the hub would carry them.
 * Whether a view writes $TrendData.dat and answers list requests hangs on m_bChartMutexOwner,
 * which some tests set by hand. The file name is relative, so it lands in the fixture's own
 * folder.
 */
#include "ChartTestSupport.h"

#include "Platform/Core/File.h"
#include "Platform/Core/NamedMutex.h"

#include <cmath>

namespace {

class ChartTrendShare : public ChartViewTest {
protected:
    void ShowDaily()
    {
        // The reply lists the newest bar first, but the chart counts from the oldest: 20120514 is
        // x = 0 and 20120516 is x = 2.
        ShowReply("GLDX", 5, 1, CQELChartView::ChartDaily,
                  {{"20120516", 12, 13, 11, 12.5}, {"20120515", 11, 12, 10, 11.5}, {"20120514", 10, 11, 9, 10.5}});
        // Same text as Record's default key, so those records belong to the symbol shown.
        View->m_strTrendSymbol = L"GLDX";
    }
    static CQELTrendLineData Record(int id, const wchar_t* key = L"GLDX")
    {
        CQELTrendLineData r;
        r.m_strKey = key;
        // A tick chart's line by default; tests that want it on the daily chart change the kind
        // afterwards.
        r.m_nChartKind = CQELChartView::ChartTick;
        r.m_nUnits = 1;
        r.m_dStartX = 0;
        r.m_dStartValue = 10.5;
        r.m_dEndX = 2;
        r.m_dEndValue = 12.25;
        r.m_strStartTime = L"20120514";
        r.m_strEndTime = L"20120516";
        r.m_nId = id;
        return r;
    }
    // The texts of the code-71 messages sent, unescaped.
    std::vector<CString> Sent()
    {
        std::vector<CString> texts;
        for (const auto& [code, text] : Hub.General)
            if (code == 71)
                texts.push_back(UnescapeTrendText(CString(text)));
        // Emptying the hub lets each call return only what came since the last one. Messages with
        // other codes are dropped too, and some tests call this just to discard.
        Hub.General.clear();
        return texts;
    }
};

TEST_F(ChartTrendShare, ARecordTravelsAndComesBackAsSent)
{
    CQELTrendLineData sent = Record(7, L"A_B%C|D");
    const CString text = sent.ToText();
    EXPECT_EQ(text.Right(1), L"\n");
    const CString escaped = EscapeTrendText(text);
    // A record's text uses these two signs itself, as in "1=GLDX~", so neither may be left in the
    // escaped form.
    EXPECT_EQ(escaped.Find(L'='), -1);
    EXPECT_EQ(escaped.Find(L'~'), -1);
    CQELTrendLineData back;
    CString line = UnescapeTrendText(escaped);
    // ToText ends a record with a line feed, while FromText is given the bare line.
    line.TrimRight(L"\n");
    ASSERT_TRUE(back.FromText(line));
    EXPECT_EQ(back.m_strKey, L"A_B%C|D");
    EXPECT_EQ(back.m_nId, 7);
    EXPECT_DOUBLE_EQ(back.m_dEndValue, 12.25);
    EXPECT_EQ(back.m_strEndTime, L"20120516");
}

TEST_F(ChartTrendShare, AReceivedListSkipsBadRecordsAndUnknownRemovals)
{
    ShowDaily();
    CString list = Record(5).ToText();
    CString bad = Record(6).ToText();
    // Field 7 is the start value, 10.5 written with six decimals. The changed text still has the
    // shape of a record, but its number is not finite.
    bad.Replace(L"7=10.500000", L"7=inf");
    list += bad;
    // A negative id is refused, and so is the key of 1100 characters that follows.
    list += Record(-1).ToText();
    CQELTrendLineData longKey = Record(8, CString(L'X', 1100));
    list += longKey.ToText();
    CQELTrendLineData removal = Record(9);
    removal.m_dStartX = removal.m_dStartValue = removal.m_dEndX = removal.m_dEndValue = 0;
    list += removal.ToText();
    View->OnTrendLineMessage(EscapeTrendText(list));
    ASSERT_EQ(View->m_trendLines.size(), 1u);
    EXPECT_EQ(View->m_trendLines.count(5), 1u);

    // A change replaces it, a removal notice takes it away.
    CQELTrendLineData moved = Record(5);
    moved.m_dEndValue = 13;
    View->OnTrendLineMessage(EscapeTrendText(moved.ToText()));
    EXPECT_DOUBLE_EQ(View->m_trendLines.at(5)->m_dEndValue, 13);
    removal.m_nId = 5;
    View->OnTrendLineMessage(EscapeTrendText(removal.ToText()));
    EXPECT_TRUE(View->m_trendLines.empty());
}

TEST_F(ChartTrendShare, DrawnLinesAreSentSnappedAndRemovalsTooWithIdsOfTheirOwn)
{
    ShowDaily();
    View->m_nChartKind = CQELChartView::ChartDaily;
    // Both ends lie between bars and snap to the nearest one: 0.3 goes to bar 0 and 1.7 to bar 2.
    View->Chart().AddLine({0.3, 10, 1.7, 12});
    View->OnToolNewLineTChart();
    std::vector<CString> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    CQELTrendLineData added;
    CString line = sent[0];
    line.TrimRight(L"\n");
    ASSERT_TRUE(added.FromText(line));
    EXPECT_EQ(added.m_dStartX, 0);
    EXPECT_EQ(added.m_dEndX, 2);
    EXPECT_EQ(added.m_strStartTime, L"20120514");
    EXPECT_EQ(added.m_strEndTime, L"20120516");
    // 1 << 20 is 1048576, far above the ids counted from 0 that loading the file hands out.
    EXPECT_GE(added.m_nId, 1 << 20);
    ASSERT_EQ(View->m_trendLines.count(added.m_nId), 1u);
    // The repaint put it on the tool again from its record.
    ASSERT_EQ(View->Chart().GetLineCount(), 1);
    View->Chart().AddLine({1, 11, 2, 12});
    View->OnToolNewLineTChart();
    Sent();
    ASSERT_EQ(View->m_trendLines.size(), 2u);

    View->Chart().SelectedLine = 0;
    const int index = View->Chart().SelectedLine;
    // Read before the notification, which takes the record out of m_trendLines, its owner.
    const int id = View->m_toolLines.at(index)->m_nId;
    View->NotifyTrendLineChange('R', index);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    CQELTrendLineData notice;
    line = sent[0];
    line.TrimRight(L"\n");
    ASSERT_TRUE(notice.FromText(line));
    EXPECT_TRUE(notice.IsRemovalNotice());
    EXPECT_EQ(notice.m_nId, id);
    EXPECT_EQ(View->m_trendLines.count(id), 0u);
}

TEST_F(ChartTrendShare, TheOwnerWritesTheFileAndItLoadsAsIdsFromNought)
{
    ASSERT_TRUE(View->m_bChartMutexOwner);
    // Scattered ids on purpose: 3, 40 and 4194304 must come back as 0, 1 and 2, with 3 the next
    // one free.
    for (int id : {40, 1 << 22, 3})
        View->m_trendLines[id] = std::make_unique<CQELTrendLineData>(Record(id));
    View->WriteTrendLineFile();
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(L"$TrendData.dat", lines));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].Find(L"1=GLDX~"), -1); // unescaped
    View->m_trendLines.clear();
    View->LoadTrendLines();
    ASSERT_EQ(View->m_trendLines.size(), 3u);
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(View->m_trendLines.count(id), 1u) << id;
    EXPECT_EQ(View->m_nNextTrendLineId, 3);

    // Not the owner: it asks for the list and never answers one.
    View->m_bChartMutexOwner = false;
    Hub.General.clear();
    View->LoadTrendLines();
    View->OnTrendLineMessage(L"Trendline List Request");
    // The one message is the request LoadTrendLines sent; the request that came in drew no answer.
    ASSERT_EQ(Hub.General.size(), 1u);
    EXPECT_EQ(Hub.General[0].second, "Trendline List Request");
    View->m_bChartMutexOwner = true;
    View->OnTrendLineMessage(L"Trendline List Request");
    std::vector<CString> list = Sent();
    // The view's own request is still in the hub as the first text; the answer is the second.
    ASSERT_EQ(list.size(), 2u);
    // Replacing the line feed by itself only counts it: three records, all in one message.
    EXPECT_EQ(list[1].Replace(L"\n", L"\n"), 3);
}

} // namespace

namespace {

TEST_F(ChartTrendShare, TheDeleteCommandsSendRemovalsAndKeepOtherChartsLines)
{
    ShowDaily();
    View->m_nChartKind = CQELChartView::ChartDaily;
    View->m_trendLines[0] = std::make_unique<CQELTrendLineData>(Record(0));
    View->m_trendLines[0]->m_nChartKind = CQELChartView::ChartDaily;
    View->m_trendLines[1] = std::make_unique<CQELTrendLineData>(Record(1, L"SLVX"));
    View->m_trendLines[2] = std::make_unique<CQELTrendLineData>(Record(2));
    View->m_trendLines[2]->m_nChartKind = CQELChartView::ChartDaily;
    View->DoChartRepaint();
    // Records 0 and 2 match the symbol and kind shown; record 1 is held but not drawn.
    ASSERT_EQ(View->Chart().GetLineCount(), 2);
    // Nothing selected: nothing removed.
    View->Chart().SelectedLine = -1;
    View->OnTrendDelete();
    EXPECT_EQ(View->m_trendLines.size(), 3u);
    View->Chart().SelectedLine = 0;
    View->OnTrendDelete();
    EXPECT_EQ(View->m_trendLines.size(), 2u);
    EXPECT_EQ(View->Chart().GetLineCount(), 1);
    Sent();
    View->OnTrendDeleteAll();
    ASSERT_EQ(View->m_trendLines.size(), 1u);
    EXPECT_EQ(View->m_trendLines.count(1), 1u); // SLVX's line stays
    const std::vector<CString> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].Find(L"12=2~"), -1);
    View->OnTrendDraw();
    EXPECT_TRUE(View->Chart().LineToolActive);
}

TEST_F(ChartTrendShare, AnOwnerWhoseMutexCannotBeMadeKeepsTheEditedLinesInTheFile)
{
    // The file holds one line; the first view, an owner that never loaded
    // it, goes and leaves it as it is.
    CString stored = Record(0).ToText();
    stored.TrimRight(L"\n");
    ASSERT_TRUE(WriteUnicodeTextLines(L"$TrendData.dat", {stored}));
    ASSERT_TRUE(View->m_bChartMutexOwner);
    View->DestroyWindow();
    // The view deleted itself with its window; TearDown would otherwise use a dangling pointer.
    View = nullptr;
    {
        std::vector<CString> kept;
        ASSERT_TRUE(ReadUnicodeTextLines(L"$TrendData.dat", kept));
        EXPECT_EQ(kept, std::vector<CString>{stored});
    }
    // Where the mutex's lock file belongs lies a folder: the mutex cannot be made.
    const std::filesystem::path runtime = std::filesystem::current_path() / "runtime";
    std::filesystem::create_directories(runtime / "qel" / "mutex-VelmoraChart");
    // A runtime folder is meant to be open to its owner alone, so access rights are not what stops
    // the mutex.
    for (const auto& folder : {runtime, runtime / "qel"})
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    {
        ScopedEnv lockFolder("XDG_RUNTIME_DIR", runtime.c_str());
        // Confirms the premise before the view is made under the same variable.
        ASSERT_EQ(CreateMutex(nullptr, FALSE, L"VelmoraChart"), nullptr);
        OpenView();
    }
    // Without a mutex the view still counts as owner, so it will write the file.
    ASSERT_TRUE(View->m_bChartMutexOwner);
    View->LoadTrendLines();
    ASSERT_EQ(View->m_trendLines.size(), 1u);

    // A line drawn, then the program ends: both lines are in the file, and
    // the ownership is handed on.
    ShowDaily();
    View->m_nChartKind = CQELChartView::ChartDaily;
    View->Chart().AddLine({0, 10, 2, 12});
    View->OnToolNewLineTChart();
    ASSERT_EQ(View->m_trendLines.size(), 2u);
    // Discards the message for the drawn line, leaving only what closing the view sends.
    Hub.General.clear();
    View->DestroyWindow();
    View = nullptr;
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(L"$TrendData.dat", lines));
    EXPECT_EQ(lines.size(), 2u);
    ASSERT_EQ(Hub.General.size(), 1u);
    EXPECT_EQ(Hub.General[0].second, "Access Open");
}

} // namespace
