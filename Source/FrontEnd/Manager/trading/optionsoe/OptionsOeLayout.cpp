// The stacking of the bars, the placing of the three grids and their
// column widths.
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeCells.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {

// Gives a control only its vertical place. LayoutBars keeps the left edge and the size that the
// control already has, so those are not stored here.
struct BarControl {
    UINT Id;
    int Row;     // pixels below the bar's top
    bool Hidden; // kept hidden: it only gives a place
};

// Height is how far the next shown bar is pushed down. It is a fixed figure, not worked out from
// Controls, so a control added on a lower row may need a larger Height too.
struct BarLayout {
    OptionsOeBar Bar;
    int Height;
    std::vector<BarControl> Controls;
};

// The order of the entries is the order of the bars from top to bottom. The table is built once,
// on the first call. The level-one fields marked hidden are still moved with their bar, because
// RegisterToolRects takes its tool tip areas from where they stand.
const std::vector<BarLayout>& Bars()
{
    static const std::vector<BarLayout> bars = {
        {OptionsOeBar::Symbol,
         36,
         {{IDC_OOE_SYM_RADIO, 0, false},
          {IDC_OOE_UNDER_RADIO, 0, false},
          {IDC_OOE_EXPIRATION_LABEL, 0, false},
          {IDC_OOE_STRIKE_LABEL, 0, false},
          {IDC_OOE_CP_LABEL, 0, false},
          {IDC_OOE_HISTORY, 13, false},
          {IDC_OOE_UNDERLYING, 13, false},
          {IDC_OOE_EXPIRATION, 13, false},
          {IDC_OOE_STRIKE, 13, false},
          {IDC_OOE_CALLPUT, 13, false}}},
        {OptionsOeBar::OptionsL1,
         42,
         {{IDC_OOE_OPT_L1_IMAGE, 0, false},  {IDC_OOE_OPT_L1_TICK, 0, true},    {IDC_OOE_OPT_CHANGE, 0, true},
          {IDC_OOE_OPT_PCT_CHANGE, 0, true}, {IDC_OOE_OPT_LOW, 0, true},        {IDC_OOE_OPT_HIGH, 0, true},
          {IDC_OOE_OPT_VOLUME, 0, true},     {IDC_OOE_OPT_BID_SIZE, 21, true},  {IDC_OOE_OPT_BID, 21, true},
          {IDC_OOE_OPT_LAST, 21, true},      {IDC_OOE_OPT_ASK, 21, true},       {IDC_OOE_OPT_ASK_SIZE, 21, true}}},
        {OptionsOeBar::UnderlyingL1,
         42,
         {{IDC_OOE_UND_L1_IMAGE, 0, false},  {IDC_OOE_UND_L1_TICK, 0, true},    {IDC_OOE_UND_CHANGE, 0, true},
          {IDC_OOE_UND_PCT_CHANGE, 0, true}, {IDC_OOE_UND_LOW, 0, true},        {IDC_OOE_UND_HIGH, 0, true},
          {IDC_OOE_UND_VOLUME, 0, true},     {IDC_OOE_UND_BID_SIZE, 21, true},  {IDC_OOE_UND_BID, 21, true},
          {IDC_OOE_UND_LAST, 21, true},      {IDC_OOE_UND_ASK, 21, true},       {IDC_OOE_UND_ASK_SIZE, 21, true}}},
        {OptionsOeBar::Greeks,
         21,
         {{IDC_OOE_GREEK1, 0, false},
          {IDC_OOE_GREEK2, 0, false},
          {IDC_OOE_GREEK3, 0, false},
          {IDC_OOE_GREEK4, 0, false},
          {IDC_OOE_GREEK5, 0, false},
          {IDC_OOE_GREEK6, 0, false},
          {IDC_OOE_GREEK7, 0, false},
          {IDC_OOE_GREEK8, 0, false},
          {IDC_OOE_GREEK9, 0, false}}},
        {OptionsOeBar::OrderEntry,
         72,
         {{IDC_OOE_QTY_LABEL, 0, false},    {IDC_OOE_PRICE_LABEL, 0, false}, {IDC_OOE_BUY, 13, false},
          {IDC_OOE_QTY, 13, false},         {IDC_OOE_QTY_SPIN, 13, false},   {IDC_OOE_PRICE, 13, false},
          {IDC_OOE_SELL, 13, false},        {IDC_OOE_CLEAR, 13, false},      {IDC_OOE_OC_LABEL, 36, false},
          {IDC_OOE_TIF_LABEL, 36, false},   {IDC_OOE_ACCOUNT_LABEL, 36, false}, {IDC_OOE_DEST_LABEL, 36, false},
          {IDC_OOE_DISPLAY_LABEL, 36, false}, {IDC_OOE_OPEN_CLOSE, 49, false}, {IDC_OOE_TIF, 49, false},
          {IDC_OOE_ACCOUNT, 49, false},     {IDC_OOE_DEST, 49, false},       {IDC_OOE_DISPLAY_QTY, 49, false}}},
        {OptionsOeBar::ExpandedOe,
         36,
         {{IDC_OOE_PRICE_TYPE_LABEL, 0, false},
          {IDC_OOE_STOP_LIMIT_LABEL, 0, false},
          {IDC_OOE_SWIPE_LABEL, 0, false},
          {IDC_OOE_CURRENCY_LABEL, 0, false},
          {IDC_OOE_COVERED, 4, false},
          {IDC_OOE_PRICE_TYPE, 13, false},
          {IDC_OOE_STOP_LIMIT, 13, false},
          {IDC_OOE_STOP_LIMIT_SPIN, 13, false},
          {IDC_OOE_SWIPE, 13, false},
          {IDC_OOE_CURRENCY, 13, false},
          {IDC_OOE_AON, 20, false}}},
        {OptionsOeBar::OpenOrders, 22, {{IDC_OOE_OPEN_ORDERS, 0, false}}},
        {OptionsOeBar::Desk, 22, {{IDC_OOE_DESK, 0, false}}},
        {OptionsOeBar::HotButton, 23, {{IDC_OOE_HK0, 0, true}}},
    };
    return bars;
}

} // namespace

