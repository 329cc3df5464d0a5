// CPsTotalColsDlg: the "Totals Row Columns" dialog (389), in which the
// position summary's settings choose the columns the totals row shows. It
// edits a copy of the window's set: the chosen column ids first, in the
// dialog's list order, then -1.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/Dialog.h"

#include <array>

class CPsTotalColsDlg : public CDialog {
public:
    enum { IDD = 389 };
    static constexpr UINT ListId = 1450, SelectAllId = 1151, ClearAllId = 1153;
    static constexpr int SetSize = 91;
    static constexpr int Offered = 44;

    explicit CPsTotalColsDlg(CWnd* parentPage = nullptr);

    // The column ids the list offers, in its order.
    static const std::array<int, Offered>& OfferedColumns();
    bool IsInSet(int columnId) const;
    void FillList();
    void AddColumnItem(const CString& title, int columnId);
    // The checked items' ids into the set, in list order, then -1.
    void StoreChecks();

    std::array<int, SetSize> m_set{};
    CQelCheckListBox m_list;
    CWnd* m_page = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    DECLARE_MESSAGE_MAP()
};
