/*
 * Turns numbers into display texts with the user's separators and reads such texts back. Decimal
 * and grouped output is first written in the C locale and then passes through Localize; input
 * takes the opposite way through ToCNumber before it is parsed. DoubleToIniString and the lot
 * sizes skip the localizing step. Price texts add words, fractions and "(word) + n" expressions,
 * whose form is checked apart from their value, because reading a leading number does not reveal
 * what follows it. The last functions join and split comma lists, clean a text and test symbols.
 */
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiFormatWide.h"
#include "FrontEnd/Manager/framework/controls/SizeText.h"

#include "FrontEnd/Manager/framework/controls/GuiCodes.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <string>

namespace {

// Room for "%.<precision>lf" of the largest double (309 digits) with the
// largest precision taken, a sign and the separators.
constexpr int MaxPrecision = 100;
// A sign, 309 digits, the point and 100 decimals make 411 characters, so 448 is enough. Raising
// MaxPrecision means raising this too.
constexpr std::size_t NarrowSize = 448;
// 309 digits take 102 thousands separators. Even at four characters each they add 408 to the 411,
// which still fits in 896.
constexpr std::size_t WideSize = 2 * NarrowSize;

// The C-locale text `narrow` as shown: its '.' becomes the user's decimal
// separator and, with `group`, the first run of digits (the integer part)
// gets the user's thousands separator.
CString Localize(const char* narrow, std::size_t length, bool group)
{
    const CUserNumberFormat& format = UserNumberFormat();
    wchar_t out[WideSize];
    std::size_t n = 0;
    std::size_t i = 0;
    // Copies a leading sign unchanged. A text without any digit is copied whole here, and the
    // later loops then have nothing to do.
    while (i < length && (narrow[i] < '0' || narrow[i] > '9'))
        out[n++] = static_cast<wchar_t>(narrow[i++]);
    std::size_t digits = i;
    while (digits < length && narrow[digits] >= '0' && narrow[digits] <= '9')
        ++digits;
    const std::size_t runLength = digits - i;
    for (std::size_t d = 0; i < digits; ++i, ++d) {
        // A separator goes in where the digits left are a multiple of three: for "1234567" before
        // d = 1 (6 left) and d = 4 (3 left). The test d > 0 keeps "123456" from starting with one.
        if (group && d > 0 && (runLength - d) % 3 == 0)
            for (int t = 0; t < format.ThousandsLength; ++t)
                out[n++] = format.Thousands[t];
        out[n++] = static_cast<wchar_t>(narrow[i]);
    }
    // The fraction and an exponent are never grouped; only the point changes.
    for (; i < length; ++i) {
        if (narrow[i] == '.') {
            for (int t = 0; t < format.DecimalLength; ++t)
                out[n++] = format.Decimal[t];
        } else {
            out[n++] = static_cast<wchar_t>(narrow[i]);
        }
    }
    return CString(out, static_cast<int>(n));
}

CString FormatFixed(double value, int precision, bool group)
{
    char narrow[NarrowSize];
    // Without this cap a large precision would outgrow the buffer.
    if (precision > MaxPrecision)
        precision = MaxPrecision;
    const std::size_t length = FormatDouble(narrow, value, precision, 'f');
    return Localize(narrow, length, group);
}

template <class Int> CString FormatWhole(Int value, bool group)
{
    // The longest 64-bit value takes 20 characters with its sign. to_chars writes no terminator,
    // so the length comes from the returned pointer.
    char narrow[24];
    const std::to_chars_result r = std::to_chars(narrow, narrow + sizeof narrow, value);
    return Localize(narrow, static_cast<std::size_t>(r.ptr - narrow), group);
}

// The text as the C runtime would read it under the user's locale: the
// user's decimal separator becomes '.', a '.' that is not the separator and
// any other character outside ASCII end the number.
std::string ToCNumber(const wchar_t* text, int length)
{
    const CUserNumberFormat& format = UserNumberFormat();
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length;) {
        // The separator is tested before the '.' rule below, or a user whose separator is '.'
        // would lose it. With ',' as separator, "1,5" becomes "1.5", while in "1.5" the point
        // turns into a stop character and only 1 is read.
        if (format.DecimalLength <= length - i &&
            std::wmemcmp(text + i, format.Decimal, static_cast<std::size_t>(format.DecimalLength)) == 0) {
            out += '.';
            i += format.DecimalLength;
            continue;
        }
        const wchar_t c = text[i++];
        out += (c == L'.' || c > 0x7e || c == 0) ? '\x01' : static_cast<char>(c);
    }
    return out;
}

