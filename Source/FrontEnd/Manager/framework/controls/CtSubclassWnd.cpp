/*
 * Routes a hooked window's messages through a linked chain of hook objects. HookWndProc finds the
 * chain's head in the map and calls its virtual WindowProc; each hook hands on through m_pNext,
 * and the last calls the saved procedure. All hooks of one window carry the same m_pOldWndProc, so
 * whichever ends up last can make that call. Hooks join and leave through HookWindow, which keeps
 * the map, the links and m_hWnd in step; the map's Add and Remove do not touch m_hWnd.
 */
#include "FrontEnd/Manager/framework/controls/CtSubclassWnd.h"

#include "Platform/Gui/Wnd.h"

IMPLEMENT_DYNAMIC(CCtSubclassWnd, CObject)

CCtSubclassWndMap& GetHookMap()
{
    static CCtSubclassWndMap map;
    return map;
}

CCtSubclassWndMap::~CCtSubclassWndMap()
{
    // Hooks still on windows at exit lose their window, so that none of them
    // reaches the map after it is gone.
    POSITION pos = GetStartPosition();
    while (pos != nullptr) {
        void* key = nullptr;
        void* value = nullptr;
        GetNextAssoc(pos, key, value);
        for (auto* hook = static_cast<CCtSubclassWnd*>(value); hook != nullptr; hook = hook->m_pNext)
            hook->m_hWnd = nullptr;
    }
}

CCtSubclassWnd* CCtSubclassWndMap::Lookup(HWND hwnd) const
{
    void* value = nullptr;
    if (!CMapPtrToPtr::Lookup(static_cast<void*>(hwnd), value))
        return nullptr;
    return static_cast<CCtSubclassWnd*>(value);
}

void CCtSubclassWndMap::SetAt(HWND hwnd, CCtSubclassWnd* hook) { CMapPtrToPtr::SetAt(static_cast<void*>(hwnd), hook); }

void CCtSubclassWndMap::Add(HWND hwnd, CCtSubclassWnd* hook)
{
    hook->m_pNext = Lookup(hwnd);
    SetAt(hwnd, hook);
    // Only the first hook swaps the procedure. Hooking B where A already sits gives B -> A, and B
    // copies A's saved procedure; a second swap would save HookWndProc itself as the old one and
    // the last hook would call back into the chain without end.
    if (hook->m_pNext != nullptr) {
        hook->m_pOldWndProc = hook->m_pNext->m_pOldWndProc;
    } else {
        hook->m_pOldWndProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CCtSubclassWnd::HookWndProc)));
    }
}

void CCtSubclassWndMap::Remove(CCtSubclassWnd* hook)
{
    const HWND hwnd = hook->m_hWnd;
    CCtSubclassWnd* first = Lookup(hwnd);
    if (first == hook) {
        // The window gets its own procedure back only when its last hook leaves; until then the
        // next hook becomes the head.
        if (hook->m_pNext != nullptr) {
            SetAt(hwnd, hook->m_pNext);
        } else {
            RemoveKey(static_cast<void*>(hwnd));
            SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook->m_pOldWndProc));
        }
    } else {
        // A hook further down is unlinked from its predecessor and the map entry stays: taking B
        // out of C -> B -> A leaves C -> A.
        for (CCtSubclassWnd* at = first; at != nullptr; at = at->m_pNext) {
            if (at->m_pNext == hook) {
                at->m_pNext = hook->m_pNext;
                break;
            }
        }
    }
}

void CCtSubclassWndMap::RemoveAll(HWND hwnd)
{
    // Ends because each call takes the current head out of the map, and the last one removes the
    // key.
    while (CCtSubclassWnd* first = Lookup(hwnd))
        first->HookWindow(static_cast<HWND>(nullptr));
}

CCtSubclassWnd::~CCtSubclassWnd()
{
    // A destroyed hook left in the chain would be called at the window's next message.
    if (m_hWnd != nullptr)
        HookWindow(static_cast<HWND>(nullptr));
}

BOOL CCtSubclassWnd::HookWindow(HWND hWnd)
{
    if (hWnd != nullptr) {
        if (m_hWnd != nullptr)
            HookWindow(static_cast<HWND>(nullptr)); // one window at a time
        GetHookMap().Add(hWnd, this);
        m_hWnd = hWnd;
    } else if (m_hWnd != nullptr) {
        // Remove reads m_hWnd, m_pNext and m_pOldWndProc, so they are cleared only afterwards.
        GetHookMap().Remove(this);
        m_pOldWndProc = nullptr;
        m_pNext = nullptr;
        m_hWnd = nullptr;
    }
    return TRUE;
}

BOOL CCtSubclassWnd::HookWindow(CWnd* pWnd) { return HookWindow(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr); }

LRESULT CCtSubclassWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (m_pNext != nullptr)
        return m_pNext->WindowProc(msg, wp, lp);
    // The saved value may be a handle rather than a plain address, so it must go through
    // CallWindowProc.
    return CallWindowProc(m_pOldWndProc, m_hWnd, msg, wp, lp);
}

LRESULT CCtSubclassWnd::Default()
{
    // The platform keeps the record of the message each window procedure
    // is handling, for windows with and without a CWnd alike.
    const MSG* current = CWnd::GetCurrentMessage();
    if (current == nullptr)
        return 0;
    // The qualified call skips a derived override, so an override can call Default without
    // recursing. The message goes on with its recorded parameters, not with values the override
    // has changed locally.
    return CCtSubclassWnd::WindowProc(current->message, current->wParam, current->lParam);
}

LRESULT CALLBACK CCtSubclassWnd::HookWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    CCtSubclassWndMap& map = GetHookMap();
    CCtSubclassWnd* first = map.Lookup(hwnd);
    if (first == nullptr)
        return DefWindowProc(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // Copied first, because RemoveAll clears it in each hook. The hooks themselves never see
        // WM_NCDESTROY.
        const WNDPROC old = first->m_pOldWndProc;
        map.RemoveAll(hwnd);
        return CallWindowProc(old, hwnd, msg, wp, lp);
    }
    return first->WindowProc(msg, wp, lp);
}
