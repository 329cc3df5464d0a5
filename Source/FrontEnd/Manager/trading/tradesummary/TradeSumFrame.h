// CTradeSumFrame: the trade summary (kind 129). A static splitter holds
// the orders pane CTradeSumView (one row per account, symbol, side and
// instrument type) over the totals pane CTradeSumTotalView (B, S, SS and
// Total). The frame owns the colours, the font and the options of its
// section "TradeSummary-%d", subscribes to the positions and trade updates
// (35, 20, 145, 131, 147) of every account, hands pushes and replies to the
// orders pane and exports both panes to a UTF-16 text file.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSummaryIds.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Splitter.h"

#include <memory>

class CTradeSumView;
class CTradeSumTotalView;

// The per-side sums the orders pane computes and the totals pane shows.
struct CTsTotals {
    int SharesBuy = 0, SharesSell = 0, SharesShort = 0, SharesAll = 0;
    double CostBuy = 0, CostSell = 0, CostShort = 0;
    int OrdersBuy = 0, OrdersSell = 0, OrdersShort = 0, OrdersAll = 0;
};

class CTradeSumFrame : public CKindFrame {
    DECLARE_DYNCREATE(CTradeSumFrame)
public:
    static constexpr int Kind = tradesummary::Kind;

    CTradeSumFrame();
    ~CTradeSumFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The window's own icons (800) in place of those the template gives.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* msg) override;
    void RefreshStatusBar() override;
    // CloseFrame, SaveAndClose and SaveSettings are the kind frame's: both
    // passes of WriteSection.
    void OnSettingsChanged(void*, LPARAM) override {}
    void OnTradeListEnd(CBaseMsg* msg) override;
    void OnCacheRecalculated() override;
    void RequestQuotes(CQuoteRplyMsg* reply) override;
    void OnAccountReply() override;
    CString GetSymbol() const override;

    void SendRegistration();
    void LoadSettings();
    // The font of both panes becomes `font` (the panes' header fonts go).
    void SetPaneFont(const LOGFONT& font);
    // The section's keys: the window's own (template false) or, for
    // "TradeSummary-1", the template as well (template true).
    void WriteSection(bool templatePass);
    // "WindowPos" and the panes' sizes into the section and the template;
    // the kind frame's SaveWindowPos is this.
    void SavePosition();
    void SaveWindowPos() override { SavePosition(); }
    void ApplyColors();
    void RequestQuote(const CString& symbol);
    void ExecuteHotKey(UINT command);
    // A command of a pane in the hot key table's ranges runs its hot key;
    // false for any other command.
    bool HandleHotKeyCommand(UINT command);
    void SwitchToFocusWindow(const CString& symbol);
    // Both panes into `path`; false when the file could not be written
    // whole (the user is told either way).
    bool ExportToFile(const CString& path);
    // The export's text: the orders rows, the totals rows, a closing NUL.
    CString ExportText() const;

    CSplitterWnd Splitter;
    CTradeSumView* Orders = nullptr;
    CTradeSumTotalView* Totals = nullptr;
    CTsTotals Sums;
    COLORREF SecondColor = 0, FirstColor = 0, ThirdColor = 0;
    COLORREF BuyTextColor = 0, SellTextColor = 0, ShortTextColor = 0, TotalTextColor = 0;
    COLORREF GridColor = 0;
    CPen GridPen;
    int GridLines = 1;
    int AvgDecimals = 4;
    bool TotalDecimals = true;
    bool SameExpFile = false;
    bool RestoreFilter = false;
    std::unique_ptr<CFont> Font;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnExport();
    afx_msg void OnSettings();
    afx_msg void OnAddEditFilter();
    afx_msg void OnRemoveFilter();
    afx_msg void OnUpdateRemoveFilter(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void WriteSettings(bool closing) override;
};

// Puts the window's classes into the kind-to-classes table.
void InstallTradeSummaryWindow();
