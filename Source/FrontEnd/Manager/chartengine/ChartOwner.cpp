/*
 * Supplies default owner behaviour: errors appear in a warning box over the owner window, and
 * numbers are written with two decimals.
 */
#include "FrontEnd/Manager/chartengine/ChartOwner.h"

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/WinUser.h"

void CChartOwner::ShowChartError(const CString& text)
{
    ShowAppMessageBox(GetOwnerWindow(), text, L"Chart Error", MB_OK | MB_ICONWARNING);
}

CString CChartOwner::FormatAbbrevNumber(double value)
{
    CString text;
    text.Format(L"%.2f", value);
    return text;
}
