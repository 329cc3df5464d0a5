// CSpecificEcnsDlg (444): a list of names the caller hands in and takes
// back on IDOK, sorted: market makers typed by the trader, or, in the
// destinations mode, proprietary destinations of one instrument picked from
// the cache's list. It knows nothing of its callers (the Level 2 window's
// highlighted makers and destinations, the options window's exchanges).
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/trading/ticket/HighlightListDlgIds.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Dialog.h"

class CCmdUI;

class CSpecificEcnsDlg : public CDialog {
public:
    enum { IDD = IDD_SPECIFIC_ECNS };

    CSpecificEcnsDlg();

    CString Title;
    bool DestinationsMode = false;
    TCHAR Instrument = _T('E');
    // In: the names shown at the start; out (IDOK): the list's names.
    CStringArray Entries;

    CDestCombo DestBox;
    CStatic Label;
    CQelEdit MakerBox;
    CQelListBox List;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CWnd& EntryControl();
    CString EntryText();
    void FillDestinations();
};
