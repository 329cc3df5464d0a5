/*
 * Shows a popup grid of colours with optional default and custom boxes, and reports to its button
 * while the user points, picks or cancels. Create stores the colour and texts, lays the window out
 * and captures the mouse, so the steps must run in that order. Mouse moves and arrow keys meet in
 * ChangeSelection, which moves the hot item and sends the colour as a preview. Return, Space,
 * Escape, a mouse release and loss of the application's activation end in EndSelection, which
 * reports the result and destroys the window, and the object with it. The hot index follows the
 * user, while the chosen index marks the colour the popup opened with.
 */
#include "FrontEnd/Manager/framework/controls/ColourPopup.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/SystemDrawing.h"

#include <algorithm>
#include <vector>

// Names and values as the settings files and users know them, also where a
// name does not describe its value (2, 4 and 37).
const ColourTableEntry CColourPopup::m_crColours[40] = {
    {RGB(0, 0, 0), L"Black"},
    {RGB(165, 42, 0), L"Brown"},
    {RGB(0, 64, 64), L"Dark Olive Green"},
    {RGB(0, 85, 0), L"Dark Green"},
    {RGB(0, 0, 94), L"Dark Teal"},
    {RGB(0, 0, 139), L"Dark blue"},
    {RGB(75, 0, 130), L"Indigo"},
    {RGB(40, 40, 40), L"Dark grey"},
    {RGB(139, 0, 0), L"Dark red"},
    {RGB(255, 104, 32), L"Orange"},
    {RGB(139, 139, 0), L"Dark yellow"},
    {RGB(0, 147, 0), L"Green"},
    {RGB(56, 142, 142), L"Teal"},
    {RGB(0, 0, 255), L"Blue"},
    {RGB(123, 123, 192), L"Blue-grey"},
    {RGB(102, 102, 102), L"Grey - 40"},
    {RGB(255, 0, 0), L"Red"},
    {RGB(255, 173, 91), L"Light orange"},
    {RGB(50, 205, 50), L"Lime"},
    {RGB(60, 179, 113), L"Sea green"},
    {RGB(127, 255, 212), L"Aqua"},
    {RGB(125, 158, 192), L"Light blue"},
    {RGB(128, 0, 128), L"Violet"},
    {RGB(127, 127, 127), L"Grey - 50"},
    {RGB(255, 192, 203), L"Pink"},
    {RGB(255, 215, 0), L"Gold"},
    {RGB(255, 255, 0), L"Yellow"},
    {RGB(0, 255, 0), L"Bright green"},
    {RGB(64, 224, 208), L"Turquoise"},
    {RGB(192, 255, 255), L"Skyblue"},
    {RGB(72, 0, 72), L"Plum"},
    {RGB(192, 192, 192), L"Light grey"},
    {RGB(255, 228, 225), L"Rose"},
    {RGB(210, 180, 140), L"Tan"},
    {RGB(255, 255, 224), L"Light yellow"},
    {RGB(152, 251, 152), L"Pale green "},
    {RGB(175, 238, 238), L"Pale turquoise"},
    {RGB(104, 131, 139), L"Pale blue"},
    {RGB(230, 230, 250), L"Lavender"},
    {RGB(255, 255, 255), L"White"},
};

BEGIN_MESSAGE_MAP(CColourPopup, CWnd)
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATEAPP()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

CColourPopup::CColourPopup() { Initialise(); }

CColourPopup::~CColourPopup() = default;

