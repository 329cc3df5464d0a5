/*
 * Shows a colour on an owner-drawn button and lets the user change it in a popup. A click opens
 * the popup, which reports back to the button by messages; the button updates m_crColour, redraws,
 * and passes the news on to its own parent. m_bPopupOpen spans the time from the click to either
 * end message and makes DrawItem show the button pressed. CLR_DEFAULT stands for the default
 * colour and is replaced by m_crDefaultColour when a choice is accepted or the swatch painted.
 * DDX_ColourButton exchanges the colour with a dialog's variable.
 */
#include "FrontEnd/Manager/framework/controls/ColourButton.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/UxTheme.h"

IMPLEMENT_DYNCREATE(CColourButton, CButton)

BEGIN_MESSAGE_MAP(CColourButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CColourButton::OnClicked)
    ON_MESSAGE(WM_COLOUR_SELENDOK, &CColourButton::OnSelEndOK)
    ON_MESSAGE(WM_COLOUR_SELENDCANCEL, &CColourButton::OnSelEndCancel)
    ON_MESSAGE(WM_COLOUR_SELCHANGE, &CColourButton::OnSelChange)
END_MESSAGE_MAP()

CColourButton::CColourButton()
    : m_crDefaultColour(GetSkinColor(COLOR_BTNFACE)),
      m_strDefaultText(LoadControlText(5510, L"Automatic")),
      m_strCustomText(LoadControlText(5511, L"More Colors..."))
{
}

CColourButton::~CColourButton() = default;

