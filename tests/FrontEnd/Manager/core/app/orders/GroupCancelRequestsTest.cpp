/*
 * Sends group-cancel requests from a satellite socket into Global.Services.HandleClientGeneral and
 * checks the effects: the orders passed to the SendOrder hook, the codes written back to the
 * satellite, and the message boxes shown. The fixture fills the cache with four open IBM orders
 * over two accounts and both sides, and turns what is sent into short strings to compare. Settings
 * and box answers are shared state, so they are set before the request they belong to.
 */
#include "../ServicesFixture.h"
#include "../CoreTestResources.h"
#include "SwipeBuy.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

namespace {

class GroupCancelRequests : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        UseCoreStrings();
        // Stands in for sending: an order becomes its record id and tracking text, so a cancel of
        // order 1 with the tag AllBuy reads "1:AllBuy".
        Global.Cache.SendOrder = [this](COrderMsg& order) {
            Cancels.push_back(std::to_string(order.RecordId) + ":" + order.Tracking.GetString());
        };
        // Ids follow the loop order: 1 is the ACC1 buy, 2 the ACC1 sell, 3 the ACC2 buy, 4 the
        // ACC2 sell. The expected lists in the tests rest on this.
        int id = 1;
        for (const char* acct : {"ACC1", "ACC2"}) {
            for (char side : {'B', 'S'}) {
                auto* order = new COrderUpdateItem;
                order->RecordId = id;
                order->Sym = "IBM";
                order->Acct = acct;
                order->Side = side;
                order->LvsQty = 100;
                CString key;
                key.Format(L"%d", id++);
                Global.Cache.GetOrderMap('E')->SetAt(key, order);
                Global.Cache.GetOpenOrderMap('E')->SetAt(key, order);
            }
        }
        // Answers and box records outlast a single test; what an earlier one left would otherwise
        // be counted here.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        ServicesTest::TearDown();
    }
    static CGeneralMsg Request(int code, const char* text)
    {
        CGeneralMsg msg;
        msg.Action = code;
        msg.Value = text;
        return msg;
    }
    // Sorted, so the tests do not depend on the order in which a map is walked, and emptied, so
    // the next case sees just its own cancels.
    std::vector<std::string> TakeCancels()
    {
        std::vector<std::string> out = Cancels;
        std::sort(out.begin(), out.end());
        Cancels.clear();
        return out;
    }
    void StartSwipe() { StartIbmSwipe(Global); }
    std::vector<std::string> Cancels;
};

