// The Level I window's quote bar: the quote row of its symbol as a one-item
// report list whose texts and colours are asked for while it paints.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Manager/trading/ticket/QuoteRowBar.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/GlobalMemory.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>

using namespace quotecol;

namespace {

// Keeps a one-item report list in step with the owning frame's quote row and turns clicks on it
// into order-form input. Cells hold no text of their own: the list asks for it while painting, and
// the answer is built from the frame's row at that moment, so new data shows once the row is
// redrawn. Creation records the starting rectangles and builds the columns; later sizing is
// measured from those rectangles. Column order and widths live in two arrays that are copied to
// the list on setup and read back from it on request. Alert and highlight changes set a flag on
// the frame instead of painting here.
constexpr COLORREF DefaultText = RGB(230, 230, 230), DefaultBack = RGB(24, 24, 24);

// The columns' alignments; the titles are the quote bars' common ones.
constexpr int ColumnFormats[CL1QuoteDlgBar::ColumnCount] = {
    LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_CENTER,
    LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT,
    LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_RIGHT,
    LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT,
    LVCFMT_RIGHT, LVCFMT_RIGHT,
};

// Truncates instead of overflowing and returns the characters written without the terminator. With
// size 4, the text 12.50 is stored as "12." and 3 is returned.
int Copy(const CString& text, wchar_t* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    const int n = std::min(text.GetLength(), size - 1);
    std::wmemcpy(buffer, text.GetString(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

} // namespace

// The list's notifications are bound by its control ID, so the dialog template and these entries
// must agree on IDC_L1_QUOTE_LIST.
BEGIN_MESSAGE_MAP(CL1QuoteDlgBar, CQelDlgBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_RELAYOUT, &CL1QuoteDlgBar::OnHeaderRelayout)
    ON_NOTIFY(LVN_GETDISPINFO, IDC_L1_QUOTE_LIST, &CL1QuoteDlgBar::OnGetDispInfo)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_L1_QUOTE_LIST, &CL1QuoteDlgBar::OnCustomDraw)
    ON_NOTIFY(NM_CLICK, IDC_L1_QUOTE_LIST, &CL1QuoteDlgBar::OnClick)
    ON_NOTIFY(LVN_BEGINDRAG, IDC_L1_QUOTE_LIST, &CL1QuoteDlgBar::OnBeginDrag)
END_MESSAGE_MAP()

CL1QuoteDlgBar::CL1QuoteDlgBar()
{
    // The 27 entries are the 26 data columns plus the filler column, starting in index order.
    for (int i = 0; i < 27; ++i)
        ColumnOrder[i] = i;
}

CL1QuoteDlgBar::~CL1QuoteDlgBar() = default;

// ------------------------------------------------------------ creation

BOOL CL1QuoteDlgBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    // A bar whose template has no quote list still counts as created and returns TRUE. The other
    // methods therefore test the list's handle before using it.
    if (!CQelDlgBar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    // OnSize takes its width difference from this rectangle, so it must hold the size that belongs
    // to m_listRect and m_headerRect.
    GetClientRect(&m_barRect);
    m_painter.Create(*this);
    if (!m_list.SubclassDlgItem(IDC_L1_QUOTE_LIST, this))
        return TRUE;
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_HEADERDRAGDROP);
    m_list.SetBkColor(DefaultBack);
    m_list.SetTextColor(DefaultText);
    m_list.SetTextBkColor(DefaultBack);
    // The font's face stays as written; the platform draws it with its
    // stand-in face.
    LOGFONT font{};
    bool read = false;
    if (m_frame != nullptr) {
        if (CDC* dc = GetDC()) {
            read = ReadProfileFont(m_frame->SectionName, m_frame->Global().LastStateIni, font, dc->GetSafeHdc(), _T(""));
            ReleaseDC(dc);
        }
    }
    // Without a frame, a device context or a stored font, the list's current font is copied, so
    // m_font is still built from a filled LOGFONT.
    if (!read) {
        if (CFont* current = m_list.GetFont())
            current->GetLogFont(&font);
    }
    // The old handle has to go before a new font can be attached. The list does not own the font
    // it is given, so m_font must live as long as the list uses it.
    m_font.DeleteObject();
    if (m_font.CreateFontIndirect(&font))
        m_list.SetFont(&m_font);
    // The item carries the address of the frame's row, not a copy. It is inserted before
    // SetupColumns, which sets text callbacks on the other columns only if an item exists.
    if (m_frame != nullptr)
        m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, LPSTR_TEXTCALLBACK, 0, 0, 0,
                          reinterpret_cast<LPARAM>(&m_frame->Row()));
    m_list.GetWindowRect(&m_listRect);
    ScreenToClient(&m_listRect);
    if (m_list.Header().GetSafeHwnd() != nullptr) {
        m_list.Header().GetWindowRect(&m_headerRect);
        ScreenToClient(&m_headerRect);
    }
    m_list.ModifyStyle(0, LVS_NOSCROLL);
    m_list.ShowScrollBar(SB_BOTH, FALSE);
    // The default layout until the window's settings set theirs.
    SetupColumns(false);
    return TRUE;
}

