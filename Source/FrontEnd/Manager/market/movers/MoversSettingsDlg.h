// The movers lists' settings dialog (2400, "Risers and Fallers Settings"):
// the columns, the colour scheme and colours, grid lines, the double-click
// action and its Bid/Ask side rule, decimals, refresh interval, font, and
// the price, volume and exchange filters. CRnFSettingsDlg serves the risers
// and fallers window; COMASettingsDlg retitles it "Options Most Active" and
// restores other defaults.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/market/movers/MoversList.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <memory>
#include <vector>

class CColourButton;
class CListCtrl;

class CMoversSettingsDlg : public CDialog {
public:
    static constexpr UINT ColumnsId = 1244, SelectAllId = 1151, ClearAllId = 1153, SchemeId = 1214,
                          GridLinesId = 1064, DoubleClickId = 1130, ColDblClkId = 1637, DecimalsId = 1125,
                          RefreshId = 1100, FontId = 1065, FontTextId = 1219, MinPriceId = 1082, MaxPriceId = 1084,
                          MinVolumeId = 1085, MaxVolumeId = 1086, AllId = 1090, SelectedId = 1091, NasdaqId = 1089,
                          NyseId = 2351, AmericanId = 2352, ArcaId = 2353, DefaultsId = 1046;
    // Background 1, background 2, grid lines, text, positive, negative.
    static constexpr UINT ColourIds[6] = {1024, 1025, 1060, 1003, 1004, 1005};
    static constexpr int Columns = movers::DataColumns;

    explicit CMoversSettingsDlg(CWnd* parent);
    ~CMoversSettingsDlg() override;

    // The view's values in (LoadFromView), the chosen ones after OK.
    CSwSettings Values;
    movers::CFilter Filter;
    int LocalPrec = 0;
    int RefreshInterval = 60;
    bool ListOe = false;
    // The list whose headers and widths the column list shows (not owned).
    CListCtrl* List = nullptr;
    // By column id: checked (set on OK).
    std::array<bool, Columns> Checked{};
    std::unique_ptr<CFont> Font, DefaultFont;

    void LoadFromView(const CMoversView& view);
    void StoreToView(CMoversView& view) const;
    void RestoreDefaults();

protected:
    // What the two windows' dialogs differ in.
    virtual CString Caption() const;
    virtual std::vector<int> DefaultColumns() const { return {0, 1, 3, 5, 9}; }
    // Restore Defaults puts the opening values back into the other controls.
    virtual bool RestoresOpeningValues() const { return true; }
    // Restore Defaults turns "Bid/Ask columns determine side" off.
    virtual bool RestoresColumnSide() const { return true; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnClicked(UINT id);
    afx_msg void OnSchemeChange();
    afx_msg LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF* Colour(int index);
    void ShowValues();
    void ShowFilter();
    void EnableExchanges();
    CQelCheckListBox m_columns;
    // The four filter edits and the four drop-down lists, skinned.
    std::array<CQelEdit, 4> m_filterEdits;
    std::array<CQelCombo, 4> m_lists;
    std::array<std::unique_ptr<CColourButton>, 6> m_buttons;
    // The values the dialog opened with.
    CSwSettings m_opening;
    movers::CFilter m_openingFilter;
};

using CRnFSettingsDlg = CMoversSettingsDlg;

class COMASettingsDlg : public CMoversSettingsDlg {
public:
    using CMoversSettingsDlg::CMoversSettingsDlg;

protected:
    CString Caption() const override;
    std::vector<int> DefaultColumns() const override { return {0, 2, 3}; }
    bool RestoresOpeningValues() const override { return false; }
    bool RestoresColumnSide() const override { return false; }
    BOOL OnInitDialog() override;
};
