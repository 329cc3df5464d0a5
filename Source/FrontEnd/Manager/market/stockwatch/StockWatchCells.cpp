// The stock watch's cells: what each column shows of a row and in which
// colours. The texts the quotes keep formatted are copied; the rest comes
// from the row's records.
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"

#include <cstdlib>

namespace {

constexpr COLORREF White = RGB(255, 255, 255), Black = RGB(0, 0, 0), Orange = RGB(255, 128, 0);

// The preformatted text of a column; -1 for the columns that have none.
int PreformattedText(int column)
{
    switch (column) {
    case 1: return CSwRow::TextLast;
    case 2: return CSwRow::TextChg;
    case 3: return CSwRow::TextPctChg;
    case 7: return CSwRow::TextVol;
    case 8: return CSwRow::TextHigh;
    case 9: return CSwRow::TextLow;
    case 10: return CSwRow::TextOpen;
    case 11: return CSwRow::TextLastSize;
    case 16: return CSwRow::TextClose;
    case 18: return CSwRow::TextAvgVol;
    case 20: return CSwRow::TextOpnChg;
    case 21: return CSwRow::TextPctOpnChg;
    case 32: return CSwRow::TextUp;
    case 33: return CSwRow::TextDown;
    case 34: return CSwRow::TextUnchanged;
    case 50: return CSwRow::TextHiChg;
    case 51: return CSwRow::TextPctHiChg;
    case 52: return CSwRow::TextLoChg;
    case 53: return CSwRow::TextPctLoChg;
    case 54: return CSwRow::TextOpnGap;
    case 55: return CSwRow::TextPctOpnGap;
    case 61: return CSwRow::TextTodayClose;
    case 62: return CSwRow::TextTodayChg;
    case 63: return CSwRow::TextPctTodayChg;
    default: return -1;
    }
}

// The number of decimals is passed as the precision, so 1.5 with 3 decimals gives "1.500".
CString Fixed(double value, int decimals)
{
    CString text;
    text.Format(_T("%.*f"), decimals, value);
    return text;
}

// Zero takes the last colour, which callers use to keep the cell's normal text colour.
COLORREF BySign(double value, COLORREF positive, COLORREF negative, COLORREF otherwise)
{
    return value > 0 ? positive : value < 0 ? negative : otherwise;
}

// The direction comes as a letter kept in the row, so the number need not be parsed or computed
// again. Any letter but 'U' and 'D' counts as unchanged.
COLORREF ByMark(char mark, COLORREF positive, COLORREF negative, COLORREF otherwise)
{
    return mark == 'U' ? positive : mark == 'D' ? negative : otherwise;
}

// The market status record's indicative opening bid or ask: the prices an
// alert flags as opening prices; 0 without a record.
double OpeningPrice(const CMdxInfo* status, bool bid)
{
    return status == nullptr ? 0 : status->OpeningPrice(bid);
}

// Its LRP high or low: the prices an alert flags as LRP prices.
double LrpPrice(const CMdxInfo* status, bool high)
{
    return status == nullptr ? 0 : high ? status->InfoPrice1 : status->InfoPrice2;
}

} // namespace

int CStockWatchView::GetColumnAlignment(int column) const
{
    // The symbol, description, underlying and ex-dividend date are among the columns given 0. A
    // column not listed gets 2, so a new text column needs a case here.
    switch (column) {
    case 0:
    case 12:
    case 14:
    case 15:
    case 35:
    case 57:
    case 59: return 0;
    case 6: return 1;
    default: return 2;
    }
}

