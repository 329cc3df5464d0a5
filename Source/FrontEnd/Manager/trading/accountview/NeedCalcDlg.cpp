/*
 * Lists an account's positions with the quantity of each that would meet its need, and opens a
 * ticket for the selected one. FillRows makes one CNeedRow per position; m_rows owns it and the
 * list item carries a plain pointer to it, so both must be cleared together. FillRow writes the
 * cells and has ComputeNeedQty store the quantity that SortRows and Cover read later. Update runs
 * FillRow again over the existing rows, so positions opened since the start do not appear. The
 * account item and its positions must outlive the dialog.
 */
#include "FrontEnd/Manager/trading/accountview/NeedCalcDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

QEL_USE_RESOURCES(NeedCalcDlg);

namespace {

constexpr UINT IdsBuy = 2709, IdsSell = 2710;

// A long position is priced at the bid, where it can be sold, and a short one at the ask, where it
// can be bought back. A flat position gives 0, which leaves its need quantity at 0.
double SidePrice(const CPositionItemEx& position, const CQuoteInfo& quote)
{
    return position.Position > 0 ? quote.BidPrice : (position.Position < 0 ? quote.AskPrice : 0.0);
}

} // namespace

BEGIN_MESSAGE_MAP(CNeedCalcDlg, CDialog)
    ON_COMMAND(IDC_NEED_CALC_UPDATE, &CNeedCalcDlg::OnUpdate)
    ON_COMMAND(ID_NEED_CALC_COVER, &CNeedCalcDlg::OnCover)
    ON_UPDATE_COMMAND_UI(ID_NEED_CALC_COVER, &CNeedCalcDlg::OnUpdateCover)
    ON_NOTIFY(NM_DBLCLK, IDC_NEED_CALC_LIST, &CNeedCalcDlg::OnListDoubleClick)
    ON_NOTIFY(NM_RCLICK, IDC_NEED_CALC_LIST, &CNeedCalcDlg::OnListRightClick)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(WM_KICKIDLE, &CNeedCalcDlg::OnKickIdle)
END_MESSAGE_MAP()

CNeedCalcDlg::CNeedCalcDlg(CGlobal& global, CItemInfo* item) : CDialog(IDD, nullptr), m_global(global), m_item(item)
{
    // The template holds a list view, a class the common controls register.
    InitCommonControls();
}

CNeedCalcDlg::~CNeedCalcDlg() = default;

void CNeedCalcDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEED_CALC_UPDATE, m_update);
    DDX_Control(pDX, IDCANCEL, m_close);
    DDX_Control(pDX, IDC_NEED_CALC_LIST, m_list);
}

BOOL CNeedCalcDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString caption;
    caption.Format(_T("Need Calculator - %s"),
                   m_item != nullptr && m_item->Account != nullptr ? CString(m_item->Account->Acct).GetString() : _T(""));
    SetWindowText(caption);
    CRect client;
    GetClientRect(&client);
    // OnSize works with differences from this size, so it is recorded before any later resize. The
    // columns must exist before FillRows writes texts into them.
    m_lastWidth = client.Width();
    m_lastHeight = client.Height();
    SetupColumns();
    FillRows();
    return TRUE;
}

void CNeedCalcDlg::SetupColumns()
{
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_list.GetClientRect(&client);
    // Room for the vertical scroll bar is set aside, so its appearance does not force a horizontal
    // one. The width is split into five parts, two of them and the remainder for the symbol: 383
    // pixels give 155, 76, 76 and 76.
    const int usable = std::max(0, client.Width() - GetSystemMetrics(SM_CXVSCROLL));
    const int unit = usable / 5;
    m_list.InsertColumn(0, _T("Sym"), LVCFMT_LEFT, 2 * unit + usable % 5);
    m_list.InsertColumn(1, _T("Pos"), LVCFMT_RIGHT, unit);
    m_list.InsertColumn(2, _T("Price"), LVCFMT_RIGHT, unit);
    m_list.InsertColumn(3, _T("NeedQty"), LVCFMT_RIGHT, unit);
}

void CNeedCalcDlg::FillRows()
{
    // The items go first, so no list item is left pointing at a row that m_rows has just
    // destroyed.
    m_list.DeleteAllItems();
    m_rows.clear();
    if (m_item == nullptr)
        return;
    for (POSITION pos = m_item->Positions.GetHeadPosition(); pos != nullptr;) {
        CPositionItemEx* position = m_item->Positions.GetNext(pos);
        if (position == nullptr)
            continue;
        auto row = std::make_unique<CNeedRow>();
        row->Item = position;
        row->Text = CString(position->Sym);
        row->SymbolKey = CBaseCache::MakeSymbolKey(row->Text, position->Instrument);
        m_global.Cache.m_mapQuoteInfo.Lookup(row->SymbolKey, row->Quote);
        const int index = m_list.InsertItem(m_list.GetItemCount(), row->Text);
        // FillRow finds its row through the item data, so this must be set before the call. Moving
        // the unique_ptr into m_rows leaves the row's address unchanged.
        m_list.SetItemData(index, reinterpret_cast<DWORD_PTR>(row.get()));
        m_rows.push_back(std::move(row));
        FillRow(index);
    }
    SortRows();
}

// Goes through the item data because sorting reorders the list but not m_rows; the list index is
// no index into that vector.
CNeedRow* CNeedCalcDlg::Row(int row) const
{
    return reinterpret_cast<CNeedRow*>(m_list.GetItemData(row));
}

