/*
 * Translates account codes to list positions or display words and back, through small fixed tables
 * and switches. The loss action words come from the string table with an English fallback, while
 * department types are matched both ways on the same fixed words. Codes and positions outside the
 * tables give a neutral result instead of an error.
 */
#include "FrontEnd/Manager/core/app/text/AccountCodes.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"

#include <cstring>

namespace {

// An id of 0 skips the lookup; an id whose string comes back empty also falls to the fixed text.
CString TextOf(UINT id, LPCTSTR fixed)
{
    const CString text = id != 0 ? LoadResString(id) : CString();
    return text.IsEmpty() ? CString(fixed) : text;
}

struct DeptType {
    LPCTSTR Code;
    LPCTSTR Text;
};
constexpr DeptType DeptTypes[] = {{_T("A"), _T("Agency")},        {_T("DMA"), _T("Direct Market Access")},
                                  {_T("SA"), _T("Sponsored Access")}, {_T("T"), _T("Trading")},
                                  {_T("O"), _T("Other")}};

// The place of a letter here is its list index, so reordering or inserting letters shifts the
// positions.
constexpr char OatsCodes[] = "ACEIOPUX";

} // namespace

char LossActionIndexToCode(int index)
{
    switch (index) {
    case 1: return 'M';
    case 2: return 'C';
    case 3: return 'D';
    case 4: return 'L';
    default: return 'N';
    }
}

CString LossActionText(char code)
{
    switch (code) {
    case 'M': return TextOf(7116, _T("Message only"));
    case 'C': return TextOf(7117, _T("Close,cxl only"));
    case 'D': return TextOf(7118, _T("Disable account"));
    case 'L': return _T("Auto-liquidate");
    default: return TextOf(4579, _T("Do nothing"));
    }
}

CString DeptTypeCodeToText(const CString& code)
{
    for (const DeptType& type : DeptTypes)
        if (code == type.Code)
            return type.Text;
    return CString();
}

CString DeptTypeTextToCode(const CString& text)
{
    for (const DeptType& type : DeptTypes)
        if (text == type.Text)
            return type.Code;
    return CString();
}

int OatsTypeCodeToIndex(char code)
{
    // strchr also finds the terminating zero, so without this test code 0 would give index 8.
    if (code == 0)
        return -1;
    const char* at = std::strchr(OatsCodes, code);
    return at != nullptr ? static_cast<int>(at - OatsCodes) : -1;
}

char OatsTypeIndexToCode(int index)
{
    // sizeof counts the terminating zero; taking it off leaves 8 letters, indexes 0 to 7.
    return index >= 0 && index < static_cast<int>(sizeof(OatsCodes) - 1) ? OatsCodes[index] : 0;
}
