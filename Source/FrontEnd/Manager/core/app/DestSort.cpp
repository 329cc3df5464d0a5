/*
 * Sorts destination rows by the same text their columns show, so the order follows what is
 * displayed and not the raw fields. CompareDestRows unpacks the sort parameter, gets both texts
 * from DestRowText and lets CompareUnits rank them. No state is kept between calls, so both texts
 * are built anew for each comparison.
 */
#include "FrontEnd/Manager/core/app/DestSort.h"

#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Messages/DestMsgs.h"

#include "Platform/Gui/Resource.h"

#include <algorithm>

QEL_USE_RESOURCES(FilterStrings);

namespace {

CString YesWhen(bool flag) { return flag ? LoadResString(IDS_FILTER_Y) : CString(); }

// The first differing unit decides; if one text is a prefix of the other, the shorter comes first.
// Digits get no numeric treatment: "10" sorts before "9".
int CompareUnits(const CString& a, const CString& b)
{
    const int length = std::min(a.GetLength(), b.GetLength());
    for (int i = 0; i < length; ++i) {
        const auto x = static_cast<unsigned>(a[i]);
        const auto y = static_cast<unsigned>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.GetLength() == b.GetLength() ? 0 : a.GetLength() < b.GetLength() ? -1 : 1;
}

} // namespace

CString DestRowText(const CPropDestItem& row, int column)
{
    switch (column) {
    case 0: return CString(row.Description);
    case 1: return CString(row.Dest);
    case 2: return CString(row.RealDest);
    case 3: return GetInstrumentText(static_cast<unsigned char>(row.Instrument));
    case 4: return CString(row.DestType);
    case 5: return YesWhen(row.Type == 'A');
    case 6: return CString(row.Currency);
    case 7: return DestRegionToString(row.Region);
    case 8: return CString(row.OrderTime);
    case 9: return DestFlagsToText(static_cast<unsigned>(row.Flags));
    case 10:
    case 11:
    case 12:
    // Column 12, for example, shifts by 2 and tests bit 0x4.
    case 13: return YesWhen((row.Flags & (1 << (column - 10))) != 0);
    default: return CString();
    }
}

int CompareDestRows(const CPropDestItem* first, const CPropDestItem* second, LPARAM sort)
{
    // The mask keeps the column within 0 to 65535, so only the upper bound needs checking. A sort
    // value of 0x10005 means column 5, ascending.
    const int column = static_cast<int>(sort & 0xFFFF);
    if (first == nullptr || second == nullptr || column >= DestSortColumnCount)
        return 0;
    const bool ascending = ((sort >> 16) & 0xFFFF) == 1;
    const int result = CompareUnits(DestRowText(*first, column), DestRowText(*second, column));
    return ascending ? result : -result;
}