double LeadingNumber(const CString& text) { return ParseDouble(ToCNumber(text.GetString(), text.GetLength())); }
int LeadingInt(const CString& text) { return ParseInt(ToCNumber(text.GetString(), text.GetLength())); }

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Digits from `i`; the count taken.
int SkipDigits(const CString& text, int& i)
{
    const int start = i;
    while (i < text.GetLength() && IsDigit(text[i]))
        ++i;
    return i - start;
}

// Whether text[from, to) is wholly an unsigned decimal number in the user's
// form: digits with an optional decimal separator and fraction, at least one
// digit, and an optional exponent.
bool IsPlainNumber(const CString& text, int from, int to)
{
    const CString part = text.Mid(from, to - from);
    const CUserNumberFormat& format = UserNumberFormat();
    int i = 0;
    int digits = SkipDigits(part, i);
    // Digits on both sides are added up, so "5.", ".5" and "5.5" pass and a lone separator fails.
    if (part.Mid(i, format.DecimalLength) == format.Decimal) {
        i += format.DecimalLength;
        digits += SkipDigits(part, i);
    }
    if (digits == 0)
        return false;
    // An exponent needs at least one digit: "1e5" passes and "1e" does not.
    if (i < part.GetLength() && (part[i] == L'e' || part[i] == L'E')) {
        ++i;
        if (i < part.GetLength() && (part[i] == L'+' || part[i] == L'-'))
            ++i;
        if (SkipDigits(part, i) == 0)
            return false;
    }
    return i == part.GetLength();
}

// Whether the trimmed text is wholly one of the number forms StringToDouble
// reads: a signed decimal number, "n/d" or "w n/d".
bool IsWholeNumber(const CString& text)
{
    int start = 0;
    if (start < text.GetLength() && (text[start] == L'+' || text[start] == L'-'))
        ++start;
    if (IsPlainNumber(text, start, text.GetLength()))
        return true;
    int i = start;
    const int blank = text.Find(L' ', start);
    if (blank >= 0) {
        // The part before the blank must be all digits. For "12 1/4" the blank is at 2, the digits
        // end there too, and the fraction is read from 3.
        if (SkipDigits(text, i) == 0 || i != blank)
            return false;
        i = blank + 1;
    }
    if (SkipDigits(text, i) == 0 || i >= text.GetLength() || text[i] != L'/')
        return false;
    ++i;
    // Only the form is judged, so "3/0" passes here; StringToDouble then turns it into -1.
    return SkipDigits(text, i) > 0 && i == text.GetLength();
}

// "(word)" alone, or followed by " + n" or " - n": the form ParsePriceStr
// splits and PriceAndIncToStr writes.
bool IsPriceExpression(const CString& text)
{
    const int close = text.Find(L')');
    // Asks for at least one character between the parentheses; "()" has its close at 1. The caller
    // has already seen the "(".
    if (close < 2)
        return false;
    for (int i = 1; i < close; ++i)
        if (text[i] == L'(' || text[i] == L' ')
            return false;
    if (close == text.GetLength() - 1)
        return true;
    // In "(Bid) + .05" the close is at 4, the sign at 6 and the number starts at 8, so the
    // shortest accepted length is close + 5 = 9.
    if (text.GetLength() < close + 5 || text[close + 1] != L' ' || text[close + 3] != L' ')
        return false;
    if (text[close + 2] != L'+' && text[close + 2] != L'-')
        return false;
    return IsPlainNumber(text, close + 4, text.GetLength());
}

} // namespace

// Reads the number at the start of the text and ignores what follows. `found` separates a typed
// "0" from a text without a number, since both return 0.
double LeadingUserNumber(const CString& text, bool* found)
{
    const std::string number = ToCNumber(text.GetString(), text.GetLength());
    std::size_t i = number.find_first_not_of(" \t");
    if (i != std::string::npos && (number[i] == '-' || number[i] == '+'))
        ++i;
    // ToCNumber has already turned the user's separator into '.', so one point may stand before
    // the first digit, as in "-.5".
    if (i != std::string::npos && i < number.size() && number[i] == '.')
        ++i;
    const bool digit = i != std::string::npos && i < number.size() && number[i] >= '0' && number[i] <= '9';
    if (found != nullptr)
        *found = digit;
    return digit ? ParseDouble(number) : 0;
}

