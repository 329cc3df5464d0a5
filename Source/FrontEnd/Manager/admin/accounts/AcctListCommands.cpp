// The Account List's commands: copying and dragging rows as text, Select
// All, the settings command, the context menus (rows and the header's
// filter menu), the filter commands and the header tooltip's totals.
#include "FrontEnd/Manager/admin/accounts/AccountListIds.h"
#include "FrontEnd/Manager/admin/accounts/AcctListFrame.h"
#include "FrontEnd/Manager/admin/accounts/AcctListView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

QEL_USE_RESOURCES(ListMenus);

namespace {
// These codes arrive as the high word of a WM_COMMAND wParam whose low word is the header's
// control id. OnCommand picks them out before the base class sees them.
constexpr WORD HeaderRightDown = 0x0204, HeaderRightUp = 0x8204;
constexpr int AcctListPopup = 6;
constexpr int TipLength = 79;

// A TextId of 0 means that Text is used as it stands. Otherwise the resource string comes first
// and Text stands in when that string is empty.
struct TotalColumn {
    int Column;
    UINT TextId;
    LPCTSTR Text;
};
// TooltipText needs a column both here and in its switch: the switch picks the sum, this table the
// label. A column found in only one of them gets an empty tip.
constexpr TotalColumn Totals[] = {
    {acctlist::ColExpLmt, 7109, _T("Total $Exp Lmt:  ")},    {acctlist::ColMaintExcess, 0, _T("Total Maint Excess:  ")},
    {acctlist::ColEquity, 7111, _T("Total $Equity:  ")},     {acctlist::ColMaxLoss, 7114, _T("Total Max Loss:  ")},
    {acctlist::ColMinBal, 7115, _T("Total $Min Bal:  ")},    {acctlist::ColDayBp, 7112, _T("Total $Day BP:  ")},
    {acctlist::ColNightBp, 7113, _T("Total $Night BP:  ")},
};

CString TextOf(UINT id, LPCTSTR fixed)
{
    const CString text = id != 0 ? LoadResString(id) : CString();
    return text.IsEmpty() ? CString(fixed) : text;
}
} // namespace

// The rows come in ascending order, since the search starts before row 0 and each step looks past
// the last hit. They are indexes into m_shown, so they hold only until the shown rows change.
std::vector<int> CAcctListView::SelectedRows() const
{
    std::vector<int> rows;
    if (GetSafeHwnd() == nullptr)
        return rows;
    const CListCtrl& list = const_cast<CAcctListView*>(this)->GetListCtrl();
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
        rows.push_back(item);
    return rows;
}

// Columns follow the order the user dragged them into, and columns of zero width are left out.
// With the order 2, 0, 1 and column 0 hidden, a row gives the text of 2, a tab and the text of 1.
// Rows are parted by CR LF, with none after the last.
CString CAcctListView::SelectedText()
{
    CString text;
    CListCtrl& list = GetListCtrl();
    // The extra slot is for the filler column (number 53), which the loop below skips. The count
    // passed on is capped at this size so that the order array can't be overrun.
    int order[acctlist::ColumnCount + 1] = {};
    const int columns = Header.GetSafeHwnd() != nullptr ? std::min(Header.GetItemCount(), acctlist::ColumnCount + 1) : 0;
    if (columns <= 0 || !list.GetColumnOrderArray(order, columns))
        return text;
    bool firstRow = true;
    for (int row : SelectedRows()) {
        if (!firstRow)
            text += _T("\r\n");
        firstRow = false;
        for (int at = 0; at < columns; ++at) {
            const int column = order[at];
            if (column < 0 || column >= acctlist::ColumnCount || list.GetColumnWidth(column) <= 0)
                continue;
            if (at != 0)
                text += _T('\t');
            TCHAR cell[acctlist::ColumnBuffer] = {};
            GetCellText(row, column, cell, acctlist::ColumnBuffer);
            text += cell;
        }
    }
    return text;
}

void CAcctListView::OnCopy()
{
    const CString text = SelectedText();
    // Without a selection the clipboard keeps what it had, instead of being replaced by an empty
    // text.
    if (!SelectedRows().empty())
        CopyTextToClipboard(text);
}

void CAcctListView::OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(GetListCtrl().GetSelectedCount() > 0); }

void CAcctListView::OnSelectAll() { SelectAllListRows(GetListCtrl()); }

void CAcctListView::OnUpdateSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(GetListCtrl().GetItemCount() > 0); }

void CAcctListView::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (GetListCtrl().GetSelectedCount() > 0)
        DragListRowsText(GetListCtrl(), SelectedText());
}

