/*
 * Reads a chart window's settings from its ini section, hands them to the chart control and writes
 * them back, and places the control and the tab bar in the view. Four tables pair each key with a
 * member of CChartSettings, so that Load and Save walk the same rows. OnInitialUpdate finds the
 * frame first, since the section's name comes from it, then creates the controls, and then loads,
 * applies and lays out in that order. ApplySettings can run again later: it adds a panel or the
 * price series where they are missing. SaveSettings writes the section, the symbol tabs, the chart
 * file and the frame's own keys.
 */
#include "FrontEnd/Manager/chart/ChartView.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cwchar>

namespace {
using Settings = CChartSettings;

// Key and pointer to member: the loops reach the field as this->*k.Member, so a new setting of a
// known type needs a row here and no code in Load or Save.
struct ColourKey {
    LPCTSTR Key;
    COLORREF Settings::*Member;
};
struct BoolKey {
    LPCTSTR Key;
    bool Settings::*Member;
};
struct IntKey {
    LPCTSTR Key;
    int Settings::*Member;
};

constexpr ColourKey SkinColours[] = {
    {_T("SkinBack1Color"), &Settings::Back1}, {_T("SkinBack2Color"), &Settings::Back2},
    {_T("SkinAxisColor"), &Settings::Axis}, {_T("SkinGridColor"), &Settings::Grid},
    {_T("SkinWatermarkColor"), &Settings::Watermark}, {_T("SkinBarUpColor"), &Settings::BarUp},
    {_T("SkinBarDownColor"), &Settings::BarDown}};
// The key texts are the stored format and must stay as spelled, "HorzGridVisable" included: under
// a changed key the values saved earlier would no longer be found and the defaults would apply.
constexpr BoolKey Flags[] = {
    {_T("ShowLastTickBox"), &Settings::ShowLastTickBox}, {_T("LastTickUpdown"), &Settings::LastTickUpdown},
    {_T("HorzGridVisable"), &Settings::HorzGrid}, {_T("VertGridVisable"), &Settings::VertGrid},
    {_T("LeftAxis"), &Settings::LeftAxis}, {_T("PrevDayCloseLine"), &Settings::PrevDayCloseLine},
    {_T("OpenLine"), &Settings::OpenLine}, {_T("InfoPanel"), &Settings::InfoPanel},
    {_T("ShowIndicatorValue"), &Settings::ShowIndicatorValue}, {_T("DrawCandleBoxes"), &Settings::DrawCandleBoxes},
    {_T("ShowLegend"), &Settings::ShowLegend}, {_T("ShowOrders"), &Settings::ShowOrders},
    {_T("EnableOrderChange"), &Settings::EnableOrderChange},
    {_T("ConfirmOrderChange"), &Settings::ConfirmOrderChange}, {_T("UseAntiAliasedLines"), &Settings::AntiAliased},
    {_T("PNLLineOnly"), &Settings::PnlLineOnly}, {_T("ShowADV"), &Settings::ShowAdv},
    {_T("LineUpDown"), &Settings::LineUpDown}, {_T("TimeRange"), &Settings::TimeRange},
    {_T("SectionSep"), &Settings::SectionSep}, {_T("TabBar"), &Settings::TabBar},
    {_T("SortTabs"), &Settings::SortTabs}, {_T("ScrollNewBar"), &Settings::ScrollNewBar},
    {_T("ShowExes"), &Settings::ShowExes}, {_T("PctChange"), &Settings::PctChange},
    {_T("Watermark"), &Settings::WatermarkOn}, {_T("IntervalBtns"), &Settings::IntervalBtns},
    {_T("PosInfo"), &Settings::PosInfo}, {_T("PnlGrad"), &Settings::PnlGrad},
    {_T("MousewheelZoom"), &Settings::MousewheelZoom}, {_T("CrossHairs"), &Settings::CrossHairs},
    {_T("CrossHairsPrice"), &Settings::CrossHairsPrice}, {_T("RememberLineStudy"), &Settings::RememberLineStudy},
    {_T("MarketHoursBackground"), &Settings::MarketHoursBackground},
    {_T("DragAxisToZoom"), &Settings::DragAxisToZoom},
    {_T("DragChartAreaToScroll"), &Settings::DragChartAreaToScroll}};
// LabelFontItalic is a number here and not a flag, so its value is kept as read, while the rows of
// Flags are reduced to 0 or 1.
constexpr IntKey Numbers[] = {{_T("InfoPanelMode"), &Settings::InfoPanelMode},
    {_T("LabelFontSize"), &Settings::LabelFontSize}, {_T("LabelFontWeight"), &Settings::LabelFontWeight},
    {_T("LabelFontItalic"), &Settings::LabelFontItalic}, {_T("FontSize"), &Settings::FontSize}};
constexpr ColourKey LineColours[] = {{_T("LineStudyColor"), &Settings::LineStudyColor},
    {_T("PrevCloseColor"), &Settings::PrevCloseColor}, {_T("OpenColor"), &Settings::OpenColor},
    {_T("PNLLineColor"), &Settings::PnlLineColor}};

// The buffer has room for 255 characters and the terminator, which bounds the length of a text
// setting.
CString ReadText(const CString& section, LPCTSTR key, const CString& fallback, const CString& ini)
{
    TCHAR buffer[256] = {};
    ReadProfileValue(section, key, fallback, buffer, 256, ini);
    return buffer;
}

// Three decimal numbers with blanks between, RGB(255, 72, 72) as "255 72 72": the form ReadColour
// parses, used both for saving and for its fallback.
CString ColourText(COLORREF c)
{
    CString text;
    text.Format(_T("%d %d %d"), GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

COLORREF ReadColour(const CString& section, LPCTSTR key, COLORREF fallback, const CString& ini)
{
    const CString text = ReadText(section, key, ColourText(fallback), ini);
    int r = 0, g = 0, b = 0;
    // Components that do not parse stay 0: an empty text gives black, "255 72" gives RGB(255, 72,
    // 0). The fallback applies to a missing key, not to an unreadable value.
    std::swscanf(text.GetString(), L"%d %d %d", &r, &g, &b);
    // Only the low byte of each number counts, so 300 becomes 44 and cannot spill into the next
    // component.
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

int ReadInt(const CString& section, LPCTSTR key, int fallback, const CString& ini)
{
    CString def;
    def.Format(_T("%d"), fallback);
    const CString text = ReadText(section, key, def, ini);
    // A text without a leading number gives 0, not the fallback; "12abc" gives 12.
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

bool WriteInt(const CString& section, LPCTSTR key, int value, const CString& ini)
{
    CString text;
    text.Format(_T("%d"), value);
    return WriteProfileValue(section, key, text, ini) != FALSE;
}

// The label font's height: the default 70 is tenths of a point, made a
// font height at the screen's pixels per inch (-9 at 96); any other value
// is a height already.
int LabelHeight(int size)
{
    if (size != 70)
        return size;
    // A device context without a window is the screen's, so no window needs to exist yet.
    CClientDC dc(nullptr);
    int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    if (dpi <= 0)
        dpi = 96;
    // At 96 pixels per inch MulDiv rounds 93.3 to 93, and the division by -10 cuts that to -9; at
    // 120 it is 117 and -11. A negative font height asks for the character height, not the cell
    // height.
    return MulDiv(70, dpi, 72) / -10;
}
} // namespace

// Each member's present value is the fallback for its key, so a fresh object yields the defaults,
// while a second Load keeps earlier values for missing keys.
void CChartSettings::Load(const CString& section, const CString& ini)
{
    for (const ColourKey& k : SkinColours)
        this->*k.Member = ReadColour(section, k.Key, this->*k.Member, ini);
    // Both an empty text and "0 0 0" arrive here as 0, so after Load neither background is 0, and
    // Save writes "1 0 0" for it.
    if (Back1 == 0)
        Back1 = RGB(1, 0, 0);
    if (Back2 == 0)
        Back2 = RGB(1, 0, 0);
    for (const BoolKey& k : Flags)
        this->*k.Member = ReadInt(section, k.Key, this->*k.Member ? 1 : 0, ini) != 0;
    for (const IntKey& k : Numbers)
        this->*k.Member = ReadInt(section, k.Key, this->*k.Member, ini);
    // Must follow the loop that reads the numbers. Save later stores the converted height, which a
    // further Load passes through unchanged because it is not 70.
    LabelFontSize = LabelHeight(LabelFontSize);
    for (const ColourKey& k : LineColours)
        this->*k.Member = ReadColour(section, k.Key, this->*k.Member, ini);
    const CStringA pct(ReadText(section, _T("DarvasPct"), DoubleToIniString(DarvasPct), ini));
    char* end = nullptr;
    const double value = std::strtod(pct.GetString(), &end);
    // strtod leaves end at the start when it finds no number; the percentage then keeps its value
    // instead of becoming 0.
    if (end != pct.GetString())
        DarvasPct = value;
    RangeStart = ReadText(section, _T("RangeStart"), RangeStart, ini);
    RangeEnd = ReadText(section, _T("RangeEnd"), RangeEnd, ini);
    LabelFontName = ReadText(section, _T("LabelFontName"), LabelFontName, ini);
}

bool CChartSettings::Save(const CString& section, const CString& ini) const
{
    bool ok = true;
    // The write stands to the left of && so that it runs even after an earlier failure: one key
    // that fails does not keep the others from being written.
    for (const ColourKey& k : SkinColours)
        ok = WriteProfileValue(section, k.Key, ColourText(this->*k.Member), ini) && ok;
    for (const BoolKey& k : Flags)
        ok = WriteInt(section, k.Key, this->*k.Member ? 1 : 0, ini) && ok;
    for (const IntKey& k : Numbers)
        ok = WriteInt(section, k.Key, this->*k.Member, ini) && ok;
    for (const ColourKey& k : LineColours)
        ok = WriteProfileValue(section, k.Key, ColourText(this->*k.Member), ini) && ok;
    ok = WriteProfileValue(section, _T("LabelFontName"), LabelFontName, ini) && ok;
    ok = WriteProfileValue(section, _T("DarvasPct"), DoubleToIniString(DarvasPct), ini) && ok;
    ok = WriteProfileValue(section, _T("RangeStart"), RangeStart, ini) && ok;
    ok = WriteProfileValue(section, _T("RangeEnd"), RangeEnd, ini) && ok;
    return ok;
}

CString LayoutName(const CFamilyContext* global)
{
    if (global == nullptr || global->LayoutFile.IsEmpty())
        return CString();
    CString name = global->LayoutFile;
    // Either kind of slash may end the folder part. Without one both searches give -1, and Mid(0)
    // keeps the whole name.
    const int slash = std::max(name.ReverseFind(_T('/')), name.ReverseFind(_T('\\')));
    name = name.Mid(slash + 1);
    const int dot = name.ReverseFind(_T('.'));
    // Only the last extension goes, "Day.One.lay" becoming "Day.One". A name without a dot, or
    // with its only dot in front, stays whole.
    return dot > 0 ? name.Left(dot) : name;
}

bool IsTemplateSection(const CString& section)
{
    // Matches "PriceChart-0" but not "PriceChart-10", where the hyphen is followed by 1.
    return section.Find(_T("-0")) >= 0;
}

CString ChartFileName(const CString& section, const CString& layoutName)
{
    CString name = section;
    // An empty layout name is not plain either, so the file then keeps the section's name. The
    // loop ends at the first character that is not allowed.
    bool plain = !layoutName.IsEmpty() && layoutName.Find(_T("..")) < 0;
    for (int i = 0; plain && i < layoutName.GetLength(); ++i) {
        const TCHAR c = layoutName[i];
        plain = c >= 0x20 && c != 0x7F && c != _T('/') && c != _T('\\') && c != _T(':');
    }
    // Section "PriceChart-3" with layout "Day" gives "Day-3.scx"; the number stays, so the windows
    // of one layout get separate files. "PriceChart-0" gives "PriceChart-0.scx" under any layout.
    if (plain && !IsTemplateSection(section))
        name.Replace(_T("PriceChart"), layoutName);
    return name + _T(".scx");
}

IMPLEMENT_DYNCREATE(CChartView, CFormView)

BEGIN_MESSAGE_MAP(CChartView, CFormView)
    ON_WM_SIZE()
    // Indicators and overlays.
    ON_MESSAGE(chartwindow::MsgRemoveCancelledIndicator, &CChartView::OnRemoveCancelledIndicator)
    // Context menus, symbol tabs, line studies and alerts:
    ON_WM_DESTROY()
    ON_MESSAGE(CChartView::CrossHairsOffMessage, &CChartView::OnCrossHairsOff)
    ON_NOTIFY(TCN_SELCHANGE, chartwindow::TabBarId, &CChartView::OnTabSelChange)
    ON_NOTIFY(NM_RCLICK, chartwindow::TabBarId, &CChartView::OnTabRightClick)
END_MESSAGE_MAP()

CChartView::CChartView() : CFormView(chartwindow::FormId) {}

CChartView::~CChartView()
{
    // Done in the destructor's body, while the TriggeredAlerts map still exists.
    CloseTriggeredAlerts(); // context menus, symbol tabs, line studies and alerts
    // The frame's pointer is cleared only while it still names this view; another view may have
    // taken its place.
    if (Frame != nullptr && Frame->View == this)
        Frame->View = nullptr;
}

CFamilyContext* CChartView::Global() const { return CFamilyContext::Instance(); }

CString CChartView::Ini() const
{
    const CFamilyContext* global = Global();
    return global != nullptr ? global->LastStateIni : CString();
}

// Without a frame the template section serves, so the view reads the defaults of new windows.
CString CChartView::Section() const { return Frame != nullptr ? Frame->SectionName : CString(_T("PriceChart-0")); }

void CChartView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CDocument* doc = GetDocument())
        doc->SetTitle(CString());
    // SWP_FRAMECHANGED makes the system work out the window's border again; the changed style
    // alone would not show.
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    Frame = dynamic_cast<CChartFrame*>(GetParentFrame());
    // The drop target, the pop-up and the controls below are each guarded, so a repeated initial
    // update does not register or create them twice.
    if (DropTarget.GetRegisteredWindow() == nullptr)
        DropTarget.Register(this);
    if (PopupText.GetSafeHwnd() == nullptr)
        PopupText.Create(CPoint(0, 0), this, CPopupText::kRightJustify);
    if (Frame != nullptr) {
        Frame->View = this;
        if (Frame->StatusBar.GetSafeHwnd() != nullptr) {
            Frame->StatusBar.ShowWindow(SW_HIDE);
            Frame->RecalcLayout();
        }
    }
    // The tab bar already exists as a control of the form and is only subclassed, while the chart
    // is created here. Its rectangle is provisional: RepositionControls sets the real one below.
    if (!m_created) {
        m_created = true;
        TabBar.SubclassDlgItem(chartwindow::TabBarId, this);
        Chart.Create(nullptr, _T(""), WS_CHILD | WS_VISIBLE, CRect(91, 87, 491, 387), this, chartwindow::ChartControlId);
        Chart.m_pOwnerView = this;
    }
    ShowScrollBar(SB_BOTH, FALSE);
    LoadSettings();
    ApplySettings();
    RepositionControls();
}

void CChartView::LoadSettings()
{
    const CString section = Section(), ini = Ini();
    Settings.Load(section, ini);
    LoadSymbolTabs(); // symbol tabs
    // The frame's keys; a template section keeps none.
    if (Frame == nullptr || IsTemplateSection(section))
        return;
    // From here on Frame is not null, and the keys belong to a real window, not to the template.
    Frame->LinkGroup = ReadInt(section, _T("LinkGroup"), 0, ini);
    Frame->TabStop = ReadInt(section, _T("Tabstop"), 0, ini) != 0;
    Frame->Topmost = ReadInt(section, _T("Topmost"), 0, ini) != 0;
    if (Frame->GetSafeHwnd() != nullptr)
        Frame->ApplyTopmost();
    // A zero key changes nothing, so loading this window does not take the link target away from
    // another one. With several such windows the last one loaded is the target.
    if (ReadInt(section, _T("LinkTarget"), 0, ini) != 0) {
        Frame->LinkTarget = true;
        if (CFamilyContext* global = Global())
            global->LinkTarget = Frame;
    }
}

void CChartView::ApplySettings()
{
    PushControlSettings();
    Chart.m_ValueBoxColor = RGB(24, 24, 24);
    Chart.SetCrossHairsAlways(Settings.CrossHairs ? 1 : 0);
    Chart.SetLineStudyColor(Settings.LineStudyColor);
    // The control gets ten times the setting, 240 for the default 24.
    Chart.SetFontSize(Settings.FontSize * 10);
    // The control takes the stop-loss as a fraction.
    Chart.SetDarvasPercent(Settings.DarvasPct);
    Chart.m_ValueBoxMode = Settings.InfoPanelMode;
    Chart.SetInfoPanel(Settings.InfoPanel ? 1 : 0); // and updates the control
    Chart.SetChanged(true);
    if (const CFamilyContext* global = Global())
        Chart.SetDecimals(global->Settings.Precision);
    // Copied to the control as they stand.
    Chart.m_ShowOrders = Settings.ShowOrders;
    Chart.m_EnableOrderChange = Settings.EnableOrderChange;
    Chart.m_ConfirmOrderChange = Settings.ConfirmOrderChange;
    Chart.m_AntiAliasedLines = Settings.AntiAliased;
    Chart.m_PnlLineOnly = Settings.PnlLineOnly;
    Chart.m_ShowAdv = Settings.ShowAdv;
    Chart.m_PrevCloseColor = Settings.PrevCloseColor;
    Chart.m_OpenColor = Settings.OpenColor;
    Chart.m_PnlLineColor = Settings.PnlLineColor;
    // The label font from its four keys.
    const LOGFONT label = LabelLogFont();
    Chart.m_ScaleLogFont = label;
    Chart.m_LabelFontName = Settings.LabelFontName;
    Chart.m_LabelFontSize = Settings.LabelFontSize;
    Chart.m_LabelFontWeight = Settings.LabelFontWeight;
    Chart.m_LabelFontItalic = Settings.LabelFontItalic;
    // The old font goes and the flag is cleared with it, so that the flag does not stand for a
    // deleted font after the new label values are set.
    Chart.m_ScaleFont.DeleteObject();
    Chart.m_ScaleFontCreated = false;
    // SetFont does not take ownership: the font stays the context's and must outlive its use by
    // the tab bar. The cast is there because SetFont wants a pointer to non-const.
    if (const CFamilyContext* global = Global(); global != nullptr && global->Font != nullptr && TabBar.GetSafeHwnd())
        TabBar.SetFont(const_cast<CFont*>(global->Font));
    Chart.m_RightMargin = 10;
    Chart.SetLinearScale();
    Chart.SetPriceStyle(0);
    Chart.ResetSectionSeparatorColor();
    Chart.SetRealTimeXLabels(1);
    Chart.SetDisplayTitles(0);
    Chart.AllowUnequalSeriesLength();
    // Lines may be smoothed; the painters do so where UseAntiAliasedLines
    // asks for it.
    Chart.EnableSmoothLines();
    // Applying the settings again finds the panel in use and adds no second one; MainPanel then
    // keeps its index.
    if (Chart.GetUsedPanelCount() == 0)
        MainPanel = Chart.AddPanel();
    ShowIntervalButtons();
    // Indicators and overlays.
    if (Frame != nullptr && Frame->IndicatorBox.GetSafeHwnd() != nullptr)
        FillIndicatorList(Frame->IndicatorBox);
    // For symbol "ABC" the series "ABC.close" stands for the whole set: if it is there, the price
    // series are not made again.
    if (!Symbol.IsEmpty() && Chart.FindSeriesByName(Symbol + _T(".close")) == nullptr)
        CreatePriceSeries();
    // Orders on the chart.
    ApplyOrderSettings();
    UpdatePositionBox();
    if (Chart.GetSafeHwnd() != nullptr)
        Chart.SetFocus();
}

void CChartView::ShowIntervalButtons()
{
    if (Frame != nullptr && Frame->Toolbar.GetSafeHwnd() != nullptr)
        Frame->Toolbar.ShowPeriodButtons(Settings.IntervalBtns);
}

bool CChartView::SaveSettings(bool templateToo)
{
    const CString section = Section(), ini = Ini();
    // The settings are written for a template section too; templateToo decides only about its
    // chart file.
    bool saved = Settings.Save(section, ini);
    SaveSymbolTabs(); // symbol tabs
    if (templateToo || !IsTemplateSection(section)) {
        // The layout's name goes into the file's only while a layout is
        // being saved: the windows saved at exit keep the section's own
        // name, which the next start (with no layout open) reads.
        const CFamilyContext* global = Global();
        const CString layout = global != nullptr && global->LayoutBusy ? LayoutName(global) : CString();
        // SaveChart runs even when the settings failed. The result covers the section and the
        // chart file, not the symbol tabs or the frame's keys.
        saved = SaveChart(ChartFileName(section, layout)) && saved;
    }
    if (Frame != nullptr)
        Frame->SaveWindowKeys();
    return saved;
}

void CChartView::RepositionControls()
{
    // Size messages can arrive before OnInitialUpdate has created the chart; there is nothing to
    // place then.
    if (Chart.GetSafeHwnd() == nullptr)
        return;
    CRect c;
    GetClientRect(&c);
    int h = 0;
    if (TabBar.GetSafeHwnd() != nullptr) {
        CRect tabs;
        TabBar.GetWindowRect(&tabs);
        h = tabs.Height();
        TabBar.ShowWindow(Settings.TabBar ? SW_SHOW : SW_HIDE);
        // The bar keeps its own height and is moved even while hidden, so it is in place when
        // shown again.
        TabBar.MoveWindow(0, c.bottom - h - c.top, c.Width(), h);
    }
    // One pixel stays free below the chart: in a client area 400 high with a bar of 22 the bar
    // starts at 378 and the chart is 377 high, or 399 with the bar off. A very low window gives 0,
    // not a negative height.
    Chart.MoveWindow(0, 0, c.Width(), std::max(0, c.Height() - 1 - (Settings.TabBar ? h : 0)));
    Chart.Redraw();
    if (TabBar.GetSafeHwnd() != nullptr) {
        TabBar.Invalidate(FALSE);
        TabBar.UpdateWindow();
    }
}

// At least LeastRequestCount bars are asked for, and more when the chart shows more: 2000 visible
// records give 2000, 25 give 1500.
int CChartView::GetRequestCount() const
{
    if (Chart.GetSeriesCount() == 0)
        return LeastRequestCount;
    return std::max(LeastRequestCount, Chart.GetVisibleRecordCount());
}

void CChartView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // Comes after the base class, whose scroll view handling of a new size can bring the scroll
    // bars back.
    ShowScrollBar(SB_BOTH, FALSE);
    RepositionControls();
}
