// The options order entry window's settings pages. The view fills their
// members before the sheet runs and takes them back on OK
// (COptionsOeView::OnSettings); the pages read the view and its grids but
// never change them.
//
// COptionsOeGeneralPg ("General", 1713): the colour theme and its colours
// (the buttons remember the theme they show, so edits survive switching
// themes), the columns of the grids in their order, the level 1 bar
// highlighting, the chain flag, the decimal places, the grid font and the
// default account and destination.
// COptionsOeL2Pg ("Level II", 1714): seconds, column sizing, the specific
// exchanges with their colours and list, and the seventeen exchanges.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/DragCheckListBox.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeSettingsIds.h"
#include "FrontEnd/Manager/trading/ticket/LevelThemes.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>
#include <memory>
#include <vector>

class COptionsOeView;

class COptionsOeGeneralPg : public CPropertyPage {
    DECLARE_DYNAMIC(COptionsOeGeneralPg)
public:
    static constexpr UINT IDD = IDD_OOE_GENERAL_PAGE;
    // A ticked column the grid lacks (or shows narrower than 1) gets this
    // width.
    static constexpr int NewColumnWidth = 50;
    // The highlight boxes in the order of the view's flags ("LevelOneHilite").
    static constexpr UINT HiliteIds[7] = {IDC_OOEG_ASK_PRICE, IDC_OOEG_LAST_PRICE, IDC_OOEG_BID_PRICE,
                                          IDC_OOEG_BID_SIZE,  IDC_OOEG_ASK_SIZE,   IDC_OOEG_CHANGE,
                                          IDC_OOEG_PCT_CHANGE};

    explicit COptionsOeGeneralPg(COptionsOeView* view);
    ~COptionsOeGeneralPg() override;

    CDragCheckListBox BidList, AskList, ExchList;
    CQelCombo ThemeCombo, DecimalsCombo, AccountCombo, DestinationCombo;
    CColourButton Level1Button, Level2Button, Level3Button, Level4Button, Level5Button, Level6Button, TextButton;

    int ThemeIndex = 4;
    CString ThemeName;
    qel::levelthemes::CThemeColourSets Colours;
    // The seven buttons over Colours; Shown is the previously shown theme.
    qel::levelthemes::CThemeButtons ThemeButtons{{&Level1Button, &Level2Button, &Level3Button, &Level4Button,
                                                  &Level5Button, &Level6Button, &TextButton},
                                                 Colours};
    CString DecimalsText;
    std::array<BOOL, 7> Hilite{};
    BOOL NoChain = FALSE;
    CString Account, Destination;
    // Owned: a copy of the view's grid font (the page's choice) and of the
    // program's default font (for "Restore Defaults").
    std::unique_ptr<CFont> PageFont, DefaultFont;
    // Written when the page is left: (column type, width) in list order.
    std::vector<CQelColumn> BidColumns, AskColumns, ExchColumns;
    COptionsOeView* View;

    // The heading of a column type in the side lists or the exchange list;
    // empty for "Cxl" and any other type.
    static CString ColumnTitle(int type, bool exchange);
    // "%s %d pt" (" Bold", " Italic") of the page font.
    CString FontText() const;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void InitControls();
    void FillAccountCombo();
    void FillDestinationCombo();

    afx_msg void OnThemeSelected();
    afx_msg void OnFont();
    afx_msg void OnRestoreDefaults();
    afx_msg void OnBidColumnCheck() { OnColumnCheck(BidList, 1); }
    afx_msg void OnAskColumnCheck() { OnColumnCheck(AskList, 1); }
    afx_msg void OnExchColumnCheck() { OnColumnCheck(ExchList, 0); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    // The list's item of `fixedType` cannot be unchecked.
    void OnColumnCheck(CDragCheckListBox& list, int fixedType);
    void FillColumnList(CDragCheckListBox& list, int grid);
    void FillDefaultColumns(CDragCheckListBox& list, bool exchange);
    std::vector<CQelColumn> TakeColumns(const CDragCheckListBox& list, int grid) const;
    void ShowFontLabel();
};

class COptionsOeL2Pg : public CPropertyPage {
    DECLARE_DYNAMIC(COptionsOeL2Pg)
public:
    static constexpr UINT IDD = IDD_OOE_LEVEL2_PAGE;
    // The exchange boxes in the order of the view's flags ("Exchanges").
    static constexpr UINT ExchangeIds[17] = {IDC_OOEL_AMEX, IDC_OOEL_BOSX, IDC_OOEL_CBOE, IDC_OOEL_ISE,  IDC_OOEL_PSEX,
                                             IDC_OOEL_PHLX, IDC_OOEL_NASD, IDC_OOEL_BATS, IDC_OOEL_C2,   IDC_OOEL_NQBX,
                                             IDC_OOEL_MIAX, IDC_OOEL_GEM,  IDC_OOEL_MCRY, IDC_OOEL_EDGO, IDC_OOEL_MPRL,
                                             IDC_OOEL_EMLD, IDC_OOEL_MEMX};
    static constexpr COLORREF DefaultBack = RGB(0, 0, 255), DefaultText = RGB(255, 255, 255);

    explicit COptionsOeL2Pg(COptionsOeView* view);

    BOOL ShowSeconds = TRUE, AutosizeCols = FALSE, HiliteSpecEcn = FALSE;
    std::array<BOOL, 17> Exchanges{};
    COLORREF SpecBack = DefaultBack, SpecText = DefaultText;
    std::vector<CString> SpecEcns;
    CColourButton BackButton, TextButton;
    COptionsOeView* View;

    BOOL OnInitDialog() override;
    // The two highlight colour buttons: the page's colours, blue and white
    // as their defaults.
    void InitColourButtons();
    BOOL OnKillActive() override;
    afx_msg void OnHighlightSpecific();
    afx_msg void OnExchanges();
    afx_msg void OnRestoreDefaults();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