void CNeedCalcDlg::FillRow(int index)
{
    CNeedRow* row = Row(index);
    if (row == nullptr || row->Item == nullptr)
        return;
    const CPositionItemEx& position = *row->Item;
    m_list.SetItemText(index, 1, FormatQty(position.Position, true, false));
    // The price stays empty without a usable quote, which sets it apart from the 0 of a flat
    // position.
    CString price;
    if (row->Quote != nullptr && row->Quote->QuoteUsable)
        price = position.Position == 0 ? CString(_T("0")) : m_global.FormatPrice(SidePrice(position, *row->Quote));
    m_list.SetItemText(index, 2, price);
    ComputeNeedQty(*row);
    m_list.SetItemText(index, 3, FormatQty(row->NeedQty, true, false));
}

// Leaves 0 when the quote, the position or the account item is missing, or when one unit has no
// positive value. With a need of 1050, a price of 20 and a multiplier and rate of 1, 1050 / 20 + 1
// is 53.5, so the result is 53.
void CNeedCalcDlg::ComputeNeedQty(CNeedRow& row)
{
    row.NeedQty = 0;
    if (row.Quote == nullptr || !row.Quote->QuoteUsable || row.Item == nullptr || m_item == nullptr)
        return;
    const CPositionItemEx& position = *row.Item;
    const double price = SidePrice(position, *row.Quote);
    // The rate lookup takes the account's own name, or the item's Acct when no account record is
    // attached.
    const CString account = m_item->Account != nullptr ? CString(m_item->Account->Acct) : m_item->Acct;
    const double rate = m_global.GetSymbolFxRate(row.Text, position.Instrument, account, row.Quote, _T("USD"));
    const double value = price * row.Quote->Multiplier * rate;
    // The +1 before truncation: at least one unit even when one covers it;
    // a need far beyond a tiny price stops at the largest quantity.
    if (value > 0)
        row.NeedQty = static_cast<int>(std::min(m_item->Need / value + 1, static_cast<double>(INT_MAX)));
}

// Puts the largest need quantity on top, so rows without a usable price, which hold 0, come last.
// SortItems passes the item data, here the CNeedRow pointers.
void CNeedCalcDlg::SortRows()
{
    m_list.SortItems(
        [](LPARAM a, LPARAM b, LPARAM) -> int {
            const int left = reinterpret_cast<const CNeedRow*>(a)->NeedQty;
            const int right = reinterpret_cast<const CNeedRow*>(b)->NeedQty;
            return left > right ? -1 : (left < right ? 1 : 0);
        },
        0);
}

// Recomputes the rows in place and does not sort again, so a row keeps its position and the
// selection while its quantity changes.
void CNeedCalcDlg::Update()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        FillRow(row);
    m_list.Invalidate();
}

void CNeedCalcDlg::OnUpdate()
{
    Update();
}

// Needs exactly one selected row with a position other than 0. The menu item, the update handler
// and Cover itself all ask here.
bool CNeedCalcDlg::CanCover() const
{
    if (m_list.GetSelectedCount() != 1)
        return false;
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    const CNeedRow* row = pos != nullptr ? Row(m_list.GetNextSelectedItem(pos)) : nullptr;
    return row != nullptr && row->Item != nullptr && row->Item->Position != 0;
}

// Checks CanCover itself because a double click arrives whatever the enabled state of the command.
// The quantity is capped at the position: a need of 51 against a short position of 30 opens a Buy
// ticket for 30.
void CNeedCalcDlg::Cover()
{
    if (!CanCover())
        return;
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    const CNeedRow& row = *Row(m_list.GetNextSelectedItem(pos));
    const CPositionItemEx& position = *row.Item;
    const CString side = LoadResString(position.Position < 0 ? IdsBuy : IdsSell);
    const int qty = std::min(row.NeedQty, std::abs(position.Position));
    if (OpenTicket) {
        OpenTicket(position, side, qty, row.Quote);
        return;
    }
    OpenPositionTicket(m_global, position, side, qty, row.Quote);
}

void CNeedCalcDlg::OnCover()
{
    Cover();
}

void CNeedCalcDlg::OnUpdateCover(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanCover());
}

void CNeedCalcDlg::OnListDoubleClick(NMHDR*, LRESULT* pResult)
{
    Cover();
    *pResult = 0;
}

void CNeedCalcDlg::OnListRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // MFC runs the update handlers for menus in frame windows, not in a plain dialog, so the
    // item's state is set by hand.
    menu.AppendMenu(MF_STRING | (CanCover() ? MF_ENABLED : MF_GRAYED), ID_NEED_CALC_COVER, _T("Cover..."));
    CPoint point;
    GetCursorPos(&point);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CNeedCalcDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Sizes that arrive before the controls are attached, or before a width is known, are only
    // recorded.
    if (m_list.GetSafeHwnd() == nullptr || m_lastWidth == 0) {
        m_lastWidth = cx;
        m_lastHeight = cy;
        return;
    }
    const int dx = cx - m_lastWidth, dy = cy - m_lastHeight;
    // Shifts a control by x and y and grows it by w and h. Window rectangles are in screen
    // coordinates, while MoveWindow expects those of the parent's client area.
    const auto move = [this](CWnd& control, int x, int y, int w, int h) {
        CRect rect;
        control.GetWindowRect(&rect);
        ScreenToClient(&rect);
        control.MoveWindow(rect.left + x, rect.top + y, rect.Width() + w, rect.Height() + h);
    };
    move(m_list, 0, 0, dx, dy);
    move(m_update, 0, dy, 0, 0);
    move(m_close, dx, dy, 0, 0);
    m_lastWidth = cx;
    m_lastHeight = cy;
    Invalidate();
}

LRESULT CNeedCalcDlg::OnKickIdle(WPARAM, LPARAM)
{
    // FALSE leaves controls without an update handler as they are instead of disabling them.
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CNeedCalcDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = 300;
    info->ptMinTrackSize.y = 270;
}
