/*
 * Tests one row value against a condition, renders the condition for a column header and writes it
 * as filter-file lines. Matches picks a comparison by Kind: numbers go through HoldsNumber,
 * patterns through MatchPattern, lists through a set lookup, and dates and times through an
 * ordinal comparison whose sign Holds turns into a yes or no. Save writes whatever the condition
 * holds without checking it, so CanBeSaved has to be asked beforehand. The two share the
 * blank-for-empty convention and must change together.
 */
#include "FrontEnd/Manager/framework/FilterItem.h"

#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Core/Locale.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwctype>
#include <vector>

QEL_USE_RESOURCES(FilterStrings);

namespace {

// The folding CString::CompareNoCase uses; a one-character string stays in
// its own storage, so folding allocates nothing.
wchar_t Fold(wchar_t c)
{
    // ASCII letters are folded by arithmetic, so the CString below is built only for characters
    // from 0x80 up.
    if (c < 0x80)
        return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    CString one(c);
    one.MakeLower();
    return one[0];
}

// Both buffers must hold at least `count` characters; MatchPattern checks the lengths before
// calling. Equal characters pass at once, so folding runs only on a mismatch in a case-blind
// comparison.
bool SameUnits(const wchar_t* a, const wchar_t* b, int count, bool caseSensitive)
{
    for (int i = 0; i < count; ++i) {
        if (a[i] == b[i])
            continue;
        if (caseSensitive || Fold(a[i]) != Fold(b[i]))
            return false;
    }
    return true;
}

bool MatchPattern(const CString& text, const CString& pattern, bool caseSensitive)
{
    const int star = pattern.Find(L'*');
    // A leading star accepts every text, the empty one included, and whatever follows the star is
    // not looked at.
    if (star == 0)
        return true;
    const int count = star > 0 ? star : pattern.GetLength();
    // Without a star the lengths must agree; with one the text need only reach the star. "IBM*"
    // gives count 3, so "IBMX" passes and "IB" fails. An empty pattern has count 0 and matches
    // only an empty text.
    if (star < 0 ? text.GetLength() != count : text.GetLength() < count)
        return false;
    return SameUnits(text.GetString(), pattern.GetString(), count, caseSensitive);
}

// Ordinal comparison of `text` with `first` immediately followed by
// `second`, without joining the two.
int CompareWithJoined(const CString& text, const CString& first, const CString& second)
{
    const int n1 = first.GetLength();
    const int total = n1 + second.GetLength();
    const int length = text.GetLength();
    for (int i = 0;; ++i) {
        // A text that ends first sorts lower, as in CString::Compare. With "ab" and "cd" joined,
        // "abc" gives -1, "abcd" gives 0, "abcde" gives 1, and "abd" gives 1 at index 2, where 'd'
        // meets second[0], 'c'.
        if (i == length)
            return i == total ? 0 : -1;
        if (i == total)
            return 1;
        const auto a = static_cast<std::uint32_t>(text[i]);
        const auto b = static_cast<std::uint32_t>(i < n1 ? first[i] : second[i - n1]);
        if (a != b)
            return a < b ? -1 : 1;
    }
}

// `order` is a three-way result of which only the sign counts. An unknown operator code holds for
// nothing.
bool Holds(int op, int order)
{
    switch (op) {
    case CFilterItem::OpEqual: return order == 0;
    case CFilterItem::OpLess: return order < 0;
    case CFilterItem::OpGreater: return order > 0;
    case CFilterItem::OpNotEqual: return order != 0;
    case CFilterItem::OpLessEqual: return order <= 0;
    case CFilterItem::OpGreaterEqual: return order >= 0;
    default: return false;
    }
}

bool HoldsNumber(int op, double x, double v)
{
    switch (op) {
    case CFilterItem::OpEqual: return x == v;
    case CFilterItem::OpLess: return x < v;
    case CFilterItem::OpGreater: return x > v;
    case CFilterItem::OpNotEqual: return x != v; // also when either is not a number
    case CFilterItem::OpLessEqual: return x <= v;
    case CFilterItem::OpGreaterEqual: return x >= v;
    default: return false;
    }
}

CString FieldOrBlank(const CString& field) { return field.IsEmpty() ? CString(L" ") : field; }

bool HasLineBreak(const CString& text) { return text.FindOneOf(L"\r\n") >= 0; }

// A field of the condition line: a lone blank stands for an empty field,
// and the line is formatted with "%s", which ends a field at a NUL.
bool FieldReadsBack(const CString& field, int maxLength, bool commaEnds)
{
    return field != L" " && field.GetLength() <= maxLength && !HasLineBreak(field) &&
           field.Find(L'\0') < 0 && !(commaEnds && field.Find(L',') >= 0);
}

} // namespace

CFilterItem::CFilterItem(const CFilterItem& other)
    : Kind(other.Kind), Operator(other.Operator), Flag(other.Flag), Number(other.Number), Text(other.Text),
      Date(other.Date), Time(other.Time), Values(other.Values)
{
}

