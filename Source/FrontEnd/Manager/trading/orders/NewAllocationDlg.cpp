/*
 * Groups a list of executions into one row per position and shows the rows with their share total.
 * The caller fills m_trades before the dialog opens; OnInitDialog then reads the settings, builds
 * the columns, splits the buy-to-cover trades and groups the result. The split has to come before
 * the grouping, which recognises a cover only by its flag. m_trades holds plain pointers, some to
 * the caller's records and some to copies kept in m_owned, so both must stay alive while the
 * dialog uses them.
 */
#include "FrontEnd/Manager/trading/orders/NewAllocationDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/SideTexts.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

#include <map>

QEL_USE_RESOURCES(NewAllocationDlg);

namespace {
constexpr int BuyToCoverFlag = 0x400; // TradeFlags
}

BEGIN_MESSAGE_MAP(CNewAllocationDlg, CDialog)
END_MESSAGE_MAP()

CNewAllocationDlg::CNewAllocationDlg() : CDialog(IDD, nullptr) {}
// Defined here, where CTradeUpdateItem is a complete type: the header only declares it, and the
// unique_ptr elements of m_owned need the full type to delete their objects.
CNewAllocationDlg::~CNewAllocationDlg() = default;

void CNewAllocationDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, OriginalList, m_originalList);
    DDX_Control(pDX, NewList, m_newList);
}

// Replaces each unmarked buy that has a cover quantity by copies and leaves the source record
// untouched. A buy of 500 with CoverQty 200 becomes a marked copy of 200 and an unmarked copy of
// 300 with CoverQty 0; a buy of 200 with CoverQty 200 becomes the marked copy alone. A second run
// finds nothing left to split.
void CNewAllocationDlg::SplitBuyToCover()
{
    // The copies go to the end, where they are passed over: they carry the
    // mark or no cover quantity.
    for (std::size_t i = 0; i < m_trades.size();) {
        const CTradeUpdateItem& trade = *m_trades[i];
        const bool buy = trade.Side == 'B' || trade.Side == 'C' || trade.Side == 'M';
        if (!buy || trade.CoverQty < 1 || (trade.TradeFlags & BuyToCoverFlag) != 0) {
            ++i;
            continue;
        }
        // Only the pointer leaves the vector; `trade` refers to the record itself and stays usable
        // below. The index is not advanced, because the next trade has moved into this slot.
        m_trades.erase(m_trades.begin() + static_cast<std::ptrdiff_t>(i));
        auto cover = std::make_unique<CTradeUpdateItem>(trade);
        cover->TradeFlags |= BuyToCoverFlag;
        cover->Qty = trade.CoverQty;
        // The plain pointer stays valid after the move below, since moving a unique_ptr does not
        // move the object it owns.
        m_trades.push_back(cover.get());
        m_owned.push_back(std::move(cover));
        if (trade.Qty != trade.CoverQty) {
            auto rest = std::make_unique<CTradeUpdateItem>(trade);
            rest->Qty = trade.Qty - trade.CoverQty;
            rest->CoverQty = 0;
            m_trades.push_back(rest.get());
            m_owned.push_back(std::move(rest));
        }
    }
}

// Rebuilds m_positions from nothing on each call, so it may run again after m_trades or the filter
// changes. The grouping also works without a window; only the list part needs one.
void CNewAllocationDlg::FillOriginalPositions()
{
    std::map<CString, COriginalPosition> rows;
    for (const CTradeUpdateItem* trade : m_trades) {
        if (trade == nullptr || (!trade->ClearFlag && !m_includeNonClearable))
            continue;
        const bool cover = (trade->TradeFlags & BuyToCoverFlag) != 0;
        // The cover mark takes the place of the side in the key, so the two copies made from one
        // 'B' trade land in separate rows.
        const wchar_t side = cover ? L'C' : static_cast<wchar_t>(trade->Side);
        CString key;
        key.Format(_T("%s_%s_%c_%c_%c"), CString(trade->Sym).GetString(), CString(trade->Acct).GetString(), side,
                   static_cast<wchar_t>(trade->Instrument), static_cast<wchar_t>(trade->OpenClose));
        const CString dest(trade->Dest);
        auto found = rows.find(key);
        if (found == rows.end()) {
            COriginalPosition row;
            row.Key = key;
            row.Symbol = CString(trade->Sym);
            row.Account = CString(trade->Acct);
            row.SideText = cover ? CString(_T("BUY CVR")) : OrderSideText(static_cast<TCHAR>(trade->Side), false);
            row.OpenClose = trade->OpenClose;
            row.Destination = dest;
            found = rows.emplace(key, row).first;
        } else if (found->second.Destination != dest) {
            // Later trades are compared with this text instead of the first destination, so the
            // row keeps it from here on.
            found->second.Destination = _T("MULTPL");
        }
        COriginalPosition& row = found->second;
        row.Qty += trade->Qty;
        // The value is summed so that the average is weighted by quantity: 100 at 10.00 and 300 at
        // 12.00 give 4600 over 400 shares, an average of 11.50.
        row.TotalValue += trade->Qty * trade->ExecPrice;
        row.AvgPrice = row.Qty >= 1 ? row.TotalValue / row.Qty : 0;
    }
    m_positions.clear();
    // The map hands out its rows sorted by key, so the list is ordered by symbol first and not by
    // the order of the trades.
    for (auto& entry : rows)
        m_positions.push_back(entry.second);

    if (m_originalList.GetSafeHwnd() != nullptr) {
        m_originalList.DeleteAllItems();
        const CGlobal* global = CGlobal::Instance();
        for (const COriginalPosition& row : m_positions) {
            const int item = m_originalList.InsertItem(m_originalList.GetItemCount(), row.SideText);
            m_originalList.SetItemText(item, 1, row.Symbol);
            m_originalList.SetItemText(item, 2, row.Account);
            CString text;
            if (row.OpenClose != 0)
                text.Format(_T("%c"), static_cast<wchar_t>(row.OpenClose));
            m_originalList.SetItemText(item, 3, text);
            text.Format(_T("%d"), row.Qty);
            m_originalList.SetItemText(item, 4, global != nullptr ? global->FormatVolume(static_cast<UINT>(row.Qty)) : text);
            const int decimals = global != nullptr ? global->Settings.AvgPricePrec : 4;
            text.Format(_T("%.*lf"), decimals, row.AvgPrice != 0 ? row.AvgPrice + 1e-15 : 0.0);
            m_originalList.SetItemText(item, 5, text);
            m_originalList.SetItemText(item, 6, row.Destination);
        }
    }
    UpdateTotalShares();
}

