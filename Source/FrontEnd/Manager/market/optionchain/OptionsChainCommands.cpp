// The chain view's commands of its menu and buttons: the strikes of a
// month, linking and the focus windows, expanding and collapsing every
// month, the Greeks, the spread pane's button, and the chain's drag and
// drop of options.
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainCells.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"

#include <algorithm>
#include <utility>
#include <vector>

// Turns the focused chain cell into the price, exchange and side that a link broadcast carries. A
// column without a bid or ask, or a focus without a quoted option, returns the side as it was
// constructed.
COptionsChainView::CClickedSide COptionsChainView::GetClickedSide() const
{
    CClickedSide side;
    const CSwRow* option = GetFocusedOption();
    if (option == nullptr || option->Quote == nullptr || m_chainGrid.GetSafeHwnd() == nullptr)
        return side;
    int kind = GetChainColumnKind(m_chainGrid.GetFocusCell().col);
    // A put column's kind is its call counterpart plus 100, so one test serves both sides: 103 on
    // a put is handled as 3 on a call.
    if (kind >= 100)
        kind -= 100;
    const CQuoteInfo& q = *option->Quote;
    if (kind == 3 || kind == 4 || kind == 9) {
        side.Price = q.BidPrice;
        side.Exchange = static_cast<TCHAR>(q.BidMarket);
        side.BidSide = true;
    } else if (kind == 6 || kind == 5 || kind == 10) {
        side.Price = q.AskPrice;
        side.Exchange = static_cast<TCHAR>(q.AskMarket);
    }
    return side;
}

// Works on the month the focus is in, whether the focus is on the month's header or on one of its
// strikes. A focus above the first month finds no header and changes nothing.
void COptionsChainView::ShowMonthStrikes(bool all)
{
    if (m_chainGrid.GetSafeHwnd() == nullptr)
        return;
    int header = m_chainGrid.GetFocusCell().row;
    // With a header in row 5 and the focus on row 9, the walk passes 8, 7 and 6 and stops at 5.
    while (header >= FirstRow && !IsHeaderRow(header))
        --header;
    if (header < FirstRow)
        return;
    // The header's mark is drawn from this flag, so it has to agree with the strikes about to be
    // shown, even if the month was collapsed.
    if (COcCpDescCell* desc = DescCell(header))
        desc->Expanded = true;
    // The month is hidden first so that the rows shown in the end follow from `all` and not from
    // what was visible before.
    HideStrikes(header);
    ShowStrikes(header, all, false);
    LayoutControls();
}

void COptionsChainView::OnShowAllStrikes()
{
    ShowMonthStrikes(true);
}

void COptionsChainView::OnShowDefaultStrikes()
{
    ShowMonthStrikes(false);
}

// Sends the focused option to the windows of the frame's link group. The same conditions enable
// the menu entry in OnUpdateSetLinkSymbol, but they are tested again here because the focus or the
// group can be gone by the time the command runs.
void COptionsChainView::SetLinkSymbol()
{
    const CSwRow* option = GetFocusedOption();
    if (option == nullptr || m_frame == nullptr || m_frame->LinkGroup <= 0 || m_global == nullptr)
        return;
    const CClickedSide side = GetClickedSide();
    // The broadcast takes the price by address, so a local copy has to live through the call.
    double price = side.Price;
    // The underlying goes along as a second text; it stays empty while the option has no quote
    // record.
    const CString underlying = option->Quote != nullptr ? CString(qel::quote::Underlying(*option->Quote)) : CString();
    m_global->Services.BroadcastLinkSymbol(option->Symbol, underlying, m_frame->LinkGroup, nullptr, m_frame,
                                           side.BidSide ? _T('B') : 0, &price, static_cast<WORD>(side.Exchange));
}

void COptionsChainView::OnUpdateSetLinkSymbol(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetFocusedOption() != nullptr && m_frame != nullptr && m_frame->LinkGroup > 0);
}

// Serves both the menu and hot key action 30. Without a focused option an empty symbol is sent.
void COptionsChainView::SwitchToFocusWindow()
{
    if (m_global == nullptr)
        return;
    const CSwRow* option = GetFocusedOption();
    m_global->Services.SendSymbolToFocusWindows(nullptr, m_frame, option != nullptr ? option->Symbol : CString());
}

