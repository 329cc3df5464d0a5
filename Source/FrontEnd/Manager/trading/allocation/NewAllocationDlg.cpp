/*
 * Turns a set of executions into new allocation entries and sends them to the server as trade
 * allocation requests. On opening, the stored settings are read, buys may be split into
 * buy-to-cover copies, and the executions are grouped into original positions; both steps must
 * come in that order, because the grouping reads the split result. Entries then arrive through
 * AddAllocation or ApplyTemplate, both ending in InsertAllocationRow. The two vectors of positions
 * and new trades are the real data: row i of each list shows element i, and selection, deletion
 * and painting rely on that index. OnOK checks the entries, hands them to the request builder and
 * closes the dialog.
 */
#include "FrontEnd/Manager/trading/allocation/NewAllocationDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Manager/trading/allocation/AddAllocDlg.h"
#include "FrontEnd/Manager/trading/allocation/AllocTemplateDlg.h"
#include "FrontEnd/Manager/trading/allocation/AllocationLists.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

QEL_USE_RESOURCES(Allocation);

// Of framework/controls/GuiCodes.h, whose price names clash with the
// protocol's.
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

using namespace qel::alloc;

namespace {

// The three side colours are used for the first column only; the other cells keep CellText on
// CellBack. OnListCustomDraw makes the choice.
constexpr COLORREF CellText = RGB(230, 230, 230), CellBack = RGB(24, 24, 24), BuyText = RGB(88, 184, 254),
                   SellText = RGB(255, 72, 72), OtherText = RGB(255, 80, 255);
constexpr UINT IdsCaption = 27101, IdsDeleteAll = 27102, IdsDeleteAllTitle = 27103, IdsNoAllocations = 27104,
               IdsTotals = 27105, IdsNotConnected = 27106, IdsCannotOpen = 27107, IdsPositionTotal = 27108;

CString Caption() { return Text(IdsCaption, L"Allocate"); }

// Gives the text of one cell of the original list. The case numbers follow the order of the
// columns inserted in OnInitDialog, so a column added or moved there needs the same change here
// and in the loop of FillOriginalPositions.
CString OriginalText(const CTsSummaryRow& row, int column)
{
    CString text;
    switch (column) {
    case 0: return row.Side;
    case 1: return row.Sym;
    case 2: return row.Acct;
    case 3:
        // A zero code would be formatted as a terminating character, so it is left as an empty
        // cell.
        if (row.OpenClose != 0)
            text.Format(_T("%c"), static_cast<wchar_t>(row.OpenClose));
        return text;
    case 4: {
        const CGlobal* global = CGlobal::Instance();
        // Without an application object the quantity is still shown, as plain digits.
        if (global != nullptr)
            return global->FormatVolume(static_cast<UINT>(row.Shares));
        text.Format(_T("%d"), row.Shares);
        return text;
    }
    case 5: return PriceText(row.AvgPrice);
    case 6: return row.Destination;
    default: return text;
    }
}

} // namespace

// OK and Delete All share one enabling rule (there are entries), Edit and Delete another (exactly
// one entry is selected). Both lists share one custom draw handler, which tells them apart by the
// control id.
BEGIN_MESSAGE_MAP(CNewAllocationDlg, CDialog)
    ON_COMMAND(CNewAllocationDlg::AddButton, &CNewAllocationDlg::OnAdd)
    ON_COMMAND(CNewAllocationDlg::EditButton, &CNewAllocationDlg::OnEdit)
    ON_COMMAND(CNewAllocationDlg::DeleteButton, &CNewAllocationDlg::OnDelete)
    ON_COMMAND(CNewAllocationDlg::DeleteAllButton, &CNewAllocationDlg::OnDeleteAll)
    ON_COMMAND(CNewAllocationDlg::TemplateButton, &CNewAllocationDlg::OnTemplate)
    ON_COMMAND(CNewAllocationDlg::LoadTemplateButton, &CNewAllocationDlg::OnLoadTemplate)
    ON_COMMAND(CNewAllocationDlg::SettingsButton, &CNewAllocationDlg::OnSettings)
    ON_MESSAGE(WM_KICKIDLE, &CNewAllocationDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDOK, &CNewAllocationDlg::OnUpdateNeedsEntries)
    ON_UPDATE_COMMAND_UI(CNewAllocationDlg::DeleteAllButton, &CNewAllocationDlg::OnUpdateNeedsEntries)
    ON_UPDATE_COMMAND_UI(CNewAllocationDlg::EditButton, &CNewAllocationDlg::OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(CNewAllocationDlg::DeleteButton, &CNewAllocationDlg::OnUpdateNeedsSelection)
    ON_NOTIFY(NM_DBLCLK, CNewAllocationDlg::NewList, &CNewAllocationDlg::OnNewListDblClk)
    ON_NOTIFY(NM_CUSTOMDRAW, CNewAllocationDlg::NewList, &CNewAllocationDlg::OnListCustomDraw)
    ON_NOTIFY(NM_CUSTOMDRAW, CNewAllocationDlg::OriginalList, &CNewAllocationDlg::OnListCustomDraw)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CNewAllocationDlg::CNewAllocationDlg() : CDialog(IDD, nullptr) {}
CNewAllocationDlg::~CNewAllocationDlg() = default;

// Attaches the two list members to their controls. Until this has run GetSafeHwnd gives null for
// them, which is why the methods that fill the lists test it and otherwise work on the vectors
// alone.
void CNewAllocationDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, OriginalList, m_originalList);
    DDX_Control(pDX, NewList, m_newList);
}

