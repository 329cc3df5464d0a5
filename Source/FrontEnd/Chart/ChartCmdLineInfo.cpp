/*
 * Turns the chart program's own switches into members of the command-line object through a table
 * of names and member pointers. Each parameter is compared with the rows in order; a match stores
 * its value and ends the work, and a parameter without a match goes on to the base class. The
 * language value read this way later selects the resource module's file name.
 */
#include "FrontEnd/Chart/ChartCmdLineInfo.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

#include <cwchar>

namespace qel::chart {

IMPLEMENT_DYNAMIC(CQelCmdLineInfo, CBaseCmdLineInfo)

namespace {

enum class Kind { Text, Number, Flag };

// One row of the table. Only the member pointer that fits the kind is set; the other two are null,
// so kind must be checked before one is followed.
struct Switch {
    const wchar_t* name;
    Kind kind;
    CString CQelCmdLineInfo::*text;
    int CQelCmdLineInfo::*number;
    bool CQelCmdLineInfo::*flag;
};

// In the order of comparison: the first switch that begins the parameter
// takes it.
const Switch kSwitches[] = {
    {L"QuoteServerIP:", Kind::Text, &CQelCmdLineInfo::m_strQuoteServerIP, nullptr, nullptr},
    {L"QuoteServerPort:", Kind::Number, nullptr, &CQelCmdLineInfo::m_nQuoteServerPort, nullptr},
    {L"DDE", Kind::Flag, nullptr, nullptr, &CQelCmdLineInfo::m_bDde},
    {L"Admin", Kind::Flag, nullptr, nullptr, &CQelCmdLineInfo::m_bAdmin},
    {L"Label:", Kind::Text, &CQelCmdLineInfo::m_strLabel, nullptr, nullptr},
    {L"Demo", Kind::Flag, nullptr, nullptr, &CQelCmdLineInfo::m_bDemo},
    {L"Delay", Kind::Flag, nullptr, nullptr, &CQelCmdLineInfo::m_bDelay},
    {L"Lang:", Kind::Text, &CQelCmdLineInfo::m_strLang, nullptr, nullptr},
    {L"Code:", Kind::Text, &CQelCmdLineInfo::m_strCode, nullptr, nullptr},
};

} // namespace

void CQelCmdLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    const CString param = pszParam != nullptr ? pszParam : L"";
    for (const Switch& s : kSwitches) {
        const int length = static_cast<int>(std::wcslen(s.name));
        // A parameter shorter than the name cannot match, and case is ignored.
        if (param.GetLength() < length || param.Left(length).CompareNoCase(s.name) != 0)
            continue;
        // Lang:POR leaves POR as the argument. A flag ignores what follows its name, so demo1 sets
        // m_bDemo as well.
        const CString argument = param.Mid(length);
        switch (s.kind) {
        case Kind::Text: this->*s.text = argument; break;
        case Kind::Number: this->*s.number = ParseInt(qel::WideToUtf8(argument.GetString())); break;
        case Kind::Flag: this->*s.flag = true; break;
        }
        return;
    }
    CBaseCmdLineInfo::ParseParam(pszParam, bFlag, bLast);
}

CString LanguageModuleName(const CString& lang)
{
    // Anything but the exact codes, an empty value or por included, falls through to the English
    // module.
    if (lang == L"POR")
        return L"Plotverbis_POR.dll";
    if (lang == L"CHI")
        return L"Plotverbis_CHI.dll";
    return L"Plotverbis_ENG.dll";
}

} // namespace qel::chart