void CL1QuoteDlgBar::Reset()
{
    RedrawRow();
}

// ------------------------------------------------------------- columns

int CL1QuoteDlgBar::UsableWidth() const
{
    // Uses the list width recorded at creation, less a border on both sides, so default widths do
    // not follow later resizing.
    return m_listRect.Width() - 2 * GetSystemMetrics(SM_CXEDGE);
}

// Shares the width among the first nine columns and gives the rest zero, which hides them. The
// offsets cancel out and the ninth column takes the remainder: 905 gives h = 100 and r = 5, so
// 100, 104, 96, 99, 99, 104, 99, 99 and 105, which add up to 905. Very small widths are clamped at
// zero.
void CL1QuoteDlgBar::DefaultWidths(int usable, int (&widths)[ColumnCount])
{
    const int h = std::max(0, usable) / 9, r = std::max(0, usable) % 9;
    const int first[9] = {h, h + 4, h - 4, h - 1, h - 1, h + 4, h - 1, h - 1, h + r};
    for (int i = 0; i < ColumnCount; ++i)
        widths[i] = i < 9 ? std::max(0, first[i]) : 0;
}

CString CL1QuoteDlgBar::ColumnTitle(int index) const
{
    if (index < 0 || index >= ColumnCount)
        return CString();
    return QuoteRowColumnTitle(index);
}

// Rebuilds the columns from nothing. Widths come from ColumnWidths only when reset is false and
// the frame's profile section says a position was saved; otherwise the defaults are used and
// written over the array. Settings must therefore fill ColumnWidths and ColumnOrder before this
// runs.
void CL1QuoteDlgBar::SetupColumns(bool reset)
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    // Deleting index 0 each time works because the remaining columns move down by one.
    for (int n = m_list.Header().GetItemCount(); n > 0; --n)
        m_list.DeleteColumn(0);
    // While this is false, ColumnWidth answers from the array and OnHeaderRelayout does nothing,
    // so a half-built header is neither read nor resized.
    m_layoutReady = false;
    int widths[ColumnCount];
    DefaultWidths(UsableWidth(), widths);
    bool saved = false;
    if (!reset && m_frame != nullptr)
        saved = GetPrivateProfileInt(m_frame->SectionName, _T("WindowPosSaved"), 0, m_frame->Global().LastStateIni) != 0;
    for (int i = 0; i < ColumnCount; ++i) {
        const int width = saved ? std::max(0, ColumnWidths[i]) : widths[i];
        m_list.InsertColumn(i, ColumnTitle(i), ColumnFormats[i], width, i);
        ColumnWidths[i] = width;
    }
    // An order that is no arrangement of the 26 columns is refused by the
    // list, which keeps them in index order.
    if (!m_list.SetColumnOrderArray(ColumnCount, ColumnOrder))
        for (int i = 0; i < ColumnCount; ++i)
            ColumnOrder[i] = i;
    // The filler is added after the order is applied, because the order array passed above covers
    // just the data columns. It has no title and ends up last.
    ColumnOrder[FillerColumn] = FillerColumn;
    m_list.InsertColumn(FillerColumn, CString(), LVCFMT_LEFT, 70, FillerColumn);
    // Every cell's text is asked for while the list paints.
    if (m_list.GetItemCount() > 0)
        for (int i = 1; i < ColumnCount; ++i)
            m_list.SetItemText(0, i, LPSTR_TEXTCALLBACK);
    m_layoutReady = true;
    m_list.Header().ResizeLastColumn();
    m_list.Header().SetOwnerDrawn(true);
    HideScrollBars();
}

// Copies the user's current arrangement back into the arrays. The count check skips a list whose
// columns are not completely built, leaving the earlier values in place.
void CL1QuoteDlgBar::ReadColumnLayout()
{
    if (m_list.GetSafeHwnd() == nullptr || m_list.Header().GetItemCount() != ColumnCount + 1)
        return;
    m_list.GetColumnOrderArray(ColumnOrder, ColumnCount + 1);
    for (int i = 0; i < ColumnCount; ++i)
        ColumnWidths[i] = m_list.GetColumnWidth(i);
}

