// The Account List's 53 columns: their titles and samples, the text of
// every cell of an account, the attribute letters and the sort keys.
//
// One function (AcctCellText) makes a cell's text for every path: the
// drawn rows, the refresh after an account update, copying and the row
// filter. The texts read the record as it is when asked; nothing here
// keeps an account.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <array>
#include <vector>

class CAcctItem;
class CFamilyContext;

namespace acctlist {

constexpr int ColumnCount = 53; // 0 to 52
constexpr int FillerColumn = 53;
constexpr int ColumnBuffer = 260;

enum class Align { Left, Right, Centre };

struct ColumnDef {
    UINT TitleId;   // 0: the fixed title
    LPCTSTR Title;
    UINT SampleId;  // 0: the fixed sample
    LPCTSTR Sample;
    Align Alignment;
    bool AutoWidth;
};
const ColumnDef& Column(int column);
// The column's title and sample in the current language.
CString ColumnTitle(int column);
CString ColumnSample(int column);

// Column numbers the view and its commands name.
enum : int {
    ColAcct = 0, ColRate = 8, ColMin = 9, ColMax = 10, ColAdd = 11, ColEcnf = 12, ColExpLmt = 14, ColHtbx = 16,
    ColBoGroup = 17, ColAggId = 18, ColSss = 20, ColMaintExcess = 21, ColAttributes = 22, ColEquity = 29,
    ColInst = 30, ColUpdated = 31, ColMaxLoss = 34, ColMinBal = 36, ColStatus = 38, ColDayBp = 39,
    ColNightBp = 41, ColFdid = 52
};

// What the texts read of the program: the money decimals option, the
// user's currency symbol and the amount formatting.
struct TextContext {
    const CFamilyContext* Global = nullptr;
    bool Decimals = true;
    CString CurrencySymbol;
    static TextContext Of(const CFamilyContext& global);
};

// The text of one cell (0 to 52; empty for any other column).
CString AcctCellText(const CAcctItem& account, int column, const TextContext& context);
// All 53 texts of a row.
void AcctRowTexts(const CAcctItem& account, const TextContext& context, std::array<CString, ColumnCount>& texts);
// The texts of a row an account update rewrote: as above, but "BO Group"
// only for stations with the back-office group feature, no "Agg ID", and
// "Updated" as date and time.
void AcctUpdatedRowTexts(const CAcctItem& account, const TextContext& context,
                         std::array<CString, ColumnCount>& texts);

// One attribute letter and its condition: a flag word and bit, or one of
// the record's three switches. The legend (AccountAttributeLegend in
// framework/AttribLegendDlg.h) explains the same letters.
struct AttributeDef {
    LPCTSTR Key;
    int Word;      // 0 Flags, 1 Flags2, 2 Flags3; 10 ECN fee, 11 carry over, 12 hard to borrow
    unsigned Bit;
};
const std::vector<AttributeDef>& Attributes();
// The letters that hold for the account, in table order, one blank between.
CString AttributeText(const CAcctItem& account);

// A row's sort key for one column: the group and code first (the rate's
// "zero first" and unit), then the text by code units, then the number.
struct SortKey {
    int Group = 0;
    int Code = 0;
    double Number = 0;
    CString Text;
};
// False for the columns without a key (18, 20, 22) and outside 0 to 52.
bool HasSortKey(int column);
SortKey MakeSortKey(const CAcctItem& account, int column);
bool KeyLess(const SortKey& a, const SortKey& b);
// a's key below b's; false for a missing account or a column without a key.
bool CompareAccounts(const CAcctItem* a, const CAcctItem* b, int column);
// Sorts the rows by a column, each row's key made once (not stable); a
// descending sort reverses the ascending one. Nothing for a column without
// a key.
void SortAccounts(std::vector<CAcctItem*>& rows, int column, bool ascending);

} // namespace acctlist
