// The rows' sort keys, their comparison and the stored sort numbers.
#include "FrontEnd/Manager/trading/monitor/TmRowOrder.h"
#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include "Platform/Gui/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <vector>

QEL_USE_RESOURCES(TradeMonitor);
QEL_USE_RESOURCES(ControlStrings);

namespace {

// Orders that own their records, for one comparison or sort.
struct Orders {
    // Deques, because Add hands out pointers into them: a push_back leaves the earlier rows and
    // records where they are.
    std::deque<COrderUpdateItem> records;
    std::deque<CTmOrderRow> rows;
    CTmOrderRow* Add(const COrderUpdateItem& record)
    {
        records.push_back(record);
        rows.emplace_back();
        rows.back().Record = &records.back();
        return &rows.back();
    }
};

// Orders made with the default time tie on it, which leaves the record id to decide in the time
// columns.
COrderUpdateItem Order(int recordId, const char* time = "20260102093000")
{
    COrderUpdateItem o;
    o.RecordId = recordId;
    o.OrderTime = time;
    return o;
}

// Runs the full row comparison for one column of tab 0. The tests rely on exact results of -1, 0
// and 1, and not just on the sign.
int Compare(const CTmOrderRow* a, const CTmOrderRow* b, int id, bool ascending = true)
{
    TmSortContext context;
    context.ColumnId = id;
    context.Ascending = ascending;
    context.Tab = 0;
    return CompareRows(a, b, context);
}

// A row against a key compares as the row's own key would, with the time
// texts read in place or (past ASCII) through the key.
TEST(TmRowOrder, ARowAgainstAKeyComparesAsItsKey)
{
    Orders o;
    // The texts differ in the last digit, in length, by being empty and by a byte past ASCII, so
    // that both the in-place reading and the one through the key are taken.
    const char* times[] = {"20260102093000", "20260102093001", "2026010209300", "", "20260102\xE9", "20260102\x80"};
    std::vector<CTmOrderRow*> rows;
    for (int i = 0; i < static_cast<int>(std::size(times)); ++i)
        for (int id : {4, 7})
            rows.push_back(o.Add(Order(id + i, times[i])));
    // Same id and time as the first row, but another row: a pair that must compare equal without
    // being the same pointer.
    rows.push_back(o.Add(Order(4, times[0])));
    const TmCellContext cells;
    for (int column : {1, 27, 3, 8})
        for (bool ascending : {true, false})
            for (const CTmOrderRow* a : rows)
                for (const CTmOrderRow* b : rows) {
                    // 13 rows give 169 pairs for each column and direction. b is a key on both
                    // sides and only a changes, once read straight from its row and once turned
                    // into a key.
                    const TmSortKey key = OrderSortKey(*b, column, cells);
                    EXPECT_EQ(CompareOrderRowWithKey(*a, column, cells, key, ascending),
                              CompareSortKeys(OrderSortKey(*a, column, cells), key, ascending))
                        << column << " " << a->Record->OrderTime.GetString() << " vs "
                        << b->Record->OrderTime.GetString();
                }
}

TEST(TmRowOrder, TimeTiesFallToRecordIdsAndEqualIdsAreEqual)
{
    Orders o;
    CTmOrderRow* early = o.Add(Order(5));
    CTmOrderRow* late = o.Add(Order(9));
    CTmOrderRow* same = o.Add(Order(9));
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        // Descending turns the tie-break round too: id 5 against id 9 at one time gives -1
        // ascending and 1 descending.
        const int sign = ascending ? 1 : -1;
        EXPECT_EQ(Compare(early, late, 1, ascending), -sign);
        EXPECT_EQ(Compare(late, early, 1, ascending), sign);
        EXPECT_EQ(Compare(late, same, 27, ascending), 0) << "equal record ids";
        EXPECT_EQ(Compare(late, late, 1, ascending), 0) << "a row against itself";
    }
}

