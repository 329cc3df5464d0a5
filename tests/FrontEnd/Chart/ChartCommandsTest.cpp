/*
 * Drives the chart view's commands by calling its methods or sending it messages, and reads the
 * outcome from the view's members, from Hub.Charts (the chart requests) and from Hub.General
 * (pairs of code and text). The two lists keep growing, so a test that counts or rules out entries
 * clears them before the step it judges. Message boxes and dialogs would wait for a user, so
 * answers are queued first or a hook runs the dialog.
 */
#include "ChartTestSupport.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "Platform/Gui/Ole.h"

#include <cmath>
#include "Platform/Gui/Resource.h"

namespace {

using ChartCommands = ChartDailyTest;

TEST_F(ChartCommands, OnlyOneDroppedChartFileOpens)
{
    qel::gui::TakeMessageBoxRecords();
    // Two files are refused even though both are charts; chr is reported as too short and not as a
    // wrong type; .CHR shows that the extension is compared with its case.
    const struct {
        std::vector<CString> paths;
        UINT message;
    } cases[] = {
        {{L"a.chr", L"b.chr"}, IDS_DROP_MANY_FILES},
        {{L"chr"}, IDS_DROP_SHORT_PATH},
        {{L"notes.txt"}, IDS_DROP_NOT_CHART},
        {{L"chart.CHR"}, IDS_DROP_NOT_CHART},
    };
    for (const auto& c : cases) {
        qel::gui::QueueMessageBoxAnswer(IDOK);
        View->DropFiles(c.paths);
        EXPECT_EQ(Boxes(), std::vector<CString>{Text(c.message)}) << c.message;
        EXPECT_TRUE(Hub.Charts.empty());
    }
}

// A symbol dropped while the chart dialog is open: the dialog ends as
// cancelled, so that the symbol typed there does not replace the dropped
// one.
TEST_F(ChartCommands, ADropWhileTheChartDialogIsOpenCancelsTheDialog)
{
    View->SwitchChartSymbol(L"GLDX", L"*", false, false, false);
    // The timer callback must convert to a plain function pointer and so cannot capture; the
    // static hands it the view and is set anew on each run.
    static CQELChartView* view = nullptr;
    view = View;
    INT_PTR answer = 0;
    View->RunDialog = [&answer](CQELDlgBaseData& dialog) {
        // DoModal returns only when the dialog has ended, so the drop has to come from inside its
        // message loop, which delivers this timer. Until the dialog is active and has its symbol
        // field the callback returns early and tries again 10 ms later; then it kills the timer
        // and acts once.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            const HWND active = ::GetActiveWindow();
            if (active == nullptr || ::GetDlgItem(active, CQELDlgBaseData::SymbolEdit) == nullptr)
                return;
            ::KillTimer(nullptr, id);
            // The trader had typed another symbol when the drop came.
            ::SetDlgItemText(active, CQELDlgBaseData::SymbolEdit, L"PLTX");
            CDragAndDropInfo info;
            info.m_SymList.AddTail(L"IBM");
            view->DropText(info.IncodeFixString());
            // The trader's OK that follows finds no dialog any more.
            if (::IsWindow(active))
                ::PostMessage(active, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(active, IDOK)));
        });
        answer = dialog.DoModal();
        ::KillTimer(nullptr, timer);
        return answer;
    };
    View->SendMessage(WM_USER + 1, 0, 0);
    // The answer starts as 0, so IDCANCEL also proves that the message did open the dialog through
    // RunDialog.
    EXPECT_EQ(answer, IDCANCEL);
    ASSERT_FALSE(Hub.Charts.empty());
    EXPECT_EQ(Hub.Charts.back().Sym, "IBM");
    EXPECT_EQ(View->m_chartRqst.Sym, "IBM");
    for (const CChartRqstMsg& asked : Hub.Charts)
        EXPECT_NE(asked.Sym, "PLTX");
}

