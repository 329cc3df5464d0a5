// CListenSocket: the listening end of the local hub. Every incoming
// connection is sent (synchronously) to the owner window as WM_APP+5, an
// accept error as WM_APP+6 (wParam the listen socket, lParam 0); the owner
// accepts inside its handler. A socket accepted through Accept has its read,
// write and close events selected at once, so that nothing the client writes
// before the owner's own set-up is missed.
#pragma once

#include "Platform/Core/AsyncSocket.h"
#include "Platform/Core/WinTypes.h"

class CListenSocket : public CAsyncSocket {
public:
    explicit CListenSocket(HWND owner);
    // The class library's form: the owner is a window object.
    template <class Wnd, class = decltype(static_cast<Wnd*>(nullptr)->GetSafeHwnd())>
    explicit CListenSocket(Wnd* owner) : CListenSocket(owner ? static_cast<HWND>(owner->GetSafeHwnd()) : HWND{})
    {
    }
    ~CListenSocket() override = default;

    BOOL Accept(CAsyncSocket& connected, sockaddr* address = nullptr, int* addressLength = nullptr) override;
    void OnAccept(int errorCode) override;

    HWND OwnerWnd = nullptr;
    bool SelectOnAccept = true;
};
