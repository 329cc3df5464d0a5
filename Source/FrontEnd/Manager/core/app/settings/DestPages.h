// "Destinations" (template 1721) and "Listing Exchanges" (template 1722):
// the two grid pages of the settings sheet. The first edits copies of the
// destination records (which destinations the order windows offer, their
// order and each one's order defaults); the second the listing-exchange
// table (a listing exchange and an instrument to a destination and a cover
// destination). Neither writes a file: after OK the settings dialog puts
// the records back into the cache and rewrites the two data files.
#pragma once

#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Gui/PropertySheet.h"

#include <memory>
#include <utility>
#include <vector>

// A name and an instrument code: a destination or an account the grids offer.
using CNamedInstrument = std::pair<CString, wchar_t>;

// The dark look of the settings pages' grids, single-row selection, no
// column selection, resizing or hiding by the mouse, and a heading row
// 1.44 times the default height (returned: the default row height).
int SetUpSettingsGrid(CGridCtrl& grid, CFont* font);

class COesDestPg : public CPropertyPage, public COeValuePage {
    DECLARE_DYNAMIC(COesDestPg)
public:
    static constexpr UINT IDD = 1721;
    enum Column {
        ColView, ColDest, ColInst, ColAccount, ColTif, ColMinQty, ColDisplayQty, ColSweep, ColPegType, ColPegDiff,
        ColPegLmt, ColPriceDisc, ColAllDisc, ColKeepOnBook, ColumnCount
    };
    COesDestPg();
    ~COesDestPg() override;

    // Copies of the cache's destination records, owned by the page until OK
    // moves them into the cache; after the page is left, in grid order.
    std::vector<std::unique_ptr<CPropDestItemEx>> Records;
    // Set before the sheet opens: the accounts with their instruments, what
    // the station allows.
    std::vector<CNamedInstrument> Accounts;
    COeStationChoices Allowed;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The commands and the View click, also for a test.
    void MoveUp();
    void MoveDown();
    void ViewClicked(int row);
    void HideClicked();
    // The rows the move buttons would go to (-1: none).
    int RowAbove(int row) const;
    int RowBelow(int row) const;

    CGridCtrl Grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnGridClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHide() { HideClicked(); }
    afx_msg void OnMoveUp() { MoveUp(); }
    afx_msg void OnMoveDown() { MoveDown(); }
    afx_msg void OnUpdateMoveUp(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMoveDown(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CPropDestItemEx* RecordOf(int row) const;
    bool IsDefaultRow(int row) const;
    void InsertRecordRow(CPropDestItemEx& record, int position);
    void ReadRow(int row);
    void SetRowLook(int row, bool selected);
    void MoveTo(int from, int insertAt);
    int m_defaultRowHeight = 20;
};

class COesListingExchPg : public CPropertyPage {
    DECLARE_DYNAMIC(COesListingExchPg)
public:
    static constexpr UINT IDD = 1722;
    enum Column { ColListExch, ColInst, ColDest, ColCoverDest, ColumnCount };
    COesListingExchPg();
    ~COesListingExchPg() override;

    // The page's entries, one per key ("%s_%c"); after the page is left,
    // in grid order with the first row of a key winning.
    std::vector<std::unique_ptr<CListExchInfo>> Records;
    // Set before the sheet opens: the destinations with their instruments
    // (no algorithmic one).
    std::vector<CNamedInstrument> Destinations;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The commands, also for a test.
    void AddRow();
    void DeleteRow();
    void DeleteAllRows();
    bool CanAdd() const;
    bool CanDelete() const;
    // Warns once when the row's key is another row's too.
    void CheckDuplicate(int row);

    CGridCtrl Grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnAdd() { AddRow(); }
    afx_msg void OnDelete() { DeleteRow(); }
    afx_msg void OnDeleteAll() { DeleteAllRows(); }
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI) { pCmdUI->Enable(CanAdd()); }
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(CanDelete()); }
    afx_msg void OnEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void SetDestinationLists(int row, wchar_t instrument, bool defaultRow);
    // The row's key "%s_%c" of its trimmed exchange and instrument; empty
    // without an exchange or with an unknown instrument.
    CString KeyOf(int row) const;
    // A default ("*") row of the table: never deleted.
    bool IsDefaultRow(int row) const;
};
