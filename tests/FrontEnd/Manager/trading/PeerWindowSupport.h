// What the windows' tests against the peers share: the demo login, the
// cache's destination records, the quote requests, registrations and orders
// the peers saw, and a picture's path next to the test program. No window
// family's header: each family's fixture adds its own window.
#pragma once

#include "../core/app/session/PeerLogin.h"
#include "WindowTestSupport.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/MarketData.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace trading_test {

// The cache's record of a stock destination, made when missing.
inline CPropDestItemEx& DestRecord(CGlobal& global, const char* dest, const char* realDest)
{
    for (POSITION pos = global.Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        CPropDestItemEx* record = global.Cache.m_listPropDest.GetNext(pos);
        if (record != nullptr && record->Dest == dest && record->Instrument == 'E')
            return *record;
    }
    auto* record = new CPropDestItemEx;
    record->Dest = dest;
    record->RealDest = realDest;
    record->Instrument = 'E';
    global.Cache.m_listPropDest.AddTail(record);
    return *record;
}

// The quote servers' requests as "sym reg snap", in arrival order; with a
// window's token, only the requests sent for that window.
inline std::vector<std::string> QuoteRequestsOf(const CQelPeers& peers, int token = 0)
{
    std::vector<std::string> seen;
    for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"}) {
        CPeerServer* server = peers.QuoteServer(region);
        if (server == nullptr)
            continue;
        for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg)) {
            if (token != 0 && f.Field("SourceThreadId") != std::to_string(token))
                continue;
            // The main window's own requests for the demo option
            // positions' quotes come whenever the cache recalculates,
            // alone or with other symbols: they are left out.
            static const std::vector<std::string> demoSeries = [] {
                std::vector<std::string> series;
                for (const CMarketOpening& opening : CMarketData::Demo(std::time(nullptr)).Openings)
                    if (opening.Sym.find_first_of("0123456789") != std::string::npos)
                        series.push_back(opening.Sym);
                return series;
            }();
            const auto isDemoSeries = [&](const std::string& sym) {
                for (const std::string& series : demoSeries)
                    if (sym.rfind(series, 0) == 0)
                        return true;
                return false;
            };
            std::string syms;
            std::stringstream all(f.Field("Syms"));
            for (std::string sym; std::getline(all, sym, ',');)
                if (!isDemoSeries(sym))
                    syms += (syms.empty() ? "" : ",") + sym;
            if (syms.empty())
                continue;
            seen.push_back(syms + " " + f.Field("Registering") + " " + f.Field("SnapQuote")
                           + (f.Field("FundamentalData") == "1" ? " fundamental" : ""));
        }
    }
    return seen;
}
inline std::set<std::pair<std::string, int>> RegistrationsOf(const CGlobal& global, const CBaseFrame& frame)
{
    std::set<std::pair<std::string, int>> held;
    for (const CRegEntry* entry : global.RegTable->RegistrationsOf(frame.GetFrameId()))
        held.insert({std::string(CStringA(entry->Key).GetString()), entry->Type});
    return held;
}

// A picture's path next to the test program.
inline std::string PngNextToTests(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// The orders the connect peers received, in arrival order.
inline std::vector<CPeerFrame> ReceivedOrders(const CQelPeers& peers)
{
    std::vector<CPeerFrame> orders;
    for (int i = 0; i < peers.ConnectCount(); ++i)
        for (const CPeerFrame& f : peers.ConnectServer(i)->FramesOfType(MsgTypes::OrderMsg))
            if (!f.Sent)
                orders.push_back(f);
    return orders;
}

} // namespace trading_test

namespace trading_test {

// The orders the connect servers received from index `from` on (Peers'
// ReceivedOrders) that a command has just sent, read up to a marker order
// ("MARK", numbered `seqNo`) sent after them on the same connection: it
// arrives last, so every order before it is in. The marker goes straight to
// the socket, past the per-second budget, so it waits until no order action
// waits for a later second. Empty, with a failure, when the marker does not
// come.
inline std::vector<CPeerFrame> OrdersUpToMarker(CGlobal& global, const CQelPeers& peers, std::size_t from, int seqNo)
{
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return QueuedOrderActionCount(global) == 0; }, 30000))
        << QueuedOrderActionCount(global) << " order actions still wait for their second";
    COrderMsg marker;
    marker.AddReason(MsgReasons::Create);
    marker.Acct = "DEMO-A2";
    marker.Sym = "MARK";
    marker.Side = 'B';
    marker.Qty = 1;
    marker.PriceType = PriceTypes::Mkt;
    marker.Tif = 'D';
    marker.Dest = "NSDQ";
    marker.SeqNo = seqNo;
    EXPECT_TRUE(global.SendToServer(&marker));
    const bool arrived = qel::gui::PumpUntil(
        [&] {
            const auto orders = peers.ReceivedOrders();
            return orders.size() > from && orders.back().Field("Sym") == "MARK";
        },
        20000);
    EXPECT_TRUE(arrived) << "the marker order did not arrive";
    if (!arrived)
        return {};
    std::vector<CPeerFrame> orders = peers.ReceivedOrders();
    return std::vector<CPeerFrame>(orders.begin() + static_cast<std::ptrdiff_t>(from), orders.end() - 1);
}

} // namespace trading_test