// Restacks the bars and then places what depends on their total height. It can be called again at
// any time: rows are counted from the top afresh, and horizontal positions are read back from the
// controls, so repeated calls do not drift.
void COptionsOeView::LayoutBars()
{
    // These two controls and the three grids must have windows before anything is placed. A call
    // that comes too early returns without moving a control.
    if (m_Underlying.GetSafeHwnd() == nullptr || m_Price.GetSafeHwnd() == nullptr)
        return;
    BuildHotButtons();
    for (const CGridCtrl& grid : m_Grids)
        if (grid.GetSafeHwnd() == nullptr)
            return;
    // With only the Symbol and Greeks bars shown, Symbol starts at 3 and adds 36, Greeks starts at
    // 39 and adds 21, and y ends at 60. The grids then begin at 62.
    int y = 3;
    for (const BarLayout& bar : Bars()) {
        // The hot button bar never shows on a manager station.
        const bool on = bar.Bar != OptionsOeBar::HotButton && BarShown(bar.Bar);
        for (const BarControl& control : bar.Controls) {
            // The price box is reached through its member object, while the other controls are
            // looked up by id. An id without a window is skipped and leaves its place empty.
            CWnd* wnd = control.Id == IDC_OOE_PRICE ? static_cast<CWnd*>(&m_Price) : GetDlgItem(control.Id);
            if (wnd == nullptr)
                continue;
            wnd->ShowWindow(on && !control.Hidden ? SW_SHOW : SW_HIDE);
            // The controls of a bar that is off are hidden but keep their old position, and y does
            // not advance, so the bars below close the gap.
            if (!on)
                continue;
            CRect rect;
            // GetWindowRect answers in screen coordinates while MoveWindow on a child expects the
            // parent's client coordinates, hence the conversion in between.
            wnd->GetWindowRect(&rect);
            ScreenToClient(&rect);
            wnd->MoveWindow(rect.left, y + control.Row, rect.Width(), rect.Height());
        }
        if (on)
            y += bar.Height;
    }
    // The two side grids and the exchange grid share the same area, so at most one of the two
    // arrangements is shown. Without the level two bar all three are hidden, though LayoutGrids
    // still sizes them.
    const bool exchangeView = m_Frame != nullptr && m_Frame->ExchangeView;
    m_Grids[BidGrid].ShowWindow(m_Level2Bar && !exchangeView ? SW_SHOW : SW_HIDE);
    m_Grids[AskGrid].ShowWindow(m_Level2Bar && !exchangeView ? SW_SHOW : SW_HIDE);
    m_Grids[ExchGrid].ShowWindow(m_Level2Bar && exchangeView ? SW_SHOW : SW_HIDE);
    // Must be set before LayoutGrids, which reads it for the top and the height of the grids.
    m_GridTop = y + 2;
    LayoutGreeksBar();
    LayoutGrids();
    // Comes after the controls have been moved, since it copies their current rectangles. Called
    // earlier, it would leave the tips at the old places.
    RegisterToolRects();
    m_BackPainted = false;
    Invalidate(TRUE);
}

