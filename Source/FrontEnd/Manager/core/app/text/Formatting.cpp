// Number and price formatting by the user's settings and locale.
//
// Numbers are written by the platform's locale-free FormatDouble and the
// user's decimal separator is put in for the point, so that neither the C
// library's locale nor a thread's "C" locale scope (the message codecs')
// changes what the windows show. Every text is built in a work buffer on the
// stack that holds any double: "%.*lf" of 1e308 is 309 digits, and the
// decimals are bounded by MaxDecimals. Infinities and NaN come out as "inf",
// "-inf" and "nan".
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/PriceText.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"

#include "Platform/Core/Locale.h"
#include "Platform/Core/LocaleInfo.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr int MaxDecimals = 20;
// Sign, 309 digits with a group separator of up to 4 characters after each
// three, a decimal separator, the decimals, parentheses and a unit.
constexpr int WorkSize = 800;

class CWorkText {
public:
    // Only what is written is initialised: the buffer is large and formatted
    // into at every refresh.
    CWorkText() { m_text[0] = 0; }
    int Length() const { return m_length; }
    const wchar_t* Text() const { return m_text; }
    wchar_t Last() const { return m_length > 0 ? m_text[m_length - 1] : 0; }
    void DropLast() { m_text[--m_length] = 0; }
    void Append(wchar_t c)
    {
        if (m_length < WorkSize - 1) {
            m_text[m_length++] = c;
            m_text[m_length] = 0;
        }
    }
    void Append(const wchar_t* s, int n)
    {
        for (int i = 0; i < n; ++i)
            Append(s[i]);
    }
    void Append(const CString& s) { Append(s.GetString(), s.GetLength()); }
    // Digits and sign as FormatDouble writes them, the user's separator for
    // the point.
    void AppendNumber(double value, int decimals, char conversion, const CString& separator)
    {
        char digits[WorkSize];
        const std::size_t n = FormatDouble(digits, value, decimals, conversion);
        for (std::size_t i = 0; i < n; ++i) {
            if (digits[i] == '.')
                Append(separator);
            else
                Append(static_cast<wchar_t>(digits[i]));
        }
    }
    // Drops up to `count` trailing '0' characters, then a single-character
    // separator left at the end.
    void TrimZeros(int count, const CString& separator)
    {
        while (count-- > 0 && Last() == L'0')
            DropLast();
        if (separator.GetLength() == 1 && Last() == separator[0])
            DropLast();
    }
    CString Result(bool parentheses) const
    {
        if (!parentheses)
            return CString(m_text, m_length);
        CString text(L'(');
        text.Append(m_text, m_length);
        text += L')';
        return text;
    }

private:
    wchar_t m_text[WorkSize];
    int m_length = 0;
};

int BoundDecimals(int decimals)
{
    return decimals < 0 ? 0 : (decimals > MaxDecimals ? MaxDecimals : decimals);
}

// `digits` with `separator` between each group of three, from the right.
void AppendGrouped(CWorkText& out, const wchar_t* digits, int n, const CString& separator)
{
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.Append(separator);
        out.Append(digits[i]);
    }
}

} // namespace

void CGlobal::ReadLocaleSeparators()
{
    // The same separators the controls show and read numbers with.
    const CUserNumberFormat& user = UserNumberFormat();
    DecimalSeparator = user.Decimal;
    ThousandsSeparator = user.Thousands;
    DecimalPattern.Format(_T("(%s0123456789)"), DecimalSeparator.GetString());
}

CString CGlobal::FormatPrice(double price) const
{
    return FormatPriceEx(price, Settings.Precision);
}

namespace {
// A price by the settings into `text`; whether it goes in parentheses.
bool PriceWork(const CSettings& settings, const CString& separator, double price, int decimals, CWorkText& text)
{
    const bool parentheses = price < 0 && settings.Parentheses;
    const double value = parentheses ? -price : price;
    decimals = BoundDecimals(decimals);
    if (!settings.MinPrecision) {
        text.AppendNumber(value, decimals, 'f', separator);
        return parentheses;
    }
    text.AppendNumber(value, 6, 'f', separator);
    text.TrimZeros(6 - decimals, separator);
    return parentheses;
}
} // namespace

