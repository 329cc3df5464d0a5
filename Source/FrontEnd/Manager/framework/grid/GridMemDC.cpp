/*
 * Sets up either an off-screen bitmap or a printer's borrowed handles, and undoes whichever was
 * chosen.
 */
#include "FrontEnd/Manager/framework/grid/GridMemDC.h"

CGridMemDC::CGridMemDC(CDC* pDC) : TargetDC(pDC)
{
    Buffered = !pDC->IsPrinting();
    if (!Buffered) {
        m_bPrinting = pDC->m_bPrinting;
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
        return;
    }
    pDC->GetClipBox(&ClipRect);
    CreateCompatibleDC(pDC);
    OffscreenBitmap.CreateCompatibleBitmap(pDC, ClipRect.Width(), ClipRect.Height());
    SavedBitmap = SelectObject(&OffscreenBitmap);
    // With a clip box from (100, 40), drawing at (100, 40) lands on bitmap pixel (0, 0).
    SetWindowOrg(ClipRect.left, ClipRect.top);
}

CGridMemDC::~CGridMemDC()
{
    if (Buffered) {
        TargetDC->BitBlt(ClipRect.left, ClipRect.top, ClipRect.Width(), ClipRect.Height(), this, ClipRect.left,
            ClipRect.top, SRCCOPY);
        SelectObject(SavedBitmap);
        DeleteDC();
    } else {
        // The target owns these handles, so they are dropped without DeleteDC.
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
    }
}
