/*
 * Tests splitting and building command lines by the Windows rules, starting child programs, and
 * blanking an argument in place. This process's own arguments are captured before main, so that
 * the tests can compare them with GetCommandLine and later zero the real argument memory. The
 * start tests place a shell script beside this executable; the child reports what it received
 * through a file, which Output waits for and reads line by line. Blanking changes the state of the
 * whole process, so the tests on the own command line read the arguments as they currently are.
 */
#include "Platform/Core/Convert.h"
#include "Platform/Core/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// This test program's own arguments: the pointers into the process's
// argument memory (the test framework takes its flags out of argv later),
// and a copy of the text as it was at start.
int g_argc = 0;
// Plain pointers are initialized before any start-up code runs. A global vector object could be
// constructed after the capture and lose what was stored.
std::vector<char*>* g_argv = nullptr;
std::vector<std::string>* g_startArgs = nullptr;
void CaptureTestArguments(int argc, char** argv, char**)
{
    g_argc = argc;
    // The extra element keeps the null pointer that ends argv, so data() can be passed on as a
    // complete argv.
    g_argv = new std::vector<char*>(argv, argv + argc + 1);
    g_startArgs = new std::vector<std::string>(argv, argv + argc);
}
// glibc calls the entries of .init_array with argc, argv and the environment before main, and so
// before the test framework edits argv. The "used" attribute keeps the compiler from dropping a
// variable that nothing refers to.
[[gnu::used, gnu::section(".init_array")]] void (*g_captureTestArguments)(int, char**, char**) = CaptureTestArguments;

