// CWnd: attaching objects to windows, the class library's window procedure,
// message and command routing, reflection, and the thin wrappers.
#include "Platform/Gui/Wnd.h"

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/detail/WindowHost.h"
#include "Platform/Gui/detail/WindowManagerHost.h"

#include <algorithm>
#include <map>

using namespace qel::gui::detail;

namespace {

// Records what the update handlers say of a menu or accelerator command
// before it is dispatched.
class CTestCmdUI : public CCmdUI {
public:
    // Starts as TRUE, so a command that has no update handler counts as enabled and still goes
    // through.
    BOOL m_bEnabled = TRUE;
    // Only records the answer, since no menu item or control stands behind this object. OnCommand
    // reads m_bEnabled once the update handlers have run.
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // Update handlers may also set a check mark, a radio mark or a text. Those calls are swallowed
    // here, because OnCommand asks just one question: may the command run?
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

// Button kinds as they appear in the low four bits of a button's style. UpdateDialogControls
// compares against them after masking the style with 0x0F.
constexpr UINT kBsAutoCheckBox = 3;
constexpr UINT kBsAuto3State = 6;
constexpr UINT kBsGroupBox = 7;
constexpr UINT kBsAutoRadioButton = 9;
// Check state messages, sent by IsDlgButtonChecked and CheckDlgButton below.
constexpr UINT kBmGetCheck = 0x00F0;
constexpr UINT kBmSetCheck = 0x00F1;

// One step up the window chain. A child window leads to its parent, another window to its owner,
// and null means that the chain ends here. GetTopLevelParent repeats this step until it gets null.
HWND ParentOwner(HWND hWnd)
{
    if (GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

} // namespace

// ------------------------------------------------------------------- objects
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These objects wrap placement values rather than real windows. They exist to be passed to
// SetWindowPos as pWndInsertAfter, which hands their m_hWnd on unchanged. The constructor they use
// stores the value without attaching anything.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// The map lists just those messages for which this class does more than call Default: teardown,
// and the notifications that are offered to the child control first. The other standard handlers
// below need no entry, because WindowProc sends an unmapped message to DefWindowProc anyway.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr), m_nFlags(0), m_nModalResult(0) {}

// Stores the handle but makes no link from the window back to this object, so FromHandlePermanent
// will not find it. Attach also refuses an object built this way, since m_hWnd is already set.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd), m_pfnSuper(nullptr), m_nFlags(0), m_nModalResult(0) {}

// The window is destroyed only if its record names this very object, so a temporary wrapper made
// by FromHandle can go away without closing the window it describes. By this point the derived
// part of the object is gone, and virtual calls land in the versions of CWnd. A class whose own
// overrides must see the destruction has to call DestroyWindow earlier, for instance in its own
// destructor.
CWnd::~CWnd()
{
    // A window outliving its object would call into freed memory.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // OnNcDestroy has normally detached the object by now. This clears a back pointer that is
    // still left, so that the record does not keep the address of a dead object.
    if (WindowRecord* rec = Find(m_hWnd); rec && rec->cwnd == this)
        rec->cwnd = nullptr;
}

// Gives the attached object if there is one, otherwise a plain CWnd wrapper that is made on first
// use and then reused. The wrapper belongs to the window record through a unique_ptr, so callers
// must neither delete it nor keep it for later. A handle without a record gives null.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    if (rec->cwnd)
        return rec->cwnd;
    if (!rec->tempCWnd) {
        rec->tempCWnd = std::make_unique<CWnd>();
        // The handle is set directly and not through Attach. That leaves rec->cwnd null, so the
        // wrapper takes no messages and a real object can still be attached later.
        rec->tempCWnd->m_hWnd = hWnd;
    }
    return rec->tempCWnd.get();
}

// Unlike FromHandle this makes no wrapper; null means that no object has been attached. Message
// routing relies on this, since a wrapper has no handlers of a derived class to offer.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    return rec ? rec->cwnd : nullptr;
}

// Keeps the link between window and object one to one. It refuses a window without a record, a
// window that already has an object, and an object that already has a window. The window procedure
// is left as it is; SubclassWindow is the method that also changes that.
BOOL CWnd::Attach(HWND hWndNew)
{
    WindowRecord* rec = Find(hWndNew);
    if (rec == nullptr || rec->cwnd != nullptr || m_hWnd != nullptr)
        return FALSE;
    rec->cwnd = this;
    m_hWnd = hWndNew;
    return TRUE;
}

// Breaks the link but leaves the window alive, and returns its handle to the caller. The record is
// cleared only if it names this object, so detaching a temporary wrapper does not cut off the real
// one. The window procedure is not restored here; see UnsubclassWindow.
HWND CWnd::Detach()
{
    const HWND h = m_hWnd;
    if (WindowRecord* rec = Find(h); rec && rec->cwnd == this)
        rec->cwnd = nullptr;
    m_hWnd = nullptr;
    return h;
}

// ------------------------------------------------------------------ creation
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // An override may change the fields of cs before the window is made, or return FALSE to call
    // the creation off.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = L"AfxWnd";
    return TRUE;
}

