// CNewsSettingsDlg: "News Settings" (dialog 210): the headline columns shown
// (the "Headline" entry cannot be switched off), the five pane colours, the
// two pane fonts and whether both panes show at once. The frame fills it
// and applies it after OK (CNewsFrame::EditSettings). The multiple-symbol
// and service-filter boxes and "Services..." (CNewsServicesDlg) stay hidden
// and disabled.
#pragma once

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/market/news/NewsHeadlineView.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <vector>

class CCmdUI;

class CNewsSettingsDlg : public CDialog {
public:
    static constexpr UINT FormId = 210, ColumnListId = 1970, BothPanesId = 1038, HeadlineFontId = 1219,
                          HeadlineFontButton = 1065, StoryFontId = 1037, StoryFontButton = 1036,
                          MultipleSymbolsId = 1968, ServiceFilterId = 2318, ServicesButton = 2058;
    enum Colour { HeadlineBack, HeadlineText, HotBack, StoryBack, StoryText, ColourCount };
    static constexpr UINT ColourIds[ColourCount] = {1953, 1955, 1019, 1017, 1018};
    static constexpr COLORREF Defaults[ColourCount] = {RGB(24, 24, 24), RGB(230, 230, 230), RGB(64, 64, 0),
                                                       RGB(60, 60, 60), RGB(230, 230, 230)};

    explicit CNewsSettingsDlg(CWnd* parent);

    // Column titles and widths (read from the list before the dialog).
    std::array<CString, newswnd::ColumnCount> Titles;
    std::array<int, newswnd::ColumnCount> Widths{};
    // After OK: the check of each column entry.
    std::array<bool, newswnd::ColumnCount> Checked{};
    std::array<COLORREF, ColourCount> Colours{};
    bool ShowBothPanes = true;
    bool MultipleSymbols = false, ServiceFilter = false;
    // The services dialog's values: taken back only when it closes with OK.
    int HideServices = -1;
    std::vector<CString> Services;
    // Copies of the pane fonts; replaced by the fonts chosen.
    LOGFONT HeadlineFont{}, StoryFont{};
    bool HasHeadlineFont = false, HasStoryFont = false;

    // "%s %d pt" with " Bold" and " Italic".
    static CString Describe(const LOGFONT& font, int points);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnHeadlineFont();
    afx_msg void OnStoryFont();
    afx_msg void OnServices();
    afx_msg void OnUpdateServices(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void ChooseFont(LOGFONT& font, bool& has, UINT textId);
    int Points(const LOGFONT& font);
    CQelCheckListBox m_columns;
    std::array<CColourButton, ColourCount> m_buttons;
};
