/*
 * Gives the trade summary's list panes their common behaviour: columns built from a table, cell
 * texts fetched on demand, copying, and the context and header menus. A derived pane supplies
 * texts through ItemCellText, which serves both drawing and the clipboard, with the item data as
 * the row; zero means no row. Behind the VisibleColumns real columns stands an empty filler that
 * is stretched to the right edge. SetListStyle attaches Header to the list's header control and
 * has to run before InsertColumns for the header to be stretched and owner-drawn there. Commands
 * go to Frame when it is set.
 */
#include "FrontEnd/Manager/trading/tradesummary/TsPane.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumFrame.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <vector>

using namespace tradesummary;

IMPLEMENT_DYNAMIC(CTsPane, CQelListView)

BEGIN_MESSAGE_MAP(CTsPane, CQelListView)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CTsPane::OnGetDispInfo)
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(StretchMessage, &CTsPane::OnResizeLastColumn)
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_EDIT_COPY, &CTsPane::OnCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CTsPane::OnUpdateCopy)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CTsPane::OnSelectAll)
    ON_COMMAND(FocusWindowCommand, &CTsPane::OnSwitchToFocusWindow)
END_MESSAGE_MAP()

CString TsColumnText(const CTsColumn& column)
{
    // The resource string wins; the literal serves when the id is 0 or the loaded string is empty.
    const CString loaded = column.title != 0 ? LoadResString(column.title) : CString();
    return loaded.IsEmpty() ? CString(column.literal) : loaded;
}

CTsPane::~CTsPane() = default;

// A negative width means "use the default" and is replaced in the caller's array too, so
// afterwards that array holds the widths in use. A width of 0 is kept and hides the column.
void CTsPane::InsertColumns(const CTsColumn* defs, int count, int* widths, const int* order)
{
    CListCtrl& list = List();
    // Holds off StretchLastColumn while the columns are being torn down and rebuilt.
    ColumnsReady = false;
    while (list.DeleteColumn(0)) {
    }
    for (int c = 0; c < count; ++c) {
        const int width = widths[c] < 0 ? defs[c].width : widths[c];
        widths[c] = width;
        list.InsertColumn(c, TsColumnText(defs[c]), defs[c].right ? LVCFMT_RIGHT : LVCFMT_LEFT, width);
    }
    bool ordered = true;
    // One index outside 0 to count - 1, such as the -1 of an unset entry, discards the whole saved
    // order and leaves the columns in table order.
    for (int c = 0; c < count; ++c)
        ordered = ordered && order[c] >= 0 && order[c] < count;
    if (ordered)
        list.SetColumnOrderArray(count, const_cast<int*>(order));
    // Added after the order is applied, so the order array needs no entry for it and it lands
    // last. Its width of 70 is provisional until ResizeLastColumn runs.
    list.InsertColumn(count, CString(), LVCFMT_LEFT, 70);
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.ResizeLastColumn();
        Header.SetOwnerDrawn(true);
    }
}

void CTsPane::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    LVITEM& item = info->item;
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0
        || item.iSubItem >= VisibleColumns)
        return;
    item.pszText[0] = 0;
    const LPARAM row = static_cast<LPARAM>(List().GetItemData(item.iItem));
    if (row == 0)
        return;
    // Texts are copied as they are, never used as formats.
    const CString text = ItemCellText(row, item.iSubItem);
    // Leaves room for the closing zero: a buffer of 260 takes at most 259 characters, and longer
    // text is cut.
    const int length = std::min(text.GetLength(), item.cchTextMax - 1);
    std::copy_n(text.GetString(), length, item.pszText);
    item.pszText[length] = 0;
}

BOOL CTsPane::PreCreateWindow(CREATESTRUCT& cs)
{
    // The list type is a number within the style, not a set of flags, so the old one is cleared
    // first: adding LVS_REPORT (1) to LVS_SMALLICON (2) would give LVS_LIST (3).
    cs.style = (cs.style & ~LVS_TYPEMASK) | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER;
    return CQelListView::PreCreateWindow(cs);
}

void CTsPane::SetListStyle()
{
    CListCtrl& list = List();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // Tested first so that a second call does not subclass the same header again.
    if (Header.GetSafeHwnd() == nullptr)
        if (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && header->GetSafeHwnd() != nullptr)
            Header.SubclassWindow(header->GetSafeHwnd());
}

void CTsPane::StretchLastColumn()
{
    if (ColumnsReady && Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
}

// The stretch is posted rather than called, so it runs after the base class has dealt with the new
// position. An empty list posts nothing.
void CTsPane::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // A new frame or a new size: the filler reaches the right edge again.
    if (lpwndpos != nullptr && ((lpwndpos->flags & SWP_FRAMECHANGED) != 0 || (lpwndpos->flags & SWP_NOSIZE) == 0)
        && List().GetItemCount() > 0)
        PostMessage(StretchMessage);
    CQelListView::OnWindowPosChanged(lpwndpos);
}

LRESULT CTsPane::OnResizeLastColumn(WPARAM, LPARAM)
{
    StretchLastColumn();
    return 0;
}

