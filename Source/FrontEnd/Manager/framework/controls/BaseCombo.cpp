/*
 * Paints the closed box of a combo box, follows the mouse over it, and turns typed keys into
 * selections or completed text. The mouse and focus handlers only update state and invalidate;
 * OnPaint then reads the window state, the hover flag and the colour members afresh. The edit part
 * is attached late, from OnCtlColor, and given back by DetachEdit. SelectByKey goes through
 * EntryText and SelectPrefix to PostSelectionMade, which tells the parent, while CompleteFromList
 * changes text and list selection without posting anything.
 */
#include "FrontEnd/Manager/framework/controls/BaseCombo.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"

#include <cwctype>

namespace {

// The skin's colours of the closed box beside the theme's own.
constexpr COLORREF kOuterBorder = 0x5C5C5C;
constexpr COLORREF kWindowBack = qel::theme::Background;
constexpr COLORREF kWindowText = qel::theme::Text;
constexpr COLORREF kButtonFace = 0x2D2D2D;
constexpr COLORREF kDisabledText = 0x808080;
constexpr COLORREF kHighlight = qel::theme::MarkBackground;
constexpr COLORREF kHighlightText = qel::theme::MarkText;

} // namespace

BEGIN_MESSAGE_MAP(CBaseCombo, CComboBox)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CTLCOLOR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CBaseCombo::SetMargins(int left, int right)
{
    m_nLeftMargin = left;
    m_nRightMargin = right;
}

void CBaseCombo::GoToNextCtrl()
{
    if (CWnd* parent = GetParent())
        if (CWnd* next = parent->GetNextDlgTabItem(this))
            next->SetFocus();
}

void CBaseCombo::OnPaint()
{
    // The base class is not called, so everything visible has to be drawn here. Constructing this
    // DC also validates the update region; without that WM_PAINT would keep coming.
    CPaintDC dc(this);
    const bool enabled = IsWindowEnabled() || m_bEnabledLook;
    // Capture counts as hot, so the arrow stays lit while the combo box holds the mouse, even with
    // the pointer outside.
    const bool hot = m_bMouseOver || GetCapture() == this;
    const bool focused = GetFocus() == this;

    CRect box;
    GetClientRect(&box);
    CBrush border(kOuterBorder);
    dc.FrameRect(&box, &border);
    box.DeflateRect(1, 1);

    if (!enabled) {
        dc.FillSolidRect(&box, kButtonFace);
    } else if (m_bFrameColor) {
        dc.FillSolidRect(&box, kWindowBack);
        if (m_crBackground != kNoColour) {
            CBrush frame(m_crBackground);
            dc.FrameRect(&box, &frame);
        }
    } else {
        dc.FillSolidRect(&box, m_crBackground != kNoColour ? m_crBackground : kWindowBack);
    }

    const int arrowWidth = GetSystemMetrics(SM_CXVSCROLL);
    CRect arrow = box;
    CRect text = box;
    if (GetExStyle() & WS_EX_RIGHT) {
        arrow.right = box.left + arrowWidth;
        text.left = box.left + arrowWidth;
    } else {
        arrow.left = box.right - arrowWidth + 1;
        text.right = arrow.left;
    }

    // Four rows, each from its first point up to its last, narrowing down.
    const int x = (arrow.left + arrow.right) / 2;
    const int y = (box.top + box.bottom) / 2;
    CPen pen(PS_SOLID, 1, !enabled ? kDisabledText : hot ? kHighlight : kWindowText);
    CPen* oldPen = dc.SelectObject(&pen);
    for (int row = 0; row < 4; ++row) {
        // LineTo leaves out its end point, so the rows are 7, 5, 3 and 1 pixels wide: row 0 covers
        // x - 3 to x + 3, row 3 only x.
        dc.MoveTo(x - 3 + row, y - 1 + row);
        dc.LineTo(x + 4 - row, y - 1 + row);
    }
    // Locals are destroyed in reverse order, the pen before dc, so the pen must be out of the DC
    // by then.
    dc.SelectObject(oldPen);

    CString caption;
    GetWindowText(caption);
    CFont* oldFont = nullptr;
    if (const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        oldFont = dc.SelectObject(CFont::FromHandle(font));
    COLORREF back;
    COLORREF fore;
    if (!enabled) {
        back = kButtonFace;
        fore = kDisabledText;
    } else if (focused) {
        back = kHighlight;
        fore = kHighlightText;
        CRect band = text;
        band.DeflateRect(2, 2);
        dc.FillSolidRect(&band, kHighlight);
    } else {
        back = m_crBackground != kNoColour ? m_crBackground : kWindowBack;
        fore = m_crText != kNoColour ? m_crText : kWindowText;
    }
    const COLORREF oldBack = dc.SetBkColor(back);
    const COLORREF oldFore = dc.SetTextColor(fore);
    text.left += 3;
    text.top -= 1;
    dc.DrawText(caption, &text, DT_SINGLELINE | DT_VCENTER);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldFore);
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
}

