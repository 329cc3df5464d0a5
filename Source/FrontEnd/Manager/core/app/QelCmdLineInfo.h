// The parsed command line of the program.
//
// Tokens are "Name:value" switches or bare switch names, optionally behind
// '/' or '-', compared by their start without regard to case. The switches
// parsed are those that the login reads.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <vector>

class CQelCmdLineInfo {
public:
    CQelCmdLineInfo() = default;
    CQelCmdLineInfo(const CQelCmdLineInfo&) = delete;
    CQelCmdLineInfo& operator=(const CQelCmdLineInfo&) = delete;

    // One token of the command line. True when it was the password, which
    // the caller then blanks in the process's argument memory.
    bool ParseParam(const CString& token);
    // Every argument after the program name; the indexes of the arguments
    // that held a password go to `secretIndexes`.
    void Parse(int argc, char** argv, std::vector<int>* secretIndexes = nullptr);

    CString Pid;
    CString OriginPid;
    CString Password;
    CString CsHost;
    int CsPort = 0;
    std::vector<CString> QuoteServerIps;
    std::vector<int> QuoteServerPorts;
    bool DirectConnect = false;
    bool UseSsl = true;
    bool UsePid = false;
    bool Tarnwick = false;
    bool AltBanner = false;
};
