/*
 * Crashes child processes on purpose and checks which exception records their handlers receive,
 * and in which order. Reports forks, registers the handlers in the child and collects their output
 * through a pipe in the parent, so the test process itself survives.
 */
#include "Platform/Core/ExceptionHandler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int g_pipe = -1;

// Each handler reports its name and the exception code through the pipe,
// with write(2) only, as signal context requires.
void Report(char name, const EXCEPTION_POINTERS* p)
{
    // Twelve bytes per report: name, eight hex digits from the highest down, N or C, the last
    // digit of the signal number and a semicolon. Signal 11 therefore shows as 1.
    char line[16];
    const DWORD code = p->ExceptionRecord->ExceptionCode;
    line[0] = name;
    for (int i = 0; i < 8; ++i)
        line[1 + i] = "0123456789ABCDEF"[(code >> (28 - 4 * i)) & 0xF];
    line[9] = p->ExceptionRecord->ExceptionFlags == EXCEPTION_NONCONTINUABLE ? 'N' : 'C';
    line[10] = p->ContextRecord ? static_cast<char>('0' + p->ContextRecord->Signal % 10) : '-';
    line[11] = ';';
    (void)!write(g_pipe, line, 12);
}
LONG First(EXCEPTION_POINTERS* p) { Report('A', p); return EXCEPTION_CONTINUE_SEARCH; }
LONG Last(EXCEPTION_POINTERS* p) { Report('B', p); return EXCEPTION_CONTINUE_SEARCH; }
LONG Removed(EXCEPTION_POINTERS* p) { Report('R', p); return EXCEPTION_CONTINUE_SEARCH; }

// volatile keeps the compiler from working out the division beforehand.
volatile int g_zero = 0;
volatile int g_quotient = 0;

// Divides for real: the sanitizer's own check would abort first.
__attribute__((noinline, no_sanitize("undefined"))) void DivideByZero()
{
    g_quotient = 100 / g_zero;
}

// Runs `crash` in a child with the three handlers registered, and returns
// what the handlers reported and the child's wait status.
template <typename Crash> std::string Reports(Crash crash, int& status)
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        g_pipe = fds[1];
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        AddVectoredExceptionHandler(0, Last);
        PVOID removed = AddVectoredExceptionHandler(1, Removed);
        // Registered last but at the front, so the order is First, then Last; Removed must not
        // report at all.
        AddVectoredExceptionHandler(1, First);
        if (!RemoveVectoredExceptionHandler(removed) || RemoveVectoredExceptionHandler(nullptr))
            _exit(7);
        crash();
        _exit(0);
    }
    // While the parent keeps its write end open, read never sees the end of the pipe.
    close(fds[1]);
    std::string out;
    char buf[64];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    waitpid(pid, &status, 0);
    return out;
}

} // namespace

TEST(VectoredExceptions, SignalsBecomeRecordsInHandlerOrder)
{
    int status = 0;
    EXPECT_EQ(Reports([] {
        volatile std::uintptr_t address = 16;
        *reinterpret_cast<volatile int*>(address) = 1;
    }, status), "AC0000005N1;BC0000005N1;");
    // Exit status 0 would mean that the crash function had returned.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the fault must still end the process";

    EXPECT_EQ(Reports([] { DivideByZero(); }, status), "AC0000094N8;BC0000094N8;");
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The parent must see SIGABRT itself as the cause of death, not a plain exit.
    EXPECT_EQ(Reports([] { raise(SIGABRT); }, status), "A40000015N6;B40000015N6;");
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << "a sent signal is sent again";
}
