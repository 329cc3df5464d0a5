// The ladder view's layout: the first placing of the controls by layout,
// then on every resize and bar toggle the position bar along the bottom,
// the order entry bar above it and the grids filling what is left. Only
// vertical positions change; every control keeps the x position, width and
// height the form gives it.
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/trading/ladder/DomeCells.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "Platform/Gui/UxTheme.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {

// The position bar's two rows: fields, then the labels beside them.
constexpr UINT BoughtFields[] = {IDC_DOME_POS_BOT, IDC_DOME_POS_BOT_AVG, IDC_DOME_POS};
// Each label array runs parallel to its field array: LayoutPositionBar pairs entry i with entry i
// and counts to a fixed 3. An entry added or reordered in one array must be matched in the other
// and in those loops.
constexpr UINT BoughtLabels[] = {IDC_DOME_BOT_LABEL, IDC_DOME_BOT_AT_LABEL, IDC_DOME_POS_LABEL};
constexpr UINT SoldFields[] = {IDC_DOME_POS_SLD, IDC_DOME_POS_SLD_AVG, IDC_DOME_POS_PNL};
constexpr UINT SoldLabels[] = {IDC_DOME_SLD_LABEL, IDC_DOME_SLD_AT_LABEL, IDC_DOME_PNL_LABEL};

using BarField = CDomeView::BarField;
// A label of 0 means that the field has none and is skipped when labels are shown or placed. Both
// rows must keep eight entries, because LayoutOrderEntryBar walks them with a fixed count of 8.
constexpr BarField UpperRow[] = {{IDC_DOME_QTY, IDC_DOME_QTY_LABEL},     {IDC_DOME_QTY_SPIN, 0},
                                 {IDC_DOME_QTY_PAD, 0},                  {IDC_DOME_PRICE, IDC_DOME_PRICE_LABEL},
                                 {IDC_DOME_PRICE_PLACE, 0},              {IDC_DOME_PRICE_PAD, 0},
                                 {IDC_DOME_ACCOUNT, IDC_DOME_ACCOUNT_LABEL}, {IDC_DOME_DEST, IDC_DOME_DEST_LABEL}};
constexpr BarField LowerRow[] = {{IDC_DOME_PRICE_TYPE, IDC_DOME_PRICE_TYPE_LABEL},
                                 {IDC_DOME_STOP_LIMIT, IDC_DOME_STOP_LIMIT_LABEL},
                                 {IDC_DOME_STOP_LIMIT_SPIN, 0},
                                 {IDC_DOME_STOP_LIMIT_PAD, 0},
                                 {IDC_DOME_TIF, IDC_DOME_TIF_LABEL},
                                 {IDC_DOME_CURRENCY, IDC_DOME_CURRENCY_LABEL},
                                 {IDC_DOME_BUY, 0},
                                 {IDC_DOME_SELL, 0}};
// The position in this table is the button's index in m_QtyButtons: entry i shows Qty[i], and
// Selected holds the same i.
constexpr UINT QtyButtonIds[6] = {IDC_DOME_QTY_BUTTON1, IDC_DOME_QTY_BUTTON2, IDC_DOME_QTY_BUTTON3,
                                  IDC_DOME_QTY_BUTTON4, IDC_DOME_QTY_BUTTON5, IDC_DOME_QTY_BUTTON6};

} // namespace

