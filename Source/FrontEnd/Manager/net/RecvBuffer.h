// The receive buffer of a message socket: small while the frames are, grown
// to what a frame really holds, and small again once the large frame has
// gone. Its memory comes straight from the system in whole pages, so that
// what a burst of large frames took goes back to the system afterwards
// (freed heap blocks of this size would stay with the process).
#pragma once

#include <cstddef>

class CRecvBuffer {
public:
    static constexpr int SmallSize = 16384;

    // `limit`: the most it may grow to, the zero byte behind the data included.
    explicit CRecvBuffer(int limit);
    CRecvBuffer(const CRecvBuffer&) = delete;
    CRecvBuffer& operator=(const CRecvBuffer&) = delete;
    ~CRecvBuffer();

    char* Data() { return m_data; }
    int Size() const { return static_cast<int>(m_size); }
    // Room for `length` bytes of data and a zero byte behind them, keeping
    // the first `held` bytes; false (and nothing changed) when that is past
    // the limit or no memory is left.
    bool Reserve(int length, int held);
    // Back to the small size once the `held` bytes fit into it.
    void Shrink(int held);

private:
    bool Resize(std::size_t size, int held);

    char* m_data = nullptr;
    std::size_t m_size = 0;
    int m_limit;
};
