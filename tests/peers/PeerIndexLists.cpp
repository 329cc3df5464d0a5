// The quote servers' market index lists: each exchange's request (91, 165,
// 179, 188, 191) is answered with its list (92, 166, 180, 189, 192), which
// the simulated market keeps empty (no halts or imbalances).
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/ExchAlertMsgs.h"

namespace {

struct IndexList {
    int request;
    int reply;
    const char* text;
};

constexpr IndexList IndexLists[] = {
    {MsgTypes::MdxListRqst2Msg, MsgTypes::MdxListRply2Msg, "NYSE"},
    {MsgTypes::NasdaqMdxListRqstMsg, MsgTypes::NasdaqMdxListRplyMsg, "NSDQ"},
    {MsgTypes::BovespaMdxListRqstMsg, MsgTypes::BovespaMdxListRplyMsg, "BOVESPA"},
    {MsgTypes::TmxMdxListRqstMsg, MsgTypes::TmxMdxListRplyMsg, "TSX"},
    {MsgTypes::ArcaMdxListRqstMsg, MsgTypes::ArcaMdxListRplyMsg, "ARCA"},
};

} // namespace

void CQuotePeer::HandleMdxListRqst(CPeerLink& link, const CBaseMsg& request)
{
    for (const IndexList& list : IndexLists) {
        if (list.request != request.MsgType)
            continue;
        CMdxListRply2Msg reply;
        reply.MsgType = list.reply;
        reply.GetDestFromSource(&request);
        reply.Object = request.Object;
        reply.Text = list.text;
        // A packed body: its record is the list's text alone.
        CStringA bytes;
        if (reply.QelEncode(bytes))
            Send(link, reply.MsgType, [&reply] { return CStringA("Text=") + reply.Text; }, bytes, false);
        return;
    }
}
