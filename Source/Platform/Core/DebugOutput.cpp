/*
 * Sends debug texts to standard error, or collects them in g_Texts while recording is on. One
 * mutex guards both the flag and the list, so threads may write, switch and take concurrently.
 */
#include "Platform/Core/DebugOutput.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_Lock;
bool g_Recording = false;
std::vector<std::wstring> g_Texts;

} // namespace

void OutputDebugStringW(const wchar_t* text)
{
    if (text == nullptr)
        return;
    {
        const std::lock_guard<std::mutex> lock(g_Lock);
        if (g_Recording) {
            g_Texts.emplace_back(text);
            return;
        }
    }
    std::fprintf(stderr, "%ls", text);
}

namespace qel {

void RecordDebugOutput(bool on)
{
    const std::lock_guard<std::mutex> lock(g_Lock);
    g_Recording = on;
}

std::vector<std::wstring> TakeDebugOutput()
{
    const std::lock_guard<std::mutex> lock(g_Lock);
    std::vector<std::wstring> out;
    // Leaves the shared list empty; the recording flag is unchanged.
    out.swap(g_Texts);
    return out;
}

} // namespace qel
