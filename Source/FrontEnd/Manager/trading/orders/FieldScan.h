// Stored texts of mixed fields ("DefPrices") read field by field as the C
// library's scanf would read them with the same format, but without its
// locale and without fixed buffers; and numbers written without locale.
#pragma once

#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/String.h"

#include <string_view>

namespace qel::trading {

inline bool IsBlank(TCHAR c)
{
    return c == _T(' ') || c == _T('\t') || c == _T('\n') || c == _T('\r') || c == _T('\v') || c == _T('\f');
}

inline bool IsDigit(TCHAR c)
{
    return c >= _T('0') && c <= _T('9');
}

// Reads a stored text field by field as the C library's scanf would with
// the same format, without its locale and without fixed buffers: each read
// that does not match stops the scan for good, so the fields before the
// mismatch are taken and the targets after it keep their values.
class CFieldScan {
public:
    explicit CFieldScan(const CString& text) : m_text(text) {}

    // A blank in the format: any run of white space, none included.
    CFieldScan& Blanks()
    {
        if (m_ok)
            SkipBlanks();
        return *this;
    }
    // A literal character of the format.
    CFieldScan& Literal(TCHAR c)
    {
        if (m_ok && m_at < m_text.GetLength() && m_text[m_at] == c)
            ++m_at;
        else
            m_ok = false;
        return *this;
    }
    // "%[^<stop>]": at least one character up to `stop` or the end, cut to
    // `maxLength` characters.
    CFieldScan& Text(CString& target, TCHAR stop, int maxLength)
    {
        if (!m_ok)
            return *this;
        const int begin = m_at;
        while (m_at < m_text.GetLength() && m_text[m_at] != stop)
            ++m_at;
        if (m_at == begin)
            m_ok = false;
        else
            target = m_text.Mid(begin, m_at - begin).Left(maxLength);
        return *this;
    }
    // "%d".
    CFieldScan& Int(int& target)
    {
        if (!m_ok)
            return *this;
        SkipBlanks();
        const int begin = m_at;
        Sign();
        if (Digits() == 0) {
            m_ok = false;
            return *this;
        }
        target = ParseInt(Token(begin));
        return *this;
    }
    CFieldScan& Flag(bool& target)
    {
        int value = 0;
        Int(value);
        if (m_ok)
            target = value != 0;
        return *this;
    }
    // "%lf": a decimal number with an optional fraction and exponent.
    CFieldScan& Double(double& target)
    {
        if (!m_ok)
            return *this;
        SkipBlanks();
        const int begin = m_at;
        Sign();
        int digits = Digits();
        if (m_at < m_text.GetLength() && m_text[m_at] == _T('.')) {
            ++m_at;
            digits += Digits();
        }
        if (digits == 0) {
            m_ok = false;
            return *this;
        }
        if (m_at < m_text.GetLength() && (m_text[m_at] == _T('e') || m_text[m_at] == _T('E'))) {
            const int mark = m_at++;
            Sign();
            if (Digits() == 0)
                m_at = mark;
        }
        target = ParseDouble(Token(begin));
        return *this;
    }
    bool Complete() const { return m_ok; }

private:
    void SkipBlanks()
    {
        while (m_at < m_text.GetLength() && IsBlank(m_text[m_at]))
            ++m_at;
    }
    void Sign()
    {
        if (m_at < m_text.GetLength() && (m_text[m_at] == _T('-') || m_text[m_at] == _T('+')))
            ++m_at;
    }
    int Digits()
    {
        const int begin = m_at;
        while (m_at < m_text.GetLength() && IsDigit(m_text[m_at]))
            ++m_at;
        return m_at - begin;
    }
    std::string_view Token(int begin)
    {
        m_token = qel::WideToAnsi(m_text.Mid(begin, m_at - begin));
        return std::string_view(m_token.GetString(), static_cast<std::size_t>(m_token.GetLength()));
    }

    const CString m_text;
    int m_at = 0;
    bool m_ok = true;
    CStringA m_token;
};

// "%.6lf" with a point whatever the user's locale.
inline CString SixDecimals(double value)
{
    char text[400];
    FormatDouble(text, value, 6, 'f');
    return qel::AnsiToWide(text);
}

} // namespace qel::trading
