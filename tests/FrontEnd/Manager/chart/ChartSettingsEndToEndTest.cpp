// The chart window's settings, chart data and file commands after the demo
// login against the peers: the modal dialogs are made modeless by the modal
// hook, driven as a user would and grabbed to PNG beside the tests.
#include "ChartTestFixture.h"

#include "FrontEnd/Manager/chart/ChartDataDlg.h"
#include "FrontEnd/Manager/chart/ChartSettingsDlg.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {
using namespace chart_test;
namespace fs = std::filesystem;

SYSTEMTIME TimeOf(int hour, int minute)
{
    SYSTEMTIME st{};
    st.wYear = 2000;
    st.wMonth = 1;
    st.wDay = 1;
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    return st;
}

class ChartSettingsEndToEnd : public ChartWindowEndToEnd {
protected:
    ChartSettingsEndToEnd() = default;
    explicit ChartSettingsEndToEnd(CPeerOptions options) : ChartWindowEndToEnd(std::move(options)) {}
    void TearDown() override
    {
        H.Global->ModalDialogHook = nullptr;
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ClearFileDialogAnswers();
        std::error_code ignored;
        fs::permissions(m_folder, fs::perms::owner_all, ignored);
        fs::remove_all(m_folder, ignored);
        ChartWindowEndToEnd::TearDown();
        // The template's chart file would give later windows a chart.
        if (m_templateFile)
            fs::remove(qel::ToNativePath(ChartFileName(L"PriceChart-0", CString())), ignored);
    }
    CChartView* OpenGldx()
    {
        CChartFrame* frame = OpenFromMenu();
        if (frame == nullptr)
            return nullptr;
        CChartView* view = frame->View;
        if (!H.PumpUntil([&] { return view->Chart.GetRecordCount() > 0; }))
            return nullptr;
        return view;
    }
    // Runs the settings command with the dialog modeless: `edit` works on
    // it and returns whether OK is pressed (false: Cancel). `colors` answers
    // the colours dialog the same way. Whether the dialog ended.
    bool RunSettings(CChartView& view, const std::function<bool(CChartSettingsDlg&)>& edit,
        const std::function<bool(CChartColorsDlg&)>& colors = nullptr)
    {
        bool ended = false;
        H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            if (dynamic_cast<CChartColorsDlg*>(dialog) != nullptr)
                return RunModeless<CChartColorsDlg>(dialog, chartwindow::ColorsDialogId, view, colors);
            ended = RunModeless<CChartSettingsDlg>(dialog, chartwindow::SettingsDialogId, view, edit) == IDOK;
            return ended ? IDOK : IDCANCEL;
        };
        // As the "Chart" pop-up's item sends it: to the frame.
        view.Frame->SendMessage(WM_COMMAND, chartwindow::CmdSettings);
        H.Global->ModalDialogHook = nullptr;
        return ended;
    }
    // A modal dialog made modeless: `edit` works on it and says whether OK
    // is pressed; IDOK when the dialog then ended.
    template <typename D>
    static INT_PTR RunModeless(CDialog* dialog, UINT templateId, CWnd& parent, const std::function<bool(D&)>& edit)
    {
        auto* d = dynamic_cast<D*>(dialog);
        if (d == nullptr || !edit || !d->Create(templateId, &parent))
            return IDCANCEL;
        d->ShowWindow(SW_SHOW);
        const bool ok = edit(*d);
        if (ok)
            d->OnOK();
        const bool ended = ok && !d->IsWindowVisible();
        d->DestroyWindow();
        return ended ? IDOK : IDCANCEL;
    }
    static void Tick(CDialog& d, UINT id, bool on)
    {
        d.CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->m_hWnd));
        d.SendMessage(WM_KICKIDLE, 0, 0);
    }
    static bool Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
    int RequestsOf(CChartView& view) const { return view.Frame->RequestsSent; }
    std::vector<CString> Boxes()
    {
        std::vector<CString> texts;
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            texts.push_back(box.text);
        return texts;
    }
    fs::path Folder()
    {
        if (m_folder.empty()) {
            m_folder = fs::temp_directory_path() / ("chart-settings-" + std::to_string(::getpid()));
            fs::create_directories(m_folder);
        }
        return m_folder;
    }
    // The dialog's picture beside the tests; on a real display the screen
    // shows exactly that drawing.
    static void Grab(CWnd& dialog, const char* name)
    {
        qel::gui::GrabWindow(dialog.m_hWnd).SavePng(qel::Utf8ToWide(PngPath(name).c_str()));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.m_hWnd), 0) << name;
        }
    }
    static CString Wide(const fs::path& p) { return CString(qel::Utf8ToWide(p.string().c_str())); }
    fs::path m_folder;
    bool m_templateFile = false;
};

