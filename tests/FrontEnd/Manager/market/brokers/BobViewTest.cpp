// The book of brokers window over replies and quotes handed to it (no
// servers): rows by broker from the counting items, trades on the buying and
// the selling broker (a self-trade on both), quotes before the first reply
// ignored, the broker mode's sell side, names from the broker code map, the
// column move and the hidden identity columns, the export of a partial
// selection and of a path that cannot be written, and the template section
// in .\$QelDef.ini.
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/market/brokers/BobFrame.h"
#include "FrontEnd/Manager/market/brokers/BobSettingsDlg.h"
#include "FrontEnd/Manager/market/brokers/BobView.h"
#include "FrontEnd/Manager/market/brokers/BrokersIds.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "../../trading/GridHeadingDrag.h"
#include "../../trading/ListMouse.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Wide copies of a CString, so that the tests compare and print texts as std::wstring.
std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// One broker's figures in a reply: quantity and average on each side. An average of -1 stands for
// a price the reply does not have, and the tests expect it to show as 0.
struct Item {
    const char* sym;
    const char* code;
    int buyQty;
    double buyAverage;
    int sellQty;
    double sellAverage;
    // With both sides marked valid an item counts. A test that passes 0 here gets an item the
    // window must leave out.
    BYTE flags = CQuoteItem::BidValid | CQuoteItem::AskValid;
};

// The fixture gives each test its own temporary working folder, CGlobal and window templates.
// Closing a window writes its settings to a file, so one shared between tests would let one test's
// layout reach the next.
class BobViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        InitCommonControls();
        // mkdtemp writes the folder's name over the X's in place, so this has to be a writable
        // array and not a literal.
        char pattern[] = "/tmp/qel-bob-XXXXXX";
        m_folder = ::mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        // The working folder belongs to the whole process: the old one is kept for TearDown. The
        // change comes before CGlobal is made and before a window opens, since the template file's
        // path is relative to it.
        m_previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(m_folder.c_str()));
        Global = std::make_unique<CGlobal>();
        InstallBookOfBrokersWindow();
        RegisterStandInTemplates(m_app, *Global);
    }
    void TearDown() override
    {
        // The loop ends only because a destroyed frame takes itself off Global->Frames. The frames
        // go first, while Global and the templates they were opened from still exist.
        while (!Global->Frames.IsEmpty())
            Global->Frames.GetHead()->DestroyWindow();
        // Messages the closing windows left behind run now, before the templates and Global are
        // gone.
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        Global->WindowTemplates.clear();
        WindowClassTable().clear();
        Global.reset();
        qel::SetWorkingFolder(m_previous);
        [[maybe_unused]] const int rc = std::system(("rm -rf '" + m_folder + "'").c_str());
    }
    // Gives null both when the window is no CBOBFrame and when it has no view, so one ASSERT_NE in
    // a test covers both and frame->View can be used after it.
    CBOBFrame* Open()
    {
        auto* frame = dynamic_cast<CBOBFrame*>(Global->OpenWindow(bob::Kind, {}));
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
    // Builds a reply and hands it straight to the frame, as if a server had sent it. The reply
    // lives only until this function returns, so the rows the tests look at later must hold their
    // own figures.
    static void Reply(CBOBFrame& frame, std::initializer_list<Item> items)
    {
        CQuoteRplyMsg reply;
        reply.MsgType = MsgTypes::BookOfBrokersRplyMsg;
        for (const Item& i : items) {
            // Made with new and handed to the reply below; it is not deleted here.
            auto* item = new CQuoteItem;
            item->Sym = i.sym;
            qel::quote::BrokerCode(*item) = i.code;
            item->BidSize = i.buyQty;
            item->BidPrice = i.buyAverage;
            item->AskSize = i.sellQty;
            item->AskPrice = i.sellAverage;
            // The values follow from quantity and average: 200 at 38.0 gives 7600. A side with
            // quantity 0 and average -1 gives 0.
            qel::quote::BrokerBuyValue(*item) = i.buyQty * i.buyAverage;
            qel::quote::BrokerSellValue(*item) = i.sellQty * i.sellAverage;
            // A side with a quantity counts as one trade, so a broker with 200 bought here has 2
            // buy trades after one more live trade.
            qel::quote::BrokerBuyTrades(*item) = i.buyQty > 0 ? 1 : 0;
            qel::quote::BrokerSellTrades(*item) = i.sellQty > 0 ? 1 : 0;
            item->Valid1 = i.flags;
            reply.AddQuoteItem(item);
        }
        frame.OnReplyMsg(&reply);
    }
    // Hands the frame one trade with its two brokers. The size goes to the buyer's buy side and to
    // the seller's sell side; the same code twice makes a self-trade.
    static void Trade(CBOBFrame& frame, const char* sym, const char* buyer, const char* seller, int size, double price)
    {
        CQuoteMsg quote;
        quote.Sym = sym;
        quote.ExchangeId = 127;
        // Only the last price is marked valid, which makes the quote a trade; bid and ask are not
        // marked.
        quote.Valid1 = CQuoteMsg::LastValid;
        quote.LastSize = size;
        quote.LastPrice = price;
        qel::quote::BuyingBroker(quote) = buyer;
        qel::quote::SellingBroker(quote) = seller;
        frame.OnUpdateMsg(&quote, 0);
    }
    // Looks a row up by its map key, "*_" and the broker code. It uses find because the index
    // operator would add an empty entry for a missing broker and falsify the later size checks.
    static CBOBRow* Broker(CBOBView& view, const wchar_t* key)
    {
        const auto found = view.BrokerRows.find(key);
        return found != view.BrokerRows.end() ? found->second : nullptr;
    }
    // The text of a column kind in a grid row, wherever that column stands now. Row 0 is the
    // header, so data starts at 1. The text is made again from the row behind the cell; a cell
    // without a row gives an empty text, the same as a blank figure.
    static CString Cell(CBOBView& view, int row, int kind)
    {
        const int position = view.PositionOf(kind);
        auto* cell = dynamic_cast<CBOBCell*>(view.Grid.GetCell(row, position));
        return cell != nullptr && cell->Row != nullptr ? bob::GridText(kind, *cell->Row, view.RowFormats()) : CString();
    }
    std::unique_ptr<CGlobal> Global;
    CWinApp m_app{_T("BookOfBrokers")};
    std::string m_folder;
    CString m_previous;
};

