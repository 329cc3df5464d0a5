// The Level 2 window's settings sheet "Level II Settings" and its window's
// own order-entry defaults dialog. The view fills the pages' members before
// the sheet runs and, on OK, writes them back (CLevelTwoView::OnSettings);
// the pages never touch the view or its section themselves.
//
// CL2GeneralPg ("General", 224): the colour theme and its colours, the grid
// colour, grid lines and flipped colours, both grids' columns in their
// order, the level I bar highlighting, the decimal places, the side button
// highlight and the grid font.
// CL2LevelTwoPg ("Level II", 225): quotes, seconds, odd lots, column sizing,
// own orders in the book and their colours, the second sort key, the book
// filters and books, the destination and market maker highlighting, the
// maker filter, and copies of the view's highlighted makers and maker
// colours, which the page owns.
// CL2OeSettingsDlg ("Level II Order Entry Settings", 222): the window's own
// order-entry defaults, on the order-entry defaults dialog of the Level I
// window.
#pragma once

#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/DragCheckListBox.h"
#include "FrontEnd/Manager/trading/ticket/LevelThemes.h"
#include "FrontEnd/Manager/trading/ticket/OeSettingsDlg.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoValues.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/PropertySheet.h"

#include <memory>

class CLevelTwoView;

// The colours the General page edits: the theme sets (qel::levelthemes)
// and the grid colour.
struct CL2ColourBlock : qel::levelthemes::CThemeColourSets {
    COLORREF Grid = 0x404040;
};

class CL2GeneralPg : public CPropertyPage {
    DECLARE_DYNAMIC(CL2GeneralPg)
public:
    static constexpr UINT IDD = 224;
    static constexpr UINT BidListId = 2001, AskListId = 2002, FontLabelId = 1219, ThemeId = 1214, TextId = 1003,
                          GridId = 1060, PrecisionId = 1995, HighlightId = 1994, AskPriceId = 1998, AskSizeId = 1999,
                          BidPriceId = 1996, BidSizeId = 2000, LastPriceId = 1997, GridLinesId = 1064,
                          FlipColorsId = 1063, FontId = 1065, RestoreDefaultsId = 1041;
    static constexpr UINT LevelIds[CLevelTwoTheme::Levels] = {1980, 1981, 1982, 1983, 1984, 1985};
    static constexpr int DefaultGrid = 0x404040;
    // A ticked column the grid lacks (or shows at width 0) gets this width.
    static constexpr int NewColumnWidth = 50;

    explicit CL2GeneralPg(CLevelTwoView* view);
    ~CL2GeneralPg() override;

    CDragCheckListBox BidColumnList, AskColumnList;
    CQelCombo ThemeCombo, PrecisionCombo, HighlightCombo;
    CColourButton Level1Button, Level2Button, Level3Button, Level4Button, Level5Button, Level6Button;
    CColourButton TextButton, GridButton;

    CString ThemeName;
    CString PrecisionText;
    BOOL AskPriceCheck = FALSE, AskSizeCheck = FALSE, BidPriceCheck = FALSE, BidSizeCheck = FALSE,
         LastPriceCheck = FALSE;
    BOOL GridLinesCheck = FALSE, FlipColorsCheck = FALSE;
    int HighlightIndex = -1;
    int ThemeIndex = 4;
    int ButtonHilite = 0;
    CL2ColourBlock Colours;
    // The seven buttons over Colours, remembering the theme they show.
    qel::levelthemes::CThemeButtons ThemeButtons{{&Level1Button, &Level2Button, &Level3Button, &Level4Button,
                                                  &Level5Button, &Level6Button, &TextButton},
                                                 Colours};
    // Owned: a copy of the view's grid font (the page's choice), and of the
    // program's default font for "Restore Defaults".
    std::unique_ptr<CFont> PageFont, DefaultFont;
    // Written when the page is left: (kind, width) in the lists' order, then
    // the hidden key column.
    CLevelTwoView::ColumnArray BidColumnRecords, AskColumnRecords;
    CLevelTwoView* View;

    // The seven buttons of a theme's colours: the six levels, then the text.
    CColourButton* ThemeButton(int i);
    // A new font of the same description; null without one.
    static std::unique_ptr<CFont> CopyFont(CFont* font);
    // The title of a column kind in the lists ("Images" for the image
    // column); empty for the key column.
    static CString ColumnTitle(int kind);
    // "%s %d pt" (" Bold", " Italic") of the page font.
    CString FontText() const;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void InitControls();

