// The allocation dialogs: original positions, remaining quantities, the
// template file and its application, the checks before a submission and
// the two requests; the dialog, its entry dialog, its settings and the
// template editor driven as the trader drives them, and their pictures.
#include "../../core/app/dialogs/DialogTestSupport.h"
#include "../../core/app/session/SessionTestSupport.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/allocation/AddAllocDlg.h"
#include "FrontEnd/Manager/trading/allocation/AllocTemplateDlg.h"
#include "FrontEnd/Manager/trading/allocation/AllocationLists.h"
#include "FrontEnd/Manager/trading/allocation/AllocationRules.h"
#include "FrontEnd/Manager/trading/allocation/NewAllocationDlg.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

using namespace qel::alloc;

namespace {

// Holds the trades of one test twice: `owned` keeps them alive, while `list` has the raw pointers
// the allocation functions take. The pointers stay good while `owned` grows, because only the
// unique_ptrs move, but `list` must not be used after this object is gone.
struct Trades {
    std::vector<std::unique_ptr<CTradeUpdateItem>> owned;
    TradeList list;
    // Returns the stored trade, so a caller can set further fields after the call, such as
    // Currency or the option fields. Every trade added without an order id gets 1, so a test that
    // looks at record ids has to pass its own.
    CTradeUpdateItem& Add(const char* sym, const char* acct, char side, int qty, double price, const char* dest,
                          int coverQty = 0, bool clear = true, char instrument = 'E', int orderId = 1)
    {
        auto t = std::make_unique<CTradeUpdateItem>();
        t->Sym = sym;
        t->Acct = acct;
        t->Side = side;
        t->Qty = qty;
        t->ExecPrice = price;
        t->Dest = dest;
        t->CoverQty = coverQty;
        t->ClearFlag = clear;
        t->Instrument = instrument;
        t->OrderRecordId = orderId;
        owned.push_back(std::move(t));
        list.push_back(owned.back().get());
        return *owned.back();
    }
};

// Makes a summary row as the position list would hold it, with the total cost kept in step with
// quantity and average: 300 at 12 gives a TtlCost of 3600.
CTsSummaryRow Position(const char* side, const char* sym, const char* acct, int qty, double avg)
{
    CTsSummaryRow row;
    row.Side = side;
    row.Sym = sym;
    row.Acct = acct;
    row.Shares = qty;
    row.AvgPrice = avg;
    row.TtlCost = qty * avg;
    return row;
}

// Lists the quantities in entry order, so one comparison checks both the number of entries and the
// share each one got.
std::vector<int> Quantities(const NewTrades& trades)
{
    std::vector<int> out;
    for (const auto& t : trades)
        out.push_back(t->Qty);
    return out;
}

// Six trades cover the cases of the grouping: two buys on different destinations, a sale of the
// same symbol, a partly covered buy, a fully covered buy and a trade that is not clearable.
TEST(AllocationRules, PositionsGroupByKeyWithMultipleDestinationsSidesAndTheCoverSplit)
{
    Trades t;
    t.Add("IBM", "A1", 'B', 100, 10, "NSDQ");
    t.Add("IBM", "A1", 'B', 100, 12, "ARCA");
    t.Add("IBM", "A1", 'S', 50, 11, "NSDQ");
    t.Add("MSFT", "A1", 'B', 500, 2, "NSDQ", 200);
    t.Add("AAPL", "A1", 'B', 500, 3, "NSDQ", 500);
    t.Add("ORCL", "A2", 'B', 10, 1, "NSDQ", 0, false);
    std::vector<std::unique_ptr<CTradeUpdateItem>> copies;
    // The split changes which trades `t.list` points to, and `copies` owns the new ones. `copies`
    // must therefore live as long as the list is used below.
    SplitBuyToCover(t.list, copies);
    EXPECT_EQ(copies.size(), 3u) << "500 with 200 covered makes two, 500 all covered one";
    EXPECT_EQ(t.owned[3]->Qty, 500) << "the cache's record stays as it is";
    // With false, trades whose ClearFlag is off are left out, so ORCL gives no row here.
    const Positions rows = BuildOriginalPositions(t.list, false);
    std::vector<std::string> seen;
    for (const auto& r : rows)
        seen.push_back(std::string(CStringA(r->Side + L" " + r->Sym + L" " + r->Destination).GetString()) + " "
                       + std::to_string(r->Shares));
    // The rows come ordered by symbol and then by side, not in the order the trades were added.
    // The two IBM buys make one row of 100 + 100 = 200, and since they went to NSDQ and ARCA its
    // destination reads MULTPL.
    EXPECT_EQ(seen, (std::vector<std::string>{"BUY CVR AAPL NSDQ 500", "BUY IBM MULTPL 200", "SELL IBM NSDQ 50",
                                              "BUY MSFT NSDQ 300", "BUY CVR MSFT NSDQ 200"}));
    EXPECT_EQ(BuildOriginalPositions(t.list, true).size(), 6u) << "non-clearable trades only when included";
    EXPECT_EQ(CommonDestination(t.list, false), _T("MULTPL"));
    Trades one;
    one.Add("IBM", "A1", 'B', 1, 1, "NSDQ");
    one.Add("IBM", "A1", 'B', 1, 1, "ARCA", 0, false);
    // The ARCA trade is not clearable and does not count here, so NSDQ is still common to all the
    // trades that do.
    EXPECT_EQ(CommonDestination(one.list, false), _T("NSDQ"));
    // With no trades there is no common destination, and the answer is empty rather than MULTPL.
    EXPECT_EQ(CommonDestination({}, false), _T(""));
}

// A buy and a buy to cover of one symbol are separate positions, although the entries of both
// carry the side 'B'. Only the flag tells them apart, so the remaining quantity has to be worked
// out from side and flag together.
TEST(AllocationRules, RemainingQuantityAndAveragePriceByShownSideAndSymbol)
{
    Positions rows;
    rows.push_back(std::make_unique<CTsSummaryRow>(Position("BUY CVR", "IBM", "A1", 200, 10)));
    rows.push_back(std::make_unique<CTsSummaryRow>(Position("BUY", "IBM", "A1", 300, 12)));
    NewTrades added;
    auto cover = std::make_unique<CTradeAllocItem>();
    cover->Sym = "IBM";
    cover->Side = 'B';
    // This flag makes the entry count against "BUY CVR": 200 less 150 leaves 50, while the 300 of
    // "BUY" stay whole.
    cover->Flags = BuyToCoverFlag;
    cover->Qty = 150;
    added.push_back(std::move(cover));
    EXPECT_EQ(RemainingQty(rows, added, _T("BUY CVR"), _T("IBM")), 50);
    EXPECT_EQ(RemainingQty(rows, added, _T("BUY"), _T("IBM")), 300) << "a cover entry leaves the buys alone";
    // A side and symbol without a position give 0 for the quantity, and the average price below
    // does the same, so a caller gets a plain number and no error.
    EXPECT_EQ(RemainingQty(rows, added, _T("SELL"), _T("XYZ")), 0);
    EXPECT_DOUBLE_EQ(AveragePrice(rows, _T("BUY"), _T("IBM")), 12);
    EXPECT_DOUBLE_EQ(AveragePrice(rows, _T("SELL"), _T("XYZ")), 0);
}

TEST(AllocationRules, TemplateEntriesApplyByPercentOrSharesAndTheFileRoundTrips)
{
    // In an entry line each field is a number, "=", a value and a closing "~". Field 2 is the
    // quantity, 1 the account, 6 the commission rate and 8 the solicited mark. The third line has
    // no field 1, so its account is left open.
    CAllocTemplate percent = ParseAllocTemplate({L"bQtyPercent=1", L"2=33.3~1=B1~6=0~8=0~", L"2=33.3~1=B2~6=0~8=0~",
                                                 L"2=33.4~6=0~8=0~"});
    ASSERT_EQ(percent.Rows.size(), 3u);
    CTsSummaryRow hundred = Position("BUY", "IBM", "A1", 100, 10);
    NewTrades out;
    // Each share is cut to whole units: 33.3 and 33.4 percent of 100 both become 33, which adds up
    // to 99. The result is false because the position is not fully used, but the three entries are
    // made all the same.
    EXPECT_FALSE(ApplyTemplateToPosition(hundred, percent, _T("NSDQ"), false, out)) << "99 of 100";
    EXPECT_EQ(Quantities(out), (std::vector<int>{33, 33, 33}));
    EXPECT_EQ(CStringA(out[2]->Acct), "A1") << "no account: the position's";
    out.clear();
    CTsSummaryRow thousand = Position("BUY CVR", "IBM", "A1", 1000, 10);
    // On 1000 the same percentages give 333, 333 and 334, which is the whole position, so the
    // result is true.
    EXPECT_TRUE(ApplyTemplateToPosition(thousand, percent, _T("NSDQ"), false, out));
    EXPECT_EQ(Quantities(out), (std::vector<int>{333, 333, 334}));
    // The shown side "BUY CVR" is turned back into a plain 'B' plus the cover flag, the form in
    // which an entry keeps it.
    EXPECT_EQ(out[0]->Side, 'B');
    EXPECT_EQ(out[0]->Flags & BuyToCoverFlag, BuyToCoverFlag);

    // The editor shows percent unless the digit is '0'; applying takes
    // percent only for '1' (or no header).
    struct Header {
        const wchar_t* first;
        bool shown, applied;
        int rows;
    };
    // The last case has no header at all: its first line is itself an entry, so two rows come out,
    // and both readings take percent. A header of "2" or with no digit is shown as percent but
    // applied as shares.
    for (const Header& h : {Header{L"bQtyPercent=0", false, false, 1}, Header{L"bQtyPercent=1", true, true, 1},
                            Header{L"bQtyPercent=2", true, false, 1}, Header{L"bQtyPercent=", true, false, 1},
                            Header{L"2=150.9~1=<SAME>~6=0~8=0~", true, true, 2}}) {
        const CAllocTemplate read = ParseAllocTemplate({h.first, L"2=150.9~6=0~8=1~7=Gross Amt~"});
        EXPECT_EQ(read.Percent, h.shown) << CStringA(h.first).GetString();
        EXPECT_EQ(read.ApplyPercent, h.applied) << CStringA(h.first).GetString();
        out.clear();
        // The return value is not looked at, since neither 1509 nor 150 matches the position of
        // 1000. Only the entries matter here.
        ApplyTemplateToPosition(thousand, read, _T("ARCA"), false, out);
        ASSERT_EQ(static_cast<int>(out.size()), h.rows);
        // The value 150.9 tells the two readings apart: as percent of 1000 it is 1509, as shares
        // it is cut to 150. The last entry is taken because it comes from the common second line
        // in every case.
        EXPECT_EQ(out.back()->Qty, h.applied ? 1509 : 150) << CStringA(h.first).GetString();
    }
    // Here field 7 stands before field 6, so the fields are found by their numbers and not by
    // their place in the line. "<SAME>" as account means the same as no account: the position's
    // own is used.
    const CAllocTemplate shares = ParseAllocTemplate({L"bQtyPercent=0", L"2=150.9~1=<SAME>~7=Gross Amount~6=5~8=1~"});
    out.clear();
    // The fourth argument is the right to mark trades as solicited. The line asks for the mark
    // with 8=1, but it is set only when the right is there as well.
    ApplyTemplateToPosition(thousand, shares, _T("ARCA"), true, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->Qty, 150);
    EXPECT_EQ(CStringA(out[0]->Acct), "A1");
    EXPECT_EQ(out[0]->CommType, 'G');
    EXPECT_EQ(out[0]->Flags & SolicitedFlag, SolicitedFlag);
    out.clear();
    ApplyTemplateToPosition(thousand, shares, _T("ARCA"), false, out);
    EXPECT_EQ(out[0]->Flags & SolicitedFlag, 0) << "without the right the mark stays clear";

    // A malformed line is skipped and named; it makes no trade.
    const CAllocTemplate bad = ParseAllocTemplate({L"bQtyPercent=1", L"2=50~1=B1~6=0~8=0~", L"2=50~1=B2~6", L"x=1~"});
    EXPECT_EQ(bad.Rows.size(), 1u);
    EXPECT_EQ(bad.Skipped, (std::vector<CString>{L"2=50~1=B2~6", L"x=1~"}));
    EXPECT_NE(SkippedLinesText(L"t.txt", bad.Skipped).Find(L"2=50~1=B2~6"), -1);

    // Written through a temporary file, read back the same.
    const CString path = CString(std::filesystem::temp_directory_path().c_str()) + L"/qel-alloc-template.txt";
    // This row uses the placeholder texts for account, B.O. account and schedule. They stand for
    // "nothing chosen" and must not reach the file as values.
    CAllocRow same;
    same.Value = 25;
    same.Account = SameText;
    same.BoAcct = L"<default>";
    same.CommName = DefaultText;
    CAllocRow rate;
    rate.Value = 75;
    rate.Account = L"B1";
    rate.CommType = L"$/Share";
    rate.CommRate = 0.005;
    rate.Solicited = 1;
    ASSERT_TRUE(WriteAllocTemplate(path, true, {same, rate}));
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(path, lines));
    // The first row is written with quantity, rate and mark only: its placeholders leave no field
    // 1 or 4 behind. The second has its account, its type in the short form and the rate as 0.005,
    // without padding zeros.
    EXPECT_EQ(lines, (std::vector<CString>{L"bQtyPercent=1", L"2=25~6=0~8=0~", L"2=75~1=B1~7=$/Share~6=0.005~8=1~"}));
    CAllocTemplate back;
    ASSERT_TRUE(ReadAllocTemplate(path, back));
    ASSERT_EQ(back.Rows.size(), 2u);
    EXPECT_EQ(back.Rows[1].CommType, _T("$/Share"));
    EXPECT_DOUBLE_EQ(back.Rows[1].CommRate, 0.005);
    // A file that is not there is reported through the result, so a caller can tell it from a
    // template without rows.
    EXPECT_FALSE(ReadAllocTemplate(path + L".missing", back));
    std::filesystem::remove(std::filesystem::path(CStringA(path).GetString()));
}