void COptionsChainView::OnExpandAll()
{
    // Changes the rows of the months together; the controls are laid out once afterwards, as they
    // are for a single month in ShowMonthStrikes.
    ExpandCollapse(true, 999, false);
    LayoutControls();
}

void COptionsChainView::OnCollapseAll()
{
    ExpandCollapse(false, 999, false);
    LayoutControls();
}

// Uses the symbol of the quote record, not the text in the symbol box, so nothing is recalculated
// before the underlying's record is there.
void COptionsChainView::OnUpdateGreeks()
{
    if (m_global != nullptr && m_underlying->Quote != nullptr)
        m_global->Cache.RecalcOptionValues(m_underlying->Quote->Sym, true);
}

void COptionsChainView::OnSpreadButton()
{
    if (m_frame != nullptr)
        m_frame->ToggleSpreadPane();
}

void COptionsChainView::UpdateSpreadButtonIcon()
{
    // Down while the pane shows (to close it), up while it is hidden.
    const int shown = m_frame != nullptr && m_frame->IsSpreadPaneVisible() ? 1 : 0;
    auto* button = static_cast<CButton*>(GetDlgItem(IDC_OC_SPREAD_BUTTON));
    // This runs at every idle pass, so the icon is set again only when the pane's state differs
    // from the one last shown.
    if (button == nullptr || shown == m_spreadIconShown)
        return;
    // The state is remembered only after the icon was set; a failed attempt is therefore repeated
    // at the next idle pass.
    if (SetButtonIcon(*button, shown != 0 ? IconArrowDown : IconArrowUp))
        m_spreadIconShown = shown;
}

void COptionsChainView::OnChainBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint point;
    GetCursorPos(&point);
    m_chainGrid.ScreenToClient(&point);
    DragUnicodeText(DragTextAt(m_chainGrid.GetCellFromPt(point, FALSE)));
}

// Packs the option's symbol into m_SymList and its underlying into m_AcctList. DropSymbolText
// reads the two lists in the same roles, so both methods have to change together.
CString COptionsChainView::DragTextAt(const CCellID& cell) const
{
    // Headings, month headers, the description column and points outside the rows hold no option
    // and give an empty text.
    if (cell.row < FirstRow || cell.row >= ChainRowCount() || IsHeaderRow(cell.row) || cell.col == DescColumn)
        return CString();
    const CSwRow* option = cell.col < DescColumn ? CallRowOf(cell.row) : PutRowOf(cell.row);
    if (option == nullptr || option->Quote == nullptr || option->Symbol.IsEmpty())
        return CString();
    CString underlying(qel::quote::Underlying(*option->Quote));
    // The option's own symbol stands in for a missing underlying, so the second list always holds
    // a usable entry.
    if (underlying.IsEmpty())
        underlying = option->Symbol;
    CDragAndDropInfo info;
    info.m_SymList.AddTail(option->Symbol);
    info.m_AcctList.AddTail(underlying);
    return info.IncodeFixString();
}

// Accepts whatever is dragged over the view; the data is examined when it is dropped, in OnDrop.
DWORD COptionsChainView::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_COPY;
}

BOOL COptionsChainView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    // Data without text goes to the base class. Text that yields no symbol is refused here and
    // does not reach it.
    if (!ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    return DropSymbolText(text) ? TRUE : FALSE;
}

bool COptionsChainView::DropSymbolText(const CString& text)
{
    CDragAndDropInfo info;
    if (!info.DecodeFixString(text))
        return false;
    // The underlying comes first and the plain symbol second, so an option dragged from a chain
    // loads the chain of its underlying and not the option itself.
    const CString symbol = !info.m_AcctList.IsEmpty() && !info.m_AcctList.GetHead().IsEmpty() ? info.m_AcctList.GetHead()
                           : !info.m_SymList.IsEmpty()                                          ? info.m_SymList.GetHead()
                                                                                                : CString();
    if (symbol.IsEmpty() || m_frame == nullptr)
        return false;
    // The box is filled first because SetSymbol, given an empty symbol, reads it from there. The
    // load is neither forced nor broadcast: a symbol already shown stays as it is, and linked
    // windows do not follow a drop.
    SetSymbolText(symbol, false);
    m_frame->SetSymbol(CString(), false, false);
    ReallySetForegroundWindow(m_frame);
    return true;
}

// ---------------------------------------------------------- column moves