CString CStockWatchView::GetCellText(const CSwRow* row, int column) const
{
    // A row without a symbol is blank in all its columns, whatever records it holds.
    if (row == nullptr || column < 0 || column >= DataColumns || row->Symbol.IsEmpty())
        return CString();
    if (column == 0)
        return row->Symbol;
    const bool label = row->IsText;
    const bool spread = row->IsSpread;
    // A text row shows nothing beyond its symbol. A spread row goes on only for columns 1 and 2,
    // both of which are preformatted.
    if (label || (spread && column > 2))
        return CString();
    // Decided before the switch below, so a column listed in PreformattedText never reaches a case
    // there.
    if (const int text = PreformattedText(column); text >= 0)
        return CString(row->GetText(static_cast<CSwRow::Text>(text)));
    const CGlobal& g = Global();
    // Each of the three records may be null, so every case tests the ones it reads. A missing
    // quote mostly gives a blank, a missing position a zero.
    const CQuoteInfo* q = row->Quote;
    const CMdxInfo* status = row->Mdx;
    const CPositionItemEx* p = row->Position;
    // Two separate permissions: this one covers the general quote fields, the next one the bid and
    // ask with their sizes, the spread and the midpoint.
    const bool access = row->QuotesPermitted;
    const bool bidAsk = row->BidAskPermitted;
    const bool cents = g.Settings.Decimals;
    const auto price = [&](double value) { return g.FormatPriceEx(value, Precision); };
    const auto money = [&](double value) { return FormatCurrency(value, false, cents); };
    // Has the decimals of the money columns, "0.00" with cents and "0" without, so a row without a
    // position lines up with the others.
    const auto zeroMoney = [&] { return Fixed(0, cents ? 2 : 0); };
    // True only with a quote present, so the option columns 41 to 47 read q without testing it
    // again.
    const bool option = q != nullptr && q->Instrument == 'O';
    switch (column) {
    case 4:
    case 5: {
        if (q == nullptr)
            return CString();
        const double opening = OpeningPrice(status, column == 4);
        // With OpgBidAsk on, a nonzero indicative price stands in for the bid or ask as long as
        // there is no open price. With an indication of 25.10 and an OpenPrice of 0 the cell shows
        // 25.10; once OpenPrice is positive it returns to the quote's own bid or ask.
        if (Settings.OpgBidAsk && q->OpenPrice <= 0 && opening != 0)
            return price(opening);
        return bidAsk ? price(column == 4 ? q->BidPrice : q->AskPrice) : CString();
    }
    case 13: return access && q != nullptr ? FormatHhmmss(CString(q->UpdateTime)) : CString();
    case 17:
        // Only the size is shown. The sign is carried by the colour GetCellColors picks, so an
        // imbalance of -5000 appears as its magnitude in NegColor. Zero leaves the cell blank.
        return status != nullptr && status->NetImbalance != 0 ? FormatQty(std::abs(status->NetImbalance), true, false)
                                                             : CString();
    case 19: return bidAsk && q != nullptr ? price(q->Spread) : CString();
    case 22:
    case 23: {
        // The same prices as in columns 4 and 5, but here they depend neither on the OpgBidAsk
        // setting nor on whether the stock has opened.
        const double opening = OpeningPrice(status, column == 22);
        return q != nullptr && opening != 0 ? price(opening) : CString();
    }
    case 24:
    case 25:
        return bidAsk && q != nullptr
                   ? ConvertSize(column == 24 ? q->BidSize : q->AskSize, g.Settings.SizeHundreds, false)
                   : CString();
    case 26: return p != nullptr ? FormatInteger(p->Position) : CString(_T("0"));
    case 27: return p != nullptr ? money(p->Real) : zeroMoney();
    case 28: return p != nullptr ? money(p->Unreal) : zeroMoney();
    case 29: return p != nullptr ? money(p->TotalPl) : zeroMoney();
    // Four decimals whatever the cents setting, so a row without a position shows "0.0000".
    case 30: return Fixed(p != nullptr ? p->PlPerShare : 0, 4);
    case 31: return access && q != nullptr ? price(q->Vwap) : CString();
    case 35: return access && q != nullptr ? q->Description : CString();
    case 36: return access ? Fixed(row->RangePct, 2) : CString();
    case 37: return access && q != nullptr ? price(q->High52Week) : CString();
    case 38: return access && q != nullptr ? price(q->Low52Week) : CString();
    case 39:
    case 40: {
        const double lrp = LrpPrice(status, column == 39);
        return q != nullptr && lrp != 0 ? price(lrp) : CString();
    }
    case 41: return access && option ? Fixed(q->Delta, 3) : CString();
    case 42: return access && option ? Fixed(q->Gamma, 3) : CString();
    case 43: return access && option ? Fixed(q->Theta, 3) : CString();
    case 44: return access && option ? Fixed(q->Vega, 3) : CString();
    case 45: return access && option ? Fixed(q->Rho, 3) : CString();
    case 46: return access && option ? Fixed(q->TheoPrice, 3) : CString();
    // The volatility is kept as a fraction and shown in percent: 0.2534 becomes "25.34".
    case 47: return access && option ? Fixed(q->ImpVol * 100, 2) : CString();
    case 48:
    case 49:
    case 56: {
        // Instruments other than 'O' and 'E' stay blank. A row without a quote passes this test
        // and is decided by its position: none gives a zero, and only an existing one is subject
        // to the quote permission.
        if (q != nullptr && q->Instrument != 'O' && q->Instrument != 'E')
            return CString();
        if (p == nullptr)
            return zeroMoney();
        if (!access)
            return CString();
        return money(column == 48 ? p->PosDelta : column == 49 ? p->PosGamma : p->PosTheta);
    }
    case 57: return access && q != nullptr ? CString(qel::quote::Underlying(*q)) : CString();
    case 58: return bidAsk && q != nullptr ? price(q->Mid) : CString();
    case 59: {
        if (!access || q == nullptr)
            return CString();
        const CString date(q->ExDivDate);
        // Only a text of at least 8 characters is converted as a date; a shorter one, the empty
        // one included, is shown as it stands.
        return date.GetLength() < 8 ? date : ToDateDisplayGui(date);
    }
    case 60: return access && q != nullptr ? FormatCurrency(q->TradedValue, false, false) : CString();
    default: return CString();
    }
}

