// The Level I window's status bar: the message text, the short-sale,
// tick pilot, easy-to-borrow and messenger indicators and the position.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT IdsLongPosition = 2856, IdsShortPosition = 2857, IdsFlatPosition = 2858;
constexpr COLORREF PanelBack = RGB(45, 45, 45), PanelText = RGB(230, 230, 230), White = RGB(255, 255, 255);
constexpr COLORREF LongBack = RGB(0, 0, 128), ShortBack = RGB(128, 0, 0), MailBack = RGB(0, 114, 198);
// The shared brushes of the panel colour and of navy.
constexpr int PanelBrushIndex = 0, NavyBrushIndex = 8;

// The order must match the Field indices, because OnInitDialog attaches m_fields[i] to
// FieldIds[i].
constexpr UINT FieldIds[] = {IDC_L1_STATUS_MSG, IDC_L1_STATUS_SSR, IDC_L1_STATUS_TPP,
                             IDC_L1_STATUS_ETB, IDC_L1_STATUS_MESSENGER, IDC_L1_STATUS_POS};

} // namespace

BEGIN_MESSAGE_MAP(CL1StatusDlgBar, CQelDlgBar)
    ON_MESSAGE(WM_INITDIALOG, &CL1StatusDlgBar::OnInitDialog)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_UPDATE_COMMAND_UI(IDC_L1_STATUS_SSR, &CL1StatusDlgBar::OnUpdateSsr)
END_MESSAGE_MAP()

CL1StatusDlgBar::CL1StatusDlgBar() : PositionBack(PanelBack), PositionText(PanelText)
{
    // The bar owns this brush, while the long and flat positions borrow shared ones from the
    // global object.
    m_maroon.CreateSolidBrush(ShortBack);
}

LRESULT CL1StatusDlgBar::OnInitDialog(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // The bar still has the template's size: the rectangles that resizing
    // works from.
    GetClientRect(&m_clientRect);
    // A control that cannot be attached is skipped and keeps no window, which is why later uses of
    // a field test its handle.
    for (int i = 0; i < FieldCount; ++i) {
        CQelStatic& field = m_fields[i];
        if (!field.SubclassDlgItem(FieldIds[i], this))
            continue;
        field.m_nAlign = i == FieldMessage ? 0 : 1;
        field.GetWindowRect(&m_fieldRects[i]);
        ScreenToClient(&m_fieldRects[i]);
    }
    m_fields[FieldMessage].SetTextColor(MessageColour);
    m_fields[FieldMessenger].SetBkgrndColor(PanelBack);
    m_fields[FieldMessenger].SetTextColor(PanelText);
    for (int i : {FieldEtb, FieldSsr, FieldTpp})
        m_fields[i].SetWindowText(CString());
    // Hidden from the start: its text, colours and place stay current.
    m_fields[FieldPosition].ShowWindow(SW_HIDE);
    RefreshMessenger();
    return result;
}

// Does nothing before the control exists. UpdateWindow paints the text at once, without waiting
// for the next paint message.
void CL1StatusDlgBar::SetField(CQelStatic& field, const CString& text)
{
    if (field.GetSafeHwnd() == nullptr)
        return;
    field.SetWindowText(text);
    field.Invalidate();
    field.UpdateWindow();
}

void CL1StatusDlgBar::Reset()
{
    MessageText.Empty();
    SetField(m_fields[FieldMessage], CString());
    SetField(m_fields[FieldPosition], CString());
    // The frame's flags must be cleared before the two refreshes, which read them to choose
    // between the label and an empty text.
    if (m_frame != nullptr)
        m_frame->Etb = m_frame->Tpp = false;
    RefreshEtb();
    RefreshTpp();
    if (GetSafeHwnd() != nullptr)
        UpdateWindow();
}

void CL1StatusDlgBar::ShowMessage(const CString& text, COLORREF colour)
{
    MessageText = text;
    // Kept as well as applied, because OnInitDialog colours the message field from it. The colour
    // is set before the text since SetField paints immediately.
    MessageColour = colour;
    m_fields[FieldMessage].SetTextColor(colour);
    SetField(m_fields[FieldMessage], text);
}

void CL1StatusDlgBar::RefreshEtb()
{
    SetField(m_fields[FieldEtb], m_frame != nullptr && m_frame->Etb ? CString(_T("ETB")) : CString());
}

void CL1StatusDlgBar::RefreshTpp()
{
    SetField(m_fields[FieldTpp], m_frame != nullptr && m_frame->Tpp ? CString(_T("TPP")) : CString());
}

// False when there is no field or no frame to read from; otherwise the result is that of
// ShowIndicator.
bool CL1StatusDlgBar::RefreshMessenger()
{
    CQelStatic& field = m_fields[FieldMessenger];
    if (field.GetSafeHwnd() == nullptr || m_frame == nullptr)
        return false;
    const CGlobal& global = m_frame->Global();
    // One flag switches icon, background, text colour and the letter "M" together, so the
    // indicator changes between two complete looks.
    const bool mail = global.MailBlink;
    return field.ShowIndicator(global.Icons[mail ? CGlobal::MailAlternateIcon : CGlobal::MailNormalIcon],
                               mail ? MailBack : PanelBack, mail ? White : PanelText,
                               mail ? CString(_T("M")) : CString());
}

