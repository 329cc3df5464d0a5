// The system's debug output: a text for a debugger, written to standard
// error. Tests may record the texts instead.
#pragma once

#include <string>
#include <vector>

void OutputDebugStringW(const wchar_t* text);

namespace qel {

// While recording, texts are kept (and not written); Take hands them out.
void RecordDebugOutput(bool on);
std::vector<std::wstring> TakeDebugOutput();

} // namespace qel
