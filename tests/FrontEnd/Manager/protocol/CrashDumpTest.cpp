/*
 * Forked children crash or call the dump handler directly, and the parent then reads what they
 * left in a temporary folder. The fixture makes that folder, and its child helper sets it as the
 * dump folder before running the test's code, so a handler has somewhere to write when the fault
 * comes. File numbers count the dumps of one process, which is why each child starts again at 1.
 * The parent learns the outcome in two ways, from the wait status and from the text and mode of
 * the numbered files. Classifying exceptions and checking folder names need no crash and run in
 * the test process itself.
 */
#include "FrontEnd/Manager/protocol/CrashDump.h"

#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class CrashDumps : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/dumps-XXXXXX";
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // own folder.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs `body` in a child process, so that the process-wide count of dumps
    // and the crash stay there; returns the child's wait status.
    template <typename Body> int InChild(Body body)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            // What a sanitizer reports about the crash after the dump is noise here.
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            SetDumpFolder(CString(dir.c_str()));
            body();
            // Reached only when the body returns without crashing, so a normal exit with status 0
            // means "no crash". _exit skips the exit handlers and stream flushing that the child
            // inherited from the test runner.
            _exit(0);
        }
        int status = 0;
        // Waiting for the child's end also means that its dump files are finished before the test
        // reads them.
        waitpid(pid, &status, 0);
        return status;
    }

    // The name joins the program's own name and the dump's number, counted from 1. Renaming the
    // test executable would break this path and the "protocol_tests" texts expected below.
    std::string DumpPath(int n) const { return dir + "/protocol_tests_" + std::to_string(n) + ".dmp"; }
    // A file that is not there reads as an empty string, so the searches for expected text fail
    // instead of the helper.
    std::string Dump(int n) const
    {
        std::ifstream in(DumpPath(n), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir;
};

EXCEPTION_RECORD Record(DWORD code, DWORD flags)
{
    EXCEPTION_RECORD record{};
    record.ExceptionCode = code;
    record.ExceptionFlags = flags;
    return record;
}

// A fault the sanitizers do not intercept first: a store to a page that is
// never mapped.
__attribute__((noinline)) void StoreToLowMemory()
{
    // Address 16 is the 0x10 that the dump must report as the access address. Reading it through a
    // volatile keeps the compiler from treating the store as one to a known constant address.
    volatile std::uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
}

// Uses up the stack: depth starts at 0 and only grows, so the stack runs out long before the end
// condition could hold. At over 1 KB a frame, an 8 MB stack lasts for fewer than about 8000 calls.
// Adding frame[0] after the inner call keeps that call from becoming a loop without stack growth.
__attribute__((noinline)) int Recurse(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return depth < 0 ? 0 : Recurse(depth + 1) + frame[0];
}

} // namespace

