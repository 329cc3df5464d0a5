// The indicator base: a series of type 497 that computes its records from
// other series of the chart through the technical-analysis library. The
// indicator classes of the indicator set add a constructor, their parameter
// defaults and a calculation; parameter slots, the properties dialog,
// source columns, extra outputs, error reports and the recalculation of
// dependants are here.
#pragma once

#include "FrontEnd/Manager/chartengine/Series.h"
#include "Platform/Core/String.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>

class CField;
class CIndPropDlg;
class CQelCombo;

class CIndicator : public CSeries {
public:
    CIndicator(const CString& name, CChartPanel* panel, int indicatorCode, int ParamCount = 0);
    ~CIndicator() override;

    // Marks the indicator calculated and ends the control's calculation
    // state; every calculation ends by calling it.
    int Calculate() override;
    // The same for the chart already found (Chart()'s).
    int Calculated(CPriceChartCtrl* c);
    // The same given the control's calculation state (its
    // m_CalculatingIndicators), in line.
    int Calculated(bool& calculating)
    {
        SetCalculated(true);
        calculating = false;
        return 1;
    }
    // Drawing and mouse: the visible display records as a line (one point
    // per pixel column, at the mean of its records), bars or a histogram,
    // guide lines for the RSI and the stochastic; a hit within 9 px of the
    // line selects, a press on a selected one starts its drag to another
    // panel, a double click reopens the dialog of one the user added.
    void Paint(CDC* dc) override;
    void DrawSelection(CDC* dc) override;
    void OnMouseMove(CPoint point) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnRButtonUp(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    // Fills the parameter slots with SetParamInfo; empty here.
    virtual void SetParamDefaults() {}
    // Passes the dialog's second and third colours on to extra outputs.
    virtual void ApplyOutputColors() {}
    // The parameters the properties dialog shows a row for: ParamCount, or
    // those a custom indicator's host added.
    virtual int EntryCount() const { return ParamCount; }

    void SetParamInfo(int slot, int kind, const CString& defaultText = CString());
    // True: calculate now. False: the dialog was opened, or a circular
    // reference was reported.
    bool PrepareParameters();
    // The walk over the sources from this indicator; a series walked once
    // is not walked again, so that a cycle elsewhere ends the walk.
    bool HasCircularReference();
    // A column of n records copied from the named series (a source
    // indicator is calculated first), or null when the chart has none. With
    // a window (1 to n), the column holds only the newest window of those
    // n records, with the same fill for nulls. Not copied, the column holds
    // no records (the series found and calculated all the same).
    std::unique_ptr<CField> GetSourceField(const CString& fieldName, const CString& seriesName, int n,
        int window = 0, bool copied = true);
    // The records of such a column read from a source series already found:
    // record k (from 0) of the newest `window` of n records (all n for 0).
    struct SourceWindow {
        const ChartRecord* kept = nullptr;
        int size = 0;
        int offset = 0;
        int inside = 0;
        double fill = 0;
        // The source record the fill was read from (-1: none).
        int fillAt = -1;
        double operator()(int k) const
        {
            // Records the source lacks stay null; nulls take the fill.
            if (!Holds(k))
                return qel::chart::kNullValue;
            return Filled(kept[RecordOf(k)].value, fill);
        }
        // Whether the source holds window record k, and the source record
        // it reads.
        bool Holds(int k) const { return k < inside; }
        int RecordOf(int k) const { return offset + k; }
        // A record's value the source holds, as the window gives it.
        static double Filled(double v, double fill) { return v == qel::chart::kNullValue ? fill : v; }
        // A column of these records, and the same records written again
        // into a column of their size (read in place when the source holds
        // them all).
        std::unique_ptr<CField> Column(const CString& fieldName) const;
        void Rewrite(CField& column) const;
    };
    // In line: the update of an indicator's newest record reads a window of
    // each source at every live edit.
    static SourceWindow SourceWindowOf(const CSeries& source, int n, int window)
    {
        n = std::max(n, 0);
        const int have = std::min(n, source.GetCount());
        SourceWindow w;
        for (int i = 0; i < have; ++i) {
            const double v = source.records[static_cast<size_t>(i)].value;
            if (v != qel::chart::kNullValue && v != 0) {
                w.fill = v;
                w.fillAt = i;
                break;
            }
        }
        w.size = window > 0 && window < n ? window : n;
        w.kept = source.records.data();
        w.offset = n - w.size;
        w.inside = std::max(0, std::min(w.size, have - w.offset));
        return w;
    }
    // The doubles from one record of a series to the next: a series' dates
    // or values read in place, as a column's constructor can read them.
    static constexpr std::size_t kRecordStride = sizeof(ChartRecord) / sizeof(double);
    static_assert(sizeof(ChartRecord) == 2 * sizeof(double) && offsetof(ChartRecord, value) == sizeof(double));
    // A source indicator not calculated in this pass is calculated first.
    void CalculateSource(CSeries& source)
    {
        if (source.seriesType == kSeriesIndicator && !SourceGuard) {
            SourceGuard = true;
            if (!source.IsCalculated())
                source.Calculate();
            SourceGuard = false;
        }
    }
    bool CheckSourceField(const CField* field, const CString& seriesName);
    void ReportError(const CString& text);
    // The text of a string-table id (below 65536; empty when there is none).
    void ReportError(UINT stringId);
    // The extra output series of that name in the indicator's panel, made
    // when missing (series type 502 line or 503 bar), emptied either way.
    CSeries* GetOutputSeries(const CString& outputName, int seriesType = kSeriesLine);
    void ResetCalcState();
    void DeletePropertiesDialog();
    void RecalculateDependants();
    // Opens (creating on first need) the properties dialog filled with the
    // current parameters.
    void ShowPropertiesDialog();

    // Parameter entry through the dialog: Apply validates (false, with the
    // focus on an empty choice row), then, with Applying set, takes the
    // values and recalculates; Cancel removes a never-calculated indicator.
    bool ApplyDialogValues(bool validateOnly);
    void OnDialogCancelled();
    void ShowParamHelp(int row);
    void FillSourceCombo(CQelCombo& combo, bool volumeMode) const;
    void FillSymbolCombo(CQelCombo& combo) const;
    static void FillMaTypeCombo(CQelCombo& combo);
    static void SelectComboText(CQelCombo& combo, const CString& text);
    static void SelectMaTypeByName(CQelCombo& combo, const CString& text);
    // Average type names: 7 "Weighted", and "Simple" for 6 and codes unknown.
    static CString MaTypeName(int code);
    static int MaTypeFromName(const CString& text);
    // The types drawn on the price panel ("Overlay" ticked when new).
    static bool IsPricePanelType(int typeCode);
    // Whether the indicator is drawn on the price panel now ("Overlay"
    // ticked when reopened).
    bool OnPricePanel() const;

    static CString GetParamKindName(int kind);
    CString GetParamHelpText(int slot) const;

    // The indicator classes by type code: the control makes an indicator
    // of a registered code with its maker, one of the indicator set's
    // classes by its code, any other as a plain base.
    using Maker = std::function<CIndicator*(const CString& name, CChartPanel* panel)>;
    static void RegisterType(int typeCode, Maker maker);
    static CIndicator* Create(int typeCode, const CString& name, CChartPanel* panel);

    bool FixRequested = false;
    bool SourceGuard = false;
    CIndPropDlg* Dialog = nullptr;
    int ParamCount = 0;
    std::array<double, 3> LastValues{};
    bool LastValuesValid = false;
    std::array<double, 3> WorkValues{};
    bool Applying = false;
    bool DialogActive = false;
    // The values a custom indicator (84) is given to draw.
    std::vector<double> customData;
    // The smooth line's GDI+ pen: opaque green, width 1 when made; each
    // paint gives it the line colour, 1.75 times the width and the style.
    GpPen* SmoothPen = nullptr;
    // Gives SmoothPen the line colour, opaque.
    void SetSmoothPenColor();

private:
    std::vector<PixelColumn> m_Columns; // kept between paints: no allocation per paint
    // RecalculateDependants is walking this indicator's dependants: a chain
    // that comes back to it (a cycle a chart file made) goes no further.
    bool WalkingDependants = false;
    bool LeadsBack(const CSeries& s, std::vector<const CSeries*>& path, std::vector<const CSeries*>& done);
    // Gives each of the three parameter vectors at least EntryCount() entries.
    void HoldParamSlots();
    CPriceChartCtrl* Control() const;
};