    afx_msg void OnThemeChanged();
    afx_msg void OnUpdateColourButtons(CCmdUI* pCmdUI);
    afx_msg void OnColumnCheckChanged();
    afx_msg void OnFont();
    afx_msg void OnRestoreDefaults();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillColumnList(CDragCheckListBox& list, bool bid);
    void FillDefaultColumns(CDragCheckListBox& list);
    void TakeColumnRecords(const CDragCheckListBox& list, bool bid, CLevelTwoView::ColumnArray& records) const;
    void ShowFontLabel();
    // The grid button's colour and the seven buttons' into the colour set
    // of ThemeName (none for Neon).
    void StoreButtonColours();
};

class CL2LevelTwoPg : public CPropertyPage {
    DECLARE_DYNAMIC(CL2LevelTwoPg)
public:
    static constexpr UINT IDD = 225;
    static constexpr UINT ShowLevel2Id = 2055, ShowSecondsId = 2053, FilterOddLotId = 2035, AutosizeColsId = 1007,
                          IncludeOrdersId = 2034, DisplayOrderAcctId = 1003, HiliteOrdersId = 2008,
                          OrderBackId = 2014, OrderTextId = 2015, SvrStpBackId = 2016, SvrStpTextId = 2017,
                          StpBackId = 2018, StpTextId = 2019, SecondSortId = 2030, BookFiltersId = 1014,
                          BookArcaId = 2047, BookAttnId = 2046, BookNociId = 2020, BookNyseId = 2048,
                          BookAmexId = 2049, BookBatsId = 2027, TotalViewId = 2050, EntireBookId = 2033,
                          HiliteDestId = 2056, DestStyleId = 2031, HiliteSpecEcnId = 2022, SpecEcnBkId = 2024,
                          SpecEcnTextId = 2057, SelectEcnsId = 2032, FilterNameId = 2036, MakersId = 2023,
                          MoreColorsId = 1168, FiltersId = 2058;
    static constexpr UINT BookIds[7] = {BookArcaId, BookAttnId, BookNociId, BookNyseId,
                                        BookAmexId, BookBatsId, TotalViewId};

    explicit CL2LevelTwoPg(CLevelTwoView* view);
    ~CL2LevelTwoPg() override;

    BOOL ShowLevel2 = FALSE, ShowSeconds = FALSE, FilterOddLot = FALSE, AutosizeCols = FALSE;
    BOOL IncludeOrders = FALSE, DisplayOrderAcct = FALSE, HiliteOrders = FALSE;
    COLORREF OrderBack = 0, OrderText = 0, SvrStpBack = 0, SvrStpText = 0, StpBack = 0, StpText = 0;
    int SecondSort = 0;
    BOOL BookFilters = FALSE;
    BOOL BookArca = FALSE, BookAttn = FALSE, BookNoci = FALSE, BookNyse = FALSE, BookAmex = FALSE,
         BookBats = FALSE, TotalView = FALSE;
    int EntireBook = 0;
    // The destination highlight: the check, the combo's style (0 solid, 1
    // image) and the mode they make (0 off, 1 solid, 2 image).
    BOOL HiliteDest = FALSE;
    int DestStyle = 0;
    int EcnHilite = 0;
    BOOL HiliteSpecEcn = FALSE;
    COLORREF SpecEcnBk = 0, SpecEcnText = 0;
    BOOL SelectEcns = FALSE;
    CString Filter;
    // Owned copies of the view's maps.
    SymbolMakerMap SymbolMakers{10};
    MakerColorMap MakerColors{10};
    CLevelTwoView* View;

    // Empty a map, deleting its lists or colour pairs.
    static void ClearSymbolMakers(SymbolMakerMap& map);
    static void ClearMakerColors(MakerColorMap& map);
    // `to` emptied, then filled with copies of every list or pair of `from`.
    static void CopySymbolMakers(const SymbolMakerMap& from, SymbolMakerMap& to);
    static void CopyMakerColors(const MakerColorMap& from, MakerColorMap& to);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    // The three dialog buttons (LevelTwoPgButtons.cpp).
    afx_msg void OnMakers();
    afx_msg void OnMoreColors();
    afx_msg void OnFilters();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateSpecificMakers(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFilters(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDestStyle(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOrderChoices(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOrderColours(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBooks(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEntireBook(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool Checked(UINT id) const;
    CColourButton* Button(UINT id);
    struct CColourSlot {
        UINT Id;
        COLORREF CL2LevelTwoPg::*Colour;
        COLORREF Default;
    };
    static const CColourSlot ColourSlots[8];
    CColourButton m_buttons[8];
};

class CL2OeSettingsDlg : public COeSettingsDlg {
public:
    enum { IDD = 222 };
    static constexpr UINT PriceCheckId = 2041, CaptionText = 3511;
    explicit CL2OeSettingsDlg(CGlobal* global);
};
