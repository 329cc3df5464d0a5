// CQelTabCtrl: the skinned tab strip: dark tabs with hover and selection
// colours over a framed page area, the selected tab drawn larger and over
// its neighbours; the scroll arrows the system adds when the tabs do not fit
// are taken over by an embedded skinned spin control at the first paint
// that finds them. The Classic build leaves the strip to the system.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "Platform/Gui/TabCtrl.h"

class CQelTabCtrl : public CTabCtrl {
public:
    CQelTabCtrl() = default;
    ~CQelTabCtrl() override = default;

    // Takes over the dialog's tab control; the skin adds TCS_OWNERDRAWFIXED.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void DrawTab(CDC& dc, int tab, CRect rect);
    // The first tab whose rectangle holds the client point, -1 for none.
    int TabFromPoint(CPoint point) const;
    int GetHotTab() const { return m_nHotTab; }
    CQelSpinButtonCtrl& Arrows() { return m_spin; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void BindArrows();

    int m_nHotTab = -1;
    CQelSpinButtonCtrl m_spin;
};
