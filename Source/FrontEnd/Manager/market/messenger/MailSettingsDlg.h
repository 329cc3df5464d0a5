// CMailSettingsDlg: "Messenger Settings" (dialog 242): Enter sends, clear
// after sending, new line, the four colours (their buttons' default colours
// the messenger's) and "Restore Defaults" (1041). The frame fills it and
// takes the results on OK.
#pragma once

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "Platform/Gui/Dialog.h"

#include <array>

class CMailSettingsDlg : public CDialog {
public:
    static constexpr UINT FormId = 242, EnterSendsId = 1010, ClearId = 1009, NewLineId = 1012, DefaultsId = 1041;
    // In-box background and text, out-box background and text.
    static constexpr UINT ColourIds[4] = {1013, 1014, 1015, 1016};

    explicit CMailSettingsDlg(CWnd* parent = nullptr);

    bool EnterSends = false, ClearAfterSend = true, NewLine = false;
    std::array<COLORREF, 4> Colours{};

    void OnRestoreDefaults();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDefaultsCommand();
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues();
    std::array<CColourButton, 4> m_buttons;
};
