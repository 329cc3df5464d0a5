// CRssSettingsDlg: "RSS Settings" (dialog 770) of the RSS reader: the item
// columns shown (not "Title"), the six pane colours, the channel and item
// fonts, how unread items stand out, the refresh period and the days items
// stay in the cache. The frame fills it and applies it after OK
// (CRssFeedFrame::ShowSettingsDialog); the dialog reads and writes no
// settings itself.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <array>

class CRssSettingsDlg : public CDialog {
public:
    static constexpr UINT FormId = 770, ColumnListId = 1970, ChannelFontText = 1014, ChannelFontButton = 1008,
                          ItemFontText = 1015, ItemFontButton = 1006, BoldRadio = 1020, ItalicRadio = 1021,
                          RefreshList = 1019, CacheEdit = 1025, CacheSpin = 1024, RestoreButton = 1041;
    static constexpr int ColumnCount = 4, TitleColumn = 2, MaxCacheDays = 14;
    // "Please enter a value between %d and %d for cache limit." / "RSS Feeds"
    static constexpr UINT CacheLimitText = 7459, CacheLimitCaption = 6693;
    enum Colour { ChannelText, ChannelBack, ItemText, ItemBack, PreviewText, PreviewBack, ColourCount };
    static constexpr UINT ColourIds[ColourCount] = {1011, 1004, 1013, 1012, 1018, 1017};
    static constexpr COLORREF Defaults[ColourCount] = {RGB(230, 230, 230), RGB(24, 24, 24),  RGB(230, 230, 230),
                                                       RGB(24, 24, 24),    RGB(230, 230, 230), RGB(60, 60, 60)};
    // "1 minute", "5 minutes", "10 minutes", "30 minutes", "1 hour"
    static constexpr UINT RefreshTexts[5] = {6727, 6488, 6701, 6702, 6703};

    explicit CRssSettingsDlg(CWnd* parent);

    std::array<COLORREF, ColourCount> Colours{};
    int RefreshChoice = 2, UnreadStyle = 0, CacheLimit = 5;
    // Column headings (as the list shows them) and widths before; the
    // column flags after OK.
    std::array<CString, ColumnCount> Titles;
    std::array<int, ColumnCount> Widths{};
    std::array<bool, ColumnCount> Shown{true, true, true, true};
    // The fonts; replaced by the ones chosen. The unread fonts are made on OK.
    LOGFONT ChannelFont{}, ItemFont{}, DefaultFont{}, ChannelUnreadFont{}, ItemUnreadFont{};
    bool HasChannelFont = false, HasItemFont = false, HasDefaultFont = false;

    // The unread form of a font: italic (weight kept) for a style other
    // than 0, else weight 700 (slant kept).
    static LOGFONT UnreadForm(const LOGFONT& font, int unreadStyle);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChannelFont();
    afx_msg void OnItemFont();
    afx_msg void OnRestoreDefaults();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFonts();
    CQelCheckListBox m_columns;
    std::array<CColourButton, ColourCount> m_buttons;
    CQelCombo m_refresh;
    CQelEdit m_cache;
    CQelSpinButtonCtrl m_spin;
};
