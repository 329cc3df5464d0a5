// The short and long sale position rules: what the order check lets
// through, asks, refuses, converts or sends as two orders, and the notices.
#include "FrontEnd/Manager/trading/orders/SaleRules.h"

#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/OpenSellConfirmDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/PosRulesDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Converts through a temporary CStringA. The returned std::string makes its own copy of the
// characters before that temporary is destroyed.
std::string Text(const CString& text)
{
    return CStringA(text).GetString();
}

// Runs orders through the order check against one account, ACC1, with an IBM quote in the cache.
// What happens is seen from two sides: the orders that arrive at Server, and the dialogs caught by
// the modal hook, which land in Notices and Messages. Tests with a table call Fresh() before each
// case, because the account, the cache and the recorded dialogs live on from one case to the next.
class SaleRules : public COrderDeskTest {
protected:
    void SetUp() override
    {
        COrderDeskTest::SetUp();
        Main = std::make_unique<CMainFrame>(*Global);
        Main->CreateMainWindow(_T("Manager"));
        // The list holds the address of a fixture member, so TearDown() has to empty it before the
        // fixture goes away.
        Global->Frames.AddTail(&Window);
        Global->ProductTitle = _T("Manager");
        Global->Settings.PriceWarnConfirm = false;
        CStationCfg& station = Global->StationCfg;
        station.Features = 0x20 | 0x100 | 0x1000 | 0x10000 | 0x20000 | 0x80000 | 0x100000;
        station.Features3 = 0x40000;
        station.Features4 = 0x20000000 | OrderChangeRight;
        station.Features5 = 0x80 | 0x100000;
        auto* quote = new CQuoteInfo;
        quote->LastPrice = quote->AskPrice = 10.00;
        quote->ClosePrice = 9.80;
        quote->BidPrice = 9.99;
        Global->Cache.m_mapQuoteInfo.SetAt(L"IBM", quote);
        Global->Cache.OrderListState('E')[1] = true; // sent orders are filed
        InstallOrderSend(*Global);
        Account = &AddTestAccount(*Global, "ACC1");
        // Stands in for the user: each dialog is recorded and closed with Answer. Answer is read
        // when the dialog comes up, so a case can set it long after SetUp().
        Global->ModalDialogHook = [this](CDialog* dialog) -> INT_PTR {
            if (auto* notice = dynamic_cast<CPosRulesDlg*>(dialog)) {
                // The outer cast accepts both kinds of notice; this one tells the refusal from the
                // question. The word it yields becomes the start of the recorded notice.
                const bool strict = dynamic_cast<CPosRulesStrictDlg*>(dialog) != nullptr;
                Notices.push_back(std::string(strict ? "strict " : "confirm ") + Text(notice->Caption()) + ": " +
                                  Text(notice->OrderLine()));
                Messages.push_back(Text(notice->Message()));
            } else if (dynamic_cast<COpenSellConfirmDlg*>(dialog) != nullptr) {
                Notices.push_back("open sells");
            } else {
                // Recorded too, so that a dialog no test expects makes the comparison of Notices
                // fail instead of being answered unnoticed.
                Notices.push_back("other box");
            }
            return Answer;
        };
    }
    void TearDown() override
    {
        Global->Frames.RemoveAll();
        // The handle is checked because the window may already have been destroyed by then.
        if (Main->GetSafeHwnd() != nullptr)
            Main->DestroyWindow();
        // The main frame was built on Global, so it goes before the base fixture is torn down.
        Main.reset();
        COrderDeskTest::TearDown();
    }