// Sets the grid's measures and makes the font and palette. Both are made only while they have no
// handle, so a second call would reset the measures and indexes but keep the GDI objects.
void CColourPopup::Initialise()
{
    m_nColourCount = 40;
    m_nColumns = 8;
    // Rounds up so that a partly filled last row still counts: (40 + 8 - 1) / 8 = 5.
    m_nRows = (m_nColourCount + m_nColumns - 1) / m_nColumns;
    m_nMargin = ::GetSystemMetrics(SM_CXEDGE);
    m_nCellSize = 18;
    // DrawCell insets the swatch by the margin plus one pixel on each side, so this keeps it at
    // least 5 pixels wide. With a margin of 2, 18 - 4 - 2 = 12 and the cell stays at 18; with a
    // margin of 6 only 4 would be left, so the cell becomes 19 and the swatch 5.
    if (m_nCellSize - 2 * m_nMargin - 2 < 5)
        m_nCellSize = 2 * m_nMargin + 7;
    m_nHotIndex = kNone;
    m_nChosenIndex = kNone;
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    if (m_font.GetSafeHandle() == nullptr && ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        m_font.CreateFontIndirect(&ncm.lfMessageFont);

    if (m_palette.GetSafeHandle() == nullptr) {
        // LOGPALETTE already contains one entry, so room is added for the other 39 only.
        std::vector<BYTE> buffer(sizeof(LOGPALETTE) + (m_nColourCount - 1) * sizeof(PALETTEENTRY));
        auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
        palette->palVersion = 0x300;
        palette->palNumEntries = static_cast<WORD>(m_nColourCount);
        PALETTEENTRY* entry = palette->palPalEntry;
        for (int i = 0; i < m_nColourCount; ++i, ++entry) {
            const COLORREF c = m_crColours[i].crColour;
            *entry = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
        }
        m_palette.CreatePalette(palette);
    }
}

BOOL CColourPopup::Create(CPoint p, COLORREF crColour, CWnd* pParentWnd, LPCTSTR szDefaultText,
    LPCTSTR szCustomText)
{
    // These members come before the window is made and sized: SetWindowSize measures the two texts
    // and looks at the button, and HasBox decides from the texts which boxes exist.
    m_pButton = pParentWnd;
    // Until the user points at something the current colour equals the initial one, so an OK
    // without any move reports the colour the popup opened with.
    m_crInitialColour = m_crColour = crColour;
    m_strDefaultText = szDefaultText ? szDefaultText : L"";
    m_strCustomText = szCustomText ? szCustomText : L"";

    LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, nullptr,
        reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), nullptr);
    // The size of 100 by 100 is provisional; SetWindowSize replaces it. After a failure here the
    // object has already deleted itself, so no member may be touched on that path.
    if (!CreateEx(0, cls, L"", WS_POPUP | WS_VISIBLE, p.x, p.y, 100, 100,
            pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;

    // The tooltips take their areas from GetCellRect, which needs the default box's height, so the
    // layout has to be finished first.
    SetWindowSize();
    CreateToolTips();

    if (crColour == CLR_DEFAULT && !m_strDefaultText.IsEmpty())
        m_nChosenIndex = kDefaultBox;
    else
        m_nChosenIndex = FindCellFromColour(crColour);
    // A colour that is neither the default nor in the table, such as RGB(1, 2, 3), is marked on
    // the custom box if there is one. Without that box nothing is marked.
    if (m_nChosenIndex == kNone && !m_strCustomText.IsEmpty())
        m_nChosenIndex = kCustomBox;

    // With the capture, a mouse release outside the window also reaches OnLButtonUp, which treats
    // it as a cancel.
    SetCapture();
    return TRUE;
}

void CColourPopup::PostNcDestroy() { delete this; }

// Turns a grid position into a cell index, or kNone outside the grid. Row 2, column 3 gives 2 * 8
// + 3 = 19. KeyTarget relies on kNone to notice that a step leaves the grid.
int CColourPopup::GetIndex(int row, int col) const
{
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nColumns)
        return kNone;
    const int index = row * m_nColumns + col;
    // Guards the empty places of a last row that the colours do not fill.
    return index < m_nColourCount ? index : kNone;
}

int CColourPopup::GetRow(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nColourCount ? nIndex / m_nColumns : kNone;
}

int CColourPopup::GetColumn(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nColourCount ? nIndex % m_nColumns : kNone;
}

// The box indexes are negative and thus never clash with cells. An empty text means that its box
// does not exist for layout, drawing, mouse or keys.
bool CColourPopup::HasBox(int nIndex) const
{
    return (nIndex == kDefaultBox && !m_strDefaultText.IsEmpty()) ||
           (nIndex == kCustomBox && !m_strCustomText.IsEmpty());
}

// Compares exactly, without looking for a near colour, and the first match in table order wins.
// CLR_DEFAULT is no table value, so without a default box it gives kNone.
int CColourPopup::FindCellFromColour(COLORREF crColour) const
{
    if (crColour == CLR_DEFAULT && HasBox(kDefaultBox))
        return kDefaultBox;
    for (int i = 0; i < m_nColourCount; ++i)
        if (m_crColours[i].crColour == crColour)
            return i;
    return kNone;
}

