// The position summary's maintenance commands: opening positions created
// and adjusted, a long option position exercised, executions allocated,
// the fee rates edited, the visible orders of one account or back-office
// group cancelled, and the average prices of the selected rows shown. The
// requests go to the connect server routed back to this window.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsFees.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/positions/AddEditConversionDlg.h"
#include "FrontEnd/Manager/trading/positions/AdjOpgPosDlg.h"
#include "FrontEnd/Manager/trading/positions/CommRatesDlg.h"
#include "FrontEnd/Manager/trading/allocation/NewAllocationDlg.h"
#include "FrontEnd/Manager/trading/positions/PositionMaintDlgs.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Messages/BulletRoutingMsgs.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"

#include <ctime>
#include <cstdlib>
#include <map>
#include <set>

namespace {

// The three masks test different words: AllocationRight is checked against Features, the other two
// against Features2. Bits with equal values in the two words are unrelated.
constexpr unsigned OpeningPositionRight = 0x4; // the second rights word
constexpr unsigned AllocationRight = 0x4000;   // the rights word
constexpr unsigned ExerciseFeature = 0x10;     // Features2
constexpr int ManualTradeFlag = 0x1000;        // trade Flags

CString Loaded(UINT id, LPCTSTR english)
{
    // A missing resource string falls back to the English text, which also keeps the comparison
    // with the covered setting in ExerciseOption meaningful.
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

CString Caption() { return Loaded(3016, _T("Position Summary")); }

// The first destination of the instrument that a trader can choose.
CString FirstUsableDestination(const CBaseCache& cache, char instrument)
{
    // The list's order decides the result. Entries of another instrument, of type 'A', not
    // viewable, unnamed or named "*" are passed over, and an empty string is returned when nothing
    // is left.
    for (POSITION pos = cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* item = cache.m_listPropDest.GetNext(pos);
        if (item == nullptr || item->InstrumentType() != static_cast<wchar_t>(instrument) || item->Type == 'A'
            || !item->View)
            continue;
        const CString name(item->Dest);
        if (!name.IsEmpty() && name != _T("*"))
            return name;
    }
    return CString();
}

// Now at the server, in the exchange's zone.
__time64_t ServerNow(const CGlobal& global)
{
    // All terms are seconds added to this machine's clock. With a delta of -3 and an offset of
    // 3600 the result is 3597 seconds ahead of the local time value.
    return static_cast<__time64_t>(std::time(nullptr)) + global.ServerTimeDelta + global.TimeZoneOffset;
}

// One side of an exercise: a trade entered by hand at `price` as a day
// limit order's fill, its order and trade times `stamp`.
void FillExerciseSide(CTradeMaintRqstMsg& trade, const CStringA& sym, const CStringA& acct, char side, int qty,
                      double price, char instrument, const CStringA& stamp)
{
    trade.Action = 'A';
    trade.Sym = sym;
    trade.Acct = acct;
    trade.Side = side;
    trade.Qty = qty;
    // The execution and limit prices are set equal, so the fill is exactly at its limit: 0 for the
    // option side and the strike for the stock side.
    trade.ExecPrice = price;
    trade.LmtPrice = price;
    trade.PriceType = 5;
    trade.Tif = 'D';
    trade.TifSeconds = 0;
    trade.OrderTime = stamp;
    trade.TradeTime = stamp;
    trade.Source = 'H';
    trade.Instrument = instrument;
    // The bit is added to the flags the message already has instead of replacing them.
    trade.Flags |= ManualTradeFlag;
}

// A template because each request type that uses it declares its own origin fields. It copies the
// host name and address from the source fields, so SetSourceInfo must have filled those first.
template <class M> void FillOrigin(M& msg, const CGlobal& global)
{
    msg.OriginPid = CStringA(global.CmdLine.m_strPid);
    msg.OriginHostName = msg.SourceHostName;
    msg.OriginIp = msg.SourceIp;
}

} // namespace

// ---------------------------------------------------------------- enabling
bool CPositionSummaryView::IsMaintenanceEnabled(UINT id) const
{
    // One test serves the menu, the command handler and the checks inside the commands themselves.
    // It reads the current rights and selection, so the answer can differ before and after a
    // dialog.
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || GetSafeHwnd() == nullptr)
        return false;
    const CStationCfg& station = global->StationCfg;
    const CPosRow* single = GetSingleSelectedRow();
    switch (id) {
    case IdCreateOpeningPosition: return (station.Features2 & OpeningPositionRight) != 0;
    // The position test does not rely on single, so AdjustOpeningPosition fetches the single row
    // itself and stops when there is none.
    case IdAdjustOpeningPosition:
        return (station.Features2 & OpeningPositionRight) != 0 && HasSelectedPosition() && !IsSpreadContext();
    case IdCreateLocate: return true;
    case IdAdjustLocate: return single != nullptr && single->Item != nullptr && !single->Item->Sym.IsEmpty() && !IsSpreadContext(single);
    // ExerciseOption relies on these tests and uses the row, its Item and its QuoteRecord without
    // checking them again. Only a long option position qualifies: 5 contracts pass, while 0 or -5
    // do not.
    case IdExercise:
        return (station.Features2 & ExerciseFeature) != 0 && single != nullptr && single->Item != nullptr
            && !single->Item->Sym.IsEmpty() && single->Item->Position > 0 && single->Item->Instrument == 'O'
            && single->QuoteRecord != nullptr && !IsSpreadContext(single);
    case IdAllocate: {
        // Looks at the row with the selection mark instead of a single selected row, so the
        // command also works on a multiple selection. AllocateExecutions then filters the selected
        // rows one by one.
        const CPosRow* marked = RowAt(SelectionMark());
        return marked != nullptr && (station.Features & AllocationRight) != 0 && !IsSpreadContext(marked);
    }
    case IdAveragePrices: {
        // GetListCtrl is not const, hence the cast; the list is only read here.
        CListCtrl& list = const_cast<CPositionSummaryView*>(this)->GetListCtrl();
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) {
            const CPosRow* row = RowAt(i);
            // One usable row is enough. These are the conditions ComputeAveragePrices applies, so
            // rows that it would skip do not enable the command by themselves.
            if (row != nullptr && row->Item != nullptr && !row->Item->Sym.IsEmpty() && !row->IsSpread)
                return true;
        }
        return false;
    }
    case IdFees: return !global->IsStationTypeS();
    case IdCancelAccountOrders:
    case IdCancelBoGroupOrders: return IsCancelVisibleEnabled(id);
    default: return false;
    }
}