// Follows one symbol from the first reply through trades to a change of the broker names. The
// reply sets the figures, and each later trade adds to them.
TEST_F(BobViewTest, BySymbolTheRepliesBrokersAndTheirTrades)
{
    // The name table has keys of the form BR_27, while the view's rows have *_27: both end in the
    // same broker code.
    Global->Cache.m_mapBrokerCodes.SetAt(_T("BR_27"), _T("ZETA CORRETORA"));
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CBOBView& view = *frame->View;
    view.ChangeSymbol(_T("PETR4.BR"));
    EXPECT_EQ(W(view.SymbolText), L"PETR4.BR");
    // A hidden column stays in the grid with width 0, so PositionOf still finds it.
    EXPECT_EQ(view.Grid.GetColumnWidth(view.PositionOf(0)), 0) << "no Symbol column by symbol";
    EXPECT_GT(view.Grid.GetColumnWidth(view.PositionOf(1)), 0);

    // Quotes before the first reply change nothing.
    Trade(*frame, "PETR4.BR", "27", "3", 100, 38.5);
    EXPECT_TRUE(view.BrokerRows.empty());

    // 27 bought 200 at 38.0 and 3 sold them; each has no price on the other side.
    Reply(*frame, {{"PETR4.BR", "27", 200, 38.0, 0, -1.0},
                   {"PETR4.BR", "3", 0, -1.0, 200, 38.0},
                   {"PETR4.BR", "9", 500, 37.0, 0, 0, 0}}); // no flag bit: not counted
    ASSERT_EQ(view.BrokerRows.size(), 2u);
    // The header and two brokers.
    EXPECT_EQ(view.Grid.GetRowCount(), 3);
    // These pointers are used through the rest of the test, so trades and name changes must update
    // a row in place and not replace it.
    CBOBRow* zeta = Broker(view, L"*_27");
    CBOBRow* three = Broker(view, L"*_3");
    ASSERT_NE(zeta, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(W(zeta->BrokerName), L"ZETA CORRETORA");
    EXPECT_TRUE(three->BrokerName.IsEmpty()) << "a code without a name still shows";
    EXPECT_EQ(three->SellAverage, 38.0);
    EXPECT_EQ(three->BuyAverage, 0.0) << "an absent average is 0";

    // A trade: the buyer's buy side, the seller's sell side; a new broker
    // gets its row; a self-trade both sides of one row.
    Trade(*frame, "PETR4.BR", "27", "45", 100, 39.0);
    EXPECT_EQ(zeta->BuyQty, 300);
    EXPECT_EQ(zeta->BuyTrades, 2);
    // (7600 + 3900) / 300, about 38.33: the average is weighted by quantity.
    EXPECT_NEAR(zeta->BuyAverage, (200 * 38.0 + 100 * 39.0) / 300, 1e-9);
    ASSERT_NE(Broker(view, L"*_45"), nullptr);
    EXPECT_EQ(Broker(view, L"*_45")->SellQty, 100);
    Trade(*frame, "PETR4.BR", "3", "3", 50, 38.0);
    EXPECT_EQ(three->BuyQty, 50);
    // 200 from the reply and 50 from the self-trade. The total below counts both sides, 50 + 250 =
    // 300.
    EXPECT_EQ(three->SellQty, 250);
    EXPECT_EQ(three->TotalQty, 300);
    // A zero-size trade keeps the averages finite; another symbol and a
    // quote without a trade change nothing.
    CBOBRow* fresh = Broker(view, L"*_45");
    // Broker 72 has no row yet, and even a trade of size 0 makes one. Its average would be 0
    // divided by 0, so it has to stay 0.
    Trade(*frame, "PETR4.BR", "72", "45", 0, 40.0);
    EXPECT_EQ(Broker(view, L"*_72")->BuyAverage, 0.0);
    EXPECT_EQ(fresh->SellQty, 100);
    // Both brokers have rows, but the symbol is not the one shown, so the trade must not reach
    // them.
    Trade(*frame, "VALE3.BR", "27", "3", 100, 61.0);
    EXPECT_EQ(zeta->BuyQty, 300);

    // "Vol" empty at 0 but "0" exported; "Bal Qty" signed with separators.
    CBOBRow empty;
    EXPECT_TRUE(bob::GridText(11, empty, view.RowFormats()).IsEmpty());
    EXPECT_EQ(W(bob::ExportText(11, empty, view.RowFormats())), L"0");
    // The grid's first data row shows the first entry of BrokerList: list and grid keep the same
    // order.
    EXPECT_EQ(W(Cell(view, 1, 2)), W(view.BrokerList.front()->BrokerCode));

    // The broker code table changed: the names follow without a request.
    Global->Cache.m_mapBrokerCodes.SetAt(_T("BR_3"), _T("ALPHA INVEST"));
    // A change in the map alone does not reach the rows; this call reads the names again for the
    // rows already there.
    frame->OnBrokerCodesChanged();
    EXPECT_EQ(W(three->BrokerName), L"ALPHA INVEST");
}

// By broker the rows are symbols. Only replies add rows, and a trade counts just on the side where
// the shown broker stands.
TEST_F(BobViewTest, ByBrokerOneRowPerSymbolAndOnlyTheBrokersSide)
{
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CBOBView& view = *frame->View;
    // ShowBroker takes the code from this box, so the text has to be set first.
    view.BrokerBox.SetWindowText(_T("27"));
    view.ShowBroker();
    EXPECT_FALSE(view.SymbolMode);
    EXPECT_EQ(W(view.BrokerCode), L"27");
    EXPECT_GT(view.Grid.GetColumnWidth(view.PositionOf(0)), 0) << "the Symbol column by broker";
    EXPECT_EQ(view.Grid.GetColumnWidth(view.PositionOf(1)), 0);
    EXPECT_EQ(view.Grid.GetColumnWidth(view.PositionOf(2)), 0);

    // VALE3.BR was only sold by the broker: no quantity and no price on the buy side.
    Reply(*frame, {{"PETR4.BR", "27", 100, 38.0, 100, 38.5}, {"VALE3.BR", "27", 0, -1, 300, 61.0}});
    ASSERT_EQ(view.SymbolRows.size(), 2u);
    // The first reply after the switch is what sets off the request for the symbols' quotes.
    EXPECT_TRUE(view.QuotesRequested);
    CBOBRow* petr = view.SymbolRows[_T("PETR4.BR")];
    Trade(*frame, "PETR4.BR", "3", "27", 100, 39.0);
    // 100 from the reply and 100 from the trade. The buyer is 3, not the broker shown, so the buy
    // side keeps its 100.
    EXPECT_EQ(petr->SellQty, 200) << "the broker sold";
    EXPECT_EQ(petr->BuyQty, 100);
    Trade(*frame, "ITUB4.BR", "27", "3", 100, 33.0);
    EXPECT_EQ(view.SymbolRows.count(_T("ITUB4.BR")), 0u) << "rows come only from replies";

    // A later reply with a new symbol adds its row.
    Reply(*frame, {{"ITUB4.BR", "27", 100, 33.0, 0, -1}});
    // The reply names only ITUB4.BR, yet the two earlier rows stay: a reply updates and adds rows
    // but drops none.
    EXPECT_EQ(view.SymbolRows.size(), 3u);

    // The 20-second request: trades until its reply are not applied.
    frame->OnTick20s();
    // The request clears the same flag that holds back quotes before the first reply.
    EXPECT_FALSE(frame->ReplyReceived);
    Trade(*frame, "PETR4.BR", "27", "3", 100, 39.0);
    EXPECT_EQ(petr->BuyQty, 100) << "between the request and its reply";
    // The reply's 300 replaces the 100 held so far instead of adding to it, so the next trade of
    // 100 gives 400 and not 500.
    Reply(*frame, {{"PETR4.BR", "27", 300, 38.0, 200, 38.5}});
    Trade(*frame, "PETR4.BR", "27", "3", 100, 39.0);
    EXPECT_EQ(petr->BuyQty, 400);
}

// A heading dragged with the mouse in the grid moves its column: the grid
// asks the view, which moves the kind to the drop place.
TEST_F(BobViewTest, AHeadingDraggedInTheGridMovesItsColumn)
{
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CBOBView& view = *frame->View;
    view.ChangeSymbol(_T("PETR4.BR"));
    Reply(*frame, {{"PETR4.BR", "10", 100, 10.0, 0, -1}});
    // The kind is remembered, not the position, because the position is what the drag changes.
    const int kind = view.KindAt(3);
    ASSERT_TRUE(gridtest::DragHeading(view.Grid, 3, 6));
    EXPECT_EQ(view.KindAt(5), kind) << "dropped before the column at 6, it lands at 5";
    EXPECT_NE(view.KindAt(3), kind);
}

TEST_F(BobViewTest, AColumnMovedRightLandsBeforeItsGapAndTheExportTakesTheSelection)
{
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CBOBView& view = *frame->View;
    view.ChangeSymbol(_T("PETR4.BR"));
    // One pure buyer and one pure seller, so the balances have both signs: 100 for broker 10 and
    // -1,234 for broker 9.
    Reply(*frame, {{"PETR4.BR", "10", 100, 10.0, 0, -1}, {"PETR4.BR", "9", 0, -1, 1234, 10.0}});
    ASSERT_EQ(view.Grid.GetRowCount(), 3);

    // Sorting by "Code" puts 9 before 10.
    view.Grid.SetSortColumn(view.PositionOf(2));
    view.Grid.SetSortAscending(TRUE);
    view.SortRows();
    // Codes compare as numbers; as texts "10" would come before "9".
    EXPECT_EQ(W(Cell(view, 1, 2)), L"9");
    EXPECT_EQ(W(Cell(view, 2, 9)), L"100");
    EXPECT_EQ(W(Cell(view, 1, 9)), L"-1,234");

    // Part of the second row (the hidden Symbol, the empty name, the code):
    // only its visible cells, an empty text as a blank, no leading tab.
    view.Grid.SetSelectedRange(2, 0, 2, 2, FALSE);
    const CString text = view.BuildClipboardText();
    // The first line holds the headings; the data starts after its line end, two characters
    // further on.
    const int lineEnd = text.Find(_T("\r\n"));
    ASSERT_GT(lineEnd, 0);
    EXPECT_EQ(text.Find(_T("Symbol")), -1) << "a hidden column is not exported";
    // The empty name gives the blank, then a tab and the code. The hidden Symbol leaves neither a
    // text nor a tab.
    EXPECT_EQ(W(text.Mid(lineEnd + 2)), L" \t10\r\n");

    const int kind = view.KindAt(3);
    // The low word is the column moved and the high word the gap it is dropped in. Taking column 3
    // out shifts those after it left by one, so gap 7 becomes position 6.
    view.SendMessage(WM_APP + 524, 0, MAKELPARAM(3, 7));
    EXPECT_EQ(view.KindAt(6), kind) << "3 to 7 lands at 6";
    // To the left nothing before the gap shifts, so the position is the gap itself.
    view.SendMessage(WM_APP + 524, 0, MAKELPARAM(6, 1));
    EXPECT_EQ(view.KindAt(1), kind) << "to the left: at the gap";
    EXPECT_EQ(W(Cell(view, 1, 2)), L"9") << "the cells follow their kinds";

    const CString path = CString(m_folder.c_str()) + _T("/out.txt");
    ASSERT_TRUE(view.ExportToFile(path));
    std::ifstream in(qel::ToNativePath(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4u);
    // The first heading's B as UTF-16 with the low byte first. A byte order mark would stand here
    // instead.
    EXPECT_EQ(bytes[0], 'B') << "UTF-16 without a mark";
    EXPECT_EQ(bytes[1], '\0');
    EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string(2, '\0')) << "the closing zero";
    // The folder does not exist, so the file cannot be opened and the call must give false.
    EXPECT_FALSE(view.ExportToFile(CString(m_folder.c_str()) + _T("/no/such/folder/out.txt")))
        << "a failed write is reported";
}

// A click on a header sorts by that column's kind, ascending; a second click
// on it flips the direction. Codes sort as numbers, values as numbers.
TEST_F(BobViewTest, AHeaderClickSortsByTheColumnsKindAndASecondClickReversesIt)
{
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CBOBView& view = *frame->View;
    view.ChangeSymbol(_T("PETR4.BR"));
    Reply(*frame, {{"PETR4.BR", "10", 100, 2.0, 0, -1},
                   {"PETR4.BR", "9", 300, 1.0, 0, -1},
                   {"PETR4.BR", "100", 200, 5.0, 0, -1}});
    ASSERT_EQ(view.Grid.GetRowCount(), 4);
    // A whole click in the middle of a heading, found by kind so that it does not depend on the
    // column order. ASSERT_TRUE leaves only this lambda, and it needs the lambda to return
    // nothing.
    const auto click = [&view](int kind) {
        CRect cell;
        ASSERT_TRUE(view.Grid.GetCellRect(0, view.PositionOf(kind), &cell));
        const LPARAM at = MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y);
        view.Grid.SendMessage(WM_MOUSEMOVE, 0, at);
        view.Grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        view.Grid.SendMessage(WM_LBUTTONUP, 0, at);
    };
    // The texts of one column from top to bottom, without the header row.
    const auto column = [&view](int kind) {
        std::vector<std::wstring> texts;
        for (int row = 1; row < view.Grid.GetRowCount(); ++row)
            texts.push_back(W(Cell(view, row, kind)));
        return texts;
    };
    // The steps build on each other: the second is descending only because the first clicked the
    // same heading. The third clicks another one and starts ascending again.
    struct Step {
        int kind;
        std::vector<std::wstring> codes;
    } steps[] = {
        {2, {L"9", L"10", L"100"}}, // as numbers, not as texts ("10" < "100" < "9")
        {2, {L"100", L"10", L"9"}}, // the same header again: descending
        {4, {L"10", L"9", L"100"}}, // "Buy Vol": 200, 300, 1000
        {5, {L"9", L"10", L"100"}}, // "Buy Avg": 1, 2, 5
    };
    for (const Step& step : steps) {
        click(step.kind);
        // The codes identify the rows, so they show the order whichever column was sorted.
        EXPECT_EQ(column(2), step.codes) << "kind " << step.kind;
    }
}

