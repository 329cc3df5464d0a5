// What the trade monitor's benchmarks share: a program on the offscreen
// platform in a folder of its own, the monitor's classes installed, every
// kind's order list complete, and a monitor window opened once the caller
// has filled the cache.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace qel::bench {

struct MonitorBenchWindow {
    explicit MonitorBenchWindow(LPCTSTR name) : App(name)
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        char folder[] = "/tmp/qel-tmbench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        InstallTradeMonitorWindow();
        RegisterStandInTemplates(App, *Global);
        for (char kind : {'E', 'F', 'O', 'X'})
            Global->Cache.OrderListState(kind)[1] = true;
    }
    // Opens the window from the template section; false without one.
    bool Open()
    {
        Global->PendingMonitorSection = _T("SingleMonitor-0");
        Global->OpenTradingMonitor(CString(), CString(), 0);
        Frame = dynamic_cast<CSingleMonitorFrame*>(Global->Frames.IsEmpty() ? nullptr : Global->Frames.GetTail());
        View = Frame != nullptr ? Frame->View() : nullptr;
        return View != nullptr;
    }
    CWinApp App;
    std::unique_ptr<CGlobal> Global;
    CSingleMonitorFrame* Frame = nullptr;
    CSingleMonitorView* View = nullptr;
};

} // namespace qel::bench
