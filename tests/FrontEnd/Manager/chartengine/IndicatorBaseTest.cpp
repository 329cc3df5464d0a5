// The indicator base on a hosted chart: parameters asked for before the
// first calculation, sources (indicators among them) copied into columns,
// circular references, the error reports and their removal path, extra
// outputs and dependants. The indicator classes here are test stand-ins
// that calculate through the analysis library as the real ones do.
#include "ChartTestSupport.h"

#include "FrontEnd/Manager/chartengine/analysis/Field.h"
#include "FrontEnd/Manager/chartengine/analysis/Index.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"
#include "FrontEnd/Manager/chartengine/indicators/IndPropDlg.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/WinCtrl.h"

#include <cmath>
#include <unistd.h>
#include <string>
#include <cstdio>

using qel::chart::kNullValue;

namespace {

// Source and periods; the library operation picks the class.
class CTestIndicator : public CIndicator {
public:
    CTestIndicator(const CString& name, CChartPanel* panel, int code) : CIndicator(name, panel, code, 2) {}
    void SetParamDefaults() override
    {
        SetParamInfo(0, 3, L"CLOSE");
        SetParamInfo(1, 9, L"14");
    }
    int Calculate() override
    {
        if (!PrepareParameters())
            return 0;
        CPriceChartCtrl* c = Chart();
        const int n = c->RecordCount();
        if (n == 0 || static_cast<int>(paramTexts.size()) < ParamCount)
            return 0;
        const int periods = paramKindList[1];
        if (periods < 1 || periods > n) {
            ReportError(L"Invalid Periods for indicator " + name);
            return 0;
        }
        auto field = GetSourceField(L"Source", paramTexts[0], n);
        if (!CheckSourceField(field.get(), paramTexts[0]))
            return 0;
        CRecordset input;
        const CField* source = input.AddField(std::move(field));
        CNavigator cursor;
        cursor.SetRecordset(&input);
        std::unique_ptr<CRecordset> result;
        if (indicatorType == 54)
            result = CIndex().RelativeStrengthIndex(cursor, *source, periods, name);
        else
            result = CMovingAverage().SimpleMovingAverage(cursor, *source, periods, name);
        ClearValues();
        const CSeries* dates = FindSeries(paramTexts[0]);
        for (int i = 0; i < n && i < dates->GetCount(); ++i)
            AddValue(dates->records[i].jdate, i < periods ? kNullValue : result->GetValue(name, i + 1), false);
        Outputs(*dates, n);
        ++calculations;
        return CIndicator::Calculate();
    }
    virtual void Outputs(const CSeries&, int) {}
    int calculations = 0;
};

// A band around the average: the outputs " Top" and " Bottom".
class CTestBands : public CTestIndicator {
public:
    CTestBands(const CString& name, CChartPanel* panel) : CTestIndicator(name, panel, 40) { HasColor2 = true; }
    void Outputs(const CSeries& dates, int n) override
    {
        for (const wchar_t* side : {L" Top", L" Bottom"}) {
            CSeries* out = GetOutputSeries(name + side);
            ASSERT_NE(out, nullptr);
            for (int i = 0; i < n; ++i)
                Chart()->AppendValue(name + side, dates.records[i].jdate, records[i].value + (side[1] == L'T' ? 1 : -1));
        }
    }
};

class IndicatorBaseTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        CIndicator::RegisterType(0, [](const CString& n, CChartPanel* p) { return new CTestIndicator(n, p, 0); });
        CIndicator::RegisterType(54, [](const CString& n, CChartPanel* p) { return new CTestIndicator(n, p, 54); });
        CIndicator::RegisterType(40, [](const CString& n, CChartPanel* p) { return new CTestBands(n, p); });
        AddPriceSeries();
        FeedDaily(60);
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        ChartTest::TearDown();
    }
    // An indicator in a new panel, as the user adds it, recalculated once.
    CTestIndicator* AddUserIndicator(int code, const CString& name)
    {
        // The first new panel takes the volume along and leaves the price panel's index.
        int panel = chart.AddPanel();
        if (panel == 0)
            panel = chart.AddPanel();
        CIndicator* added = AddIndicatorAsTheUser(code, name, panel);
        EXPECT_NE(added, nullptr);
        return static_cast<CTestIndicator*>(added);
    }
    // An indicator with its parameters set, as a chart file loads it.
    CTestIndicator* AddLoadedIndicator(int code, const CString& name, const CString& source, int periods,
        bool interactive = false)
    {
        EXPECT_EQ(chart.AddIndicator(code, name, 0, interactive), 1);
        auto* ind = static_cast<CTestIndicator*>(chart.FindIndicator(name));
        ind->paramTexts[0] = source;
        ind->paramKindList[1] = static_cast<int16_t>(periods);
        return ind;
    }
    // What the user enters in a row of the open dialog.
    static void Enter(CIndicator* ind, int row, const CString& text)
    {
        CIndPropDlg& d = *ind->Dialog;
        if (d.m_Combo[row].IsWindowVisible())
            CIndicator::SelectComboText(d.m_Combo[row], text);
        else
            d.m_Edit[row].SetWindowText(text);
    }
    static void Apply(CIndicator* ind) { ind->Dialog->OnApply(); }
    static void Cancel(CIndicator* ind) { ind->Dialog->OnCancelButton(); }
    static CString RowText(CIndicator* ind, int row)
    {
        CIndPropDlg& d = *ind->Dialog;
        CString text;
        if (d.m_Combo[row].IsWindowVisible()) {
            if (d.m_Combo[row].GetCurSel() >= 0)
                d.m_Combo[row].GetLBText(d.m_Combo[row].GetCurSel(), text);
        } else {
            d.m_Edit[row].GetWindowText(text);
        }
        return text;
    }
};

