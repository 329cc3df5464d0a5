// "Create Order": a side, a total quantity and a symbol, split over a
// number of staged orders or applied to a template file. The dialog
// collects and checks the values; the stage makes the rows.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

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
    // The side box's colours: blue for a buy, red for a sell, purple for a
    // short sale, dark grey before a side is chosen.
    COLORREF TextColor = RGB(230, 230, 230);
    COLORREF BackColor = RGB(24, 24, 24);
    static void SideColors(const CString& side, COLORREF& back, COLORREF& text);
    // The splits text after one spin step (a leading integer, 0 at least).
    static int StepSplits(const CString& text, int delta);

    CSymbolEdit m_symbol;
    CBuySellCombo m_side;
    CSkinQtyEdit m_qty;
    CQelEdit m_splits;
    CQelSpinButtonCtrl m_qtySpin, m_splitsSpin;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnBrowse();
    afx_msg void OnMode(UINT id);
    afx_msg void OnSideChanged();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void EnableByMode();
    void UpdateSideColors();
    CBrush m_sideBrush;
};
