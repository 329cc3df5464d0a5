// Requests a test holds back: kept unanswered until the test lets them go,
// then handled as they would have been when they came.
#include "peers/PeerServers.h"

void CPeerServer::HoldRequests(std::function<bool(const CPeerFrame&)> pick)
{
    Edit([&](Script& s) { s.hold = std::move(pick); });
}

void CPeerServer::ReleaseHeldRequests()
{
    Edit([](Script& s) { s.hold = nullptr; });
    m_hub.Post([this] { LoopReleaseHeld(); });
}

void CPeerServerBase::LoopReleaseHeld()
{
    std::vector<std::pair<int, std::unique_ptr<CBaseMsg>>> held = std::move(m_held);
    m_held.clear();
    for (auto& [linkId, msg] : held)
        if (CPeerLink* link = FindLink(linkId))
            Handle(*link, msg.get());
}
