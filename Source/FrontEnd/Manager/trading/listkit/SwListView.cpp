/*
 * Runs a report list whose items carry CSwRow pointers, and hands the drawing of each row to
 * m_painter. Custom-draw notifications lead to DrawRow, which collects the window's choices from
 * virtual methods and passes them on. Size and divider events post FitLastColumnMessage, so the
 * last column is stretched after the event has been handled. ColumnsReady gates the reactions to
 * header changes while columns are rebuilt, and m_backgroundErased decides which kind of erase
 * comes next.
 */
#include "FrontEnd/Manager/trading/listkit/SwListView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSwListView, CQelListView)

BEGIN_MESSAGE_MAP(CSwListView, CQelListView)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CSwListView::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CSwListView::OnDeleteItem)
    ON_NOTIFY(HDN_ITEMCHANGED, 0, &CSwListView::OnHeaderItemChanged)
    ON_NOTIFY(HDN_DIVIDERDBLCLICK, 0, &CSwListView::OnHeaderDividerDblClick)
    ON_MESSAGE(CSwListView::FitLastColumnMessage, &CSwListView::OnFitLastColumn)
END_MESSAGE_MAP()

CSwListView::CSwListView(int dataColumns) : m_dataColumns(dataColumns) {}

CSwListView::~CSwListView() = default;

CSwRow* CSwListView::RowAt(int position) const
{
    // The window test comes first because the list control cannot be asked for its count without a
    // handle. The returned pointer still belongs to the list item and dangles once that item is
    // deleted.
    if (GetSafeHwnd() == nullptr || position < 0)
        return nullptr;
    CListCtrl& list = const_cast<CSwListView*>(this)->GetListCtrl();
    if (position >= list.GetItemCount())
        return nullptr;
    return reinterpret_cast<CSwRow*>(list.GetItemData(position));
}

int CSwListView::RowCount() const
{
    return GetSafeHwnd() != nullptr ? const_cast<CSwListView*>(this)->GetListCtrl().GetItemCount() : 0;
}

void CSwListView::ApplyFont(const LOGFONT& font)
{
    ListFont = std::make_unique<CFont>();
    ListFont->CreateFontIndirect(&font);
    Header.DeleteFont();
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().SetFont(ListFont.get(), TRUE);
    m_painter.SelectFont(ListFont.get());
}

bool CSwListView::LoadListFont(const CString& section, const CString& ini)
{
    LOGFONT font{};
    CClientDC dc(this);
    // An absent key reads as the default font; a text that does not parse
    // gives the program's list font.
    bool haveFont = ReadProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    // Reached with haveFont false only when the stored text did not parse. If the program's font
    // cannot be read either, ApplyFont is skipped and the present font stays.
    const CGlobal* global = CGlobal::Instance();
    if (!haveFont && global != nullptr && global->Font != nullptr && global->Font->GetSafeHandle() != nullptr)
        haveFont = global->Font->GetLogFont(&font) != 0;
    if (haveFont)
        ApplyFont(font);
    return haveFont;
}

void CSwListView::SaveListFont(const CString& section, const CString& ini)
{
    if (ListFont == nullptr || ListFont->GetSafeHandle() == nullptr)
        return;
    LOGFONT font{};
    ListFont->GetLogFont(&font);
    CClientDC dc(this);
    WriteProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
}

namespace {

// Ties a profile key to the CSwSettings member it fills. Loading and saving walk the same table,
// so a colour added here takes part in both.
struct SkinColourKey {
    LPCTSTR key;
    COLORREF CSwSettings::*field;
};
const SkinColourKey SkinColours[] = {
    {_T("SkinFirstColor"), &CSwSettings::FirstColor}, {_T("SkinSecondColor"), &CSwSettings::SecondColor},
    {_T("SkinGridColor"), &CSwSettings::GridColor},   {_T("SkinTextColor"), &CSwSettings::TextColor},
    {_T("SkinPosColor"), &CSwSettings::PosColor},     {_T("SkinNegColor"), &CSwSettings::NegColor},
    {_T("SkinHighColor"), &CSwSettings::HighColor},   {_T("SkinLowColor"), &CSwSettings::LowColor},
};

} // namespace