// Forces WS_CHILD, whatever dwStyle says. The context travels as lpParam and so ends up in the
// lpCreateParams field of the CREATESTRUCT.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
    UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns the corners into a position and a size: a rect of (10, 20, 110, 70) becomes x 10, y
    // 20, width 100, height 50. The control ID goes in the menu argument, because window creation
    // uses one slot for the menu handle and the child ID.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

// The other Create functions end up here. On failure the caller must not assume that the object
// still exists: PostNcDestroy may have run, and an override of it may have deleted the object.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // The initialisers follow the field order of CREATESTRUCT, in which height comes before width
    // and y before x.
    CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
        static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        // No window means no WM_NCDESTROY, so the final cleanup call is made by hand. An object
        // that deletes itself in PostNcDestroy would otherwise leak.
        PostNcDestroy();
        return FALSE;
    }
    // This object already has a window that is still in use, so the call fails without running
    // PostNcDestroy.
    if (m_hWnd != nullptr)
        return FALSE;
    // Kept in a local variable rather than in the object, because the object may be gone by the
    // time CreateWindowHooked returns.
    bool taken = false;
    if (CreateWindowHooked(cs, this, &taken) != nullptr)
        return TRUE;
    // Once the window took this object, a failed creation has run
    // WM_NCDESTROY and PostNcDestroy already (which may have deleted it).
    if (!taken)
        PostNcDestroy();
    return FALSE;
}

// FALSE if there is no window. WM_NCDESTROY is handled inside this call, so an object that deletes
// itself in PostNcDestroy is already gone when it returns.
BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// The last call an object gets for its window, made with m_hWnd already null after a normal
// teardown. It also runs when creation fails before the window took the object, so an override
// cannot assume that there ever was a window.
void CWnd::PostNcDestroy() {}
// Runs from SubclassWindow when the object is attached but the window still has its old procedure.
void CWnd::PreSubclassWindow() {}

// Puts AfxWndProc in front of the window's present procedure. Attaching comes first, because
// AfxWndProc looks up the object by handle and would treat the window as unattached until then. If
// Attach refuses, the procedure has not been touched.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    const auto old = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window that already runs AfxWndProc must not get it as its super procedure. DefWindowProc
    // would then call AfxWndProc, which calls WindowProc again for the same message, without end.
    // With m_pfnSuper left null, unhandled messages go to the system's default procedure.
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

// FALSE if the parent has no control with this ID, as well as when SubclassWindow refuses.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    const HWND hWnd = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
    return hWnd ? SubclassWindow(hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // The old procedure goes back in before Detach, which clears the m_hWnd needed for it.
    if (m_pfnSuper)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// ------------------------------------------------------------------ messages
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const { return ::SendMessage(m_hWnd, message, wParam, lParam); }
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const { return ::PostMessage(m_hWnd, message, wParam, lParam); }
BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendNotifyMessage(m_hWnd, message, wParam, lParam);
}