void CColourButton::RedrawNow()
{
    if (GetSafeHwnd()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CColourButton::SetColor(COLORREF crColour)
{
    m_crColour = crColour;
    RedrawNow();
}

void CColourButton::PreSubclassWindow()
{
    // Without this style a button from a dialog template would be drawn by the system and DrawItem
    // would not be called.
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

BOOL CColourButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The button type is a number in the low bits, not a set of flags, so the old type has to be
    // cleared before BS_OWNERDRAW is put in.
    return CButton::Create(lpszCaption, (dwStyle & ~BS_TYPEMASK) | BS_OWNERDRAW, rect, pParentWnd, nID);
}

void CColourButton::SendToParent(UINT message, COLORREF crColour)
{
    // Sent, not posted: the parent's handler has finished when this returns. The colour travels in
    // wParam and the control's id in lParam.
    if (CWnd* parent = GetParent(); parent && parent->GetSafeHwnd())
        parent->SendMessage(message, crColour, GetDlgCtrlID());
}

// As a reflected handler with a result, it returns TRUE to end the routing, so the parent gets
// WM_COLOUR_DROPDOWN but no BN_CLICKED.
BOOL CColourButton::OnClicked()
{
    m_bPopupOpen = TRUE;
    CRect rect;
    GetWindowRect(&rect);
    // The popup owns itself from here: its window's destruction deletes it.
    CColourPopup* popup = NewPopup();
    if (!popup->Create(CPoint(rect.left, rect.bottom), m_crColour, this, m_strDefaultText, m_strCustomText)) {
        // A failed creation has freed the popup already (PostNcDestroy), and
        // no end will ever come to close the button.
        m_bPopupOpen = FALSE;
        RedrawNow();
        return TRUE;
    }
    SendToParent(WM_COLOUR_DROPDOWN, m_crColour);
    return TRUE;
}

LRESULT CColourButton::OnSelEndOK(WPARAM wParam, LPARAM)
{
    const COLORREF colour = static_cast<COLORREF>(wParam);
    const COLORREF old = m_crColour;
    // Cleared before SetColor, which redraws at once and would otherwise still show the button
    // pressed.
    m_bPopupOpen = FALSE;
    SetColor(colour);
    // The button keeps the real default colour, while the two end messages below still carry
    // CLR_DEFAULT, so the parent can tell "Automatic" from the same colour picked by hand.
    // WM_COLOUR_SELCHANGE carries the real one.
    if (m_crColour == CLR_DEFAULT)
        SetColor(m_crDefaultColour);
    SendToParent(WM_COLOUR_CLOSEUP, colour);
    SendToParent(WM_COLOUR_SELENDOK, colour);
    if (m_crColour != old)
        SendToParent(WM_COLOUR_SELCHANGE, m_crColour);
    return TRUE;
}

LRESULT CColourButton::OnSelEndCancel(WPARAM wParam, LPARAM)
{
    const COLORREF colour = static_cast<COLORREF>(wParam);
    m_bPopupOpen = FALSE;
    // The colour comes from the message because tracking may have overwritten m_crColour while the
    // popup was open.
    SetColor(colour);
    SendToParent(WM_COLOUR_CLOSEUP, colour);
    SendToParent(WM_COLOUR_SELENDCANCEL, colour);
    return TRUE;
}

LRESULT CColourButton::OnSelChange(WPARAM wParam, LPARAM)
{
    const COLORREF colour = static_cast<COLORREF>(wParam);
    // Without tracking the button keeps its colour until the choice is accepted, but the parent
    // hears of every change either way.
    if (m_bTrackSelection)
        SetColor(colour);
    SendToParent(WM_COLOUR_SELCHANGE, colour);
    return TRUE;
}

void CColourButton::DrawArrow(CDC* pDC, RECT* pRect, int, COLORREF clrArrow)
{
    // Two corners on top and one at the middle of the bottom, so the triangle points down.
    const POINT points[3] = {
        {pRect->left, pRect->top}, {pRect->right, pRect->top}, {(pRect->left + pRect->right) / 2, pRect->bottom}};
    CBrush brush;
    brush.CreateSolidBrush(clrArrow);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, clrArrow);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    const int oldMode = pDC->SetPolyFillMode(WINDING);
    pDC->Polygon(points, 3);
    pDC->SetPolyFillMode(oldMode);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

void CColourButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    UINT state = lpDrawItemStruct->itemState;
    // The system no longer reports the button as pressed once the click is over, so the open popup
    // has to add that state.
    if (m_bPopupOpen)
        state |= ODS_SELECTED | ODS_FOCUS;
    const bool selected = (state & ODS_SELECTED) != 0;
    const bool disabled = (state & ODS_DISABLED) != 0;
    CRect rect = lpDrawItemStruct->rcItem;

    bool themed = false;
    if (IsThemeActive()) {
        // No theme data for buttons means the classic frame below, even with themes active.
        if (HTHEME theme = OpenThemeData(m_hWnd, L"BUTTON")) {
            themed = true;
            const int part = disabled ? PBS_DISABLED : selected ? PBS_PRESSED : (state & ODS_HOTLIGHT) ? PBS_HOT : PBS_NORMAL;
            // Themed buttons can have transparent corners, so the parent's background goes under
            // them first.
            DrawThemeParentBackground(m_hWnd, dc->GetSafeHdc(), &rect);
            DrawThemeBackground(theme, dc->GetSafeHdc(), BP_PUSHBUTTON, part, &rect, nullptr);
            CRect content;
            GetThemeBackgroundContentRect(theme, dc->GetSafeHdc(), BP_PUSHBUTTON, part, &rect, &content);
            // Both ways of drawing leave rect as the area inside the frame: here the theme's
            // content rectangle, below through DFCS_ADJUSTRECT.
            rect = content;
            CloseThemeData(theme);
        }
    }
    if (!themed)
        ::DrawFrameControl(dc->GetSafeHdc(), &rect, DFC_BUTTON,
            DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (selected ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));

    if (selected)
        rect.OffsetRect(1, 1);
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE);
    const int edgeY = ::GetSystemMetrics(SM_CYEDGE);
    if (!themed && (state & ODS_FOCUS)) {
        CRect focus = rect;
        focus.right -= 1;
        dc->DrawFocusRect(&focus);
    }
    if (themed)
        rect.DeflateRect(1, 1);
    else
        rect.DeflateRect(edgeX, edgeY);

    // The parts are laid out from the right: arrow, etched line, swatch. With rect.right 100 and
    // edgeX 2, x is 99, the arrow spans 95 to 99, the line ends at 94 and the swatch at 89.
    const int x = rect.right - edgeX / 2;
    const int y = (rect.top + rect.bottom) / 2;
    CRect arrow(x - 4, y - 1, x, y + 1);
    DrawArrow(dc, &arrow, 0, GetSkinColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));

    rect.right = x - 4 - edgeX / 2;
    dc->DrawEdge(&rect, EDGE_ETCHED, BF_RIGHT);
    rect.right -= 2 * edgeX + 1;

    // A disabled button shows no colour, only the grey arrow and the line.
    if (disabled)
        return;
    // SetColor and tracking can leave CLR_DEFAULT in m_crColour; it is a marker rather than a
    // colour to paint with.
    dc->FillSolidRect(&rect, m_crColour == CLR_DEFAULT ? m_crDefaultColour : m_crColour);
    dc->FrameRect(&rect, CBrush::FromHandle(reinterpret_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))));
}

void DDX_ColourButton(CDataExchange* pDX, int nIDC, COLORREF& crColour)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (!hwnd)
        return;
    // Only a window already attached to a CColourButton object is found here, so the control must
    // be subclassed before this exchange runs; otherwise crColour stays as it is.
    auto* button = dynamic_cast<CColourButton*>(CWnd::FromHandlePermanent(hwnd));
    if (!button)
        return;
    if (pDX->m_bSaveAndValidate)
        crColour = button->GetColor();
    else
        button->SetColor(crColour);
}
