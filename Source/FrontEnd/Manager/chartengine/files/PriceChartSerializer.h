// CPriceChartSerializer: writes the chart of a CPriceChartCtrl into a chart
// file and rebuilds the chart from one, in ordered virtual steps over a
// CSerializerX stream. CPriceChartSerializer_All stores the whole chart;
// CPriceChartSerializer_General and CPriceChartSerializer_Objects (in
// ChartTemplates.cpp) the general and the object template.
//
// A load runs twice over the same bytes: first a checking pass that reads
// every step and builds nothing (the control is only looked at), then, when
// that pass got through, the building pass. So a refused file leaves the
// chart as it was. Every count is checked against the bytes left before
// anything is read for it.
#pragma once

#include "FrontEnd/Manager/chartengine/files/ChartFileRecords.h"
#include "FrontEnd/Manager/chartengine/files/SerializerX.h"

#include <memory>
#include <vector>

class CCOL;
class CChartPanel;
class CPriceChartCtrl;
class CSeries;

class CPriceChartSerializer {
public:
    CPriceChartSerializer(CPriceChartCtrl* control, CSerializerX* stream);
    virtual ~CPriceChartSerializer() = default;
    CPriceChartSerializer(const CPriceChartSerializer&) = delete;
    CPriceChartSerializer& operator=(const CPriceChartSerializer&) = delete;

    virtual void Save();
    // False when the file was refused (the checking pass) or stopped.
    virtual bool Load();

    // Whether the load builds the chart (false: the checking pass).
    void SetBuilding(bool building);
    bool Building() const { return m_Building; }
    // A refusal already told the user (the version, the signature, "Too
    // many panels"): no further message.
    bool Reported() const { return m_Reported; }
    int Version() const { return m_Version; }
    const chartfile::ControlStateRecord& State() const { return m_State; }

protected:
    virtual void WriteSignature() {}
    virtual void WriteVersion();
    virtual void WriteControlState();
    virtual void WritePanels();
    virtual void WriteSeries(chartfile::PanelRecord& record, CChartPanel* panel, int panelIndex);
    virtual void WriteTextAreas(CChartPanel* panel);
    virtual void WriteSymbolObjects(CChartPanel* panel);
    virtual void WriteLineStudies(CChartPanel* panel);
    virtual void WriteHorizontalLines(CChartPanel* panel);
    virtual void WriteSeriesData(chartfile::SeriesRecord& record, CSeries* series);
    virtual void WritePanelIndex(int panelIndex) { (void)panelIndex; }
    virtual void WriteAlertLines();
    virtual bool CheckSignature() { return true; }
    virtual void ClearChart();
    virtual bool ReadVersion();
    virtual bool ReadControlState();
    virtual bool ReadPanels();
    // The panel index the entry's series went to (-1 when dropped).
    virtual bool ReadSeries(const chartfile::PanelRecord& record, int* panelIndex);
    // The reading steps of a panel's sections; panelIndex -1 reads and drops.
    virtual bool ReadTextAreas(int panelIndex);
    virtual bool ReadSymbolObjects(int panelIndex);
    virtual bool ReadLineStudies(int panelIndex);
    virtual bool ReadHorizontalLines(int panelIndex);
    virtual void FinishLoad(bool rangeFromFile);
    virtual bool ReadSeriesData(const chartfile::SeriesRecord& record, CSeries* series);
    virtual bool ObtainPanel(int* panelIndex);
    virtual bool ReadAlertLines();
    virtual int PanelCount();
    virtual bool SkipPanel(CChartPanel* panel) { (void)panel; return false; }
    virtual bool SkipSeries(CSeries* series) { (void)series; return false; }
    virtual CSeries* CreateLoadedSeries(const chartfile::SeriesRecord& record, int panelIndex);
    virtual int SeriesCount(CChartPanel* panel);
    virtual void NormaliseSeriesName(chartfile::SeriesRecord& record);

    void WriteLineStudyAnchors();
    void WriteVerticalLineBlock();
    void WriteOverlayBlock();
    bool ReadLineStudyAnchors();
    bool ReadTaggedBlocks();
    bool ReadVerticalLineBlock(std::size_t blockEnd);
    bool ReadOverlayBlock(std::size_t blockEnd);
    void DropUnboundLineStudies();
    // The colours of the file's record again, and the close series' colour.
    void ApplyColours();

