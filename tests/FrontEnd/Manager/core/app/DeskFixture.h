// A desk of its own for tests of the main frame and its windows: a temporary
// working folder with the last-state file, the main window, and the
// stand-in templates of every window kind, all gone at the end.
#pragma once

#include "ServicesFixture.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinCtrl.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class DeskTest : public ServicesTest {
protected:
    // `name` names the desk's folder and the test's application object.
    explicit DeskTest(const char* name) : m_name(name), m_app(CString(name)) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        Folder = std::filesystem::temp_directory_path() / ("qel-" + m_name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        // The files the program names relative to its working folder (the
        // values file, the layouts) are the desk's too.
        m_previousFolder = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(Folder.c_str()));
        Global.LastStateIni = CString((Folder / "$QelLast.ini").c_str());
        Main = new CMainFrame(Global);
        ASSERT_TRUE(Main->CreateMainWindow(_T("Manager")));
        RegisterStandInTemplates(m_app, Global);
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
        ServicesTest::TearDown();
        Main->DestroyWindow();
        delete Main;
        qel::gui::ReleaseDocTemplates(&m_app);
        Global.WindowTemplates.clear();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        qel::SetWorkingFolder(m_previousFolder);
        std::filesystem::remove_all(Folder);
    }

    CString Path(const char* name) const { return CString((Folder / name).c_str()); }
    // A file of the desk, byte for byte.
    std::string Bytes(const char* name) const
    {
        std::ifstream in(Folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    CMainFrame* Main = nullptr;
    std::filesystem::path Folder;

private:
    std::string m_name;
    CWinApp m_app;
    CString m_previousFolder;
};
