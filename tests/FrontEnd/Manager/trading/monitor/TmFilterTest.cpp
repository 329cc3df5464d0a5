// The monitor filter's row tests, twins and filter files.
#include "FrontEnd/Manager/trading/monitor/TmFilter.h"
#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include "FrontEnd/Manager/framework/filter/FilterTestSupport.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>

namespace {

using K = CFilterItem;
using filtertest::Condition;
using filtertest::ListOf;
using filtertest::ScratchFolder;

CFilterItem YesNo(int flag)
{
    CFilterItem item = Condition(CFilterItem::KindYesNo);
    item.Flag = flag;
    return item;
}

std::unique_ptr<CFilterItem> Owned(const CFilterItem& item) { return std::make_unique<CFilterItem>(item); }

// The row only points at the record beside it. A copied OrderRow would still point into the one it
// came from, so use it in place. The record is declared first and so outlives the row.
struct OrderRow {
    COrderUpdateItem record;
    CTmOrderRow row;
    OrderRow() { row.Record = &record; }
};

struct TradeRow {
    CTradeUpdateItem record;
    CTmTradeRow row;
    TradeRow() { row.Record = &record; }
};

class TmFilterFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Queued answers and recorded boxes outlive a test, so both are emptied first; otherwise
        // the counts of exactly one box below could include an earlier test's.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override { qel::gui::ClearMessageBoxAnswers(); }
    ScratchFolder m_folder;
};

TEST(TmFilterRows, TwinsAreAddedAndRemovedTogether)
{
    CTmFilter filter;
    // AddFilter(15) also files a copy of the condition under the twin id 55 and returns that copy,
    // not the one under 15.
    CFilterItem* copy = filter.AddFilter(15, Owned(ListOf({L"ACC1"})));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(filter.Find(55), copy);
    EXPECT_TRUE(filter.Find(55)->HasListValue(L"ACC1"));
    // Null means that no twin was made, not that the condition was refused: Find(54) still has it
    // at the end.
    EXPECT_EQ(filter.AddFilter(54, Owned(Condition(K::KindNumber))), nullptr) << "Exe Price has no twin";
    filter.RemoveFilter(55);
    EXPECT_EQ(filter.Find(15), nullptr);
    EXPECT_EQ(filter.Find(55), nullptr);
    EXPECT_NE(filter.Find(54), nullptr);
}

