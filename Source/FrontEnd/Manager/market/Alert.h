// CAlert: a price and volume alert rule for one symbol: one condition, or
// two joined by AND or OR, its actions (message, beep, sound), a few stored
// texts and flags, and the values text of the figures it was last
// evaluated with. It describes itself as a sentence, writes itself as
// tagged text ("tag=value~") and reads that back, and evaluates its
// conditions against a quote (with the previous extremes of
// COldAlertValues), a new-high/new-low record and a last-sale record. No
// window: the rule stands by itself.
//
// The text form is written and read without any locale (the decimal point
// is always "."), and the thread's locale is never touched. A stored text
// holding "~" is written with a blank in its place and values are cut at
// 1,024 characters, so that FromText reads back what ToText wrote.
#pragma once

#include "Platform/Core/String.h"

class CQuoteItem;

// The previous extremes that "hits a new" compares a quote with. All 0
// when made; Seed takes them from a first quote, so that "new low" can
// fire as "new high" does (a previous low of 0 is above no day low).
class COldAlertValues {
public:
    virtual ~COldAlertValues() = default;
    void Seed(const CQuoteItem& quote);

    double PrevHigh = 0, PrevLow = 0, PrevHigh52 = 0, PrevLow52 = 0;
};

// A new high or low of the day or of 52 weeks.
struct CAlertHighLow {
    double NetChange = 0;
    bool High = true;       // a new high, else a new low
    bool Week52 = false;    // of 52 weeks, else of the day
    double HighPrice = 0, LowPrice = 0;
};

// A last sale.
struct CAlertTrade {
    double Price = 0;
    double NetChange = 0;
};

class CAlert {
public:
    enum Field { LastPrice = 0, BidPrice = 1, AskPrice = 2, Volume = 3 };
    enum Operator { AtOrAbove = 0, AtOrBelow = 1, Gains = 2, Loses = 3, HitsNew = 4 };
    // "hits a new" values.
    static constexpr int NewHigh = 0, NewLow = -1, New52High = -2, New52Low = -3;
    enum Action { MessageAction = 1, SoundAction = 2, BeepAction = 4 };
    static constexpr int Single = -1, And = 0, Or = 1;
    static constexpr int MaxValueLength = 1024;

    CAlert() = default;
    virtual ~CAlert() = default;
    CAlert(const CAlert&) = default;
    CAlert& operator=(const CAlert&) = default;

    void Clear();
    CString GetDescription(bool multiLine) const;
    CString GetActionsText() const;
    bool HasAction(int bits) const { return (Actions & bits) > 0; }
    static CString GetValueText(int op, double value);
    CString ToText() const;
    // False only for a malformed field; the fields read before it stay.
    bool FromText(const CString& text);

    bool IsTriggeredByQuote(const CQuoteItem& quote, const COldAlertValues& old) const;
    bool IsTriggeredByHighLow(const CAlertHighLow& record) const;
    // Null: false.
    bool IsTriggeredByTrade(const CAlertTrade* record) const;
    void SetQuoteValuesText(const CQuoteItem& quote);
    void SetHighLowValuesText(const CAlertHighLow& record);
    void SetTradeValuesText(const CAlertTrade* record);

    int Number = 0;
    bool Flag2 = false, Flag16 = false, Flag18 = false, Flag19 = false;
    CString Text3, Text20, Text21, Text4;
    int Field1 = 0, Operator1 = 0;
    double Value1 = 0;
    int Unit1 = -1;
    int Conjunction = Single;
    int Field2 = 0, Operator2 = 0;
    double Value2 = 0;
    int Unit2 = -1;
    int Actions = 0;
    int Number17 = 1;
    CString Text5;
    bool Flag22 = false;
    CString Work1, Work2, Work3;
    CString ValuesText;
    CString Work4;

private:
    bool HasSecond() const { return Conjunction >= 0; }
    // The two results joined by the conjunction.
    bool Combine(bool first, bool second) const;
};
