// CTlSettingsDlg: "Trader List Settings" (333): the background theme, the
// columns shown, grid lines, the quick search box and the list font. It
// edits only the values the caller hands it; the caller stores them.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <array>
#include <functional>
#include <vector>

class CFont;
class CTraderListView;

namespace traderlist {
// The radio button of a theme number (numbers outside the table: "Dark"),
// and the number of a radio button (none or "Dark": 100).
UINT ThemeRadio(int theme);
int RadioTheme(UINT radio);
// "<face> <points> pt", then " Bold" for weight 700 and " Italic".
CString FontSampleText(const CString& face, int points, int weight, bool italic);
} // namespace traderlist

class CTlSettingsDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 333;
    enum : UINT { IdColumns = 1244, IdSample = 1219, IdGridLines = 1064, IdQuickSearch = 2393, IdFont = 1065,
                  IdRestore = 1041, FirstRadio = 1782, LastRadio = 1793 };

    explicit CTlSettingsDlg(CTraderListView* view);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFont();
    void OnRestoreDefaults();
    void ShowFontAndTheme();

    int ThemeNumber = 100;
    int GridLines = 1;
    int QuickSearch = 1;
    CFont* ListFont = nullptr;     // the caller's; its GDI font may be replaced
    CFont* DefaultFont = nullptr;  // the caller's, read only
    std::vector<DWORD> ColumnFlags;
    // The font choice (the system's font dialog) and its size in tenths of
    // a point (0 when unknown: the height tells); false on Cancel.
    std::function<bool(LOGFONT&, int&)> ChooseFont;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillColumnList();
    void SetThemeSwatchColors();
    CCheckListBox m_columns;
    std::array<CQelStatic, 24> m_swatches;
    CTraderListView* m_view;
    int m_openedQuickSearch = 1;
};