TEST_F(IndicatorBaseTest, NewIndicatorAsksForItsParametersAndCalculatesOnApply)
{
    CTestIndicator* rsi = AddUserIndicator(54, L"RSI 1");
    ASSERT_NE(rsi, nullptr);
    EXPECT_EQ(rsi->paramKinds[0], 3);
    EXPECT_EQ(rsi->paramDefaults[0], L"CLOSE");
    EXPECT_EQ(rsi->paramDefaults[1], L"14");
    ASSERT_NE(rsi->Dialog, nullptr);
    EXPECT_TRUE(rsi->Dialog->IsVisible());
    EXPECT_TRUE(rsi->DialogActive);
    EXPECT_EQ(rsi->GetCount(), 0);
    EXPECT_EQ(rsi->calculations, 0);

    CIndPropDlg& d = *rsi->Dialog;
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(caption, L"RSI 1");
    CRect r;
    d.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 206 + 23 * 2);
    EXPECT_EQ(r.Width(), 270);
    CString label;
    d.m_Label[0].GetWindowText(label);
    EXPECT_EQ(label, L"Source");
    d.m_Label[1].GetWindowText(label);
    EXPECT_EQ(label, L"Periods");
    d.m_Label[2].GetWindowText(label);
    EXPECT_EQ(label, L"Color");
    // No source holds "CLOSE": the first entry stays selected.
    EXPECT_EQ(RowText(rsi, 0), L"SYM.open");
    EXPECT_EQ(RowText(rsi, 1), L"14");
    EXPECT_EQ(d.m_Overlay.GetCheck(), BST_UNCHECKED);
    EXPECT_FALSE(d.m_Overlay.IsWindowEnabled());
    EXPECT_TRUE(d.CancelEnabled());
    const auto picture = qel::gui::GrabWindow(d.m_hWnd, TRUE);
    EXPECT_TRUE(picture.SavePng(qel::Utf8ToWide(PngNextToTests("indicator-properties.png").c_str())));

    Enter(rsi, 0, L"SYM.close");
    Apply(rsi);
    EXPECT_FALSE(rsi->Dialog->IsVisible());
    EXPECT_FALSE(rsi->DialogActive);
    ASSERT_EQ(rsi->GetCount(), 60);
    EXPECT_EQ(rsi->records[12].value, kNullValue);
    EXPECT_GT(rsi->records[40].value, 0);
    EXPECT_LT(rsi->records[40].value, 100);
    EXPECT_TRUE(owner.errors.empty());
    // Once entered, a recalculation calculates without asking again.
    chart.m_DataChanged = true;
    chart.Recalculate(true, true);
    EXPECT_EQ(rsi->calculations, 2);
}

TEST_F(IndicatorBaseTest, ASourceIndicatorIsCalculatedFirstAndDependantsFollow)
{
    // B reads A although it comes first in the panel.
    CTestIndicator* b = AddLoadedIndicator(0, L"B", L"A", 5);
    CTestIndicator* a = AddLoadedIndicator(0, L"A", L"SYM.close", 3);
    chart.ClearCalculatedFlags();
    ASSERT_TRUE(b->Calculate());
    EXPECT_EQ(a->calculations, 1);
    ASSERT_EQ(b->GetCount(), 60);
    // A's first three records are null: the column takes A's first value there.
    double sum = 0;
    for (int i = 1; i <= 5; ++i)
        sum += i < 3 ? a->records[3].value : a->records[i].value;
    EXPECT_NEAR(b->records[5].value, sum / 5, 1e-9);

    // A dependant that names the indicator twice is calculated twice.
    CTestIndicator* c = AddLoadedIndicator(0, L"C", L"A", 2);
    c->paramTexts.push_back(L"A");
    a->RecalculateDependants();
    EXPECT_EQ(b->calculations, 2);
    EXPECT_EQ(c->calculations, 2);
}

TEST_F(IndicatorBaseTest, ApplyingAnIndicatorUnderACycleOfDependantsEnds)
{
    CTestIndicator* a = AddUserIndicator(0, L"A");
    Enter(a, 0, L"SYM.close");
    Enter(a, 1, L"3");
    Apply(a);
    // A chart file's pair that read each other, one of them reading A too:
    // A's own sources hold no cycle, so its Apply goes on to its dependants.
    CTestIndicator* b = AddLoadedIndicator(0, L"B", L"C", 2);
    b->paramTexts.push_back(L"A");
    CTestIndicator* c = AddLoadedIndicator(0, L"C", L"B", 2);
    chart.Update();
    const int bBefore = b->calculations, cBefore = c->calculations;
    chart.ShowIndicatorProperties(L"A");
    ASSERT_TRUE(a->Dialog->IsVisible());
    Enter(a, 1, L"4");
    Apply(a);
    EXPECT_FALSE(a->Dialog->IsVisible());
    EXPECT_EQ(a->paramKindList[1], 4);
    // Both calculated again (each also as the other's source), a few times
    // and no more: C's way back to B stops the walk.
    const int bAfter = b->calculations, cAfter = c->calculations;
    EXPECT_GT(bAfter, bBefore);
    EXPECT_GT(cAfter, cBefore);
    EXPECT_LE(bAfter - bBefore + cAfter - cBefore, 8);
    // The walk leaves nothing behind: the next Apply walks the dependants again.
    chart.ShowIndicatorProperties(L"A");
    Apply(a);
    EXPECT_EQ(b->calculations - bAfter, bAfter - bBefore);
    EXPECT_EQ(c->calculations - cAfter, cAfter - cBefore);
}

