// The chart program against Manager and the peers: Manager logged in with
// the demo login, "Classic Chart" caught where it would start the program,
// and the program's window opened in the test's process with the switches
// Manager gave it and the hub's secret in its environment.
#pragma once

#include "../../Manager/core/app/session/PeerLogin.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartView.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Manager/net/SpreadRow.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerMarket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

void QelLinkResources_Chart();

constexpr UINT ClassicChartCommand = 32817;

class CChartProgramTest : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        QelLinkResources_Chart();
        ASSERT_TRUE(LogIn());
        CatchStarts(*H.Global);
    }
    void TearDown() override
    {
        for (CQELMainFrame* frame : Frames)
            if (frame->GetSafeHwnd() != nullptr)
                frame->DestroyWindow();
        Frames.clear();
        if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr)
            Frame->DestroyWindow();
        Frame = nullptr;
        qel::gui::PumpPending();
        Templates.clear();
        Template.reset();
        H.Global->StartSatelliteHook = nullptr;
        unsetenv(HubSecretVariable);
        CPeerLoginTest::TearDown();
    }

    // Manager's starts of the program caught: its path and switches kept.
    void CatchStarts(CGlobal& global)
    {
        global.StartSatelliteHook = [this](const CString& path, const std::vector<CString>& arguments) {
            StartedPath = path;
            StartedArguments = arguments;
            return static_cast<DWORD>(4242);
        };
    }

    // "Classic Chart", then the program's window with the switches it was
    // given and `secret` in its environment.
    CQELMainFrame* StartChart(const CStringA& secret, const std::vector<CString>& extra = {})
    {
        H.Frame->SendMessage(WM_COMMAND, ClassicChartCommand);
        return OpenChartProgram(secret, extra, true);
    }
    // "Classic Chart", then the program's window with the switches Manager
    // gave it and `extra`, logged in to the hub.
    CQELMainFrame* StartLoggedInChart(const std::vector<CString>& extra = {})
    {
        CQELMainFrame* frame = StartChart(H.Global->HubSecret, extra);
        if (frame == nullptr || !H.PumpUntil([&] { return frame->IsIdentified(); }))
            return nullptr;
        return frame;
    }
    // The program's window with the switches Manager gave it last, and
    // `extra`; moved to a place of the test's own or left where it put
    // itself.
    CQELMainFrame* OpenChartProgram(const CStringA& secret, const std::vector<CString>& extra, bool place)
    {
        if (StartedArguments.empty())
            return nullptr;
        setenv(HubSecretVariable, secret.GetString(), 1);
        qel::chart::TakeHubSecret();
        std::vector<CString> arguments = StartedArguments;
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        ChartCommandLine().m_nAppID = 0;
        ChartCommandLine().m_nGroup = 0;
        PrepareChartStart(arguments);
        Template = std::make_unique<CSingleDocTemplate>(IDR_CHARTFRAME, RUNTIME_CLASS(CQELChartDoc),
                                                        RUNTIME_CLASS(CQELMainFrame), RUNTIME_CLASS(CQELChartView));
        CDocument* document = Template->OpenDocumentFile(nullptr);
        if (document == nullptr)
            return nullptr;
        POSITION pos = document->GetFirstViewPosition();
        auto* view = dynamic_cast<CQELChartView*>(document->GetNextView(pos));
        Frame = view != nullptr ? dynamic_cast<CQELMainFrame*>(view->GetParentFrame()) : nullptr;
        if (Frame == nullptr)
            return nullptr;
        // A window without a chart opens its symbol entry once the hub took
        // it: here it is cancelled until a test types a symbol.
        view->RunDialog = [](CQELDlgBaseData&) { return static_cast<INT_PTR>(IDCANCEL); };
        if (place)
            Frame->MoveWindow(0, 0, 900, 560);
        Frame->ShowWindow(SW_SHOW);
        Frame->ConnectToHub();
        return Frame;
    }

    // What Manager does once its spread list is confirmed: the spread
    // `name` is leg1 - leg2.
    bool DefineSpread(const wchar_t* name, const wchar_t* leg1, const wchar_t* leg2)
    {
        CSpreadRow row;
        row.Name = name;
        row.Symbol1 = leg1;
        row.Symbol2 = leg2;
        row.Operator = CSpreadRow::Minus;
        row.ResultOperation = CSpreadRow::MultiplyBy;
        row.Constant = 1;
        if (!CSpreadRow::WriteDefinitions({row}))
            return false;
        H.Global->Cache.ReloadSpreads();
        return H.PumpUntil([&] { return Frame->View()->IsKnownSpread(name); });
    }
    // The symbol entry of `frame` confirmed with the dialog's choices set by
    // `choose`, opened by the key `key`.
    template <typename Choose> static void EnterSymbol(CQELMainFrame* frame, Choose choose, WPARAM key = 0)
    {
        CQELChartView* view = frame->View();
        view->RunDialog = [choose](CQELDlgBaseData& dialog) {
            choose(dialog);
            return static_cast<INT_PTR>(IDOK);
        };
        view->SendMessage(WM_USER + 1, key, 0);
    }
    template <typename Choose> void EnterSymbol(Choose choose) { EnterSymbol(Frame, choose); }
    // The dialog's choices for a one-minute bar chart of `symbol`.
    static void ChooseOneMinuteBars(CQELDlgBaseData& dialog, const wchar_t* symbol)
    {
        dialog.m_strSymbol = symbol;
        dialog.m_nChartType = CQELChartView::ChartIntraday;
        dialog.m_nGranularity = 3;
        dialog.m_nInterval = 1;
        dialog.m_nDuration = -1;
    }
    // The symbol typed on the chart and confirmed as a one-minute bar chart
    // (the bar type the dialog hands back is the chart's own).
    static void TypeSymbol(CQELMainFrame* frame, const wchar_t* symbol)
    {
        EnterSymbol(frame, [symbol](CQELDlgBaseData& dialog) { ChooseOneMinuteBars(dialog, symbol); }, symbol[0]);
    }
    void TypeSymbol(const wchar_t* symbol) { TypeSymbol(Frame, symbol); }

    // Manager's end of a chart program's link.
    CDataSocket* HubEndOf(int threadId) const
    {
        for (POSITION pos = H.Global->ClientSockets.GetHeadPosition(); pos != nullptr;)
            if (CDataSocket* s = H.Global->ClientSockets.GetNext(pos); s != nullptr && static_cast<int>(s->ThreadId) == threadId)
                return s;
        return nullptr;
    }
    CDataSocket* HubEndOf(const CQELMainFrame* frame) const { return HubEndOf(frame->m_nThreadId); }

    // The quote keys starting with `key` the peers were asked to register
    // (1) or to drop (0).
    int QuoteFrames(const std::string& key, const char* registering)
    {
        int count = 0;
        for (CPeerServer* server : Peers.Servers())
            for (const auto& frame : server->FramesOfType(MsgTypes::QuoteRqstMsg)) {
                if (frame.Field("Registering") != registering)
                    continue;
                const std::string syms = "," + frame.Field("Syms") + ",";
                count += syms.find("," + key) != std::string::npos ? 1 : 0;
            }
        return count;
    }
    // The chart requests the peers were asked of which the symbol starts
    // with `symbol`.
    int ChartRequestsFor(const std::string& symbol)
    {
        int count = 0;
        if (CPeerServer* quote = Peers.QuoteServer("NA"))
            for (const CPeerFrame& f : quote->FramesOfType(MsgTypes::ChartRqstMsg))
                if (f.Field("Sym").rfind(symbol, 0) == 0)
                    ++count;
        return count;
    }

    // A chart reply as the hub hands it on over the chart's own connection:
    // the items (newest first: time, open, high, low, close, volume) for the
    // request the chart sent for `sym`; false when it sent none.
    struct ReplyItem {
        CStringA time;
        double open, high, low, close;
        int volume = 100;
    };
    bool HubHandsOnReply(const CStringA& sym, const std::vector<ReplyItem>& items)
    {
        CDataSocket* hubEnd = HubEndOf(Frame->m_nThreadId);
        if (hubEnd == nullptr)
            return false;
        for (const CChartRqstMsg& asked : Frame->View()->m_sentRqsts) {
            if (asked.Sym != sym)
                continue;
            CChartRplyMsg reply;
            reply.Sym = asked.Sym;
            reply.Exch = asked.Exch;
            reply.Granularity = asked.Granularity;
            reply.Interval = asked.Interval;
            reply.MinItems = asked.MinItems;
            reply.RqstType = asked.RqstType;
            reply.RecordId = asked.RecordId;
            reply.QuoteEntitlement0 = 127;
            for (const ReplyItem& i : items) {
                auto* item = new CChartItem;
                item->DateTime = i.time;
                item->OpenPrice = i.open;
                item->HighPrice = i.high;
                item->LowPrice = i.low;
                item->ClosePrice = i.close;
                item->Volume = i.volume;
                reply.AddChartItem(item);
            }
            return hubEnd->Send(&reply, false);
        }
        return false;
    }
    // The local date `daysBack` days before today, "%Y%m%d".
    static CStringA LocalDate(int daysBack)
    {
        const std::time_t now = std::time(nullptr);
        std::tm day{};
        localtime_r(&now, &day);
        day.tm_mday -= daysBack;
        day.tm_hour = 12;
        day.tm_isdst = -1;
        const std::time_t at = std::mktime(&day);
        localtime_r(&at, &day);
        char text[16];
        std::strftime(text, sizeof text, "%Y%m%d", &day);
        return CStringA(text);
    }

    // The chart's debug lines and the program's refusals, for a failure.
    std::string Trace() const
    {
        std::string text;
        if (Frame != nullptr)
            for (const CString& line : Frame->DebugWindow().Lines())
                text += CStringA(line).GetString() + std::string("\n");
        for (const std::string& line : H.Log)
            if (line.find("refused") != std::string::npos)
                text += line + "\n";
        return text;
    }

    CString StartedPath;
    std::vector<CString> StartedArguments;
    std::unique_ptr<CSingleDocTemplate> Template;
    CQELMainFrame* Frame = nullptr;
    // Further windows a test keeps open beside `Frame`.
    std::vector<std::unique_ptr<CSingleDocTemplate>> Templates;
    std::vector<CQELMainFrame*> Frames;
};