double GroupedUserNumber(const CString& text, bool* found)
{
    const CUserNumberFormat& format = UserNumberFormat();
    CString plain(text);
    // Thousands separators go out wherever they stand; the grouping itself is not checked.
    // "1,234.5" is read as 1234.5 under those separators.
    if (format.ThousandsLength > 0)
        plain.Replace(CString(format.Thousands), CString());
    return LeadingUserNumber(plain, found);
}

double ShownPrice(CString text)
{
    text.Trim();
    // A price in parentheses is negative: "(1.50)" gives -1.5. The length test comes first so that
    // an empty text is not indexed.
    const bool negative = text.GetLength() >= 2 && text[0] == _T('(') && text[text.GetLength() - 1] == _T(')');
    const double value = LeadingUserNumber(negative ? text.Mid(1, text.GetLength() - 2) : text);
    return negative ? -value : value;
}

// Malformed fractions return -1, which a typed "-1" returns as well, so a caller that must tell
// them apart has to check the form first, as IsValidPrice does.
double StringToDouble(const CString& given)
{
    CString text = given;
    text.Trim();
    if (text.IsEmpty() || std::iswalpha(static_cast<wint_t>(text[0])))
        return 0;
    // A decimal separator settles the form: the text is read as a decimal and a slash after it is
    // not looked at.
    if (text.Find(UserNumberFormat().Decimal) >= 0)
        return LeadingNumber(text);
    const int slash = text.Find(L'/');
    const int blank = text.Find(L' ');
    if (slash < 0 && blank < 0)
        return LeadingNumber(text);
    // slash < 0 can only mean a blank without a fraction at this point, as in "12 5".
    if (slash == 0 || slash == text.GetLength() - 1 || slash < 0)
        return -1;
    const int whole = blank >= 0 ? LeadingInt(text.Left(blank)) : 0;
    const CString fraction = blank >= 0 ? text.Mid(blank + 1) : text;
    const int fractionSlash = fraction.Find(L'/');
    if (fractionSlash < 0)
        return -1;
    const int numerator = LeadingInt(fraction.Left(fractionSlash));
    const int denominator = LeadingInt(fraction.Mid(fractionSlash + 1));
    // No infinity or NaN from a typed "3/0": it is as malformed as "3/".
    if (denominator == 0)
        return -1;
    // "12 1/4" gives 12 + 1.0 / 4 = 12.25; without the cast the integer division would drop the
    // fraction.
    return whole + static_cast<double>(numerator) / denominator;
}

namespace {
// "%.10lg" in the C locale of the value moved 1e-15 away from zero.
std::size_t DoubleText(char (&narrow)[32], double value)
{
    // Zero is left out of the shift, or it would be written as "1e-15" and not "0".
    if (value > 0)
        value += 1e-15;
    else if (value < 0)
        value -= 1e-15;
    return FormatDouble(narrow, value, 10, 'g');
}
} // namespace

CString DoubleToString(double value, bool commas)
{
    char narrow[32];
    const std::size_t length = DoubleText(narrow, value);
    return Localize(narrow, length, commas);
}

CString DoubleToIniString(double value)
{
    char narrow[32];
    const std::size_t length = DoubleText(narrow, value);
    // Skips Localize, so the stored text does not depend on the user's separators.
    return CString(qel::Utf8ToWide(narrow, length));
}

CString QuoteToString(double value, bool, int precision, int, bool, bool trimZeros)
{
    if (!trimZeros)
        return FormatFixed(value, precision, false);
    char narrow[NarrowSize];
    std::size_t length = FormatDouble(narrow, value, 6, 'f');
    // Here precision is the least number of decimals, not the most. With 2, up to four zeros are
    // cut: 1.5 goes from "1.500000" to "1.50", while 1.125 stops at "1.125".
    for (int cut = 6 - precision; cut > 0 && length > 0 && narrow[length - 1] == '0'; --cut)
        --length;
    return Localize(narrow, length, false);
}

