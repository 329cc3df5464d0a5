/*
 * Produces the text of one trade monitor cell from a row's record, for order columns and for
 * execution columns. Each of the two entry points rejects a missing row or record and an id of the
 * other family, then picks the field by column id in one switch. The small helpers fix how a kind
 * of value looks, above all whether zero is shown or left blank. No text is kept between calls, so
 * a change in the record or the context shows at the next call. Cells behind a right test it here
 * as well as in the column table.
 */
#include "FrontEnd/Manager/trading/monitor/TmCellTexts.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/SideTexts.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/monitor/TmColumns.h"
#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Time.h"

namespace {

// Shows zero and negative values as they are; IntAbove0 is the variant that blanks them.
CString Int(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

// Leaves the cell blank for zero and below: a Duration of 0 gives an empty text, 30 gives "30".
// Use Int where a zero has to be seen, as for Lvs Qty.
CString IntAbove0(int value)
{
    return value > 0 ? Int(value) : CString();
}

CString Number(double value)
{
    return DoubleToString(value, false);
}

// The same rule as IntAbove0 for fractional values: 0 and negatives are blank, 0.5 is shown.
CString NumberAbove0(double value)
{
    return value > 0 ? Number(value) : CString();
}

// A zero code gives an empty text, not a string holding a null character.
CString Char(char code)
{
    return code != 0 ? CString(static_cast<TCHAR>(code)) : CString();
}

// Converts the record's narrow text to the display string type through the CString constructor.
CString Text(const CStringA& text)
{
    return CString(text);
}

// The mark comes from the string resources, whereas Y below uses a fixed letter. Both leave the
// off state blank.
CString Yes(bool on)
{
    return on ? LoadResString(6603) : CString();
}

CString Y(bool on)
{
    return on ? CString(_T("Y")) : CString();
}

// The match is case-sensitive. Find returns 0 for a letter in first place and -1 when it is
// absent, hence the >= 0. The letters are independent of each other: "GF" sets both the AON and
// the DNR columns.
bool HasLetter(const CStringA& text, char letter)
{
    return text.Find(letter) >= 0;
}

// Takes a field that may hold date and time together: OrderTime feeds the Time column through this
// helper and the Date column through DateDisplay.
CString TimeDisplay(const CStringA& text)
{
    return ToTimeDisplayGui(CString(text));
}

CString DateDisplay(const CStringA& text)
{
    return ToDateDisplayGui(CString(text));
}

// "Mar 15, 24" of a "YYYYMMDD" maturity; empty for none.
CString Expiration(const CStringA& maturity)
{
    // The cuts below need eight characters; a shorter text, the empty one included, counts as no
    // maturity. Characters after the eighth are ignored.
    if (maturity.GetLength() < 8)
        return CString();
    // "20240315" is cut into "2024", "03" and "15", giving 2024, 3 and 15. atoi returns 0 for a
    // piece that doesn't start with a number, and the range test below turns that into an empty
    // cell.
    const int year = std::atoi(maturity.Left(4).GetString());
    const int month = std::atoi(maturity.Mid(4, 2).GetString());
    const int day = std::atoi(maturity.Mid(6, 2).GetString());
    // Tested before CTime is built, since that type counts from 1970 and needs a month and a day
    // within the calendar's ranges.
    if (year < 1970 || year > 3000 || month < 1 || month > 12 || day < 1 || day > 31)
        return CString();
    return CTime(year, month, day, 0, 0, 0).Format(_T("%b %d, %y"));
}

// Gated cells are empty without the back-office right.
bool BackOffice(const TmCellContext& context)
{
    // The same mask gates TmGate::Rights24 in IsTmColumnAllowed. The cells that call this and the
    // columns with that gate must stay in step, so that a column listed without the right still
    // shows no value.
    return (context.Rights & BackOfficeRight) != 0;
}

// For 'T' the good-til date replaces the code. For other codes the flags take part in the text;
// orders pass their word as flags and executions pass theirs as flags2, so the two must not be
// swapped.
CString Tif(char tif, const CStringA& goodTilDate, int flags, int flags2)
{
    if (tif == 'T')
        return DateDisplay(goodTilDate);
    return CString(TifCodeToString(tif, flags, flags2));
}

} // namespace

// The case labels are the ids of the order rows in the column table, 1 to 49 and 200 to 241. Most
// cells read the record; Group, BoAcct, BoGroup, CodeText and the attribute, trail and margin
// texts come from the row object.
CString OrderCellText(const CTmOrderRow* row, int id, const TmCellContext& c)
{
    // Runs before the record is dereferenced. Ids 50 to 115 belong to executions and come back
    // empty.
    if (row == nullptr || row->Record == nullptr || !IsOrderColumnId(id))
        return CString();
    const COrderUpdateItem& o = *row->Record;
    switch (id) {
    case 1: return TimeDisplay(o.OrderTime);
    case 2: return Text(o.Station);
    case 3: return Int(o.SeqNo);
    case 4: return Text(o.ClOrdId);
    case 5: return OrderSideText(static_cast<TCHAR>(o.Side), c.AbbrevSide);
    case 6: return Int(o.Qty);
    case 7: return Int(o.LvsQty);
    case 8: return Text(o.Sym);
    case 9: return FormatOrderPriceText(o);
    // Exactly -1 is a marker and not a price, so it must be tested before the number is formatted.
    case 10: return o.UrStpdPrice == -1 ? CString(_T("OPG")) : Number(o.UrStpdPrice);
    case 11: return Tif(o.Tif, o.GoodTilDate, o.OrderFlags, 0);
    case 12: return Yes(HasLetter(o.ExecInst, 'G'));
    case 13: return Yes(HasLetter(o.ExecInst, 'F'));
    case 14: return Yes(HasLetter(o.ExecInst, 'E'));
    case 15: return Text(o.Acct);
    case 16: return Text(o.Dest);
    case 17: return GetOrderStatusText(o);
    case 18: return Int(o.CumExecQty);
    case 19: return QuoteToString(o.AvgExecPrice, false, c.AvgPricePrec, 0, false, false);
    case 20: return TimeDisplay(o.UpdateTime);
    case 21: return Int(o.RecordId);
    case 22: return BackOffice(c) ? Text(o.ExecBroker) : CString();
    case 23: return OrderSourceCodeToString(static_cast<TCHAR>(o.Source));
    case 24: return Text(o.ExchClOrdId);
    case 25: return Text(o.ExchOrderId);
    case 26: return BackOffice(c) ? row->Group : CString();
    case 27: return DateDisplay(o.OrderTime);
    // The Cxl column has a heading but no text of its own.
    case 28: return CString();
    // A negative Display is shown by its size: -300 gives "300".
    case 29: return Int(o.Display < 0 ? -o.Display : o.Display);
    case 30: return Int(o.RefreshQty);
    case 31: return Text(o.CommName);
    case 32: return Text(o.OrderCreator);
    case 33: return Text(o.Strategy);
    case 34: return TimeDisplay(o.StartTime);
    case 35: return TimeDisplay(o.EndTime);
    case 36: return IntAbove0(o.Duration);
    case 37: return IntAbove0(o.MaxPctVolume);
    case 38: return IntAbove0(o.MinPctVolume);
    case 39: return IntAbove0(o.ExecAggression);
    case 40: return NumberAbove0(o.PctPerSlice);
    case 41: return IntAbove0(o.PingInterval);
    case 42: return Text(o.BatchId);
    case 43: return IntAbove0(o.RefreshInterval);
    case 44: return Number(o.Premium);
    case 45: return Number(o.Ratio);
    case 46: return Number(o.CashComponent);
    case 47: return Text(o.PairId);
    case 48: return Int(o.AllocId);
    case 49: return Int(o.PriceTolerance);
    case 200: return Int(o.TrailId);
    case 201: return row->GetAttributeText();
    case 202: return row->GetTrailText();
    case 203: return BackOffice(c) ? Text(o.LocateBroker) : CString();
    case 204: return Expiration(o.Maturity);
    case 205: return Number(o.StrikePrice);
    case 206: return Char(o.PutCall);
    case 207: return Text(o.Underlying);
    case 208: return Char(o.OpenClose);
    case 209: return Char(o.CoverUncover);
    case 210: return TimeDisplay(o.OrderRcvdTime);
    case 211: return Text(o.Currency);
    case 212: return Text(o.SettCurrency);
    case 213: return DateDisplay(o.FutSettDate);
    case 214: return BackOffice(c) ? Text(o.Giveup) : CString();
    case 215: return Text(o.BasketName);
    case 216: return Int(o.BasketRecordId);
    case 217: return BackOffice(c) ? row->BoAcct : CString();
    case 218: return GetAlgoParamText(Text(o.RiskFactor), Text(o.Strategy), Text(o.Dest));
    case 219: {
        // Both factors start at 1, so without the program object the cell shows the record's Real
        // unconverted. With a multiplier of 100, a Real of 2.5 and a rate of 1.1 it formats 100 *
        // 2.5 * 1.1 = 275.
        double multiplier = 1, rate = 1;
        if (c.Global != nullptr) {
            multiplier = c.Global->GetContractMultiplier(Text(o.Sym), static_cast<TCHAR>(o.Instrument));
            rate = c.Global->GetSymbolFxRate(Text(o.Sym), o.Instrument, Text(o.Acct), nullptr, Text(o.Currency));
        }
        return FormatCurrency(multiplier * o.Real * rate, false, c.Decimals);
    }
    case 220: return IntAbove0(o.OcoId);
    case 221: return BackOffice(c) ? Text(o.SenderPid) : CString();
    case 222: return Text(o.ExchOrderId2);
    // For an order whose ExecInst has 'G' the cell shows string 3806, the one that also heads the
    // AON column, in place of a number.
    case 223: return HasLetter(o.ExecInst, 'G') ? LoadResString(3806) : Int(o.MinQty);
    case 224: return Text(o.User);
    case 225: return BackOffice(c) ? row->BoGroup : CString();
    // Sol and Buyback read bits 0x4 and 0x1000 of OrderFlags2 here. The execution columns of the
    // same headings read other bits of TradeFlags, so the masks can't be shared.
    case 226: return Y((o.OrderFlags2 & 0x4) != 0);
    case 227: return GetInstrumentText(static_cast<wchar_t>(o.Instrument));
    case 228: return GetSettlementText(o);
    case 229: return Y(o.Moc);
    case 230: return NumberAbove0(o.TargetPctVolume);
    case 231: return IntAbove0(o.MinCrossQty);
    case 232: return NumberAbove0(o.SpeedPrice);
    case 233: return NumberAbove0(o.SpeedTarget);
    case 234: return NumberAbove0(o.GetDonePrice);
    case 235: return GetAlgoStyleText(static_cast<TCHAR>(o.Mode));
    case 236: return AlgoStyleCodeToString(static_cast<TCHAR>(o.Scaling));
    case 237: return AlgoRefPriceCodeToString(static_cast<TCHAR>(o.CrossLmtPrice));
    case 238: return Y(o.Moo);
    case 239: return row->CodeText;
    case 240: return Y((o.OrderFlags2 & 0x1000) != 0);
    case 241:
        // Open orders only, and never a leg (its parent carries the margin).
        if (o.LvsQty > 0 && (o.OrderFlags2 & 0x10) == 0)
            return FormatCurrency(row->GetMarginReq(), false, true);
        return CString();
    // An id added to IsOrderColumnId without a case here shows a blank cell and raises no error.
    default: return CString();
    }
}

// The counterpart for ids 50 to 115. Many columns repeat an order column under another id, such as
// Sym as 8 and 51, so a change to how one looks usually has to be made in both switches.
CString TradeCellText(const CTmTradeRow* row, int id, const TmCellContext& c)
{
    if (row == nullptr || row->Record == nullptr || !IsTradeColumnId(id))
        return CString();
    const CTradeUpdateItem& t = *row->Record;
    switch (id) {
    case 50: return TimeDisplay(t.TradeTime);
    case 51: return Text(t.Sym);
    case 52: return GetTradeSideText(static_cast<TCHAR>(t.Side), c.AbbrevSide);
    case 53: return Int(t.Qty);
    // Exe Price is the price of the execution itself; Price, id 61, is formatted from the whole
    // record by its own function.
    case 54: return Number(t.ExecPrice);
    case 55: return Text(t.Acct);
    case 56: return Text(t.Dest);
    case 57: return Text(t.Station);
    case 58: return Int(t.SeqNo);
    case 59: return Text(t.ClOrdId);
    case 60: return Int(t.LvsQty);
    case 61: return FormatTradePriceText(t);
    // TradeFlags bit 0 is the prime bit, not NOW: it goes where only bit 2
    // counts.
    case 62: return Tif(t.Tif, t.GoodTilDate, 0, t.TradeFlags);
    case 63: return Yes(HasLetter(t.ExecInst, 'G'));
    case 64: return Yes(HasLetter(t.ExecInst, 'F'));
    case 65: return Yes(HasLetter(t.ExecInst, 'E'));
    case 66: return Char(t.AcctType);
    case 67: return Text(t.Specialist);
    case 68: return BackOffice(c) ? Text(t.Contra) : CString();
    case 69: return OrderSourceCodeToString(static_cast<TCHAR>(t.Source));
    case 70: return Yes(t.PossDupe);
    case 71: return TimeDisplay(t.UpdateTime);
    case 72: return Int(t.OrderRecordId);
    case 73: return Int(t.RecordId);
    case 74: return DateDisplay(t.TradeTime);
    case 75: return BackOffice(c) ? Text(t.ExecBroker) : CString();
    case 76: return Text(t.ExchClOrdId);
    case 77: return Text(t.ExchOrderId);
    case 78: return Yes(t.ClearFlag);
    case 79: return BackOffice(c) ? row->Group : CString();
    case 80: return Text(t.ExchExecId);
    case 81: return DateDisplay(t.OrderTime);
    case 82: return TimeDisplay(t.OrderTime);
    case 83: return Yes(t.EcnFee);
    case 84: return row->GetAttributeText();
    case 85: return IntAbove0(t.CoverQty);
    // The commission text comes from the program's cache, so it is blank when the context has no
    // program.
    case 86: return c.Global != nullptr ? c.Global->Cache.GetTradeCommissionText(t) : CString();
    case 87: return Text(t.OrderCreator);
    case 88:
        // The right is tested before either source is read. NativeLiq wins when it has text;
        // otherwise the single Liquidity code is shown, and a zero code leaves the cell blank.
        if (!BackOffice(c))
            return CString();
        return !t.NativeLiq.IsEmpty() ? Text(t.NativeLiq) : Char(t.Liquidity);
    case 89: return Text(t.BatchId);
    case 90: return Text(t.Strategy);
    case 91: return Int(t.AllocId);
    case 92: return Text(t.Acronym);
    case 93: return BackOffice(c) ? Text(t.LocateBroker) : CString();
    case 94: return Expiration(t.Maturity);
    case 95: return Number(t.StrikePrice);
    case 96: return Char(t.PutCall);
    case 97: return Text(t.Underlying);
    case 98: return Char(t.OpenClose);
    case 99: return Char(t.CoverUncover);
    case 100: return Text(t.Currency);
    case 101: return Text(t.SettCurrency);
    case 102: return DateDisplay(t.FutSettDate);
    // The amount is the row's Value, not a field of the record.
    case 103: return FormatCurrency(row->Value, false, true);
    case 104: return BackOffice(c) ? Text(t.Giveup) : CString();
    case 105: return Text(t.BasketName);
    case 106: return Int(t.BasketRecordId);
    case 107: return Text(t.ExchOrderId2);
    case 108: return BackOffice(c) ? row->BoAcct : CString();
    case 109: return BackOffice(c) ? row->BoGroup : CString();
    case 110: return Y((t.TradeFlags & 0x20000) != 0);
    case 111: return Text(t.LastMkt);
    case 112: return GetInstrumentText(static_cast<wchar_t>(t.Instrument));
    // This cell and the next test the Flags word, not Rights, each with its own mask.
    case 113: return (c.Flags & LiqFlagRight) != 0 ? Text(t.EcnFlag) : CString();
    case 114: return (c.Flags & LiqFeeRight) != 0 ? Number(t.EcnFeeAmt) : CString();
    case 115: return Y((t.TradeFlags & 0x400000) != 0);
    default: return CString();
    }
}
