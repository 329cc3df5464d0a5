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

// The folder the dumps go to, in the program's form of names (".\" is the
// working folder as it is at the time of the call). Until it is set, the
// current directory. The folder's system path is kept in a fixed buffer,
// because the handler may not allocate; false (and the folder unchanged)
// when the name is empty or its path too long.
bool SetDumpFolder(LPCTSTR folder);
