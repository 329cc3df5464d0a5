// A global object with test frames, satellites on socket pairs whose far
// ends the test reads, and quote connections whose sends it records.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A frame that records what the services call on it.
class TestFrame : public CBaseFrame {
public:
    // The log is borrowed and may be null, in which case Note does nothing; the fixture passes its
    // shared Calls list, so the notes of several frames interleave in call order.
    explicit TestFrame(int kind = 150, std::vector<std::string>* log = nullptr) : CBaseFrame(kind), Log(log) {}

    void Note(const std::string& what)
    {
        if (Log != nullptr)
            Log->push_back(what);
    }
    // Records the type of every reply, and the contents of chart and quote replies. The callback
    // runs last, so it finds this reply already recorded.
    void OnReplyMsg(CBaseMsg* reply) override
    {
        Replies.push_back(reply->MsgType);
        if (auto* chart = dynamic_cast<CChartRplyMsg*>(reply)) {
            ChartBars.emplace_back();
            // A bar is kept as its time and extra text joined by a dash, so a test can compare
            // plain strings.
            for (const auto& bar : chart->Items)
                ChartBars.back().push_back(std::string(bar->DateTime.GetString()) + "-" + bar->ExtraText.GetString());
            ChartSizes.push_back({chart->Granularity, chart->Interval});
        }
        if (auto* quotes = dynamic_cast<CQuoteRplyMsg*>(reply))
            QuoteItems += quotes->GetQuoteItemCount();
        if (OnReply)
            OnReply();
    }
    // Stores how many replies had arrived by then: a 1 means that the request followed the first
    // reply, which fixes the order of the two calls.
    void RequestQuotes(CQuoteRplyMsg*) override { FollowUps.push_back(static_cast<int>(Replies.size())); }
    void OnSymbolPicked(CDataSocket*, CBaseFrame*, const CString& symbol) override
    {
        Picked.push_back(CStringA(symbol).GetString());
    }
    void LinkSymbol(const CString& symbol, const CString&, int group, TCHAR, void*, WORD) override
    {
        Links.push_back(group);
    }
    void ClearFocusWindow() override
    {
        // The base class still does its work; the counter only observes it.
        CBaseFrame::ClearFocusWindow();
        ++FocusCleared;
    }
    void OnLogout() override
    {
        // The note comes before the callback, because the callback may destroy this frame.
        Note("logout");
        if (OnEvent)
            OnEvent();
    }
    void RefreshData() override { Note("refresh"); }
    void OnLoggedIn() override { Note("loggedin"); }
    void OnOrderListReply(CBaseMsg*) override { Note("orderlist"); }
    // The instrument character is added to the name, so a test can tell the lists apart.
    void OnTradeListReply(CBaseMsg* reply) override { Note("tradelist " + std::string(1, reply->Instrument)); }
    void OnTradeListEnd(CBaseMsg* msg) override { Note("tradelistend " + std::string(1, msg->Instrument)); }
    void OnServerTimeDelta() override { Note("delta"); }
    void OnTimeZoneOffset() override { Note("zone"); }
    void OnQuoteRequestEvent() override { Note("quoteevent"); }
    void OnGeneralEvent9() override { Note("event9"); }
    void OnSpreadsChanged(CSpreadInfo*) override { ++SpreadsChanged; }

    std::vector<std::string>* Log;
    std::vector<int> Replies;
    std::vector<int> FollowUps;
    std::vector<std::vector<std::string>> ChartBars;
    std::vector<std::pair<int, int>> ChartSizes;
    int QuoteItems = 0;
    std::vector<std::string> Picked;
    std::vector<int> Links;
    int FocusCleared = 0;
    int SpreadsChanged = 0;
    std::function<void()> OnEvent;
    std::function<void()> OnReply;

protected:
    // The test owns its frames.
    void PostNcDestroy() override {}
};

// A main window the test owns.
class TestMainWindow : public CFrameWnd {
protected:
    // The class library's frame deletes itself here; the empty override leaves that to the test.
    void PostNcDestroy() override {}
};

