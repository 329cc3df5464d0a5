// Close-orders message: asks for the orders of one destination to be
// closed, for a list of giveups, on behalf of the process named by the
// Origin fields.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <vector>

class CCloseOrdersMsg : public CTableMsg<CCloseOrdersMsg, MsgTypes::CloseOrdersMsg, CBodyOptions{.areaReserve = 256}> {
public:
    // A frame with more giveups than this is refused rather than allocated.
    static constexpr int MaxGiveups = 1000;

    CCloseOrdersMsg() { Clear(); }
    explicit CCloseOrdersMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CCloseOrdersMsg(const CCloseOrdersMsg&) = delete;
    CCloseOrdersMsg& operator=(const CCloseOrdersMsg&) = delete;

    static const CFieldTable& Fields();
    void Clear()
    {
        CTableMsg::Clear();
        m_cursor = 0;
    }

    void AddGiveup(const char* giveup) { Giveups.emplace_back(giveup ? giveup : ""); }
    // Copies; an empty string when the list is empty or walked to its end.
    CStringA GetFirstGiveup() const
    {
        m_cursor = 0;
        return GetNextGiveup();
    }
    CStringA GetNextGiveup() const { return m_cursor < Giveups.size() ? Giveups[m_cursor++] : CStringA(); }
    int GetGiveupCount() const { return static_cast<int>(Giveups.size()); }

    CStringA Dest;
    std::vector<CStringA> Giveups; // one 69 field each; empty ones do not travel
    bool Gtc = false;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;

private:
    mutable std::size_t m_cursor = 0;
};
