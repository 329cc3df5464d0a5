/*
 * Stores integer lists and fonts as single ini values and reads them back tolerantly. The array
 * functions are thin layers over ReadList and WriteList, which meet in one text format: ParseList
 * splits what WriteList joined. Reads go through ReadValue and its fixed buffer. Fonts take their
 * own path: a LOGFONT height is converted to points on writing and back at the reader's
 * resolution, so a saved font keeps its point size across displays.
 */
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Geometry.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace {

constexpr LPCTSTR DefaultFont = _T("Microsoft Sans Serif,8,0,0,0,0,0,0,0,1,3,2,1,34");

// The value as the 512-character read gives it.
CString ReadValue(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR file)
{
    // A longer value is cut to 511 characters plus the terminator. The default replaces a missing
    // key only; a key present but empty reads as empty.
    TCHAR buffer[512];
    GetPrivateProfileString(section, key, defaultText, buffer, 512, file);
    return buffer;
}

} // namespace

namespace qel::profile {

// With count 5, the read order 3 9 1 3 becomes 3 1 0 2 4. The result has exactly count entries,
// and none for a negative count.
std::vector<int> RepairColumnOrder(const std::vector<int>& read, int count)
{
    std::vector<int> order;
    std::vector<bool> seen(static_cast<std::size_t>(std::max(count, 0)), false);
    order.reserve(seen.size());
    for (int id : read) {
        // The range test must come first, because it guards the index into seen.
        if (id < 0 || id >= count || seen[static_cast<std::size_t>(id)])
            continue;
        seen[static_cast<std::size_t>(id)] = true;
        order.push_back(id);
    }
    for (int id = 0; id < count; ++id)
        if (!seen[static_cast<std::size_t>(id)])
            order.push_back(id);
    return order;
}

std::vector<int> ParseList(const CString& text, int n, bool* allNumbers)
{
    std::vector<int> values;
    if (allNumbers != nullptr)
        *allNumbers = true;
    // Named so that it outlives p and the tokens, which point into its buffer.
    const CStringA narrow = qel::WideToAnsi(text);
    const char* p = narrow.GetString();
    while (static_cast<int>(values.size()) < n) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p == 0)
            break;
        const char* end = p;
        while (*end != 0 && *end != ' ' && *end != '\t')
            ++end;
        // Never empty, since p stands on a character that is neither a blank nor the end; front()
        // relies on this.
        const std::string_view token(p, static_cast<std::size_t>(end - p));
        const std::size_t digits = token.front() == '-' || token.front() == '+' ? 1 : 0;
        // A lone sign is no number either, which the size test catches. "12 x 3" yields 12, 0 and
        // 3 and clears the flag; an empty text leaves it true.
        if (allNumbers != nullptr
            && (token.size() == digits || token.find_first_not_of("0123456789", digits) != std::string_view::npos))
            *allNumbers = false;
        values.push_back(ParseInt(token));
        p = end;
    }
    return values;
}

std::vector<int> ReadList(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR file, int n)
{
    return ParseList(ReadValue(section, key, defaultText, file), n, nullptr);
}

BOOL WriteList(LPCTSTR section, LPCTSTR key, LPCTSTR file, const std::vector<int>& values)
{
    CString text;
    for (int value : values)
        text.AppendFormat(_T("%d "), value);
    // With no values the text is empty but not null. Passing null would make
    // WritePrivateProfileString delete the key.
    text.TrimRight();
    return WritePrivateProfileString(section, key, text, file);
}

} // namespace qel::profile

// The array needs room for n elements. Reading "5 7" with n = 4 sets the first two and returns 2,
// so callers fill in their defaults beforehand.
int ReadProfileIntArrayDef(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR file, int* values, int n)
{
    const std::vector<int> read = qel::profile::ReadList(section, key, defaultText, file, n);
    std::copy(read.begin(), read.end(), values);
    return static_cast<int>(read.size());
}

void ReadProfileIntArray(LPCTSTR section, LPCTSTR key, LPCTSTR file, int* values, int n)
{
    ReadProfileIntArrayDef(section, key, _T(""), file, values, n);
}

BOOL WriteProfileIntArray(LPCTSTR section, LPCTSTR key, LPCTSTR file, const int* values, int n)
{
    return qel::profile::WriteList(section, key, file, std::vector<int>(values, values + n));
}

// Positions are not kept: 4 -1 2 is written as "4 2", and the 2 reads back as element 1.
void WriteProfileIndexArray(LPCTSTR section, LPCTSTR key, LPCTSTR file, const int* values, int n)
{
    std::vector<int> kept;
    for (int i = 0; i < n; ++i)
        if (values[i] >= 0)
            kept.push_back(values[i]);
    qel::profile::WriteList(section, key, file, kept);
}

