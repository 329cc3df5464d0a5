// The stage file of the staged algo order entry and its templates: Unicode
// text, a date line "~YYYYMMDD", then one staged order a line in its tagged
// text form. A template is the same file with each line's share of the
// total quantity (`PctOfTotal`); applied to a quantity it scales the lines
// and takes the rounding difference on the last ones.
#pragma once

#include "FrontEnd/Manager/core/cache/StagedOrder.h"

#include <vector>

// The values a template is applied with.
struct CTemplateOrder {
    CString Side;
    CString Symbol;
    CString Price;
    CString Dest;
    CString Strategy;
    int Qty = 0;
};

namespace qel::stage {

// The longest record line a stage file holds; a longer line is skipped,
// never cut.
constexpr int MaxStageLine = 1023;
// The longest date text read after the "~".
constexpr int MaxStageDate = 27;

// The file's lines for `rows`: the date line of `now`, then each record that
// reads back from such a file, with `PctOfTotal` its quantity's share of
// `total` in percent (0 with a total of 0, the stage file). `skipped` counts
// records left out because they would come back as something else.
std::vector<CString> StageLines(const std::vector<CStagedOrder>& rows, int total, __time64_t now, int* skipped = nullptr);
// Writes those lines, replacing the file whole (a temporary file renamed
// over it). False when the file could not be written or is read-only; it is
// then unchanged.
bool WriteStageFile(const CString& path, const std::vector<CStagedOrder>& rows, int total, __time64_t now);

// Reads a stage file (`isTemplate` false) or a template. False when it
// cannot be opened. For the stage file a date line other than `now`'s date
// ends the reading with no rows unless `anyDate`; a template's date lines
// are skipped. A line that does not read to its end still gives its record
// with the fields read before the fault.
bool ReadStageFile(const CString& path, bool isTemplate, bool anyDate, __time64_t now, std::vector<CStagedOrder>& rows);

// `qty` x `pct` / 100 rounded half up, held within an int (NaN: 0).
int TemplateQty(int qty, double pct);
// A template line applied: its side, symbol, price, destination and
// strategy from `with`, its quantity scaled to `with.Qty`.
void ApplyTemplateOrder(CStagedOrder& line, const CTemplateOrder& with);
// The quantities of the rows a template added, made to add up to
// `requested`: the last takes the difference; a shortfall below 0 is taken
// from the rows before it, last first, none below 0.
void ApplyTemplateRemainder(std::vector<int>& qtys, int requested);

} // namespace qel::stage
