// "Create Order": a side, a total quantity and a symbol, split over a
// number of staged orders or applied to a template file. The dialog
// collects and checks the values; the stage makes the rows.
#pragma once

#include "Platform/Gui/Dialog.h"

#include <vector>

namespace aoe {

struct CreateValues {
    CString Symbol;
    CString Side;
    int TotalQty = 0;
    int Splits = 1;
    int Mode = 0; // 0 splits, 1 template
    CString TemplatePath;
};

// The first failing check's message and the control to focus; empty when
// the values may make rows.
CString CheckCreateValues(const CreateValues& values, unsigned& focusId);
// The split shares of a total: the first takes the remainder; none for
// fewer than one split.
std::vector<int> SplitShares(int total, int splits);

} // namespace aoe

class CAoeCreateOrderDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 358;
    static constexpr int MaxSymbol = 50;
    explicit CAoeCreateOrderDlg(CWnd* parent);

    aoe::CreateValues Values;
    bool BuyToCover = false; // "BUY CVR" offered

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnBrowse();
    afx_msg void OnMode(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void EnableByMode();
};
