// Backup and restore between temporary folders: what is copied, what a
// read-only file stops, and that the working folder stays where it was.
#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsBackup : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("qel-backup-" + std::to_string(::getpid()));
        Work = m_root / "work";
        Backup = m_root / "backup";
        fs::create_directories(Work);
        fs::create_directories(Backup);
        qel::SetWorkingFolder(CString(Work.c_str()));
        Folder = qel::GetWorkingFolder();
        Cwd = fs::current_path();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::SetWorkingFolder(nullptr);
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add);
        for (const auto& entry : fs::recursive_directory_iterator(m_root))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_root);
    }
    CString Box()
    {
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        return boxes.size() == 1 ? boxes[0].text : CString(_T("(no single box)"));
    }

    // Neither the program's working folder nor the process's moves.
    void ExpectFoldersUnchanged()
    {
        EXPECT_EQ(qel::GetWorkingFolder(), Folder);
        EXPECT_EQ(fs::current_path(), Cwd);
    }

    CGlobal Global;
    fs::path Work, Backup, Cwd;
    CString Folder;

private:
    fs::path m_root;
};

TEST_F(SettingsBackup, AnEmptyWorkingFolderGivesFourEmptyFolders)
{
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(Global.CreateBackup(CString(Backup.c_str())));
    EXPECT_EQ(Box(), CString(_T("Backup created successfully!")));
    for (const char* name : {"Charts", "Filters", "Layouts", "Stocks"})
        EXPECT_TRUE(fs::is_directory(Backup / name)) << name;
    ExpectFoldersUnchanged();
}

TEST_F(SettingsBackup, ABackupOverwritesItsOwnNamesAndLeavesTheRest)
{
    Write(Work / "$QelLast.ini", "new");
    Write(Work / "$QelFees.DAT", "fees");
    Write(Work / "notes.doc", "not a settings file");
    Write(Work / "Charts" / "a.chr", "chart");
    Write(Work / "Charts" / "deeper" / "b.chr", "not copied");
    Write(Backup / "$QelLast.ini", "old");
    Write(Backup / "kept.ini", "kept");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(Global.CreateBackup(CString(Backup.c_str())));
    EXPECT_EQ(Read(Backup / "$QelLast.ini"), "new");
    EXPECT_EQ(Read(Backup / "$QelFees.DAT"), "fees") << "patterns match in any case";
    EXPECT_EQ(Read(Backup / "kept.ini"), "kept");
    EXPECT_FALSE(fs::exists(Backup / "notes.doc"));
    EXPECT_EQ(Read(Backup / "Charts" / "a.chr"), "chart");
    EXPECT_FALSE(fs::exists(Backup / "Charts" / "deeper")) << "only the files directly inside";
    EXPECT_EQ(Box(), CString(_T("Backup created successfully!")));
}

TEST_F(SettingsBackup, AReadOnlyIniStopsTheLaterPatternsButNotTheFolders)
{
    Write(Work / "$QelGlobal.ini", "new");
    Write(Work / "$QelFees.dat", "fees");
    Write(Work / "Stocks" / "a.stk", "stock");
    Write(Backup / "$QelGlobal.ini", "old");
    ::chmod((Backup / "$QelGlobal.ini").c_str(), 0444);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(Global.CreateBackup(CString(Backup.c_str())));
    EXPECT_EQ(Read(Backup / "$QelGlobal.ini"), "old");
    EXPECT_FALSE(fs::exists(Backup / "$QelFees.dat"));
    EXPECT_EQ(Read(Backup / "Stocks" / "a.stk"), "stock");
    EXPECT_EQ(Box().Left(49), CString(_T("Backup was unable to copy some or all of the file")));
}

TEST_F(SettingsBackup, ARestoreMakesMissingFoldersAndClearsSaveOnExit)
{
    Write(Backup / "$QelLast.ini", "restored");
    Write(Backup / "Layouts" / "Desk.lyt", "desk");
    Write(Work / "$QelLast.ini", "current");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(Global.SaveOnExit);
    EXPECT_TRUE(Global.RestoreBackup(CString(Backup.c_str())));
    EXPECT_EQ(Read(Work / "$QelLast.ini"), "restored");
    EXPECT_EQ(Read(Work / "Layouts" / "Desk.lyt"), "desk");
    EXPECT_TRUE(fs::is_directory(Work / "Stocks"));
    EXPECT_FALSE(Global.SaveOnExit) << "the exit would write the old window state over it";
    EXPECT_EQ(Box(), CString(_T("Backup restored successfully!\n\n"
                                "The restored settings take effect the next time the program starts.")));
    ExpectFoldersUnchanged();
}

} // namespace
