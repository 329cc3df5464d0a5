/*
 * Turns accept notifications into messages to the owner window, whose handler calls back into
 * Accept to take the connection.
 */
#include "FrontEnd/Manager/net/ListenSocket.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "Platform/Core/WindowMessage.h"

CListenSocket::CListenSocket(HWND owner) : OwnerWnd(owner) {}

BOOL CListenSocket::Accept(CAsyncSocket& connected, sockaddr* address, int* addressLength)
{
    const BOOL accepted = CAsyncSocket::Accept(connected, address, addressLength);
    // With SelectOnAccept false, choosing the new socket's events is left to the caller.
    if (accepted && SelectOnAccept)
        connected.AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
    return accepted;
}

void CListenSocket::OnAccept(int errorCode)
{
    // The error code only picks the message; its value is not passed on.
    qel::SendWindowMessage(OwnerWnd, errorCode == 0 ? WM_SOCKET_ACCEPT : WM_SOCKET_ACCEPT_ERROR,
                           reinterpret_cast<WPARAM>(this), 0);
}
