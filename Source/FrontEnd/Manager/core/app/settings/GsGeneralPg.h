// "General" (dialog 334): start-up and shut-down, profit and loss prices,
// window behaviour, language and formats. The sheet's owner fills the
// members before the sheet opens and reads them after OK.
#pragma once

#include "Platform/Core/Time.h"
#include "Platform/Gui/PropertySheet.h"

#include <memory>

class CColourButton;

class CGsGeneralPg : public CPropertyPage {
    DECLARE_DYNAMIC(CGsGeneralPg)
public:
    static constexpr UINT IDD = 334;
    CGsGeneralPg();
    ~CGsGeneralPg() override;

    int m_nStartChoice = 0; // 0 the settings of the last shutdown, 1 the layout
    CString m_strLayoutPath;
    BOOL m_bSaveExitLayout = FALSE, m_bExitConfirm = TRUE, m_bAutoExit = FALSE;
    CTime m_timeExit;
    int m_nUnrealPrePost = 0, m_nUnrealPrice = 0, m_nUnrealPost = 0, m_nUnrealOpt = 0;
    BOOL m_bNoOutsideLast = FALSE, m_bUnrealNoQuote = FALSE;
    int m_nOppDailyPnl = 0;
    COLORREF m_clrActive = 0, m_clrInactive = 0;
    BOOL m_bMultiInstance = FALSE; // shows the title bar colours
    BOOL m_bListOe = FALSE;        // offers "List" for single-symbol order entry
    BOOL m_bMainWndCtrl = TRUE, m_bSnapPos = FALSE, m_bBringToFront = FALSE;
    int m_nClickDrag = 0, m_nRowHilite = 0, m_nOeWnd = 0, m_nLanguage = 0;
    CString m_strCountryCode, m_strDelimiter = _T(",");
    BOOL m_bClassicMode = FALSE, m_bDecimals = TRUE, m_bSymAutoComplete = TRUE, m_bSymOnLeft = FALSE;
    CString m_strAvgPricePrec = _T("4");
    WORD m_wToggleHKCode = 0, m_wToggleHKModifier = 0;
    BOOL m_bRealTime = FALSE; // always 0

    BOOL OnInitDialog() override;
    // The checks on leaving, in order; the first that fails keeps the page.
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChooseLayout();
    afx_msg void OnAutoExit();
    DECLARE_MESSAGE_MAP()

private:
    void EnableExitTime();
    std::unique_ptr<CColourButton> m_active, m_inactive;
};
