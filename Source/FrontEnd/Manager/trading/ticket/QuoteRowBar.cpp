/*
 * Keeps the display state of one quote row and turns it into text, colours and drawing. Linking
 * binds a quote record and seeds the directions; pushed messages then shift the trend histories
 * and restart countdowns, which the tick function runs down. Painting only reads that row state:
 * colours are worked out cell by cell, icons and trend bars are composed in a memory bitmap, and
 * frames follow once the item is painted. A message must be applied to the record before the row
 * is updated from it, and the painter needs Create before it can draw icons or bars.
 */
#include "FrontEnd/Manager/trading/ticket/QuoteRowBar.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/GlobalMemory.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/Wnd.h"

#include <algorithm>
#include <cmath>

QEL_USE_RESOURCES(Ticket);

CString QuoteRowColumnTitle(int column)
{
    // The titles' string ids; 0 the fixed "Spread".
    static constexpr UINT Titles[] = {2619, 2834, 2835, 7333, 7334, 2609, 2838, 2839, 2840, 2841, 2842, 2843, 2623,
                                      2741, 2844, 2845, 2612, 2846, 2847, 0,    2849, 2850, 2851, 2852, 2853, 2854};
    // The table has 26 entries: 19 finds the 0 and gives "Spread", while 26, the filler, fails
    // this check and gets an empty title.
    if (column < 0 || column >= static_cast<int>(std::size(Titles)))
        return CString();
    return Titles[column] == 0 ? CString(_T("Spread")) : LoadResString(Titles[column]);
}

using namespace quotecol;

namespace {

constexpr COLORREF DefaultText = RGB(230, 230, 230), DefaultBack = RGB(24, 24, 24);
constexpr COLORREF UpText = RGB(64, 255, 64), DownText = RGB(255, 72, 72);
constexpr COLORREF NewHigh = RGB(255, 255, 0), NewLow = RGB(0, 128, 255);
constexpr COLORREF AlertBack = RGB(255, 104, 32), AlertText = RGB(255, 255, 255);
constexpr COLORREF BuyBack = RGB(0, 128, 255), SellBack = RGB(255, 0, 0);
constexpr COLORREF BuyDayBack = RGB(0, 0, 255), SellDayBack = RGB(255, 0, 255);
constexpr COLORREF OpgBack = RGB(255, 255, 0);
constexpr COLORREF White = RGB(255, 255, 255), Black = RGB(0, 0, 0);
constexpr COLORREF FrameUp = RGB(0, 255, 0), FrameDown = RGB(255, 0, 0);
// Both composing methods clamp to this size, so a cell wider than 256 or higher than 64 pixels is
// covered only up to that limit.
constexpr int MemWidth = 256, MemHeight = 64;
constexpr int IconWidth = SwAlertIconWidth, IconStep = SwAlertIconStep;
// Floor for the high and low countdowns, so that a configured duration of 0 still lights a new
// extreme.
constexpr int NewHighLowLeast = 5;

// 'U' up, 'D' down, anything else neither.
int Direction(char c) { return c == 'U' || c == '+' ? 1 : c == 'D' || c == '-' ? -1 : 0; }

// A COLORREF keeps blue in its third byte, so the mask flips blue alone: RGB(230, 230, 230)
// becomes RGB(230, 230, 25), a yellow.
COLORREF InvertBlue(COLORREF colour) { return colour ^ 0xFF0000; }

bool Near(double a, double b) { return a - b < CQuoteInfo::Tolerance && b - a < CQuoteInfo::Tolerance; }

CString Percent(double change, double base)
{
    CString text;
    text.Format(_T("%.2f"), Near(base, 0) ? 0.0 : change * 100 / base);
    return text;
}

// A missing key gives the default, and a nonzero number of either sign counts as true.
bool ReadFlag(LPCTSTR key, bool defaultValue, const CString& ini)
{
    return GetPrivateProfileInt(_T("StockWatch-0"), key, defaultValue ? 1 : 0, ini) != 0;
}

int ReadInt(LPCTSTR key, int defaultValue, const CString& ini)
{
    return static_cast<int>(GetPrivateProfileInt(_T("StockWatch-0"), key, defaultValue, ini));
}

} // namespace