// Works on m_trades in place and keeps the copies it makes in m_owned, so m_trades may afterwards
// point into m_owned. It has to run before FillOriginalPositions, which groups whatever m_trades
// then holds.
void CNewAllocationDlg::SplitBuyToCover() { qel::alloc::SplitBuyToCover(m_trades, m_owned); }

// Rebuilds the positions from m_trades and redraws their list from scratch. Call it again whenever
// m_includeNonClearable or m_trades changes, since nothing else regroups them.
void CNewAllocationDlg::FillOriginalPositions()
{
    m_positions = BuildOriginalPositions(m_trades, m_includeNonClearable);
    if (m_originalList.GetSafeHwnd() != nullptr) {
        m_originalList.DeleteAllItems();
        for (const auto& row : m_positions) {
            // Inserting at the current count appends, so the row number equals the index in
            // m_positions. OnAdd and OnListCustomDraw look positions up by that number.
            const int item = m_originalList.InsertItem(m_originalList.GetItemCount(), row->Side);
            for (int column = 1; column < 7; ++column)
                m_originalList.SetItemText(item, column, OriginalText(*row, column));
        }
    }
    UpdateTotalShares();
}

// Sums the shares of the grouped positions, not of the raw executions, so executions left out by
// the non-clearable setting do not count. A total of zero shows as an empty field.
void CNewAllocationDlg::UpdateTotalShares()
{
    int total = 0;
    for (const auto& row : m_positions)
        total += row->Shares;
    CString text;
    if (total > 0)
        text.Format(_T("%d"), total);
    if (GetSafeHwnd() != nullptr)
        SetDlgItemText(TotalShares, text);
}

// Sums the quantities of the new trades and shows zero as an empty field. It is the closing step
// of most changes to m_newTrades, because InsertAllocationRow and DeleteAllNewTrades leave the
// total alone.
void CNewAllocationDlg::UpdateTotalAllocated()
{
    int total = 0;
    for (const auto& trade : m_newTrades)
        total += trade->Qty;
    CString text;
    if (total > 0)
        text.Format(_T("%d"), total);
    if (GetSafeHwnd() != nullptr) {
        SetDlgItemText(TotalAllocated, text);
        // The number of entries may just have changed, so the buttons are enabled or disabled at
        // once. FALSE leaves controls without an update handler as they are.
        UpdateDialogControls(this, FALSE);
    }
}

// Gives the text of one cell of the new list. The case numbers follow the twelve columns inserted
// in OnInitDialog, and both loops that fill rows count up to the same twelve.
CString CNewAllocationDlg::NewTradeText(const CTradeAllocItem& trade, int column)
{
    CString text;
    switch (column) {
    case 0: return AllocSideText(trade.Side, trade.Flags);
    case 1: return CString(trade.Sym);
    case 2: return CString(trade.Acct);
    case 3:
        if (trade.OpenClose != 0)
            text.Format(_T("%c"), static_cast<wchar_t>(trade.OpenClose));
        return text;
    case 4: {
        const CGlobal* global = CGlobal::Instance();
        if (global != nullptr)
            return global->FormatVolume(static_cast<UINT>(trade.Qty));
        text.Format(_T("%d"), trade.Qty);
        return text;
    }
    case 5: return PriceText(trade.ExecPrice);
    case 6: return CString(trade.Dest);
    // An empty back office account is shown as DefaultText; AddAllocation and OnEdit turn that
    // text back into an empty account, so the placeholder is not stored as an account.
    case 7: return trade.BoAcct.IsEmpty() ? CString(DefaultText) : CString(trade.BoAcct);
    // DefaultText appears only when there is neither a type nor a schedule name. An entry with a
    // typed rate has an empty name, so this cell stays blank and the next two columns carry its
    // commission.
    case 8: return trade.CommType != 0 || !trade.CommName.IsEmpty() ? CString(trade.CommName) : CString(DefaultText);
    case 9: {
        // Type 0 means that no explicit rate was given (SetCommission stores it for a schedule),
        // so a stored rate of 0 is not shown as if it had been entered.
        if (trade.CommType == 0)
            return text;
        if (trade.CommType == 'G')
            return FormatCurrency(trade.CommRate, false, true);
        const CGlobal* global = CGlobal::Instance();
        return global != nullptr ? global->FormatAmount(trade.CommRate, 0, 6, false) : DoubleToString(trade.CommRate, false);
    }
    case 10: return CommTypeToText(trade.CommType, true);
    case 11: return (trade.Flags & SolicitedFlag) != 0 ? CString(_T("Y")) : CString();
    default: return text;
    }
}

