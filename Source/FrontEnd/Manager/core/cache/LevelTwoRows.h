// The rows of a level 2 book as the windows show them: one depth line of a
// side (CBidAskRow) and one grid line pointing at it (CL2Row). Toolkit-free,
// shared by the level 2 window and the futures ladder.
//
// Prices are 64-bit integers in the decimals of their source (a row's
// `Price` in its `Decimals`, ten-thousandths by default): two rows compare
// through CompareLevelPrices, never by the raw numbers. An empty bid is 0
// and an empty ask L2EmptyAskPrice, which lies above every real price: the
// 32-bit form's 999990000 is also the real price 99,999.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

class CBookItem;
class CL2BookMsg;

using L2Price = std::int64_t;

inline constexpr L2Price L2EmptyAskPrice = std::numeric_limits<L2Price>::max();

// Two book prices compared as prices, each kept in its own decimals (0 to 9,
// any other count reads as four): negative, 0 or positive as `a` lies
// below, at or above `b`. The marks at the top of the range (the empty ask
// and the London top bid) rank above every price, in their own order.
int CompareLevelPrices(L2Price a, int aDecimals, L2Price b, int bDecimals);

// A background and a text colour.
struct COLORPAIR {
    COLORREF Back = 0;
    COLORREF Text = 0;
};

// A row's time, "HHMMSS", with the same time as a number kept beside the
// text (HHMMSS, or -1 for any other text): a refresh compares the times of
// its rows by the numbers, without reading the texts. The number comes
// first in the object, in the row's first cache line with the other fields
// a refresh reads.
struct CBookTimeNumber {
    int m_number = -1;
};

class CBookTime : private CBookTimeNumber, public CString {
public:
    CBookTime() = default;
    CBookTime(const CBookTime&) = default;
    CBookTime& operator=(const CBookTime&) = default;
    // Whatever a CString takes.
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, CBookTime>)
    CBookTime& operator=(T&& text)
    {
        CString::operator=(std::forward<T>(text));
        m_number = NumberOf(*this);
        return *this;
    }
    void Empty()
    {
        CString::Empty();
        m_number = -1;
    }
    int Number() const { return m_number; }
    static int NumberOf(const CString& text);
};

class alignas(64) CBidAskRow {
public:
    static constexpr int TextCache = 31; // 30 characters and the terminator
    using LevelMap = CMap<L2Price, L2Price, int, int>;

    CBidAskRow();
    CBidAskRow(const CBidAskRow& other);
    CBidAskRow& operator=(const CBidAskRow& other);
    virtual ~CBidAskRow() = default;

    // Every field back to its default, `Levels` emptied.
    void Reset();
    // 'A' and 'C' set the level at the record's price, 'D' removes it; the
    // time follows the record and `Size` becomes the levels' sum.
    void ApplyBookMsg(const CL2BookMsg& msg);
    // A reply or snapshot entry's size at `price`.
    void SetLevelSize(const CBookItem& item, L2Price price);
    void SumLevels();

    // The price as a number: `Price` in `Decimals` decimals.
    double PriceValue() const;

    // Copies `text` into one of the caches, cut at 30 characters.
    static void SetCacheText(wchar_t (&cache)[TextCache], const wchar_t* text);

    // What a refresh reads and writes of every row comes first, together:
    // the row starts a cache line, and these fields and the time's number
    // fill its first one.
    L2Price Price = 0;
    int Size = 0;
    int BookKind = -1;
    int Decimals = 4;
    bool Visible = true;
    bool OwnOrder = false;
    bool Routable = false;
    bool ChosenMaker = false;
    bool ShowBookPrefix = false;
    bool MarketOrder = false;
    bool Indicative = false;
    bool KeywordMark = false;
    bool Pegged = false;
    COLORREF BackColor = RGB(24, 24, 24);
    COLORREF TextColor = RGB(230, 230, 230);
    CBookTime Time; // HHMMSS
    CString Participant;
    int LineIndex = -1;
    CString BookName;
    CString BrokerName;
    int OrderId = 0;
    int DepthLevel = 0;
    wchar_t PriceText[TextCache] = {};
    wchar_t SizeText[TextCache] = {};
    wchar_t TimeText[TextCache] = {};
    LevelMap Levels{10};
    // Its node in its side of the book while it is there (the book's, kept
    // by the book's row operations; never copied).
    POSITION Where = nullptr;

private:
    void CopyFrom(const CBidAskRow& other);
};

// One grid line; `Row` is the book row it shows (null: an empty line). It
// never owns the row.
class CL2Row {
public:
    CL2Row() = default;
    virtual ~CL2Row() = default;

    CBidAskRow* Row = nullptr;
};

// Adds without overflowing: sizes summed over a long side stay at INT_MAX.
inline int AddSizes(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
