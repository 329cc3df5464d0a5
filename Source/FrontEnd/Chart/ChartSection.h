// One settings section of one file, read and written key by key: the
// chart view's readers share it. Every value is untrusted: numbers parse
// strictly in the "C" form (an unreadable or out-of-range value gives the
// default), colours go through the "%d %d %d" reader of GuiSystem.h.
#pragma once

#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/String.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qel::chart {

inline bool ParseInt(const CString& text, long long& out)
{
    const CStringA narrow(CString(text).Trim());
    if (narrow.IsEmpty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(narrow.GetString(), &end, 10);
    if (errno != 0 || end == narrow.GetString() || *end != 0)
        return false;
    out = value;
    return true;
}

// A finite double in the "C" form, the whole text.
inline bool ParseDouble(const CString& text, double& out)
{
    const CStringA narrow(CString(text).Trim());
    if (narrow.IsEmpty())
        return false;
    for (const char* p = narrow.GetString(); *p != 0; ++p)
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-' || *p == '+' || *p == 'e'
              || *p == 'E'))
            return false;
    char* end = nullptr;
    const double value = std::strtod(narrow.GetString(), &end);
    if (end == narrow.GetString() || *end != 0 || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// One section of one file, read key by key.
class CSectionReader {
public:
    CSectionReader(const CString& section, const CString& file) : m_section(section), m_file(file) {}

    CString Text(LPCTSTR key, LPCTSTR fallback = L"") const
    {
        return GetPrivateProfileString(m_section, key, fallback, m_file);
    }
    // A value cut at `length` characters, as a buffer of that size reads it.
    CString Cut(LPCTSTR key, int length) const { return Text(key).Left(length); }
    int Int(LPCTSTR key, int fallback) const
    {
        long long value = 0;
        if (!ParseInt(Text(key), value) || value < std::numeric_limits<int>::min()
            || value > std::numeric_limits<int>::max())
            return fallback;
        return static_cast<int>(value);
    }
    bool Flag(LPCTSTR key, bool fallback) const { return Int(key, fallback ? 1 : 0) != 0; }
    // A fraction stored as an integer times `scale`.
    double Scaled(LPCTSTR key, int fallback, double scale) const { return Int(key, fallback) / scale; }
    COLORREF Colour(LPCTSTR key, LPCTSTR fallback) const
    {
        TCHAR buffer[255] = {};
        return GetPrivateProfileColor(m_section, key, fallback, buffer, 255, m_file);
    }

private:
    CString m_section, m_file;
};

// The writes of one save, in order.
class CSectionWriter {
public:
    CSectionWriter(const CString& section, const CString& file) : m_section(section), m_file(file) {}

    void Text(LPCTSTR key, const CString& value) { WritePrivateProfileString(m_section, key, value, m_file); }
    void Remove(LPCTSTR key) { WritePrivateProfileString(m_section, key, nullptr, m_file); }
    void Int(LPCTSTR key, long long value)
    {
        CString text;
        text.Format(L"%lld", value);
        Text(key, text);
    }
    void Flag(LPCTSTR key, bool value) { Int(key, value ? 1 : 0); }
    // Rounded to the nearest integer: 0.29 x 100 is 28.999..., and a cut
    // would take one off the stored value at every save.
    void Scaled(LPCTSTR key, double value, double scale)
    {
        const double scaled = value * scale;
        const bool inRange = std::isfinite(scaled) && std::fabs(scaled) < 9.0e18;
        Int(key, inRange ? std::llround(scaled) : 0);
    }
    void Colour(LPCTSTR key, COLORREF colour) { WritePrivateProfileColor(m_section, key, colour, m_file); }

private:
    CString m_section, m_file;
};

} // namespace qel::chart
