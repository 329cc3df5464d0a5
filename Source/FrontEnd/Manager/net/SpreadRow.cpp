#include "FrontEnd/Manager/net/SpreadRow.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Locale.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace {

// The twelve fields of a line.
struct Definition {
    CString name;
    CString symbol1;
    CString symbol2;
    int codes[6] = {}; // operator 1, operator 2, operator, data 1, data 2, result operation
    double constants[3] = {}; // constant, constant 1, constant 2
};

// Reads a line the way "%[^,],%[^,],%[^,],%d,%d,%d,%d,%d,%d,%lf,%lf,%lf"
// does in the "C" locale (blanks before a number are skipped, what follows
// the last number is ignored), except that a number must fit its type and
// be finite.
class LineReader {
public:
    explicit LineReader(const CString& line) : m_p(line.GetString()), m_end(m_p + line.GetLength()) {}

    bool Text(CString& out)
    {
        const wchar_t* start = m_p;
        while (m_p < m_end && *m_p != L',')
            ++m_p;
        const auto length = m_p - start;
        if (length == 0 || length > CSpreadRow::MaxTextLength)
            return false;
        out = CString(start, static_cast<int>(length));
        return true;
    }
    bool Comma()
    {
        if (m_p < m_end && *m_p == L',') {
            ++m_p;
            return true;
        }
        return false;
    }
    // %d and %lf; a number must fit its type, and a double be finite.
    template <class Number> bool Read(Number& out)
    {
        const std::string token = NumberToken();
        const char* begin = token.c_str();
        if (*begin == '+')
            ++begin;
        const auto [stop, error] = std::from_chars(begin, token.c_str() + token.size(), out);
        if (error != std::errc())
            return false; // no digits, or beyond the type
        m_p += stop - token.c_str();
        if constexpr (std::is_floating_point_v<Number>)
            return std::isfinite(out);
        return true;
    }

private:
    // The characters a number may be made of, from the next one that is not
    // a blank; the reader stops where the number does.
    std::string NumberToken()
    {
        while (m_p < m_end && (*m_p == L' ' || (*m_p >= L'\t' && *m_p <= L'\r')))
            ++m_p;
        std::string token;
        for (const wchar_t* q = m_p; q < m_end && token.size() < 400; ++q) {
            const wchar_t c = *q;
            const bool numeric = (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.' || c == L'e' || c == L'E';
            if (!numeric)
                break;
            token += static_cast<char>(c);
        }
        return token;
    }

    const wchar_t* m_p;
    const wchar_t* m_end;
};

// A text field trimmed of the blanks at its ends; false when nothing is left.
bool Trimmed(CString& text)
{
    text.Trim(L" \t");
    return !text.IsEmpty();
}

bool ReadDefinition(const CString& line, Definition& out)
{
    if (line.IsEmpty() || line.GetLength() > CSpreadRow::MaxLineLength)
        return false;
    LineReader r(line);
    if (!r.Text(out.name) || !r.Comma() || !r.Text(out.symbol1) || !r.Comma() || !r.Text(out.symbol2))
        return false;
    if (!Trimmed(out.name) || !Trimmed(out.symbol1) || !Trimmed(out.symbol2))
        return false;
    for (int& code : out.codes)
        if (!r.Comma() || !r.Read(code))
            return false;
    for (double& constant : out.constants)
        if (!r.Comma() || !r.Read(constant))
            return false;
    return true;
}

} // namespace

namespace {
// A zero divisor leaves the price as it is.
double Adjust(double price, int op, double constant)
{
    switch (op) {
    case CSpreadRow::Minus: return price - constant;
    case CSpreadRow::Plus: return price + constant;
    case CSpreadRow::Times: return price * constant;
    case CSpreadRow::DividedBy: return constant != 0 ? price / constant : price;
    default: return price;
    }
}

} // namespace

bool IsSpreadFieldText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c == L',' || c < L' ' || c == 0x7f)
            return false;
    }
    return true;
}

void CSpreadRow::Clear() { *this = CSpreadRow(); }

bool CSpreadRow::ParseLine(const CString& line, CSpreadRow& out)
{
    Definition found;
    if (!ReadDefinition(line, found))
        return false;
    CSpreadRow read;
    read.Name = found.name;
    read.Symbol1 = found.symbol1;
    read.Symbol2 = found.symbol2;
    read.Operator1 = found.codes[0];
    read.Operator2 = found.codes[1];
    read.Operator = found.codes[2];
    read.Data1 = found.codes[3];
    read.Data2 = found.codes[4];
    read.ResultOperation = found.codes[5];
    read.Constant = found.constants[0];
    read.Constant1 = found.constants[1];
    read.Constant2 = found.constants[2];
    // Numbers whose six decimals do not fit the line would not come back.
    if (read.ToLine().GetLength() > MaxLineLength)
        return false;
    out = read;
    return true;
}

bool CSpreadRow::ReadDefinitions(const std::function<bool(const CSpreadRow&)>& take)
{
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(FileName, lines, MaxLineLength))
        return false;
    CSpreadRow scratch;
    for (const CString& line : lines)
        if (ParseLine(line, scratch) && take(scratch))
            break;
    return true;
}

bool CSpreadRow::WriteDefinitions(const std::vector<CSpreadRow>& rows)
{
    std::vector<CString> lines;
    lines.reserve(rows.size());
    for (const CSpreadRow& row : rows)
        lines.push_back(row.ToLine());
    return WriteUnicodeTextLines(FileName, lines) != FALSE;
}

CString CSpreadRow::ToLine() const
{
    CString line;
    line.Format(L"%s,%s,%s,%d,%d,%d,%d,%d,%d", Name.GetString(), Symbol1.GetString(), Symbol2.GetString(), Operator1,
                Operator2, Operator, Data1, Data2, ResultOperation);
    for (double constant : {Constant, Constant1, Constant2}) {
        char number[400];
        FormatDouble(number, constant, 6, 'f');
        line += L',';
        line += qel::AnsiToWide(number);
    }
    return line;
}

bool CSpreadRow::LoadByName(const wchar_t* name)
{
    Clear();
    if (!name)
        return false;
    bool found = false;
    ReadDefinitions([&](const CSpreadRow& definition) {
        if (definition.Name != name)
            return false;
        *this = definition;
        found = true;
        return true;
    });
    return found;
}

double CSpreadRow::Compute(double price1, double price2) const
{
    const double leg1 = Adjust(price1, Operator1, Constant1);
    const double leg2 = Adjust(price2, Operator2, Constant2);
    double result = 0;
    switch (Operator) {
    case Minus: result = leg1 - leg2; break;
    case Plus: result = leg1 + leg2; break;
    case Times: result = leg1 * leg2; break;
    case DividedBy: result = leg2 != 0 ? leg1 / leg2 : leg1; break;
    default: break;
    }
    switch (ResultOperation) {
    case MultiplyBy: return result * Constant;
    case MultiplyReciprocalBy: return result != 0 ? Constant / result : 0;
    case Add: return result + Constant;
    case Subtract: return result - Constant;
    default: return 0;
    }
}