void CPositionSummaryView::OnUpdateMaintenance(CCmdUI* pCmdUI)
{
    const UINT id = pCmdUI->m_nID;
    // The two cancel commands leave the whole menu update to UpdateCancelVisible instead of the
    // plain enable below.
    if (id == IdCancelAccountOrders || id == IdCancelBoGroupOrders) {
        UpdateCancelVisible(pCmdUI);
        return;
    }
    pCmdUI->Enable(IsMaintenanceEnabled(id));
}

BOOL CPositionSummaryView::OnMaintenanceCommand(UINT id)
{
    // Accelerators reach here without the menu's test.
    if (!IsMaintenanceEnabled(id))
        return TRUE;
    // Every path returns TRUE, also for a disabled command, so the command counts as handled and
    // is not offered to other targets.
    switch (id) {
    case IdCreateOpeningPosition: CreateOpeningPosition(); break;
    case IdAdjustOpeningPosition: AdjustOpeningPosition(); break;
    case IdCreateLocate: CreateLocate(); break;
    case IdAdjustLocate: AdjustLocate(); break;
    case IdExercise: ExerciseOption(); break;
    case IdAllocate: AllocateExecutions(); break;
    case IdAveragePrices: ShowAveragePrices(); break;
    case IdFees: EditFees(); break;
    case IdCancelAccountOrders:
    case IdCancelBoGroupOrders: CancelVisibleOrders(id); break;
    default: break;
    }
    return TRUE;
}

