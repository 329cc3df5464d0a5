// The pages of the market data list windows' settings sheet
// (CSwSettingsSheet): "General" (dialog 820) and "Miscellaneous" (262),
// and the six-colour schemes the list windows' settings offer (the stock
// watch's pages, the top ten's dialog). The window fills the pages' fields
// before the sheet runs and reads them back after OK; the pages never
// touch a window's section themselves.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WinGdi.h"

#include <array>
#include <memory>

class CColourButton;
class CListCtrl;

// The list windows' colour schemes: background 1, background 2, grid
// lines, text, positive and negative text.
namespace qel::swschemes {
constexpr int ColourCount = 6;
constexpr int CustomNumber = 10, DarkNumber = 100;
constexpr UINT CustomName = 2692, DarkName = 3490;
struct CScheme {
    UINT name;  // its string ("None" 2681 ... "Custom" 2692, "Dark" 3490)
    int number; // "SkinTheme"
    COLORREF colours[ColourCount];
};
// The schemes in the lists' order: "None", "Dark", "Snow", "Night",
// "Storm", "Ice", "Forest", "Money", "Lava", "Desert", "Grape", "Custom"
// (no colours) last.
const std::array<CScheme, 12>& Schemes();
// The name shown for a stored number ("Dark" outside 0 to 10), the number
// stored for a name (100 for "Dark" and any unknown text).
CString SchemeName(int number);
int SchemeNumber(const CString& name);
// The colours of a name ("Dark" for an unknown one); null for "Custom".
const COLORREF* SchemeColours(const CString& name);
// Fills a scheme combo with the names in order.
void FillSchemes(CComboBox& combo);
} // namespace qel::swschemes

class CSwGeneralPg : public CPropertyPage {
    DECLARE_DYNAMIC(CSwGeneralPg)
public:
    static constexpr UINT IDD = 820;
    static constexpr UINT ColumnsId = 1244, SelectAllId = 1151, ClearAllId = 1153, SchemeId = 1214,
                          GridLinesId = 1064, PrecisionId = 1125, FontId = 1065, FontTextId = 1219,
                          PropagateId = 1636, PropagateModeId = 1262, DefaultsId = 1046;
    // The colour buttons: background 1, background 2, grid lines, text,
    // positive, negative.
    static constexpr UINT ColourIds[qel::swschemes::ColourCount] = {1024, 1025, 1060, 1003, 1004, 1005};
    static constexpr int ColumnCount = 64;

    CSwGeneralPg();
    ~CSwGeneralPg() override;

    // The view's list: the column captions and widths (not owned). Without
    // one the captions are empty and m_columns gives the checks.
    CListCtrl* m_list = nullptr;
    int m_scheme = 100;        // "SkinTheme"
    CString m_schemeText;      // the scheme combo's text
    COLORREF m_firstColor = 0, m_secondColor = 0, m_gridColor = 0, m_textColor = 0, m_posColor = 0, m_negColor = 0;
    BOOL m_gridLines = TRUE;
    CString m_localPrec;       // "2" to "6" or "Use Global"
    // Owned: the chosen font (a copy of the list's) and the program's
    // default list font that "Defaults" restores.
    std::unique_ptr<CFont> m_font, m_defaultFont;
    // By column id: shown. Set when the page is left.
    std::array<bool, ColumnCount> m_columns{};
    BOOL m_propagate = FALSE;
    int m_propagateMode = 0; // 0 "All settings", 1 "Changes only"

    // The scheme's colours into the six buttons ("Custom": none).
    void ApplyScheme(const CString& name);
    void RestoreDefaults();
    CString FontText() const;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClicked(UINT id);
    afx_msg void OnSchemeChange();
    afx_msg LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdatePropagateMode(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF* Colour(int index);
    CQelCheckListBox m_columnList;
    // The scheme, decimal places and propagation mode lists.
    CQelCombo m_schemeList, m_precisionList, m_modeList;
    std::array<std::unique_ptr<CColourButton>, qel::swschemes::ColourCount> m_buttons;
};

class CSwMiscPg : public CPropertyPage {
    DECLARE_DYNAMIC(CSwMiscPg)
public:
    static constexpr UINT IDD = 262;
    static constexpr UINT TypeId = 1069, StyleId = 1066, DurationId = 1070, SecondsId = 1165, SpinId = 1113,
                          SymbolsId = 1073, BasedOnId = 1172, SymbolId = 1059, LastId = 1052, BidAskId = 1053,
                          HighLowId = 1057, HighColourId = 1006, LowColourId = 1007, OddLotId = 1039,
                          AlertId = 1234, AlertBackId = 1009, AlertTextId = 1008, AlertDurationId = 2276,
                          DoubleClickId = 1130, ColDblClkId = 1637, AutoSortId = 1103, IntervalId = 1097,
                          OpgBidAskId = 1604, DefaultsId = 1046;
    // The imbalance and opening-indicator boxes and their colour buttons,
    // in m_imbalanceChecks' order.
    static constexpr UINT ImbalanceIds[7] = {1235, 1237, 1236, 1239, 1238, 1229, 1230};
    static constexpr UINT ImbalanceColourIds[7] = {1010, 1011, 1012, 1013, 1014, 1015, 1016};
    static constexpr LPCTSTR Caption = _T("Watchlist Settings - Miscellaneous");

    CSwMiscPg();
    ~CSwMiscPg() override;

    COLORREF m_highColor = 0, m_lowColor = 0;
    int m_hiliteType = 3;  // 1 None, 2 Row, 3 Column
    int m_hiliteStyle = 3; // 1 Border, 2 Solid, 3 Text
    int m_basedOn = 3;     // 2 Last, 3 Change, 22 Open Chg
    int m_duration = 0;    // 0 "Infinite", 1 "Specific"; -1 none
    int m_symbols = 0;     // 0 "All", 1 "Specific"; -1 none
    int m_seconds = 0;     // HiliteDuration - 1
    BOOL m_autoSort = FALSE;
    int m_interval = -1;   // 0 to 5: 2, 5, 10, 15, 30, 60 seconds; -1 none
    BOOL m_symbol = FALSE, m_last = FALSE, m_bidAsk = TRUE, m_highLow = FALSE;
    int m_doubleClick = 1;
    COLORREF m_alertBack = 0, m_alertText = 0;
    BOOL m_alert = FALSE;
    int m_alertDuration = 5; // 0 "Infinite"
    // MOC buy, MOC sell, opening indicator, intraday buy, intraday sell,
    // open buy, open sell.
    std::array<BOOL, 7> m_imbalanceChecks{};
    std::array<COLORREF, 7> m_imbalanceColours{};
    BOOL m_opgBidAsk = FALSE, m_colDblClk = FALSE, m_oddLot = FALSE;
    // The ListOE switch: "Open List OE" is offered.
    bool m_listOe = false;

    void RestoreDefaults();
    // The enable rules of the page's controls.
    void ApplyEnableRules();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClicked(UINT id);
    afx_msg void OnChoice(UINT id);
    afx_msg void OnSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnUpdateControl(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool Enabled(UINT id) const;
    CString m_typeText, m_styleText, m_basedOnText;
    std::array<std::unique_ptr<CColourButton>, 11> m_buttons;
};
