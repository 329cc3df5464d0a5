/*
 * Drives the activity log of CGlobal against a temporary folder and reads back the UTF-16 files it
 * leaves. A test sets the clock through NowFn, opens the log with a header block, writes lines and
 * compares the text of the current file and of the prior one. Starts on the same day share a file,
 * while a start on another day moves the old file aside first. FormatHhmmss is checked on its own
 * at the end.
 */
#include "FrontEnd/Manager/core/app/Global.h"

#include "Platform/Core/Paths.h"
#include "Platform/Core/TextEncoding.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

class ActivityLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/qel-log-XXXXXX";
        Folder = mkdtemp(pattern);
    }
    void TearDown() override
    {
        Global.reset();
        const std::string command = "rm -rf '" + Folder + "'";
        [[maybe_unused]] const int rc = std::system(command.c_str());
    }

    // A start of the program at local time `when`.
    void Start(__time64_t when, LPCTSTR label = _T(""))
    {
        // The new CGlobal is built before the assignment destroys the one from an earlier start,
        // so the two exist side by side for a moment.
        Global = std::make_unique<CGlobal>();
        Global->NowFn = [when] { return when; };
        Global->CmdLine.Label = label;
        // ASSERT_TRUE leaves this helper but not the test that called it.
        ASSERT_TRUE(Global->OpenLogFile(CString(Folder.c_str())));
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A missing file reads as no bytes and gives an empty string too, so PriorText() is empty
        // when nothing was moved aside.
        if (bytes.size() < 2)
            return std::string();
        return CStringA(qel::detail::DecodeText(qel::detail::TextEncoding::Utf16Le, bytes.substr(2))).GetString();
    }
    std::string LogText() const { return Read(Folder + "/$QelLogManager.txt"); }
    std::string PriorText() const { return Read(Folder + "/$QelLogManager_prior.txt"); }
    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    std::string Folder;
    std::unique_ptr<CGlobal> Global;
    const __time64_t Jan5 = CTime(2024, 1, 5, 14, 3, 7).GetTime();
    const __time64_t Jan6 = CTime(2024, 1, 6, 8, 0, 0).GetTime();
};