// The defaults repeat the struct's initialisers, so a layout file without the section gives the
// same options as a fresh object. Change both together.
void CQuoteHilite::ReadHilite(const CString& ini)
{
    HiliteSymbol = ReadFlag(_T("HiliteSymbol"), false, ini);
    HiliteLast = ReadFlag(_T("HiliteLast"), false, ini);
    HiliteBidAsk = ReadFlag(_T("HiliteBidAsk"), true, ini);
    HiliteHiLow = ReadFlag(_T("HiliteHiLow"), false, ini);
    FiniteHilite = ReadFlag(_T("FiniteHilite"), false, ini);
    HiliteDuration = ReadInt(_T("HiliteDuration"), 0, ini);
    HiliteType = ReadInt(_T("HiliteType"), 3, ini);
    Hilite = ReadInt(_T("Hilite"), 3, ini);
    BasedOn = ReadInt(_T("BasedOn"), 3, ini);
    HiliteAlerts = ReadFlag(_T("HiliteAlerts"), false, ini);
    HiliteBuy = ReadFlag(_T("HiliteBuy"), false, ini);
    HiliteSell = ReadFlag(_T("HiliteSell"), false, ini);
    HiliteOpgInd = ReadFlag(_T("HiliteOpgInd"), false, ini);
    HiliteBuyDay = ReadFlag(_T("HiliteBuyDay"), false, ini);
    HiliteSellDay = ReadFlag(_T("HiliteSellDay"), false, ini);
}

// Both comparisons fail for a value that is not a number, which therefore gives '?'; Direction
// turns '?' into 0, no colour.
char QuoteDirection(double value)
{
    if (value > CQuoteInfo::Tolerance)
        return 'U';
    if (value < -CQuoteInfo::Tolerance)
        return 'D';
    return '?';
}

// ------------------------------------------------------------- upkeep

void LinkQuoteRow(CSwRow& row, CQuoteInfo* record, bool entitled, const CQuoteHilite& hilite, const CGlobal& global)
{
    // Null is stored too: that is how a row is unlinked, and the functions below test this pointer
    // before they use the record.
    row.Quote = record;
    // The alert record's codes show at once, before the symbol's next alert.
    LinkSwRowIndicators(global, row);
    if (record == nullptr)
        return;
    // UpdateQuoteRow tests this mark rather than the options, so after a change of the highlight
    // options the row must be linked again for its countdowns to follow.
    row.Hilite = hilite.HiliteType != 1 && hilite.FiniteHilite ? 1 : 0;
    if (entitled) {
        row.DirChg = QuoteDirection(record->Change);
        row.DirOpnChg = QuoteDirection(record->OpenChange);
    }
}

// The message says what changed, while the bid and ask ticks and the change figures are read from
// the record. Called before the record is updated, this would push old ticks and directions.
void UpdateQuoteRow(CSwRow& row, const CQuoteMsg& msg, int duration, bool prePost)
{
    const CQuoteInfo* record = row.Quote;
    if (record == nullptr)
        return;
    const bool highlight = row.Hilite;
    // A trade outside regular hours counts as a trade only when `prePost` is set.
    const bool trade = (msg.Valid1 & CQuoteMsg::LastValid) != 0
                       || (prePost && (msg.Valid1 & CQuoteMsg::ExtTradeValid) != 0);
    // A size of -1 means the message carries none. A size without a valid price still shifts the
    // history and restarts the countdown, but the change direction is recomputed only for a trade.
    if (trade || msg.LastSize != -1 || (prePost && msg.ExtLastSize != -1)) {
        CSwRow::PushTrend(row.LastTrend, CSwRow::TickColor(msg.LastTick));
        if (highlight)
            row.LastHilite = duration;
        if (trade)
            row.DirChg = QuoteDirection(record->Change);
    }
    // Price or size alone is enough, so a bid whose size changes at the same price also adds a
    // history entry, coloured by the record's current tick.
    if ((msg.Valid1 & CQuoteMsg::BidValid) != 0 || msg.BidSize != -1) {
        CSwRow::PushTrend(row.BidTrend, CSwRow::TickColor(record->BidTick));
        if (highlight)
            row.BidHilite = duration;
    }
    if ((msg.Valid1 & CQuoteMsg::AskValid) != 0 || msg.AskSize != -1) {
        CSwRow::PushTrend(row.AskTrend, CSwRow::TickColor(record->AskTick));
        if (highlight)
            row.AskHilite = duration;
    }
    // With a duration of 2 the countdown starts at 5, with 8 it starts at 8. QuoteRowCellColours
    // compares the two counters to tell which extreme is newer.
    if (highlight && (msg.Valid1 & CQuoteMsg::HighValid) != 0)
        row.HighHilite = std::max(duration, NewHighLowLeast);
    if (highlight && (msg.Valid1 & CQuoteMsg::LowValid) != 0)
        row.LowHilite = std::max(duration, NewHighLowLeast);
    // A figure that is not a number marks the row down.
    if ((msg.Valid1 & CQuoteMsg::OpenValid) != 0 || trade)
        row.DirOpnChg = std::isnan(record->OpenChange) ? 'D' : QuoteDirection(record->OpenChange);
}