// Splits the area below m_GridTop between the side grids and gives the exchange grid the whole of
// it. A window shorter than the bars yields height 0 instead of a negative one.
void COptionsOeView::LayoutGrids()
{
    for (const CGridCtrl& grid : m_Grids)
        if (grid.GetSafeHwnd() == nullptr)
            return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = std::max(0, client.Height() - m_GridTop);
    // With the scroll setting on, the dividing line moves left by half a scroll bar, so the ask
    // grid ends up about one scroll bar wider. For a width of 400 and a 17 pixel bar, half is 8:
    // the bid grid covers 0 to 191 and the ask grid 193 to 400, with a gap of 2.
    const int half = Settings.ShowScroll ? GetSystemMetrics(SM_CXVSCROLL) / 2 : 0;
    m_Grids[BidGrid].MoveWindow(0, m_GridTop, std::max(0, width / 2 - half - 1), height);
    m_Grids[AskGrid].MoveWindow(width / 2 - half + 1, m_GridTop, std::max(0, width / 2 + half - 1), height);
    m_Grids[ExchGrid].MoveWindow(0, m_GridTop, width, height);
    AutoSizeColumns(false);
}

// Sets widths only when the setting asks for it or `force` is true. Otherwise the present widths
// stay, but the first and last visible columns are still worked out again.
void COptionsOeView::AutoSizeColumns(bool force)
{
    if (Settings.AutosizeCols == 0 && !force) {
        UpdateColumnRanges();
        return;
    }
    // The exchange grid: its width shared by its visible columns, the
    // exchange column taking the remainder. A set without a visible column
    // is left as it is.
    CGridCtrl& exch = m_Grids[ExchGrid];
    if (exch.GetSafeHwnd() != nullptr) {
        int visible = 0;
        for (const CQelColumn& column : m_Columns[ExchGrid])
            if (column.Width > 0)
                ++visible;
        if (visible > 0) {
            CRect rect;
            exch.GetClientRect(&rect);
            // For 305 pixels and six visible columns, each gets 50 and the remainder of 5 goes to
            // the column with Id 0, which becomes 55. The widths then add up to the grid exactly.
            const int each = rect.Width() / visible;
            const int rest = rect.Width() % visible;
            for (const CQelColumn& column : m_Columns[ExchGrid]) {
                const int index = column.Id >= 0 && column.Id < 6 ? ColumnIndex(ExchGrid, column.Id) : -1;
                if (index >= 0 && column.Width > 0)
                    exch.SetColumnWidth(index, each + (column.Id == 0 ? rest : 0));
            }
        }
    }
    // The side grids: each column its measure, the last one shown filling
    // the grid; a column that would start beyond the edge gets none.
    // Measured in the font the cells are drawn in.
    CClientDC dc(&m_Grids[BidGrid]);
    // The old font has to be put back before the device context goes away, which happens below
    // once the last text has been measured.
    CFont* oldFont = m_GridFont != nullptr ? dc.SelectObject(m_GridFont.get()) : nullptr;
    auto measure = [&](const CString& text) { return dc.GetTextExtent(text).cx; };
    // The sample texts are lower limits, so an empty montage still gets usable columns. The maxima
    // are kept outside the loop over the sides, so both grids end up with the same measured
    // widths.
    int name = measure(_T("ABCD")), price = measure(_T("23.45")), size = measure(_T("1000"));
    int volume = measure(_T("10000")), broker = name;
    int time = measure(Settings.ShowSeconds ? _T("12:34:56") : _T("12:34"));
    for (Grid grid : {BidGrid, AskGrid}) {
        const auto side = grid == BidGrid ? COptionsOeMontage::Bid : COptionsOeMontage::Ask;
        // The rows measured are the merged ones when aggregation is on, matching what LayoutRows
        // returns. Without a frame the list is empty and the samples alone decide.
        const auto& rows = m_Frame != nullptr ? (m_Frame->Montage.Aggregating() ? m_Frame->Montage.Aggregated(side)
                                                                               : m_Frame->Montage.Rows(side))
                                              : COptionsOeMontage::RowList();
        // The rows that fit below the header rows, and one more.
        CGridCtrl& ctrl = m_Grids[grid];
        CRect rect;
        ctrl.GetClientRect(&rect);
        int body = rect.Height();
        for (int fixed = 0; fixed < ctrl.GetFixedRowCount() && fixed < ctrl.GetRowCount(); ++fixed)
            body -= ctrl.GetRowHeight(fixed);
        const int rowHeight = ctrl.GetDefCellHeight();
        // Only rows that can be seen are measured, which bounds the work for a deep book. With a
        // body of 200 pixels and rows of 18, 11 fit and 12 are measured. A negative body is raised
        // to 0 before the cast, as it would otherwise become a huge unsigned count.
        const size_t fit = (rowHeight > 0 ? static_cast<size_t>(std::max(0, body / rowHeight)) : 0) + 1;
        const CGlobal* global = Global();
        for (size_t i = 0; i < rows.size() && i < fit; ++i) {
            const COptionsOeBidAskRow& row = *rows[i];
            name = std::max(name, measure(MontageNameText(row)));
            broker = std::max(broker, measure(row.BrokerName));
            price = std::max(price, measure(row.PriceText));
            size = std::max(size, measure(row.SizeText));
            time = std::max(time, measure(MontageTimeText(row.Time, Settings.ShowSeconds)));
            if (global != nullptr)
                volume = std::max(volume, measure(global->FormatVolume(static_cast<UINT>(std::max(row.Volume, 0)))));
        }
    }
    const int padding = 2 * measure(_T("  "));
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
    // Indexed by column Id, not by position in the grid. Slot 4 is 0 because that column is kept
    // closed in the side grids. A new column Id needs a slot here and a wider range check in the
    // loop below.
    const int widths[7] = {name + padding, price + padding, size + padding, time + padding, 0,
                           volume + padding, broker + padding};
    for (Grid grid : {BidGrid, AskGrid}) {
        CGridCtrl& ctrl = m_Grids[grid];
        if (ctrl.GetSafeHwnd() == nullptr || ctrl.GetColumnCount() == 0)
            continue;
        CRect rect;
        ctrl.GetClientRect(&rect);
        if (ColumnIndex(grid, 4) >= 0)
            ctrl.SetColumnWidth(ColumnIndex(grid, 4), 0);
        // Walks the columns in their configured order. `sum` is where the next column would start,
        // and `last` is the grid index of the latest one given a width.
        int sum = 0, last = -1;
        for (const CQelColumn& column : m_Columns[grid]) {
            if (column.Id < 0 || column.Id > 6 || column.Id == 4 || column.Width <= 0)
                continue;
            const int index = ColumnIndex(grid, column.Id);
            if (index < 0)
                continue;
            // In a grid 150 wide with measures 60, 60, 50 and 40, the third column starts at 120
            // and is kept. The fourth would start at 170 and is closed.
            if (sum > rect.Width()) {
                ctrl.SetColumnWidth(index, 0);
                continue;
            }
            ctrl.SetColumnWidth(index, widths[column.Id]);
            sum += widths[column.Id];
            last = index;
        }
        // The difference can go either way. In the example above the third column shrinks from 50
        // to 50 + 150 - 170 = 30, while columns adding up to only 110 would let the last one grow
        // by 40.
        if (last >= 0)
            ctrl.SetColumnWidth(last, std::max(0, ctrl.GetColumnWidth(last) + rect.Width() - sum));
        ctrl.ResetScrollBars();
    }
    // The range is derived from the widths just set, so it has to be refreshed after them.
    UpdateColumnRanges();
}

