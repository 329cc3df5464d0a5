/*
 * Writes a price chart to a binary stream and reads it back in the same section order: signature,
 * version, control state, panels, line-study anchors, tagged blocks. Load runs in one of two modes
 * chosen by SetBuilding. Building fills the control, while checking reads and tests the same
 * bytes, counts panels in m_CheckPanels and shows the messages without changing the chart's
 * contents. A failed read or a refused value ends the load with false. While saving, anchors and
 * vertical lines are collected as the panels are written and follow after them, so a change to one
 * side's order needs the same change on the other.
 */
#include "FrontEnd/Manager/chartengine/files/PriceChartSerializer.h"

#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudies.h"
#include "FrontEnd/Manager/chartengine/objects/SymbolObject.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"

#include <algorithm>
#include <cmath>

using namespace chartfile;

namespace {

// An indicator has at most this many parameters (its parameter slots).
constexpr int32_t kMaxParams = 10;

const wchar_t* const kOlderVersionText = L"File version is incompatible";
const wchar_t* const kNewerVersionText = L"File version is incompatible. File created using newer Qel version. "
                                         L"Please delete/move .scx files to be able to start this version of Qel.";

// False as soon as one value is NaN or infinite. The readers call it on coordinates and dates
// before those reach the chart's arithmetic.
bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// A record position kept as an int: the double cut toward zero and held
// within the int range.
int PositionToInt(double v)
{
    // Written as a negated comparison so that NaN lands here too and becomes 0. A value such as
    // -3e9 becomes -2000000000. Casting either straight to int would be undefined.
    if (!(v > -2e9))
        return v != v ? 0 : -2000000000;
    if (v > 2e9)
        return 2000000000;
    return static_cast<int>(v);
}

// Pen widths and font sizes a file may name: bounded, so that no painter
// is asked for a pen of a million pixels.
int PenWidth(int32_t v) { return std::clamp<int32_t>(v, 0, 64); }

// Holds a panel edge within the panel area: 1.2 becomes 1 and -0.1 becomes 0. NaN would pass
// through std::clamp, so ReadPanels refuses non-finite edges first.
double Fraction(double v) { return std::clamp(v, 0.0, 1.0); }

} // namespace

CPriceChartSerializer::CPriceChartSerializer(CPriceChartCtrl* control, CSerializerX* stream)
    : m_pControl(control), m_pStream(stream)
{
}

// Chooses between filling the control and merely checking the stream, and has to come before Load.
// The panel count is seeded from the control here, but a checking Load sets it back to 0 in
// ClearChart, as the file describes the whole chart.
void CPriceChartSerializer::SetBuilding(bool building)
{
    m_Building = building;
    m_CheckPanels = m_pControl->GetUsedPanelCount();
}

// The number of panels that a panel index from the file may refer to. A checking pass adds none to
// the control, so it relies on its own count, which AddLoadPanel raises.
int CPriceChartSerializer::PanelsInUse() const
{
    return m_Building ? m_pControl->GetUsedPanelCount() : m_CheckPanels;
}

// Puts the stream in its failed state and passes on the result, so callers can return it directly.
// The text appears in a checking pass only, and once: m_Reported keeps a later refusal from
// showing a second message.
bool CPriceChartSerializer::Refuse(const CString& text)
{
    if (!m_Building && !m_Reported) {
        m_pControl->ShowError(text);
        m_Reported = true;
    }
    return m_pStream->Fail();
}

// Shows the text in a checking pass only, so that checking a file and then building from it
// doesn't bring up the same box twice.
void CPriceChartSerializer::Warn(const CString& text)
{
    if (!m_Building)
        ShowAppMessageBox(nullptr, text, L"Chart Error", MB_OK | MB_ICONEXCLAMATION);
}

// ------------------------------------------------------------------ saving

void CPriceChartSerializer::Save()
{
    // WritePanels fills m_Anchors, m_VerticalAnchors and m_VerticalStudies, which the next two
    // calls write out, so it must run before them. Nothing in Save empties these lists: a second
    // Save on the same object would write the earlier entries again.
    WriteSignature();
    WriteVersion();
    WriteControlState();
    WritePanels();
    WriteLineStudyAnchors();
    WriteVerticalLineBlock();
    WriteOverlayBlock();
}

void CPriceChartSerializer::WriteVersion() { m_pStream->Write(kWriteVersion); }

void CPriceChartSerializer::WriteControlState()
{
    const CPriceChartCtrl& c = *m_pControl;
    ControlStateRecord r;
    r.Symbol = c.m_Symbol;
    r.BackGradientColor1 = c.m_BackGradientTop;
    r.BackGradientColor2 = c.m_BackGradientBottom;
    r.ReservedColor1 = c.m_ReservedColor1;
    r.ReservedColor2 = c.m_ReservedColor2;
    r.BackColor = c.m_BackColor;
    r.ForeColor = c.m_AxisColor;
    r.GridColor = c.m_GridColor;
    r.UpColor = c.m_UpColor;
    r.DownColor = c.m_DownColor;
    r.InfoPanelColor = c.m_ValueBoxColor;
    r.DisplayTitles = c.m_DisplayTitles != 0;
    r.HorizontalSeparators = c.m_SectionSeparators != 0;
    r.ThreeDStyle = c.m_ThreeDStyle;
    r.StartX = c.m_FirstVisible;
    r.EndX = c.m_LastVisible;
    r.ScalingType = c.m_ScaleType;
    r.PriceStyle = c.m_PriceStyle;
    r.ShowXGrid = c.m_ShowVertGrid;
    r.ShowYGrid = c.m_ShowHorzGrid;
    r.YGridAlignment = c.m_ScaleAlignment;
    r.RealTimeXLabels = c.m_RealTimeXLabels;
    r.DarvasBoxes = c.m_DarvasBoxes != 0;
    // ReadPanels loops by this number, so it has to agree with the count of panel sections
    // WritePanels puts out.
    r.PanelCount = PanelCount();
    r.FontSize = c.m_FontSize;
    r.FontName = c.m_FontName;
    r.CloseColor = c.m_CloseSeriesColor;
    r.VolumeFlag = c.m_VolumeBarStyle != 0;
    r.PeriodCode = c.m_PeriodCode;
    m_pStream->Write(r);
}