int ConvertSizeInto(int size, bool lots, bool roundLots, wchar_t* out, int n)
{
    if (out == nullptr || n <= 0)
        return 0;
    int value = size;
    bool star = false;
    // For 250, lots alone gives "250*", lots with roundLots "2", and roundLots alone "200". An
    // even 200 in lots gives "2". Division drops the remainder towards zero.
    if (lots && (roundLots || size % 100 == 0))
        value = size / 100;
    else if (lots)
        star = true;
    else if (roundLots)
        value = size / 100 * 100;
    char narrow[24];
    const std::to_chars_result r = std::to_chars(narrow, narrow + sizeof narrow, value);
    int length = 0;
    // One place is kept for the terminator, so a short buffer cuts the text and the result is the
    // length written, without the terminator.
    for (const char* p = narrow; p < r.ptr && length < n - 1; ++p)
        out[length++] = static_cast<wchar_t>(*p);
    if (star && length < n - 1)
        out[length++] = L'*';
    out[length] = 0;
    return length;
}

CString ConvertSize(int size, bool lots, bool roundLots)
{
    wchar_t text[32];
    const int length = ConvertSizeInto(size, lots, roundLots, text, 32);
    return CString(text, length);
}

CString ConvertSizeWithS(int size)
{
    // 300 becomes "3s" and 250 stays "250", so the suffix marks a count of hundreds.
    if (size % 100 != 0)
        return FormatWhole(size, false);
    return FormatWhole(size / 100, false) + L's';
}

CString FormatInteger(int value)
{
    // The value is widened before it is negated, because the smallest int has no positive
    // counterpart in an int.
    if (value < 0)
        return L'(' + FormatWhole(-static_cast<long long>(value), false) + L')';
    return FormatWhole(value, false);
}

CString FormatQty(int qty, bool commas, bool negativeInParentheses)
{
    if (qty < 0 && negativeInParentheses)
        return L'(' + FormatWhole(-static_cast<long long>(qty), commas) + L')';
    return FormatWhole(qty, commas);
}

CString FormatQty64(long long qty, bool commas, bool negativeInParentheses)
{
    // The smallest long long cannot be negated, so it alone keeps its minus sign when parentheses
    // are asked for.
    if (qty < 0 && negativeInParentheses && qty > std::numeric_limits<long long>::min())
        return L'(' + FormatWhole(-qty, commas) + L')';
    return FormatWhole(qty, commas);
}

CString FormatVolume(unsigned volume, bool abbreviate, unsigned threshold)
{
    // Thousands are cut, not rounded: 12,345,678 at or above the threshold shows as "12,345k".
    if (abbreviate && volume >= threshold)
        return FormatWhole(volume / 1000, true) + L'k';
    return FormatWhole(volume, true);
}

CString FormatCurrency(double amount, bool dollarSign, bool cents)
{
    // The tolerance keeps a tiny negative remainder of a calculation out of parentheses.
    const bool negative = amount < -1e-10;
    CString text = FormatFixed(negative ? -amount : amount, cents ? 2 : 0, true);
    if (dollarSign)
        text = L'$' + text;
    // Added last so that the parentheses enclose the dollar sign: -1234.5 with both options on
    // gives "($1,234.50)".
    if (negative)
        text = L'(' + text + L')';
    return text;
}

bool IsValidPrice(const CString& given, bool allowZero)
{
    CString text = given;
    text.Trim();
    for (UINT id : {IdsPriceMkt, IdsPriceMktClo, IdsPricePeg, IdsPriceMtl, IdsPriceClo}) {
        const CString word = LoadResString(id);
        // A word that loads empty is passed over; otherwise an empty text would match it and count
        // as a price. The comparison is exact, case included.
        if (!word.IsEmpty() && text == word)
            return true;
    }
    if (!text.IsEmpty() && text[0] == L'(')
        return IsPriceExpression(text);
    // Wholly a number: "1.5abc" would send 1.5 for what the user did not
    // type.
    if (!IsWholeNumber(text))
        return false;
    const double value = StringToDouble(text);
    // A well-formed text can still exceed a double, as "1e999" does.
    if (!std::isfinite(value))
        return false;
    // Negative values fail here, and with them the -1 of a malformed fraction. Zero must be exact;
    // a positive value up to 1e-10 is refused even with allowZero.
    return value > 1e-10 || (value == 0 && allowZero);
}

