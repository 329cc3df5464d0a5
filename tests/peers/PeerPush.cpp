// Frames pushed by a test as the server's own updates.
#include "peers/PeerServers.h"

// The hook goes in through Edit and AfterListReply calls it on a copy of the script.
void CPeerServer::SetAfterListReply(std::function<void(int, char, int)> hook)
{
    Edit([&](Script& s) { s.afterList = std::move(hook); });
}

void CPeerServer::PushFrame(std::string bytes)
{
    m_hub.Post([this, bytes = std::move(bytes)] { LoopPushFrame(bytes); });
}

void CPeerServerBase::LoopPushFrame(const std::string& bytes)
{
    // Going straight to ReplyBytes leaves no sent record; silence and delay still apply.
    for (CPeerLink* link : OpenLinks())
        if (link->LoggedIn)
            ReplyBytes(*link, CStringA(bytes.data(), static_cast<int>(bytes.size())));
}