TEST(CrashDumpTest, WhichExceptionsAreFatal)
{
    struct Case { const char* what; DWORD code; DWORD flags; bool want; };
    // The flags decide only for some codes. 0xC0000091 is fatal with flag 1 (non-continuable) and
    // not with 0, while 0xE06D7363, 1717 and 1753 are not fatal even with flag 1. An unlisted code
    // with flags 3 is not fatal either, since the flags must equal 1 and not merely contain it.
    const Case cases[] = {
        {"access violation", 0xC0000005u, 0, true},
        {"stack overflow", 0xC00000FDu, 0, true},
        {"guard page", 0x80000001u, 0, true},
        {"integer divide by zero", 0xC0000094u, 0, true},
        {"the program's own exception", 0xE06D7363u, 1, false},
        {"remote call error 1717", 1717, 1, false},
        {"remote call error 1753", 1753, 1, false},
        {"floating-point overflow that may continue", 0xC0000091u, 0, false},
        {"floating-point overflow that may not", 0xC0000091u, 1, true},
        {"other flags than non-continuable alone", 0x12345678u, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EXCEPTION_RECORD record = Record(c.code, c.flags);
        EXPECT_EQ(IsFatalException(&record), c.want);
    }
    EXPECT_FALSE(IsFatalException(nullptr));
}

TEST_F(CrashDumps, AccessViolationWritesAPrivateDumpAndStillCrashes)
{
    const int status = InChild([] {
        AddVectoredExceptionHandler(1, DumpExceptionHandler);
        StoreToLowMemory();
    });
    // Only a clean exit is ruled out, because a sanitizer may end the child with an error status
    // where a plain build dies from the signal.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the crash must go on";
    struct stat st{};
    ASSERT_EQ(stat(DumpPath(1).c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds; 0600
    // leaves the dump to its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string dump = Dump(1);
    EXPECT_NE(dump.find("Crash dump 1 of protocol_tests\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Signal: 11\n"), std::string::npos);
    EXPECT_NE(dump.find("Exception code: 0xC0000005\n"), std::string::npos);
    EXPECT_NE(dump.find("Access address: 0x0000000000000010\n"), std::string::npos);
    EXPECT_NE(dump.find("Backtrace:\n"), std::string::npos);
    EXPECT_NE(dump.find("Modules:\n"), std::string::npos);
    // The search starts at the module heading, so a path printed earlier, such as in the
    // backtrace, cannot satisfy it.
    EXPECT_NE(dump.find("/protocol_tests\n", dump.find("Modules:\n")), std::string::npos);
}

TEST_F(CrashDumps, StackOverflowIsDumpedFromTheAlternateStack)
{
    const int status = InChild([] {
        AddVectoredExceptionHandler(1, DumpExceptionHandler);
        Recurse(0);
    });
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // An exhausted stack arrives as the same kind of memory fault as a bad store, so the code
    // expected is 0xC0000005 and not 0xC00000FD.
    EXPECT_NE(Dump(1).find("Exception code: 0xC0000005\n"), std::string::npos);
}

TEST_F(CrashDumps, AbortIsDumped)
{
    const int status = InChild([] {
        AddVectoredExceptionHandler(1, DumpExceptionHandler);
        std::abort();
    });
    // Here the exact signal is checked: after the dump the process must still end by SIGABRT.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
    EXPECT_NE(Dump(1).find("Exception code: 0x40000015\n"), std::string::npos);
}

TEST_F(CrashDumps, AtMostThreeDumpsAndOnlyForFatalExceptions)
{
    InChild([] {
        EXCEPTION_RECORD cpp = Record(0xE06D7363u, 1);
        EXCEPTION_RECORD overflow = Record(0xC0000091u, 0);
        EXCEPTION_RECORD fatalOverflow = Record(0xC0000091u, 1);
        EXCEPTION_RECORD access = Record(0xC0000005u, 0);
        // One pointer pair serves for the whole sequence; only the record it refers to is
        // exchanged between calls.
        EXCEPTION_POINTERS p{&cpp, nullptr};
        DumpExceptionHandler(&p);
        p.ExceptionRecord = &overflow;
        DumpExceptionHandler(&p);
        p.ExceptionRecord = &fatalOverflow;
        DumpExceptionHandler(&p);
        p.ExceptionRecord = &access;
        // With the overflow before it, this makes four fatal exceptions. The first two rounds
        // write dumps 2 and 3, and the third finds the limit reached and writes none.
        for (int i = 0; i < 3; ++i)
            if (DumpExceptionHandler(&p) != EXCEPTION_CONTINUE_SEARCH)
                _exit(3);
        DumpExceptionHandler(nullptr);
    });
    // Dump 1 holds the third call's exception, so the two non-fatal calls before it used up no
    // number.
    EXPECT_NE(Dump(1).find("Exception code: 0xC0000091\n"), std::string::npos);
    EXPECT_NE(Dump(2).find("Exception code: 0xC0000005\n"), std::string::npos);
    EXPECT_NE(Dump(3).find("Crash dump 3 of"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(DumpPath(4)));
}

TEST_F(CrashDumps, ReplacesAnOlderDumpAndTightensItsMode)
{
    // The temporary stream closes at the end of this statement, so the old file is complete before
    // the child is forked.
    std::ofstream(DumpPath(1)) << std::string(1000000, 'x');
    // The mode is set explicitly because the one given at creation depends on the umask.
    chmod(DumpPath(1).c_str(), 0644);
    InChild([] {
        EXCEPTION_RECORD access = Record(0xC0000005u, 0);
        EXCEPTION_POINTERS p{&access, nullptr};
        DumpExceptionHandler(&p);
    });
    struct stat st{};
    ASSERT_EQ(stat(DumpPath(1).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string dump = Dump(1);
    // rfind with position 0 tests for a prefix: the new dump must begin the file, not follow the
    // old text.
    EXPECT_EQ(dump.rfind("Crash dump 1 of", 0), 0u);
    // A dump written over the old file without cutting it would leave the size at 1000000 or more.
    EXPECT_LT(dump.size(), 1000000u);
}

TEST(CrashDumpTest, DumpFolderMustFit)
{
    EXPECT_FALSE(SetDumpFolder(_T("")));
    EXPECT_FALSE(SetDumpFolder(nullptr));
    // Besides empty and null names, one of 5000 characters is refused and reported by the return
    // value.
    EXPECT_FALSE(SetDumpFolder(CString(_T('a'), 5000)));
}

TEST_F(CrashDumps, DumpFolderInTheProgramsFormOfNames)
{
    // The working folder is process-wide, so it is changed in the child and the other tests keep
    // theirs.
    InChild([this] {
        // ".\" is the working folder, here the test's folder.
        qel::SetWorkingFolder(CString(dir.c_str()));
        SetDumpFolder(_T(".\\"));
        EXCEPTION_RECORD access = Record(0xC0000005u, 0);
        EXCEPTION_POINTERS p{&access, nullptr};
        DumpExceptionHandler(&p);
    });
    EXPECT_NE(Dump(1).find("Crash dump 1 of"), std::string::npos);
}
