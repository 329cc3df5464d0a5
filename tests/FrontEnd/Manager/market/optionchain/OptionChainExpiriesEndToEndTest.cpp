// The demo market's AAPL chain after the demo login: its monthly, weekly and
// quarterly expiries with their header marks, the caption naming the symbol
// (the symbol first with SymOnLeft), and DEMO-A3's AAPL call priced from its
// quote.
#include "OptionChainFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "peers/MarketData.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

// The peers' default market (market.txt), compiled into their library.
extern const char* const QelPeersMarketText;

namespace {

using namespace optionchain_test;

// The header texts of the chain, top to bottom.
std::vector<std::string> HeaderTexts(COptionsChainView& view)
{
    std::vector<std::string> texts;
    for (int row = COptionsChainView::FirstRow; row < view.ChainRowCount(); ++row)
        if (view.IsHeaderRow(row))
            if (const auto* desc = dynamic_cast<const COcCpDescCell*>(
                    view.ChainGrid().GetCell(row, COptionsChainView::DescColumn)))
                texts.emplace_back(CStringA(desc->DisplayedText()).GetString());
    return texts;
}

TEST_F(OptionChainWindow, TheAaplChainMarksItsWeeklyAndQuarterlyExpiriesUnderACaptionNamingIt)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    view->SetSymbolText(_T("AAPL"), false);
    frame->SetSymbol(CString(), false, false);
    // Four expiries of five strikes, each under its header.
    ASSERT_TRUE(H.PumpUntil([&] { return view->ChainRowCount() == 1 + 4 + 20 && !frame->BuildTimerRunning(); }))
        << view->ChainRowCount() << H.LogText();

    // The headers in date order, each with its type's mark, as the demo
    // market lists the series.
    std::map<std::string, int> expiries; // yyyymmdd -> type
    for (const CMarketSymbol& s : CMarketData::Default().Symbols)
        if (s.Underlying == "AAPL")
            expiries[s.Maturity] = s.ExpiryType;
    ASSERT_EQ(expiries.size(), 4u);
    std::vector<std::string> wanted;
    int weekly = 0, quarterly = 0;
    for (const auto& [date, type] : expiries) {
        wanted.emplace_back(CStringA(FormatExpiryHeader(CString(date.c_str()), type)).GetString());
        weekly += type == CMarketSymbol::WeeklyExpiry;
        quarterly += type == CMarketSymbol::QuarterlyExpiry;
    }
    EXPECT_EQ(weekly, 1);
    EXPECT_EQ(quarterly, 1);
    EXPECT_EQ(HeaderTexts(*view), wanted);
    int marked[2] = {};
    for (const std::string& text : HeaderTexts(*view)) {
        marked[0] += text.size() > 2 && text.substr(text.size() - 2) == " W";
        marked[1] += text.size() > 2 && text.substr(text.size() - 2) == " Q";
    }
    EXPECT_EQ(marked[0], 1) << ::testing::PrintToString(HeaderTexts(*view));
    EXPECT_EQ(marked[1], 1) << ::testing::PrintToString(HeaderTexts(*view));

    // The caption names the underlying and its company, the symbol first
    // with SymOnLeft.
    const auto caption = [&] {
        CString text;
        frame->GetWindowText(text);
        return std::string(CStringA(text).GetString());
    };
    EXPECT_NE(caption().find("AAPL [Orchard Devices]"), std::string::npos) << caption();
    const bool symOnLeft = H.Global->Settings.SymOnLeft;
    H.Global->Settings.SymOnLeft = true;
    frame->OnSettingsChanged(nullptr, 0);
    EXPECT_NE(caption().find("[AAPL] Orchard Devices"), std::string::npos) << caption();
    H.Global->Settings.SymOnLeft = symOnLeft;
    frame->OnSettingsChanged(nullptr, 0);

    // A symbol the cache already holds (DEMO-A3's SPY) is named at once too.
    frame->SetSymbol(_T("SPY"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return caption().find("SPY [Broad Market Trust]") != std::string::npos; }))
        << caption();
    frame->SetSymbol(_T("AAPL"), false, false);
    ASSERT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        return view->ChainRowCount() == 1 + 4 + 20 && !frame->BuildTimerRunning()
               && caption().find("AAPL [Orchard Devices]") != std::string::npos;
    })) << caption();

    frame->MoveWindow(10, 10, 760, 560);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    view->ChainGrid().SetColumnWidth(0, 90);
    view->ChainGrid().SetColumnWidth(COptionsChainView::DescColumn, 110);
    view->ChainGrid().SetColumnWidth(COptionsChainView::DescColumn + 1, 90);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(
        qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "option-chain-expiries.png").c_str())));

    // DEMO-A3's AAPL call is a listed series: the cache prices it from its
    // quote, with no "Missing quote" line for it.
    const std::string call = CMarketData::SeriesSymbol("AAPL+1C185");
    const std::string missing = "Missing quote for Unreal (" + call;
    EXPECT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false);
        const CPositionItemEx* position = H.Global->Cache.FindPosition(_T("DEMO-A3"), call.c_str(), 'O');
        const int before = H.CountLog(missing);
        H.Global->Cache.RecalcAll(false);
        return position != nullptr && position->UnrealPrice > 0 && H.CountLog(missing) == before;
    })) << H.LogText();
}

// A company name with "&" from the quote server reaches the caption with its
// "&" doubled once, so that it shows as one "&".
class OptionChainAmpersandName : public OptionChainWindow {
protected:
    OptionChainAmpersandName() : OptionChainWindow(Options()) {}
    ~OptionChainAmpersandName() override { std::remove(MarketPath().c_str()); }
    static std::string MarketPath() { return "/tmp/qel-oc-ampersand-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        std::ofstream(MarketPath()) << QelPeersMarketText
                                    << "\nequity TAB exch=N price=108.90 name=\"Tape & Abrasives\"\n"
                                       "option TAB expiries=+1 strikes=105,110\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        return options;
    }
};

TEST_F(OptionChainAmpersandName, ACompanyNameWithAnAmpersandShowsOneInTheCaption)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->SetSymbol(_T("TAB"), false, false);
    const auto caption = [&] {
        CString text;
        frame->GetWindowText(text);
        return std::string(CStringA(text).GetString());
    };
    ASSERT_TRUE(H.PumpUntil([&] { return caption().find("Tape &") != std::string::npos; })) << caption() << H.LogText();
    EXPECT_NE(caption().find("TAB [Tape && Abrasives]"), std::string::npos) << caption();
    EXPECT_EQ(caption().find("&&&"), std::string::npos) << caption();
}

} // namespace