TEST(TmFilterRows, OrderConditions)
{
    struct Case {
        const char* what;
        int id;
        CFilterItem condition;
        void (*fill)(COrderUpdateItem&);
        bool want;
    };
    // A greater-than test is strict: with a bound of 100 a Qty of 200 passes and 100 fails. A leg,
    // marked by 0x10 in OrderFlags2, is let through whatever its Qty. For a time of day the date
    // part is dropped, so 20260102100000 is compared as 100000 against 093000.
    const Case cases[] = {
        {"AB* on Cl Ord ID is without case", 4, Condition(K::KindText, K::OpEqual, 0, L"AB*"),
         [](COrderUpdateItem& o) { o.ClOrdId = "ab123"; }, true},
        {"XY* on Sym takes XYZ", 8, Condition(K::KindText, K::OpEqual, 0, L"XY*"),
         [](COrderUpdateItem& o) { o.Sym = "XYZ"; }, true},
        {"XY* on Sym is with case", 8, Condition(K::KindText, K::OpEqual, 0, L"XY*"),
         [](COrderUpdateItem& o) { o.Sym = "xyz"; }, false},
        {"XYZ@ takes the XYZ equity", 8, Condition(K::KindText, K::OpEqual, 0, L"XYZ@"),
         [](COrderUpdateItem& o) { o.Sym = "XYZ"; }, true},
        {"XYZ@ takes an option on XYZ", 8, Condition(K::KindText, K::OpEqual, 0, L"XYZ@"),
         [](COrderUpdateItem& o) {
             // The option's own Sym is longer than XYZ, so the match has to come from Underlying.
             // The next case shows that @ does not work as a prefix: XYZW stays out.
             o.Instrument = 'O';
             o.Sym = "XYZ 260116C00100000";
             o.Underlying = "XYZ";
         },
         true},
        {"XYZ@ leaves XYZW", 8, Condition(K::KindText, K::OpEqual, 0, L"XYZ@"),
         [](COrderUpdateItem& o) { o.Sym = "XYZW"; }, false},
        {"Qty > 100", 6, Condition(K::KindNumber, K::OpGreater, 100),
         [](COrderUpdateItem& o) { o.Qty = 200; }, true},
        {"Qty > 100 leaves 100", 6, Condition(K::KindNumber, K::OpGreater, 100),
         [](COrderUpdateItem& o) { o.Qty = 100; }, false},
        {"a condition on 54 hides no order", 54, Condition(K::KindNumber, K::OpGreater, 1e9),
         [](COrderUpdateItem&) {}, true},
        {"a leg passes any condition", 6, Condition(K::KindNumber, K::OpGreater, 100),
         [](COrderUpdateItem& o) { o.OrderFlags2 = 0x10; }, true},
        {"Group without the back-office right", 26, ListOf({L"", L"G1"}), [](COrderUpdateItem&) {}, false},
        {"time of day from the order time", 1, Condition(K::KindTime, K::OpGreaterEqual, 0, L"", L"", L"093000"),
         [](COrderUpdateItem& o) { o.OrderTime = "20260102100000"; }, true},
        {"AON yes", 12, YesNo(1), [](COrderUpdateItem& o) { o.ExecInst = "G"; }, true},
        {"AON no", 12, YesNo(0), [](COrderUpdateItem& o) { o.ExecInst = "G"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTmFilter filter;
        filter.AddFilter(c.id, Owned(c.condition));
        OrderRow order;
        c.fill(order.record);
        EXPECT_EQ(filter.MatchOrderRow(order.row), c.want);
        // The match is returned and also stored in the row's Shown; the two must agree for a
        // hidden row as well as a shown one.
        EXPECT_EQ(order.row.Shown, c.want);
    }
}

TEST(TmFilterRows, RowsWithoutRecordFailAndExecutionsFollowTwins)
{
    CTmFilter filter;
    // The filter is still empty here, so the false comes from the missing record and not from a
    // condition.
    CTmOrderRow bare;
    EXPECT_FALSE(filter.MatchOrderRow(bare)) << "no record, no conditions";
    filter.AddFilter(15, Owned(ListOf({L"ACC1"})));
    filter.AddFilter(17, Owned(ListOf({L"New"})));
    TradeRow mine, theirs;
    mine.record.Acct = "ACC1";
    theirs.record.Acct = "ACC2";
    EXPECT_TRUE(filter.MatchTradeRow(mine.row)) << "Status filters no execution";
    EXPECT_FALSE(filter.MatchTradeRow(theirs.row));
    CTradeUpdateMsg update;
    update.Acct = "ACC2";
    EXPECT_FALSE(filter.MatchTradeUpdate(update, nullptr)) << "the trade beep follows the filter";
    update.Acct = "ACC1";
    EXPECT_TRUE(filter.MatchTradeUpdate(update, nullptr));
}

TEST_F(TmFilterFiles, RoundTripWritesTwinsAndReadsOneConditionAndItsCopy)
{
    // A null second argument only asks for the current name. The returned text may be overwritten
    // by the next setlocale, so it is copied into saved before the switch.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old != nullptr ? old : "C";
    // With a decimal comma, a number written by the locale would be split by the commas that
    // separate a condition line's fields. Where this locale is not installed setlocale returns
    // null and changes nothing, and the test runs on with the current one.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    CTmFilter filter;
    filter.AddFilter(15, Owned(ListOf({L"ACC1", L"ACC2"})));
    filter.AddFilter(6, Owned(Condition(K::KindNumber, K::OpGreater, 1234.5678901)));
    filter.AddFilter(4, Owned(Condition(K::KindText, K::OpEqual, 0, L"A,B*")));
    filter.Changed = true;
    const CString path = m_folder.Path("round.ftr");
    ASSERT_TRUE(filter.WriteFilterFile(path));
    EXPECT_FALSE(filter.Changed);
    EXPECT_EQ(filter.AppliedFilter, path);
    EXPECT_TRUE(filter.LastFilter.IsEmpty()) << "saving does not set the last file";

    CTmFilter read;
    ASSERT_TRUE(read.ReadFilterFile(path));
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_NE(read.Find(15), nullptr);
    ASSERT_NE(read.Find(55), nullptr);
    EXPECT_TRUE(read.Find(55)->HasListValue(L"ACC2")) << "values reach the twin copy";
    EXPECT_EQ(read.Find(15)->Values.size(), 2u);
    ASSERT_NE(read.Find(6), nullptr);
    // The file keeps fewer digits than a double: 1234.5678901 comes back as 1234.56789.
    EXPECT_DOUBLE_EQ(read.Find(6)->Number, 1234.56789) << (comma ? "under a comma locale" : "C locale");
    ASSERT_NE(read.Find(4), nullptr);
    EXPECT_EQ(read.Find(4)->Text, CString(L"A,B*")) << "a text with a comma survives";
    EXPECT_EQ(read.LastFilter, path);
    EXPECT_EQ(read.Count(), filter.Count());
}

TEST_F(TmFilterFiles, FirstLineOfAColumnWinsAndBadLinesGoWithTheirValues)
{
    // A ~ line opens a condition with its column id first, and the lines after it are its values.
    // ACC1 goes to 15 and its twin 55. The second 15 line and the 55 line find their columns taken
    // and x is no id, so ACC9, ACC8 and LOST are dropped with them; they must not fall to the
    // condition before.
    m_folder.Write("lines.ftr", filtertest::Utf16(
                   "value before any condition\n"
                   "~15,3,1,0,0, , , \nACC1\n"
                   "~15,3,1,0,0, , , \nACC9\n"
                   "~x,3,1,0,0, , , \nLOST\n"
                   "~55,3,1,0,0, , , \nACC8\n"
                   "~8,2,1,0,0,IBM*,20260102,093000\n"));
    CTmFilter filter;
    ASSERT_TRUE(filter.ReadFilterFile(m_folder.Path("lines.ftr")));
    ASSERT_NE(filter.Find(15), nullptr);
    EXPECT_EQ(filter.Find(15)->Values, (std::unordered_set<CString>{L"ACC1"}));
    EXPECT_EQ(filter.Find(55)->Values, (std::unordered_set<CString>{L"ACC1"})) << "the twin line is skipped";
    ASSERT_NE(filter.Find(8), nullptr);
    EXPECT_EQ(filter.Find(8)->Text, CString(L"IBM*")) << "an old file reads as before";
    EXPECT_EQ(filter.Find(8)->Time, CString(L"093000"));
    EXPECT_EQ(filter.Count(), 4u);
}

TEST_F(TmFilterFiles, MissingFileAndSaveQuestions)
{
    CTmFilter filter;
    filter.AddFilter(6, Owned(Condition(K::KindNumber, K::OpGreater, 5)));
    // The box opens inside ReadFilterFile, so its answer has to be queued before the call.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    const CString missing = m_folder.Path("missing.ftr");
    EXPECT_FALSE(filter.ReadFilterFile(missing));
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Unable to open " + missing + L".");
    EXPECT_EQ(boxes[0].caption, CString(L"Trading Monitor")) << "the window's title, not another window's";
    EXPECT_NE(filter.Find(6), nullptr) << "the conditions stay";

    // Unsaved conditions from no file: Yes/No only on close.
    filter.Changed = true;
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_TRUE(filter.PromptSave(false, true));
    boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(L"Do you want to save the current filters?"));
    // The low four bits of a message box type hold its buttons; icon and default-button bits are
    // masked off.
    EXPECT_EQ(boxes[0].type & 0xF, static_cast<UINT>(MB_YESNO));

    // A layout save writes the file in force unasked.
    const CString path = m_folder.Path("layout.ftr");
    // WriteFilterFile makes this path the AppliedFilter, which gives the PromptSave below a file
    // to write to.
    ASSERT_TRUE(filter.WriteFilterFile(path));
    filter.AddFilter(7, Owned(Condition(K::KindNumber, K::OpLess, 9)));
    filter.Changed = true;
    EXPECT_TRUE(filter.PromptSave(false, false));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_FALSE(filter.Changed);
    CTmFilter reread;
    ASSERT_TRUE(reread.ReadFilterFile(path));
    EXPECT_NE(reread.Find(7), nullptr);

    // The toggle: a file in force goes, and comes back unasked.
    reread.ToggleFilters();
    EXPECT_TRUE(reread.IsEmpty());
    EXPECT_TRUE(reread.AppliedFilter.IsEmpty());
    // AppliedFilter is empty by now, so the path for this second toggle has to be kept elsewhere
    // in the filter.
    reread.ToggleFilters();
    EXPECT_NE(reread.Find(7), nullptr);
    EXPECT_EQ(reread.AppliedFilter, path);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

} // namespace