bool TickQuoteRowHighlights(CSwRow& row, const CQuoteHilite& hilite)
{
    // The counters are left as they stand, not cleared, while no option makes use of them.
    if (!hilite.CountsDown())
        return false;
    return row.CountDown();
}

bool MarkQuoteRowNews(CSwRow& row, const CString& symbol, const CQuoteHilite& hilite)
{
    // The empty test comes first because a row without a symbol would otherwise match an empty
    // one.
    if (symbol.IsEmpty() || symbol != row.Symbol)
        return false;
    row.News = 1;
    // QuoteRowCellColours gives this counter the highest precedence, so the alert colour covers
    // the other event colours until it reaches 0.
    if (hilite.HiliteAlerts)
        row.AlertHilite = 5;
    return true;
}

bool ApplyQuoteRowAlert(CSwRow& row, const CBaseMsg* msg, CGlobal& global)
{
    // The cast gives null for a null message as well as for another message type, so both end
    // here.
    const auto* alert = dynamic_cast<const CAlert2Msg*>(msg);
    if (alert == nullptr)
        return false;
    // Source code 127 skips the access check; other codes need the station's exchange access.
    if (alert->SourceCode != 127 && !global.StationCfg.GetExchangeAccess(alert->SourceCode))
        return false;
    const CQuoteInfo* q = row.Quote;
    if (q == nullptr || (row.IsText || row.IsSpread))
        return false;
    const CString exchange = global.GetRecordExchange(q, false);
    // The symbols are compared as stored, but the alert's exchange code is narrow text and must be
    // widened before it can match.
    if (alert->Sym != q->Sym || qel::AnsiToWide(alert->ExchangeCode()) != exchange)
        return false;
    // Looked up on the first matching alert and then kept; symbol ABC on exchange N gives the key
    // "ABC_N". While the pointer is null, the next alert looks again. The opening bid and ask
    // cells read their prices through it.
    if (row.Mdx == nullptr) {
        CString key;
        key.Format(_T("%s_%s"), qel::AnsiToWide(q->Sym).GetString(), exchange.GetString());
        row.Mdx = const_cast<CMdxInfo*>(global.Cache.FindMdxInfo(key));
    }
    row.SetIndicatorsFromMsg(*alert);
    return true;
}

bool ClickQuoteRowAlerts(CSwRow& row, int x, CGlobal& global)
{
    // Each flag that is set uses up one slot. With news and a custom alert both set, a click in
    // the second slot starts at 1, the news test lowers it to 0 and the custom alert matches.
    // Without news that test does not decrement, so the custom alert is in slot 0.
    int slot = x / IconStep;
    // The slots follow the row's flags, as the icons do.
    if (row.News && slot-- == 0) {
        row.News = 0;
        global.OpenNews(row.Symbol);
        return true;
    }
    if (row.CustomAlert && slot-- == 0)
        return row.ClickCustomAlert(global.CustomAlertHold);
    // Reached for the remaining width of the cell, so a click to the right of the icons counts for
    // the indicators too. The index window opens only if there was something to mark.
    if (!row.MarkIndicatorsViewed())
        return false;
    global.OpenIndexWindow(row.Symbol);
    return true;
}

