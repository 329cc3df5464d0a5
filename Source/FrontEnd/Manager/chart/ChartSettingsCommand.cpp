// "Settings...": the window's settings through the settings dialog, pushed
// into the chart control at once; the bars are asked for again only when the
// trading range changed.
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartSettingsDlg.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"

#include <cwchar>
#include <cwctype>

namespace {
using Settings = CChartSettings;
using Dlg = CChartSettingsDlg;

// Pairs a bool of the settings with the dialog's int for the same check box, so one table serves
// both loading the dialog and storing its answer.
struct Switch {
    bool Settings::*Setting;
    int Dlg::*Box;
};
// A new check box needs just one entry here to be shown and stored; one left out is neither. The
// order is free, since each entry copies only its own pair.
constexpr Switch Switches[] = {{&Settings::ShowLastTickBox, &Dlg::ShowLastTickBox},
    {&Settings::LastTickUpdown, &Dlg::LastTickUpdown}, {&Settings::HorzGrid, &Dlg::HorzGrid},
    {&Settings::VertGrid, &Dlg::VertGrid}, {&Settings::LeftAxis, &Dlg::LeftAxis},
    {&Settings::PrevDayCloseLine, &Dlg::PrevDayCloseLine}, {&Settings::OpenLine, &Dlg::OpenLine},
    {&Settings::LineUpDown, &Dlg::LineUpDown}, {&Settings::SectionSep, &Dlg::SectionSep},
    {&Settings::WatermarkOn, &Dlg::Watermark}, {&Settings::ShowIndicatorValue, &Dlg::ShowIndicatorValue},
    {&Settings::DrawCandleBoxes, &Dlg::DrawCandleBoxes}, {&Settings::ShowLegend, &Dlg::ShowLegend},
    {&Settings::AntiAliased, &Dlg::AntiAliased}, {&Settings::ShowAdv, &Dlg::ShowAdv},
    {&Settings::TimeRange, &Dlg::TimeRange}, {&Settings::TabBar, &Dlg::TabBar}, {&Settings::SortTabs, &Dlg::SortTabs},
    {&Settings::IntervalBtns, &Dlg::IntervalBtns}, {&Settings::ScrollNewBar, &Dlg::ScrollNewBar},
    {&Settings::MousewheelZoom, &Dlg::MousewheelZoom}, {&Settings::CrossHairs, &Dlg::CrossHairs},
    {&Settings::CrossHairsPrice, &Dlg::CrossHairsPrice}, {&Settings::RememberLineStudy, &Dlg::RememberLineStudy},
    {&Settings::MarketHoursBackground, &Dlg::MarketHoursBackground},
    {&Settings::DragAxisToZoom, &Dlg::DragAxisToZoom},
    {&Settings::DragChartAreaToScroll, &Dlg::DragChartAreaToScroll}, {&Settings::ShowExes, &Dlg::ShowExes},
    {&Settings::PosInfo, &Dlg::PosInfo}, {&Settings::PnlGrad, &Dlg::PnlGrad},
    {&Settings::PnlLineOnly, &Dlg::PnlLineOnly}, {&Settings::ShowOrders, &Dlg::ShowOrders},
    {&Settings::EnableOrderChange, &Dlg::EnableOrderChange},
    {&Settings::ConfirmOrderChange, &Dlg::ConfirmOrderChange}};

// The index is the only link to the colours dialog's Colours array, so the order has to match that
// array's. If ColourCount grew without a new entry here, the rest would be null member pointers.
COLORREF Settings::*const SkinColours[CChartColorsDlg::ColourCount] = {&Settings::Back1, &Settings::Back2,
    &Settings::Axis, &Settings::Grid, &Settings::Watermark, &Settings::BarUp, &Settings::BarDown};

// "%d" read back: a text that holds no number keeps the old size.
bool ReadFontSize(const CString& text, int& size)
{
    const wchar_t* p = text.GetString();
    while (std::iswspace(*p))
        ++p;
    wchar_t* end = nullptr;
    const long value = std::wcstol(p, &end, 10);
    // wcstol leaves `end` at the start when it finds no digits, so an empty text or "abc" returns
    // before `size` is touched. Trailing text is ignored: "12pt" gives 12.
    if (end == p)
        return false;
    size = static_cast<int>(value);
    return true;
}
} // namespace