int CL1QuoteDlgBar::ColumnWidth(int index) const
{
    if (index < 0 || index >= ColumnCount)
        return 0;
    if (m_layoutReady && m_list.GetSafeHwnd() != nullptr)
        return m_list.GetColumnWidth(index);
    return ColumnWidths[index];
}

// A negative width becomes zero. Before the layout is ready the value is only stored, and
// SetupColumns uses it if a saved position exists.
void CL1QuoteDlgBar::SetColumnWidth(int index, int width)
{
    if (index < 0 || index >= ColumnCount)
        return;
    ColumnWidths[index] = std::max(0, width);
    if (m_layoutReady && m_list.GetSafeHwnd() != nullptr) {
        m_list.SetColumnWidth(index, ColumnWidths[index]);
        ResizeLastColumn();
    }
}

void CL1QuoteDlgBar::ResizeLastColumn()
{
    if (m_list.Header().GetSafeHwnd() != nullptr)
        m_list.Header().ResizeLastColumn();
    HideScrollBars();
}

void CL1QuoteDlgBar::HideScrollBars()
{
    if (GetSafeHwnd() != nullptr)
        ShowScrollBar(SB_BOTH, FALSE);
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.ShowScrollBar(SB_BOTH, FALSE);
}

void CL1QuoteDlgBar::OnSize(UINT nType, int cx, int cy)
{
    CQelDlgBar::OnSize(nType, cx, cy);
    if (GetSafeHwnd() == nullptr)
        return;
    ShowScrollBar(SB_BOTH, FALSE);
    if (m_list.GetSafeHwnd() == nullptr || m_list.Header().GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The difference is taken from the creation size and added to the creation widths, so repeated
    // sizing does not accumulate errors. A bar created 600 wide and now 640 makes the list 40
    // wider than it was at first.
    const int delta = client.Width() - m_barRect.Width();
    m_list.SetWindowPos(nullptr, m_listRect.left, m_listRect.top, std::max(0, m_listRect.Width() + delta),
                        m_listRect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_list.Header().SetWindowPos(nullptr, m_headerRect.left, m_headerRect.top,
                                 std::max(0, m_headerRect.Width() + delta), m_headerRect.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    ResizeLastColumn();
}

LRESULT CL1QuoteDlgBar::OnHeaderRelayout(WPARAM, LPARAM)
{
    if (m_layoutReady) {
        m_list.Header().ResizeLastColumn();
        ShowScrollBar(SB_BOTH, FALSE);
    }
    return 0;
}

// ---------------------------------------------------------------- texts

int CL1QuoteDlgBar::CellText(int column, wchar_t* buffer, int size) const
{
    if (buffer == nullptr || size <= 0)
        return 0;
    // Terminated first, so a caller without a frame still gets an empty string.
    buffer[0] = 0;
    if (m_frame == nullptr)
        return 0;
    return Copy(QuoteRowCellText(column, m_frame->Row(), m_frame->Global()), buffer, size);
}

// Joins the cells as the user sees them: in display order, without the filler, zero-width columns
// or empty cells, two spaces apart. Before the columns are complete it falls back to the symbol
// alone.
CString CL1QuoteDlgBar::RowText() const
{
    CString text;
    if (m_list.GetSafeHwnd() == nullptr || m_list.Header().GetItemCount() != ColumnCount + 1) {
        wchar_t cell[64];
        CellText(Sym, cell, 64);
        return cell;
    }
    int order[ColumnCount + 1];
    if (!m_list.GetColumnOrderArray(order, ColumnCount + 1))
        return text;
    for (int column : order) {
        if (column >= ColumnCount || m_list.GetColumnWidth(column) <= 0)
            continue;
        wchar_t cell[256];
        if (CellText(column, cell, 256) == 0)
            continue;
        if (!text.IsEmpty())
            text += _T("  ");
        text += cell;
    }
    return text;
}

void CL1QuoteDlgBar::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    // The text goes straight into the buffer the list supplies, cut to cchTextMax - 1 characters.
    if ((info->item.mask & LVIF_TEXT) != 0 && info->item.pszText != nullptr)
        CellText(info->item.iSubItem, info->item.pszText, info->item.cchTextMax);
    *pResult = 0;
}

// -------------------------------------------------------------- colours

CL1QuoteDlgBar::CellColours CL1QuoteDlgBar::SubItemColours(int column) const
{
    if (m_frame == nullptr)
        return {DefaultText, DefaultBack};
    return QuoteRowCellColours(column, m_frame->Row(), *m_frame);
}

void CL1QuoteDlgBar::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = CDRF_DODEFAULT;
    if (m_frame != nullptr)
        m_painter.CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR), *pResult, m_frame->Row(), *m_frame, m_list);
}

