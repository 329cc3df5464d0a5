/*
 * Shows the algo window's quote row as a single list item and turns clicks on its cells into
 * entries in the order form. Create binds the list, then BuildColumns fills it and sets
 * m_columnsReady, which the width, save and refresh methods test before they touch a column. The
 * row itself belongs to the frame: news, alerts and highlight ticks change it there and only mark
 * the bar dirty, and a later Refresh writes the texts.
 */
#include "FrontEnd/Manager/algo/orderwindow/AlgoQuoteBar.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"


BEGIN_MESSAGE_MAP(CAlgoQuoteBar, CDialogBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_RELAYOUT, &CAlgoQuoteBar::OnRelayout)
END_MESSAGE_MAP()

namespace {

// The columns' alignments; the titles are the quote bars' common ones.
constexpr int Align[CAlgoQuoteBar::ColumnCount] = {
    LVCFMT_LEFT,  LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_CENTER, LVCFMT_RIGHT,
    LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_LEFT,   LVCFMT_RIGHT,
    LVCFMT_LEFT,  LVCFMT_LEFT,  LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT,  LVCFMT_RIGHT,
    LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT,
};
// One past the last data column, so the loops that stop at ColumnCount never write a text into the
// filler or save its width.
constexpr int Filler = CAlgoQuoteBar::ColumnCount;
constexpr COLORREF Background = RGB(24, 24, 24);
constexpr COLORREF Text = RGB(230, 230, 230);

} // namespace

std::array<int, CAlgoQuoteBar::ColumnCount> CAlgoQuoteBar::DefaultWidths(int clientWidth, int edge)
{
    std::array<int, ColumnCount> widths = {};
    const int usable = std::max(0, clientWidth - 2 * edge);
    // With a client width of 608 and an edge of 2, usable is 604 and w is 100, remainder 4. The
    // widths are then 100, 104, 96, 99, 99 and 104, together 602, two pixels less than usable.
    const int w = usable / 6;
    widths[0] = w;
    widths[1] = w + 4;
    widths[2] = w - 4;
    widths[3] = w - 1;
    widths[4] = w - 1;
    widths[8] = w + usable % 6;
    return widths;
}

CString CAlgoQuoteBar::CellText(int column, const CSwRow& row, const CGlobal& global)
{
    if (row.Quote == nullptr || row.Symbol.IsEmpty())
        return CString();
    return QuoteRowCellText(column, row, global);
}

BOOL CAlgoQuoteBar::Create(CAlgoFrame* frame, UINT id)
{
    m_frame = frame;
    if (!CDialogBar::Create(frame, IDD_ALGO_QUOTE_BAR, CBRS_TOP | CBRS_BORDER_BOTTOM, id))
        return FALSE;
    // The list is a control of the dialog template, so it can be bound only after the bar's own
    // window exists.
    if (!m_list.SubclassDlgItem(ListId, this))
        return FALSE;
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    m_list.SetBkColor(Background);
    m_list.SetTextBkColor(Background);
    m_list.SetTextColor(Text);
    m_painter.Create(*this);
    // "SkinFont" of the window's section, else the list's own font.
    LOGFONT font{};
    bool read = false;
    if (m_frame->Global() != nullptr) {
        if (CDC* dc = GetDC()) {
            read = ReadProfileFont(m_frame->SectionName, m_frame->Global()->LastStateIni, font, dc->GetSafeHdc(), _T(""));
            ReleaseDC(dc);
        }
    }
    if (!read) {
        if (CFont* current = m_list.GetFont())
            current->GetLogFont(&font);
    }
    // The list only borrows the font handle, so the font is a member and has to live as long as
    // the list uses it.
    if (m_font.CreateFontIndirect(&font))
        m_list.SetFont(&m_font);
    m_list.ModifyStyle(0, LVS_NOSCROLL);
    m_list.ShowScrollBar(SB_BOTH, FALSE);
    // The template's margin right of the list, kept on every resize.
    CRect client, list;
    GetClientRect(&client);
    // GetWindowRect answers in screen coordinates; the rectangle has to be converted before it is
    // compared with the client's. A client right of 800 and a list right of 796 give a margin of
    // 4, which OnSize then keeps.
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    m_rightMargin = std::max(0L, static_cast<long>(client.right - list.right));
    return TRUE;
}

