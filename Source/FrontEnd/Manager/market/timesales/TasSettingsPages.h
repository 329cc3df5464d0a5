// The time and sales window's settings pages ("General" 369, "Colors" 368)
// and dialogs: the market codes (367), the exception codes (484) and the
// symbol list (371). The pages work on a copy of the view's settings; the
// view takes the copy back on OK.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/market/timesales/TasSettings.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WinGdi.h"

#include <memory>
#include <vector>

class CColourButton;
class CTasGridView;

namespace tas {
// The column states a display mode presets, by the list's header texts:
// "Time" and "Mkt" always, "Price" and "Last Sz" with All and Trades only,
// "Bid", "Ask" and "Size" with All and Quotes only; other entries keep
// theirs.
void PresetColumnStates(int mode, const std::vector<CString>& headers, std::vector<int>& states);
// The markets dialog's rows: "A - AMEX/ /ALP" ... in list order.
int MarketRowCount();
const wchar_t* MarketRow(int index);
// The codes of the checked rows, in list order.
CString MarketCodes(const std::vector<bool>& checked);
} // namespace tas

class CTasGeneralPage : public CPropertyPage {
    DECLARE_DYNAMIC(CTasGeneralPage)
public:
    CTasGeneralPage();
    ~CTasGeneralPage() override;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    CTasSettings Values;
    // The list's entries in grid order (1 ticked), filled on leaving.
    std::vector<int> ColumnStates;
    LOGFONT Font{};
    LOGFONT DefaultFont{};
    bool FontChosen = false;
    CTasGridView* View = nullptr;
    CQelCheckListBox& Columns() { return m_columns; }
    void FillColumns();
    void PresetColumns(int mode);
    void RestoreDefaults();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnModeAll() { PresetColumns(1); }
    afx_msg void OnModeTrades() { PresetColumns(2); }
    afx_msg void OnModeQuotes() { PresetColumns(3); }
    afx_msg void OnMarketRadio() { UpdateEnables(); }
    afx_msg void OnChecks() { UpdateEnables(); }
    afx_msg void OnMarkets();
    afx_msg void OnCodes();
    afx_msg void OnFont();
    afx_msg void OnRestoreDefaults() { RestoreDefaults(); }
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnables();
    void ShowFont(const LOGFONT& font);
    void ToControls();
    CQelCheckListBox m_columns;
    CQelCombo m_linkCombo;
    CQelEdit m_sizeEdit;
};

class CTasColorPage : public CPropertyPage {
    DECLARE_DYNAMIC(CTasColorPage)
public:
    CTasColorPage();
    ~CTasColorPage() override;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void RestoreDefaults();

    CTasSettings Values;

protected:
    afx_msg void OnRestoreDefaults() { RestoreDefaults(); }
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CColourButton> m_buttons[tas::ColourCount];
};

class CTasMarketsDlg : public CDialog {
public:
    CTasMarketsDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void CheckAll(bool on);

    CString Codes;
    CQelCheckListBox& List() { return m_list; }

protected:
    afx_msg void OnSelectAll() { CheckAll(true); }
    afx_msg void OnClearAll() { CheckAll(false); }
    DECLARE_MESSAGE_MAP()

private:
    CQelCheckListBox m_list;
};

class CTasExceptionListDlg : public CDialog {
public:
    CTasExceptionListDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    // "Add" with the edit's text; "Remove" of the selected entry.
    void AddTyped();
    void RemoveSelected();
    void RemoveAll();

    std::vector<int> Codes;
    CListBox& List() { return m_list; }

protected:
    void OnOK() override { AddTyped(); }
    afx_msg void OnAdd() { AddTyped(); }
    afx_msg void OnRemove() { RemoveSelected(); }
    afx_msg void OnRemoveAll() { RemoveAll(); }
    DECLARE_MESSAGE_MAP()

private:
    CQelEdit m_edit;
    CQelListBox m_list;
};

class CTasSymbolListDlg : public CDialog {
public:
    explicit CTasSymbolListDlg(CTasGridView* view);
    BOOL OnInitDialog() override;
    void AddTyped();
    void RemoveSelected();
    void RemoveAll();
    CListBox& List() { return m_list; }

protected:
    void OnOK() override { AddTyped(); }
    afx_msg void OnAdd() { AddTyped(); }
    afx_msg void OnRemove() { RemoveSelected(); }
    afx_msg void OnRemoveAll() { RemoveAll(); }
    afx_msg void OnUpdateButtons();
    DECLARE_MESSAGE_MAP()

private:
    CTasGridView* m_view;
    CSymbolEdit m_edit;
    CQelListBox m_list;
};
