// The log-manager file: one diagnostic log per user and day in the user's
// data folder, and the activity log lines written to it.
//
// The file is UTF-16 text with a byte-order mark. Its first line is the day
// it was started (MM/DD/YY); the first start on a later day moves it aside
// as the prior log, so one previous day is kept. The folder is the user's
// alone (0700) and so is the file (0600): the lines name servers, accounts
// and the command line.
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Process.h"
#include "Platform/Core/TextEncoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>

namespace {
constexpr LPCTSTR LogFolderName = _T("\\VelmoraDesk");
constexpr LPCTSTR LogFileName = _T("\\$QelLogManager.txt");
constexpr LPCTSTR PriorFileName = _T("\\$QelLogManager_prior.txt");
// The first line is a date; a longer one is not read past this.
constexpr std::size_t FirstLineLimit = 64 * 1024;

std::mutex g_logLock;

CString LocalText(__time64_t time, const char* format)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    char text[129] = {};
    if (localtime_r(&t, &local) == nullptr || std::strftime(text, sizeof text, format, &local) == 0)
        return CString();
    return CString(text);
}

// The first line of a UTF-16 file, without its line end; empty when the
// file has none or cannot be read.
CString ReadFirstLine(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return CString();
    std::string bytes;
    char chunk[4096];
    while (bytes.size() < FirstLineLimit) {
        in.read(chunk, sizeof chunk);
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (bytes.find(std::string_view("\n\0", 2)) != std::string::npos)
            break;
    }
    using namespace qel::detail;
    const std::string_view body = std::string_view(bytes).substr(ByteOrderMark(DetectEncoding(bytes)).size());
    CString text = DecodeText(TextEncoding::Utf16Le, body.substr(0, body.size() & ~std::size_t{1}));
    const int end = text.FindOneOf(_T("\r\n"));
    return end >= 0 ? text.Left(end) : text;
}

// Appends, creating the file for its user alone.
FILE* OpenForAppend(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    FILE* file = ::fdopen(fd, "ab");
    if (file == nullptr)
        ::close(fd);
    return file;
}
} // namespace

CString FormatHhmmss(const CString& text)
{
    CString time;
    if (text.GetLength() == 14)
        time = text.Right(6);
    else if (text.GetLength() == 6)
        time = text;
    else
        return text;
    CString out;
    out.Format(_T("%s:%s:%s"), time.Left(2).GetString(), time.Mid(2, 2).GetString(), time.Mid(4, 2).GetString());
    return out;
}

bool CGlobal::OpenLogFile(LPCTSTR folder)
{
    if (LogFile != nullptr)
        return true;
    // The test-login switch runs without a log: no folder or file is touched.
    if (CmdLine.Tarnwick)
        return false;
    CString dir = folder != nullptr && folder[0] != 0 ? CString(folder) : qel::GetLocalAppDataFolder();
    if (dir.IsEmpty())
        return false;
    if (folder == nullptr || folder[0] == 0)
        dir += LogFolderName;
    const int made = qel::CreateDirectoryTree(dir);
    if (made == ERROR_SUCCESS)
        ::chmod(qel::ToNativePath(dir).c_str(), 0700);
    else if (made != ERROR_ALREADY_EXISTS)
        return false;
    LogFilePath = dir + LogFileName;
    const std::string native = qel::ToNativePath(LogFilePath);
    const CString today = LocalText(Now(), "%Y%m%d");

    // A file started on another day (or whose first line is no date) is
    // kept once as the prior log.
    if (::access(native.c_str(), R_OK) == 0) {
        const CString first = ReadFirstLine(native);
        const CString started(DateDisplayToDateTime(CStringA(first.Right(8)).GetString()).Left(8));
        if (first.GetLength() < 8 || started != today)
            std::rename(native.c_str(), qel::ToNativePath(dir + PriorFileName).c_str());
    }
    LogFile = OpenForAppend(native);
    if (LogFile == nullptr)
        return false;
    if (std::fseek(LogFile, 0, SEEK_END) == 0 && std::ftell(LogFile) == 0)
        std::fwrite("\xFF\xFE", 1, 2, LogFile);
    WriteActivityLog(CString(ToDateDisplay(CStringA(today).GetString())));
    WriteActivityLog(MaskPasswordArguments(GetCommandLine()));
    WriteActivityLog(_T("Version: ") + GetAppVersionText());
    LogSystemInfo();
    return true;
}

void CGlobal::OpenLogManagerFile()
{
    OpenLogFile();
}

void CGlobal::WriteActivityLog(LPCTSTR text)
{
    if (ActivityLogHook)
        ActivityLogHook(text);
    if (LogFile == nullptr)
        return;
    std::lock_guard<std::mutex> lock(g_logLock);
    const __time64_t stamp = Now() + ServerTimeDelta + TimeZoneOffset;
    const CString time = stamp != 0 ? FormatHhmmss(LocalText(stamp, "%Y%m%d") + LocalText(stamp, "%H%M%S")) : CString();
    CString line;
    if (!CmdLine.Label.IsEmpty())
        line.Format(_T("[%s %s] %s\n"), time.GetString(), CmdLine.Label.GetString(), text);
    else
        line.Format(_T("[%s] %s\n"), time.GetString(), text);
    const std::string bytes = qel::detail::EncodeText(qel::detail::TextEncoding::Utf16Le, line);
    std::fwrite(bytes.data(), 1, bytes.size(), LogFile);
    std::fflush(LogFile);
}

void CGlobal::LogSystemInfo()
{
    CString line;
    struct statvfs disk {};
    if (::statvfs(".", &disk) == 0) {
        const long long unit = static_cast<long long>(disk.f_frsize);
        line.Format(_T("Disk: %lld GB (%lld GB free)"), static_cast<long long>(disk.f_blocks) * unit >> 30,
                    static_cast<long long>(disk.f_bfree) * unit >> 30);
        WriteActivityLog(line);
    }
    if (std::ifstream meminfo("/proc/meminfo"); meminfo) {
        std::string key;
        long long kilobytes = 0;
        while (meminfo >> key >> kilobytes) {
            if (key == "MemTotal:") {
                line.Format(_T("RAM: %lld GB"), (kilobytes + (1LL << 19)) >> 20);
                WriteActivityLog(line);
                break;
            }
            meminfo.ignore(256, '\n');
        }
    }
    line.Format(_T("Processors: %d"), static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
    WriteActivityLog(line);
    struct utsname system {};
    if (::uname(&system) == 0) {
        line.Format(_T("OS: %hs %hs, build %hs"), system.sysname, system.release, system.version);
        WriteActivityLog(line);
    }
}