// Gives the area of a cell or a shown box in client coordinates. For other indexes, kNone
// included, it returns FALSE and leaves the rectangle as it was, which lets DrawCell be called
// with any index.
BOOL CColourPopup::GetCellRect(int nIndex, RECT& rect) const
{
    if (nIndex == kCustomBox && HasBox(kCustomBox)) {
        rect = m_rcCustomBox;
        return TRUE;
    }
    if (nIndex == kDefaultBox && HasBox(kDefaultBox)) {
        rect = m_rcDefaultBox;
        return TRUE;
    }
    if (nIndex < 0 || nIndex >= m_nColourCount)
        return FALSE;
    // With a margin of 2 and 18-pixel cells, cell 10 is in column 2, row 1, so its left is 2 * 18
    // + 2 = 38 and its top 20. A default box pushes the top down by the box's height and one
    // margin.
    rect.left = GetColumn(nIndex) * m_nCellSize + m_nMargin;
    rect.top = GetRow(nIndex) * m_nCellSize + m_nMargin;
    if (HasBox(kDefaultBox))
        rect.top += m_rcDefaultBox.Height() + m_nMargin;
    rect.right = rect.left + m_nCellSize;
    rect.bottom = rect.top + m_nCellSize;
    return TRUE;
}

// Computes the window and box rectangles from the grid and the text sizes, then moves the window
// there. The current top left corner is the starting point, so Create's position counts until the
// screen check shifts it.
void CColourPopup::SetWindowSize()
{
    const int m = m_nMargin;
    CSize text(0, 0);
    if (!m_strDefaultText.IsEmpty() || !m_strCustomText.IsEmpty()) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_font);
        const CSize d = dc.GetTextExtent(m_strDefaultText);
        const CSize c = dc.GetTextExtent(m_strCustomText);
        dc.SelectObject(old);
        // One size serves both boxes: the wider and the higher of the two texts, plus room for the
        // edges. With a margin of 2, a text 15 pixels high gives 15 + 8 + 2 = 25.
        text.cx = std::max(d.cx, c.cx) + 2 * m;
        text.cy = std::max(d.cy, c.cy) + 4 * m + 2;
    }

    m_nColumns = 8;
    m_nRows = (m_nColourCount + m_nColumns - 1) / m_nColumns;

    CRect current;
    GetWindowRect(&current);
    // With a margin of 2 and 18-pixel cells the bare grid takes 8 * 18 + 4 = 148 by 5 * 18 + 4 =
    // 94 pixels.
    m_rcWindow.SetRect(current.left, current.top, current.left + m_nColumns * m_nCellSize + 2 * m,
        current.top + m_nRows * m_nCellSize + 2 * m);

    if (HasBox(kDefaultBox)) {
        if (m_rcWindow.Width() < text.cx)
            m_rcWindow.right = m_rcWindow.left + text.cx;
        const int w = m_rcWindow.Width();
        m_rcDefaultBox.SetRect(m, m, w - m, text.cy + 2 * m);
        m_rcWindow.bottom += text.cy + 3 * m;
    }
    if (HasBox(kCustomBox)) {
        // If there is a default box, the width has already been raised to the larger of the two
        // texts.
        if (!HasBox(kDefaultBox) && m_rcWindow.Width() < text.cx)
            m_rcWindow.right = m_rcWindow.left + text.cx;
        const int w = m_rcWindow.Width();
        const int h = m_rcWindow.Height();
        // The box starts at the height reached so far, so the default box must have been added
        // before. In the example above, 94 + 25 + 6 = 125 is its top, 125 + 2 + 25 = 152 its
        // bottom and 156 the final height.
        m_rcCustomBox.SetRect(m, h, w - m, h + m + text.cy);
        m_rcWindow.bottom += text.cy + 3 * m;
    }

    // Keep it on the virtual screen, which may begin left of or above 0.
    const int vx = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int vy = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int vright = vx + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int vbottom = vy + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (m_rcWindow.right > vright)
        m_rcWindow.OffsetRect(vright - m_rcWindow.right, 0);
    // Checked after the right edge, so that the left edge wins if the window is wider than the
    // screen.
    if (m_rcWindow.left < vx)
        m_rcWindow.OffsetRect(vx - m_rcWindow.left, 0);
    if (m_rcWindow.bottom > vbottom) {
        CRect button;
        if (m_pButton && m_pButton->GetSafeHwnd())
            m_pButton->GetWindowRect(&button);
        // For a popup opened at the button's lower edge, moving up by both heights puts its bottom
        // on the button's top edge, so the button stays visible.
        m_rcWindow.OffsetRect(0, -(m_rcWindow.Height() + button.Height()));
    }

    MoveWindow(&m_rcWindow, TRUE);
}

