// The message-table macros.
//
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//       ON_WM_SIZE()
//       ON_COMMAND(ID_EDIT_COPY, &CMyView::OnEditCopy)
//       ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CMyView::OnUpdateEditCopy)
//       ON_MESSAGE(WM_APP + 1, &CMyView::OnData)
//   END_MESSAGE_MAP()
//
// The ON_WM_* entries call the handler of the standard name (OnSize ...)
// with the message's cracked parameters; the other entries take a pointer to
// a member function of the class or of one of its bases, with the signature
// noted at each macro. ON_MESSAGE_VOID takes the bare member name.
#pragma once

#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/WinUser.h"

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }              \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                \
    {                                                                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY qelMessageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    {0, 0, 0, 0, qel::gui::MsgKindEnd, nullptr, nullptr}                                           \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP qelMessageMap = {&TheBaseClass::GetThisMessageMap, &qelMessageEntries[0], nullptr}; \
    return &qelMessageMap;                                                                         \
    }

// Internal: the object as the class of the table.
#define QEL_THIS(p) (static_cast<ThisClass*>(p))
#define QEL_MSG_ENTRY(msg, body)                                                                   \
    {static_cast<UINT>(msg), 0, 0, 0, qel::gui::MsgKindMessage,                                   \
        [](CCmdTarget* qelTarget, WPARAM wParam, LPARAM lParam) -> LRESULT {                       \
            (void)wParam;                                                                          \
            (void)lParam;                                                                          \
            body                                                                                   \
        },                                                                                         \
        nullptr},

// ------------------------------------------------------------ messages
// LRESULT Handler(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn)                                                             \
    QEL_MSG_ENTRY(message, return (QEL_THIS(qelTarget)->*(memberFxn))(wParam, lParam);)
// void Handler(): the bare member name, as the class library has it.
#define ON_MESSAGE_VOID(message, memberFxn)                                                        \
    QEL_MSG_ENTRY(message, QEL_THIS(qelTarget)->memberFxn(); return 0;)
// LRESULT Handler(WPARAM, LPARAM), for a message number from RegisterWindowMessage.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                         \
    {0xC000, 0, 0, 0, qel::gui::MsgKindMessage,                                                    \
        [](CCmdTarget* qelTarget, WPARAM wParam, LPARAM lParam) -> LRESULT {                       \
            return (QEL_THIS(qelTarget)->*(memberFxn))(wParam, lParam);                            \
        },                                                                                         \
        &(nMessageVariable)},
// void Handler(WPARAM, LPARAM): messages posted to the thread (CWinThread).
#define ON_THREAD_MESSAGE(message, memberFxn)                                                      \
    QEL_MSG_ENTRY(message, (QEL_THIS(qelTarget)->*(memberFxn))(wParam, lParam); return 0;)
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                                  \
    {0xC000, 0, 0, 0, qel::gui::MsgKindMessage,                                                    \
        [](CCmdTarget* qelTarget, WPARAM wParam, LPARAM lParam) -> LRESULT {                       \
            (QEL_THIS(qelTarget)->*(memberFxn))(wParam, lParam);                                   \
            return 0;                                                                              \
        },                                                                                         \
        &(nMessageVariable)},

// ------------------------------------------------------------ commands
#define QEL_CMD_ENTRY(msg, code, id, lastId, kind, body)                                           \
    {static_cast<UINT>(msg), static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(static_cast<WORD>(id)), \
        static_cast<UINT>(static_cast<WORD>(lastId)), qel::gui::kind,                              \
        [](CCmdTarget* qelTarget, WPARAM wParam, LPARAM lParam) -> LRESULT {                       \
            (void)wParam;                                                                          \
            (void)lParam;                                                                          \
            body                                                                                   \
        },                                                                                         \
        nullptr},
#define QEL_NOTIFY_ARGS reinterpret_cast<AFX_NOTIFY*>(lParam)->pNMHDR, reinterpret_cast<AFX_NOTIFY*>(lParam)->pResult

// void Handler()
#define ON_COMMAND(id, memberFxn)                                                                  \
    QEL_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, MsgKindCommand, (QEL_THIS(qelTarget)->*(memberFxn))(); return 0;)
