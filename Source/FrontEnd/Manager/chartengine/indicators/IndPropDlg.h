// The indicator properties dialog (template 15201): modeless, owned by its
// indicator, holding the indicator and the control as plain pointers. The
// indicator fills and lays it out (CIndicator::ShowPropertiesDialog) and
// reads it back (CIndicator::ApplyDialogValues); the dialog reports focus,
// colours, Apply and Cancel and moves the indicator between panels.
#pragma once

#include "FrontEnd/Manager/chartengine/indicators/IndPropDlgIds.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/Hooks.h"

class CIndicator;
class CPriceChartCtrl;

class CIndPropDlg : public CDialog {
public:
    enum { IDD = IDD_IND_PROPERTIES };
    CIndPropDlg(CIndicator* indicator, CPriceChartCtrl* control);
    // A dialog that goes without Apply or Cancel (its indicator removed)
    // takes its key hook with it.
    ~CIndPropDlg() override;

    // Made on first need with the control as parent.
    bool CreateWindowOnce();
    bool IsVisible() const;
    void Hide();
    void EnableCancel(bool enable);
    bool CancelEnabled() const;
    // Adds the text and widens the list's scroll extent to its widest entry.
    static void AddComboString(CQelCombo& combo, const CString& text);

    afx_msg void OnApply();
    afx_msg void OnCancelButton();
    void MoveIndicatorPanel(bool overlay);
    void OnPickColor(int which);

    CIndicator* m_pIndicator = nullptr;
    CPriceChartCtrl* m_pControl = nullptr;
    COLORREF m_Color[3] = {0, 0, 0};
    CPoint m_SwatchPos{0, 0};
    bool m_PaintedOnce = false;
    bool m_Closing = false;
    // This dialog's key hook while it is open: each dialog keeps its own,
    // so a second open dialog leaves the first one's alone.
    HHOOK m_hKeyHook = nullptr;
    // Keys (0x100 to 0x109) taken off the queue go to the application's
    // pre-translation first; a consumed one becomes WM_NULL.
    static LRESULT CALLBACK KeyMessageHook(int code, WPARAM wParam, LPARAM lParam);
    void InstallKeyHook();
    void RemoveKeyHook();

    CStatic m_Label[8];
    CQelCombo m_Combo[8];
    CQelEdit m_Edit[8];
    CButton m_Group, m_Apply, m_Cancel, m_ColorButton[3], m_Overlay, m_ValuesOnly;
    CStatic m_Help;

    static const UINT kLabelIds[8];
    static const UINT kComboIds[8];
    static const UINT kEditIds[8];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override { OnCancelButton(); }
    void OnOK() override {}
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnRowFocus(UINT id);
    afx_msg void OnOverlayFocus();
    afx_msg void OnValuesOnlyFocus();
    afx_msg void OnPickColor1() { OnPickColor(0); }
    afx_msg void OnPickColor2() { OnPickColor(1); }
    afx_msg void OnPickColor3() { OnPickColor(2); }
    DECLARE_MESSAGE_MAP()
};
