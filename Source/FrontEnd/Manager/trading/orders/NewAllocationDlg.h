// CNewAllocationDlg: the allocation dialog (557, "Allocate") that the
// "Allocate..." commands open with the executions to re-book. So far it
// shows them grouped as original positions (one row per symbol, account,
// side, instrument and open/close, "MULTPL" for several destinations, the
// buy-to-cover split under the auto-detect setting) with the total shares;
// the new trades, their entry dialog, templates, settings and the
// submission are still to come, so their buttons stay disabled and the
// dialog ends with Cancel, sending nothing.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/Dialog.h"

#include <memory>
#include <vector>

class CBaseFrame;
class CTradeUpdateItem;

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
    bool m_includeNonClearable = false;
    bool m_autoBuyToCover = true;

    struct COriginalPosition {
        CString Key, Symbol, Account, SideText, Destination;
        char OpenClose = 0;
        int Qty = 0;
        double TotalValue = 0, AvgPrice = 0;
    };
    // The trades' buy-to-cover parts as trades of their own (copies the
    // dialog owns), in the order the dialog lists them.
    void SplitBuyToCover();
    void FillOriginalPositions();
    void UpdateTotalShares();
    const std::vector<COriginalPosition>& OriginalPositions() const { return m_positions; }

    CQelListCtrl m_originalList, m_newList;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CTradeUpdateItem>> m_owned;
    std::vector<COriginalPosition> m_positions;
};