namespace {

// An entry moved from `from` to before `to` (one less when it moves right);
// false when either index falls outside the list.
template <typename T> bool MoveEntry(std::vector<T>& list, int from, int to)
{
    const int count = static_cast<int>(list.size());
    // `to` may equal the count, which means behind the last entry; `from` has to name an existing
    // one.
    if (from < 0 || from >= count || to < 0 || to > count)
        return false;
    // Taken as a copy, since the erase below destroys the entry in the list.
    const T moved = list[static_cast<std::size_t>(from)];
    list.erase(list.begin() + from);
    // The erase shifts later entries down by one. Moving A in A B C D from 0 to 2 leaves B C D and
    // makes `to` 1, which gives B A C D.
    if (to > from)
        --to;
    // After the erase the list holds count - 1 entries, and that is also the highest position an
    // insert may take.
    list.insert(list.begin() + std::min(to, count - 1), moved);
    return true;
}

constexpr UINT LeftFormat = DT_SINGLELINE | DT_VCENTER;                // 36
constexpr UINT CentreFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;  // 37
constexpr UINT RightFormat = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;    // 38

} // namespace

// wParam is the id of the grid whose column was dragged; lParam carries the old index in its low
// word and the new one in its high word. Other ids are ignored.
LRESULT COptionsChainView::OnColumnMoved(WPARAM wParam, LPARAM lParam)
{
    const int from = static_cast<int>(LOWORD(lParam));
    const int to = static_cast<int>(HIWORD(lParam));
    if (static_cast<UINT>(wParam) == IDC_OC_L1_GRID)
        MoveLevel1Column(from, to);
    else if (static_cast<UINT>(wParam) == IDC_OC_CHAIN_GRID)
        MoveChainColumn(from, to);
    return 0;
}

void COptionsChainView::MoveLevel1Column(int from, int to)
{
    // Each entry pairs a column's kind with its width, so that the width travels with the column
    // it belongs to.
    std::vector<std::pair<int, int>> columns;
    for (int c = 0; c < L1ColumnCount; ++c)
        columns.emplace_back(m_l1Columns[c], m_l1Grid.GetSafeHwnd() != nullptr ? m_l1Grid.GetColumnWidth(c) : 0);
    if (!MoveEntry(columns, from, to))
        return;
    ApplyLevel1ColumnOrder(columns);
}

// The grid columns themselves stay in place; what moves is the kind, width, alignment and heading
// assigned to each position. A list shorter than the grid changes just the leading columns.
void COptionsChainView::ApplyLevel1ColumnOrder(const std::vector<std::pair<int, int>>& columns)
{
    if (m_l1Grid.GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < L1ColumnCount && i < static_cast<int>(columns.size()); ++i) {
        const auto [kind, width] = columns[static_cast<std::size_t>(i)];
        // m_l1Columns and the Kind of the cells below have to agree, because a cell builds its
        // text from its own Kind while the view reads the array.
        m_l1Columns[i] = kind;
        const CString heading = COcL1Cell::Heading(kind);
        const bool dividend = heading.Left(4) == _T("Div ");
        for (int r = 0; r < m_l1Grid.GetRowCount(); ++r) {
            // In virtual mode the grid stores no format per cell, so there is nothing to set.
            if (!m_l1Grid.GetVirtualMode())
                m_l1Grid.SetItemFormat(r, i, dividend ? LeftFormat : RightFormat);
            // Row 0 holds the headings, which get their text further down instead of a kind.
            if (r >= 1)
                if (auto* cell = dynamic_cast<COcL1Cell*>(m_l1Grid.GetCell(r, i)))
                    cell->Kind = kind;
        }
        m_l1Grid.SetColumnWidth(i, width);
        m_l1Grid.SetItemText(0, i, heading);
    }
    m_l1Grid.Invalidate();
}

