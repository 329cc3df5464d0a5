// The line-study type names the chart files store, by study type code
// (0 ellipse ... 14 horizontal line, 15 vertical line), and the one place
// that makes a study of a code for a reader.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <memory>

class CCOL;
class CChartPanel;

constexpr int kVerticalLineStudy = 15;

// "TrendLine", "Vertical" ...; empty outside 0 to 15.
CString LineStudyTypeName(int typeCode);
// The code of a type name (exact, case-sensitive); -1 for any other text.
int LineStudyTypeCode(const CString& typeName);
// A study of that code for the panel with its colour and name, not yet
// bound to the control; null outside 0 to 15.
std::shared_ptr<CCOL> CreateLineStudy(int typeCode, COLORREF colour, const CString& name, CChartPanel* panel);
// Converts the anchors' record positions to the JDates of those records
// and keeps them as the anchor dates: forced always, else only while the
// dates are unset (0 or the smallest positive double) and the positions lie
// within the data.
void StoreAnchorDates(CCOL& study, bool force);
