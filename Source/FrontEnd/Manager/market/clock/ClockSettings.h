// CClockSettings: "Clock Settings" (dialog 239): the four flags, the two
// colours (their buttons' default colours the clock's), the font and
// "Restore Defaults" (1041). The view fills it and takes the results on OK.
#pragma once

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <memory>

class CClockSettings : public CDialog {
public:
    static constexpr UINT DigitalId = 1010, SecondsId = 1004, Hour24Id = 1009, ServerTimeId = 1240;
    static constexpr UINT FontId = 1065, FontTextId = 1219, BackId = 1005, TextId = 1006, DefaultsId = 1041;
    // "Restore Defaults"'s font.
    static constexpr int DefaultsFontSize = 36;

    CClockSettings();
    ~CClockSettings() override;

    bool Digital = true, ShowSeconds = true, Hour24 = true, ServerTime = false;
    COLORREF BackColour = 0, TextColour = 0;
    // A copy the caller made; the dialog may replace it.
    std::unique_ptr<CFont> DialogFont;

    void OnRestoreDefaults();
    // "%s %d pt", " Bold", " Italic".
    CString FontText() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFontCommand();
    afx_msg void OnDefaultsCommand();
    afx_msg void OnUpdateHour24(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues();
    CColourButton m_back, m_text;
};