void CStockWatchView::GetTickColors(char tick, COLORREF& text, COLORREF& background) const
{
    qel::swlist::TickColours(Settings, tick, text, background);
}

void CStockWatchView::GetRowHighlightColors(COLORREF& text, COLORREF& background, const CSwRow& row) const
{
    // A text row keeps the colours it came with.
    if (!row.IsText)
        qel::swlist::RowHighlightColours(Settings, row, text, background);
}

bool CStockWatchView::GetRowOverride(const CSwRow& row, COLORREF& text, COLORREF& background) const
{
    // The tests below run in order of priority and the first match wins: alert, MocImbalance,
    // opening indication, intraday imbalance, opening imbalance. A row with an alert and a buy
    // imbalance thus takes the alert's colours if both settings are on. Without a match both
    // references stay untouched.
    const int moc = row.MocImbalance, day = row.IntradayImbalance;
    const int open = row.OpenIndicator;
    const auto take = [&](COLORREF t, COLORREF b) {
        text = t;
        background = b;
        return true;
    };
    if (Settings.HiliteAlerts && row.AlertHilite > 0)
        return take(Settings.AlertColorTxt, Settings.AlertColorBg);
    if (Settings.HiliteBuy && moc == 1)
        return take(White, Settings.BuyColor);
    if (Settings.HiliteSell && moc == 2)
        return take(White, Settings.SellColor);
    // This highlight ends by itself when the quote gets an open price, even if the indicator is
    // still set.
    if (Settings.HiliteOpgInd && row.Quote != nullptr && open != 0 && row.Quote->OpenPrice <= 0)
        return take(Black, Settings.OpgIndColor);
    if (Settings.HiliteBuyDay && day == 1)
        return take(White, Settings.DayBuyColor);
    if (Settings.HiliteSellDay && day == 2)
        return take(White, Settings.DaySellColor);
    // The low three bits hold the side and the higher ones are ignored: 0x09 gives 1, a buy, and
    // 0x0A gives 2, a sell.
    const int opening = row.OpenImbalance & 0x07;
    if (Settings.HiliteOpenBuy && opening == 1)
        return take(White, Settings.OpenBuyColor);
    if (Settings.HiliteOpenSell && opening == 2)
        return take(White, Settings.OpenSellColor);
    return false;
}