int CPriceChartSerializer::PanelCount() { return m_pControl->GetUsedPanelCount(); }

int CPriceChartSerializer::SeriesCount(CChartPanel* panel) { return static_cast<int>(panel->seriesList.size()); }

// Each panel written is a PanelRecord followed by its series, text areas, symbol objects, line
// studies and horizontal lines, the order ReadPanels expects. The alert lines belong to the whole
// chart and follow once, after the last panel.
void CPriceChartSerializer::WritePanels()
{
    const CPriceChartCtrl& c = *m_pControl;
    const double height = c.m_PanelsHeight;
    int i = 0;
    for (CChartPanel* p : c.m_Panels) {
        if (!p->inUse)
            continue;
        // Numbers the panels in use from 0. The number advances before SkipPanel is asked, so a
        // skipped panel still uses one up, just as in the numbering of WriteOverlayBlock.
        const int index = i++;
        if (SkipPanel(p))
            continue;
        PanelRecord r;
        // Edges are stored as fractions of the panel area, so a chart can be loaded at another
        // size. With a height of 600, a panel from 300 to 600 is stored as 0.5 and 1. A control
        // without height yet gives 0 rather than a division by zero.
        r.Y1 = height > 0 ? p->top / height : 0;
        r.Y2 = height > 0 ? p->bottom / height : 0;
        r.SeriesCount = SeriesCount(p);
        m_pStream->Write(r);
        WriteSeries(r, p, index);
        WriteTextAreas(p);
        WriteSymbolObjects(p);
        WriteLineStudies(p);
        WriteHorizontalLines(p);
    }
    WriteAlertLines();
}

void CPriceChartSerializer::WriteSeries(PanelRecord& record, CChartPanel* panel, int panelIndex)
{
    (void)record;
    WritePanelIndex(panelIndex);
    const CString& symbol = m_pControl->m_Symbol;
    for (CSeries* s : panel->seriesList) {
        if (SkipSeries(s))
            continue;
        SeriesRecord r;
        r.Name = s->name;
        r.Title = s->title;
        r.SeriesType = s->seriesType;
        r.IndicatorType = s->indicatorType;
        r.Link = s->ownerName;
        r.UserParams = s->paramsConfirmed;
        r.LineStyle = s->lineStyle;
        r.LineWeight = s->lineWidth;
        r.LineColor = s->lineColor;
        r.UpColor = s->upColor;
        r.DownColor = s->downColor;
        r.Selected = s->selected;
        r.Selectable = s->selectable;
        r.ShareScale = s->shareScale;
        // Parameters are written for indicators only; any other series gets a count of 0 and no
        // ParamRecord follows it.
        r.ParamCount = s->seriesType == kSeriesIndicator ? static_cast<int32_t>(s->paramTexts.size()) : 0;
        r.RecordCount = s->GetCount();
        m_pStream->Write(r);
        for (int32_t k = 0; k < r.ParamCount; ++k) {
            ParamRecord pr;
            const CString& text = s->paramTexts[static_cast<size_t>(k)];
            // A parameter that is exactly the chart's symbol is stored as the word GROUP, which
            // LoadedParamText turns back into the symbol of the chart being loaded. An empty
            // symbol is excluded, or else every empty parameter would become GROUP.
            pr.ParamStr = !symbol.IsEmpty() && text == symbol ? CString(L"GROUP") : text;
            // paramTexts sets the number of parameters. The value and kind lists may be shorter,
            // and their missing entries are written as 0.
            pr.ParamDbl = static_cast<size_t>(k) < s->paramValues.size() ? s->paramValues[static_cast<size_t>(k)] : 0;
            pr.ParamInt = static_cast<size_t>(k) < s->paramKindList.size() ? s->paramKindList[static_cast<size_t>(k)] : 0;
            m_pStream->Write(pr);
        }
        WriteSeriesData(r, s);
    }
}

void CPriceChartSerializer::WriteSeriesData(SeriesRecord& record, CSeries* series)
{
    (void)record;
    // Room for the whole series is taken in one step and filled in place. Each entry holds the
    // value at offset 0 and the date at offset 8, and ReadSeriesData picks them up at the same
    // offsets.
    uint8_t* out = m_pStream->Extend(series->records.size() * DataRecord::kSize);
    for (const ChartRecord& rec : series->records) {
        PutDouble(out, 0, rec.value);
        PutDouble(out, 8, rec.jdate);
        out += DataRecord::kSize;
    }
}

void CPriceChartSerializer::WriteTextAreas(CChartPanel* panel)
{
    // A watermark is the chart window's, made again with every chart.
    int32_t n = 0;
    // The count stands ahead of the records, so it is worked out in a first pass. Its watermark
    // test must match the one in the loop below, or the reader would lose its place in the stream.
    for (const CTextArea* t : panel->textAreas)
        n += t->watermark ? 0 : 1;
    m_pStream->Write(n);
    for (const CTextArea* t : panel->textAreas) {
        if (t->watermark)
            continue;
        TextAreaRecord r;
        r.Key = t->name;
        r.Text = t->text;
        r.FontColor = t->color;
        r.FontSize = t->fontSize;
        // The start position is cut to whole numbers, while the record and value coordinates below
        // keep their fractions.
        r.StartX = PositionToInt(t->startX);
        r.StartY = PositionToInt(t->startY);
        r.X1 = t->startRecord;
        r.Y1 = t->startValue;
        r.X2 = t->endRecord;
        r.Y2 = t->endValue;
        r.Selectable = t->selectable;
        r.Selected = t->selected;
        r.StateValue = 1;
        m_pStream->Write(r);
    }
}

