// CPsTotalColsDlg: the "Totals Row Columns" dialog (389), in which a list
// window's settings choose the columns the totals row shows. It edits a
// copy of the window's set: the chosen column ids first, in the dialog's
// list order, then -1. The position summary's offer is the default; another
// window gives its own offer and set size.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/Dialog.h"

#include <array>
#include <span>
#include <vector>

// A column the dialog offers: its id and its title (a string, or the
// English text when the string is missing).
struct TotalColumnOffer {
    int column;
    UINT stringId;
    LPCTSTR english;
};

class CPsTotalColsDlg : public CDialog {
public:
    enum { IDD = 389 };
    static constexpr UINT ListId = 1450, SelectAllId = 1151, ClearAllId = 1153;
    static constexpr int SetSize = 91;
    static constexpr int Offered = 44;

    explicit CPsTotalColsDlg(CWnd* parentPage = nullptr);
    CPsTotalColsDlg(std::span<const TotalColumnOffer> offers, std::size_t setSize, CWnd* parentPage);

    // The column ids the list offers, in its order.
    static const std::array<int, Offered>& OfferedColumns();
    bool IsInSet(int columnId) const;
    void FillList();
    void AddColumnItem(const CString& title, int columnId);
    // The checked items' ids into the set, in list order, then -1.
    void StoreChecks();

    std::vector<int> m_set;
    CQelCheckListBox m_list;
    CWnd* m_page = nullptr;
    std::span<const TotalColumnOffer> m_offers;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    DECLARE_MESSAGE_MAP()
};
