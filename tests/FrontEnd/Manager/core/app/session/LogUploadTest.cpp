#include "FrontEnd/Manager/core/app/station/LogUpload.h"

#include "FrontEnd/Manager/core/app/session/SessionTestSupport.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/TextEncoding.h"
#include "peers/PeerCa.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Debian's python3 with pyftpdlib and pyOpenSSL, or empty.
std::string FtpsPython()
{
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const std::string probe = std::string(python) + " -c 'import pyftpdlib.handlers, OpenSSL' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0)
            return python;
    }
    return std::string();
}

// The support server: pyftpdlib's FTPS server on 127.0.0.1.
class FtpsServer {
public:
    ~FtpsServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool Start(const std::string& python, const std::string& folder, const CPeerCa& ca, bool untrusted)
    {
        Root = folder + "/ftproot";
        ::mkdir(Root.c_str(), 0700);
        ::mkdir((Root + "/LOGS").c_str(), 0700);
        ::mkdir((Root + "/ProLogs").c_str(), 0700);
        const std::string pem = folder + "/ftps.pem", portFile = folder + "/ftps.port";
        if (!ca.WriteServerPem(pem, untrusted))
            return false;
        const std::string script = std::string(QEL_TESTS_DIR) + "/peers/ftps/ftps_server.py";
        m_pid = ::fork();
        if (m_pid == 0) {
            ::execlp(python.c_str(), python.c_str(), script.c_str(), portFile.c_str(), pem.c_str(), Root.c_str(),
                     "support", "s3cret", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 200 && !Exists(portFile); ++i)
            ::usleep(25000);
        Port = std::atoi(ReadAll(portFile).c_str());
        return Port > 0;
    }
    std::string Root;
    int Port = 0;

private:
    pid_t m_pid = -1;
};

class LogUpload : public ::testing::Test {
protected:
    void SetUp() override
    {
        python = FtpsPython();
        if (python.empty())
            GTEST_SKIP() << "the FTPS test server needs python3 with pyftpdlib and OpenSSL (scripts/deps.sh installs them)";
        CDataSocket::SetCaFile(ca.CaFile().c_str());
        H.Global->CmdLine.m_strPid = L"ABC";
        ASSERT_TRUE(H.Global->OpenLogFile(CString(H.Folder.c_str())));
        H.Global->WriteActivityLog(L"A line of the day");
        std::fflush(H.Global->LogFile);
    }
    void TearDown() override { CDataSocket::SetCaFile(""); }

    void WriteSettings(int port, const wchar_t* folder = L"LOGS", const wchar_t* host = L"127.0.0.1")
    {
        const CString ini = UploadSettingsFile;
        CString text;
        text.Format(L"%d", port);
        WritePrivateProfileString(L"Upload", L"Host", host, ini);
        WritePrivateProfileString(L"Upload", L"Port", text, ini);
        for (const wchar_t* prefix : {L"", L"Branded"}) {
            WritePrivateProfileString(L"Upload", CString(prefix) + L"User", L"support", ini);
            WritePrivateProfileString(L"Upload", CString(prefix) + L"Password", L"s3cret", ini);
            WritePrivateProfileString(L"Upload", CString(prefix) + L"Folder", folder, ini);
        }
        ::chmod((H.Folder + "/$QelUpload.ini").c_str(), 0600);
    }
    // Answers Yes, then runs the loop until the outcome's box; its text.
    CString Upload()
    {
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDYES);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        if (!H.Global->UploadLogFile())
            return L"(not started)";
        std::vector<qel::gui::MessageBoxRecord> boxes;
        H.PumpUntil(
            [&] {
                for (auto& box : qel::gui::TakeMessageBoxRecords())
                    boxes.push_back(box);
                return boxes.size() >= 2;
            },
            30000);
        return boxes.size() >= 2 ? boxes[1].text : CString(L"(no outcome)");
    }
    std::string RemoteFile(const std::string& root, const std::string& folder) const
    {
        return root + "/" + folder + "/" + CStringA(UploadRemoteName(L"ABC", H.Global->Now())).GetString();
    }
    std::string LogPath() const { return qel::ToNativePath(H.Global->LogFilePath); }

    CSessionHarness H;
    CPeerCa ca;
    std::string python;
};

