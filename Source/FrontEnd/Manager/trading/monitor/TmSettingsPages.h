// The two pages of the trade monitor's settings sheet. The Settings command
// (CSingleMonitorView::OnMonitorSettings, SingleMonitorSettingsSheet.cpp)
// fills their members from the view before the sheet runs and takes them
// back after OK; the pages never write the window's section themselves.
//
// CTmGeneralPage ("General", 488): display switches, the startup tab, the
// execution alerts and their sound files, the list font and the theme.
// CTmColumnPage ("Columns", 507): for each of the five tabs which columns
// the list shows; it adds and removes columns, the list's header reorders
// them.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>
#include <memory>
#include <vector>

// ------------------------------------------------------------ the columns

// One entry of a column box: the heading shown, the column it carries and
// whether it is marked (shown by the tab).
struct TmColumnChoice {
    CString Heading;
    CQelColumn Column;
    bool Marked = false;
};

// The order in which a box offers the columns its tab does not show yet.
const std::vector<int>& TmOrderColumnCatalogue();
const std::vector<int>& TmTradeColumnCatalogue();

// A box's entries for a tab's list: the list's columns of the box's kind
// that the station may see, marked, in display order with their widths;
// then, unmarked at width 70, every catalogue column the station may see
// whose heading no entry has yet.
std::vector<TmColumnChoice> TmColumnChoices(const std::vector<CQelColumn>& list, bool orderColumns, unsigned rights,
                                            unsigned flags);
// The list again from a box: the marked entries in the box's order, every
// other slot after them empty. Slot 0 (the expand column) is left alone.
void TmTakeColumnChoices(const std::vector<TmColumnChoice>& choices, std::vector<CQelColumn>& list);

class CTmColumnPage : public CPropertyPage {
    DECLARE_DYNAMIC(CTmColumnPage)
public:
    static constexpr UINT IDD = 507;
    static constexpr int Boxes = 5;
    static constexpr UINT RedrawTimer = 1;

    CTmColumnPage();
    ~CTmColumnPage() override;

    // By tab: All Orders, Open Orders, Executions, Prior Date Executions,
    // Prior Date Orders; each of the view's form (150 slots, slot 0 the
    // expand column's). Written back each time the page is left.
    std::array<std::vector<CQelColumn>, Boxes> Lists;
    // The station's rights word and flags word, which gate some columns.
    unsigned Rights = 0, Flags = 0;

    // The box of a tab, and its entries as they stand.
    CQelCheckListBox& Box(int tab) { return m_boxes[static_cast<std::size_t>(tab)]; }
    std::vector<TmColumnChoice> BoxChoices(int tab) const;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    afx_msg void OnSelectOrClear(UINT id);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void FillBox(int tab);

    std::array<CQelCheckListBox, Boxes> m_boxes;
    // By box, the entries; an item's data is its index here.
    std::array<std::vector<TmColumnChoice>, Boxes> m_choices;
};

// --------------------------------------------------------------- general

// The theme radio buttons: the value each stands for and its two sample
// statics (background, alternate rows).
struct TmThemeButton {
    UINT Radio;
    int Theme;
    UINT Background, Alternate;
};
const std::array<TmThemeButton, 8>& TmThemeButtons();
// The radio button of a theme number ("Dark" for any number not offered).
UINT TmThemeRadio(int theme);

class CTmGeneralPage : public CPropertyPage {
    DECLARE_DYNAMIC(CTmGeneralPage)
public:
    static constexpr UINT IDD = 488;
    static constexpr COLORREF DefaultPartialColor = RGB(255, 255, 128), DefaultCxlColor = RGB(255, 128, 0);

    CTmGeneralPage();
    ~CTmGeneralPage() override;

    BOOL m_gridLines = TRUE, m_abbrevSide = FALSE, m_alwaysHilite = FALSE, m_colorBySide = FALSE;
    BOOL m_colorPartial = FALSE, m_orangeCxl = FALSE, m_saveSort = FALSE, m_liveSort = FALSE;
    BOOL m_restoreFilter = FALSE, m_sameExpFile = FALSE, m_actionPopup = TRUE;
    BOOL m_tradePopup = FALSE, m_tradeBeep = FALSE, m_tradeSound = FALSE;
    COLORREF m_partialColor = DefaultPartialColor, m_cxlColor = DefaultCxlColor;
    // 0 All Orders, 1 Open Orders, 2 Executions, 3 Prior Date Executions,
    // 4 Prior Date Orders.
    int m_startupTab = 0;
    int m_skinTheme = 100;
    // Full paths of the sounds of a completing and of a partial execution.
    CString m_tradeWav, m_partialTradeWav;
    // Owned: the chosen list font (a copy of the view's) and the program's
    // default font, which Restore Defaults copies.
    std::unique_ptr<CFont> m_font, m_defaultFont;

    // "%s %d pt" (" Bold", " Italic") of the chosen font; empty without one.
    CString FontText() const;
    void RestoreDefaults();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void EnableColourButtons();
    void EnableSoundButtons();
    void ChooseSound(bool partial);
    void ChooseFont();

    CColourButton m_partialButton, m_cxlButton;
    CQelCombo m_startupCombo;
    std::array<CQelStatic, 16> m_samples;
};
