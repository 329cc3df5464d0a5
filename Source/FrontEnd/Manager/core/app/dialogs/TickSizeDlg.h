// CTickSizeDlg: the read-only table of the markets' tick sizes ("Tick
// Sizes", View menu): one row per ladder row of the data cache, by exchange
// code and, within one code, by price limit with the unlimited row last.
// The list owns copies of the rows, one per item, freed with their items;
// the texts are given when the list asks for them. Rows of "JP" are drawn on
// a darker background. OK and Cancel only close it.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/WindowToolDialogIds.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/Dialog.h"

class CGlobal;
class CTickSizeRow;

class CTickSizeDlg : public CDialog {
public:
    enum { IDD = IDD_TICK_SIZES };
    static constexpr COLORREF JapanBackground = 0x0C0C0C;

    explicit CTickSizeDlg(CGlobal& global, CWnd* parent = nullptr);

    // The text of a row's cell (0 exchange, 1 price limit, 2 tick size).
    CString CellText(const CTickSizeRow& row, int column) const;
    // Ordinal exchange codes, then the price limit, unlimited last.
    static int CompareRows(const CTickSizeRow& a, const CTickSizeRow& b);

    CQelListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    CGlobal& m_global;
};

// The "Tick Sizes..." command: the table, modally.
void ShowTickSizeDialog(CGlobal& global);
