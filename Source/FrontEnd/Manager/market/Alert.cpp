/*
 * Judges whether an alert rule fires and puts the rule and its figures into words. The three
 * IsTriggeredBy methods share one path: each packs a field, operator, value and unit into a
 * Condition and hands it to the file-local function for its kind of record, then does the same for
 * the second half when there is a conjunction. Those functions answer nullopt when a condition
 * cannot be applied to the record, and that makes the whole rule false. The previous extremes are
 * only read during evaluation, so a "hits a new" rule keeps firing until they are changed. The
 * Set...ValuesText methods fill ValuesText alone and play no part in the judging.
 */
#include "FrontEnd/Manager/market/Alert.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/FieldParse.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/QuoteItem.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Gui/Resource.h"

#include <cmath>
#include <optional>

QEL_USE_RESOURCES(Alert);

namespace {

// Slack for prices held as binary doubles: 10.1 - 10.0 comes out slightly below 0.1, so without it
// a gain of 0.1 would not fire at 10.1. The price comparisons apply it on the side that favours
// firing.
constexpr double Epsilon = 1e-10;

// One half of a rule, so that both halves go through the same functions.
struct Condition {
    int field, op;
    double value;
    int unit;
};

// A condition's operator, field, value and unit as this record can judge
// them; nullopt when the rule cannot be evaluated at all.
bool Valid(const Condition& c)
{
    if (c.field < 0 || c.field > 3 || c.op < 0 || c.op > 4)
        return false;
    // Gains and Loses are judged only with unit 0. A new CAlert has unit -1, so such a rule cannot
    // fire until its unit is set.
    if ((c.op == CAlert::Gains || c.op == CAlert::Loses) && c.unit != 0)
        return false;
    // For HitsNew the value is a code from 0 down to -3, cut towards zero before the test: -3.9
    // counts as -3 and passes, -4 does not.
    const int v = static_cast<int>(c.value);
    return c.op != CAlert::HitsNew || (v <= 0 && v >= -3);
}

// False means that the condition was judged and does not hold; nullopt means that it could not be
// judged. The callers rely on the difference when they join two conditions.
std::optional<bool> OnQuote(const Condition& c, const CQuoteItem& q, const COldAlertValues& old)
{
    if (!Valid(c))
        return std::nullopt;
    const double price = c.field == CAlert::LastPrice ? q.LastPrice
                         : c.field == CAlert::BidPrice ? q.BidPrice
                         : c.field == CAlert::AskPrice ? q.AskPrice
                                                       : -1;
    const bool volume = c.field == CAlert::Volume;
    switch (c.op) {
    // Volumes are compared as whole numbers and without slack: a value of 1000.9 is cut to 1000
    // and fires at a volume of 1000.
    case CAlert::AtOrAbove: return volume ? q.CumVolume >= static_cast<int>(c.value) : c.value <= price + Epsilon;
    case CAlert::AtOrBelow: return volume ? static_cast<int>(c.value) >= q.CumVolume : c.value >= price - Epsilon;
    case CAlert::Gains: return c.value <= price - q.ClosePrice + Epsilon;
    case CAlert::Loses: return c.value <= q.ClosePrice - price + Epsilon;
    default: break;
    }
    // Valid has let only 0 to -3 through, so the default is New52Low. The tests use the quote's
    // extremes whatever the field is, and they are strict: with a previous high of 50, a high of
    // 50 does not fire and 50.25 does.
    switch (static_cast<int>(c.value)) {
    case CAlert::NewHigh: return q.HighPrice > old.PrevHigh;
    case CAlert::NewLow: return old.PrevLow > q.LowPrice;
    case CAlert::New52High: return q.High52Week > old.PrevHigh52;
    default: return old.PrevLow52 > q.Low52Week;
    }
}

// The record holds no bid, ask or volume, so only LastPrice conditions are judged. AtOrAbove and
// AtOrBelow end in nullopt as well.
std::optional<bool> OnHighLow(const Condition& c, const CAlertHighLow& r)
{
    if (c.field != CAlert::LastPrice || !Valid(c))
        return std::nullopt;
    switch (c.op) {
    case CAlert::Gains: return c.value <= r.NetChange + Epsilon;
    // The value is a positive amount while a loss is a negative net change: for a value of 2, a
    // change of -2.5 fires and -1.5 does not.
    case CAlert::Loses: return r.NetChange - Epsilon <= -c.value;
    case CAlert::HitsNew:
        switch (static_cast<int>(c.value)) {
        // The day codes do not look at Week52, so a 52-week high satisfies NewHigh too.
        case CAlert::NewHigh: return r.High;
        case CAlert::NewLow: return !r.High;
        case CAlert::New52High: return r.High && r.Week52;
        default: return !r.High && r.Week52;
        }
    default: return std::nullopt;
    }
}

// A trade carries no extremes, so HitsNew gives nullopt, and a rule that joins it to a price test
// by And or Or never fires on a trade.
std::optional<bool> OnTrade(const Condition& c, const CAlertTrade& r)
{
    if (c.field != CAlert::LastPrice || !Valid(c))
        return std::nullopt;
    switch (c.op) {
    case CAlert::AtOrAbove: return r.Price + Epsilon >= c.value;
    case CAlert::AtOrBelow: return c.value >= r.Price - Epsilon;
    case CAlert::Gains: return c.value <= r.NetChange + Epsilon;
    case CAlert::Loses: return c.value <= Epsilon - r.NetChange;
    default: return std::nullopt;
    }
}

CString OperatorText(int op)
{
    switch (op) {
    case CAlert::AtOrAbove: return _T(" >=");
    case CAlert::AtOrBelow: return _T(" <=");
    case CAlert::Gains: return _T(" ") + LoadResString(6553);
    case CAlert::Loses: return _T(" ") + LoadResString(6554);
    case CAlert::HitsNew: return _T(" ") + LoadResString(6555);
    default: return CString();
    }
}

// Each piece brings its own leading blank, so the clause can follow the field's name directly.
void AppendClause(CString& text, int op, double value, int unit)
{
    text += OperatorText(op);
    text += _T(" ") + CAlert::GetValueText(op, value);
    if (unit == 0)
        text += _T(" ") + LoadResString(6556);
}

CString PriceText(double price)
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->FormatPrice(price) : DoubleToString(price, false);
}