// By symbol the Symbol column is hidden (width 0) but keeps its place, and
// the saved layout carries its width, so that by broker it shows again with it.
TEST_F(BobViewTest, AHiddenSymbolColumnKeepsItsPlaceAndItsSavedWidth)
{
    // The layout has to be in the file before the window opens. Both lists go by position:
    // position 1 holds kind 0, the Symbol, with width 95, and position 2 holds kind 1 with width
    // 120.
    WritePrivateProfileString(_T("BookOfBrokers-0"), _T("Columns"), _T("3 0 1 2 4 5 6 7 8 9 10 11"),
                              CBOBFrame::TemplateIni);
    WritePrivateProfileString(_T("BookOfBrokers-0"), _T("ColWidths"), _T("40 95 120 50 60 60 60 60 60 60 60 60"),
                              CBOBFrame::TemplateIni);
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CBOBView& view = *frame->View;
    view.ChangeSymbol(_T("PETR4.BR"));
    ASSERT_EQ(view.PositionOf(0), 1) << "the Symbol column keeps its place";
    EXPECT_EQ(view.Grid.GetColumnWidth(1), 0);
    EXPECT_EQ(view.Grid.GetColumnWidth(view.PositionOf(1)), 120);
    // Closing saves the layout; the pump lets the close finish before the file is read.
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    // Seven characters cover the first two widths and the start of the third. Had the width on
    // screen been saved, the text would begin with "40 0".
    EXPECT_EQ(W(GetPrivateProfileString(_T("BookOfBrokers-0"), _T("ColWidths"), _T(""), CBOBFrame::TemplateIni))
                  .substr(0, 7),
              L"40 95 1") << "the hidden Symbol column is saved with its width";

    // The second window reads what the first one saved, so this checks the whole way through the
    // file and back.
    CBOBFrame* again = Open();
    ASSERT_NE(again, nullptr);
    CBOBView& broker = *again->View;
    broker.ShowBroker();
    ASSERT_EQ(broker.PositionOf(0), 1);
    EXPECT_EQ(broker.Grid.GetColumnWidth(1), 95) << "by broker with its remembered width";
    EXPECT_EQ(broker.Grid.GetColumnWidth(broker.PositionOf(1)), 0);
    EXPECT_EQ(broker.Grid.GetColumnWidth(broker.PositionOf(2)), 0);
}