TEST_F(GroupCancelRequests, ASatelliteCancelsBySideAfterTheQuestionAndIsToldToTakeTheFocusBack)
{
    CDataSocket* satellite = AddSatellite(162);
    struct Case {
        const char* what;
        int code;
        const char* text;
        bool confirm;
        int answer;   // 0: no box expected
        std::vector<std::string> cancels;
        std::vector<int> codes;
        const wchar_t* question;
    };
    // In these requests 60 picks buys, 61 sells and 59 both sides; the text is symbol, account and
    // a last part E, joined by underscores, with the account optional. "IBM_ACC1_E" with 60 leaves
    // order 1, while "IBM_E" gives 1 and 3.
    const Case cases[] = {
        {"the buys of IBM in ACC1", 60, "IBM_ACC1_E", true, IDYES, {"1:AllBuy"}, {15},
         L"Are you sure you want to cancel all of the open BUY orders for IBM?"},
        {"no account: every account's buys", 60, "IBM_E", true, IDYES, {"1:AllBuy", "3:AllBuy"}, {15},
         L"Are you sure you want to cancel all of the open BUY orders for IBM?"},
        {"every side, its label a blank", 59, "IBM_ACC2_E", true, IDYES, {"3:All", "4:All"}, {15},
         L"Are you sure you want to cancel all of the open orders for IBM?"},
        {"No sends nothing but still answers", 61, "IBM_E", true, IDNO, {}, {15},
         L"Are you sure you want to cancel all of the open SELL orders for IBM?"},
        {"without the confirmation setting no question", 61, "IBM_ACC1_E", false, 0, {"2:AllSell"}, {15}, nullptr},
        {"a text without an underscore is ignored", 60, "IBMACC1E", true, 0, {}, {}, nullptr},
        {"a text too short is ignored", 60, "I_E", true, 0, {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.Settings.MultiCxlConfirm = c.confirm;
        // Queued before the call, since the box is answered inside it. Cases without a box queue
        // nothing, as a spare answer would go to a later box.
        if (c.answer != 0)
            qel::gui::QueueMessageBoxAnswer(c.answer);
        const CGeneralMsg msg = Request(c.code, c.text);
        // True also for the ignored texts: the request counts as handled although nothing is sent.
        EXPECT_TRUE(Global.Services.HandleClientGeneral(msg, satellite));
        EXPECT_EQ(TakeCancels(), c.cancels);
        EXPECT_EQ(CodeNumbers(Codes(satellite)), c.codes);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        // ASSERT leaves the test here on a wrong count, before boxes[0] is read from an empty
        // list.
        ASSERT_EQ(boxes.size(), c.question != nullptr ? 1u : 0u);
        if (c.question != nullptr) {
            EXPECT_EQ(boxes[0].text, CString(c.question));
            // The second button, No, is the default, so pressing Enter by reflex cancels nothing.
            EXPECT_EQ(boxes[0].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
        }
        qel::gui::ClearMessageBoxAnswers();
    }
}

TEST_F(GroupCancelRequests, CancelAllAsksOnceAndAnswersEitherWay)
{
    CDataSocket* satellite = AddSatellite(162);
    Global.Settings.MultiCxlConfirm = true;
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_TRUE(Global.Services.HandleClientGeneral(Request(73, ""), satellite));
    EXPECT_TRUE(TakeCancels().empty());
    EXPECT_EQ(CodeNumbers(Codes(satellite)), (std::vector<int>{15}));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(L"Cancel All Open Orders Confirmation"));

    qel::gui::QueueMessageBoxAnswer(IDYES);
    Global.Services.HandleClientGeneral(Request(73, ""), satellite);
    EXPECT_EQ(TakeCancels(), (std::vector<std::string>{"1:AllOrders", "2:AllOrders", "3:AllOrders", "4:AllOrders"}));
    // One 15 again, not two: reading the codes above also used them up.
    EXPECT_EQ(CodeNumbers(Codes(satellite)), (std::vector<int>{15}));
}

TEST_F(GroupCancelRequests, CancelAllSwipesAsksAndAnswersEitherWay)
{
    CDataSocket* satellite = AddSatellite(162);
    StartSwipe();
    ASSERT_EQ(Global.Cache.m_mapSwipeOrders.GetCount(), 1);
    Global.Settings.MultiCxlConfirm = true;

    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_TRUE(Global.Services.HandleClientGeneral(Request(75, ""), satellite));
    EXPECT_EQ(Global.Cache.m_mapSwipeOrders.GetCount(), 1) << "No keeps the swipe";
    EXPECT_EQ(CodeNumbers(Codes(satellite)), (std::vector<int>{15}));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(L"Are you sure you want to cancel all of the smart swipe orders?"));
    EXPECT_EQ(boxes[0].caption, CString(L"Cancel All Smart Swipe Orders Confirmation"));
    EXPECT_EQ(boxes[0].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));

    qel::gui::QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Global.Services.HandleClientGeneral(Request(75, ""), satellite));
    // Both books have to be cleared together, the swipes and their ids by symbol, or the index
    // would name swipes that are gone.
    EXPECT_TRUE(Global.Cache.m_mapSwipeOrders.IsEmpty());
    EXPECT_TRUE(Global.Cache.m_mapSwipeIdsBySymbol.IsEmpty());
    EXPECT_EQ(CodeNumbers(Codes(satellite)), (std::vector<int>{15}));
    EXPECT_TRUE(TakeCancels().empty()) << "the swipe's books only; no order was working";
}

// A request without a symbol cancels the account's orders in every symbol;
// the Smart Swipe parents it drops are those without a symbol, so a
// swipe working a symbol goes on.
TEST_F(GroupCancelRequests, ARequestWithoutASymbolCancelsTheAccountsOrdersInEverySymbol)
{
    CDataSocket* satellite = AddSatellite(162);
    auto* msft = new COrderUpdateItem;
    msft->RecordId = 5;
    msft->Sym = "MSFT";
    msft->Acct = "ACC1";
    // Side T, neither B nor S, shows that 59 does not filter on the side.
    msft->Side = 'T';
    msft->LvsQty = 100;
    Global.Cache.GetOrderMap('E')->SetAt(L"5", msft);
    Global.Cache.GetOpenOrderMap('E')->SetAt(L"5", msft);
    StartSwipe();
    Global.Settings.MultiCxlConfirm = false;

    // The leading underscore makes the symbol empty. Orders 3 and 4 stay, as they belong to ACC2.
    EXPECT_TRUE(Global.Services.HandleClientGeneral(Request(59, "_ACC1_E"), satellite));
    EXPECT_EQ(TakeCancels(), (std::vector<std::string>{"1:All", "2:All", "5:All"}));
    EXPECT_EQ(CodeNumbers(Codes(satellite)), (std::vector<int>{15}));
    EXPECT_EQ(Global.Cache.m_mapSwipeOrders.GetCount(), 1);
}

} // namespace