// BOOL Handler(UINT nID): FALSE lets the command route on.
#define ON_COMMAND_EX(id, memberFxn)                                                               \
    QEL_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, MsgKindCommandEx,                                \
        return (QEL_THIS(qelTarget)->*(memberFxn))(static_cast<UINT>(wParam));)
// void Handler(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    QEL_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, MsgKindCommandRange,                         \
        (QEL_THIS(qelTarget)->*(memberFxn))(static_cast<UINT>(wParam)); return 0;)
// BOOL Handler(UINT nID)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                 \
    QEL_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, MsgKindCommandEx,                            \
        return (QEL_THIS(qelTarget)->*(memberFxn))(static_cast<UINT>(wParam));)
// void Handler(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(static_cast<WORD>(id)),  \
        static_cast<UINT>(static_cast<WORD>(id)), qel::gui::MsgKindUpdateUI,                       \
        [](CCmdTarget* qelTarget, WPARAM, LPARAM lParam) -> LRESULT {                              \
            (QEL_THIS(qelTarget)->*(memberFxn))(reinterpret_cast<CCmdUI*>(lParam));                \
            return 0;                                                                              \
        },                                                                                         \
        nullptr},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                          \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(static_cast<WORD>(id)),  \
        static_cast<UINT>(static_cast<WORD>(idLast)), qel::gui::MsgKindUpdateUI,                   \
        [](CCmdTarget* qelTarget, WPARAM, LPARAM lParam) -> LRESULT {                              \
            (QEL_THIS(qelTarget)->*(memberFxn))(reinterpret_cast<CCmdUI*>(lParam));                \
            return 0;                                                                              \
        },                                                                                         \
        nullptr},
// A control's notification code through WM_COMMAND: void Handler()
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    QEL_CMD_ENTRY(WM_COMMAND, wNotifyCode, id, id, MsgKindCommand, (QEL_THIS(qelTarget)->*(memberFxn))(); return 0;)
// void Handler(UINT nID)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                       \
    QEL_CMD_ENTRY(WM_COMMAND, wNotifyCode, id, idLast, MsgKindCommandRange,                        \
        (QEL_THIS(qelTarget)->*(memberFxn))(static_cast<UINT>(wParam)); return 0;)
// void Handler(NMHDR*, LRESULT*)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                      \
    QEL_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, id, MsgKindNotify, (QEL_THIS(qelTarget)->*(memberFxn))(QEL_NOTIFY_ARGS); return 0;)
// void Handler(UINT nID, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                        \
    QEL_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, MsgKindNotifyRange,                          \
        (QEL_THIS(qelTarget)->*(memberFxn))(static_cast<UINT>(wParam), QEL_NOTIFY_ARGS); return 0;)
// BOOL Handler(UINT nID, NMHDR*, LRESULT*): FALSE routes on.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                   \
    QEL_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, id, MsgKindNotifyEx,                                 \
        return (QEL_THIS(qelTarget)->*(memberFxn))(static_cast<UINT>(wParam), QEL_NOTIFY_ARGS);)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                     \
    QEL_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, MsgKindNotifyEx,                             \
        return (QEL_THIS(qelTarget)->*(memberFxn))(static_cast<UINT>(wParam), QEL_NOTIFY_ARGS);)

// ------------------------------------------------- reflected notifications
// A control's own handler for the notification it sent its parent; it runs
// before the parent's.
// void Handler()
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                 \
    QEL_CMD_ENTRY(WM_COMMAND + WM_REFLECT_BASE, wNotifyCode, 0, 0, MsgKindCommand,                 \
        (QEL_THIS(qelTarget)->*(memberFxn))(); return 0;)
// BOOL Handler(): FALSE lets the parent handle it too.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                              \
    QEL_CMD_ENTRY(WM_COMMAND + WM_REFLECT_BASE, wNotifyCode, 0, 0, MsgKindCommandEx,               \
        return (QEL_THIS(qelTarget)->*(memberFxn))();)
// void Handler(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                  \
    QEL_CMD_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, wNotifyCode, 0, 0, MsgKindNotify,                   \
        (QEL_THIS(qelTarget)->*(memberFxn))(QEL_NOTIFY_ARGS); return 0;)
// BOOL Handler(NMHDR*, LRESULT*): FALSE lets the parent handle it too.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                               \
    QEL_CMD_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, wNotifyCode, 0, 0, MsgKindNotifyEx,                 \
        return (QEL_THIS(qelTarget)->*(memberFxn))(QEL_NOTIFY_ARGS);)