// The font is assembled in a local copy and assigned last, which is what leaves the caller's font
// untouched on failure.
bool ReadProfileFont(LPCTSTR section, LPCTSTR file, LOGFONT& font, int dotsPerInch, LPCTSTR prefix)
{
    const CString text = ReadValue(section, CString(prefix) + _T("SkinFont"), DefaultFont, file);
    const int comma = text.Find(L',');
    if (text.IsEmpty() || comma < 0)
        return false;
    const CString face = text.Left(comma);
    int v[13];
    int count = 0;
    CString rest = text.Mid(comma + 1);
    while (count < 13) {
        const int next = rest.Find(L',');
        CString piece = next < 0 ? rest : rest.Left(next);
        piece.Trim();
        const wchar_t c = piece.IsEmpty() ? 0 : piece[0];
        // Only the first character is checked, so an empty or non-numeric field ends the loop
        // early and the count test below rejects the value. Fields past the thirteenth number are
        // ignored.
        if (!((c >= L'0' && c <= L'9') || c == L'-' || c == L'+'))
            break;
        v[count++] = ParseInt(qel::WideToAnsi(piece).GetString());
        if (next < 0)
            break;
        rest = rest.Mid(next + 1);
    }
    if (count < 13 || v[0] <= 0)
        return false;
    LOGFONT read{};
    std::wcsncpy(read.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    // A negative height asks for character height rather than cell height. At 96 dots per inch, 8
    // points give 10.67, rounded to -11.
    read.lfHeight = -MulDiv(v[0], dotsPerInch, 72);
    read.lfWeight = v[1] != 0 ? FW_BOLD : FW_NORMAL;
    read.lfItalic = static_cast<BYTE>(v[2]);
    read.lfWidth = v[3];
    read.lfEscapement = v[4];
    read.lfOrientation = v[5];
    read.lfUnderline = static_cast<BYTE>(v[6]);
    read.lfStrikeOut = static_cast<BYTE>(v[7]);
    read.lfCharSet = static_cast<BYTE>(v[8]);
    read.lfOutPrecision = static_cast<BYTE>(v[9]);
    read.lfClipPrecision = static_cast<BYTE>(v[10]);
    read.lfQuality = static_cast<BYTE>(v[11]);
    read.lfPitchAndFamily = static_cast<BYTE>(v[12]);
    font = read;
    return true;
}

bool ReadProfileFont(LPCTSTR section, LPCTSTR file, LOGFONT& font, HDC dc, LPCTSTR prefix)
{
    return ReadProfileFont(section, file, font, GetDeviceCaps(dc, LOGPIXELSY), prefix);
}

BOOL WriteProfileFont(LPCTSTR section, LPCTSTR file, const LOGFONT& font, int dotsPerInch, LPCTSTR prefix)
{
    const CString key(prefix);
    CString value;
    // The reverse of the reading conversion: a height of -11 at 96 dots per inch is 8.25 points,
    // written as 8, which reads back as -11. Only a weight of exactly FW_BOLD is saved as bold;
    // other weights return as normal.
    value.Format(_T("%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d"), font.lfFaceName,
                 MulDiv(72, std::abs(static_cast<int>(font.lfHeight)), dotsPerInch), font.lfWeight == FW_BOLD ? 1 : 0,
                 font.lfItalic, static_cast<int>(font.lfWidth), static_cast<int>(font.lfEscapement),
                 static_cast<int>(font.lfOrientation), font.lfUnderline, font.lfStrikeOut, font.lfCharSet,
                 font.lfOutPrecision, font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily);
    qel::CProfileBatch batch;
    BOOL ok = WritePrivateProfileString(section, key + _T("SkinFont"), value, file);
    // FontName stands for the whole older set, so once it is gone later writes skip the removal.
    if (!ReadValue(section, key + _T("FontName"), _T(""), file).IsEmpty()) {
        for (LPCTSTR legacy : {_T("FontName"), _T("FontSize"), _T("FontBold"), _T("FontItalic"), _T("FontWidth"),
                               _T("FontEscapement"), _T("FontOrientation"), _T("FontUnderline"), _T("FontStrikeout"),
                               _T("FontCharSet"), _T("FontOutPrecision"), _T("FontClipPrecision"), _T("FontQuality"),
                               _T("FontPitchAndFamily")})
            ok = WritePrivateProfileString(section, key + legacy, nullptr, file) && ok;
    }
    // Commit comes first so that it runs whatever ok holds.
    return batch.Commit() && ok;
}

BOOL WriteProfileFont(LPCTSTR section, LPCTSTR file, const LOGFONT& font, HDC dc, LPCTSTR prefix)
{
    return WriteProfileFont(section, file, font, GetDeviceCaps(dc, LOGPIXELSY), prefix);
}
