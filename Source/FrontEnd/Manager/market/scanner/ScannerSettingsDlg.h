// CScannerSettingsDlg: "Scanner Settings" (form 683): the columns shown, the
// kind and price filters, the seven colours and the colour mode, grid
// lines, the double-click action, "Enable multiple symbols" and the font.
// The view fills a copy of its settings and takes them back on OK.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/market/scanner/ScannerView.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <memory>

class CScannerSettingsDlg : public CDialog {
public:
    static constexpr UINT FormId = 683;
    static constexpr UINT ColumnsId = 1970, High52Id = 1021, HighId = 2327, LowId = 2328, Low52Id = 2329,
                          PriceId = 2330, ComparisonId = 1063, ThresholdId = 1023, ColourModeId = 1020,
                          GridLinesId = 1064, DoubleClickId = 1779, MultiSymId = 1968, FontId = 1065, FontTextId = 1219;
    // By CScannerSettings::Colour.
    static constexpr UINT ColourIds[CScannerSettings::ColourCount] = {1022, 1003, 1004, 1017, 1015, 1016, 1018};

    explicit CScannerSettingsDlg(CWnd* parent = nullptr);
    ~CScannerSettingsDlg() override;

    CScannerSettings Values;
    // The header texts of the grid's columns in position order, and whether
    // each is shown (width above 0).
    std::vector<CString> ColumnTitles;
    std::vector<bool> ColumnShown;
    std::unique_ptr<CFont> DialogFont;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPrice();
    afx_msg void OnFontCommand();
    DECLARE_MESSAGE_MAP()

private:
    CQelCheckListBox m_columns;
    CQelCombo m_comparison, m_colourMode, m_doubleClick;
    CQelEdit m_threshold;
    std::array<CColourButton, CScannerSettings::ColourCount> m_colours;
};
