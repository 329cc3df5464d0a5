/*
 * Feeds and paints the bottom bar of an algo order window from state its frame holds. Create
 * subclasses the template's fields and records their places, and OnSize lays them out again from
 * those places. The Update methods pull the short-sale, easy-to-borrow, mail and position state
 * from the frame, while SetMessage is handed its text. Texts go through SetField, which skips a
 * field that already shows them. Clicks are matched to fields by rectangle, so the hidden position
 * field answers too.
 */
#include "FrontEnd/Manager/algo/orderwindow/AlgoStatusBar.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>
#include <utility>

BEGIN_MESSAGE_MAP(CAlgoStatusBar, CDialogBar)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_UPDATE_COMMAND_UI(CAlgoStatusBar::SsrId, &CAlgoStatusBar::OnUpdateSsr)
END_MESSAGE_MAP()

CString CAlgoStatusBar::PositionText(int position)
{
    // The sign goes into the word and the size into the number: -300 gives "Short 300". INT_MIN
    // has no positive counterpart in an int, so it shows as INT_MAX.
    CString text;
    if (position > 0)
        text.Format(LoadResString(2856), position);
    else if (position < 0)
        text.Format(LoadResString(2857), position == INT_MIN ? INT_MAX : -position);
    else
        text = LoadResString(2858);
    return text;
}

BOOL CAlgoStatusBar::Create(CAlgoFrame* frame, UINT id)
{
    m_frame = frame;
    if (!CDialogBar::Create(frame, IDD_ALGO_STATUS_BAR, CBRS_BOTTOM | CBRS_BORDER_TOP | CBRS_SIZE_DYNAMIC, id))
        return FALSE;
    // The fields are placed for the template's width.
    m_clientWidth = m_sizeDefault.cx;
    // Each rectangle is turned from screen to client coordinates and kept for OnSize. A control
    // the template lacks is skipped and its member stays without a window, which later code tests
    // for.
    for (auto [control, field, rect] : {std::tuple{MessageId, &m_message, &m_messageRect}, std::tuple{SsrId, &m_ssr, &m_ssrRect},
             std::tuple{EtbId, &m_etb, &m_etbRect}, std::tuple{MailId, &m_mail, &m_mailRect},
             std::tuple{PositionId, &m_position, &m_positionRect}})
        if (field->SubclassDlgItem(control, this)) {
            field->GetWindowRect(rect);
            ScreenToClient(rect);
        }
    m_message.m_nAlign = 0;
    m_message.SetTextColor(m_messageColour);
    SetField(SsrId, CString());
    SetField(EtbId, CString());
    if (CWnd* position = GetDlgItem(PositionId))
        position->ShowWindow(SW_HIDE);
    if (CWnd* tpp = GetDlgItem(TppId))
        tpp->ShowWindow(SW_HIDE);
    // m_mailState starts at -1, which matches neither state, so this first call sets up the mail
    // field in full.
    UpdateMailIndicator();
    return TRUE;
}

void CAlgoStatusBar::SetField(UINT id, const CString& text)
{
    // Rewriting equal text would repaint the field for nothing, and UpdateSsr and OnPaint come
    // here again and again.
    if (CWnd* field = GetSafeHwnd() != nullptr ? GetDlgItem(id) : nullptr) {
        CString shown;
        field->GetWindowText(shown);
        if (shown != text)
            field->SetWindowText(text);
    }
}

CString CAlgoStatusBar::FieldText(UINT id) const
{
    CString text;
    if (const CWnd* field = GetSafeHwnd() != nullptr ? GetDlgItem(id) : nullptr)
        field->GetWindowText(text);
    return text;
}

void CAlgoStatusBar::SetMessage(const CString& text, COLORREF colour)
{
    m_messageColour = colour;
    m_message.SetTextColor(colour);
    SetField(MessageId, text);
    // SetField does nothing when the text is unchanged, so the field is repainted here for a
    // change of colour alone.
    if (m_message.GetSafeHwnd() != nullptr) {
        m_message.Invalidate();
        m_message.UpdateWindow();
    }
}

void CAlgoStatusBar::UpdateSsr()
{
    const CMdxInfo* status = m_frame != nullptr ? m_frame->QuoteRow().Mdx : nullptr;
    SetField(SsrId, status != nullptr && status->IsShortSaleRestricted() ? _T("SSR") : _T(""));
}

void CAlgoStatusBar::UpdateEtbField() { SetField(EtbId, m_frame != nullptr && m_frame->Etb ? _T("ETB") : _T("")); }

void CAlgoStatusBar::OnUpdateSsr(CCmdUI* pCmdUI)
{
    // This class maps no command for the field; enabling it here keeps the update routing from
    // greying it.
    pCmdUI->Enable(TRUE);
    UpdateSsr();
}

