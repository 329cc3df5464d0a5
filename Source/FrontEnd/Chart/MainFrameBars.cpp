// The main frame's bars and caption: the toolbar with its chart-kind box and
// mode buttons, the status bar, the toolbar's docking state kept with the
// chart's settings, the caption colours of the multi mode, and the place of
// a linked window.
#include "FrontEnd/Chart/MainFrame.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartSection.h"
#include "FrontEnd/Chart/ChartView.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>

namespace {
// A relative name with ".\" makes the profile calls read the current directory; a bare name would
// send them to the Windows directory.
constexpr LPCWSTR ValuesIni = L".\\$QelValues.ini";

// The side of an alignment style: 3 bottom, 1 left, 2 right, 0 top, tested
// in that order.
int SideOfStyle(DWORD style)
{
    if (style & CBRS_ALIGN_BOTTOM)
        return 3;
    if (style & CBRS_ALIGN_LEFT)
        return 1;
    if (style & CBRS_ALIGN_RIGHT)
        return 2;
    return 0;
}

// The way back from a side number to a bar style: the alignment bit plus a border on the edge that
// faces the chart. SideOfStyle of the result gives the same side again, and an unknown number is
// treated as top.
DWORD StyleOfSide(int side)
{
    switch (side) {
    case 1: return CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
    case 2: return CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
    case 3: return CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
    default: return CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
    }
}

// The section that keeps the toolbar's state beside a chart's section.
CString BarSection(const CString& section) { return section + L"-Bar0"; }
} // namespace

// ------------------------------------------------------------- the toolbar

int CQELChartToolBar::ItemWidth(int index, int standard) const
{
    // The box lies over its own toolbar item, so that item has to be as wide as the box; the
    // others keep the standard width.
    return GetItemID(index) == ID_CHART_KIND_BOX ? KindBoxWidth : standard;
}

// Needs the toolbar's buttons loaded first, because the place comes from the item with the box's
// id. Returns false without that item or when the control can't be made; the toolbar then works
// without a box.
bool CQELChartToolBar::CreateKindBox()
{
    const int index = CommandToIndex(ID_CHART_KIND_BOX);
    if (index < 0)
        return false;
    CRect r;
    GetItemRect(index, &r);
    r.DeflateRect(1, 1);
    // For a drop-down list the height given here includes the opened list, so 120 pixels leave
    // room for the items and not just for the closed box.
    r.bottom = r.top + 120;
    if (!m_kindBox.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, r, this,
                          ID_CHART_KIND_BOX))
        return false;
    m_kindBox.SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    // The order of the texts is the item number used elsewhere: 0 line, 1 bars, 2 days.
    // SelectChartKind and OnKindBoxChange depend on it.
    for (const UINT text : {IDS_KIND_LINE, IDS_KIND_BARS, IDS_KIND_DAYS})
        m_kindBox.AddString(qel::gui::LoadResourceString(text));
    m_kindBox.SetCurSel(0);
    return true;
}

int CQELMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const qel::chart::CQelCmdLineInfo& cmd = ChartCommandLine();
    // Either source is enough: the ini value or the command line switch turns administrator mode
    // on.
    m_bAdmin = GetPrivateProfileInt(L"SpecialValues", L"Admin", 0, ValuesIni) != 0 || cmd.m_bAdmin;
    m_bEcho = GetPrivateProfileInt(L"SpecialValues", L"Echo", 0, ValuesIni) != 0;
    LoadPriceFormat();
    LoadCaptionColours();
    // Without the bars' resources the window works without them.
    if (m_wndToolBar.CreateEx(this, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY)
        && m_wndToolBar.LoadToolBar(IDR_CHART_TOOLBAR)) {
        if (HBITMAP bitmap = static_cast<HBITMAP>(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_CHART_TOOLBAR),
                                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
            m_hToolImages = ImageList_Create(16, 15, ILC_COLOR32, 8, 0);
            // The image list copies the bitmap's pixels, so the bitmap can be deleted right after.
            // The list itself stays in m_hToolImages because the toolbar goes on drawing from it.
            ImageList_Add(m_hToolImages, bitmap, nullptr);
            ::DeleteObject(bitmap);
            m_wndToolBar.SetImageList(m_hToolImages);
        }
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        m_wndToolBar.CreateKindBox();
    }
    // Pane id 0 makes a pane without an indicator text. Pane 0 takes the free width; pane 1 has
    // width 0 until ShowPointCount gives it 50 pixels.
    static const UINT panes[] = {0, 0};
    if (m_wndStatusBar.Create(this) && m_wndStatusBar.SetIndicators(panes, 2)) {
        m_wndStatusBar.SetPaneInfo(0, 0, SBPS_STRETCH, 0);
        m_wndStatusBar.SetPaneInfo(1, 0, SBPS_NORMAL, 0);
        // Shown when the chart's section says so.
        m_wndStatusBar.ShowWindow(SW_HIDE);
    }
    return 0;
}

void CQELMainFrame::PlaceLinkedWindow(CREATESTRUCT& cs) const
{
    const qel::chart::CQelCmdLineInfo& cmd = ChartCommandLine();
    if (cmd.m_nAppID == 0 && cmd.m_nGroup > 0)
        cs.x = cs.y = 82;
}

