// An administration command (status, shutdown) for the processes it names by
// process type, by process identifier, or both.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <vector>

class CUdpAdminMsg : public CTableMsg<CUdpAdminMsg, MsgTypes::UdpAdminMsg> {
public:
    CUdpAdminMsg() { Clear(); }
    explicit CUdpAdminMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CUdpAdminMsg(const CUdpAdminMsg&) = delete;
    CUdpAdminMsg& operator=(const CUdpAdminMsg&) = delete;

    static const CFieldTable& Fields();

    UdpAdminCmds UdpAdminCmd = UdpAdminCmds::Unknown;
    std::vector<ProcessTypes> ProcessTypeList;
    std::vector<CStringA> PidList; // the Pid of each process addressed
};
