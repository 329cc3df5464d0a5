// Sending the ticked rows of the stage: each row one algo order, checked
// against this window's rules and handed to the common order check; a row
// leaves the stage only when that check took its order.
#include "FrontEnd/Manager/algo/staged/AoeSend.h"

#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/AlgoUrgency.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinApp.h"

#include <ctime>

namespace aoe {

namespace {
constexpr int LimitPriceType = 5, PeggedPriceType = 14;
} // namespace

bool CheckStagedOrder(const COrderMsg& o, CString& errors)
{
    const CString dest = qel::AnsiToWide(o.Dest), strategy = qel::AnsiToWide(o.Strategy);
    struct Rule {
        bool fails;
        const wchar_t* text;
    };
    const Rule rules[] = {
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
        {dest == L"BOFA" && strategy == L"TVOL" && o.MaxPctVolume < 1, L"- MaxPctVolume required for %s(%s) orders.\n"},
        {o.PriceType == PeggedPriceType && o.ExecInst.IsEmpty(), L"- PegType required for %s(%s) orders.\n"},
    };
    for (const Rule& rule : rules) {
        if (!rule.fails)
            continue;
        CString line;
        if (wcsstr(rule.text, L"%s") != nullptr)
            line.Format(rule.text, dest.GetString(), strategy.GetString());
        else
            line = rule.text;
        errors += line;
        return false;
    }
    return true;
}

} // namespace aoe

namespace {

CStringA A(const CString& text) { return qel::WideToAnsi(text.GetString()); }

CString Trim(CString text)
{
    text.Trim();
    return text;
}

CStringA DateTimeOf(__time64_t time)
{
    const CStringA text = TimeToDateTimeString(time);
    return text.GetLength() == 14 && text.Right(6) != "000000" ? text : CStringA();
}

} // namespace

