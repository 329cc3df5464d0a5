// CValueView: the small framed text box drawn over the chart on the
// control's window: the control's value box (the values under the cursor
// while the left button is held) and the label box of chart objects. Its
// background comes from the back buffer and the old and new places are
// exchanged on the window in one copy, so it never forces a repaint.
#pragma once

#include "FrontEnd/Manager/chartengine/ChartObjects.h"

#include <utility>
#include <vector>

class CValueView : public CCO {
public:
    CValueView();
    ~CValueView() override = default;

    CRect GetBoxRect();
    void PaintBox(CDC* dc);
    void DrawBox();
    void Refresh();
    void Hide();

    bool ownerPlaced = false;
    CString labelText;
    bool fixedPlace = false;
    CString shownText;
    int boxHeight = 0;
    int boxWidth = 0;
    bool hasContent = false;
    // The rectangle being drawn.
    CRect currentRect{0, 0, 0, 0};
};

// Whether label a is a ".high" row and b a ".low" one.
bool CompareHighLow(const CString& a, const CString& b);
// The value rows in their order: a high row moves above the low rows of
// the run of 32 it is sorted in (stable otherwise).
void OrderValueRows(std::vector<std::pair<CString, CString>>& rows);
// A whole number with "," between groups of three digits: "-123,456".
CString GroupDigits(double v);
