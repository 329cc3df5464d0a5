// CFunDataSettings: the fundamental data window's settings (dialog 258):
// the six colours, grid lines and column headings, the list font and
// "Restore Defaults". The frame fills it and takes the results on OK; the
// dialog touches neither the view nor the settings file.
#pragma once

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <memory>

class CFunDataSettings : public CDialog {
public:
    // By colour (the view's order): background, field text, value text,
    // positive text, negative text, grid lines.
    static constexpr UINT ColourIds[6] = {1022, 1003, 1016, 1013, 1012, 1015};
    static constexpr UINT GridLinesId = 1010, HeadersId = 1011, FontId = 1034, FontTextId = 1035, DefaultsId = 1041;

    CFunDataSettings();
    ~CFunDataSettings() override;

    std::array<COLORREF, 6> Colours{};
    int GridLines = 0, ColumnHeaders = 0;
    CString FontText;
    // Copies the caller made; the dialog may replace the current one.
    std::unique_ptr<CFont> CurrentFont, DefaultFont;

    void ShowFontText();
    void OnFont();
    void OnRestoreDefaults();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFontCommand();
    afx_msg void OnDefaultsCommand();
    DECLARE_MESSAGE_MAP()

private:
    // The controls from the members, and the members from the controls.
    void ShowMembers();
    void TakeControls();
    std::array<std::unique_ptr<CColourButton>, 6> m_buttons;
};
