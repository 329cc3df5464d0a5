// CLoeSettingsDlg: "List Order Entry Settings" (template 353), the choice of
// the grid's shown columns and of the not-sent message.
//
// The list holds the grid's columns in grid order, checked while a column
// has a width. OK rebuilds the descriptors in list order: an unchecked
// column gets width 0, a checked one keeps its width, or 60 when it had
// none. The view applies them (CLoeView::OnSettings); the column order is
// not the dialog's to change.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/trading/listoe/LoeIds.h"
#include "FrontEnd/Manager/trading/listoe/LoeView.h"
#include "Platform/Gui/Dialog.h"

class CLoeSettingsDlg : public CDialog {
public:
    enum { IDD = IDD_LOE_SETTINGS };
    // The width a column shown again takes when it had none.
    static constexpr int ShownWidth = 60;

    // The descriptors are taken from the view here.
    explicit CLoeSettingsDlg(CLoeView* view, CWnd* parent = nullptr);

    CQelCheckListBox m_lbColumns;
    int m_bNotSentBox = 0;
    CLoeColumn m_Columns[CLoeView::ColumnCount];
    CLoeView* m_pView = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    DECLARE_MESSAGE_MAP()
};