TEST(TmRowOrder, KeysByColumn)
{
    struct Case {
        const char* what;
        int id;
        void (*a)(COrderUpdateItem&);
        void (*b)(COrderUpdateItem&);
        int want; // a against b, ascending
    };
    // A limit price wins over a stop: stop 5 with limit 30 sorts as 30, after 20, while a stop of
    // 10 alone sorts as 10. Display drops its sign, so -300 counts as 300 and comes after 200. As
    // text 900 would follow 1000; by value it comes first.
    const Case cases[] = {
        {"market before priced", 9, [](COrderUpdateItem&) {}, [](COrderUpdateItem& o) { o.LmtPrice = 0.5; }, -1},
        {"stop-limit by its limit", 9,
         [](COrderUpdateItem& o) {
             o.StpPrice = 5;
             o.LmtPrice = 30;
         },
         [](COrderUpdateItem& o) { o.LmtPrice = 20; }, 1},
        {"stop alone by its stop", 9, [](COrderUpdateItem& o) { o.StpPrice = 10; },
         [](COrderUpdateItem& o) { o.LmtPrice = 20; }, -1},
        {"AON clear before set", 12, [](COrderUpdateItem& o) { o.ExecInst = "F"; },
         [](COrderUpdateItem& o) { o.ExecInst = "G"; }, -1},
        {"capitals before small letters", 8, [](COrderUpdateItem& o) { o.Sym = "abc"; },
         [](COrderUpdateItem& o) { o.Sym = "ABCD"; }, 1},
        {"a prefix first", 8, [](COrderUpdateItem& o) { o.Sym = "ABC"; },
         [](COrderUpdateItem& o) { o.Sym = "ABCD"; }, -1},
        {"quantities by value, not text", 6, [](COrderUpdateItem& o) { o.Qty = 900; },
         [](COrderUpdateItem& o) { o.Qty = 1000; }, -1},
        {"Cxl has no key", 28, [](COrderUpdateItem& o) { o.Qty = 1; }, [](COrderUpdateItem& o) { o.Qty = 2; }, 0},
        {"Attrib has no key", 201, [](COrderUpdateItem& o) { o.OrderFlags = 1; }, [](COrderUpdateItem&) {}, 0},
        {"display by its absolute value", 29, [](COrderUpdateItem& o) { o.Display = -300; },
         [](COrderUpdateItem& o) { o.Display = 200; }, 1},
        {"an execution id sorts no order", 54, [](COrderUpdateItem& o) { o.Qty = 1; },
         [](COrderUpdateItem& o) { o.Qty = 2; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Orders o;
        // The ids differ, so the cases that want 0 also show that record ids break no tie in a
        // column without a key.
        COrderUpdateItem a = Order(1), b = Order(2);
        c.a(a);
        c.b(b);
        EXPECT_EQ(Compare(o.Add(a), o.Add(b), c.id), c.want);
    }
}

TEST(TmRowOrder, ExecutionTifSortsWithTradeFlagsAsThirdArgument)
{
    std::deque<CTradeUpdateItem> records(2);
    records[0].Tif = 'D';
    // Both executions have Tif D, so only the 0x4 in TradeFlags makes the first one NOW and not
    // DAY.
    records[0].TradeFlags = 0x4; // NOW by the third argument
    records[1].Tif = 'D';
    std::deque<CTmTradeRow> rows(2);
    rows[0].Record = &records[0];
    rows[1].Record = &records[1];
    TmCellContext cells;
    EXPECT_EQ(TradeSortKey(rows[0], 62, cells).Text, CString(L"NOW"));
    EXPECT_EQ(TradeSortKey(rows[1], 62, cells).Text, CString(L"DAY"));
}

TEST(TmRowOrder, CheckingSortFindsNoInconsistentPair)
{
    Orders o;
    std::vector<const CTmOrderRow*> rows;
    const char* times[] = {"20260102093000", "20260102093000", "20260101160000", "20260102100000"};
    for (int i = 0; i < 40; ++i) {
        // The short cycles of ids, times, symbols and prices have different lengths, so the 40
        // rows give ties in one field together with differences in another.
        COrderUpdateItem record = Order(i % 7, times[i % 4]);
        record.Sym = (i % 3 == 0) ? "abc" : (i % 3 == 1 ? "ABC" : "ABCD");
        record.LmtPrice = (i % 5) * 0.5;
        record.StpPrice = (i % 2) * 1.0;
        rows.push_back(o.Add(record));
    }
    for (int id : {1, 8, 9, 17, 28}) {
        for (bool ascending : {true, false}) {
            SCOPED_TRACE(id);
            for (const CTmOrderRow* a : rows) {
                EXPECT_EQ(Compare(a, a, id, ascending), 0);
                for (const CTmOrderRow* b : rows) {
                    const int ab = Compare(a, b, id, ascending);
                    // Swapping the rows must turn the sign round. A sort with a comparison that
                    // breaks this, or the transitive rule below, has no defined result.
                    ASSERT_EQ(ab, -Compare(b, a, id, ascending));
                    if (ab >= 0)
                        continue;
                    for (const CTmOrderRow* c : rows) {
                        if (Compare(b, c, id, ascending) < 0) {
                            ASSERT_LT(Compare(a, c, id, ascending), 0) << "transitive";
                        }
                    }
                }
            }
        }
    }
}

TEST(TmRowOrder, RanksFollowTheRowComparison)
{
    Orders o;
    std::vector<const CTmOrderRow*> rows;
    const char* times[] = {"20260102093000", "20260102093000", "20260101160000", "20260102100000"};
    const int statuses[] = {13, 5, 10, 1, 13, 8};
    for (int i = 0; i < 60; ++i) {
        COrderUpdateItem record = Order(i % 9, times[i % 4]);
        record.Sym = (i % 3 == 0) ? "abc" : (i % 3 == 1 ? "ABC" : "ABCD");
        record.LmtPrice = (i % 5) * 0.5;
        record.Status = statuses[i % 6];
        record.OrderFlags2 = i % 4 == 0 ? 0x1 : 0;
        rows.push_back(o.Add(record));
    }
    CTmOrderRow empty;
    rows.insert(rows.begin() + 17, &empty);
    const std::vector<const void*> items(rows.begin(), rows.end());
    for (int id : {1, 8, 9, 17, 21}) {
        for (bool ascending : {true, false}) {
            SCOPED_TRACE(::testing::Message() << id << (ascending ? " ascending" : " descending"));
            TmSortContext context;
            context.ColumnId = id;
            context.Ascending = ascending;
            // ranks[i] belongs to items[i]; it is a rank per row and not a list of rows in order,
            // so the indexes are sorted by rank below to get the order.
            const std::vector<int> ranks = TmSortRanks(items, context);
            ASSERT_EQ(ranks.size(), items.size());
            std::vector<int> order(ranks.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return ranks[static_cast<std::size_t>(a)] < ranks[static_cast<std::size_t>(b)];
            });
                    // A row without a record sorts first when ascending and last when descending;
                    // the loop below then leaves it out of the comparisons.
                    EXPECT_EQ(order[ascending ? 0 : order.size() - 1], 17) << "the row without record";
            for (std::size_t place = 1; place < order.size(); ++place) {
                const int a = order[place - 1], b = order[place];
                if (a == 17 || b == 17)
                    continue;
                const int compared = Compare(rows[static_cast<std::size_t>(a)], rows[static_cast<std::size_t>(b)],
                                             id, ascending);
                EXPECT_LE(compared, 0) << place;
                // Equal keys must share one rank and different keys must not, so a rank never
                // depends on the order in which tied rows came in.
                EXPECT_EQ(compared == 0, ranks[static_cast<std::size_t>(a)] == ranks[static_cast<std::size_t>(b)])
                    << "equal keys, equal ranks: " << place;
            }
        }
    }
}

TEST(TmRowOrder, StoredSortNumbers)
{
    struct Case {
        const char* what;
        int number;
        bool orderTab;
        int wantId; // 0: no sort column
        bool wantAscending;
    };
    // Columns are numbered in pairs, odd for ascending and even for descending: 3 and 4 are both
    // Sym, 211 and 212 both 240. The same number means another column on an execution tab, where 3
    // is 51.
    const Case cases[] = {
        {"Sym ascending", 3, true, 8, true},
        {"Sym descending", 4, true, 8, false},
        {"execution Sym", 3, false, 51, true},
        {"Buyback ascending", 211, true, 240, true},
        {"Buyback descending", 212, true, 240, false},
        {"211 on an execution tab", 211, false, 0, true},
        {"0 sorts nothing", 0, true, 0, false},
        {"215 is out of range", 215, true, 0, true},
        {"Exe Price has no order column", 9, true, 0, true},
        {"Time descending, the default", 2, false, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both start with values the call has to overwrite: -1 is no wanted id, and ascending
        // begins as the opposite of the wanted direction.
        int id = -1;
        bool ascending = !c.wantAscending;
        EXPECT_EQ(TmDecodeSortNumber(c.number, c.orderTab, id, ascending), c.wantId != 0);
        EXPECT_EQ(id, c.wantId);
        if (c.wantId != 0) {
            EXPECT_EQ(ascending, c.wantAscending);
            // The stored number does not hold the tab: 8 and 51 both give 3, so decoding needs
            // orderTab again.
            EXPECT_EQ(TmStoredSortNumber(id, ascending), c.number) << "round trip";
        }
    }
    EXPECT_EQ(TmStoredSortNumber(28, true), 0) << "Cxl has no key";
    EXPECT_EQ(TmStoredSortNumber(240, false), 212);
}

} // namespace
