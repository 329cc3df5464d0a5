#include "FrontEnd/Manager/core/cache/LevelTwoRows.h"

#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "FrontEnd/Manager/protocol/Price.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <climits>
#include <cmath>
#include <cwchar>

CBidAskRow::CBidAskRow()
{
    Reset();
}

CBidAskRow::CBidAskRow(const CBidAskRow& other)
{
    CopyFrom(other);
}

CBidAskRow& CBidAskRow::operator=(const CBidAskRow& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

namespace {
// Empties a level map entry by entry: the map keeps its table and block, so
// a row that is reused does not allocate again.
void EmptyLevels(CBidAskRow::LevelMap& levels)
{
    while (POSITION pos = levels.GetStartPosition()) {
        L2Price price = 0;
        int size = 0;
        levels.GetNextAssoc(pos, price, size);
        levels.RemoveKey(price);
    }
}
} // namespace

int CBookTime::NumberOf(const CString& text)
{
    if (text.GetLength() != 6)
        return -1;
    int number = 0;
    for (int i = 0; i < 6; ++i) {
        const wchar_t c = text.GetString()[i];
        if (c < L'0' || c > L'9')
            return -1;
        number = number * 10 + (c - L'0');
    }
    return number;
}

void CBidAskRow::CopyFrom(const CBidAskRow& other)
{
    Participant = other.Participant;
    Price = other.Price;
    Size = other.Size;
    Time = other.Time;
    BookKind = other.BookKind;
    LineIndex = other.LineIndex;
    Decimals = other.Decimals;
    BookName = other.BookName;
    BrokerName = other.BrokerName;
    OrderId = other.OrderId;
    DepthLevel = other.DepthLevel;
    Routable = other.Routable;
    ChosenMaker = other.ChosenMaker;
    ShowBookPrefix = other.ShowBookPrefix;
    OwnOrder = other.OwnOrder;
    MarketOrder = other.MarketOrder;
    Indicative = other.Indicative;
    KeywordMark = other.KeywordMark;
    Pegged = other.Pegged;
    Visible = other.Visible;
    BackColor = other.BackColor;
    TextColor = other.TextColor;
    SetCacheText(PriceText, other.PriceText);
    SetCacheText(SizeText, other.SizeText);
    SetCacheText(TimeText, other.TimeText);
    EmptyLevels(Levels);
    POSITION pos = other.Levels.GetStartPosition();
    while (pos) {
        L2Price price = 0;
        int size = 0;
        other.Levels.GetNextAssoc(pos, price, size);
        Levels.SetAt(price, size);
    }
}

void CBidAskRow::Reset()
{
    Participant.Empty();
    Price = 0;
    Size = 0;
    Time.Empty();
    BookKind = -1;
    LineIndex = -1;
    Decimals = 4;
    BookName.Empty();
    BrokerName.Empty();
    OrderId = 0;
    DepthLevel = 0;
    Routable = ChosenMaker = ShowBookPrefix = OwnOrder = MarketOrder = Indicative = KeywordMark = Pegged = false;
    Visible = true;
    BackColor = RGB(24, 24, 24);
    TextColor = RGB(230, 230, 230);
    PriceText[0] = SizeText[0] = TimeText[0] = 0;
    EmptyLevels(Levels);
}

namespace {
// Price types carry 0 to 9 decimals; any other count reads as the default
// four.
int PriceDecimals(int decimals) { return decimals >= 0 && decimals <= 9 ? decimals : 4; }

// The marks kept above every price: the empty ask and the London top bid
// just below it.
constexpr L2Price FirstPriceMark = L2EmptyAskPrice - 1;
} // namespace

int CompareLevelPrices(L2Price a, int aDecimals, L2Price b, int bDecimals)
{
    const bool aMark = a >= FirstPriceMark, bMark = b >= FirstPriceMark;
    if (aMark || bMark) {
        if (aMark && bMark)
            return a < b ? -1 : a > b ? 1 : 0;
        return aMark ? 1 : -1;
    }
    // Both at the finer of the two scales; 10^9 x 2^63 fits 128 bits.
    const int da = PriceDecimals(aDecimals), db = PriceDecimals(bDecimals);
    __int128 x = a, y = b;
    for (int d = da; d < db; ++d)
        x *= 10;
    for (int d = db; d < da; ++d)
        y *= 10;
    return x < y ? -1 : x > y ? 1 : 0;
}

double CBidAskRow::PriceValue() const
{
    return static_cast<double>(Price) / std::pow(10.0, PriceDecimals(Decimals));
}

void CBidAskRow::SetCacheText(wchar_t (&cache)[TextCache], const wchar_t* text)
{
    int i = 0;
    if (text)
        for (; i < TextCache - 1 && text[i]; ++i)
            cache[i] = text[i];
    cache[i] = 0;
}

void CBidAskRow::ApplyBookMsg(const CL2BookMsg& msg)
{
    if (msg.Action == L'A' || msg.Action == L'C')
        Levels.SetAt(msg.Price, msg.Size);
    else if (msg.Action == L'D')
        Levels.RemoveKey(msg.Price);
    Time = msg.Time;
    SumLevels();
}

void CBidAskRow::SetLevelSize(const CBookItem& item, L2Price price)
{
    Levels.SetAt(price, item.Size);
    Time = CString(item.Time);
    SumLevels();
}

void CBidAskRow::SumLevels()
{
    Size = 0;
    POSITION pos = Levels.GetStartPosition();
    while (pos) {
        L2Price price = 0;
        int size = 0;
        Levels.GetNextAssoc(pos, price, size);
        Size = AddSizes(Size, size);
    }
}

namespace {
// 10^decimals x (price + 1e-10), truncated; bounded so that the conversion
// stays defined for any price a message carries.
L2Price ScalePrice(double price, int decimals)
{
    const double scaled = std::trunc(std::pow(10.0, decimals) * (price + 0.0000000001));
    constexpr double Largest = 9.0e18;
    if (!(scaled < Largest))
        return scaled > 0 ? static_cast<L2Price>(Largest) : 0;
    if (scaled < -Largest)
        return -static_cast<L2Price>(Largest);
    return static_cast<L2Price>(scaled);
}
} // namespace

// The object name is "symbol@book-number": the book is what lies between
// '@' and the next '-', cut to 51 characters; without '@' (or without a
// symbol before it) there is no book.
void CL2BookMsg::SetFromBookUpdate(const CBookUpdateMsg& update, bool takeDecimals)
{
    LevelPrice = 0;
    if (takeDecimals)
        Decimals = PriceTypeToSlot(update.PriceDisplay);
    Price = ScalePrice(update.Price, Decimals);
    Size = update.Size;
    BookKind = update.DisplayType;
    LineIndex = update.Number;
    Action = static_cast<unsigned char>(update.Action);
    Side = update.Side;
    Time = CString(update.Time);
    Detail = CString(update.Text);
    ParticipantId = CString(update.Origin);

    BookName[0] = 0;
    const CStringA& object = update.Object;
    const int at = object.Find('@');
    if (at <= 0)
        return;
    int n = 0;
    for (int i = at + 1; i < object.GetLength() && object[i] != '-' && n < BookNameChars - 1; ++i)
        BookName[n++] = static_cast<unsigned char>(object[i]);
    BookName[n] = 0;
}

// The quote's key text is its Text6 and its depth index Int4 (the ladder's
// fields); the prices are left to the caller's rule.
void CL2QuoteMsg::SetFromQuote(const CQuoteMsg& quote)
{
    BidPrice = 0;
    AskPrice = 0;
    BidSize = quote.BidSize;
    AskSize = quote.AskSize;
    DepthLevel = quote.Int4;
    ConditionCode = quote.TradeCondition;
    Time = CString(quote.UpdateTime);
    QuoteKey = CString(quote.Text6);
    PriceFlags = static_cast<BYTE>(quote.Valid1 & 0x3F);
}