CString ChangeText(double change)
{
    // Without a global object the change gets 2 decimals and no trimming, so the text can still be
    // made.
    const CGlobal* global = CGlobal::Instance();
    const int precision = global != nullptr ? global->Settings.Precision : 2;
    const bool trim = global != nullptr && global->Settings.MinPrecision;
    return QuoteToString(change, false, precision, 0, false, trim);
}

CString FieldValue(int field, const CQuoteItem& q)
{
    switch (field) {
    case CAlert::LastPrice: return _T("L ") + PriceText(q.LastPrice);
    case CAlert::BidPrice: return _T("B ") + PriceText(q.BidPrice);
    case CAlert::AskPrice: return _T("A ") + PriceText(q.AskPrice);
    case CAlert::Volume: {
        const CGlobal* global = CGlobal::Instance();
        CString volume;
        if (global != nullptr)
            volume = global->FormatAmount(q.CumVolume, 0, 0, true);
        else
            volume.Format(_T("%d"), q.CumVolume);
        return _T("V ") + volume;
    }
    default: return CString();
    }
}

// A stored text as the text form holds it: no "~", at most 1,024
// characters.
CString FieldText(CString text)
{
    // "~" ends a field in the text form; left inside a value it would cut the value short and make
    // the rest look like another field.
    text.Replace(_T('~'), _T(' '));
    return text.Left(CAlert::MaxValueLength);
}

} // namespace

void COldAlertValues::Seed(const CQuoteItem& quote)
{
    // HitsNew compares strictly against these, so the quote used for seeding does not fire such a
    // condition itself.
    PrevHigh = quote.HighPrice;
    PrevLow = quote.LowPrice;
    PrevHigh52 = quote.High52Week;
    PrevLow52 = quote.Low52Week;
}

// The members' initialisers are the defaults.
void CAlert::Clear() { *this = CAlert(); }

bool CAlert::Combine(bool first, bool second) const
{
    switch (Conjunction) {
    case And: return first && second;
    case Or: return first || second;
    // Reached only with a conjunction above 1, since the callers come here only when there is a
    // second condition.
    default: return first;
    }
}

