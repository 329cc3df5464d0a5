// CQelCmdLineInfo: the command line of the main program: the servers, the
// trader's password, the session label and the special modes, over the
// switches every program shares (CBaseCmdLineInfo). Filled once at start-up,
// read-only afterwards.
#pragma once

#include "FrontEnd/Manager/framework/controls/BaseCmdLineInfo.h"

#include <vector>

class CQelCmdLineInfo : public CBaseCmdLineInfo {
public:
    CQelCmdLineInfo() = default;
    ~CQelCmdLineInfo() override = default;

    void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast) override;
    // One whole token (its '/' or '-' still on). True when it was the
    // password, which the caller then blanks in the process's argument
    // memory.
    bool ParseToken(const CString& token, bool isLast = false);
    // Every argument after the program name; the indexes of the arguments
    // that held a password go to `secretIndexes`.
    void Parse(int argc, char** argv, std::vector<int>* secretIndexes = nullptr);

    std::vector<CString> QuoteServerIps;
    std::vector<int> QuoteServerPorts;
    CString Password;
    CString Label;
    bool Admin = false;
    bool AxDelay = true;
    bool Multi = false;
    bool OtFiles = false;
    bool ListOe = false;
    bool ExcelQs = false;
    bool SymCode = false;
    bool Encrypt = false;
    bool DirectConnect = false;
    bool AltBanner = false;   // the partner look
    bool Radudide = false;    // the partner banner only
    bool FixCross = true;
    bool Billing = false;
    bool QcsStress = false;
    bool Tarnwick = false;    // the test login
    bool TestMode = false;
    bool UseSsl = true;       // NoSSL clears it; it holds for loopback servers only
    bool UsePid = false;
    bool MoreQuotes = false;

    // Whether the main frame's banner bar shows the partner banner.
    bool PartnerBanner() const { return AltBanner || Radudide; }

private:
    bool m_lastWasPassword = false;
};