TEST_F(BobViewTest, TheTemplateSectionLivesInTheDefaultsFileAndNumberedOnesInTheStateFile)
{
    // Three numbers, read as red, green and blue.
    WritePrivateProfileString(_T("BookOfBrokers-0"), _T("SkinBackColor"), _T("1 2 3"), CBOBFrame::TemplateIni);
    // Kind 3 stands here twice and most kinds are absent. The whole list is refused, and the usual
    // order applies, with kind 1 at position 1.
    WritePrivateProfileString(_T("BookOfBrokers-0"), _T("Columns"), _T("3 3 1"), CBOBFrame::TemplateIni);
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(W(frame->SectionName), L"BookOfBrokers-0");
    EXPECT_EQ(frame->View->BackColour, RGB(1, 2, 3));
    EXPECT_EQ(frame->View->KindAt(1), 1) << "a list naming a kind twice is no layout";
    frame->View->ChangeSymbol(_T("VALE3.BR"));
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(W(GetPrivateProfileString(_T("BookOfBrokers-0"), _T("Symbol"), _T(""), CBOBFrame::TemplateIni)),
              L"VALE3.BR");
    EXPECT_EQ(W(GetPrivateProfileString(_T("BookOfBrokers-0"), _T("ControlBars"), _T(""), CBOBFrame::TemplateIni)),
              L"1,1,0,0");

    // Window 3 of a layout: its own section of the window-state file, and
    // its symbol again at login.
    WritePrivateProfileString(_T("BookOfBrokers-3"), _T("Symbol"), _T("ITUB4.BR"), Global->LastStateIni);
    CBOBFrame* third = Open();
    ASSERT_NE(third, nullptr);
    // Open gives the window section 0, so the test sets the number itself. It must do so before
    // RegisterForUpdates, which takes the symbol from the named section.
    third->SectionName = _T("BookOfBrokers-3");
    Global->CmdLine.m_strPid = _T("TRADER7");
    third->RegisterForUpdates();
    EXPECT_EQ(W(third->View->SymbolText), L"ITUB4.BR");
    EXPECT_EQ(W(third->GetActiveDocument()->GetTitle()), L"TRADER7") << "the trader id as the title";
    // Writes to section 3 of the window-state file, the one the symbol came from, and not to the
    // template file.
    third->SaveSettings(3);
    EXPECT_FALSE(
        GetPrivateProfileString(_T("BookOfBrokers-3"), _T("ColWidths"), _T(""), Global->LastStateIni).IsEmpty());
}