CString CAlert::GetValueText(int op, double value)
{
    // For HitsNew the value is a code, shown as its words; for other operators it is the number
    // itself.
    if (op != HitsNew)
        return DoubleToString(value, false);
    switch (static_cast<int>(value)) {
    case NewHigh: return LoadResString(2643);
    case NewLow: return LoadResString(2644);
    case New52High: return LoadResString(2645);
    case New52Low: return LoadResString(2646);
    default: return CString();
    }
}

CString CAlert::GetActionsText() const
{
    CString text;
    // The order of this list, not that of the bits, sets the order of the words: Actions 6 (sound
    // 2, beep 4) gives the beep text, then the sound text.
    for (auto [bit, id] : {std::pair{MessageAction, 2640u}, std::pair{BeepAction, 2641u}, std::pair{SoundAction, 2642u}})
        if ((Actions & bit) != 0) {
            if (!text.IsEmpty())
                text += _T(", ");
            text += LoadResString(id);
        }
    return text;
}

CString CAlert::GetDescription(bool multiLine) const
{
    static constexpr UINT FirstFields[] = {3478, 3479, 3480, 3527};
    static constexpr UINT SecondFields[] = {6551, 6552, 2633, 3527};
    CString text;
    if (Field1 >= 0 && Field1 <= 3)
        text += LoadResString(FirstFields[Field1]);
    AppendClause(text, Operator1, Value1, Unit1);
    // A single condition ends here; whatever Field2 and its companions hold is not described.
    if (Conjunction < 0)
        return text;
    if (Conjunction == And)
        text += _T(" ") + LoadResString(6557);
    else if (Conjunction == Or)
        text += _T(" ") + LoadResString(6558);
    text += multiLine ? _T("\n") : _T(" ");
    if (Field2 >= 0 && Field2 <= 3)
        text += LoadResString(SecondFields[Field2]);
    AppendClause(text, Operator2, Value2, Unit2);
    return text;
}

CString CAlert::ToText() const
{
    CString text;
    auto integer = [&](int tag, int value) {
        CString field;
        field.Format(_T("%d=%d~"), tag, value);
        text += field;
    };
    auto words = [&](int tag, const CString& value) {
        // An empty text is left out altogether, so FromText sees no tag for it.
        if (value.IsEmpty())
            return;
        CString field;
        field.Format(_T("%d="), tag);
        text += field + FieldText(value) + _T("~");
    };
    auto number = [&](int tag, double value) {
        // The decimal point whatever the user's locale.
        char digits[40];
        // Zero is passed unchanged, because adding 1e-15 would have it written as that tiny number
        // instead of 0.
        FormatDouble(digits, value != 0 ? value + 1e-15 : value, 10, 'g');
        CString field;
        field.Format(_T("%d="), tag);
        text += field + CString(qel::Utf8ToWide(digits)) + _T("~");
    };
    integer(1, Number);
    integer(2, Flag2 ? 1 : 0);
    words(3, Text3);
    words(20, Text20);
    words(21, Text21);
    words(4, Text4);
    words(5, Text5);
    integer(6, Field1);
    integer(7, Operator1);
    number(8, Value1);
    integer(9, Unit1);
    integer(10, Conjunction);
    integer(11, Field2);
    integer(12, Operator2);
    number(13, Value2);
    integer(14, Unit2);
    integer(15, Actions);
    integer(16, Flag16 ? 1 : 0);
    integer(17, Number17);
    integer(18, Flag18 ? 1 : 0);
    integer(19, Flag19 ? 1 : 0);
    integer(22, Flag22 ? 1 : 0);
    return text;
}