CString QuoteRowDragText(const CSwRow& row, const QuoteRowStyle& style)
{
    if (row.Quote == nullptr || row.Symbol.IsEmpty())
        return CString();
    CDragAndDropInfo info;
    info.m_SymList.AddTail(row.Symbol);
    const CString second =
        style.DragsOtherSymbolForm ? CString(qel::quote::Underlying(*row.Quote)) : row.Quote->Description;
    // The second text travels in the account list next to the symbol; the fallback keeps that
    // entry filled when there is no underlying or description.
    info.m_AcctList.AddTail(second.IsEmpty() ? row.Symbol : second);
    return info.IncodeFixString();
}

void DragQuoteRowText(const CString& text)
{
    if (text.IsEmpty())
        return;
    // The wide text with its terminating zero.
    HGLOBAL block = qel::GlobalFromBytes(text.GetString(), (static_cast<std::size_t>(text.GetLength()) + 1) * sizeof(TCHAR));
    if (block == nullptr)
        return;
    COleDataSource source;
    // The data source takes ownership of the block, so it must not be freed here.
    source.CacheGlobalData(CF_UNICODETEXT, block);
    // The call returns only when the drag has ended, which lets the source live on the stack.
    source.DoDragDrop(DROPEFFECT_COPY);
}

// -------------------------------------------------------------- texts

CString QuoteRowCellText(int column, const CSwRow& row, const CGlobal& global)
{
    // Comes before the record test so that an unlinked row still shows its symbol.
    if (column == Sym)
        return row.Symbol;
    const CQuoteInfo* q = row.Quote;
    if (q == nullptr || row.Symbol.IsEmpty())
        return CString();
    const bool trade = row.QuotesPermitted;
    const bool quote = row.BidAskPermitted;
    const CSettings& settings = global.Settings;
    // Absent values (negative) show nothing.
    const auto price = [&](double value) { return value < 0 ? CString() : global.FormatPrice(value); };
    const auto size1 = [&](int value) { return value < 0 ? CString() : ConvertSize(value, settings.SizeHundreds, false); };
    const auto change = [&](double value) {
        return QuoteToString(value, false, settings.Precision, 0, false, settings.MinPrecision);
    };
    CString text;
    switch (column) {
    case Last:
        // Leaving before the decorations keeps a missing price from showing as a bare sign or
        // asterisk. With a price, both can apply, as in "+ 10.25*".
        if (!trade || q->LastPrice < 0)
            break;
        text = price(q->LastPrice);
        if (settings.ShowLastTick && Direction(q->LastTick) != 0)
            text = (Direction(q->LastTick) > 0 ? _T("+ ") : _T("- ")) + text;
        if (q->AltLast > 0)
            text += _T("*");
        break;
    case Chg: if (trade) text = change(q->Change); break;
    case Bid: if (quote) text = price(q->BidPrice); break;
    case Ask: if (quote) text = price(q->AskPrice); break;
    case Size:
        // An absent size counts as 0 here so that both sides of the "x" are filled, whereas the
        // separate bid and ask size cells stay empty.
        if (quote)
            text = size1(std::max(0, q->BidSize)) + _T("x") + size1(std::max(0, q->AskSize));
        break;
    case High: if (trade) text = price(q->HighPrice); break;
    case Low: if (trade) text = price(q->LowPrice); break;
    // The sign must be tested before the cast, since -1 as an unsigned number would show as a
    // volume of over four billion.
    case Vol: if (trade && q->CumVolume >= 0) text = global.FormatVolume(static_cast<UINT>(q->CumVolume)); break;
    // An absent close is negative; raised to 0 it makes Percent give "0.00" rather than a
    // percentage with the wrong sign.
    case PctChg: if (trade) text = Percent(q->Change, std::max(0.0, q->ClosePrice)); break;
    case Open: if (trade) text = price(q->OpenPrice); break;
    case LastSz: if (trade) text = size1(q->LastSize); break;
    case Updated: if (trade || quote) text = qel::AnsiToWide(q->UpdateTime); break;
    case Close: if (trade) text = price(q->ClosePrice); break;
    case TrdSz1:
        if (trade && q->LastPrice >= 0)
            text.Format(_T("%s  %s"), ConvertSizeWithS(std::max(0, q->LastSize)).GetString(),
                        global.FormatPrice(q->LastPrice).GetString());
        break;
    // Formatted without the `price` helper, which blanks negative values, because a spread may be
    // below zero when the bid is above the ask.
    case Spread: if (quote) text = global.FormatPriceEx(q->Spread, settings.Precision); break;
    case OpnChg: if (trade) text = change(q->OpenChange); break;
    case PctOpnChg: if (trade) text = Percent(q->OpenChange, std::max(0.0, q->OpenPrice)); break;
    case OpgBid:
    case OpgAsk:
        if (quote && row.Mdx != nullptr) {
            // The flag selects the side, true for the bid. A price within the tolerance of zero
            // leaves the cell empty.
            const double value = row.Mdx->OpeningPrice(column == OpgBid);
            if (!Near(value, 0))
                text = global.FormatPriceEx(value, settings.Precision);
        }
        break;
    case BidSz: if (quote) text = size1(q->BidSize); break;
    case AskSz: if (quote) text = size1(q->AskSize); break;
    // The icon and trend columns end here without text, as CQuoteRowPainter draws their content.
    default: break;
    }
    return text;
}