// Reads up to the end of the stream and does not ask for the size, since files under /proc report
// a size of 0. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The newline at the end of the text adds no extra line, but an empty line in between stays as an
// empty string. That is how an empty argument printed by the script is seen.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Tests the condition about every 5 ms and gives up after roughly 10 seconds, so a child that
// never reports makes a test fail and not hang. The steady clock is not disturbed by changes of
// the system time.
template <typename F> bool Eventually(F done)
{
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<std::wstring> Std(const std::vector<CString>& v)
{
    std::vector<std::wstring> out;
    for (const CString& s : v)
        out.push_back(s.Std());
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// Command-line splitting

TEST(CommandLine, SplitsByTheWindowsRules)
{
    struct Case { const char* what; const wchar_t* line; std::vector<std::wstring> want; };
    // The first word is the program name and follows simpler rules than the arguments, so most
    // cases start with a plain "p". In a"b"" c d the first quote opens a quoted part, the pair
    // gives one literal quote and leaves the part open, and the blanks up to the end are kept: ab"
    // c d.
    const Case cases[] = {
        {"quoted argument", LR"(p "abc" d e)", {L"p", L"abc", L"d", L"e"}},
        {"backslashes not before a quote are plain; quotes join parts", LR"(p a\\b d"e f"g h)", {L"p", LR"(a\\b)", L"de fg", L"h"}},
        {"2n+1 backslashes and a quote: n backslashes and a literal quote", LR"(p a\\\"b c d)", {L"p", LR"(a\"b)", L"c", L"d"}},
        {"2n backslashes and a quote: n backslashes, the quote delimits", LR"(p a\\\\"b c" d e)", {L"p", LR"(a\\b c)", L"d", L"e"}},
        {"two quotes inside a quoted part: a literal quote, still quoted", LR"(p a"b"" c d)", {L"p", LR"(ab" c d)"}},
        {"\"\" after an unquoted part closes at once", LR"(p a""b)", {L"p", L"ab"}},
        {"four quotes", LR"(p """")", {L"p", LR"(")"}},
        {"escaped quote inside quotes", LR"(p "a\"b")", {L"p", LR"(a"b)"}},
        {"empty argument", LR"(p "" x)", {L"p", L"", L"x"}},
        {"unterminated quote runs to the end", LR"(p "a b)", {L"p", L"a b"}},
        {"trailing backslashes", LR"(p a\\ b\)", {L"p", LR"(a\\)", LR"(b\)"}},
        {"tabs separate, runs of blanks are one separator, no trailing argument", L"p\ta  \t b \t ", {L"p", L"a", L"b"}},
        {"program name: quotes group, backslashes are plain", LR"("C:\Program Files\x.exe" /a)", {LR"(C:\Program Files\x.exe)", L"/a"}},
        {"program name: a backslash does not escape its closing quote", LR"("dir\" x)", {LR"(dir\)", L"x"}},
        {"program name: quoted part inside it", LR"(a"b c"d e)", {L"ab cd", L"e"}},
        {"leading blank: empty program name", L"  x", {L"", L"x"}},
        {"empty line", L"", {L""}},
        {"satellite command line", L"Chart.exe /Pid:bob /OriginPid:bob /ServerIp:127.0.0.1 /ServerPort:19000 /Sym:IBM",
            {L"Chart.exe", L"/Pid:bob", L"/OriginPid:bob", L"/ServerIp:127.0.0.1", L"/ServerPort:19000", L"/Sym:IBM"}},
        {"shell characters are plain text", LR"(p ;rm$HOME|x `y` 'z')", {L"p", L";rm$HOME|x", L"`y`", L"'z'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Std(CommandLineToArgv(c.line)), c.want);
    }
    // A null line gives the same as an empty one, a single empty program name, and not an empty
    // list.
    EXPECT_EQ(Std(CommandLineToArgv(nullptr)), std::vector<std::wstring>{L""});
}

TEST(CommandLine, BuildSplitsBackToTheSameArguments)
{
    // The first element is read back by the program name rules, where a backslash cannot escape a
    // quote, so the names used here hold at most a blank.
    const std::vector<std::vector<std::wstring>> cases = {
        {L"prog", L"plain", L"two words", L""},
        {L"my prog", LR"(trailing\)", LR"(trailing two\\)", LR"(has "quotes")", LR"(\"pre-escaped\")"},
        {L"p", LR"(a\b)", LR"(a\\"b)", L"tab\there", LR"(")", LR"(\)", L"/Password:p a\"ss\\"},
        {L"p", L"\u00e9\u4e2d", L"semi;colon"},
    };
    for (const auto& args : cases) {
        std::vector<CString> in;
        for (const std::wstring& a : args)
            in.emplace_back(a);
        const CString line = BuildCommandLine(in);
        SCOPED_TRACE(qel::WideToUtf8(line.GetString()));
        EXPECT_EQ(Std(CommandLineToArgv(line)), args);
    }
    // Only parts that need quotes get them. The backslash at the end of "c d\" is doubled, as it
    // would otherwise escape the closing quote when the line is split again.
    EXPECT_STREQ(BuildCommandLine({CString(L"a b"), CString(L"x"), CString(LR"(c d\)")}).GetString(), LR"("a b" x "c d\\")");
}

TEST(CommandLine, OwnCommandLineInWindowsForm)
{
    // Null here means that the capture did not run before main, and the loop below would have
    // nothing to read.
    ASSERT_TRUE(g_argv);
    // The arguments as they are now: an argument blanked (below) is empty
    // in both.
    std::vector<std::wstring> want;
    for (int i = 0; i < g_argc; ++i)
        want.push_back(qel::Utf8ToWide((*g_argv)[static_cast<std::size_t>(i)]).Std());
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(Std(CommandLineToArgv(GetCommandLine())), want);
}

// ---------------------------------------------------------------------------
// Starting programs

namespace {

// A program placed next to this test program, which writes what it was
// given: its arguments, working folder, two variables and whether file
// descriptor 57 is open, to the file named by QEL_TEST_OUT.
class StartProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char exe[4096];
        // readlink writes no terminator, so the path is built from the returned length.
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        ASSERT_GT(n, 0);
        const std::filesystem::path self(std::string(exe, static_cast<std::size_t>(n)));
        // The process id keeps test programs that run at the same time from overwriting each
        // other's script.
        m_name = "qel-start-test-" + std::to_string(getpid());
        m_program = (self.parent_path() / m_name).string();
        std::ofstream script(m_program);
        // The report is written under a ".part" name and renamed once complete. Output only waits
        // for the final name to exist, so it can never read half a report.
        script << "#!/bin/sh\n"
                  "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n"
                  "  printf 'pwd=%s\\n' \"$(pwd)\"\n"
                  "  printf 'secret=%s\\n' \"${QEL_TEST_SECRET-unset}\"\n"
                  "  printf 'home=%s\\n' \"$HOME\"\n"
                  "  if [ -e /proc/$$/fd/57 ]; then echo fd57=open; else echo fd57=closed; fi\n"
                  "} > \"$QEL_TEST_OUT.part\" && mv \"$QEL_TEST_OUT.part\" \"$QEL_TEST_OUT\"\n";
        // Closing comes before the start for two reasons: it flushes the text, and Linux refuses
        // to execute a file that is still open for writing.
        script.close();
        ASSERT_EQ(chmod(m_program.c_str(), 0755), 0);
        char pattern[] = "/tmp/qel-start-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        m_out = m_folder + "/out";
    }
    void TearDown() override
    {
        // The overloads with an error code do not throw, so the cleanup runs through even if SetUp
        // stopped before making everything.
        std::error_code ignored;
        std::filesystem::remove(m_program, ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }
    // Returns an empty list if the report does not appear in time, which then fails the caller's
    // comparison.
    std::vector<std::string> Output()
    {
        if (!Eventually([&] { return std::filesystem::exists(m_out); }))
            return {};
        return Lines(ReadFile(m_out));
    }

    std::string m_name;
    std::string m_program;
    std::string m_folder;
    std::string m_out;
};

} // namespace

TEST_F(StartProgramTest, RunsTheProgramNextToThisOneWithExactArgumentsAndNoShell)
{
    // A descriptor without close-on-exec, as a socket of another library
    // might be: the child must not get it.
    const int leaked = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    // dup2 leaves close-on-exec off for the new descriptor, so 57 would pass into the child unless
    // StartProgram prevents it.
    ASSERT_EQ(dup2(leaked, 57), 57);
    close(leaked);

    // The file has no extension, so ".EXE" must be dropped to find it, in capitals too. The split
    // leaves both blanks inside "two  words" and turns a\"b into a"b; a shell would have expanded
    // $HOME and run `id`.
    const CString line = qel::Utf8ToWide((m_name + ".EXE /Pid:bob \"two  words\" ;echo$HOME|x `id` a\\\"b").c_str());
    const CString folder = qel::Utf8ToWide(m_folder.c_str());
    // A value may contain '=', only a name may not. HOME is normally set already, so its entry
    // shows that a given variable replaces the inherited one.
    const ProgramEnvironment env = {
        {L"QEL_TEST_OUT", qel::Utf8ToWide(m_out.c_str())},
        {L"QEL_TEST_SECRET", L"s3cret=with equals"},
        {L"HOME", L"/nowhere"},
    };
    const DWORD pid = StartProgram(line, folder, env);
    close(57);
    ASSERT_NE(pid, 0u) << GetLastError();

    // The order is that of the script's output: arguments first, then folder, variables and
    // descriptor.
    const std::vector<std::string> want = {
        "/Pid:bob", "two  words", ";echo$HOME|x", "`id`", "a\"b",
        "pwd=" + m_folder, "secret=s3cret=with equals", "home=/nowhere", "fd57=closed",
    };
    EXPECT_EQ(Output(), want);
    EXPECT_EQ(std::getenv("QEL_TEST_SECRET"), nullptr) << "the secret goes to the child only";
}

TEST_F(StartProgramTest, ReportsWhyItCannotStart)
{
    const std::string plain = m_folder + "/not-executable";
    std::ofstream(plain) << "data\n";
    const CString noExec = qel::Utf8ToWide(plain.c_str());
    const CString self = qel::Utf8ToWide(m_name.c_str());
    struct Case { const char* what; CString line; CString folder; ProgramEnvironment env; DWORD error; };
    // The cases that use "self" name a program that can be started, so only the folder or the
    // variable can be the reason for the failure. A file without execute permission counts as not
    // found.
    const Case cases[] = {
        {"no such program", L"qel-no-such-program.exe /x", L"", {}, ERROR_FILE_NOT_FOUND},
        {"empty command line", L"", L"", {}, ERROR_INVALID_PARAMETER},
        {"blank program name", L"  x", L"", {}, ERROR_INVALID_PARAMETER},
        {"not executable", noExec, L"", {}, ERROR_FILE_NOT_FOUND},
        {"working folder missing", self, L"/nonexistent/folder", {}, ERROR_DIRECTORY},
        {"variable name with '='", self, L"", {{L"A=B", L"x"}}, ERROR_INVALID_PARAMETER},
        {"empty variable name", self, L"", {{L"", L"x"}}, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that a code left by the case before cannot pass for this
        // one's.
        SetLastError(0);
        EXPECT_EQ(StartProgram(c.line, c.folder, c.env), 0u);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST(StartProgram, FindsProgramsAlongPathAndReapsThem)
{
    // The program "true" is not placed beside this one by the test, so it has to be found along
    // PATH after ".exe" is dropped.
    const DWORD pid = StartProgram(L"true.exe");
    ASSERT_NE(pid, 0u) << GetLastError();
    // A child nobody waits for stays a zombie and keeps its /proc entry.
    const std::string proc = "/proc/" + std::to_string(pid);
    // The entry disappears only after the exit status has been collected, so this shows the
    // reaping and not just the exit. On failure the message shows the state of the process.
    EXPECT_TRUE(Eventually([&] { return !std::filesystem::exists(proc); })) << ReadFile(proc + "/stat");
}

// ---------------------------------------------------------------------------
// Blanking an argument

TEST(BlankArgument, ZeroesOnlyTheGivenArgument)
{
    // Arrays and not string literals, because BlankArgument writes into the text.
    char a0[] = "prog";
    char a1[] = "/Trader:bob";
    char a2[] = "/Password:secret";
    char a3[] = "/Multi";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    EXPECT_TRUE(BlankArgument(4, argv, 2));
    // sizeof includes the terminator, so all 17 bytes are checked. A single zero at the front
    // would make the text look empty but leave the rest readable in memory.
    for (std::size_t i = 0; i < sizeof a2; ++i)
        EXPECT_EQ(a2[i], '\0') << i;
    EXPECT_STREQ(a1, "/Trader:bob");
    EXPECT_STREQ(a3, "/Multi");

    // With a count of 4 the indexes 1 to 3 are accepted; the name at 0 and anything outside the
    // range are refused, and the text is not touched.
    EXPECT_FALSE(BlankArgument(4, argv, 0)) << "the program name";
    EXPECT_FALSE(BlankArgument(4, argv, 4)) << "past the end";
    EXPECT_FALSE(BlankArgument(4, argv, -1));
    EXPECT_FALSE(BlankArgument(4, nullptr, 1));
    EXPECT_STREQ(a0, "prog");
}

TEST(BlankArgument, HidesTheTextFromTheProcessListAndTheStartCopies)
{
    if (g_argc < 2)
        GTEST_SKIP() << "run without arguments: nothing of this process's own to blank";
    // These pointers lead into the process's real argument memory, which is what
    // /proc/self/cmdline shows.
    char** argv = g_argv->data();
    // A copy is needed, since the original text is zeroed below and could no longer be searched
    // for.
    const std::string victim = argv[g_argc - 1];
    if (victim.empty())
        GTEST_SKIP() << "blanked by an earlier repetition";
    const std::wstring wideVictim = qel::Utf8ToWide(victim.c_str()).Std();
    LPCTSTR line = GetCommandLine();
    const std::size_t arguments = CommandLineToArgv(line).size();
    // Both places must show the text beforehand; otherwise the checks that it is gone would prove
    // nothing.
    ASSERT_NE(ReadFile("/proc/self/cmdline").find(victim), std::string::npos);
    ASSERT_NE(std::wstring(line).find(wideVictim), std::wstring::npos);

    EXPECT_TRUE(BlankArgument(g_argc, argv, g_argc - 1));
    EXPECT_EQ(ReadFile("/proc/self/cmdline").find(victim), std::string::npos);
    // This compares addresses, not text: the line is changed in place, and a pointer fetched
    // earlier sees the blanked version.
    EXPECT_EQ(GetCommandLine(), line) << "callers keep the pointer";
    EXPECT_EQ(std::wstring(line).find(wideVictim), std::wstring::npos);
    const std::vector<CString> after = CommandLineToArgv(line);
    // The count must be unchanged, so the blanked argument still has to split as an empty one and
    // not vanish. The assertion also guards back() below.
    ASSERT_EQ(after.size(), arguments) << "the argument stays, empty";
    EXPECT_TRUE(after.back().IsEmpty());
}

TEST_F(StartProgramTest, AtAnAbsolutePathTheArgumentsGoAsTheyAreAndTheFolderStays)
{
    const ProgramEnvironment env = {{L"QEL_TEST_OUT", qel::Utf8ToWide(m_out.c_str())}};
    // Given as separate arguments, these pass through no splitting: the blank, the quote and the
    // empty last one must arrive unchanged.
    const std::vector<CString> arguments = {L"/Sym:BRK B", L"/Label:", L"a\"b", L""};
    ASSERT_NE(StartProgramAt(qel::Utf8ToWide(m_program.c_str()), arguments, env), 0u) << GetLastError();
    const std::vector<std::string> got = Output();
    ASSERT_GE(got.size(), 5u);
    // Four arguments and the folder make five lines. The lines after them depend on the
    // environment this test was started in, so they are not compared.
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 5),
              (std::vector<std::string>{"/Sym:BRK B", "/Label:", "a\"b", "", "pwd=" + std::filesystem::current_path().string()}));

    struct Case { const char* what; CString path; DWORD error; };
    // The bare name belongs to a script that does exist beside this program and that StartProgram
    // would find. Here only an absolute path is accepted.
    const Case cases[] = {
        {"a bare name is not looked up", qel::Utf8ToWide(m_name.c_str()), ERROR_INVALID_PARAMETER},
        {"a relative path", L"./Chart", ERROR_INVALID_PARAMETER},
        {"nothing there", L"/nonexistent/Chart", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(0);
        EXPECT_EQ(StartProgramAt(c.path, {}, env), 0u);
        EXPECT_EQ(GetLastError(), c.error);
    }
}
