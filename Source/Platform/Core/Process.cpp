#include "Platform/Core/Process.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/SecureWipe.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <unistd.h>

extern char** environ;

#ifndef ERROR_BAD_EXE_FORMAT
#define ERROR_BAD_EXE_FORMAT 193L
#endif

namespace {

// ---------------------------------------------------------------------------
// The arguments at start-up, taken before main can change them (a password
// blanked with BlankArgument is still in GetCommandLine). The C library
// hands argc and argv to the functions of .init_array.

std::vector<std::string>* g_startArguments = nullptr;

void CaptureArguments(int argc, char** argv, char**)
{
    if (argc <= 0 || !argv)
        return;
    try {
        g_startArguments = new std::vector<std::string>(argv, argv + argc);
    } catch (const std::bad_alloc&) {
        g_startArguments = nullptr;
    }
}

[[gnu::used, gnu::section(".init_array")]] void (*g_captureArguments)(int, char**, char**) = CaptureArguments;

std::vector<std::string> StartArguments()
{
    if (g_startArguments)
        return *g_startArguments;
    // Not captured (a loader that passes nothing): the kernel's copy.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    for (std::size_t pos = 0; pos < all.size();) {
        const std::size_t end = all.find('\0', pos);
        args.push_back(all.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    SecureWipe(all);
    return args;
}

// ---------------------------------------------------------------------------
// Finding the program

std::string Utf8(const CString& s)
{
    return qel::WideToUtf8(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string ModuleFolder()
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    std::string path(buf, static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string CurrentFolder()
{
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

// The file to run for a program name; empty when there is none.
std::string FindProgram(std::string name)
{
    if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".exe") == 0)
        name.resize(name.size() - 4);
    if (name.find('/') != std::string::npos) {
        if (name[0] != '/')
            name = CurrentFolder() + "/" + name;
        return IsExecutableFile(name) ? name : std::string();
    }
    const std::string module = ModuleFolder();
    if (!module.empty() && IsExecutableFile(module + "/" + name))
        return module + "/" + name;
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t pos = 0; pos <= folders.size();) {
        std::size_t end = folders.find(':', pos);
        if (end == std::string::npos)
            end = folders.size();
        // An empty entry would mean the working folder, which is not part of
        // the search.
        if (end > pos) {
            const std::string candidate = folders.substr(pos, end - pos) + "/" + name;
            if (IsExecutableFile(candidate))
                return candidate;
        }
        pos = end + 1;
    }
    return {};
}

// ---------------------------------------------------------------------------
// Reaping

// Children whose reaper could not be started; collected at the next start.
std::mutex g_unreapedMutex;
std::vector<pid_t> g_unreaped;

void CollectUnreaped()
{
    std::lock_guard<std::mutex> lock(g_unreapedMutex);
    for (auto it = g_unreaped.begin(); it != g_unreaped.end();) {
        if (waitpid(*it, nullptr, WNOHANG) != 0)
            it = g_unreaped.erase(it);
        else
            ++it;
    }
}

void Reap(pid_t pid)
{
    try {
        std::thread([pid] {
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::exception&) {
        std::lock_guard<std::mutex> lock(g_unreapedMutex);
        g_unreaped.push_back(pid);
    }
}

// What a failed start reports: the exec and chdir errors a start can meet.
DWORD StartError(int error)
{
    switch (error) {
    case ENOEXEC:
    case ELIBBAD: return ERROR_BAD_EXE_FORMAT;
    case EAGAIN:
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return qel::ErrnoToWinError(error);
    }
}

bool IsSpaceOrTab(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

} // namespace

namespace {

// Starts `program` (a found path; empty: not found) with the arguments as
// they are, the caller's environment plus `extraEnvironment`, in
// `workingFolder` (the caller's when null or empty).
DWORD Spawn(const std::string& program, const std::vector<CString>& args, LPCTSTR workingFolder,
            const ProgramEnvironment& extraEnvironment)
{
    std::vector<std::string> environment;
    for (char** e = environ; e && *e; ++e)
        environment.emplace_back(*e);
    for (const auto& [wideName, wideValue] : extraEnvironment) {
        const std::string name = Utf8(wideName);
        if (name.empty() || name.find('=') != std::string::npos) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        const std::string prefix = name + "=";
        std::erase_if(environment, [&](const std::string& v) { return v.compare(0, prefix.size(), prefix) == 0; });
        environment.push_back(prefix + Utf8(wideValue));
    }

    std::string folder;
    if (workingFolder && *workingFolder) {
        folder = qel::WideToUtf8(workingFolder);
        struct stat st {};
        if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_DIRECTORY);
            return 0;
        }
    }

    if (program.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }

    // The program sees its name as the command line gave it, as on Windows.
    std::vector<std::string> argStrings;
    for (const CString& a : args)
        argStrings.push_back(Utf8(a));
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Sockets and files of this process (the hub's listening socket among
    // them) must not live on in the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        SetLastError(StartError(error));
        return 0;
    }
    Reap(pid);
    return static_cast<DWORD>(pid);
}

} // namespace

DWORD StartProgram(LPCTSTR commandLine, LPCTSTR workingFolder, const ProgramEnvironment& extraEnvironment)
{
    CollectUnreaped();

    const std::vector<CString> args = CommandLineToArgv(commandLine);
    if (args[0].IsEmpty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }

    return Spawn(FindProgram(Utf8(args[0])), args, workingFolder, extraEnvironment);
}

std::vector<CString> CommandLineToArgv(LPCTSTR commandLine)
{
    std::vector<CString> args;
    const wchar_t* p = commandLine ? commandLine : L"";
    std::wstring arg;
    bool quoted = false;

    for (; *p && (quoted || !IsSpaceOrTab(*p)); ++p) {
        if (*p == L'"')
            quoted = !quoted;
        else
            arg += *p;
    }
    args.emplace_back(arg);

    for (;;) {
        while (IsSpaceOrTab(*p))
            ++p;
        if (!*p)
            break;
        arg.clear();
        quoted = false;
        while (*p && (quoted || !IsSpaceOrTab(*p))) {
            if (*p == L'\\') {
                std::size_t n = 0;
                for (; *p == L'\\'; ++p)
                    ++n;
                if (*p != L'"') {
                    arg.append(n, L'\\');
                } else {
                    arg.append(n / 2, L'\\');
                    if (n % 2) {
                        arg += L'"';
                        ++p;
                    }
                    // After an even count the quote is handled below.
                }
            } else if (*p == L'"') {
                if (quoted && p[1] == L'"') {
                    arg += L'"';
                    p += 2;
                } else {
                    quoted = !quoted;
                    ++p;
                }
            } else {
                arg += *p++;
            }
        }
        args.emplace_back(arg);
    }
    return args;
}

CString BuildCommandLine(const std::vector<CString>& arguments)
{
    // Room for the longest form, so that a password among the arguments is
    // never left behind in a buffer the line outgrew.
    std::size_t room = 0;
    for (const CString& a : arguments)
        room += 2 * static_cast<std::size_t>(a.GetLength()) + 3;
    std::wstring line;
    line.reserve(room);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& a = arguments[i].Std();
        if (i > 0)
            line += L' ';
        if (i == 0) {
            std::wstring name;
            for (wchar_t c : a)
                if (c != L'"')
                    name += c;
            const bool quote = name.empty() || name.find_first_of(L" \t") != std::wstring::npos;
            line += quote ? L"\"" + name + L"\"" : name;
            continue;
        }
        if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) {
            line += a;
            continue;
        }
        line += L'"';
        std::size_t backslashes = 0;
        for (wchar_t c : a) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            // Backslashes before a quote are doubled and the quote escaped;
            // before anything else they stand as they are.
            line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        line.append(2 * backslashes, L'\\'); // before the closing quote
        line += L'"';
    }
    return CString(std::move(line));
}

namespace {
std::mutex g_commandLineMutex;

CString BuildStartCommandLine()
{
    std::vector<CString> args;
    for (std::string& a : StartArguments()) {
        args.push_back(qel::Utf8ToWide(a.data(), a.size()));
        SecureWipe(a);
    }
    CString line = BuildCommandLine(args);
    for (CString& a : args)
        SecureWipe(a);
    return line;
}

// Built on first use. Its buffer stays where it is for the life of the
// process, since callers keep the pointer: it has room for the line with
// every argument blanked to "" (at most twice as long).
CString& StartCommandLine()
{
    static CString line = [] {
        CString built = BuildStartCommandLine();
        CString roomy;
        roomy.Preallocate(2 * built.GetLength() + 2);
        roomy = built;
        SecureWipe(built);
        return roomy;
    }();
    return line;
}
} // namespace

LPCTSTR GetCommandLine()
{
    std::lock_guard<std::mutex> lock(g_commandLineMutex);
    return StartCommandLine().GetString();
}

bool BlankArgument(int argc, char** argv, int index)
{
    if (!argv || index < 1 || index >= argc || !argv[index])
        return false;
    // Nothing in this process reads these bytes again, but the kernel shows
    // this memory to other processes.
    SecureWipe(argv[index], std::strlen(argv[index]));
    // The start-up copies go the same way: the argument stays, empty.
    std::lock_guard<std::mutex> lock(g_commandLineMutex);
    if (g_startArguments && static_cast<std::size_t>(index) < g_startArguments->size())
        SecureWipe((*g_startArguments)[static_cast<std::size_t>(index)]);
    // Rewritten in place, so that no copy is left behind.
    std::wstring& line = StartCommandLine().Std();
    CString rebuilt = BuildStartCommandLine();
    const std::wstring& text = rebuilt.Std();
    SecureWipe(line.data(), line.size() * sizeof(wchar_t));
    line.resize(text.size()); // within the room made at the start
    text.copy(line.data(), text.size());
    SecureWipe(rebuilt);
    return true;
}

DWORD StartProgramAt(LPCTSTR path, const std::vector<CString>& arguments, const ProgramEnvironment& extraEnvironment)
{
    CollectUnreaped();
    const std::string program = path != nullptr ? qel::WideToUtf8(path) : std::string();
    if (program.empty() || program[0] != '/') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::vector<CString> args{CString(path)};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return Spawn(IsExecutableFile(program) ? program : std::string(), args, nullptr, extraEnvironment);
}