namespace {
// Visits the children in Z order and goes into a child's own children before moving on to its
// sibling. With bOnlyPerm the message goes straight to attached objects and windows without one
// are skipped, although their children are still visited when bDeep is set.
void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND child = ::GetTopWindow(hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        if (bOnlyPerm) {
            if (CWnd* pWnd = CWnd::FromHandlePermanent(child))
                AfxCallWndProc(pWnd, pWnd->m_hWnd, message, wParam, lParam);
        } else
            ::SendMessage(child, message, wParam, lParam);
        // The child may have been destroyed while it handled the message, so it is tested before
        // its children are looked up.
        if (bDeep && ::IsWindow(child) && ::GetTopWindow(child) != nullptr)
            SendToDescendants(child, message, wParam, lParam, bDeep, bOnlyPerm);
        // A destroyed child can no longer lead to its next sibling, so the walk ends at this
        // level.
        if (!::IsWindow(child))
            break;
    }
}
} // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// Null when no message is being handled. Default and SendChildNotifyLastMsg depend on this record
// instead of taking the message as arguments.
const MSG* CWnd::GetCurrentMessage() { return CurrentMessage(); }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to the window it is meant for and then to its ancestors, up to and including
// hWndStop. The first object that returns TRUE ends the walk. Windows without an attached object
// are passed over, and with a null hWndStop the walk goes on until there is no parent.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// A message goes through OnWndMsg first, and reaches DefWindowProc only if that reports it as not
// handled. An override can catch messages here before the message map sees them.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// A subclassed window passes unhandled messages to the procedure it had before, which keeps a
// button or an edit box working as such. Without one, the system default applies.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Repeats the message being handled with its original parameters. A handler that passes changed
// arguments to its base version therefore has no effect on the default processing, though changes
// made inside a structure that lParam points to are seen. Returns 0 outside message handling.
LRESULT CWnd::Default()
{
    const MSG* m = GetCurrentMessage();
    if (m == nullptr)
        return 0;
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

// Returns TRUE if a handler took the message. Commands and notifications have routes of their own,
// the colour messages are folded into one, and what remains is looked up in the message map.
// pResult may be null when the caller has no use for the result.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        const auto* nmhdr = reinterpret_cast<const NMHDR*>(lParam);
        // OnNotify reads the header without testing it, so a null lParam has to be stopped here.
        if (nmhdr != nullptr && OnNotify(wParam, lParam, &lResult)) {
            if (pResult)
                *pResult = lResult;
            return TRUE;
        }
        return FALSE;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_CTLCOLOR);
        if (entry == nullptr)
            return FALSE;
        // The separate colour messages share one map entry, and the difference from the first
        // message becomes the control type: WM_CTLCOLORSTATIC is 0x0138, and less 0x0132 that
        // gives 6, which is CTLCOLOR_STATIC. The structure lives on the stack, so a handler must
        // not keep its address.
        AFX_CTLCOLOR ctl{reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        lResult = entry->pfn(this, 0, reinterpret_cast<LPARAM>(&ctl));
        if (pResult)
            *pResult = lResult;
        return TRUE;
    }
    // A drag list's notification goes to the list's own class first.
    if (static const UINT dragList = ::RegisterWindowMessage(DRAGLISTMSGSTRING); message == dragList && lParam != 0) {
        // If the list does not take the notification, control falls through to this window's own
        // message map.
        if (ReflectLastMsg(reinterpret_cast<const DRAGLISTINFO*>(lParam)->hWnd, pResult))
            return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
    if (entry == nullptr)
        return FALSE;
    // The function in the entry receives the raw parameters; the entry was chosen by message
    // number alone.
    lResult = entry->pfn(this, wParam, lParam);
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

// Splits the command into ID and code: a wParam of 0x03000065 from an edit box means ID 101 and
// code 0x0300, EN_CHANGE. A null lParam marks a menu or accelerator command. For a control, the
// control itself is asked first and the command route comes after that.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // A menu or accelerator command: one that its update handler
        // disables is not carried out.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // TRUE reports the disabled command as dealt with, so it does not go on to the default
        // procedure.
        if (!state.m_bEnabled)
            return TRUE;
        // The high word tells a menu (0) from an accelerator (1). Replacing it with CN_COMMAND
        // lets one handler serve both.
        nCode = CN_COMMAND;
    } else {
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        // Tested after reflection, so a control without an ID can still handle its own
        // notifications. The command route needs an ID to find a handler.
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// The control that sent the notification is asked first, then the command route of this window.
// The caller must make sure that lParam is not null.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
    const HWND hWndCtrl = nmhdr->hwndFrom;
    // While the sender is a live window its own ID is used. The ID in the header serves when there
    // is no such window.
    const UINT nID = ::IsWindow(hWndCtrl) ? static_cast<UINT>(::GetDlgCtrlID(hWndCtrl)) : static_cast<UINT>(nmhdr->idFrom);
    const int nCode = static_cast<int>(nmhdr->code);
    if (hWndCtrl && ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, nmhdr};
    // The code goes in the low word and WM_NOTIFY in the high word, which keeps notifications
    // apart from WM_COMMAND codes. NM_CLICK is -2, its low word is 0xFFFE, and the combined value
    // is 0x004EFFFE. Handlers return their result through the pResult held in notify.
    return OnCmdMsg(nID, MAKELONG(static_cast<WORD>(nCode), WM_NOTIFY), &notify, nullptr);
}

// Offers the message that this window is handling to one of its child controls. FALSE means that
// the child has no attached object or did not want it, and the caller then carries on with its own
// processing.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (pWnd == nullptr)
        return FALSE;
    return pWnd->SendChildNotifyLastMsg(pResult);
}

// Called on the child, while the current message is still the one sent to the parent. It must
// therefore run inside the parent's handler; with no message current it returns FALSE.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG* m = GetCurrentMessage();
    if (m == nullptr)
        return FALSE;
    return OnChildNotify(m->message, m->wParam, m->lParam, pResult);
}

