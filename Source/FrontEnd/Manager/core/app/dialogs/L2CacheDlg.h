// The level 2 cache window `CL2CacheDlg` (363, "Level Two Cache"): for a
// symbol typed in, the bids and asks of the cache's level 2 book, up to 300
// a side, each row coloured by its price level. Modeless; the main frame
// points to the open one, which deletes itself when closed. No menu item
// opens it: CGlobal::OpenLevelTwoCache does.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/Dialog.h"

class CLevelTwoInfo;

class CL2CacheDlg : public CDialog {
public:
    enum { IDD = 363 };
    static constexpr UINT SymbolEdit = 1678, BidList = 1666, AskList = 1667;
    static constexpr int Rows = 300;
    // The six level colours; levels past twelve keep the sixth.
    static COLORREF LevelColour(int level);

    explicit CL2CacheDlg(CWnd* parent);

    // Empties both lists to 300 blank rows and shows the symbol's book.
    void Load(const CString& symbol);

    CSymbolEdit m_symbolEdit;
    CQelListCtrl m_bids, m_asks;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override;
    afx_msg void OnClose() { DestroyWindow(); }
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void Blank(CQelListCtrl& list);
    void Fill(CQelListCtrl& list, const void* levels, bool bids);
    const CLevelTwoInfo* m_entry = nullptr;
};