// HBRUSH CtlColor(CDC*, UINT nCtlColor): a non-null brush answers the parent's WM_CTLCOLOR*.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    QEL_MSG_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, {                                                 \
        const AFX_CTLCOLOR* qelCtl = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);                \
        return reinterpret_cast<LRESULT>(QEL_THIS(qelTarget)->CtlColor(CDC::FromHandle(qelCtl->hDC), qelCtl->nCtlType)); \
    })
// void HScroll(UINT nSBCode, UINT nPos) / VScroll
#define ON_WM_HSCROLL_REFLECT()                                                                    \
    QEL_MSG_ENTRY(WM_HSCROLL + WM_REFLECT_BASE,                                                    \
        QEL_THIS(qelTarget)->HScroll(LOWORD(wParam), HIWORD(wParam)); return 0;)
#define ON_WM_VSCROLL_REFLECT()                                                                    \
    QEL_MSG_ENTRY(WM_VSCROLL + WM_REFLECT_BASE,                                                    \
        QEL_THIS(qelTarget)->VScroll(LOWORD(wParam), HIWORD(wParam)); return 0;)
// void DrawItem(LPDRAWITEMSTRUCT) / void MeasureItem(LPMEASUREITEMSTRUCT)
#define ON_WM_DRAWITEM_REFLECT()                                                                   \
    QEL_MSG_ENTRY(WM_DRAWITEM + WM_REFLECT_BASE,                                                   \
        QEL_THIS(qelTarget)->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_MEASUREITEM_REFLECT()                                                                \
    QEL_MSG_ENTRY(WM_MEASUREITEM + WM_REFLECT_BASE,                                                \
        QEL_THIS(qelTarget)->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;)
// void ParentNotify(UINT message, LPARAM lParam)
#define ON_WM_PARENTNOTIFY_REFLECT()                                                               \
    QEL_MSG_ENTRY(WM_PARENTNOTIFY + WM_REFLECT_BASE,                                               \
        QEL_THIS(qelTarget)->ParentNotify(LOWORD(wParam), lParam); return 0;)

// ------------------------------------------------------ window messages
#define QEL_PT(l) CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l))
#define QEL_WND(h) CWnd::FromHandle(reinterpret_cast<HWND>(h))

#define ON_WM_CREATE() QEL_MSG_ENTRY(WM_CREATE, return QEL_THIS(qelTarget)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_NCCREATE() QEL_MSG_ENTRY(WM_NCCREATE, return QEL_THIS(qelTarget)->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() QEL_MSG_ENTRY(WM_DESTROY, QEL_THIS(qelTarget)->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() QEL_MSG_ENTRY(WM_NCDESTROY, QEL_THIS(qelTarget)->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() QEL_MSG_ENTRY(WM_CLOSE, QEL_THIS(qelTarget)->OnClose(); return 0;)
#define ON_WM_SIZE() QEL_MSG_ENTRY(WM_SIZE, QEL_THIS(qelTarget)->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_MOVE() QEL_MSG_ENTRY(WM_MOVE, QEL_THIS(qelTarget)->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)
#define ON_WM_SIZING() QEL_MSG_ENTRY(WM_SIZING, QEL_THIS(qelTarget)->OnSizing(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)); return TRUE;)
#define ON_WM_MOVING() QEL_MSG_ENTRY(WM_MOVING, QEL_THIS(qelTarget)->OnMoving(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)); return TRUE;)
#define ON_WM_ENTERSIZEMOVE() QEL_MSG_ENTRY(WM_ENTERSIZEMOVE, QEL_THIS(qelTarget)->OnEnterSizeMove(); return 0;)
#define ON_WM_EXITSIZEMOVE() QEL_MSG_ENTRY(WM_EXITSIZEMOVE, QEL_THIS(qelTarget)->OnExitSizeMove(); return 0;)
#define ON_WM_WINDOWPOSCHANGING() QEL_MSG_ENTRY(WM_WINDOWPOSCHANGING, QEL_THIS(qelTarget)->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;)
#define ON_WM_WINDOWPOSCHANGED() QEL_MSG_ENTRY(WM_WINDOWPOSCHANGED, QEL_THIS(qelTarget)->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;)
#define ON_WM_GETMINMAXINFO() QEL_MSG_ENTRY(WM_GETMINMAXINFO, QEL_THIS(qelTarget)->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;)
#define ON_WM_SHOWWINDOW() QEL_MSG_ENTRY(WM_SHOWWINDOW, QEL_THIS(qelTarget)->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return 0;)
#define ON_WM_ACTIVATE() QEL_MSG_ENTRY(WM_ACTIVATE, QEL_THIS(qelTarget)->OnActivate(LOWORD(wParam), QEL_WND(lParam), static_cast<BOOL>(HIWORD(wParam))); return 0;)
#define ON_WM_ACTIVATEAPP() QEL_MSG_ENTRY(WM_ACTIVATEAPP, QEL_THIS(qelTarget)->OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); return 0;)
#define ON_WM_MOUSEACTIVATE() QEL_MSG_ENTRY(WM_MOUSEACTIVATE, return QEL_THIS(qelTarget)->OnMouseActivate(QEL_WND(wParam), LOWORD(lParam), HIWORD(lParam));)
#define ON_WM_NCACTIVATE() QEL_MSG_ENTRY(WM_NCACTIVATE, return QEL_THIS(qelTarget)->OnNcActivate(static_cast<BOOL>(wParam));)
#define ON_WM_ENABLE() QEL_MSG_ENTRY(WM_ENABLE, QEL_THIS(qelTarget)->OnEnable(static_cast<BOOL>(wParam)); return 0;)
#define ON_WM_SYSCOMMAND() QEL_MSG_ENTRY(WM_SYSCOMMAND, QEL_THIS(qelTarget)->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;)
#define ON_WM_SETFOCUS() QEL_MSG_ENTRY(WM_SETFOCUS, QEL_THIS(qelTarget)->OnSetFocus(QEL_WND(wParam)); return 0;)
#define ON_WM_KILLFOCUS() QEL_MSG_ENTRY(WM_KILLFOCUS, QEL_THIS(qelTarget)->OnKillFocus(QEL_WND(wParam)); return 0;)
#define ON_WM_PAINT() QEL_MSG_ENTRY(WM_PAINT, QEL_THIS(qelTarget)->OnPaint(); return 0;)
#define ON_WM_NCPAINT() QEL_MSG_ENTRY(WM_NCPAINT, QEL_THIS(qelTarget)->OnNcPaint(); return 0;)
#define ON_WM_ERASEBKGND() QEL_MSG_ENTRY(WM_ERASEBKGND, return QEL_THIS(qelTarget)->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));)
#define ON_WM_NCCALCSIZE() QEL_MSG_ENTRY(WM_NCCALCSIZE, QEL_THIS(qelTarget)->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); return 0;)
#define ON_WM_NCHITTEST() QEL_MSG_ENTRY(WM_NCHITTEST, return QEL_THIS(qelTarget)->OnNcHitTest(QEL_PT(lParam));)
// HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor) for every WM_CTLCOLOR* message.
#define ON_WM_CTLCOLOR()                                                                           \
    QEL_MSG_ENTRY(WM_CTLCOLOR, {                                                                   \
        const AFX_CTLCOLOR* qelCtl = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);                \
        return reinterpret_cast<LRESULT>(QEL_THIS(qelTarget)->OnCtlColor(                          \
            CDC::FromHandle(qelCtl->hDC), CWnd::FromHandle(qelCtl->hWnd), qelCtl->nCtlType));      \
    })