// Redraws the new list from m_newTrades. Deleting the rows loses the selection, so its index is
// taken first and set again afterwards; after an edit of row 2, row 2 is still selected and Edit
// and Delete stay enabled.
void CNewAllocationDlg::RefreshNewList()
{
    if (m_newList.GetSafeHwnd() == nullptr)
        return;
    const int selected = SelectedNewTrade();
    m_newList.DeleteAllItems();
    for (const auto& trade : m_newTrades) {
        const int item = m_newList.InsertItem(m_newList.GetItemCount(), NewTradeText(*trade, 0));
        for (int column = 1; column < 12; ++column)
            m_newList.SetItemText(item, column, NewTradeText(*trade, column));
    }
    // The remembered row is restored only if it still exists; -1 stands for no single selection.
    if (selected >= 0 && selected < m_newList.GetItemCount())
        m_newList.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Returns the index of the selected entry, which is also its index in m_newTrades. It is -1
// without a window, with nothing selected and with several rows selected, so Edit and Delete act
// on exactly one entry.
int CNewAllocationDlg::SelectedNewTrade() const
{
    if (m_newList.GetSafeHwnd() == nullptr || m_newList.GetSelectedCount() != 1)
        return -1;
    return const_cast<CQelListCtrl&>(m_newList).GetNextItem(-1, LVNI_SELECTED);
}

// Takes ownership of the entry and appends it to the vector and, if there is a window, to the
// list. Both get it at the end, which keeps row and index equal. A null entry is ignored. The
// caller refreshes the total, so that a batch does so once.
void CNewAllocationDlg::InsertAllocationRow(std::unique_ptr<CTradeAllocItem> trade)
{
    if (trade == nullptr)
        return;
    m_newTrades.push_back(std::move(trade));
    if (m_newList.GetSafeHwnd() != nullptr) {
        const CTradeAllocItem& added = *m_newTrades.back();
        const int item = m_newList.InsertItem(m_newList.GetItemCount(), NewTradeText(added, 0));
        for (int column = 1; column < 12; ++column)
            m_newList.SetItemText(item, column, NewTradeText(added, column));
    }
}

namespace {

// The commission of an entry as the entry dialogs give it.
void SetCommission(CTradeAllocItem& trade, int mode, const CString& scheduleName, double rate, const CString& typeText)
{
    // An entry has either a typed rate or a schedule name. Each branch clears the fields of the
    // other, because OnEdit reuses an existing entry and a former rate or name would otherwise
    // remain. DefaultText is stored as an empty name, which with type 0 shows as DefaultText
    // again.
    if (mode == RateRadio) {
        trade.CommRate = rate;
        trade.CommType = CommTypeFromText(typeText);
        trade.CommName.Empty();
    } else {
        trade.CommName = scheduleName == DefaultText ? CStringA() : CStringA(scheduleName);
        trade.CommRate = 0;
        trade.CommType = 0;
    }
}

// Buy-to-cover has no side code of its own in an entry: the code 'C' is stored as 'B' plus
// BuyToCoverFlag. Any other side clears the flag, so an entry edited from buy-to-cover to sell
// does not keep it. AllocSideText reads both fields to restore the text.
void SetSide(CTradeAllocItem& trade, const CString& sideText)
{
    const TCHAR side = QelGuiOrderSideStringToCode(sideText);
    trade.Side = side == 'C' ? 'B' : static_cast<char>(side);
    if (side == 'C')
        trade.Flags |= BuyToCoverFlag;
    else
        trade.Flags &= ~BuyToCoverFlag;
}

} // namespace

// Builds an entry from the values of the entry dialog and appends it. Nothing is checked here,
// neither the quantity nor the account; totals and accounts are checked in OnOK. The allocated
// total is refreshed by the caller.
void CNewAllocationDlg::AddAllocation(const CString& sideText, const CString& symbol, const CString& account, int qty,
                                      double price, const CString& destination, const CString& boAccount,
                                      int commissionMode, const CString& scheduleName, double rate,
                                      const CString& typeText, const CString& openClose, bool solicited)
{
    auto trade = std::make_unique<CTradeAllocItem>();
    trade->Sym = CStringA(symbol);
    trade->ExecPrice = price;
    trade->Dest = CStringA(destination);
    trade->Qty = qty;
    trade->Acct = CStringA(account);
    if (boAccount.CompareNoCase(DefaultText) != 0)
        trade->BoAcct = CStringA(boAccount);
    if (solicited)
        trade->Flags |= SolicitedFlag;
    SetCommission(*trade, commissionMode, scheduleName, rate, typeText);
    // Only the first character of the open/close text is kept; an empty text gives 0, which the
    // list shows as a blank cell.
    trade->OpenClose = openClose.IsEmpty() ? 0 : static_cast<char>(openClose[0]);
    SetSide(*trade, sideText);
    InsertAllocationRow(std::move(trade));
}

int CNewAllocationDlg::GetRemainingQty(const CString& sideText, const CString& symbol) const
{
    return RemainingQty(m_positions, m_newTrades, sideText, symbol);
}

double CNewAllocationDlg::GetAveragePrice(const CString& sideText, const CString& symbol) const
{
    return AveragePrice(m_positions, sideText, symbol);
}

// Uses the same non-clearable setting as FillOriginalPositions, so the destination is derived
// under the same filter as the positions on show.
CString CNewAllocationDlg::GetCommonDestination() const { return CommonDestination(m_trades, m_includeNonClearable); }

// Empties list and vector together so that no row is left without its entry. The total field is
// not touched; callers set it.
void CNewAllocationDlg::DeleteAllNewTrades()
{
    if (m_newList.GetSafeHwnd() != nullptr)
        m_newList.DeleteAllItems();
    m_newTrades.clear();
}

// Existing entries are dropped before the file is read, so a template replaces them even when
// reading fails. The failure path therefore refreshes the total too, which is then empty.
void CNewAllocationDlg::ApplyTemplate(const CString& destination)
{
    DeleteAllNewTrades();
    CAllocTemplate entries;
    if (!ReadAllocTemplate(m_templatePath, entries)) {
        CString text;
        text.Format(Text(IdsCannotOpen, L"Unable to open %s for reading.").GetString(), m_templatePath.GetString());
        Warn(text, MB_ICONWARNING);
        UpdateTotalAllocated();
        return;
    }
    // Lines that could not be used are reported, but the remaining entries are still applied.
    if (!entries.Skipped.empty())
        Warn(SkippedLinesText(m_templatePath, entries.Skipped), MB_ICONWARNING);
    const bool right = HasSolicitedRight();
    // Each position gets its own batch of entries, appended in the order of the original list. The
    // batch is moved out entry by entry, as InsertAllocationRow takes ownership.
    for (const auto& position : m_positions) {
        qel::alloc::NewTrades added;
        ApplyTemplateToPosition(*position, entries, destination, right, added);
        for (auto& trade : added)
            InsertAllocationRow(std::move(trade));
    }
    UpdateTotalAllocated();
}

void CNewAllocationDlg::Warn(const CString& text, UINT icon)
{
    // Before the dialog has a window it cannot be the parent of the box, so null is passed
    // instead.
    ShowAppMessageBox(GetSafeHwnd() != nullptr ? this : nullptr, text, Text(27109, L"Allocation"), MB_OK | icon);
}

// ---------------------------------------------------------------- commands

void CNewAllocationDlg::OnAdd()
{
    CAddAllocDlg entry(this);
    // A single selected position fills in the entry dialog as a starting point; with none or
    // several selected it opens with its own defaults. The account is not copied from the
    // position.
    if (m_originalList.GetSafeHwnd() != nullptr && m_originalList.GetSelectedCount() == 1) {
        const int item = m_originalList.GetNextItem(-1, LVNI_SELECTED);
        if (item >= 0 && item < static_cast<int>(m_positions.size())) {
            const CTsSummaryRow& row = *m_positions[static_cast<std::size_t>(item)];
            entry.m_side = row.Side;
            entry.m_symbol = row.Sym;
            entry.m_qty = row.Shares;
            entry.m_price = row.AvgPrice;
            entry.m_destination = row.Destination;
        }
    }
    CGlobal* global = CGlobal::Instance();
    if (global != nullptr)
        global->DoModalDialog(&entry, false);
    else
        entry.DoModal();
    // Runs whatever the answer was: entries are added through AddAllocation, which leaves the
    // total to its caller.
    UpdateTotalAllocated();
}

void CNewAllocationDlg::OnEdit()
{
    const int selected = SelectedNewTrade();
    if (selected < 0 || selected >= static_cast<int>(m_newTrades.size()))
        return;
    // The reference stays valid while the entry dialog is open even if the vector grows, because
    // the vector holds pointers and the entry itself does not move. Only removing the entry ends
    // it, hence the address comparison after the dialog closes.
    CTradeAllocItem& trade = *m_newTrades[static_cast<std::size_t>(selected)];
    CAddAllocDlg entry(this);
    entry.m_edit = true;
    // The side text is built from side and flags together: a stored 'B' with BuyToCoverFlag has to
    // reach the dialog as buy-to-cover, or confirming an unchanged entry would turn it into a
    // plain buy.
    entry.m_side = AllocSideText(trade.Side, trade.Flags);
    entry.m_symbol = CString(trade.Sym);
    entry.m_account = CString(trade.Acct);
    entry.m_destination = CString(trade.Dest);
    entry.m_qty = trade.Qty;
    entry.m_price = trade.ExecPrice;
    entry.m_scheduleName = CString(trade.CommName);
    entry.m_rate = trade.CommRate;
    entry.m_commType = CommTypeToText(trade.CommType, false);
    entry.m_boAccount = CString(trade.BoAcct);
    entry.m_openClose = GetOpenCloseText(static_cast<TCHAR>(trade.OpenClose));
    entry.m_solicited = (trade.Flags & SolicitedFlag) != 0 ? 1 : 0;
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&entry, false) : entry.DoModal();
    if (answer != IDOK)
        return;
    // The entry dialog ran modally: the list may have changed meanwhile.
    if (selected >= static_cast<int>(m_newTrades.size()) || m_newTrades[static_cast<std::size_t>(selected)].get() != &trade)
        return;
    trade.BoAcct = entry.m_boAccount.CompareNoCase(DefaultText) == 0 ? CStringA() : CStringA(entry.m_boAccount);
    trade.Sym = CStringA(entry.m_symbol);
    trade.Acct = CStringA(entry.m_account);
    trade.Dest = CStringA(entry.m_destination);
    trade.Qty = entry.m_qty;
    trade.ExecPrice = entry.m_price;
    // The entry is changed in place, so the flag has to be cleared as well as set. AddAllocation
    // starts from a new entry and only sets it.
    if (entry.m_solicited != 0)
        trade.Flags |= SolicitedFlag;
    else
        trade.Flags &= ~SolicitedFlag;
    SetCommission(trade, entry.m_commissionMode, entry.m_scheduleName, entry.m_rate, entry.m_commType);
    SetSide(trade, entry.m_side);
    trade.OpenClose = entry.m_openClose.IsEmpty() ? 0 : static_cast<char>(entry.m_openClose[0]);
    RefreshNewList();
    UpdateTotalAllocated();
}