void CAlgoQuoteBar::BuildColumns(bool reset, const std::vector<int>& order, const std::vector<int>& widths)
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    // Each build starts from an empty list, so the method can be called again for a reset.
    // Deleting column 0 moves the others down, and the loop ends when the call fails because none
    // is left.
    m_list.DeleteAllItems();
    while (m_list.DeleteColumn(0)) {
    }
    // The bar spans the frame's client once it is laid out.
    CRect client;
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->GetClientRect(&client);
    else
        GetClientRect(&client);
    const std::array<int, ColumnCount> defaults = DefaultWidths(client.Width(), ::GetSystemMetrics(SM_CXEDGE));
    // Saved widths go with a saved window size: a window whose section holds
    // no saved position (a new window, or one opened from the template) gets
    // the widths that fit its default size.
    const bool positionSaved = m_frame != nullptr && m_frame->Global() != nullptr &&
        GetPrivateProfileInt(m_frame->SectionName, _T("WindowPosSaved"), 0, m_frame->Global()->LastStateIni) != 0;
    // Saved widths are taken all together or not at all: a vector with fewer than 26 entries falls
    // back to the defaults, so widths[i] never reads past its end.
    const bool saved = !reset && positionSaved && static_cast<int>(widths.size()) >= ColumnCount;
    for (int i = 0; i < ColumnCount; ++i)
        m_list.InsertColumn(i, QuoteRowColumnTitle(i), Align[i], saved ? std::max(0, widths[i]) : defaults[i]);
    // The 70 is only a starting width; FitLastColumn below replaces it.
    m_list.InsertColumn(Filler, L"", LVCFMT_LEFT, 70);
    // The order counts the filler, so it must hold 27 entries; with any other length the columns
    // stay in index order. Unlike the widths, it does not depend on a saved window position.
    if (!reset && static_cast<int>(order.size()) == ColumnCount + 1) {
        std::vector<int> ids = order;
        m_list.SetColumnOrderArray(ColumnCount + 1, ids.data());
    }
    // The item carries the address of the frame's row, not a copy, so that row object must stay in
    // place while the item exists.
    m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, CString(), 0, 0, 0, reinterpret_cast<LPARAM>(&m_frame->QuoteRow()));
    // Must come before the two calls below, since FitLastColumn and Refresh return at once while
    // the flag is false.
    m_columnsReady = true;
    FitLastColumn();
    if (m_list.Header().GetSafeHwnd() != nullptr)
        m_list.Header().SetOwnerDrawn(true);
    // Forced, because the new item has no texts yet while m_dirty may already be false from an
    // earlier pass.
    Refresh(true);
}

void CAlgoQuoteBar::SaveColumnLayout(std::vector<int>& order, std::vector<int>& widths)
{
    // Sized before the early return and the read, as GetColumnOrderArray writes 27 numbers
    // straight into the buffer.
    order.assign(ColumnCount + 1, 0);
    widths.assign(ColumnCount, 0);
    if (!m_columnsReady)
        return;
    m_list.GetColumnOrderArray(order.data(), ColumnCount + 1);
    for (int i = 0; i < ColumnCount; ++i)
        widths[i] = m_list.GetColumnWidth(i);
}

// The settings dialog takes a width of 0 as a hidden column and leaves its box unticked.
int CAlgoQuoteBar::ColumnWidth(int column) { return m_columnsReady ? m_list.GetColumnWidth(column) : 0; }

void CAlgoQuoteBar::SetColumnWidth(int column, int width)
{
    if (m_columnsReady)
        m_list.SetColumnWidth(column, width);
}

CString CAlgoQuoteBar::ColumnTitle(int column) const
{
    return column >= 0 && column < ColumnCount ? QuoteRowColumnTitle(column) : CString();
}

void CAlgoQuoteBar::FitLastColumn()
{
    if (!m_columnsReady)
        return;
    CRect client;
    m_list.GetClientRect(&client);
    int used = 0;
    // Summed by column index, so a changed display order makes no difference. In a client of 800,
    // columns adding up to 650 leave 150 for the filler; at 900 it shrinks to 0.
    for (int i = 0; i < ColumnCount; ++i)
        used += m_list.GetColumnWidth(i);
    m_list.SetColumnWidth(Filler, std::max(0, client.Width() - used));
}

void CAlgoQuoteBar::Refresh(bool force)
{
    // The flag is cleared only after this test, so a mark set before the columns exist is kept for
    // a later pass.
    if (!m_columnsReady || m_frame == nullptr || m_frame->Global() == nullptr || (!m_dirty && !force))
        return;
    m_dirty = false;
    ++Repaints;
    const CSwRow& row = m_frame->QuoteRow();
    for (int i = 0; i < ColumnCount; ++i) {
        const CString text = CellText(i, row, *m_frame->Global());
        if (m_list.GetItemText(0, i) != text)
            m_list.SetItemText(0, i, text);
    }
    // The colours may change with the same texts.
    m_list.Invalidate(FALSE);
}

void CAlgoQuoteBar::PaintNow()
{
    // UpdateWindow paints only what is already invalid; the forced Refresh provides that by
    // invalidating the list.
    Refresh(true);
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.UpdateWindow();
}

