/*
 * Stores each recognised command-line parameter in one field of the object by walking a table of
 * switches. A row gives the switch's text, how its argument is converted and which member receives
 * it, so ParseParam needs no code of its own per switch. Parameters that match no row fall through
 * to the base class.
 */
#include "FrontEnd/Manager/framework/controls/BaseCmdLineInfo.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CBaseCmdLineInfo, CCommandLineInfo)

namespace {

enum class Kind { Upper, Text, Number, SetFlag, ClearFlag };

// Only the member pointer that the kind uses is set; the others are null and must not be followed.
struct Switch {
    const wchar_t* name;
    Kind kind;
    CString CBaseCmdLineInfo::*text;
    int CBaseCmdLineInfo::*number;
    bool CBaseCmdLineInfo::*flag;
};

// In the order of comparison: the first switch that begins the parameter
// takes it.
const Switch kSwitches[] = {
    {L"Pid:", Kind::Upper, &CBaseCmdLineInfo::m_strPid, nullptr, nullptr},
    {L"OriginPid:", Kind::Upper, &CBaseCmdLineInfo::m_strOriginPid, nullptr, nullptr},
    {L"ServerIP:", Kind::Text, &CBaseCmdLineInfo::m_strServerIP, nullptr, nullptr},
    {L"ServerPort:", Kind::Number, nullptr, &CBaseCmdLineInfo::m_nServerPort, nullptr},
    {L"AppID:", Kind::Number, nullptr, &CBaseCmdLineInfo::m_nAppID, nullptr},
    {L"Mgr", Kind::SetFlag, nullptr, nullptr, &CBaseCmdLineInfo::m_bMgr},
    {L"Acct:", Kind::Text, &CBaseCmdLineInfo::m_strAcct, nullptr, nullptr},
    {L"Sym:", Kind::Text, &CBaseCmdLineInfo::m_strSym, nullptr, nullptr},
    {L"NoQuote", Kind::ClearFlag, nullptr, nullptr, &CBaseCmdLineInfo::m_bQuote},
    {L"Group:", Kind::Number, nullptr, &CBaseCmdLineInfo::m_nGroup, nullptr},
    {L"Startup", Kind::SetFlag, nullptr, nullptr, &CBaseCmdLineInfo::m_bStartup},
    {L"Side:", Kind::Text, &CBaseCmdLineInfo::m_strSide, nullptr, nullptr},
};

} // namespace

void CBaseCmdLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    // A null parameter is compared as empty text, which is shorter than every switch and so
    // matches none.
    const CString param = pszParam != nullptr ? pszParam : L"";
    for (const Switch& s : kSwitches) {
        const int length = static_cast<int>(std::wcslen(s.name));
        if (param.GetLength() < length || param.Left(length).CompareNoCase(s.name) != 0)
            continue;
        // Cut by the length of the table's text: "ServerPort:8000" without its first 11 characters
        // leaves "8000".
        CString argument = param.Mid(length);
        switch (s.kind) {
        case Kind::Upper: this->*s.text = argument.MakeUpper(); break;
        case Kind::Text: this->*s.text = argument; break;
        case Kind::Number: this->*s.number = ParseInt(qel::WideToUtf8(argument.GetString())); break;
        case Kind::SetFlag: this->*s.flag = true; break;
        case Kind::ClearFlag: this->*s.flag = false; break;
        }
        // A matched parameter ends here, so the base class sees neither it nor its bLast.
        return;
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}