TEST_F(ChartSettingsEndToEnd, SettingsDialogRefusesBadRangesAndMissingFontSizeAndFollowsItsTicks)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    qel::gui::TakeMessageBoxRecords();

    // 16:00 to 09:30 is refused and the dialog stays; equal times pass.
    bool refused = false;
    EXPECT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
        SYSTEMTIME start = TimeOf(16, 0), end = TimeOf(9, 30);
        d.StartPicker.SetTime(&start);
        d.EndPicker.SetTime(&end);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.OnOK();
        refused = d.IsWindowVisible() != FALSE;
        // The grab of the dialog as it opened.
        Grab(d, "chart-settings-dialog.png");
        start = end = TimeOf(10, 15);
        d.StartPicker.SetTime(&start);
        d.EndPicker.SetTime(&end);
        return true;
    }));
    EXPECT_TRUE(refused);
    EXPECT_EQ(Boxes(), std::vector<CString>{L"Invalid range."});
    EXPECT_EQ(view->Settings.RangeStart, CString(L"101500"));
    EXPECT_EQ(view->Settings.RangeEnd, CString(L"101500"));

    // Unticked "Time range": the pickers are disabled and not read.
    EXPECT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
        Tick(d, 1216, false);
        EXPECT_FALSE(Enabled(d, 1266));
        EXPECT_FALSE(Enabled(d, 1267));
        SYSTEMTIME start = TimeOf(9, 0), end = TimeOf(17, 0);
        d.StartPicker.SetTime(&start);
        d.EndPicker.SetTime(&end);
        return true;
    }));
    EXPECT_FALSE(view->Settings.TimeRange);
    EXPECT_EQ(view->Settings.RangeStart, CString(L"101500"));

    // A refused range, then "Time range" unticked: the refused times are not
    // kept either.
    EXPECT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
        Tick(d, 1216, true);
        SYSTEMTIME start = TimeOf(16, 0), end = TimeOf(9, 30);
        d.StartPicker.SetTime(&start);
        d.EndPicker.SetTime(&end);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.OnOK();
        EXPECT_TRUE(d.IsWindowVisible());
        Tick(d, 1216, false);
        return true;
    }));
    EXPECT_EQ(Boxes(), std::vector<CString>{L"Invalid range."});
    EXPECT_FALSE(view->Settings.TimeRange);
    EXPECT_EQ(view->Settings.RangeStart, CString(L"101500"));
    EXPECT_EQ(view->Settings.RangeEnd, CString(L"101500"));

    // The description without a font size is refused.
    bool fontRefused = false;
    RunSettings(*view, [&](CChartSettingsDlg& d) {
        EXPECT_FALSE(Enabled(d, 1019)) << "the font size box follows the description";
        Tick(d, 2223, true);
        EXPECT_TRUE(Enabled(d, 1019));
        d.FontSizeBox.SetCurSel(-1);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.OnOK();
        fontRefused = d.IsWindowVisible() != FALSE;
        return false;
    });
    EXPECT_TRUE(fontRefused);
    EXPECT_EQ(Boxes(), std::vector<CString>{L"Please select font size."});

    // The confirmation box only with both order options; "Show executions"
    // greyed and unticked in manager mode.
    RunSettings(*view, [&](CChartSettingsDlg& d) {
        EXPECT_FALSE(Enabled(d, 1015));
        EXPECT_EQ(d.IsDlgButtonChecked(1015), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_FALSE(Enabled(d, 1031));
        EXPECT_FALSE(Enabled(d, 1032));
        Tick(d, 1030, true);
        EXPECT_TRUE(Enabled(d, 1031));
        EXPECT_FALSE(Enabled(d, 1032));
        Tick(d, 1031, true);
        EXPECT_TRUE(Enabled(d, 1032));
        Tick(d, 1030, false);
        EXPECT_FALSE(Enabled(d, 1032));
        EXPECT_FALSE(Enabled(d, 1023)) << "\"Show line only\" follows the gradient";
        Tick(d, 1022, true);
        EXPECT_TRUE(Enabled(d, 1023));
        return false;
    });
    EXPECT_FALSE(view->Settings.ShowOrders) << "Cancel keeps the settings";
}

// "Show legend" in the settings dialog shows or hides the title line of the
// price panel: the close series' title ("GLDX = ...") at its top left.
TEST_F(ChartSettingsEndToEnd, ShowLegendShowsOrHidesThePanelsTitleLine)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    CPriceChartCtrl& chart = view->Chart;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "legend on" : "legend off");
        ASSERT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
            Tick(d, 1035, on);
            return true;
        }));
        EXPECT_EQ(view->Settings.ShowLegend, on);
        chart.Redraw();
        m_app.OnIdle(0);
        qel::gui::PumpPending();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
        // The title's light text (anti-aliased) against the dark chart.
        const int top = static_cast<int>(chart.m_Panels[view->MainPanel]->top);
        int titlePixels = 0;
        for (int y = top + 1; y < top + 15; ++y)
            for (int x = 2; x < 160; ++x) {
                const COLORREF c = image.GetPixel(x, y);
                titlePixels += std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) > 150 ? 1 : 0;
            }
        if (on)
            EXPECT_GT(titlePixels, 10);
        else
            EXPECT_EQ(titlePixels, 0);
    }
}