// Hands the control those settings that have a plain setter, reading them from Settings, which
// therefore has to be up to date first. Settings that go into the control's own fields, or that
// need further work, are applied by OnChartSettings.
void CChartView::PushControlSettings()
{
    // Back2 serves twice, as the flat background and as the second gradient colour.
    Chart.SetBackColor(Settings.Back2);
    Chart.SetBackGradientColor1(Settings.Back1);
    Chart.SetBackGradientColor2(Settings.Back2);
    Chart.SetGridColor(Settings.Grid);
    Chart.SetAxisColor(Settings.Axis);
    Chart.SetUpColor(Settings.BarUp);
    Chart.SetDownColor(Settings.BarDown);
    Chart.SetVertGrid(Settings.VertGrid ? 1 : 0);
    Chart.SetHorzGrid(Settings.HorzGrid ? 1 : 0);
    Chart.SetScaleAlignment(Settings.LeftAxis ? 1 : 2);
    Chart.SetLineUpDown(Settings.LineUpDown ? 1 : 0);
    Chart.SetSectionSeparators(Settings.SectionSep ? 1 : 0);
    Chart.SetMouseWheelZoom(Settings.MousewheelZoom ? 1 : 0);
    Chart.SetCrossHairs(Settings.CrossHairs ? 1 : 0);
    Chart.SetCrossHairsPrice(Settings.CrossHairsPrice ? 1 : 0);
    Chart.SetRememberLineStudy(Settings.RememberLineStudy);
    Chart.SetMarketHoursBackground(Settings.MarketHoursBackground);
    Chart.SetDragAxisToZoom(Settings.DragAxisToZoom);
    Chart.SetDragChartAreaToScroll(Settings.DragChartAreaToScroll);
    Chart.SetShowIndicatorValue(Settings.ShowIndicatorValue);
    Chart.SetDrawCandleBoxes(Settings.DrawCandleBoxes);
    Chart.SetShowLegend(Settings.ShowLegend);
}

LOGFONT CChartView::LabelLogFont() const
{
    LOGFONT font{};
    // Copies at most LF_FACESIZE - 1 characters into the zeroed structure, so the last element
    // stays 0 and the name is terminated even when it is cut.
    std::wcsncpy(font.lfFaceName, Settings.LabelFontName.GetString(), LF_FACESIZE - 1);
    font.lfHeight = Settings.LabelFontSize;
    font.lfWeight = Settings.LabelFontWeight;
    font.lfItalic = static_cast<BYTE>(Settings.LabelFontItalic != 0);
    return font;
}

// Keeps three places in step: the control's label font fields, the same four values in Settings,
// and the control's scale font. The font comes by value because its quality is changed here before
// the scale font is made, without touching the caller's copy.
void CChartView::SetLabelFont(LOGFONT font)
{
    Chart.m_LabelFontName = font.lfFaceName;
    Chart.m_LabelFontSize = font.lfHeight;
    Chart.m_LabelFontWeight = font.lfWeight;
    Chart.m_LabelFontItalic = font.lfItalic;
    Settings.LabelFontName = font.lfFaceName;
    Settings.LabelFontSize = font.lfHeight;
    Settings.LabelFontWeight = font.lfWeight;
    Settings.LabelFontItalic = font.lfItalic;
    // The axis labels' font, the one the settings load gives the control.
    font.lfQuality = 6;
    Chart.m_ScaleLogFont = font;
    // The old font is released first, because a font object that still holds a handle can't
    // properly take a new one. Whether creation worked is kept beside it.
    Chart.m_ScaleFont.DeleteObject();
    Chart.m_ScaleFontCreated = Chart.m_ScaleFont.CreateFontIndirect(&font) != FALSE;
    // Comes last, so that the layout is worked out with the new font.
    Chart.RecalcLayout();
}

void CChartView::AddPreviousCloseLevel()
{
    // In percent mode prices are changes against this very close, so its own level is 0. The level
    // is only added, never replaced, so a caller that refreshes it clears the panel's levels
    // first.
    if (QuoteRecord != nullptr && Settings.PrevDayCloseLine)
        Chart.AddPanelLevel(MainPanel, Settings.PctChange ? 0 : QuoteRecord->ClosePrice, 2);
}