void CPriceChartSerializer::WriteSymbolObjects(CChartPanel* panel)
{
    // The panel's objects are of mixed types, so the symbol objects are collected first to know
    // the count that has to precede them.
    std::vector<const CSymbolObject*> symbols;
    for (const CCO* o : panel->objects) {
        if (const auto* s = dynamic_cast<const CSymbolObject*>(o))
            symbols.push_back(s);
    }
    m_pStream->Write(static_cast<int32_t>(symbols.size()));
    for (const CSymbolObject* s : symbols) {
        SymbolObjectRecord r;
        r.ObjectType = s->typeName;
        r.Key = s->name;
        r.Text = s->text;
        r.X1 = s->recIndex1;
        r.Y1 = s->value1;
        r.X2 = s->recIndex2;
        r.Y2 = s->value2;
        r.Selectable = s->selectable;
        r.Selected = s->selected;
        r.zOrder = s->layer;
        m_pStream->Write(r);
    }
}

// Splits a study into two records because they are stored apart: the anchor part goes to a later
// section, or directly in front of the study for a vertical line. The anchor's PanelIndex is left
// to the caller, and WriteLineStudies sets it for vertical lines.
void CPriceChartSerializer::FillLineStudyRecord(const CCOL& study, LineStudyRecord* r,
    LineStudyAnchorRecord* anchor) const
{
    r->ObjectType = LineStudyTypeName(study.typeCode);
    r->Key = study.name;
    r->LineStyle = study.penStyle;
    r->LineWeight = study.penWidth;
    r->LineColor = study.color;
    r->X1 = study.recIndex1;
    r->Y1 = study.value1;
    r->X2 = study.recIndex2;
    r->Y2 = study.value2;
    r->Selectable = study.selectable;
    r->Selected = study.selected;
    r->zOrder = study.layer;
    r->StateValue = 0;
    anchor->OwnerSymbol = study.symbolTag;
    anchor->AnchorDate1 = study.jDate1;
    anchor->AnchorDate2 = study.jDate2;
}

// Writes the panel's studies except the vertical lines, and queues an anchor for each one written.
// The anchor section has no count or keys of its own, so the order of m_Anchors must be exactly
// the order of the records here.
void CPriceChartSerializer::WriteLineStudies(CChartPanel* panel)
{
    int32_t n = 0;
    // Vertical lines are left out of the count because the loop below keeps them back for their
    // own block. Three studies, one of them vertical, give a count of 2.
    for (const auto& l : panel->lineStudies)
        n += l->typeCode == kVerticalLineStudy ? 0 : 1;
    m_pStream->Write(n);
    for (const auto& l : panel->lineStudies) {
        LineStudyRecord r;
        LineStudyAnchorRecord anchor;
        FillLineStudyRecord(*l, &r, &anchor);
        if (l->typeCode == kVerticalLineStudy) {
            // Outside its panel's section a vertical line would lose its place, so the anchor
            // carries the panel's index along.
            anchor.PanelIndex = panel->index;
            m_VerticalAnchors.push_back(anchor);
            m_VerticalStudies.push_back(r);
        } else {
            m_pStream->Write(r);
            m_Anchors.push_back(anchor);
        }
    }
}

void CPriceChartSerializer::WriteHorizontalLines(CChartPanel* panel)
{
    m_pStream->Write(static_cast<int32_t>(panel->horizontalLines.size()));
    for (const ChartHorizontalLine& h : panel->horizontalLines)
        m_pStream->Write(h.value);
}

void CPriceChartSerializer::WriteAlertLines()
{
    const auto& alerts = m_pControl->m_AlertLines;
    m_pStream->Write(static_cast<int32_t>(alerts.size()));
    for (const CPriceChartCtrl::AlertLine& a : alerts) {
        AlertLineRecord r;
        r.LineName = a.lineName;
        r.SeriesName = a.seriesName;
        r.FireOnRise = a.onRise;
        r.FireOnFall = a.onFall;
        r.RemoveAfterFiring = a.once;
        m_pStream->Write(r);
    }
}

void CPriceChartSerializer::WriteLineStudyAnchors()
{
    for (const LineStudyAnchorRecord& a : m_Anchors)
        m_pStream->Write(a);
}

// Writes the tag, a length, a count and then pairs of anchor and study, taken from two lists that
// run in step.
void CPriceChartSerializer::WriteVerticalLineBlock()
{
    m_pStream->Write(kVerticalLineTag);
    // The length is known only at the end, so a 0 holds its place and Patch overwrites it. It
    // counts from its own first byte: with no vertical lines it is 8, 4 bytes for the length and 4
    // for the count.
    const std::size_t lengthAt = m_pStream->Bytes().size();
    m_pStream->Write(int32_t{0});
    m_pStream->Write(static_cast<int32_t>(m_VerticalStudies.size()));
    for (size_t i = 0; i < m_VerticalStudies.size(); ++i) {
        m_pStream->Write(m_VerticalAnchors[i]);
        m_pStream->Write(m_VerticalStudies[i]);
    }
    m_pStream->Patch(lengthAt, static_cast<int32_t>(m_pStream->Bytes().size() - lengthAt));
}

void CPriceChartSerializer::WriteOverlayBlock()
{
    // The records are collected first because overlays without a name are passed over and the
    // count must not include them.
    std::vector<OverlayRecord> records;
    int i = 0;
    for (const CChartPanel* p : m_pControl->m_Panels) {
        if (!p->inUse)
            continue;
        for (const auto& o : p->overlays) {
            if (o->name.IsEmpty())
                continue;
            OverlayRecord r;
            r.Symbol = o->name;
            // This is the number among the panels in use, not the slot in m_Panels. The two agree
            // after a load, since AddLoadPanel fills the slots from 0 without gaps.
            r.PanelIndex = i;
            r.LineColor = o->lineColor;
            records.push_back(r);
        }
        ++i;
    }
    m_pStream->Write(kOverlayTag);
    const std::size_t lengthAt = m_pStream->Bytes().size();
    m_pStream->Write(int32_t{0});
    m_pStream->Write(static_cast<int32_t>(records.size()));
    for (const OverlayRecord& r : records)
        m_pStream->Write(r);
    m_pStream->Patch(lengthAt, static_cast<int32_t>(m_pStream->Bytes().size() - lengthAt));
}

