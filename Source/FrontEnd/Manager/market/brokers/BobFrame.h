// CBOBFrame: the book of brokers (kind 153, section "BookOfBrokers-%d";
// "BookOfBrokers-0", the template, lives in .\$QelDef.ini). Its requests go
// to the quote servers of "-QUOTES.BR-" (type 177: SpecialInst 32 by symbol,
// 64 by broker), the trades come from the symbols' time and sales on
// "-MDCHARTS-"; the 178 replies and the quotes go to CBOBView.
#pragma once

#include "FrontEnd/Manager/trading/listkit/SwListFrame.h"

#include <vector>

class CBOBView;

class CBOBFrame : public CSwListFrame {
    DECLARE_DYNCREATE(CBOBFrame)
public:
    CBOBFrame();
    ~CBOBFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* msg) override;
    void CloseFrame() override;
    // SaveAndClose and SaveSettings are the list frame's (WriteSettings).
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void RefreshData() override;
    void OnTick1s() override;
    void OnTick5s() override;
    void OnTick20s() override;
    void OnBrokerCodesChanged() override;
    CString GetSymbol() const override;
    void SaveWindowPos() override;

    void SubscribeBook(const CString& symbol);
    void RequestBrokerBook(const CString& brokerCode);
    void RequestTimeAndSales(const CString& symbol, bool subscribe);
    // One time and sales request ('T' on "-MDCHARTS-") for the base symbols.
    void SendTimeAndSales(const std::vector<CString>& bases, bool subscribe);
    // The base of a symbol (trimmed), its one-letter exchange code split off.
    static CString SplitSymbol(const CString& symbol, CString* exchange = nullptr);
    // The saved "Symbol" applied when the window has none (not a template).
    void RestoreSymbol();
    // The file of the section: .\$QelDef.ini for the template, else the
    // window-state file.
    CString SectionIni() const;

    CBOBView* View = nullptr;
    CString Symbol;
    TCHAR ExchangeCode = _T('*');
    bool ReplyReceived = false;

    static constexpr const wchar_t* TemplateIni = L".\\$QelDef.ini";

protected:
    // The view's settings; the layout's close and the user's close (into
    // the template section) are the kind frame's.
    void WriteSettings(bool closing) override;
    CWnd* ListView() const override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
    void SendBookRequest(const CString& sym, int specialInst, bool registering);
};

void InstallBookOfBrokersWindow();
