// Sending the ticked rows of the stage: each row one algo order, checked
// against this window's rules and handed to the common order check; a row
// leaves the stage only when that check took its order.
#include "FrontEnd/Manager/algo/staged/AoeSend.h"

#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/AlgoUrgency.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinApp.h"

#include <ctime>
#include <initializer_list>

namespace aoe {

namespace {
constexpr int LimitPriceType = 5, PeggedPriceType = 14;
} // namespace

namespace {

// The condition is worked out while the list is built, before FirstFailing looks at any rule. Each
// one must therefore be valid by itself on a half-filled order, since an earlier failing rule does
// not shield it.
struct Rule {
    bool fails;
    const wchar_t* text;
};

// The first failing rule appends its line, with the order's destination and
// strategy where it names them.
bool FirstFailing(const COrderMsg& o, std::initializer_list<Rule> rules, CString& errors)
{
    // Only one line is added for each list, so the order of the rules decides what the user reads.
    for (const Rule& rule : rules) {
        if (!rule.fails)
            continue;
        CString line;
        // A text with %s must hold exactly two of them, the first for the destination and the
        // second for the strategy. A text without is taken as it stands.
        if (wcsstr(rule.text, L"%s") != nullptr)
            line.Format(rule.text, qel::AnsiToWide(o.Dest).GetString(), qel::AnsiToWide(o.Strategy).GetString());
        else
            line = rule.text;
        // Appended and not assigned, so the lines of several failed rows gather in one string.
        errors += line;
        return false;
    }
    return true;
}

} // namespace

// Reports the first broken rule only: with quantity 0 and no account, the user sees just the
// quantity line. Some rules treat 0 as not set. IgnorePrintsSize passes at 0 and at 100 but fails
// from 1 to 99, and a minimum volume of 20 is compared with the maximum only when that is at least
// 1.
bool ValidateOrder(const COrderMsg& o, CString& errors)
{
    return FirstFailing(
        o,
        {
            {o.Side == 0, L"- Side required.\n"},
            {o.Qty <= 0, L"- Quantity must be greater than zero.\n"},
            {o.Sym.IsEmpty(), L"- Symbol required.\n"},
            {o.Acct.IsEmpty(), L"- Account required.\n"},
            {o.Dest.IsEmpty(), L"- Destination required.\n"},
            {o.Strategy.IsEmpty(), L"- Strategy required.\n"},
            {o.Qty < o.Display, L"- Display quantity cannot be greater than order quantity.\n"},
            {o.Duration > 1000, L"- Duration cannot be greater than 1000.\n"},
            {o.MaxPctVolume > 100, L"- MaxPctVolume cannot be greater than 100.\n"},
            {o.MinPctVolume > 100, L"- MinPctVolume cannot be greater than 100.\n"},
            {o.PctPerSlice > 100, L"- PercentPerSlice cannot be greater than 100.\n"},
            {o.PingInterval > 10, L"- PingInterval cannot be greater than 10.\n"},
            {o.PriceType == LimitPriceType && o.LmtPrice <= 0, L"- Limit price must be greater than 0.\n"},
            {o.PriceTolerance > 10000, L"- Price Tolerance cannot be greater than 10000.\n"},
            {o.IgnorePrintsSize >= 1 && o.IgnorePrintsSize <= 99, L"- Ignore Prints Size must be 100 or greater.\n"},
            {o.IgnorePrintsPct > 100, L"- Ignore Prints Pct cannot be greater than 100.\n"},
            {o.MinPctVolume >= 1 && o.MaxPctVolume >= 1 && o.MinPctVolume > o.MaxPctVolume,
             L"- MinPctVolume cannot be greater than MaxPctVolume.\n"},
        },
        errors);
}

bool CheckVolumeRule(const COrderMsg& o, CString& errors)
{
    // Tests destination and strategy itself, so it passes any other order when called on its own.
    return FirstFailing(
        o, {{o.Dest == "BOFA" && o.Strategy == "TVOL" && o.MaxPctVolume < 1, L"- MaxPctVolume required for %s(%s) orders.\n"}},
        errors);
}

bool CheckPegRule(const COrderMsg& o, CString& errors)
{
    return FirstFailing(o, {{o.PriceType == PeggedPriceType && o.ExecInst.IsEmpty(), L"- PegType required for %s(%s) orders.\n"}},
                        errors);
}

bool CheckBrokerRules(const COrderMsg& o, CString& errors)
{
    // BOFA's TVOL needs its volume; any other strategy pegged needs its peg.
    if (o.Dest == "BOFA" && o.Strategy == "TVOL")
        return CheckVolumeRule(o, errors);
    return CheckPegRule(o, errors);
}

} // namespace aoe

