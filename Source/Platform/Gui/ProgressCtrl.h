// CProgressCtrl: the progress bar ("msctls_progress32"): a position within a
// range shown as a filled part of the bar, in blocks or smooth (PBS_SMOOTH),
// across or upwards (PBS_VERTICAL), or a block that runs back and forth while
// the length of the work is unknown (PBS_MARQUEE with PBM_SETMARQUEE).
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Wnd.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    // Each answers the previous position; positions are kept within the range.
    int OffsetPos(int nPos);
    int SetPos(int nPos);
    int SetStep(int nStep);
    int GetStep() const;
    // Advances by the step; past the upper end it starts again from the lower.
    int StepIt();
    // CLR_DEFAULT: the skin's colour. The previous colour.
    COLORREF SetBarColor(COLORREF clrBar);
    COLORREF SetBkColor(COLORREF clrNew);
    COLORREF GetBarColor() const;
    COLORREF GetBkColor() const;
    // nInterval: milliseconds between moves of the marquee block (0: 30).
    BOOL SetMarquee(BOOL fMarqueeMode, int nInterval);
    int SetState(int iState);
    int GetState() const;
};