// "Description" draws the watermark centred near the top of the plot, with
// the price scale on the right and on the left ("Show Y-axis on left").
TEST_F(ChartSettingsEndToEnd, TheWatermarkShowsWithThePriceScaleOnEitherSide)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    CPriceChartCtrl& chart = view->Chart;
    auto grab = [&] {
        chart.Redraw();
        m_app.OnIdle(0);
        qel::gui::PumpPending();
        return qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    };
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "scale on the left" : "scale on the right");
        ASSERT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
            Tick(d, 2220, left);
            Tick(d, 2223, false);
            return true;
        }));
        ASSERT_EQ(chart.GetScaleAlignment(), left ? 1 : 2);
        const qel::gui::CWindowImage without = grab();
        ASSERT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
            Tick(d, 2223, true);
            return true;
        }));
        ASSERT_FALSE(chart.GetObjectText(504, L"Watermark_1").IsEmpty());
        const qel::gui::CWindowImage with = grab();
        // The watermark's grey (92, 92, 92, smoothed against the dark
        // background) where the background was, in the band below the top;
        // the rescaling moves the candles, which are coloured or white.
        const int plotLeft = left ? chart.m_ScaleWidth + 5 : 0;
        const int plotRight = left ? chart.m_Width : chart.m_Width - chart.m_ScaleWidth;
        auto grey = [](COLORREF c) {
            return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && GetRValue(c) >= 40 &&
                GetRValue(c) <= 120;
        };
        auto dark = [](COLORREF c) { return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 30; };
        int changed = 0, minX = chart.m_Width, maxX = -1;
        for (int y = 10; y < 34; ++y)
            for (int x = 0; x < chart.m_Width; ++x)
                if (grey(with.GetPixel(x, y)) && dark(without.GetPixel(x, y))) {
                    ++changed;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        EXPECT_GT(changed, 30);
        // Within the plot, its middle in the plot's middle third.
        EXPECT_GE(minX, plotLeft);
        EXPECT_LT(maxX, plotRight);
        EXPECT_NEAR((minX + maxX) / 2, (plotLeft + plotRight) / 2, (plotRight - plotLeft) / 6);
    }
}