void CNewAllocationDlg::OnDelete()
{
    const int selected = SelectedNewTrade();
    if (selected >= 0 && selected < static_cast<int>(m_newTrades.size())) {
        // Row and element are removed at the same index, so the rows below move up in step with
        // the vector.
        m_newList.DeleteItem(selected);
        m_newTrades.erase(m_newTrades.begin() + selected);
    }
    UpdateTotalAllocated();
}

void CNewAllocationDlg::OnDeleteAll()
{
    const int answer =
        ShowAppMessageBox(this, Text(IdsDeleteAll, L"Are you sure you want to delete all of the allocation entries?"),
                          Text(IdsDeleteAllTitle, L"Delete All Allocation Entries"), MB_YESNO | MB_ICONQUESTION);
    if ((answer & 0xFFFF) != IDYES)
        return;
    DeleteAllNewTrades();
    // An empty text is also what UpdateTotalAllocated shows for zero. The buttons follow at the
    // next idle update.
    SetDlgItemText(TotalAllocated, CString());
}

void CNewAllocationDlg::OnTemplate()
{
    CAllocTemplateDlg editor(this);
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&editor, false) : editor.DoModal();
    // The template is used only when the editor was confirmed with its apply option; otherwise the
    // current path and entries stay as they were.
    if (answer != IDOK || editor.m_apply == 0)
        return;
    m_templatePath = editor.m_templatePath;
    ApplyTemplate(GetCommonDestination());
}