// A hidden header stays in the grid as row 0 with height 0, so the row numbers of the data do not
// shift when the setting changes.
void COptionsOeView::ApplyHeaderHeights()
{
    for (CGridCtrl& grid : m_Grids) {
        if (grid.GetSafeHwnd() == nullptr || grid.GetRowCount() == 0)
            continue;
        if (Settings.ShowHeader) {
            // The header is sized from the first row below it: 18 pixels there give 25, the
            // fraction being cut off. A grid holding nothing but its header has no such row and
            // keeps its height.
            if (grid.GetRowCount() > 1)
                grid.SetRowHeight(0, static_cast<int>(1.44 * grid.GetRowHeight(1)));
        } else {
            grid.SetRowHeight(0, 0);
        }
        grid.ResetScrollBars();
        grid.Invalidate();
    }
}

// Records the outermost columns with a width above 0 for each grid. Columns between them may still
// be closed. A grid with no window or no open column has -1 in both, so readers must check for
// that.
void COptionsOeView::UpdateColumnRanges()
{
    for (int g = 0; g < 3; ++g) {
        m_FirstColumn[g] = m_LastColumn[g] = -1;
        CGridCtrl& grid = m_Grids[g];
        if (grid.GetSafeHwnd() == nullptr)
            continue;
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            if (grid.GetColumnWidth(c) > 0) {
                if (m_FirstColumn[g] < 0)
                    m_FirstColumn[g] = c;
                m_LastColumn[g] = c;
            }
    }
}

