// CFixedListCtrl: a skinned list control whose columns the user cannot
// resize while it is fixed (the default), and which passes every column
// width change up to the window that holds it as WM_RELAYOUT (0, 0).
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"

class CFixedListCtrl : public CQelListCtrl {
public:
    CFixedListCtrl() = default;
    ~CFixedListCtrl() override = default;

    void SetFixed(bool fixed) { m_bFixed = fixed; }
    bool GetFixed() const { return m_bFixed; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bFixed = true;
};