    // Each case of a table from the same start: no position, no open
    // order, no rule, nothing shown.
    void Fresh()
    {
        // Overwrites ACC1's IBM position with zero. A position of another account stays, so a test
        // that files one has to set it again in each case.
        Position(0);
        Global->Cache.ClearOrders('E');
        // The assignment of a default CAcctItem clears the name along with the modes and flags, so
        // the name is kept aside and put back. Assigning in place also keeps the Account pointer
        // valid.
        const CString name(Account->Acct);
        *Account = CAcctItem();
        Account->Acct = CStringA(name);
        Notices.clear();
        Messages.clear();
        Answer = IDOK;
        // Called for its effect: it takes away what the previous case left at the server, so the
        // next Sent() lists the new case's orders alone. Global settings are not reset here; a
        // test that changes one sets it per case.
        Server.Orders();
    }
    // The account's position in IBM.
    void Position(int qty, const char* account = "ACC1")
    {
        CPositionMsg position;
        position.Acct = account;
        position.Sym = "IBM";
        position.Instrument = 'E';
        position.OpeningPosition = qty;
        // A failed ASSERT leaves just this helper; the test that called it runs on.
        ASSERT_NE(Global->Cache.StorePosition(position), nullptr);
    }
    // An open IBM order that the server accepted.
    COrderUpdateItem& OpenOrder(int recordId, char side, int leaves, double limit = 0, const char* account = "ACC1")
    {
        auto* order = new COrderUpdateItem;
        order->Acct = account;
        order->Sym = "IBM";
        order->Instrument = 'E';
        order->Side = side;
        order->RecordId = recordId;
        order->Qty = order->LvsQty = leaves;
        order->LmtPrice = limit;
        order->PriceType = limit > 0 ? PriceTypes::Lmt : PriceTypes::Mkt;
        CString key;
        key.Format(L"%d", recordId);
        // Both maps get the same object under the record id in decimal, 11 as "11", so a change
        // made through one map shows in the other.
        Global->Cache.GetOrderMap('E')->SetAt(key, order);
        Global->Cache.GetOpenOrderMap('E')->SetAt(key, order);
        return *order;
    }
    // The expected notices show the starting point: a market order in IBM to NSDQ for ACC1. Tests
    // change price, destination or reason afterwards.
    static void Fill(COrderMsg& order, char side, int qty)
    {
        FillTestOrder(order, "ACC1", qty);
        order.Side = side;
    }
    // The result is non-empty when the order itself goes on, converted or not. It is empty when
    // the order was refused, is held, or was replaced by parts that have already been sent.
    CString Check(COrderMsg& order, CWnd* window, CDataSocket* socket = nullptr)
    {
        return CheckOrder(*Global, Global->Cache.OrderCheckState, order, socket, window, true, nullptr);
    }
    // An order message that reached the server: "S 300 note" (the note as
    // the log line's head carries the Tracking), "cancel 11 text".
    static std::string Described(const COrderMsg& order)
    {
        // "Order( Split1-Orig=SELL 500)" and what the account state adds.
        const std::string tracking = order.Tracking.GetString();
        // For "Order( Split1-Orig=SELL 500)" the brackets are at 5 and 28, and the note between
        // them keeps its leading space. This relies on the first closing bracket coming after the
        // first opening one. Without both brackets the whole text serves as the note.
        const std::size_t open = tracking.find('('), close = tracking.find(')');
        const std::string note =
            open != std::string::npos && close != std::string::npos ? tracking.substr(open + 1, close - open - 1)
                                                                    : tracking;
        if (order.IsReason(MsgReasons::Cancel))
            return "cancel " + std::to_string(order.RecordId) + " " + note;
        // No space is added before the note, since a split or conversion note brings its own: "S
        // 300" and " Split1-Orig=SELL 500" join to the expected text. The cancel text above adds
        // one, because its note, such as "AllSell", starts without.
        return std::string(1, order.Side) + " " + std::to_string(order.Qty) + note;
    }
    // Takes the orders from the server, so a second call does not list them again. Call it once
    // per check and keep the result if it is needed twice.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> sent;
        for (const auto& order : Server.Orders())
            sent.push_back(Described(*order));
        return sent;
    }

    // Released by hand in TearDown(), ahead of the base fixture's own teardown.
    std::unique_ptr<CMainFrame> Main;
    CBaseFrame Window;
    CAcctItem* Account = nullptr;
    // One entry per dialog, in the order shown. Comparing the whole list therefore also proves
    // that no further dialog came up.
    std::vector<std::string> Notices;
    std::vector<std::string> Messages;
    INT_PTR Answer = IDOK;
};

// The hook's word for a refusal, the dialog caption and the separator. A test appends the order
// line to get the full entry in Notices.
constexpr const char* ShortNotice = "strict Short Sale Position Rules Violation: ";
constexpr const char* LongNotice = "strict Long Sale Position Rules Violation: ";

