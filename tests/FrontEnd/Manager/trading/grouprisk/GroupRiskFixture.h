// The group risk tests' fixture: a global object with a main window, the
// window's classes installed, master groups made in the cache, and a window
// opened through the opener.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MasterGroup.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace grtest {

// Gives each group risk test a CGlobal, a main window and an empty working folder of its own, and
// takes them down again afterwards. SetUp makes the folder before anything else, because the ini
// and list file paths are relative to it, and then the main window and the window templates that
// Open relies on. Tests fill the cache through Group, open the window through the global opener
// and read the list back through Listed. A derived fixture that overrides SetUp or TearDown has to
// call the one here as well.
class GroupRiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // The process id keeps test programs that run at the same time out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() / ("qel-grisk-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(m_folder.c_str()));
        Global.LastStateIni = _T(".\\$QelLast.ini");
        Global.CmdLine.m_strPid = _T("TR7");
        Main = new CMainFrame(Global);
        ASSERT_TRUE(Main->CreateMainWindow(_T("Manager")));
        InstallGroupRiskWindow();
        RegisterStandInTemplates(m_app, Global);
    }
    void TearDown() override
    {
        // The loop ends because destroying a frame takes it out of Global.Frames, so the head is
        // fetched anew on each pass.
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        Main->DestroyWindow();
        delete Main;
        Main = nullptr;
        qel::gui::ReleaseDocTemplates(&m_app);
        Global.WindowTemplates.clear();
        WindowClassTable().clear();
        qel::SetWorkingFolder(m_previous);
        std::filesystem::remove_all(m_folder);
    }

    // A group of the cache with its limits and figures (its event told to
    // every window).
    CMasterGroup& Group(const wchar_t* name, double buyingPower = 100'000, double maxBpUsed = 0, double balance = 10'000)
    {
        // The event goes out here, before the three figures below are written, so an already open
        // window isn't told of them. The returned reference is to the cache's own object and ends
        // with the group's deletion.
        Global.Cache.SetMasterGroup(name, CStringList(), CMasterGroup::ByAccount, buyingPower, 0, 0, 0);
        CMasterGroup* group = nullptr;
        Global.Cache.m_mapMasterGroups.Lookup(name, group);
        group->MaxBpUsed = maxBpUsed;
        group->BpUsed = maxBpUsed;
        group->Balance = balance;
        return *group;
    }
    CGroupRiskFrame* Open()
    {
        Global.OpenGroupRisk();
        // The newest frame is taken from the tail; a frame of another type gives null, as does an
        // empty list.
        return Global.Frames.IsEmpty() ? nullptr : dynamic_cast<CGroupRiskFrame*>(Global.Frames.GetTail());
    }
    static std::vector<std::wstring> Listed(CGroupRiskView& view)
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < view.GetListCtrl().GetItemCount(); ++i)
            names.push_back(view.GetCellText(view.RowAt(i), 0).Std());
        return names;
    }
    static bool Grab(CWnd& window, const char* name)
    {
        window.ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpFor(100);
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        // "/a/b/tests" with "x.png" becomes "/a/b/x.png". Without a slash, npos + 1 wraps to 0 and
        // the bare name is left.
        folder = folder.substr(0, folder.rfind('/') + 1) + name;
        return qel::gui::GrabWindowToPng(window.GetSafeHwnd(), qel::Utf8ToWide(folder.c_str()));
    }

    CGlobal Global;
    CMainFrame* Main = nullptr;
    std::filesystem::path m_folder; // the working folder

private:
    CWinApp m_app{_T("GroupRisk")};
    CString m_previous;
};

} // namespace grtest