TEST_F(BobViewTest, TheSettingsDialogKeepsTheIdentityColumnsAndShowsAValueColumnAgainAt70)
{
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CBOBView& view = *frame->View;
    view.ChangeSymbol(_T("PETR4.BR"));
    const int buyAverage = view.PositionOf(5);
    // Width 0 is all that marks a value column as hidden; its former width is lost with it.
    view.Grid.SetColumnWidth(buyAverage, 0);
    int shown = 0;
    // The hook takes the place of the modal loop: it creates the dialog, works its controls and
    // returns the result DoModal would give. SendMessage below therefore returns only after all of
    // this has run.
    Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* up = dynamic_cast<CBOBSettingsDlg*>(dialog);
        // Another dialog, or one that cannot be created, is cancelled without being counted, and
        // the check of shown then fails.
        if (up == nullptr || !up->Create(CBOBSettingsDlg::IDD, frame))
            return IDCANCEL;
        ++shown;
        up->ShowWindow(SW_SHOW);
        EXPECT_EQ(up->ColumnList.GetCount(), bob::KindCount);
        // The list has one line per column in grid order, so a grid position serves as its index.
        const int symbol = view.PositionOf(0);
        // The check mark tells the user's choice, not the width: the mode hides the Symbol, and
        // the user cannot switch it here.
        EXPECT_EQ(up->ColumnList.GetCheck(symbol), 1) << "Symbol checked although hidden";
        EXPECT_FALSE(up->ColumnList.IsEnabled(symbol));
        EXPECT_EQ(up->ColumnList.GetCheck(buyAverage), 0);
        CString code;
        up->ColumnList.GetText(view.PositionOf(2), code);
        EXPECT_EQ(W(code), L"Broker Code");
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        folder = folder.substr(0, folder.rfind('/') + 1);
        EXPECT_TRUE(
            qel::gui::GrabWindowToPng(up->GetSafeHwnd(), qel::Utf8ToWide((folder + "book-of-brokers-settings.png").c_str())));
        up->ColumnList.SetCheck(buyAverage, 1);
        up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // The dialog was created without a modal loop, so its window may outlast OK and is
        // destroyed here if it is still there.
        if (up->GetSafeHwnd() != nullptr)
            up->DestroyWindow();
        return IDOK;
    };
    view.SendMessage(WM_COMMAND, bob::SettingsCommand);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(view.Grid.GetColumnWidth(buyAverage), 70) << "a hidden column checked again";
    EXPECT_EQ(view.Grid.GetColumnWidth(view.PositionOf(0)), 0) << "the Symbol stays hidden by symbol";
    EXPECT_GT(view.Grid.GetColumnWidth(view.PositionOf(1)), 0);
}

