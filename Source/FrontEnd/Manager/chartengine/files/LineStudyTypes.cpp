/*
 * Ties line-study type codes to stored names through one table, read in both directions. It also
 * builds new studies and fills in anchor dates from the control's records.
 */
#include "FrontEnd/Manager/chartengine/files/LineStudyTypes.h"

#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include <cfloat>

namespace {

// The position is the type code, so index 2 gives TrendLine. Reordering entries would make stored
// names resolve to other codes.
const wchar_t* const kTypeNames[16] = {L"Ellipse", L"Rectangle", L"TrendLine", L"SpeedLines", L"GannFan",
    L"FibonacciArcs", L"FibonacciFan", L"FibonacciRetracements", L"FibonacciTimeZones", L"TironeLevels",
    L"QuadrantLines", L"RaffRegression", L"ErrorChannel", L"Freehand", L"Horizontal", L"Vertical"};

bool DateUnset(double jdate) { return jdate <= DBL_MIN; }

} // namespace

CString LineStudyTypeName(int typeCode)
{
    return typeCode >= 0 && typeCode < 16 ? CString(kTypeNames[typeCode]) : CString();
}

int LineStudyTypeCode(const CString& typeName)
{
    for (int i = 0; i < 16; ++i) {
        if (typeName == kTypeNames[i])
            return i;
    }
    return -1;
}

std::shared_ptr<CCOL> CreateLineStudy(int typeCode, COLORREF colour, const CString& name, CChartPanel* panel)
{
    if (typeCode < 0 || typeCode >= 16)
        return nullptr;
    auto study = std::make_shared<CCOL>();
    study->studyType = typeCode;
    study->color = colour;
    study->name = name;
    study->panel = panel;
    study->owner = panel != nullptr ? panel->owner : nullptr;
    if (typeCode == 14)
        study->anchorValue[0] = study->anchorValue[1] = qel::chart::kNullValue;
    return study;
}

void StoreAnchorDates(CCOL& study, bool force)
{
    const CPriceChartCtrl* c = study.owner;
    if (c == nullptr || c->m_Panels.empty() || c->m_Panels[0]->seriesList.empty())
        return;
    const int count = c->m_Panels[0]->seriesList[0]->GetCount();
    for (int i = 0; i < 2; ++i) {
        // Anchor positions count from the first visible record: with m_FirstVisible 100 and an
        // anchor at 20, record 120 is tested against the count.
        const long long record = static_cast<long long>(c->m_FirstVisible) + study.anchorRecord[i];
        const bool within = record >= 0 && record < count;
        // A forced call stores 0 for an anchor outside the data. That counts as unset, so a later
        // unforced call can still fill it.
        if (force || (DateUnset(study.anchorJDate[i]) && within))
            study.anchorJDate[i] = within ? GetRecordJDate(study.anchorRecord[i], c) : 0;
    }
}
