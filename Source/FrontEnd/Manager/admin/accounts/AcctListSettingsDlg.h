// CAlSettingsDlg: "Account List Settings" (template 829): the theme, the
// columns shown, the font, grid lines, the quick-search box and the row
// colours by account status. The view fills it, runs it and takes the
// values back after OK (CAcctListView::OnSettings); the dialog keeps
// nothing.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AcctListView.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <array>
#include <memory>
#include <vector>

class CAlSettingsDlg : public CDialog {
public:
    enum : UINT {
        IDD = 829,
        IdGridLines = 1064, IdQuickSearch = 2393, IdHighlight = 2315, IdFontLabel = 1219, IdFont = 1065,
        IdColumns = 1852, IdRestore = 1041, FirstThemeRadio = 1782, LastThemeRadio = 1793
    };
    // The colour buttons in the order of AcctStatusColours.
    static constexpr UINT ColourIds[8] = {1012, 1013, 1023, 1024, 1025, 1026, 1029, 1030};
    static constexpr UINT HighlightLabels[6] = {2316, 2317, 2318, 2319, 1191, 1192};

    explicit CAlSettingsDlg(CWnd* parent);
    ~CAlSettingsDlg() override;

    // The theme value of a radio button (1782 to 1793), and the radio of a
    // value (any value not listed: "Dark").
    static int ThemeOfRadio(UINT radio);
    static UINT RadioOfTheme(int theme);
    // "%s %d pt" with " Bold" only at weight 700 and " Italic".
    static CString FontText(const CString& face, int points, int weight, bool italic);

    void RestoreDefaults();
    void ApplyHighlight();

    int Theme = 0;
    BOOL GridLines = FALSE;
    BOOL QuickSearch = FALSE;
    BOOL Highlight = FALSE;
    AcctStatusColours Colours;
    CFont* ListFont = nullptr;    // owned by the caller
    CFont* DefaultFont = nullptr; // owned by the caller
    // Column titles and widths as the view has them (0 to 52).
    std::vector<CString> ColumnTitles;
    std::vector<int> ColumnWidths;
    std::vector<int> Shown; // 53 entries after OK: 1 shown, 0 hidden

    std::array<CColourButton, 8> ColourButtons;
    CCheckListBox ColumnList;
    CStatic FontLabel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFont();
    afx_msg void OnRestore() { RestoreDefaults(); }
    afx_msg void OnHighlight();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFontLabel();
    std::array<CQelStatic, 24> m_swatches;
};
