// Window tokens: the 32-bit numbers by which general-message texts, request
// source threads and reply destinations name a window or a local client
// connection. One counter serves every kind of window, so two live windows
// never share a token; a token is never 0, never negative and never given
// twice in a run, so a stale token names nothing rather than a newer window.
//
// The program installs a filter that refuses numbers it must not hand out
// (the thread ids its local clients proved); refused numbers are skipped.
// Any thread may draw a token.
#pragma once

#include <functional>

namespace qel {

// The next token; the first one drawn is FirstWindowToken.
int NextWindowToken();

// Numbers the filter answers false for are skipped. An empty filter
// refuses nothing.
void SetWindowTokenFilter(std::function<bool(int token)> accept);

// Tokens start well above the thread ids of the system's processes, so that
// a token and a satellite's thread id rarely meet even without the filter.
constexpr int FirstWindowToken = 0x40000001;

} // namespace qel
