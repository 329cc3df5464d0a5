// "Hot Button Bar Setup" (dialog 493): which hot keys an order window's
// button bar shows, in which order and colours, and on how many rows.
#pragma once

#include "Platform/Gui/Dialog.h"

#include <functional>
#include <memory>
#include <vector>

class CColourButton;

// One button of a bar: a hot key id (0: empty) and its colours.
struct CHkButton {
    UINT Id = 0;
    COLORREF Back = 0, Text = 0;
};

class CHkButtonBarDlg : public CDialog {
    DECLARE_DYNAMIC(CHkButtonBarDlg)
public:
    static constexpr UINT IDD = 493;
    static constexpr int MaxButtons = 24;
    explicit CHkButtonBarDlg(CWnd* pParent = nullptr);
    ~CHkButtonBarDlg() override;

    // In and, after OK, out.
    CHkButton m_buttons[MaxButtons];
    int m_nRows = 1;
    // The rows choice is off and an empty bar is accepted (futures ladder).
    BOOL m_bFixedRows = FALSE;
    // Only hot keys with the algo flag (tag 25) are offered.
    BOOL m_bAlgoFilter = FALSE;
    // The hot key table's name of an id (empty when it has none).
    std::function<CString(UINT id)> m_nameOfId;
    CString m_strHotKeyFile = _T(".\\$QelHotKey.dat");

    BOOL OnInitDialog() override;

    // The commands, also for a test.
    void AddSelected();
    void RemoveSelected();
    void MoveSelected(int step);
    int BarCount() const { return static_cast<int>(m_bar.size()); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnAdd() { AddSelected(); }
    afx_msg void OnRemove() { RemoveSelected(); }
    afx_msg void OnUp() { MoveSelected(-1); }
    afx_msg void OnDown() { MoveSelected(1); }
    afx_msg void OnBarDblClk(NMHDR*, LRESULT* pResult);
    afx_msg void OnBarCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnColour(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemove(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUp(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDown(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    int SelectedButton() const;
    void InsertBarItem(int index, const CString& name);
    void UpdateControls();
    std::vector<CHkButton> m_bar; // the bar list's records, in list order
    std::unique_ptr<CColourButton> m_back, m_text;
    int m_nRowChoice = 0;
};
