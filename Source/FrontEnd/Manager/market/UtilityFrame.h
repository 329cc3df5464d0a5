// CUtilityFrame: the frame base of the market-event and utility windows
// (the scanner, the clock, the messenger; the exchange alerts, news, RSS,
// notification log and order history frames derive from it too), on the
// kind frame (section and first-of-kind, "WindowPos", the layout's save and
// close and the user's close, the menu bar toggle, the window commands'
// states, the messenger pane). What all of them do alike lives here once:
//
// - before creation: the size and place from `WindowPos` of the frame's
//   section (the kind's default size without one; a template section "-0"
//   read while other windows of the kind are open gives the size only), the
//   bars from `ControlBars` ("title,menu,tool,status"; a missing number is
//   0) or, without it, `ShowTitle`, `ShowMenu`, `ShowStatus`;
// - at creation: the caption taken away when hidden, the status bar (id
//   59393: a stretching text pane, the kind's own panes, the 15-pixel mail
//   pane 59142), the kind's bars, the menu taken away when hidden, the
//   kind's icons;
// - "&Menu Bar" (32804), the window commands' states, `WindowPos` written
//   before a minimise or maximise, a double click on the mail pane opening
//   the messenger, "Switch to Focus Window" (32851);
// - the save protocol: a fixed section ("Clock-0") saves all keys on a
//   layout save and the window keys on a close (all keys where the kind
//   says so: the notification log, the order history); numbered sections
//   ("Scanner-%d") save both parts as window n and, on the user's close,
//   the window part into the template section (number 0), so that the next
//   new window starts from the last one closed; a kind may let window 1
//   without keys of its own start as a copy of the template section. A
//   close that arrives while the frame saves is ignored; CloseFrame writes
//   nothing;
// - keys: non-repeat keys through the hot key table's accelerators to the
//   hot key target (the view), Ctrl+Tab / Ctrl+Shift+Tab (and Ctrl+Right /
//   Ctrl+Left) to the next and previous window.
//
// A kind states its differences in its UtilityShape and a few virtuals; it
// writes its keys in SaveWindowKeys and SaveContentKeys.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"

#include <vector>

struct UtilityShape {
    int Kind = 0;
    // The section's name without its number: "Clock", "Scanner".
    LPCTSTR SectionPrefix = _T("");
    // The window's menu resource ("&Menu Bar" loads it again).
    UINT MenuId = 0;
    // The status bar pane of the mail indicator; -1: none.
    int MailPane = 1;
    // The size of a window without a saved place; 0 x 0: the template's.
    int Width = 0, Height = 0;
    // One section for the kind ("Clock-0"), else one per window number.
    bool FixedSection = true;
    // A saved place is always taken, even from the template section read
    // while other windows of the kind are open (clock, messenger,
    // notification log).
    bool AlwaysPlace = false;
    // `ShowMenu`'s default without `ControlBars`.
    bool MenuByDefault = true;
    // The caption's link-colour swatch.
    bool LinkBox = true;
    // `Topmost` and `Tabstop` are written with the window keys.
    bool PlaceFlagKeys = true;
    // The icon resource that replaces the kind's icons; 0: the kind's.
    int IconId = 0;
};

class CUtilityFrame : public CKindFrame {
    DECLARE_DYNAMIC(CUtilityFrame)
public:
    explicit CUtilityFrame(const UtilityShape& shape);
    ~CUtilityFrame() override;

    const UtilityShape& Shape() const { return m_shape; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RefreshStatusBar() override;
    // The status bar is created shown: the views' initial update calls this
    // to take it away (and recompute the layout) when the window's bars say
    // it is off, so that a hidden bar stays hidden and is saved so.
    void HideStatusBarWhenOff();

    // The kind frame's, once the kind can save; a fixed section is window
    // 0's whatever the number.
    void SaveAndClose(int number) override;
    void SaveSettings(int number) override;
    // "&Menu Bar": the kind frame's toggle; the loaded menu is the frame's
    // default menu from now on, a removed one is forgotten.
    void ToggleMenuBar() override;
    // `ControlBars` ("caption,menu,0,status" as the window has them now),
    // `Topmost` and `Tabstop` (where the kind keeps them), then `WindowPos`
    // unless minimised or maximised.
    void WriteWindowBarKeys();
    // The obsolete bar keys (`ShowTitle`, `ShowMenu`, `ShowTool`,
    // `ShowStatus`) out of `section` (empty: the section in use): done
    // whenever all keys are written.
    void DeleteObsoleteBarKeys(const CString& section = CString());
    // Window 1 whose section holds no keys yet starts as a copy of the
    // template section (called at construction, before any key is read).
    void SeedFirstSectionFromTemplate();

    // The hot key table's id `command` (primary range as is, secondary
    // range less 2000): a window command row runs for this frame. The
    // views call it from their command handling; the command then routes
    // on. True when the id was a hot key's.
    bool RunHotKeyCommand(UINT command);

protected:
    // Both parts on a layout save; on the layout's close the window part
    // only for a fixed section (its other keys stay as the last layout save
    // wrote them) unless CloseSavesContent says both.
    void WriteSettings(bool closing) override;
    // The user's close: the window part (numbered kinds: into the template
    // section), both parts where CloseSavesContent says.
    void WriteClosedSettings() override;

    // --- What a kind adds (each may do nothing)
    // The window keys (first part): frame keys and place.
    virtual void SaveWindowKeys() {}
    // The rest of the keys (second part).
    virtual void SaveContentKeys() {}
    // Whether saving can run yet (the scanner: its view exists).
    virtual bool CanSave() const { return true; }
    // A close writes both parts, not only the window part: for a numbered
    // window the user's close, into the template section; for a fixed
    // section the user's close and the layout's close.
    virtual bool CloseSavesContent() const { return false; }
    // The ids of the status bar panes between the text pane and the mail
    // pane; `single`: one text pane, no mail pane (the messenger).
    virtual std::vector<UINT> OwnStatusPanes() const { return {}; }
    virtual bool SingleStatusPane() const { return false; }
    // The kind's bars after the status bar (a dialog bar); false fails the
    // window's creation.
    virtual bool CreateKindBars() { return true; }
    // Where the hot key accelerators go (null: none); the view by default.
    virtual CWnd* HotKeyTarget() const;
    // The symbol "Switch to Focus Window" sends (empty for windows without
    // a symbol box).
    virtual CString FocusWindowSymbol() const { return CString(); }
    // A window command hot key's action the kind runs itself; false: the
    // application's frame command runs it.
    virtual bool RunWindowAction(int action) { return false; }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSwitchToFocusWindow();
    DECLARE_MESSAGE_MAP()

public:
    // "Switch to Focus Window": the focus windows get FocusWindowSymbol().
    void SwitchToFocusWindow() { OnSwitchToFocusWindow(); }

private:
    // The window part, or both parts, into the section in use.
    void SaveParts(bool content);
    const UtilityShape m_shape;
};

namespace utility {
constexpr UINT StatusBarId = 59393, MailIndicator = 59142, MenuBarCommand = 32804;
constexpr UINT FocusWindowCommand = 32851, MessengerCommand = 32775;
} // namespace utility