// The totals are compared position by position, and every account and B.O. account is looked up in
// its list. Both checks name the offender in `what`, which the user's message can then use.
TEST(AllocationRules, EachPositionMustBeMatchedAndEveryAccountKnown)
{
    Positions rows;
    rows.push_back(std::make_unique<CTsSummaryRow>(Position("BUY", "IBM", "A1", 100, 10)));
    rows.push_back(std::make_unique<CTsSummaryRow>(Position("SELL", "MSFT", "A1", 100, 10)));
    // Builds an entry with only the fields these two checks need. The B.O. account is empty unless
    // given, and an empty one passes even against an empty list of B.O. accounts.
    const auto entry = [](const char* sym, char side, int qty, const char* acct = "B1", const char* bo = "") {
        auto t = std::make_unique<CTradeAllocItem>();
        t->Sym = sym;
        t->Side = side;
        t->Qty = qty;
        t->Acct = acct;
        t->BoAcct = bo;
        return t;
    };
    NewTrades overUnder;
    overUnder.push_back(entry("IBM", 'B', 150));
    overUnder.push_back(entry("MSFT", 'S', 50));
    CString what;
    // 150 + 50 equals 100 + 100, so a check of the grand total alone would let this through. BUY
    // IBM is 50 over and SELL MSFT 50 under, and the first of them is the one named.
    EXPECT_FALSE(TotalsMatch(rows, overUnder, what)) << "the grand totals agree, the positions do not";
    EXPECT_EQ(what, _T("BUY IBM"));
    NewTrades exact;
    // Several entries may share one position: 60 for B1 and 40 for B2 make up the 100 of IBM.
    exact.push_back(entry("IBM", 'B', 60));
    exact.push_back(entry("IBM", 'B', 40, "B2"));
    exact.push_back(entry("MSFT", 'S', 100));
    EXPECT_TRUE(TotalsMatch(rows, exact, what)) << CStringA(what).GetString();
    EXPECT_TRUE(AccountsKnown(exact, {L"B1", L"B2"}, {}, what));
    EXPECT_FALSE(AccountsKnown(exact, {L"B1"}, {}, what));
    EXPECT_NE(what.Find(L"B2"), -1);
    // Both accounts are known in the next call, so only the B.O. account can be the reason for the
    // refusal.
    exact[0]->BoAcct = "BO9";
    EXPECT_FALSE(AccountsKnown(exact, {L"B1", L"B2"}, {L"BO1"}, what));
    EXPECT_NE(what.Find(L"BO9"), -1);
}