namespace {

CStringA A(const CString& text) { return qel::WideToAnsi(text.GetString()); }

// Takes its argument by value, so the caller's text stays untrimmed.
CString Trim(CString text)
{
    text.Trim();
    return text;
}

CStringA DateTimeOf(__time64_t time)
{
    const CStringA text = TimeToDateTimeString(time);
    // Expects fourteen characters, the last six being the time of day. A text ending in 093000 is
    // kept; one ending in 000000 gives an empty string, so exact midnight counts as no time.
    return text.GetLength() == 14 && text.Right(6) != "000000" ? text : CStringA();
}

} // namespace

namespace aoe {

// Copies the row's parameter cells into the order. A cell that is not readable leaves its field
// alone, so a changed order keeps what it had and a new one keeps its defaults. ownMinQty is only
// ever set to true here, so the caller must start it at false.
void ReadRowParameters(COrderMsg& order, const RowReader& row, bool appendPeg, bool& ownMinQty)
{
    const auto read = [&](int id) { return row.readable(id) ? row.cell(id) : CString(); };
    // An empty or non-numeric cell gives 0, and that 0 still overwrites the field when the cell is
    // readable.
    const auto number = [&](int id) { return static_cast<int>(std::wcstol(read(id).GetString(), nullptr, 10)); };
    const auto decimal = [&](int id) { return std::wcstod(read(id).GetString(), nullptr); };
    const auto time = [&](int id) -> __time64_t {
        // The time callback is optional. SendRow leaves it unset, so its times come from the cell
        // text; where it is set, a nonzero time wins over the text.
        if (row.time)
            if (const __time64_t held = row.readable(id) ? row.time(id) : 0; held != 0)
                return held;
        // A scratch staged order lends its text parser: SetStageField fills the one field that
        // belongs to the id, and the return below picks it out. Ids other than 15, 16 and 48 give
        // the locate time.
        CStagedOrder values;
        aoe::SetStageField(values, id, read(id));
        return id == 15 ? values.StartTime : id == 16 ? values.EndTime : id == 48 ? values.RcvdTime : values.LocateTime;
    };
    // A time cell that is not read keeps the order's own time (a change
    // copies it from the order; a new order has none).
    if (row.readable(15))
        order.StartTime = DateTimeOf(time(15));
    if (row.readable(16))
        order.EndTime = DateTimeOf(time(16));
    if (row.readable(48)) {
        const CStringA received = TimeToTimeString(time(48));
        // Carries the time of day only, with the same meaning of 000000 as in DateTimeOf: no time.
        order.OrderRcvdTime = received == "000000" ? CStringA() : received;
    }
    if (row.readable(14))
        order.Display = number(14);
    if (row.readable(17))
        order.Duration = number(17);
    if (row.readable(11))
        order.MaxPctVolume = number(11);
    if (row.readable(10))
        order.MinPctVolume = number(10);
    if (row.readable(6))
        order.ExecAggression = UrgencyFromText(read(6));
    if (row.readable(7))
        order.RefreshInterval = number(7);
    if (row.readable(8))
        order.PingInterval = number(8);
    if (row.readable(18))
        order.Premium = decimal(18);
    if (row.readable(19))
        order.Ratio = decimal(19);
    if (row.readable(20))
        order.CashComponent = decimal(20);
    if (row.readable(23))
        order.PriceTolerance = number(23);
    if (row.readable(24))
        order.IgnorePrintsSize = number(24);
    if (row.readable(25))
        order.IgnorePrintsPct = number(25);
    if (row.readable(26))
        order.Tilt = decimal(26);
    if (row.readable(27))
        order.QtyToleranceSize = number(27);
    if (row.readable(28))
        order.MarketStructure = number(28);
    if (row.readable(29))
        order.OrderCompletion = number(29);
    if (row.readable(30))
        order.Auction = number(30);
    if (row.readable(31))
        order.TargetPctVolume = decimal(31);
    if (row.readable(32))
        order.TargetPrice = decimal(32);
    if (row.readable(33))
        order.EspAoePriceType = A(read(33));
    if (row.readable(34))
        order.ReactPrice = decimal(34);
    if (row.readable(35))
        order.QtyTolerancePct = number(35);
    if (row.readable(36))
        order.SorPreference = A(read(36));
    if (row.readable(37))
        order.MaxHighPctDeviation = decimal(37);
    if (row.readable(38))
        order.MaxLowPctDeviation = decimal(38);
    if (row.readable(39))
        order.ExecPriceLmt = decimal(39);
    if (row.readable(40))
        order.AvgPriceLmt = decimal(40);
    if (row.readable(56))
        order.PegDiff = decimal(56);
    if (row.readable(57))
        order.Discretion = decimal(57);
    // Pairs each column with the bool member it sets. Exactly "Y" gives true and any other text
    // false, while a closed cell leaves the flag as it was.
    for (const auto& [id, flag] : {std::pair<int, bool COrderMsg::*>{41, &COrderMsg::Moo}, {42, &COrderMsg::Moc},
                                   {43, &COrderMsg::OpportunisticTrade}, {44, &COrderMsg::TakeLiquidity}})
        if (row.readable(id))
            order.*flag = read(id) == L"Y";
    if (row.readable(45))
        order.SizeLow = number(45);
    if (row.readable(46))
        order.SizeMax = number(46);
    if (row.readable(47))
        order.LocateBroker = A(read(47));
    if (row.readable(50))
        order.LocateQty = number(50);
    if (row.readable(54)) {
        order.MinQty = number(54);
        // Set even when the cell holds 0: an open cell means the row decides its minimum quantity,
        // and SubmitAlgoOrder then tells the order check to skip the default.
        ownMinQty = true;
    }
    if (row.readable(51))
        order.LocateTime = DateTimeOf(time(51));
    if (row.readable(49)) {
        // The code for a risk factor depends on the strategy (column 4) and the broker (column 3),
        // so both are read directly, whether or not they are readable.
        order.RiskFactor = A(GetAlgoParamCode(row.cell(49), row.cell(4), row.cell(3)));
        // The risk factor sets the urgency only while the Aggression cell is closed; an open one
        // has already set it above and wins.
        if (!row.readable(6))
            order.ExecAggression = UrgencyFromRiskFactorText(row.cell(49));
    }
    // Replaces the user that SendRow took from the row's data, so this must run after that
    // assignment.
    if (row.readable(55))
        order.User = A(Trim(row.cell(55)));
    if (row.readable(21))
        order.PairId = A(Trim(read(21)));
    // A closed cell reads as empty, and a text without a peg letter gives 0; in both cases
    // ExecInst stays untouched.
    if (const CString peg = read(22); !peg.IsEmpty())
        if (const char letter = aoe::PegLetter(peg); letter != 0) {
            // A change keeps the order's own instructions and adds the peg.
            CStringA inst = appendPeg ? order.ExecInst + " " + CStringA(letter) : CStringA(letter);
            // With "X" held and the letter P, a change gives "X P". With nothing held the joined
            // text is " P", and the trim leaves "P".
            inst.TrimLeft();
            order.ExecInst = inst;
        }
    if (row.readable(9))
        order.PctPerSlice = number(9);
}

// Runs the margin calculation and the common check on a finished order, and returns true only when
// the check gave a non-empty answer. The verb completes the error line, so a caller can word it
// for its own action.
bool SubmitAlgoOrder(COrderMsg& order, CAoeFrame* frame, const CQuoteInfo* quote, bool ownMinQty, const CString& side,
                     LPCTSTR verb, CString& errors)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return false;
    // This flag is shared state read outside this call. It is set before the margin calculation
    // and the check and cleared right after them; left on, it would carry over to the next order
    // checked.
    global->Cache.OrderCheckState.SkipMinQtyDefault = ownMinQty;
    ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
    order.Tracking = "ClassicAOE";
    const CString answer = global->Services.CheckOrderBeforeSend(&order, frame, quote, true);
    global->Cache.OrderCheckState.SkipMinQtyDefault = false;
    // The common check explains its own refusals; the row counts as failed.
    if (answer.IsEmpty()) {
        CString line;
        // %hs is needed because Sym is a narrow string inside a wide format.
        line.Format(_T("- %s %d %hs was not %s.\n"), side.GetString(), order.Qty, order.Sym.GetString(), verb);
        errors += line;
        return false;
    }
    return true;
}

} // namespace aoe

