// The price styles: computed charts that replace the bars or candles of the
// price series (point and figure, Renko, Kagi, three-line break, EquiVolume
// and its two variants, Heikin-Ashi). The stock painter makes one for each
// paint of the close series; it computes and draws in one pass, fills the
// control's x table (the x of every visible record) and column count, and
// the column styles fill the control's tops, bottoms and directions tables.
#pragma once

#include "Platform/Gui/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

class CDC;
class CSeries;
class CPriceChartCtrl;

class CPriceStyle {
public:
    virtual ~CPriceStyle() = default;
    // Ends every style's paint: extends the x table beyond the data.
    virtual void Paint(CDC* dc);
    virtual void Init(CPriceChartCtrl* control, CSeries* series);

    int savedDC = 0;
    int variant = 0;
    CSeries* priceSeries = nullptr;
    CPriceChartCtrl* owner = nullptr;

protected:
    bool bound = false;
    // The column styles' width for a column count, and the first column's x.
    int ColumnWidth(int columns) const;
    int FirstColumnX() const;
    int Y(double v) const;
    // The price series' Darvas boxes, over the x table filled so far.
    void PaintDarvas(CDC* dc) const;
    // A Renko brick or a three-line-break line.
    void DrawBlock(CDC* dc, const CRect& rect, bool up) const;
    void ClearTables() const;
    // A column style's two walks: counting (no context, width 0) gives the
    // column count; with columns, drawing at their width, then the x table
    // is extended.
    void CountThenDraw(CDC* dc, const std::function<int(CDC*, int)>& walk);
    void AppendTables(double jdate, double top, double bottom, int direction) const;
};

class CPriceStyleEquiVolume : public CPriceStyle {
public:
    void Paint(CDC* dc) override;
};

class CPriceStyleHeikinAshi : public CPriceStyle {
public:
    void Paint(CDC* dc) override;
};

class CPriceStyleRenko : public CPriceStyle {
public:
    void Paint(CDC* dc) override;
};

class CPriceStyleThreeLineBreak : public CPriceStyle {
public:
    void Paint(CDC* dc) override;
    int lastWritten = 0;
    std::vector<double> lineTops, lineBottoms;
};

class CPriceStylePointAndFigure : public CPriceStyle {
public:
    void Paint(CDC* dc) override;
};

class CPriceStyleKagi : public CPriceStyle {
public:
    void Paint(CDC* dc) override;
};

// The style object of a code 1 to 8 (none for other codes); code 6 and 7
// are the EquiVolume variants.
std::unique_ptr<CPriceStyle> MakePriceStyle(int code);

// Appends to an x table as many entries as it holds, extrapolated from the
// mean step and run between its changes; nothing when it never changes.
void ExtendXTable(std::vector<double>& table);
