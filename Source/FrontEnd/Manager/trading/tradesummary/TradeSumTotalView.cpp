/*
 * Fills and paints a list of four fixed rows: buy, sell, short and total. OnInitialUpdate
 * registers the pane with its parent frame and creates the rows, and UpdateTotals then copies the
 * frame's Sums into them and asks for a repaint. The list items hold only a callback mark and a
 * row pointer, so their text is fetched through ItemCellText and CellText at paint time. Colours,
 * grid pen and decimals are read from the frame, so a change there shows at the next paint.
 */
#include "FrontEnd/Manager/trading/tradesummary/TradeSumTotalView.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumFrame.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>

QEL_USE_RESOURCES(TradeSummary);

namespace {

using namespace tradesummary;

constexpr CTsColumn ColumnDefs[CTradeSumTotalView::Columns] = {
    {2723, _T("Side"), false, 80},
    {3750, _T("Ttl Shares"), true, 80},
    {3751, _T("Ttl Cost"), true, 80},
    {7447, _T("Ttl Orders"), true, 0},
};

// The order is fixed: UpdateTotals addresses the rows by index, 0 for buy up to 3 for total.
constexpr UINT RowTexts[] = {IdsBuy, IdsSell, IdsShort, IdsTotal};

} // namespace

IMPLEMENT_DYNCREATE(CTradeSumTotalView, CTsPane)

BEGIN_MESSAGE_MAP(CTradeSumTotalView, CTsPane)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CTradeSumTotalView::OnCustomDraw)
END_MESSAGE_MAP()

CTradeSumTotalView::CTradeSumTotalView()
{
    VisibleColumns = Columns;
    // 0 is a real column index and a real width, so the unset slots hold -1 instead.
    Order.fill(-1);
    Widths.fill(-1);
}

CTradeSumTotalView::~CTradeSumTotalView()
{
    // The frame keeps a bare pointer to this pane. It is cleared only if it still points here, so
    // a pane that registered later is not unhooked.
    if (Frame != nullptr && Frame->Totals == this)
        Frame->Totals = nullptr;
}

void CTradeSumTotalView::OnInitialUpdate()
{
    CTsPane::OnInitialUpdate();
    Frame = dynamic_cast<CTradeSumFrame*>(GetParentFrame());
    if (Frame != nullptr)
        Frame->Totals = this;
    CListCtrl& list = List();
    SetListStyle();
    InitColumns();
    // The rows are made once; a second call finds m_rows filled and adds no duplicates.
    if (m_rows.empty()) {
        for (UINT text : RowTexts) {
            auto row = std::make_unique<CTotalSummaryRow>();
            row->Side = LoadResString(text);
            // The item keeps the bare row pointer. Moving the unique_ptr into m_rows, or growing
            // that vector, does not move the row itself, so the pointer stays valid.
            list.InsertItem(LVIF_TEXT | LVIF_PARAM, list.GetItemCount(), LPSTR_TEXTCALLBACK, 0, 0, 0,
                            reinterpret_cast<LPARAM>(row.get()));
            m_rows.push_back(std::move(row));
        }
    }
    UpdateTotals();
}

void CTradeSumTotalView::InitColumns() { InsertColumns(ColumnDefs, Columns, Widths.data(), Order.data()); }

const CTotalSummaryRow* CTradeSumTotalView::RowAt(int item) const
{
    if (GetSafeHwnd() == nullptr || item < 0 || item >= List().GetItemCount())
        return nullptr;
    return reinterpret_cast<const CTotalSummaryRow*>(List().GetItemData(item));
}

void CTradeSumTotalView::UpdateTotals()
{
    // Before OnInitialUpdate there is no frame and there are no rows, so an early call does
    // nothing.
    if (Frame == nullptr || m_rows.size() != 4)
        return;
    const CTsTotals& s = Frame->Sums;
    // The total row gets a cost of 0 as a filler, because CellText leaves its cost cell blank.
    const auto set = [](CTotalSummaryRow& row, int shares, double cost, int orders) {
        row.Shares = shares;
        row.Cost = cost;
        row.Orders = orders;
    };
    set(*m_rows[0], s.SharesBuy, s.CostBuy, s.OrdersBuy);
    set(*m_rows[1], s.SharesSell, s.CostSell, s.OrdersSell);
    set(*m_rows[2], s.SharesShort, s.CostShort, s.OrdersShort);
    set(*m_rows[3], s.SharesAll, 0, s.OrdersAll);
    InvalidateRows();
}

