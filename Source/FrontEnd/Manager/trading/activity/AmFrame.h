// CAmFrame: the activity monitor (kind 142, section "Am-0", one window at
// most). A static splitter holds the top pane (the newest orders) over the
// bottom pane (the unconfirmed ones); the frame subscribes to the order
// messages of every cached account (63, 19, 143, 130, 144), hands them to
// both panes or queues them, one queue per kind, while paused, refreshes the
// panes on the program's timers and keeps the section's settings.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/trading/activity/ActivityIds.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Splitter.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CAmBotView;
class CAmTopView;
class CBaseMsg;
class CFont;
class CGridCtrl;
class COrderUpdateItem;

// A column list: (column type, width) per entry; width 0 hides, a negative
// width keeps the grid's own.
using CAmColumns = std::vector<std::pair<int, int>>;

class CAmFrame : public CKindFrame {
    DECLARE_DYNCREATE(CAmFrame)
public:
    static constexpr LPCTSTR Section = _T("Am-0");
    static constexpr int Kind = activity::Kind;
    static constexpr int ColumnTypes = 15;
    static constexpr int CloseSpacingMs = 40;
    static constexpr COLORREF BuyColour = RGB(88, 184, 254), SellColour = RGB(255, 72, 72);
    static constexpr COLORREF ShortColour = RGB(255, 80, 255), PlainColour = RGB(230, 230, 230);

    CAmFrame();
    ~CAmFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    // CloseFrame, SaveAndClose and SaveSettings are the kind frame's: the
    // one section, whatever the layout's number, by WriteSettings.
    void OnSettingsChanged(void*, LPARAM) override {}
    void OnBlinkTimer() override;
    void OnTick1s() override;

    // The column catalogue.
    static CString ColumnTitle(int type);
    static int DefaultWidth(int type);
    static CAmColumns DefaultColumns();
    // Rebuilds a grid's columns from the list.
    void BuildColumns(const CAmColumns& columns, CGridCtrl& grid);
    int GetColumnType(int position) const;
    int GetColumnIndex(int type) const;
    COLORREF GetSideColor(const COrderUpdateItem* order) const;
    // The text of a column type for an order (empty outside 0 to 14).
    CString ColumnText(int type, const COrderUpdateItem& order) const;

    void LoadSettings();
    // The section's keys (the place too, unless minimised or maximised).
    void WriteSettings(bool closing) override;
    // "WindowPos" and the panes' sizes; the kind frame's SaveWindowPos is
    // this.
    void SaveWindowState();
    void SaveWindowPos() override { SaveWindowState(); }
    void SyncColumnWidths();
    void MoveColumn(int from, int to);
    // Rebuilds both grids from the list and refills both panes.
    void ApplyColumns(const CAmColumns& columns);

    void RegisterActivityTypes();
    void OnOrderUpdateMsg(const class COrderUpdateMsg& update);
    void OnOrderIdMsg(const class COrderIdMsg& ids);
    void OnGeneralEventMsg(const class CGeneralEventMsg& event);
    // Pause and Continue (the queued messages applied kind by kind: order
    // updates, then order id messages, then general events, each oldest first).
    void TogglePause();
    bool Paused() const { return paused; }
    std::size_t Queued() const { return heldUpdates.size() + heldIds.size() + heldEvents.size(); }
    // Dismiss: the bottom pane's marked entries leave it for good.
    void DismissSelected();
    // Maint Close Selected: asks, then queues the marked orders' record
    // ids, oldest first; one close every 40 ms, each order looked up again.
    void MaintCloseSelected();
    std::size_t PendingCloses() const { return pendingCloses.size(); }
    void SendNextClose();

    // The server clock: local time plus the server's delta and the zone
    // offset; tests set their own.
    std::function<__time64_t()> ServerClock;
    __time64_t ServerNow() const;
    // "%Y%m%d%H%M%S" of the server clock; empty for a clock of 0.
    CString ArrivalStamp() const;
    // The limit of the top pane: -1 none (any negative value, which the
    // Settings dialog shows as "All"); a stored 0 counts as 1.
    int TopLimit() const;

    CAmTopView* top = nullptr;
    CAmBotView* bottom = nullptr;
    CStringList excludedDests;
    std::set<int> dismissed;
    // Dismissed while still under their temporary ids.
    std::set<std::string> dismissedTempIds;
    int TopNumOrders = 0;
    int UnconfirmedSec = 0;
    std::array<int, ColumnTypes> columnIndex{};
    int statusColorScheme = 100;
    std::unique_ptr<CFont> font;
    UINT CloseSpacing = CloseSpacingMs;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSettings();
    afx_msg void OnPause();
    afx_msg void OnUpdatePause(CCmdUI* pCmdUI);
    afx_msg void OnDismiss();
    afx_msg void OnUpdateDismiss(CCmdUI* pCmdUI);
    afx_msg void OnMaintClose();
    afx_msg void OnUpdateMaintClose(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    static constexpr UINT_PTR CloseTimer = 42;
    // Applies the font to the default cells of both grids.
    void ApplyFont(bool boldHeader);
    void DropQueue();
    CSplitterWnd splitter;
    // Paused messages, one queue per kind, each in arrival order (owned copies).
    std::deque<std::unique_ptr<class COrderUpdateMsg>> heldUpdates;
    std::deque<std::unique_ptr<class COrderIdMsg>> heldIds;
    std::deque<std::unique_ptr<class CGeneralEventMsg>> heldEvents;
    bool paused = false;
    std::deque<int> pendingCloses;
};

// Puts the window's classes into the kind-to-classes table.
void InstallActivityWindow();
