// "Notifications" (dialog 335): what mail, executions, rejections, desk
// orders, account status changes and market open and close do.
#pragma once

#include "Platform/Gui/PropertySheet.h"

#include <vector>

class CGsNotifPg : public CPropertyPage {
    DECLARE_DYNAMIC(CGsNotifPg)
public:
    static constexpr UINT IDD = 335;
    CGsNotifPg();

    BOOL m_bMailPopup = FALSE, m_bMailBeep = FALSE, m_bMailSound = FALSE;
    CString m_strMailWav;
    BOOL m_bTradePopup = FALSE, m_bTradeBeep = FALSE, m_bTradeSound = FALSE;
    CString m_strTradeWav;
    BOOL m_bRejectBox = TRUE, m_bRejectBeep = FALSE, m_bRejectSound = FALSE;
    CString m_strRejectWav;
    BOOL m_bDeskBox = FALSE, m_bDeskBeep = FALSE, m_bDeskSound = FALSE;
    CString m_strDeskWav;
    BOOL m_bAcctStatusBox = TRUE, m_bAcctStatusBeep = FALSE, m_bAcctStatusSound = FALSE;
    CString m_strAcctStatusWav;
    BOOL m_bAlertBox = FALSE, m_bPriceChangeBox = TRUE;
    // The checked radio button: 0 no sound, 1 beep, 2 bells, 3 sound file;
    // -1 none.
    int m_nMarketOpen = 0, m_nMarketClose = 0;
    CString m_strMarketOpenWav, m_strMarketCloseWav;

    // The radio index of a sound mask (its lowest bit) and back (1, 2, 4
    // or 8; 1 when none is checked).
    static int RadioFromSounds(int sounds);
    static int SoundsFromRadio(int radio);

    BOOL OnInitDialog() override;
    // A "Play sound" without a file keeps the page (mail, executions, rejections).
    BOOL OnKillActive() override;
    // Mail, executions and desk orders off, rejections and the two log
    // notices on, six sound files emptied; the account status and the
    // market open and close choices stay.
    void RestoreDefaults();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    struct CSoundFile {
        UINT button, name;
        CString* path;
    };
    std::vector<CSoundFile> SoundFiles();
    void EnableFileButtons();
};