void CSwListView::LoadSkinColours(const CString& section, const CString& ini)
{
    const CSwSettings defaults;
    for (const SkinColourKey& c : SkinColours) {
        // The fallback comes from a fresh CSwSettings, not from the current Settings, so loading a
        // section without the key undoes an earlier change. It is passed as text: RGB(255, 128, 0)
        // becomes "255 128 0".
        const COLORREF colour = defaults.*c.field;
        CString text;
        text.Format(_T("%d %d %d"), GetRValue(colour), GetGValue(colour), GetBValue(colour));
        Settings.*c.field = ReadSectionColour(section, c.key, text, ini);
    }
}

void CSwListView::SaveSkinColours(const CString& section, const CString& ini) const
{
    for (const SkinColourKey& c : SkinColours)
        WritePrivateProfileColor(section, c.key, Settings.*c.field, ini);
}

void CSwListView::ApplyColours()
{
    // Done before the window test, so a colour change made without a window still drops the old
    // grid pen.
    m_painter.ResetGridPen();
    if (GetSafeHwnd() == nullptr)
        return;
    GetListCtrl().SetBkColor(Settings.FirstColor);
    Invalidate(TRUE);
    UpdateWindow();
}

void CSwListView::SetReportStyle(CREATESTRUCT& cs)
{
    // The view type is a two-bit value, not a set of flags, so the old type must be cleared first.
    // Small icon (2) left in place and combined with report (1) would give 3, the plain list view.
    cs.style = (cs.style & ~static_cast<LONG>(LVS_TYPEMASK | LVS_SMALLICON)) | LVS_REPORT | LVS_SHOWSELALWAYS
               | WS_BORDER | WS_VISIBLE;
}

void CSwListView::PrepareFrame(CBaseFrame* frame)
{
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    if (frame != nullptr && !frame->ShowStatus && frame->StatusBar.GetSafeHwnd() != nullptr) {
        frame->StatusBar.ShowWindow(SW_HIDE);
        // Hiding the bar does not move the other panes; the new layout hands its space to them.
        frame->RecalcLayout();
    }
}

void CSwListView::SetupList()
{
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // The handle test keeps a second call from subclassing the same header again.
    if (Header.GetSafeHwnd() == nullptr && list.GetHeaderCtrl() != nullptr)
        Header.SubclassWindow(list.GetHeaderCtrl()->GetSafeHwnd());
    m_painter.CreateSurface(*this);
}

void CSwListView::DrawRow(CListCtrl& list, NMLVCUSTOMDRAW* draw)
{
    // The look is gathered anew for each row, so a change in what the virtual methods return shows
    // at the next paint without any notice to the painter.
    CSwRowPainter::CLook look;
    look.active = FrameActive();
    look.selectionStyle = SelectionStyle();
    look.dataColumns = m_dataColumns;
    look.markColour = MarkColour();
    look.openImbalanceIcons = OpenImbalanceIcons();
    look.clipToInset = ClipsTextToInset();
    look.gridOverFiller = GridLinesOverFiller();
    m_painter.DrawRow(*this, list, draw, *this, look);
}

void CSwListView::OnDestroy()
{
    Header.DeleteFont();
    CQelListView::OnDestroy();
}

BOOL CSwListView::OnEraseBkgnd(CDC* pDC)
{
    // Once the margins have been painted, further erases go to the base class until OnSize clears
    // the flag. The header's bottom stays 0 when the header is hidden or has no columns.
    if (m_backgroundErased)
        return CQelListView::OnEraseBkgnd(pDC);
    CListCtrl& list = GetListCtrl();
    CRect header(0, 0, 0, 0);
    if (Header.GetSafeHwnd() != nullptr && Header.GetItemCount() > 0 && HeaderShown())
        Header.GetItemRect(0, &header);
    EraseListMargins(list, *pDC, static_cast<int>(header.bottom), list.GetBkColor());
    m_backgroundErased = true;
    return TRUE;
}

void CSwListView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    m_backgroundErased = false;
    if (CBaseFrame* frame = ListFrame(); frame != nullptr && frame->StatusBar.GetSafeHwnd() != nullptr)
        frame->StatusBar.Invalidate();
    // Posted rather than called, so the column is fitted after this size handling has returned. An
    // empty list posts nothing.
    if (GetListCtrl().GetItemCount() > 0)
        PostMessage(FitLastColumnMessage, 0, 0);
}

