/*
 * Turns readings of the /proc counters into percentages and counts the registered subscriptions by
 * kind, for the activity log and the statistics dialog. ReadUsageSample fills a sample through the
 * three parsers, and ComputeUsage takes the difference of two samples. SampleUsage has to be
 * called once with `start` set, since that call stores the UsageBase that later calls measure
 * from. UpdateUsageStats is independent of the samples and works from RegTable and Frames. Both
 * leave their latest figures in CGlobal, whether or not the dialog is open.
 */
#include "FrontEnd/Manager/core/app/station/UsageStats.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/StatsDlg.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr UINT UsagePeriodMs = 5000;

// Reads to the end of the stream without asking for a size, as files under /proc report a size of
// 0. A file that can't be opened gives an empty text, which the parsers refuse.
CStringA ReadWholeFile(const char* path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return CStringA(text.str().c_str());
}

// The value of a "Key:   1234 kB" line of /proc/meminfo.
bool MemInfoValue(const char* text, const char* key, std::uint64_t& value)
{
    const std::size_t length = std::strlen(key);
    for (const char* line = text; line && *line; line = std::strchr(line, '\n') ? std::strchr(line, '\n') + 1 : nullptr) {
        // The colon must follow the key at once, so a longer name that merely begins with the key
        // doesn't match.
        if (std::strncmp(line, key, length) == 0 && line[length] == ':') {
            char* end = nullptr;
            value = std::strtoull(line + length + 1, &end, 10);
            return end != line + length + 1;
        }
    }
    return false;
}

} // namespace

bool ParseProcStat(const CStringA& text, std::uint64_t& idle, std::uint64_t& total)
{
    const std::string first(text.GetString(), static_cast<std::size_t>(std::max(text.Find('\n'), 0) ? text.Find('\n')
                                                                                                        : text.GetLength()));
    // The blank is part of the test: "cpu " starts the sum over all processors, "cpu0" a single
    // one.
    if (first.compare(0, 4, "cpu ") != 0)
        return false;
    std::istringstream fields(first.substr(4));
    std::uint64_t times[8] = {};
    int count = 0;
    while (count < 8 && fields >> times[count])
        ++count;
    // The fifth time is iowait, which the idle sum needs; a shorter line leaves both outputs as
    // they were.
    if (count < 5)
        return false;
    // Later fields (guest times) are already counted in the user times.
    total = 0;
    for (int i = 0; i < count; ++i)
        total += times[i];
    // For "cpu 100 0 50 800 50" idle becomes 800 + 50 = 850 and total 1000.
    idle = times[3] + times[4];
    return true;
}

bool ParseProcSelfStat(const CStringA& text, std::uint64_t& process)
{
    // The command name in parentheses may hold blanks: the fields that count
    // follow its last ')'. utime and stime are the 12th and 13th after it.
    const char* close = std::strrchr(text.GetString(), ')');
    if (!close)
        return false;
    const char* p = close + 1;
    std::uint64_t fields[13] = {};
    for (int i = 0; i < 13; ++i) {
        while (*p == ' ')
            ++p;
        if (!*p)
            return false;
        char* end = nullptr;
        fields[i] = std::strtoull(p, &end, 10);
        if (end == p) { // the state letter
            // The letter still takes up one field, so the positions of utime and stime after it
            // hold.
            fields[i] = 0;
            end = const_cast<char*>(p + 1);
        }
        p = end;
    }
    process = fields[11] + fields[12];
    return true;
}

bool ParseMemInfo(const CStringA& text, int& memoryLoad)
{
    std::uint64_t total = 0, available = 0;
    // A total of 0 would divide by zero below, and an available amount above the total would wrap
    // the unsigned difference.
    if (!MemInfoValue(text.GetString(), "MemTotal", total) || !MemInfoValue(text.GetString(), "MemAvailable", available)
        || total == 0 || available > total)
        return false;
    // 16000000 kB in total with 4000000 available gives 75; the fraction is cut off.
    memoryLoad = static_cast<int>((total - available) * 100 / total);
    return true;
}

// A file that fails to parse leaves its fields at 0 and the sample is returned all the same.
CUsageSample ReadUsageSample()
{
    CUsageSample sample;
    ParseProcStat(ReadWholeFile("/proc/stat"), sample.SystemIdle, sample.SystemTotal);
    ParseProcSelfStat(ReadWholeFile("/proc/self/stat"), sample.Process);
    ParseMemInfo(ReadWholeFile("/proc/meminfo"), sample.MemoryLoad);
    return sample;
}

