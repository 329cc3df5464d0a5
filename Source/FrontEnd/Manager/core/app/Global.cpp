#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/SystemVersion.h"
#include "FrontEnd/Manager/framework/ProgressWnd.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/protocol/UiLanguage.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/Wnd.h"

CGlobal::CGlobal()
    : LanguageMapOut(LanguageWriteMap()), LanguageMapIn(LanguageReadMap())
{
    StartTime = _time64(nullptr);
    LastStateIni = _T(".\\$QelLast.ini");
    LanguageCode = GetUiLanguage();

    ClearOrderCheckValues();
    PendingSymbols.RemoveAll();
    FailedSymbolTicks.RemoveAll();
    InboundQueue.Clear();

    IsWindows10 = IsWindows10OrLater();
    IsWindows11 = IsWindows11OrLater();
    EditionFlag = true;
}

CGlobal::~CGlobal()
{
    for (CPen& pen : Pens)
        pen.DeleteObject();
    for (CBitmap& bitmap : Bitmaps)
        bitmap.DeleteObject();
    WindowMenu.DestroyMenu();
    for (HICON& icon : Icons) {
        if (icon != nullptr)
            DestroyIcon(icon);
        icon = nullptr;
    }
    for (CDC& dc : MemoryDCs) {
        if (dc.GetSafeHdc() != nullptr)
            dc.DeleteDC();
    }

    delete Font;
    Font = nullptr;
    for (CBrush*& brush : Brushes) {
        delete brush;
        brush = nullptr;
    }
    delete BridgeThread;
    BridgeThread = nullptr;
    delete LayoutProgress;
    LayoutProgress = nullptr;
    delete RegistrationDlg;
    RegistrationDlg = nullptr;
    delete StatsDlg;
    StatsDlg = nullptr;

    if (LogFile != nullptr) {
        std::fclose(LogFile);
        LogFile = nullptr;
    }

    // The workers go before the queue's entries: a worker still running could
    // otherwise queue a message behind the clearing.
    while (!SocketThreads.IsEmpty())
        delete SocketThreads.RemoveHead();
    InboundQueue.Clear();
}

void CGlobal::SetLanguageCode(LPCTSTR code)
{
    LanguageCode = code;
    SetUiLanguage(code);
}

void CGlobal::ClearOrderCheckValues()
{
    for (double& value : OrderCheckValues)
        value = 0;
}

int* CGlobal::KindCounter(int kind)
{
    if (kind < FirstWindowKind || kind > LastWindowKind)
        return nullptr;
    return &KindCounters[kind - FirstWindowKind];
}
