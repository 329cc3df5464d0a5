// CSwListFrame: the frame of a market list window (the stock watch, the
// top ten), on the kind frame (section, place, the layout's save and close,
// menu bar, window commands, the place saved before a minimise or maximise,
// the messenger pane): its two-pane status bar, its keys and the view
// repainted on activation.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"

class CSwListFrame : public CKindFrame {
    DECLARE_DYNAMIC(CSwListFrame)
public:
    // A list window of `kind` whose sections are "<section>-<n>" (null: the
    // family names them) and whose menu bar is `menuId`.
    CSwListFrame(int kind, UINT menuId, LPCTSTR section = nullptr);
    void RefreshStatusBar() override;
    // The layout's save (the kind frame's) once the list view exists: a
    // window without it keeps its section.
    void SaveSettings(int number) override;

    // The title: the trader id of the command line, a blank, `title`.
    void SetTitleAfterPid(const CString& title);
    // The window's first subscription: an empty title, RefreshData, the
    // idle update of the bars.
    void SubscribeFirstTime();
    // The exchange alerts (type 90) the list windows register for.
    void RegisterAlerts();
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

    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    DECLARE_MESSAGE_MAP()
};
