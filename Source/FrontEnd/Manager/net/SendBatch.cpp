#include "FrontEnd/Manager/net/SendBatch.h"

#include "FrontEnd/Manager/net/DataSocket.h"

#include <algorithm>
#include <vector>

namespace {

struct ThreadBatch {
    int depth = 0;
    std::vector<CDataSocket*> held;
};

ThreadBatch& Batch()
{
    thread_local ThreadBatch batch;
    return batch;
}

} // namespace

CSendBatch::CSendBatch()
{
    ++Batch().depth;
}

CSendBatch::~CSendBatch()
{
    ThreadBatch& batch = Batch();
    if (--batch.depth > 0)
        return;
    // A flush may run an owner's error handler, which may destroy other
    // held sockets (they then leave the list) or send more: take one socket
    // at a time, and with the batch closed, so further sends write at once.
    while (!batch.held.empty()) {
        CDataSocket* socket = batch.held.back();
        batch.held.pop_back();
        socket->FlushGathered();
    }
}

bool CSendBatch::IsOpen()
{
    return Batch().depth > 0;
}

void CSendBatch::Hold(CDataSocket* socket)
{
    Batch().held.push_back(socket);
}

void CSendBatch::Forget(CDataSocket* socket)
{
    std::vector<CDataSocket*>& held = Batch().held;
    held.erase(std::remove(held.begin(), held.end(), socket), held.end());
}
