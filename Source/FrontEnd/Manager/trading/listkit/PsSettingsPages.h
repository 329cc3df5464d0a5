// The pages of the two position windows' settings sheets. The window fills
// a page's members before the sheet runs and reads them back after OK; the
// pages never touch the window's section themselves.
//
// CPsGeneralPg ("General", 236): the visible columns, the colour scheme and
// colours, grid lines and the font. CGlobalPsGeneralPg (907) is the same
// page with the account row and subtotal colours in place of the totals
// row colour and the global window's 18 columns.
// CPsMiscPg ("Miscellaneous", 862): totals, auto-sort, row visibility and
// colouring, filter restore, absolute exposure, the double-click action.
// CGlobalPsMiscPg (908): totals row, auto-sort, filter restore, the base
// currency and the double-click action.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/trading/listkit/ListSchemes.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WinGdi.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CColourButton;
class CDialog;
class CFontDialog;
class CListCtrl;
class CQelHeaderCtrl;

// The fixed lists' string ids and the page helpers the list windows' pages
// share (the group risk window's general page is CPsGeneralPg too); the
// scheme table is ListSchemes.h's.
namespace qel::possettings {
using qel::listschemes::CScheme;
using qel::listschemes::SchemeName;
using qel::listschemes::SchemeNumber;
using qel::listschemes::Schemes;
constexpr UINT CaptionText = 6464;
// The double-click actions in list order (index = stored value); the last
// only with the ListOE switch.
constexpr int DoubleClickCount = 11;
// A check box and the controls it enables; checking it selects `pick` in
// the combo when the combo has no selection.
void EnableByCheck(CWnd& page, UINT check, UINT combo, int pick, std::initializer_list<UINT> others = {});
} // namespace qel::possettings

class CPsGeneralPg : public CPropertyPage {
    DECLARE_DYNAMIC(CPsGeneralPg)
public:
    static constexpr UINT IDD = 236;
    enum Colour : int {
        Background1, Background2, Grid, Text, Positive, Negative, Long, Short, TotalsRow, AccountRow, Subtotal,
        ColourSlots
    };
    static constexpr UINT ColumnsId = 1013, SelectAllId = 1151, ClearAllId = 1153, SchemeId = 1214,
                          GridLinesId = 1064, FontId = 1065, FontTextId = 1219, DefaultsId = 1041;

    CPsGeneralPg();
    ~CPsGeneralPg() override;

    // The view's list: the column titles and widths (not owned).
    CListCtrl* m_list = nullptr;
    int m_skinTheme = 100;
    CString m_scheme;
    // By Colour; the position summary's page has no AccountRow and
    // Subtotal, the global page no TotalsRow.
    std::array<COLORREF, ColourSlots> m_colours{};
    BOOL m_gridLines = TRUE;
    // Owned; the chosen font starts as a copy of the view's, the default as
    // the application's.
    std::unique_ptr<CFont> m_font, m_defaultFont;
    // By list position: 1 for a checked column; entries before
    // FirstColumn() (the marker) are never set. Filled from the list's widths before the page opens, so a
    // page never shown changes nothing.
    std::vector<int> m_columnFlags;
    // Runs the font dialog; none: the settings pages' font runner.
    std::function<INT_PTR(CFontDialog&)> FontDialogRunner;

    // The columns shown: list positions FirstColumn() to LastColumn().
    virtual int FirstColumn() const { return 1; }
    virtual int LastColumn() const { return 90; }
    void TakeColumnsFromList();
    // "%s %d pt" (" Bold", " Italic") of the chosen font.
    CString FontText() const;
    // The colours of a scheme name into the buttons ("Custom": none).
    void ApplyScheme(const CString& name);
    void RestoreDefaults();
    // The button ids by colour index (0 where the page has no button).
    virtual UINT ColourButtonId(int colour) const;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    explicit CPsGeneralPg(UINT idd);
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void CheckDefaultColumns();
    virtual bool DefaultGridLines() const { return false; }
    // True where a chosen scheme's colours also become the buttons' default
    // colours (a page whose defaults follow the scheme).
    virtual bool SchemeSetsDefaultColours() const { return false; }
    afx_msg void OnClicked(UINT id);
    afx_msg void OnSchemeChange();
    afx_msg LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    CQelCheckListBox m_columns;
    CQelCombo m_schemes;
    std::vector<std::unique_ptr<CColourButton>> m_buttons;
    CColourButton* Button(int colour) const;
    void ShowFont();
};