// ---------------------------------------------------------------- sending
bool CPositionSummaryView::SendMaintenance(CBaseMsg& msg)
{
    // All maintenance requests leave through here: the message gets its source, its return address
    // and, for three types, its origin, and is then sent. The caller's message is changed in
    // place.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return false;
    // Without a server connection nothing can be sent, unless a MaintenanceSender has been
    // installed to take the message instead.
    if (!MaintenanceSender && global->ServerSocket == nullptr)
        return false;
    // Must come before FillOrigin, which copies the source host name and address into the origin
    // fields.
    if (global->ServerSocket != nullptr)
        global->ServerSocket->SetSourceInfo(&msg);
    // The frame's id identifies the window that asked, so the answer can be brought back to its
    // OnReplyMsg. Without a frame the id is 0.
    msg.SourceThreadId = m_frame != nullptr ? m_frame->GetFrameId() : 0;
    // The origin fields are not reached through CBaseMsg, so the concrete type has to be found
    // first. A message of a fourth type goes out without them until a branch is added here.
    if (auto* opening = dynamic_cast<COpeningPositionMaintRqstMsg*>(&msg))
        FillOrigin(*opening, *global);
    else if (auto* trade = dynamic_cast<CTradeMaintRqstMsg*>(&msg))
        FillOrigin(*trade, *global);
    else if (auto* locate = dynamic_cast<CBulletMaintRqstMsg*>(&msg))
        FillOrigin(*locate, *global);
    // An installed sender gets the fully stamped message in place of the server, and the call then
    // counts as sent.
    if (MaintenanceSender) {
        MaintenanceSender(msg);
        return true;
    }
    return global->SendToServer(&msg);
}

// ---------------------------------------------------------------- opening positions
namespace {
// Creating and adjusting send the same request, and nothing in it says which was meant. Checks on
// account and rights belong to the callers and must be done before this.
bool SendOpeningPosition(CPositionSummaryView& view, const CPositionSummaryView::COpeningPositionValues& values)
{
    COpeningPositionMaintRqstMsg request;
    request.Acct = CStringA(values.Account);
    request.Sym = CStringA(values.Symbol);
    // The dialog works with the instrument's display text, while the message carries a
    // one-character code.
    request.Instrument = static_cast<char>(CGlobal::InstrumentCodeFromText(values.Instrument));
    request.Position = values.Position;
    request.ClosePrice = values.Price;
    return view.SendMaintenance(request);
}
} // namespace

void CPositionSummaryView::CreateOpeningPosition()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !IsMaintenanceEnabled(IdCreateOpeningPosition))
        return;
    COpeningPositionValues values;
    // Tells the editor that this is a new position, so account, symbol and instrument start
    // without values from a row.
    values.Create = true;
    if (!EditOpeningPosition(values))
        return;
    // The rights are checked again: the dialog let them change.
    if (!IsMaintenanceEnabled(IdCreateOpeningPosition))
        return;
    // Only the accounts this station holds.
    CAcctItem* account = nullptr;
    // The account was typed in the dialog, so it is looked up in the cache; an empty, unknown or
    // null entry ends the command without a request.
    if (values.Account.IsEmpty() || !global->Cache.m_mapAccounts.Lookup(values.Account, account) || account == nullptr)
        return;
    SendOpeningPosition(*this, values);
}

void CPositionSummaryView::AdjustOpeningPosition()
{
    if (!IsMaintenanceEnabled(IdAdjustOpeningPosition))
        return;
    const CPosRow* row = GetSingleSelectedRow();
    // The test above does not promise exactly one selected row, so a missing row or position is
    // caught here.
    if (row == nullptr || row->Item == nullptr)
        return;
    COpeningPositionValues values;
    values.Create = false;
    // The row is read completely before the dialog opens and is not touched afterwards, since rows
    // can change or go away while the dialog is up.
    values.Account = CString(row->Item->Acct);
    values.Symbol = CString(row->Item->Sym);
    values.Instrument = GetInstrumentText(static_cast<wchar_t>(row->Item->Instrument));
    values.Position = row->Item->OpeningPosition;
    values.Price = row->Item->ClosePrice;
    const CString account = values.Account;
    // The rights are tested again only after the dialog was accepted, because the left side is
    // evaluated first.
    if (!EditOpeningPosition(values) || !IsMaintenanceEnabled(IdAdjustOpeningPosition))
        return;
    values.Account = account; // read-only when adjusting
    SendOpeningPosition(*this, values);
}

