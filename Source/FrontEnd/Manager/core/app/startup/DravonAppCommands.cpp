// The application's own commands: the framework's standard file handlers.
// The main window routes to the application what neither its view nor it
// handles.
#include "FrontEnd/Manager/core/app/startup/DravonApp.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/MessageMap.h"

BEGIN_MESSAGE_MAP(CDravonApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()
