/*
 * Fills a list from the view's history, fits the window to its rows and places it by the history
 * button. A click or Enter leads to Choose, which closes the pop-up before it switches the
 * contract; Escape and lost activation only close it. These paths end in DestroyWindow, then
 * OnDestroy, which unhooks the pop-up from the view, and PostNcDestroy, which frees the object.
 * FocusBack must be set before DestroyWindow, because OnDestroy reads it to decide whether the
 * frame gets the focus.
 */
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeHistoryDlg.h"

#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

// With the screen ending at 1920 by 1080, a 200 by 300 pop-up under a button at left 1800, top
// 900, bottom 920 would end at 2000 and 1220. It moves left by 80 to start at 1720, and up by 320
// so that its bottom meets the button's top at 900.
CRect PlaceOptionsOeHistory(const CRect& button, CSize size, const CRect& screen)
{
    CRect place(button.left, button.bottom, button.left + size.cx, button.bottom + size.cy);
    if (place.right > screen.right)
        place.OffsetRect(screen.right - place.right, 0);
    if (place.bottom > screen.bottom)
        place.OffsetRect(0, button.top - place.bottom);
    return place;
}

BEGIN_MESSAGE_MAP(COoeHistoryDlg, CDialog)
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_NOTIFY(NM_CLICK, IDC_OOE_HISTORY_ROWS, &COoeHistoryDlg::OnListClick)
END_MESSAGE_MAP()

COoeHistoryDlg::COoeHistoryDlg(COptionsOeView* view) : CDialog(IDD_OOE_HISTORY_POPUP, view), View(view) {}

COoeHistoryDlg* COoeHistoryDlg::Open(COptionsOeView* view)
{
    if (view == nullptr)
        return nullptr;
    // The object must come from new, because PostNcDestroy deletes it.
    auto* dialog = new COoeHistoryDlg(view);
    CWnd* owner = view->GetParentFrame() != nullptr ? static_cast<CWnd*>(view->GetParentFrame()) : view;
    if (!dialog->Create(IDD_OOE_HISTORY_POPUP, owner)) {
        delete dialog;
        return nullptr;
    }
    dialog->ShowWindow(SW_SHOW);
    return dialog;
}

void COoeHistoryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OOE_HISTORY_ROWS, m_List);
}

BOOL COoeHistoryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (View == nullptr)
        return TRUE;
    if (CFont* font = View->m_Qty.GetFont()) {
        LOGFONT copy{};
        font->GetLogFont(&copy);
        // The list gets a font built from a copy of the quantity field's description, so the
        // handle belongs to this dialog and lasts as long as its list.
        m_Font.CreateFontIndirect(&copy);
        m_List.SetFont(&m_Font);
    }
    const CString current = View->Frame() != nullptr ? View->Frame()->ContractSymbol : CString();
    CRect client;
    m_List.GetClientRect(&client);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT);
    m_List.SetHoverTime(10);
    int width = client.Width() + 4;
    m_List.InsertColumn(0, _T(""), LVCFMT_LEFT, width);
    int selected = -1;
    for (int i = 0; i < View->m_History.GetCount(); ++i) {
        CString text;
        View->m_History.GetText(i, text);
        const int row = m_List.InsertItem(m_List.GetItemCount(), text);
        // Only the first row equal to the frame's contract is remembered for preselection.
        if (!current.IsEmpty() && text == current && selected < 0)
            selected = row;
    }
    if (selected >= 0) {
        m_List.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The mark is set apart from the selected state because ChooseMarked reads the mark; Enter
        // then works before the mouse has touched a row.
        m_List.SetSelectionMark(selected);
    }
    // The height: the rows' when that is smaller than the dialog's own; when
    // it is not, the column leaves room for the vertical scroll bar.
    CRect own;
    GetWindowRect(&own);
    int height = own.Height();
    const int rows = m_List.GetItemCount();
    CRect row;
    // Five rows of 18 pixels need 5 * 18 + 2 = 92, so a dialog 200 high shrinks to 92. An empty
    // list keeps the full height.
    if (rows > 0 && m_List.GetItemRect(0, row, LVIR_BOUNDS) && rows * row.Height() + 2 < height)
        height = rows * row.Height() + 2;
    else {
        width -= GetSystemMetrics(SM_CXVSCROLL);
        m_List.SetColumnWidth(0, width);
    }
    CRect list;
    m_List.GetWindowRect(&list);
    ScreenToClient(&list);
    m_List.MoveWindow(list.left - 4, list.top, list.Width() + 4, height);
    CRect button;
    if (CWnd* history = View->GetDlgItem(IDC_OOE_HISTORY))
        history->GetWindowRect(&button);
    // The virtual screen spans all monitors, and its left or top is negative when one lies left of
    // or above the primary.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const CRect screen(left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const CRect place = PlaceOptionsOeHistory(button, CSize(own.Width(), height), screen);
    MoveWindow(place);
    return TRUE;
}

// The view and the text are held in locals because no member may be touched once DestroyWindow has
// returned.
void COoeHistoryDlg::Choose(const CString& text)
{
    // The pop-up goes first (the focus back to the frame), then the window
    // switches: the focus moving must not undo the switch.
    COptionsOeView* view = View;
    const CString chosen = text;
    FocusBack = true;
    DestroyWindow(); // deletes this
    if (view != nullptr && view->Frame() != nullptr) {
        view->Frame()->SymbolTypingOrigin = nullptr;
        if (!chosen.IsEmpty() && chosen != view->Frame()->ContractSymbol)
            view->EnterContractSymbol(chosen);
    }
}

void COoeHistoryDlg::OnListClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The index is -1 for a click outside the rows, which leaves the pop-up open.
    const int at = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    if (at >= 0)
        Choose(m_List.GetItemText(at, 0));
}

void COoeHistoryDlg::ChooseMarked()
{
    const int at = m_List.GetSelectionMark();
    if (at >= 0 && at < m_List.GetItemCount())
        Choose(m_List.GetItemText(at, 0));
}

// Enter in the list takes the selection mark; the default Enter alone does
// nothing.
void COoeHistoryDlg::OnOK()
{
    // The base OnOK is not called, as it would only hide a modeless dialog and leave it
    // undestroyed.
    if (CWnd::GetFocus() == &m_List)
        ChooseMarked();
}

void COoeHistoryDlg::OnCancel()
{
    FocusBack = true;
    DestroyWindow();
}

// The close that losing activation posts: the pop-up goes and the focus
// stays where the trader went (a dialog's own close would be a Cancel,
// which gives it back to the window).
void COoeHistoryDlg::OnClose()
{
    DestroyWindow();
}

void COoeHistoryDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE && GetSafeHwnd() != nullptr) {
        // The time is noted now because the close is only posted, and the window is still there
        // until that message is handled.
        if (View != nullptr)
            View->m_HistoryClosedAt = ::GetTickCount64();
        PostMessage(WM_CLOSE);
    }
}

void COoeHistoryDlg::OnDestroy()
{
    if (FocusBack && View != nullptr && View->GetParentFrame() != nullptr)
        View->GetParentFrame()->SetFocus();
    // The pointer is cleared only while it still names this pop-up, so one that has replaced it
    // stays known to the view.
    if (View != nullptr && View->m_HistoryPopup == this)
        View->m_HistoryPopup = nullptr;
    CDialog::OnDestroy();
}

void COoeHistoryDlg::PostNcDestroy()
{
    // This is the last call the window makes on the object, so nothing may use a member after it.
    delete this;
}