TEST_F(LogUpload, StoresTheLogInTheAccountsFolder)
{
    FtpsServer server;
    ASSERT_TRUE(server.Start(python, H.Folder, ca, false));
    WriteSettings(server.Port);
    EXPECT_EQ(Upload(), L"Log file uploaded.");
    const std::string stored = RemoteFile(server.Root, "LOGS");
    ASSERT_TRUE(Exists(stored)) << stored;
    EXPECT_EQ(ReadAll(stored), ReadAll(LogPath()));
    EXPECT_FALSE(Exists(LogPath() + "_Upload")) << "the copy is removed";
    EXPECT_NE(stored.find("ABC_"), std::string::npos);
}

TEST_F(LogUpload, TheBrandedTitleUsesItsFolder)
{
    FtpsServer server;
    ASSERT_TRUE(server.Start(python, H.Folder, ca, false));
    WriteSettings(server.Port, L"ProLogs");
    WritePrivateProfileString(L"Upload", L"Folder", L"LOGS", UploadSettingsFile);
    H.Global->ProductTitle = L"Norcastle Trader";
    EXPECT_EQ(Upload(), L"Log file uploaded.");
    EXPECT_TRUE(Exists(RemoteFile(server.Root, "ProLogs")));
    EXPECT_FALSE(Exists(RemoteFile(server.Root, "LOGS")));
}

TEST_F(LogUpload, FailuresAreReportedAsFailures)
{
    FtpsServer server;
    ASSERT_TRUE(server.Start(python, H.Folder, ca, false));
    WriteSettings(server.Port, L"Missing");
    EXPECT_EQ(Upload(), L"Log file upload failed.") << "a folder that cannot be entered";
    EXPECT_FALSE(Exists(RemoteFile(server.Root, "Missing")));

    WriteSettings(1); // nothing listens
    EXPECT_EQ(Upload(), L"Log file upload failed.");
    EXPECT_FALSE(Exists(LogPath() + "_Upload")) << "no copy without a connection";

    WriteSettings(server.Port);
    ::chmod((H.Folder + "/$QelUpload.ini").c_str(), 0644);
    H.Global->Settings.UploadHost.Empty();
    EXPECT_EQ(Upload(), L"Log file upload failed.") << "a settings file others may read is not used";
}

TEST_F(LogUpload, AnUntrustedCertificateFails)
{
    FtpsServer server;
    ASSERT_TRUE(server.Start(python, H.Folder, ca, true));
    WriteSettings(server.Port);
    EXPECT_EQ(Upload(), L"Log file upload failed.");
    EXPECT_FALSE(Exists(RemoteFile(server.Root, "LOGS")));
}

TEST_F(LogUpload, NoStartsNothing)
{
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(H.Global->UploadLogFile());
    EXPECT_FALSE(H.Global->UploadThread.joinable());
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Upload log file?");
    EXPECT_EQ(boxes[0].caption, L"Upload Confirmation");
}

TEST(LogUploadNames, TheTraderIdCannotLeaveTheFolder)
{
    const __time64_t now = _time64(nullptr);
    const CString name = UploadRemoteName(L"../A B/C", now);
    EXPECT_EQ(name.Left(4), L"ABC_");
    EXPECT_EQ(name.Right(19), L"_$QelLogManager.txt");
    EXPECT_EQ(name.GetLength(), 4 + 8 + 19);
    EXPECT_EQ(name.Find(L'/'), -1);
}

TEST(LogUploadNames, TheCopyMasksPasswordsAndIsPrivate)
{
    char pattern[] = "/tmp/qel-upload-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    const std::string log = folder + "/log.txt", copy = folder + "/log.txt_Upload";
    {
        std::ofstream out(log, std::ios::binary);
        out << std::string("\xFF\xFE", 2)
            << qel::detail::EncodeText(qel::detail::TextEncoding::Utf16Le, CString(L"[10:00:00] Manager password:hunter2 Pid:ABC\n"));
    }
    ASSERT_TRUE(CopyLogForUpload(CString(log.c_str()), CString(copy.c_str())));
    const std::string bytes = ReadAll(copy);
    const CString text = qel::detail::DecodeText(qel::detail::TextEncoding::Utf16Le, std::string_view(bytes).substr(2));
    EXPECT_EQ(text, L"[10:00:00] Manager password:*** Pid:ABC\n");
    struct stat info = {};
    ASSERT_EQ(::stat(copy.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(CopyLogForUpload(CString((folder + "/none").c_str()), CString(copy.c_str())));
    std::system(("rm -rf '" + folder + "'").c_str());
}

} // namespace