bool CAlert::FromText(const CString& text)
{
    // Members whose tags are absent keep the values they had, and empty texts have no tag, so an
    // object used before needs Clear first if it is to match the text alone.
    bool read22 = false, ok = true;
    const wchar_t* p = text.GetString();
    for (;;) {
        int tag = 0;
        CString value;
        // The result is the number of characters consumed; 0 ends the loop normally and a negative
        // one marks a malformed field.
        const int used = QelGuiFieldParse(p, tag, value);
        if (used < 0) {
            ok = false;
            break;
        }
        if (used == 0)
            break;
        p += used;
        const std::string narrow = qel::WideToUtf8(value.GetString());
        const int i = ParseInt(narrow.c_str());
        switch (tag) {
        case 1: Number = i; break;
        case 6: Field1 = i; break;
        case 7: Operator1 = i; break;
        case 9: Unit1 = i; break;
        case 10: Conjunction = i; break;
        case 11: Field2 = i; break;
        case 12: Operator2 = i; break;
        case 14: Unit2 = i; break;
        case 15: Actions = i; break;
        case 17: Number17 = i; break;
        case 8: Value1 = ParseDouble(narrow.c_str()); break;
        case 13: Value2 = ParseDouble(narrow.c_str()); break;
        case 2: Flag2 = i != 0; break;
        case 16: Flag16 = i != 0; break;
        case 18: Flag18 = i != 0; break;
        case 19: Flag19 = i != 0; break;
        case 22: Flag22 = i != 0; read22 = true; break;
        case 3: Text3 = value; break;
        case 20: Text20 = value; break;
        case 21: Text21 = value; break;
        case 4: Text4 = value; break;
        case 5: Text5 = value; break;
        // Unknown tags are skipped, so a text with further fields can still be read.
        default: break;
        }
    }
    // A text without tag 22 takes the opposite of Flag18. This has to wait for the end of the
    // loop, as tag 18 may stand anywhere in the text.
    if (!read22)
        Flag22 = !Flag18;
    return ok;
}

bool CAlert::IsTriggeredByQuote(const CQuoteItem& quote, const COldAlertValues& old) const
{
    const std::optional<bool> first = OnQuote({Field1, Operator1, Value1, Unit1}, quote, old);
    if (!first)
        return false;
    if (!HasSecond())
        return *first;
    const std::optional<bool> second = OnQuote({Field2, Operator2, Value2, Unit2}, quote, old);
    // The second condition must be judgeable even under Or: a first half that holds does not fire
    // the rule when the second is nullopt.
    return second && Combine(*first, *second);
}

bool CAlert::IsTriggeredByHighLow(const CAlertHighLow& record) const
{
    const std::optional<bool> first = OnHighLow({Field1, Operator1, Value1, Unit1}, record);
    if (!first)
        return false;
    if (!HasSecond())
        return *first;
    const std::optional<bool> second = OnHighLow({Field2, Operator2, Value2, Unit2}, record);
    return second && Combine(*first, *second);
}

bool CAlert::IsTriggeredByTrade(const CAlertTrade* record) const
{
    if (record == nullptr)
        return false;
    const std::optional<bool> first = OnTrade({Field1, Operator1, Value1, Unit1}, *record);
    if (!first)
        return false;
    if (!HasSecond())
        return *first;
    const std::optional<bool> second = OnTrade({Field2, Operator2, Value2, Unit2}, *record);
    return second && Combine(*first, *second);
}

void CAlert::SetQuoteValuesText(const CQuoteItem& quote)
{
    ValuesText = FieldValue(Field1, quote);
    // Two conditions on one field, such as a price range, show its figure once.
    if (HasSecond() && Field2 != Field1) {
        const CString second = FieldValue(Field2, quote);
        // ",V " has no blank after the comma.
        if (!second.IsEmpty())
            ValuesText += (Field2 == Volume ? _T(",") : _T(", ")) + second;
    }
    // The change is taken from the last price, even when the rule watches the bid, the ask or the
    // volume.
    ValuesText += _T(", C ") + ChangeText(quote.LastPrice - quote.ClosePrice);
}

void CAlert::SetHighLowValuesText(const CAlertHighLow& record)
{
    ValuesText.Empty();
    if (Field1 == LastPrice)
        ValuesText = _T("L ") + PriceText(record.High ? record.HighPrice : record.LowPrice);
    const CGlobal* global = CGlobal::Instance();
    CString change;
    // Uses exactly Precision decimals, 2 without a global object; MinPrecision is not applied
    // here, unlike in ChangeText.
    change.Format(_T("%.*lf"), global != nullptr ? global->Settings.Precision : 2, record.NetChange);
    ValuesText += _T(", C ") + change;
}

void CAlert::SetTradeValuesText(const CAlertTrade* record)
{
    // Emptied before the null test, so a missing record leaves no figures from an earlier
    // evaluation.
    ValuesText.Empty();
    if (record == nullptr)
        return;
    if (Field1 == LastPrice)
        ValuesText = _T("L ") + PriceText(record->Price);
    ValuesText += _T(", C ") + ChangeText(record->NetChange);
}