TEST_F(ChartCommands, ADroppedSymbolSwitchesTheChartAndTellsManager)
{
    Hub.Group = 3;
    CDragAndDropInfo info;
    info.m_SymList.AddTail(L"IBM");
    View->DropText(info.IncodeFixString());
    ASSERT_FALSE(Hub.Charts.empty());
    EXPECT_EQ(Hub.Charts.back().Sym, "IBM");
    bool told = false;
    // Other messages may stand in the list; one with code 38 and the text of group, first symbol
    // and second symbol is enough. The second is empty here, hence the trailing comma and blank.
    for (const auto& [code, text] : Hub.General)
        told = told || (code == 38 && text == "3, IBM, ");
    EXPECT_TRUE(told);

    // A text that is not a record of a symbol changes nothing.
    Hub.Charts.clear();
    Hub.General.clear();
    View->DropText(L"this is not a record");
    View->DropText(CString());
    EXPECT_TRUE(Hub.Charts.empty());
    EXPECT_TRUE(Hub.General.empty());
}

// Drops a text the way the platform hands it over: as data offering Unicode
// text.
void DropTextOn(CQELChartView& view, const CString& text)
{
    CopyTextToClipboard(text);
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(view.DropData(data));
}

// A record's symbol is its second list's first entry, else its first
// list's; its third list has nothing to do with it.
TEST_F(ChartCommands, ADroppedRecordsSymbolComesFromItsSecondList)
{
    Hub.Group = 2;
    // In a record each list is number=entry~. In the second row the chart takes MSFT from list 2,
    // while the message carries both IBM and MSFT after the group 2.
    const struct {
        const wchar_t* text;
        const char* chart;
        const char* told;
    } cases[] = {
        {L"1=IBM~3=XYZ~", "IBM", "2, IBM, "},
        {L"1=IBM~2=MSFT~", "MSFT", "2, IBM, MSFT"},
        {L"1=IBM~2=ORCL~3=XYZ~", "ORCL", "2, IBM, ORCL"},
    };
    for (const auto& c : cases) {
        Hub.Charts.clear();
        Hub.General.clear();
        DropTextOn(*View, c.text);
        ASSERT_FALSE(Hub.Charts.empty()) << c.chart;
        EXPECT_EQ(Hub.Charts.back().Sym, c.chart);
        bool told = false;
        for (const auto& [code, text] : Hub.General)
            told = told || (code == 38 && text == c.told);
        EXPECT_TRUE(told) << c.told;
    }
}

// A dropped price marks the trade point and goes to the link group; a text
// without a price, or a group of 0, sends nothing.
TEST_F(ChartCommands, ADroppedPriceSetsTheTradePointAndTellsTheLinkGroup)
{
    ShowDaily();
    // The rows led by ~ need the underscore: ~IBM101 gives no price, ~IBM_101.25 gives 101.25,
    // while x99.5 does without. The message writes six decimals. With group 0 the price 55 is
    // still set in the view; just the message is left out.
    const struct {
        const wchar_t* text;
        int group;
        double price;   // NaN: none taken
        const char* told; // nullptr: no message 44
    } cases[] = {
        {L"~IBM_101.25", 4, 101.25, "4,101.250000"},
        {L"x99.5", 1, 99.5, "1,99.500000"},
        {L"~IBM_55", 0, 55.0, nullptr},
        {L"~IBM101", 4, std::nan(""), nullptr},
        {L"~IBM_abc", 4, std::nan(""), nullptr},
    };
    for (const auto& c : cases) {
        Hub.Group = c.group;
        Hub.General.clear();
        // The point left by the row before, so 55 must survive the last two rows.
        const double before = View->m_dTradePoint;
        DropTextOn(*View, c.text);
        if (std::isnan(c.price))
            EXPECT_EQ(View->m_dTradePoint, before) << CStringA(c.text).GetString();
        else
            EXPECT_DOUBLE_EQ(View->m_dTradePoint, c.price) << CStringA(c.text).GetString();
        std::vector<CStringA> prices;
        for (const auto& [code, text] : Hub.General)
            if (code == 44)
                prices.push_back(text);
        if (c.told == nullptr)
            EXPECT_TRUE(prices.empty()) << CStringA(c.text).GetString();
        else
            EXPECT_EQ(prices, std::vector<CStringA>{c.told}) << CStringA(c.text).GetString();
    }
}