// ------------------------------------------------------------ colours

QuoteCellColours QuoteRowCellColours(int column, const CSwRow& row, const CQuoteHilite& f, const QuoteRowStyle& style)
{
    QuoteCellColours c{DefaultText, DefaultBack};
    const CQuoteInfo* q = row.Quote;
    if (q == nullptr)
        return c;
    const bool noEvent = column == LastTrend || column == QuoteTrend || column == Filler;
    const int imbalance = row.MocImbalance, day = row.IntradayImbalance;
    // Also true for a negative, absent opening price: the symbol has not opened yet as far as the
    // record shows.
    const bool openZero = q->OpenPrice < CQuoteInfo::Tolerance;
    bool event = true;
    // The first match wins. With an alert countdown of 3 and a buy imbalance, the alert colours
    // show, and the imbalance colours appear only once the countdown is over.
    if (f.HiliteAlerts && row.AlertHilite > 0)
        c = {AlertText, AlertBack};
    else if (f.HiliteBuy && imbalance == 1)
        c = {White, BuyBack};
    else if (f.HiliteSell && imbalance == 2)
        c = {White, SellBack};
    else if (f.HiliteOpgInd && row.OpenIndicator != 0 && openZero)
        c = {Black, OpgBack};
    else if (f.HiliteBuyDay && day == 1)
        c = {White, BuyDayBack};
    else if (f.HiliteSellDay && day == 2)
        c = {White, SellDayBack};
    else
        event = false;
    // Trend and filler cells drop the event colours and go on to the ordinary rules below. Their
    // result therefore has Event false even while the rest of the row is highlighted.
    if (event && noEvent) {
        c = {DefaultText, DefaultBack};
        event = false;
    }
    if (event) {
        c.Event = true;
        return c;
    }
    // A text row has no prices to colour, so only its symbol stands out, with the blue inverted.
    if (row.IsText) {
        if (column == Sym)
            c.Text = InvertBlue(DefaultText);
        return c;
    }
    const bool plain = row.IsSpread;
    const bool plainHighLow = plain && !style.SpreadLeavesHighLow;
    // Up or down by the Hilite style; nothing for no direction.
    const auto upDown = [&](int direction) {
        if (direction == 0)
            return;
        const bool up = direction > 0;
        // Style 1 uses a dark background because DrawFrames adds a bright frame for that style
        // alone. Style 3 changes the text only, and other styles fill the cell.
        if (f.Hilite == 1)
            c = {White, up ? RGB(0, 64, 0) : RGB(64, 0, 0)};
        else if (f.Hilite == 3)
            c.Text = up ? UpText : DownText;
        else
            c = {up ? Black : White, up ? RGB(0, 255, 0) : RGB(255, 0, 0)};
    };
    const auto textByDirection = [&](int direction) {
        if (direction != 0)
            c.Text = direction > 0 ? UpText : DownText;
    };
    // Without a finite highlight the option alone lights the cell; with one, the side's countdown
    // must also be above 0, so the colour fades when it runs out.
    const auto lit = [&](bool option, CSwRow::Counter counter) {
        return option && (!f.FiniteHilite || row.Countdown(counter) > 0);
    };
    // Type 3 colours cell by cell and type 2 the row as a whole; with other types the default
    // colours stand.
    if (f.HiliteType == 3) {
        switch (column) {
        case Sym:
            if (f.HiliteSymbol)
                textByDirection(Direction(row.DirChg));
            break;
        case Last:
        case TrdSz1:
            if (plain)
                break;
            // Once the tick highlight is off or has run out, inverted blue marks a last price
            // shown before the opening.
            if (lit(f.HiliteLast, CSwRow::LastCounter))
                upDown(Direction(q->LastTick));
            else if (openZero)
                c.Text = InvertBlue(DefaultText);
            break;
        case Bid:
            if (!plain && lit(f.HiliteBidAsk, CSwRow::BidCounter))
                upDown(Direction(q->BidTick));
            break;
        case Ask:
            if (!plain && lit(f.HiliteBidAsk, CSwRow::AskCounter))
                upDown(Direction(q->AskTick));
            break;
        case High:
            // High and low test their own counters instead of `lit`, so they stay plain without a
            // running countdown even when the highlight is not finite.
            if (!plainHighLow && f.HiliteHiLow && row.HighHilite > 0)
                upDown(1);
            break;
        case Low:
            if (!plainHighLow && f.HiliteHiLow && row.LowHilite > 0)
                upDown(-1);
            break;
        case Chg:
        case PctChg: textByDirection(Direction(row.DirChg)); break;
        case OpnChg:
        case PctOpnChg: textByDirection(Direction(row.DirOpnChg)); break;
        default: break;
        }
    } else if (f.HiliteType == 2 && column != Filler
               && (style.RowColourOnEveryColumn || (column != Alerts && column != LastTrend && column != QuoteTrend))) {
        // Both counters restart from the same floor or duration, so the larger one belongs to the
        // later extreme: a high at 5 against a low at 3 gives the new-high colour. Equal counters
        // decide nothing and the BasedOn rule applies.
        const int high = row.HighHilite, low = row.LowHilite;
        if (f.HiliteHiLow && high != low) {
            const COLORREF colour = high > low ? NewHigh : NewLow;
            if (f.Hilite == 1)
                c = {White, Black};
            else if (f.Hilite == 3)
                c.Text = colour;
            else
                c.Back = colour;
        } else if (f.BasedOn == 2) {
            if (lit(true, CSwRow::LastCounter))
                upDown(Direction(q->LastTick));
            // Placed after `upDown` on purpose: before the opening its text colour replaces the
            // one chosen by direction, while the background remains.
            if (!plain && openZero)
                c.Text = InvertBlue(DefaultText);
        } else if (f.BasedOn == 3) {
            upDown(Direction(row.DirChg));
        } else if (f.BasedOn == 22) {
            upDown(Direction(row.DirOpnChg));
        }
    }
    return c;
}