// A sell of 500 meets different positions and open sells in mode 3. What the position covers, less
// the open sells, may go as a sell; the remainder becomes a short sale or is shown as refused.
TEST_F(SaleRules, ModeThreeSendsASellBeyondThePositionAsASellAndAShortSale)
{
    struct Case {
        const char* what;
        // Runs after the order has been filled, so it can replace the destination and the price as
        // well as prepare the account and the cache.
        std::function<void(COrderMsg&)> setUp;
        std::vector<std::string> sent;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {"split: the position's size, then the rest short",
         [this](COrderMsg&) { Position(300); },
         {"S 300 Split1-Orig=SELL 500", "T 200 Split2-Orig=SELL 500"},
         {}},
        {"split to the swipe: nothing goes",
         [this](COrderMsg& o) {
             Position(300);
             // Same position as in the case above, but this destination takes no split: neither
             // part is sent and the notice names the whole 500.
             o.Dest = "SWIPE";
         },
         {},
         {std::string(ShortNotice) + "SELL 500 IBM MKT SWIPE ACC1"}},
        {"no position: the whole order goes short",
         [](COrderMsg&) {},
         {"T 500 Converted-Orig=SELL 500"},
         {}},
        {"a higher open sell with partial rejects: the free part goes, the rest is shown",
         [this](COrderMsg& o) {
             Position(300);
             // The open 100 at 12.00 leaves 300 - 100 = 200 of the position, and those go. The
             // other 300 of the 500 would be short while a sell is open above the order's 10.00,
             // so they appear in the notice instead of being sent.
             OpenOrder(11, 'S', 100, 12.00);
             Account->Flags = 0x4 | 0x20;
             o.PriceType = PriceTypes::Lmt;
             o.LmtPrice = 10.00;
         },
         {"S 200 Converted-InvalidShort-Orig=SELL 500"},
         {std::string(LongNotice) + "SSHRT 300 IBM 10 NSDQ ACC1"}},
        {"a higher open sell without partial rejects: nothing goes",
         [this](COrderMsg& o) {
             Position(300);
             OpenOrder(11, 'S', 100, 12.00);
             // The missing 0x20 is the sole difference from the case before. Without it the 200
             // that are free stay back too, and the notice carries the full 500.
             Account->Flags = 0x4;
             o.PriceType = PriceTypes::Lmt;
             o.LmtPrice = 10.00;
         },
         {},
         {std::string(LongNotice) + "SELL 500 IBM 10 NSDQ ACC1"}},
        {"open sells priced no higher: split around what they leave",
         [this](COrderMsg& o) {
             Position(300);
             // The open sell's 10.00 is not above the order's 10.00, so a split is allowed: 300 -
             // 100 = 200 as a sell and 500 - 200 = 300 short.
             OpenOrder(11, 'S', 100, 10.00);
             Account->Flags = 0x4;
             o.PriceType = PriceTypes::Lmt;
             o.LmtPrice = 10.00;
         },
         {"S 200 Split1-Orig=SELL 500", "T 300 Split2-Orig=SELL 500"},
         {}},
    };
    for (const Case& c : cases) {
        // The assertions are shared by the whole table; this puts the case's description into a
        // failure message.
        SCOPED_TRACE(c.what);
        Fresh();
        // Has to follow Fresh(), which puts the account back to its defaults.
        Account->ShortSaleEnforcement = 3;
        COrderMsg order;
        Fill(order, 'S', 500);
        c.setUp(order);
        const CString result = Check(order, &Window);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(Notices, c.notices);
        // Only the conversion as a whole goes on as the order itself.
        EXPECT_EQ(result.IsEmpty(), c.sent.size() != 1 || c.sent[0][0] != 'T');
    }
}

// The sell of 500 against a position of 300 is the same in each case; what varies is the mode, the
// user's answer and whether there is a window to ask in. In mode 2 even IDOK does not send the
// order, since the dialog is a notice and not a question.
TEST_F(SaleRules, ModesZeroToTwoPassAskOrRefuseAndWithoutAPlacerRefuseUnasked)
{
    struct Case {
        const char* what;
        int mode;
        INT_PTR answer;
        bool placer;
        bool sent;
        // Empty when no dialog is expected. Otherwise it is the part before the order line, which
        // is the same for the whole table and is added in the comparison.
        std::string notice;
    };
    const Case cases[] = {
        {"0 passes", 0, IDOK, true, true, ""},
        {"not set asks as 1", -1, IDCANCEL, true, false, "confirm Short Sale Position Rules Violation"},
        {"1 asks, Send Order", 1, IDOK, true, true, "confirm Short Sale Position Rules Violation"},
        {"1 asks, Cancel Order", 1, IDCANCEL, true, false, "confirm Short Sale Position Rules Violation"},
        {"another mode asks as 1", 7, IDCANCEL, true, false, "confirm Short Sale Position Rules Violation"},
        {"2 refuses after the notice", 2, IDOK, true, false, "strict Short Sale Position Rules Violation"},
        {"1 without a placer", 1, IDOK, false, false, ""},
        {"2 without a placer", 2, IDOK, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Position(300);
        Account->ShortSaleEnforcement = c.mode;
        Answer = c.answer;
        COrderMsg order;
        Fill(order, 'S', 500);
        // Neither a window nor a socket is passed in the cases without a placer, so there is
        // nobody to ask and the order is refused in silence.
        const CString result = Check(order, c.placer ? &Window : nullptr);
        const auto sent = Sent();
        // An order that passes arrives unsplit and without a note, although 200 of it exceed the
        // position.
        EXPECT_EQ(sent, c.sent ? std::vector<std::string>{"S 500"} : std::vector<std::string>{});
        EXPECT_EQ(result.IsEmpty(), !c.sent);
        EXPECT_EQ(Notices, c.notice.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{c.notice + ": SELL 500 IBM MKT NSDQ ACC1"});
        if (!c.notice.empty()) {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0], "The following order has not been sent because it\n(or a subsequent order resulting "
                                   "from a split)\nmay violate the Short Sale Position Rules:");
        }
        EXPECT_EQ(order.Side, 'S') << "a refusal leaves the order as it was";
    }
}