bool CPositionSummaryView::EditOpeningPosition(COpeningPositionValues& values)
{
    // An installed editor replaces the dialog completely; it must fill values itself and return
    // false to cancel.
    if (OpeningPositionEditor)
        return OpeningPositionEditor(values);
    CAdjOpgPosDlg dialog;
    dialog.m_create = values.Create;
    dialog.m_account = values.Account;
    dialog.m_symbol = values.Symbol;
    dialog.m_instrument = values.Instrument;
    dialog.m_position = values.Position;
    dialog.m_price = values.Price;
    dialog.m_view = this;
    // On cancel the function leaves before the copying below, so the caller's values stay as they
    // were.
    if (RunDialog(dialog, true) != IDOK)
        return false;
    values.Account = dialog.m_account;
    values.Symbol = dialog.m_symbol;
    values.Instrument = dialog.m_instrument;
    values.Position = dialog.m_position;
    values.Price = dialog.m_price;
    return true;
}

// ---------------------------------------------------------------- locates
namespace {
bool SendLocate(CPositionSummaryView& view, const CPositionSummaryView::CLocateValues& values)
{
    // Shared by creating and adjusting a locate, with the account and symbol already settled by
    // the caller.
    CBulletMaintRqstMsg request;
    request.Acct = CStringA(values.Account);
    request.Sym = CStringA(values.Symbol);
    request.Locate = values.Located;
    request.LocateBroker = CStringA(values.Broker);
    return view.SendMaintenance(request);
}
} // namespace

bool CPositionSummaryView::EditLocate(CLocateValues& values)
{
    // Works like EditOpeningPosition: an installed editor takes the dialog's place, and the values
    // are written back only after OK.
    if (LocateEditor)
        return LocateEditor(values);
    CAddEditConversionDlg dialog;
    dialog.m_create = values.Create;
    dialog.m_account = values.Account;
    dialog.m_symbol = values.Symbol;
    dialog.m_located = values.Located;
    dialog.m_broker = values.Broker;
    dialog.m_view = this;
    if (RunDialog(dialog, true) != IDOK)
        return false;
    values.Account = dialog.m_account;
    values.Symbol = dialog.m_symbol;
    values.Located = dialog.m_located;
    values.Broker = dialog.m_broker;
    return true;
}

void CPositionSummaryView::CreateLocate()
{
    // Creating needs no selected row, so the account comes from the dialog and has to pass the
    // lookup below before anything is sent.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !IsMaintenanceEnabled(IdCreateLocate))
        return;
    CLocateValues values;
    values.Create = true;
    if (!EditLocate(values))
        return;
    // Only the accounts this station holds.
    CAcctItem* account = nullptr;
    if (values.Account.IsEmpty() || !global->Cache.m_mapAccounts.Lookup(values.Account, account) || account == nullptr)
        return;
    SendLocate(*this, values);
}

void CPositionSummaryView::AdjustLocate()
{
    if (!IsMaintenanceEnabled(IdAdjustLocate))
        return;
    const CPosRow* row = GetSingleSelectedRow();
    if (row == nullptr || row->Item == nullptr)
        return;
    CLocateValues values;
    values.Create = false;
    values.Account = CString(row->Item->Acct);
    values.Symbol = CString(row->Item->Sym);
    values.Located = row->Item->Locate;
    values.Broker = CString(row->Item->LocateBroker);
    // Both parts of the locate's identity are saved, so whatever the editor returns for them, the
    // request still concerns the selected row. Only the located value and the broker can change.
    const CString account = values.Account, symbol = values.Symbol;
    if (!EditLocate(values))
        return;
    // Read-only when adjusting.
    values.Account = account;
    values.Symbol = symbol;
    SendLocate(*this, values);
}

