// ComboTreeTip: a hook on a combo's drop-down tree for the popup text that
// all such trees share. A click in the tree hides the popup text and stops
// its show and hide timers; pointer moves are handed to OnMouseMove, which
// shows nothing here.
#pragma once

#include "FrontEnd/Manager/framework/controls/CtSubclassWnd.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Geometry.h"

class CPopupText;
class CWnd;

class ComboTreeTip : public CCtSubclassWnd {
public:
    ComboTreeTip() = default;

    // Hooks the window, records its control id and makes the shared popup
    // text window, owned by it, when there is none yet.
    BOOL HookWindow(CWnd* pWnd);
    using CCtSubclassWnd::HookWindow;

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    virtual void OnMouseMove(CPoint point);
    // The hooked window's client reaches further right than rect.
    virtual BOOL FitsInClient(const RECT& rect) const;
    // The item under the point (its icon, label or state icon) with its text
    // and the rectangle that text needs in the tree's font; null otherwise.
    virtual HTREEITEM GetTipItem(CPoint point, RECT* pRect, CString& text) const;

    int m_nControlId = 0;

    // The popup text window the trees share; its object lives to the end.
    static CPopupText& SharedPopup();
};