// One set of entries becomes two requests, one for equities and one for options. An entry is
// matched by its symbol to the traded ones and takes from there what the user does not type, such
// as the currency or the option's contract data.
TEST(AllocationRules, RequestsSplitByInstrumentWithTheirRecordIdsAndRoutedItems)
{
    Trades t;
    // Only this trade gets a currency, and the IBM entry must pick it up. The next trade has the
    // same record id 7, to show that an id is not repeated in the request.
    t.Add("IBM", "A1", 'B', 100, 10, "NSDQ", 0, true, 'E', 7).Currency = "USD";
    t.Add("IBM", "A1", 'B', 100, 10, "NSDQ", 0, true, 'E', 7);
    // Not clearable, on another account and with its own id: neither A9 nor 8 may turn up in the
    // equity request.
    t.Add("IBM", "A9", 'B', 100, 10, "NSDQ", 0, false, 'E', 8);
    CTradeUpdateItem& option = t.Add("IBM  260116C00150000", "A2", 'B', 5, 2, "OPT", 0, true, 'O', 9);
    option.Underlying = "IBM";
    option.Maturity = "20260116";
    option.StrikePrice = 150;
    option.PutCall = 'C';
    NewTrades added;
    for (const char* sym : {"IBM", "IBM  260116C00150000", "XYZ"}) {
        auto e = std::make_unique<CTradeAllocItem>();
        e->Sym = sym;
        e->Acct = "B1";
        // Written in capitals on purpose: the placeholder is recognised whatever its case and is
        // sent as an empty B.O. account.
        e->BoAcct = "<DEFAULT>";
        e->Qty = 1;
        added.push_back(std::move(e));
    }
    CRequestSettings settings;
    // NewClear is not touched here, and the request is still expected to carry it as true.
    settings.OldClear = true;
    settings.Source = 'M';
    settings.OriginPid = "TR7";
    // The entries are moved into the requests and not copied, so `added` is empty afterwards and a
    // second request needs new entries.
    CAllocationRequests requests = BuildAllocationRequests(t.list, added, settings);
    EXPECT_TRUE(added.empty()) << "the requests took the items over";
    const CTradeAllocRqstMsg& equity = *requests.Equity;
    const CTradeAllocRqstMsg& options = *requests.Option;
    EXPECT_EQ(equity.Instrument, 'E');
    EXPECT_EQ(equity.Acct, "A1");
    EXPECT_EQ(equity.OrderRecordIds, std::vector<int>{7}) << "each id once, the non-clearable trade left out";
    ASSERT_EQ(equity.Items.GetCount(), 2);
    EXPECT_EQ(equity.Items.At(0)->Currency, "USD");
    EXPECT_EQ(equity.Items.At(0)->BoAcct, "");
    // XYZ was never traded, so nothing tells its instrument. It goes with the equities and is not
    // dropped.
    EXPECT_EQ(equity.Items.At(1)->Sym, "XYZ");
    EXPECT_EQ(equity.Items.At(1)->Currency, "") << "an unknown symbol goes to the equity request bare";
    EXPECT_TRUE(equity.OldClear);
    EXPECT_TRUE(equity.NewClear);
    EXPECT_EQ(equity.Source, 'M');
    EXPECT_EQ(options.Acct, "A2");
    EXPECT_EQ(options.OrderRecordIds, std::vector<int>{9});
    ASSERT_EQ(options.Items.GetCount(), 1);
    const CTradeAllocItem& item = *options.Items.At(0);
    // The option entry was given only symbol, account, B.O. account and quantity. The fields
    // checked from here come from the trade with the same symbol, apart from the 'U', which
    // neither the trade nor the entry was given.
    EXPECT_EQ(item.Underlying, "IBM");
    EXPECT_EQ(item.Maturity, "20260116");
    EXPECT_DOUBLE_EQ(item.StrikePrice, 150);
    EXPECT_EQ(item.PutCall, 'C');
    EXPECT_EQ(item.CoverUncover, 'U');
    // The text form, field by field.
    CStringA text;
    ASSERT_TRUE(requests.Equity->QelEncode(text));
    EXPECT_EQ(requests.Equity->Instrument, 'E');
    // The ids and settings have to survive the encoding: 54 is the account, 85 the origin, 95 the
    // source, 108 an order record id and 29 a symbol. The "~" is part of each search text, so that
    // 108=7 cannot match the start of a longer id.
    for (const char* field : {"54=A1~", "394=1~", "395=1~", "85=TR7~", "95=M~", "108=7~", "29=XYZ~"})
        EXPECT_NE(text.Find(field), -1) << field << " in " << text.GetString();
    EXPECT_EQ(text.Find("108=8~"), -1);

    NewTrades equityOnly;
    // `added` was emptied above, so this call gets an entry of its own. The option trade is still
    // in the trade list, but without an entry for it the option request stays empty.
    equityOnly.push_back(std::make_unique<CTradeAllocItem>());
    equityOnly.back()->Sym = "IBM";
    CAllocationRequests second = BuildAllocationRequests(t.list, equityOnly, settings);
    EXPECT_EQ(second.Option->Items.GetCount(), 0) << "no option request is sent";
}

// ------------------------------------------------------------------ dialogs

std::string PngPath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// Shows the window without activating it and lets the messages run before the picture is taken, so
// that pending paints are done. The result tells whether the picture was made.
bool Grab(CWnd& window, const char* name)
{
    window.ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpFor(150);
    return qel::gui::GrabWindowToPng(window.GetSafeHwnd(), qel::Utf8ToWide(PngPath(name).c_str()));
}

// Gives each dialog test the same small world: accounts A1 with a B.O. account and B1 without, one
// equity destination, one commission schedule and three symbols. Split, this makes BUY 300 and BUY
// CVR 200 of IBM and SELL 100 of MSFT, with ORCL left out as not clearable.
class AllocationDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddTestAccount(*H.Global, "A1").BoAcct = "BO1";
        AddTestAccount(*H.Global, "B1");
        auto* dest = new CPropDestItemEx;
        dest->Dest = "NSDQ";
        dest->SetInstrumentType(L'E');
        H.Global->Cache.m_listPropDest.AddTail(dest);
        auto* comm = new CCommItem;
        comm->CommName = "RETAIL";
        H.Global->Cache.m_mapCommItems.SetAt(L"RETAIL", comm);
        // The settings are written out because the tests' numbers rest on them: the split of the
        // IBM buy, the missing ORCL row and the refusal of totals that do not match.
        H.Global->Settings.AllocAutoBuyToCvr = true;
        H.Global->Settings.AllocNonClear = false;
        H.Global->Settings.AllocEnforceTotalQty = true;
        t.Add("IBM", "A1", 'B', 500, 10, "NSDQ", 200);
        t.Add("MSFT", "A1", 'S', 100, 20, "NSDQ");
        t.Add("ORCL", "A1", 'B', 100, 5, "NSDQ", 0, false);
        // Drops whatever was recorded during the set-up, so that a test counts only its own
        // message boxes.
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // The hooks capture local variables of the tests by reference, so none may stay in place
        // once its test is over. Unused answers go too, or they would answer a box of a later
        // test.
        H.Global->ModalDialogHook = nullptr;
        qel::gui::ClearMessageBoxAnswers();
    }
    // The trades have to be set before Create, since the position list is already filled when
    // Create returns. A failed assertion here leaves only this helper, not the calling test.
    void Open(CNewAllocationDlg& dialog)
    {
        dialog.m_trades = t.list;
        ASSERT_TRUE(dialog.Create(CNewAllocationDlg::IDD, nullptr));
    }
    // Reading takes the records away, so each call returns just the boxes shown since the last
    // one.
    static std::vector<CString> Boxes()
    {
        std::vector<CString> out;
        for (const auto& record : qel::gui::TakeMessageBoxRecords())
            out.push_back(record.text);
        return out;
    }
    CSessionHarness H;
    Trades t;
};

