#include "FrontEnd/Manager/core/app/startup/QelCmdLineInfo.h"

#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "Platform/Core/Convert.h"

#include <cwchar>

namespace {
// Whether `token` begins with `name` (case ignored); `rest` is what follows.
bool MatchSwitch(const CString& token, LPCTSTR name, CString& rest)
{
    const int length = static_cast<int>(std::wcslen(name));
    if (token.GetLength() < length || token.Left(length).CompareNoCase(name) != 0)
        return false;
    rest = token.Mid(length);
    return true;
}

using Apply = void (*)(CQelCmdLineInfo&, const CString& rest);

struct Switch {
    LPCTSTR name;
    Apply apply;
    bool secret = false; // the caller blanks the argument
};

// In the order they are tried: the first name the token begins with wins.
const Switch Switches[] = {
    {L"QuoteServerIP:", [](CQelCmdLineInfo& c, const CString& rest) { c.QuoteServerIps.push_back(rest); }},
    {L"Password:", [](CQelCmdLineInfo& c, const CString& rest) { c.Password = rest; }, true},
    {L"QuoteServerPort:",
     [](CQelCmdLineInfo& c, const CString& rest) {
         c.QuoteServerPorts.push_back(static_cast<int>(std::wcstol(rest.GetString(), nullptr, 10)));
     }},
    // "%[^:]:%d": taken only when both the host and the port are there.
    {L"Cs:",
     [](CQelCmdLineInfo& c, const CString& rest) {
         CString host;
         int port = 0;
         if (ParseHostPort(rest, host, port)) {
             c.m_strServerIP = host;
             c.m_nServerPort = port;
         }
     }},
    {L"Qcs:",
     [](CQelCmdLineInfo& c, const CString& rest) {
         CString host;
         int port = 0;
         if (ParseHostPort(rest, host, port)) {
             c.QuoteServerIps.push_back(host);
             c.QuoteServerPorts.push_back(port);
         }
     }},
    {L"DDE", [](CQelCmdLineInfo&, const CString&) {}},
    {L"Admin", [](CQelCmdLineInfo& c, const CString&) { c.Admin = true; }},
    {L"NoAxDelay", [](CQelCmdLineInfo& c, const CString&) { c.AxDelay = false; }},
    {L"OTFiles", [](CQelCmdLineInfo& c, const CString&) { c.OtFiles = true; }},
    {L"ListOE", [](CQelCmdLineInfo& c, const CString&) { c.ListOe = true; }},
    {L"Multi", [](CQelCmdLineInfo& c, const CString&) { c.Multi = true; }},
    {L"QelMulti", [](CQelCmdLineInfo& c, const CString&) { c.Multi = true; }},
    {L"ExcelQS", [](CQelCmdLineInfo& c, const CString&) { c.ExcelQs = true; }},
    {L"SymCode", [](CQelCmdLineInfo& c, const CString&) { c.SymCode = true; }},
    {L"Encrypt", [](CQelCmdLineInfo& c, const CString&) { c.Encrypt = true; }},
    {L"QelDirectConnect", [](CQelCmdLineInfo& c, const CString&) { c.DirectConnect = true; }},
    {L"Brackwater", [](CQelCmdLineInfo& c, const CString&) { c.AltBanner = true; }},
    {L"Radudide", [](CQelCmdLineInfo& c, const CString&) { c.Radudide = true; }},
    {L"Label:", [](CQelCmdLineInfo& c, const CString& rest) { c.Label = rest; }},
    {L"NoFixCross", [](CQelCmdLineInfo& c, const CString&) { c.FixCross = false; }},
    {L"Billing", [](CQelCmdLineInfo& c, const CString&) { c.Billing = true; }},
    {L"UsePid", [](CQelCmdLineInfo& c, const CString&) { c.UsePid = true; }},
    {L"QcsStress", [](CQelCmdLineInfo& c, const CString&) { c.QcsStress = true; }},
    {L"MoreQuotes", [](CQelCmdLineInfo& c, const CString&) { c.MoreQuotes = true; }},
    {L"Tarnwick", [](CQelCmdLineInfo& c, const CString&) { c.Tarnwick = true; }},
    {L"TestMode", [](CQelCmdLineInfo& c, const CString&) { c.TestMode = true; }},
    {L"NoSSL", [](CQelCmdLineInfo& c, const CString&) { c.UseSsl = false; }},
};
} // namespace

void CQelCmdLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    m_lastWasPassword = false;
    const CString param(pszParam != nullptr ? pszParam : L"");
    CString rest;
    for (const Switch& entry : Switches) {
        if (MatchSwitch(param, entry.name, rest)) {
            entry.apply(*this, rest);
            m_lastWasPassword = entry.secret;
            return;
        }
    }
    CBaseCmdLineInfo::ParseParam(pszParam, bFlag, bLast);
}

bool CQelCmdLineInfo::ParseToken(const CString& token, bool isLast)
{
    const bool isFlag = !token.IsEmpty() && (token[0] == L'/' || token[0] == L'-');
    const CString param = isFlag ? token.Mid(1) : token;
    ParseParam(param.GetString(), isFlag ? TRUE : FALSE, isLast ? TRUE : FALSE);
    return m_lastWasPassword;
}

void CQelCmdLineInfo::Parse(int argc, char** argv, std::vector<int>* secretIndexes)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr)
            continue;
        if (ParseToken(qel::Utf8ToWide(argv[i]), i == argc - 1) && secretIndexes != nullptr)
            secretIndexes->push_back(i);
    }
}