TEST_F(IndicatorBaseTest, ThreeColourRowsMakeTheDialogTallerAndPaintASwatchEach)
{
    // The MACD as the user adds it: its line, histogram and signal colours.
    int panel = chart.AddPanel();
    if (panel == 0)
        panel = chart.AddPanel();
    CIndicator* macd = AddIndicatorAsTheUser(19, L"MACD 1", panel);
    ASSERT_NE(macd, nullptr);
    ASSERT_NE(macd->Dialog, nullptr);
    CIndPropDlg& d = *macd->Dialog;
    ASSERT_TRUE(d.IsVisible());
    CRect r;
    d.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 206 + 23 * macd->ParamCount + 20 + 20);
    const int row = macd->ParamCount;
    const wchar_t* labels[] = {L"Color", L"Histogram Color", L"Signal Color"};
    for (int k = 0; k < 3; ++k) {
        CString label;
        d.m_Label[row + k].GetWindowText(label);
        EXPECT_EQ(label, labels[k]) << k;
        EXPECT_TRUE(d.m_ColorButton[k].IsWindowVisible()) << k;
    }
    const COLORREF colours[] = {macd->lineColor, 0x1D5EBF, 0xCF5F55};
    ASSERT_NE(colours[0], colours[1]);
    const auto picture = qel::gui::GrabWindow(d.m_hWnd, TRUE);
    EXPECT_TRUE(picture.SavePng(qel::Utf8ToWide(PngNextToTests("indicator-properties-colours.png").c_str())));
    // Swatches of 93 x 9 pixels, their tops 22 pixels apart, each framed.
    const CPoint at = d.m_SwatchPos;
    for (int k = 0; k < 3; ++k) {
        const int top = at.y + 22 * k;
        EXPECT_EQ(picture.CountPixels(CRect(at.x + 1, top + 1, at.x + 92, top + 8), colours[k]), 91 * 7) << k;
        EXPECT_EQ(picture.GetPixel(at.x, top), 0xE6E6E6u) << k;
        EXPECT_EQ(picture.GetPixel(at.x + 92, top + 8), 0x969696u) << k;
    }
    // Each "..." button stays clear of the swatch of its row.
    for (int k = 0; k < 3; ++k) {
        CRect button;
        d.m_ColorButton[k].GetWindowRect(&button);
        d.ScreenToClient(&button);
        EXPECT_GT(button.left, at.x + 92) << k;
    }
    // Nothing painted below the third.
    EXPECT_EQ(picture.CountPixels(CRect(at.x + 1, at.y + 67, at.x + 92, at.y + 74), colours[2]), 0);
    Cancel(macd);
}

TEST_F(IndicatorBaseTest, TheFocusedRowShowsItsHelp)
{
    CTestIndicator* sma = AddUserIndicator(0, L"SMA");
    ASSERT_NE(sma->Dialog, nullptr);
    CIndPropDlg& d = *sma->Dialog;
    const auto help = [&d] {
        CString text;
        d.m_Help.GetWindowText(text);
        return text;
    };
    // The periods edit: its help, and its whole text selected for typing over.
    d.m_Edit[1].SetFocus();
    EXPECT_EQ(help(), L"The number of bars to use for calculating the indicator");
    int from = -1, to = -1;
    d.m_Edit[1].GetSel(from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 2); // "14"
    d.m_Combo[0].SetFocus();
    EXPECT_EQ(help(), L"Calculations are based upon the source field. A source field can be the open, high, low, "
                      L"close, volume or any other available series");
    ASSERT_TRUE(d.m_Overlay.IsWindowEnabled());
    d.m_Overlay.SetFocus();
    EXPECT_EQ(help(), L"Overlay indicator on main panel");
    Cancel(sma);
}

namespace {

// An owner whose error box, like a real one, runs the message loop in which
// the chart's timers start a new pass (a few deep at most).
class CPassDuringBoxOwner : public CRecordingOwner {
public:
    explicit CPassDuringBoxOwner(CPriceChartCtrl& c) : chart(c) {}
    void ShowChartError(const CString& text) override
    {
        CRecordingOwner::ShowChartError(text);
        if (depth < 3) {
            ++depth;
            chart.m_DataChanged = true;
            chart.Recalculate(true, true);
            --depth;
        }
    }
    CPriceChartCtrl& chart;
    int depth = 0;
};

} // namespace

TEST_F(IndicatorBaseTest, NoPassRunsWhileASourceErrorIsShown)
{
    CPassDuringBoxOwner boxes(chart);
    chart.m_pOwnerView = &boxes;
    AddLoadedIndicator(0, L"M", L"NOPE.close", 3);
    chart.m_DataChanged = true;
    chart.Recalculate(true, true);
    chart.m_pOwnerView = &owner;
    // Each box once: the passes the open box would start wait for it.
    EXPECT_EQ(boxes.errors, (std::vector<CString>{L"Invalid source field NOPE.close for indicator M",
                                L"Missing source field NOPE.close for indicator M"}));
    EXPECT_FALSE(chart.m_ErrorBoxShown);
    EXPECT_NE(chart.FindIndicator(L"M"), nullptr);
}

TEST_F(IndicatorBaseTest, ShortSourceLeavesTheMissingRecordsNull)
{
    chart.AddSeriesToPanel(L"SHORT", kSeriesLine, 0, false, 0);
    chart.AppendValue(L"SHORT", 1, kNullValue);
    chart.AppendValue(L"SHORT", 2, 0);
    chart.AppendValue(L"SHORT", 3, 7);
    CTestIndicator* ind = AddLoadedIndicator(0, L"S", L"SHORT", 2);
    const auto field = ind->GetSourceField(L"Source", L"SHORT", 5);
    ASSERT_NE(field, nullptr);
    const double expected[] = {7, 0, 7, kNullValue, kNullValue};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(field->GetValue(i + 1), expected[i]) << i;
}