TEST_F(ChartCommands, HotKeySpecialActionsGoToManager)
{
    // The codes follow no formula (43 gives 73, 44 gives 72), so each pair is written out. Action
    // 42 is not taken: FALSE and no message.
    const struct {
        int action, general;
    } cases[] = {{38, 56}, {39, 57}, {43, 73}, {44, 72}, {45, 75}, {60, 37}, {61, 39}};
    for (const auto& c : cases) {
        Hub.General.clear();
        EXPECT_TRUE(View->HotKeySpecialAction(c.action));
        ASSERT_EQ(Hub.General.size(), 1u) << c.action;
        EXPECT_EQ(Hub.General[0].first, c.general);
        EXPECT_TRUE(Hub.General[0].second.IsEmpty());
    }
    Hub.General.clear();
    EXPECT_FALSE(View->HotKeySpecialAction(42));
    EXPECT_TRUE(Hub.General.empty());
}

TEST_F(ChartCommands, TheMarginStopsAtTheFirstValueNotAboveMinusPointFour)
{
    ShowDaily();
    View->OnMarginReset();
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dTopBottomBuffer, 0.10);
    // A step is 0.06 and is taken while the value is above -0.4: from 0.10 nine steps reach -0.44,
    // as -0.38 still allows one more, and the other eleven change nothing.
    for (int i = 0; i < 20; ++i)
        View->OnMarginDown();
    EXPECT_NEAR(View->m_dlgChartProp.m_dTopBottomBuffer, -0.44, 1e-9);
    View->OnMarginUp();
    EXPECT_NEAR(View->m_dlgChartProp.m_dTopBottomBuffer, -0.38, 1e-9);
}

TEST_F(ChartCommands, TheMainSeriesCannotBeDeleted)
{
    ShowDaily();
    const int series = View->Chart().GetSeriesCount();
    View->m_nMenuSeries = 0;
    View->OnDeleteSeries();
    EXPECT_EQ(View->Chart().GetSeriesCount(), series);
    EXPECT_EQ(View->Chart().GetPointCount(0), 3);
    View->m_nMenuSeries = 1;
    View->OnDeleteSeries();
    EXPECT_EQ(View->Chart().GetSeriesCount(), series - 1);
}

TEST_F(ChartCommands, ZoomingPastTheLoadedDataAsksForFourTimesThePointsFirst)
{
    ShowDaily();
    Hub.Charts.clear();
    View->OnZoomOut();
    ASSERT_EQ(Hub.Charts.size(), 1u);
    // Cut to a whole number before the factors: 500 pixels at 0.0519 make 25.95, so w is 25 and
    // 200 items are asked for, not 207.
    const int w = static_cast<int>(View->Chart().GetBottomAxisWidth() * View->m_dlgChartProp.m_dZoomPointsPerPixel);
    EXPECT_EQ(Hub.Charts[0].MinItems, 2 * 4 * w);
    EXPECT_EQ(Hub.Charts[0].RqstType, '<');
    EXPECT_EQ(View->m_nWaitingSnap, 1);
}

TEST_F(ChartCommands, NoOverlayOnASpreadOrATickChart)
{
    qel::gui::TakeMessageBoxRecords();
    ShowReply("GLDX", 1, 1, CQELChartView::ChartTick, {{"202612171430", 10, 10, 10, 10}});
    qel::gui::QueueMessageBoxAnswer(IDOK);
    View->OnOverlaySymbol();
    EXPECT_EQ(Boxes(), std::vector<CString>{Text(IDS_OVERLAY_ON_TICKS)});
    // The chart is still one of ticks, so the spread's message shows that the spread is checked
    // first.
    View->m_bSpread = true;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    View->OnOverlaySymbol();
    EXPECT_EQ(Boxes(), std::vector<CString>{Text(IDS_OVERLAY_ON_SPREAD)});
}

TEST_F(ChartCommands, ModeCommandsEndTheOtherModes)
{
    ShowDaily();
    View->OnZoomMode();
    EXPECT_TRUE(View->m_bZoomMode);
    View->OnHLineMode();
    EXPECT_FALSE(View->m_bZoomMode);
    EXPECT_TRUE(View->m_bHLineMode);
    View->OnFiboMode();
    EXPECT_FALSE(View->m_bHLineMode);
    // Fibo mode is rectangle mode waiting for its first corner, with one flag more. m_bFibo is
    // separate from it, and OnFiboOff clears that one.
    EXPECT_TRUE(View->m_bRectMode && View->m_bRectFirstCorner && View->m_bFiboMode);
    View->m_bFibo = true;
    View->OnFiboOff();
    EXPECT_FALSE(View->m_bFibo);
}

} // namespace