// With 2000 ticks passed, 1500 of them idle and 100 used by the process, Cpu is 25 and Process 5.
// The ticks are those of all processors together, so a process that fills one of four shows 25.
CUsage ComputeUsage(const CUsageSample& base, const CUsageSample& sample)
{
    CUsage usage;
    // Guards the divisions by `total` below. The memory load stays 0 here too, although it needs
    // no interval.
    if (sample.SystemTotal <= base.SystemTotal)
        return usage;
    // A counter that went back counts as 0 instead of wrapping to a huge unsigned value.
    const auto since = [](std::uint64_t now, std::uint64_t then) {
        return static_cast<std::uint64_t>(std::max<std::int64_t>(CompareFileTimes(now, then), 0));
    };
    const std::uint64_t total = since(sample.SystemTotal, base.SystemTotal);
    const std::uint64_t idle = since(sample.SystemIdle, base.SystemIdle);
    const std::uint64_t process = since(sample.Process, base.Process);
    usage.Cpu = static_cast<int>((total - std::min(idle, total)) * 100 / total);
    usage.Process = static_cast<int>(static_cast<double>(process) * 100.0 / static_cast<double>(total));
    usage.MemoryLoad = sample.MemoryLoad;
    return usage;
}

// With `start` it only sets the base and the periodic timer, without computing or logging
// anything. Otherwise it updates LastUsage, and with the dialog closed, samples taken 5, 10 and 15
// seconds after the start cover 5, 10 and 15 seconds.
void CGlobal::SampleUsage(bool start, bool log)
{
    const CUsageSample sample = UsageSampler ? UsageSampler() : ReadUsageSample();
    if (start) {
        UsageBase = sample;
        if (MainWnd)
            ::SetTimer(MainWnd, UsageTimerId, UsagePeriodMs, nullptr);
        return;
    }
    LastUsage = ComputeUsage(UsageBase, sample);
    if (log) {
        CString line;
        line.Format(_T("CPU/RAM/Process usage: %d%%/%d%%/%d%%"), LastUsage.Cpu, LastUsage.MemoryLoad, LastUsage.Process);
        WriteActivityLog(line);
    }
    // The open statistics dialog reads LastUsage; only then does the next
    // interval start here, else the next sample covers the time since the
    // start.
    if (StatsDlg) {
        UsageBase = sample;
        if (auto* stats = dynamic_cast<CStatsDlg*>(StatsDlg))
            stats->ShowUsage(LastUsage.Process, LastUsage.Cpu, LastUsage.MemoryLoad);
    }
}

void CGlobal::UpdateUsageStats(bool log)
{
    CSubscriptionCounts counts;
    if (RegTable) {
        for (const CRegEntry* entry : RegTable->KeyChains()) {
            CString key = entry->Key;
            // A key may set off its exchange code with '@'; SplitSymbolExchange is given the '.'
            // form. Keys it can't split are left out of the counts.
            key.Replace(_T('@'), _T('.'));
            CString base, code;
            if (!SplitSymbolExchange(key, base, code))
                continue;
            if (code == _T("*"))
                ++counts.EquityL1;
            else if (code == _T("2"))
                ++counts.EquityL2;
            else if (code == _T("t") || code == _T("&"))
                ++counts.EquityTimeSales;
            else if (code == _T("O"))
                ++counts.OptionL1;
            else if (code == _T("^"))
                ++counts.OptionL2;
        }
    }
    LastSubscriptions = counts;
    // The dialog is refreshed before the test of `log`, so a call without logging still updates
    // it.
    if (auto* stats = dynamic_cast<CStatsDlg*>(StatsDlg))
        stats->ShowCounts(static_cast<int>(Frames.GetCount()), counts);
    if (!log)
        return;
    CString line;
    line.Format(_T("Windows: %d"), static_cast<int>(Frames.GetCount()));
    WriteActivityLog(line);
    line.Format(_T("Equity L1/L2/T&S: %d/%d/%d"), counts.EquityL1, counts.EquityL2, counts.EquityTimeSales);
    WriteActivityLog(line);
    line.Format(_T("Options L1/L2: %d/%d"), counts.OptionL1, counts.OptionL2);
    WriteActivityLog(line);
}