#define ON_WM_TIMER() QEL_MSG_ENTRY(WM_TIMER, QEL_THIS(qelTarget)->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;)
#define ON_WM_KEYDOWN() QEL_MSG_ENTRY(WM_KEYDOWN, QEL_THIS(qelTarget)->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_KEYUP() QEL_MSG_ENTRY(WM_KEYUP, QEL_THIS(qelTarget)->OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_CHAR() QEL_MSG_ENTRY(WM_CHAR, QEL_THIS(qelTarget)->OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_SYSKEYDOWN() QEL_MSG_ENTRY(WM_SYSKEYDOWN, QEL_THIS(qelTarget)->OnSysKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_SYSKEYUP() QEL_MSG_ENTRY(WM_SYSKEYUP, QEL_THIS(qelTarget)->OnSysKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_SYSCHAR() QEL_MSG_ENTRY(WM_SYSCHAR, QEL_THIS(qelTarget)->OnSysChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_GETDLGCODE() QEL_MSG_ENTRY(WM_GETDLGCODE, return QEL_THIS(qelTarget)->OnGetDlgCode();)
#define ON_WM_MOUSEMOVE() QEL_MSG_ENTRY(WM_MOUSEMOVE, QEL_THIS(qelTarget)->OnMouseMove(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_LBUTTONDOWN() QEL_MSG_ENTRY(WM_LBUTTONDOWN, QEL_THIS(qelTarget)->OnLButtonDown(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_LBUTTONUP() QEL_MSG_ENTRY(WM_LBUTTONUP, QEL_THIS(qelTarget)->OnLButtonUp(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_LBUTTONDBLCLK() QEL_MSG_ENTRY(WM_LBUTTONDBLCLK, QEL_THIS(qelTarget)->OnLButtonDblClk(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_RBUTTONDOWN() QEL_MSG_ENTRY(WM_RBUTTONDOWN, QEL_THIS(qelTarget)->OnRButtonDown(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_RBUTTONUP() QEL_MSG_ENTRY(WM_RBUTTONUP, QEL_THIS(qelTarget)->OnRButtonUp(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_RBUTTONDBLCLK() QEL_MSG_ENTRY(WM_RBUTTONDBLCLK, QEL_THIS(qelTarget)->OnRButtonDblClk(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_MBUTTONDOWN() QEL_MSG_ENTRY(WM_MBUTTONDOWN, QEL_THIS(qelTarget)->OnMButtonDown(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_MBUTTONUP() QEL_MSG_ENTRY(WM_MBUTTONUP, QEL_THIS(qelTarget)->OnMButtonUp(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_MBUTTONDBLCLK() QEL_MSG_ENTRY(WM_MBUTTONDBLCLK, QEL_THIS(qelTarget)->OnMButtonDblClk(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt): pt in screen coordinates.
#define ON_WM_MOUSEWHEEL() QEL_MSG_ENTRY(WM_MOUSEWHEEL, return QEL_THIS(qelTarget)->OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), QEL_PT(lParam));)
#define ON_WM_MOUSEHWHEEL() QEL_MSG_ENTRY(WM_MOUSEHWHEEL, QEL_THIS(qelTarget)->OnMouseHWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), QEL_PT(lParam)); return 0;)
#define ON_WM_MOUSELEAVE() QEL_MSG_ENTRY(WM_MOUSELEAVE, QEL_THIS(qelTarget)->OnMouseLeave(); return 0;)
#define ON_WM_MOUSEHOVER() QEL_MSG_ENTRY(WM_MOUSEHOVER, QEL_THIS(qelTarget)->OnMouseHover(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_NCMOUSELEAVE() QEL_MSG_ENTRY(WM_NCMOUSELEAVE, QEL_THIS(qelTarget)->OnNcMouseLeave(); return 0;)
#define ON_WM_SETCURSOR() QEL_MSG_ENTRY(WM_SETCURSOR, return QEL_THIS(qelTarget)->OnSetCursor(QEL_WND(wParam), LOWORD(lParam), HIWORD(lParam));)
// void OnContextMenu(CWnd* pWnd, CPoint pos): pos in screen coordinates, (-1, -1) from the keyboard.
#define ON_WM_CONTEXTMENU() QEL_MSG_ENTRY(WM_CONTEXTMENU, QEL_THIS(qelTarget)->OnContextMenu(QEL_WND(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_CAPTURECHANGED() QEL_MSG_ENTRY(WM_CAPTURECHANGED, QEL_THIS(qelTarget)->OnCaptureChanged(QEL_WND(lParam)); return 0;)
#define ON_WM_CANCELMODE() QEL_MSG_ENTRY(WM_CANCELMODE, QEL_THIS(qelTarget)->OnCancelMode(); return 0;)
#define ON_WM_NCMOUSEMOVE() QEL_MSG_ENTRY(WM_NCMOUSEMOVE, QEL_THIS(qelTarget)->OnNcMouseMove(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_NCLBUTTONDOWN() QEL_MSG_ENTRY(WM_NCLBUTTONDOWN, QEL_THIS(qelTarget)->OnNcLButtonDown(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_NCLBUTTONUP() QEL_MSG_ENTRY(WM_NCLBUTTONUP, QEL_THIS(qelTarget)->OnNcLButtonUp(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_NCLBUTTONDBLCLK() QEL_MSG_ENTRY(WM_NCLBUTTONDBLCLK, QEL_THIS(qelTarget)->OnNcLButtonDblClk(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_NCRBUTTONDOWN() QEL_MSG_ENTRY(WM_NCRBUTTONDOWN, QEL_THIS(qelTarget)->OnNcRButtonDown(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
#define ON_WM_NCRBUTTONUP() QEL_MSG_ENTRY(WM_NCRBUTTONUP, QEL_THIS(qelTarget)->OnNcRButtonUp(static_cast<UINT>(wParam), QEL_PT(lParam)); return 0;)
// void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar): null for the window's own bar.
#define ON_WM_HSCROLL() QEL_MSG_ENTRY(WM_HSCROLL, QEL_THIS(qelTarget)->OnHScroll(LOWORD(wParam), HIWORD(wParam), CScrollBar::FromHandleScrollBar(reinterpret_cast<HWND>(lParam))); return 0;)
#define ON_WM_VSCROLL() QEL_MSG_ENTRY(WM_VSCROLL, QEL_THIS(qelTarget)->OnVScroll(LOWORD(wParam), HIWORD(wParam), CScrollBar::FromHandleScrollBar(reinterpret_cast<HWND>(lParam))); return 0;)
#define ON_WM_DRAWITEM() QEL_MSG_ENTRY(WM_DRAWITEM, QEL_THIS(qelTarget)->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_MEASUREITEM() QEL_MSG_ENTRY(WM_MEASUREITEM, QEL_THIS(qelTarget)->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_PARENTNOTIFY() QEL_MSG_ENTRY(WM_PARENTNOTIFY, QEL_THIS(qelTarget)->OnParentNotify(LOWORD(wParam), lParam); return 0;)
#define ON_WM_STYLECHANGING() QEL_MSG_ENTRY(WM_STYLECHANGING, QEL_THIS(qelTarget)->OnStyleChanging(static_cast<int>(wParam), reinterpret_cast<LPSTYLESTRUCT>(lParam)); return 0;)
#define ON_WM_STYLECHANGED() QEL_MSG_ENTRY(WM_STYLECHANGED, QEL_THIS(qelTarget)->OnStyleChanged(static_cast<int>(wParam), reinterpret_cast<LPSTYLESTRUCT>(lParam)); return 0;)
#define ON_WM_SETTINGCHANGE() QEL_MSG_ENTRY(WM_SETTINGCHANGE, QEL_THIS(qelTarget)->OnSettingChange(static_cast<UINT>(wParam), reinterpret_cast<LPCTSTR>(lParam)); return 0;)
#define ON_WM_QUERYNEWPALETTE() QEL_MSG_ENTRY(WM_QUERYNEWPALETTE, return QEL_THIS(qelTarget)->OnQueryNewPalette();)
#define ON_WM_PALETTECHANGED() QEL_MSG_ENTRY(WM_PALETTECHANGED, QEL_THIS(qelTarget)->OnPaletteChanged(QEL_WND(wParam)); return 0;)
#define ON_WM_SYSCOLORCHANGE() QEL_MSG_ENTRY(WM_SYSCOLORCHANGE, QEL_THIS(qelTarget)->OnSysColorChange(); return 0;)
#define ON_WM_QUERYENDSESSION() QEL_MSG_ENTRY(WM_QUERYENDSESSION, return QEL_THIS(qelTarget)->OnQueryEndSession();)
#define ON_WM_ENDSESSION() QEL_MSG_ENTRY(WM_ENDSESSION, QEL_THIS(qelTarget)->OnEndSession(static_cast<BOOL>(wParam)); return 0;)
#define ON_WM_TIMECHANGE() QEL_MSG_ENTRY(WM_TIMECHANGE, QEL_THIS(qelTarget)->OnTimeChange(); return 0;)
#define ON_WM_ENTERIDLE() QEL_MSG_ENTRY(WM_ENTERIDLE, QEL_THIS(qelTarget)->OnEnterIdle(static_cast<UINT>(wParam), QEL_WND(lParam)); return 0;)
