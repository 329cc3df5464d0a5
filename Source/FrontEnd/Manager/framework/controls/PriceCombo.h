// CPriceCombo: a drop-down combo box of the trading family whose edit part
// is a CPriceEdit and whose list holds the price words; a letter typed into
// the edit picks a word. CPriceSpinCombo: a window holding a price combo
// (id 601) and a skinned spin button (id 602) beside it that steps the
// price.
//
// The spin combo passes its combo's WM_COMMAND to its own parent twice:
// first as it came (id 601, the combo's handle), then as its own (its id
// and handle), for a selection change and for a text change.
#pragma once

#include "FrontEnd/Manager/framework/controls/BaseCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"

class CPriceCombo : public CBaseCombo {
public:
    CPriceCombo();
    ~CPriceCombo() override = default;

    // The first argument has no effect; the reference words "(Last)" ...
    // are listed only with withReferencePrices.
    void Fill(bool unused, bool withReferencePrices);
    CPriceEdit& GetEdit() { return m_edit; }

    CPriceEdit m_edit;

protected:
    CEdit* EmbeddedEdit() override { return &m_edit; }

    afx_msg void OnDestroy();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnEnChangeEdit();
    DECLARE_MESSAGE_MAP()
};

class CPriceSpinCombo : public CWnd {
public:
    enum { IdCombo = 601, IdSpin = 602 };

    CPriceSpinCombo() = default;
    ~CPriceSpinCombo() override = default;

    // Creates the window and its two children; 0 on failure.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr) override;
    void GoToNextCtrl();

    CPriceCombo m_combo;
    CQelSpinButtonCtrl m_spin;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnSpinDeltapos(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnToolTipNotify(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCbnSelchangeCombo();
    afx_msg void OnEnChangeEdit();
    DECLARE_MESSAGE_MAP()

private:
    void PostOwnCommand(WORD code);
};
