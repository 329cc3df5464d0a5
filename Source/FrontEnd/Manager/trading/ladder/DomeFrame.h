// The futures ladder window (kind 135): one contract's prices, depth, last
// trade and the trader's position, as a price ladder or, when the station's
// ladder flag is clear, as a book of bid and ask rows.
//
// CDomeFrame owns the symbol and its subscriptions (level 1 on "-CMEFL1-",
// depth on "-CMEFL2-" or the ".BR" book), the registration for the
// account's position, futures order and trade updates and log texts, the
// window's section "Dome-%d" and its placement. Pushed data only sets the
// dirty flags; the main window's refresh tick (OnBlinkTimer) lays the
// levels onto the rows and repaints once.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"

class CDomeFrame;
class CDomeView;
class CGlobal;

// The frame's status bar (template 313, docked at the bottom): the last log,
// order and trade texts of the ladder's contract and the messenger
// indicator.
class CDomeStatusBar : public CQelDlgBar {
public:
    CDomeFrame* Frame = nullptr;
    // A log text shows when it names the contract as a word of its own
    // (" SYM "); texts of SubType 'C' never do.
    static bool NamesContract(const CString& text, const CString& symbol);
    // The colour of an execution text: by side for a new execution.
    static COLORREF TradeColour(char subType, char side);
    void ShowLogText(const CString& text, char subType, int flags);
    void ShowOrderText(const CString& symbol, const CString& text, char subType);
    void ShowTradeText(const CString& symbol, const CString& text, char subType, char side);
    // Repaints the indicator once per blink state.
    void RefreshIndicator(bool lit);
    // Records the template's rectangles: the text grows with the bar and
    // the indicator keeps its distance from the right edge.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    CString StatusText;
    COLORREF m_StatusTextColour = 0xE6E6E6;
    CQelStatic m_StatusText, m_Indicator;
    int IndicatorPaints = 0;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Show(const CString& text, COLORREF colour);
    int m_lastLit = -1;
    CRect m_InitClientRect, m_InitTextRect, m_InitIndicatorRect;
};

// The frame's keys of a section as PreCreateWindow reads them.
struct CDomeWindowKeys {
    bool HasRect = false;
    bool TakePlace = false;
    int Left = 0, Top = 0, Width = 366, Height = 540;
    bool ShowCaption = true, ShowMenu = true, ShowStatus = true;
};
CDomeWindowKeys ReadDomeWindowKeys(const CString& section, const CString& file, bool firstOfKind);

class CDomeFrame : public CKindFrame {
    DECLARE_DYNCREATE(CDomeFrame)
public:
    static constexpr int Kind = 135;
    static constexpr UINT_PTR LinkTimer = 11;

    CDomeFrame();
    ~CDomeFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Frame protocol hooks
    // The opener's hook: the opening steps (OnFrameOpened).
    void RegisterForUpdates() override;
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override { OnServerUpdate(msg, record); }
    void OnReplyMsg(CBaseMsg* reply) override { OnServerReply(reply); }
    void RefreshStatusBar() override;
    void OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol) override;
    // CloseFrame, SaveAndClose and SaveSettings are the kind frame's
    // (WriteSettings).
    // The layout's close and save under window `number` (the kind frame's
    // SaveAndClose and SaveSettings).
    void CloseForLayout(int number) { SaveAndClose(number); }
    void SaveForLayout(int number) { SaveSettings(number); }
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    void OnOrderListReply(CBaseMsg* reply) override;
    void OnCacheRecalculated() override { OnCacheRecalc(); }
    void OnAccountsUpdated() override;
    void OnLoggedIn() override;
    void OnDestinationsChanged() override;
    void OnBrokerCodesChanged() override;
    CString GetSymbol() const override { return m_Symbol; }

    // --- Own operations
    void OnFrameOpened();
    void OnServerUpdate(CBaseMsg* msg, LPARAM record);
    void OnServerReply(CBaseMsg* reply);
    void SubscribeQuotes(CString symbol, bool subscribe);
    void SubscribeBook(const CString& symbol, bool subscribe);
    // The registration of the pushed account messages.
    void RegisterAccountUpdates();
    void ChangeSymbol(CString symbol, bool force, bool link);
    void RestoreSymbol();
    void ReloadSymbol();
    void ResumeSymbol();
    void UpdatePosition(const CString& account, bool fromPosition, bool fromAccountChange);
    void OnCacheRecalc();
    CString SettingsFile() const;

    bool m_ReplySeen = false;
    bool m_QuoteDirty = false;
    bool m_BookDirty = false;
    bool m_OrdersDirty = false;
    bool m_FormFillAllowed = true;
    int m_PositionQty = 0;
    double m_LinkPrice = 0;
    CString m_Symbol;
    CString m_QuoteSource;
    CString m_SubscribedSymbol;
    CString m_TreePath;
    CWnd* m_SymbolTypingReturn = nullptr;
    CDomeView* m_View = nullptr;
    CDomeStatusBar m_StatusBar;
    CString m_OpenSide;
    CString m_OpenAccount;
    int m_OpenQty = 0;
    // How often the ladder grid was repainted by the refresh tick.
    int TickRepaints = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnStatusBarCmd();
    afx_msg void OnUpdateStatusBarCmd(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
    // The place (unless minimised or maximised) and the view's settings
    // into "Dome-<number>" (for 1 into "Dome-0" too); a window closed by the
    // user leaves its place and the first part for the next new window.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;

private:
    void ReplaceIcons();
    void SaveNormalWindowPos();
    CGlobal* m_global = nullptr;
};

void InstallDomeWindow();
