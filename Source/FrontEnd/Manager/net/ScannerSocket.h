// CScannerSocket: a bare asynchronous client socket that reads text blocks
// into a fixed buffer of 1024 bytes (at most 1023 bytes a read and a zero
// byte behind them, each read over the last). No framing and no owner: a
// failed or empty read, or the peer's close, simply closes it.
#pragma once

#include "Platform/Core/AsyncSocket.h"

class CScannerSocket : public CAsyncSocket {
public:
    static constexpr int BufferSize = 1024;

    CScannerSocket() = default;
    ~CScannerSocket() override = default;

    void OnReceive(int errorCode) override;
    void OnClose(int errorCode) override;

    const char* GetText() const { return m_buffer; }

private:
    char m_buffer[BufferSize] = {};
};