// The row must be updated before this call, since UpdateWindow paints at once and the cell texts
// are fetched during that paint. Redraws counts calls even when there is no list.
void CL1QuoteDlgBar::RedrawRow()
{
    ++Redraws;
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    CRect item;
    // With no item there is no rectangle, so the whole list is invalidated instead.
    if (m_list.GetItemRect(0, &item, LVIR_BOUNDS))
        m_list.InvalidateRect(&item, FALSE);
    else
        m_list.Invalidate(FALSE);
    m_list.UpdateWindow();
}

// ------------------------------------------------------- counters, alerts

void CL1QuoteDlgBar::MarkChanged()
{
    if (m_frame != nullptr)
        m_frame->DataChanged = true;
}

void CL1QuoteDlgBar::TickHighlights()
{
    if (m_frame != nullptr && TickQuoteRowHighlights(m_frame->Row(), *m_frame))
        MarkChanged();
}

// Accepts text that exactly equals the row's symbol or the frame's symbol and ignores other text.
// CustomAlert is set either way; HiliteAlerts only decides whether the highlight value is set too.
void CL1QuoteDlgBar::OnAlertText(const CString& text)
{
    if (m_frame == nullptr || text.IsEmpty())
        return;
    CSwRow& row = m_frame->Row();
    if (text != row.Symbol && text != m_frame->GetSymbol())
        return;
    row.CustomAlert = 1;
    if (m_frame->HiliteAlerts)
        row.AlertHilite = 5;
    MarkChanged();
}

void CL1QuoteDlgBar::OnAlertMsg(CBaseMsg* msg)
{
    if (m_frame != nullptr && ApplyQuoteRowAlert(m_frame->Row(), msg, m_frame->Global()))
        MarkChanged();
}

// --------------------------------------------------------------- clicks

void CL1QuoteDlgBar::ClickAlerts(int x)
{
    if (ClickQuoteRowAlerts(m_frame->Row(), x, m_frame->Global()))
        MarkChanged();
}

// Takes a point in the list's client coordinates. Nothing happens without a quote or when the
// point misses the item.
void CL1QuoteDlgBar::ClickAt(CPoint point)
{
    if (m_frame == nullptr || m_list.GetSafeHwnd() == nullptr)
        return;
    const CQuoteInfo* q = m_frame->Row().Quote;
    if (q == nullptr)
        return;
    LVHITTESTINFO hit{};
    hit.pt = point;
    if (m_list.SubItemHitTest(&hit) < 0)
        return;
    CLevelOneForm* form = m_frame->Form();
    const CGlobal& global = m_frame->Global();
    switch (hit.iSubItem) {
    case Bid:
    case Ask: {
        const double price = hit.iSubItem == Bid ? q->BidPrice : q->AskPrice;
        // An absent price (negative) shows nothing and leaves the order alone.
        if (form == nullptr || price < 0)
            return;
        form->SetPriceText(global.FormatPrice(price));
        // Ask always picks 2709. Bid picks 2710 with a position above zero, and 2711 when it is
        // zero or negative. The side controls are coloured afterwards so that they can reflect the
        // new side.
        form->SetSideText(LoadResString(hit.iSubItem == Ask ? 2709 : m_frame->PositionQty > 0 ? 2710 : 2711));
        m_frame->ColorSideControls();
        break;
    }
    // Fills in the price and leaves the side as it was. A negative last price is ignored, while
    // zero is accepted.
    case Last:
        if (form != nullptr && q->LastPrice >= 0)
            form->SetPriceText(global.FormatPrice(q->LastPrice));
        break;
    case Alerts: {
        CRect cell;
        // Converts to a cell offset: a click at 310 in a cell starting at 300 passes 10.
        if (m_list.GetSubItemRect(0, Alerts, LVIR_BOUNDS, cell))
            ClickAlerts(point.x - cell.left);
        break;
    }
    default: break;
    }
}

void CL1QuoteDlgBar::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    ClickAt(nm->ptAction);
    *pResult = 0;
}

// ---------------------------------------------------------------- drag

CString CL1QuoteDlgBar::DragRecordText() const
{
    // A drag needs a selected row; otherwise the record is empty.
    if (m_frame == nullptr || m_list.GetSafeHwnd() == nullptr || m_list.GetSelectedCount() == 0)
        return CString();
    return QuoteRowDragText(m_frame->Row());
}

void CL1QuoteDlgBar::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    DragQuoteRowText(DragRecordText());
}