// ----------------------------------------------------------------- loading

bool CPriceChartSerializer::Load()
{
    CPriceChartCtrl& c = *m_pControl;
    // The visible range is remembered before ClearChart and ReadControlState get to change it.
    m_PrevFirstVisible = c.m_FirstVisible;
    m_PrevLastVisible = c.m_LastVisible;
    ClearChart();
    if (!CheckSignature() || !ReadVersion() || !ReadControlState())
        return false;
    // ReadControlState has just put the file's range into the control, before any records exist.
    // The earlier range is put back while the panels are read, and FinishLoad applies the file's
    // range once the record count is known.
    if (m_Building) {
        c.m_FirstVisible = m_PrevFirstVisible;
        c.m_LastVisible = m_PrevLastVisible;
    }
    if (!ReadPanels())
        return false;
    // Anchors and tagged blocks are expected from version 10 on. For an older file the reading
    // ends with the alert lines.
    if (m_Version >= 10 && (!ReadLineStudyAnchors() || !ReadTaggedBlocks()))
        return false;
    // This must come after the anchors, because they fill in the symbolTag it tests. Version 10
    // meets both conditions: it has anchors, and its studies are still dropped where the tag is
    // empty.
    if (m_Version <= 10)
        DropUnboundLineStudies();
    FinishLoad(true);
    ApplyColours();
    return true;
}

// Building empties the control so that AddLoadPanel starts at slot 0. Checking leaves the control
// alone and restarts its own panel count.
void CPriceChartSerializer::ClearChart()
{
    if (m_Building) {
        m_pControl->ResetChart();
        // The file brings the whole alert table: a second load must not
        // double it.
        m_pControl->m_AlertLines.clear();
    } else
        m_CheckPanels = 0;
}

// A version outside kOldestVersion to kNewestVersion fails the load. One inside that range but
// below 7 or above 10 brings a warning and is read all the same.
bool CPriceChartSerializer::ReadVersion()
{
    if (!m_pStream->Read(m_Version))
        return false;
    if (m_Version < kOldestVersion || m_Version > kNewestVersion) {
        Warn(m_Version < kOldestVersion ? kOlderVersionText : kNewerVersionText);
        // Warn has already told the user, so a later Refuse must stay silent.
        m_Reported = true;
        return m_pStream->Fail();
    }
    if (m_Version < 7)
        Warn(kOlderVersionText);
    else if (m_Version > 10)
        Warn(kNewerVersionText);
    return true;
}

bool CPriceChartSerializer::ReadControlState()
{
    // The size of the state record depends on the version, which is why the version has to be read
    // first. Fields past the size of an older record are not read, and ApplyState tests the
    // version before it uses those.
    if (!m_pStream->Read(m_State, ControlStateBytes(m_Version)))
        return false;
    m_PanelCount = m_State.PanelCount;
    ApplyState(true);
    return true;
}

// Copies the state into the control when building. Settings that work as codes are brought into
// their known range instead of failing the load: a price style outside 0 to 8 becomes 0, a period
// code outside 1 to 49 becomes 1, and a scale type other than 1 becomes 2.
void CPriceChartSerializer::ApplyState(bool withSymbol)
{
    if (!m_Building)
        return;
    CPriceChartCtrl& c = *m_pControl;
    const ControlStateRecord& s = m_State;
    c.m_BackGradientTop = s.BackGradientColor1;
    c.m_BackGradientBottom = s.BackGradientColor2;
    c.m_ReservedColor1 = s.ReservedColor1;
    c.m_ReservedColor2 = s.ReservedColor2;
    if (withSymbol)
        c.m_Symbol = s.Symbol;
    c.m_BackColor = s.BackColor;
    c.m_AxisColor = s.ForeColor;
    c.m_GridColor = s.GridColor;
    c.m_UpColor = s.UpColor;
    c.m_DownColor = s.DownColor;
    c.m_ValueBoxColor = s.InfoPanelColor;
    c.m_DisplayTitlesMode = c.m_DisplayTitles = s.DisplayTitles ? 1 : 0;
    c.m_SectionSeparatorsMode = c.m_SectionSeparators = s.HorizontalSeparators ? 1 : 0;
    c.m_ThreeDStyleMode = s.ThreeDStyle ? 1 : 0;
    c.m_ThreeDStyle = s.ThreeDStyle;
    c.m_FirstVisible = s.StartX;
    c.m_LastVisible = s.EndX;
    c.m_ScaleType = s.ScalingType == 1 ? 1 : 2;
    c.m_PriceStyle = s.PriceStyle >= 0 && s.PriceStyle <= 8 ? s.PriceStyle : 0;
    c.m_ShowVertGrid = s.ShowXGrid;
    c.m_ShowHorzGrid = s.ShowYGrid;
    c.m_ScaleAlignment = s.YGridAlignment == 1 ? 1 : 2;
    c.m_RealTimeXLabelsMode = s.RealTimeXLabels ? 1 : 0;
    c.m_RealTimeXLabels = s.RealTimeXLabels;
    c.m_DarvasBoxes = s.DarvasBoxes ? 1 : 0;
    c.m_PeriodCode = s.PeriodCode > 0 && s.PeriodCode < 50 ? s.PeriodCode : 1;
    c.m_ReservedSetting = s.Reserved;
    // The font came with version 8, the close colour with 9 and the volume flag with 10. For an
    // older file the control keeps its own settings. Font sizes are held to 10 to 1000, so a
    // stored 8 becomes 10.
    if (m_Version >= 8) {
        c.m_FontSize = c.m_TextFontSize = std::clamp<int32_t>(s.FontSize, 10, 1000);
        c.m_FontName = c.m_TextFontName = s.FontName;
    }
    if (m_Version >= 9)
        c.m_CloseSeriesColor = s.CloseColor;
    if (m_Version >= 10)
        c.m_VolumeBarStyle = c.m_VolumeByPrice = s.VolumeFlag ? 1 : 0;
}