TEST_F(AllocationDialog, EntriesAreAddedEditedAndCheckedAsTheEntryDialogGivesThem)
{
    CNewAllocationDlg dialog;
    Open(dialog);
    // The IBM buy of 500 with 200 to cover gives two rows, the MSFT sale one.
    ASSERT_EQ(dialog.m_originalList.GetItemCount(), 3) << "BUY CVR 200, BUY 300, SELL 100; ORCL not clearable";
    EXPECT_EQ(dialog.m_scheduleNames, std::vector<CString>{L"RETAIL"});

    // The entry dialog: its lists, Calc, its checks in order.
    CAddAllocDlg entry(&dialog);
    // Created as a modeless window, so the test can work its controls directly. Nothing is added
    // to the main dialog by this window, and it is destroyed before the checks below.
    ASSERT_TRUE(entry.Create(CAddAllocDlg::IDD, &dialog));
    EXPECT_EQ(entry.m_sideList.GetCount(), 3);
    EXPECT_FALSE(entry.m_openCloseList.IsWindowEnabled()) << "equity positions have no open/close";
    EXPECT_FALSE(entry.GetDlgItem(CAddAllocDlg::SolicitedCheck)->IsWindowEnabled()) << "no solicited right";
    EXPECT_EQ(entry.m_destinationList.GetCount(), 1);
    entry.m_sideList.SelectString(-1, L"SELL");
    entry.m_symbolList.SelectString(-1, L"XYZ");
    // There is no SELL position in XYZ, and both Calc buttons then have to show zero and not keep
    // an old number.
    entry.OnCalcQty();
    entry.OnCalcPrice();
    CString qty, price;
    entry.GetDlgItemText(CAddAllocDlg::QtyEdit, qty);
    entry.GetDlgItemText(CAddAllocDlg::PriceEdit, price);
    EXPECT_EQ(qty, L"0");
    EXPECT_DOUBLE_EQ(std::wcstod(price.GetString(), nullptr), 0.0);
    entry.m_sideList.SelectString(-1, L"BUY CVR");
    entry.m_symbolList.SelectString(-1, L"IBM");
    // Nothing is allocated yet, so Calc offers the whole buy-to-cover position of 200.
    entry.OnCalcQty();
    entry.GetDlgItemText(CAddAllocDlg::QtyEdit, qty);
    EXPECT_EQ(qty, L"200");
    entry.DestroyWindow();

    // One broken input and the text it must give. A null text means that the entry has to pass.
    struct Check {
        const char* what;
        std::function<void(CAddAllocDlg&)> set;
        const wchar_t* text;
    };
    // Fills in an entry that passes every check. Each case then spoils one thing, so the message
    // it gets can come only from that.
    const auto valid = [](CAddAllocDlg& e) {
        e.m_side = L"BUY";
        e.m_symbol = L"IBM";
        e.m_account = L"B1";
        e.m_destination = L"NSDQ";
        e.m_qty = 10;
        e.m_price = 10;
        e.m_commissionMode = ScheduleRadio;
        e.m_scheduleName = DefaultText;
    };
    const Check checks[] = {
        {"side", [](CAddAllocDlg& e) { e.m_side.Empty(); }, L"Please select a Side."},
        {"symbol", [](CAddAllocDlg& e) { e.m_symbol.Empty(); }, L"Please select a symbol."},
        {"account", [](CAddAllocDlg& e) { e.m_account.Empty(); }, L"Please select an account."},
        {"destination", [](CAddAllocDlg& e) { e.m_destination.Empty(); }, L"Please select a destination."},
        {"quantity", [](CAddAllocDlg& e) { e.m_qty = 0; }, L"Please enter a quantity."},
        {"price", [](CAddAllocDlg& e) { e.m_price = -1; }, L"Please enter a price."},
        {"schedule", [](CAddAllocDlg& e) { e.m_scheduleName.Empty(); }, L"Please choose a commission schedule."},
        {"type", [](CAddAllocDlg& e) { e.m_commissionMode = RateRadio; e.m_rate = 1; }, L"Please select a commission type."},
        {"rate", [](CAddAllocDlg& e) { e.m_commissionMode = RateRadio; e.m_commType = L"Gross Amount"; },
         L"Please enter a commission rate."},
        {"a negative rate passes", [](CAddAllocDlg& e) { e.m_commissionMode = RateRadio; e.m_commType = L"Gross Amount"; e.m_rate = -1; },
         nullptr},
    };
    // FindRefusal works on the members alone, so these dialogs are never created as windows. Each
    // case starts with a new object, and no value carries over from the one before.
    for (const Check& c : checks) {
        SCOPED_TRACE(c.what);
        CAddAllocDlg e(&dialog);
        valid(e);
        c.set(e);
        CString text;
        UINT control = 0;
        EXPECT_EQ(e.FindRefusal(text, control), c.text != nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
        }
    }

    // "<Default>" sends no schedule; rate mode keeps rate and type; "BUY
    // CVR" is a buy marked to cover, and shows again so.
    dialog.AddAllocation(L"BUY", L"IBM", L"B1", 100, 10, L"NSDQ", L"<default>", ScheduleRadio, DefaultText, 0, L"", L"",
                         false);
    dialog.AddAllocation(L"BUY CVR", L"IBM", L"A1", 150, 10, L"NSDQ", L"BO1", RateRadio, L"RETAIL", 0.01,
                         L"Dollars Per Share", L"OPEN", true);
    // A reference to the dialog's own entries, not a copy: the checks after the edit further down
    // read the changed entry through it.
    const auto& added = dialog.NewTrades();
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->CommName, "");
    EXPECT_EQ(added[0]->BoAcct, "");
    EXPECT_EQ(added[1]->CommName, "");
    EXPECT_EQ(added[1]->CommType, 'C');
    EXPECT_DOUBLE_EQ(added[1]->CommRate, 0.01);
    EXPECT_EQ(added[1]->Side, 'B');
    EXPECT_EQ(added[1]->Flags, BuyToCoverFlag | SolicitedFlag);
    EXPECT_EQ(added[1]->OpenClose, 'O');
    // The list shows the entry in the user's words again: 'B' with the cover flag as "BUY CVR",
    // the type in its short form, and an empty schedule as "<Default>".
    EXPECT_EQ(dialog.m_newList.GetItemText(1, 0), L"BUY CVR");
    EXPECT_EQ(dialog.m_newList.GetItemText(1, 10), L"$/Share");
    EXPECT_EQ(dialog.m_newList.GetItemText(0, 8), L"<Default>");
    // 200 less 150 leaves 50 to cover, and 300 less 100 leaves 200 to buy. Each entry counts only
    // against its own side.
    EXPECT_EQ(dialog.GetRemainingQty(L"BUY CVR", L"IBM"), 50);
    EXPECT_EQ(dialog.GetRemainingQty(L"BUY", L"IBM"), 200);
    dialog.UpdateTotalAllocated();
    CString total;
    dialog.GetDlgItemText(CNewAllocationDlg::TotalAllocated, total);
    // The total runs over all sides: 100 + 150.
    EXPECT_EQ(total, L"250");

    // Edit puts the entry back as the entry dialog gave it.
    dialog.m_newList.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // The hook runs in place of the modal loop. It reads the members that the main dialog filled
    // in, changes them as the user would and returns IDOK, after which the main dialog takes the
    // members over.
    H.Global->ModalDialogHook = [](CDialog* d) -> INT_PTR {
        auto* e = dynamic_cast<CAddAllocDlg*>(d);
        if (e == nullptr)
            return IDCANCEL;
        EXPECT_EQ(e->m_side, L"BUY CVR");
        EXPECT_EQ(e->m_openClose, L"OPEN");
        EXPECT_EQ(e->m_solicited, 1) << "the mark stays as shown";
        e->m_side = L"BUY";
        e->m_qty = 120;
        return IDOK;
    };
    dialog.OnEdit();
    EXPECT_EQ(added[1]->Flags, SolicitedFlag) << "a buy loses the cover mark";
    EXPECT_EQ(added[1]->Qty, 120);
    EXPECT_TRUE(Grab(dialog, "allocation-entries.png"));

    // Submitting: one position over and one under is refused; so is an
    // allocation without a login.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    dialog.SendMessage(WM_COMMAND, IDOK);
    std::vector<CString> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(L"does not match the total quantity"), -1);
    EXPECT_TRUE(dialog.IsWindowVisible());
    // Turned off on the dialog itself, so the settings stay as they are. With the check on the
    // totals out of the way, the submission gets as far as the missing connection.
    dialog.m_enforceTotal = false;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    dialog.SendMessage(WM_COMMAND, IDOK);
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(L"no connection"), -1) << CStringA(boxes[0]).GetString();
    EXPECT_EQ(dialog.NewTrades().size(), 2u) << "nothing was taken; the dialog stays with its entries";

    // With a sender, a partial allocation goes out as it stands.
    std::vector<int> sent;
    // The sender stands in for the connection and notes the item count of each request. The one
    // value 2 shows two things: both IBM entries went into a single request, and no empty option
    // request followed.
    dialog.RequestSender = [&](CTradeAllocRqstMsg& request) { sent.push_back(request.Items.GetCount()); };
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(sent, std::vector<int>{2});
    // Once the requests are sent they own the entries, so the dialog has none left and cannot send
    // them twice.
    EXPECT_TRUE(dialog.NewTrades().empty());
    dialog.DestroyWindow();
}

