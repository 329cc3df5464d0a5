// Log file conversion: a numeric event log ("seconds,code,text" lines) into
// a readable one ("HH:MM:SS,NAME,text"). The command is guarded by a
// password whose salted PBKDF2-SHA256 hash is a setting; without the setting
// the command is disabled.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/login/PasswordHash.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/station/LogConversion.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Profile.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr UINT IdsFirstEvent = 3190;
constexpr UINT IdsUnknownEvent = 2886;
constexpr UINT IdsConvertedName = 3188;
constexpr UINT IdsConversionComplete = 3189;
constexpr int LongestLine = 1027;

// The string of an event code: 1 to 3, 101 to 116, 201 to 216.
UINT EventString(int code)
{
    if (code >= 1 && code <= 3)
        return IdsFirstEvent + static_cast<UINT>(code - 1);
    if (code >= 101 && code <= 116)
        return IdsFirstEvent + 3 + static_cast<UINT>(code - 101);
    if (code >= 201 && code <= 216)
        return IdsFirstEvent + 19 + static_cast<UINT>(code - 201);
    return IdsUnknownEvent;
}

} // namespace

CString ConvertedLogName(const CString& path)
{
    if (path.GetLength() >= 4 && path.Right(4).CompareNoCase(_T(".txt")) == 0)
        return path.Left(path.GetLength() - 4) + _T("_con.txt");
    return path + _T("_con.txt");
}

CString ConvertLogLine(const CString& line)
{
    long long seconds = 0;
    int code = 0;
    wchar_t text[LongestLine + 1] = {};
    std::swscanf(line.Left(LongestLine).GetString(), L"%lld,%d,%1027l[^\n]", &seconds, &code, text);
    CString time;
    if (seconds > 0) {
        const std::time_t when = static_cast<std::time_t>(seconds);
        std::tm local{};
        char digits[129] = {};
        if (localtime_r(&when, &local) != nullptr && std::strftime(digits, sizeof digits, "%H%M%S", &local) > 0)
            time = FormatHhmmss(CString(digits));
    }
    CString converted;
    converted.Format(_T("%s,%s,%s"), time.GetString(), LoadResString(EventString(code)).GetString(), text);
    return converted;
}

bool CGlobal::CheckLogConversionPassword(const CString& password) const
{
    return MatchesPasswordHash(
        GetPrivateProfileString(_T("General"), _T("LogConversionPassword"), _T(""), _T(".\\$QelGlobal.ini")), password);
}

bool IsLogConversionEnabled()
{
    return !GetPrivateProfileString(_T("General"), _T("LogConversionPassword"), _T(""), _T(".\\$QelGlobal.ini"))
                .IsEmpty();
}

void CGlobal::ConvertLogFile(const CString& path)
{
    if (path.IsEmpty())
        return;
    const CString output = ConvertedLogName(path);
    {
        CWaitCursor wait;
        CString text;
        if (!ReadUnicodeTextFile(path, text))
            return;
        std::vector<CString> lines;
        int at = 0;
        bool first = true;
        while (at <= text.GetLength()) {
            int end = text.Find(_T('\n'), at);
            if (end < 0)
                end = text.GetLength();
            CString line = text.Mid(at, end - at);
            at = end + 1;
            // Blanks and tabs that start a later line are read over, as are
            // blank lines.
            if (!first)
                line.TrimLeft(_T(" \t"));
            if (line.IsEmpty())
                continue;
            first = false;
            lines.push_back(ConvertLogLine(line));
        }
        if (!WriteUnicodeTextLines(output, lines))
            return;
    }
    CString message;
    message.Format(LoadResString(IdsConvertedName), output.GetString());
    ShowAppMessageBox(MainFrame, message, LoadResString(IdsConversionComplete), MB_OK | MB_ICONWARNING);
}
