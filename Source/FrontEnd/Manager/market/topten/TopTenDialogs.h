// The top ten's dialogs: "Top Ten List" (200) picks the list's type and
// market; "Top Ten Settings" (191) edits the view's colours, highlighting,
// columns, decimals, font and double-click action.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/trading/listkit/SwListPainter.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <memory>

class CColourButton;
class CListCtrl;

class CSelectTopTenDlg : public CDialog {
public:
    static constexpr UINT TypeId = 1159, MarketId = 1166;
    explicit CSelectTopTenDlg(CWnd* parent);
    // In: the current list; out after OK: the type (-1 for none) and the
    // market (7, 1, 3; -1 for none).
    int Type = -1, Market = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CTtSettingsDlg : public CDialog {
public:
    static constexpr UINT ColumnsId = 1244, SelectAllId = 1151, ClearAllId = 1153, SchemeId = 1214,
                          GridLinesId = 1064, DoubleClickId = 1130, ColDblClkId = 1637, DecimalsId = 1125,
                          FontId = 1065, FontTextId = 1219, TypeId = 1069, StyleId = 1066, DurationId = 1070,
                          SecondsId = 1169, SpinId = 1113, BasedOnId = 1172, SymbolId = 1059, LastId = 1052,
                          BidAskId = 1053, HighLowId = 1057, HighColourId = 1006, LowColourId = 1007,
                          DefaultsId = 1046;
    // Background 1, background 2, grid lines, text, positive, negative.
    static constexpr UINT ColourIds[6] = {1024, 1025, 1060, 1003, 1004, 1005};
    static constexpr int Columns = 31;

    explicit CTtSettingsDlg(CWnd* parent);
    ~CTtSettingsDlg() override;

    // The view's values; after OK the chosen ones (HiliteDuration is the
    // seconds plus 1, FiniteHilite the duration choice).
    CSwSettings Values;
    int LocalPrec = 3;
    int Seconds = 0;
    int Duration = 0; // 0 "Infinite", 1 "Specific"; -1 none
    bool ListOe = false;
    // The list whose headers and widths the column list shows (not owned).
    CListCtrl* List = nullptr;
    // By column id: checked (set on OK).
    std::array<bool, Columns> Checked{};
    std::unique_ptr<CFont> Font, DefaultFont;

    void RestoreDefaults();
    // The enable rules of the highlight controls.
    void ApplyEnableRules();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnClicked(UINT id);
    afx_msg void OnChoice(UINT id);
    afx_msg void OnSchemeChange();
    afx_msg LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSpin(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF* Colour(int index);
    void SelectTexts();
    // A scheme's six colours, "H" and "L" into the values and the buttons.
    void ApplyScheme(const COLORREF* colours);
    CQelCheckListBox m_columns;
    std::array<std::unique_ptr<CColourButton>, 8> m_buttons;
};