// A click on the upper half of a spin raises its edit, one on the lower half
// lowers it, in both entry dialogs.
void ClickSpin(CWnd& dialog, UINT id, bool up)
{
    ASSERT_NE(dialog.GetDlgItem(static_cast<int>(id)), nullptr);
    dlgtest::PressSpin(dialog, static_cast<int>(id), up);
}

TEST_F(AllocationDialog, TheSpinsStepTheirEditsUpOnTheUpperArrowAndDownOnTheLower)
{
    CNewAllocationDlg dialog;
    Open(dialog);
    const auto number = [](CWnd& d, UINT id) {
        CString text;
        d.GetDlgItemText(static_cast<int>(id), text);
        return std::wcstod(text.GetString(), nullptr);
    };
    struct Case {
        const char* what;
        UINT edit, spin;
        const wchar_t* start;
    };
    CAddAllocDlg entry(&dialog);
    ASSERT_TRUE(entry.Create(CAddAllocDlg::IDD, &dialog));
    // CheckRadioButton only sets the marks and sends no notification. The click is therefore sent
    // by hand, so that the dialog switches to rate mode before the rate's spin is tried.
    entry.CheckRadioButton(ScheduleRadio, RateRadio, RateRadio);
    entry.SendMessage(WM_COMMAND, MAKEWPARAM(RateRadio, BN_CLICKED));
    const Case cases[] = {{"quantity", CAddAllocDlg::QtyEdit, CAddAllocDlg::QtySpin, L"500"},
                          {"price", CAddAllocDlg::PriceEdit, CAddAllocDlg::PriceSpin, L"10.00"},
                          {"commission rate", RateEdit, RateSpin, L"1.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The skinned spinner, subclassed over the dialog's up-down control.
        EXPECT_NE(dynamic_cast<CQelSpinButtonCtrl*>(entry.GetDlgItem(static_cast<int>(c.spin))), nullptr);
        entry.SetDlgItemText(static_cast<int>(c.edit), c.start);
        const double start = number(entry, c.edit);
        ClickSpin(entry, c.spin, true);
        const double raised = number(entry, c.edit);
        EXPECT_GT(raised, start);
        ClickSpin(entry, c.spin, false);
        // One step up and one down must end at the start, so the two directions use the same step
        // and no rounding is left over.
        EXPECT_DOUBLE_EQ(number(entry, c.edit), start);
    }
    EXPECT_EQ(number(entry, CAddAllocDlg::QtyEdit), 500);
    ClickSpin(entry, CAddAllocDlg::QtySpin, true);
    EXPECT_EQ(number(entry, CAddAllocDlg::QtyEdit), 600) << "the quantity steps by 100";
    entry.DestroyWindow();

    CAllocTemplateDlg editor(&dialog);
    ASSERT_TRUE(editor.Create(CAllocTemplateDlg::IDD, &dialog));
    CAllocTemplateEntryDlg templateEntry(&editor);
    templateEntry.m_commType = L"Dollars Per Share";
    ASSERT_TRUE(templateEntry.Create(CAllocTemplateEntryDlg::IDD, &editor));
    templateEntry.SetDlgItemText(static_cast<int>(RateEdit), L"1.5");
    // The template entry has a spin of its own for the rate and has to follow the same directions.
    ClickSpin(templateEntry, RateSpin, true);
    EXPECT_GT(number(templateEntry, RateEdit), 1.5) << "the template entry's rate";
    ClickSpin(templateEntry, RateSpin, false);
    EXPECT_DOUBLE_EQ(number(templateEntry, RateEdit), 1.5);
    templateEntry.DestroyWindow();
    editor.DestroyWindow();
    dialog.DestroyWindow();
}

// The quantity spin steps the box by the box's own rule: by its step, never
// below its floor, the whole new quantity selected for typing over.
TEST_F(AllocationDialog, TheQuantitySpinStepsTheBoxByItsOwnRule)
{
    CNewAllocationDlg dialog;
    Open(dialog);
    CAddAllocDlg entry(&dialog);
    ASSERT_TRUE(entry.Create(CAddAllocDlg::IDD, &dialog));
    struct Case {
        const wchar_t* start;
        bool up;
        const wchar_t* shown;
    };
    // A step is 100 and the floor is 100 too: 120 goes down to 100 and not to 20, and an empty box
    // also lands on 100. Near the top the value stops at 2147483647, the largest int, where a
    // plain addition would overflow.
    const Case cases[] = {{L"250", true, L"350"}, {L"250", false, L"150"}, {L"120", false, L"100"},
                          {L"", false, L"100"}, {L"2147483600", true, L"2147483647"}};
    for (const Case& c : cases) {
        // The case number is printed because the start texts alone do not tell the cases apart:
        // 250 comes twice and one is empty.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases) << (c.up ? " up" : " down"));
        entry.SetDlgItemText(CAddAllocDlg::QtyEdit, c.start);
        ClickSpin(entry, CAddAllocDlg::QtySpin, c.up);
        CString text;
        entry.GetDlgItemText(CAddAllocDlg::QtyEdit, text);
        EXPECT_EQ(std::wstring(text.GetString()), std::wstring(c.shown));
        int from = -1, to = -1;
        // EM_GETSEL writes the start and the end of the selection through the two pointers. From 0
        // to the text's length means that the next key typed replaces the whole number.
        entry.GetDlgItem(CAddAllocDlg::QtyEdit)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                                                              reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, text.GetLength());
    }
    entry.DestroyWindow();
    dialog.DestroyWindow();
}