namespace qel::possettings {
// The chosen font becomes the view's: its header's own font dropped, the
// list and the memory surface take the new one. False when the page or the
// view has none.
bool TakeChosenFont(const CPsGeneralPg& page, std::unique_ptr<CFont>& viewFont, CQelHeaderCtrl& header, CListCtrl& list,
                    CDC& memDC);
// The column flags into the widths of the page's list positions in both
// lists: a cleared column gets 0, a re-checked hidden one 70 px, a shown
// one keeps its width.
void ApplyColumnFlags(const CPsGeneralPg& page, CListCtrl& list, CListCtrl* totals);
} // namespace qel::possettings

class CGlobalPsGeneralPg : public CPsGeneralPg {
    DECLARE_DYNAMIC(CGlobalPsGeneralPg)
public:
    static constexpr UINT IDD = 907;
    CGlobalPsGeneralPg();
    int LastColumn() const override { return 18; }
    UINT ColourButtonId(int colour) const override;

protected:
    void CheckDefaultColumns() override;
    bool DefaultGridLines() const override { return true; }
};

class CPsMiscPg : public CPropertyPage {
    DECLARE_DYNAMIC(CPsMiscPg)
public:
    static constexpr UINT IDD = 862;
    static constexpr UINT StatusId = 1792, TotalRowId = 1791, TotalPosId = 1780, ColsId = 1777, AutoSortId = 1103,
                          IntervalId = 1097, PositionsOnlyId = 1786, IncludeHiddenId = 1783, RestoreFilterId = 1078,
                          AbsoluteId = 1785, ColorRowId = 1784, ColorRowById = 1098, DoubleClickId = 1779,
                          ColumnSideId = 1637, OrderConfirmId = 1600, DefaultsId = 1041;
    static constexpr int TotalsSetSize = 91;

    CPsMiscPg();
    ~CPsMiscPg() override;

    BOOL m_totalStatus = FALSE, m_totalRow = FALSE, m_autoSort = FALSE, m_positionsOnly = FALSE;
    BOOL m_includeHidden = FALSE, m_restoreFilter = FALSE, m_exposureAbsolute = FALSE, m_colorRow = FALSE;
    BOOL m_columnDoubleClick = FALSE, m_orderConfirm = TRUE;
    int m_totalRowPos = -1, m_sortInterval = -1, m_colorRowBy = -1, m_doubleClickAction = -1;
    std::array<int, TotalsSetSize> m_totalsColumns{};
    // The ListOE switch: "Open List OE" is offered.
    bool m_listOe = false;
    // Runs the totals columns dialog; none: DoModal.
    std::function<INT_PTR(CDialog&)> DialogRunner;

    void RestoreDefaults();
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClicked(UINT id);
    afx_msg void OnUpdateColumnSide(CCmdUI* pCmdUI);
    afx_msg void OnUpdateIncludeHidden(CCmdUI* pCmdUI);
    afx_msg void OnUpdateColorRowBy(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void OnTotalsColumns();
    void EnableChoices();
};

class CGlobalPsMiscPg : public CPropertyPage {
    DECLARE_DYNAMIC(CGlobalPsMiscPg)
public:
    static constexpr UINT IDD = 908;
    static constexpr UINT TotalRowId = 1791, TotalPosId = 1780, AutoSortId = 1103, IntervalId = 1097,
                          RestoreFilterId = 1078, CurrencyId = 1874, DoubleClickId = 1779, DefaultsId = 1041;
    // The currency list's first entry, for an empty base currency.
    static constexpr LPCTSTR AccountCurrencyText = _T("Use account's base currency");

    CGlobalPsMiscPg();
    ~CGlobalPsMiscPg() override;

    BOOL m_totalRow = TRUE, m_autoSort = FALSE, m_restoreFilter = FALSE, m_includeCommission = FALSE;
    int m_totalRowPos = 1, m_sortInterval = -1, m_doubleClickAction = 1;
    // Empty, or the base currency; after the page, the combo's text (the
    // first entry's text, longer than three, stands for "none").
    CString m_baseCurrency;

    void RestoreDefaults();
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void EnableChoices();
    CCurrencyCombo m_currency;
};
