// Log file conversion: a numeric event log ("seconds,code,text" lines) into
// a readable one ("HH:MM:SS,NAME,text"). The command is guarded by a
// password whose salted PBKDF2-SHA256 hash is a setting; without the setting
// the command is disabled.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/station/LogConversion.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/SecureWipe.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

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
constexpr unsigned MaxIterations = 10000000;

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

std::vector<unsigned char> FromHex(const CString& hex)
{
    std::vector<unsigned char> bytes;
    if (hex.GetLength() % 2 != 0)
        return {};
    for (int i = 0; i < hex.GetLength(); i += 2) {
        unsigned value = 0;
        if (std::swscanf(hex.Mid(i, 2).GetString(), L"%2x", &value) != 1)
            return {};
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return bytes;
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
    // "pbkdf2-sha256$<iterations>$<salt, hex>$<hash, hex>"
    const CString setting = GetPrivateProfileString(_T("General"), _T("LogConversionPassword"), _T(""),
                                                    _T(".\\$QelGlobal.ini"));
    int at = 0;
    const CString scheme = setting.Tokenize(_T("$"), at);
    const CString rounds = setting.Tokenize(_T("$"), at);
    const CString saltHex = setting.Tokenize(_T("$"), at);
    const CString hashHex = setting.Tokenize(_T("$"), at);
    const unsigned iterations = static_cast<unsigned>(std::wcstoul(rounds.GetString(), nullptr, 10));
    const std::vector<unsigned char> salt = FromHex(saltHex);
    const std::vector<unsigned char> expected = FromHex(hashHex);
    if (scheme != _T("pbkdf2-sha256") || iterations == 0 || iterations > MaxIterations || salt.empty()
        || expected.size() < 16 || expected.size() > 64)
        return false;
    std::string secret = qel::WideToUtf8(password.GetString(), static_cast<std::size_t>(password.GetLength()));
    std::vector<unsigned char> derived(expected.size());
    const bool made = PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(),
                                        static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                                        static_cast<int>(derived.size()), derived.data()) == 1;
    SecureWipe(secret);
    const bool same = made && CRYPTO_memcmp(derived.data(), expected.data(), expected.size()) == 0;
    OPENSSL_cleanse(derived.data(), derived.size());
    return same;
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