TEST_F(ChartSettingsEndToEnd, ColoursPresetsBlackBackgroundTabsAndWhatTheCommandReloads)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->ManagerMode = false;
    CChartFrame& frame = *view->Frame;

    // "Snow", Apply, then Cancel in "Chart Colors" changes nothing.
    const COLORREF back = view->Settings.Back1, axis = view->Settings.Axis;
    std::array<COLORREF, 7> shown{};
    EXPECT_TRUE(RunSettings(
        *view,
        [&](CChartSettingsDlg& d) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(2222, BN_CLICKED), 0);
            return true;
        },
        [&](CChartColorsDlg& c) {
            EXPECT_EQ(c.PresetBox.GetCurSel(), 0);
            c.PresetBox.SetCurSel(1);
            c.SendMessage(WM_COMMAND, MAKEWPARAM(1039, BN_CLICKED), 0);
            for (int i = 0; i < 7; ++i)
                shown[i] = c.Buttons[i].GetColor();
            Grab(c, "chart-colors-dialog.png");
            return false;
        }));
    EXPECT_EQ(shown[0], RGB(230, 230, 230));
    EXPECT_EQ(shown[3], RGB(192, 192, 192));
    EXPECT_EQ(shown[5], RGB(48, 169, 41));
    EXPECT_EQ(view->Settings.Back1, back);
    EXPECT_EQ(view->Settings.Axis, axis);

    // Black chosen for both backgrounds is kept as RGB(1, 0, 0); OK without
    // other changes asks for no bars.
    int requests = RequestsOf(*view);
    EXPECT_TRUE(RunSettings(
        *view, [&](CChartSettingsDlg& d) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(2222, BN_CLICKED), 0);
            return true;
        },
        [&](CChartColorsDlg& c) {
            c.Buttons[0].SetColor(RGB(0, 0, 0));
            c.Buttons[1].SetColor(RGB(0, 0, 0));
            return true;
        }));
    EXPECT_EQ(view->Settings.Back1, RGB(1, 0, 0));
    EXPECT_EQ(view->Settings.Back2, RGB(1, 0, 0));
    EXPECT_EQ(view->Chart.GetBackColor(), RGB(1, 0, 0));
    EXPECT_EQ(RequestsOf(*view), requests);

    // A line colour from the colour dialog, the label font from the font
    // dialog (without its effects part).
    qel::gui::ColorDialogAnswer colour;
    colour.color = RGB(10, 20, 30);
    qel::gui::QueueColorDialogAnswer(colour);
    qel::gui::FontDialogAnswer font;
    font.faceName = L"DejaVu Sans";
    font.pointSize = 90;
    font.underline = true;
    font.charSet = GREEK_CHARSET;
    qel::gui::QueueFontDialogAnswer(font);
    EXPECT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(1036, BN_CLICKED), 0);
        EXPECT_EQ(d.PrevCloseButton.GetFaceColor(), RGB(10, 20, 30));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(1039, BN_CLICKED), 0);
        return true;
    }));
    const auto fonts = qel::gui::TakeFontDialogRecords();
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].flags & CF_EFFECTS, 0u);
    EXPECT_EQ(view->Settings.PrevCloseColor, RGB(10, 20, 30));
    EXPECT_EQ(view->Chart.m_PrevCloseColor, RGB(10, 20, 30));
    EXPECT_EQ(view->Settings.LabelFontName, CString(L"DejaVu Sans"));
    EXPECT_EQ(view->Chart.m_LabelFontName, CString(L"DejaVu Sans"));
    // The chosen font is the axis labels' font, as a settings load makes it;
    // the titles keep theirs.
    EXPECT_STREQ(view->Chart.m_ScaleLogFont.lfFaceName, L"DejaVu Sans");
    EXPECT_EQ(view->Chart.m_ScaleLogFont.lfHeight, view->Settings.LabelFontSize);
    LOGFONT scale{}, title{};
    ASSERT_NE(view->Chart.GetScaleFont()->GetSafeHandle(), nullptr);
    view->Chart.GetScaleFont()->GetLogFont(&scale);
    view->Chart.GetTitleFont()->GetLogFont(&title);
    EXPECT_STREQ(scale.lfFaceName, L"DejaVu Sans");
    EXPECT_STRNE(title.lfFaceName, L"DejaVu Sans");
    EXPECT_EQ(view->Chart.m_ScaleLogFont.lfCharSet, GREEK_CHARSET);
    // OK again without touching the font: the dialog had the whole font, and
    // gives it back whole (its script too).
    BYTE shownCharSet = 0;
    EXPECT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
        shownCharSet = d.LabelFont.lfCharSet;
        return true;
    }));
    EXPECT_EQ(shownCharSet, GREEK_CHARSET);
    EXPECT_STREQ(view->Chart.m_ScaleLogFont.lfFaceName, L"DejaVu Sans");
    EXPECT_EQ(view->Chart.m_ScaleLogFont.lfCharSet, GREEK_CHARSET);
    view->Chart.GetScaleFont()->GetLogFont(&scale);
    EXPECT_EQ(scale.lfCharSet, GREEK_CHARSET);

    // "TabBar" off gives its height to the chart at once; "SortTabs" on
    // sorts the tabs at once.
    view->Settings.SortTabs = false;
    view->TabBar.InsertItem(0, L"ZINC");
    view->TabBar.InsertItem(1, L"ACME");
    CRect before;
    view->Chart.GetWindowRect(&before);
    EXPECT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
        Tick(d, 2162, true);
        Tick(d, 2163, false);
        EXPECT_FALSE(Enabled(d, 2162));
        return true;
    }));
    CRect after;
    view->Chart.GetWindowRect(&after);
    CRect tabs;
    view->TabBar.GetWindowRect(&tabs);
    EXPECT_EQ(after.Height(), before.Height() + tabs.Height());
    EXPECT_FALSE(view->TabBar.IsWindowVisible());
    TCHAR first[16] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = first;
    item.cchTextMax = 16;
    view->TabBar.GetItem(0, &item);
    EXPECT_EQ(CString(first), CString(L"ACME"));

    // Only "Show executions" changed: the markers are drawn again without a
    // request; "RangeEnd" changed: the bars are asked for again.
    view->Chart.AddSymbolObject(0, view->Chart.GetValue(L"GLDX.close", 2), 2, 1, L"Trade_1", L"100 @ 17.90");
    ASSERT_EQ(view->Chart.GetObjectCount(1), 1) << "symbol objects";
    requests = RequestsOf(*view);
    EXPECT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
        EXPECT_TRUE(Enabled(d, 1015));
        Tick(d, 1015, true);
        return true;
    }));
    EXPECT_TRUE(view->Settings.ShowExes);
    EXPECT_EQ(RequestsOf(*view), requests);
    EXPECT_EQ(view->Chart.GetObjectCount(1), 0);
    EXPECT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
        SYSTEMTIME end = TimeOf(15, 0);
        d.EndPicker.SetTime(&end);
        return true;
    }));
    EXPECT_EQ(view->Settings.RangeEnd, CString(L"150000"));
    EXPECT_EQ(RequestsOf(*view), requests + 1);
    EXPECT_TRUE(H.PumpUntil([&] { return frame.RepliesReceived >= frame.RequestsSent; })) << H.LogText();
}

TEST_F(ChartSettingsEndToEnd, PreviousCloseLineFollowsTheCommandAtOnce)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return view->QuoteRecord != nullptr; })) << H.LogText();
    ASSERT_TRUE(view->Settings.PrevDayCloseLine);
    auto levels = [&] {
        std::vector<double> values;
        for (const ChartLevel& level : view->Chart.m_Panels[0]->levels)
            if (level.used && level.kind == 2)
                values.push_back(level.value);
        return values;
    };
    const double previousClose = view->QuoteRecord->ClosePrice;
    ASSERT_NE(previousClose, 0);
    ASSERT_EQ(levels(), std::vector<double>{previousClose});
    const int requests = RequestsOf(*view);
    // Off: the line goes at once; on again: it comes back at the previous
    // close; in percent mode it lies at 0.
    EXPECT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
        Tick(d, 2207, false);
        return true;
    }));
    EXPECT_TRUE(levels().empty());
    EXPECT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
        Tick(d, 2207, true);
        return true;
    }));
    EXPECT_EQ(levels(), std::vector<double>{previousClose});
    view->Settings.PctChange = true;
    RunSettings(*view, [&](CChartSettingsDlg& d) {
        Tick(d, 2207, false);
        return true;
    });
    RunSettings(*view, [&](CChartSettingsDlg& d) {
        Tick(d, 2207, true);
        return true;
    });
    view->Settings.PctChange = false;
    EXPECT_EQ(levels(), std::vector<double>{0.0});
    EXPECT_EQ(RequestsOf(*view), requests) << "the line asks for no bars";
}