void CNewAllocationDlg::OnLoadTemplate()
{
    CLoadAllocTemplateDlg load(this);
    load.m_templatePath = m_templatePath;
    // The common destination is only the initial value; the one the dialog returns is applied.
    load.m_destination = GetCommonDestination();
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&load, false) : load.DoModal();
    if (answer != IDOK)
        return;
    m_templatePath = load.m_templatePath;
    ApplyTemplate(load.m_destination);
}

// Copies the settings into the dialog and back. The dialog holds them as int for its check boxes,
// hence the comparisons with 0. Cancel leaves the members and the stored settings untouched.
void CNewAllocationDlg::OnSettings()
{
    CAllocSettingsDlg settings(this);
    settings.m_oldClear = m_oldClear;
    settings.m_newClear = m_newClear;
    settings.m_nonClear = m_includeNonClearable;
    settings.m_enforce = m_enforceTotal;
    settings.m_autoCover = m_autoBuyToCover;
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&settings, false) : settings.DoModal();
    if (answer != IDOK)
        return;
    const bool nonClearBefore = m_includeNonClearable;
    m_oldClear = settings.m_oldClear != 0;
    m_newClear = settings.m_newClear != 0;
    m_includeNonClearable = settings.m_nonClear != 0;
    m_enforceTotal = settings.m_enforce != 0;
    m_autoBuyToCover = settings.m_autoCover != 0;
    // Writes the confirmed values to the application settings, from which OnInitDialog reads them
    // at the next opening. The current template path is stored with them.
    if (global != nullptr) {
        CSettings& s = global->Settings;
        s.AllocOldClear = m_oldClear;
        s.AllocNewClear = m_newClear;
        s.AllocNonClear = m_includeNonClearable;
        s.AllocEnforceTotalQty = m_enforceTotal;
        s.AllocAutoBuyToCvr = m_autoBuyToCover;
        s.Template = m_templatePath;
    }
    // Only the non-clearable setting changes which positions are built here, so the list is
    // regrouped only if it changed. The clearing and total settings are read when OnOK runs, and
    // the buy-to-cover split is made in OnInitDialog.
    if (nonClearBefore != m_includeNonClearable)
        FillOriginalPositions();
}

