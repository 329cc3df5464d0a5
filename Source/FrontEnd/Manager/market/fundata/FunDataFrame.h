// CFunDataFrame: the fundamental data window (kind 125): one symbol's
// level 1 quote beside its fundamentals. The symbol bar (template 259)
// holds the symbol box (1008) and the company name (1009); the frame keeps
// the subscription of the shown symbol (a level 1 quote request with the
// fundamental-data flag, its replies addressed to the frame) and hands
// replies and pushed quotes to CFunDataView. Section "FunData-%d",
// "FunData-0" the template of new windows.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/trading/listkit/SwListFrame.h"

class CFunDataView;

namespace fundata {
constexpr int Kind = 125;
constexpr UINT MenuId = 254, SymbolBarTemplate = 259, SymbolBarId = 201, SettingsDialog = 258;
constexpr UINT SymbolBoxId = 1008, CompanyTextId = 1009;
constexpr UINT SettingsCommand = 32914;
constexpr COLORREF BarColour = RGB(24, 24, 24), PendingColour = RGB(0, 114, 198);
} // namespace fundata

class CFunDataFrame : public CSwListFrame {
    DECLARE_DYNCREATE(CFunDataFrame)
public:
    CFunDataFrame();
    ~CFunDataFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- The framework's hooks
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void CloseFrame() override;
    // SaveAndClose and SaveSettings are the list frame's (WriteSettings).
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    CString GetSymbol() const override;
    // "WindowPos" of the window's own section only: the template section
    // gets it from the window the user closes.
    void SaveWindowPos() override;

    // --- The symbol
    // Shows `text` (empty: the symbol box's text): the old symbol released,
    // the new one asked for; `link`: sent to the link group too.
    void ChangeSymbol(CString text, bool link);
    // Subscribes (or releases) the quote of `text` ("SYM" or "SYM.X").
    void RequestQuote(CString text, bool subscribe);
    void RestoreSymbol();
    // Releases and asks again (a changed station configuration).
    void Resubscribe();
    void UpdateDocumentTitle();
    // The symbol and market code joined ("IBM", "BHP.A").
    CString JoinedSymbol() const;
    // The symbol box's colour at each idle pass.
    void UpdateSymbolBoxColour();
    void EditSettings();

    CFunDataView* View = nullptr;
    CQelDlgBar SymbolBar;
    CSymbolCombo SymbolBox;
    CString Symbol, RequestSymbol;
    TCHAR MarketCode = 0;
    bool ReplyReceived = false;
    bool RepaintPending = false;
    COLORREF BarColour = fundata::BarColour;

protected:
    // The view's settings; the layout's close and the user's close are the
    // kind frame's.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;
    CWnd* ListView() const override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnSettingsCommand();
    afx_msg void OnSymbolChosen();
    afx_msg void OnSymbolLeft();
    afx_msg void OnUpdateSymbolBox(CCmdUI* pCmdUI);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

void InstallFunDataWindow();
