// CSwListFrame: the frame of a market list window (the stock watch, the
// top ten): its two-pane status bar, the menu bar toggle, the window
// commands' states, the place saved before a minimise or maximise, the
// messenger pane's double click and the view repainted on activation.
#pragma once

#include "FrontEnd/Manager/framework/BaseFrame.h"

class CSwListFrame : public CBaseFrame {
    DECLARE_DYNAMIC(CSwListFrame)
public:
    CSwListFrame(int kind, UINT menuId);
    void RefreshStatusBar() override;
    // "WindowPos" into the window's section and the kind's template.
    virtual void SaveWindowPos() = 0;

    // The title: the trader id of the command line, a blank, `title`.
    void SetTitleAfterPid(const CString& title);
    // The window's first subscription: an empty title, RefreshData, the
    // idle update of the bars.
    void SubscribeFirstTime();
    // The exchange alerts (type 90) the list windows register for.
    void RegisterExchangeAlerts();
    // A row of `symbol` added at the end of the list and its quote asked
    // for (the chart's "Add to Linked Watchlist"); false where the list
    // takes no rows or has no room.
    virtual bool AddSymbolRow(const CString& symbol) { (void)symbol; return false; }

protected:
    // The list view (null before it is made).
    virtual CWnd* ListView() const = 0;
    // Before creation: the size (and place) of the section's "WindowPos",
    // the bars ("ShowStatus" 0 when absent).
    void ReadListPlace(CREATESTRUCT& cs, bool firstOfKind);
    // After the base frame's creation: the place read, then CreateListFrame.
    int CreatePlacedListFrame(LPCREATESTRUCT lpCreateStruct);
    // The keys of a list window: Space posts `spaceCommand` to the view, a
    // key not held down goes to the hot keys, Ctrl+Tab and the arrows cycle
    // the windows; true when taken.
    bool TranslateListKeys(MSG* pMsg, UINT spaceCommand);
    // After the base frame's creation: the title bar off when hidden, the
    // status bar, the menu bar off when hidden; -1 when it fails.
    int CreateListFrame(LPCREATESTRUCT lpCreateStruct);

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnMenuBar();
    afx_msg void OnUpdateMenuBar(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSystemCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    const UINT m_menuId;
    bool m_takePlace = false;
    CPoint m_place;
};