// Runs the export command from the file dialog to the message box, once with a path that can be
// written and once with one that cannot.
TEST_F(BobViewTest, ExportAllAsksForAFileWritesEveryRowAndSaysWhenItCannotOpenIt)
{
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CBOBView& view = *frame->View;
    Global->Settings.Decimals = true;
    view.ChangeSymbol(_T("PETR4.BR"));
    // Broker 10 bought for 100 * 10.0 = 1000 and broker 9 sold for 1234 * 10.0 = 12340; the two
    // amounts are looked for in the file below.
    Reply(*frame, {{"PETR4.BR", "10", 100, 10.0, 0, -1}, {"PETR4.BR", "9", 0, -1, 1234, 10.0}});
    CString path = CString(m_folder.c_str()) + _T("/all.txt");
    // The hook answers the file dialog with path. It holds the variable by reference, so the
    // second export gets the new value without a new hook.
    Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* files = dynamic_cast<CFileDialog*>(dialog);
        if (files == nullptr || files->m_ofn.lpstrFile == nullptr
            || files->m_ofn.nMaxFile <= static_cast<DWORD>(path.GetLength()))
            return IDCANCEL;
        // The copy includes the closing zero, hence the + 1; the check above makes sure that the
        // buffer has room for it.
        std::copy(path.GetString(), path.GetString() + path.GetLength() + 1, files->m_ofn.lpstrFile);
        return IDOK;
    };
    // Taking the records also empties them, so each comparison sees only the boxes of its own
    // export.
    const auto boxes = [] {
        std::vector<std::wstring> texts;
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            texts.push_back(std::wstring(box.text.GetString()));
        return texts;
    };
    // The box opens while the command runs, so its answer has to be waiting beforehand.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendMessage(WM_COMMAND, bob::ExportAllCommand);
    EXPECT_EQ(boxes(), std::vector<std::wstring>{L"Data exported successfully."});
    CString written;
    ASSERT_TRUE(ReadUnicodeTextFile(path, written));
    EXPECT_NE(written.Find(_T("Broker Name\tCode")), -1) << "the header without the hidden Symbol";
    // The tabs on both sides make sure that a whole code is found and not a digit of some amount.
    EXPECT_NE(written.Find(_T("\t9\t")), -1);
    EXPECT_NE(written.Find(_T("\t10\t")), -1);
    EXPECT_NE(written.Find(_T("\t1000.00\t")), -1) << "Buy Vol in plain digits";
    EXPECT_NE(written.Find(_T("\t12,340.00\t")), -1) << "Sell Vol in the money format";

    path = CString(m_folder.c_str()) + _T("/no/such/folder/all.txt");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendMessage(WM_COMMAND, bob::ExportAllCommand);
    EXPECT_EQ(boxes(), std::vector<std::wstring>{L"Unable to open export file."});
}