// ---------------------------------------------------------------- exercise
void CPositionSummaryView::ExerciseOption()
{
    // An exercise is booked as two trades entered by hand: the option position is sold to close at
    // 0, and the underlying is bought or sold at the strike. Both are built from the position
    // copied before the dialog and the quote found after it.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !IsMaintenanceEnabled(IdExercise))
        return;
    // The enabling test just passed, so there is one selected row with an Item and a QuoteRecord,
    // and the lines below use them without further checks.
    CPosRow* row = GetSingleSelectedRow();
    // The dialog lets the rows change: the position is copied and its quote
    // looked up again afterwards.
    struct {
        CStringA Sym, Acct;
        int Position;
    } const item{row->Item->Sym, row->Item->Acct, row->Item->Position};
    // The key must be taken now, as the row may be gone after the dialog. A row without a symbol
    // key uses its quote's own symbol.
    const CString quoteKey = row->SymbolKey.IsEmpty() ? CString(row->QuoteRecord->Sym) : row->SymbolKey;

    CPsExerciseDlg dialog(this);
    // The size of the position is both the upper limit and the proposed number of contracts.
    dialog.m_max = item.Position;
    dialog.m_contracts = item.Position;
    if (RunDialog(dialog, true) != IDOK)
        return;
    const int contracts = dialog.m_contracts;
    CQuoteInfo* record = nullptr;
    // The count must lie between 1 and the position copied earlier, and the quote must still be in
    // the cache. For a position of 5, the values 0 and 6 both end the command.
    if (contracts <= 0 || contracts > item.Position || !global->Cache.m_mapQuoteInfo.Lookup(quoteKey, record)
        || record == nullptr)
        return;
    const CQuoteInfo& quote = *record;

    const __time64_t now = ServerNow(*global);
    // One stamp is made for both trades, so the two sides of the exercise carry the same time.
    const CStringA stamp = TimeToDateTimeString(now);
    // The setting is stored as display text, so it is compared with the text loaded in the same
    // way; any other value counts as uncovered.
    const char covered = global->Settings.OoeCovered == Loaded(4604, _T("Covered")) ? 'C' : 'U';
    const COptionContract contract = OptionContractOf(quote);
    const CString underlying(contract.Underlying);
    // Without its contract the stock side is unknown: nothing is sent.
    if (underlying.IsEmpty() || contract.PutCall == 0)
        return;

    CTradeMaintRqstMsg option;
    // The option side is a sale whatever the contract is, because only long positions get here.
    // Together with 'C' in OpenClose it closes the contracts, at a price of 0.
    FillExerciseSide(option, item.Sym, item.Acct, 'S', contracts, 0, 'O', stamp);
    option.Underlying = contract.Underlying;
    option.Maturity = contract.Expiry;
    option.StrikePrice = contract.Strike;
    option.OpenClose = 'C';
    option.PutCall = contract.PutCall;
    option.CoverUncover = covered;
    // The quote's default destination goes first and the first usable one of the same instrument
    // is the fallback. If neither exists, Dest stays empty.
    CString optionDest = GetDefaultDest(quote);
    if (optionDest.IsEmpty())
        optionDest = FirstUsableDestination(global->Cache, 'O');
    option.Dest = CStringA(optionDest);

    CTradeMaintRqstMsg stock;
    // A call buys the stock and a put sells it, at the strike. Exercising 3 calls with 100 units
    // and a strike of 50 sells 3 options at 0 and buys 300 shares at 50; with puts the 300 shares
    // are sold.
    FillExerciseSide(stock, CStringA(underlying), item.Acct, contract.PutCall == 'C' ? 'B' : 'S',
                     contracts * contract.Units, contract.Strike, 'E', stamp);
    CString stockDest;
    CQuoteInfo* stockQuote = nullptr;
    // The underlying may have no quote in the cache; then its default destination is unknown and
    // the fallback below is used.
    if (!underlying.IsEmpty() && global->Cache.m_mapQuoteInfo.Lookup(underlying, stockQuote) && stockQuote != nullptr)
        stockDest = GetDefaultDest(*stockQuote);
    if (stockDest.IsEmpty())
        stockDest = FirstUsableDestination(global->Cache, 'E');
    stock.Dest = CStringA(stockDest);

    // Both trades are complete before the first one goes out, so no early return can leave just
    // one side sent.
    SendMaintenance(option);
    SendMaintenance(stock);
}