// A list search by the beginning of the text would find "BUY CVR" when asked for "BUY". The test
// puts the longer text first in each list, so that such a search would pick the wrong item.
TEST_F(AllocationDialog, ChosenTextsSelectTheirOwnItemNotTheFirstBeginningWithThem)
{
    // The side list follows the positions: "BUY CVR" (ABC) comes before "BUY" (XYZ).
    Trades sides;
    // All 100 shares are covered, so ABC gives a "BUY CVR" row and no "BUY" row beside it.
    sides.Add("ABC", "A1", 'B', 100, 5, "NSDQ", 100);
    sides.Add("XYZ", "A1", 'B', 300, 7, "NSDQ");
    CNewAllocationDlg dialog;
    // These trades take the place of the fixture's, so the dialog is set up here and not through
    // Open.
    dialog.m_trades = sides.list;
    ASSERT_TRUE(dialog.Create(CNewAllocationDlg::IDD, nullptr));
    ASSERT_EQ(dialog.m_originalList.GetItemCount(), 2);
    ASSERT_EQ(dialog.m_originalList.GetItemText(0, 0), L"BUY CVR");
    ASSERT_EQ(dialog.m_originalList.GetItemText(1, 0), L"BUY");
    dialog.m_originalList.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    CString shownSide;
    // The entry dialog is made modeless inside the hook and its own Add button is clicked. The
    // hook then returns IDCANCEL, so the one row expected below comes from that click alone.
    H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* entry = dynamic_cast<CAddAllocDlg*>(d);
        if (entry == nullptr || !entry->Create(CAddAllocDlg::IDD, &dialog))
            return IDCANCEL;
        entry->m_sideList.GetWindowText(shownSide);
        entry->m_accountList.SelectString(-1, L"B1");
        dlgtest::Click(*entry, CAddAllocDlg::AddButton);
        entry->DestroyWindow();
        return IDCANCEL;
    };
    dlgtest::Click(dialog, CNewAllocationDlg::AddButton);
    EXPECT_EQ(shownSide, L"BUY") << "the selected position's side";
    ASSERT_EQ(dialog.m_newList.GetItemCount(), 1);
    EXPECT_EQ(dialog.m_newList.GetItemText(0, 0), L"BUY");
    EXPECT_EQ(dialog.m_newList.GetItemText(0, 1), L"XYZ");

    // Edit shows the entry's own side and keeps it.
    dialog.m_newList.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Emptied, so that the text left from the first hook cannot pass for the result of the edit.
    shownSide.Empty();
    H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* entry = dynamic_cast<CAddAllocDlg*>(d);
        if (entry == nullptr || !entry->Create(CAddAllocDlg::IDD, &dialog))
            return IDCANCEL;
        entry->m_sideList.GetWindowText(shownSide);
        // Carries the choices in the controls over to the members while the window still exists.
        // After IDOK the main dialog reads the members, so a wrongly selected side would end up in
        // the entry.
        entry->UpdateData(TRUE);
        entry->DestroyWindow();
        return IDOK;
    };
    dlgtest::Click(dialog, CNewAllocationDlg::EditButton);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(shownSide, L"BUY");
    EXPECT_EQ(dialog.m_newList.GetItemText(0, 0), L"BUY") << "an edit does not turn a buy into a buy to cover";

    // The load template dialog selects the given destination only when it is listed.
    auto* longer = new CPropDestItemEx;
    longer->Dest = "NSDQX";
    longer->SetInstrumentType(L'E');
    // Put at the head of the list, so "NSDQX" comes before "NSDQ" and a search by beginning would
    // stop there.
    H.Global->Cache.m_listPropDest.AddHead(longer);
    // "NSD" only begins two listed names and "MULTPL" is not a listed destination. Neither may
    // select anything, so the user has to choose.
    for (const wchar_t* given : {L"NSDQ", L"NSD", L"MULTPL"}) {
        SCOPED_TRACE(CStringA(given).GetString());
        CLoadAllocTemplateDlg load(&dialog);
        load.m_destination = given;
        ASSERT_TRUE(load.Create(CLoadAllocTemplateDlg::IDD, &dialog));
        CString chosen;
        load.m_destinationList.GetWindowText(chosen);
        EXPECT_EQ(chosen, CString(given) == L"NSDQ" ? CString(L"NSDQ") : CString());
        load.DestroyWindow();
    }
    dialog.DestroyWindow();
}

// The B.O. account can be typed freely, and its text goes into a line whose fields end in "~".
// Typed as below, the rest would be read back as a commission type.
TEST_F(AllocationDialog, ATemplateEntryRefusesAFieldEndInItsBoAccount)
{
    // A "~" would end the field in the saved line and make the rest a field of its own.
    CNewAllocationDlg dialog;
    Open(dialog);
    CAllocTemplateDlg editor(&dialog);
    ASSERT_TRUE(editor.Create(CAllocTemplateDlg::IDD, &dialog));
    H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* entry = dynamic_cast<CAllocTemplateEntryDlg*>(d);
        if (entry == nullptr || !entry->Create(CAllocTemplateEntryDlg::IDD, &editor))
            return IDCANCEL;
        entry->m_accountList.SelectString(-1, L"B1");
        entry->m_boAccountList.SetWindowText(L"BO1~7=Gross Amt");
        // Answers the refusal of the first click. The second click uses the corrected text and
        // must not show a box, which the single recorded message confirms.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dlgtest::Click(*entry, CAllocTemplateEntryDlg::AddButton);
        entry->m_boAccountList.SetWindowText(L"BO1");
        dlgtest::Click(*entry, CAllocTemplateEntryDlg::AddButton);
        entry->DestroyWindow();
        return IDCANCEL;
    };
    qel::gui::TakeMessageBoxRecords();
    dlgtest::Click(editor, CAllocTemplateDlg::AddButton);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(Boxes(), std::vector<CString>{L"A B.O. account cannot contain \"~\"."});
    ASSERT_EQ(editor.m_list.GetItemCount(), 1) << "only the entry without it";
    EXPECT_EQ(editor.m_list.GetItemText(0, 2), L"BO1");
    // The commission type column is empty, so nothing of the refused text got into the row.
    EXPECT_EQ(editor.m_list.GetItemText(0, 5), L"");
    editor.DestroyWindow();
    dialog.DestroyWindow();
}

// The template entry's quantity typed through the keyboard: no minus, at
// most four decimals; the row shows what the box held.
TEST_F(AllocationDialog, ATemplateEntrysQuantityTakesFourDecimalsAndNoMinus)
{
    CNewAllocationDlg dialog;
    Open(dialog);
    CAllocTemplateDlg editor(&dialog);
    ASSERT_TRUE(editor.Create(CAllocTemplateDlg::IDD, &dialog));
    CString typed;
    H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* entry = dynamic_cast<CAllocTemplateEntryDlg*>(d);
        if (entry == nullptr || !entry->Create(CAllocTemplateEntryDlg::IDD, &editor))
            return IDCANCEL;
        // Keystrokes go to the window with the focus, so the dialog must be visible and the box
        // focused before any typing. The preset is then removed, or the keys would be mixed with
        // it.
        entry->ShowWindow(SW_SHOW);
        entry->m_accountList.SelectString(-1, L"B1");
        CWnd* qty = entry->GetDlgItem(CAllocTemplateEntryDlg::QtyEdit);
        qty->SetFocus();
        qty->SetWindowText(CString());
        qel::gui::PumpPending();
        // Sends one character at a time and lets the messages run after each, so the box can judge
        // every key by itself. Digits go as their own key codes, the minus and the point as
        // packets with their text.
        for (const wchar_t* k = L"-12.34567"; *k != 0; ++k) {
            const wchar_t one[2] = {*k, 0};
            qel::gui::SimulateKeyStroke(*k >= L'0' && *k <= L'9' ? UINT(*k) : UINT(VK_PACKET), 0, one);
            qel::gui::PumpPending();
        }
        qty->GetWindowText(typed);
        qel::gui::QueueMessageBoxAnswer(IDOK); // answers a refusal, should one come
        dlgtest::Click(*entry, CAllocTemplateEntryDlg::AddButton);
        // If no box came up, the queued answer is still there and has to go before anything later
        // could use it.
        qel::gui::ClearMessageBoxAnswers();
        entry->DestroyWindow();
        return IDCANCEL;
    };
    dlgtest::Click(editor, CAllocTemplateDlg::AddButton);
    H.Global->ModalDialogHook = nullptr;
    // Of "-12.34567" the minus and the fifth decimal, the 7, are refused. The other keys get
    // through, and the number is cut, not rounded.
    EXPECT_STREQ(typed.GetString(), L"12.3456");
    ASSERT_EQ(editor.m_list.GetItemCount(), 1);
    EXPECT_EQ(editor.m_list.GetItemText(0, 1), L"12.3456");
    editor.DestroyWindow();
    dialog.DestroyWindow();
}

TEST_F(AllocationDialog, SettingsRoundTripAndANonClearableChangeRebuildsThePositionsOnly)
{
    CNewAllocationDlg dialog;
    Open(dialog);
    dialog.AddAllocation(L"BUY", L"IBM", L"B1", 300, 10, L"NSDQ", L"", ScheduleRadio, DefaultText, 0, L"", L"", false);
    // Plays the settings dialog: checks two of the values it was opened with, then changes four
    // and accepts.
    H.Global->ModalDialogHook = [](CDialog* d) -> INT_PTR {
        auto* s = dynamic_cast<CAllocSettingsDlg*>(d);
        if (s == nullptr)
            return IDCANCEL;
        EXPECT_EQ(s->m_newClear, 1);
        EXPECT_EQ(s->m_nonClear, 0);
        s->m_oldClear = 1;
        s->m_nonClear = 1;
        s->m_enforce = 0;
        s->m_autoCover = 0;
        return IDOK;
    };
    dialog.OnSettings();
    // The three rows for IBM and MSFT are still there beside ORCL, although the automatic split
    // has just been turned off as well. The split already made when the dialog opened is kept.
    EXPECT_EQ(dialog.m_originalList.GetItemCount(), 4) << "ORCL joins";
    EXPECT_EQ(dialog.NewTrades().size(), 1u) << "the new trades stay";
    const CSettings& s = H.Global->Settings;
    EXPECT_TRUE(s.AllocOldClear);
    EXPECT_TRUE(s.AllocNonClear);
    EXPECT_FALSE(s.AllocEnforceTotalQty);
    EXPECT_FALSE(s.AllocAutoBuyToCvr);
    // The dialog's check boxes carry the five values both ways.
    CAllocSettingsDlg settings;
    // Create carries the members to the check boxes, and UpdateData(TRUE) brings them back. The
    // pattern of ones and zeros would show two boxes that were mixed up.
    settings.m_oldClear = 1;
    settings.m_newClear = 0;
    settings.m_nonClear = 1;
    settings.m_enforce = 0;
    settings.m_autoCover = 1;
    ASSERT_TRUE(settings.Create(CAllocSettingsDlg::IDD, nullptr));
    EXPECT_EQ(settings.IsDlgButtonChecked(CAllocSettingsDlg::OldClearCheck), 1u);
    EXPECT_EQ(settings.IsDlgButtonChecked(CAllocSettingsDlg::NewClearCheck), 0u);
    settings.CheckDlgButton(CAllocSettingsDlg::NewClearCheck, 1);
    settings.UpdateData(TRUE);
    EXPECT_EQ(settings.m_newClear, 1);
    settings.DestroyWindow();
    dialog.DestroyWindow();
}