// One general message as a satellite received it.
struct ReceivedCode {
    int code;
    std::string text;
};

// Owns a global object and everything around it. The Add functions build frames, satellites and
// quote connections and enter them in the global object's lists, and the recorders collect what
// the services do with them. A derived fixture that overrides SetUp or TearDown must call these
// versions too.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        Global.ActivityLogHook = [this](const CString& line) { LogLines.push_back(CStringA(line).GetString()); };
        // Quote requests are noted here under the connection's test name, so a test can check the
        // routing without a server.
        Global.QuoteSendHook = [this](const CSocketThread* worker, const CBaseMsg& msg) {
            Sent.push_back({WorkerName(worker), msg.MsgType, CStringA(msg.Object).GetString(), SymsOf(msg),
                            msg.SourceThreadId});
        };
    }
    void TearDown() override
    {
        // A frame window is destroyed while the frame still is a TestFrame:
        // the class library's frame deletes itself otherwise.
        for (auto& frame : Frames) {
            if (frame->GetSafeHwnd() != nullptr)
                frame->DestroyWindow();
        }
        // The frames go before the list is emptied and before the global object, which is declared
        // first and so destroyed last.
        Frames.clear();
        Global.Frames.RemoveAll();
        // The global object's list holds plain pointers, so the client sockets are deleted by
        // hand.
        while (!Global.ClientSockets.IsEmpty())
            delete Global.ClientSockets.RemoveHead();
        // Only the far ends are closed here; the near ends were handed to the sockets.
        for (int fd : Peers)
            ::close(fd);
        // Both hooks write to members that are destroyed before the global object, so they are
        // cleared while those members still exist.
        Global.ActivityLogHook = nullptr;
        Global.QuoteSendHook = nullptr;
    }

    // Creates a frame that notes into Calls and enters it at the tail of the global list, so the
    // order of the calls is the order of the broadcasts. A window is made only on request.
    TestFrame& AddFrame(int kind = 150, bool window = false)
    {
        Frames.push_back(std::make_unique<TestFrame>(kind, &Calls));
        TestFrame& frame = *Frames.back();
        if (window) {
            EXPECT_TRUE(frame.Create(nullptr, _T("frame")));
            frame.ShowWindow(SW_SHOW);
        }
        Global.Frames.AddTail(&frame);
        return frame;
    }
    // Destroys the window first, while the object is still a TestFrame, and then the frame itself.
    // A frame that is not in the list is ignored.
    void CloseFrame(TestFrame& frame)
    {
        for (auto it = Frames.begin(); it != Frames.end(); ++it) {
            if (it->get() == &frame) {
                if (frame.GetSafeHwnd() != nullptr)
                    frame.DestroyWindow();
                Frames.erase(it);
                // After the erase both the iterator and the reference are dead, so the function
                // must leave at once.
                return;
            }
        }
    }
    // A proved satellite of `kind` on a socket pair.
    CDataSocket* AddSatellite(int kind, bool tabStop = false, int group = 0)
    {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        auto* client = new CDataSocket(HWND{});
        EXPECT_TRUE(client->Attach(ends[0]));
        client->State = LinkStates::Ok;
        client->ProcessType = kind;
        // The count is taken before the socket joins the list: the first satellite gets 9000, the
        // next 9001.
        client->ThreadId = static_cast<DWORD>(9000 + Global.ClientSockets.GetCount());
        auto* data = new CSocketData;
        data->TabStop = tabStop;
        data->LinkGroup = group;
        // The link data hangs on the socket as its user data, which is where the tab stop and the
        // group are set for a test.
        client->SetUserData(data);
        Global.ClientSockets.AddTail(client);
        // Peers and PeerOf grow together: the same index gives a socket and its far end, and Codes
        // relies on that.
        Peers.push_back(ends[1]);
        PeerOf.push_back(client);
        return client;
    }
    // The general messages a satellite received since the last call.
    std::vector<ReceivedCode> Codes(CDataSocket* client)
    {
        // An unknown socket leaves -1, on which the read fails, and the result is empty.
        int fd = -1;
        for (std::size_t i = 0; i < PeerOf.size(); ++i)
            fd = PeerOf[i] == client ? Peers[i] : fd;
        std::string bytes;
        char chunk[4096];
        ssize_t got = 0;
        // The read does not wait: once the socket is drained it returns -1 and ends the loop, so a
        // satellite that got nothing can't hang the test.
        while ((got = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT)) > 0)
            bytes.append(chunk, static_cast<std::size_t>(got));
        std::vector<ReceivedCode> codes;
        // Several frames may arrive in one read, so the loop steps through them by header length
        // plus body length. It stops at the first header that can't be decoded.
        for (std::size_t at = 0; at + CBaseMsg::HeaderLen <= bytes.size();) {
            int bodyLen = 0;
            int type = 0;
            if (CBaseMsg::QelDecodeHeader(bytes.data() + at, static_cast<int>(bytes.size() - at), bodyLen, type) != 0)
                break;
            const std::size_t length = static_cast<std::size_t>(CBaseMsg::HeaderLen + bodyLen);
            CBaseMsg frame(MsgTypes::Unknown);
            frame.MsgLen = static_cast<int>(length);
            frame.MsgBodyLen = bodyLen;
            frame.MsgType = type;
            frame.RawMsg.Assign(bytes.data() + at, static_cast<int>(length));
            // The routing part is decoded before the general message is built from the frame, in
            // the order the socket layer uses.
            frame.QelDecodeRoutingInfo();
            CGeneralMsg general(&frame);
            // Frames of other types are skipped without a trace, so an empty result does not prove
            // that nothing was sent.
            if (type == MsgTypes::GeneralMsg && general.QelDecode())
                codes.push_back({general.Action, general.Value.GetString()});
            at += length;
        }
        return codes;
    }
    static std::vector<int> CodeNumbers(const std::vector<ReceivedCode>& codes)
    {
        std::vector<int> numbers;
        for (const ReceivedCode& c : codes)
            numbers.push_back(c.code);
        return numbers;
    }
    // A quote connection that serves `objects`.
    CSocketThread* AddQuoteServer(const std::string& name, std::initializer_list<const wchar_t*> objects)
    {
        // The thread list takes ownership, and the global object's destructor frees the worker;
        // TearDown leaves it alone.
        auto* worker = new CSocketThread(HWND{}, Global.InboundQueue);
        Global.SocketThreads.AddTail(worker);
        Workers.push_back({worker, name});
        // One connection may serve several objects, and one object may have several connections,
        // listed in the order they were added.
        for (const wchar_t* object : objects)
            Global.QuoteSockets[object].push_back(worker);
        return worker;
    }
    std::string WorkerName(const CSocketThread* worker) const
    {
        for (const auto& [w, name] : Workers) {
            if (w == worker)
                return name;
        }
        // A send through a connection that AddQuoteServer did not make shows up as "?".
        return "?";
    }
    static std::vector<std::string> SymsOf(const CBaseMsg& msg)
    {
        std::vector<std::string> syms;
        // A quote request gives all its symbols and a chart request its single one; other messages
        // give an empty list.
        if (const auto* request = dynamic_cast<const CQuoteRqstMsg*>(&msg)) {
            for (const CStringA& sym : request->Syms)
                syms.push_back(sym.GetString());
        }
        if (const auto* chart = dynamic_cast<const CChartRqstMsg*>(&msg))
            syms.push_back(chart->Sym.GetString());
        return syms;
    }

    // One send as the hook saw it, copied into plain values because the message itself is only
    // lent for the call.
    struct SentMsg {
        std::string worker;
        int type;
        std::string object;
        std::vector<std::string> syms;
        int source;
    };

    // Declared first, so it outlives the other members, and its destructor runs after they are
    // gone.
    CGlobal Global;
    std::vector<std::unique_ptr<TestFrame>> Frames;
    std::vector<std::string> Calls;
    std::vector<std::string> LogLines;
    std::vector<SentMsg> Sent;
    std::vector<int> Peers;
    std::vector<CDataSocket*> PeerOf;
    std::vector<std::pair<CSocketThread*, std::string>> Workers;
};