TEST_F(BobViewTest, TheRightButtonOnTheBandMovesTheFrame)
{
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(10, 10, 400, 300);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CRect before;
    frame->GetWindowRect(&before);
    CBOBView& view = *frame->View;
    // The press is on the band at the top of the view. The pointer goes from (300, 5) to (340,
    // 25), so the frame must move by 40 and 20 and keep its width.
    view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 5));
    view.SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(340, 25));
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(340, 25));
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 20);
    EXPECT_EQ(after.Width(), before.Width());
}

// The right button on the grid: a press and a move drag the frame and open
// no menu; a press and a release in place open the row menu on a data row
// and the caption menu on the header row; a left press ends the drag.
TEST_F(BobViewTest, TheRightButtonOnTheGridMovesTheFrameOrOpensTheRowsMenu)
{
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(10, 10, 400, 300);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CBOBView& view = *frame->View;
    view.ChangeSymbol(_T("PETR4.BR"));
    Reply(*frame, {{"PETR4.BR", "27", 100, 10.0, 0, -1}});
    CRect before, after;
    frame->GetWindowRect(&before);
    const CPoint at(200, 150);

    view.GridRightPress(at);
    view.GridPointerMove(at + CPoint(30, 15));
    // The second argument is the grid row under the pointer, 0 for the header. The result is 0 for
    // no menu, 1 for the row menu and 2 for the caption menu.
    EXPECT_EQ(view.GridRightRelease(at + CPoint(30, 15), 1), 0) << "a drag opens no menu";
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft() - before.TopLeft(), CSize(30, 15));
    EXPECT_EQ(after.Size(), before.Size());

    view.GridRightPress(at);
    // The answer 0 closes the menu without a choice, so no command runs.
    qel::gui::QueuePopupMenuAnswer(0);
    // One pixel each way still counts as a release in place; the 30 and 15 above counted as a
    // drag.
    EXPECT_EQ(view.GridRightRelease(at + CPoint(1, 1), 1), 1) << "the row menu keeps its click";
    view.GridRightPress(at);
    qel::gui::QueuePopupMenuAnswer(0);
    EXPECT_EQ(view.GridRightRelease(at, 0), 2) << "the caption menu on the header row";
    const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
    // Two menus for three releases: the drag left no record.
    ASSERT_EQ(menus.size(), 2u);
    ASSERT_FALSE(menus[0].items.empty());
    EXPECT_EQ(menus[0].items[0].id, static_cast<UINT>(bob::CopyCommand)) << "menu 103";
    EXPECT_EQ(menus[1].items.back().id, 57665u) << "the caption menu ends with Exit All";

    frame->GetWindowRect(&before);
    // The right press starts a possible drag and the left press ends it, so the long move after it
    // must leave the frame where it is.
    view.GridRightPress(at);
    view.GridLeftPress(at);
    view.GridPointerMove(at + CPoint(50, 50));
    frame->GetWindowRect(&after);
    EXPECT_EQ(after, before) << "the left button ended the drag";
}