// The place for a control class to take a reflected message directly, without using the message
// map.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Translates a message sent to the parent into its reflected form and looks it up in the control's
// own map. Adding WM_REFLECT_BASE keeps it apart from the same message sent to the control itself,
// for example WM_HSCROLL from a scroll bar inside it. The CWnd:: prefix makes the calls below skip
// overrides of OnWndMsg and OnCmdMsg. Message kinds not listed here return FALSE and stay with the
// parent.
BOOL CWnd::ReflectChildNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (uMsg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + uMsg, wParam, lParam, pResult);
    case WM_COMMAND: {
        const int nCode = HIWORD(wParam);
        // The ID is 0 because a control's reflected entries speak for itself and need none. The
        // notification code stays in the low word, and the high word marks the command as
        // reflected.
        if (CWnd::OnCmdMsg(0, MAKELONG(static_cast<WORD>(nCode), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
        // Passing pResult along lets the control's handler set the value that the parent's
        // WM_NOTIFY will return.
        AFX_NOTIFY notify{pResult, nmhdr};
        return CWnd::OnCmdMsg(0, MAKELONG(static_cast<WORD>(nmhdr->code), WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
        if (uMsg >= WM_CTLCOLORMSGBOX && uMsg <= WM_CTLCOLORSTATIC) {
            // The control is this object, so its own handle is used; wParam carries the device
            // context that the parent was given.
            AFX_CTLCOLOR ctl{m_hWnd, reinterpret_cast<HDC>(wParam), uMsg - WM_CTLCOLORMSGBOX};
            LRESULT brush = 0;
            if (!CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), &brush) || brush == 0)
                return FALSE; // no brush of its own: the parent decides
            if (pResult)
                *pResult = brush;
            return TRUE;
        }
        return FALSE;
    }
}

// -------------------------------------------------------- standard handlers
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// This handler and the plain ones after it pass the current message on to Default and return its
// answer. An override that calls its base version thus gets the standard behaviour of the window.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
void CWnd::OnDestroy() { Default(); }

// The last message a window gets. The order matters: thread pointers are cleared first, then the
// default processing runs while the handle and the old procedure are still known, then the object
// is detached, and PostNcDestroy comes at the very end.
void CWnd::OnNcDestroy()
{
    if (CWinThread* thread = AfxGetThread()) {
        // Closing the main window of another thread clears that thread's pointer but does not post
        // a quit message.
        if (thread->m_pMainWnd == this) {
            // The application ends with its main window.
            if (thread == AfxGetApp())
                ::PostQuitMessage(0);
            thread->m_pMainWnd = nullptr;
        }
        if (thread->m_pActiveWnd == this)
            thread->m_pActiveWnd = nullptr;
    }
    // The procedure is read before Default because the default processing may itself replace it.
    // It is put back to m_pfnSuper only if it is unchanged afterwards, so a procedure set in the
    // meantime is not overwritten.
    const auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC));
    Default();
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC)) == proc && m_pfnSuper)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    // Detaching first means that PostNcDestroy finds an object without a window and may delete it.
    // For the same reason nothing may touch the object after that call.
    Detach();
    PostNcDestroy();
}

void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }

// Gives the control a chance to choose its own brush. The current message is still the original
// colour message, so it reaches the colour branch of ReflectChildNotify, which reports failure for
// a null brush. In that case the default brush is used.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() && pWnd->SendChildNotifyLastMsg(&lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseHWheel(UINT, short, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseLeave() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }

// A null pScrollBar means that the window's own bar was moved, so there is no control to ask. A
// scroll bar control gets the message first, and the default runs if it declines.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->GetSafeHwnd()))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->GetSafeHwnd()))
        return;
    Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For a menu item, hwndItem holds a menu handle and not a window, so it must not be looked up
    // as a child control.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType != ODT_MENU) {
        // The measure structure carries no window handle, so the control is found by its ID. One
        // without an attached object falls through to the default.
        if (CWnd* child = GetDlgItem(nIDCtl); child && ReflectLastMsg(child->m_hWnd))
            return;
    }
    Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // In these two events lParam is the handle of the child. In the mouse events it holds a
    // position, which must not be taken for a handle. The event is in the low word, hence LOWORD.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) && ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}

void CWnd::OnStyleChanging(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }
void CWnd::OnTimeChange() { Default(); }
void CWnd::OnEnterIdle(UINT, CWnd*) { Default(); }

// -------------------------------------------------------------------- styles
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

namespace {
// Removes bits first and then adds, so a bit named in both ends up set. From 0x50000000, removing
// 0x10000000 and adding 0x00010000 gives 0x40010000. FALSE means that nothing changed, not that
// the call failed.
BOOL ModifyStyleImpl(HWND hWnd, int which, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtr(hWnd, which));
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtr(hWnd, which, static_cast<LONG_PTR>(newStyle));
    // Windows keeps frame metrics until it is told otherwise, so a change that affects the border
    // needs SWP_FRAMECHANGED in nFlags. The fixed flags hold size, position, Z order and
    // activation as they are. With nFlags 0 this step is left out.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
} // namespace

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyleImpl(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyleImpl(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags); }

// ----------------------------------------------------------------- relations
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous ID.
int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, nID)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
// Writes the bare handle and so creates no wrapper object; it is null if there is no such control.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    if (phWnd)
        *phWnd = ::GetDlgItem(m_hWnd, nID);
}

namespace {
// Looks for the ID among the direct children first and then, in Z order, through the whole tree
// below. If several windows share the ID, the first one reached wins. With bOnlyPerm a match
// without an attached object is passed over and the search goes on.
CWnd* Descendant(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    if (HWND child = ::GetDlgItem(hWnd, nID)) {
        // This shortcut takes just a child that has no children of its own. Another match is left
        // to the loop below, which tests a window before it goes into its children.
        if (::GetTopWindow(child) == nullptr) {
            CWnd* pWnd = bOnlyPerm ? CWnd::FromHandlePermanent(child) : CWnd::FromHandle(child);
            if (pWnd)
                return pWnd;
        }
    }
    for (HWND child = ::GetTopWindow(hWnd); child; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == nID) {
            CWnd* pWnd = bOnlyPerm ? CWnd::FromHandlePermanent(child) : CWnd::FromHandle(child);
            if (pWnd)
                return pWnd;
        }
        if (::GetTopWindow(child) != nullptr) {
            if (CWnd* found = Descendant(child, nID, bOnlyPerm))
                return found;
        }
    }
    return nullptr;
}
} // namespace

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const { return Descendant(m_hWnd, nID, bOnlyPerm); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd())); }

