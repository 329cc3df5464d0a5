// CTasFrame: the time and sales window (kind 105), a trading frame with the
// one-line symbol bar CTasSymbolBar (dialog 370) at its top and the grid
// view CTasGridView. It keeps the window's symbol, sends its two quote
// requests (the level 1 snapshot for the company name of the title and the
// "-MDCHARTS-" time and sales stream), hands replies and pushed prints to
// the view, shows the rows on the refresh tick, links symbols and runs the
// symbol-list commands of the bar.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/ControlBar.h"

#include <functional>

class CTasFrame;
class CTasGridView;

// "Add", "Remove" and "Remove All" show only in symbol-list mode.
class CTasSymbolBar : public CDialogBar {
public:
    void ShowListButtons();
    // The combo's background: RGB(24,24,24) while its text is the shown
    // symbol (or in symbol-list mode), RGB(0,114,198) while it differs.
    void UpdateSymbolColor();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CString ComboText() const;

    CSymbolCombo Combo;
    COLORREF ComboBack = RGB(24, 24, 24);
    HBRUSH ComboBrush = nullptr;
    CTasFrame* Frame = nullptr;

protected:
    afx_msg LRESULT OnInitDialog(WPARAM, LPARAM);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnComboKillFocus() {}
    afx_msg void OnComboSelEndOk();
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CTasFrame : public CKindFrame {
    DECLARE_DYNCREATE(CTasFrame)
public:
    CTasFrame();
    ~CTasFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The caption is the document's title alone.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // --- The framework's hooks
    void SetWindowTitle(const CString& title) override;
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override;
    void CloseFrame() override;
    // The layout's save (the kind frame's) once the view exists.
    void SaveSettings(int number) override;
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    void RequestQuotes(CQuoteRplyMsg* reply) override;
    void OnBrokerCodesChanged() override;
    void OnLogout() override;
    CString GetSymbol() const override { return BaseSymbol; }

    // --- Its own operations
    void RequestData();
    void RequestSymbol(CString symbol, bool subscribe, int mode);
    void ChangeSymbol(CString symbol, bool broadcast);
    void RestoreSymbol();
    void ApplyPendingSymbol();
    void AddBarSymbolToList();
    void RemoveListSymbol(CString symbol);
    // "WindowPos" of the window's own section, in the section's file.
    void SaveWindowPos() override;
    // The joined symbol ("IBM.N"); empty without one.
    CString JoinedSymbol() const;
    // The title from the company name: "name [SYM]" or "[SYM] name".
    void ComposeTitle();
    // The section's file: .\$QelDef.ini for the template, else the
    // window-state file.
    CString SectionFile() const;
    bool ListMode() const;
    int Mode() const;
    // Ends the wait cursor.
    void EndBusy();
    // Registers the window for its symbol's stream ("SYM@t", "SYM@&", an
    // option's "SYM@O"), as the items of the stream's reply do.
    void RegisterStream();

    CTasGridView* View = nullptr;
    CTasSymbolBar SymbolBar;
    bool DataArrived = false;
    bool HistoryReceived = false;
    bool Busy = false;
    TCHAR Exchange = 0;
    CString BaseSymbol;
    CString RequestedSymbol;
    CString PendingSymbol;
    // What the title shows besides the symbol.
    CString CompanyName;
    // The message boxes of the window (replaced by the tests).
    std::function<int(const CString& text, const CString& caption, UINT type)> MessageBox;
    int ShowBox(UINT text, UINT caption, UINT type);

protected:
    // The view's settings; the layout's close is the kind frame's.
    void WriteSettings(bool closing) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSymbolBar();
    afx_msg void OnUpdateSymbolBar(CCmdUI* pCmdUI);
    afx_msg void OnColumnHeader();
    afx_msg void OnUpdateColumnHeader(CCmdUI* pCmdUI);
    afx_msg void OnScrollBars();
    afx_msg void OnUpdateScrollBars(CCmdUI* pCmdUI);
    afx_msg void OnAddSymbol() { AddBarSymbolToList(); }
    afx_msg void OnRemoveSymbol() { RemoveListSymbol(CString()); }
    afx_msg void OnRemoveAll();
    DECLARE_MESSAGE_MAP()

private:
    bool m_activating = false;
};

// Puts the window's classes into the kind-to-classes table.
void InstallTimeAndSalesWindow();