void CAlgoQuoteBar::OnColumnClick(int column, int x)
{
    CAlgoView* view = m_frame != nullptr ? m_frame->View() : nullptr;
    const CQuoteInfo* q = m_frame != nullptr ? m_frame->QuoteRow().Quote : nullptr;
    if (view == nullptr || q == nullptr || m_frame->Global() == nullptr)
        return;
    // A negative price leaves the form's text alone, while 0 is still written.
    auto setPrice = [&](double value) {
        if (value >= 0)
            view->m_cbPrice.SetWindowText(m_frame->Global()->FormatPrice(value));
    };
    auto setSide = [&](UINT text) {
        const CString side = LoadResString(text);
        // A side missing from the list gives -1 and clears the selection. Selecting from code
        // sends no change notification to the parent, so the colours are updated by hand.
        view->m_cbSide.SetCurSel(view->m_cbSide.FindStringExact(-1, side));
        m_frame->UpdateSideColors();
    };
    switch (column) {
    case quotecol::Last: setPrice(q->LastPrice); break;
    case quotecol::Bid:
        setPrice(q->BidPrice);
        // A position of 100 picks text 2710; 0 or -100 picks 2711.
        setSide(m_frame->Position() > 0 ? 2710 : 2711);
        break;
    case quotecol::Ask:
        setPrice(q->AskPrice);
        setSide(2709);
        break;
    case quotecol::Alerts:
        if (ClickQuoteRowAlerts(m_frame->QuoteRow(), x, *m_frame->Global()))
            MarkDirty();
        break;
    default: break;
    }
}

void CAlgoQuoteBar::TickHighlights()
{
    // The helper's result decides the mark, so a tick that reports no change costs no repaint.
    // MarkNews and OnAlert follow the same pattern.
    if (m_frame != nullptr && TickQuoteRowHighlights(m_frame->QuoteRow(), *m_frame))
        MarkDirty();
}

void CAlgoQuoteBar::MarkNews(const CString& symbol)
{
    if (m_frame != nullptr && MarkQuoteRowNews(m_frame->QuoteRow(), symbol, *m_frame))
        MarkDirty();
}

void CAlgoQuoteBar::OnAlert(CBaseMsg* msg)
{
    if (m_frame != nullptr && m_frame->Global() != nullptr
        && ApplyQuoteRowAlert(m_frame->QuoteRow(), msg, *m_frame->Global()))
        MarkDirty();
}

CString CAlgoQuoteBar::DragRecordText() const
{
    return m_frame != nullptr ? QuoteRowDragText(m_frame->QuoteRow(), Style) : CString();
}

BOOL CAlgoQuoteBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from other controls go on to the base class; below this line lParam belongs to
    // the list.
    if (header == nullptr || header->idFrom != ListId || m_frame == nullptr)
        return CDialogBar::OnNotify(wParam, lParam, pResult);
    switch (header->code) {
    case NM_CLICK: {
        const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        LVHITTESTINFO hit = {};
        hit.pt = item->ptAction;
        CRect cell;
        // A click outside the cells gives a negative hit and is dropped. The x passed on is
        // relative to the cell: a click at 215 in a cell starting at 200 passes 15.
        if (m_list.SubItemHitTest(&hit) >= 0)
            OnColumnClick(hit.iSubItem, m_list.GetSubItemRect(0, hit.iSubItem, LVIR_BOUNDS, cell) ? hit.pt.x - cell.left : 0);
        *pResult = 0;
        return TRUE;
    }
    case NM_CUSTOMDRAW:
        // The draw result is left to the painter, which is handed *pResult; the other cases answer
        // 0.
        m_painter.CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam), *pResult, m_frame->QuoteRow(), *m_frame, m_list);
        return TRUE;
    case LVN_BEGINDRAG:
        DragQuoteRowText(DragRecordText());
        *pResult = 0;
        return TRUE;
    default: return CDialogBar::OnNotify(wParam, lParam, pResult);
    }
}

LRESULT CAlgoQuoteBar::OnRelayout(WPARAM, LPARAM)
{
    if (m_columnsReady) {
        FitLastColumn();
        m_list.ShowScrollBar(SB_BOTH, FALSE);
    }
    return 0;
}

void CAlgoQuoteBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    // A size message can arrive while Create is still building the bar, before the list is bound.
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_list.GetWindowRect(&rect);
    ScreenToClient(&rect);
    // Only the width changes: SWP_NOMOVE ignores the two zeros and the height is passed back as it
    // was. With cx 800, a left of 2 and a margin of 4, the list becomes 794 wide.
    m_list.SetWindowPos(nullptr, 0, 0, std::max(0, cx - rect.left - m_rightMargin), rect.Height(),
        SWP_NOMOVE | SWP_NOZORDER);
    FitLastColumn();
    m_list.ShowScrollBar(SB_BOTH, FALSE);
}
