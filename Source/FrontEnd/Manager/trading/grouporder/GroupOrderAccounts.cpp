// The accounts grid: one row per sub-account of the chosen newsletter, its
// participation kept as the cells' data, its quantity worked out from it.
#include "FrontEnd/Manager/trading/grouporder/GroupOrderView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderIds.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace {
constexpr COLORREF ViolationText = RGB(255, 72, 72);
} // namespace

// Gives the data rows their check box and quantity cells from the start, so FillSubAccountRow
// normally finds the right types and need not replace them. Header cells and the other columns
// stay plain grid cells.
CGridCellBase* CGoAccountsGrid::CreateCell(int nRow, int nCol)
{
    if (nRow < GetFixedRowCount() || (nCol != CVopGroupOrderView::AcctCheck && nCol != CVopGroupOrderView::AcctQty))
        return CGridCtrl::CreateCell(nRow, nCol);
    CGridCellBase* cell = nCol == CVopGroupOrderView::AcctCheck ? static_cast<CGridCellBase*>(new CGridCellCheck)
                                                                : static_cast<CGridCellBase*>(new CGridCellQty);
    // Grid and coordinates come first, because the cell finds its default cell, and so the format
    // copied below, through them.
    cell->SetGrid(this);
    cell->SetCoords(nRow, nCol);
    if (CGridCellBase* def = cell->GetDefaultCell())
        cell->SetFormat(def->GetFormat());
    return cell;
}

int CVopGroupOrderView::AccountRows() const
{
    // Row 0 is the header and is not counted; before the window exists the answer is 0.
    return m_Accounts.GetSafeHwnd() != nullptr ? std::max(m_Accounts.GetRowCount() - 1, 0) : 0;
}

bool CVopGroupOrderView::IsRowChecked(int row) const
{
    // A missing cell, or one that is not a check cell, counts as unchecked.
    const auto* check = dynamic_cast<const CGridCellCheck*>(m_Accounts.GetCell(row, AcctCheck));
    return check != nullptr && check->GetCheck() != 0;
}

// Changes and redraws the one cell only. Neither the total nor ManualUnchecks follows, so a caller
// that needs them current has to update them itself.
void CVopGroupOrderView::SetRowChecked(int row, bool checked)
{
    if (auto* check = dynamic_cast<CGridCellCheck*>(m_Accounts.GetCell(row, AcctCheck))) {
        check->SetCheck(checked ? 1 : 0);
        m_Accounts.RedrawCell(row, AcctCheck);
    }
}

void CVopGroupOrderView::LoadSubAccounts()
{
    if (m_Accounts.GetSafeHwnd() == nullptr)
        return;
    // Cutting the grid back to its header drops the old rows with their checks and data.
    // ManualUnchecks holds row numbers, which mean nothing for the new rows, so it is emptied too.
    m_Accounts.SetRowCount(1);
    ManualUnchecks.clear();
    if (m_Accounts.GetSortColumn() < 0)
        m_Accounts.SetSortColumn(AcctName);
    const CString name = Text(IDC_GO_NEWSLETTER);
    CList<CVopPartItem*, CVopPartItem*>* list = nullptr;
    std::vector<std::pair<CString, const CVopPartItem*>> parts;
    // An empty name, or one without a part list in the cache, leaves parts empty and the grid with
    // its header alone.
    if (CGlobal* global = Global(); global != nullptr && !name.IsEmpty()
                                    && global->Cache.m_mapVopPartLists.Lookup(name, list) && list != nullptr) {
        parts.reserve(static_cast<std::size_t>(list->GetCount()));
        for (POSITION at = list->GetHeadPosition(); at != nullptr;)
            if (const CVopPartItem* part = list->GetNext(at))
                parts.emplace_back(CString(part->Acct), part);
    }
    // In the grid's order by sub-account already (the rows are made at once,
    // the sort then finds them in order).
    if (m_Accounts.GetSortColumn() == AcctName) {
        const bool ascending = m_Accounts.GetSortAscending() != FALSE;
        // Being stable, the sort keeps equal accounts in the cache list's order. Both directions
        // use a strict comparison, as std::stable_sort requires.
        std::stable_sort(parts.begin(), parts.end(), [ascending](const auto& a, const auto& b) {
            const int order = a.first.Compare(b.first);
            return ascending ? order < 0 : order > 0;
        });
    }
    m_Accounts.SetRowCount(1 + static_cast<int>(parts.size()));
    // Symbol, price and legs are the same for every row, so they are read once and not looked up
    // again per account.
    const QtyInputs inputs = ReadQtyInputs();
    for (std::size_t i = 0; i < parts.size(); ++i)
        FillSubAccountRow(static_cast<int>(i) + 1, *parts[i].second, inputs, parts[i].first);
    // Another sort column can only be ordered now, after the rows have their texts and checks.
    if (m_Accounts.GetSortColumn() != AcctName)
        SortAccounts();
    m_Accounts.Invalidate();
    // The rows start unchecked: the total is 0.
    SetText(IDC_GO_QTY, FormatQty(0, true, false));
}

