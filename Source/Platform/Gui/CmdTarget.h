// CCmdTarget, the message tables and CCmdUI.
//
// A class that handles messages or commands declares DECLARE_MESSAGE_MAP()
// and lists its handlers between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP
// (MessageMap.h). Each table names its base class's table; a look-up walks
// from the most derived table to the root and the first entry wins. Each
// table builds an index the first time it is searched, so dispatching a
// message is a hash probe and allocates nothing.
//
// Commands (WM_COMMAND from menus, accelerators and controls, WM_NOTIFY, and
// the update requests CN_UPDATE_COMMAND_UI) reach OnCmdMsg. Classes that
// route commands further (frames to their view and the application, views to
// their document) override OnCmdMsg and try their targets in turn.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/WinUser.h"

class CCmdTarget;
class CCmdUI;
class CMenu;
class CWnd;

#ifndef afx_msg
#define afx_msg
#endif

// Command codes of OnCmdMsg besides the control notification codes.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (static_cast<int>(static_cast<UINT>(-1)))

namespace qel::gui {

// Calls one handler. The meaning of wParam, lParam and the result depends on
// the entry's kind (MsgKind): window messages get their own parameters;
// commands get the command id in wParam and the OnCmdMsg extra in lParam.
using MsgThunk = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

enum MsgKind : UINT {
    MsgKindEnd = 0,
    MsgKindMessage,      // a window message; the thunk returns the message's result
    MsgKindCommand,      // ON_COMMAND, ON_CONTROL and their reflections: void()
    MsgKindCommandEx,    // ON_COMMAND_EX and _EX reflections: BOOL(UINT id); FALSE routes on
    MsgKindCommandRange, // ON_COMMAND_RANGE, ON_CONTROL_RANGE: void(UINT id)
    MsgKindUpdateUI,     // ON_UPDATE_COMMAND_UI(_RANGE): void(CCmdUI*)
    MsgKindNotify,       // ON_NOTIFY and ON_NOTIFY_REFLECT: void(NMHDR*, LRESULT*)
    MsgKindNotifyEx,     // ON_NOTIFY_EX(_RANGE), ON_NOTIFY_REFLECT_EX: BOOL(UINT id, NMHDR*, LRESULT*)
    MsgKindNotifyRange,  // ON_NOTIFY_RANGE: void(UINT id, NMHDR*, LRESULT*)
};

namespace detail {
class MessageMapIndex;
}

} // namespace qel::gui

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;   // window message; WM_COMMAND or WM_NOTIFY (plus WM_REFLECT_BASE) for commands
    UINT nCode;      // control or notification code, CN_COMMAND or CN_UPDATE_COMMAND_UI
    UINT nID;        // first command or control id
    UINT nLastID;    // last command or control id
    UINT_PTR nSig;   // qel::gui::MsgKind
    qel::gui::MsgThunk pfn;
    const UINT* pnRegistered; // ON_REGISTERED_MESSAGE: the variable holding the message number
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
    mutable qel::gui::detail::MessageMapIndex* pIndex;
};

// OnCmdMsg's extra for WM_NOTIFY.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// What the WM_CTLCOLOR handlers (ON_WM_CTLCOLOR and its reflection) get in
// lParam for every WM_CTLCOLOR* message.
struct AFX_CTLCOLOR {
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

// Filled instead of calling the handler when OnCmdMsg is asked only whether
// a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;                                              \
                                                                                                   \
private:

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Dispatches a command or notification to this object's handlers. nCode is
    // CN_COMMAND, CN_UPDATE_COMMAND_UI, a control notification code (HIWORD
    // 0), or MAKELONG(code, WM_NOTIFY) and the reflected forms; pExtra is the
    // CCmdUI* of an update request or the AFX_NOTIFY* of a notification.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The entry handling a window message in this object's tables, or nullptr.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // Calls a command entry's handler the way its kind says.
    static BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, const AFX_MSGMAP_ENTRY* pEntry,
        void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
};

// The state of one user-interface item (menu item, button, control) asked
// for by an update request. Enable and SetCheck act on the item; a handler
// that does not decide calls ContinueRouting so the next target is asked.
class CCmdUI {
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    UINT m_nID;
    UINT m_nIndex;
    CMenu* m_pMenu;
    CMenu* m_pSubMenu;
    CWnd* m_pOther;
    CMenu* m_pParentMenu;
    UINT m_nIndexMax;
    BOOL m_bEnableChanged;
    BOOL m_bContinueRouting;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting();

    // Asks pTarget for the item's state. With bDisableIfNoHndler an item
    // without an update handler and without a command handler is disabled.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

namespace qel::gui {
// How CCmdUI acts on a menu item; the menus install it.
struct CmdUIMenuOps {
    void (*enable)(CCmdUI& cmdUI, BOOL bOn);
    void (*setCheck)(CCmdUI& cmdUI, int nCheck);
    void (*setRadio)(CCmdUI& cmdUI, BOOL bOn);
    void (*setText)(CCmdUI& cmdUI, LPCTSTR lpszText);
};
void SetCmdUIMenuOps(const CmdUIMenuOps& ops);
} // namespace qel::gui
