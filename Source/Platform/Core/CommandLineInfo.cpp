/*
 * Turns program arguments into the fields of CCommandLineInfo. The argc/argv overload decodes each
 * argument from UTF-8 and passes the list to the vector overload, which strips the flag mark and
 * calls the virtual ParseParam once per argument, in order, so a derived parser sees each one
 * first.
 */
#include "Platform/Core/CommandLineInfo.h"

#include "Platform/Core/Convert.h"

IMPLEMENT_DYNAMIC(CCommandLineInfo, CObject)

void CCommandLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL)
{
    const CString param = pszParam != nullptr ? pszParam : L"";
    if (bFlag) {
        if (param.CompareNoCase(L"nologo") == 0) {
            m_bShowSplash = FALSE;
            return;
        }
        if (param.CompareNoCase(L"Embedding") == 0) {
            m_bRunEmbedded = TRUE;
            m_bShowSplash = FALSE;
            return;
        }
        if (param.CompareNoCase(L"Automation") == 0) {
            m_bRunAutomated = TRUE;
            m_bShowSplash = FALSE;
            return;
        }
    } else if (m_strFileName.IsEmpty()) {
        m_strFileName = param;
        m_nShellCommand = FileOpen;
        return;
    }
    m_strUnknown.Add(param);
}

void ParseCommandLine(CCommandLineInfo& info, const std::vector<CString>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const CString& argument = arguments[i];
        // The emptiness test comes first so that argument[0] is read only when it exists. One mark
        // is removed: "--nologo" arrives as "-nologo", matches no switch and ends in m_strUnknown.
        const bool flag = !argument.IsEmpty() && (argument[0] == L'/' || argument[0] == L'-');
        info.ParseParam(flag ? argument.GetString() + 1 : argument.GetString(), flag ? TRUE : FALSE,
            i + 1 == arguments.size() ? TRUE : FALSE);
    }
}

void ParseCommandLine(CCommandLineInfo& info, int argc, char** argv)
{
    std::vector<CString> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i] != nullptr ? qel::Utf8ToWide(argv[i]) : CString());
    ParseCommandLine(info, arguments);
}
