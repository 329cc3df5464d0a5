/*
 * Paints the chart window's toolbar itself and lays two combo boxes, period and indicator, over
 * items of it. Apart from the boxes, an item shows either a text from ButtonText or an image
 * placed by ImageButtons, and widths, tooltips and painting all rely on that split. The boxes are
 * child windows of the toolbar but members of the frame, so their position and enabled state are
 * looked after separately from the buttons. CreateBoxes needs the toolbar's items in place,
 * because it takes the boxes' rectangles from them.
 */
#include "FrontEnd/Manager/chart/ChartToolbar.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/ToolTip.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>
#include <iterator>

using namespace chartwindow;

namespace {
// Null without a context; callers then leave the font as it is. The font belongs to the context.
const CFont* GetGuiFont()
{
    const CFamilyContext* global = CFamilyContext::Instance();
    return global != nullptr ? global->Font : nullptr;
}

// The same ids as the period cases in ButtonText; ShowPeriodButtons hides and shows them as a
// group.
constexpr UINT PeriodButtons[] = {40605, 40606, 40609, 40611, 40615, 40616, 40617, 40618};
// The position is the image's index in the image list: 33250 draws image 2. A new id has to go
// where its image is.
constexpr UINT ImageButtons[] = {59156, 33228, 33250, 33251, 33229, 33252, 33253, 33254, 33227};
} // namespace

BEGIN_MESSAGE_MAP(CChartToolbar, CToolBar)
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CChartToolbar::OnToolTipText)
    ON_MESSAGE(WM_WININICHANGE, &CChartToolbar::OnWinIniChange)
END_MESSAGE_MAP()

CString CChartToolbar::TipText(UINT id)
{
    // Text buttons, the boxes and separators (id 0) get no tip.
    if (ButtonText(id) != nullptr || id == PeriodBoxId || id == IndicatorBoxId || id == 0)
        return CString();
    const CString text = LoadResString(id);
    // The tip is the part after the line break: "Print the chart\nPrint" gives "Print". A string
    // without a break gives no tip.
    const int newline = text.Find(_T('\n'));
    return newline >= 0 ? text.Mid(newline + 1) : CString();
}

// Returns the command id under the point, or -1. Items without a tip are skipped, so no empty
// tooltip appears over them.
INT_PTR CChartToolbar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = GetItemID(i);
        if ((GetButtonStyle(i) & (TBBS_SEPARATOR | TBBS_HIDDEN)) != 0 || TipText(id).IsEmpty())
            continue;
        CRect r;
        GetItemRect(i, &r);
        if (!r.PtInRect(point))
            continue;
        if (pTI != nullptr) {
            pTI->hwnd = m_hWnd;
            pTI->uId = id;
            pTI->rect = r;
            // Makes the tooltip ask for its text when it is shown, which OnToolTipText answers.
            pTI->lpszText = LPSTR_TEXTCALLBACK;
        }
        return static_cast<INT_PTR>(id);
    }
    return -1;
}

BOOL CChartToolbar::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    return FillToolTip(m_hWnd, pNMHDR, pResult, [](int id) { return TipText(static_cast<UINT>(id)); });
}

void CChartToolbar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // The base call updates the buttons; the boxes are windows and need a CCmdUI each, with the
    // window in m_pOther. FALSE keeps a box enabled when nobody answers for its id.
    CToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    for (UINT id : {PeriodBoxId, IndicatorBoxId}) {
        CWnd* box = GetDlgItem(static_cast<int>(id));
        if (box == nullptr || pTarget == nullptr)
            continue;
        CCmdUI state;
        state.m_nID = id;
        state.m_pOther = box;
        state.DoUpdate(pTarget, FALSE);
    }
}

// Null is also the mark of an item that is not a text button, which TipText, ItemWidth and OnPaint
// test for.
LPCTSTR CChartToolbar::ButtonText(UINT id)
{
    switch (id) {
    case CmdActions: return _T("Actions");
    case CmdChart: return _T("Chart");
    case 40605: return _T("1");
    case 40606: return _T("2");
    case 40609: return _T("5");
    case 40611: return _T("10");
    case 40615: return _T("30");
    case 40616: return _T("60");
    case 40617: return _T("D");
    case 40618: return _T("W");
    default: return nullptr;
    }
}

bool CChartToolbar::NewerSystem()
{
    const CFamilyContext* global = CFamilyContext::Instance();
    return global != nullptr && global->IsWindows11;
}

// The index of the submenu that DropDown opens, -1 for none. OnPaint uses the same answer to add
// the arrow to the label.
int CChartToolbar::PopupOf(UINT id)
{
    return id == CmdActions ? 0 : id == CmdChart ? 1 : -1;
}

int CChartToolbar::ImageIndexOf(UINT id) const
{
    for (int i = 0; i < static_cast<int>(std::size(ImageButtons)); ++i)
        if (ImageButtons[i] == id)
            return i;
    return -1;
}

int CChartToolbar::IndexOf(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemID(i) == id)
            return i;
    return -1;
}

int CChartToolbar::ItemWidth(int index, int standard) const
{
    const UINT id = GetItemID(index);
    if (id == PeriodBoxId)
        return PeriodBoxWidth;
    if (id == IndicatorBoxId)
        return IndicatorBoxWidth;
    // The two menu buttons come before the text rule because ButtonText knows them too: "Actions"
    // would get 10 + 8 * 7 = 66 instead of 62.
    if (id == CmdActions)
        return 62;
    if (id == CmdChart)
        return 52;
    // "D" gives 18 and "10" gives 26.
    if (const LPCTSTR text = ButtonText(id))
        return 10 + 8 * static_cast<int>(std::wcslen(text));
    if (ImageIndexOf(id) >= 0)
        return ImageButtonWidth;
    return standard;
}

