// What the chart program's tests share: a hub link that records what the
// view asks for, and a view on a parent window of its own, in a folder of
// its own (the settings file lives in the working folder).
#pragma once

#include "FrontEnd/Chart/ChartHubLink.h"
#include "FrontEnd/Chart/ChartView.h"
#include "FrontEnd/Manager/net/SpreadRow.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/Wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

void QelLinkResources_Chart();

class CRecordingHub : public CChartHubLink {
public:
    struct Quote {
        CString symbol, exchange;
        int flag;
    };
    void RegisterChart(const CChartRqstMsg& request) override { Charts.push_back(request); }
    bool RegisterQuote(const CString& symbol, const CString& exchange, int flag) override
    {
        Quotes.push_back({symbol, exchange, flag});
        return Connected;
    }
    void SendGeneralMsg(int code, const CStringA& text) override { General.emplace_back(code, text); }
    bool HasSocket() const override { return Connected; }
    int LinkGroup() const override { return Group; }
    bool IsBusy() const override { return Busy; }
    int PriceDecimals() const override { return 2; }
    bool StartHelperProgram(const CString& program, const std::vector<CString>& switches) override
    {
        Started.push_back(program);
        return switches.empty();
    }

    std::vector<CChartRqstMsg> Charts;
    std::vector<Quote> Quotes;
    std::vector<std::pair<int, CStringA>> General;
    std::vector<CString> Started; // the programs StartHelperProgram was asked for
    bool Connected = true;
    bool Busy = false;
    int Group = 0;
};

// Items newest first, as replies list them.
struct Bar {
    const char* time;
    double open, high, low, close;
    int volume = 100;
};

inline CChartItem* ItemOf(const Bar& bar)
{
    auto* item = new CChartItem;
    item->DateTime = bar.time;
    item->OpenPrice = bar.open;
    item->HighPrice = bar.high;
    item->LowPrice = bar.low;
    item->ClosePrice = bar.close;
    item->Volume = bar.volume;
    return item;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_old = old;
            m_had = true;
        }
        setenv(name, value, 1);
        tzset();
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
        tzset();
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

class ChartViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QelLinkResources_Chart();
        qel::gui::EnsureToolkit();
        AfxSetResourceHandle(LoadLibrary(L"Plotverbis_ENG.dll"));
        m_folder = std::filesystem::temp_directory_path() / ("chart-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_folder);
        Parent.CreateEx(0, AfxRegisterWndClass(0), L"Chart test", WS_OVERLAPPEDWINDOW, 0, 0, 820, 520, nullptr, 0);
        OpenView();
    }
    // A new view on the parent window, linked to the recording hub.
    void OpenView()
    {
        View = new CQELChartView;
        ASSERT_TRUE(View->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 480), &Parent, 0xE900));
        View->SetHubLink(&Hub);
        View->m_strToday = "20261217";
        View->QuoteDate = [] { return CStringA("20261217"); };
        View->m_bReady = true;
    }
    void TearDown() override
    {
        // A view deletes itself with its window.
        if (View != nullptr && View->GetSafeHwnd() != nullptr)
            View->DestroyWindow();
        else
            delete View;
        View = nullptr;
        Parent.DestroyWindow();
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }

    // A chart of `sym` asked for and the reply of `bars` given to it.
    void ShowReply(const char* sym, int granularity, int interval, int chartType, const std::vector<Bar>& bars,
                   int entitlement = 127)
    {
        View->m_nChartType = chartType;
        View->m_chartRqst.Granularity = granularity;
        View->m_chartRqst.Interval = interval;
        CChartRqstMsg sent;
        sent.Sym = sym;
        sent.Granularity = granularity;
        sent.Interval = interval;
        View->m_sentRqsts = {sent};
        CChartRplyMsg reply;
        reply.Sym = sym;
        reply.Granularity = granularity;
        reply.Interval = interval;
        reply.QuoteEntitlement0 = entitlement;
        for (const Bar& bar : bars)
            reply.AddChartItem(ItemOf(bar));
        View->UpdateChartWithReplySnap(reply);
    }

    CWnd Parent;
    CQELChartView* View = nullptr;
    CRecordingHub Hub;

private:
    std::filesystem::path m_folder, m_previous;
};

// A daily chart of GLDX over three days (14 to 16 May 2012), the texts of
// the message boxes shown since the last look, and a string of the program.
class ChartDailyTest : public ChartViewTest {
protected:
    void ShowDaily()
    {
        ShowReply("GLDX", 5, 1, CQELChartView::ChartDaily,
                  {{"20120516", 12, 13, 11, 12.5}, {"20120515", 11, 12, 10, 11.5}, {"20120514", 10, 11, 9, 10.5}});
    }
    static std::vector<CString> Boxes()
    {
        std::vector<CString> texts;
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            texts.push_back(box.text);
        return texts;
    }
    static CString Text(UINT id) { return qel::gui::LoadResourceString(id); }
};

// The spread `name` of GLDX minus SLVX, the one definition of the file.
inline bool WriteGldxSpread(const wchar_t* name)
{
    CSpreadRow row;
    row.Name = name;
    row.Symbol1 = L"GLDX";
    row.Symbol2 = L"SLVX";
    row.Operator = CSpreadRow::Minus;
    row.ResultOperation = CSpreadRow::MultiplyBy;
    row.Constant = 1;
    return CSpreadRow::WriteDefinitions({row});
}

// A one-minute chart of the spread `name` (WriteGldxSpread) whose two leg
// requests went out.
inline bool AskGldxSpreadChart(CQELChartView& view, const wchar_t* name)
{
    if (!view.LoadSpread(name))
        return false;
    view.m_nChartType = CQELChartView::ChartIntraday;
    view.m_chartRqst.Granularity = 3;
    view.m_chartRqst.Interval = 1;
    CChartRqstMsg leg1, leg2;
    leg1.Sym = "GLDX";
    leg2.Sym = "SLVX";
    leg1.Granularity = leg2.Granularity = 3;
    leg1.Interval = leg2.Interval = 1;
    view.m_sentRqsts = {leg1, leg2};
    return true;
}

// A quote of the main symbol with a last trade.
inline CQuoteMsg TradeQuote(const char* sym, const char* time, double last, int size = 100, char tick = '?')
{
    CQuoteMsg quote;
    quote.Sym = sym;
    quote.QuoteSource = '*';
    quote.UpdateTime = time;
    quote.LastPrice = last;
    quote.LastSize = size;
    quote.LastTick = tick;
    quote.Valid1 = CQuoteMsg::LastValid;
    return quote;
}
