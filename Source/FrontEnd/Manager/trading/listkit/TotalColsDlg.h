// CTotalColsDlg: the "Totals Row Columns" dialog (389), in which a list
// window's settings choose the columns its totals row shows. The caller
// names the columns offered (title and id, in list order) and the size of
// its set; the dialog edits a copy of the set: the chosen column ids
// first, in the list's order, then -1.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/Dialog.h"

#include <cstddef>
#include <span>
#include <vector>

struct CTotalColsOffer {
    int column = -1;
    CString title;
};

// A column offered by its title's string id, with the English text for a
// missing string.
struct TotalColumnOffer {
    int column;
    UINT stringId;
    LPCTSTR english;
};
// The offer's title: its string, or the English text when it is missing.
CString TotalColumnTitle(const TotalColumnOffer& offer);
// A table's offers with their titles, in the table's order.
std::vector<CTotalColsOffer> TotalColumnOffers(std::span<const TotalColumnOffer> table);

class CTotalColsDlg : public CDialog {
public:
    enum { IDD = 389 };
    static constexpr UINT ListId = 1450, SelectAllId = 1151, ClearAllId = 1153;

    CTotalColsDlg(std::vector<CTotalColsOffer> offers, std::size_t setSize, CWnd* parent = nullptr);

    // Whether the set holds the id before its first negative entry.
    bool IsInSet(int columnId) const;
    void FillList();
    void AddColumnItem(const CString& title, int columnId);
    // The checked items' ids into the set, in list order, then -1.
    void StoreChecks();

    std::vector<int> m_set;
    std::vector<CTotalColsOffer> m_offers;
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