    // Reads the series entries of a panel record into panelIndex.
    bool ReadSeriesEntries(const chartfile::PanelRecord& record, int panelIndex);
    // The next free panel taken into use (the checking pass counts it);
    // "Too many panels" when none is left.
    bool AddLoadPanel(int* panelIndex);
    // Panels in use: the control's, or those the checking pass counts.
    int PanelsInUse() const;
    // A refusal with its own message (shown on the checking pass only).
    bool Refuse(const CString& text);
    // A message of the checking pass (warnings that let the load go on).
    void Warn(const CString& text);
    // The parameter text as loaded: the field part in lower case, rebound
    // to the chart's symbol.
    CString LoadedParamText(const CString& text) const;
    void FillLineStudyRecord(const CCOL& study, chartfile::LineStudyRecord* record,
        chartfile::LineStudyAnchorRecord* anchor) const;
    // A study of the record in the panel, bound and its anchor dates kept
    // (none for an unknown type name, or on the checking pass); a vertical
    // line only with its anchor record, any other study only without.
    std::shared_ptr<CCOL> MakeLineStudy(const chartfile::LineStudyRecord& record, int panelIndex,
        const chartfile::LineStudyAnchorRecord* anchor);
    // The control settings of the file's record (building only).
    void ApplyState(bool withSymbol);

    CPriceChartCtrl* m_pControl;
    CSerializerX* m_pStream;
    chartfile::ControlStateRecord m_State;
    int32_t m_Version = 0;
    int32_t m_PanelCount = 0;
    int32_t m_PrevFirstVisible = 0;
    int32_t m_PrevLastVisible = 0;
    std::vector<chartfile::LineStudyAnchorRecord> m_Anchors;
    std::vector<chartfile::LineStudyAnchorRecord> m_VerticalAnchors;
    std::vector<chartfile::LineStudyRecord> m_VerticalStudies;
    // The line-study records read, in order: the study made of each (null
    // when none was), for the anchor section.
    std::vector<std::shared_ptr<CCOL>> m_ReadStudies;
    bool m_Building = true;
    bool m_Reported = false;
    // The checking pass: the panels in use it counts.
    int m_CheckPanels = 0;
};

class CPriceChartSerializer_All : public CPriceChartSerializer {
public:
    using CPriceChartSerializer::CPriceChartSerializer;
    void Save() override { CPriceChartSerializer::Save(); }
    bool Load() override { return CPriceChartSerializer::Load(); }
};

class CPriceChartSerializer_General : public CPriceChartSerializer {
public:
    // Saves and loads with the base sequences: no drawing is read, so no
    // anchors are, and FinishLoad keeps the chart's visible range.
    CPriceChartSerializer_General(CPriceChartCtrl* control, CSerializerX* stream);

protected:
    void WriteSignature() override;
    void WriteTextAreas(CChartPanel*) override {}
    void WriteSymbolObjects(CChartPanel*) override {}
    void WriteLineStudies(CChartPanel*) override {}
    void WriteHorizontalLines(CChartPanel*) override {}
    void WriteAlertLines() override {}
    void WriteSeriesData(chartfile::SeriesRecord&, CSeries*) override {}
    void WritePanelIndex(int panelIndex) override;
    bool CheckSignature() override;
    void ClearChart() override;
    bool ReadControlState() override;
    bool ReadPanels() override;
    bool ReadTextAreas(int) override { return true; }
    bool ReadSymbolObjects(int) override { return true; }
    bool ReadLineStudies(int) override { return true; }
    bool ReadHorizontalLines(int) override { return true; }
    bool ReadAlertLines() override { return true; }
    void FinishLoad(bool rangeFromFile) override;
    bool ReadSeriesData(const chartfile::SeriesRecord&, CSeries*) override { return true; }
    bool ObtainPanel(int* panelIndex) override;
    int PanelCount() override;
    bool SkipPanel(CChartPanel* panel) override;
    bool SkipSeries(CSeries* series) override;
    CSeries* CreateLoadedSeries(const chartfile::SeriesRecord& record, int panelIndex) override;
    int SeriesCount(CChartPanel* panel) override;

private:
    // The checking pass: whether each panel left after ClearChart holds a
    // volume series.
    std::vector<bool> m_CheckVolume;
};

class CPriceChartSerializer_Objects : public CPriceChartSerializer {
public:
    using CPriceChartSerializer::CPriceChartSerializer;
    void Save() override;
    bool Load() override;

protected:
    void WriteSignature() override;
    bool CheckSignature() override;
    void FinishLoad(bool rangeFromFile) override;
};

// The types of the entry points: 0, 2, 4 save the whole chart, the general
// and the object template; 1, 3, 5 load them.
int SaveChartFile(CPriceChartCtrl* control, const CString& path, int saveType);
int LoadChartFile(CPriceChartCtrl* control, const CString& path, int loadType);
// The bytes a save of that type writes (what SaveChartFile puts in the
// file); false for an unknown type.
bool SaveChartBytes(CPriceChartCtrl* control, int saveType, std::string* bytes);
// Loads chart file bytes of a type: -1 when refused (the chart unchanged).
int LoadChartBytes(CPriceChartCtrl* control, const CString& path, const std::string& bytes, int loadType);