// What leaves the grid by drag: by symbol the export text of the selected
// cells, by broker the selected rows' symbols as a drag-and-drop record; a
// press in the symbol box drags the applied symbol; a drop applies the
// record's second text, or its first symbol.
TEST_F(BobViewTest, DragsCarryTheCellsOrTheSymbolsAndADropAppliesTheSymbol)
{
    CBOBFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CBOBView& view = *frame->View;
    view.ChangeSymbol(_T("PETR4.BR"));
    Reply(*frame, {{"PETR4.BR", "27", 100, 10.0, 0, -1}, {"PETR4.BR", "3", 0, -1, 50, 11.0}});
    EXPECT_TRUE(view.BuildDragText().IsEmpty()) << "nothing selected, nothing dragged";
    // The range covers the first data row over all columns, the hidden Symbol included; the export
    // text leaves that one out.
    view.Grid.SetSelectedRange(1, 0, 1, view.Grid.GetColumnCount() - 1, FALSE);
    EXPECT_EQ(W(view.BuildDragText()), W(view.BuildClipboardText()));

    std::vector<CString> dragged;
    // Stands in for the system's drag loop: it keeps the text that was dragged and answers as if
    // no target took it. Only copying may be offered.
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) -> DROPEFFECT {
        EXPECT_EQ(allowed, DROPEFFECT(DROPEFFECT_COPY));
        dragged.push_back(pstest::DraggedText(data));
        return DROPEFFECT_NONE;
    });
    // The notification that starts a drag, sent to the view as if it came from the grid.
    NMHDR begin{view.Grid.GetSafeHwnd(), bob::GridId, LVN_BEGINDRAG};
    view.SendMessage(WM_NOTIFY, bob::GridId, reinterpret_cast<LPARAM>(&begin));
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(W(dragged[0]), W(view.BuildClipboardText()));

    // The symbol box's edit: the applied symbol; nothing once it is empty.
    HWND edit = ::GetWindow(view.SymbolBox.GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(edit, nullptr);
    MSG press{};
    press.hwnd = edit;
    press.message = WM_LBUTTONDOWN;
    press.lParam = MAKELPARAM(3, 3);
    // The press is meant for the edit inside the box, so the view has to catch it here, before the
    // edit gets it.
    view.PreTranslateMessage(&press);
    ASSERT_EQ(dragged.size(), 2u);
    CDragAndDropInfo info;
    ASSERT_TRUE(info.DecodeFixString(dragged[1]));
    ASSERT_EQ(info.m_SymList.GetCount(), 1);
    EXPECT_EQ(W(info.m_SymList.GetHead()), L"PETR4.BR");

    // By broker: the symbols of the rows whose Symbol cell is selected.
    view.BrokerBox.SetWindowText(_T("27"));
    view.ShowBroker();
    Reply(*frame, {{"PETR4.BR", "27", 100, 38.0, 0, -1}, {"VALE3.BR", "27", 0, -1, 300, 61.0},
                   {"ITUB4.BR", "27", 10, 33.0, 0, -1}});
    // The same press again, now in broker mode: the count of drags must not grow.
    view.PreTranslateMessage(&press);
    EXPECT_EQ(dragged.size(), 2u) << "no applied symbol by broker";
    const int symbolColumn = view.PositionOf(0);
    // These rows are selected in another column only. By broker the Symbol cell decides whether a
    // row's symbol is dragged.
    view.Grid.SetSelectedRange(2, view.PositionOf(3), 3, view.PositionOf(3), FALSE);
    EXPECT_TRUE(view.BuildDragText().IsEmpty()) << "no Symbol cell selected";
    view.Grid.SetSelectedRange(1, symbolColumn, 2, symbolColumn, FALSE);
    // The list still holds the symbol from the earlier drag; it is emptied so that only the new
    // record is compared.
    info.m_SymList.RemoveAll();
    ASSERT_TRUE(info.DecodeFixString(view.BuildDragText()));
    std::vector<std::wstring> symbols;
    for (POSITION pos = info.m_SymList.GetHeadPosition(); pos != nullptr;)
        symbols.push_back(W(info.m_SymList.GetNext(pos)));
    // Read from the grid and not written out, so the test holds whatever order the rows are in.
    const std::vector<std::wstring> expected{W(Cell(view, 1, 0)), W(Cell(view, 2, 0))};
    EXPECT_EQ(symbols, expected) << "in grid order";
    // The driver refers to the local list of dragged texts, so it is removed before that list goes
    // away.
    qel::gui::SetDragDriver(nullptr);

    // A drop: the second list's text, else the first symbol.
    CDragAndDropInfo drop;
    // The two lists name different symbols, so the result shows which one was taken: BBAS3.BR from
    // the second.
    drop.m_SymList.AddTail(_T("VALE3.BR"));
    drop.m_AcctList.AddTail(_T("BBAS3.BR"));
    EXPECT_NE(qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(5, 5), drop.IncodeFixString(), DROPEFFECT_COPY),
              DROPEFFECT(DROPEFFECT_NONE));
    // The view was showing a broker until now; the drop also brings it back to symbol mode.
    EXPECT_TRUE(view.SymbolMode);
    EXPECT_EQ(W(view.SymbolText), L"BBAS3.BR");
    CDragAndDropInfo plain;
    plain.m_SymList.AddTail(_T("VALE3.BR"));
    EXPECT_TRUE(view.DropSymbolText(plain.IncodeFixString()));
    EXPECT_EQ(W(view.SymbolText), L"VALE3.BR");
    // A text that cannot be decoded is refused, and the symbol in place stays.
    EXPECT_FALSE(view.DropSymbolText(_T("not a record")));
    EXPECT_EQ(W(view.SymbolText), L"VALE3.BR");
    // A drop on the grid comes to the view as well.
    CDragAndDropInfo onGrid;
    onGrid.m_SymList.AddTail(_T("ITUB4.BR"));
    // The grid is a window of its own above the view, so a drop on it has to be passed on to reach
    // the same code.
    qel::gui::DropTextOnWindow(view.Grid.GetSafeHwnd(), CPoint(20, 30), onGrid.IncodeFixString(), DROPEFFECT_COPY);
    EXPECT_EQ(W(view.SymbolText), L"ITUB4.BR");
}

} // namespace