// ---------------------------------------------------------------- allocation
void CPositionSummaryView::AllocateExecutions()
{
    // Works in two passes: the selected rows give the wanted symbol and account pairs, then the
    // cached trades are searched for executions that match them.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !IsMaintenanceEnabled(IdAllocate))
        return;
    // Symbol to accounts, per instrument.
    std::map<char, std::map<CStringA, std::set<CStringA>>> chosen;
    CListCtrl& list = GetListCtrl();
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) {
        const CPosRow* row = RowAt(i);
        // The menu tested only the marked row, so each selected row is checked here, and spreads
        // and rows without a symbol are left out.
        if (row == nullptr || row->Item == nullptr || row->Item->Sym.IsEmpty() || IsSpreadContext(row))
            continue;
        const char instrument = row->Item->Instrument;
        // Other instruments are dropped. The nested sets also merge rows with the same symbol and
        // account, so an execution cannot be collected twice because of them.
        if (instrument == 'E' || instrument == 'O')
            chosen[instrument][row->Item->Sym].insert(row->Item->Acct);
    }
    if (chosen.empty()) {
        ShowAppMessageBox(this, Loaded(6472, _T("No valid positions selected for allocation.")), Caption(),
                          MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Holds pointers to the cache's own trade records, not copies, so they are valid just as long
    // as the cache keeps those records.
    std::vector<const CTradeUpdateItem*> executions;
    // The fixed order puts stock executions before option executions, whatever the order of the
    // selected rows.
    for (const char instrument : {'E', 'O'}) {
        const auto symbols = chosen.find(instrument);
        if (symbols == chosen.end())
            continue;
        auto& trades = global->Cache.m_mapTrades[qel::cache::TradeMapIndex(instrument)];
        for (POSITION pos = trades.GetStartPosition(); pos != nullptr;) {
            int id = 0;
            CTradeUpdateItem* trade = nullptr;
            trades.GetNextAssoc(pos, id, trade);
            // Trades without an executed quantity have nothing to allocate.
            if (trade == nullptr || trade->Qty <= 0)
                continue;
            // Symbol and account must match as a pair. With X selected in accounts A1 and A2 and Y
            // in A1, a trade of Y in A2 is left out although both names occur in the selection.
            const auto accounts = symbols->second.find(trade->Sym);
            if (accounts != symbols->second.end() && accounts->second.count(trade->Acct) != 0)
                executions.push_back(trade);
        }
    }
    if (executions.empty()) {
        ShowAppMessageBox(this, Loaded(6473, _T("Total executed quantity is zero for the selected positions.")),
                          Caption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Used as a mark that an allocation is running: it is set just before the dialog and cleared
    // after it, and the frame's OnLogout clears it too. The pointer stored is the view, not the
    // dialog.
    if (m_frame != nullptr)
        m_frame->AllocationDialog = this;
    // An installed runner gets the frame and the executions instead of the dialog; the steps after
    // this block run in both cases.
    if (AllocationRunner) {
        AllocationRunner(m_frame, executions);
    } else {
        CNewAllocationDlg dialog;
        dialog.m_owner = m_frame;
        dialog.m_trades.assign(executions.begin(), executions.end());
        RunDialog(dialog, true);
    }
    SaveSettings(false);
    SaveSettings(false);
    if (m_frame != nullptr)
        m_frame->AllocationDialog = nullptr;
}

// ---------------------------------------------------------------- average prices
CPositionSummaryView::CAveragePrices CPositionSummaryView::ComputeAveragePrices() const
{
    // Sums quantity and amount separately for long and short rows and divides at the end, so large
    // positions weigh more. Rows of 100 at 10 and 300 at 12 average 11.5, not 11.
    CAveragePrices out;
    double bought = 0, sold = 0;
    CListCtrl& list = const_cast<CPositionSummaryView*>(this)->GetListCtrl();
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) {
        const CPosRow* row = RowAt(i);
        if (row == nullptr || row->Item == nullptr || row->Item->Sym.IsEmpty() || row->IsSpread)
            continue;
        const CPositionItemEx& p = *row->Item;
        // The sign picks the side, and a flat position adds to neither.
        const int qty = p.Position;
        if (qty > 0) {
            // On tab 1 the price is the average of all buys, elsewhere the average price of the
            // position; the short branch chooses in the same way. ShowAveragePrices marks the tab
            // 1 figures as approximate.
            const double price = m_tab == 1 ? p.AvgPriceBot : p.PosAvgPrice;
            out.BoughtQty += qty;
            bought += qty * price;
        } else if (qty < 0) {
            const double price = m_tab == 1 ? p.AvgPriceSld : p.PosAvgPrice;
            // Subtracting a negative quantity keeps both sold totals positive: -40 at 12 adds 40
            // to SoldQty and 480 to sold.
            out.SoldQty -= qty;
            sold -= qty * price;
        }
    }
    // A side without rows gets 0 instead of a division by zero.
    out.AvgBuy = out.BoughtQty != 0 ? bought / out.BoughtQty : 0;
    out.AvgSell = out.SoldQty != 0 ? sold / out.SoldQty : 0;
    // The net amount is spread over the quantity left open. Long 100 at 10 and short 40 at 12
    // gives (1000 - 480) / 60, about 8.67. The absolute value leaves the sign to the amounts, so a
    // larger sold amount makes the result negative.
    if (out.BoughtQty != out.SoldQty)
        out.Net = (bought - sold) / std::abs(out.BoughtQty - out.SoldQty);
    else if (out.BoughtQty != 0)
        out.Net = (bought - sold) / out.BoughtQty;
    return out;
}

void CPositionSummaryView::ShowAveragePrices()
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !IsMaintenanceEnabled(IdAveragePrices))
        return;
    const CAveragePrices prices = ComputeAveragePrices();
    // The precision setting affects only the text; the averages were computed unrounded.
    const int decimals = global->Settings.AvgPricePrec;
    CPsAvgPriceDlg dialog(this);
    // GetString hands Format a plain pointer, as its variable arguments require; a temporary
    // string lives until the call has returned.
    dialog.m_buyText.Format(_T("%d @ %s"), prices.BoughtQty, global->FormatFixed(prices.AvgBuy, decimals).GetString());
    dialog.m_sellText.Format(_T("%d @ %s"), prices.SoldQty, global->FormatFixed(prices.AvgSell, decimals).GetString());
    dialog.m_netText = global->FormatFixed(prices.Net, decimals);
    dialog.m_approximate = m_tab == 1;
    RunDialog(dialog, true);
}

