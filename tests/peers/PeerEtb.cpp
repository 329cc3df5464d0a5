// The connect peer's easy-to-borrow answers: the request's "acct,sym"
// comes back as "acct,sym,ETB,TPP" from the market's etb lines, "N" for a
// symbol without one, addressed to the window that asked.
#include "peers/PeerMarket.h"
#include "peers/PeerServers.h"

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/ServiceMsgs.h"

#include <string>

void CConnectPeer::HandleEtbInfo(CPeerLink& link, const CGeneralMsg& request)
{
    const std::string value(request.Value.GetString());
    const std::size_t comma = value.find(',');
    const std::string symbol = comma == std::string::npos ? std::string() : value.substr(comma + 1);
    const auto& table = m_hub.Market().Data().Etb;
    const auto found = table.find(symbol);
    const CMarketEtb flags = found != table.end() ? found->second : CMarketEtb{};
    CGeneralMsg reply;
    reply.MsgType = MsgTypes::EtbInfoRplyMsg;
    reply.GetDestFromSource(&request);
    reply.Object = request.Object;
    reply.Value = (value + "," + flags.Etb + "," + flags.Tpp).c_str();
    Reply(link, reply);
}
