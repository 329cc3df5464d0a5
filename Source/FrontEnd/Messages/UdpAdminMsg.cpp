/*
 * Maps the members of the administration message to their tags through one shared table, built on
 * first use.
 */
#include "FrontEnd/Messages/UdpAdminMsg.h"

const CFieldTable& CUdpAdminMsg::Fields()
{
    using M = CUdpAdminMsg;
    static const CFieldTable table = {
        FieldInt(MsgTags::UdpAdminCmd, &M::UdpAdminCmd).Always(),
        FieldIntList(MsgTags::ProcessType, &M::ProcessTypeList),
        FieldStringList(MsgTags::Pid, &M::PidList),
    };
    return table;
}
