/*
 * Maps type codes to names, constructors and copy functions through one table, so that callers can
 * make a study without knowing its class. Creation and copying check the code against the table
 * before indexing it, and return an empty pointer when no study can be made. Restoring goes
 * through creation after ruling out the freehand code.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudies.h"

#include "FrontEnd/Manager/chartengine/objects/LineStandard.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyEllipse.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFreehand.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyRectangle.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyErrorChannel.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciArcs.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciFan.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciRetracements.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciTimeZones.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyGannFan.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyHorizontal.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyQuadrantLines.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyRaffRegression.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudySpeedLines.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyTironeLevels.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyVertical.h"

namespace {

using Maker = std::shared_ptr<CCOL> (*)(COLORREF, const CString&, CChartPanel*);
using Copier = std::shared_ptr<CCOL> (*)(const std::shared_ptr<CCOL>&);

// Gives every study class the same function signature, so that a plain function pointer can stand
// in the table. Each class listed there therefore needs a (colour, name, panel) constructor.
template <class T>
std::shared_ptr<CCOL> Make(COLORREF colour, const CString& name, CChartPanel* panel)
{
    return std::make_shared<T>(colour, name, panel);
}

// Counterpart of Make for copies: T is built from the shared pointer to the source, so each listed
// class also needs a constructor taking std::shared_ptr<CCOL>.
template <class T>
std::shared_ptr<CCOL> Copy(const std::shared_ptr<CCOL>& source)
{
    return std::make_shared<T>(source);
}

// One row of the table. The row's position is its type code, so rows must not be reordered or
// inserted in the middle: TrendLine has to stay at index 2, the code CLineStandard passes to its
// base.
struct StudyType {
    const wchar_t* name;
    Maker make;
    Copier copy;
};

// By code.
const StudyType kTypes[16] = {
    {L"Ellipse", Make<CLineStudyEllipse>, Copy<CLineStudyEllipse>},
    {L"Rectangle", Make<CLineStudyRectangle>, Copy<CLineStudyRectangle>},
    {L"TrendLine", Make<CLineStandard>, Copy<CLineStandard>},
    {L"SpeedLines", Make<CLineStudySpeedLines>, Copy<CLineStudySpeedLines>},
    {L"GannFan", Make<CLineStudyGannFan>, Copy<CLineStudyGannFan>},
    {L"FibonacciArcs", Make<CLineStudyFibonacciArcs>, Copy<CLineStudyFibonacciArcs>},
    {L"FibonacciFan", Make<CLineStudyFibonacciFan>, Copy<CLineStudyFibonacciFan>},
    {L"FibonacciRetracements", Make<CLineStudyFibonacciRetracements>, Copy<CLineStudyFibonacciRetracements>},
    {L"FibonacciTimeZones", Make<CLineStudyFibonacciTimeZones>, Copy<CLineStudyFibonacciTimeZones>},
    {L"TironeLevels", Make<CLineStudyTironeLevels>, Copy<CLineStudyTironeLevels>},
    {L"QuadrantLines", Make<CLineStudyQuadrantLines>, Copy<CLineStudyQuadrantLines>},
    {L"RaffRegression", Make<CLineStudyRaffRegression>, Copy<CLineStudyRaffRegression>},
    {L"ErrorChannel", Make<CLineStudyErrorChannel>, Copy<CLineStudyErrorChannel>},
    {L"Freehand", Make<CLineStudyFreehand>, Copy<CLineStudyFreehand>},
    {L"Horizontal", Make<CLineStudyHorizontal>, Copy<CLineStudyHorizontal>},
    {L"Vertical", Make<CLineStudyVertical>, Copy<CLineStudyVertical>},
};

// The bound repeats the size of kTypes, so the two must change together.
bool InTable(int code) { return code >= 0 && code < 16; }

} // namespace

CString LineStudyTypeName(int typeCode) { return InTable(typeCode) ? CString(kTypes[typeCode].name) : CString(); }

int LineStudyTypeCode(const CString& typeName)
{
    // Stops before the last row, so the name "Vertical" gives -1 while "Horizontal" gives 14. The
    // comparison is exact, with no trimming or case folding.
    for (int code = 0; code <= 14; ++code) {
        if (typeName == kTypes[code].name)
            return code;
    }
    return -1;
}

std::shared_ptr<CCOL> CreateLineStudy(int typeCode, COLORREF colour, const CString& name, CChartPanel* panel)
{
    if (!InTable(typeCode) || kTypes[typeCode].make == nullptr)
        return nullptr;
    return kTypes[typeCode].make(colour, name, panel);
}

std::shared_ptr<CCOL> RestoreLineStudy(int typeCode, COLORREF colour, const CString& name, CChartPanel* panel)
{
    // The freehand code is tested first, because the table does hold a working maker for it. Other
    // codes outside the table come back empty from CreateLineStudy.
    return typeCode == kFreehandStudy ? nullptr : CreateLineStudy(typeCode, colour, name, panel);
}

std::shared_ptr<CCOL> CopyLineStudy(const std::shared_ptr<CCOL>& source)
{
    // The null test must come first, since the later tests read source->typeCode.
    if (!source || !InTable(source->typeCode) || kTypes[source->typeCode].copy == nullptr)
        return nullptr;
    // The type code alone picks the class of the copy, not the dynamic type of source.
    std::shared_ptr<CCOL> copy = kTypes[source->typeCode].copy(source);
    // Paint in these studies returns early while creating is set, so a copy taken during placement
    // would otherwise stay unpainted.
    copy->creating = false;
    return copy;
}