namespace {
// The owner a child window was given with SetOwner: the class library keeps
// it beside the window, and messages for the owner go there, not to the
// parent.
constexpr const wchar_t* kChildOwnerProp = L"QelChildOwner";
} // namespace

// A child window answers with the owner given by SetOwner, or else with its parent. Other windows
// answer with the owner that the system knows.
CWnd* CWnd::GetOwner() const
{
    if (GetStyle() & WS_CHILD) {
        const auto owner = reinterpret_cast<HWND>(::GetProp(m_hWnd, kChildOwnerProp));
        // The property can outlast the window it names, so a dead handle is ignored and the parent
        // is used instead.
        if (owner != nullptr && ::IsWindow(owner))
            return FromHandle(owner);
        return GetParent();
    }
    return FromHandle(::GetWindow(m_hWnd, GW_OWNER));
}

// A child window has no owner in the system's sense, so the handle is stored as a window property,
// and null removes it again. For other windows the real owner is changed.
void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    if (GetStyle() & WS_CHILD) {
        if (pOwnerWnd != nullptr && pOwnerWnd->GetSafeHwnd() != nullptr)
            ::SetProp(m_hWnd, kChildOwnerProp, reinterpret_cast<HANDLE>(pOwnerWnd->GetSafeHwnd()));
        else
            ::RemoveProp(m_hWnd, kChildOwnerProp);
        return;
    }
    ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pOwnerWnd->GetSafeHwnd()));
}

CWnd* CWnd::GetParentOwner() const { return FromHandle(ParentOwner(m_hWnd)); }

// Climbs through both parents and owners, so a control in an owned dialog leads to the window that
// owns the dialog. A window with neither gives itself back. Null if this object has no window.
CWnd* CWnd::GetTopLevelParent() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    HWND top = m_hWnd;
    for (HWND next; (next = ParentOwner(top)) != nullptr;)
        top = next;
    return FromHandle(top);
}

// Follows owner links alone and does not climb from child to parent, unlike GetTopLevelParent. A
// window without an owner gives itself back.
CWnd* CWnd::GetTopLevelOwner() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    HWND owner = m_hWnd;
    for (HWND next; (next = ::GetWindow(owner, GW_OWNER)) != nullptr;)
        owner = next;
    return FromHandle(owner);
}

// The search starts at the parent, so a frame asking for its parent frame does not get itself.
CFrameWnd* CWnd::GetParentFrame() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent()) {
        if (CFrameWnd* frame = p->AsFrameWnd())
            return frame;
    }
    return nullptr;
}

// Finds the outermost frame. The nearest one is located first, this window included, and the climb
// then goes on to the top, keeping the last frame seen. A view inside a child frame inside a main
// frame yields the main frame.
CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* self = const_cast<CWnd*>(this);
    CFrameWnd* frame = self->AsFrameWnd();
    // The window from which the second climb starts; it is set whenever a frame was found.
    CWnd* at = frame ? self : nullptr;
    if (frame == nullptr) {
        for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent()) {
            if ((frame = p->AsFrameWnd()) != nullptr) {
                at = p;
                break;
            }
        }
    }
    if (frame == nullptr)
        return nullptr;
    for (CWnd* p = at->GetParent(); p != nullptr; p = p->GetParent()) {
        if (CFrameWnd* f = p->AsFrameWnd())
            frame = f;
    }
    return frame;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }
// Like the neighbouring lookups, this one returns through FromHandle: the result may be a
// temporary wrapper, or null if no window was found.
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetNextWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const { return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags)); }
CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName) { return FromHandle(::FindWindow(lpszClassName, lpszWindowName)); }

// Picks the window that should own a new dialog. Without a usable pParent the main window stands
// in, and null is returned if there is none either.
CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND top = pParent ? pParent->GetSafeHwnd() : nullptr;
    if (top == nullptr) {
        CWnd* main = AfxGetMainWnd();
        top = main ? main->GetSafeHwnd() : nullptr;
    }
    // A child window cannot be an owner, so the search climbs to the first window that is not a
    // child.
    while (top && (::GetWindowLongPtr(top, GWL_STYLE) & WS_CHILD))
        top = ::GetParent(top);
    // The caller gets the top window itself, before the next step may move on to one of its
    // popups.
    if (pWndTop)
        *pWndTop = top;
    // If a popup of that window is already in use, the new dialog belongs above it. Without one
    // the call gives back the same window.
    if (top)
        top = ::GetLastActivePopup(top);
    return FromHandle(top);
}