bool CPriceChartSerializer::ReadPanels()
{
    // The count is tested against the record size before the loop, so that a false count is
    // refused without reading panel after panel.
    if (!m_pStream->Holds(m_PanelCount, PanelRecord::kSize))
        return m_pStream->Fail();
    std::vector<PanelRecord> records;
    for (int32_t i = 0; i < m_PanelCount; ++i) {
        PanelRecord r;
        if (!m_pStream->Read(r))
            return false;
        if (!AllFinite({r.Y1, r.Y2}))
            return m_pStream->Fail();
        // ReadSeries sets this to the new panel's index. A checking pass gets an index of 0 or
        // more too, with no panel behind it, so code that touches m_Panels must also test
        // m_Building.
        int panel = -1;
        if (!ReadSeries(r, &panel))
            return false;
        if (m_Building && panel >= 0)
            m_pControl->m_Panels[static_cast<size_t>(panel)]->SetOwner(m_pControl);
        records.push_back(r);
        if (!ReadTextAreas(panel) || !ReadSymbolObjects(panel) || !ReadLineStudies(panel) || !ReadHorizontalLines(panel))
            return false;
    }
    // The edges are set after the last panel is in, because AddLoadPanel halves the previous panel
    // for each new one and would spoil edges set earlier. Record i belongs to slot i. With a panel
    // area of 600, a stored 0.5 gives 300.
    if (m_Building) {
        CPriceChartCtrl& c = *m_pControl;
        for (size_t i = 0; i < records.size() && i < c.m_Panels.size(); ++i) {
            CChartPanel* p = c.m_Panels[i];
            p->SetOwner(&c);
            p->top = Fraction(records[i].Y1) * c.m_PanelsHeight;
            p->bottom = Fraction(records[i].Y2) * c.m_PanelsHeight;
        }
    }
    return ReadAlertLines();
}

bool CPriceChartSerializer::ObtainPanel(int* panelIndex) { return AddLoadPanel(panelIndex); }

// Takes the next free panel slot and gives it provisional edges. The number of panels in use
// doubles as the index of that slot, so the used panels must form an unbroken run from slot 0.
bool CPriceChartSerializer::AddLoadPanel(int* panelIndex)
{
    if (!m_Building) {
        if (m_CheckPanels >= kPanelCount)
            return Refuse(L"Too many panels");
        *panelIndex = m_CheckPanels++;
        return true;
    }
    // The control's AddPanel moves the volume series into a new panel; a
    // loaded chart keeps its series where the file has them.
    CPriceChartCtrl& c = *m_pControl;
    const int n = c.GetUsedPanelCount();
    if (n >= kPanelCount || n >= static_cast<int>(c.m_Panels.size())) {
        c.ShowError(L"Too many panels");
        return m_pStream->Fail();
    }
    CChartPanel* p = c.m_Panels[static_cast<size_t>(n)];
    p->inUse = true;
    p->index = n;
    if (n == 0) {
        p->top = 0;
    } else {
        CChartPanel* prev = c.m_Panels[static_cast<size_t>(n - 1)];
        // The new panel takes the lower half of the one before it. With a height of 600, the first
        // panel has 0 to 600; a second makes that 0 to 300 and 300 to 600; a third splits the
        // second at 450.
        prev->bottom = prev->top + (prev->bottom - prev->top) * 0.5;
        p->top = prev->bottom;
    }
    p->bottom = c.m_PanelsHeight;
    *panelIndex = n;
    return true;
}

// Makes the panel first, since its series are created inside it, and recalculates once after the
// last entry rather than after each series.
bool CPriceChartSerializer::ReadSeries(const PanelRecord& record, int* panelIndex)
{
    if (!ObtainPanel(panelIndex) || !ReadSeriesEntries(record, *panelIndex))
        return false;
    if (m_Building)
        m_pControl->Recalculate(true, false);
    return true;
}

bool CPriceChartSerializer::ReadSeriesEntries(const PanelRecord& record, int panelIndex)
{
    if (!m_pStream->Holds(record.SeriesCount, SeriesRecord::kSize))
        return m_pStream->Fail();
    for (int32_t k = 0; k < record.SeriesCount; ++k) {
        SeriesRecord r;
        if (!m_pStream->Read(r))
            return false;
        // These counts size the parameter lists and steer the loop below, so they are tested
        // before use. The record count is merely kept from being negative here; ReadSeriesData
        // compares it with the stream.
        if (r.ParamCount < 0 || r.ParamCount > kMaxParams || !m_pStream->Holds(r.ParamCount, ParamRecord::kSize)
            || r.RecordCount < 0)
            return m_pStream->Fail();
        // The name must be in its short form before the series is created, because it is created
        // under that name.
        NormaliseSeriesName(r);
        // Stays null in a checking pass or when the control refuses the indicator. The parameters
        // and data are still read then, so the stream arrives at the next series as usual.
        CSeries* s = m_Building && panelIndex >= 0 ? CreateLoadedSeries(r, panelIndex) : nullptr;
        if (s != nullptr) {
            s->SetOwner(m_pControl);
            s->name = r.Name;
            s->title = r.Title;
            s->seriesType = r.SeriesType;
            s->indicatorType = r.IndicatorType;
            s->ownerName = r.Link;
            s->paramsConfirmed = r.UserParams;
            // Drawing values are brought into range rather than refused: the style to 0 to 3 and
            // the width to 0 to 64.
            s->lineStyle = std::clamp<int32_t>(r.LineStyle, 0, 3);
            s->lineWidth = PenWidth(r.LineWeight);
            s->lineColor = r.LineColor;
            s->upColor = r.UpColor;
            s->downColor = r.DownColor;
            s->selected = r.Selected;
            s->shareScale = r.ShareScale;
            s->selectable = r.Selectable;
            const auto n = static_cast<size_t>(r.ParamCount);
            // Sized to the file's count here because the loop below writes by index. Parameters
            // the indicator was created with beyond that count are cut off.
            s->paramTexts.resize(n);
            s->paramValues.resize(n, 0.0);
            s->paramKindList.resize(n, 0);
        }
        for (int32_t j = 0; j < r.ParamCount; ++j) {
            ParamRecord pr;
            if (!m_pStream->Read(pr))
                return false;
            if (!std::isfinite(pr.ParamDbl))
                return m_pStream->Fail();
            if (s != nullptr) {
                const auto at = static_cast<size_t>(j);
                s->paramTexts[at] = LoadedParamText(pr.ParamStr);
                s->paramValues[at] = pr.ParamDbl;
                s->paramKindList[at] = static_cast<int16_t>(pr.ParamInt);
            }
        }
        if (!ReadSeriesData(r, s))
            return false;
    }
    return true;
}