// The chart data dialog run modeless through the modal hook; `edit` works
// on it and returns whether OK is pressed.
class ChartDataEndToEnd : public ChartSettingsEndToEnd {
protected:
    void RunData(CChartView& view, const std::function<bool(CChartDataDlg&)>& edit)
    {
        H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            return RunModeless<CChartDataDlg>(dialog, chartwindow::DataDialogId, view, edit);
        };
        view.SendMessage(WM_COMMAND, chartwindow::CmdAllData);
        H.Global->ModalDialogHook = nullptr;
    }
    CChartView* OpenAt(int periodCommand)
    {
        CChartView* view = OpenGldx();
        if (view == nullptr)
            return nullptr;
        const int replies = view->Frame->RepliesReceived;
        view->SendMessage(WM_COMMAND, periodCommand);
        if (!H.PumpUntil([&] { return view->Frame->RepliesReceived > replies; }))
            return nullptr;
        return view;
    }
};

TEST_F(ChartDataEndToEnd, EditsReachTheChartTheLiveBarTheMapAndOtherChartsOfTheSamePeriod)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartView* view = OpenAt(40609);  // 5 Minute
    ASSERT_NE(view, nullptr) << H.LogText();
    CChartView* same = OpenAt(40609);
    ASSERT_NE(same, nullptr) << H.LogText();
    CChartView* other = OpenAt(40613); // 15 Minute
    ASSERT_NE(other, nullptr) << H.LogText();
    for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
        if (CPeerServer* server = Peers.QuoteServer(region))
            server->SetSilent(true);
    const int records = view->Chart.GetRecordCount();
    ASSERT_GT(records, 5);

    // OK without edits sends nothing.
    int sameRequests = RequestsOf(*same), otherRequests = RequestsOf(*other);
    RunData(*view, [&](CChartDataDlg& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString(L"GLDX Chart Data"));
        EXPECT_EQ(d.Grid.GetRowCount(), records + 1);
        EXPECT_EQ(d.Grid.GetColumnCount(), 6);
        EXPECT_EQ(d.Grid.GetItemText(0, 5), CString(L"Vol"));
        // Thirteenths with the volume, of the width beside the scroll bar
        // (which the rows have brought).
        CRect client;
        d.Grid.GetClientRect(&client);
        const int u = (d.Grid.GetColumnWidth(1) - 2) / 2;
        EXPECT_EQ(d.Grid.GetColumnWidth(5), 2 * u);
        int sum = 0;
        for (int c = 0; c < 6; ++c)
            sum += d.Grid.GetColumnWidth(c);
        EXPECT_EQ(sum, client.Width());
        EXPECT_EQ(u, client.Width() / 13);
        Grab(d, "chart-data-dialog.png");
        return true;
    });
    EXPECT_EQ(RequestsOf(*same), sameRequests);
    EXPECT_TRUE(H.Global->EditedBars.empty());

    // The newest close edited; "abc" refused in another cell; the date
    // cell shown day first (as a day-month-year user would see it) does
    // not change the key.
    const double jdate = view->Chart.GetJDate(L"GLDX.close", records, false);
    const CStringA key = TimeToDateTimeString(static_cast<__time64_t>(*JDateToTime(jdate)));
    ASSERT_EQ(key, view->LiveBar.TimeText);
    RunData(*view, [&](CChartDataDlg& d) {
        EXPECT_EQ(static_cast<int>(d.Grid.GetItemData(1, 0)), records) << "the newest bar on top";
        d.Grid.SetItemText(1, 4, L"18.55");
        EXPECT_EQ(d.EndLabelEdit(1, 4), 0);
        d.Grid.SetItemText(1, 1, L"25");
        EXPECT_EQ(d.EndLabelEdit(1, 1), 0);
        // A volume typed with the user's grouping, as the grid shows it.
        d.Grid.SetItemText(1, 5, L"1,500");
        EXPECT_EQ(d.EndLabelEdit(1, 5), 0);
        d.Grid.SetItemText(2, 1, L"abc");
        EXPECT_EQ(d.EndLabelEdit(2, 1), -1);
        EXPECT_EQ(d.EditedRows.count(2), 0u);
        const CString shown = d.Grid.GetItemText(1, 0);
        d.Grid.SetItemText(1, 0, shown.Mid(3, 3) + shown.Left(3) + shown.Mid(6));
        return true;
    });
    EXPECT_DOUBLE_EQ(view->Chart.GetValue(L"GLDX.close", records), 18.55);
    EXPECT_DOUBLE_EQ(view->Chart.GetValue(L"GLDX.volume", records), 1500);
    EXPECT_DOUBLE_EQ(view->LiveBar.Close, 18.55);
    // The next trade of the live bar goes on from the corrected bar.
    CQuoteMsg trade;
    trade.Sym = "GLDX";
    trade.QuoteSource = '*';
    trade.Valid1 = CQuoteMsg::LastValid;
    trade.TradeFlags = 0x02;
    trade.LastPrice = 18.5;
    trade.LastSize = 100;
    trade.UpdateTime = TimeToTimeString(view->LiveBar.StartTime + 60);
    view->Frame->OnUpdateMsg(&trade, 0);
    EXPECT_EQ(view->Chart.GetRecordCount(), records);
    EXPECT_DOUBLE_EQ(view->Chart.GetValue(L"GLDX.high", records), 25);
    EXPECT_DOUBLE_EQ(view->Chart.GetValue(L"GLDX.close", records), 18.5);
    ASSERT_EQ(H.Global->EditedBars.size(), 1u);
    EXPECT_EQ(H.Global->EditedBars.begin()->first, chartwindow::EditedBarKey(L"GLDX", 5, key));
    EXPECT_DOUBLE_EQ(H.Global->EditedBars.begin()->second->ClosePrice, 18.55);
    // The other 5-minute chart reloads and shows the corrected bar; the
    // 15-minute one asks for nothing.
    EXPECT_EQ(RequestsOf(*same), sameRequests + 1);
    EXPECT_EQ(RequestsOf(*other), otherRequests);
    ASSERT_TRUE(H.PumpUntil([&] { return same->Frame->RepliesReceived >= same->Frame->RequestsSent; }));
    const int at = same->Chart.GetRecordByJDate(jdate);
    ASSERT_GT(at, 0);
    EXPECT_DOUBLE_EQ(same->Chart.GetValue(L"GLDX.close", at), 18.55);
    EXPECT_DOUBLE_EQ(same->Chart.GetValue(L"GLDX.high", at), 25);

    // The edited row shows green next time; "Clear Changes" drops only the
    // keys of GLDX at 5 minutes and every chart of them reloads.
    auto& bars = H.Global->EditedBars;
    bars[L"XGLDX_5_20250110100000"] = std::make_unique<CChartItem>();
    bars[L"GLDX_15_20250110100000"] = std::make_unique<CChartItem>();
    sameRequests = RequestsOf(*same);
    const int ownRequests = RequestsOf(*view);
    RunData(*view, [&](CChartDataDlg& d) {
        EXPECT_EQ(d.Grid.GetItemFgColour(1, 2), CChartDataDlg::EditedColour);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CChartDataDlg::ClearId, BN_CLICKED), 0);
        return false;
    });
    EXPECT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars.count(L"XGLDX_5_20250110100000"), 1u);
    EXPECT_EQ(bars.count(L"GLDX_15_20250110100000"), 1u);
    EXPECT_EQ(RequestsOf(*same), sameRequests + 1);
    EXPECT_EQ(RequestsOf(*view), ownRequests + 1);
    EXPECT_EQ(RequestsOf(*other), otherRequests);

    // "Select Chart Data": the dialog lists the selected records, then the
    // range shown before comes back.
    view->Chart.SetFirstVisibleRecord(3, true);
    view->Chart.SetLastVisibleRecord(20);
    view->SendMessage(WM_COMMAND, chartwindow::CmdSelectData);
    view->Chart.SetFirstVisibleRecord(5, true);
    view->Chart.SetLastVisibleRecord(9);
    int listed = 0;
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        return RunModeless<CChartDataDlg>(dialog, chartwindow::DataDialogId, *view, [&](CChartDataDlg& d) {
            listed = d.Grid.GetRowCount() - 1;
            return false;
        });
    };
    view->OnZoomChanged();
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(listed, 5);
    EXPECT_EQ(view->Chart.GetFirstVisibleRecord(), 3);
    EXPECT_EQ(view->Chart.GetLastVisibleRecord(), 20);

    // Without volume the columns share the width in elevenths.
    ASSERT_TRUE(H.PumpUntil([&] { return view->Chart.GetRecordCount() > 0; }));
    view->HasVolume = false;
    RunData(*view, [&](CChartDataDlg& d) {
        EXPECT_EQ(d.Grid.GetColumnCount(), 5);
        CRect client;
        d.Grid.GetClientRect(&client);
        const int u = (d.Grid.GetColumnWidth(4) - 2) / 2;
        EXPECT_EQ(u, client.Width() / 11);
        EXPECT_EQ(d.Grid.GetColumnWidth(0), 3 * u + client.Width() % 11 - 8);
        return false;
    });
}