COLORREF CStockWatchView::GetCellColors(const CSwRow* row, int column, COLORREF& background) const
{
    // The text colour is returned, while the background is written only where something sets one.
    // The caller must therefore put the default background in before the call.
    COLORREF text = Settings.TextColor;
    if (row == nullptr)
        return text;
    const bool label = row->IsText;
    const bool spread = row->IsSpread;
    if (row->Quote == nullptr && !label && !spread)
        return text;
    // These columns take no row override, so they keep their own look in a row that is highlighted
    // as a whole.
    const bool trendOrFiller = column == 14 || column == 15 || column == FillerColumn;
    if (!trendOrFiller && !label && GetRowOverride(*row, text, background)) {
        // An override is final for every column but 12, which goes on to the highlighting below
        // with the override's colours as its starting point.
        if (column != 12)
            return text;
    } else if (Settings.HiliteType != 2 || label) {
        const CQuoteInfo* q = row->Quote;
        const CPositionItemEx* p = row->Position;
        const CMdxInfo* status = row->Mdx;
        // The colours by column. A case that returns is finished, while one that breaks, such as
        // the symbol's, still goes through the highlighting below. With HiliteType 2 only text
        // rows come here.
        switch (column) {
        case 0:
            if (label)
                return IndicationColour();
            // An option whose ExpireValid is not set stands out in black on orange, unless the
            // highlighting further down changes the colours again.
            if (!spread && q != nullptr && q->Instrument == 'O' && !q->ExpireValid) {
                text = Black;
                background = Orange;
            }
            break;
        case 2:
        case 3: return ByMark(row->DirChg, Settings.PosColor, Settings.NegColor, text);
        case 17:
            // LongColor marks the positive side for quantities, as with the position and the
            // position's greeks; profit and price changes use PosColor. Both share NegColor.
            return status != nullptr ? BySign(status->NetImbalance, LongColor, Settings.NegColor, text) : text;
        case 20:
        case 21: return ByMark(row->DirOpnChg, Settings.PosColor, Settings.NegColor, text);
        case 26: return p != nullptr ? BySign(p->Position, LongColor, Settings.NegColor, text) : text;
        case 27:
        case 28:
        case 29:
        case 30: {
            if (p == nullptr)
                return text;
            // The columns pick the same field as in GetCellText, so the colour matches the number
            // shown. The two lists have to be changed together.
            const double value = column == 27   ? p->Real
                                 : column == 28 ? p->Unreal
                                 : column == 29 ? p->TotalPl
                                                : p->PlPerShare;
            return BySign(value, Settings.PosColor, Settings.NegColor, text);
        }
        case 48:
        case 49:
        case 56: {
            if (p == nullptr)
                return text;
            const double value = column == 48 ? p->PosDelta : column == 49 ? p->PosGamma : p->PosTheta;
            return BySign(value, LongColor, Settings.NegColor, text);
        }
        case 54:
        case 55: return q != nullptr ? BySign(q->GapChange, Settings.PosColor, Settings.NegColor, text) : text;
        case 62:
        case 63: return ByMark(row->DirTodayChg, Settings.PosColor, Settings.NegColor, text);
        default: break;
        }
    }
    // Highlighting.
    if (label || Settings.HiliteType == 1)
        return text;
    // This mode colours the row as a whole and leaves out only the filler column, which keeps its
    // own background.
    if (Settings.HiliteType == 2) {
        if (column != FillerColumn)
            GetRowHighlightColors(text, background, *row);
        return text;
    }
    const CQuoteInfo* q = row->Quote;
    // Reached with a HiliteType other than 1 and 2. A column highlight that applies ends the
    // choice, so it takes precedence over the colour for opening prices below.
    if (qel::swlist::ColumnHighlight(Settings, *row, column, false, text, background))
        return text;
    // Opening prices in the Bid and Ask cells before the open.
    if ((column == 4 || column == 5) && !spread && q != nullptr && Settings.OpgBidAsk && q->OpenPrice <= 0
        && OpeningPrice(row->Mdx, column == 4) != 0)
        text = IndicationColour();
    return text;
}
