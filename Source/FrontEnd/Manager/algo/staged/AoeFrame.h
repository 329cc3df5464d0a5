// CAoeFrame: the staged algo order window (kind 137, one window, section
// "Aoe-0"). A static splitter holds the stage (`CAoeStagedView`) over the
// sent algo orders (`CAoeOrderView`); the frame routes the order messages
// that reach the window to its panes, keeps the section's settings and the
// stage file, and titles the window with the trader id.
#pragma once

#include "FrontEnd/Manager/algo/staged/AoeIds.h"
#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Splitter.h"

class CAoeOrderView;
class CAoeStagedView;
class CBaseMsg;
class CGridCtrl;
class CTmView;

class CAoeFrame : public CKindFrame {
    DECLARE_DYNCREATE(CAoeFrame)
public:
    static constexpr LPCTSTR Section = _T("Aoe-0");
    static constexpr int Kind = aoe::Kind;

    CAoeFrame();
    ~CAoeFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void OnOrderListReply(CBaseMsg* reply) override;
    void OnAccountsUpdated() override;
    void OnLoggedIn() override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void CloseFrame() override;
    // SaveAndClose and SaveSettings are the kind frame's (WriteSettings;
    // the one section "Aoe-0").

    // The document title: the trader id, "label - id" with a label.
    void UpdateTitle();
    // Registers the window for order updates and order ids of every account.
    void RegisterOrderUpdates();
    // Quotes of the staged symbols (the map's keys), asked for this window.
    void RequestSymbolQuotes(const CMapStringToString& symbols);

    // Row rules shared by both panes, for one row of `grid` in `view`: the
    // strategy choices by broker, the cells opened and coloured by strategy
    // and broker, "%/Slice" against "Duration", the price type by the price.
    void FillStrategyChoices(unsigned row, CGridCtrl& grid, CTmView& view);
    void ApplyRowCellStates(unsigned row, CGridCtrl& grid, CTmView& view);
    void ApplySliceDurationState(unsigned row, CGridCtrl& grid, CTmView& view);
    void ApplyPriceTypeState(unsigned row, CGridCtrl& grid, CTmView& view);
    // "Edit Order": the row in the form of its strategy and broker, its
    // values back on Save (1691) or Send (7); the dialog's end code, 0 when
    // the pair has no form.
    int EditOrderRow(int row, CGridCtrl& grid, CTmView& view);
    // The four in their order after a row is filled (the last on the stage only).
    void ApplyRowRules(unsigned row, CGridCtrl& grid, CTmView& view, bool staged);

    void LoadSettings();
    // The section's keys, the staged orders' file (each window's save and
    // close writes them alike).
    void WriteSettings(bool closing = false) override;
    // "WindowPos" and the panes' sizes.
    void SaveWindowPlacement();
    void SaveWindowPos() override { SaveWindowPlacement(); }
    // "Settin&gs...": the General and Display pages; on OK the defaults,
    // the options and the column widths taken back (written at the next save).
    void OnSettings();
    // How many times the section was written (one save, one write).
    int SettingsWrites() const { return m_writes; }

    CAoeStagedView* Staged() const { return m_pStaged; }
    CAoeOrderView* Orders() const { return m_pOrders; }
    // The pane heights the client area was made with.
    int StagedHeight = 0, OrdersHeight = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnFocusWindow();
    DECLARE_MESSAGE_MAP()

private:
    CSplitterWnd m_splitter;
    CAoeStagedView* m_pStaged = nullptr;
    CAoeOrderView* m_pOrders = nullptr;
    int m_writes = 0;
};

// Puts the window's classes into the kind-to-classes table.
void InstallAlgoStagedWindow();
