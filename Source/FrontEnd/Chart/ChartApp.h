// CQELChartApp: the chart program's application object. Its start builds
// the one document, the main frame and the view through a single-document
// template, shows the window and connects to Manager's hub.
#pragma once

#include "FrontEnd/Chart/ChartCmdLineInfo.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/WinApp.h"

class CQELChartDoc : public CDocument {
    DECLARE_DYNCREATE(CQELChartDoc)
public:
    BOOL OnNewDocument() override { return CDocument::OnNewDocument(); }
};

class CQELChartApp : public CWinApp {
public:
    CQELChartApp() : CWinApp(nullptr) {}
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL IsIdleMessage(MSG* pMsg) override;
    BOOL SaveAllModified();

protected:
    afx_msg void OnAppAbout();
    DECLARE_MESSAGE_MAP()
};

// The start's values, read everywhere after it.
qel::chart::CQelCmdLineInfo& ChartCommandLine();
bool ChartFirstInstance();
bool ChartMultiMode();

// Creates the named mutex "VelmoraTrader-Chart": true when no other chart
// program holds it.
bool TakeInstanceMutex();
// Steps 2 to 6 of the start, apart from the window: the multi flag, the
// named mutex "VelmoraTrader-Chart", the command line (argv[1] on), the
// symbol's "-" to blanks and the language module. False only when nothing
// can start.
bool PrepareChartStart(const std::vector<CString>& arguments);
