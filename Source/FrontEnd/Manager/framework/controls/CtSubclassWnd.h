// CCtSubclassWnd: a hook on another window's messages, whether or not a
// CWnd owns that window. Hooking swaps the window's procedure for the hook
// procedure (SetWindowLongPtr); several hooks on one window form a chain,
// newest first, each passing messages on to the next and the last to the
// window's own procedure.
//
// CCtSubclassWndMap finds a window's chain: one process-wide map from the
// window to its first hook, in which a window is exactly while it has a
// hook. Every hook comes off when the window gets WM_NCDESTROY, before the
// window's own procedure sees it, so a destroyed window leaves neither a
// dangling procedure nor an entry behind.
//
// Hooks and the map belong to the user-interface thread.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/Object.h"
#include "Platform/Gui/WinUser.h"

class CWnd;

class CCtSubclassWnd : public CObject {
    DECLARE_DYNAMIC(CCtSubclassWnd)
public:
    CCtSubclassWnd() = default;
    ~CCtSubclassWnd() override;
    CCtSubclassWnd(const CCtSubclassWnd&) = delete;
    CCtSubclassWnd& operator=(const CCtSubclassWnd&) = delete;

    // Hooks this object on the window; null unhooks it (nothing happens when
    // it is not hooked). Always TRUE.
    BOOL HookWindow(HWND hWnd);
    BOOL HookWindow(CWnd* pWnd);
    BOOL IsHooked() const { return m_hWnd != nullptr; }

    // Passes the message on: to the next hook, the last one to the
    // window's procedure. Derived hooks override it and call it for what
    // they do not take.
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // Passes on the message being handled.
    LRESULT Default();

    HWND m_hWnd = nullptr;
    WNDPROC m_pOldWndProc = nullptr;
    CCtSubclassWnd* m_pNext = nullptr;

private:
    friend class CCtSubclassWndMap;
    static LRESULT CALLBACK HookWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};

class CCtSubclassWndMap : public CMapPtrToPtr {
public:
    CCtSubclassWndMap() : CMapPtrToPtr(10) {}
    ~CCtSubclassWndMap();

    CCtSubclassWnd* Lookup(HWND hwnd) const;
    void Add(HWND hwnd, CCtSubclassWnd* hook);
    void Remove(CCtSubclassWnd* hook);
    // Unhooks every hook of the window, first to last.
    void RemoveAll(HWND hwnd);
    void SetAt(HWND hwnd, CCtSubclassWnd* hook);
};

CCtSubclassWndMap& GetHookMap();