void ParsePriceStr(const CString& expression, CString& base, double& increment)
{
    base = expression;
    increment = 0;
    const int blank = expression.Find(L' ');
    // A text without a leading "(" stays whole as the base, so "12 1/4" is not split at its blank.
    if (expression.IsEmpty() || expression[0] != L'(' || blank < 0)
        return;
    base = expression.Left(blank);
    const int second = expression.Find(L' ', blank + 1);
    if (second < 0)
        return;
    increment = LeadingNumber(expression.Mid(second + 1));
    // The sign stands just before the second blank. For "(Bid) - .05" the blanks are at 5 and 7,
    // the sign at 6, and the increment becomes -0.05.
    if (expression[second - 1] == L'-')
        increment = -increment;
}

CString PriceAndIncToStr(const CString& base, double increment)
{
    if (increment <= 1e-10 && increment >= -1e-10)
        return base;
    // Written without thousands separators, because ParsePriceStr reads it back with
    // LeadingNumber, which does not remove them.
    CString number = DoubleToString(std::fabs(increment), false);
    const CString leadingZero = CString(L"0") + UserNumberFormat().Decimal;
    // Drops the zero before the separator: 0.05 on "(Bid)" gives "(Bid) + .05".
    if (std::fabs(increment) < 1 && number.Left(leadingZero.GetLength()) == leadingZero)
        number = number.Mid(1);
    return base + (increment > 0 ? L" + " : L" - ") + number;
}

namespace {

// Appends a non-empty entry behind a ",".
void AppendEntry(CString& text, const CString& entry)
{
    if (entry.IsEmpty())
        return;
    // Entries are not escaped, so one that holds a comma comes back as two when the text is split.
    if (!text.IsEmpty())
        text += L',';
    text += entry;
}

// Every non-empty piece between commas, in order.
template <class Take> void SplitCommas(const CString& text, Take take)
{
    int start = 0;
    while (start <= text.GetLength()) {
        int comma = text.Find(L',', start);
        if (comma < 0)
            comma = text.GetLength();
        // Empty pieces are dropped: "A,,B" yields A and B, and an empty text yields nothing.
        if (comma > start)
            take(text.Mid(start, comma - start));
        start = comma + 1;
    }
}

} // namespace

CString ArrayToString(const CStringArray& array)
{
    CString text;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        AppendEntry(text, array.GetAt(i));
    return text;
}

CString ListToString(const CStringList& list)
{
    CString text;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        AppendEntry(text, list.GetNext(pos));
    return text;
}

bool StringInArray(const CString& text, const CStringArray& array)
{
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        if (array.GetAt(i) == text)
            return true;
    return false;
}

void StringToArray(const CString& text, CStringArray& array)
{
    array.RemoveAll();
    SplitCommas(text, [&array](const CString& piece) {
        // The first of equal pieces wins and the order is kept: "A,B,A" gives A, B. Each piece
        // searches the array, so the cost grows with the square of the count.
        if (!StringInArray(piece, array))
            array.Add(piece);
    });
}

void StringToList(const CString& text, CStringList& list)
{
    list.RemoveAll();
    SplitCommas(text, [&list](const CString& piece) {
        if (list.Find(piece) == nullptr)
            list.AddTail(piece);
    });
}

void ReplaceNonPrintables(CString& text)
{
    // Replaces CR LF pairs and tabs, each by one blank; a CR or LF standing alone stays in the
    // text.
    text.Replace(L"\r\n", L" ");
    text.Replace(L"\t", L" ");
}

bool IsSymListedGui(const CString& symbol)
{
    const int length = symbol.GetLength();
    // Turns away pairs written like "EUR/USD", which the capitals test below would otherwise
    // accept as three letters and a slash.
    if (length == 0 || (length == 7 && symbol[3] == L'/'))
        return false;
    int capitals = 0;
    while (capitals < length && symbol[capitals] >= L'A' && symbol[capitals] <= L'Z')
        ++capitals;
    // The leading capitals must end the text or be followed by one of these characters; what comes
    // after that character is not looked at. "ABC" and "ABC.D" pass, while "ABCD" has four
    // capitals and fails the last test.
    if (capitals < length && CString(L"./prw").Find(symbol[capitals]) < 0)
        return false;
    return capitals >= 1 && capitals <= 3;
}