CSeries* CPriceChartSerializer::CreateLoadedSeries(const SeriesRecord& record, int panelIndex)
{
    CPriceChartCtrl& c = *m_pControl;
    CChartPanel* p = c.m_Panels[static_cast<size_t>(panelIndex)];
    const size_t before = p->seriesList.size();
    if (record.SeriesType == kSeriesIndicator) {
        if (c.AddIndicator(record.IndicatorType, record.Name, panelIndex, false) == 0)
            return nullptr;
    } else {
        c.CreateSeriesInPanel(panelIndex, record.SeriesType, record.Name, false);
    }
    // Only a series this entry made: a refused one leaves the panel's last
    // series alone.
    return p->seriesList.size() > before ? p->seriesList.back() : nullptr;
}

// Shortens the long moving average names inside the series name and keeps the rest of it: "Simple
// Moving Average 2" becomes "SMA 2". A name without any of the six is unchanged.
void CPriceChartSerializer::NormaliseSeriesName(SeriesRecord& record)
{
    static const wchar_t* const kLong[6][2] = {{L"Simple Moving Average", L"SMA"},
        {L"Exponential Moving Average", L"EMA"}, {L"Time Series Moving Average", L"TSMA"},
        {L"Variable Moving Average", L"VMA"}, {L"Triangular Moving Average", L"TMA"},
        {L"Weighted Moving Average", L"WMA"}};
    for (const auto& pair : kLong)
        record.Name.Replace(pair[0], pair[1]);
}

// Moves a stored parameter over to the chart's symbol, which ApplyState has set by the time a
// series is built. With XYZ as that symbol, "ABC.CLOSE" is first lowered to "ABC.close" and then
// becomes "XYZ.close".
CString CPriceChartSerializer::LoadedParamText(const CString& text) const
{
    const CString& symbol = m_pControl->m_Symbol;
    CString out = text;
    const int dot = out.Find(L'.');
    // From the first dot on, the text goes to lower case, so that the case-sensitive search below
    // finds the field. The part before the dot keeps its case.
    if (dot > 0) {
        CString field = out.Mid(dot);
        field.MakeLower();
        out = out.Left(dot) + field;
    }
    for (const wchar_t* suffix : {L".open", L".high", L".low", L".close", L".vol"}) {
        // Matches the start of a field as well as a whole one: ".vol" is found in "ABC.volume",
        // and what follows the dot is kept in full, giving "XYZ.volume".
        const int at = out.Find(suffix);
        if (at < 0)
            continue;
        // Without a symbol there is nothing to put in front, so the text keeps its own and just
        // the field's lower case remains.
        if (symbol.IsEmpty())
            return out;
        return symbol + L"." + out.Mid(at + 1);
    }
    if (out == L"GROUP")
        return symbol;
    return out;
}

bool CPriceChartSerializer::ReadSeriesData(const SeriesRecord& record, CSeries* series)
{
    if (!m_pStream->Holds(record.RecordCount, DataRecord::kSize))
        return m_pStream->Fail();
    const auto n = static_cast<size_t>(record.RecordCount);
    // The bytes are taken before the test for a series, so a checking pass or a refused series
    // moves past the data too.
    const uint8_t* in = m_pStream->Take(n * DataRecord::kSize);
    if (in == nullptr)
        return false;
    if (series == nullptr)
        return true;
    series->records.reserve(series->records.size() + n);
    for (size_t i = 0; i < n; ++i, in += DataRecord::kSize)
        series->records.push_back(ChartRecord{GetDouble(in, 8), GetDouble(in, 0)});
    // The records went straight into the vector, so the series is marked as changed from its first
    // record and the new count is announced by hand.
    series->changedFrom = 0;
    CSeries::NoteCountChange();
    return true;
}

bool CPriceChartSerializer::ReadTextAreas(int panelIndex)
{
    int32_t n = 0;
    if (!m_pStream->Read(n) || !m_pStream->Holds(n, TextAreaRecord::kSize))
        return m_pStream->Fail();
    for (int32_t i = 0; i < n; ++i) {
        TextAreaRecord r;
        if (!m_pStream->Read(r))
            return false;
        // Tested before the building test below, so that a checking pass refuses the same files as
        // a building one.
        if (!AllFinite({r.X1, r.Y1, r.X2, r.Y2}))
            return m_pStream->Fail();
        if (!m_Building || panelIndex < 0)
            continue;
        CChartPanel* p = m_pControl->m_Panels[static_cast<size_t>(panelIndex)];
        CTextArea* t = CTextArea::AddStored(r.StartX, r.StartY, p);
        t->name = r.Key;
        t->text = r.Text;
        t->color = r.FontColor;
        t->fontSize = r.FontSize;
        t->startX = r.StartX;
        t->startY = r.StartY;
        t->startRecord = r.X1;
        t->startValue = r.Y1;
        t->endRecord = r.X2;
        t->endValue = r.Y2;
        t->selectable = r.Selectable;
        t->selected = r.Selected;
    }
    return true;
}

bool CPriceChartSerializer::ReadSymbolObjects(int panelIndex)
{
    (void)panelIndex;
    int32_t n = 0;
    if (!m_pStream->Read(n) || !m_pStream->Holds(n, SymbolObjectRecord::kSize))
        return m_pStream->Fail();
    for (int32_t i = 0; i < n; ++i) {
        SymbolObjectRecord r;
        if (!m_pStream->Read(r))
            return false;
    }
    return true;
}

