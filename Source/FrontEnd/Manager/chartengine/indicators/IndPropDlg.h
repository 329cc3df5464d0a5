// The indicator properties dialog of an indicator: modeless, owned by the
// indicator, holding the indicator and the control as plain pointers. This
// least form keeps the state the indicator base reads (shown, closing, the
// Cancel button); the dialog window grows on it.
#pragma once

class CIndicator;
class CPriceChartCtrl;

class CIndPropDlg {
public:
    CIndPropDlg(CIndicator* indicator, CPriceChartCtrl* control) : m_pIndicator(indicator), m_pControl(control) {}
    virtual ~CIndPropDlg() = default;
    CIndPropDlg(const CIndPropDlg&) = delete;
    CIndPropDlg& operator=(const CIndPropDlg&) = delete;

    void Show();
    void Hide();
    // Apply: the indicator calculates with the entered values, then its
    // dependants; the dialog hides and the chart repaints. Cancel: an
    // indicator never calculated goes.
    void Apply();
    void Cancel();
    bool IsVisible() const { return m_Visible; }
    void EnableCancel(bool enable) { m_CancelEnabled = enable; }
    bool CancelEnabled() const { return m_CancelEnabled; }

    CIndicator* m_pIndicator = nullptr;
    CPriceChartCtrl* m_pControl = nullptr;
    bool m_Closing = false;

private:
    bool m_Visible = false;
    bool m_CancelEnabled = true;
};