void CQELMainFrame::PlaceSavedWindow(CREATESTRUCT& cs) const
{
    if (m_strSection == L"Chart-0" && !ChartFirstInstance())
        return;
    const CString text = qel::chart::CSectionReader(m_strSection, m_strIniFile).Text(L"WindowPos");
    // Reads up to four numbers, left, top, right, bottom, and stops at the first missing,
    // unreadable or out-of-range one. "100 50 900 650" gives x 100, y 50, width 800 and height
    // 600; "100 50 900" stops at count 3 and leaves cs as it was.
    long long value[4] = {};
    int count = 0;
    for (int at = 0; count < 4;) {
        const CString token = text.Tokenize(L" ", at);
        if (at < 0 || !qel::chart::ParseInt(token, value[count]) || value[count] < -100000 || value[count] > 100000)
            break;
        ++count;
    }
    // A rectangle the window can take, or none.
    const long long width = value[2] - value[0], height = value[3] - value[1];
    if (count != 4 || width < 100 || height < 60 || width > 20000 || height > 20000)
        return;
    cs.x = static_cast<int>(value[0]);
    cs.y = static_cast<int>(value[1]);
    cs.cx = static_cast<int>(width);
    cs.cy = static_cast<int>(height);
}

void CQELMainFrame::SelectChartKind(int item)
{
    // Setting the selection from code sends no change notification, so this does not come back
    // through OnKindBoxChange and ask for a chart again.
    if (m_wndToolBar.m_kindBox.GetSafeHwnd() != nullptr && item >= 0 && item <= 2)
        m_wndToolBar.m_kindBox.SetCurSel(item);
}

int CQELMainFrame::SelectedChartKind() const
{
    return m_wndToolBar.m_kindBox.GetSafeHwnd() != nullptr ? m_wndToolBar.m_kindBox.GetCurSel() : -1;
}

void CQELMainFrame::OnKindBoxChange()
{
    switch (SelectedChartKind()) {
    case 0: OnChartLine(); break;
    case 1: OnChartBars(); break;
    case 2: OnChartDays(); break;
    default: break;
    }
}

void CQELMainFrame::SetButtonPressed(UINT id, bool pressed)
{
    if (m_wndToolBar.GetSafeHwnd() == nullptr)
        return;
    const int index = m_wndToolBar.CommandToIndex(id);
    if (index < 0)
        return;
    // Only the checked bit changes; the button's other style bits are read first and written back.
    const UINT style = m_wndToolBar.GetButtonStyle(index);
    m_wndToolBar.SetButtonStyle(index, pressed ? (style | TBBS_CHECKED) : (style & ~TBBS_CHECKED));
}

bool CQELMainFrame::IsButtonPressed(UINT id) const
{
    if (m_wndToolBar.GetSafeHwnd() == nullptr)
        return false;
    const int index = m_wndToolBar.CommandToIndex(id);
    return index >= 0 && (m_wndToolBar.GetButtonStyle(index) & TBBS_CHECKED) != 0;
}

LRESULT CQELMainFrame::OnToolbarButtonState(WPARAM wParam, LPARAM lParam)
{
    SetButtonPressed(static_cast<UINT>(wParam), lParam != 0);
    return 0;
}

// ---------------------------------------------------------- the status bar

void CQELMainFrame::ShowStatusBar(bool show)
{
    if (m_wndStatusBar.GetSafeHwnd() != nullptr)
        ShowControlBar(&m_wndStatusBar, show ? TRUE : FALSE, FALSE);
}

void CQELMainFrame::ShowPointCount(int count)
{
    if (!m_bAdmin || m_wndStatusBar.GetSafeHwnd() == nullptr)
        return;
    CString text;
    text.Format(L"%d", count);
    m_wndStatusBar.SetPaneInfo(1, 0, SBPS_NORMAL, 50);
    m_wndStatusBar.SetPaneText(1, text);
}

bool CQELMainFrame::WriteWindowPos(const CString& section, const CString& file) const
{
    if (GetSafeHwnd() == nullptr)
        return false;
    // Screen coordinates of the whole window, border included, in the order PlaceSavedWindow reads
    // them back.
    CRect r;
    GetWindowRect(&r);
    CString text;
    text.Format(L"%d %d %d %d", r.left, r.top, r.right, r.bottom);
    return WritePrivateProfileString(section, L"WindowPos", text, file) != FALSE;
}

// ------------------------------------------------------------ docking state

int CQELMainFrame::ToolbarDockSide() const
{
    return m_wndToolBar.GetSafeHwnd() != nullptr ? SideOfStyle(m_wndToolBar.GetBarStyle()) : 0;
}