CString CTsPane::GetSelectedText() const
{
    CString text;
    if (GetSafeHwnd() == nullptr || VisibleColumns <= 0)
        return text;
    // One entry more than the visible columns, for the filler. The -1 entries are skipped below,
    // so a failed read of the order yields no cells.
    std::vector<int> order(static_cast<std::size_t>(VisibleColumns + 1), -1);
    List().GetColumnOrderArray(order.data(), VisibleColumns + 1);
    bool first = true;
    for (POSITION pos = List().GetFirstSelectedItemPosition(); pos != nullptr;) {
        const LPARAM row = static_cast<LPARAM>(List().GetItemData(List().GetNextSelectedItem(pos)));
        if (row == 0)
            continue;
        // Separates rows only, so the copied text does not end in a line break.
        if (!first)
            text += _T("\r\n");
        first = false;
        for (int position = 0; position < VisibleColumns; ++position) {
            // Goes by place on screen, so the copy follows the user's column order; columns of
            // width 0 are left out.
            const int column = order[static_cast<std::size_t>(position)];
            if (column < 0 || column >= VisibleColumns || List().GetColumnWidth(column) <= 0)
                continue;
            if (position != 0)
                text += _T('\t');
            text += ItemCellText(row, column);
        }
    }
    return text;
}

void CTsPane::OnCopy()
{
    if (List().GetSelectedCount() > 0)
        CopyTextToClipboard(GetSelectedText());
}

void CTsPane::OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(List().GetSelectedCount() > 0); }

void CTsPane::OnSelectAll()
{
    for (int i = 0; i < List().GetItemCount(); ++i)
        List().SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CTsPane::OnSwitchToFocusWindow()
{
    if (Frame != nullptr)
        Frame->SwitchToFocusWindow(FocusSymbol());
}

void CTsPane::OnRButtonDown(UINT nFlags, CPoint point)
{
    CQelListView::OnRButtonDown(nFlags, point);
    CMenu menu;
    if (!menu.LoadMenu(ContextMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(ContextPopup);
    if (popup == nullptr)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    // The popup belongs to the local menu, which therefore has to outlive the tracking. The chosen
    // command goes to the frame, or to the pane itself when there is none.
    CWnd* owner = Frame != nullptr ? static_cast<CWnd*>(Frame) : static_cast<CWnd*>(this);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner);
}

BOOL CTsPane::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateViewHotKey(this, pMsg))
        return TRUE;
    return CQelListView::PreTranslateMessage(pMsg);
}

BOOL CTsPane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD event = HIWORD(wParam);
    if (Header.GetSafeHwnd() != nullptr && id == Header.GetDlgCtrlID()
        && (event == HeaderRightPress || event == HeaderPointerMove || event == HeaderRightRelease)) {
        // The header packs its pointer position into lParam. The casts to short keep the sign:
        // 0xFFFE is -2, a point left of the header, not 65534.
        CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        CPoint screen;
        if (event == HeaderRightPress)
            m_headerPressed = true;
        // True when the menu is due. The press point is kept in m_headerPress, from which
        // GetFilterDialogPoint later places the filter dialog.
        if (m_headerDrag.OnHeaderEvent(event, Header, GetParentFrame(), point, m_headerPress, screen)) {
            screen.x += GetHeaderOffset();
            ShowPaneHeaderMenu(screen);
        }
        return TRUE;
    }
    // A zero lParam marks a menu or accelerator command, so control notifications with the same id
    // do not count as hot keys. Header events are handled above because a point of (0, 0) also
    // packs to zero.
    if (Frame != nullptr && lParam == 0 && Frame->HandleHotKeyCommand(static_cast<UINT>(id)))
        return TRUE;
    return CQelListView::OnCommand(wParam, lParam);
}

void CTsPane::ShowPaneHeaderMenu(CPoint screen)
{
    // The menu bar's pop-ups as they stand: its Filter pop-up already holds
    // the filter commands.
    if (!HeaderMenuHasFilter()) {
        ShowEditWindowMenu(MenuId, screen, Frame, TPM_LEFTBUTTON, 2);
        return;
    }
    // All three stay in scope until tracking ends, as the shown menu is put together from the
    // other two.
    CMenu source, menu, system;
    if (Frame == nullptr || !source.LoadMenu(MenuId))
        return;
    menu.CreatePopupMenu();
    AppendWindowMenu(menu, system, source);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, Frame);
}

// Turns header x positions into pane ones. Scrolled sideways, the header starts left of the pane:
// with the pane at 100 and the header at 40 the offset is -60, and a press at header x 200 lies at
// pane x 140.
int CTsPane::GetHeaderOffset() const
{
    if (GetSafeHwnd() == nullptr || Header.GetSafeHwnd() == nullptr)
        return 0;
    CRect pane, head;
    GetWindowRect(&pane);
    Header.GetWindowRect(&head);
    return head.left - pane.left;
}

bool CTsPane::GetFilterDialogPoint(CPoint& point) const
{
    // False until the header has had its first right press; the caller then leaves the dialog
    // where its template puts it.
    if (!m_headerPressed)
        return false;
    point = m_headerPress;
    point.x += GetHeaderOffset();
    return true;
}

CString CTsPane::ColumnTitle(int column) const
{
    if (GetSafeHwnd() == nullptr)
        return CString();
    wchar_t text[160] = {};
    LVCOLUMN item{};
    item.mask = LVCF_TEXT;
    item.pszText = text;
    // One less than the buffer, whose last character stays zero and ends even a title that fills
    // it.
    item.cchTextMax = 159;
    return List().GetColumn(column, &item) ? CString(text) : CString();
}