TEST_F(ActivityLog, WritesTheTimeTheLabelAndTheTextOfEachLine)
{
    Start(Jan5, _T("DESK2"));
    Global->WriteActivityLog(_T("Shutdown"));
    Global->CmdLine.Label.Empty();
    Global->WriteActivityLog(_T("Shutdown"));
    Global->WriteActivityLog(_T("ends in a line feed\n"));
    const std::string text = LogText();
    // rfind with position 0 can match at the start alone, so a result of 0 means the text begins
    // with this line.
    EXPECT_EQ(text.rfind("[14:03:07 DESK2] 01/05/24\n", 0), 0u);
    EXPECT_NE(text.find("\n[14:03:07 DESK2] Shutdown\n[14:03:07] Shutdown\n"), std::string::npos);
    EXPECT_NE(text.find("[14:03:07] ends in a line feed\n\n"), std::string::npos);
    EXPECT_NE(text.find("] Version: 1.0.0.0 64-bit\n"), std::string::npos);
    // The machine follows the version: disk, memory, processors, system.
    const size_t version = text.find("] Version: "), disk = text.find("] Disk: "), ram = text.find("] RAM: "),
                 cpus = text.find("] Processors: "), os = text.find("] OS: Linux ");
    ASSERT_NE(disk, std::string::npos);
    ASSERT_NE(ram, std::string::npos);
    ASSERT_NE(cpus, std::string::npos);
    ASSERT_NE(os, std::string::npos);
    EXPECT_TRUE(version < disk && disk < ram && ram < cpus && cpus < os);
    EXPECT_NE(text.find(" GB free)\n", disk), std::string::npos);

    // The server's clock and the zone shift move the stamp.
    Global->ServerTimeDelta = 60;
    // 14:03:07 plus 60 seconds plus 3600 seconds is 15:04:07.
    Global->TimeZoneOffset = 3600;
    Global->WriteActivityLog(_T("later"));
    EXPECT_NE(LogText().find("[15:04:07] later\n"), std::string::npos);

    struct stat info {};
    ASSERT_EQ(::stat((Folder + "/$QelLogManager.txt").c_str(), &info), 0);
    // The mask drops the file type bits; what remains is read and write for the owner and nothing
    // for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ActivityLog, KeepsOneFileADayAndMovesTheOldDayAside)
{
    Start(Jan5);
    Global->WriteActivityLog(_T("first run"));
    // Ten minutes later is still the same day: the file is appended to, with a second header
    // block.
    Start(Jan5 + 600);
    Global->WriteActivityLog(_T("second run"));
    std::string text = LogText();
    EXPECT_EQ(Count(text, "] 01/05/24\n"), 2);
    EXPECT_EQ(text.rfind("[14:03:07] 01/05/24\n", 0), 0u); // the first line stays
    EXPECT_NE(text.find("second run"), std::string::npos);
    EXPECT_TRUE(PriorText().empty());

    Start(Jan6);
    EXPECT_NE(PriorText().find("second run"), std::string::npos);
    text = LogText();
    EXPECT_EQ(text.rfind("[08:00:00] 01/06/24\n", 0), 0u);
    EXPECT_EQ(text.find("first run"), std::string::npos);
}

TEST_F(ActivityLog, MovesAFileWithAnEmptyFirstLineAside)
{
    {
        std::ofstream file(Folder + "/$QelLogManager.txt", std::ios::binary);
        // The length is given because the text holds zero bytes: a byte order mark, a line feed
        // and an x, two bytes each. The first line is empty, so it carries no date to compare with
        // the current day.
        file.write("\xFF\xFE\n\0x\0", 6);
    }
    Start(Jan5);
    EXPECT_EQ(PriorText(), "\nx");
    EXPECT_EQ(LogText().rfind("[14:03:07] 01/05/24\n", 0), 0u);
}

TEST_F(ActivityLog, OpensNoFileUnderTheTestLoginSwitch)
{
    Global = std::make_unique<CGlobal>();
    Global->CmdLine.Tarnwick = true;
    const std::string folder = Folder + "/never";
    EXPECT_FALSE(Global->OpenLogFile(CString(folder.c_str())));
    // Writing without an open log has to do nothing.
    Global->WriteActivityLog(_T("nothing"));
    struct stat info {};
    EXPECT_NE(::stat(folder.c_str(), &info), 0);
}

TEST_F(ActivityLog, TheStartUpOpensTheFileInTheUsersDataFolder)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", Folder.c_str(), 1);
    const std::string path = Folder + "/VelmoraDesk/$QelLogManager.txt";
    for (int start = 0; start < 2; ++start) { // the second finds the folder there already
        Global = std::make_unique<CGlobal>();
        Global->NowFn = [this] { return Jan5; };
        Global->OpenLogManagerFile();
        EXPECT_NE(Global->LogFile, nullptr);
        EXPECT_EQ(qel::ToNativePath(Global->LogFilePath), path);
    }
    Global.reset();
    if (saved != nullptr)
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Count(Read(path), "01/05/24"), 2) << "one file, two header blocks";
    EXPECT_EQ(Read(path).rfind("[14:03:07] 01/05/24\n", 0), 0u) << "the first line is the day the file started";
}

TEST(FormatHhmmss, TakesTheTimeOfADateTimeOrATime)
{
    EXPECT_EQ(FormatHhmmss(L"20240105093000"), CString(L"09:30:00"));
    EXPECT_EQ(FormatHhmmss(L"093000"), CString(L"09:30:00"));
    // Five digits fit neither the 14-digit nor the 6-digit form, so the text comes back unchanged.
    EXPECT_EQ(FormatHhmmss(L"93000"), CString(L"93000"));
}

} // namespace