void CAcctListView::UpdateCountPane()
{
    // Pane 1 is the count pane in the frame's indicator list. This writes it at once, while
    // OnUpdateCount supplies the same text when the framework refreshes its command states.
    if (m_frame != nullptr && m_frame->StatusBar.GetSafeHwnd() != nullptr) {
        CString text;
        text.Format(TextOf(6831, _T("%d Entries")), ShownCount());
        m_frame->StatusBar.SetPaneText(1, text);
    }
}

void CAcctListView::OnUpdateCount(CCmdUI* pCmdUI)
{
    CString text;
    text.Format(TextOf(6831, _T("%d Entries")), ShownCount());
    pCmdUI->SetText(text);
    // A disabled status bar pane doesn't draw its text, so the pane must be enabled for the count
    // to show.
    pCmdUI->Enable(TRUE);
}

// Add, Edit and Delete run the account sheet (admin/accounts/AlAcctSheet.h).
CWnd* CAcctListView::SheetParent() { return m_frame != nullptr ? static_cast<CWnd*>(m_frame) : this; }

const CBaseFrame* CAcctListView::ReplyFrame() const { return m_frame; }

// Null unless exactly one row is selected, so Edit and Delete do nothing on a multiple selection.
// The index is also checked against m_shown before it is used.
const CAcctItem* CAcctListView::SelectedAccount() const
{
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1 || rows[0] < 0 || rows[0] >= static_cast<int>(m_shown.size()))
        return nullptr;
    return m_shown[static_cast<std::size_t>(rows[0])];
}

void CAcctListView::OnAddAccount()
{
    // The null account makes this the sheet for a new account; OnEditAccount passes the selected
    // one.
    if (const CFamilyContext* global = CFamilyContext::Instance(); global != nullptr && CanAddAccount(*global))
        RunAccountSheet(*this, nullptr);
}

// The right to edit is checked here as well as in OnUpdateAccountCommand, because a double click
// and the frame's Enter key send the command directly, whatever state the menu item has.
void CAcctListView::OnEditAccount()
{
    const CFamilyContext* global = CFamilyContext::Instance();
    if (const CAcctItem* account = SelectedAccount(); global != nullptr && account != nullptr && CanEditAccount(*global))
        RunAccountSheet(*this, account);
}

void CAcctListView::OnDeleteAccount()
{
    const CFamilyContext* global = CFamilyContext::Instance();
    if (const CAcctItem* account = SelectedAccount(); global != nullptr && account != nullptr && CanDeleteAccount(*global))
        DeleteAccount(*this, *account);
}

// Serves all three account commands. An id other than these, or a missing program context, leaves
// the item disabled.
void CAcctListView::OnUpdateAccountCommand(CCmdUI* pCmdUI)
{
    const CFamilyContext* global = CFamilyContext::Instance();
    bool enable = false;
    if (global != nullptr) {
        switch (pCmdUI->m_nID) {
        case acctlist::AddAccountCommand: enable = CanAddAccount(*global); break;
        case acctlist::EditAccountCommand: enable = SelectedAccount() != nullptr && CanEditAccount(*global); break;
        case acctlist::DeleteAccountCommand: enable = SelectedAccount() != nullptr && CanDeleteAccount(*global); break;
        default: break;
        }
    }
    pCmdUI->Enable(enable);
}

void CAcctListView::OnDoubleClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    SendMessage(WM_COMMAND, acctlist::EditAccountCommand);
}

// ----------------------------------------------------------- the menus

void CAcctListView::OnRButtonDown(UINT nFlags, CPoint point)
{
    // The base class handles the click first, so that any change it makes to the selection is in
    // place when the menu's commands are enabled.
    CQelListView::OnRButtonDown(nFlags, point);
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(screen);
}

void CAcctListView::ShowContextMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(acctlist::ListMenus))
        return;
    CMenu* popup = menu.GetSubMenu(AcctListPopup);
    // The frame owns the popup where there is one: its command routing reaches both the view's
    // handlers and its own, such as the legend, and it updates the items' states as the menu
    // opens.
    CWnd* owner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : this;
    if (popup != nullptr)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner);
}

BOOL CAcctListView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (Header.GetSafeHwnd() != nullptr && LOWORD(wParam) == static_cast<WORD>(Header.GetDlgCtrlID())
        && (HIWORD(wParam) == HeaderRightDown || HIWORD(wParam) == HeaderRightUp)) {
        // The point is in the header's client coordinates. The casts to short keep the sign: while
        // the mouse is captured it may be released left of the header, and 0xFFFD must then read
        // as -3, not 65533.
        OnHeaderMouse(HIWORD(wParam), CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return TRUE;
    }
    return CQelListView::OnCommand(wParam, lParam);
}

