/*
 * Recognises one command-line token by the name it starts with and stores what follows in the
 * matching field. ParseParam tries the names in turn through MatchSwitch and stops at the first
 * that fits; a token that fits none changes nothing.
 */
#include "FrontEnd/Manager/framework/BaseCmdLineInfo.h"

#include <cwchar>

bool CBaseCmdLineInfo::MatchSwitch(const CString& token, LPCTSTR name, CString& rest)
{
    const int length = static_cast<int>(std::wcslen(name));
    if (token.GetLength() < length || token.Left(length).CompareNoCase(name) != 0)
        return false;
    rest = token.Mid(length);
    return true;
}

void CBaseCmdLineInfo::ParseParam(const CString& param, bool, bool)
{
    // Written by MatchSwitch only on a match. The port is read from its leading digits:
    // "ServerPort:80x" gives 80 and "ServerPort:" alone gives 0.
    CString rest;
    if (MatchSwitch(param, L"Pid:", rest))
        Pid = rest;
    else if (MatchSwitch(param, L"OriginPid:", rest))
        OriginPid = rest;
    else if (MatchSwitch(param, L"ServerIP:", rest))
        CsHost = rest;
    else if (MatchSwitch(param, L"ServerPort:", rest))
        CsPort = static_cast<int>(std::wcstol(rest.GetString(), nullptr, 10));
    else if (MatchSwitch(param, L"AppID:", rest))
        AppId = rest;
    else if (MatchSwitch(param, L"Mgr", rest))
        Mgr = true;
    else if (MatchSwitch(param, L"Acct:", rest))
        Acct = rest;
    else if (MatchSwitch(param, L"Sym:", rest))
        Sym = rest;
    else if (MatchSwitch(param, L"NoQuote", rest))
        Quote = false;
    else if (MatchSwitch(param, L"Group:", rest))
        Group = rest;
    else if (MatchSwitch(param, L"Startup", rest))
        Startup = true;
    else if (MatchSwitch(param, L"Side:", rest))
        Side = rest;
}
