// What the benchmarks over a whole program share: the offscreen platform, a
// working folder of the benchmark's own and the program object, then its
// main window.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace qel::bench {

// The toolkit on the offscreen platform, the working folder
// "qel-<tag>-bench-<pid>" in the temporary folder, and a program object
// whose window state file is ".\$QelLast.ini".
inline std::unique_ptr<CGlobal> StartProgram(const char* tag)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qel::gui::EnsureToolkit();
    const auto folder =
        std::filesystem::temp_directory_path() / ("qel-" + std::string(tag) + "-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    qel::SetWorkingFolder(CString(folder.c_str()));
    auto global = std::make_unique<CGlobal>();
    global->LastStateIni = _T(".\\$QelLast.ini");
    return global;
}

// The program's main window (it lives to the end of the program).
inline CMainFrame* OpenMainWindow(CGlobal& global)
{
    auto* main = new CMainFrame(global);
    main->CreateMainWindow(_T("Manager"));
    return main;
}

} // namespace qel::bench