// Builds one order from a grid row and submits it. Row 0 is refused, so data rows start at 1. The
// early refusal adds no error line, but OnSendSelected still counts the row as failed.
bool CAoeStagedView::SendRow(int row)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || row < 1 || row >= m_Grid.GetRowCount())
        return false;
    const int sideCol = GetColumnIndex(1);
    // The row's extra data hangs on its side cell (column 1). It is null when the grid lacks that
    // column or nothing was stored, so each use below tests it.
    const auto* data = sideCol >= 0 ? reinterpret_cast<const CAoeRowData*>(m_Grid.GetItemData(row, sideCol)) : nullptr;
    // A column the grid lacks reads as empty; a parameter cell only while editable.
    aoe::RowReader reader;
    reader.cell = [&](int id) { return GetColumnIndex(id) >= 0 ? m_Grid.GetItemText(row, GetColumnIndex(id)) : CString(); };
    // The callbacks capture the row by reference and must not outlive this call. If the whole grid
    // is not editable, no parameter cell is readable and the order goes out with defaults.
    reader.readable = [&](int id) {
        return GetColumnIndex(id) >= 0 && m_Grid.IsEditable() && (m_Grid.GetItemState(row, GetColumnIndex(id)) & CellReadOnly) == 0;
    };
    const auto& cell = reader.cell;

    const CString symbol = Trim(cell(2));
    // The quote may be missing; the order then gets listing exchange 0, and null is passed on to
    // the price hook and the check.
    const CQuoteInfo* quote = global->Cache.FindQuoteInfo(symbol);
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.OrderFlags |= 0x4000;
    // The row data keeps two order flags as separate members: bit 8 is 0x100 and bit 24 is
    // 0x1000000.
    if (data != nullptr && data->FlagBit8)
        order.OrderFlags |= 0x100;
    if (data != nullptr && data->FlagBit24)
        order.OrderFlags |= 0x1000000;
    order.Side = aoe::SideCode(cell(1));
    // An empty or non-numeric quantity becomes 0, which ValidateOrder then refuses.
    order.Qty = static_cast<int>(std::wcstol(cell(5).GetString(), nullptr, 10));
    order.Sym = A(symbol);
    order.Acct = A(Trim(cell(13)));
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
    order.User = data != nullptr ? A(data->User) : CStringA();
    order.Dest = A(cell(3));
    order.Strategy = A(cell(4));
    order.ExecBroker.Empty();
    // A closed or absent column 53 means a day order. The temporary narrow string lives until the
    // call returns, so passing its pointer is valid.
    order.Tif = TifStringToCode(reader.readable(53) ? A(cell(53)).GetString() : "DAY");
    bool ownMinQty = false;
    aoe::ReadRowParameters(order, reader, false, ownMinQty);
    // The hook may be unset, and then the price fields stay as they are. It must run before the
    // checks below, which read the price type and the limit price.
    if (global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(order, cell(12), reader.readable(52) ? cell(52) : CString(), 0, quote);
    if (data != nullptr) {
        order.BatchId = A(data->BatchId);
        order.ParentRecordId = data->ParentRecordId;
    }

    // The second check is skipped when the first fails, so a row adds at most one line here.
    if (!aoe::ValidateOrder(order, m_SendErrors) || !aoe::CheckBrokerRules(order, m_SendErrors))
        return false;
    // A refused row stays for another try.
    return aoe::SubmitAlgoOrder(order, m_pFrame, quote, ownMinQty, cell(1), _T("sent"), m_SendErrors);
}

