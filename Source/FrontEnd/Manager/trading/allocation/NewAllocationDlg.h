// CNewAllocationDlg: the allocation dialog (557, "Allocate") that the
// "Allocate..." commands of the trade monitor and the position windows open
// with the executions to re-book. It shows them grouped as original
// positions (one row per symbol, account, side, instrument and open/close,
// "MULTPL" for several destinations, the buy-to-cover split under the
// auto-detect setting), builds the new trades by hand (`CAddAllocDlg`) or
// from a template (`CAllocTemplateDlg`, `CLoadAllocTemplateDlg`), edits the
// allocation settings (`CAllocSettingsDlg`) and submits the new trades as
// trade allocation requests (type 142) routed back to the owner frame.
//
// Ownership: the executions stay the cache's (never changed); the copies of
// the buy-to-cover split, the original positions and the new trades are the
// dialog's (the lists show them, in list order); a request takes its new
// trades over.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/trading/allocation/AllocationRules.h"
#include "Platform/Gui/Dialog.h"

#include <functional>
#include <memory>
#include <vector>

class CBaseFrame;
class CCmdUI;

class CNewAllocationDlg : public CDialog {
public:
    enum { IDD = 557 };
    static constexpr UINT OriginalList = 2171, TotalShares = 2291, SettingsButton = 2288, NewList = 2172,
                          TotalAllocated = 2290, AddButton = 1762, EditButton = 1772, DeleteButton = 1769,
                          DeleteAllButton = 1765, TemplateButton = 1776, LoadTemplateButton = 1775;
    CNewAllocationDlg();
    ~CNewAllocationDlg() override;

    CBaseFrame* m_owner = nullptr;
    // The executions handed over; the cache's records, never changed.
    std::vector<const CTradeUpdateItem*> m_trades;
    // The settings, copied at opening.
    bool m_newClear = true, m_oldClear = false, m_includeNonClearable = false, m_enforceTotal = true,
         m_autoBuyToCover = true;
    CString m_templatePath;
    std::vector<CString> m_scheduleNames;

    // The requests instead of the connect server (tests).
    std::function<void(CTradeAllocRqstMsg&)> RequestSender;

    void SplitBuyToCover();
    void FillOriginalPositions();
    void UpdateTotalShares();
    void UpdateTotalAllocated();
    const qel::alloc::Positions& OriginalPositions() const { return m_positions; }
    const qel::alloc::NewTrades& NewTrades() const { return m_newTrades; }

    // The entry dialog's operations.
    void AddAllocation(const CString& sideText, const CString& symbol, const CString& account, int qty, double price,
                       const CString& destination, const CString& boAccount, int commissionMode,
                       const CString& scheduleName, double rate, const CString& typeText, const CString& openClose,
                       bool solicited);
    int GetRemainingQty(const CString& sideText, const CString& symbol) const;
    double GetAveragePrice(const CString& sideText, const CString& symbol) const;
    CString GetCommonDestination() const;
    // Appends an item that carries `trade`.
    void InsertAllocationRow(std::unique_ptr<CTradeAllocItem> trade);
    // Replaces the new trades with the template's entries for every
    // original position (the file read once).
    void ApplyTemplate(const CString& destination);
    void DeleteAllNewTrades();
    // The texts of a new trade's cells, as the list shows them.
    static CString NewTradeText(const CTradeAllocItem& trade, int column);

    CQelListCtrl m_originalList, m_newList;

    // Commands (also driven by tests).
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnTemplate();
    afx_msg void OnLoadTemplate();
    afx_msg void OnSettings();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // With the total enforced: every original position fully allocated, no
    // more and no other; otherwise the box naming the first position that
    // is not, and false.
    bool CheckTotals();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateNeedsEntries(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    afx_msg void OnNewListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void RefreshNewList();
    int SelectedNewTrade() const;
    void Warn(const CString& text, UINT icon);

    std::vector<std::unique_ptr<CTradeUpdateItem>> m_owned;
    qel::alloc::Positions m_positions;
    qel::alloc::NewTrades m_newTrades;
};

// CAllocSettingsDlg (667, "Allocate Settings"): the five allocation
// settings as check boxes.
class CAllocSettingsDlg : public CDialog {
public:
    enum { IDD = 667 };
    static constexpr UINT OldClearCheck = 1788, NewClearCheck = 1782, NonClearCheck = 1612, EnforceCheck = 2289,
                          AutoCoverCheck = 2341;
    explicit CAllocSettingsDlg(CWnd* parent = nullptr);
    int m_oldClear = 0, m_newClear = 1, m_nonClear = 0, m_enforce = 1, m_autoCover = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
