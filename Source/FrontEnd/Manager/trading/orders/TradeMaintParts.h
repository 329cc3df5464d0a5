// What the trade monitor's maintain commands and the trade maintenance
// window share: the contra lists (a contra file, or the comma-separated
// items of an ini key) and the stamp that routes a request's reply back to
// the window that sent it.
#pragma once

#include "Platform/Core/String.h"

#include <map>
#include <vector>

class CBaseFrame;
class CBaseMsg;
class CGlobal;

// The contra file's entries: each line upper case, cut at 255 characters;
// with `oneField` the line itself, else the text after the first comma
// (cut at 127, trimmed) listed and mapped to the code before it (the same).
// A file that cannot be opened gives nothing. The file may be UTF-16 with
// its mark, UTF-8 with its mark, or ANSI.
struct TmContraList {
    std::vector<CString> Entries;
    std::map<CString, CString> Codes; // display text -> code
};
TmContraList ReadContraFile(const CString& path, bool oneField);

// The items of a list key ("A,B,"): cut at 1024 characters, split at
// commas, empty items left out.
std::vector<CString> SplitContraKey(const CString& value);

// The connect server socket's host, address and port as the source and the
// frame's id as the source thread, so that the reply comes back to the
// frame. False, nothing stamped, without the socket.
bool StampServerRequest(CGlobal& global, CBaseMsg& msg, const CBaseFrame* frame);