TEST_F(IndicatorBaseTest, CircularReferencesAreFoundAndEnd)
{
    CTestIndicator* a = AddUserIndicator(0, L"A");
    Enter(a, 0, L"SYM.close");
    Enter(a, 1, L"3");
    Apply(a);
    CTestIndicator* b = AddLoadedIndicator(0, L"B", L"A", 2, true);
    ASSERT_TRUE(b->Calculate());
    // A made to read B, its dependant: the source goes, Cancel is disabled,
    // and the box's OK keeps the dialog open.
    a->dialogRequested = true;
    EXPECT_FALSE(a->PrepareParameters());
    ASSERT_TRUE(a->Dialog->IsVisible());
    Enter(a, 0, L"B");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Apply(a);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Error:");
    EXPECT_EQ(boxes[0].text, L"A has a circular reference to another indicator\nClick OK to fix the problem or "
                             L"click\nCancel to remove A");
    EXPECT_TRUE(a->paramTexts[0].IsEmpty());
    EXPECT_FALSE(a->Dialog->CancelEnabled());
    EXPECT_TRUE(a->Dialog->IsVisible());
    EXPECT_FALSE(a->removePending);

    // Its own output as source.
    chart.AddSeriesToPanel(L"A out", kSeriesLine, 0, false, 0);
    chart.FindSeriesByName(L"A out")->ownerName = L"A";
    a->paramTexts[0] = L"A out";
    EXPECT_TRUE(a->HasCircularReference());

    // A cycle B2 -> C2 -> B2 that a chart file made, under X: the walk ends.
    CTestIndicator* x = AddLoadedIndicator(0, L"X", L"B2", 2);
    AddLoadedIndicator(0, L"B2", L"C2", 2);
    AddLoadedIndicator(0, L"C2", L"B2", 2);
    EXPECT_TRUE(x->HasCircularReference());
    EXPECT_TRUE(x->paramTexts[0].IsEmpty());
    // Two ways to one source are no cycle.
    CTestIndicator* y = AddLoadedIndicator(0, L"Y", L"D1", 2);
    y->paramTexts.push_back(L"D2");
    AddLoadedIndicator(0, L"D1", L"SYM.close", 2);
    AddLoadedIndicator(0, L"D2", L"D1", 2);
    EXPECT_FALSE(y->HasCircularReference());
}

TEST_F(IndicatorBaseTest, ErrorsOfALoadedIndicatorAreShownAndItStays)
{
    CTestIndicator* ind = AddLoadedIndicator(0, L"M", L"NOPE.close", 3);
    EXPECT_FALSE(ind->Calculate());
    EXPECT_EQ(owner.errors, (std::vector<CString>{L"Invalid source field NOPE.close for indicator M",
                                L"Missing source field NOPE.close for indicator M"}));
    EXPECT_FALSE(ind->removePending);
    EXPECT_FALSE(chart.m_ErrorBoxShown);
    EXPECT_FALSE(chart.m_IndicatorDialogOpen);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());

    owner.errors.clear();
    ind->paramTexts[0] = L"SYM.close";
    ind->paramKindList[1] = 0;
    EXPECT_FALSE(ind->Calculate());
    EXPECT_EQ(owner.errors, (std::vector<CString>{L"Invalid Periods for indicator M"}));
}

TEST_F(IndicatorBaseTest, EachOpenDialogHoldsItsOwnKeyHook)
{
    CTestIndicator* a = AddUserIndicator(0, L"A");
    CTestIndicator* b = AddUserIndicator(0, L"B");
    ASSERT_TRUE(a->Dialog->IsVisible() && b->Dialog->IsVisible());
    const HHOOK hookA = a->Dialog->m_hKeyHook, hookB = b->Dialog->m_hKeyHook;
    ASSERT_NE(hookA, nullptr);
    ASSERT_NE(hookB, nullptr);
    EXPECT_NE(hookA, hookB);

    // A key the pre-translation takes (Tab moves the focus in the dialog)
    // becomes a null message; one nobody takes reaches its window.
    MSG msg;
    ::PostMessage(b->Dialog->m_Edit[1].m_hWnd, WM_KEYDOWN, VK_TAB, 0);
    ASSERT_TRUE(::PeekMessage(&msg, b->Dialog->m_Edit[1].m_hWnd, 0x100, 0x109, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_NULL));
    ::PostMessage(chart.m_hWnd, WM_KEYDOWN, 'A', 0);
    ASSERT_TRUE(::PeekMessage(&msg, chart.m_hWnd, 0x100, 0x109, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));

    // An empty source keeps the dialog and its hook.
    b->Dialog->m_Combo[0].SetCurSel(-1);
    Apply(b);
    EXPECT_EQ(b->Dialog->m_hKeyHook, hookB);
    // Apply of the second removes its own hook, not the first one's.
    Enter(b, 0, L"SYM.close");
    Apply(b);
    EXPECT_EQ(b->Dialog->m_hKeyHook, nullptr);
    EXPECT_EQ(a->Dialog->m_hKeyHook, hookA);
    EXPECT_FALSE(UnhookWindowsHookEx(hookB)); // gone
    // Reopened, the dialog hooks the keys again; Cancel takes the hook.
    b->selected = true;
    b->OnLButtonDblClk(CPoint(0, 0));
    ASSERT_TRUE(b->Dialog->IsVisible());
    EXPECT_NE(b->Dialog->m_hKeyHook, nullptr);
    Cancel(b);
    EXPECT_EQ(b->Dialog->m_hKeyHook, nullptr);

    // A dialog that goes with its indicator, without Apply or Cancel, takes its hook along.
    chart.RemoveSeries(L"A");
    EXPECT_EQ(chart.FindIndicator(L"A"), nullptr);
    EXPECT_FALSE(UnhookWindowsHookEx(hookA));
}