// ------------------------------------------------------------ drawing

CQuoteRowPainter::~CQuoteRowPainter()
{
    // GDI does not delete a bitmap that is selected into a DC, and m_memBitmap is destroyed before
    // m_memDc, so the original bitmap has to go back first.
    if (m_oldBitmap != nullptr && m_memDc.GetSafeHdc() != nullptr)
        m_memDc.SelectObject(m_oldBitmap);
}

void CQuoteRowPainter::Create(CWnd& wnd)
{
    // An existing DC is kept, which makes repeated calls harmless.
    if (m_memDc.GetSafeHdc() != nullptr)
        return;
    if (CDC* dc = wnd.GetDC()) {
        // The bitmap is made from the window's DC because a new memory DC starts with a monochrome
        // bitmap, and one compatible with it would lose the colours.
        if (m_memDc.CreateCompatibleDC(dc) && m_memBitmap.CreateCompatibleBitmap(dc, MemWidth, MemHeight))
            m_oldBitmap = m_memDc.SelectObject(&m_memBitmap);
        wnd.ReleaseDC(dc);
    }
}

void CQuoteRowPainter::DrawAlerts(CDC& dc, const CRect& cell, COLORREF back, const CSwRow& row)
{
    const int width = std::min(cell.Width(), MemWidth), height = std::min(cell.Height(), MemHeight);
    if (width <= 0 || height <= 0)
        return;
    m_memDc.FillSolidRect(0, 0, width, height, back);
    int icons[8];
    const int count = CollectSwAlertIcons(row, icons, 8);
    for (int i = 0; i < count; ++i) {
        const int x = i * IconStep;
        // Stops at the first icon that would be cut off on the right, so a narrow column shows
        // fewer whole icons.
        if (x + IconWidth > width)
            break;
        // In a row lower than the icon the offset would be negative; 0 keeps the icon's top
        // visible.
        DrawSwAlertIcon(m_memDc, icons[i], x, std::max(0, (height - IconWidth) / 2));
    }
    dc.BitBlt(cell.left, cell.top, width, height, &m_memDc, 0, 0, SRCCOPY);
}