void CQELMainFrame::LoadDockState(const CString& section, const CString& file)
{
    const qel::chart::CSectionReader bar(BarSection(section), file);
    int side = bar.Int(L"Docking", 0);
    if (side < 0 || side > 3)
        side = 0;
    // Kept even when there is no toolbar. CheckToolbarDockChanged compares the present side with
    // it to find out whether the user moved the bar.
    m_nDockSideRead = side;
    if (m_wndToolBar.GetSafeHwnd() == nullptr)
        return;
    // The old alignment and border bits must go before the new ones are set. With bottom and left
    // both set, SideOfStyle would still answer 3, as it tests bottom first.
    m_wndToolBar.SetBarStyle((m_wndToolBar.GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | StyleOfSide(side));
    ShowControlBar(&m_wndToolBar, bar.Flag(L"Visible", true) ? TRUE : FALSE, FALSE);
    RecalcLayout();
}

void CQELMainFrame::SaveDockState(const CString& section, const CString& file)
{
    if (m_wndToolBar.GetSafeHwnd() == nullptr)
        return;
    qel::chart::CSectionWriter bar(BarSection(section), file);
    bar.Int(L"Docking", ToolbarDockSide());
    // The toolbar's own visible bit is stored, which stays set while the frame around it is hidden
    // or minimized.
    bar.Flag(L"Visible", (m_wndToolBar.GetStyle() & WS_VISIBLE) != 0);
}

void CQELChartView::CheckToolbarDockChanged()
{
    // The flag is only ever raised here; dragging the bar back to its old side does not take back
    // a change noted before.
    if (m_pMainFrame != nullptr && m_pMainFrame->ToolbarDockSide() != m_pMainFrame->m_nDockSideRead)
        m_bModified = true;
}

void CQELChartView::PressToolbarButton(UINT id, bool pressed)
{
    // Sent, not posted: OnToolbarButtonState has changed the button by the time this returns.
    if (m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr)
        m_pMainFrame->SendMessage(WM_USER + 3, id, pressed ? 1 : 0);
}

void CQELChartView::SelectChartKindItem()
{
    // By what was asked for: bars drawn as a line stay bars, and ticks
    // gathered into points stay a line.
    const int g = m_chartRqst.Granularity;
    // Granularity 1 selects line, 2 to 4 bars and 5 to 7 days; with other values the box keeps its
    // item.
    if (m_pMainFrame != nullptr && g >= 1 && g <= 7)
        m_pMainFrame->SelectChartKind(g == 1 ? 0 : g < 5 ? 1 : 2);
}

// ------------------------------------------------------------ price format

void CQELMainFrame::LoadPriceFormat()
{
    const qel::chart::CSectionReader general(L"General", m_strIniFile);
    // Limited to 0 to 10 decimals, so a stored 12 becomes 10 and -1 becomes 0.
    m_nPriceDecimals = std::clamp(general.Int(L"Precision", 2), 0, 10);
}

// --------------------------------------------------------- caption colours

void CQELMainFrame::LoadCaptionColours()
{
    const CString& label = ChartCommandLine().m_strLabel;
    // Own colours need both the multi mode and a label, since the label names the section they are
    // read from. Otherwise PaintCaption leaves the standard caption alone.
    m_bCaptionColours = ChartMultiMode() && !label.IsEmpty();
    if (!m_bCaptionColours)
        return;
    const qel::chart::CSectionReader values(label, ValuesIni);
    m_clrActiveCaption = values.Colour(L"ActiveColor", L"0 0 128");
    m_clrInactiveCaption = values.Colour(L"InactiveColor", L"128 128 128");
}

void CQELMainFrame::OnNcPaint()
{
    // The standard frame is drawn first and the coloured caption over it; the other way round the
    // colours would be covered.
    Default();
    PaintCaption();
}

BOOL CQELMainFrame::OnNcActivate(BOOL bActive)
{
    // Set before PaintCaption, which picks the active or inactive colour by it.
    m_bCaptionActive = bActive != FALSE;
    const BOOL result = CFrameWnd::OnNcActivate(bActive);
    PaintCaption();
    return result;
}

CRect CQELMainFrame::CaptionTextRect() const
{
    CRect window;
    GetWindowRect(&window);
    // Moved to origin 0,0 because a window DC counts from the window's corner, not from the
    // screen's.
    window.OffsetRect(-window.left, -window.top);
    const int frame = (GetStyle() & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXBORDER);
    // The caption less its three buttons at the right.
    return CRect(window.left + frame, window.top + frame, window.right - frame - 3 * GetSystemMetrics(SM_CXSIZE),
                 window.top + frame + GetSystemMetrics(SM_CYCAPTION));
}

void CQELMainFrame::PaintCaption()
{
    if (!m_bCaptionColours || (GetStyle() & WS_CAPTION) != WS_CAPTION || GetSafeHwnd() == nullptr)
        return;
    const CRect caption = CaptionTextRect();
    if (caption.Width() <= 0)
        return;
    const COLORREF fill = m_bCaptionActive ? m_clrActiveCaption : m_clrInactiveCaption;
    CWindowDC dc(this);
    dc.FillSolidRect(&caption, fill);
    // Dark text on a light colour, light text on a dark one.
    const int light = GetRValue(fill) * 299 + GetGValue(fill) * 587 + GetBValue(fill) * 114;
    dc.SetTextColor(light > 128000 ? RGB(0, 0, 0) : RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    CString title;
    GetWindowText(title);
    CRect text = caption;
    text.left += 6;
    dc.DrawText(title, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}