// Opens the filter menu on a right click, meaning a press and a release at nearly the same spot.
// The press captures the mouse, so the release is reported even outside the header.
void CAcctListView::OnHeaderMouse(WORD event, CPoint point)
{
    CPoint screen = point;
    Header.ClientToScreen(&screen);
    if (event == HeaderRightDown) {
        Header.SetCapture();
        m_headerDown = true;
        m_headerPoint = screen;
        // PtInRect leaves out the right and bottom edges, hence 4 there against 3: a press at x
        // 100 accepts a release from 97 to 103.
        m_headerBox = CRect(screen.x - 3, screen.y - 3, screen.x + 4, screen.y + 4);
        return;
    }
    // A release counts only after a press seen here and while the header still holds the capture;
    // if another window took it, no menu opens.
    if (!m_headerDown || ::GetCapture() != Header.GetSafeHwnd())
        return;
    ::ReleaseCapture();
    m_headerDown = false;
    if (!m_headerBox.PtInRect(screen))
        return;
    TrackFilterHeaderMenu(screen.x, screen.y, m_frame != nullptr ? static_cast<CWnd*>(m_frame) : this);
}

BOOL CAcctListView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The filter has the first chance at each command. A non-null pHandlerInfo means the caller
    // only asks whether a handler exists, and the filter is told so.
    if (Filter.RouteCmdMsg(nID, nCode, pExtra, pHandlerInfo != nullptr))
        return TRUE;
    return CQelListView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ------------------------------------------------------------ tooltips

CAcctItem CAcctListView::SumSelected() const
{
    // A scratch account serves as the set of sums. Buying powers and MaxLoss add up the results of
    // the account functions, not the fields of the same names; MaxLoss takes GetAccountMargin.
    CAcctItem total;
    for (int row : SelectedRows()) {
        if (row < 0 || row >= ShownCount())
            continue;
        const CAcctItem& account = *m_shown[static_cast<std::size_t>(row)];
        total.ExposureLmt += account.ExposureLmt;
        total.MaintExcess += account.MaintExcess;
        total.Equity += account.Equity;
        total.DayBuyPower += GetAccountDayBuyingPower(account);
        total.NightBuyPower += GetAccountNightBuyingPower(account);
        total.MaxLoss += GetAccountMargin(account);
        total.MinBal += account.MinBal;
    }
    return total;
}

// A total needs at least two selected rows. With equities of 1000 and 2500 selected, the Equity
// column gives its label followed by 3500 as formatted. Other columns, and -1 for no column, give
// an empty text, which shows no tip.
CString CAcctListView::TooltipText(int column)
{
    if (SelectedRows().size() < 2)
        return CString();
    const CAcctItem total = SumSelected();
    double sum = 0;
    switch (column) {
    case acctlist::ColExpLmt: sum = total.ExposureLmt; break;
    case acctlist::ColMaintExcess: sum = total.MaintExcess; break;
    case acctlist::ColEquity: sum = total.Equity; break;
    case acctlist::ColMaxLoss: sum = total.MaxLoss; break;
    case acctlist::ColMinBal: sum = total.MinBal; break;
    case acctlist::ColDayBp: sum = total.DayBuyPower; break;
    case acctlist::ColNightBp: sum = total.NightBuyPower; break;
    default: return CString();
    }
    for (const TotalColumn& entry : Totals)
        if (entry.Column == column)
            return (TextOf(entry.TextId, entry.Text) + FormatCurrency(sum, false, m_context.Decimals)).Left(TipLength);
    return CString();
}

void CAcctListView::CreateTooltip()
{
    if (Header.GetSafeHwnd() == nullptr || !m_tip.Create(this))
        return;
    // The text is requested each time a tip is about to show, so it follows the current selection
    // without any update here.
    m_tip.AddTool(&Header, LPSTR_TEXTCALLBACK);
    m_tip.Activate(TRUE);
}

BOOL CAcctListView::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control sees the mouse only through these relayed messages. Those for the header
    // pass here too, because the view is its parent.
    if (m_tip.GetSafeHwnd() != nullptr && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MBUTTONUP
        && pMsg->message != WM_LBUTTONDBLCLK && pMsg->message != WM_RBUTTONDBLCLK)
        m_tip.RelayEvent(pMsg);
    return CQelListView::PreTranslateMessage(pMsg);
}

BOOL CAcctListView::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    *pResult = 0;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    const int column = Header.GetSafeHwnd() != nullptr ? Header.GetItemFromPt(cursor) : -1;
    // The tooltip receives only a pointer, so the string must outlive this call. It stays valid
    // until the next request on the same thread replaces it.
    static thread_local CString shown;
    shown = TooltipText(column);
    info->lpszText = const_cast<LPTSTR>(shown.GetString());
    return TRUE;
}

