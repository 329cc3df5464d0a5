/*
 * Turns socket notifications into reads of zero-terminated text, and stops notifications before
 * closing the socket.
 */
#include "FrontEnd/Manager/net/ScannerSocket.h"

void CScannerSocket::OnReceive(int)
{
    const int r = Receive(m_buffer, BufferSize - 1);
    if (r <= 0) {
        AsyncSelect(0);
        Close();
        return;
    }
    m_buffer[r] = '\0';
}

void CScannerSocket::OnClose(int)
{
    AsyncSelect(0);
    Close();
}