bool CNewAllocationDlg::CheckTotals()
{
    CString what;
    // On a mismatch `what` names the position concerned, which is added to the message below the
    // template's file name.
    if (TotalsMatch(m_positions, m_newTrades, what))
        return true;
    CString text;
    text.Format(Text(IdsTotals, L"The allocation has not been submitted because the \ntotal allocated quantity for "
                                L"the template \"%s\" \ndoes not match the total quantity of the original position.  "
                                L"\n\nPlease correct the allocated quantities or uncheck the\ncheck box entitled "
                                L"\"Enforce total quantity\" in the settings page.")
                    .GetString(),
                TemplateFileName(m_templatePath).GetString());
    CString position;
    position.Format(Text(IdsPositionTotal, L"\n\nPosition: %s").GetString(), what.GetString());
    ShowAppMessageBox(this, text + position, Caption(), MB_OK | MB_ICONWARNING);
    return false;
}

// The checks run from the entries outward: any entries, totals if enforced, known accounts,
// connection. Each failure returns with the dialog open and the entries intact, so they can be
// corrected. Everything that uses up the entries comes after the last check.
void CNewAllocationDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_newTrades.empty()) {
        ShowAppMessageBox(this, Text(IdsNoAllocations, L"No allocations added."), Caption(), MB_OK);
        return;
    }
    if (m_enforceTotal && !CheckTotals())
        return;
    CString what;
    if (!AccountsKnown(m_newTrades, AccountSet(), BoAccountSet(), what)) {
        ShowAppMessageBox(this, what, Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    CGlobal* global = CGlobal::Instance();
    const bool connected = global != nullptr && global->ServerSocket != nullptr && global->LoggedIn;
    // A set RequestSender replaces the server, so no connection is needed then. Without one,
    // passing this test means that `global` is not null, and the SendToServer call at the end
    // depends on that.
    if (!RequestSender && !connected) {
        ShowAppMessageBox(this,
                          Text(IdsNotConnected, L"The allocation cannot be submitted: there is no connection to the "
                                                L"connect server."),
                          Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    CRequestSettings settings;
    settings.OldClear = m_oldClear;
    settings.NewClear = m_newClear;
    settings.IncludeNonClear = m_includeNonClearable;
    // The source code and the process id are chosen together: 'M' goes with m_strOriginPid, 'S'
    // with m_strPid. Without an application object both keep the defaults of CRequestSettings.
    if (global != nullptr) {
        const bool manager = global->CmdLine.m_bMgr;
        settings.Source = manager ? 'M' : 'S';
        settings.OriginPid = CStringA(manager ? global->CmdLine.m_strOriginPid : global->CmdLine.m_strPid);
    }
    // The rows go first because building the requests takes the entries over. A repaint after that
    // would look up the side of an entry the dialog no longer holds.
    if (m_newList.GetSafeHwnd() != nullptr)
        m_newList.DeleteAllItems();
    CAllocationRequests requests = BuildAllocationRequests(m_trades, m_newTrades, settings);
    // Picks the frame the request is marked with: the owner if there is one, else the main frame,
    // else 0. It is stored in SourceThreadId below.
    const int frameId = m_owner != nullptr ? m_owner->GetFrameId()
                        : global != nullptr && global->MainFrame != nullptr ? global->MainFrame->GetFrameId()
                                                                             : 0;
    for (CTradeAllocRqstMsg* request : {requests.Equity.get(), requests.Option.get()}) {
        // Entries of one kind only leave the other request empty, and an empty request is not
        // sent. One confirmation thus sends at most two messages, equities before options.
        if (request->Items.GetCount() == 0)
            continue;
        if (global != nullptr && global->ServerSocket != nullptr)
            global->ServerSocket->SetSourceInfo(request);
        request->SourceThreadId = frameId;
        if (RequestSender)
            RequestSender(*request);
        else
            global->SendToServer(request);
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- idle, lists

LRESULT CNewAllocationDlg::OnKickIdle(WPARAM, LPARAM)
{
    // Runs the update handlers whenever the dialog's message loop is idle. This is how Edit and
    // Delete follow a changed selection, for which there is no handler of its own.
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CNewAllocationDlg::OnUpdateNeedsEntries(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_newTrades.empty()); }
void CNewAllocationDlg::OnUpdateNeedsSelection(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedNewTrade() >= 0); }

void CNewAllocationDlg::OnNewListDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // A double click on an entry edits it; one on the empty part of the list, where no single row
    // is selected, adds a new one.
    if (SelectedNewTrade() >= 0)
        OnEdit();
    else
        OnAdd();
}

// Painting is a dialogue with the control: the reply to the first stage asks for a call per row,
// the reply to the second for a call per cell. Without both replies the cell stage, where the
// colours are set, would not be reached.
void CNewAllocationDlg::OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW; return;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT: {
        // The colours are set afresh for each cell, so the side colour of column 0 does not carry
        // over to the cells after it.
        draw->clrText = CellText;
        draw->clrTextBk = CellBack;
        if (draw->iSubItem != 0)
            return;
        // The item number is the row, and so the index in the vector behind the list. The size
        // tests below keep a row without an element in the default colours.
        const auto item = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
        if (pNMHDR->idFrom == NewList) {
            if (item < m_newTrades.size()) {
                const char side = m_newTrades[item]->Side;
                // New trades are coloured by side code. The original positions below hold only a
                // side text, so they are coloured by the words in it, with BUY looked for first.
                draw->clrText = side == 'B' || side == 'C' || side == 'M' ? BuyText
                                : side == 'P' || side == 'S'               ? SellText
                                                                           : OtherText;
            }
        } else if (item < m_positions.size()) {
            const CString& side = m_positions[item]->Side;
            draw->clrText = side.Find(_T("BUY")) >= 0 ? BuyText : side.Find(_T("SELL")) >= 0 ? SellText : OtherText;
        }
        return;
    }
    default: return;
    }
}

// Places the controls for the client size cx by cy with margins of 9. The buttons form a column on
// the right, as wide as Cancel, and the lists take the width left of it.
void CNewAllocationDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    // Size messages can arrive while the dialog is still being created, before the controls exist
    // or the lists are attached.
    if (cancel == nullptr || m_newList.GetSafeHwnd() == nullptr)
        return;
    CRect button;
    cancel->GetWindowRect(&button);
    ScreenToClient(&button);
    const int b = button.Width();
    for (UINT id : {SettingsButton, AddButton, EditButton, DeleteButton, DeleteAllButton, TemplateButton,
                    LoadTemplateButton}) {
        CWnd* control = GetDlgItem(id);
        if (control == nullptr)
            continue;
        CRect r;
        control->GetWindowRect(&r);
        ScreenToClient(&r);
        // Only the horizontal position changes. With cx = 800 and a button 80 wide, the left edge
        // is 800 - 9 - 80 = 711.
        control->MoveWindow(cx - 9 - r.Width(), r.top, r.Width(), r.Height());
    }
    for (CQelListCtrl* list : {&m_originalList, &m_newList}) {
        CRect r;
        list->GetWindowRect(&r);
        ScreenToClient(&r);
        // Only the new list grows with the height, down to 9 above the bottom edge; the original
        // list keeps its height. With cx = 800 and b = 80 both are 693 wide, so a list starting at
        // 9 ends at 702, which is 9 short of the buttons. The limits at 0 keep a very small window
        // from giving negative sizes.
        const int height = list == &m_newList ? cy - r.top - 9 : r.Height();
        list->MoveWindow(r.left, r.top, std::max(0, cx - b - 27), std::max(0, height));
    }
    CWnd* ok = GetDlgItem(IDOK);
    CRect okRect;
    ok->GetWindowRect(&okRect);
    ScreenToClient(&okRect);
    // From a height of 432 on, Cancel sits at the bottom with OK 3 above it. With cy = 500 and
    // both 23 high, Cancel starts at 468 and OK at 442. In a lower window both keep their vertical
    // position and only follow the right edge.
    if (cy >= 432) {
        cancel->MoveWindow(cx - 9 - b, cy - 9 - button.Height(), b, button.Height());
        ok->MoveWindow(cx - 9 - b, cy - 9 - button.Height() - 3 - okRect.Height(), b, okRect.Height());
    } else {
        cancel->MoveWindow(cx - 9 - b, button.top, b, button.Height());
        ok->MoveWindow(cx - 9 - b, okRect.top, b, okRect.Height());
    }
    // Each total is moved together with its label, whose id is given beside it; a pair with either
    // control absent is skipped.
    for (auto [value, label] : {std::pair<UINT, UINT>{TotalShares, 2292}, {TotalAllocated, 2293}}) {
        CWnd* valueWnd = GetDlgItem(value);
        CWnd* labelWnd = GetDlgItem(label);
        if (valueWnd == nullptr || labelWnd == nullptr)
            continue;
        CRect v, l;
        valueWnd->GetWindowRect(&v);
        ScreenToClient(&v);
        labelWnd->GetWindowRect(&l);
        ScreenToClient(&l);
        int top = v.top;
        if (value == TotalAllocated) {
            CRect list;
            m_newList.GetWindowRect(&list);
            ScreenToClient(&list);
            // The field may move up to stay inside the client area, but this line does not push it
            // down.
            top = std::min(top, cy - v.Height());
        }
        // This is the right edge of the lists when they start at 9: 800 - 80 - 18 = 702. The value
        // ends there and its label stands directly to the left of it.
        const int right = cx - b - 18;
        valueWnd->MoveWindow(right - v.Width(), top, v.Width(), v.Height());
        labelWnd->MoveWindow(right - v.Width() - l.Width(), top, l.Width(), l.Height());
    }
}