bool CAoeStagedView::SendRow(int row)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || row < 1 || row >= m_Grid.GetRowCount())
        return false;
    const int sideCol = ColumnOf(1);
    const auto* data = sideCol >= 0 ? reinterpret_cast<const CAoeRowData*>(m_Grid.GetItemData(row, sideCol)) : nullptr;
    // A column the grid lacks reads as empty; a parameter cell only while editable.
    const auto cell = [&](int id) { return ColumnOf(id) >= 0 ? m_Grid.GetItemText(row, ColumnOf(id)) : CString(); };
    const auto readable = [&](int id) {
        return ColumnOf(id) >= 0 && m_Grid.IsEditable() && (m_Grid.GetItemState(row, ColumnOf(id)) & CellReadOnly) == 0;
    };
    const auto read = [&](int id) { return readable(id) ? cell(id) : CString(); };
    const auto number = [&](int id) { return static_cast<int>(std::wcstol(read(id).GetString(), nullptr, 10)); };
    const auto decimal = [&](int id) { return std::wcstod(read(id).GetString(), nullptr); };
    const auto time = [&](int id) {
        CStagedOrder values;
        aoe::SetStageField(values, id, read(id));
        return id == 15 ? values.StartTime : id == 16 ? values.EndTime : id == 48 ? values.RcvdTime : values.LocateTime;
    };

    const CString symbol = Trim(cell(2));
    const CQuoteInfo* quote = global->Cache.FindQuoteInfo(symbol);
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.OrderFlags |= 0x4000;
    if (data != nullptr && data->FlagBit8)
        order.OrderFlags |= 0x100;
    if (data != nullptr && data->FlagBit24)
        order.OrderFlags |= 0x1000000;
    order.Side = aoe::SideCode(cell(1));
    order.Qty = static_cast<int>(std::wcstol(cell(5).GetString(), nullptr, 10));
    order.Sym = A(symbol);
    order.Acct = A(Trim(cell(13)));
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
    order.User = data != nullptr ? A(data->User) : CStringA();
    order.Dest = A(cell(3));
    order.Strategy = A(cell(4));
    order.ExecBroker.Empty();
    order.Tif = TifStringToCode(readable(53) ? A(cell(53)).GetString() : "DAY");
    order.StartTime = DateTimeOf(time(15));
    order.EndTime = DateTimeOf(time(16));
    const CStringA received = TimeToTimeString(time(48));
    order.OrderRcvdTime = received == "000000" ? CStringA() : received;
    if (readable(14))
        order.Display = number(14);
    order.Duration = number(17);
    order.MaxPctVolume = number(11);
    order.MinPctVolume = number(10);
    order.ExecAggression = UrgencyFromText(read(6));
    order.RefreshInterval = number(7);
    order.PingInterval = number(8);
    order.Premium = decimal(18);
    order.Ratio = decimal(19);
    order.CashComponent = decimal(20);
    order.PriceTolerance = number(23);
    order.IgnorePrintsSize = number(24);
    order.IgnorePrintsPct = number(25);
    order.Tilt = decimal(26);
    order.QtyToleranceSize = number(27);
    if (readable(28))
        order.MarketStructure = number(28);
    if (readable(29))
        order.OrderCompletion = number(29);
    order.Auction = number(30);
    if (readable(31))
        order.TargetPctVolume = decimal(31);
    order.TargetPrice = decimal(32);
    order.EspAoePriceType = A(read(33));
    order.ReactPrice = decimal(34);
    order.QtyTolerancePct = number(35);
    order.SorPreference = A(read(36));
    order.MaxHighPctDeviation = decimal(37);
    order.MaxLowPctDeviation = decimal(38);
    order.ExecPriceLmt = decimal(39);
    order.AvgPriceLmt = decimal(40);
    order.PegDiff = decimal(56);
    order.Discretion = decimal(57);
    order.Moo = read(41) == L"Y";
    order.Moc = read(42) == L"Y";
    order.OpportunisticTrade = read(43) == L"Y";
    order.TakeLiquidity = read(44) == L"Y";
    order.SizeLow = number(45);
    order.SizeMax = number(46);
    order.LocateBroker = A(read(47));
    order.LocateQty = number(50);
    if (readable(54)) {
        order.MinQty = number(54);
        global->Cache.OrderCheckState.SkipMinQtyDefault = true;
    }
    order.LocateTime = DateTimeOf(time(51));
    if (readable(49)) {
        order.RiskFactor = A(GetAlgoParamCode(cell(49), cell(4), cell(3)));
        if (!readable(6))
            order.ExecAggression = UrgencyFromRiskFactorText(cell(49));
    }
    if (readable(55))
        order.User = A(Trim(cell(55)));
    order.PairId = A(Trim(read(21)));
    if (const CString peg = read(22); !peg.IsEmpty())
        if (const char letter = aoe::PegLetter(peg); letter != 0)
            order.ExecInst = CStringA(letter);
    order.PctPerSlice = number(9);
    if (global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(order, cell(12), read(52), 0, quote);
    if (data != nullptr) {
        order.BatchId = A(data->BatchId);
        order.ParentRecordId = data->ParentRecordId;
    }

    if (!aoe::CheckStagedOrder(order, m_SendErrors)) {
        global->Cache.OrderCheckState.SkipMinQtyDefault = false;
        return false;
    }
    ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
    order.Tracking = "ClassicAOE";
    const CString answer = global->Services.CheckOrderBeforeSend(&order, m_pFrame, quote, true);
    global->Cache.OrderCheckState.SkipMinQtyDefault = false;
    // The common check explains its own refusals; the row stays for another try.
    if (answer.IsEmpty()) {
        CString line;
        line.Format(_T("- %s %d %s was not sent.\n"), cell(1).GetString(), order.Qty, symbol.GetString());
        m_SendErrors += line;
        return false;
    }
    return true;
}

void CAoeStagedView::OnSendSelected()
{
    m_Grid.EndEditing();
    m_SendErrors.Empty();
    int ticked = 0;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        ticked += IsRowTicked(row) ? 1 : 0;
    const CWinApp* app = AfxGetApp();
    const CString title = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : _T("");
    if (ticked == 0) {
        ShowAppMessageBox(this, _T("No orders are currently selected."), title, MB_OK | MB_ICONWARNING);
        return;
    }
    CString ask;
    ask.Format(_T("Are you sure you want to send the %d selected orders?"), ticked);
    if (ShowAppMessageBox(this, ask, _T("Send Orders Confirmation"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    int failed = 0;
    for (int row = m_Grid.GetRowCount() - 1; row >= 1; --row) {
        if (!IsRowTicked(row))
            continue;
        if (SendRow(row))
            m_Grid.DeleteRow(row);
        else
            ++failed;
    }
    ColourRows();
    UpdateTotals();
    // The stage file holds the stage as shown.
    SaveStagedOrders(StageFile, 0);
    if (failed > 0) {
        CString text;
        text.Format(_T("%d order(s) were not able to be sent for the following reasons:\n\n%s"), failed,
                    m_SendErrors.GetString());
        ShowAppMessageBox(this, text, _T("Aoe Order Transmit Error"), MB_OK | MB_ICONWARNING);
    }
}