// ------------------------------------------------------------ show and place
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); }
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags);
}
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
// Converts the two corners as points. The casts rely on RECT holding left, top, right and bottom
// in that order, so that each pair lies in memory like a POINT.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
}
// The rectangle is passed as two points, hence the count of 2.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), reinterpret_cast<LPPOINT>(lpRect), 2);
}
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }

// Centres a child in its parent's client area. Another window is centred over its owner, or in the
// work area if there is no owner worth using. Only the position changes.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const DWORD style = GetStyle();
    RECT area;
    RECT center;
    // A child is placed relative to its parent's client area, so the client rectangle can be used
    // without converting to screen coordinates.
    if (style & WS_CHILD) {
        const HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &area);
        center = area;
    } else {
        // The order of choice is the given window, then the real owner, then the main window. The
        // main window is left out when it is the one being centred.
        HWND owner = pAlternateOwner ? pAlternateOwner->GetSafeHwnd() : ::GetWindow(m_hWnd, GW_OWNER);
        if (owner == nullptr)
            if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd != m_hWnd)
                owner = main->m_hWnd;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
        // A hidden or minimised owner has no useful place on the screen, so the work area is used
        // instead.
        if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner))
            ::GetWindowRect(owner, &center);
        else
            center = area;
    }
    RECT r;
    GetWindowRect(&r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // With a centre area from 100 to 500 and a width of 200, this gives 300 - 100 = 200, which
    // leaves 100 free on both sides. A window larger than the area gets a position outside it,
    // which is corrected below for windows that are not children.
    int x = (center.left + center.right) / 2 - w / 2;
    int y = (center.top + center.bottom) / 2 - h / 2;
    if ((style & WS_CHILD) == 0) {
        // Keep the window on the screen.
        const RECT kept = qel::gui::detail::KeptInside(RECT{x, y, x + w, y + h}, area);
        x = kept.left;
        y = kept.top;
    }
    // SWP_NOSIZE makes the two -1 sizes irrelevant.
    SetWindowPos(nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Grows a client rectangle in place to the window rectangle it needs, using the present styles.
// With nAdjustType 0 the sunken client edge is not counted. A menu is not counted in either case.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD exStyle = GetExStyle();
    if (nAdjustType == 0)
        exStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, exStyle);
}

int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
int CWnd::GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }
void CWnd::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
BOOL CWnd::ShowOwnedPopups(BOOL bShow) { return ::ShowOwnedPopups(m_hWnd, bShow); }

// ------------------------------------------------------------ text and font
void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount); }
void CWnd::GetWindowText(CString& rString) const
{
    // The extra character is room for the terminating zero: a text of 5 characters needs a buffer
    // of 6. ReleaseBuffer then sets the length from the text that really arrived, which may be
    // shorter than announced.
    const int n = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBufferSetLength(n + 1), n + 1);
    rString.ReleaseBuffer();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
// The window goes on using the font handle but does not own it, so the font object has to live as
// long as the window uses it.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}
CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CWnd::GetIcon(BOOL bBigIcon) const { return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL)); }

// ------------------------------------------------------ activation and focus
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
BOOL CWnd::FlashWindow(BOOL bInvert) { return ::FlashWindow(m_hWnd, bInvert); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

// ------------------------------------------------------------------ painting
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
// A null region stands for the whole client area.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) { ::InvalidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(*pRgn) : nullptr, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::ValidateRgn(CRgn* pRgn) { ::ValidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(*pRgn) : nullptr); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? static_cast<HRGN>(*prgnUpdate) : nullptr, flags);
}
void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
int CWnd::GetUpdateRgn(CRgn* pRgn, BOOL bErase) { return ::GetUpdateRgn(m_hWnd, pRgn ? static_cast<HRGN>(*pRgn) : nullptr, bErase); }
// Pair this with ReleaseDC. The CDC comes from FromHandle, and the device context belongs to the
// window system.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// Accepts null and then returns 0.
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }
// Pair this with EndPaint and the same structure. Without BeginPaint the update region would stay
// invalid and the system would keep sending WM_PAINT.
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) { return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint)); }
void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }

// ----------------------------------------------------------------- scrolling
CScrollBar* CWnd::GetScrollBarCtrl(int) const { return nullptr; }

// Where GetScrollBarCtrl names a separate scroll bar, the call goes to that control as SB_CTL;
// otherwise it goes to the window's own bar. The base version returns null, so an override decides
// this. The caller fills in fMask, while cbSize is set here.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    HWND target = m_hWnd;
    if (CScrollBar* bar = GetScrollBarCtrl(nBar)) {
        target = bar->m_hWnd;
        nBar = SB_CTL;
    }
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(target, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    HWND target = m_hWnd;
    if (CScrollBar* bar = GetScrollBarCtrl(nBar)) {
        target = bar->m_hWnd;
        nBar = SB_CTL;
    }
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // Replaces whatever mask the caller left in the structure, so nMask alone decides which fields
    // are filled in.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(target, nBar, lpScrollInfo);
}

