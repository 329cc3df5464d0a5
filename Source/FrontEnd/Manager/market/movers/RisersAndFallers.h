// CRisersAndFallersFrame and CRisersAndFallersView: the risers and fallers
// window (kind 171, menu 902, section "RisersAndFallers-%d"): the most
// active stocks or the dollar and percent gainers and losers of the
// regular session, the last 15 or 60 minutes or the extended session.
#pragma once

#include "FrontEnd/Manager/market/movers/MoversList.h"

// A risers and fallers row: the movers lists' row (symbol, exchange, cells).
using CRnFRow = CMoversRow;

namespace rnf {
constexpr int Kind = 171;
constexpr UINT MenuId = 902, ListCommand = 33019;
// The code (">PCU" "-15") and caption ("% Gainers" " 15 Minutes") of a
// type 0 to 4 and an interval 0 to 3; "Most Active" takes no interval, an
// interval outside 0 to 3 adds nothing.
void ListTypeToCode(int type, int interval, CString& title, CString& code);
} // namespace rnf

class CRisersAndFallersFrame : public CMoversFrame {
    DECLARE_DYNCREATE(CRisersAndFallersFrame)
public:
    CRisersAndFallersFrame();
};

class CRisersAndFallersView : public CMoversView {
    DECLARE_DYNCREATE(CRisersAndFallersView)
public:
    void CurrentList(CString& title, CString& code) const override;
    CString ColumnTitleOf(int column) const override;
    void FormatRow(CRnFRow& row, const CRnfItem& item) const override;
    void OpenOrderWindow(const CString& side) override;
    void LoadOwnSettings(const CString& section, const CString& ini) override;
    void SaveOwnSettings(const CString& section, const CString& ini) override;
    int StoredWidth(int column) const override;
    void OnColumnWidth(int column, int width) override;
    std::unique_ptr<CMoversSettingsDlg> MakeSettingsDialog() override;
    bool OnListCommand(UINT id) override;
    CString DoubleClickSide(int column) const override;

    int SearchType = 0, SearchInterval = 0;
    std::array<int, movers::DataColumns> Widths{};

protected:
    LPCTSTR RowMenuName() const override { return _T("RISERS_AND_FALLERS"); }
    COLORREF TextColourOf(const CRnFRow& row, int column) const override;
};

void InstallRisersAndFallersWindow();
