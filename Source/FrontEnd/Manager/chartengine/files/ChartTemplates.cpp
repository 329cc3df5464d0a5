// The general template (the indicators and overlays of a chart, with the
// control's settings) and the object template (the drawings of a chart).
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/files/PriceChartSerializer.h"

#include <algorithm>
#include <cmath>

using namespace chartfile;

namespace {

// A line series that names an owner, which is how the output of an indicator is told from a line
// drawn on its own.
bool IsIndicatorOutput(const CSeries* s) { return s->seriesType == kSeriesLine && !s->ownerName.IsEmpty(); }

bool HasIndicator(const CChartPanel* p)
{
    return std::any_of(p->seriesList.begin(), p->seriesList.end(),
        [](const CSeries* s) { return s->seriesType == kSeriesIndicator; });
}

// A panel an indicator of a template does not join: one with the volume.
bool HoldsVolumeSeries(const std::vector<CSeries*>& series)
{
    // The lower-cased copy makes the test blind to case. "MSFT.Volume" matches through ".vol", a
    // plain "Volume" by equality, while "Volume MA" matches neither.
    for (const CSeries* s : series) {
        CString name = s->name;
        name.MakeLower();
        if (name.Find(L".vol") >= 0 || name == L"volume")
            return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------- general

CPriceChartSerializer_General::CPriceChartSerializer_General(CPriceChartCtrl* control, CSerializerX* stream)
    : CPriceChartSerializer(control, stream)
{
}

void CPriceChartSerializer_General::WriteSignature() { m_pStream->Write(kGeneralSignature); }

void CPriceChartSerializer_General::WritePanelIndex(int panelIndex) { m_pStream->Write(static_cast<int32_t>(panelIndex)); }

// The test must stay that of SkipPanel, plus inUse: a count that differs from the panels let
// through would not describe the template.
int CPriceChartSerializer_General::PanelCount()
{
    int n = 0;
    for (const CChartPanel* p : m_pControl->m_Panels)
        n += p->inUse && HasIndicator(p) ? 1 : 0;
    return n;
}

bool CPriceChartSerializer_General::SkipPanel(CChartPanel* panel) { return !HasIndicator(panel); }

bool CPriceChartSerializer_General::SkipSeries(CSeries* series) { return series->seriesType != kSeriesIndicator; }

// Counts by the same test as SkipSeries, so outputs of indicators and price series are left out.
int CPriceChartSerializer_General::SeriesCount(CChartPanel* panel)
{
    return static_cast<int>(std::count_if(panel->seriesList.begin(), panel->seriesList.end(),
        [](const CSeries* s) { return s->seriesType == kSeriesIndicator; }));
}

void CPriceChartSerializer_General::ClearChart()
{
    // Works in two passes. While m_Building is false the chart stays untouched and the method
    // works out which panels a removal would leave; when it is true the indicators and their
    // outputs are really removed.
    const CPriceChartCtrl& c = *m_pControl;
    if (!m_Building) {
        // The panels that removing the indicators leaves, and which of
        // them hold the volume.
        m_CheckVolume.clear();
        int used = 0;
        for (const CChartPanel* p : c.m_Panels) {
            if (!p->inUse)
                continue;
            ++used;
            // A panel with nothing but indicators and their outputs gets no entry, as it would go.
            // Price with an indicator, then volume, then a lone indicator gives {false, true}, so
            // m_CheckPanels is 2.
            std::vector<CSeries*> kept;
            for (CSeries* s : p->seriesList) {
                if (s->seriesType != kSeriesIndicator && !IsIndicatorOutput(s))
                    kept.push_back(s);
            }
            if (!kept.empty())
                m_CheckVolume.push_back(HoldsVolumeSeries(kept));
        }
        if (m_CheckVolume.empty() && used > 0)
            m_CheckVolume.push_back(false); // the only panel stays
        m_CheckPanels = static_cast<int>(m_CheckVolume.size());
        return;
    }
    // The names are collected first, so that no series is removed while the loops still walk the
    // lists holding it.
    std::vector<CString> names;
    for (const CChartPanel* p : c.m_Panels) {
        if (!p->inUse)
            continue;
        for (const CSeries* s : p->seriesList) {
            if (s->seriesType == kSeriesIndicator || IsIndicatorOutput(s))
                names.push_back(s->name);
        }
    }
    for (const CString& name : names)
        m_pControl->RemoveSeries(name);
    m_pControl->Recalculate(true, false);
}

bool CPriceChartSerializer_General::CheckSignature()
{
    int32_t signature = 0;
    if (!m_pStream->Read(signature))
        return false;
    // Refuse runs just for a signature that was read and differs, such as the 2 of an object
    // template; a stream that ends early fails without this message.
    return signature == kGeneralSignature || Refuse(L"Wrong signature for general template.");
}

bool CPriceChartSerializer_General::ReadControlState()
{
    // The length depends on the version (290 bytes for 6, 512 for 10), so m_Version must be known
    // by now; a wrong length would put every later read at the wrong offset.
    if (!m_pStream->Read(m_State, ControlStateBytes(m_Version)))
        return false;
    m_PanelCount = m_State.PanelCount;
    ApplyState(false);
    return true;
}

bool CPriceChartSerializer_General::ReadPanels()
{
    // Each entry needs at least the 24 bytes of its record and the 4 of the index ObtainPanel
    // reads. Testing the count first keeps a damaged one from driving the loop.
    if (!m_pStream->Holds(m_PanelCount, PanelRecord::kSize + 4))
        return m_pStream->Fail();
    for (int32_t i = 0; i < m_PanelCount; ++i) {
        PanelRecord r;
        if (!m_pStream->Read(r))
            return false;
        int panel = -1;
        if (!ReadSeries(r, &panel))
            return false;
        // In the checking pass the index may stand for a panel that is only counted, so m_Panels
        // is touched when building alone.
        if (m_Building && panel >= 0)
            m_pControl->m_Panels[static_cast<size_t>(panel)]->SetOwner(m_pControl);
    }
    return true;
}

// Turns the stored index into the panel an indicator goes to. It joins a panel in use that has no
// volume; an index past the panels in use, or one of a volume panel, gets a new panel. With two
// panels, index 1 being volume, a stored 1 leads to an added panel.
bool CPriceChartSerializer_General::ObtainPanel(int* panelIndex)
{
    int32_t index = 0;
    if (!m_pStream->Read(index))
        return false;
    if (index < 0 || index >= kPanelCount)
        return m_pStream->Fail();
    bool add = index >= PanelsInUse();
    if (!add) {
        // When checking, m_CheckVolume stands in for the real series lists. It must have an entry
        // for each panel PanelsInUse counts, since that count is the only bound on the index here.
        add = m_Building ? HoldsVolumeSeries(m_pControl->m_Panels[static_cast<size_t>(index)]->seriesList)
                         : m_CheckVolume[static_cast<size_t>(index)];
    }
    if (!add) {
        *panelIndex = index;
        return true;
    }
    if (!AddLoadPanel(panelIndex))
        return false;
    // Keeps m_CheckVolume in step with the panel just added, so a later index can refer to it.
    if (!m_Building)
        m_CheckVolume.push_back(false);
    return true;
}

CSeries* CPriceChartSerializer_General::CreateLoadedSeries(const SeriesRecord& record, int panelIndex)
{
    // The template takes indicators alone; any other type is reported and gives no series.
    if (record.SeriesType != kSeriesIndicator) {
        m_pControl->ShowError(L"Non-indicator series found while loading general template.");
        return nullptr;
    }
    return CPriceChartSerializer::CreateLoadedSeries(record, panelIndex);
}

void CPriceChartSerializer_General::FinishLoad(bool rangeFromFile)
{
    (void)rangeFromFile;
    // The base gets false whatever the caller passed, so the range is not taken from the file.
    CPriceChartSerializer::FinishLoad(false);
}

// ----------------------------------------------------------------- objects

void CPriceChartSerializer_Objects::WriteSignature() { m_pStream->Write(kObjectSignature); }

bool CPriceChartSerializer_Objects::CheckSignature()
{
    int32_t signature = 0;
    if (!m_pStream->Read(signature))
        return false;
    return signature == kObjectSignature || Refuse(L"Wrong signature for object template.");
}

void CPriceChartSerializer_Objects::FinishLoad(bool rangeFromFile)
{
    (void)rangeFromFile;
    CPriceChartSerializer::FinishLoad(false);
}

void CPriceChartSerializer_Objects::Save()
{
    // The order written here is the format: Load reads the same sequence, and nothing between the
    // parts says which one comes next.
    WriteSignature();
    WriteVersion();
    // This count must equal the number of panels the loop writes, because Load reads exactly that
    // many entries before the alert lines.
    m_pStream->Write(static_cast<int32_t>(m_pControl->GetUsedPanelCount()));
    for (CChartPanel* p : m_pControl->m_Panels) {
        if (!p->inUse)
            continue;
        WriteTextAreas(p);
        WriteSymbolObjects(p);
        WriteLineStudies(p);
        WriteHorizontalLines(p);
    }
    WriteAlertLines();
}

bool CPriceChartSerializer_Objects::Load()
{
    m_PrevFirstVisible = m_pControl->m_FirstVisible;
    m_PrevLastVisible = m_pControl->m_LastVisible;
    if (!CheckSignature() || !ReadVersion())
        return false;
    int32_t n = 0;
    // Each panel entry holds at least its four counts.
    if (!m_pStream->Read(n) || !m_pStream->Holds(n, 16))
        return m_pStream->Fail();
    // Drawings go into existing panels by position and add none. Four entries for a chart of two
    // panels fill panels 0 and 1, and the other two are read with panel -1.
    const int into = std::min<int>(n, PanelsInUse());
    for (int32_t i = 0; i < n; ++i) {
        // Entries past the chart's panels are read and dropped, so that the
        // alert lines after them are found.
        const int panel = i < into ? i : -1;
        if (!ReadTextAreas(panel) || !ReadSymbolObjects(panel) || !ReadLineStudies(panel) || !ReadHorizontalLines(panel))
            return false;
        if (panel >= 0)
            FinishLoad(false);
    }
    return ReadAlertLines();
}
