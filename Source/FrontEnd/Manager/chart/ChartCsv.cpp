/*
 * Turns one line of text into a bar, working on a local copy so that the caller's bar changes only
 * on success. The line is cut at its first seven commas, the fields are checked for length and
 * read as numbers, and the remainder is split into pairs of panel and value. A bad leading field
 * fails the line, while a bad value in a pair merely leaves that pair without a value.
 */
#include "FrontEnd/Manager/chart/ChartCsv.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace chartwindow {
namespace {
std::string Trimmed(const CString& text)
{
    CString t = text;
    t.Trim();
    std::string out;
    out.reserve(static_cast<size_t>(t.GetLength()));
    for (int i = 0; i < t.GetLength(); ++i) {
        const TCHAR c = t[i];
        // A character beyond ASCII becomes '?', which no number contains, so reading stops there.
        // A plain cast could turn it into some other character.
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

// The whole text as a number ("C" form for a double).
template <typename T>
bool ReadNumber(const CString& text, T& value)
{
    std::string s = Trimmed(text);
    const char* p = s.data();
    const char* end = s.data() + s.size();
    // std::from_chars takes a minus but no leading plus, so the plus is stepped over.
    if (p != end && *p == '+')
        ++p;
    const auto r = std::from_chars(p, end, value);
    if constexpr (std::is_floating_point_v<T>) {
        // std::from_chars also accepts "inf" and "nan", which are refused as prices.
        if (!std::isfinite(value))
            return false;
    }
    // The whole text must be used up: "12a" fails, and so does "100.5" for the whole-number
    // volume.
    return r.ec == std::errc() && r.ptr == end && p != end;
}

// The leading whole number of a panel text; 0 when there is none.
int PanelNumber(const CString& text)
{
    std::string s = Trimmed(text);
    int value = 0;
    const char* p = s.data();
    const char* end = s.data() + s.size();
    if (p != end && *p == '+')
        ++p;
    const auto r = std::from_chars(p, end, value);
    return r.ec == std::errc() ? value : 0;
}
} // namespace

bool ParseCsvBarLine(const CString& source, CCsvBar& bar)
{
    CString line = source;
    line.TrimLeft();
    // Blanks at the end stay, as just the line break is cut.
    line.TrimRight(_T("\r\n"));
    if (line.IsEmpty() || line.GetLength() > CsvMaxLine)
        return false;
    // The seven leading fields, then the extra part.
    CString fields[7];
    int at = 0;
    for (CString& field : fields) {
        const int comma = line.Find(_T(','), at);
        if (comma < 0)
            return false;
        field = line.Mid(at, comma - at);
        at = comma + 1;
    }
    const CString extra = line.Mid(at);
    if (fields[0].IsEmpty() || fields[0].GetLength() > CsvMaxSymbol || fields[1].IsEmpty()
        || fields[1].GetLength() > CsvMaxDate || extra.IsEmpty() || extra.GetLength() > CsvMaxExtra)
        return false;
    CCsvBar out;
    out.Symbol = fields[0];
    out.DateTime = CStringA(fields[1]);
    if (!ReadNumber(fields[2], out.Open) || !ReadNumber(fields[3], out.High) || !ReadNumber(fields[4], out.Low)
        || !ReadNumber(fields[5], out.Close) || !ReadNumber(fields[6], out.Volume))
        return false;

    // Empty parts are dropped: two commas in a row count as one.
    std::vector<CString> parts;
    int from = 0;
    while (from <= extra.GetLength()) {
        int comma = extra.Find(_T(','), from);
        if (comma < 0)
            comma = extra.GetLength();
        if (comma > from)
            parts.push_back(extra.Mid(from, comma - from));
        from = comma + 1;
    }
    for (size_t i = 0; i < parts.size(); i += 2) {
        CCsvValue value;
        value.Panel = PanelNumber(parts[i]);
        if (i + 1 < parts.size()) {
            const CString& text = parts[i + 1];
            // Test HasValue before using Value: "12a" leaves 12 in Value with HasValue false. A
            // last panel without a partner also has no value.
            value.HasValue = text != _T("NULL") && ReadNumber(text, value.Value);
        }
        out.Extras.push_back(value);
    }
    bar = std::move(out);
    return true;
}
} // namespace chartwindow