BOOL CNewAllocationDlg::OnInitDialog()
{
    // The base call runs DoDataExchange and so attaches the lists; the styles and columns below
    // need that.
    CDialog::OnInitDialog();
    // The stored settings replace the member defaults before the split and the grouping read them.
    // Without an application object the defaults, or values set by the caller, stay in force.
    if (const CGlobal* global = CGlobal::Instance()) {
        const CSettings& s = global->Settings;
        m_newClear = s.AllocNewClear;
        m_oldClear = s.AllocOldClear;
        m_includeNonClearable = s.AllocNonClear;
        m_enforceTotal = s.AllocEnforceTotalQty;
        m_autoBuyToCover = s.AllocAutoBuyToCvr;
        m_templatePath = s.Template;
    }
    if (m_owner != nullptr)
        if (HICON icon = m_owner->GetIcon(FALSE))
            SetIcon(icon, FALSE);
    for (CQelListCtrl* list : {&m_originalList, &m_newList})
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_originalList.GetClientRect(&client);
    // The width of a vertical scroll bar is left free, so that its appearance in a long list does
    // not cover part of the last column.
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int d = width / 8;
    struct Column {
        LPCTSTR title;
        int format, width;
    };
    // The offsets cancel out and the price column takes the remainder, so the widths add up to
    // `width` exactly. For 803, d is 100 and the remainder 3: 110 + 130 + 200 + 70 + 90 + 103 +
    // 100 = 803. The order is that of OriginalText.
    const Column original[] = {{_T("Side"), LVCFMT_LEFT, d + 10},      {_T("Sym"), LVCFMT_LEFT, d + 30},
                               {_T("Acct"), LVCFMT_LEFT, 2 * d},        {_T("O/C"), LVCFMT_CENTER, d - 30},
                               {_T("Qty"), LVCFMT_RIGHT, d - 10},       {_T("Avg Price"), LVCFMT_RIGHT, d + width % 8},
                               {_T("Dest"), LVCFMT_LEFT, d}};
    for (int i = 0; i < 7; ++i)
        m_originalList.InsertColumn(i, original[i].title, original[i].format, original[i].width);
    const int e = width / 16;
    // The order is that of the cases in NewTradeText; the price column takes the remainder of the
    // division by 16.
    const Column added[] = {{_T("Side"), LVCFMT_LEFT, e + 4},         {_T("Sym"), LVCFMT_LEFT, e + 8},
                            {_T("Acct"), LVCFMT_LEFT, 2 * e - 4},      {_T("O/C"), LVCFMT_CENTER, e - 8},
                            {_T("Qty"), LVCFMT_RIGHT, e + 8},          {_T("Price"), LVCFMT_RIGHT, e + width % 16 + 11},
                            {_T("Dest"), LVCFMT_LEFT, e + 8},          {_T("Bo Acct"), LVCFMT_LEFT, 2 * e - 4},
                            {_T("Commission"), LVCFMT_LEFT, 2 * e - 10}, {_T("Comm Rate"), LVCFMT_RIGHT, 2 * e - 14},
                            {_T("Comm Type"), LVCFMT_LEFT, 2 * e - 12}, {_T("Sol"), LVCFMT_CENTER, e - 12}};
    for (int i = 0; i < 12; ++i)
        m_newList.InsertColumn(i, added[i].title, added[i].format, added[i].width);
    // Has to come before the grouping below, which would otherwise show buys and buys-to-cover
    // from the unsplit executions.
    if (m_autoBuyToCover)
        SplitBuyToCover();
    FillOriginalPositions();
    m_scheduleNames.clear();
    if (const CGlobal* global = CGlobal::Instance()) {
        for (POSITION pos = global->Cache.m_mapCommItems.GetStartPosition(); pos != nullptr;) {
            CString name;
            CCommItem* item = nullptr;
            global->Cache.m_mapCommItems.GetNextAssoc(pos, name, item);
            // Cache entries without an item or without a schedule name are left out, and the name
            // is taken from the item rather than from the map key.
            if (item != nullptr && !item->CommName.IsEmpty())
                m_scheduleNames.push_back(CString(item->CommName));
        }
    }
    // Shows entries that were added before the dialog had a window and so exist only in the
    // vector.
    RefreshNewList();
    UpdateTotalAllocated();
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

// ---------------------------------------------------------------- settings dialog

CAllocSettingsDlg::CAllocSettingsDlg(CWnd* parent) : CDialog(IDD, parent) {}

// Moves the five values between the int members and the check boxes, in both directions. The owner
// sets the members before opening and reads them only after OK, so this class neither loads nor
// stores settings itself.
void CAllocSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, OldClearCheck, m_oldClear);
    DDX_Check(pDX, NewClearCheck, m_newClear);
    DDX_Check(pDX, NonClearCheck, m_nonClear);
    DDX_Check(pDX, EnforceCheck, m_enforce);
    DDX_Check(pDX, AutoCoverCheck, m_autoCover);
}