TEST_F(AllocationDialog, TheEditorPresetsTheRestSavesALoadableFileAndTheDialogAppliesIt)
{
    CNewAllocationDlg dialog;
    Open(dialog);
    CAllocTemplateDlg editor(&dialog);
    ASSERT_TRUE(editor.Create(CAllocTemplateDlg::IDD, &dialog));
    EXPECT_FALSE(editor.GetDlgItem(IDOK)->IsWindowEnabled()) << "no row, no OK";
    // The preset is what is still missing to 100 percent: 100 with no rows, and 40 after the first
    // 60.
    EXPECT_DOUBLE_EQ(editor.PresetValue(), 100);
    editor.AddEntryRow(SameText, 60, DefaultText, ScheduleRadio, DefaultText, 0, L"", false);
    EXPECT_DOUBLE_EQ(editor.PresetValue(), 40);
    editor.AddEntryRow(L"B1", 60, L"BO1", RateRadio, L"", 0.005, L"Dollars Per Share", true);
    // A total over 100 is accepted: 60 + 60 is shown as 120 and can be saved.
    EXPECT_DOUBLE_EQ(editor.UpdateTotal(), 120);
    // Past 100 "Add..." presets 100 - 120; the entry dialog's own "Add"
    // presets 0.
    double preset = 1;
    CString entryPreset;
    H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* entry = dynamic_cast<CAllocTemplateEntryDlg*>(d);
        if (entry == nullptr)
            return IDCANCEL;
        preset = entry->m_value;
        if (entry->Create(CAllocTemplateEntryDlg::IDD, &editor)) {
            entry->m_accountList.SelectString(-1, L"B1");
            entry->SetDlgItemText(CAllocTemplateEntryDlg::QtyEdit, L"5");
            // This adds a row of 5 and makes the total 125. The rest of 100 - 125 would be
            // negative, and the box for the next entry must show 0 instead.
            entry->SendMessage(WM_COMMAND, CAllocTemplateEntryDlg::AddButton);
            entry->GetDlgItemText(CAllocTemplateEntryDlg::QtyEdit, entryPreset);
            entry->DestroyWindow();
        }
        return IDCANCEL;
    };
    editor.SendMessage(WM_COMMAND, CAllocTemplateDlg::AddButton);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_DOUBLE_EQ(preset, -20);
    EXPECT_EQ(entryPreset, L"0") << "the entry dialog's next preset stops at 0";
    ASSERT_EQ(editor.m_list.GetItemCount(), 3);
    editor.m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    editor.SendMessage(WM_COMMAND, CAllocTemplateDlg::DeleteButton);
    ASSERT_EQ(editor.m_list.GetItemCount(), 2);
    // The deleted row's 5 must leave the total as well, which brings it back to 60 + 60.
    EXPECT_DOUBLE_EQ(editor.UpdateTotal(), 120);
    EXPECT_EQ(editor.m_list.GetItemText(1, 5), L"$/Share");
    EXPECT_TRUE(Grab(editor, "allocation-template-editor.png"));

    // OK saves through the save dialog; the dialog then applies the file.
    const CString path = CString(H.Folder.c_str()) + L"/split.txt";
    // Takes the place of the file dialog and hands over the path. It captures a local variable by
    // reference and TearDown does not remove it, so the test resets it before it ends.
    TemplateFileHook() = [&](bool open, CString& chosen) {
        chosen = path;
        return !open || true;
    };
    editor.SendMessage(WM_COMMAND, IDOK);
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(path, lines));
    // "<Same>" and "<Default>" are left out of the saved line, and field 4 carries the B.O.
    // account that was really chosen.
    EXPECT_EQ(lines, (std::vector<CString>{L"bQtyPercent=1", L"2=60~6=0~8=0~", L"2=60~1=B1~4=BO1~7=$/Share~6=0.005~8=1~"}));
    editor.DestroyWindow();

    // Loaded again, the rows come back as they were shown.
    CAllocTemplateDlg again(&dialog);
    ASSERT_TRUE(again.Create(CAllocTemplateDlg::IDD, &dialog));
    again.m_templatePath = path;
    // Reads the file named in m_templatePath, so the path has to be set first. The fields missing
    // in the file must show as their placeholders again, not as empty cells.
    again.LoadTemplate();
    ASSERT_EQ(again.m_list.GetItemCount(), 2);
    EXPECT_EQ(again.m_list.GetItemText(0, 0), SameText);
    EXPECT_EQ(again.m_list.GetItemText(0, 2), DefaultText);
    EXPECT_EQ(again.m_list.GetItemText(1, 6), L"Y");
    again.DestroyWindow();

    // The same file applied: 60 and 60 percent of each position, and a
    // malformed line named once for all positions.
    {
        std::ofstream file(std::string(CStringA(path).GetString()), std::ios::app | std::ios::binary);
        // The text "bad" with a line end, two bytes per character with the low byte first, to
        // match the file's encoding. The length of 10 is given because the text contains zero
        // bytes and cannot be measured by its end.
        file.write("b\0a\0d\0\r\0\n\0", 10);
    }
    dialog.m_templatePath = path;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    dialog.ApplyTemplate(L"NSDQ");
    const std::vector<CString> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << "the file is read once";
    EXPECT_NE(boxes[0].Find(L"bad"), -1);
    EXPECT_EQ(dialog.NewTrades().size(), 6u) << "two entries for each of three positions";
    EXPECT_EQ(CStringA(dialog.NewTrades()[0]->Acct), "A1") << "<SAME>: the position's account";
    // Each position's entries in turn: BUY, BUY CVR, then SELL.
    std::vector<CString> sides;
    for (const auto& trade : dialog.NewTrades())
        sides.push_back(AllocSideText(trade->Side, trade->Flags) + L" " + CString(trade->Acct));
    // The positions lie outside and the template rows inside: both entries of one position come
    // before the next position starts. The first row has no account and takes A1, the second has
    // B1.
    EXPECT_EQ(sides, (std::vector<CString>{L"BUY A1", L"BUY B1", L"BUY CVR A1", L"BUY CVR B1", L"SELL A1", L"SELL B1"}));
    TemplateFileHook() = nullptr;
    dialog.DestroyWindow();
}