// Fills the dialog from Settings, runs it, and on OK stores the answer and applies it. Until IDOK
// nothing in Settings changes, so a cancel leaves the window as it was. Storing comes before
// applying because the later steps read Settings, not the dialog.
void CChartView::OnChartSettings()
{
    CChartSettingsDlg dialog(this);
    // Member access binds tighter than the pointer-to-member operator, so this reads as
    // dialog.*(s.Box) and Settings.*(s.Setting).
    for (const Switch& s : Switches)
        dialog.*s.Box = Settings.*s.Setting ? 1 : 0;
    for (int i = 0; i < CChartColorsDlg::ColourCount; ++i)
        dialog.Colors.Colours[i] = Settings.*SkinColours[i];
    dialog.RangeStart = Settings.RangeStart;
    dialog.RangeEnd = Settings.RangeEnd;
    dialog.PrevCloseColor = Settings.PrevCloseColor;
    dialog.OpenColor = Settings.OpenColor;
    dialog.PnlLineColor = Settings.PnlLineColor;
    // The whole label font, as the font chooser last gave it (its script too).
    dialog.LabelFont = Chart.m_ScaleLogFont;
    dialog.FontSize.Format(_T("%d"), Settings.FontSize);

    // Copies of the old values, taken before the store below overwrites them; they decide later
    // which of the costlier updates are needed.
    const bool tabBar = Settings.TabBar, sortTabs = Settings.SortTabs, prevClose = Settings.PrevDayCloseLine,
               timeRange = Settings.TimeRange, showExes = Settings.ShowExes;
    const CString rangeStart = Settings.RangeStart, rangeEnd = Settings.RangeEnd;

    CFamilyContext* global = Global();
    // The dialog runs through the application's modal runner when there is a context, and directly
    // otherwise.
    const INT_PTR result = global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
    if (result != IDOK)
        return;

    for (const Switch& s : Switches)
        Settings.*s.Setting = dialog.*s.Box != 0;
    for (int i = 0; i < CChartColorsDlg::ColourCount; ++i)
        Settings.*SkinColours[i] = dialog.Colors.Colours[i];
    // Pure black is stored as RGB(1, 0, 0), the value 1, which looks almost the same; after this
    // step neither background colour is 0.
    if (Settings.Back1 == 0)
        Settings.Back1 = RGB(1, 0, 0);
    if (Settings.Back2 == 0)
        Settings.Back2 = RGB(1, 0, 0);
    Settings.RangeStart = dialog.RangeStart;
    Settings.RangeEnd = dialog.RangeEnd;
    Settings.PrevCloseColor = dialog.PrevCloseColor;
    Settings.OpenColor = dialog.OpenColor;
    Settings.PnlLineColor = dialog.PnlLineColor;
    // The result can be ignored: a text without a number leaves the old size in place.
    ReadFontSize(dialog.FontSize, Settings.FontSize);

    // Sorts only when the option has just been switched on; switching it off leaves the tabs in
    // their present order.
    if (Settings.SortTabs && !sortTabs)
        SortSymbolTabs();
    if (Settings.TabBar != tabBar)
        RepositionControls();

    // Has to follow the store above, or the control would be given the old values.
    PushControlSettings();
    // The value box takes the grid colour here; the persistent cross-hair
    // follows the cross-hair setting.
    Chart.SetValueBoxColor(Settings.Grid);
    Chart.SetCrossHairsAlways(Settings.CrossHairs ? 1 : 0);

    ApplyOrderSettings();
    Chart.m_AntiAliasedLines = Settings.AntiAliased;
    if (Settings.ShowOrders)
        RefreshOrderLines();
    else
        DropOrderLines();

    Chart.m_PnlLineOnly = Settings.PnlLineOnly;
    Chart.m_ShowAdv = Settings.ShowAdv;
    Chart.m_PnlLineColor = Settings.PnlLineColor;
    Chart.m_PrevCloseColor = Settings.PrevCloseColor;
    Chart.m_OpenColor = Settings.OpenColor;

    SetLabelFont(dialog.LabelFont);

    Chart.SetFontSize(Settings.FontSize * 10);
    UpdateDescription();
    ShowIntervalButtons();
    UpdatePositionBox();

    // Clearing comes first because AddPreviousCloseLevel only adds. When the line was switched off
    // the add does nothing, and the panel is left without levels. An unchanged setting skips both,
    // so no second level is added.
    if (Settings.PrevDayCloseLine != prevClose) {
        Chart.ClearPanelLevels(MainPanel);
        AddPreviousCloseLevel();
    }
    Chart.Update();

    // The start and end texts are compared even while the range itself is off, so editing either
    // one also asks for the bars again.
    if (Settings.TimeRange != timeRange || Settings.RangeStart != rangeStart || Settings.RangeEnd != rangeEnd) {
        RequestAllCharts();
    } else if (Settings.ShowExes != showExes) {
        // Runs for a switch in either direction, with Settings.ShowExes already holding the new
        // value. Removing the symbols first keeps marks from being added on top of old ones.
        Chart.RemoveAllSymbolObjects();
        ShowAllExecutions();
    }
    Chart.Redraw();
}