void CQuoteRowPainter::DrawTrends(CDC& dc, const CRect& cell, int column, COLORREF back, const CSwRow& row)
{
    const int width = std::min(cell.Width(), MemWidth), height = std::min(cell.Height(), MemHeight);
    if (width <= 0 || height <= 0)
        return;
    m_memDc.FillSolidRect(0, 0, width, height, back);
    // Integer division leaves the remainder as background at the right, and a cell with fewer
    // pixels than history entries gets a width of 0 and no bars.
    const int bar = width / CSwRow::TrendCount;
    const auto paint = [&](const COLORREF (&trend)[CSwRow::TrendCount], int top, int bottom) {
        // An entry of 0 is an empty place in the history and leaves a gap.
        for (int i = 0; i < CSwRow::TrendCount; ++i)
            if (trend[i] != 0 && bar > 0)
                m_memDc.FillSolidRect(1 + i * bar, top, bar, bottom - top, trend[i]);
    };
    if (column == LastTrend) {
        paint(row.LastTrend, 0, height - 1);
    } else {
        // In a cell 16 pixels high the bid takes rows 0 to 7 and the ask 8 to 14; the last row
        // stays background.
        paint(row.BidTrend, 0, height / 2);
        paint(row.AskTrend, height / 2, height - 1);
    }
    dc.BitBlt(cell.left, cell.top, width, height, &m_memDc, 0, 0, SRCCOPY);
}

