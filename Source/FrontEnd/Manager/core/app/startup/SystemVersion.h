// The system's version as the system itself reports it (not the version a
// compatibility layer would show the program).
#pragma once

// Major version 10 or later; false when the system offers no such query.
bool IsWindows10OrLater();
// Major version above 10, or 10 with a build above 21999; false when the
// system offers no such query.
bool IsWindows11OrLater();

// The two rules over a reported version.
bool IsWindows10OrLater(unsigned major);
bool IsWindows11OrLater(unsigned major, unsigned build);
