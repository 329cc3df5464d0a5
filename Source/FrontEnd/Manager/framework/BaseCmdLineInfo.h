// CBaseCmdLineInfo: the command-line switches every program of the system
// shares. A program's own parser derives from it, tries its own switches
// first and hands every token it does not know to this one.
//
// A token is "Name:value" or a bare name, behind '/' or '-' for a flag;
// names are compared with the start of the token without regard to case, so
// a longer token that begins with a name counts as that switch.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class CBaseCmdLineInfo {
public:
    CBaseCmdLineInfo() = default;
    CBaseCmdLineInfo(const CBaseCmdLineInfo&) = delete;
    CBaseCmdLineInfo& operator=(const CBaseCmdLineInfo&) = delete;
    virtual ~CBaseCmdLineInfo() = default;

    // One token, without its leading '/' or '-' when `isFlag`.
    virtual void ParseParam(const CString& param, bool isFlag, bool isLast);

    // Whether `token` begins with `name` (case ignored); `rest` is what
    // follows it.
    static bool MatchSwitch(const CString& token, LPCTSTR name, CString& rest);

    CString Pid;
    CString OriginPid;
    CString CsHost;   // the connect server (ServerIP:, or a program's Cs:)
    int CsPort = 0;   // ServerPort:
    CString AppId;
    bool Mgr = false;
    bool Quote = true; // NoQuote clears it
    bool Startup = false;
    CString Acct;
    CString Sym;
    CString Side;
    CString Group;
};