CString CGlobal::FormatPriceEx(double price, int decimals) const
{
    CWorkText text;
    const bool parentheses = PriceWork(Settings, DecimalSeparator, price, decimals, text);
    return text.Result(parentheses);
}

int FormatPriceInto(const CGlobal& global, double price, wchar_t* out, int size)
{
    if (out == nullptr || size <= 0)
        return 0;
    CWorkText text;
    const bool parentheses =
        PriceWork(global.Settings, global.DecimalSeparator, price, global.Settings.Precision, text);
    int n = 0;
    auto put = [&](wchar_t c) {
        if (n < size - 1)
            out[n++] = c;
    };
    if (parentheses)
        put(L'(');
    for (int i = 0; i < text.Length(); ++i)
        put(text.Text()[i]);
    if (parentheses)
        put(L')');
    out[n] = 0;
    return n;
}

CString CGlobal::FormatFixed(double value, int decimals) const
{
    const bool parentheses = value < 0 && Settings.Parentheses;
    CWorkText text;
    text.AppendNumber(parentheses ? -value : value, BoundDecimals(decimals), 'f', DecimalSeparator);
    return text.Result(parentheses);
}

CString CGlobal::FormatAmount(double value, int minDecimals, int maxDecimals, bool group) const
{
    maxDecimals = BoundDecimals(maxDecimals);
    CWorkText plain;
    plain.AppendNumber(value, maxDecimals, 'f', DecimalSeparator);
    if (maxDecimals > minDecimals)
        plain.TrimZeros(maxDecimals - minDecimals, DecimalSeparator);
    if (!group)
        return plain.Result(false);

    const wchar_t* p = plain.Text();
    CWorkText grouped;
    if (*p == L'-')
        grouped.Append(*p++);
    int digits = 0;
    while (p[digits] >= L'0' && p[digits] <= L'9')
        ++digits;
    AppendGrouped(grouped, p, digits, ThousandsSeparator);
    grouped.Append(p + digits, static_cast<int>(std::wcslen(p + digits)));
    return grouped.Result(false);
}

CString CGlobal::FormatVolume(UINT volume) const
{
    const bool thousands = Settings.VolThousands && volume >= Settings.VolThreshold;
    if (thousands)
        volume /= 1000;
    wchar_t reversed[16];
    int n = 0;
    do {
        reversed[n++] = static_cast<wchar_t>(L'0' + volume % 10);
        volume /= 10;
    } while (volume != 0);
    wchar_t digits[16];
    for (int i = 0; i < n; ++i)
        digits[i] = reversed[n - 1 - i];
    CWorkText text;
    AppendGrouped(text, digits, n, ThousandsSeparator);
    if (thousands)
        text.Append(L'k');
    return text.Result(false);
}

CString CGlobal::FormatAbbrevNumber(double value) const
{
    struct Row {
        double below;
        int decimals;
        double unit;
        wchar_t suffix;
    };
    static constexpr Row rows[] = {
        {1e3, 0, 1, 0},      {1e4, 2, 1e3, L'k'},  {1e5, 1, 1e3, L'k'},  {1e6, 0, 1e3, L'k'},
        {1e7, 2, 1e6, L'M'}, {1e8, 1, 1e6, L'M'},  {1e9, 0, 1e6, L'M'},  {1e10, 2, 1e9, L'B'},
        {1e11, 1, 1e9, L'B'}, {1e12, 0, 1e9, L'B'}, {1e13, 2, 1e12, L'T'}, {1e14, 1, 1e12, L'T'},
        {1e15, 0, 1e12, L'T'},
    };
    const bool negative = value + 1e-10 < 0;
    const double a = std::fabs(value);
    const double c = a + 1e-10;
    CWorkText text;
    for (const Row& row : rows) {
        if (c < row.below) {
            text.AppendNumber(a / row.unit, row.decimals, 'f', DecimalSeparator);
            if (row.suffix)
                text.Append(row.suffix);
            return text.Result(negative);
        }
    }
    // From a thousand trillion on (and infinities, NaN), no unit row fits.
    text.AppendNumber(a, 2, 'e', DecimalSeparator);
    return text.Result(negative);
}
