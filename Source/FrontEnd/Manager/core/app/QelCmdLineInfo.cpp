/*
 * Turns command line arguments into the fields of CQelCmdLineInfo. Parse widens each argument and
 * hands it to ParseParam, which tries the known switches by prefix in a fixed order and stores
 * what follows the name. Quote server switches add to lists when repeated; the other valued
 * switches keep the last accepted value. The result of ParseParam singles out the password, which
 * lets Parse collect its positions.
 */
#include "FrontEnd/Manager/core/app/QelCmdLineInfo.h"

#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "Platform/Core/Convert.h"

#include <cwchar>

namespace {
// Whether `token` begins with `name`, without regard to case; `rest` is
// what follows it.
bool StartsWith(const CString& token, LPCTSTR name, CString& rest)
{
    const int length = static_cast<int>(std::wcslen(name));
    if (token.GetLength() < length || token.Left(length).CompareNoCase(name) != 0)
        return false;
    // Written on a match only, so failed attempts in the chain leave `rest` untouched.
    rest = token.Mid(length);
    return true;
}
} // namespace

// False does not mean an unknown switch: recognised ones return it too, and unknown tokens are
// passed over silently.
bool CQelCmdLineInfo::ParseParam(const CString& given)
{
    CString token = given;
    // One mark is removed at most: "--Pid:7" becomes "-Pid:7" and matches nothing.
    if (!token.IsEmpty() && (token[0] == L'/' || token[0] == L'-'))
        token = token.Mid(1);
    CString rest;
    if (StartsWith(token, L"QuoteServerIP:", rest)) {
        QuoteServerIps.push_back(rest);
    } else if (StartsWith(token, L"Password:", rest)) {
        Password = rest;
        return true;
    } else if (StartsWith(token, L"QuoteServerPort:", rest)) {
        // Text that does not start with a number gives port 0, which is still added.
        QuoteServerPorts.push_back(static_cast<int>(std::wcstol(rest.GetString(), nullptr, 10)));
    } else if (StartsWith(token, L"Cs:", rest)) {
        CString host;
        int port = 0;
        if (ParseHostPort(rest, host, port)) {
            CsHost = host;
            CsPort = port;
        }
    } else if (StartsWith(token, L"Qcs:", rest)) {
        CString host;
        int port = 0;
        if (ParseHostPort(rest, host, port)) {
            // Host and port are added together, so one Qcs: switch extends both lists by one.
            QuoteServerIps.push_back(host);
            QuoteServerPorts.push_back(port);
        }
    } else if (StartsWith(token, L"QelDirectConnect", rest)) {
        DirectConnect = true;
    } else if (StartsWith(token, L"Brackwater", rest)) {
        AltBanner = true;
    } else if (StartsWith(token, L"UsePid", rest)) {
        UsePid = true;
    } else if (StartsWith(token, L"Tarnwick", rest)) {
        Tarnwick = true;
    } else if (StartsWith(token, L"NoSSL", rest)) {
        UseSsl = false;
    } else if (StartsWith(token, L"OriginPid:", rest)) {
        OriginPid = rest;
    } else if (StartsWith(token, L"Pid:", rest)) {
        Pid = rest;
    }
    return false;
}

void CQelCmdLineInfo::Parse(int argc, char** argv, std::vector<int>* secretIndexes)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr)
            continue;
        // ParseParam stands first in the condition so that arguments are parsed even when no index
        // list was passed.
        if (ParseParam(qel::Utf8ToWide(argv[i])) && secretIndexes != nullptr)
            secretIndexes->push_back(i);
    }
}