TEST_F(IndicatorBaseTest, AnErrorMayBeAStringTableId)
{
    CTestIndicator* ind = AddLoadedIndicator(0, L"M", L"SYM.close", 3);
    ind->ReportError(static_cast<UINT>(AFX_IDP_PARSE_INT));
    ind->ReportError(static_cast<UINT>(0xFFFF)); // no such string: an empty text
    EXPECT_EQ(owner.errors, (std::vector<CString>{L"Enter an integer.", L""}));
}

TEST_F(IndicatorBaseTest, PropertiesReopenByNameAndThroughAnOutputLine)
{
    // A loaded indicator becomes one the user works with when its properties are asked for.
    CTestIndicator* ind = AddLoadedIndicator(0, L"M", L"SYM.close", 3);
    chart.Update();
    ASSERT_EQ(ind->Dialog, nullptr);
    chart.ShowIndicatorProperties(L"M");
    EXPECT_TRUE(ind->paramsConfirmed);
    ASSERT_NE(ind->Dialog, nullptr);
    EXPECT_TRUE(ind->Dialog->IsVisible());
    EXPECT_EQ(RowText(ind, 1), L"3");
    Cancel(ind);
    EXPECT_NE(chart.FindIndicator(L"M"), nullptr); // calculated before: Cancel keeps it

    // An extra output line opens its indicator's dialog, at the last double-click point.
    CTestIndicator* bands = AddUserIndicator(40, L"B");
    Enter(bands, 0, L"SYM.close");
    Enter(bands, 1, L"5");
    Apply(bands);
    ASSERT_FALSE(bands->Dialog->IsVisible());
    chart.OpenSeriesProperties(L"B Top");
    EXPECT_TRUE(chart.FindSeriesByName(L"B Top")->selected);
    EXPECT_TRUE(bands->Dialog->IsVisible());
    Cancel(bands);
    chart.OpenSeriesProperties(L"nothing of that name"); // nothing happens
}

TEST_F(IndicatorBaseTest, ErrorsOfAUserIndicatorOfferToFixOrRemove)
{
    // paramsConfirmed without a dialog: removed at once, no box.
    CTestIndicator* loaded = AddLoadedIndicator(0, L"L", L"NOPE.close", 3, true);
    EXPECT_FALSE(loaded->Calculate());
    EXPECT_TRUE(loaded->removePending);
    EXPECT_TRUE(owner.errors.empty());
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());

    // With its dialog: Cancel in the box removes the outputs at once and the
    // indicator at the next indicator pass.
    CTestIndicator* bands = AddUserIndicator(40, L"Bands");
    Enter(bands, 0, L"SYM.close");
    Enter(bands, 1, L"5");
    Apply(bands);
    ASSERT_NE(chart.FindSeriesByName(L"Bands Top"), nullptr);
    EXPECT_EQ(chart.FindSeriesByName(L"Bands Top")->ownerName, L"Bands");
    EXPECT_EQ(chart.FindSeriesByName(L"Bands Top")->GetCount(), 60);
    bands->dialogRequested = true;
    bands->PrepareParameters();
    EXPECT_EQ(RowText(bands, 0), L"SYM.close");
    EXPECT_EQ(RowText(bands, 1), L"5");
    Enter(bands, 1, L"0");
    // While the dialog shows and is not Applying, errors are the user's business.
    bands->ReportError(L"Invalid Periods for indicator Bands");
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    // A second error while a box is up is not shown.
    bands->Applying = true;
    chart.m_ErrorBoxShown = true;
    bands->ReportError(L"Invalid Periods for indicator Bands");
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    chart.m_ErrorBoxShown = false;
    bands->Applying = false;

    qel::gui::QueueMessageBoxAnswer(IDCANCEL);
    Apply(bands);
    ASSERT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);
    EXPECT_EQ(chart.FindSeriesByName(L"Bands Top"), nullptr);
    EXPECT_EQ(chart.FindSeriesByName(L"Bands Bottom"), nullptr);
    EXPECT_TRUE(bands->removePending);
    EXPECT_FALSE(bands->Dialog->IsVisible());
    // Timer 3's pass.
    chart.m_DataChanged = true;
    chart.Recalculate(true, true);
    EXPECT_EQ(chart.FindIndicator(L"Bands"), nullptr);
    EXPECT_EQ(chart.FindIndicator(L"L"), nullptr);
}

TEST_F(IndicatorBaseTest, CancelOfANeverCalculatedIndicatorRemovesIt)
{
    CTestIndicator* ind = AddUserIndicator(0, L"SMA 1");
    Cancel(ind);
    EXPECT_TRUE(ind->removePending);
    chart.m_DataChanged = true;
    chart.Recalculate(true, true);
    EXPECT_EQ(chart.FindIndicator(L"SMA 1"), nullptr);
}

TEST_F(IndicatorBaseTest, IndicatorsWithoutATextFirstParameterCalculate)
{
    CIndicator none(L"none", chart.m_Panels[0], 84);
    EXPECT_TRUE(none.PrepareParameters());
    CIndicator number(L"number", chart.m_Panels[0], 84, 1);
    number.SetParamInfo(0, 9, L"3");
    EXPECT_TRUE(number.PrepareParameters());
    EXPECT_EQ(number.Dialog, nullptr);
}

