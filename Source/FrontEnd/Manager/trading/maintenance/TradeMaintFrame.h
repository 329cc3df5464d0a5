// CTradeMaintFrame: the trade maintenance window (kind 111), one at most.
// Its form CTradeMaintView (form 824) enters a trade by hand (Add) or
// corrects or deletes one the connect server holds (Change, Delete): the
// frame looks the trade up once (TradeRecordRqstMsg, after the account's
// trader list), routes the replies to the form and shows the outcome of a
// maintenance request on its status bar. Its only saved state is its
// place, "WindowPos" of section "TradeMaint".
#pragma once

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/trading/maintenance/MaintenanceIds.h"

class CTradeMaintView;

class CTradeMaintFrame : public CBaseFrame {
    DECLARE_DYNCREATE(CTradeMaintFrame)
public:
    static constexpr int Kind = maintenance::TradeKind;
    static constexpr LPCTSTR Section = _T("TradeMaint");

    CTradeMaintFrame();
    ~CTradeMaintFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The opener's values: the account and "record id,instrument".
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    void RegisterForUpdates() override;
    void OnReplyMsg(CBaseMsg* msg) override;
    void CloseFrame() override;
    void SaveAndClose(int number) override;
    void OnSettingsChanged(void*, LPARAM) override;
    void RequestQuotes(CQuoteRplyMsg* reply) override;

    void LoadAccountTraders(const CString& account);
    void SendTradeRecordRequest();
    void RequestSymbolQuote(bool registering);
    void OnTradeMaintReply(const CBaseMsg& reply);
    void OnTradeMaintReject();
    void SaveWindowPos();
    void SetStatusText(const CString& text);
    CString StatusText() const;
    // A request to the connect server, stamped to come back here; false
    // when there is no connect server socket (the status bar says so).
    bool SendRequest(CBaseMsg& msg);

    int RecordId = 0;
    TCHAR Instrument = 0;
    CString Account;
    CTradeMaintView* View = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool m_saving = false;
};

// Puts the window's classes into the kind-to-classes table.
void InstallTradeMaintenanceWindow();