// ---------------------------------------------------------------- fees
void CPositionSummaryView::EditFees()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !IsMaintenanceEnabled(IdFees))
        return;
    // An installed editor takes the dialog's place. In either case false means that nothing was
    // accepted, and the recalculation, saving and broadcast below are skipped.
    if (CommRatesEditor ? !CommRatesEditor(this) : !RunCommRatesDialog())
        return;
    // The order counts: positions are recalculated with the new rates first, then the totals and
    // the rows that show them. The fees are saved before other parts are told of the change.
    global->Cache.RecalcAllPositions();
    ComputeTotals();
    RedrawRows(true, true, true);
    global->Settings.SaveFees();
    global->Services.BroadcastFeesChanged();
}

bool CPositionSummaryView::RunCommRatesDialog()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return false;
    CSettings& settings = global->Settings;
    CCommRatesDlg dialog;
    dialog.m_owner = this;
    // The dialog works on a copy of the plain fee values, so edits do not reach the settings
    // unless it is accepted.
    dialog.m_values = GetFeeSettings(settings);
    for (POSITION pos = settings.FeeMap.GetStartPosition(); pos != nullptr;) {
        CString name;
        CPsFee* fee = nullptr;
        settings.FeeMap.GetNextAssoc(pos, name, fee);
        // The schedule, in contrast, is lent as pointers to the records in FeeMap, which the
        // dialog must not delete. Null entries are skipped.
        if (fee != nullptr)
            dialog.m_fees.push_back(fee);
    }
    // Cancelling returns before either part of the settings is written, and the false result stops
    // EditFees as well.
    if (RunDialog(dialog, true) != IDOK)
        return false;
    // The dialog's rows replace the schedule; the dialog is done with the
    // records it was shown.
    ReplaceFees(settings, dialog.m_schedule);
    // Written after the schedule, so both parts are in place when EditFees recalculates the
    // positions.
    SetFeeSettings(settings, dialog.m_values);
    return true;
}

