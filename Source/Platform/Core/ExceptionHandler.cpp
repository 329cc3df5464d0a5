/*
 * Catches five fatal signals in one routine, translates each into a Windows-style exception record
 * and passes it to a table of registered handlers. Registration takes a mutex and, the first time,
 * saves the old signal actions and installs the routine; the signal path takes no lock and reads
 * just the atomic table. The table is kept packed from slot 0, which is how registration finds its
 * free slot. After the handlers have run, the saved action for that signal is put back, so the
 * routine does not catch the same signal again.
 */
#include "Platform/Core/ExceptionHandler.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

#include <execinfo.h>
#include <ucontext.h>

namespace {

// The position in this list is also the index into g_previous, so the order may change but both
// arrays must be walked with the same index.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxHandlers = 8;

// The handler table is read in signal context, so it is a fixed array of
// atomics; registration itself is serialised by a mutex.
std::atomic<PVECTORED_EXCEPTION_HANDLER> g_handlers[kMaxHandlers];
std::mutex g_registerLock;
bool g_installed = false;
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];

// Large enough for the handlers, whatever the C library's SIGSTKSZ is.
alignas(16) char g_altStack[64 * 1024];

int SignalIndex(int sig)
{
    for (int i = 0; i < static_cast<int>(sizeof kSignals / sizeof kSignals[0]); ++i)
        if (kSignals[i] == sig)
            return i;
    return -1;
}

DWORD ExceptionCode(int sig, const siginfo_t* info)
{
    // A null info counts as code 0, which matches none of the specific cases below: SIGILL then
    // becomes an illegal instruction and SIGFPE an invalid floating-point operation.
    const int code = info ? info->si_code : 0;
    switch (sig) {
    case SIGSEGV:
        return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS:
        return EXCEPTION_IN_PAGE_ERROR;
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? EXCEPTION_PRIV_INSTRUCTION
                                                        : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
        default: return EXCEPTION_FLT_INVALID_OPERATION;
        }
    default:
        return STATUS_FATAL_APP_EXIT;
    }
}

void* InstructionAddress(const void* uc)
{
    const auto* context = static_cast<const ucontext_t*>(uc);
    if (!context)
        return nullptr;
#if defined(__x86_64__)
    return reinterpret_cast<void*>(context->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void*>(context->uc_mcontext.pc);
#else
    return nullptr;
#endif
}

void OnFatalSignal(int sig, siginfo_t* info, void* uc)
{
    EXCEPTION_RECORD record{};
    record.ExceptionCode = ExceptionCode(sig, info);
    record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
    record.ExceptionAddress = InstructionAddress(uc);
    if (sig == SIGSEGV || sig == SIGBUS) {
        record.NumberParameters = 2;
        record.ExceptionInformation[1] = reinterpret_cast<ULONG_PTR>(info ? info->si_addr : nullptr);
    }
    // The record and both structures live on this stack frame, so a handler must copy whatever it
    // wants to keep before it returns.
    CONTEXT context{sig, info, uc};
    EXCEPTION_POINTERS pointers{&record, &context};
    for (auto& slot : g_handlers)
        if (PVECTORED_EXCEPTION_HANDLER handler = slot.load())
            handler(&pointers);

    // Let the signal take the course it had before: a fault returns to the
    // faulting instruction and meets it again; a sent signal is sent again
    // and arrives once this handler returns.
    const int index = SignalIndex(sig);
    if (index >= 0)
        sigaction(sig, &g_previous[index], nullptr);
    else
        signal(sig, SIG_DFL);
    // A positive si_code marks a fault raised by the kernel, which recurs by itself on return.
    // Zero or below means sent by a process, as abort() does, and would be lost without raise().
    // The signal is blocked while this handler runs, so the new one stays pending until then.
    if (!info || info->si_code <= 0)
        raise(sig);
}

bool Install()
{
    // The first backtrace() loads the unwinder, which allocates; doing it
    // here lets handlers walk the stack in signal context.
    void* frame[1];
    backtrace(frame, 1);

    stack_t current{};
    // An alternate stack that the thread already has is left in place; g_altStack is used just
    // where none is set.
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t alt{};
        alt.ss_sp = g_altStack;
        alt.ss_size = sizeof g_altStack;
        sigaltstack(&alt, nullptr);
    }
    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < static_cast<int>(sizeof kSignals / sizeof kSignals[0]); ++i)
        if (sigaction(kSignals[i], &action, &g_previous[i]) != 0)
            return false;
    return true;
}

} // namespace

PVOID AddVectoredExceptionHandler(ULONG first, PVECTORED_EXCEPTION_HANDLER handler)
{
    if (!handler)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_registerLock);
    int used = 0;
    while (used < kMaxHandlers && g_handlers[used].load())
        ++used;
    if (used == kMaxHandlers)
        return nullptr;
    // Later registrations must skip Install, because sigaction would then store OnFatalSignal
    // itself in g_previous and the old action would be lost.
    if (!g_installed) {
        if (!Install())
            return nullptr;
        g_installed = true;
    }
    if (first) {
        // Shifts from the top down, so a signal that interrupts the loop finds an entry twice
        // rather than missing: [A, B] becomes [A, B, B], then [A, A, B], and at last the new
        // handler replaces the first A.
        for (int i = used; i > 0; --i)
            g_handlers[i].store(g_handlers[i - 1].load());
        g_handlers[0].store(handler);
    } else {
        g_handlers[used].store(handler);
    }
    return reinterpret_cast<PVOID>(handler);
}

ULONG RemoveVectoredExceptionHandler(PVOID handle)
{
    std::lock_guard<std::mutex> lock(g_registerLock);
    for (int i = 0; i < kMaxHandlers; ++i) {
        if (reinterpret_cast<PVOID>(g_handlers[i].load()) != handle || !handle)
            continue;
        // Closes the gap so that the table stays packed. One call removes one entry, so a handler
        // registered twice must be removed twice.
        for (int j = i; j + 1 < kMaxHandlers; ++j)
            g_handlers[j].store(g_handlers[j + 1].load());
        g_handlers[kMaxHandlers - 1].store(nullptr);
        return 1;
    }
    return 0;
}