// Adds up the grouped rows and not the trades, so executions left out by the filter do not count,
// and m_positions must be rebuilt before the call. A total of 0 clears the field.
void CNewAllocationDlg::UpdateTotalShares()
{
    int total = 0;
    for (const COriginalPosition& row : m_positions)
        total += row.Qty;
    CString text;
    if (total > 0)
        text.Format(_T("%d"), total);
    if (GetSafeHwnd() != nullptr)
        SetDlgItemText(TotalShares, text);
}

BOOL CNewAllocationDlg::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange, which attaches the two list
    // members to their controls; the styles and columns below need those windows.
    CDialog::OnInitDialog();
    if (const CGlobal* global = CGlobal::Instance()) {
        m_includeNonClearable = global->Settings.AllocNonClear;
        m_autoBuyToCover = global->Settings.AllocAutoBuyToCvr;
    }
    for (CQelListCtrl* list : {&m_originalList, &m_newList})
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_originalList.GetClientRect(&client);
    // Room for a vertical scroll bar is set aside, so that a long list does not also need a
    // horizontal one.
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int d = width / 8;
    struct Column {
        LPCTSTR title;
        int format, width;
    };
    // The fixed offsets cancel out and the average price column takes the remainder, so the widths
    // add up to `width`. For 805, d is 100 and the columns are 110, 130, 200, 70, 90, 105 and 100.
    const Column original[] = {{_T("Side"), LVCFMT_LEFT, d + 10},      {_T("Sym"), LVCFMT_LEFT, d + 30},
                               {_T("Acct"), LVCFMT_LEFT, 2 * d},        {_T("O/C"), LVCFMT_CENTER, d - 30},
                               {_T("Qty"), LVCFMT_RIGHT, d - 10},       {_T("Avg Price"), LVCFMT_RIGHT, d + width % 8},
                               {_T("Dest"), LVCFMT_LEFT, d}};
    // The column order must match the item text indexes 0 to 6 that FillOriginalPositions writes.
    for (int i = 0; i < 7; ++i)
        m_originalList.InsertColumn(i, original[i].title, original[i].format, original[i].width);
    const int e = width / 16;
    const Column added[] = {{_T("Side"), LVCFMT_LEFT, e + 4},         {_T("Sym"), LVCFMT_LEFT, e + 8},
                            {_T("Acct"), LVCFMT_LEFT, 2 * e - 4},      {_T("O/C"), LVCFMT_CENTER, e - 8},
                            {_T("Qty"), LVCFMT_RIGHT, e + 8},          {_T("Price"), LVCFMT_RIGHT, e + width % 16 + 11},
                            {_T("Dest"), LVCFMT_LEFT, e + 8},          {_T("Bo Acct"), LVCFMT_LEFT, 2 * e - 4},
                            {_T("Commission"), LVCFMT_LEFT, 2 * e - 10}, {_T("Comm Rate"), LVCFMT_RIGHT, 2 * e - 14},
                            {_T("Comm Type"), LVCFMT_LEFT, 2 * e - 12}, {_T("Sol"), LVCFMT_CENTER, e - 12}};
    for (int i = 0; i < 12; ++i)
        m_newList.InsertColumn(i, added[i].title, added[i].format, added[i].width);
    if (m_autoBuyToCover)
        SplitBuyToCover();
    // Runs after the columns exist, since the texts of items 1 to 6 need a column to go into.
    FillOriginalPositions();
    // No new trades yet: nothing to submit.
    for (UINT id : {static_cast<UINT>(IDOK), SettingsButton, AddButton, EditButton, DeleteButton, DeleteAllButton,
                    TemplateButton, LoadTemplateButton})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(FALSE);
    return TRUE;
}
