// CBaseCmdLineInfo: the switches common to every window program of the
// system, which each program's own parser derives from: the trader ids, the
// server or local hub to connect to, the application id to identify with,
// and the account, symbol, side and link group to open with.
//
// A switch is recognised by its start without regard to case, whether or
// not it was written with '/' or '-'; what follows the switch's text is its
// argument ("Pid:jsmith"). Switches without a colon match any parameter
// they begin ("NoQuotes" is "NoQuote"). Anything else goes to the class
// library's parser.
#pragma once

#include "Platform/Core/CommandLineInfo.h"
#include "Platform/Core/String.h"

class CBaseCmdLineInfo : public CCommandLineInfo {
    DECLARE_DYNAMIC(CBaseCmdLineInfo)
public:
    CBaseCmdLineInfo() = default;
    ~CBaseCmdLineInfo() override = default;

    void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast) override;

    CString m_strPid;       // upper case
    CString m_strOriginPid; // upper case
    CString m_strServerIP;
    CString m_strAcct;
    CString m_strSym;
    CString m_strSide;
    int m_nServerPort = 0;
    int m_nAppID = 0;
    bool m_bMgr = false;
    bool m_bQuote = true;
    bool m_bStartup = false;
    int m_nGroup = 0;
};
