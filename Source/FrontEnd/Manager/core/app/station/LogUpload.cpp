#include "FrontEnd/Manager/core/app/station/LogUpload.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/FtpsClient.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Core/TextEncoding.h"
#include "Platform/Core/WindowMessage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int UploadTimeoutMs = 20000;

// What the worker needs, copied on the user-interface thread.
struct UploadJob {
    CStringA Host;
    int Port = 21;
    CStringA User;
    CStringA Password;
    CStringA Folder;
    CStringA CaFile;
    CString LogPath;
    CString RemoteName;
    HWND NotifyWindow = nullptr;
};

// The worker: true when the put succeeded.
bool LogUploadThread(const UploadJob& job)
{
    CFtpsSession session;
    // The copy is made only once the connection stands.
    if (!session.Connect(job.Host, job.Port, job.User, job.Password, job.CaFile, UploadTimeoutMs))
        return false;
    const CString copy = job.LogPath + _T("_Upload");
    bool ok = CopyLogForUpload(job.LogPath, copy) && session.ChangeFolder(job.Folder)
              && session.Put(qel::ToNativePath(copy).c_str(), CStringA(job.RemoteName));
    session.Quit();
    ::unlink(qel::ToNativePath(copy).c_str());
    return ok;
}

} // namespace

CString UploadRemoteName(const CString& traderId, __time64_t now)
{
    CString name;
    for (int i = 0; i < traderId.GetLength(); ++i) {
        const wchar_t c = traderId[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            name.AppendChar(c);
    }
    std::tm local = {};
    const time_t t = static_cast<time_t>(now);
    localtime_r(&t, &local);
    CString date;
    date.Format(_T("%04d%02d%02d"), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return name + _T("_") + date + _T("_$QelLogManager.txt");
}

bool CopyLogForUpload(const CString& log, const CString& copy)
{
    FILE* in = std::fopen(qel::ToNativePath(log).c_str(), "rb");
    if (!in)
        return false;
    std::string text;
    char chunk[16384];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        text.append(chunk, n);
    std::fclose(in);
    // The log masks the command line's password; a value written in any
    // other line is masked here too, so that no password leaves the machine.
    using namespace qel::detail;
    const TextEncoding encoding = DetectEncoding(text);
    const std::size_t mark = ByteOrderMark(encoding).size();
    CString wide = DecodeText(encoding, std::string_view(text).substr(std::min(mark, text.size())));
    CString lower = wide;
    lower.MakeLower();
    for (int at = lower.Find(_T("password:")); at >= 0; at = lower.Find(_T("password:"), at + 1)) {
        const int from = at + 9;
        int to = from;
        while (to < wide.GetLength() && wide[to] != ' ' && wide[to] != '\r' && wide[to] != '\n')
            ++to;
        wide = wide.Left(from) + _T("***") + wide.Mid(to);
        lower = lower.Left(from) + _T("***") + lower.Mid(to);
    }
    text = std::string(ByteOrderMark(encoding)) + EncodeText(encoding, wide);
    const std::string native = qel::ToNativePath(copy);
    ::unlink(native.c_str());
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    return ::close(fd) == 0 && ok;
}

void CSettings::LoadUploadSettings(LPCTSTR file)
{
    struct stat info = {};
    const std::string native = qel::ToNativePath(file);
    // Passwords: a file that others may read is not used.
    if (::stat(native.c_str(), &info) != 0 || (info.st_mode & 077) != 0)
        return;
    auto text = [file](LPCTSTR key, const CString& fallback) {
        return GetPrivateProfileString(_T("Upload"), key, fallback, file);
    };
    UploadHost = text(_T("Host"), UploadHost);
    UploadPort = static_cast<int>(GetPrivateProfileInt(_T("Upload"), _T("Port"), UploadPort, file));
    UploadUser = text(_T("User"), UploadUser);
    UploadPassword = text(_T("Password"), UploadPassword);
    UploadFolder = text(_T("Folder"), UploadFolder);
    BrandedUploadUser = text(_T("BrandedUser"), BrandedUploadUser);
    BrandedUploadPassword = text(_T("BrandedPassword"), BrandedUploadPassword);
    BrandedUploadFolder = text(_T("BrandedFolder"), BrandedUploadFolder);
}

bool CGlobal::UploadLogFile()
{
    CWnd* owner = static_cast<CWnd*>(MainFrame);
    if (ShowAppMessageBox(owner, _T("Upload log file?"), _T("Upload Confirmation"), MB_ICONQUESTION | MB_YESNO) != IDYES)
        return false;
    if (UploadRunning)
        return false;
    StopLogUpload();
    Settings.LoadUploadSettings(UploadSettingsFile);
    const bool branded = ProductTitle.Find(_T("Norcastle")) >= 0;
    auto job = std::make_shared<UploadJob>();
    job->Host = CStringA(Settings.UploadHost);
    job->Port = Settings.UploadPort;
    job->User = CStringA(branded ? Settings.BrandedUploadUser : Settings.UploadUser);
    job->Password = CStringA(branded ? Settings.BrandedUploadPassword : Settings.UploadPassword);
    job->Folder = CStringA(branded ? Settings.BrandedUploadFolder : Settings.UploadFolder);
    job->CaFile = CDataSocket::GetCaFile();
    job->LogPath = LogFilePath;
    job->RemoteName = UploadRemoteName(CmdLine.m_strPid, Now());
    job->NotifyWindow = MainWnd;
    UploadRunning = true;
    UploadThread = std::thread([this, job] {
        const bool ok = LogUploadThread(*job);
        SecureWipe(job->Password);
        UploadRunning = false;
        if (job->NotifyWindow)
            qel::PostWindowMessage(job->NotifyWindow, WM_LOG_UPLOAD_DONE, ok ? 1 : 0, 0);
    });
    return true;
}

void CGlobal::StopLogUpload()
{
    if (UploadThread.joinable())
        UploadThread.join();
}

void CGlobal::ShowLogUploadResult(bool uploaded)
{
    StopLogUpload();
    ShowAppMessageBox(static_cast<CWnd*>(MainFrame), uploaded ? _T("Log file uploaded.") : _T("Log file upload failed."),
                      ProductTitle, uploaded ? MB_ICONINFORMATION : MB_ICONWARNING);
}