CFilterItem& CFilterItem::operator=(const CFilterItem& other)
{
    // Needed for more than speed: the insert below may not be given iterators into the set it is
    // filling.
    if (this == &other)
        return *this;
    Kind = other.Kind;
    Operator = other.Operator;
    Flag = other.Flag;
    Number = other.Number;
    Text = other.Text;
    Date = other.Date;
    Time = other.Time;
    // A set {A} assigned from {B} ends as {A, B}, while the other members are replaced.
    Values.insert(other.Values.begin(), other.Values.end());
    return *this;
}

void CFilterItem::Clear()
{
    Kind = KindText;
    Operator = OpEqual;
    Flag = 0;
    Number = 0;
    Text.Empty();
    Date.Empty();
    Time.Empty();
    Values.clear();
    Values.rehash(59); // list conditions often hold hundreds of symbols
}

bool CFilterItem::Matches(const CString& text, double number, bool caseSensitive) const
{
    switch (Kind) {
    case KindNumber: return HoldsNumber(Operator, number, Number);
    case KindText: return MatchPattern(text, Text, caseSensitive);
    case KindList: return HasListValue(text);
    // Fixed-width YYYYMMDD and HHMMSS texts sort as characters in the order they sort in time, so
    // no parsing is needed.
    case KindDate: return Holds(Operator, text.Compare(Date));
    case KindTime: return Holds(Operator, text.Compare(Time));
    // The fraction is dropped towards zero before the comparison: 1.9 counts as 1, and both 0.4
    // and -0.4 count as 0.
    case KindYesNo: return std::trunc(number) == static_cast<double>(Flag);
    case KindDateTime: return Holds(Operator, CompareWithJoined(text, Date, Time));
    default: return false;
    }
}

CString CFilterItem::OperatorText(int op)
{
    // The order must follow the Op codes, which start at 1: OpNotEqual is 4 and reads texts[3],
    // "<>".
    static const wchar_t* const texts[] = {L"=", L"<", L">", L"<>", L"<=", L">="};
    return op >= 1 && op <= 6 ? CString(texts[op - 1]) : CString();
}

CString CFilterItem::GetDisplayText() const
{
    CString out;
    const CString op = OperatorText(Operator);
    switch (Kind) {
    case KindText:
        out.Format(L"(%s)", Text.GetString());
        break;
    case KindList:
        // An empty list shows "(...)" just as one with several values does.
        if (Values.size() == 1)
            out.Format(L"(%s)", Values.begin()->GetString());
        else
            out = L"(...)";
        break;
    case KindYesNo:
        out.Format(L"(%s)", LoadResString(Flag ? IDS_FILTER_YES : IDS_FILTER_NO).GetString());
        break;
    case KindNumber:
        // Ten significant digits, the same precision Save writes, so header and file show a number
        // alike.
        out.Format(L"(%s %.10lg)", op.GetString(), Number);
        break;
    case KindDate:
        out.Format(L"(%s %s)", op.GetString(), ToDateDisplayGui(Date).GetString());
        break;
    case KindTime:
        out.Format(L"(%s %s)", op.GetString(), ToTimeDisplayGui(Time).GetString());
        break;
    case KindDateTime:
        out.Format(L"(%s %s %s)", op.GetString(), ToDateDisplayGui(Date).GetString(),
                   ToTimeDisplayGui(Time).GetString());
        break;
    default:
        break;
    }
    return out;
}

void CFilterItem::Save(CString& file, int columnId) const
{
    char number[32];
    FormatDouble(number, Number, 10, 'g'); // a point, whatever the user's locale
    // The number is a char buffer, hence %S among the wide %s fields. Digits past the tenth are
    // lost: 12345678901 goes out as 1.23456789e+10.
    file.AppendFormat(L"~%d,%d,%d,%d,%S,%s,%s,%s\n", columnId, Kind, Operator, Flag, number,
                      FieldOrBlank(Text).GetString(), FieldOrBlank(Date).GetString(),
                      FieldOrBlank(Time).GetString());
    std::vector<CString> values;
    // Empty values are left out, since each would add a bare line break. Copying into a vector
    // gives the sort below something to order, as the set has no defined order.
    for (const CString& value : Values)
        if (!value.IsEmpty())
            values.push_back(value);
    std::sort(values.begin(), values.end()); // the same file for the same condition
    for (const CString& value : values) {
        file += value;
        file += L'\n';
    }
}

bool CFilterItem::CanBeSaved() const
{
    // The limits are inclusive: a pattern of 255 characters passes and one of 256 fails. Commas
    // are refused in the date and time but allowed in the pattern.
    if (!FieldReadsBack(Text, kMaxText, false) || !FieldReadsBack(Date, kMaxDateTime, true) ||
        !FieldReadsBack(Time, kMaxDateTime, true))
        return false;
    // Each value gets a line of its own, so its first character matters: "~X" is refused and "X~"
    // is accepted. The emptiness test comes first because value[0] needs a character to read.
    for (const CString& value : Values)
        if ((!value.IsEmpty() && (value[0] == L'~' || std::iswspace(value[0]))) || value.GetLength() > kMaxValue ||
            HasLineBreak(value))
            return false;
    return true;
}