TEST_F(ChartSettingsEndToEnd, ChartFilesBitmapAndDefaults)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return view->QuoteRecord != nullptr; })) << H.LogText();
    ASSERT_TRUE(view->Settings.PrevDayCloseLine);
    auto levels = [&](CPriceChartCtrl& chart) {
        int n = 0;
        for (const ChartLevel& level : chart.m_Panels[0]->levels)
            n += level.used ? 1 : 0;
        return n;
    };
    ASSERT_EQ(levels(view->Chart), 1);
    qel::gui::TakeMessageBoxRecords();

    // "Save Chart" writes no reference line and shows it again at once.
    const fs::path chartFile = Folder() / "saved.scx";
    qel::gui::FileDialogAnswer answer;
    answer.paths = {Wide(chartFile)};
    qel::gui::QueueFileDialogAnswer(answer);
    view->SendMessage(WM_COMMAND, chartwindow::CmdSaveChart);
    ASSERT_TRUE(fs::exists(chartFile));
    EXPECT_EQ(levels(view->Chart), 1);
    const auto records = qel::gui::TakeFileDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].open);
    EXPECT_EQ(records[0].flags & 14u, 14u);
    CPriceChartCtrl copy;
    copy.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 400, 300), view, 4000);
    ASSERT_EQ(copy.LoadFile(Wide(chartFile)), 1);
    EXPECT_EQ(copy.GetSymbol(), CString(L"GLDX"));
    EXPECT_EQ(levels(copy), 0);
    copy.DestroyWindow();

    // "Load Chart..." of a damaged file shows its message and reloads the
    // current symbol.
    const fs::path damaged = Folder() / "damaged.scx";
    std::ofstream(damaged) << "not a chart";
    answer.paths = {Wide(damaged)};
    qel::gui::QueueFileDialogAnswer(answer);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view->SendMessage(WM_COMMAND, chartwindow::CmdLoadChart);
    const std::vector<CString> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(L"version"), -1) << qel::WideToUtf8(boxes[0].GetString());
    EXPECT_EQ(view->Symbol, CString(L"GLDX"));
    EXPECT_TRUE(H.PumpUntil([&] { return view->Chart.GetRecordCount() > 0; })) << H.LogText();

    // A bitmap reads back with the platform's image reader; one that cannot
    // be written (its folder is missing) says so.
    const fs::path bitmap = Folder() / "chart.bmp";
    answer.paths = {Wide(bitmap)};
    qel::gui::QueueFileDialogAnswer(answer);
    view->SendMessage(WM_COMMAND, chartwindow::CmdSaveBitmap);
    auto image = static_cast<HBITMAP>(::LoadImage(nullptr, Wide(bitmap), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(image, nullptr);
    BITMAP info{};
    ::GetObject(image, sizeof(info), &info);
    CRect client;
    view->Chart.GetClientRect(&client);
    EXPECT_EQ(info.bmWidth, client.Width());
    ::DeleteObject(image);
    EXPECT_TRUE(Boxes().empty());
    const fs::path locked = Folder() / "missing";
    answer.paths = {Wide(locked / "chart.bmp")};
    qel::gui::QueueFileDialogAnswer(answer);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    qel::gui::TakeFileDialogRecords();
    view->SendMessage(WM_COMMAND, chartwindow::CmdSaveBitmap);
    const auto asked = qel::gui::TakeFileDialogRecords();
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].chosen.size(), 1u);
    EXPECT_EQ(Boxes(), std::vector<CString>{L"Unable to write " + asked[0].chosen[0] + L"."});

    // "Save Current as Default": the template section takes this window's
    // settings and a new window opens with them and the chart.
    view->Settings.ShowLegend = false;
    view->Settings.FontSize = 36;
    const CString own = view->Frame->SectionName;
    m_templateFile = true;
    // A chart file that cannot be written: the writer's message, then the
    // defaults are said not to be saved.
    const fs::path templateFile = qel::ToNativePath(ChartFileName(L"PriceChart-0", CString()));
    fs::create_directory(templateFile);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view->SendMessage(WM_COMMAND, chartwindow::CmdSaveDefault);
    const std::vector<CString> failed = Boxes();
    fs::remove(templateFile);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_NE(failed[0].Find(L"IO error saving file"), -1) << qel::WideToUtf8(failed[0].GetString());
    EXPECT_EQ(failed[1], CString(L"The defaults were not saved."));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view->SendMessage(WM_COMMAND, chartwindow::CmdSaveDefault);
    EXPECT_EQ(Boxes(), std::vector<CString>{L"Defaults saved."});
    EXPECT_EQ(view->Frame->SectionName, own);
    EXPECT_EQ(levels(view->Chart), 1);
    H.Frame->SendMessage(WM_COMMAND, ChartCommand);
    auto* opened = dynamic_cast<CChartFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->View, nullptr);
    ASSERT_NE(opened, view->Frame);
    EXPECT_FALSE(opened->View->Settings.ShowLegend);
    EXPECT_EQ(opened->View->Settings.FontSize, 36);
    EXPECT_TRUE(H.PumpUntil([&] { return opened->View->Symbol == L"GLDX"; })) << "the chart of the defaults";
}

