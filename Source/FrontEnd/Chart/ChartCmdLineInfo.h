// The chart program's command line: its own switches, tested before the
// shared ones of CBaseCmdLineInfo (trader ids, hub address, window number,
// first symbol). Switch names match by case-insensitive prefix, with or
// without the leading '/' or '-'.
#pragma once

#include "FrontEnd/Manager/framework/controls/BaseCmdLineInfo.h"

namespace qel::chart {

// (In a namespace of its own: Manager's parser has the same name.)
class CQelCmdLineInfo : public CBaseCmdLineInfo {
    DECLARE_DYNAMIC(CQelCmdLineInfo)
public:
    void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast) override;

    CString m_strQuoteServerIP;
    int m_nQuoteServerPort = 0;
    bool m_bDde = false;
    bool m_bAdmin = false;
    CString m_strLabel;
    bool m_bDemo = false;
    bool m_bDelay = false;
    CString m_strLang;
    CString m_strCode;
};

// The language module a "Lang:" value names: exact, case-sensitive.
CString LanguageModuleName(const CString& lang);

} // namespace qel::chart