void CColourPopup::CreateToolTips()
{
    // The popup works without tips too; PreTranslateMessage tests the handle before it relays
    // anything.
    if (!m_toolTip.Create(this))
        return;
    for (int i = 0; i < m_nColourCount; ++i) {
        CRect rect;
        if (GetCellRect(i, rect))
            m_toolTip.AddTool(this, m_crColours[i].szName, &rect, 1);
    }
}

BOOL CColourPopup::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control has no mouse input of its own here and learns of the pointer only
    // through the relayed messages.
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(pMsg);
    // The capture can be lost, for instance through OnKillFocus. It is taken back with the next
    // message, as clicks outside would otherwise not reach the popup.
    if (m_hWnd && ::GetCapture() != m_hWnd)
        SetCapture();
    return CWnd::PreTranslateMessage(pMsg);
}

void CColourPopup::OnPaint()
{
    CPaintDC dc(this);
    if (HasBox(kDefaultBox))
        DrawCell(&dc, kDefaultBox);
    for (int i = 0; i < m_nColourCount; ++i)
        DrawCell(&dc, i);
    if (HasBox(kCustomBox))
        DrawCell(&dc, kCustomBox);
    CRect client;
    GetClientRect(&client);
    dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
}

// Draws one cell or box in its present state, from OnPaint or directly from ChangeSelection. Hot
// goes before chosen: an item that is both looks raised, and sunken again when the pointer leaves
// it.
void CColourPopup::DrawCell(CDC* pDC, int nIndex)
{
    CRect rect;
    if (!GetCellRect(nIndex, rect))
        return;
    const COLORREF face = GetSkinColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSkinColor(COLOR_BTNSHADOW);
    const bool hot = nIndex == m_nHotIndex;
    const bool chosen = nIndex == m_nChosenIndex;

    if (nIndex >= 0) {
        CPalette* oldPalette = nullptr;
        // Needed on palette devices only; on others the colours are drawn directly and the old
        // palette stays selected.
        if ((pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0 && m_palette.GetSafeHandle() != nullptr) {
            oldPalette = pDC->SelectPalette(&m_palette, FALSE);
            pDC->RealizePalette();
        }
        pDC->FillSolidRect(&rect, chosen && !hot ? GetSkinColor(COLOR_BTNHIGHLIGHT) : face);
        if (hot)
            pDC->DrawEdge(&rect, BDR_RAISEDINNER, BF_RECT);
        else if (chosen)
            pDC->DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT);
        CRect swatch = rect;
        swatch.DeflateRect(m_nMargin + 1, m_nMargin + 1);
        CBrush brush;
        // Palette-relative: the nearest colour of the realised palette.
        brush.CreateSolidBrush(0x02000000 | m_crColours[nIndex].crColour);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, shadow);
        CBrush* oldBrush = pDC->SelectObject(&brush);
        CPen* oldPen = pDC->SelectObject(&pen);
        pDC->Rectangle(&swatch);
        // The brush and pen are locals, and GDI does not delete an object while it is selected, so
        // the old ones go back before this block returns.
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
        if (oldPalette != nullptr)
            pDC->SelectPalette(oldPalette, FALSE);
        return;
    }

    const int m = m_nMargin;
    if (nIndex == kCustomBox) {
        CRect fill = rect;
        fill.top += 2 * m;
        pDC->FillSolidRect(&fill, face);
        pDC->FillSolidRect(rect.left + 2 * m, rect.top, rect.Width() - 4 * m, 1, shadow);
        pDC->FillSolidRect(rect.left + 2 * m, rect.top + 1, rect.Width() - 4 * m, 1, GetSkinColor(COLOR_BTNHIGHLIGHT));
    } else {
        pDC->FillSolidRect(&rect, face);
    }
    rect.DeflateRect(1, 1);
    pDC->FillSolidRect(&rect, chosen && !hot ? GetSkinColor(COLOR_3DLIGHT) : face);
    if (nIndex == kDefaultBox) {
        CRect inner = rect;
        inner.DeflateRect(2 * m, 2 * m);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, shadow);
        CPen* oldPen = pDC->SelectObject(&pen);
        // The null brush leaves the frame's inside as filled above. The call returns the object
        // replaced, here a brush, hence the cast when it is put back.
        CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&inner);
        pDC->SelectObject(oldPen);
        pDC->SelectObject(static_cast<CBrush*>(oldBrush));
    }
    if (hot)
        pDC->DrawEdge(&rect, BDR_RAISEDINNER, BF_RECT);
    else if (chosen)
        pDC->DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT);
    CFont* oldFont = pDC->SelectObject(&m_font);
    // Without this the text would be drawn on a block of the background colour, over the fill.
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSkinColor(COLOR_BTNTEXT));
    pDC->DrawText(nIndex == kDefaultBox ? m_strDefaultText : m_strCustomText, &rect,
        DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(oldFont);
}