void CAoeStagedView::OnSendSelected()
{
    // Closes a cell edit still in progress before the rows are read.
    m_Grid.EndEditing();
    m_SendErrors.Empty();
    int ticked = 0;
    // The rows are counted before anything is sent, because the question names the number and an
    // empty choice ends here.
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        ticked += IsRowTicked(row) ? 1 : 0;
    const CWinApp* app = AfxGetApp();
    const CString title = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : _T("");
    if (ticked == 0) {
        ShowAppMessageBox(this, LoadResString(4691), title, MB_OK | MB_ICONWARNING);
        return;
    }
    CString ask;
    ask.Format(LoadResString(4692), ticked);
    if (ShowAppMessageBox(this, ask, LoadResString(4693), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    int failed = 0;
    // Runs from the bottom up because DeleteRow moves later rows up by one: with row 3 of 5 gone,
    // old row 4 becomes row 3, while rows 1 and 2 still to be visited keep their numbers. Orders
    // and error lines therefore come last row first.
    for (int row = m_Grid.GetRowCount() - 1; row >= 1; --row) {
        if (!IsRowTicked(row))
            continue;
        if (SendRow(row))
            m_Grid.DeleteRow(row);
        else
            ++failed;
    }
    // Deleted rows shift the others, so the row colours and totals are brought up to date before
    // the message box appears.
    ColourRows();
    UpdateStageTotals();
    if (failed > 0) {
        CString text;
        text.Format(LoadResString(aoe::IdsOrdersNotSent), failed, m_SendErrors.GetString());
        ShowAppMessageBox(this, text, LoadResString(aoe::IdsTransmitError), MB_OK | MB_ICONWARNING);
    }
}
