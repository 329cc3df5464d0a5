// CMdxSettingsDlg: "Exchange Alerts Settings" (dialog 206): the columns shown,
// the four list colours, live sorting and the list font, with "Restore
// Defaults". The frame's "S&ettings..." (33133) fills it from the view and
// applies it on OK (a column shown again gets width 70); nothing is written
// to the section here.
#pragma once

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <memory>
#include <vector>

class CMdxSettingsDlg : public CDialog {
public:
    static constexpr UINT FormId = 206;
    static constexpr UINT ColumnsId = 1970, BackId = 1953, TextId = 1955, BuyId = 1962, SellId = 1963,
                          LiveSortId = 1098, FontId = 1065, FontTextId = 1219, RestoreId = 1041;
    static constexpr COLORREF Defaults[4] = {RGB(24, 24, 24), RGB(230, 230, 230), RGB(88, 184, 254),
                                             RGB(255, 72, 72)};

    explicit CMdxSettingsDlg(CWnd* parent = nullptr);
    ~CMdxSettingsDlg() override;

    // Background, text, buy, sell.
    std::array<COLORREF, 4> Colours{};
    bool LiveSort = false;
    std::vector<CString> ColumnTitles;
    std::vector<bool> ColumnShown;
    std::unique_ptr<CFont> DialogFont, DefaultFont;

    void RestoreDefaults();
    // The ten column titles, ticked while shown.
    void FillColumnList();
    // Each colour button: its colour and the default one ("Default").
    void InitColors();
    // The font's description ("%s %d pt", " Bold", " Italic").
    void ShowFontText();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFont();
    afx_msg void OnRestoreDefaults();
    DECLARE_MESSAGE_MAP()

private:
    CQelCheckListBox m_columns;
    std::array<CColourButton, 4> m_colours;
};
