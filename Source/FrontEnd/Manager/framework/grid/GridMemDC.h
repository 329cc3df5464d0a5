// CGridMemDC: stands in for a device context while the grid paints, drawing
// into an off-screen bitmap of the target's clip box that its destructor
// copies back with one block transfer; a printer context is drawn into
// directly.
#pragma once

#include "Platform/Gui/Dc.h"

class CGridMemDC : public CDC {
public:
    explicit CGridMemDC(CDC* pDC);
    ~CGridMemDC() override;
    CGridMemDC(const CGridMemDC&) = delete;
    CGridMemDC& operator=(const CGridMemDC&) = delete;

private:
    CBitmap OffscreenBitmap;
    CBitmap* SavedBitmap = nullptr;
    CDC* TargetDC;
    CRect ClipRect;
    BOOL Buffered;
};