void CTradeSumTotalView::InvalidateRows()
{
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

CString CTradeSumTotalView::CellText(const CTotalSummaryRow& row, int column) const
{
    // Without a frame, cents are shown.
    const bool cents = Frame == nullptr || Frame->TotalDecimals;
    switch (column) {
    case 0: return row.Side;
    case 1: return FormatQty(row.Shares, true, false);
    // The total row is known by its Side text, which came from the same resource string when the
    // row was made.
    case 2: return row.Side == LoadResString(IdsTotal) ? CString() : FormatCurrency(row.Cost, false, cents);
    case 3: return FormatQty(row.Orders, true, false);
    default: return CString();
    }
}

void CTradeSumTotalView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The stages build on each other: the pre-paint answer requests a call per item, and the
    // item's answer requests the post-paint call that draws the grid. Without a frame the default
    // answer stops this chain.
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (Frame == nullptr)
        return;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: {
        const int item = static_cast<int>(draw->nmcd.dwItemSpec);
        if (const CTotalSummaryRow* row = RowAt(item)) {
            // Items 0 and 2 get FirstColor and item 1 SecondColor. Item 3 gets SecondColor here
            // too, but the last branch below replaces it with ThirdColor.
            draw->clrTextBk = (item % 2) != 0 ? Frame->SecondColor : Frame->FirstColor;
            if (row->Side == LoadResString(IdsBuy))
                draw->clrText = Frame->BuyTextColor;
            else if (row->Side == LoadResString(IdsSell))
                draw->clrText = Frame->SellTextColor;
            else if (row->Side == LoadResString(IdsShort))
                draw->clrText = Frame->ShortTextColor;
            else {
                draw->clrTextBk = Frame->ThirdColor;
                draw->clrText = Frame->TotalTextColor;
            }
        }
        *pResult = CDRF_NOTIFYPOSTPAINT;
        return;
    }
    case CDDS_ITEMPOSTPAINT: {
        CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
        CRect bounds;
        if (Frame->GridLines == 0 || dc == nullptr || Frame->GridPen.GetSafeHandle() == nullptr
            || !List().GetItemRect(static_cast<int>(draw->nmcd.dwItemSpec), &bounds, LVIR_BOUNDS))
            return;
        CPen* old = dc->SelectObject(&Frame->GridPen);
        // Five slots hold the four data columns and the one after them, which is why the loop
        // below runs up to and including Columns.
        std::array<int, 5> order{};
        List().GetColumnOrderArray(order.data(), 5);
        int x = bounds.left;
        // Walks the columns in display order. With widths 80, 80, 0, 80 and 70 the lines fall at
        // left - 4, left + 80, left + 160 and left + 240; the column of width 0 draws none.
        for (int position = 0; position <= Columns; ++position) {
            const int width = List().GetColumnWidth(order[position]);
            if (width <= 0)
                continue;
            dc->MoveTo(position == 0 ? x - 4 : x, bounds.top - 1);
            dc->LineTo(position == 0 ? x - 4 : x, bounds.bottom - 1);
            x += width;
        }
        // The box sits one pixel up, so neighbouring rows share a line: an item from 20 to 40
        // draws at 19 and 39, and the next one starts at 39.
        dc->MoveTo(bounds.left, bounds.top - 1);
        dc->LineTo(bounds.right, bounds.top - 1);
        dc->LineTo(bounds.right, bounds.bottom - 1);
        dc->LineTo(bounds.left, bounds.bottom - 1);
        dc->LineTo(bounds.left, bounds.top - 1);
        // The pen belongs to the frame and must not stay selected in a device context that
        // outlives this call.
        dc->SelectObject(old);
        return;
    }
    default: return;
    }
}

void CTradeSumTotalView::SaveColumns()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Read into a local first, so a failed call leaves the earlier Order untouched.
    std::array<int, 5> order{};
    if (List().GetColumnOrderArray(order.data(), 5))
        Order = order;
    for (int c = 0; c < Columns; ++c)
        Widths[c] = List().GetColumnWidth(c);
}


CString CTradeSumTotalView::ItemCellText(LPARAM row, int column) const
{
    return CellText(*reinterpret_cast<const CTotalSummaryRow*>(row), column);
}
