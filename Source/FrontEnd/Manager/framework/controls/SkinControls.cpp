/*
 * Gives four standard controls the skin's look, each at the point where the system lets it step
 * in. The progress bar paints itself completely, the tool bar fills only its background during
 * custom draw, and the address field draws its border over the system's. The property sheet hands
 * its tab strip to a skinned tab control once the dialog exists.
 */
#include "FrontEnd/Manager/framework/controls/SkinControls.h"

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"

BEGIN_MESSAGE_MAP(CQelProgressCtrl, CProgressCtrl)
#if !defined(QEL_CLASSIC)
    ON_WM_PAINT()
#endif
END_MESSAGE_MAP()

void CQelProgressCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    qel::skin::FrameSolid(dc, rect, qel::skin::Border);
    rect.DeflateRect(1, 1);
    dc.FillSolidRect(&rect, qel::skin::Window);
    // Together with the frame this leaves 3 pixels on each side, so a client width of 106 gives a
    // full bar of 100 pixels.
    rect.DeflateRect(2, 2);
    PBRANGE range{};
    SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    const int position = static_cast<int>(SendMessage(PBM_GETPOS));
    // Equal limits would mean a division by zero, so only the empty trough is shown.
    if (range.iHigh == range.iLow)
        return;
    // With limits 0 and 100, position 30 and 100 pixels of room, the bar is 30 pixels wide.
    const int width = MulDiv(rect.Width(), position - range.iLow, range.iHigh - range.iLow);
    if (width > 0)
        dc.FillSolidRect(rect.left, rect.top, width, rect.Height(), BarColour);
}

BEGIN_MESSAGE_MAP(CQelToolBar, CToolBar)
#if !defined(QEL_CLASSIC)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CQelToolBar::OnCustomDraw)
#endif
END_MESSAGE_MAP()

void CQelToolBar::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    // A custom-erase bar takes its face at the erase stage, any other before
    // it paints.
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
    const bool erase = draw->dwDrawStage == CDDS_PREERASE;
    *pResult = CDRF_DODEFAULT;
    // The default is skipped only at the erase stage. At the paint stage it must go on, or the
    // buttons would not be drawn over the new face.
    if (erase || (draw->dwDrawStage == CDDS_PREPAINT && !(GetStyle() & TBSTYLE_CUSTOMERASE))) {
        CRect client;
        GetClientRect(&client);
        CDC::FromHandle(draw->hdc)->FillSolidRect(&client, qel::skin::Face);
        if (erase)
            *pResult = CDRF_SKIPDEFAULT;
    }
}

BEGIN_MESSAGE_MAP(CQelIPAddressCtrl, CIPAddressCtrl)
#if !defined(QEL_CLASSIC)
    ON_WM_NCPAINT()
#endif
END_MESSAGE_MAP()

void CQelIPAddressCtrl::OnNcPaint()
{
    // The system paints its frame first; in the other order it would cover the skin border.
    Default();
    qel::skin::PaintListBorder(*this);
}

BEGIN_MESSAGE_MAP(CQelPropertySheet, CPropertySheet)
END_MESSAGE_MAP()

CQelPropertySheet::CQelPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CQelPropertySheet::CQelPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

BOOL CQelPropertySheet::OnInitDialog()
{
    // The base call comes first because the tab control is looked up in the finished sheet.
    const BOOL result = CPropertySheet::OnInitDialog();
#if !defined(QEL_CLASSIC)
    const HWND tab = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    // A window object can take over only one window, so nothing happens if m_tab already has one.
    if (tab != nullptr && m_tab.m_hWnd == nullptr)
        m_tab.SubclassWindow(tab);
#endif
    return result;
}