TEST_F(IndicatorBaseTest, EntryStoresWhatTheRowsShow)
{
    CTestIndicator* rsi = AddUserIndicator(54, L"RSI");
    Enter(rsi, 0, L"SYM.close");
    // A number outside 16 bits is stored as 0 and reported, not wrapped.
    Enter(rsi, 1, L"70000");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Apply(rsi);
    EXPECT_EQ(rsi->paramKindList[1], 0);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.Left(31), L"Invalid Periods for indicator R");
    EXPECT_TRUE(rsi->Dialog->IsVisible());
    // An empty source row keeps the dialog open and stores nothing after it.
    rsi->Dialog->m_Combo[0].SetCurSel(-1);
    Enter(rsi, 1, L"9");
    Apply(rsi);
    EXPECT_TRUE(rsi->Dialog->IsVisible());
    EXPECT_EQ(rsi->paramKindList[1], 0);
    EXPECT_EQ(::GetFocus(), rsi->Dialog->m_Combo[0].m_hWnd);

    // The sources leave out the indicator itself and series under 2 records;
    // the volume rule keeps "vol" names but not "Relative Volume".
    chart.AddSeriesToPanel(L"ONE", kSeriesLine, 0, false, 0);
    chart.AppendValue(L"ONE", 1, 1);
    chart.AddSeriesToPanel(L"Relative Volume 1", kSeriesLine, 0, false, 0);
    chart.AppendValue(L"Relative Volume 1", 1, 1);
    chart.AppendValue(L"Relative Volume 1", 2, 1);
    CQelCombo& combo = rsi->Dialog->m_Combo[0];
    rsi->FillSourceCombo(combo, false);
    std::vector<CString> names;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString t;
        combo.GetLBText(i, t);
        names.push_back(t);
    }
    EXPECT_EQ(names, (std::vector<CString>{L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close", L"Relative Volume 1",
                         L"SYM.volume"}));
    rsi->FillSourceCombo(combo, true);
    ASSERT_EQ(combo.GetCount(), 1);
    chart.AddSeriesToPanel(L"AB.close", kSeriesLine, 0, false, 0);
    chart.AddSeriesToPanel(L"A.close", kSeriesLine, 0, false, 0);
    rsi->FillSymbolCombo(combo);
    names.clear();
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString t;
        combo.GetLBText(i, t);
        names.push_back(t);
    }
    EXPECT_EQ(names, (std::vector<CString>{L"SYM", L"AB", L"A"}));
}

TEST_F(IndicatorBaseTest, ASourceRowSelectsItsTextExactlyCaseAndAll)
{
    chart.AddSeriesToPanel(L"abc.close", kSeriesLine, 0, false, 0);
    chart.AppendValue(L"abc.close", 1, 1);
    chart.AppendValue(L"abc.close", 2, 1);
    chart.AddSeriesToPanel(L"ABC.close", kSeriesLine, 0, false, 0);
    chart.AppendValue(L"ABC.close", 1, 1);
    chart.AppendValue(L"ABC.close", 2, 1);
    CTestIndicator* rsi = AddUserIndicator(54, L"RSI");
    for (const wchar_t* source : {L"ABC.close", L"abc.close"}) {
        Enter(rsi, 0, source);
        EXPECT_EQ(RowText(rsi, 0), source);
    }
    // A text no entry has leaves the selection as it is.
    Enter(rsi, 0, L"Abc.close");
    EXPECT_EQ(RowText(rsi, 0), L"abc.close");
}

TEST_F(IndicatorBaseTest, OverlayMovesAnAverageOnceAndBandsLoseTheirOutputs)
{
    // Without volume: a new panel is one of its own (volume would go along).
    chart.RemoveSeries(L"SYM.volume");
    ASSERT_EQ(chart.AddIndicator(0, L"SMA", 0, true), 1);
    chart.m_DataChanged = true;
    chart.Recalculate(true, true);
    auto* sma = chart.FindIndicator(L"SMA");
    ASSERT_NE(sma->Dialog, nullptr);
    EXPECT_EQ(sma->Dialog->m_Overlay.GetCheck(), BST_CHECKED);
    Enter(sma, 0, L"SYM.close");
    sma->Dialog->m_Overlay.SetCheck(BST_UNCHECKED);
    const int panels = chart.GetUsedPanelCount();
    Apply(sma);
    EXPECT_EQ(chart.GetUsedPanelCount(), panels + 1);
    EXPECT_NE(chart.PanelOfSeries(L"SMA"), 0);
    sma->dialogRequested = true;
    sma->PrepareParameters();
    EXPECT_EQ(sma->Dialog->m_Overlay.GetCheck(), BST_UNCHECKED);
    Apply(sma);
    EXPECT_EQ(chart.GetUsedPanelCount(), panels + 1);

    // Bands (type 42) moved to a panel of their own lose " Top" and " Bottom";
    // the recalculation after the move makes them again beside the bands.
    CIndicator::RegisterType(42, [](const CString& n, CChartPanel* p) {
        auto* b = new CTestBands(n, p);
        b->indicatorType = 42;
        return b;
    });
    ASSERT_EQ(chart.AddIndicator(42, L"BB", 0, true), 1);
    chart.m_DataChanged = true;
    chart.Recalculate(true, true);
    auto* bb = chart.FindIndicator(L"BB");
    Enter(bb, 0, L"SYM.close");
    Enter(bb, 1, L"5");
    Apply(bb);
    ASSERT_NE(chart.FindSeriesByName(L"BB Top"), nullptr);
    EXPECT_EQ(chart.PanelOfSeries(L"BB Top"), 0);
    bb->Dialog->MoveIndicatorPanel(false);
    const int landed = chart.PanelOfSeries(L"BB");
    EXPECT_GT(landed, 0);
    ASSERT_NE(chart.FindSeriesByName(L"BB Top"), nullptr);
    EXPECT_EQ(chart.PanelOfSeries(L"BB Top"), landed);
    EXPECT_EQ(chart.PanelOfSeries(L"BB Bottom"), landed);
}

