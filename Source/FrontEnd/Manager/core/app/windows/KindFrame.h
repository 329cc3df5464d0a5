// CKindFrame: the frame base of the windows of a kind, over CBaseFrame. What
// every window family's frame does alike is written here once:
//
// - its section "<prefix>-<n>" from the kind's counter (the template
//   "<prefix>-0" without the global object) and whether it is the first
//   window of its kind;
// - before creation the size and place from "WindowPos" (a template
//   section read while other windows of the kind are open gives the size
//   only), after creation that place applied and the caption taken away
//   when hidden; "WindowPos" written before a minimise or maximise;
// - the layout's save (`SaveSettings`) and close (`SaveAndClose`, a close
//   arriving meanwhile ignored) over one hook, `WriteSettings`, and the
//   user's close, which writes the closed window's state into the template
//   section so that the next new window starts from it;
// - the status bar of the kind's panes, the menu bar toggle, the window
//   commands' states and the double click on the messenger pane.
//
// A family lists in its own message map the handlers it takes from here
// (`ON_WM_SYSCOMMAND()`, `ON_WM_CLOSE()`, `ON_KIND_FRAME_MENU_BAR`,
// `ON_KIND_FRAME_SYSTEM_COMMANDS` ...), so that each window answers just
// the messages it answers.
#pragma once

#include "FrontEnd/Manager/framework/BaseFrame.h"

class CKindFrame : public CBaseFrame {
    DECLARE_DYNAMIC(CKindFrame)
public:
    // A window of `kind` whose sections are "<section>-<n>", or, with
    // `fixedSection`, the one section `section` whatever the number (a
    // literal: it is kept, not copied).
    CKindFrame(int kind, LPCTSTR section, bool fixedSection = false);
    ~CKindFrame() override;

    // --- The section
    LPCTSTR SectionPrefix() const { return m_prefix; }
    // "<prefix>-0": the kind's template section (a fixed section itself).
    CString TemplateSection() const { return NumberedSection(0); }
    // "<prefix>-<number>" (a fixed section itself).
    CString NumberedSection(int number) const;
    // The section becomes window `number`'s.
    void NumberSection(int number) { SectionName = NumberedSection(number); }
    // The section is a template ("-0").
    bool IsTemplateSection() const { return SectionName.Find(_T("-0")) >= 0; }
    // The last-state file of the global object; empty without one.
    static CString LastStateIni();

    // --- Placement
    // The size and place of "WindowPos" (TakeSavedPlace in FrameParts.h)
    // into `cs`, `width` x `height` without one; the place is remembered
    // for ApplySavedPlace. True when the place is taken.
    bool TakeSavedPlace(CREATESTRUCT& cs, int width, int height);
    // Once the window exists: the size (and the place) taken before, and
    // the caption taken away when hidden.
    void ApplySavedPlace();
    // Before creation: the window at `rect` (a place the family read or
    // chose itself), its size asked for and its place taken for
    // ApplySavedPlace.
    void TakePlace(CREATESTRUCT& cs, const CRect& rect);
    // The window's rectangle (plus the size compensation) as "WindowPos" of
    // its section and of the template section.
    virtual void SaveWindowPos();

    // --- Bars
    // The status bar `id` with `count` panes `indicators`; false when it
    // cannot be made.
    bool CreateKindStatusBar(UINT id, const UINT* indicators, int count);
    // The menu resource MenuBarId shown, or the shown menu taken away;
    // ShowMenu follows. "&Menu Bar" (OnMenuBar) calls it.
    virtual void ToggleMenuBar();

    // --- Saving and closing
    // The layout's save: the section becomes window `number`'s and
    // WriteSettings(false) writes it.
    void SaveSettings(int number) override;
    // The layout's close: as SaveSettings with WriteSettings(true), a close
    // asked for meanwhile ignored, then the close without a save.
    void SaveAndClose(int number) override;
    // A close by the user while SaveOnClose: the section becomes the
    // template and WriteClosedSettings writes it; SaveOnClose is cleared.
    void SaveClosedWindow();

    // No other window of the kind was open at construction.
    bool FirstOfKind = true;
    // The menu resource of the menu bar toggle.
    UINT MenuBarId = 0;
    // The place TakeSavedPlace took, for ApplySavedPlace.
    bool PlaceTaken = false;
    CPoint PlaceAt;

protected:
    // --- What a family adds (each may do nothing)
    // The window's state into SectionName; `closing`: the window closes
    // right after.
    virtual void WriteSettings(bool closing) {}
    // The state a window closed by the user leaves for the next new one;
    // WriteSettings(true) unless the family says.
    virtual void WriteClosedSettings() { WriteSettings(true); }

    // --- Handlers a family lists in its message map
    // Ignored while CloseBlocked; SaveClosedWindow, then the base close.
    afx_msg void OnClose();
    // "WindowPos" saved before a minimise or maximise of a normal window.
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    // A double click on the messenger pane (IndicatorPane) opens the
    // messenger.
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMenuBar() { ToggleMenuBar(); }
    afx_msg void OnUpdateMenuBar(CCmdUI* pCmdUI);
    // The window commands' states (UpdateSystemCommand in FrameParts.h),
    // one command each or the whole range.
    afx_msg void OnUpdateSysRestore(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSysMoveSize(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSysMinimize(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSysMaximize(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSystemCommand(CCmdUI* pCmdUI);
    // A window command the window never offers (a fixed-size window's
    // "Size" and "Maximize").
    afx_msg void OnUpdateSysDisabled(CCmdUI* pCmdUI);

private:
    LPCTSTR m_prefix = nullptr;
    bool m_fixed = false;
};

// The message map entries of a kind frame's "&Menu Bar" command `id`.
#define ON_KIND_FRAME_MENU_BAR(id, theClass)                                                       \
    ON_COMMAND(id, &theClass::OnMenuBar)                                                           \
    ON_UPDATE_COMMAND_UI(id, &theClass::OnUpdateMenuBar)
// The message map entries of the window commands' states of a kind frame:
// Restore, Move, Size, Minimize and Maximize by the window's state; for a
// fixed-size window Size and Maximize are never offered.
#define ON_KIND_FRAME_SYSTEM_COMMANDS(theClass)                                                    \
    ON_UPDATE_COMMAND_UI(SC_RESTORE, &theClass::OnUpdateSysRestore)                                \
    ON_UPDATE_COMMAND_UI(SC_MOVE, &theClass::OnUpdateSysMoveSize)                                  \
    ON_UPDATE_COMMAND_UI(SC_SIZE, &theClass::OnUpdateSysMoveSize)                                  \
    ON_UPDATE_COMMAND_UI(SC_MINIMIZE, &theClass::OnUpdateSysMinimize)                              \
    ON_UPDATE_COMMAND_UI(SC_MAXIMIZE, &theClass::OnUpdateSysMaximize)
#define ON_FIXED_KIND_FRAME_SYSTEM_COMMANDS(theClass)                                              \
    ON_UPDATE_COMMAND_UI(SC_RESTORE, &theClass::OnUpdateSysRestore)                                \
    ON_UPDATE_COMMAND_UI(SC_MOVE, &theClass::OnUpdateSysMoveSize)                                  \
    ON_UPDATE_COMMAND_UI(SC_SIZE, &theClass::OnUpdateSysDisabled)                                  \
    ON_UPDATE_COMMAND_UI(SC_MINIMIZE, &theClass::OnUpdateSysMinimize)                              \
    ON_UPDATE_COMMAND_UI(SC_MAXIMIZE, &theClass::OnUpdateSysDisabled)
