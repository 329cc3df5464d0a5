// Vectored exception handlers over the fatal signals.
//
// On this platform a processor or system exception is a signal: SIGSEGV,
// SIGBUS, SIGFPE, SIGILL or SIGABRT. AddVectoredExceptionHandler installs one
// handler for all five, on an alternate stack so that a stack overflow still
// reaches it, and turns each signal into an exception record with the code
// Windows would give the same fault. The registered handlers run in the
// signal handler, so they must be async-signal-safe: no allocation, no
// stdio, no locks.
//
// A signal always ends the process here: after the handlers have run, the
// disposition that was in place before the first registration is restored and
// the signal takes its course. Every record is therefore marked
// non-continuable, and a handler's result is not used to resume execution.
//
// The alternate stack belongs to the thread that registered the first
// handler; a fault on another thread is handled on that thread's own stack.
#pragma once

#include "Platform/Core/WinTypes.h"

using PVOID = void*;

#define EXCEPTION_MAXIMUM_PARAMETERS 15
#define EXCEPTION_NONCONTINUABLE 0x1u
#define EXCEPTION_CONTINUE_SEARCH 0
#define EXCEPTION_CONTINUE_EXECUTION (-1)

#define EXCEPTION_ACCESS_VIOLATION 0xC0000005u
#define EXCEPTION_IN_PAGE_ERROR 0xC0000006u
#define EXCEPTION_INVALID_HANDLE 0xC0000008u
#define EXCEPTION_ILLEGAL_INSTRUCTION 0xC000001Du
#define EXCEPTION_NONCONTINUABLE_EXCEPTION 0xC0000025u
#define EXCEPTION_INVALID_DISPOSITION 0xC0000026u
#define EXCEPTION_ARRAY_BOUNDS_EXCEEDED 0xC000008Cu
#define EXCEPTION_FLT_DENORMAL_OPERAND 0xC000008Du
#define EXCEPTION_FLT_DIVIDE_BY_ZERO 0xC000008Eu
#define EXCEPTION_FLT_INEXACT_RESULT 0xC000008Fu
#define EXCEPTION_FLT_INVALID_OPERATION 0xC0000090u
#define EXCEPTION_FLT_OVERFLOW 0xC0000091u
#define EXCEPTION_FLT_STACK_CHECK 0xC0000092u
#define EXCEPTION_FLT_UNDERFLOW 0xC0000093u
#define EXCEPTION_INT_DIVIDE_BY_ZERO 0xC0000094u
#define EXCEPTION_INT_OVERFLOW 0xC0000095u
#define EXCEPTION_PRIV_INSTRUCTION 0xC0000096u
#define EXCEPTION_STACK_OVERFLOW 0xC00000FDu
#define EXCEPTION_GUARD_PAGE 0x80000001u
// What abort() raises.
#define STATUS_FATAL_APP_EXIT 0x40000015u

struct EXCEPTION_RECORD {
    DWORD ExceptionCode;
    DWORD ExceptionFlags;
    EXCEPTION_RECORD* ExceptionRecord;
    PVOID ExceptionAddress; // the instruction, where the platform can tell
    DWORD NumberParameters;
    // For access violations and in-page errors: [0] 0 (the kind of access is
    // not known here), [1] the address that could not be accessed.
    ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};
using PEXCEPTION_RECORD = EXCEPTION_RECORD*;

// The stand-in for the processor context: what the signal handler received.
struct CONTEXT {
    int Signal;
    void* SigInfo;  // siginfo_t*
    void* UContext; // ucontext_t*, with the registers at the fault
};
using PCONTEXT = CONTEXT*;

struct EXCEPTION_POINTERS {
    PEXCEPTION_RECORD ExceptionRecord;
    PCONTEXT ContextRecord;
};
using PEXCEPTION_POINTERS = EXCEPTION_POINTERS*;

using PVECTORED_EXCEPTION_HANDLER = LONG (*)(PEXCEPTION_POINTERS);

// `first` non-zero puts the handler before the others. At most eight
// handlers; null when the table is full or the signals cannot be caught.
PVOID AddVectoredExceptionHandler(ULONG first, PVECTORED_EXCEPTION_HANDLER handler);
// Non-zero when the handle was registered.
ULONG RemoveVectoredExceptionHandler(PVOID handle);
