// Log conversion: the lines under a set time zone, the output name, the
// file, and the password setting that guards the command.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/station/LogConversion.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/login/PasswordDlg.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Five hours west of UTC, no daylight saving.
class LogConversion : public ::testing::Test {
protected:
    // The conversion prints local times, so the zone is pinned to make the expected hours the same
    // on any machine. The old TZ value is saved first, and tzset makes the C library take up the
    // change.
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        m_zone = zone != nullptr ? zone : "";
        // Tells an unset TZ from an empty one, so that TearDown can restore either.
        m_hadZone = zone != nullptr;
        ::setenv("TZ", "EST5", 1);
        ::tzset();
        m_folder = fs::temp_directory_path() / ("qel-logconv-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        // The password setting is kept in .\$QelGlobal.ini; with this working folder the file
        // lands in the temporary folder, and a test starts without a password.
        qel::SetWorkingFolder(CString(m_folder.c_str()));
        // Message boxes recorded by earlier tests are dropped, so the counts below start from
        // zero.
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        if (m_hadZone)
            ::setenv("TZ", m_zone.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        qel::SetWorkingFolder(nullptr);
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        fs::remove_all(m_folder);
    }
    CString In(const char* name) const { return CString((m_folder / name).c_str()); }
    // The setting for `password` as the script writes it.
    static CString Setting(const char* password, int iterations = 1000)
    {
        // A fixed salt makes the setting reproducible. The result has four fields parted by $: the
        // scheme name, the iteration count, 32 hex digits of salt (01, 02 up to 10) and 64 hex
        // digits of hash. Count and salt are part of the text, so a check can derive the same hash
        // from the typed password.
        const unsigned char salt[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        unsigned char hash[32];
        PKCS5_PBKDF2_HMAC(password, static_cast<int>(strlen(password)), salt, sizeof salt, iterations, EVP_sha256(),
                          sizeof hash, hash);
        CString value;
        value.Format(_T("pbkdf2-sha256$%d$"), iterations);
        for (unsigned char b : salt)
            value.AppendFormat(_T("%02x"), b);
        value += _T("$");
        for (unsigned char b : hash)
            value.AppendFormat(_T("%02x"), b);
        return value;
    }

    CGlobal Global;
    fs::path m_folder;

private:
    std::string m_zone;
    bool m_hadZone = false;
};

TEST_F(LogConversion, ConvertsEachLineToTimeNameAndText)
{
    struct Case { const wchar_t* line; const wchar_t* want; };
    const Case cases[] = {
        {L"0,1,started", L",START_UP,started"},
        {L"3600,116,gateway", L"20:00:00,NYSE_NOT_TIME_YET,gateway"},
        {L"3600,117,x", L"20:00:00,???,x"},
        {L"86399,203,a,b, c", L"18:59:59,AMEX_MKT_NOT_OPEN,a,b, c"},
        {L"hello", L",???,"},
        {L"-5,2,before 1970", L",SHUT_DOWN,before 1970"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertLogLine(c.line), CString(c.want)) << CStringA(c.line).GetString();
}

TEST_F(LogConversion, TheOutputNameNeverIsTheInput)
{
    struct Case { const wchar_t* path; const wchar_t* want; };
    // A final .txt in either case is replaced by _con.txt; another ending keeps its name and gets
    // _con.txt added. A .txt elsewhere in the path is left alone.
    const Case cases[] = {
        {L"C:\\logs\\gw.txt", L"C:\\logs\\gw_con.txt"},
        {L"gw.TXT", L"gw_con.txt"},
        {L"my.txt.files\\gw.txt", L"my.txt.files\\gw_con.txt"},
        {L"gw.log", L"gw.log_con.txt"},
        {L"gw.txt.bak", L"gw.txt.bak_con.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertedLogName(c.path), CString(c.want)) << CStringA(c.path).GetString();
}

TEST_F(LogConversion, AFileLosesItsBlankLinesAndLeadingBlanks)
{
    ASSERT_TRUE(WriteUnicodeTextFile(In("gw.txt"), _T("0,1,started\n\n\n   3600,3,tick\n\t0,999,end\n")));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Global.ConvertLogFile(In("gw.txt"));
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(In("gw_con.txt"), lines));
    EXPECT_EQ(lines, (std::vector<CString>{_T(",START_UP,started"), _T("20:00:00,5S_TIMER,tick"), _T(",???,end")}));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("The name of the converted file is ") + In("gw_con.txt"));
    EXPECT_EQ(boxes[0].caption, CString(_T("Conversion Complete")));
}

TEST_F(LogConversion, ThePasswordIsASaltedHashAndWithoutItTheCommandIsOff)
{
    EXPECT_FALSE(IsLogConversionEnabled());
    EXPECT_FALSE(Global.CheckLogConversionPassword(_T(""))) << "no built-in password";
    WritePrivateProfileString(_T("General"), _T("LogConversionPassword"), Setting("tide"), _T(".\\$QelGlobal.ini"));
    EXPECT_TRUE(IsLogConversionEnabled());
    EXPECT_TRUE(Global.CheckLogConversionPassword(_T("tide")));
    EXPECT_FALSE(Global.CheckLogConversionPassword(_T("Tide")));
    EXPECT_FALSE(Global.CheckLogConversionPassword(_T("tide ")));
    // The password as plain text must not match itself, since the value lacks the pbkdf2-sha256
    // form.
    WritePrivateProfileString(_T("General"), _T("LogConversionPassword"), _T("tide"), _T(".\\$QelGlobal.ini"));
    EXPECT_FALSE(Global.CheckLogConversionPassword(_T("tide"))) << "a plain value is no hash";
}

TEST_F(LogConversion, AWrongPasswordOpensNoFileDialog)
{
    qel::gui::EnsureToolkit();
    auto* main = new CMainFrame(Global);
    ASSERT_TRUE(main->CreateMainWindow(_T("Manager")));
    WritePrivateProfileString(_T("General"), _T("LogConversionPassword"), Setting("tide"), _T(".\\$QelGlobal.ini"));
    // The hook captures this variable by reference, so changing it later changes what the same
    // hook types.
    const wchar_t* typed = L"wrong";
    Global.ModalDialogHook = [&typed](CDialog* dialog) {
        static_cast<CPasswordDlg*>(dialog)->Password = typed;
        return INT_PTR(IDOK);
    };
    int asked = 0;
    // The path goes both ways: it arrives holding the default extension and leaves with the chosen
    // file.
    main->FileDialogHook = [&](bool open, UINT filterId, CString& path) {
        ++asked;
        EXPECT_TRUE(open);
        EXPECT_EQ(path, CString(_T(".txt")));
        path = In("none.txt");
        return true;
    };
    EXPECT_EQ(main->MenuCommandState(33237), 1);
    main->RunMenuCommand(33237);
    // A wrong password ends the command silently, with neither a file dialog nor a message box.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    typed = L"tide";
    main->RunMenuCommand(33237);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(fs::exists(m_folder / "none_con.txt")) << "a missing file converts nothing";
    // The window is destroyed first, then the frame object, which belongs to the test.
    main->DestroyWindow();
    delete main;
}

} // namespace
