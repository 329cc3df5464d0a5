// The line-study vocabulary: type codes 0 to 15 with their type names, and
// the classes made for them (by the control at a placement press, by the
// chart-file reader from a stored name, and as copies for linked charts).
#pragma once

#include "FrontEnd/Manager/chartengine/objects/COL.h"

#include <memory>

class CChartPanel;

// The vertical line's code: stored apart from the other studies.
constexpr int kVerticalLineStudy = 15;
constexpr int kFreehandStudy = 13;

// The type name of a code ("TrendLine" for 2); empty outside 0 to 15.
CString LineStudyTypeName(int typeCode);
// The code of a stored type name among codes 0 to 14 (vertical lines are
// stored apart and read as 15); -1 when none matches.
int LineStudyTypeCode(const CString& typeName);
// A new study of the code with (colour, name, panel); empty for a code
// whose class is not written yet or outside the table.
std::shared_ptr<CCOL> CreateLineStudy(int typeCode, COLORREF colour, const CString& name, CChartPanel* panel);
// A study read from a chart file: as CreateLineStudy, but empty for the
// freehand line, whose points the files do not keep (it would be invisible
// and never hit).
std::shared_ptr<CCOL> RestoreLineStudy(int typeCode, COLORREF colour, const CString& name, CChartPanel* panel);
// A copy of source by its class's copy constructor: no key, owner or panel
// yet, and not being placed; empty when its class is not known.
std::shared_ptr<CCOL> CopyLineStudy(const std::shared_ptr<CCOL>& source);