// Returns the previous position.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        return bar->SetScrollPos(nPos, bRedraw);
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const
{
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        return bar->GetScrollPos();
    return ::GetScrollPos(m_hWnd, nBar);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        bar->SetScrollRange(nMinPos, nMaxPos, bRedraw);
    else
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    if (CScrollBar* bar = GetScrollBarCtrl(nBar))
        bar->GetScrollRange(lpMinPos, lpMaxPos);
    else
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

// The highest position that can be scrolled to. The thumb covers a whole page, so the last page
// starts before nMax: with a range up to 99 and a page of 10 the limit is 99 - 9 = 90. A page of 0
// takes nothing off, thanks to the lower bound of 0. If the page cannot be read, the plain maximum
// is returned.
int CWnd::GetScrollLimit(int nBar)
{
    int nMin = 0, nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    SCROLLINFO info{};
    if (GetScrollInfo(nBar, &info, SIF_PAGE))
        nMax -= std::max(static_cast<int>(info.nPage) - 1, 0);
    return nMax;
}

// Acts on the window's own bars and does not ask GetScrollBarCtrl, unlike the position and range
// functions above.
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags); }
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}
int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate, LPRECT lpRectUpdate,
    UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, prgnUpdate ? static_cast<HRGN>(*prgnUpdate) : nullptr,
        lpRectUpdate, flags);
}

// -------------------------------------------------------------------- timers
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) { return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer); }
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

// ----------------------------------------------------------- dialog controls
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemText(m_hWnd, nID, lpszString); }
int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return static_cast<int>(::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount));
}
int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control gives an empty string and a length of 0 instead of the
    // old contents.
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const { return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned); }
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::SendDlgItemMessage(m_hWnd, nIDButton, kBmSetCheck, nCheck, 0); }
// A missing control also reads as 0, the same as an unchecked button.
UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return static_cast<UINT>(::SendDlgItemMessage(m_hWnd, nIDButton, kBmGetCheck, 0, 0));
}
// Both ends of the range are included, and the IDs must be consecutive. With 100, 102 and 101,
// button 101 is set and its two neighbours are cleared. An ID outside the range clears the whole
// group.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? 1 : 0);
}

// Brings the enabled state and other display state of the child controls up to date. A control is
// asked in up to three stages: its own reflected entry, this window's map, and last pTarget
// through DoUpdate. The first two end the work for that control if they handle it.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(child));
        state.m_pOther = FromHandle(child);
        // A control's own update entry (reflected) comes first.
        if (CWnd* pWnd = FromHandlePermanent(child)) {
            // The value 0xFFFF in the low word is the update code, and the high word marks it as
            // reflected, so it can match just the control's own entry. The CWnd:: prefix keeps an
            // override of OnCmdMsg from sending it elsewhere.
            if (pWnd->CWnd::OnCmdMsg(0, MAKELONG(0xFFFF, WM_COMMAND + WM_REFLECT_BASE), &state, nullptr))
                continue;
        }
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        BOOL disable = bDisableIfNoHndler;
        if (disable) {
            // Disabling for lack of a handler is meant for buttons. An edit box or a list stays
            // usable.
            if ((::SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0)
                disable = FALSE;
            else {
                // Check boxes, radio buttons and group boxes keep working without handlers.
                const UINT kind = static_cast<UINT>(::GetWindowLongPtr(child, GWL_STYLE) & 0x0F);
                // A style of 0x50010003 masked with 0x0F gives 3, an auto check box, which stays
                // enabled. A plain push button gives 0 and keeps the disable flag.
                if (kind == kBsAutoCheckBox || kind == kBsAuto3State || kind == kBsGroupBox || kind == kBsAutoRadioButton)
                    disable = FALSE;
            }
        }
        state.DoUpdate(pTarget, disable);
        // An update handler may have destroyed the child, and its next sibling could then no
        // longer be found.
        if (!::IsWindow(child))
            break;
    }
}