// ------------------------------------------------------------ tool tips

const std::array<UINT, 20>& COptionsOeView::LevelOneFields()
{
    // Ten fields for the option and the same ten for the underlying. Bars() marks each of them
    // hidden: they serve as rectangles, and their ids double as tool ids in RegisterToolRects.
    static const std::array<UINT, 20> fields = {
        IDC_OOE_OPT_CHANGE,   IDC_OOE_OPT_PCT_CHANGE, IDC_OOE_OPT_LOW,  IDC_OOE_OPT_HIGH,     IDC_OOE_OPT_VOLUME,
        IDC_OOE_OPT_BID_SIZE, IDC_OOE_OPT_BID,        IDC_OOE_OPT_LAST, IDC_OOE_OPT_ASK,      IDC_OOE_OPT_ASK_SIZE,
        IDC_OOE_UND_CHANGE,   IDC_OOE_UND_PCT_CHANGE, IDC_OOE_UND_LOW,  IDC_OOE_UND_HIGH,     IDC_OOE_UND_VOLUME,
        IDC_OOE_UND_BID_SIZE, IDC_OOE_UND_BID,        IDC_OOE_UND_LAST, IDC_OOE_UND_ASK,      IDC_OOE_UND_ASK_SIZE};
    return fields;
}

// Has to run before RegisterToolRects can do anything, because that method returns while the tip
// window does not exist. A second call hides the fields again but keeps the tip already created.
void COptionsOeView::SetupToolTips()
{
    for (UINT id : LevelOneFields())
        if (CWnd* field = GetDlgItem(id))
            field->ShowWindow(SW_HIDE);
    if (m_ToolTip.GetSafeHwnd() == nullptr)
        m_ToolTip.Create(this);
}