// Gives a control's rectangle in the view's client coordinates, converted from the screen
// coordinates of GetWindowRect. A control that does not exist yields an empty rectangle, so its
// top and height both read as 0.
CRect CDomeView::ChildRect(UINT id) const
{
    CRect rect;
    if (CWnd* control = GetDlgItem(static_cast<int>(id))) {
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

// Moves a control vertically by reading back its own left edge; the zero width and height are
// ignored because of SWP_NOSIZE. A control already at the right height is left alone, which spares
// a needless window move on each relayout.
void CDomeView::MoveChildTop(UINT id, int top)
{
    CWnd* control = GetDlgItem(static_cast<int>(id));
    if (control == nullptr)
        return;
    const CRect rect = ChildRect(id);
    if (rect.top != top)
        control->SetWindowPos(nullptr, rect.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDomeView::ShowChild(UINT id, bool show)
{
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// A combo box's window is its closed box, so every control's rectangle is
// its height in the row.
int CDomeView::ChildHeight(UINT id) const
{
    return ChildRect(id).Height();
}

// Meant to run once on the form's original positions. The one-pixel moves are relative to where
// the buttons stand now, so every further call would shift them up by another pixel.
void CDomeView::InitLayout()
{
    // Both sets of grids exist on the form and the mode decides which one stays visible. The book
    // mode also hides the ladder's scroll and recenter buttons and all six quantity buttons.
    if (m_PriceLadderMode) {
        for (UINT id : {IDC_DOME_BID_GRID, IDC_DOME_ASK_GRID})
            ShowChild(id, false);
        for (UINT id : {IDC_DOME_QTY_BUTTON1, IDC_DOME_QTY_BUTTON2})
            MoveChildTop(id, ChildRect(id).top - 1);
    } else {
        for (UINT id : {IDC_DOME_LADDER_GRID, IDC_DOME_SCROLL_UP, IDC_DOME_SCROLL_DOWN, IDC_DOME_RECENTER})
            ShowChild(id, false);
        for (UINT id : QtyButtonIds)
            ShowChild(id, false);
    }
    for (UINT id : {IDC_DOME_CXL_BUYS, IDC_DOME_CXL_SELLS, IDC_DOME_COVER_POS})
        MoveChildTop(id, ChildRect(id).top - 1);
    if (!m_PriceLadderMode) {
        // "Cxl All" takes the place of the scroll-up button; the others keep
        // their spacing below it.
        const int dy = ChildRect(IDC_DOME_CXL_ALL).top - ChildRect(IDC_DOME_SCROLL_UP).top;
        for (UINT id : {IDC_DOME_CXL_ALL, IDC_DOME_CXL_BUYS, IDC_DOME_CXL_SELLS, IDC_DOME_COVER_POS})
            MoveChildTop(id, ChildRect(id).top - dy);
    }
    const CGlobal* global = Global();
    // Without the global settings the text tips are on.
    const bool tips = global == nullptr || global->Settings.LevelTwoTextTips;
    // Right-aligned, vertically centred, one line, no prefix, end ellipsis.
    constexpr DWORD CellFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    for (CGridCtrl* grid : {&m_LadderGrid, &m_BidGrid, &m_AskGrid}) {
        if (grid->GetSafeHwnd() == nullptr)
            continue;
        grid->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
        grid->ClearSelectionAndMark();
        grid->SetEditable(FALSE);
        grid->EnableSelection(FALSE);
        grid->EnableColumnHide(FALSE);
        grid->EnableHiddenColUnhide(FALSE);
        grid->SetHandleTabKey(FALSE);
        // The ladder scrolls by its own buttons; the ask grid shows its
        // scroll bar by the ShowScroll option.
        grid->SetShowScrollBars(grid == &m_AskGrid && m_ShowScroll);
        grid->SetMouseWheel(grid == &m_AskGrid && m_ShowScroll);
        grid->EnableTitleTips(tips);
        grid->SetHeightMulti(1.1);
        grid->SetCompareFunction(ComparePriceCells);
        grid->SetGridLineColor(m_SkinGridLines);
        const bool ladder = grid == &m_LadderGrid;
        struct Default {
            BOOL fixedRow, fixedCol;
        };
        // The grid has four default cells: header row, header column, the corner where they meet,
        // and the normal cells. Setting the colours here covers every cell that has none of its
        // own.
        for (const Default d : {Default{TRUE, FALSE}, Default{FALSE, TRUE}, Default{TRUE, TRUE}, Default{FALSE, FALSE}})
            if (CGridCellBase* cell = grid->GetDefaultCell(d.fixedRow, d.fixedCol)) {
                const bool normal = !d.fixedRow && !d.fixedCol;
                cell->SetBackClr(ladder && normal ? m_SkinGridBack1 : 0x181818);
                // The book's normal cells keep the grid's text colour.
                if (!normal)
                    cell->SetTextClr(0xE6E6E6);
                else if (ladder)
                    cell->SetTextClr(m_SkinGridText);
                // The book grids get this format in headers and cells alike, while the ladder's
                // header cells keep the format they had.
                if (normal || !ladder)
                    cell->SetFormat(CellFormat);
            }
        grid->SetBkColor(ladder ? m_SkinGridBack1 : 0x181818);
        // The condition groups as (ladder || m_ShowGrid), so the ladder has its lines whatever the
        // option says and the book grids follow m_ShowGrid.
        grid->SetGridLines(ladder || m_ShowGrid ? 3 : 0);
    }
    if (m_LadderGrid.GetSafeHwnd() != nullptr) {
        m_LadderGrid.SetFocusHoverCell(TRUE);
        m_LadderGrid.SetColumnDrag(TRUE);
    }
    for (CGridCtrl* grid : {&m_BidGrid, &m_AskGrid})
        if (grid->GetSafeHwnd() != nullptr)
            grid->SetFrameFocusCell(FALSE);
    HideHeaderLabels();
    // A COLORREF holds blue in the high byte and red in the low one: 0xFEB858 is red 88, green
    // 184, blue 254, a light blue, and 0x4848FF below is a red.
    m_BuyButton.m_crBkgrnd = m_CxlBuysButton.m_crBkgrnd = 0xFEB858;
    m_SellButton.m_crBkgrnd = m_CxlSellsButton.m_crBkgrnd = 0x4848FF;
    SetMoveButtonIcons(*this, IDC_DOME_SCROLL_UP, IDC_DOME_SCROLL_DOWN);
    if (global != nullptr)
        m_SymbolCombo.SetAutoComplete(global->Settings.SymAutoComplete);
}

// Checks a sample of the form's controls before any arithmetic is done. With a control missing,
// ChildRect would return zeros and the rest would be placed against the top of the view.
bool CDomeView::CanLayOut() const
{
    for (UINT id : {IDC_DOME_LADDER_GRID, IDC_DOME_TREE, IDC_DOME_SCROLL_UP, IDC_DOME_BID_GRID, IDC_DOME_ASK_GRID,
                    IDC_DOME_HK1, IDC_DOME_QTY, IDC_DOME_POS})
        if (GetDlgItem(static_cast<int>(id)) == nullptr)
            return false;
    return true;
}

// The order runs from the bottom up and must stay so. The order entry bar stands on the position
// bar's line, and the grids end at the topmost visible line, so each step reads positions the one
// before has just set. ExtendLadderDown comes after LayoutGrids, when the ladder has its new
// height.
void CDomeView::RelayoutView()
{
    if (GetSafeHwnd() == nullptr || !CanLayOut())
        return;
    LayoutPositionBar();
    LayoutOrderEntryBar();
    LayoutGrids();
    LayoutHkButtons();
    if (m_PriceLadderMode)
        ExtendLadderDown();
    Invalidate();
    UpdateWindow();
}

void CDomeView::LayoutPositionBar()
{
    for (const UINT* row : {BoughtFields, BoughtLabels, SoldFields, SoldLabels})
        for (int i = 0; i < 3; ++i)
            ShowChild(row[i], m_ShowPosBar);
    ShowChild(IDC_DOME_POS_LINE, m_ShowPosBar);
    // A hidden bar keeps its old positions, so its line is out of date. Code that reads
    // IDC_DOME_POS_LINE must test m_ShowPosBar first, as GridBottomLimit does.
    if (!m_ShowPosBar)
        return;
    CRect client;
    GetClientRect(&client);
    // Rows are stacked upwards from the client's bottom edge. With a bottom of 600 and fields 20
    // high, the sold row starts at 577, the bought row at 554 and the separator line at 548.
    // Labels sit 3 pixels lower than their fields, here at 580 and 557.
    const int soldTop = client.bottom - 3 - ChildHeight(SoldFields[0]);
    const int boughtTop = soldTop - 3 - ChildHeight(BoughtFields[0]);
    for (int i = 0; i < 3; ++i) {
        MoveChildTop(SoldFields[i], soldTop);
        MoveChildTop(SoldLabels[i], soldTop + 3);
        MoveChildTop(BoughtFields[i], boughtTop);
        MoveChildTop(BoughtLabels[i], boughtTop + 3);
    }
    MoveChildTop(IDC_DOME_POS_LINE, boughtTop - 6);
}

// Aligns the lower edges of a row's fields at bottom, puts each label directly above its field and
// returns the top of the highest label, or bottom if the row has none. With bottom 544, a field 20
// high starts at 524 and a label 13 high at 511, which is returned.
int CDomeView::LayoutBarRow(const BarField* row, int count, int bottom)
{
    int labelTop = bottom;
    for (int i = 0; i < count; ++i) {
        const int top = bottom - ChildHeight(row[i].Field);
        // Without visual themes the price box sits one pixel lower.
        const int shift = row[i].Field == IDC_DOME_PRICE && !IsThemeActive() ? 1 : 0;
        MoveChildTop(row[i].Field, top + shift);
        if (row[i].Label != 0) {
            // Measured from the unshifted top, so the price label stays in line with its
            // neighbours even when the price box is moved down a pixel.
            const int label = top - ChildHeight(row[i].Label);
            MoveChildTop(row[i].Label, label);
            labelTop = std::min(labelTop, label);
        }
    }
    return labelTop;
}

void CDomeView::LayoutOrderEntryBar()
{
    for (const auto* row : {UpperRow, LowerRow})
        for (int i = 0; i < 8; ++i) {
            // The form's price placeholder stays hidden.
            if (row[i].Field != IDC_DOME_PRICE_PLACE)
                ShowChild(row[i].Field, m_ShowOeBar);
            if (row[i].Label != 0)
                ShowChild(row[i].Label, m_ShowOeBar);
        }
    ShowChild(IDC_DOME_OE_LINE, m_ShowOeBar);
    if (!m_ShowOeBar)
        return;
    CRect client;
    GetClientRect(&client);
    // When the position bar is hidden, the entry bar takes its place at the bottom of the client
    // area.
    const int base = m_ShowPosBar ? ChildRect(IDC_DOME_POS_LINE).top : client.bottom - 1;
    // The lower row goes first because the upper one stands on its labels. With a base of 548,
    // fields 20 and labels 13 high, the lower labels start at 511, the upper row ends at 507 with
    // labels at 474, and the line lands at 468.
    const int lowerLabels = LayoutBarRow(LowerRow, 8, base - 4);
    const int upperLabels = LayoutBarRow(UpperRow, 8, lowerLabels - 4);
    MoveChildTop(IDC_DOME_OE_LINE, upperLabels - 6);
}

// The order entry bar is tested first because it lies above the position bar when both are shown.
// The result is current only after both bars have been laid out in the same pass.
int CDomeView::GridBottomLimit() const
{
    if (m_ShowOeBar)
        return ChildRect(IDC_DOME_OE_LINE).top;
    if (m_ShowPosBar)
        return ChildRect(IDC_DOME_POS_LINE).top;
    CRect client;
    GetClientRect(&client);
    return client.bottom - 1;
}

void CDomeView::LayoutGrids()
{
    CRect client;
    GetClientRect(&client);
    const int bottom = GridBottomLimit() - 4;
    // Stretches a grid from its present top down to the common bottom. Sizes are held at zero or
    // more, since a very small window would otherwise give negative ones. The cast to int gives
    // std::max two arguments of one type.
    const auto reach = [&](CWnd& grid, int left, int width) {
        CRect rect;
        grid.GetWindowRect(&rect);
        ScreenToClient(&rect);
        grid.MoveWindow(left, rect.top, std::max(0, width), std::max(0, bottom - static_cast<int>(rect.top)));
    };
    if (m_PriceLadderMode) {
        const CRect rect = ChildRect(IDC_DOME_LADDER_GRID);
        reach(m_LadderGrid, rect.left, client.right - rect.left);
    } else {
        const int left = ChildRect(IDC_DOME_BID_GRID).left;
        const int s = m_ShowScroll ? ::GetSystemMetrics(SM_CXVSCROLL) / 2 : 0;
        // The ask grid is made wider by 2 * s to make up for its scroll bar. With left 100,
        // client.right 500 and a 17-pixel bar, s is 8 and w is 199: the bid grid spans 100 to 290
        // and the ask grid 292 to 498, leaving about 190 pixels of cells on each side.
        const int w = (client.right - left - 2) / 2;
        reach(m_BidGrid, left, w - s - 1);
        reach(m_AskGrid, left + w - s + 1, w + s - 1);
        // Runs after both grids have their new widths.
        AutoSizeBookColumns(false);
    }
    // The tree is stretched to the client's right edge and keeps its place and height.
    if (CWnd* tree = GetDlgItem(IDC_DOME_TREE)) {
        const CRect rect = ChildRect(IDC_DOME_TREE);
        tree->SetWindowPos(nullptr, 0, 0, std::max(0, static_cast<int>(client.right - rect.left)), rect.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CDomeView::OnToggleOeBar()
{
    m_ShowOeBar = !m_ShowOeBar;
    RelayoutView();
}

void CDomeView::OnTogglePosBar()
{
    m_ShowPosBar = !m_ShowPosBar;
    RelayoutView();
}

void CDomeView::OnUpdateOeBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_ShowOeBar);
}

void CDomeView::OnUpdatePosBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_ShowPosBar);
}

// Writes the stored quantities and the selection to the buttons. BM_SETCHECK sends no click
// notification, so this does not come back through OnQtyButton. If Selected matches no index,
// every button ends up unchecked.
void CDomeView::ShowQtyButtonTexts()
{
    for (int i = 0; i < 6; ++i)
        if (CWnd* button = GetDlgItem(static_cast<int>(QtyButtonIds[i]))) {
            CString text;
            text.Format(_T("%d"), m_QtyButtons.Qty[i]);
            button->SetWindowText(text);
            ::SendMessage(button->GetSafeHwnd(), BM_SETCHECK, i == m_QtyButtons.Selected ? BST_CHECKED : BST_UNCHECKED,
                          0);
        }
}

// The reverse of ShowQtyButtonTexts for the selection: the first checked button wins, and with
// none checked the stored selection stays as it was.
void CDomeView::ReadQtyButtonSelection()
{
    for (int i = 0; i < 6; ++i)
        if (CWnd* button = GetDlgItem(static_cast<int>(QtyButtonIds[i])))
            if (::SendMessage(button->GetSafeHwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED) {
                m_QtyButtons.Selected = i;
                return;
            }
}

void CDomeView::OnQtyButton(UINT id)
{
    for (int i = 0; i < 6; ++i)
        if (QtyButtonIds[i] == id) {
            m_QtyButtons.Selected = i;
            ShowDefaultQuantity();
        }
}

void CDomeView::ResetPositionBar()
{
    const CGlobal* global = Global();
    const auto show = [this](UINT id, const CString& text) {
        if (CWnd* edit = GetDlgItem(static_cast<int>(id)))
            edit->SetWindowText(text);
    };
    for (UINT id : {IDC_DOME_POS_BOT, IDC_DOME_POS_SLD, IDC_DOME_POS})
        show(id, _T("0"));
    CString pnl;
    // The star takes the number of decimals from the argument list, giving "0.00" or "0". The
    // value must be written 0.0, since %f reads a double.
    pnl.Format(_T("%.*f"), global == nullptr || global->Settings.Decimals ? 2 : 0, 0.0);
    show(IDC_DOME_POS_PNL, pnl);
    const int decimals = global != nullptr ? global->Settings.Precision : 2;
    for (UINT id : {IDC_DOME_POS_BOT_AVG, IDC_DOME_POS_SLD_AVG})
        show(id, global != nullptr ? global->FormatFixed(0, decimals) : CString(_T("0")));
}

void CDomeView::ClearHeaderLabels()
{
    // The remembered size changes are cleared together with the texts, and the view is then
    // repainted at once, which runs ColourHeaderLabels through OnPaint.
    m_BidSizeChange = m_AskSizeChange = 0;
    for (CQelStatic& label : m_HeaderLabel)
        if (label.GetSafeHwnd() != nullptr)
            label.SetWindowText(CString());
    Invalidate();
    UpdateWindow();
}