// Finds the item under the pointer. On a margin or outside the window nothing matches and the last
// hot item stays, so a release on a margin still picks that item.
void CColourPopup::OnMouseMove(UINT nFlags, CPoint point)
{
    int index = kNone;
    if (HasBox(kCustomBox) && m_rcCustomBox.PtInRect(point))
        index = kCustomBox;
    else if (HasBox(kDefaultBox) && m_rcDefaultBox.PtInRect(point))
        index = kDefaultBox;
    else
        for (int i = 0; i < m_nColourCount && index == kNone; ++i) {
            CRect rect;
            if (GetCellRect(i, rect) && rect.PtInRect(point))
                index = i;
        }
    // Acts on a change only; otherwise each small move within a cell would redraw it and send the
    // button another message.
    if (index != kNone && index != m_nHotIndex)
        ChangeSelection(index);
    CWnd::OnMouseMove(nFlags, point);
}

// Moves the hot mark and tells the button at once, so that it can preview the colour. Used by both
// mouse and keys.
void CColourPopup::ChangeSelection(int nIndex)
{
    if (nIndex >= m_nColourCount)
        nIndex = kCustomBox;
    CClientDC dc(this);
    if ((m_nHotIndex >= 0 && m_nHotIndex < m_nColourCount) || HasBox(m_nHotIndex)) {
        const int old = m_nHotIndex;
        // Cleared before the redraw, because DrawCell compares with this member and would draw the
        // old item raised again.
        m_nHotIndex = kNone;
        DrawCell(&dc, old);
    }
    m_nHotIndex = nIndex;
    DrawCell(&dc, nIndex);

    if (!m_pButton)
        return;
    if (nIndex == kCustomBox) {
        // No new colour is known before the dialog has run, so the preview goes back to the
        // initial colour.
        m_pButton->SendMessage(WM_COLOUR_SELCHANGE, m_crInitialColour, 0);
    } else if (nIndex == kDefaultBox) {
        m_crColour = CLR_DEFAULT;
        m_pButton->SendMessage(WM_COLOUR_SELCHANGE, CLR_DEFAULT, 0);
    } else if (nIndex >= 0) {
        m_crColour = m_crColours[nIndex].crColour;
        m_pButton->SendMessage(WM_COLOUR_SELCHANGE, m_crColour, 0);
    }
}

// Treats the default box, the cells and the custom box as a ring in that order, leaving out boxes
// that are not shown. It returns the item an arrow key leads to and changes nothing itself.
int CColourPopup::KeyTarget(UINT nChar) const
{
    const bool hasDefault = HasBox(kDefaultBox);
    const bool hasCustom = HasBox(kCustomBox);
    const int last = m_nColourCount - 1;
    const int hot = m_nHotIndex;
    if (hot == kDefaultBox && hasDefault) {
        switch (nChar) {
        case VK_LEFT:
        case VK_UP: return hasCustom ? kCustomBox : last;
        default: return 0; // right, down
        }
    }
    if (hot == kCustomBox && hasCustom) {
        switch (nChar) {
        case VK_LEFT:
        case VK_UP: return last;
        default: return hasDefault ? kDefaultBox : 0;
        }
    }
    const bool onCell = hot >= 0 && hot < m_nColourCount;
    // With no hot cell both become -1, so none of the steps below finds a cell: Left and Up give
    // beforeFirst, Right and Down give afterLast.
    const int row = onCell ? GetRow(hot) : -1;
    const int col = onCell ? GetColumn(hot) : -1;
    // Left from cell 0 goes to the default box, else round to the custom box, else to cell 39. The
    // next line is the same for leaving the grid at its end.
    const int beforeFirst = hasDefault ? kDefaultBox : hasCustom ? kCustomBox : last;
    const int afterLast = hasCustom ? kCustomBox : hasDefault ? kDefaultBox : 0;
    switch (nChar) {
    case VK_LEFT:
        if (col > 0)
            return GetIndex(row, col - 1);
        // Left at a row's start goes to the end of the row above: cell 8 leads to 7.
        if (col == 0 && row > 0)
            return GetIndex(row - 1, m_nColumns - 1);
        return beforeFirst;
    case VK_UP:
        return row > 0 ? GetIndex(row - 1, col) : beforeFirst;
    case VK_RIGHT: {
        // Right at a row's end goes on to the next row: cell 15 leads to GetIndex(2, 0) = 16. From
        // cell 39, row 5 does not exist, so the result is kNone and afterLast is taken.
        const int target = col < m_nColumns - 1 ? GetIndex(row, col + 1) : GetIndex(row + 1, 0);
        return target >= 0 ? target : afterLast;
    }
    default: { // VK_DOWN
        const int target = GetIndex(row + 1, col);
        return target >= 0 ? target : afterLast;
    }
    }
}

void CColourPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_RETURN:
    case VK_SPACE:
        EndSelection(WM_COLOUR_SELENDOK);
        return;
    case VK_ESCAPE:
        m_crColour = m_crInitialColour;
        EndSelection(WM_COLOUR_SELENDCANCEL);
        return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        ChangeSelection(KeyTarget(nChar));
        return;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

bool CColourPopup::RunColourDialog(COLORREF& crChosen)
{
    CColorDialog dlg(m_crInitialColour, CC_FULLOPEN | CC_ANYCOLOR, this);
    if (dlg.DoModal() != IDOK)
        return false;
    crChosen = dlg.GetColor();
    return true;
}

// The common end of the popup. An OK on the custom box first runs the colour dialog, and
// cancelling that turns the OK into a cancel. The button then gets a single message with the final
// colour.
void CColourPopup::EndSelection(int nMessage)
{
    if (m_bEnded)
        return;
    // Released before the dialog opens, which needs the mouse for itself.
    ReleaseCapture();
    if (nMessage == WM_COLOUR_SELENDCANCEL)
        m_crColour = m_crInitialColour;
    if (nMessage == WM_COLOUR_SELENDOK && m_nHotIndex == kCustomBox && HasBox(kCustomBox)) {
        // Tells OnActivateApp not to cancel the popup while the dialog is up.
        m_bDialogOpen = TRUE;
        COLORREF chosen = m_crInitialColour;
        if (RunColourDialog(chosen)) {
            m_crColour = chosen;
        } else {
            nMessage = WM_COLOUR_SELENDCANCEL;
            m_crColour = m_crInitialColour;
        }
        m_bDialogOpen = FALSE;
    }
    // A popup ends once: the dialog's end decides, not what came meanwhile.
    m_bEnded = TRUE;
    // Sent rather than posted, so the button has handled the result before the window goes.
    if (m_pButton)
        m_pButton->SendMessage(nMessage, m_crColour, 0);
    // Destroying the window leads to PostNcDestroy and deletes this object, so no member may be
    // used after this, nor in the handlers after they call EndSelection.
    DestroyWindow();
}

void CColourPopup::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    const DWORD pos = ::GetMessagePos();
    // The position packs two signed 16-bit values. On a monitor left of the primary one, x = -100
    // arrives as 0xFF9C and would read as 65436 without the cast.
    const CPoint screen(static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
    EndSelection(m_rcWindow.PtInRect(screen) ? WM_COLOUR_SELENDOK : WM_COLOUR_SELENDCANCEL);
}

void CColourPopup::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CWnd::OnActivateApp(bActive, dwThreadID);
    // While the colour dialog runs the popup loses the activation to it;
    // the dialog's answer ends the popup.
    if (!bActive && !m_bDialogOpen)
        EndSelection(WM_COLOUR_SELENDCANCEL);
}

BOOL CColourPopup::OnQueryNewPalette()
{
    // The repaint goes through DrawCell, which realises the palette again.
    Invalidate();
    return static_cast<BOOL>(Default());
}

void CColourPopup::OnPaletteChanged(CWnd* pFocusWnd)
{
    Default();
    // Skips changes caused by this window itself: repainting realises the palette, which could
    // send the message again and go round endlessly.
    if (pFocusWnd == nullptr || pFocusWnd->GetSafeHwnd() != GetSafeHwnd())
        Invalidate();
}

void CColourPopup::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    ReleaseCapture();
}
