// CCommandLineInfo: the class library's command-line parser base, and the
// parse that feeds it one argument at a time.
//
// ParseCommandLine hands every argument to ParseParam: a leading '/' or '-'
// is removed and marks the argument as a flag. The base knows the class
// library's few switches and takes the first plain argument as a file to
// open; every other parameter is kept, as given, in m_strUnknown, so that a
// program (or a test) can tell what no parser took. Derived parsers test
// their own switches first and pass the rest to the base.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <vector>

class CCommandLineInfo : public CObject {
    DECLARE_DYNAMIC(CCommandLineInfo)
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    // One parameter; `bFlag` when it was written with '/' or '-' (removed).
    virtual void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    // Parameters that no parser took, in order, flags without their mark.
    CStringArray m_strUnknown;
};

// Parses the arguments after the program's name.
void ParseCommandLine(CCommandLineInfo& info, const std::vector<CString>& arguments);
// Parses argv[1] to argv[argc - 1] (UTF-8).
void ParseCommandLine(CCommandLineInfo& info, int argc, char** argv);