// ---------------------------------------------------------------- modal loop
int CWnd::RunModalLoop(DWORD dwFlags)
{
    // The loop alternates between two phases: idle work while the queue is empty, then pumping
    // until the queue is empty again. It ends when EndModalLoop clears the flag or when the window
    // is gone. The object itself must outlive the loop, since its members are still read at the
    // end.
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // Showing the window late applies just to one that is still hidden. It then appears once the
    // queue has run dry for the first time, when its initial messages are done.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    const HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    MSG msg;
    // A copy of the handle, because m_hWnd becomes null when the window is destroyed, while the
    // tests below still need something to ask about.
    const HWND self = m_hWnd;
    for (;;) {
        // PM_NOREMOVE leaves a waiting message in the queue for AfxPumpMessage to fetch.
        while (bIdle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // The parent is told once per idle period, when the count is 0, and not for each
            // further round of idle work.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0)
                ::SendMessage(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(self));
            // The count goes up with each round, and a nonzero answer asks for another one. An
            // answer of 0, or MLF_NOKICKIDLE, ends the idle phase until a message restarts it.
            if ((dwFlags & MLF_NOKICKIDLE) || !::SendMessage(self, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
            if (!::IsWindow(self) || !ContinueModal())
                goto ExitModal;
        }
        do {
            // Tested before pumping, because AfxPumpMessage waits for a message and could block on
            // behalf of a window that has already finished.
            if (!::IsWindow(self) || !ContinueModal())
                goto ExitModal;
            // A false result means that WM_QUIT was taken from the queue. It is posted again so
            // that the outer message loop ends as well, and -1 tells the caller that the dialog
            // was cut short.
            if (!AfxPumpMessage()) {
                ::PostQuitMessage(0);
                return -1;
            }
            if (bShowIdle && (msg.message == WM_SYSTIMER || msg.message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!::IsWindow(self) || !ContinueModal())
                goto ExitModal;
            if (CWinThread* thread = AfxGetThread()) {
                // Messages that do not count as idle messages leave bIdle alone, so they do not
                // set off a new round of idle work. Without a thread object to ask, the idle phase
                // restarts after each message.
                if (thread->IsIdleMessage(&thread->m_msgCur)) {
                    bIdle = TRUE;
                    lIdleCount = 0;
                }
            } else {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
ExitModal:
    // Both flags are cleared, so the object can run another modal loop later.
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// The result is stored before the flag is cleared, because RunModalLoop returns it as soon as it
// sees the flag gone. A second call replaces the result without posting again.
void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // The loop may be waiting for input. This empty message wakes it, so that it tests the
        // flag at once and not at the next key press or mouse move.
        PostMessage(WM_NULL);
    }
}

// ---------------------------------------------------------- window procedure
LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // A window without an attached object, before Attach or after Detach, gets the system default.
    // The handle is compared as well, so that an object does not act for a window other than its
    // own.
    if (pWnd == nullptr || pWnd->m_hWnd != hWnd)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    return pWnd->WindowProc(nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Straight to the object, bypassing any hooked procedure; the message
    // still counts as the one being handled.
    if (pWnd == nullptr || Find(hWnd) == nullptr)
        return 0;
    // Makes this message the current one for the length of the call. Default and the reflection
    // functions read the current message, and would otherwise repeat the one being handled
    // outside.
    CallFrame frame(hWnd, nMsg, wParam, lParam);
    return pWnd->WindowProc(nMsg, wParam, lParam);
}

// Builds the class name from the arguments, so equal arguments lead to the same name and the class
// is registered once. Later calls find the name in the map and return it.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // Allocated once and not freed, so the returned name pointers stay valid until the process
    // ends. Entries of a std::map do not move when others are added.
    static std::map<CString, CString>* names = new std::map<CString, CString>;
    CString name;
    // Style 3 in an instance at 0x400000 gives "Afx:400000:3". If at least one of the three
    // handles is set, all three are added, so a cursor of 0x10003 alone gives
    // "Afx:400000:3:10003:0:0".
    if (hCursor == nullptr && hbrBackground == nullptr && hIcon == nullptr)
        name.Format(L"Afx:%x:%x", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(AfxGetInstanceHandle())), nClassStyle);
    else
        name.Format(L"Afx:%x:%x:%llx:%llx:%llx", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(AfxGetInstanceHandle())),
            nClassStyle, static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hCursor)),
            static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hbrBackground)),
            static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hIcon)));
    auto it = names->find(name);
    if (it != names->end())
        return it->second.GetString();
    WNDCLASS wc{};
    wc.style = nClassStyle;
    // The class itself brings no behaviour. That comes from the object, once AfxWndProc has been
    // set for the window.
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name.GetString();
    ::RegisterClass(&wc);
    auto [pos, inserted] = names->emplace(name, name);
    return pos->second.GetString();
}

// ------------------------------------------------------------------ CScrollBar
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Comes before the creation, which needs the WC_SCROLLBAR class to be available.
    qel::gui::EnsureCommonControls();
    return CWnd::Create(WC_SCROLLBAR, nullptr, dwStyle, rect, pParentWnd, nID);
}
// SB_CTL says that the handle is the scroll bar itself and not a window with bars of its own. The
// other functions of this class use it for the same reason.
int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos); }
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) { ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw); }
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    // Set here, so callers need to fill in just fMask and the fields that it names.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
    return TRUE;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // The mask comes from the argument, not from the caller's structure.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}
// The same sum as CWnd::GetScrollLimit, for the control itself: a maximum of 50 with a page of 11
// gives 40.
int CScrollBar::GetScrollLimit()
{
    int nMin = 0, nMax = 0;
    GetScrollRange(&nMin, &nMax);
    SCROLLINFO info{};
    if (GetScrollInfo(&info, SIF_PAGE))
        nMax -= std::max(static_cast<int>(info.nPage) - 1, 0);
    return nMax;
}
void CScrollBar::ShowScrollBar(BOOL bShow) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }
CScrollBar* CScrollBar::FromHandleScrollBar(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    return static_cast<CScrollBar*>(CWnd::FromHandle(hWnd));
}