// The item must be on the bar. The height covers the dropped list, as a combo box expects at
// creation, not just the visible field.
CRect CChartToolbar::BoxRect(UINT id, int dropHeight) const
{
    CRect r;
    GetItemRect(IndexOf(id), &r);
    if (id == PeriodBoxId) {
        r.top += 1;
        r.right -= 1;
    } else {
        r.top += 1;
        r.left += 1;
    }
    r.bottom = r.top + dropHeight;
    return r;
}

void CChartToolbar::CreateBoxes(CChartFrame& frame)
{
    // The image buttons' tooltips (OnToolHitTest, OnToolTipText).
    EnableToolTips(TRUE);
    const CFont* font = GetGuiFont();
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
    // Without the period box nothing more is set up, the indicator box included.
    if (!frame.PeriodBox.Create(style, BoxRect(PeriodBoxId, 251), this, PeriodBoxId))
        return;
    if (font != nullptr)
        frame.PeriodBox.SetFont(const_cast<CFont*>(font));
    for (int i = 0; i < static_cast<int>(std::size(CommandPeriods)); ++i) {
        // The twelve minute entries, then "Daily", "Weekly" and "Monthly".
        const UINT text = i < 12 ? TextBoxFirstMinute + i : TextBoxDaily + (i - 12);
        const int at = frame.PeriodBox.AddString(LoadResString(text));
        // Stored at the index AddString returned, so the period stays with its text wherever the
        // entry lands.
        frame.PeriodBox.SetItemData(at, static_cast<DWORD_PTR>(CommandPeriods[i]));
    }
    frame.PeriodBox.SetCurSel(0);
    if (frame.IndicatorBox.Create(style, BoxRect(IndicatorBoxId, 351), this, IndicatorBoxId) && font != nullptr)
        frame.IndicatorBox.SetFont(const_cast<CFont*>(font));
    if (frame.StatusBar.GetSafeHwnd() != nullptr)
        frame.StatusBar.SetPaneInfo(0, 0, SBPS_STRETCH, 0);
}

void CChartToolbar::ShowPeriodButtons(bool show)
{
    // Only the hidden bit changes, so a button keeps its other state. Ids not on the bar are
    // skipped.
    for (UINT id : PeriodButtons) {
        const int i = IndexOf(id);
        if (i >= 0)
            SetButtonStyle(i, show ? (GetButtonStyle(i) & ~TBBS_HIDDEN) : (GetButtonStyle(i) | TBBS_HIDDEN));
    }
    // Hiding buttons can shift the item under the indicator box, and the box, a window of its own,
    // does not follow by itself.
    if (CWnd* box = GetDlgItem(IndicatorBoxId)) {
        // Moved only: a combo box's window keeps its field's height.
        const CRect r = BoxRect(IndicatorBoxId, 351);
        box->SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Invalidate();
}

void CChartToolbar::DropDown(UINT id)
{
    const int popup = PopupOf(id);
    if (popup < 0)
        return;
    CMenu menu;
    if (!menu.LoadMenu(TemplateId))
        return;
    CMenu* sub = menu.GetSubMenu(popup);
    CRect r;
    GetItemRect(IndexOf(id), &r);
    ClientToScreen(&r);
    // The commands go to the parent frame, not the toolbar. The call returns once the menu has
    // closed, so the menu can be destroyed right after; the submenu goes with it.
    if (sub != nullptr)
        sub->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, r.left, r.bottom, GetParentFrame());
    menu.DestroyMenu();
}

void CChartToolbar::OnPaint()
{
    CPaintDC dc(this);
    ++Paints;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, Fill);
    dc.SetBkMode(TRANSPARENT);
    if (const CFont* font = GetGuiFont())
        dc.SelectObject(const_cast<CFont*>(font));
    const HIMAGELIST images = GetImageList();
    for (int i = 0; i < GetCount(); ++i) {
        const UINT style = GetButtonStyle(i);
        const UINT id = GetItemID(i);
        if ((style & (TBBS_SEPARATOR | TBBS_HIDDEN)) != 0 || id == PeriodBoxId || id == IndicatorBoxId)
            continue;
        CRect r;
        GetItemRect(i, &r);
        // The button's own frame for its state first, then its text or
        // image over it.
        DrawButtonFrame(dc, i, r);
        const bool disabled = (style & TBBS_DISABLED) != 0;
        if (const LPCTSTR text = ButtonText(id)) {
            const bool hot = IsButtonHot(i) || IsButtonPushed(i);
            // On the newer system the hot colour wins even over the disabled grey; elsewhere only
            // disabled and normal differ.
            dc.SetTextColor(NewerSystem() && hot ? HotText : disabled ? RGB(120, 120, 120) : Text);
            CString label = text;
            if (PopupOf(id) >= 0)
                label += _T(" \u25BE");
            dc.DrawText(label, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        } else if (images != nullptr) {
            const int image = ImageIndexOf(id);
            // Centres a 16 by 16 image: in a button 24 wide it starts 4 pixels in. A disabled
            // button blends the same image, so no second image list is needed.
            if (image >= 0)
                ImageList_Draw(images, image, dc.GetSafeHdc(), r.left + (r.Width() - 16) / 2,
                    r.top + (r.Height() - 16) / 2, disabled ? ILD_BLEND50 : ILD_NORMAL);
        }
    }
}

void CChartToolbar::OnNcPaint()
{
    // The standard frame is drawn first, then the bottom two pixel rows of the clip box are
    // covered with the fill colour; the other way round, the frame would paint over them.
    Default();
    CWindowDC dc(this);
    CRect box;
    dc.GetClipBox(&box);
    box.top = box.bottom - 2;
    dc.FillSolidRect(&box, Fill);
}
