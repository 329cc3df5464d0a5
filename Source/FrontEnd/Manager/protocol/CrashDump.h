// Crash dumps. Registered at start-up as the first vectored exception handler
// (AddVectoredExceptionHandler(1, DumpExceptionHandler)), the handler writes
// a dump file for each of the first three fatal exceptions of a run and then
// lets the exception take its course; it never handles one.
//
// A dump is a short text file, "<program>_<n>.dmp" in the dump folder with
// mode 0600: the signal and exception code, the registers at the fault, a
// backtrace and the map of loaded modules. It holds no memory contents, since
// the process's memory holds passwords and account data.
//
// The handler runs in signal context and only uses async-signal-safe calls.
#pragma once

#include "Platform/Core/ExceptionHandler.h"

// The vectored handler; always EXCEPTION_CONTINUE_SEARCH.
LONG DumpExceptionHandler(EXCEPTION_POINTERS* pointers);

// Whether an exception gets a dump: the processor faults always, the
// program's own C++ exceptions (0xE06D7363) and remote call errors (1717,
// 1753) never, any other exception when it is non-continuable. An absent
// record is not fatal.
bool IsFatalException(const EXCEPTION_RECORD* record);

// The folder the dumps go to: the current working folder until the program
// names its private folder here. The name is copied, because the handler may
// not allocate; false (and the folder unchanged) when it is empty or longer
// than a path may be.
bool SetDumpFolder(const char* folder);
