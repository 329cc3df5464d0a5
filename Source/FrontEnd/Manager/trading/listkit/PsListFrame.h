// CPsListFrame: the frame base of the position list windows (the position
// summaries, the options risk and the group risk windows), over the kind
// frame (CKindFrame). What their frames do alike is written here once: the
// layout's save (the view's unsaved changes asked about or saved, then its
// settings into the window's section and, for the layout's first window,
// the template), the template written when the user closes the window, the
// view repainted when the window is activated and the re-sort on the sort
// tick.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"

#include <functional>

class CPsListView;

class CPsListFrame : public CKindFrame {
    DECLARE_DYNAMIC(CPsListFrame)
public:
    CPsListFrame(int kind, LPCTSTR section);

    // The sort tick (ApplySortInterval of each window sets its class).
    void OnTick5s() override { Resort(); }
    void OnTick10s() override { Resort(); }
    void OnTick15s() override { Resort(); }
    void OnTick30s() override { Resort(); }
    void OnTick60s() override { Resort(); }
    void OnTick300s() override { Resort(); }
    // The view's rows in its sort again; nothing unless the window says.
    virtual void Resort() {}

    // The window's keys: the hot keys to the view, Escape ending the view's
    // drag (before the hot keys with `escapeFirst`, and going no further),
    // the window-cycling keys; true when one was taken.
    bool TranslateListKeys(MSG* msg, bool escapeFirst);
    // The layout's save of window `number`, only while the view exists.
    void SaveSettings(int number) override;

protected:
    // The window's view; none before it is made and after it is destroyed.
    virtual CPsListView* ListView() const = 0;
    // The window made: the base's creation, the saved place, the status bar
    // (`statusBarId` with its `count` panes), the window's own bars
    // (`bars`), then the menu bar taken away unless shown; -1 when any
    // fails.
    int CreateListWindow(LPCREATESTRUCT cs, UINT statusBarId, const UINT* indicators, int count,
                         const std::function<bool()>& bars);
    // The layout's save: nothing without the view; its unsaved changes
    // asked about (`closing`) or saved, then its settings twice, the
    // second pass for the template.
    void WriteSettings(bool closing) override;
    // The user's close (the section is the template): the changes asked
    // about, then the view's settings once.
    void WriteClosedSettings() override;
    // With KeepsOwnSection the section is the window's own again once the
    // template is written, for what the view writes as it is destroyed.
    afx_msg void OnClose();
    // The view repainted at once.
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    bool KeepsOwnSection = false;
};

// The message map entries every position list frame holds, for the class
// of the map (ThisClass): creation, close, window commands, activation and
// the menu bar toggle on `menuBarCommand`.
#define ON_PS_LIST_FRAME_MESSAGES(menuBarCommand)                                                   \
    ON_WM_CREATE() ON_WM_CLOSE() ON_WM_SYSCOMMAND() ON_WM_ACTIVATE()                                 \
    ON_KIND_FRAME_MENU_BAR(menuBarCommand, ThisClass)