// Moves a column within its own side. The description column does not move, and a drop across it
// is pulled back to the edge of the side the column came from.
void COptionsChainView::MoveChainColumn(int from, int to)
{
    if (from == DescColumn || m_chainGrid.GetSafeHwnd() == nullptr)
        return;
    const bool calls = from < DescColumn;
    // Each side is handled as its own list starting at 0; `first` converts between that list and
    // the grid's column numbers.
    const int first = calls ? 0 : DescColumn + 1;
    std::vector<std::pair<int, int>> columns;
    for (int i = 0; i < CallColumns; ++i)
        columns.emplace_back(m_chainColumns[first + i], m_chainGrid.GetColumnWidth(first + i));
    // A side's columns stay on their side of the description.
    const int target = calls ? std::min(to, static_cast<int>(DescColumn)) : std::max(to, DescColumn + 1) - first;
    // If DescColumn were 10, put column 13 dropped on 4 would get the target max(4, 11) - 11 = 0,
    // the first put column, and call column 2 dropped on 15 would get 10, behind the last call.
    if (!MoveEntry(columns, from - first, target))
        return;
    ApplyChainColumnOrder(first, columns);
}

void COptionsChainView::ApplyCallColumnOrder(const std::vector<std::pair<int, int>>& columns)
{
    ApplyChainColumnOrder(0, columns);
}

void COptionsChainView::ApplyPutColumnOrder(const std::vector<std::pair<int, int>>& columns)
{
    ApplyChainColumnOrder(DescColumn + 1, columns);
}

// Gives one side its kinds, widths, formats and headings, starting at grid column `first`. It is
// shared by a drag and by the call and put entry points above.
void COptionsChainView::ApplyChainColumnOrder(int first, const std::vector<std::pair<int, int>>& columns)
{
    for (int i = 0; i < CallColumns && i < static_cast<int>(columns.size()); ++i) {
        const int column = first + i;
        const auto [kind, width] = columns[static_cast<std::size_t>(i)];
        m_chainColumns[column] = kind;
        const CString heading = COcCpCell::Heading(kind);
        // The alignment is chosen by the heading of the matching call kind, so a put column lines
        // up like its call counterpart.
        const CString base = COcCpCell::Heading(kind % PutKindBase);
        const UINT format = base == _T("Sym")                        ? LeftFormat
                            : base == _T("B Ex") || base == _T("A Ex") ? CentreFormat
                                                                       : RightFormat;
        for (int r = 0; r < m_chainGrid.GetRowCount(); ++r) {
            if (!m_chainGrid.GetVirtualMode())
                m_chainGrid.SetItemFormat(r, column, format);
            // The month cells derive from COcCpCell too, but the columns handled here leave out
            // the description column, so their Kind of 99 is kept.
            if (r >= 1)
                if (auto* cell = dynamic_cast<COcCpCell*>(m_chainGrid.GetCell(r, column)))
                    cell->Kind = kind;
        }
        m_chainGrid.SetColumnWidth(column, width);
        m_chainGrid.SetItemText(0, column, heading);
    }
    // What was worked out for the old column order must not be used for the next paint.
    m_stripesValid = false;
    m_chainGrid.Invalidate();
}

// ------------------------------------------------------------ symbol box

namespace {
constexpr COLORREF LoadedBack = RGB(24, 24, 24), LoadedText = RGB(230, 230, 230);
constexpr COLORREF TypedBack = RGB(0, 114, 198), TypedText = RGB(255, 255, 255);

// The brushes are static because Windows paints with the returned handle after the handler has
// ended; a local brush would be destroyed by then.
HBRUSH SymbolBrush(bool loaded)
{
    static CBrush dark(LoadedBack), typed(TypedBack);
    return static_cast<HBRUSH>((loaded ? dark : typed));
}
} // namespace

// The edit field inside the combo box is a window of its own, and its key and colour messages
// carry its handle, so children of the box count as well.
bool COptionsChainView::IsSymbolBoxWindow(HWND window) const
{
    if (m_symbol.GetSafeHwnd() == nullptr || window == nullptr)
        return false;
    return window == m_symbol.GetSafeHwnd() || ::GetParent(window) == m_symbol.GetSafeHwnd();
}

void COptionsChainView::UpdateSymbolBoxColour()
{
    CString base, exchange;
    if (m_global != nullptr)
        m_global->SplitSymbolExchange(m_underlying->Symbol, base, exchange);
    // The box counts as loaded when its text equals the underlying's symbol without the exchange.
    // An empty box, or one being edited, takes the other colours.
    const bool loaded = !GetSymbolText().IsEmpty() && GetSymbolText() == base;
    // Called at every idle pass; without this return the box would be repainted each time.
    if (loaded == SymbolBoxLoaded)
        return;
    SymbolBoxLoaded = loaded;
    if (m_symbol.GetSafeHwnd() != nullptr)
        m_symbol.Invalidate();
}