TEST_F(ChartSettingsEndToEnd, CsvImportMakesDailyBarsAndExtraSeries)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    // Another symbol never keeps the old symbol's quote record, which its
    // release may have taken from the cache.
    ASSERT_TRUE(H.PumpUntil([&] { return view->QuoteRecord != nullptr; })) << H.LogText();
    view->ChangeSymbol(L"SLVX", false);
    EXPECT_TRUE(view->QuoteRecord == nullptr || view->QuoteRecord == H.Global->Cache.FindQuoteInfo(L"SLVX"));
    H.PumpUntil([&] { return view->DataReceived; });
    // Only the price panel.
    view->HasVolume = false;
    while (view->Chart.GetUsedPanelCount() > 1)
        view->Chart.RemovePanelAt(view->Chart.GetUsedPanelCount() - 1);
    ASSERT_EQ(view->Chart.GetUsedPanelCount(), 1);

    const fs::path csv = Folder() / "bars.csv";
    {
        std::ofstream out(csv, std::ios::binary);
        out << "\xEF\xBB\xBF";
        out << "ABC,20250108000000,18.10,18.40,18.00,18.20,5000,1,2.5,1,NULL\r\n";
        out << "ABC,20250109000000,18.20,18.50,18.10,18.30,6000\r\n";  // ends after the volume
        out << "   ABC,20250110000000,18.30,18.60,18.20,18.40,7000,0,,1,5\r\n";
        out << "ABC," << std::string(2000, '1') << ",1,1,1,1,1,1,1\r\n";
        out << "ABC,20250113000000,18.40,18.70,18.30,18.50,8000,1,3,1,4\r\n";
    }
    qel::gui::FileDialogAnswer answer;
    answer.paths = {Wide(csv)};
    qel::gui::QueueFileDialogAnswer(answer);
    view->SendMessage(WM_COMMAND, chartwindow::CmdImportCsv);
    EXPECT_EQ(view->Symbol, CString(L"ABC"));
    EXPECT_EQ(view->Period, chartwindow::Daily);
    EXPECT_EQ(view->Chart.GetRecordCount(), 3);
    EXPECT_EQ(view->Chart.GetUsedPanelCount(), 2) << "one panel added for the first pair";
    EXPECT_EQ(view->Chart.PanelOfSeries(L"ABC.1_0"), 1);
    EXPECT_EQ(view->Chart.PanelOfSeries(L"ABC.1_1"), 1);
    const double first = view->Chart.GetJDate(L"ABC.close", 1, false);
    EXPECT_DOUBLE_EQ(view->Chart.GetValueByDate(L"ABC.1_0", first), 2.5);
    EXPECT_DOUBLE_EQ(view->Chart.GetValue(L"ABC.close", 1), 18.2);
    CSeries* second = view->Chart.FindSeriesByName(L"ABC.1_1");
    ASSERT_NE(second, nullptr);
    // "0,,1,5": two commas count as one, so the pairs are (0, 1) and
    // (5, none). The first names ABC.0_0, which the first line did not
    // make: neither series takes a value from that line.
    EXPECT_EQ(view->Chart.FindSeriesByName(L"ABC.0_0"), nullptr);
    // The last line's pairs are in the first line's panels: each feeds its series.
    const double last = view->Chart.GetJDate(L"ABC.close", 3, false);
    EXPECT_EQ(view->Chart.FindSeriesByName(L"ABC.1_0")->GetCount(), 2);
    EXPECT_DOUBLE_EQ(view->Chart.GetValueByDate(L"ABC.1_0", last), 3);
    EXPECT_EQ(second->GetCount(), 1);
    EXPECT_DOUBLE_EQ(view->Chart.GetValueByDate(L"ABC.1_1", last), 4);

    // A file that cannot be opened says so.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(view->ImportCsvChart(Wide(Folder() / "missing.csv")), -1);
    EXPECT_EQ(Boxes(), std::vector<CString>{L"Unable to open " + Wide(Folder() / "missing.csv") + L"."});
}