// Makes a study from its record and adds it to the panel. Null is an ordinary result: in a
// checking pass, for an unknown type name, or when no study is restored. With an anchor given,
// only the vertical line's type name is accepted.
std::shared_ptr<CCOL> CPriceChartSerializer::MakeLineStudy(const LineStudyRecord& r, int panelIndex,
    const LineStudyAnchorRecord* anchor)
{
    // Vertical lines come with their anchors in a block of their own; the
    // line-study section knows codes 0 to 14 only.
    const int code = anchor == nullptr                              ? LineStudyTypeCode(r.ObjectType)
        : r.ObjectType == LineStudyTypeName(kVerticalLineStudy) ? kVerticalLineStudy
                                                                  : -1;
    if (!m_Building || panelIndex < 0 || code < 0)
        return nullptr;
    CChartPanel* p = m_pControl->m_Panels[static_cast<size_t>(panelIndex)];
    std::shared_ptr<CCOL> study = RestoreLineStudy(code, r.LineColor, r.Key, p);
    if (!study)
        return nullptr; // a freehand line (its points are not kept)
    p->lineStudies.push_back(study);
    study->name = r.Key;
    study->penStyle = std::clamp<int32_t>(r.LineStyle, 0, 3);
    study->penWidth = PenWidth(r.LineWeight);
    study->color = r.LineColor;
    study->recIndex1 = r.X1;
    study->value1 = r.Y1;
    study->recIndex2 = r.X2;
    study->value2 = r.Y2;
    study->selectable = r.Selectable;
    study->selected = r.Selected;
    study->layer = r.zOrder;
    // Studies from a panel's own section have no anchor yet; ReadLineStudyAnchors fills these
    // three fields in later.
    if (anchor != nullptr) {
        study->symbolTag = anchor->OwnerSymbol;
        study->jDate1 = anchor->AnchorDate1;
        study->jDate2 = anchor->AnchorDate2;
    }
    // The owner must be set first, because dates are worked out from the control's records.
    // Passing false keeps dates that came with the anchor and fills in unset ones.
    study->SetOwner(m_pControl);
    study->StoreAnchorDates(false);
    return study;
}

bool CPriceChartSerializer::ReadLineStudies(int panelIndex)
{
    int32_t n = 0;
    if (!m_pStream->Read(n) || !m_pStream->Holds(n, LineStudyRecord::kSize))
        return m_pStream->Fail();
    for (int32_t i = 0; i < n; ++i) {
        LineStudyRecord r;
        if (!m_pStream->Read(r))
            return false;
        if (!AllFinite({r.X1, r.Y1, r.X2, r.Y2}))
            return m_pStream->Fail();
        // One slot per record read, so that the anchors stay in step with
        // the records also past a type name no study is made for.
        m_ReadStudies.push_back(MakeLineStudy(r, panelIndex, nullptr));
    }
    return true;
}

bool CPriceChartSerializer::ReadHorizontalLines(int panelIndex)
{
    int32_t n = 0;
    if (!m_pStream->Read(n) || !m_pStream->Holds(n, sizeof(double)))
        return m_pStream->Fail();
    for (int32_t i = 0; i < n; ++i) {
        double v = 0;
        if (!m_pStream->Read(v))
            return false;
        if (m_Building && panelIndex >= 0)
            m_pControl->m_Panels[static_cast<size_t>(panelIndex)]->AddHorizontalLine(v, CString());
    }
    return true;
}

bool CPriceChartSerializer::ReadAlertLines()
{
    int32_t n = 0;
    if (!m_pStream->Read(n) || !m_pStream->Holds(n, AlertLineRecord::kSize))
        return m_pStream->Fail();
    for (int32_t i = 0; i < n; ++i) {
        AlertLineRecord r;
        if (!m_pStream->Read(r))
            return false;
        if (!m_Building)
            continue;
        CPriceChartCtrl::AlertLine a;
        a.lineName = r.LineName;
        a.seriesName = r.SeriesName;
        a.onRise = r.FireOnRise;
        a.onFall = r.FireOnFall;
        a.once = r.RemoveAfterFiring;
        m_pControl->m_AlertLines.push_back(a);
    }
    return true;
}

// The section has no count of its own: there is one anchor for each slot in m_ReadStudies, in the
// order the studies were read across the panels. A null slot still uses up its anchor, or the
// following studies would get the wrong ones.
bool CPriceChartSerializer::ReadLineStudyAnchors()
{
    if (!m_pStream->Holds(static_cast<int32_t>(m_ReadStudies.size()), LineStudyAnchorRecord::kSize))
        return m_pStream->Fail();
    for (const auto& study : m_ReadStudies) {
        LineStudyAnchorRecord a;
        if (!m_pStream->Read(a))
            return false;
        if (!AllFinite({a.AnchorDate1, a.AnchorDate2}))
            return m_pStream->Fail();
        if (study) {
            // These replace any dates MakeLineStudy worked out from the record positions.
            study->symbolTag = a.OwnerSymbol;
            study->jDate1 = a.AnchorDate1;
            study->jDate2 = a.AnchorDate2;
        }
    }
    return true;
}

// Reads blocks until the stream ends. Seeking to a block's end afterwards skips a block whose tag
// is unknown, and also any bytes a known block has beyond its records, so the order of the blocks
// doesn't matter.
bool CPriceChartSerializer::ReadTaggedBlocks()
{
    while (!m_pStream->AtEnd()) {
        int32_t tag = 0, length = 0;
        if (!m_pStream->Read(tag))
            return false;
        const std::size_t lengthAt = m_pStream->Position();
        if (!m_pStream->Read(length))
            return false;
        // The length counts from its own field: at least the field and a count.
        if (length < 8 || static_cast<std::size_t>(length) > m_pStream->Length() - lengthAt)
            return m_pStream->Fail();
        // With the length field at 1004 and a length of 8, the block ends at 1012, where the next
        // tag begins. The subtraction in the test above keeps this sum within the stream.
        const std::size_t end = lengthAt + static_cast<std::size_t>(length);
        if (tag == kOverlayTag && !ReadOverlayBlock(end))
            return false;
        if (tag == kVerticalLineTag && !ReadVerticalLineBlock(end))
            return false;
        if (m_pStream->Position() > end || !m_pStream->Seek(end))
            return m_pStream->Fail();
    }
    return true;
}