void CSwListView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    switch (draw->nmcd.dwDrawStage) {
    // Without this answer the control would not send the per-item stage, and DrawRow would not be
    // reached from here. CDRF_SKIPDEFAULT below then keeps the control from drawing its own text
    // over the painted row.
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT:
        DrawRow(GetListCtrl(), draw);
        *pResult = CDRF_SKIPDEFAULT;
        break;
    default: *pResult = CDRF_DODEFAULT; break;
    }
}

void CSwListView::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // For this notification lParam carries the item data, which is the row. Code that removes
    // items must therefore not delete the rows itself.
    delete reinterpret_cast<CSwRow*>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam);
}

LRESULT CSwListView::OnFitLastColumn(WPARAM, LPARAM)
{
    if (HeaderShown() && Header.GetSafeHwnd() != nullptr && ColumnsReady)
        Header.ResizeLastColumn();
    GetListCtrl().Scroll(CSize(0, 0));
    return 0;
}

void CSwListView::OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // While the columns are rebuilt their widths are passing values; returning here keeps them
    // from reaching OnColumnWidth.
    if (!ColumnsReady)
        return;
    const auto* info = reinterpret_cast<NMHEADER*>(pNMHDR);
    // The upper bound includes the filler, unlike the double-click handler. With 12 data columns,
    // widths of columns 0 to 12 are reported here, but only 0 to 11 can be fitted.
    if (info->pitem != nullptr && (info->pitem->mask & HDI_WIDTH) != 0 && info->iItem >= 0
        && info->iItem <= m_dataColumns)
        OnColumnWidth(info->iItem, GetListCtrl().GetColumnWidth(info->iItem));
    // Erased too when the rows (or the header of an empty list) end above
    // the window's bottom.
    CListCtrl& list = GetListCtrl();
    CRect client, last;
    GetClientRect(&client);
    int bottom = 0;
    if (const int count = list.GetItemCount(); count > 0 && list.GetItemRect(count - 1, &last, LVIR_BOUNDS))
        bottom = last.bottom;
    else if (Header.GetSafeHwnd() != nullptr && Header.GetItemCount() > 0 && Header.GetItemRect(0, &last))
        bottom = last.bottom;
    // A last row ending at 180 in a client area 400 high asks for an erase; one ending at 420 does
    // not, which spares the flicker.
    Invalidate(bottom < client.bottom);
}

int CSwListView::GetColumnFitWidth(int column)
{
    int widest = 0;
    // Text is measured on the painter's surface, so the result follows the font selected there. A
    // widest text of 88 pixels gives 100; no rows or no surface gives 12.
    CDC* dc = m_painter.Surface();
    if (dc == nullptr)
        return 12;
    for (int i = 0; i < RowCount(); ++i)
        widest = std::max(widest, static_cast<int>(dc->GetTextExtent(GetCellText(RowAt(i), column)).cx));
    return widest + 12;
}

void CSwListView::OnHeaderDividerDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int column = reinterpret_cast<NMHEADER*>(pNMHDR)->iItem;
    if (column < 0 || column >= m_dataColumns)
        return;
    GetListCtrl().SetColumnWidth(column, GetColumnFitWidth(column));
    // The width is read back from the control, so what is reported is what it really set. This
    // call also reports it when ColumnsReady is clear and OnHeaderItemChanged returns early.
    OnColumnWidth(column, GetListCtrl().GetColumnWidth(column));
    PostMessage(FitLastColumnMessage, 0, 0);
}

bool CSwListView::RouteHeaderMouse(WPARAM wParam, LPARAM lParam)
{
    // The header reports with its id and the event, the point in its client
    // coordinates.
    const WORD event = HIWORD(wParam);
    if (Header.GetSafeHwnd() == nullptr || LOWORD(wParam) != static_cast<WORD>(Header.GetDlgCtrlID())
        || (event != 0x204 && event != 0x200 && event != 0x8204))
        return false;
    // The casts to short keep the sign of points left of or above the header: 0xFFF6 becomes -10,
    // not 65526.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CPoint pressed, screen;
    // A true result means a finished click, with its screen point filled in. Any other accepted
    // event still counts as taken, so the caller gets true either way.
    if (m_headerDrag.OnHeaderEvent(event, Header, ListFrame(), point, pressed, screen))
        OnHeaderClick(screen);
    return true;
}