void CL1StatusDlgBar::RefreshPosition()
{
    // Without a frame the position counts as 0, which leads to the flat text and the panel's
    // colours.
    const int position = m_frame != nullptr ? m_frame->PositionQty : 0;
    const CGlobal* global = m_frame != nullptr ? &m_frame->Global() : nullptr;
    // Gives a null handle when there is no global object or the brush at that index was not made.
    const auto sharedBrush = [&](int index) -> HBRUSH {
        const CBrush* brush = global != nullptr ? global->Brushes[index] : nullptr;
        return brush != nullptr ? reinterpret_cast<HBRUSH>(brush->GetSafeHandle()) : nullptr;
    };
    CString text;
    if (position > 0) {
        text.Format(LoadResString(IdsLongPosition), position);
        PositionBack = LongBack;
        PositionText = White;
        PositionBrush = sharedBrush(NavyBrushIndex);
    } else if (position < 0) {
        // The wording carries the direction, so the number is shown without its sign: a position
        // of -300 is formatted as 300.
        text.Format(LoadResString(IdsShortPosition), std::abs(position));
        PositionBack = ShortBack;
        PositionText = White;
        PositionBrush = reinterpret_cast<HBRUSH>(m_maroon.GetSafeHandle());
    } else {
        text = LoadResString(IdsFlatPosition);
        PositionBack = global != nullptr ? global->BannerColour : PanelBack;
        PositionText = PanelText;
        PositionBrush = sharedBrush(PanelBrushIndex);
    }
    // The colours and the brush above are updated even when the field has no window; only the
    // drawing below needs one.
    CQelStatic& field = m_fields[FieldPosition];
    if (field.GetSafeHwnd() == nullptr)
        return;
    field.SetWindowText(text);
    field.SetBkgrndColor(PositionBack);
    field.SetTextColor(PositionText);
    // A hidden box is not drawn over the bar.
    if (field.IsWindowVisible())
        field.DrawSkinBorder();
}

void CL1StatusDlgBar::OnUpdateSsr(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    const CMdxInfo* alert = m_frame != nullptr ? m_frame->Row().Mdx : nullptr;
    const CString text = alert != nullptr && alert->IsShortSaleRestricted() ? CString(_T("SSR")) : CString();
    CString shown;
    m_fields[FieldSsr].GetWindowText(shown);
    // Update handlers run again and again, and SetField repaints at once, so the text is written
    // only when it differs from the one shown.
    if (shown != text)
        SetField(m_fields[FieldSsr], text);
}

void CL1StatusDlgBar::OnPaint()
{
    // Marks the whole bar for drawing before Default paints it, so that not just the uncovered
    // part is redrawn. The position follows last because its border goes on top of the bar.
    Invalidate(FALSE);
    Default();
    RefreshPosition();
}

void CL1StatusDlgBar::OnSize(UINT nType, int cx, int cy)
{
    CQelDlgBar::OnSize(nType, cx, cy);
    // A size message can arrive before OnInitDialog has attached the fields and stored their
    // rectangles; there is nothing to place then.
    if (m_fields[FieldMessage].GetSafeHwnd() == nullptr || m_fields[FieldMessenger].GetSafeHwnd() == nullptr
        || m_fields[FieldPosition].GetSafeHwnd() == nullptr)
        return;
    // Measured from the template's width and not from the last size, so repeated resizing adds up
    // no error. From 600 to 750 the change is 150: the message field's right edge moves by 150 and
    // the other fields shift by 150.
    const int change = cx - m_clientRect.Width();
    for (int i = 0; i < FieldCount; ++i) {
        if (m_fields[i].GetSafeHwnd() == nullptr)
            continue;
        CRect rect = m_fieldRects[i];
        if (i == FieldMessage)
            rect.right = std::max(rect.left, rect.right + change);
        else
            rect.OffsetRect(change, 0);
        m_fields[i].MoveWindow(&rect, TRUE);
    }
}

bool CL1StatusDlgBar::InField(int index, CPoint point) const
{
    const CQelStatic& field = m_fields[index];
    if (field.GetSafeHwnd() == nullptr)
        return false;
    CRect rect;
    field.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect.PtInRect(point) != FALSE;
}

void CL1StatusDlgBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (InField(FieldMessenger, point) && m_frame != nullptr && m_frame->Global().MainFrame != nullptr)
        m_frame->Global().MainFrame->OnMessenger();
    CQelDlgBar::OnLButtonDblClk(nFlags, point);
}

void CL1StatusDlgBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The box stays hidden, but its place at the bar's right end still takes
    // the position's size into the quantity.
    if (InField(FieldPosition, point) && m_frame != nullptr) {
        if (CLevelOneForm* form = m_frame->Form()) {
            CString quantity;
            quantity.Format(_T("%d"), std::abs(m_frame->PositionQty));
            form->SetQtyText(quantity);
            if (::GetFocus() == form->m_qty.GetSafeHwnd()) {
                form->m_qty.SetSel(0, -1);
                form->m_qty.SendMessage(EM_SCROLLCARET);
            }
        }
    }
    CQelDlgBar::OnLButtonDown(nFlags, point);
}

// The right button and the mouse's moves bypass the bar's own handling, so
// that the frame's right-button drag sees them.
void CL1StatusDlgBar::OnRButtonDown(UINT, CPoint) { Default(); }
void CL1StatusDlgBar::OnRButtonUp(UINT, CPoint) { Default(); }
void CL1StatusDlgBar::OnMouseMove(UINT, CPoint) { Default(); }
