// The options order entry window (kind 141): one option contract of one
// underlying, picked by underlying, expiration, strike and call or put, with
// its bids and offers by exchange (or by book line for a Brazilian
// contract) and an order ticket below.
//
// COptionsOeFrame owns the subscriptions (the underlying's level 1, the
// contract's level 1 and its montage: level 2 quotes "SYM@^" or the
// "-BOOKBMFB.OPT-" book), the registration of the account messages, the
// routing of pushed messages and replies, symbol links, the keyboard and
// the window's section "OptionsOe-%d". Pushed data only changes rows and
// sets flags; the main window's refresh tick repaints once.
#pragma once

#include "Platform/Gui/ToolTip.h"

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeMontage.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeRouting.h"

class CGlobal;
class COptionsOeFrame;
class COptionsOeView;
class COrderUpdateItem;
class CQuoteRplyMsg;
class CBookRplyMsg;

// The status bar (template 1712, id 506): the message pane, the primary
// market, mail and the position pane, each with its tool tip; its right
// button and mouse moves work as the view's.
class COptionsOeStatusBar : public CQelDlgBar {
public:
    COptionsOeFrame* Frame = nullptr;
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A field's tip; empty for another id.
    static CString ToolTipFor(int id);
    CToolTipCtrl m_ToolTip;
    void ShowMessage(const CString& text, COLORREF colour);
    void ShowPosition(int position);
    void ShowMarket(const CString& text);
    // The new-mail icon and "M" on blue while new mail waits, else the
    // normal icon and no text; nothing is redrawn when that look is shown.
    void UpdateMail(bool newMail);
    void Reset();
    // The fields after a width change: the message stretches, the others
    // keep their widths and move with the right edge.
    void LayoutFields(int width);
    CString Message;
    COLORREF MessageColour = 0xE6E6E6;
    CQelStatic m_Text, m_Market, m_Mail, m_Position;
    int Position = 0;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPositionClicked();
    afx_msg void OnMailDoubleClicked();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    int m_CreatedWidth = 0;
    CRect m_Fields[4];
};

// The frame's keys of a section as PreCreateWindow reads them: WindowPos
// (the size kept at 200 x 140 at least) and ControlBars; a value with
// fewer numbers than its format keeps the defaults.
struct COptionsOeWindowKeys {
    bool HasRect = false;
    bool TakePlace = false;
    int Left = 0, Top = 0, Width = 400, Height = 324;
    bool ShowCaption = true, ShowMenu = true, ShowStatus = true;
};
COptionsOeWindowKeys ParseOptionsOeWindowKeys(const CString& windowPos, const CString& controlBars,
                                              bool templateSection, bool firstOfKind);

// The side a price taken from the market gives: from the bid, "Takes"
// sells and "Joins" buys; from the offer the other way; empty for any other
// `JoinTake` text.
CString SideFromPrice(bool fromBid, const CString& joinTake, const CString& takes, const CString& joins);

class COptionsOeFrame : public CKindFrame {
    DECLARE_DYNCREATE(COptionsOeFrame)
public:
    static constexpr int Kind = 141;

    COptionsOeFrame();
    ~COptionsOeFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // --- Frame protocol hooks
    void RegisterForUpdates() override;
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override;
    void OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol) override;
    // CloseFrame, SaveAndClose and SaveSettings are the kind frame's
    // (WriteSettings); a close writes the window's own section.
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    void OnOrderListReply(CBaseMsg* reply) override;
    void OnOptionValuesRecalculated() override;
    void OnDestinationsChanged() override;
    void OnBrokerCodesChanged() override;
    void OnHotKeyPrepare() override;
    void OnLogout() override;
    void OnAccountReply() override;
    void OnAccountsUpdated() override;
    void OnLoggedIn() override;
    CString GetSymbol() const override { return GetUnderlyingSymbol(); }

    // --- Requests
    void RequestUnderlyingQuote(CString symbol, bool subscribe, bool answerFromCache);
    void RequestContractMontage(CString symbol, bool subscribe);
    void RequestContractQuote(CString symbol, bool subscribe);
    void RequestContractSnapshot(CString symbol);
    void RequestData(bool answerFromCache);
    void RegisterAccountUpdates();

    void UpdateTitle(CString account);
    CString GetUnderlyingSymbol() const;
    void ResetMontage();
    void OnContractPositionChanged(const CString& symbol, CString account, bool positionChanged,
                                   bool symbolOrAccountChanged);
    const CString& ExchangeCodeToName(wchar_t code) const { return Router.Exchanges.CodeToName(code); }
    wchar_t ExchangeNameToCode(const CString& name) const { return Router.Exchanges.NameToCode(name); }
    // The desk order by its number in the data cache's options orders
    // (never kept as a pointer: the cache drops its orders at a new list).
    COrderUpdateItem* DeskOrder() const;
    CString SettingsFile() const;
    // "WindowPos" and "WindowPosSaved" of its own section in its file.
    void SaveWindowPos() override;

    // Preset by the opener or a link notice.
    CString PresetSide;
    double PresetPrice = 0;
    wchar_t PresetExchange = 0;
    bool PresetBid = false;
    CString PresetOrderText;
    int PresetQty = 0;
    CString PresetAccount;

    int ContractPosition = 0;
    // Where the order attributes dialog was last closed (-1: never).
    int AttribLeft = -1, AttribTop = -1;
    int DeskOrderNumber = 0;
    // The desk order the opener named (0: none); the start-up adds it.
    int OpeningDeskOrder = 0;
    bool MontageDirty = false;
    bool OrdersDirty = false;
    bool UnderlyingQuoteSeen = false;
    bool ContractQuoteSeen = false;
    bool ReplyReceived = false;
    bool BrazilContract = false;
    bool ExchangeView = false;
    bool FirstRequest = true;
    bool UnderlyingEstablished = false;
    CString StartSymbol;
    CString UnderlyingBase;
    CString BookSymbol;
    CString RegisteredExpiration, RegisteredStrike, RegisteredCallPut;
    CString ContractSymbol;
    CString ContractExpiration, ContractStrike, ContractCallPut;
    CString StatusMessage;
    CString PositionAccount;
    bool ContractFocused = false;
    bool PreFilled = false;
    CWnd* SymbolTypingOrigin = nullptr;
    bool RestorePosition = false;
    // How often the refresh tick repainted the montage.
    int MontageRepaints = 0;

    COptionsOeView* View = nullptr;
    COptionsOeMontage Montage;
    COptionsOeRouter Router{Montage};
    COptionsOeStatusBar StatusBarDlg;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnTitleBar();
    afx_msg void OnStatusBarCmd();
    afx_msg void OnUpdateStatusBarCmd(CCmdUI* pCmdUI);
    afx_msg void OnSend();
    afx_msg void OnClear();
    afx_msg void OnUpdateSystemCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void WriteSettings(bool closing) override;
    void RouteLogText(CBaseMsg* msg);
    void RouteOrder(CBaseMsg* msg, LPARAM record);
    void RouteTrade(CBaseMsg* msg);
    void OnStationConfig();
    void ApplyGlobalSettings();
    bool Entitled(int feed) const;
    void ApplyLinkPrice(double price);
    void FillPresets();
    CGlobal* m_global = nullptr;
};

void InstallOptionsOeWindow();
