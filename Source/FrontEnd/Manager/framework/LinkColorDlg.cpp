/*
 * Fills a one-column list with colour swatches, paints them itself and passes the clicked one to
 * the frame. Each row carries its colour as item data, which the drawing, the click and the search
 * for the current colour all read. The frame's LinkGroup holds the choice, with 0 for not linked,
 * so the first row is handled by its position and not by its colour.
 */
#include "FrontEnd/Manager/framework/LinkColorDlg.h"

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(LinkColorDlg);

// COLORREF keeps blue in the high byte: 0x4040FF is red 255, green 64, blue 64.
const COLORREF CLinkColorDlg::Swatches[SwatchCount] = {
    0x181818, 0x40FFFF, 0x40FF40, 0xFFFF40, 0x4040FF, 0xFF8080, 0xFF40FF, 0x2080FF, 0xFF8020, 0x208080,
    0x208020, 0x808020, 0x202080, 0x804040, 0x802080, 0x104080, 0x804010, 0x737373, 0xE6E6E6, 0x35D4D4,
    0x35D435, 0xD4D435, 0x3535D4, 0xD46A6A, 0xD435D4, 0x1A6AD4, 0xD46A1A, 0x2AAAAA, 0x2AAA2A, 0xAAAA2A,
    0x2A2AAA, 0xAA5555, 0xAA2AAA, 0x1555AA, 0xAA5515, 0x80FF20, 0x408010,
};

BEGIN_MESSAGE_MAP(CLinkColorDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_ACTIVATE()
    ON_WM_SIZE()
    ON_NOTIFY(NM_CLICK, IDC_LINK_COLOR_LIST, &CLinkColorDlg::OnListClick)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_LINK_COLOR_LIST, &CLinkColorDlg::OnListCustomDraw)
END_MESSAGE_MAP()

CLinkColorDlg::CLinkColorDlg(CBaseFrame* frame) : CDialog(IDD, nullptr), m_frame(frame)
{
    // The template holds a list view.
    InitCommonControls();
}

BOOL CLinkColorDlg::CreateHidden()
{
    return Create(IDD, m_frame);
}

void CLinkColorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINK_COLOR_LIST, m_list);
}

BOOL CLinkColorDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_list; the list cannot be used before it.
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT);
    // With LVS_EX_TRACKSELECT a row is selected by hovering, here after one millisecond, so the
    // selection follows the mouse.
    m_list.SetHoverTime(1);
    CRect client;
    m_list.GetClientRect(&client);
    // Leaves room for a vertical scroll bar and two pixels, so the column does not need sideways
    // scrolling.
    m_list.InsertColumn(0, L"", LVCFMT_CENTER, client.Width() - GetSystemMetrics(SM_CXVSCROLL) - 2);
    for (int i = 0; i < SwatchCount; ++i) {
        const int item = m_list.InsertItem(m_list.GetItemCount(), L"");
        m_list.SetItemData(item, Swatches[i]);
    }
    return TRUE;
}

void CLinkColorDlg::SelectCurrentColour()
{
    if (!m_list.GetSafeHwnd())
        return;
    const int colour = m_frame ? m_frame->LinkGroup : 0;
    // Zero or less means not linked and takes row 0, which also skips the search; 0x40FF40 is
    // searched for and found at row 2.
    int item = colour <= 0 ? 0 : -1;
    for (int i = 0; item < 0 && i < m_list.GetItemCount(); ++i)
        if (static_cast<int>(m_list.GetItemData(i)) == colour)
            item = i;
    if (item < 0)
        return;
    m_list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(item, FALSE);
}

void CLinkColorDlg::OnListClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int item = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    *pResult = 0;
    if (!m_frame)
        return;
    // A click below the last row arrives as item -1 and is stored as 0, like row 0, whose own
    // colour never reaches LinkGroup.
    m_frame->LinkGroup = item <= 0 ? 0 : static_cast<int>(m_list.GetItemData(item));
    ShowWindow(SW_HIDE);
    m_frame->SetFocus();
    // Told last, when LinkGroup is already set and the pop-up hidden.
    m_frame->OnLinkColorChanged();
}

void CLinkColorDlg::OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    // Without this answer the list sends no notifications for single items.
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT:
        // The item data arrives in lItemlParam and becomes the row's background; the post-paint
        // stage then adds the frame.
        draw->clrTextBk = static_cast<COLORREF>(draw->nmcd.lItemlParam);
        *pResult = CDRF_NOTIFYPOSTPAINT;
        break;
    case CDDS_ITEMPOSTPAINT: {
        const int item = static_cast<int>(draw->nmcd.dwItemSpec);
        const COLORREF colour = static_cast<COLORREF>(m_list.GetItemData(item));
        CRect bounds;
        m_list.GetItemRect(item, &bounds, LVIR_BOUNDS);
        CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
        CBrush frame(NotLinkedColour);
        if (m_list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) {
            // The selected swatch is drawn inset: for bounds 0,0,40,20 the fill is 7,3,37,17 and
            // its frame 6,2,38,18.
            CRect fill(bounds.left + 7, bounds.top + 3, bounds.right - 3, bounds.bottom - 3);
            dc->FillSolidRect(&fill, colour);
            fill.InflateRect(1, 1);
            dc->FrameRect(&fill, &frame);
        } else {
            // Two nested one-pixel frames make a two-pixel border, which sets neighbouring
            // swatches apart.
            dc->FrameRect(&bounds, &frame);
            bounds.DeflateRect(1, 1);
            dc->FrameRect(&bounds, &frame);
        }
        break;
    }
    default: break;
    }
}

void CLinkColorDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        ShowWindow(SW_HIDE);
}

void CLinkColorDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    ShowScrollBar(SB_BOTH, FALSE);
}
