/*
 * Keeps one symbol's quote record: a reply fills it, streaming messages then update it, and the
 * figures shown beside the price are derived from it. InitFromReply runs the merge, the clamping,
 * the derived figures, the description, the spreads and, for an option, the pricing in that order,
 * each step reading what the ones before it stored. ApplyQuoteMsg is the streaming path; it
 * updates the record and also edits the message, but does not itself call UpdateTradeTick,
 * UpdateSpreads or CalcOptionValues. Market status, symbol look-ups, interest rates and settings
 * come through Context, which may be null. Dates are "YYYYMMDD" texts, turned into day numbers or
 * local midnights where they must be counted or stepped.
 */
#include "FrontEnd/Manager/core/base/QuoteInfo.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

using namespace qel::quote;
using opt = COptionModel;

namespace {

// Stands in for the context's settings when a record has no Context, so that Settings() can return
// a reference in either case.
const CQuoteSettings DefaultSettings;

// A reference of 0 gives 0 instead of a division by zero. A change of 2 on a reference of 50 gives
// 4.
double Percent(double change, double reference) { return reference != 0 ? change * 100 / reference : 0; }

// A '?' tick decided against the record's price: up, down, or the record's
// own tick when the price is within the tolerance.
char DecideTick(char tick, double price, double recordPrice, char recordTick)
{
    // Only '?' asks for a decision; a tick the server already set passes through. Callers must
    // pass the record's price before they overwrite it, or the comparison would find no move.
    if (tick != '?')
        return tick;
    if (price > recordPrice + CQuoteInfo::Tolerance)
        return 'U';
    if (price < recordPrice - CQuoteInfo::Tolerance)
        return 'D';
    return recordTick;
}

// For fields where a negative value means "not sent": a 0 is real data and overwrites the field.
template <class T> void TakeIfNonNegative(T& field, T value)
{
    if (value >= 0)
        field = value;
}
// For fields where 0 also means "not sent", so a 0 never erases a value the record already holds.
template <class T> void TakeIfPositive(T& field, T value)
{
    if (value > 0)
        field = value;
}
void TakeIfSet(char& field, char value)
{
    if (value != 0)
        field = value;
}
void TakeIfText(CStringA& field, const CStringA& value)
{
    if (!value.IsEmpty())
        field = value;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end. For 1970-01-01 y becomes 1969.
    y -= m <= 2;
    // Blocks of 400 years, rounded down for negative years too, so that yoe stays within 0 to 399.
    // For 1969 era is 4 and yoe is 369.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: March is month 0 and February month 11, and (153 * month + 2) /
    // 5 is the number of days before that month (0, 31, 61 ...). January 1 gives 306.
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year block has 146097 days, and 719468 moves day 0 to 1970-01-01. For that date: 4 *
    // 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The calendar day on which the instant falls in local time, so two instants on the same local
// date give the same number. A failed conversion gives 0.
long long LocalDayNumber(__time64_t t)
{
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    if (!localtime_r(&tt, &tm))
        return 0;
    return DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// Reads count digits from start, or gives -1 when one of them is not a digit. It does not check
// the length; callers make sure that the text reaches start + count.
int Digits(const CStringA& text, int start, int count)
{
    int value = 0;
    for (int i = start; i < start + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "%.10lg", whose 'g' already drops trailing zeros; never the user's locale.
CString DoubleToString(double value)
{
    char buffer[64];
    // Ten significant digits: a strike of 172.5 becomes "172.5" and 50 becomes "50".
    FormatDouble(buffer, value, 10, 'g');
    return qel::AnsiToWide(buffer);
}

// The day number of a valid "YYYYMMDD" text; -1 for any other text.
long long DayNumberOfText(const CStringA& text)
{
    if (text.GetLength() < 8)
        return -1;
    const int year = Digits(text, 0, 4), month = Digits(text, 4, 2), day = Digits(text, 6, 2);
    // Digits gives -1 for a part that is not numeric, so these range checks also reject letters.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31)
        return -1;
    return DaysFromCivil(year, month, day);
}

CStringA DateText(__time64_t t)
{
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    char buffer[16] = {};
    if (localtime_r(&tt, &tm))
        std::strftime(buffer, sizeof buffer, "%Y%m%d", &tm);
    return CStringA(buffer);
}

} // namespace

// ---------------------------------------------------------------------------
// Dates

bool IsValidDateText(const CStringA& text)
{
    // Tests the length first, because Digits does not. Only month and day are looked at: the
    // "99999999" that MergeItem gives an option without an expiry fails here on month 99.
    if (text.GetLength() < 8)
        return false;
    const int month = Digits(text, 4, 2);
    const int day = Digits(text, 6, 2);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Local midnight of the date, or -1 for a text that fails the check, a year before 1970 or a time
// mktime cannot represent. A year that is not numeric reads as -1 and fails the same test.
__time64_t DateTextMidnight(const CStringA& text)
{
    if (!IsValidDateText(text))
        return -1;
    const int year = Digits(text, 0, 4);
    if (year < 1970)
        return -1;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = Digits(text, 4, 2) - 1;
    tm.tm_mday = Digits(text, 6, 2);
    // Lets mktime find out whether summer time applies on that date; a fixed value could shift the
    // result by an hour.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    return t == static_cast<std::time_t>(-1) ? -1 : t;
}

// Subtracts calendar day numbers and not seconds, so a day of 23 or 25 hours still counts as one.
// The result is negative when the second date is the earlier one.
int WholeDaysBetween(__time64_t fromMidnight, __time64_t toMidnight)
{
    return static_cast<int>(LocalDayNumber(toMidnight) - LocalDayNumber(fromMidnight));
}

// Steps a date on by one dividend period, given the number of payments a year, and returns it as
// text. A time before 1970 or one that cannot be converted gives an empty text.
CStringA NextDividendDate(__time64_t time, int perYear)
{
    const std::time_t tt = static_cast<std::time_t>(time);
    std::tm tm{};
    if (time < 0 || !localtime_r(&tt, &tm) || tm.tm_year < 70)
        return CStringA();
    // Calendar steps, never seconds: a week across a change of summer time
    // is still seven dates on.
    switch (perYear) {
    case 1: tm.tm_mon += 12; break;
    case 2: tm.tm_mon += 6; break;
    case 3: tm.tm_mon += 4; break;
    // Months past December are left for mktime to carry over: "20231115" with 4 payments goes from
    // tm_mon 10 to 13 and comes out as "20240215".
    case 4: tm.tm_mon += 3; break;
    case 6: tm.tm_mon += 2; break;
    case 12: tm.tm_mon += 1; break;
    case 52: tm.tm_mday += 7; break;
    case 365: tm.tm_mday += 1; break;
    // Any other frequency takes no step, and the same date comes back.
    default: break;
    }
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    const std::time_t next = std::mktime(&tm);
    if (next == static_cast<std::time_t>(-1))
        return CStringA();
    return DateText(next);
}

// ---------------------------------------------------------------------------
// The record

CQuoteInfo::CQuoteInfo() : Spreads(10)
{
    Clear();
    ClampNegatives();
}

// Context is set before InitFromReply, which needs it for the settings, the instrument and the
// exchange access. Clear() does not touch it.
CQuoteInfo::CQuoteInfo(const CQuoteItem& item, const CQuoteRplyMsg& reply, void* source, CQuoteContext* context)
    : CQuoteInfo()
{
    Context = context;
    Clear();
    InitFromReply(item, reply, source);
}

const CQuoteSettings& CQuoteInfo::Settings() const { return Context ? Context->QuoteSettings() : DefaultSettings; }

// Resets what the record adds to the quote item. Context is left alone, so a cleared record stays
// attached to it.
void CQuoteInfo::ClearAdded()
{
    Source = nullptr;
    Change = PctChange = RefChange = RefPctChange = OpenChange = OpenPctChange = 0;
    HighChange = HighPctChange = LowChange = LowPctChange = GapChange = GapPctChange = 0;
    Vwap = NumericText = MarketCap = Yield = Mid = Spread = TickPrice = 0;
    TradeTick = 0;
    DisplayLast = DisplayBid = DisplayAsk = Multiplier = 0;
    ContractSize = 0;
    UpdateTime.Empty();
    Description.Empty();
    LotSize = 0;
    InfoText2.Empty();
    CoverDest.Empty();
    ExchangeEntitled = ExchangeEntitled2 = Updated = QuoteUsable = false;
    ExpireValid = true;
    DaysToExpire = 0;
    UnderlyingPriceUsed = 0;
    // A record that is never priced keeps a delta of 1; CalcOptionValues replaces it for options.
    Delta = 1.0;
    Gamma = Theta = Vega = Rho = TheoPrice = ImpVol = AltLast = 0;
    Spreads.RemoveAll();
    m_nameCleaned = false;
}

void CQuoteInfo::Clear()
{
    CQuoteItem::Clear();
    ClearAdded();
}

// Turns negative prices and sizes into 0 so that the arithmetic can use them. A price is only
// clamped while its validity bit is unset: a negative price that was really sent is kept.
void CQuoteInfo::ClampNegatives()
{
    struct Price {
        double CQuoteItem::*field;
        BYTE bit;
    };
    static constexpr Price prices[] = {
        {&CQuoteItem::LastPrice, LastValid}, {&CQuoteItem::BidPrice, BidValid},   {&CQuoteItem::AskPrice, AskValid},
        {&CQuoteItem::HighPrice, HighValid}, {&CQuoteItem::LowPrice, LowValid},   {&CQuoteItem::OpenPrice, OpenValid},
        {&CQuoteItem::ClosePrice, CloseValid},
    };
    for (const Price& p : prices)
        if (!(Valid1 & p.bit) && this->*p.field < 0)
            this->*p.field = 0;
    // A valid ask equal to NoAsk is a marker and not a price, and is stored as 0. ApplyQuoteMsg
    // does the same for streamed asks.
    if ((Valid1 & AskValid) && AskPrice == NoAsk)
        AskPrice = 0;
    if (!(Valid3 & RefValid) && RefPrice < 0)
        RefPrice = 0;
    for (int* size : {&LastSize, &BidSize, &AskSize, &CumVolume})
        if (*size < 0)
            *size = 0;
}

// Copies into the record only what the item really carries, judged by validity bits, by sign or by
// emptiness, so a partial item leaves the rest as it was. The dividend schedule is the exception
// and is replaced as a whole.
void CQuoteInfo::MergeItem(const CQuoteItem& item)
{
    const CQuoteSettings& settings = Settings();
    Instrument = Context ? Context->DetectInstrument(item.Sym, item.Instrument) : item.Instrument;

    const bool extended = (item.Valid2 & ExtLastValid) != 0;
    char position = 0;
    // With the setting on, an extended-hours trade takes the place of the regular last trade:
    // price, size, market and position all come from the extended fields.
    if (extended && settings.PrePostTrades) {
        LastPrice = item.ExtLastPrice;
        TakeIfNonNegative(LastSize, ExtLastSize(item));
        TakeIfSet(LastMarket, ExtMarket(item));
        position = ExtTick(item);
    } else {
        if (item.Valid1 & LastValid) {
            LastPrice = item.LastPrice;
            LastTick = item.LastTick;
        } else if (item.Valid1 & CloseValid) {
            // Without a last trade the close serves as the last price. With a close of 50
            // LastPrice becomes 50 and the change on the day 0.
            LastPrice = item.ClosePrice;
        }
        TakeIfNonNegative(LastSize, item.LastSize);
        TakeIfSet(LastMarket, item.LastMarket);
        position = item.TradePosition;
    }
    TakeIfSet(TradePosition, position);

    // TickPrice is the base UpdateTradeTick compares the next trade with. It takes the
    // extended-hours price whatever the setting says, so it can differ from LastPrice.
    if (extended)
        TickPrice = item.ExtLastPrice;
    else if (item.Valid1 & LastValid)
        TickPrice = item.LastPrice;
    else if (item.Valid1 & CloseValid)
        TickPrice = item.ClosePrice;

    if (item.Valid1 & BidValid) {
        BidPrice = item.BidPrice;
        BidTick = item.BidTick;
    }
    if (item.Valid1 & AskValid) {
        AskPrice = item.AskPrice;
        AskTick = item.AskTick;
    }
    if (item.Valid1 & HighValid)
        HighPrice = item.HighPrice;
    if (item.Valid1 & LowValid)
        LowPrice = item.LowPrice;
    if (item.Valid1 & OpenValid)
        OpenPrice = item.OpenPrice;
    if (item.Valid1 & CloseValid)
        ClosePrice = item.ClosePrice;
    if (item.Valid2 & TradedValueValid)
        TradedValue = item.TradedValue;
    if (item.Valid3 & AltLastValid)
        AltLastPrice = item.AltLastPrice;
    if (item.Valid3 & RefValid)
        RefPrice = item.RefPrice;
    if (item.Valid2 & StrikeValid)
        StrikePrice(*this) = StrikePrice(item);
    if (item.Valid2 & Value2Valid)
        Value2 = item.Value2;
    if (item.Valid2 & Value3Valid)
        Value3 = item.Value3;
    if (item.Valid2 & Value4Valid)
        Value4 = item.Value4;
    // The 52-week range arrives under either of two bits; the rest of the fundamentals only under
    // FundamentalsValid.
    if (item.Valid2 & (Range52Valid | FundamentalsValid)) {
        High52Week = item.High52Week;
        Low52Week = item.Low52Week;
    }
    if (item.Valid2 & FundamentalsValid) {
        SharesOutstanding = item.SharesOutstanding;
        DivFreq = item.DivFreq;
        DivAmt = item.DivAmt;
        AvgVolume = item.AvgVolume;
        // The short interest, by its role in QuoteFundamentals.h.
        Price3 = item.Price3;
    }

    TakeIfNonNegative(BidSize, item.BidSize);
    TakeIfNonNegative(AskSize, item.AskSize);
    TakeIfNonNegative(CumVolume, item.CumVolume);
    TakeIfNonNegative(ExchangeId, item.ExchangeId);
    TakeIfNonNegative(PriceDisplay, item.PriceDisplay);
    TakeIfPositive(ServerVolatility(*this), ServerVolatility(item));
    TakeIfPositive(SharesPerContract(*this), SharesPerContract(item));
    TakeIfPositive(LotSize2(*this), LotSize2(item));
    for (int CQuoteItem::*counter : {&CQuoteItem::Int2, &CQuoteItem::Int4, &CQuoteItem::Int7, &CQuoteItem::Int10,
                                     &CQuoteItem::Int11, &CQuoteItem::Int12, &CQuoteItem::Int13})
        TakeIfPositive(this->*counter, item.*counter);
    // The record's own Multiplier (a double) shadows the item's role name.
    if (const int multiplier = qel::quote::Multiplier(item); multiplier > 0) {
        // Needs the qualified name, since the plain one means the record's own double. The item's
        // integer, that double and ContractSize are set together; if the item sends none,
        // InitFromReply fills the gaps.
        qel::quote::Multiplier(*this) = multiplier;
        Multiplier = multiplier;
        ContractSize = multiplier;
    }

    for (char CQuoteItem::*code : {&CQuoteItem::BidMarket, &CQuoteItem::AskMarket, &CQuoteItem::Char2,
                                   &CQuoteItem::Exchange, &CQuoteItem::QuoteSource, &CQuoteItem::QuoteKind,
                                   &CQuoteItem::ListingExch, &CQuoteItem::Char3, &CQuoteItem::Char4})
        TakeIfSet(this->*code, item.*code);

    for (CStringA CQuoteItem::*text :
         {&CQuoteItem::Sym, &CQuoteItem::LastTime, &CQuoteItem::BidTime, &CQuoteItem::AskTime, &CQuoteItem::Text1,
          &CQuoteItem::Text2, &CQuoteItem::Text3, &CQuoteItem::Text4, &CQuoteItem::Text5, &CQuoteItem::Text6,
          &CQuoteItem::Text8, &CQuoteItem::Text9, &CQuoteItem::Text11, &CQuoteItem::Text12, &CQuoteItem::Text13,
          &CQuoteItem::Text14, &CQuoteItem::Text15, &CQuoteItem::Text16, &CQuoteItem::Date2, &CQuoteItem::ExDivDate,
          &CQuoteItem::Country, &CQuoteItem::Currency, &CQuoteItem::ListingExchText})
        TakeIfText(this->*text, item.*text);
    // A newly sent name is raw and has to be cleaned again. If none came, the record keeps its
    // cleaned name and the flag must stay set, or BuildDescription would double the ampersands
    // once more.
    if (!CompanyName(item).IsEmpty())
        m_nameCleaned = false;
    // A missing expiry sorts after every real date, so no dividend is dropped as later than the
    // expiry. As it is not a valid date, days to expiry and option values are not worked out from
    // it.
    if (Instrument == 'O' && ExpireDate(*this).IsEmpty())
        ExpireDate(*this) = "99999999";

    // Copied without a test, so amounts and dates from an earlier item do not survive. The
    // fallbacks below use DivAmt, DivFreq and ExDivDate and therefore must come after those were
    // merged.
    for (int i = 0; i < DividendCount; ++i) {
        DivAmount(*this, i) = DivAmount(item, i);
        DivDate(*this, i) = DivDate(item, i);
    }
    // Without a schedule of its own, the item's single dividend amount stands for all four
    // payments.
    if (DivAmount(*this, 0) <= 0)
        for (int i = 0; i < DividendCount; ++i)
            DivAmount(*this, i) = DivAmt;
    if (DivDate(*this, 0).IsEmpty() && !ExDivDate.IsEmpty()) {
        // The schedule is built from the ex-dividend date, each entry one period after the one
        // before: "20240215" with a frequency of 4 gives "20240515", "20240815" and "20241115".
        DivDate(*this, 0) = ExDivDate;
        // A date the calendar cannot step from leaves the later entries empty.
        for (int i = 1; i < DividendCount; ++i) {
            const __time64_t previous = DateTextMidnight(DivDate(*this, i - 1));
            DivDate(*this, i) = previous < 0 ? CStringA() : NextDividendDate(previous, DivFreq);
        }
    }

    // The bits are added and not replaced: a field received once stays valid when a later item
    // leaves it out. ClampNegatives relies on them next.
    Valid1 |= item.Valid1;
    Valid2 |= item.Valid2;
    Valid3 |= item.Valid3;

    if (MarketStatus(item) > 0) {
        MarketStatus(*this) = MarketStatus(item);
        if (Context)
            Context->UpdateMarketStatus(*this);
    }
}

// Can also run on a record that already holds data, since it merges and does not clear first.
void CQuoteInfo::InitFromReply(const CQuoteItem& item, const CQuoteRplyMsg& reply, void* source)
{
    Source = source;
    QuoteUsable = (reply.SpecialInst & 2) == 0;
    Updated = true;
    MergeItem(item);
    ClampNegatives();

    // Exchange id 127 gets both access flags without asking the context. For other ids the context
    // decides, and without a context the flags stay as they are.
    if (ExchangeId == 127) {
        ExchangeEntitled = ExchangeEntitled2 = true;
    } else if (Context) {
        bool first = false, second = false;
        Context->GetExchangeAccess(ExchangeId, first, second);
        ExchangeEntitled = first;
        ExchangeEntitled2 = second;
    }

    // The reply's underlying comes first, then the item's own symbol, so CalcOptionValues has a
    // symbol to look up.
    if (Underlying(*this).IsEmpty())
        Underlying(*this) = !reply.Underlying.IsEmpty() ? reply.Underlying : item.Sym;

    if (Instrument == 'O') {
        const __time64_t expire = DateTextMidnight(ExpireDate(*this));
        if (expire >= 0) {
            const __time64_t today = Context ? Context->TodayMidnight() : DateTextMidnight(DateText(std::time(nullptr)));
            // The expiry day itself counts: an option that expires today has 1 day left. An expiry
            // that is not a valid date leaves the number unchanged.
            DaysToExpire = WholeDaysBetween(today, expire) + 1;
        }
    } else if (Instrument == 'F' && Context) {
        CString name;
        double multiplier = 0;
        // A product without a point value leaves the multiplier as it is.
        if (Context->FindFuturesProduct(Sym, name, multiplier) && multiplier > 0)
            Multiplier = multiplier;
    }

    // Runs after the futures look-up so that a point value found there wins. An option that came
    // without any counts ends with 100 for all three values, any other instrument with 1.
    int& perContract = SharesPerContract(*this);
    if (perContract <= 0)
        perContract = Instrument == 'O' ? 100 : 1;
    if (Multiplier <= 0)
        Multiplier = perContract;
    if (ContractSize <= 0)
        ContractSize = perContract;

    // The day's move is measured against the close: last 52 and close 50 give 2 and 4 percent. An
    // open of 51 gives a gap of 1 and 2 percent.
    Change = LastPrice - ClosePrice;
    PctChange = Percent(Change, ClosePrice);
    GapChange = OpenPrice - ClosePrice;
    GapPctChange = Percent(GapChange, ClosePrice);
    Vwap = CumVolume > 0 ? TradedValue / CumVolume : 0;
    Mid = (BidPrice + AskPrice) / 2;
    Spread = AskPrice - BidPrice;
    UpdateTime = item.LastTime;
    NumericText = ParseDouble(Text3.GetString());
    // The cast makes the whole product run in double, where a large share count cannot overflow an
    // integer.
    MarketCap = static_cast<double>(SharesOutstanding) * ClosePrice * 1000;
    // The yearly dividend as a percentage of the close: 4 payments of 0.50 on a close of 50 give
    // 4. A close of 0 gives 0.
    Yield = ClosePrice != 0 ? DivFreq * DivAmt / ClosePrice * 100 : 0;

    // Taken from this item alone, not from the merged AltLastPrice, so an alternate last price
    // from an earlier item is not shown again. When it is above 0 it goes before LastPrice on
    // display.
    AltLast = (item.Valid3 & AltLastValid) ? item.AltLastPrice : 0;
    DisplayLast = AltLast > 0 ? AltLast : LastPrice;
    DisplayBid = BidPrice;
    DisplayAsk = AskPrice;

    FinishFigures();
    BuildDescription();
    UpdateSpreads(true);
    // Comes last because pricing reads Mid, the underlying, the expiry and the dividend schedule
    // settled above.
    if (Instrument == 'O')
        CalcOptionValues();
}

// Last price against the reference, open, high and low. A price of 0 means there is none, and its
// figures keep their former values. Last 52 and open 50 give 2 and 4 percent.
void CQuoteInfo::FinishFigures()
{
    if (RefPrice != 0) {
        RefChange = LastPrice - RefPrice;
        RefPctChange = Percent(RefChange, RefPrice);
    }
    if (OpenPrice != 0) {
        OpenChange = LastPrice - OpenPrice;
        OpenPctChange = Percent(OpenChange, OpenPrice);
    }
    if (HighPrice != 0) {
        HighChange = LastPrice - HighPrice;
        HighPctChange = Percent(HighChange, HighPrice);
    }
    if (LowPrice != 0) {
        LowChange = LastPrice - LowPrice;
        LowPctChange = Percent(LowChange, LowPrice);
    }
}

// Tells the context about each spread in this record's list. Without a context nothing happens.
void CQuoteInfo::UpdateSpreads(bool withClose)
{
    if (!Context)
        return;
    POSITION pos = Spreads.GetHeadPosition();
    while (pos)
        Context->SpreadChanged(*Spreads.GetNext(pos), withClose);
}

// Compares the trade with the previous trade's price, not with LastPrice, which can leave out
// trades the settings exclude. A move within the tolerance keeps the old tick, but TickPrice
// follows every time.
void CQuoteInfo::UpdateTradeTick(const CQuoteMsg& msg)
{
    if (std::fabs(msg.LastPrice - TickPrice) > Tolerance)
        TradeTick = msg.LastPrice > TickPrice ? 'U' : 'D';
    TickPrice = msg.LastPrice;
}

// Takes the message by non-const reference and completes it: the time, '?' ticks and a missing
// open are filled in, and the bits of a high or low that is no new extreme are removed. Code that
// reads the message afterwards sees these decisions.
void CQuoteInfo::ApplyQuoteMsg(CQuoteMsg& msg)
{
    const CQuoteSettings& settings = Settings();
    Updated = true;

    // A message without a time gets the server's, or the system clock's if there is no context. A
    // server time of 0 leaves the text empty.
    if (msg.UpdateTime.IsEmpty()) {
        const __time64_t now = Context ? Context->ServerNow() : std::time(nullptr);
        char buffer[16] = {};
        const std::time_t tt = static_cast<std::time_t>(now);
        std::tm tm{};
        if (now != 0 && localtime_r(&tt, &tm))
            std::strftime(buffer, sizeof buffer, "%H%M%S", &tm);
        msg.UpdateTime = buffer;
    }
    UpdateTime = msg.UpdateTime;

    TradeCondition = ChangeMark(msg);
    PriceDisplay = msg.PriceDisplay;
    // A market code of 0 means that this side did not change, so its time stays too.
    if (msg.LastMarket != 0) {
        LastMarket = msg.LastMarket;
        LastTime = UpdateTime;
    }
    if (msg.BidMarket != 0) {
        BidMarket = msg.BidMarket;
        BidTime = UpdateTime;
    }
    if (msg.AskMarket != 0) {
        AskMarket = msg.AskMarket;
        AskTime = UpdateTime;
    }

    const bool altDisplay = (msg.TradeFlags & 0x01) != 0;
    // A message without bit 0x02 changes the last price and size only if the settings admit odd
    // lots. Bid, ask, volume and the day's range are updated either way.
    const bool lotCounts = (msg.TradeFlags & 0x02) != 0 || settings.L1OddLotTrades;
    if (altDisplay) {
        AltLast = msg.AltLastPrice;
        Valid3 |= AltLastValid;
    }

    bool lastChanged = false;
    // The message's validity bits are the ones qualified with CQuoteMsg; plain names such as
    // AltLastValid belong to the record. The two sets must not be mixed.
    const bool trade = (msg.Valid1 & CQuoteMsg::LastValid) ||
                       ((msg.Valid1 & CQuoteMsg::ExtTradeValid) && settings.PrePostTrades);
    if (trade && lotCounts) {
        if (!altDisplay) {
            // A counted trade without an alternate price ends the earlier one, so DisplayLast
            // falls back to LastPrice.
            AltLast = 0;
            Valid3 &= static_cast<BYTE>(~AltLastValid);
        }
        // Must come before LastPrice is overwritten, as the tick is decided against the old price.
        msg.LastTick = DecideTick(msg.LastTick, msg.LastPrice, LastPrice, LastTick);
        LastPrice = msg.LastPrice;
        LastTick = msg.LastTick;
        Change = LastPrice - ClosePrice;
        PctChange = Percent(Change, ClosePrice);
        lastChanged = true;
        // The first regular trade of a record without an open becomes its open. Setting the bit in
        // the message lets the open block below do the work: a trade at 25 with a close of 24
        // gives an open of 25 and a gap of 1. Extended-hours trades do not count here.
        if ((msg.Valid1 & CQuoteMsg::LastValid) && OpenPrice == 0 && !(msg.Valid1 & CQuoteMsg::OpenValid)) {
            msg.Valid1 |= CQuoteMsg::OpenValid;
            msg.OpenPrice = msg.LastPrice;
        }
    }

    if (lotCounts) {
        bool sized = false;
        // Negative sizes mean "not sent". The extended-hours size is used only when the regular
        // one is missing and the setting allows it.
        if (msg.LastSize >= 0) {
            LastSize = msg.LastSize;
            sized = true;
        } else if (settings.PrePostTrades && msg.ExtLastSize >= 0) {
            LastSize = msg.ExtLastSize;
            sized = true;
        }
        // A size without a price leaves '?' undecided; the record's tick then applies.
        if (sized && msg.LastTick == '?')
            msg.LastTick = LastTick;
    }

    bool volumeChanged = false;
    if (msg.Valid1 & CQuoteMsg::TradedValueValid) {
        volumeChanged = volumeChanged || TradedValue != msg.TradedValue;
        TradedValue = msg.TradedValue;
    }
    if (msg.Valid2 & CQuoteMsg::AltLastValid)
        AltLastPrice = msg.AltLastPrice;

    if (msg.Valid1 & CQuoteMsg::BidValid) {
        msg.BidTick = DecideTick(msg.BidTick, msg.BidPrice, BidPrice, BidTick);
        BidPrice = msg.BidPrice;
        BidTick = msg.BidTick;
    }
    // A size can come without a price. '?' then takes the record's tick, while after a price above
    // the tick is already decided.
    if (msg.BidSize >= 0) {
        BidSize = msg.BidSize;
        if (msg.BidTick == '?')
            msg.BidTick = BidTick;
        BidTick = msg.BidTick;
    }
    if (msg.Valid1 & CQuoteMsg::AskValid) {
        msg.AskTick = DecideTick(msg.AskTick, msg.AskPrice, AskPrice, AskTick);
        // Only the record turns the marker into 0; the message keeps the value it came with.
        AskPrice = msg.AskPrice == NoAsk ? 0 : msg.AskPrice;
        AskTick = msg.AskTick;
    }
    if (msg.AskSize >= 0) {
        AskSize = msg.AskSize;
        if (msg.AskTick == '?')
            msg.AskTick = AskTick;
        AskTick = msg.AskTick;
    }

    bool highRaised = false;
    if (msg.Valid1 & CQuoteMsg::HighValid) {
        // A high counts only if it raises the day's high or there is none yet. With a high of 55,
        // 56 is stored while 54 only loses its bit, so that it is not taken for a new high later.
        // The low below works the other way round.
        if (msg.HighPrice > HighPrice || HighPrice == 0) {
            HighPrice = msg.HighPrice;
            if (HighPrice > High52Week)
                High52Week = HighPrice;
            highRaised = true;
        } else {
            msg.Valid1 &= static_cast<BYTE>(~CQuoteMsg::HighValid);
        }
    }
    bool lowLowered = false;
    if (msg.Valid1 & CQuoteMsg::LowValid) {
        if (msg.LowPrice < LowPrice || LowPrice == 0) {
            LowPrice = msg.LowPrice;
            // A 52-week low of 0 means unknown and is not replaced by the day's low.
            if (Low52Week != 0 && LowPrice < Low52Week)
                Low52Week = LowPrice;
            lowLowered = true;
        } else {
            msg.Valid1 &= static_cast<BYTE>(~CQuoteMsg::LowValid);
        }
    }
    bool openChanged = false;
    if (msg.Valid1 & CQuoteMsg::OpenValid) {
        OpenPrice = msg.OpenPrice;
        GapChange = OpenPrice - ClosePrice;
        GapPctChange = Percent(GapChange, ClosePrice);
        openChanged = true;
    }

    bool refChanged = false;
    if (msg.Valid2 & CQuoteMsg::RefValid) {
        RefPrice = msg.RefPrice;
        refChanged = true;
    }
    if (msg.CumVolume >= 0) {
        volumeChanged = volumeChanged || CumVolume != msg.CumVolume;
        CumVolume = msg.CumVolume;
    }
    if (msg.Valid2 & CQuoteMsg::Value2Valid)
        Value2 = msg.Value2;
    if (msg.Valid2 & CQuoteMsg::Value3Valid)
        Value3 = msg.Value3;
    if (msg.Valid2 & CQuoteMsg::Value4Valid)
        Value4 = msg.Value4;
    // The two counts differ: a 0 leaves Int4 alone but does overwrite Int11.
    TakeIfPositive(Int4, Count1(msg));
    TakeIfNonNegative(Int11, Count2(msg));
    if (MarketStatus(msg) >= 1) {
        MarketStatus(*this) = MarketStatus(msg);
        if (Context)
            Context->UpdateMarketStatus(*this);
    }

    // Worked out after bid, ask and last are stored, so that these figures belong to the same
    // prices.
    Mid = (AskPrice + BidPrice) / 2;
    Spread = AskPrice - BidPrice;
    DisplayLast = AltLast > 0 ? AltLast : LastPrice;
    DisplayBid = BidPrice;
    DisplayAsk = AskPrice;
    // Recomputed only when the volume or the traded value moved. 5000 traded over 100 shares gives
    // 50; without volume the result is 0.
    if (volumeChanged)
        Vwap = CumVolume < 1 ? 0 : TradedValue / CumVolume;

    // This figure depends on two prices, so a change of either one refreshes it.
    if ((lastChanged || refChanged) && RefPrice != 0) {
        RefChange = LastPrice - RefPrice;
        RefPctChange = Percent(RefChange, RefPrice);
    }
    if (openChanged && OpenPrice != 0) {
        OpenChange = LastPrice - OpenPrice;
        OpenPctChange = Percent(OpenChange, OpenPrice);
    }
    if (highRaised && HighPrice != 0) {
        HighChange = LastPrice - HighPrice;
        HighPctChange = Percent(HighChange, HighPrice);
    }
    if (lowLowered && LowPrice != 0) {
        LowChange = LastPrice - LowPrice;
        LowPctChange = Percent(LowChange, LowPrice);
    }
}

// ---------------------------------------------------------------------------
// Description

void CQuoteInfo::BuildDescription()
{
    CStringA& name = CompanyName(*this);
    // The flag makes the cleaning happen once per received name: a second pass would turn "&&"
    // into "&&&&". "A&AMP;B" becomes "A&&B", which Windows controls that treat '&' as a shortcut
    // prefix show as one ampersand.
    if (!m_nameCleaned) {
        name.Replace("&AMP;", "&");
        name.Replace("&", "&&");
        m_nameCleaned = true;
    }

    if (Instrument == 'O') {
        const CStringA& expire = ExpireDate(*this);
        // An expiry of fewer than six characters gives month -1. For "20240119" the month is 1 and
        // the year text "24".
        const int month = expire.GetLength() >= 6 ? Digits(expire, 4, 2) : -1;
        const CString monthText = Context ? Context->MonthText(month) : CString();
        const CString year = qel::AnsiToWide(expire.Mid(2, 2).GetString());
        Description.Format(L"%s %s-%s %s %s", qel::AnsiToWide(Underlying(*this).GetString()).GetString(),
                           monthText.GetString(), year.GetString(), DoubleToString(StrikePrice(*this)).GetString(),
                           PutCall(*this) == 'C' ? L"CALL" : L"PUT");
        return;
    }
    if (Instrument == 'F') {
        CString product, year;
        double multiplier = 0;
        // If the product or the year cannot be found, the description stays as it was.
        if (!Context || !Context->FindFuturesProduct(Sym, product, multiplier) || !Context->FindFuturesYear(Sym, year))
            return;
        // What follows a dot is cut off, because the month codes below are found by counting from
        // the end.
        const int dot = Sym.Find('.');
        const CStringA text = dot >= 0 ? Sym.Left(dot) : Sym;
        const int n = text.GetLength();
        // A symbol too short for its form gives '\0' here instead of an index outside the text.
        auto codeAt = [&](int i) { return i >= 0 && i < n ? text[i] : '\0'; };
        switch (Context->FuturesSymbolForm(Sym)) {
        case CQuoteContext::FuturesSpread:
            // The two legs are read from the end: in "XXH25M25" the sixth character from the end
            // is 'H', the third from the end is 'M', and the last two are the second leg's year.
            Description.Format(L"%s (%s-%s, %s-%s)", product.GetString(), Context->FuturesMonthText(codeAt(n - 6)).GetString(),
                               year.GetString(), Context->FuturesMonthText(codeAt(n - 3)).GetString(),
                               qel::AnsiToWide(text.Right(2).GetString()).GetString());
            break;
        case CQuoteContext::FuturesWithSuffix:
            Description.Format(L"%s (%s-%s)", product.GetString(), Context->FuturesMonthText(codeAt(n - 3)).GetString(),
                               year.GetString());
            break;
        default:
            // The month code is the last character but one: 'H' in "XXH5".
            Description.Format(L"%s (%s-%s)", product.GetString(), Context->FuturesMonthText(codeAt(n - 2)).GetString(),
                               year.GetString());
            break;
        }
        return;
    }
    Description = qel::AnsiToWide(name.GetString());
}

// ---------------------------------------------------------------------------
// Option values

double GetPricingVolatility(const CQuoteInfo& option, const CQuoteInfo* underlying, const CQuoteSettings& settings)
{
    // Type 0 takes the underlying's server volatility, or 0 without an underlying; type 1 the
    // option's implied volatility, which therefore must be computed before this call; any other
    // type the fixed value from the settings.
    switch (settings.VolType) {
    case 0: return underlying ? ServerVolatility(*underlying) : 0;
    case 1: return option.ImpVol;
    default: return settings.Volatility;
    }
}

// Works out implied volatility, theoretical price and Greeks with one of two models. For another
// model, without a context, or if the underlying has no record or a price of 0, it returns at once
// and the former values remain.
void CQuoteInfo::CalcOptionValues()
{
    const CQuoteSettings& settings = Settings();
    if ((settings.GreekModel != 0 && settings.GreekModel != 1) || !Context)
        return;
    const CQuoteInfo* underlying = Context->FindQuote(Underlying(*this));
    if (!underlying || underlying->LastPrice == 0)
        return;
    double S = underlying->LastPrice;
    const double K = StrikePrice(*this);
    // Whole days by the calendar, from the texts: no time-zone look-up per
    // quote.
    const long long today = LocalDayNumber(Context->TodayMidnight());
    // Today in the same form as the dividend dates. "YYYYMMDD" texts sort like the dates they
    // name, so a plain comparison is enough below.
    char todayText[48];
    {
        const std::time_t tt = static_cast<std::time_t>(Context->TodayMidnight());
        std::tm tm{};
        localtime_r(&tt, &tm);
        std::snprintf(todayText, sizeof todayText, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    }
    const CStringA& expire = ExpireDate(*this);

    std::array<double, DividendCount> times{}, amounts{}, rates{};
    std::size_t count = 0;
    for (int i = 0; i < DividendCount; ++i) {
        const CStringA& date = DivDate(*this, i);
        // Keeps payments from today up to and including the expiry. An empty date sorts before
        // today and drops out here.
        if (DivAmount(*this, i) <= 0 || date.Compare(todayText) < 0 || date.Compare(expire) > 0)
            continue;
        const long long when = DayNumberOfText(date);
        if (when < 0)
            continue;
        // Time in years: a payment 73 days from now gives 0.2.
        times[count] = static_cast<double>(when - today) / 365.0;
        amounts[count] = DivAmount(*this, i);
        // The rate is looked up by the payment's year and month, the first six characters of the
        // date.
        rates[count] = Context->InterestRate(date.Left(6));
        ++count;
    }
    const double r = Context->InterestRate(expire.Left(6));
    // Stored before the return, so that the record shows why no values were computed.
    ExpireValid = IsValidDateText(expire);
    if (!ExpireValid)
        return;
    const long long expiry = DayNumberOfText(expire);
    if (expiry < 0)
        return;
    // The expiry day counts as a full day, as in DaysToExpire: an option that expires today has
    // 1/365 of a year left and not 0.
    const double T = static_cast<double>(expiry - today + 1) / 365.0;
    const bool call = PutCall(*this) == 'C';

    COptionInputs in;
    COptionGreeks greeks;
    if (settings.GreekModel == 0) {
        // This model takes the dividends out of the spot beforehand, each discounted at its own
        // month's rate. With S 100 and a payment of 1 in 0.2 years at 0.05, S becomes about 99.01.
        for (std::size_t i = 0; i < count; ++i)
            S -= std::exp(-rates[i] * times[i]) * amounts[i];
        in.BsUnderlying = S;
        in.BsRate = r;
        in.BsYears = T;
        // The previous ImpVol goes in and is replaced by the result. This comes before sigma,
        // since VolType 1 prices with the new value.
        ImpVol = call ? opt::BsCallImpliedVol(in, K, ImpVol, Mid) : opt::BsPutImpliedVol(in, K, ImpVol, Mid);
        const double sigma = GetPricingVolatility(*this, underlying, settings);
        // The Greeks read the volatility from in and not from sigma, so it must be set before they
        // are computed.
        in.BsVolatility = sigma;
        TheoPrice = call ? opt::BsCallValue(S, K, r, sigma, T) : opt::BsPutValue(S, K, r, sigma, T);
        greeks = call ? opt::BsCallGreeks(in, K) : opt::BsPutGreeks(in, K);
    } else {
        const int steps = settings.BinomSteps;
        // The spans only point into the arrays above and cover the first count entries, so the
        // arrays must live as long as div. S is still undiminished here, as the dividends are
        // handed over separately.
        const CDividends div{std::span<const double>(times.data(), count), std::span<const double>(amounts.data(), count)};
        in.LatRate = r;
        in.LatYears = T;
        ImpVol = call ? opt::LatticeCallImpliedVol(in, Mid, S, K, steps, div)
                      : opt::LatticePutImpliedVol(in, Mid, S, K, steps, div);
        const double sigma = GetPricingVolatility(*this, underlying, settings);
        in.LatVolatility = sigma;
        // The spot the implied volatility was searched on.
        const double spot = opt::EscrowedSpot(S, r, div);
        TheoPrice = call ? opt::LatticeCallValue(in, spot, K, r, sigma, steps)
                         : opt::LatticePutValue(in, spot, K, r, sigma, steps);
        greeks = call ? opt::LatticeCallGreeks(in, spot, K, steps) : opt::LatticePutGreeks(in, spot, K, steps);
    }
    Delta = greeks.Delta;
    Gamma = greeks.Gamma;
    Theta = greeks.Theta;
    Vega = greeks.Vega;
    Rho = greeks.Rho;
}