HBRUSH COptionsChainView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != nullptr && IsSymbolBoxWindow(pWnd->GetSafeHwnd())) {
        // The brush fills the area around the characters, while the device context colours apply
        // to the text and the space right behind it, so both are needed.
        pDC->SetTextColor(SymbolBoxLoaded ? LoadedText : TypedText);
        pDC->SetBkColor(SymbolBoxLoaded ? LoadedBack : TypedBack);
        return SymbolBrush(SymbolBoxLoaded);
    }
    // The labels on the dark background.
    if (pWnd != nullptr && nCtlColor == CTLCOLOR_STATIC
        && (pWnd->GetDlgCtrlID() == IDC_OC_SYMBOL_LABEL || pWnd->GetDlgCtrlID() == IDC_OC_ACCOUNT_LABEL)) {
        static CBrush background(RGB(45, 45, 45));
        pDC->SetTextColor(RGB(230, 230, 230));
        pDC->SetBkColor(RGB(45, 45, 45));
        return static_cast<HBRUSH>(background);
    }
    return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL COptionsChainView::PreTranslateMessage(MSG* pMsg)
{
    // Takes keys sent to the edit field inside the combo box, and not those sent to the box
    // itself.
    if (pMsg->message == WM_KEYDOWN && IsSymbolBoxWindow(pMsg->hwnd) && pMsg->hwnd != m_symbol.GetSafeHwnd()) {
        // Backspace empties the whole box instead of deleting one character; returning TRUE keeps
        // the key from the edit field.
        if (pMsg->wParam == VK_BACK) {
            m_symbol.SetWindowText(CString());
            UpdateSymbolBoxColour();
            return TRUE;
        }
        // Bit 30 is set when the key was already down, so holding Enter loads the symbol once.
        if (pMsg->wParam == VK_RETURN && (pMsg->lParam & 0x40000000) == 0) {
            m_symbol.ShowDropDown(FALSE);
            LoadTypedSymbol();
            return TRUE;
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

// Loads with linking on, so the other windows of the group follow a typed symbol, unlike a dropped
// one.
void COptionsChainView::LoadTypedSymbol()
{
    if (m_frame != nullptr && !GetSymbolText().IsEmpty())
        m_frame->SetSymbol(CString(), false, true);
    UpdateSymbolBoxColour();
}

void COptionsChainView::OnSymbolKillFocus()
{
    // Leaving the box loads like Enter does. If Enter has already loaded the text, SetSymbol finds
    // it unchanged and returns.
    LoadTypedSymbol();
}

LRESULT COptionsChainView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    UpdateSymbolBoxColour();
    UpdateSpreadButtonIcon();
    // MFC does not run the update handlers for controls of a form view by itself. FALSE leaves
    // buttons without a handler enabled.
    UpdateDialogControls(this, FALSE);
    return 0;
}

// ------------------------------------------------------------- hot keys

BOOL COptionsChainView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // A zero lParam means a menu or an accelerator; a control's notification carries its window
    // handle. The hot keys translated by the frame's PreTranslateMessage arrive here.
    if (lParam == 0) {
        if (const CHotKeyTable* table = CHotKeyTable::Instance()) {
            if (table->InPrimaryRange(id)) {
                HandleHotKey(id);
                return TRUE;
            }
            if (table->InSecondaryRange(id)) {
                // The ids of the secondary range lie 2000 above those of the rows, so both ranges
                // lead to the same row.
                HandleHotKey(id - 2000);
                return TRUE;
            }
        }
    }
    // The grid's notification is looked at in passing and still goes on to the base class.
    if (lParam != 0 && reinterpret_cast<HWND>(lParam) == m_chainGrid.GetSafeHwnd())
        OnChainGridMouse(HIWORD(wParam));
    return CFormView::OnCommand(wParam, lParam);
}

// An id without a row, or a row of another kind, does nothing, yet OnCommand still reports the key
// as handled.
void COptionsChainView::HandleHotKey(int id)
{
    const CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(id) : nullptr;
    if (row == nullptr || row->Kind != CHotKeyRow::SpecialKind)
        return;
    // Action 30 needs the focused option, which the view knows; other actions are carried out by
    // the global object on the frame.
    if (row->Action == 30)
        SwitchToFocusWindow();
    else if (m_global != nullptr)
        m_global->ExecuteFrameCommand(row->Action, m_frame);
}