// Reads the form's inputs for this one row; a loop over many accounts should read them once and
// use the other overload.
int CVopGroupOrderView::AddSubAccountRow(const CVopPartItem& part) { return AddSubAccountRow(part, ReadQtyInputs()); }

int CVopGroupOrderView::AddSubAccountRow(const CVopPartItem& part, const QtyInputs& inputs)
{
    // Position -1 appends the row at the end. It is not moved to its sorted place here.
    const int row = m_Accounts.InsertRow(_T(""), -1);
    FillSubAccountRow(row, part, inputs, CString(part.Acct));
    return row;
}

// Fills an existing row and stores its participation as the data of four cells: quantity in
// AcctQty, dollars in AcctName, option quantity in AcctCheck and option dollars in AcctViolations.
// The data has nothing to do with the text those columns show. RowParticipation reads the same
// mapping back, so the two must change together.
void CVopGroupOrderView::FillSubAccountRow(int row, const CVopPartItem& part, const QtyInputs& inputs,
                                           const CString& account)
{
    CGoParticipation p;
    p.Qty = part.Qty;
    // Dollar amounts lose their fraction toward zero, so 2500.75 is kept as 2500.
    p.Dollar = static_cast<long long>(std::trunc(part.Dollar));
    p.OptQty = part.OptQty;
    p.OptDollar = static_cast<long long>(std::trunc(part.OptDollar));
    if (dynamic_cast<CGridCellCheck*>(m_Accounts.GetCell(row, AcctCheck)) == nullptr)
        m_Accounts.SetCellType(row, AcctCheck, RUNTIME_CLASS(CGridCellCheck));
    if (dynamic_cast<CGridCellQty*>(m_Accounts.GetCell(row, AcctQty)) == nullptr)
        m_Accounts.SetCellType(row, AcctQty, RUNTIME_CLASS(CGridCellQty));
    // One look-up a cell: the row is new and the whole grid is redrawn.
    CGridCellBase* check = m_Accounts.GetCell(row, AcctCheck);
    CGridCellBase* name = m_Accounts.GetCell(row, AcctName);
    CGridCellBase* qty = m_Accounts.GetCell(row, AcctQty);
    CGridCellBase* violations = m_Accounts.GetCell(row, AcctViolations);
    if (check == nullptr || name == nullptr || qty == nullptr || violations == nullptr)
        return;
    qty->SetData(p.Qty);
    name->SetData(static_cast<LPARAM>(p.Dollar));
    check->SetData(p.OptQty);
    violations->SetData(static_cast<LPARAM>(p.OptDollar));
    // The grid's own cells are RGB(24, 24, 24) with the normal text colour.
    check->SetFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    qty->SetFormat(DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    violations->SetTextClr(ViolationText);
    // The flag is added to the state already there, so the cell's other state bits survive.
    name->SetState(name->GetState() | CellReadOnly);
    violations->SetState(violations->GetState() | CellReadOnly);
    name->SetText(account);
    qty->SetText(FormatQty(ComputeSubAccountQty(p, inputs), true, false));
}

// Rebuilds what FillSubAccountRow stored, which lets quantities be worked out again without the
// cache's part list. A missing cell reads as 0.
CGoParticipation CVopGroupOrderView::RowParticipation(int row) const
{
    const auto data = [&](int column) {
        const CGridCellBase* cell = m_Accounts.GetCell(row, column);
        return cell != nullptr ? cell->GetData() : 0;
    };
    CGoParticipation p;
    p.Qty = static_cast<int>(data(AcctQty));
    p.Dollar = static_cast<long long>(data(AcctName));
    p.OptQty = static_cast<int>(data(AcctCheck));
    p.OptDollar = static_cast<long long>(data(AcctViolations));
    return p;
}

double CVopGroupOrderView::GetUnitPrice(const CString& side, const CQuoteInfo* quote) const
{
    CGoUnitPrices prices;
    const CString text = PriceText();
    prices.PriceGiven = !text.IsEmpty();
    CGlobal* global = Global();
    if (prices.PriceGiven && global != nullptr) {
        // This order only carries the parsed prices: SetOrderPriceFromText fills in its limit and
        // stop from the text, the price type and the stop field, and both are copied out below.
        COrderMsg order;
        // Any side text containing "BUY" is a buy and everything else a sell; the same test picks
        // the side for GroupUnitPrice.
        order.Side = side.Find(_T("BUY")) >= 0 ? 'B' : 'S';
        SetOrderPriceFromText(*global, order, text, Text(IDC_GO_PRICE_TYPE), StringToDouble(Text(IDC_GO_STOP_PRICE)),
                              quote);
        prices.Limit = order.LmtPrice;
        prices.Stop = order.StpPrice;
    }
    // Without a quote HasQuote is left at its default, and GroupUnitPrice has only the typed price
    // to go by.
    if (quote != nullptr) {
        prices.HasQuote = true;
        prices.Ask = quote->AskPrice;
        prices.Bid = quote->BidPrice;
        prices.Last = quote->LastPrice;
        prices.Close = quote->ClosePrice;
    }
    return GroupUnitPrice(prices, side.Find(_T("BUY")) >= 0);
}

// Gathers what the quantity of any account depends on apart from its participation. A spread fills
// only the leg fields and a single order only the option, multiplier and price fields;
// ComputeSubAccountQty branches on Multi and reads the matching set.
CVopGroupOrderView::QtyInputs CVopGroupOrderView::ReadQtyInputs() const
{
    QtyInputs in;
    const CGlobal* global = Global();
    const CQuoteInfo* quote = global != nullptr ? global->Cache.FindQuoteInfo(SymbolText()) : nullptr;
    in.Multi = MultiLeg();
    if (in.Multi) {
        in.HasLegs = LegRows() > 0;
        in.HasEquity = HasEquityLeg();
        in.Shares = SpreadSharesPerContract();
        in.SpreadCost = SpreadUnitCost();
        return in;
    }
    in.Option = quote != nullptr && quote->Instrument == 'O';
    // Option is true only when there is a quote, so testing it first also guards the dereference.
    // An option quote with a multiplier of 0 gets 100, as does everything that is not an option.
    in.Multiplier = in.Option && qel::quote::Multiplier(*quote) > 0 ? qel::quote::Multiplier(*quote) : 100;
    in.UnitPrice = GetUnitPrice(SideText(), quote);
    return in;
}

int CVopGroupOrderView::ComputeSubAccountQty(const CGoParticipation& part, const QtyInputs& in)
{
    if (in.Multi) {
        // For a spread a contract count wins over an amount: with OptQty 5 and OptDollar 10000 the
        // 5 decides and the amount is ignored. With neither above 0 the account gets 0, whatever
        // its Qty and Dollar say.
        if (part.OptQty > 0)
            return ::SpreadQtyForContracts(part, in.HasLegs, in.HasEquity, in.Shares);
        if (part.OptDollar > 0)
            return ::SpreadQtyForAmount(part, in.HasLegs, in.HasEquity, in.SpreadCost);
        return 0;
    }
    return SingleOrderQty(part, in.Option, in.Multiplier, in.UnitPrice);
}

// Takes the figure from the first option leg whose quote is in the cache, passing over equity legs
// and legs without a quote. 0 means no such leg was found.
int CVopGroupOrderView::SpreadSharesPerContract() const
{
    const CGlobal* global = Global();
    for (int row = 1; row <= LegRows() && global != nullptr; ++row) {
        if (IsEquityLeg(row))
            continue;
        // The leg grid shows the symbol without the ".O" under which the cache is searched.
        if (const CQuoteInfo* q = global->Cache.FindQuoteInfo(m_Legs.GetItemText(row, LegSymbol) + _T(".O")))
            return qel::quote::SharesPerContract(*q);
    }
    return 0;
}

// Adds up price times ratio over the legs, option legs also times their multiplier. An equity leg
// at 50.00 with ratio 100 gives 5000, an option leg at 2.00 with ratio 1 and multiplier 100 gives
// 200, together 5200. A leg without a cached quote adds nothing.
double CVopGroupOrderView::SpreadUnitCost() const
{
    const CGlobal* global = Global();
    double cost = 0;
    for (int row = 1; row <= LegRows() && global != nullptr; ++row) {
        const CString side = m_Legs.GetItemText(row, LegSide);
        // A ratio text that does not start with a number reads as 0, so its leg adds nothing to
        // the cost.
        const int ratio = static_cast<int>(std::wcstol(m_Legs.GetItemText(row, LegRatio).GetString(), nullptr, 10));
        if (IsEquityLeg(row)) {
            // The equity leg is priced from the form's own symbol, not from the text in the leg's
            // row.
            if (const CQuoteInfo* q = global->Cache.FindQuoteInfo(SymbolText()))
                cost += GetUnitPrice(side, q) * ratio;
        } else if (const CQuoteInfo* q = global->Cache.FindQuoteInfo(m_Legs.GetItemText(row, LegSymbol) + _T(".O"))) {
            const int multiplier = qel::quote::Multiplier(*q) > 0 ? qel::quote::Multiplier(*q) : 100;
            cost += GetUnitPrice(side, q) * ratio * multiplier;
        }
    }
    return cost;
}

// Works every quantity out again from the participation kept in the row, so it can run whenever
// symbol, side, price or legs change.
void CVopGroupOrderView::OnUpdateQtys()
{
    const QtyInputs inputs = ReadQtyInputs();
    for (int row = 1; row < m_Accounts.GetRowCount(); ++row) {
        const CString text = FormatQty(ComputeSubAccountQty(RowParticipation(row), inputs), true, false);
        // An unchanged text is left as it is (nothing to redraw).
        const CGridCellBase* cell = m_Accounts.GetCell(row, AcctQty);
        if (cell == nullptr || std::wcscmp(cell->GetText(), text.GetString()) != 0)
            m_Accounts.SetItemText(row, AcctQty, text);
    }
    m_Accounts.Invalidate();
    // The total reads the quantity texts, so it has to come after the loop has renewed them.
    UpdateTotalQty();
}

// Sums the quantity column as shown for the checked rows, not the participation behind it, so a
// quantity text changed in the grid counts as it stands.
void CVopGroupOrderView::UpdateTotalQty()
{
    long long total = 0;
    for (int row = 1; row < m_Accounts.GetRowCount(); ++row)
        if (IsRowChecked(row))
            total += QtyTextValue(m_Accounts.GetItemText(row, AcctQty));
    // The sum is 64 bits wide and capped before the cast: two checked rows of 2,000,000,000 make
    // 4,000,000,000 and are passed on as 2147483647.
    SetText(IDC_GO_QTY, FormatQty(static_cast<int>(std::min<long long>(total, 2147483647)), true, false));
}

void CVopGroupOrderView::OnAccountsClick(int row, int column)
{
    if (row < 1 || column != AcctCheck)
        return;
    // Reads the check as it is after the click, so the box must have toggled before this is
    // called. An unchecked row is remembered as the user's own choice, and checking it again
    // forgets that.
    if (IsRowChecked(row))
        ManualUnchecks.erase(row);
    else
        ManualUnchecks.insert(row);
    UpdateTotalQty();
}

// The grid's sort hands over the two cells as plain numbers, with the grid itself as the third
// argument. The column is not passed, so it is read from the grid, whose sort column must already
// be the one being sorted.
int CALLBACK CompareAccountRows(LPARAM first, LPARAM second, LPARAM grid)
{
    const auto* a = reinterpret_cast<const CGridCellBase*>(first);
    const auto* b = reinterpret_cast<const CGridCellBase*>(second);
    const auto* view = reinterpret_cast<const CGridCtrl*>(grid);
    if (a == nullptr || b == nullptr || view == nullptr)
        return 0;
    const int column = view->GetSortColumn();
    const auto* checkA = dynamic_cast<const CGridCellCheck*>(a);
    const auto* checkB = dynamic_cast<const CGridCellCheck*>(b);
    // Every column but check and quantity is compared as a sub-account, the violations column
    // included.
    const GoAccountColumn kind = column == CVopGroupOrderView::AcctCheck ? GoAccountColumn::Check
                                 : column == CVopGroupOrderView::AcctQty ? GoAccountColumn::Qty
                                                                         : GoAccountColumn::SubAccount;
    return CompareAccountCells(kind, a->GetText(), b->GetText(), checkA != nullptr ? checkA->GetCheck() : 0,
                               checkB != nullptr ? checkB->GetCheck() : 0);
}

void CVopGroupOrderView::SortAccounts()
{
    const int column = m_Accounts.GetSortColumn();
    // Without a sort column, or with the header and at most one account, there is nothing to
    // order.
    if (column < 0 || m_Accounts.GetRowCount() <= 2)
        return;
    const LPARAM grid = reinterpret_cast<LPARAM>(&m_Accounts);
    const bool ascending = m_Accounts.GetSortAscending() != FALSE;
    bool inOrder = true;
    for (int row = 2; row < m_Accounts.GetRowCount() && inOrder; ++row) {
        const int order = CompareAccountRows(reinterpret_cast<LPARAM>(m_Accounts.GetCell(row - 1, column)),
                                             reinterpret_cast<LPARAM>(m_Accounts.GetCell(row, column)), grid);
        // Equal neighbours count as in order both ways, so a grid that is already sorted returns
        // before any row is moved.
        inOrder = ascending ? order <= 0 : order >= 0;
    }
    if (inOrder)
        return;
    // The manual marks follow their rows' accounts through the sort.
    std::set<CString> marked;
    // Row numbers change in the sort but account names do not, so the marks are turned into names
    // here and back into row numbers afterwards. Numbers beyond the last row are dropped.
    for (int row : ManualUnchecks)
        if (row < m_Accounts.GetRowCount())
            marked.insert(m_Accounts.GetItemText(row, AcctName));
    // Sorting starts at row 1 to keep the header in place, and -1 runs it to the last row.
    m_Accounts.SortItems(CompareAccountRows, column, m_Accounts.GetSortAscending(),
                         reinterpret_cast<LPARAM>(&m_Accounts), 1, -1);
    ManualUnchecks.clear();
    for (int row = 1; row < m_Accounts.GetRowCount(); ++row)
        if (marked.count(m_Accounts.GetItemText(row, AcctName)) != 0)
            ManualUnchecks.insert(row);
    m_Accounts.Invalidate();
}

// Unchecks every account, forgets the manual marks and blanks the violation texts. Only text is
// cleared: the option dollars kept as data in the same cells remain for later quantity updates.
// The total field is not renewed here.
void CVopGroupOrderView::ResetViolations()
{
    ManualUnchecks.clear();
    for (int row = 1; row < m_Accounts.GetRowCount(); ++row) {
        SetRowChecked(row, false);
        m_Accounts.SetItemText(row, AcctViolations, CString());
    }
}
