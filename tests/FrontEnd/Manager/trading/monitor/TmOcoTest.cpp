// Which selected orders form or leave an OCO group, and the requests.
#include "FrontEnd/Manager/trading/monitor/TmOco.h"
#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Messages/OcoMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

// Rows point at records and selected points at rows. Both are deques because emplace_back leaves
// the elements already there in place; in a vector a growing array would move them and break those
// pointers. Without further changes an added order is open, with 100 left, and in no group.
struct Selection {
    std::deque<COrderUpdateItem> records;
    std::deque<CTmOrderRow> rows;
    std::vector<const CTmOrderRow*> selected;
    COrderUpdateItem& Add(const char* account, int recordId, int ocoId = 0)
    {
        records.emplace_back();
        COrderUpdateItem& o = records.back();
        o.Acct = account;
        o.RecordId = recordId;
        o.LvsQty = 100;
        o.OcoId = ocoId;
        rows.emplace_back();
        rows.back().Record = &o;
        selected.push_back(&rows.back());
        return o;
    }
};

TEST(TmOco, CreateGroup)
{
    Selection s;
    // Three open orders of two accounts: one group, under the account of
    // the bottom-most row.
    s.Add("ACC1", 11);
    s.Add("ACC1", 12).Instrument = 'O';
    s.Add("ACC2", 13);
    COcoMaintRqstMsg msg;
    // 0 means the request was built; a refusal returns the string id of its message instead.
    ASSERT_EQ(BuildCreateGroup(s.selected, 1, msg), 0u);
    EXPECT_EQ(msg.Action, 'C');
    EXPECT_EQ(msg.Flags, 0x01) << "OcoPartFill 1";
    EXPECT_EQ(msg.Acct, CStringA("ACC2"));
    ASSERT_EQ(msg.Items.GetCount(), 3);
    // Items keep the order of the selection, so the last row added, 13, is item 2 and its ACC2 is
    // the message's account.
    EXPECT_EQ(msg.Items.At(2)->OrderRecordId, 13);
    EXPECT_EQ(msg.Items.At(1)->OrderRecordId, 12);
    EXPECT_EQ(msg.Items.At(1)->Instrument, 'O');
    EXPECT_EQ(msg.Items.At(0)->OcoId, 0);
}

TEST(TmOco, CreateGroupRefusals)
{
    struct Case {
        const char* what;
        void (*fill)(Selection&);
        unsigned want;
    };
    // In each case but the first a good order is added before the bad one, so two orders are
    // present and only the bad one's state can cause the refusal.
    const Case cases[] = {
        {"one order", [](Selection& s) { s.Add("ACC1", 1); }, IDS_TM_OCO_TWO_OR_MORE},
        {"already grouped", [](Selection& s) { s.Add("ACC1", 1); s.Add("ACC1", 2, 7); }, IDS_TM_OCO_NOT_VALID},
        {"closed", [](Selection& s) { s.Add("ACC1", 1); s.Add("ACC1", 2).LvsQty = 0; }, IDS_TM_OCO_NOT_VALID},
        {"a leg", [](Selection& s) { s.Add("ACC1", 1); s.Add("ACC1", 2).OrderFlags2 = 0x10; }, IDS_TM_OCO_NOT_VALID},
        {"held", [](Selection& s) { s.Add("ACC1", 1); s.Add("ACC1", 2).OrderFlags2 = 0x800000; },
         IDS_TM_OCO_NOT_VALID},
        {"a spread parent",
         [](Selection& s) {
             s.Add("ACC1", 1);
             COrderUpdateItem& o = s.Add("ACC1", 2);
             o.Instrument = 'O';
             o.OrderFlags2 = 0x08;
         },
         IDS_TM_OCO_NOT_VALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Selection s;
        c.fill(s);
        COcoMaintRqstMsg msg;
        EXPECT_EQ(BuildCreateGroup(s.selected, 0, msg), c.want);
        EXPECT_EQ(msg.Flags, 0);
    }
}

TEST(TmOco, RemoveGroup)
{
    Selection s;
    s.Add("ACC1", 21, 5);
    s.Add("ACC1", 22, 5);
    COcoMaintRqstMsg msg;
    ASSERT_EQ(BuildRemoveGroup(s.selected, msg), 0u);
    EXPECT_EQ(msg.Action, 'D');
    // Both orders belong to group 5, so it is named once: one item with OcoId 5 and no order id,
    // the reverse of a create item, which has the order id and OcoId 0.
    ASSERT_EQ(msg.Items.GetCount(), 1);
    EXPECT_EQ(msg.Items.At(0)->OcoId, 5);
    EXPECT_EQ(msg.Items.At(0)->OrderRecordId, 0);

    Selection two;
    two.Add("ACC1", 21, 5);
    two.Add("ACC1", 22, 6);
    COcoMaintRqstMsg refused;
    EXPECT_EQ(BuildRemoveGroup(two.selected, refused), IDS_TM_OCO_NOT_VALID_REMOVE) << "two groups";
}

} // namespace
