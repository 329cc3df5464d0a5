// What the studies laid over a span of price bars share (the regression
// channels, the quadrant lines and Tirone levels): only the anchors' x
// choose the span; the price series come from the panel by name; the lines
// drawn are kept as records that the hit test, the handles and the anchor
// rows read. The mouse protocol is the corner-handle one.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

#include <vector>

class CSeries;

class CPriceSpanStudy : public CCornerStudy {
public:
    CPriceSpanStudy(COLORREF colour, const CString& name, CChartPanel* panel, int typeCode, const wchar_t* typeName, int lineCount);
    CPriceSpanStudy(std::shared_ptr<CCOL> source, int lineCount);

    // The panel's series "<symbol>.<field>", the symbol taken from the first
    // series whose name holds a "." (up to its last "."); none without one.
    CSeries* FindPriceSeries(const CString& field) const;
    // The 0-based record under pixel column x (truncated, at least 0).
    int RecordAt(int x) const;
    // The span of the band's columns (in either order), cut at the last
    // record of the shortest series given; false when one is empty.
    bool Span(const StudyBand& rect, std::initializer_list<const CSeries*> series, int* first, int* last) const;
    // The x of record j (0-based) on the control.
    double RecordX(int j) const;

    // After the base's record positions, values and dates: the anchors' rows
    // from the lines of the last drawing.
    void MoveAnchor(bool force) override;
    bool HitTest() const override;
    void Paint(CDC* dc) override { PaintClipped(dc); }

    // The drawn lines: rows at the left and right end, then the columns.
    std::vector<StudyLineRecord> lines;
    // Whether the lines hold a drawing (a study never drawn keeps its rows).
    bool linesDrawn = false;

protected:
    // Y1 and Y2 from the lines (MoveAnchor's last step): by default the left
    // end of the first line and the right end of the last.
    virtual void AnchorRows();
    // The span's highest high and lowest low from the panel's "high" and
    // "low" series; false when either is missing or the highs are empty.
    bool SpanRange(const StudyBand& rect, double* hh, double* ll) const;
    // Horizontal levels across the band's columns, kept as the lines: dotted,
    // but level ownPen (-1 none) with the DC's previous pen; on the GDI+ route
    // when smoothAllowed and the study may draw smooth there. The boundaries
    // follow.
    void DrawLevelLines(CDC* dc, const StudyBand& rect, std::initializer_list<double> values, int ownPen, bool smoothAllowed);
    // While placing or moving the whole study: the span's boundaries from the
    // panel's top to its bottom with the DC's pen.
    void DrawBoundaries(CDC* dc, int left, int right) const;
};

// The highest high and lowest low of records first to last, each scan
// starting from the span's first record (so negative prices count); false
// when the high series has no record in reach. Without lows in reach the
// lowest low is the highest high.
bool SpanHighLow(const CSeries& high, const CSeries& low, int first, int last, double* hh, double* ll);
