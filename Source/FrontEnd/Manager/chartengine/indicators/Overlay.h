// An overlay: another symbol's prices laid over a panel, mapped from their
// own range over the visible dates onto the range of the chart's closes, so
// that the line follows the chart's price scale.
#pragma once

#include "FrontEnd/Manager/chartengine/Series.h"

#include <cfloat>
#include <vector>

class COverlay : public CSeries {
public:
    COverlay();
    COverlay(const CString& name, CChartPanel* panel);
    int Calculate() override;
    void Paint(CDC* dc) override;

    // The last record dated at or before d (records are in date order); -1
    // when the overlay begins after d.
    int PositionOfDate(double d) const;
    // A value of the overlay's range on the closes' (or the own scale's).
    double ScaleToMain(double u) const
    {
        const double w = overlayMax - overlayMin;
        if (mainMax != DBL_MIN && mainMin != DBL_MAX)
            return w == 0 ? (mainMax - mainMin) * 0.5 + mainMin : (u - overlayMin) * (mainMax - mainMin) / w + mainMin;
        return w == 0 ? u : (u - overlayMin) * (scaleMax - scaleMin) / w + scaleMin;
    }

    bool computed = false;
    double overlayMin = 0, overlayMax = 0;
    double mainMin = DBL_MAX, mainMax = DBL_MIN;
    // The points of the visible records by pixel column.
    std::vector<PixelColumn> points;
};