// The rule is called directly, in mode 2 and with a position of 0. A sell that is weighed at all
// must therefore be refused with one notice, so a pass shows that the order was left out of the
// weighing.
TEST_F(SaleRules, OnlyNewOrdersAndReplacesThatGrowOrMoveAreWeighedAndOtherMarketsPass)
{
    struct Case {
        const char* what;
        std::function<void(COrderMsg&)> setUp;
        int result;
    };
    // Builds a setup step that turns the filled order into a replace of record 11. The quantities
    // are captured by value because the step runs later, from the table.
    const auto replace = [](int qty, int oldQty) {
        return [qty, oldQty](COrderMsg& o) {
            o.SetReason(MsgReasons::Replace);
            o.RecordId = 11;
            o.Qty = o.LvsQty = qty;
            o.OldQty = oldQty;
            // The account stays the same here, so that the quantity alone decides.
            o.OldAcct = o.Acct;
        };
    };
    const Case cases[] = {
        {"a new sell", [](COrderMsg&) {}, ShortSaleRefused},
        {"a Canadian symbol", [](COrderMsg& o) { o.Sym = "RY.TO"; }, ShortSaleRefused},
        {"a symbol of another market", [](COrderMsg& o) { o.Sym = "0005.HK"; }, SaleRulesPass},
        {"a lower-case suffix is no market", [](COrderMsg& o) { o.Sym = "IBM.hk"; }, ShortSaleRefused},
        {"a replace that lowers the quantity", replace(50, 100), SaleRulesPass},
        {"a replace that keeps it", replace(100, 100), SaleRulesPass},
        {"a replace that raises it", replace(200, 100), ShortSaleRefused},
        {"a replace to another account",
         [&replace](COrderMsg& o) {
             // Starts from the replace that keeps its quantity, which passes by itself. The
             // changed old account is then the one reason left for weighing it.
             replace(100, 100)(o);
             o.OldAcct = "ACC9";
         },
         ShortSaleRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Account->ShortSaleEnforcement = 2;
        COrderMsg order;
        Fill(order, 'S', 100);
        c.setUp(order);
        COrderCheckOutcome outcome;
        EXPECT_EQ(ApplyShortSaleRules(*Global, Global->Cache.OrderCheckState, order, *Account, nullptr, &Window, 0,
                                      true, outcome),
                  c.result);
        EXPECT_EQ(Notices.size(), c.result == SaleRulesPass ? 0u : 1u);
    }
}

// A replace keeps what the position covers open and sends the rest as a new
// short sale; it is not sent when it would change nothing.
TEST_F(SaleRules, ASplitReplaceLeavesThePositionOpenAndSendsTheRestAsANewShortSale)
{
    // With 300 covered, the replace of 500 is cut to 300. That changes an order of 100, so it is
    // sent; an order that already stood at 300 would be replaced by itself, so just the 200 short
    // go out.
    struct Case {
        const char* what;
        int oldQty;
        bool qtyIncrease;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"the replace shrinks to the position", 100, false, {"S 300 Split1-Orig=SELL 500", "T 200 Split2-Orig=SELL 500"}},
        {"a quantity increase back to where it was", 300, true, {"T 200 Split2-Orig=SELL 500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Account->ShortSaleEnforcement = 3;
        OpenOrder(11, 'S', c.oldQty);
        COrderMsg order;
        Fill(order, 'S', 500);
        order.SetReason(MsgReasons::Replace);
        // Added to the Replace reason, not set in place of it: the order has to remain a replace.
        if (c.qtyIncrease)
            order.AddReason(MsgReasons::QtyIncrease);
        order.RecordId = 11;
        order.LvsQty = 500;
        order.OldQty = c.oldQty;
        order.OldAcct = order.Acct;
        COrderCheckOutcome outcome;
        // The 300 is the position to weigh against, passed in by the caller. The cache still holds
        // the 0 that Fresh() stored.
        EXPECT_EQ(ApplyShortSaleRules(*Global, Global->Cache.OrderCheckState, order, *Account, nullptr, &Window, 300,
                                      true, outcome),
                  SaleRulesDealt);
        std::vector<std::string> seen;
        // Read directly instead of through Sent(), which keeps just the text, because the reasons
        // of each part are checked as well.
        for (const auto& part : Server.Orders()) {
            seen.push_back(Described(*part));
            // The sell part stays a replace of the open order. The short part has another side, so
            // it has to go as a new order.
            EXPECT_EQ(part->IsReason(MsgReasons::Replace), part->Side == 'S');
            EXPECT_EQ(part->IsReason(MsgReasons::Create), part->Side == 'T');
        }
        EXPECT_EQ(seen, c.sent);
    }
}

// The counterpart for short sales: 100 are sold short by an account that may be long. The part the
// position covers has to go as a plain sell, and what is left may stay short.
TEST_F(SaleRules, LongSaleModeThreeTurnsAShortSaleOfALongAccountIntoASellOrSplitsIt)
{
    struct Case {
        const char* what;
        int mode;
        int position;
        std::function<void(COrderMsg&)> setUp;
        std::vector<std::string> sent;
        std::vector<std::string> notices;
    };
    // The cases with an open limit sell need a limit of their own, since a market order counts as
    // priced below such a sell. At 10.00 the order does not undercut an open sell at 10.00, but
    // does undercut one at 12.00.
    const auto limitAt10 = [](COrderMsg& o) {
        o.PriceType = PriceTypes::Lmt;
        o.LmtPrice = 10.00;
    };
    const Case cases[] = {
        {"the position covers it: a sell", 3, 300, [](COrderMsg&) {}, {"S 100 Converted-Orig=SSHRT 100"}, {}},
        {"half covered: a sell and a short sale", 3, 50, [](COrderMsg&) {},
         {"S 50 Split1-Orig=SSHRT 100", "T 50 Split2-Orig=SSHRT 100"}, {}},
        {"not long: the short sale goes", 3, 0, [](COrderMsg&) {}, {"T 100"}, {}},
        {"short exempt is weighed the same", 3, 300, [](COrderMsg& o) { o.Side = 'E'; },
         {"S 100 Converted-Orig=SSHRT EX 100"}, {}},
        {"mode 2 refuses", 2, 300, [](COrderMsg&) {}, {}, {std::string(LongNotice) + "SSHRT 100 IBM MKT NSDQ ACC1"}},
        {"mode 0 lets it go", 0, 300, [](COrderMsg&) {}, {"T 100"}, {}},
        {"open sells leave 50: split",
         3, 300,
         [this, limitAt10](COrderMsg& o) {
             Account->Flags = 0x4;
             // 300 - 250 leaves 50 covered. Those go as a sell and the other 50 stay short, as the
             // open sell is priced no higher than the order.
             OpenOrder(11, 'S', 250, 10.00);
             limitAt10(o);
         },
         {"S 50 Split1-Orig=SSHRT 100", "T 50 Split2-Orig=SSHRT 100"}, {}},
        {"a higher open sell: the covered part goes, the rest is shown",
         3, 300,
         [this, limitAt10](COrderMsg& o) {
             Account->Flags = 0x4 | 0x20;
             // The same 50 are covered, but the open sell stands above 10.00. The covered half is
             // sent, and the short half ends up in the notice.
             OpenOrder(11, 'S', 250, 12.00);
             limitAt10(o);
         },
         {"S 50 Converted-InvalidShort-Orig=SSHRT 100"}, {std::string(LongNotice) + "SSHRT 50 IBM 10 NSDQ ACC1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Position(c.position);
        Account->LongSaleEnforcement = c.mode;
        COrderMsg order;
        Fill(order, 'T', 100);
        // Comes after Fill(), so that the short exempt case can replace side 'T' with 'E'.
        c.setUp(order);
        Check(order, &Window);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(Notices, c.notices);
    }
}

// With Flags3 0x8000 the BO group's position decides, whatever the modes;
// the parts carry no note.
TEST_F(SaleRules, TheGroupRulesWeighTheBoGroupsPosition)
{
    struct Case {
        const char* what;
        char side;
        int qty;
        // The sum is what counts. 100 + 200 covers 300, so a sell of 500 splits into 300 and 200,
        // where ACC1's own 100 would have covered less. 100 - 100 makes the group flat, and the
        // whole sell goes short.
        int mine, theirs; // the two accounts of group G1
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"a sell the group covers", 'S', 200, 100, 200, {"S 200"}},
        {"a sell beyond it: split", 'S', 500, 100, 200, {"S 300", "T 200"}},
        {"a sell of a flat group: a short sale", 'S', 500, 100, -100, {"T 500"}},
        {"a short sale the group covers: a sell", 'T', 100, 100, 200, {"S 100"}},
        {"a short sale beyond it: split", 'T', 500, 100, 200, {"S 300", "T 200"}},
        {"a short sale of a flat group", 'T', 100, 0, 0, {"T 100"}},
    };
    // Set up once, before the loop: Fresh() resets ACC1 alone, so this account keeps its group
    // while ACC1's has to be given again in each case.
    CAcctItem& other = AddTestAccount(*Global, "ACC2");
    other.BoGroupId = "G1";
    // Before the first position is filed: filing puts it in the group.
    Global->Cache.m_mapAcctGroupIds.SetAt(L"ACC1", L"G1");
    Global->Cache.m_mapAcctGroupIds.SetAt(L"ACC2", L"G1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Account->Flags3 = 0x8000;
        Account->BoGroupId = "G1";
        // Mode 2 would refuse with a notice. The empty Notices at the end of the case show that
        // the modes were not consulted.
        Account->ShortSaleEnforcement = Account->LongSaleEnforcement = 2;
        Position(c.mine);
        Position(c.theirs, "ACC2");
        COrderMsg order;
        Fill(order, c.side, c.qty);
        Check(order, &Window);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_TRUE(Notices.empty());
    }
}

// Flags2 0x4000000: a sell that the open sells leave too little room for
// cancels them first; one not yet accepted cannot be cancelled yet, so the
// sell waits in the cache for it, and goes for its placer after the update
// that lets the cache cancel it, or that says it is gone.
TEST_F(SaleRules, ASellWaitsWhileAnOpenSellsCancelIsPendingAndGoesAfterTheUpdate)
{
    struct Case {
        const char* what;
        char action;
        bool cancelled;
    };
    // 'C' makes the pending sell cancellable, so a cancel goes out ahead of the waiting sell. 'D'
    // says it is gone, which leaves nothing to cancel.
    const Case cases[] = {
        {"accepted: cancelled, then the sell goes", 'C', true},
        {"deleted before it was accepted: the sell goes", 'D', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Account->ShortSaleEnforcement = 3;
        Account->Flags2 = 0x4000000;
        Position(300);
        COrderMsg pending;
        Fill(pending, 'S', 100);
        pending.Instrument = 'E';
        // The pending order has no record id yet, just this temporary id. The later update carries
        // the same "T7" and so finds it.
        pending.TempId = "T7";
        ASSERT_NE(Global->Cache.StoreSentOrder(pending), nullptr);

        COrderMsg order;
        Fill(order, 'S', 300);
        // The pending 100 leave 200 of the position, too little for 300. The empty result and the
        // empty server together mean that the sell is held, not sent or split.
        EXPECT_TRUE(Check(order, nullptr, Client.Socket).IsEmpty());
        EXPECT_TRUE(Sent().empty());
        ASSERT_EQ(Global->Cache.m_listSwipeOrderMsgs.GetCount(), 1);
        // The held order keeps the id of the client connection it came from, as it is sent later
        // from within the handling of an update.
        EXPECT_EQ(Global->Cache.m_listSwipeOrderMsgs.GetHead()->SourceThreadId, 555);
        EXPECT_EQ(Global->Cache.m_listSwipeOrderMsgs.GetHead()->Qty, 300);

        // Another account's update leaves it waiting.
        COrderUpdateMsg update;
        update.RecordId = 20;
        update.Acct = "ACC2";
        update.Sym = "IBM";
        update.Side = 'B';
        update.Qty = update.LvsQty = 100;
        Global->Cache.StoreOrderUpdate(update, 'E');
        EXPECT_EQ(Global->Cache.m_listSwipeOrderMsgs.GetCount(), 1);

        // The same message object is reused. Record id, temporary id, account, side and action are
        // overwritten; symbol and quantity already match the pending sell.
        update.RecordId = 11;
        update.TempId = "T7";
        update.Acct = "ACC1";
        update.Side = 'S';
        update.Action = c.action;
        Global->Cache.StoreOrderUpdate(update, 'E');
        const auto sent = Server.Orders();
        // An ASSERT, because front() and back() on an empty vector would be undefined behaviour.
        ASSERT_FALSE(sent.empty());
        // After 'C' the first order is the cancel and the last one the sell. After 'D' just the
        // sell arrives, so front and back are the same order.
        EXPECT_EQ(sent.front()->IsReason(MsgReasons::Cancel), c.cancelled);
        EXPECT_TRUE(sent.back()->IsReason(MsgReasons::Create));
        EXPECT_EQ(sent.back()->Side, 'S');
        EXPECT_EQ(sent.back()->Qty, 300);
        EXPECT_EQ(sent.back()->SourceThreadId, 555) << "it goes for the client that placed it";
        EXPECT_TRUE(Global->Cache.m_listSwipeOrderMsgs.IsEmpty());
    }
}

TEST_F(SaleRules, WithNoCancelPendingTheSellIsNotHeld)
{
    Account->ShortSaleEnforcement = 3;
    Account->Flags2 = 0x4000000;
    Position(300);
    // This sell has a record id, so its cancel can go at once. The new sell follows within the
    // same check, in full, and the waiting list stays empty.
    OpenOrder(11, 'S', 100);
    COrderMsg order;
    Fill(order, 'S', 300);
    EXPECT_FALSE(Check(order, &Window).IsEmpty());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"cancel 11 AllSell", "S 300"}));
    EXPECT_TRUE(Global->Cache.m_listSwipeOrderMsgs.IsEmpty());
}

// The check-only mode sends, cancels, holds and shows nothing; the rule's
// fragment says why the order would not go as it stands.
TEST_F(SaleRules, TheCheckOnlyModeListsTheFragmentAndTouchesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> setUp;
        // Fragments are appended one after another, each ending in a comma and a space, so the
        // open sells case yields two of them in a row.
        std::string reasons;
    };
    const Case cases[] = {
        {"a split", [] {}, "Short sale enforcement, "},
        {"a cancel first",
         [this] {
             Account->Flags2 = 0x4000000;
             COrderMsg pending;
             Fill(pending, 'S', 100);
             pending.Instrument = 'E';
             pending.TempId = "T7";
             Global->Cache.StoreSentOrder(pending);
             // One sell that is still pending and one that is accepted: a real check would have to
             // wait for the first and cancel the second. Here neither may happen.
             OpenOrder(12, 'S', 100);
         },
         "Short sale enforcement, "},
        {"a confirmation", [this] { Account->ShortSaleEnforcement = 1; }, "Short sale enforcement, "},
        {"the open sells question",
         [this] {
             Global->Settings.OpenSellsBox = true;
             OpenOrder(12, 'S', 100);
         },
         "Short sale enforcement (open sells), Short sale enforcement, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Fresh() leaves the settings alone, and one of the cases turns this on.
        Global->Settings.OpenSellsBox = false;
        Position(300);
        // Set ahead of the case's own step, which may put mode 1 in its place.
        Account->ShortSaleEnforcement = 3;
        c.setUp();
        COrderMsg order;
        Fill(order, 'S', 500);
        COrderCheckState& state = Global->Cache.OrderCheckState;
        state.CheckOnly = true;
        CheckOrder(*Global, state, order, nullptr, &Window, false, nullptr);
        // The state belongs to the cache and is shared by later checks, so the flag is taken back
        // at once.
        state.CheckOnly = false;
        EXPECT_EQ(Text(state.Reasons), c.reasons);
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(Notices.empty());
        EXPECT_TRUE(Global->Cache.m_listSwipeOrderMsgs.IsEmpty());
        // The order itself must come out unchanged, although 200 of its 500 exceed the position
        // and a real check would have split it.
        EXPECT_EQ(order.Side, 'S');
        EXPECT_EQ(order.Qty, 500);
    }
}

// A refusal is shown when RejectBox is on, a question in either case. The result is the dialog's
// answer, or 0 when nothing was shown.
TEST_F(SaleRules, TheNoticeFollowsRejectBoxAndTellsTheClientToActivateAfter)
{
    struct Case {
        const char* what;
        bool strict;
        bool rejectBox;
        bool fromClient;
        INT_PTR answer;
        int result;
        bool shown;
    };
    const Case cases[] = {
        {"strict without RejectBox: none", true, false, false, IDOK, 0, false},
        {"strict with RejectBox", true, true, false, IDOK, IDOK, true},
        {"a question whatever RejectBox says", false, false, false, IDCANCEL, IDCANCEL, true},
        {"a client's order", true, true, true, IDOK, IDOK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Drops the message types left over from before, so that the comparison below sees this
        // case's messages alone.
        Client.Types();
        Global->Settings.RejectBox = c.rejectBox;
        Answer = c.answer;
        COrderMsg order;
        Fill(order, 'S', 500);
        EXPECT_EQ(ShowPositionRulesViolation(*Global, order, c.fromClient ? Client.Socket : nullptr, L"Short", c.strict,
                                             c.fromClient ? nullptr : &Window),
                  c.result);
        const std::string caption = std::string(c.strict ? "strict" : "confirm") +
                                    " Short Sale Position Rules Violation: SELL 500 IBM MKT NSDQ ACC1";
        EXPECT_EQ(Notices, c.shown ? std::vector<std::string>{caption} : std::vector<std::string>{});
        // An order that came over the socket also sends its client one general message; an order
        // placed from a window sends none.
        EXPECT_EQ(Client.Types(), c.fromClient ? std::vector<int>{MsgTypes::GeneralMsg} : std::vector<int>{});
    }
    Fresh();
    // RejectBox is still on from the last case, so the missing notice and the result 0 come from
    // the check-only flag.
    Global->Cache.OrderCheckState.CheckOnly = true;
    COrderMsg order;
    Fill(order, 'S', 500);
    EXPECT_EQ(ShowPositionRulesViolation(*Global, order, nullptr, L"Long", true, &Window), 0);
    Global->Cache.OrderCheckState.CheckOnly = false;
    EXPECT_TRUE(Notices.empty());
}

TEST_F(SaleRules, AnOpenSellPricedAboveTheOrderMakesItPricedBelow)
{
    struct Case {
        const char* what;
        // Passed to the function directly. With 0 the answer is true whatever the prices are, even
        // with an open sell at 12.00 against 10.00.
        int position;
        double orderLimit;
        int orderType;
        double openLimit;
        const char* openAccount;
        bool atOrAbove;
    };
    // A difference of 1e-11 counts as the same price, while 10.01 against 10.00 counts as above. A
    // market order lies below even a limit of 9.99, but market on close ranks above a limit of
    // 500.00.
    const Case cases[] = {
        {"not long", 0, 10.00, PriceTypes::Lmt, 12.00, "ACC1", true},
        {"the same price", 300, 10.00, PriceTypes::Lmt, 10.00 + 1e-11, "ACC1", true},
        {"a cent above", 300, 10.00, PriceTypes::Lmt, 10.01, "ACC1", false},
        {"below", 300, 10.00, PriceTypes::Lmt, 9.99, "ACC1", true},
        {"a market order against a limit", 300, 0, PriceTypes::Mkt, 9.99, "ACC1", false},
        {"market on close above every limit", 300, 0, PriceTypes::MktClo, 500.00, "ACC1", true},
        {"another account's sell", 300, 10.00, PriceTypes::Lmt, 12.00, "ACC2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        OpenOrder(11, 'S', 100, c.openLimit, c.openAccount);
        // Its 50.00 is higher than the limit orders tested, so it would turn their results to
        // false if the side were ignored.
        OpenOrder(12, 'B', 100, 50.00); // a buy is no open sell
        COrderMsg order;
        Fill(order, 'S', 100);
        order.PriceType = c.orderType;
        order.LmtPrice = c.orderLimit;
        EXPECT_EQ(IsPricedAtOrAboveOpenSells(*Global, order, c.position), c.atOrAbove);
    }
    // A replace is not weighed against the order it replaces.
    Fresh();
    OpenOrder(11, 'S', 100, 12.00);
    COrderMsg replace;
    Fill(replace, 'S', 100);
    replace.SetReason(MsgReasons::Replace);
    // Points at the open sell at 12.00, which would otherwise put the replace at 10.00 below it.
    // The position of 300 rules out that the result is true merely because the account is not
    // long.
    replace.RecordId = 11;
    replace.PriceType = PriceTypes::Lmt;
    replace.LmtPrice = 10.00;
    EXPECT_TRUE(IsPricedAtOrAboveOpenSells(*Global, replace, 300));
}

// The function returns whether the order may go on: true without asking when there is no reason to
// ask, otherwise what the user answers.
TEST_F(SaleRules, TheOpenSellsQuestionAsksOnlyWithOpenSellsBoxAndAnOpenSell)
{
    struct Case {
        const char* what;
        bool box;
        char openSide;
        INT_PTR answer;
        bool goesOn;
        bool asked;
    };
    // The cases that must not ask carry IDCANCEL, so a dialog shown by mistake would also stop the
    // order. Side 'P' counts as an open sell, an open short sale 'T' does not.
    const Case cases[] = {
        {"OpenSellsBox off", false, 'S', IDCANCEL, true, false},
        {"no open sell", true, 'T', IDCANCEL, true, false},
        {"an open sell+, Send", true, 'P', IDOK, true, true},
        {"an open sell, Do Not Send", true, 'S', IDCANCEL, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Global->Settings.OpenSellsBox = c.box;
        OpenOrder(11, c.openSide, 100);
        Answer = c.answer;
        COrderMsg order;
        Fill(order, 'S', 100);
        EXPECT_EQ(ConfirmOpenSellLongOrders(*Global, order, nullptr, &Window), c.goesOn);
        EXPECT_EQ(Notices, c.asked ? std::vector<std::string>{"open sells"} : std::vector<std::string>{});
    }
}
} // namespace