void CBaseCombo::OnSetFocus(CWnd* pOldWnd)
{
    CComboBox::OnSetFocus(pOldWnd);
    Invalidate(FALSE);
}

void CBaseCombo::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    Invalidate(FALSE);
}

void CBaseCombo::OnMouseMove(UINT nFlags, CPoint point)
{
    CComboBox::OnMouseMove(nFlags, point);
    TrackHover(point);
}

void CBaseCombo::OnMouseLeave()
{
    CComboBox::OnMouseLeave();
    // A point outside any client area, so leaving takes the same path as moving out.
    TrackHover(CPoint(-1, -1));
}

void CBaseCombo::TrackHover(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const BOOL inside = client.PtInRect(point);
    // Only a change of state repaints and arms the tracking; moves within the box cost nothing.
    if (inside == m_bMouseOver)
        return;
    m_bMouseOver = inside;
    Invalidate(FALSE);
    if (inside) {
        // One TME_LEAVE request yields one WM_MOUSELEAVE, so it is made again at each entry.
        // Without it the arrow would stay highlighted after the mouse has gone.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        TrackMouseEvent(&track);
    }
}

HBRUSH CBaseCombo::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    CEdit* edit = EmbeddedEdit();
    // An edit object that already has a handle is left alone, and the parent check admits only a
    // direct child of this combo box.
    if (edit != nullptr && nCtlColor == CTLCOLOR_EDIT && edit->GetSafeHwnd() == nullptr && pWnd != nullptr
        && ::GetParent(pWnd->GetSafeHwnd()) == m_hWnd) {
        const HWND part = pWnd->GetSafeHwnd();
        // The combo frames its edit part, so the edit draws no skin border.
        if (auto* skinned = dynamic_cast<CQelEdit*>(edit))
            skinned->m_bNoBorder = true;
        if (edit->SubclassWindow(part) && m_nLeftMargin > 0 && m_nRightMargin > 0)
            edit->SetMargins(static_cast<UINT>(m_nLeftMargin), static_cast<UINT>(m_nRightMargin));
        pWnd = edit;
    }
    return CComboBox::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CBaseCombo::DetachEdit()
{
    // Detaching clears the edit object's handle, so a second call does nothing.
    if (CEdit* edit = EmbeddedEdit(); edit != nullptr && edit->GetSafeHwnd() != nullptr)
        edit->UnsubclassWindow();
}

CString CBaseCombo::EntryText(const ComboEntry& entry)
{
    // FillList and SelectByKey both take their texts from here, so a key's word is looked up the
    // same way as the list entries it has to match.
    return entry.id == 0 ? CString(entry.english) : LoadControlText(entry.id, entry.english);
}

void CBaseCombo::SelectByKey(UINT nChar, std::span<const ComboKey> keys)
{
    if (GetDroppedState())
        return;
    // The table holds capitals, so 's' is looked up as 'S'; digits and the blank stay as they are.
    const auto key = static_cast<TCHAR>(std::towupper(static_cast<wint_t>(nChar)));
    for (const ComboKey& row : keys) {
        if (row.key == key) {
            // The first row with the key decides, even when its word selects nothing.
            SelectPrefix(EntryText(row.word));
            return;
        }
    }
}

bool CBaseCombo::SelectPrefix(const CString& text)
{
    // An empty text would pick the first entry: a key whose word is missing
    // must not turn a SELL into a BUY.
    if (text.IsEmpty() || SelectString(-1, text) == CB_ERR)
        return false;
    // Selecting by message makes the combo box send no CBN_SELCHANGE of its own, so the parent
    // would not learn of the choice without this.
    PostSelectionMade();
    return true;
}

void CBaseCombo::PostSelectionMade()
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    const auto id = static_cast<WORD>(GetDlgCtrlID());
    parent->PostMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
    parent->PostMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(m_hWnd));
}

void CBaseCombo::PostCharTyped(UINT nChar)
{
    // For 'A' (0x41) wParam is 0x01020041.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nChar), CBN_CHARTYPED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CBaseCombo::CompleteFromList()
{
    CString text;
    GetWindowText(text);
    // Every entry begins with an empty text: a field just cut or cleared
    // stays empty rather than taking the first name of the list.
    if (text.IsEmpty())
        return;
    const int found = FindString(-1, text);
    if (found == CB_ERR)
        return;
    // Read before SetCurSel, which replaces the text and with it the caret position. With "ne"
    // typed and "New" in the list, start is 2, the text becomes "New" and only the "w" ends up
    // selected, so the next character typed replaces it.
    const int start = LOWORD(GetEditSel());
    SetCurSel(found);
    // The edit limits an end beyond the text to the text's length, so 99 stands for the end of
    // shorter entries.
    SetEditSel(start, 99);
    ScrollEditCaret();
}

void CBaseCombo::ScrollEditCaret()
{
    // The part is found by its id, so this also works without an edit object; a combo box that has
    // no edit part is skipped.
    if (HWND part = ::GetDlgItem(m_hWnd, static_cast<int>(kComboEditId)))
        ::SendMessage(part, EM_SCROLLCARET, 0, 0);
}
