// CTradeMaintFrame: the trade maintenance window (kind 111), one at most.
// Its form CTradeMaintView (form 824) enters a trade by hand (Add) or
// corrects or deletes one the connect server holds (Change, Delete): the
// frame looks the trade up once (TradeRecordRqstMsg, after the account's
// trader list), routes the replies to the form and shows the outcome of a
// maintenance request on its status bar. Its only saved state is its
// place, "WindowPos" of section "TradeMaint".
#pragma once

#include "FrontEnd/Manager/trading/maintenance/MaintFrame.h"
#include "FrontEnd/Manager/trading/maintenance/MaintenanceIds.h"

class CTradeMaintView;

class CTradeMaintFrame : public CMaintFrame {
    DECLARE_DYNCREATE(CTradeMaintFrame)
public:
    static constexpr int Kind = maintenance::TradeKind;
    static constexpr LPCTSTR Section = _T("TradeMaint");

    CTradeMaintFrame();
    ~CTradeMaintFrame() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RegisterForUpdates() override;
    void OnReplyMsg(CBaseMsg* msg) override;
    void OnSettingsChanged(void*, LPARAM) override;
    void RequestQuotes(CQuoteRplyMsg* reply) override;

    void SendTradeRecordRequest();
    void RequestSymbolQuote(bool registering);
    void OnTradeMaintReply(const CBaseMsg& reply);
    void OnTradeMaintReject();

    CTradeMaintView* View = nullptr;

protected:
    void FillTraders(const CStringList& stations) override;
    void SendRecordRequest() override;
};

// Puts the window's classes into the kind-to-classes table.
void InstallTradeMaintenanceWindow();
