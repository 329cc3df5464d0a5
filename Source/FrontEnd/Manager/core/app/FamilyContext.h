// CFamilyContext: what a window family may use of the application, and all
// it needs to include of it. It is a view of the global object: the
// services object (every window's one door), the cache, the settings and
// the station configuration, the session's values a window reads, the
// openers of the other windows, and the few program-wide operations the
// windows call (modal dialogs, the server send, the activity log).
//
// A family includes this header, the frame base (`KindFrame.h`, included
// here) and the kits it links; it does not include `Global.h`, whose other
// members (the connections, the hub, the tables, the login and the
// main window's state) belong to the core. The include check keeps that
// for the families listed in the layer table's "Families on the context:"
// row.
//
// The global object holds one, built after every member it refers to;
// `Instance()` is null before the global object exists and after it is
// gone. Every member is the global object's own (references and
// forwarding calls), so a window and the core see the same values.
#pragma once

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"

#include <map>
#include <memory>

class CBaseCache;
class CBaseFrame;
class CBaseMsg;
class CChartItem;
class CDataSocket;
class CDialog;
class CFont;
class CGlobal;
class CLoginProgressDlg;
class CMainFrame;
class COrderMsg;
class CPropertySheet;
class CQelCmdLineInfo;
class CQuoteInfo;
class CSettings;
class CStationCfg;

// What an opener hands a new Level I window. The windows that opened it
// and the one to centre on go by their tokens (0: none), never by
// address; the order is a copy the window takes over.
struct CLevelOneOpening {
    CString Symbol, Side, Account, Tif, Price, Dest;
    int Qty = 0;
    int Repeat = 1;
    bool MoveCursor = false;
    std::shared_ptr<COrderMsg> Order;
    CQuoteInfo* Quote = nullptr;   // the cache's; read at the window's first subscription
    int StockWatchToken = 0, PositionSummaryToken = 0, TopTenToken = 0, CentreToken = 0;
};

// What an opener hands a new options order entry window besides its
// symbol and account: the side text, a price with the side it was
// taken from and its exchange code letter, further order text (which
// marks the window pre-filled), the quantity and the number of a desk
// order the window opens for (0: none).
struct COptionsOeOpening {
    CString Symbol, Account, Side, OrderText;
    bool FromBid = false;
    double Price = 0;
    wchar_t Exchange = 0;
    int Qty = 0;
    int DeskOrder = 0;
};

class CFamilyContext {
public:
    explicit CFamilyContext(CGlobal& global);
    CFamilyContext(const CFamilyContext&) = delete;
    CFamilyContext& operator=(const CFamilyContext&) = delete;

    // The global object's context; null when there is no global object.
    static CFamilyContext* Instance();

    // --- The global object's members, as they are --------------------------
    CAppServices& Services;
    CBaseCache& Cache;
    CSettings& Settings;
    CStationCfg& StationCfg;
    const CQelCmdLineInfo& CmdLine;
    CList<CBaseFrame*, CBaseFrame*>& Frames;   // opening order, main frame excluded
    CMainFrame*& MainFrame;
    CLoginProgressDlg*& LoginProgressDlg;      // set while a login is in progress
    CDataSocket*& ServerSocket;                // the directory or connect server
    CBaseFrame*& LinkTarget;
    CFont*& Font;                              // the list font
    HICON* const Icons;                        // the shared icons, by their index
    std::map<CString, std::unique_ptr<CChartItem>>& EditedBars;
    CString& LastStateIni;
    CString& LayoutFile;
    const CString& LoginId;
    const TCHAR& StationType;
    bool& ManagerMode;
    bool& LayoutOpening;
    bool& LayoutBusy;
    const bool& AllowAcctMaint;
    const bool& ServerStop;
    const bool& SessionFlag20;
    const bool& DemoFlag;
    const bool& MarketDataDelayed;
    const bool& IsWindows11;                   // set once at start-up

    // --- The global object's operations, forwarded --------------------------
    bool IsStationTypeS() const;
    CString EffectiveTraderId() const;
    __time64_t Now() const;
    HWND MainWindow() const;
    bool IsKeyHeld(int key) const;
    CString FormatPrice(double price) const;
    CString FormatAmount(double value, int minDecimals, int maxDecimals, bool group) const;
    CString FormatAbbrevNumber(double value) const;
    void GetFuturesTickInfo(const CString& symbol, double& tickInc, int& decimals) const;
    bool SplitSymbolExchange(const CString& symbol, CString& base, CString& exchange) const;
    INT_PTR DoModalDialog(CDialog* dialog, bool track) const;
    INT_PTR DoModalSheet(CPropertySheet& sheet) const;
    bool SendToServer(CBaseMsg* msg) const;
    void WriteActivityLog(LPCTSTR text) const;
    void ExecuteFrameCommand(int code, CBaseFrame* frame) const;

    // --- The openers of the other windows -----------------------------------
    void OpenLevelOne(bool fromLayout, const CLevelOneOpening& opening) const;
    void OpenLevelTwo(bool fromLayout, CString symbol, CString account) const;
    void OpenChart(int windowGroup, CString symbol) const;
    void OpenOptionsOrderEntry(bool fromLayout, CString symbol, CString account, CString side = CString(),
                               int qty = 0) const;
    void OpenDome(CString symbol, CString text, CString account, int qty = 0) const;

    // The global object itself, for the shared rooms' operations that take
    // it (a family hands it on; without Global.h it reads nothing of it).
    CGlobal& Global() const { return m_global; }

private:
    CGlobal& m_global;
};
