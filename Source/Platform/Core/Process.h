// Starting other programs from a Windows-style command line, and the
// process's own command line in Windows form.
//
// No shell is involved anywhere: the command line is split by the rules of
// the Windows C runtime (CommandLineToArgv) and the program receives exactly
// those arguments, so text from a user or a peer inside an argument is never
// interpreted. Arguments and environment travel as UTF-8.
#pragma once

#include "Platform/Core/LastError.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <utility>
#include <vector>

// Variables added to (or replacing those of) the caller's environment for a
// started program: name, value.
using ProgramEnvironment = std::vector<std::pair<CString, CString>>;

// Starts the program the command line names, with the caller's environment
// plus `extraEnvironment`, in `workingFolder` (the caller's when null or
// empty). The program name loses a ".exe" ending (any case); a name without
// a '/' is looked for next to the running program first, then along PATH; a
// relative path is taken from the caller's working folder. The program
// inherits standard input, output and error and no other file descriptor;
// its signal mask is empty and its signal actions are the defaults. It is
// reaped when it ends, so it never lingers as a zombie.
// Returns the process id, or 0 with the last error set (ERROR_FILE_NOT_FOUND
// when there is no such program, ERROR_DIRECTORY for a bad working folder,
// ERROR_INVALID_PARAMETER for an empty command line or a variable name that
// is empty or holds '=').
DWORD StartProgram(LPCTSTR commandLine, LPCTSTR workingFolder = nullptr,
    const ProgramEnvironment& extraEnvironment = {});

// Splits a command line by the Windows C runtime's rules:
// - arguments are separated by spaces and tabs outside double quotes;
// - the first argument, the program name, ends at the first space or tab
//   outside quotes; quotes in it only group, backslashes are plain;
// - in the other arguments, 2n backslashes before a quote give n
//   backslashes and the quote opens or closes a quoted part; 2n+1 give n
//   backslashes and a literal quote; backslashes before anything else are
//   plain;
// - inside a quoted part, two quotes in a row give one literal quote and the
//   part goes on.
// The result always holds the program name, empty for an empty line.
std::vector<CString> CommandLineToArgv(LPCTSTR commandLine);

// The command line that CommandLineToArgv splits back into `arguments`
// (quotes inside the program name cannot be written and are dropped).
CString BuildCommandLine(const std::vector<CString>& arguments);

// This process's command line in Windows form, built from its arguments as
// they were at start-up.
LPCTSTR GetCommandLine();

// Overwrites the text of argv[index] with zero bytes, so that a password
// given on the command line no longer shows in the process list. The
// program name (index 0) and indexes outside the arguments are refused.
bool BlankArgument(int argc, char** argv, int index);

// Starts the program at the absolute `path` itself (no search of the
// program's folder or PATH, no working folder change) with exactly
// `arguments` after its name, and the environment as StartProgram gives it.
// The process id, or 0 with the last error set (ERROR_INVALID_PARAMETER for
// a path that is not absolute, ERROR_FILE_NOT_FOUND when nothing executable
// is there).
DWORD StartProgramAt(LPCTSTR path, const std::vector<CString>& arguments,
    const ProgramEnvironment& extraEnvironment = {});
