/*
 * Turns staged orders into dated text lines and back, and fits template lines to a new quantity.
 * Writing goes through StageLines, which drops a record that would not survive the trip; reading
 * adds the parsed records to the caller's rows. For a template, ApplyTemplateOrder scales each
 * line by the PctOfTotal it was read with, and ApplyTemplateRemainder then corrects the rounding
 * over all the new quantities together.
 */
#include "FrontEnd/Manager/core/cache/StageFile.h"

#include "FrontEnd/Manager/protocol/Dates.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qel::stage {

namespace {

// Used both to write the date line and to check it, so the two texts always have the same form.
CString DateOf(__time64_t now) { return qel::AnsiToWide(TimeToDateString(now).GetString()); }

} // namespace

std::vector<CString> StageLines(const std::vector<CStagedOrder>& rows, int total, __time64_t now, int* skipped)
{
    std::vector<CString> lines;
    lines.reserve(rows.size() + 1);
    lines.push_back(L"~" + DateOf(now));
    int left = 0;
    for (const CStagedOrder& row : rows) {
        // Works on a copy so the caller's row keeps its own share. The share is set before the
        // check because it is part of the text: 250 of 1000 gives 25.
        CStagedOrder line = row;
        line.PctOfTotal = total > 0 ? line.Qty * 100.0 / total : 0;
        if (!line.ReadsBack(MaxStageLine)) {
            ++left;
            continue;
        }
        CString text;
        line.ToText(text);
        lines.push_back(text);
    }
    if (skipped)
        *skipped = left;
    return lines;
}

bool WriteStageFile(const CString& path, const std::vector<CStagedOrder>& rows, int total, __time64_t now)
{
    // A read-only file is the trader's own guard: it is not replaced.
    if (const DWORD attributes = GetFileAttributes(path);
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return false;
    return WriteUnicodeTextLines(path, StageLines(rows, total, now)) != FALSE;
}

bool ReadStageFile(const CString& path, bool isTemplate, bool anyDate, __time64_t now, std::vector<CStagedOrder>& rows)
{
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(path, lines, MaxStageLine))
        return false;
    const CString today = DateOf(now);
    std::vector<CStagedOrder> read;
    for (const CString& line : lines) {
        if (line[0] == L'~') {
            if (!isTemplate && !anyDate && line.Mid(1, MaxStageDate) != today) {
                // Drops records read ahead of the stale date line too. The function still returns
                // true, with the caller's rows untouched.
                read.clear();
                break;
            }
            continue;
        }
        CStagedOrder order;
        order.FromText(line.GetString());
        read.push_back(order);
    }
    rows.insert(rows.end(), read.begin(), read.end());
    return true;
}

int TemplateQty(int qty, double pct)
{
    // A template line may hold any share (a file edited by hand): the
    // quantity is held where an int holds it.
    const double scaled = std::floor(qty * pct / 100.0 + 0.5);
    // Must come before the clamp, which passes NaN through; casting that to int is undefined.
    if (std::isnan(scaled))
        return 0;
    return static_cast<int>(std::clamp<double>(scaled, INT_MIN, INT_MAX));
}

void ApplyTemplateOrder(CStagedOrder& line, const CTemplateOrder& with)
{
    line.Side = with.Side;
    line.Symbol = with.Symbol;
    line.Price = with.Price;
    line.Dest = with.Dest;
    line.Strategy = with.Strategy;
    line.Qty = TemplateQty(with.Qty, line.PctOfTotal);
}

void ApplyTemplateRemainder(std::vector<int>& qtys, int requested)
{
    if (qtys.empty())
        return;
    // Summed in 64 bits, as the quantities together may exceed an int.
    long long sum = 0;
    for (int q : qtys)
        sum += q;
    // For 33, 33, 33 and a request of 100 the last becomes 34. For 3, 3, 1 and a request of 5 it
    // would be -1, so it is set to 0 and the row before it drops to 2.
    const long long last = qtys.back() + (requested - sum);
    long long shortfall = last < 0 ? -last : 0;
    qtys.back() = static_cast<int>(std::clamp<long long>(last, 0, INT_MAX));
    for (auto it = qtys.rbegin() + 1; shortfall > 0 && it != qtys.rend(); ++it) {
        const long long taken = std::min<long long>(*it > 0 ? *it : 0, shortfall);
        *it -= static_cast<int>(taken);
        shortfall -= taken;
    }
}

} // namespace qel::stage