void CQuoteRowPainter::DrawFrames(CDC& dc, const CRect& item, const CSwRow& row, const CQuoteHilite& f,
                                  CListCtrl& list)
{
    const CQuoteInfo* q = row.Quote;
    // Frames belong to highlight style 1 only.
    if (q == nullptr || row.IsText || f.Hilite != 1)
        return;
    const auto frame = [&](const CRect& rect, COLORREF colour) { dc.Draw3dRect(&rect, colour, colour); };
    const auto byDirection = [&](const CRect& rect, int direction) {
        if (direction != 0)
            frame(rect, direction > 0 ? FrameUp : FrameDown);
    };
    const auto lit = [&](bool option, CSwRow::Counter counter) {
        return option && (!f.FiniteHilite || row.Countdown(counter) > 0);
    };
    if (f.HiliteType == 2) {
        const int high = row.HighHilite, low = row.LowHilite;
        // Follows the same precedence as the type 2 branch of QuoteRowCellColours; keep the two in
        // step, or frame and background would show different directions.
        if (f.HiliteHiLow && high != low)
            frame(item, high > low ? NewHigh : NewLow);
        else if (f.BasedOn == 2 && lit(true, CSwRow::LastCounter))
            byDirection(item, Direction(q->LastTick));
        else if (f.BasedOn == 3)
            byDirection(item, Direction(row.DirChg));
        else if (f.BasedOn == 22)
            byDirection(item, Direction(row.DirOpnChg));
        return;
    }
    if (f.HiliteType != 3)
        return;
    const auto cell = [&](int column, int direction) {
        CRect rect;
        // Columns of width 0 are hidden and get no frame. The item index is fixed at 0 because the
        // list has a single row.
        if (list.GetColumnWidth(column) > 0 && list.GetSubItemRect(0, column, LVIR_BOUNDS, rect))
            byDirection(rect, direction);
    };
    const bool spread = row.IsSpread;
    // A spread row keeps its Last frame unless the style is set, while its bid and ask go without
    // frames either way.
    if (lit(f.HiliteLast, CSwRow::LastCounter) && !(spread && m_style.SpreadLeavesHighLow))
        cell(Last, Direction(q->LastTick));
    if (!spread) {
        if (lit(f.HiliteBidAsk, CSwRow::BidCounter))
            cell(Bid, Direction(q->BidTick));
        if (lit(f.HiliteBidAsk, CSwRow::AskCounter))
            cell(Ask, Direction(q->AskTick));
    }
    if (spread && !m_style.SpreadLeavesHighLow)
        return;
    if (f.HiliteHiLow && row.HighHilite > 0)
        cell(High, 1);
    if (f.HiliteHiLow && row.LowHilite > 0)
        cell(Low, -1);
}

void CQuoteRowPainter::CustomDraw(NMLVCUSTOMDRAW& cd, LRESULT& result, const CSwRow& row, const CQuoteHilite& hilite,
                                  CListCtrl& list)
{
    result = CDRF_DODEFAULT;
    switch (cd.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: result = CDRF_NOTIFYITEMDRAW; return;
    // Asks for a call for each cell and one after the item; without the second request the frames
    // would not be drawn.
    case CDDS_ITEMPREPAINT: result = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT; return;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT: {
        const int column = cd.iSubItem;
        const QuoteCellColours c = QuoteRowCellColours(column, row, hilite, m_style);
        // An event highlight is the row's (the symbol's cell always takes it).
        const bool onlyIcons = m_style.EventLeavesOnlyIcons && QuoteRowCellColours(Sym, row, hilite, m_style).Event;
        // Carries the decision from the cells to the post-paint stage. The symbol's cell is asked
        // because the trend cells report no event themselves.
        m_drawFrame = !onlyIcons;
        // Set before the DC test, so the list's own drawing still uses the row's colours when
        // nothing can be composed.
        cd.clrText = c.Text;
        cd.clrTextBk = c.Back;
        CDC* dc = CDC::FromHandle(cd.nmcd.hdc);
        const CRect cell(cd.nmcd.rc);
        if (dc == nullptr || m_memDc.GetSafeHdc() == nullptr)
            return;
        if (column == Alerts && row.HasIndicators()) {
            DrawAlerts(*dc, cell, c.Back, row);
            // Keeps the list from painting its default cell over the icons. Without indicators the
            // list draws the cell itself in the chosen background.
            result = CDRF_SKIPDEFAULT;
        } else if ((column == LastTrend || column == QuoteTrend) && !onlyIcons && !row.Symbol.IsEmpty()
                   && !(row.IsText || row.IsSpread)) {
            DrawTrends(*dc, cell, column, c.Back, row);
            result = CDRF_SKIPDEFAULT;
        }
        return;
    }
    case CDDS_ITEMPOSTPAINT:
        // Clearing the flag ties the frames to the cells just painted, so a post-paint without a
        // new cell stage draws none.
        if (m_drawFrame) {
            m_drawFrame = false;
            if (CDC* dc = CDC::FromHandle(cd.nmcd.hdc))
                DrawFrames(*dc, CRect(cd.nmcd.rc), row, hilite, list);
        }
        return;
    default: return;
    }
}