// Under a decimal comma the editor's values are shown, added up and saved as
// the numbers typed, and the file keeps its decimal point.
TEST_F(AllocationDialog, TheEditorReadsItsNumbersInTheUsersDecimalForm)
{
    // Keeps the former separators so that they can be put back. The application holds its own
    // copy, so ReadLocaleSeparators has to follow each change.
    const CUserNumberFormat saved = SetUserNumberSeparators(L",", L".");
    H.Global->ReadLocaleSeparators();
    CNewAllocationDlg dialog;
    Open(dialog);
    CAllocTemplateDlg editor(&dialog);
    ASSERT_TRUE(editor.Create(CAllocTemplateDlg::IDD, &dialog));
    H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* entry = dynamic_cast<CAllocTemplateEntryDlg*>(d);
        if (entry == nullptr || !entry->Create(CAllocTemplateEntryDlg::IDD, &editor))
            return IDCANCEL;
        entry->m_accountList.SelectString(-1, L"B1");
        entry->SetDlgItemText(CAllocTemplateEntryDlg::QtyEdit, L"33,5");
        entry->SendMessage(WM_COMMAND, CAllocTemplateEntryDlg::AddButton);
        // The account is not chosen again: it stays selected after the first add, and both saved
        // lines carry B1.
        entry->SetDlgItemText(CAllocTemplateEntryDlg::QtyEdit, L"16,25");
        entry->SendMessage(WM_COMMAND, CAllocTemplateEntryDlg::AddButton);
        entry->DestroyWindow();
        return IDCANCEL;
    };
    editor.SendMessage(WM_COMMAND, CAllocTemplateDlg::AddButton);
    H.Global->ModalDialogHook = nullptr;
    ASSERT_EQ(editor.m_list.GetItemCount(), 2);
    EXPECT_EQ(editor.m_list.GetItemText(0, 1), L"33,5");
    // 33.5 + 16.25 is 49.75, and the rest to 100 is 50.25. A reader that stopped at the comma
    // would add 33 and 16.
    EXPECT_DOUBLE_EQ(editor.UpdateTotal(), 49.75);
    EXPECT_DOUBLE_EQ(editor.PresetValue(), 50.25);

    const CString path = CString(H.Folder.c_str()) + L"/comma.txt";
    TemplateFileHook() = [&](bool, CString& chosen) {
        chosen = path;
        return true;
    };
    // Saved while the comma is still in force, because that is the case to prove. The separators
    // are put back only after the file is written.
    editor.SendMessage(WM_COMMAND, IDOK);
    TemplateFileHook() = nullptr;
    SetUserNumberSeparators(CString(saved.Decimal), CString(saved.Thousands));
    H.Global->ReadLocaleSeparators();
    std::vector<CString> lines;
    ASSERT_TRUE(ReadUnicodeTextLines(path, lines));
    // The file always has the point, so a template saved under one number format can be read under
    // another.
    EXPECT_EQ(lines, (std::vector<CString>{L"bQtyPercent=1", L"2=33.5~1=B1~6=0~8=0~",
                                           L"2=16.25~1=B1~6=0~8=0~"}));
    dialog.DestroyWindow();
}

TEST_F(AllocationDialog, LoadTemplateNamesTheFileTakesADestinationAndApplies)
{
    const CString path = CString(H.Folder.c_str()) + L"/halves.txt";
    ASSERT_TRUE(WriteUnicodeTextLines(path, {L"bQtyPercent=1", L"2=50~6=0~8=0~", L"2=50~1=B1~6=0~8=0~"}));
    CNewAllocationDlg dialog;
    Open(dialog);
    EXPECT_EQ(dialog.GetCommonDestination(), L"NSDQ");
    // Shows that the hook was really reached. Without it, the checks inside could be passed over
    // unnoticed.
    bool shown = false;
    H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* load = dynamic_cast<CLoadAllocTemplateDlg*>(d);
        if (load == nullptr)
            return IDCANCEL;
        shown = true;
        EXPECT_TRUE(load->Create(CLoadAllocTemplateDlg::IDD, nullptr));
        CString name, chosen;
        load->GetDlgItemText(CLoadAllocTemplateDlg::FileName, name);
        EXPECT_EQ(name, L"");
        const int selected = load->m_destinationList.GetCurSel();
        if (selected >= 0)
            load->m_destinationList.GetLBText(selected, chosen);
        EXPECT_EQ(chosen, L"NSDQ") << "the common destination";
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // OK without a file is refused with a message and the window stays open, as the steps
        // after it go on using the same window.
        load->SendMessage(WM_COMMAND, IDOK);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        EXPECT_EQ(boxes.size(), 1u);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].text, L"Please select a template.");
        }
        TemplateFileHook() = [&](bool, CString& file) {
            file = path;
            return true;
        };
        // Browsing keeps the full path for loading but shows only the last part of it.
        load->OnBrowse();
        TemplateFileHook() = nullptr;
        load->GetDlgItemText(CLoadAllocTemplateDlg::FileName, name);
        EXPECT_EQ(name, L"halves.txt");
        load->SendMessage(WM_COMMAND, IDOK);
        load->DestroyWindow();
        // Returning IDOK makes the main dialog take over the path and the destination and apply
        // the template.
        return IDOK;
    };
    dialog.OnLoadTemplate();
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialog.m_templatePath, path);
    ASSERT_EQ(dialog.NewTrades().size(), 6u);
    // Half of each position for each of the two rows: 300 gives 150 twice, 200 gives 100 twice,
    // and 100 gives 50 twice.
    EXPECT_EQ(Quantities(dialog.NewTrades()), (std::vector<int>{150, 150, 100, 100, 50, 50}));
    EXPECT_EQ(dialog.NewTrades()[1]->Dest, "NSDQ");
    dialog.DestroyWindow();
}

// On a real display (the Xvfb run) the screen shows what the dialogs draw.
TEST_F(AllocationDialog, TheScreenShowsTheDialogAndTheEditorAsTheyDraw)
{
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "the screen is read back from a real display (the Xvfb run)";
    CNewAllocationDlg dialog;
    Open(dialog);
    dialog.AddAllocation(L"BUY", L"IBM", L"B1", 300, 10, L"NSDQ", L"", ScheduleRadio, DefaultText, 0, L"", L"", false);
    dialog.UpdateTotalAllocated();
    CAllocTemplateDlg editor(&dialog);
    ASSERT_TRUE(editor.Create(CAllocTemplateDlg::IDD, nullptr));
    editor.AddEntryRow(SameText, 60, DefaultText, ScheduleRadio, DefaultText, 0, L"", false);
    struct Shown {
        CWnd& window;
        const char* png;
    };
    for (const Shown& shown : {Shown{dialog, "allocation-dialog-screen.png"}, Shown{editor, "allocation-editor-screen.png"}}) {
        SCOPED_TRACE(shown.png);
        // Only the window under test is visible, so the other one cannot cover it on the screen
        // that is read back.
        for (CWnd* other : {static_cast<CWnd*>(&dialog), static_cast<CWnd*>(&editor)})
            other->ShowWindow(other == &shown.window ? SW_SHOW : SW_HIDE);
        // Only the position changes: SWP_NOSIZE makes the two zeros for the size be ignored. The
        // rectangle is read afterwards, so it fits the new place.
        shown.window.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        qel::gui::PumpFor(300);
        CRect rect;
        shown.window.GetWindowRect(&rect);
        const qel::gui::CWindowImage screen = qel::gui::GrabScreen(rect);
        const qel::gui::CWindowImage drawn = qel::gui::GrabWindow(shown.window.GetSafeHwnd());
        ASSERT_FALSE(screen.IsNull());
        // A single colour would mean that nothing was drawn, and two blank pictures would pass the
        // comparison that follows.
        EXPECT_FALSE(screen.IsOneColour());
        // Allows differences in one hundredth of the window's pixels: at 600 by 400 that is 2400.
        EXPECT_LE(screen.CountDifferences(drawn, 8), rect.Width() * rect.Height() / 100);
        EXPECT_TRUE(screen.SavePng(qel::Utf8ToWide(PngPath(shown.png).c_str())));
    }
    editor.DestroyWindow();
    dialog.DestroyWindow();
}

TEST(AllocationTexts, CommissionTypesAndFileNames)
{
    EXPECT_EQ(CommTypeFromText(L"Gross Amt"), 'G');
    EXPECT_EQ(CommTypeFromText(L"Gross Amount"), 'G');
    EXPECT_EQ(CommTypeFromText(L"$/Order"), 'D');
    // The names are matched with their exact case, and a text that is not known gives 0 and no
    // guess.
    EXPECT_EQ(CommTypeFromText(L"dollars per share"), 0);
    // False asks for the long name. An unknown type code gives an empty text, as the next check
    // shows.
    EXPECT_EQ(CommTypeToText('C', false), L"Dollars Per Share");
    EXPECT_EQ(CommTypeToText('X', true), L"");
    // Everything up to the last backslash is cut off, and a name without a folder comes back as it
    // is.
    EXPECT_EQ(TemplateFileName(L"C:\\t\\split.txt"), L"split.txt");
    EXPECT_EQ(TemplateFileName(L"split.txt"), L"split.txt");
}

} // namespace
