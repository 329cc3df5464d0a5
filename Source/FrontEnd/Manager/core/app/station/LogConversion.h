// The log conversion's pieces (CGlobal::ConvertLogFile uses them).
#pragma once

#include "Platform/Core/String.h"

// The output name: a final ".txt" in any case becomes "_con.txt", any other
// name gets "_con.txt" appended, so the output never is the input.
CString ConvertedLogName(const CString& path);
// "seconds,code,text" as "HH:MM:SS,NAME,text" (local time; no time for 0 or
// a time the clock cannot show; "???" for an unknown code).
CString ConvertLogLine(const CString& line);
// Whether the password setting is there (the command is disabled without it).
bool IsLogConversionEnabled();
