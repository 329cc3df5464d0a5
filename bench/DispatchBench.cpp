// Frames per second through the message factory and the dispatchers to one
// registered window, beside decoding the same frames in the same run: level
// 1 quotes (text and binary), an order update and a 250-item order list.
// Each row runs with no country code and no offset, and again with both set;
// the table after the runs prints each dispatch time over its decode time
// (the aim: within 1.3x without the settings, 2x with them).
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/WinApp.h"
#include "QuoteFill.h"
#include "ReceiveFrame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

void FillOrder(COrderUpdateItem& o, int i)
{
    o.Sym = "RY";
    o.Underlying = "RY";
    o.Maturity = "20241220";
    o.Acct = "DEMO-A1";
    o.Side = 'B';
    o.Qty = 100 + i;
    o.LmtPrice = 131.25;
    o.UpdateTime = "093105";
    o.OrderTime = "20241219093100";
    o.OrderRcvdTime = "20241219093100";
}

std::string OrderUpdate()
{
    COrderUpdateMsg m;
    m.Object = "DEMO-A1";
    m.Sym = "RY";
    m.Underlying = "RY";
    m.Maturity = "20241220";
    m.UpdateTime = "093105";
    m.OrderTime = "20241219093100";
    m.OrderRcvdTime = "20241219093100";
    m.Qty = 100;
    m.LmtPrice = 131.25;
    CStringA wire;
    m.QelEncode(wire);
    return wire.GetString();
}

std::string OrderList()
{
    COrderListRplyMsg m;
    m.Object = "DEMO-A1";
    for (int i = 0; i < 250; ++i) {
        auto* item = new COrderUpdateItem;
        FillOrder(*item, i);
        m.OrderUpdateList.Add(item);
    }
    CStringA wire;
    m.QelEncode(wire);
    return wire.GetString();
}

// The program's global object with one window registered for the frames'
// objects, a connect server and a quote server connection.
struct Program {
    Program()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        Global->StationCfg.QuoteEntitlement0 = 0xFFFFFFFF; // the quotes' feed 3
        Global->RegTable->SetUpdateHandler([this](RegWindowId, CBaseMsg*, LPARAM) { ++Delivered; });
        // The user-form key too: with the country code set, MSFT@N shows as
        // MSFT.US@N.
        for (const wchar_t* key : {L"MSFT@N", L"MSFT.US@N", L"DEMO-A1"}) {
            for (int type : {MsgTypes::QuoteMsg, MsgTypes::OrderUpdateMsg, MsgTypes::OrderListRplyMsg})
                Global->RegTable->AddDest(key, type, 1);
        }
        Global->ServerSocket = new CDataSocket(HWND{});
        // The equity orders are loaded: updates go into the cache and on.
        Global->Cache.OrderListState('E')[1] = true;
        Worker = new CSocketThread(HWND{}, Global->InboundQueue);
        Global->SocketThreads.AddTail(Worker);
    }
    void Forms(bool on)
    {
        Global->Settings.CountryCode = on ? _T("CA") : _T("");
        Global->TimeZoneOffset = on ? 3600 : 0;
    }
    std::unique_ptr<CGlobal> Global;
    CSocketThread* Worker = nullptr;
    long long Delivered = 0;
};

Program& TheProgram()
{
    static Program program;
    return program;
}

enum Kind { TextQuote, BinaryQuote, Update, List };

const std::string& Wire(Kind kind)
{
    static const std::string wires[] = {QuoteText(), QuoteBinary(), OrderUpdate(), OrderList()};
    return wires[kind];
}

void Dispatch(benchmark::State& state, Kind kind)
{
    Program& program = TheProgram();
    program.Forms(state.range(0) != 0);
    const std::string& wire = Wire(kind);
    const bool quote = kind == TextQuote || kind == BinaryQuote;
    const long long before = program.Delivered;
    for (auto _ : state) {
        auto frame = Receive(wire);
        if (quote)
            program.Global->MsgHandler->HandleQuoteMsg(frame.get(), program.Worker);
        else
            program.Global->MsgHandler->HandleMsg(frame.get(), program.Global->ServerSocket);
    }
    // An order list goes into the data cache, not to the windows.
    if (kind != List && program.Delivered - before != static_cast<long long>(state.iterations()))
        state.SkipWithError("not every frame reached the window");
    state.SetItemsProcessed(state.iterations());
    program.Forms(false);
}

template <class Msg> void Decode(benchmark::State& state, Kind kind)
{
    TheProgram();
    const std::string& wire = Wire(kind);
    for (auto _ : state) {
        auto frame = Receive(wire);
        Msg msg(frame.get());
        benchmark::DoNotOptimize(msg.QelDecode());
    }
    state.SetItemsProcessed(state.iterations());
}

void DispatchQuoteText(benchmark::State& s) { Dispatch(s, TextQuote); }
void DispatchQuoteBinary(benchmark::State& s) { Dispatch(s, BinaryQuote); }
void DispatchOrderUpdate(benchmark::State& s) { Dispatch(s, Update); }
void DispatchOrderList(benchmark::State& s) { Dispatch(s, List); }
void DecodeQuoteText(benchmark::State& s) { Decode<CQuoteMsg>(s, TextQuote); }
void DecodeQuoteBinary(benchmark::State& s) { Decode<CQuoteMsg>(s, BinaryQuote); }
void DecodeOrderUpdate(benchmark::State& s) { Decode<COrderUpdateMsg>(s, Update); }
void DecodeOrderList(benchmark::State& s) { Decode<COrderListRplyMsg>(s, List); }

BENCHMARK(DecodeQuoteText);
BENCHMARK(DispatchQuoteText)->Arg(0)->Arg(1);
BENCHMARK(DecodeQuoteBinary);
BENCHMARK(DispatchQuoteBinary)->Arg(0)->Arg(1);
BENCHMARK(DecodeOrderUpdate);
BENCHMARK(DispatchOrderUpdate)->Arg(0)->Arg(1);
BENCHMARK(DecodeOrderList);
BENCHMARK(DispatchOrderList)->Arg(0)->Arg(1);


} // namespace

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"dispatch ns", "decode ns",
        "(ratio: factory and dispatch time over decoding the same frame)", false,
        {{"quote text", "DispatchQuoteText/0", "DecodeQuoteText", 1.3},
         {"quote text, CA and +1h", "DispatchQuoteText/1", "DecodeQuoteText", 2.0},
         {"quote binary", "DispatchQuoteBinary/0", "DecodeQuoteBinary", 1.3},
         {"quote binary, CA and +1h", "DispatchQuoteBinary/1", "DecodeQuoteBinary", 2.0},
         {"order update", "DispatchOrderUpdate/0", "DecodeOrderUpdate", 1.3},
         {"order update, CA and +1h", "DispatchOrderUpdate/1", "DecodeOrderUpdate", 2.0},
         {"250-item order list", "DispatchOrderList/0", "DecodeOrderList", 1.3},
         {"250-item order list, CA and +1h", "DispatchOrderList/1", "DecodeOrderList", 2.0}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