// Reopened, the dialog shows the panel the indicator is on now: an Apply of a
// new period leaves an average where it is, whether a chart file brought it
// back on the price panel or the user dragged it into a panel of its own.
TEST_F(IndicatorBaseTest, AReopenedIndicatorStaysOnItsPanelWhenOnlyItsPeriodChanges)
{
    ASSERT_EQ(chart.AddIndicator(0, L"SMA", 0, true), 1);
    chart.m_DataChanged = true;
    chart.Recalculate(true, true);
    CIndicator* sma = chart.FindIndicator(L"SMA");
    ASSERT_EQ(sma->Dialog->m_Overlay.GetCheck(), BST_CHECKED);
    Enter(sma, 0, L"SYM.close");
    Apply(sma);
    ASSERT_EQ(chart.PanelOfSeries(L"SMA"), 0);

    char folder[] = "/tmp/smafile-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/sma.scx";
    ASSERT_EQ(chart.SaveFile(qel::AnsiToWide(file.c_str())), 1);
    ASSERT_EQ(chart.LoadFile(qel::AnsiToWide(file.c_str())), 1);
    std::remove(file.c_str());
    ::rmdir(folder);
    chart.Update();
    sma = chart.FindIndicator(L"SMA");
    ASSERT_NE(sma, nullptr);
    ASSERT_EQ(sma->Dialog, nullptr) << "a dialog of its own, made when asked for";

    // A click selects the line, a double click opens its properties.
    const auto reopen = [&] {
        Paint();
        CChartPanel* panel = sma->panel;
        const int x = static_cast<int>(panel->RecordToX(30 - chart.m_FirstVisible + 1)) + 1;
        const int under = static_cast<int>(panel->XToRecord(x)) + chart.m_FirstVisible;
        const int y = static_cast<int>(sma->ValueToY(sma->displayRecords[static_cast<size_t>(under)].value));
        ::SendMessage(chart.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessage(chart.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        ::SendMessage(chart.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessage(chart.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        return sma->Dialog != nullptr && sma->Dialog->IsVisible();
    };
    const struct {
        const char* what;
        int periods;
        bool ownPanel; // dragged into a panel of its own first
    } cases[] = {{"loaded on the price panel", 7, false}, {"dragged into a panel of its own", 9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ownPanel) {
            int own = chart.AddPanel();
            if (own == 0) // the first new panel takes the volume along
                own = chart.AddPanel();
            chart.MoveSeriesToPanel(L"SMA", own);
        }
        const int panel = chart.PanelOfSeries(L"SMA");
        ASSERT_EQ(panel != 0, c.ownPanel);
        const int panels = chart.GetUsedPanelCount();
        ASSERT_TRUE(reopen());
        EXPECT_EQ(sma->Dialog->m_Overlay.GetCheck(), c.ownPanel ? BST_UNCHECKED : BST_CHECKED);
        Enter(sma, 1, CString(std::to_wstring(c.periods).c_str()));
        Apply(sma);
        EXPECT_FALSE(sma->Dialog->IsVisible());
        EXPECT_EQ(sma->paramKindList[1], c.periods);
        EXPECT_EQ(chart.PanelOfSeries(L"SMA"), panel);
        EXPECT_EQ(chart.GetUsedPanelCount(), panels);
    }
}

TEST_F(IndicatorBaseTest, AnRsiPanelDrawsItsGuidesAndAnswersTheMouse)
{
    CTestIndicator* rsi = AddUserIndicator(54, L"RSI");
    Enter(rsi, 0, L"SYM.close");
    Apply(rsi);
    chart.Update();
    const auto image = Paint();
    image.SavePng(qel::Utf8ToWide(PngNextToTests("chart-rsi-panel.png").c_str()));
    CChartPanel* panel = rsi->panel;
    EXPECT_EQ(panel->maxValue, 100);
    EXPECT_EQ(panel->minValue, 0);
    const COLORREF guide = ToneTowardGray(rsi->lineColor, 0.75);
    int guides = 0;
    for (double level : {70.0, 30.0}) {
        const int y = static_cast<int>(rsi->ValueToY(level));
        guides += image.GetPixel(3, y) == guide ? 1 : 0;
    }
    EXPECT_EQ(guides, 2);

    // A hit lies within 9 px of the line at the record under the pointer.
    const int record = 40;
    const int x = static_cast<int>(panel->RecordToX(record - chart.m_FirstVisible + 1)) + 1;
    const double pos = panel->XToRecord(x);
    const int under = static_cast<int>(pos) + chart.m_FirstVisible;
    const double exactY = rsi->ValueToY(rsi->displayRecords[under].value);
    const int lineY = static_cast<int>(exactY);
    rsi->OnLButtonUp(CPoint(x, static_cast<int>(std::ceil(exactY + 10))));
    EXPECT_FALSE(rsi->selected);
    rsi->OnLButtonUp(CPoint(x, static_cast<int>(std::floor(exactY - 9))));
    EXPECT_TRUE(rsi->selected);
    // A double click reopens the dialog of an indicator the user added...
    rsi->OnLButtonDblClk(CPoint(x, lineY));
    EXPECT_TRUE(rsi->Dialog->IsVisible());
    rsi->Dialog->OnCancelButton();
    EXPECT_NE(chart.FindIndicator(L"RSI"), nullptr);
    // A press on the selected line and a release over the price panel move it there.
    rsi->selected = true;
    chart.m_SeriesMouseState = 1;
    chart.m_LineStudyDragging = false;
    rsi->OnLButtonDown(CPoint(x, lineY));
    ASSERT_EQ(chart.m_DragSeriesNames.size(), 1u);
    EXPECT_TRUE(chart.m_LineStudyDragging);
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 40));
    EXPECT_EQ(chart.PanelOfSeries(L"RSI"), 0);
    EXPECT_EQ(chart.FindIndicator(L"RSI"), rsi);
    // ...and not that of one a chart file loaded.
    CTestIndicator* loaded = AddLoadedIndicator(0, L"Loaded", L"SYM.close", 3);
    ASSERT_TRUE(loaded->Calculate());
    loaded->selected = true;
    loaded->OnLButtonDblClk(CPoint(x, lineY));
    EXPECT_EQ(loaded->Dialog, nullptr);
}

TEST_F(IndicatorBaseTest, TheSmoothLineTakesTheIndicatorsColourAndStyle)
{
    CTestIndicator* avg = AddUserIndicator(0, L"AVG");
    Enter(avg, 0, L"SYM.close");
    Enter(avg, 1, L"3");
    Apply(avg);
    ASSERT_NE(avg->SmoothPen, nullptr);
    chart.m_AntiAliasedLines = true;
    chart.m_SmoothLines = true;
    avg->lineColor = RGB(255, 0, 255);
    const auto count = [&] {
        chart.Update();
        const auto image = Paint();
        const CRect r = avg->panel->panelRect;
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += image.GetPixel(x, y) == avg->lineColor ? 1 : 0;
        return n;
    };
    const int solid = count();
    EXPECT_GT(solid, 100);
    avg->lineStyle = PS_DOT;
    const int dotted = count();
    EXPECT_GT(dotted, 0);
    EXPECT_LT(dotted, solid * 3 / 4); // the pen's dashes leave gaps
}

TEST_F(IndicatorBaseTest, NullsInsideTheValuesLeaveOneLine)
{
    CTestIndicator* ind = AddLoadedIndicator(0, L"Gap", L"SYM.close", 3);
    ASSERT_TRUE(ind->Calculate());
    for (int i = 20; i < 25; ++i)
        ind->records[i].value = kNullValue;
    ind->lineColor = RGB(255, 255, 0);
    chart.Update();
    const auto image = Paint();
    // The column over the gap is crossed by the yellow line.
    const int x = static_cast<int>(ind->panel->RecordToX(22 - chart.m_FirstVisible + 1));
    bool crossed = false;
    for (int y = static_cast<int>(ind->panel->top); y < static_cast<int>(ind->panel->bottom); ++y) {
        for (int dx = -2; dx <= 2; ++dx)
            crossed = crossed || image.GetPixel(x + dx, y) == RGB(255, 255, 0);
    }
    EXPECT_TRUE(crossed);
}

TEST(IndicatorEntry, AverageTypeNames)
{
    EXPECT_EQ(CIndicator::MaTypeFromName(L"Weighted"), 7);
    EXPECT_EQ(CIndicator::MaTypeFromName(L"VIDYA"), 5);
    EXPECT_EQ(CIndicator::MaTypeFromName(L"weighted"), 0);
    EXPECT_EQ(CIndicator::MaTypeName(7), L"Weighted");
    EXPECT_EQ(CIndicator::MaTypeName(6), L"Simple");
    EXPECT_EQ(CIndicator::MaTypeName(99), L"Simple");
    EXPECT_TRUE(CIndicator::IsPricePanelType(0));
    EXPECT_TRUE(CIndicator::IsPricePanelType(87));
    EXPECT_FALSE(CIndicator::IsPricePanelType(5));
    EXPECT_FALSE(CIndicator::IsPricePanelType(54));
}

TEST(IndicatorParamKinds, NamesAndHelpTexts)
{
    EXPECT_EQ(CIndicator::GetParamKindName(0), L"MA Type");
    EXPECT_EQ(CIndicator::GetParamKindName(18), L"%D Smooth");
    EXPECT_EQ(CIndicator::GetParamKindName(19), L"%K Smooth");
    EXPECT_EQ(CIndicator::GetParamKindName(37), L"Oversold zone");
    EXPECT_TRUE(CIndicator::GetParamKindName(38).IsEmpty());
    EXPECT_TRUE(CIndicator::GetParamKindName(-1).IsEmpty());
    CIndicator ind(L"x", nullptr, 0, 3);
    ind.SetParamInfo(0, 18);
    ind.SetParamInfo(1, 19);
    ind.SetParamInfo(2, 4);
    EXPECT_EQ(ind.GetParamHelpText(0), L"Number of bars used in the stochastic double smoothing");
    EXPECT_EQ(ind.GetParamHelpText(1), L"Number of bars used in the stochastic smoothing");
    EXPECT_EQ(ind.GetParamHelpText(2), L"Calculations are based upon the source field. A source field can be the open, "
                                       L"high, low, close, volume or any other available series");
    EXPECT_TRUE(ind.paramDefaults[0].IsEmpty());
    EXPECT_TRUE(ind.GetParamHelpText(5).IsEmpty());
}

} // namespace