bool CPriceChartSerializer::ReadVerticalLineBlock(std::size_t blockEnd)
{
    int32_t n = 0;
    if (!m_pStream->Read(n) || n < 0 || m_pStream->Position() > blockEnd)
        return m_pStream->Fail();
    const std::size_t pair = LineStudyAnchorRecord::kSize + LineStudyRecord::kSize;
    // The room left is divided by the size of a pair instead of multiplying the count, which could
    // overflow. A count that needs more than the block holds is refused even if the stream goes
    // on.
    if (static_cast<std::size_t>(n) > (blockEnd - m_pStream->Position()) / pair)
        return m_pStream->Fail();
    for (int32_t i = 0; i < n; ++i) {
        LineStudyAnchorRecord a;
        LineStudyRecord r;
        if (!m_pStream->Read(a))
            return false;
        // The blocks follow the panels, so the panel count is complete by now. With three panels
        // in use, indices 0 to 2 pass.
        if (a.PanelIndex < 0 || a.PanelIndex >= kPanelCount || a.PanelIndex >= PanelsInUse())
            return m_pStream->Fail();
        if (!m_pStream->Read(r))
            return false;
        if (!AllFinite({r.X1, r.Y1, r.X2, r.Y2, a.AnchorDate1, a.AnchorDate2}))
            return m_pStream->Fail();
        // The result isn't needed: the study already sits in its panel and has its anchor, so it
        // takes no slot in m_ReadStudies.
        MakeLineStudy(r, a.PanelIndex, &a);
    }
    return true;
}

bool CPriceChartSerializer::ReadOverlayBlock(std::size_t blockEnd)
{
    int32_t n = 0;
    if (!m_pStream->Read(n) || n < 0 || m_pStream->Position() > blockEnd)
        return m_pStream->Fail();
    if (static_cast<std::size_t>(n) > (blockEnd - m_pStream->Position()) / OverlayRecord::kSize)
        return m_pStream->Fail();
    for (int32_t i = 0; i < n; ++i) {
        OverlayRecord r;
        if (!m_pStream->Read(r))
            return false;
        // In both modes the index must name a panel the file has brought, as it is used below to
        // index m_Panels directly.
        if (r.PanelIndex < 0 || r.PanelIndex >= kPanelCount || r.PanelIndex >= PanelsInUse())
            return m_pStream->Fail();
        if (!m_Building)
            continue;
        CChartPanel* p = m_pControl->m_Panels[static_cast<size_t>(r.PanelIndex)];
        auto overlay = std::make_shared<COverlay>(r.Symbol, p);
        overlay->lineColor = r.LineColor;
        overlay->panel = p;
        overlay->SetOwner(m_pControl);
        p->overlays.push_back(overlay);
    }
    return true;
}

// Removes the studies whose symbolTag is still empty. Slots in m_ReadStudies may share ownership
// of them, so they leave the chart here but can live on until that list goes.
void CPriceChartSerializer::DropUnboundLineStudies()
{
    if (!m_Building)
        return;
    for (CChartPanel* p : m_pControl->m_Panels) {
        auto& list = p->lineStudies;
        list.erase(std::remove_if(list.begin(), list.end(),
                       [](const std::shared_ptr<CCOL>& l) { return l->symbolTag.IsEmpty(); }),
            list.end());
    }
}

// Ends a building load: lays out the panels, sets the visible range, recalculates and draws on the
// finished data. With rangeFromFile false, the range from before the load is used instead of the
// stored one.
void CPriceChartSerializer::FinishLoad(bool rangeFromFile)
{
    if (!m_Building)
        return;
    CPriceChartCtrl& c = *m_pControl;
    if (c.m_PanelsHeight > 0)
        c.OnSizeInternal(c.m_Width, c.m_PanelsHeight + c.m_AxisHeight);
    c.m_BulkLoad = false;
    // The range held within the records loaded.
    const int count = c.GetRecordCount();
    const int first = rangeFromFile ? m_State.StartX : m_PrevFirstVisible;
    const int last = rangeFromFile ? m_State.EndX : m_PrevLastVisible;
    // The end is held to the record count first, because it then limits the start. With 200
    // records, a stored range of 150 to 260 becomes 150 to 200; with no records both are 0.
    c.m_LastVisible = std::clamp(last, 0, count);
    c.m_FirstVisible = std::clamp(first, 0, c.m_LastVisible);
    c.m_DataChanged = true;
    c.RecalcLayout();
    const bool suspended = c.m_SuspendRecalc;
    // Recalculation is let through for this one Update, and the caller's setting is put back
    // afterwards.
    c.m_SuspendRecalc = false;
    c.Update();
    c.m_SuspendRecalc = suspended;
    // Comes last, so that changes noted during the load don't leave a freshly loaded chart marked
    // as changed.
    c.m_Changed = false;
}

// Sets the colours again from the stored state once the chart is complete. The close series is
// looked up by name, symbol plus ".close", so its colour can only be set after the panels have
// brought that series in.
void CPriceChartSerializer::ApplyColours()
{
    if (!m_Building)
        return;
    CPriceChartCtrl& c = *m_pControl;
    c.m_BackGradientTop = m_State.BackGradientColor1;
    c.m_BackGradientBottom = m_State.BackGradientColor2;
    c.m_ReservedColor1 = m_State.ReservedColor1;
    c.m_ReservedColor2 = m_State.ReservedColor2;
    c.m_BackColor = m_State.BackColor;
    c.m_AxisColor = m_State.ForeColor;
    c.m_UpColor = m_State.UpColor;
    c.m_DownColor = m_State.DownColor;
    c.m_GridColor = m_State.GridColor;
    c.SetSeriesColor(c.m_Symbol + L".close", m_State.CloseColor);
}