void CAlgoStatusBar::UpdateMailIndicator()
{
    const CGlobal* global = m_frame != nullptr ? m_frame->Global() : nullptr;
    const int state = global != nullptr && global->MailBlink ? 1 : 0;
    const HICON icon =
        global != nullptr ? global->Icons[state != 0 ? CGlobal::MailAlternateIcon : CGlobal::MailNormalIcon] : nullptr;
    // The icon tells the state; without icons the state itself.
    if (state == m_mailState && (m_mail.GetSafeHwnd() == nullptr || icon == m_mail.GetFieldIcon()))
        return;
    m_mailState = state;
    if (m_mail.GetSafeHwnd() == nullptr)
        return;
    m_mail.SetFieldIcon(icon);
    m_mail.SetTextColor(state != 0 ? MailText : NoMailText);
    m_mail.SetBkgrndColor(state != 0 ? MailBack : NoMailBack);
    SetField(MailId, state != 0 ? _T("M") : _T(""));
    m_mail.Invalidate();
    m_mail.UpdateWindow();
}

void CAlgoStatusBar::UpdatePositionField()
{
    if (m_frame == nullptr || m_position.GetSafeHwnd() == nullptr)
        return;
    const int position = m_frame->Position();
    SetField(PositionId, PositionText(position));
    // A flat position takes the text colour of a fresh CQelStatic, which undoes the blue or red of
    // an earlier position.
    m_position.SetTextColor(position > 0 ? LongText : position < 0 ? ShortText : CQelStatic().GetTextColor());
    m_position.SetBkgrndColor(position != 0 ? RGB(255, 255, 255) : FlatBack);
    m_position.DrawSkinBorder();
}

void CAlgoStatusBar::OnPaint()
{
    // Default lets the bar paint itself and validates the update region. The hidden position field
    // gets no paint of its own, so it is drawn over the finished bar.
    Default();
    UpdatePositionField();
}

bool CAlgoStatusBar::InField(UINT id, CPoint point) const
{
    const CWnd* field = GetDlgItem(id);
    if (field == nullptr)
        return false;
    CRect rect;
    field->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect.PtInRect(point) != FALSE;
}

void CAlgoStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const CGlobal* global = m_frame != nullptr ? m_frame->Global() : nullptr;
    if (InField(MailId, point) && global != nullptr && global->MainFrame != nullptr)
        global->MainFrame->SendMessage(WM_COMMAND, CMainFrame::MessengerCommand, 0);
    CDialogBar::OnLButtonDblClk(nFlags, point);
}

void CAlgoStatusBar::ClearSymbolFields()
{
    SetField(MessageId, CString());
    SetField(PositionId, CString());
    // The frame's flag is cleared first because UpdateEtbField takes its text from it.
    if (m_frame != nullptr)
        m_frame->Etb = false;
    UpdateEtbField();
    if (GetSafeHwnd() != nullptr)
        UpdateWindow();
}

void CAlgoStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    // A hidden bar is laid out at no width: nothing to follow.
    if (m_message.GetSafeHwnd() == nullptr || m_clientWidth <= 0 || cx <= 0)
        return;
    // Example: a template 600 wide in a bar of 700 gives d = 100; the message grows by 100 and the
    // other fields move right by 100. In a narrower bar the message shrinks, to no less than 0,
    // and the others move left. Starting from the template's places keeps repeated resizing from
    // adding up.
    const int d = cx - m_clientWidth;
    m_message.SetWindowPos(nullptr, m_messageRect.left, m_messageRect.top, std::max(0, m_messageRect.Width() + d),
                           m_messageRect.Height(), SWP_NOZORDER);
    for (auto [field, rect] : {std::pair{&m_ssr, &m_ssrRect}, std::pair{&m_etb, &m_etbRect},
                               std::pair{&m_mail, &m_mailRect}, std::pair{&m_position, &m_positionRect}})
        if (field->GetSafeHwnd() != nullptr)
            field->SetWindowPos(nullptr, rect->left + d, rect->top, rect->Width(), rect->Height(), SWP_NOZORDER);
}

void CAlgoStatusBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (InField(PositionId, point) && m_frame != nullptr && m_frame->View() != nullptr) {
        CString qty;
        // The quantity takes the size without the sign: a short of 300 gives 300.
        qty.Format(_T("%d"), std::abs(m_frame->Position()));
        CAlgoView& view = *m_frame->View();
        view.m_edQty.SetWindowText(qty);
        if (CWnd::GetFocus() == &view.m_edQty) {
            view.m_edQty.SetSel(0, -1);
            view.m_edQty.SendMessage(EM_SCROLLCARET);
        }
    }
    CDialogBar::OnLButtonDown(nFlags, point);
}