// A market whose GLDX has an average daily volume of 2,500 thousand.
class ChartAdvEndToEnd : public ChartSettingsEndToEnd {
protected:
    ChartAdvEndToEnd() : ChartSettingsEndToEnd(Options()) {}
    ~ChartAdvEndToEnd() override { std::remove(MarketPath().c_str()); }
    static std::string MarketPath() { return "/tmp/qel-chart-adv-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        std::ofstream(MarketPath()) << "seed 7\n"
                                       "account DEMO-A1 type=cash cash=100000 bp=100000 comm=STD\n"
                                       "equity GLDX exch=A price=18.20 every=2 adv=2500 name=\"Gold Explorers\"\n"
                                       "dest NSDQ instruments=E\n"
                                       "route DEMO-A1 dests=NSDQ\n"
                                       "comm STD rate=0.005 unit=S min=1 max=25\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        return options;
    }
    // The width the close series' title takes with `suffix` after its text.
    static int TitleWidth(CChartView& view, const CString& suffix)
    {
        CPriceChartCtrl& chart = view.Chart;
        const CSeries* close = chart.FindSeriesByName(view.Symbol + L".close");
        if (close == nullptr)
            return -1;
        bool isClose = false;
        const CString text = SeriesTitleText(*close, chart, chart.m_Decimals, &isClose) + suffix;
        CClientDC dc(&chart);
        CFont* old = dc.SelectObject(chart.GetTitleFont());
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        const int width = static_cast<int>(dc.GetTextExtent(text).cx + 1.5 * tm.tmAveCharWidth);
        dc.SelectObject(old);
        return width;
    }
};

// "Show ADV" in the settings adds the quote record's average daily volume
// to the close series' title; unticked, the title is the price alone.
TEST_F(ChartAdvEndToEnd, TheAdvSettingAddsTheAverageDailyVolumeToTheCloseTitle)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return view->QuoteRecord != nullptr; })) << H.LogText();
    ASSERT_EQ(view->QuoteRecord->AvgVolume, 2500);
    struct Case {
        bool on;
        const wchar_t* suffix;
    } const cases[] = {{true, L"   ADV = 2500k"}, {false, L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on ? "ticked" : "unticked");
        ASSERT_TRUE(RunSettings(*view, [&](CChartSettingsDlg& d) {
            Tick(d, 1043, c.on);
            return true;
        }));
        EXPECT_EQ(view->Settings.ShowAdv, c.on);
        view->Chart.Update();
        view->Chart.Redraw();
        qel::gui::PumpPending();
        const CSeries* close = view->Chart.FindSeriesByName(view->Symbol + L".close");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->titleRect.Width(), TitleWidth(*view, c.suffix));
    }
}

} // namespace