void COptionsOeView::RegisterToolRects()
{
    if (m_ToolTip.GetSafeHwnd() == nullptr)
        return;
    for (UINT id : LevelOneFields()) {
        CWnd* field = GetDlgItem(id);
        if (field == nullptr)
            continue;
        CRect rect;
        field->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The old tool with this id is taken out first, so a new layout replaces its rectangle
        // instead of adding a second tool.
        m_ToolTip.DelTool(this, id);
        // The callback value stores no text here. The tip control asks for it through a
        // notification when the tip is about to show, so the text can follow the data.
        m_ToolTip.AddTool(this, LPSTR_TEXTCALLBACK, &rect, id);
    }
}

// Switches the tips of the view, the price box, the level-one areas and the frame's status bar
// together. Those without a window yet are skipped, so a call made before they exist has to be
// repeated later.
void COptionsOeView::ApplyToolTips(bool on)
{
    EnableToolTips(on);
    if (m_Price.GetSafeHwnd() != nullptr)
        m_Price.EnableToolTips(on);
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.Activate(on);
    if (m_Frame != nullptr && m_Frame->StatusBarDlg.m_ToolTip.GetSafeHwnd() != nullptr)
        m_Frame->StatusBarDlg.m_ToolTip.Activate(on);
}

// Sees mouse messages before the child windows do. A right press counts only on the view itself or
// on a grid, but moves and releases are taken from any child, so a drag can go on while the
// pointer crosses other controls. A message that OnRightButton accepts ends here.
BOOL COptionsOeView::PreTranslateMessage(MSG* pMsg)
{
    if (m_ToolTip.GetSafeHwnd() != nullptr && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        m_ToolTip.RelayEvent(pMsg);
    // The right button: the context menu or a drag of the window.
    if ((pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_RBUTTONUP || pMsg->message == WM_MOUSEMOVE)
        && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))
        && (pMsg->message != WM_RBUTTONDOWN || pMsg->hwnd == m_hWnd || pMsg->hwnd == m_Grids[BidGrid].GetSafeHwnd()
            || pMsg->hwnd == m_Grids[AskGrid].GetSafeHwnd() || pMsg->hwnd == m_Grids[ExchGrid].GetSafeHwnd())
        && OnRightButton(*pMsg))
        return TRUE;
    // A left press in a montage grid fills the form from its row.
    if (pMsg->message == WM_LBUTTONDOWN)
        for (Grid grid : {BidGrid, AskGrid, ExchGrid})
            if (m_Grids[grid].GetSafeHwnd() != nullptr && pMsg->hwnd == m_Grids[grid].GetSafeHwnd()) {
                // The halves of lParam are signed: with the mouse captured, a point left of the
                // window arrives as 0xFFFF and must be read as -1, not 65535.
                const CPoint point(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
                if (grid == ExchGrid)
                    OnExchangeGridLButtonDown(point);
                else
                    OnMontageLButtonDown(grid, point);
                // Leaves the loop but does not consume the message. The press goes on to the base
                // class, so the grid still receives its click.
                break;
            }
    return CFormView::PreTranslateMessage(pMsg);
}
