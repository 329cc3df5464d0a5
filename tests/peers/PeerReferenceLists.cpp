// The connect server's reference lists of the login's data load and the
// account list's end marker, from the market's reference data.
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"

namespace {

template <class R> void AnswerOf(R& reply, const CBaseMsg& request)
{
    reply.GetDestFromSource(&request);
    reply.Compressed = request.Compressed;
}

} // namespace

void CConnectPeer::FillAccountListEnd(CAcctRplyMsg& reply)
{
    reply.Flags = AcctListEndFlag;
    for (const CMarketAccount& acct : m_hub.Market().Data().Accounts) {
        auto* item = new CAcctGroupIdItem;
        item->Acct = acct.Acct.c_str();
        item->GroupId = acct.Group.c_str();
        item->BoGroupId = acct.BoGroup.c_str();
        reply.AcctGroupIdItems.Add(item);
    }
}

void CConnectPeer::HandleReferenceList(CPeerLink& link, CBaseMsg& msg)
{
    const CMarketData& data = m_hub.Market().Data();
    switch (msg.MsgType) {
    case MsgTypes::PropDestListRqstMsg: {
        if (AnswerFirmDests(link, msg))
            return;
        CPropDestListRplyMsg reply;
        AnswerOf(reply, msg);
        reply.Station = static_cast<const CPropDestListRqstMsg&>(msg).Station;
        // The firm's own destinations: each of the market's, once per
        // instrument it takes, routed to its exchange (else to itself), in
        // dollars.
        for (const CMarketDest& dest : data.Dests) {
            for (char instrument : dest.Instruments) {
                auto* item = new CPropDestItem;
                item->Dest = dest.Name.c_str();
                item->Description = (dest.Description.empty() ? dest.Name : dest.Description).c_str();
                item->RealDest = (dest.Real.empty() ? dest.Name : dest.Real).c_str();
                item->Instrument = instrument;
                item->Type = dest.Type;
                item->Currency = "USD";
                reply.PropDestItems.Add(item);
            }
        }
        // The firm's retired name of its ARCA route, kept for equities and
        // options in the list a window asks for (the account sheet's and
        // the trader sheet's routing pages); the login's list leaves it
        // out, so the order windows never offer it.
        if (msg.SourceThreadId != 0)
            for (char instrument : {'E', 'O'}) {
                auto* arca = new CPropDestItem;
                arca->Dest = "ARCA=";
                arca->Description = "ARCA=";
                arca->RealDest = "ARCA";
                arca->Instrument = instrument;
                arca->Currency = "USD";
                reply.PropDestItems.Add(arca);
            }
        Reply(link, reply);
        return;
    }
    case MsgTypes::RoutingRqstMsg: {
        // The account's routes, to the window that asked.
        const auto& request = static_cast<const CRoutingRqstMsg&>(msg);
        CRoutingRplyMsg reply;
        AnswerOf(reply, msg);
        m_hub.Market().FillRouting(std::string(request.Acct.GetString()), reply);
        Reply(link, reply);
        return;
    }
    case MsgTypes::MarginTierRqstMsg: {
        // Every margin account: 50% from a price of 5 up, 100% below.
        CMarginTierRplyMsg reply;
        AnswerOf(reply, msg);
        reply.Station = static_cast<const CMarginTierRqstMsg&>(msg).Station;
        for (const CMarketAccount& acct : data.Accounts) {
            if (!acct.Margin)
                continue;
            for (char side : {'B', 'S'}) {
                for (double floor : {5.0, 0.0}) {
                    auto* tier = new CMarginTierItem;
                    tier->Instrument = 'E';
                    tier->Acct = acct.Acct.c_str();
                    tier->Side = side;
                    tier->FloorPrice = floor;
                    tier->Type1 = '%';
                    tier->Value1 = floor > 0 ? 50 : 100;
                    reply.MarginTierItems.Add(tier);
                }
            }
        }
        Reply(link, reply);
        return;
    }
    case MsgTypes::VopNewsListRqstMsg: {
        CVopNewsListRplyMsg reply;
        AnswerOf(reply, msg);
        reply.Station = static_cast<const CVopNewsListRqstMsg&>(msg).Station;
        for (const CMarketNewsletter& newsletter : m_hub.Market().Newsletters()) {
            auto* item = new CVopNewsItem;
            item->NewsName = newsletter.Name.c_str();
            for (const CMarketParticipation& sub : newsletter.Subs) {
                auto* part = new CVopPartItem;
                part->Acct = sub.Acct.c_str();
                part->Qty = sub.Qty;
                part->Dollar = sub.Dollar;
                part->OptQty = sub.OptQty;
                part->OptDollar = sub.OptDollar;
                item->AddVopPartItem(part);
            }
            reply.AddVopNewsItem(item);
        }
        Reply(link, reply);
        return;
    }
    case MsgTypes::InterestRateRqstMsg: {
        if (AnswerFirmRates(link, msg))
            return;
        CInterestRateRplyMsg reply;
        AnswerOf(reply, msg);
        const char* months[] = {"202601", "202607"};
        const double rates[] = {0.0425, 0.0400};
        for (int i = 0; i < 2; ++i) {
            auto* item = new CInterestRateItem;
            item->Date = months[i];
            item->Rate = rates[i];
            reply.InterestRateItems.Add(item);
        }
        Reply(link, reply);
        return;
    }
    default:
        HandleFirmTable(link, msg);
        return;
    }
}

void CConnectPeer::AfterListReply(CPeerLink&, int type, char instrument, int recordId)
{
    const Script script = PeekScript();
    if (script.afterList)
        script.afterList(type, instrument, recordId);
}
