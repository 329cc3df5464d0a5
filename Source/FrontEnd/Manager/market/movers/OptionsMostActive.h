// COptionsMostActiveFrame and COptionsMostActiveView: the most active
// options window (kind 174, menu 2401, section "OptionsMostActive-%d"):
// the server's most active options (">ACTO") or underliers (">ACTU"), with
// column widths kept per list type.
#pragma once

#include "FrontEnd/Manager/market/movers/MoversList.h"

// A most active options row: the movers lists' row (symbol, exchange, cells).
using COmaRow = CMoversRow;

namespace oma {
constexpr int Kind = 174;
constexpr UINT MenuId = 2401, ListCommand = 33020, OptionsOrderCommand = 33169;
// 0 "Most Active Options" ">ACTO", 1 "Most Active Underliers" ">ACTU";
// other types give empty texts.
void ListTypeToCode(int type, CString& title, CString& code);
// The width a list type gives a column whose stored width is 0 or less; 0
// for a column the type leaves as stored.
int DefaultWidth(int type, int column);
} // namespace oma

class COptionsMostActiveFrame : public CMoversFrame {
    DECLARE_DYNCREATE(COptionsMostActiveFrame)
public:
    COptionsMostActiveFrame();
};

class COptionsMostActiveView : public CMoversView {
    DECLARE_DYNCREATE(COptionsMostActiveView)
public:
    void CurrentList(CString& title, CString& code) const override;
    CString ColumnTitleOf(int column) const override;
    void FormatRow(COmaRow& row, const CRnfItem& item) const override;
    void OpenOrderWindow(const CString& side) override;
    bool ClipsTextToInset() const override { return true; }
    void LoadOwnSettings(const CString& section, const CString& ini) override;
    void SaveOwnSettings(const CString& section, const CString& ini) override;
    int StoredWidth(int column) const override;
    void OnColumnWidth(int column, int width) override;
    std::unique_ptr<CMoversSettingsDlg> MakeSettingsDialog() override;
    bool OnListCommand(UINT id) override;
    void BeforeListRequests() override;
    void AfterListRequests() override;
    // The current list type's widths: a width of 0 or less takes the type's
    // default, into the table and onto the list.
    void ApplyColumnWidths();
    int WidthType() const { return SearchType != 0 ? 1 : 0; }

    int SearchType = 0;
    // By list type: the column widths.
    std::array<std::array<int, movers::DataColumns>, 2> WidthTable{};

protected:
    LPCTSTR RowMenuName() const override { return _T("OPTIONS_MOST_ACTIVE"); }
    bool OrderCommandEnabled(UINT id) const override;
};

void InstallOptionsMostActiveWindow();
