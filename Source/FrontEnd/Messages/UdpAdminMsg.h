// An administration command (status, shutdown) for the processes it names by
// process type, by process identifier, or both.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

#include <vector>

class CUdpAdminMsg : public CBaseMsg {
public:
    CUdpAdminMsg() : CBaseMsg(MsgTypes::UdpAdminMsg) { ResetFields(Fields(), *this); }
    explicit CUdpAdminMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        ResetFields(Fields(), *this);
    }
    CUdpAdminMsg(const CUdpAdminMsg&) = delete;
    CUdpAdminMsg& operator=(const CUdpAdminMsg&) = delete;
    ~CUdpAdminMsg() override = default;

    static const CFieldTable& Fields();
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    UdpAdminCmds UdpAdminCmd = UdpAdminCmds::Unknown;
    std::vector<ProcessTypes> ProcessTypeList;
    std::vector<CStringA> PidList; // the Pid of each process addressed
};
