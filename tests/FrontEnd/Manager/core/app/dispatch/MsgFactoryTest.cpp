/*
 * Checks how CGlobal::CreateMsg turns a received frame into a message object. Tests fill a
 * message, let Receive make the frame that a connection would hand over, and pass it to Build,
 * which runs CreateMsg and gives the outcome to the test's lambda. That outcome has two parts, a
 * pointer and a decoded flag: the pointer is a new object for a type with a class and the frame
 * itself for one without, and the flag tells whether the body could be read. The country code and
 * the time offset in Global change keys and times during decoding, so tests that depend on them
 * set them before they build. One test holds the dispatcher's handler table against the class
 * table instead, without building anything.
 */
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "../ReceivedFrames.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

class MsgFactory : public ::testing::Test {
protected:
    void SetUp() override { qel::gui::EnsureToolkit(); }

    // Builds, and frees what was built unless it is the frame.
    template <class Check> void Build(CBaseMsg& frame, Check check)
    {
        // Starts as false, so a true that the check sees was set by CreateMsg.
        bool decoded = false;
        CBaseMsg* msg = Global.CreateMsg(&frame, decoded);
        check(msg, decoded);
        // The frame belongs to the test, in a unique_ptr or on its stack, and must not be deleted
        // here. A failed ASSERT inside the check returns from the lambda alone, so the built
        // message is still freed.
        if (msg != &frame)
            delete msg;
    }

    // The test framework makes a new fixture for each test, so a country code or an offset set in
    // one does not reach the next.
    CGlobal Global;
};

TEST_F(MsgFactory, BuildsTheRelatedClassAndKeepsTheFramesType)
{
    struct Case {
        int type;
        // A type_info cannot be copied; the reference is good for the whole run.
        const std::type_info& built;
    };
    // Several types share one class, such as the futures and bullet order updates, so the type
    // number is what still tells them apart after building.
    const Case cases[] = {
        {MsgTypes::FuturesOrderUpdateMsg, typeid(COrderUpdateMsg)},
        {MsgTypes::BulletOrderUpdateMsg, typeid(COrderUpdateMsg)},
        {MsgTypes::L2QuoteSnapUpdateMsg, typeid(CQuoteRplyMsg)},
        {MsgTypes::EtbInfoRplyMsg, typeid(CGeneralMsg)},
        {MsgTypes::OrderListRplyMsg, typeid(COrderListRplyMsg)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CGeneralMsg empty;
        auto frame = Receive(empty, c.type);
        ASSERT_TRUE(frame);
        // The decoded flag is ignored: the body is that of an empty CGeneralMsg, which need not
        // fit the class being built.
        Build(*frame, [&](CBaseMsg* msg, bool) {
            ASSERT_NE(msg, frame.get());
            // Compares the exact class of the object. A dynamic_cast would also accept a class
            // derived from it.
            EXPECT_EQ(typeid(*msg), c.built);
            EXPECT_EQ(msg->MsgType, c.type);
        });
    }
}

TEST_F(MsgFactory, BuildsAClassForEveryTypeADispatcherHandles)
{
    // The handlers take the message as its class.
    for (int type = 0; type < 256; ++type) {
        // The connect and the quote dispatcher have separate handlers, so a type is looked up for
        // both.
        for (bool quote : {false, true}) {
            bool drop = false;
            if (CMsgHandler::HandlerOf(type, quote, drop) != nullptr) {
                // A type with a handler but no class would arrive as the bare frame, and the
                // handler's cast would then read members that are not there.
                EXPECT_TRUE(CGlobal::HasMsgClass(type)) << type;
            }
        }
    }
}

TEST_F(MsgFactory, GivesTypesWithoutAClassBackAsTheFrameItself)
{
    for (int type : {0, 7, 18, 207, 250}) {
        SCOPED_TRACE(type);
        CBaseMsg frame(type);
        // A body of one byte, there to show that it is still in the frame after the call.
        frame.RawMsg.Assign("x", 1);
        Build(frame, [&](CBaseMsg* msg, bool decoded) {
            EXPECT_EQ(msg, &frame);
            // True although nothing was decoded: the flag reports the absence of an error, so a
            // type without a class does not count as a broken frame.
            EXPECT_TRUE(decoded);
            EXPECT_FALSE(frame.RawMsg.IsEmpty()); // nothing was taken over
        });
    }
}

TEST_F(MsgFactory, StripsTheCountrySuffixOfQuoteKeysExceptForexAndKeysWithoutSource)
{
    Global.Settings.CountryCode = _T("XX");
    struct Case {
        const char* what;
        const char* object;
        char instrument;
        const char* wantObject;
        const char* wantSym;
    };
    // A suffix is dropped when it matches the country code and the key names a source after the @.
    // A symbol without a suffix gains .US instead: IBM.XX@N becomes IBM@N, so IBM@N has to become
    // IBM.US@N for the two to stay apart.
    const Case cases[] = {
        {"key with a source", "ABC.XX@N", 'E', "ABC@N", "ABC"},
        {"forex is left alone", "ABC.XX@N", 'X', "ABC.XX@N", "ABC.XX"},
        {"no source, nothing", "ABC.XX", 'E', "ABC.XX", "ABC.XX"},
        {"home market symbol", "IBM@N", 'E', "IBM.US@N", "IBM.US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteMsg quote;
        quote.Object = c.object;
        // The symbol is what stands before the @, or the whole key when Find gives -1. For
        // ABC.XX@N the @ is at 6, and Left(6) is ABC.XX.
        quote.Sym = CStringA(c.object).Left(CStringA(c.object).Find('@') >= 0 ? CStringA(c.object).Find('@')
                                                                                 : CStringA(c.object).GetLength());
        quote.Instrument = c.instrument;
        auto frame = Receive(quote);
        ASSERT_TRUE(frame);
        Build(*frame, [&](CBaseMsg* msg, bool decoded) {
            ASSERT_TRUE(decoded);
            auto* built = dynamic_cast<CQuoteMsg*>(msg);
            ASSERT_NE(built, nullptr);
            EXPECT_EQ(built->Object, CStringA(c.wantObject));
            EXPECT_EQ(built->Sym, CStringA(c.wantSym));
        });
    }
}

// The quote servers' keys lose a country suffix only under a country code:
// a time offset alone leaves them as received.
TEST_F(MsgFactory, KeepsQuoteServerKeysAsReceivedWithoutACountryCode)
{
    struct Case {
        const char* what;
        const wchar_t* country;
        const char* wantObject;
        const char* wantSym;
    };
    const Case cases[] = {
        {"an offset alone", _T(""), "ABC.XX@N", "ABC.XX"},
        {"a country code and an offset", _T("XX"), "ABC@N", "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.Settings.CountryCode = c.country;
        // Set in both cases, so the country code is the one thing that differs between them.
        Global.TimeZoneOffset = 3600;
        CQuoteMsg quote;
        quote.Object = "ABC.XX@N";
        quote.Sym = "ABC.XX";
        CBookUpdateMsg book;
        book.Object = "ABC.XX@N";
        book.Sym = "ABC.XX";
        // Quotes and book updates are separate classes, and the rule has to hold for both.
        for (CBaseMsg* sent : {static_cast<CBaseMsg*>(&quote), static_cast<CBaseMsg*>(&book)}) {
            SCOPED_TRACE(sent->MsgType);
            auto frame = Receive(*sent);
            ASSERT_TRUE(frame);
            Build(*frame, [&](CBaseMsg* msg, bool decoded) {
                ASSERT_TRUE(decoded);
                ASSERT_NE(msg, frame.get());
                EXPECT_EQ(msg->Object, CStringA(c.wantObject));
                // Object can be read through the base class, but Sym is cast for by class, and the
                // type decides which cast is valid.
                const CStringA& sym = msg->MsgType == MsgTypes::QuoteMsg ? static_cast<CQuoteMsg*>(msg)->Sym
                                                                         : static_cast<CBookUpdateMsg*>(msg)->Sym;
                EXPECT_EQ(sym, CStringA(c.wantSym));
            });
        }
    }
}

TEST_F(MsgFactory, ShiftsReceivedTimesAndTrimsMaturitiesOfEveryListItem)
{
    // In seconds: 3600 moves 09:30:00 to 10:30:00.
    Global.TimeZoneOffset = 3600;
    COrderListRplyMsg list;
    // More than one item, so that an adjustment made to the first alone would be noticed.
    for (int i = 0; i < 3; ++i) {
        auto* item = new COrderUpdateItem;
        item->Sym = "RY";
        item->UpdateTime = "093000";
        item->Maturity = " 20241220 ";
        list.OrderUpdateList.Add(item);
    }
    auto frame = Receive(list);
    ASSERT_TRUE(frame);
    Build(*frame, [&](CBaseMsg* msg, bool decoded) {
        ASSERT_TRUE(decoded);
        // A cast to a reference throws on the wrong class, which ends the test as a failure
        // instead of going on with a null pointer.
        auto& built = dynamic_cast<COrderListRplyMsg&>(*msg);
        ASSERT_EQ(built.OrderUpdateList.GetCount(), 3);
        for (const auto& item : built.OrderUpdateList) {
            EXPECT_EQ(item->UpdateTime, CStringA("103000"));
            EXPECT_EQ(item->Maturity, CStringA("20241220"));
            EXPECT_EQ(item->Sym, CStringA("RY")); // no country code: as sent
        }
    });
}

// An update's maturity loses the white space at either end; any other
// byte, a code-page space among them, stays.
TEST_F(MsgFactory, TrimsOnlyWhiteSpaceFromAnUpdatesMaturity)
{
    // The \xA0 literals are split in two because a hex escape takes in as many hex digits as
    // follow and would swallow the date. A maturity of nothing but spaces ends up empty.
    const struct {
        const char* sent;
        const char* kept;
    } cases[] = {
        {"20241220", "20241220"},       {" 20241220", "20241220"},   {"20241220\t", "20241220"},
        {"\r\n20241220\v\f", "20241220"}, {"2024 1220", "2024 1220"}, {"\xA0" "20241220\xA0", "\xA0" "20241220\xA0"},
        {"   ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        COrderUpdateMsg update;
        update.Object = "A1";
        update.Sym = "RY";
        update.Maturity = c.sent;
        auto frame = Receive(update);
        ASSERT_TRUE(frame);
        Build(*frame, [&](CBaseMsg* msg, bool decoded) {
            ASSERT_TRUE(decoded);
            EXPECT_EQ(dynamic_cast<COrderUpdateMsg&>(*msg).Maturity, CStringA(c.kept));
        });
    }
}

// What the connect and quote servers send in a session decodes again: a
// frame that does not would end the session.
template <class... Msgs> void ExpectEachDecodes(CGlobal& global)
{
    // Run once for each class in the list, on a default-constructed message with nothing filled
    // in. The ASSERT leaves only this lambda, so one class that fails does not keep the rest from
    // being tried.
    auto one = [&](auto msg) {
        SCOPED_TRACE(MsgTypeToString(msg.MsgType));
        auto frame = Receive(msg);
        ASSERT_TRUE(frame);
        bool decoded = false;
        CBaseMsg* built = global.CreateMsg(frame.get(), decoded);
        EXPECT_TRUE(decoded);
        EXPECT_NE(built, frame.get());
        delete built;
    };
    (one(Msgs{}), ...);
}

TEST_F(MsgFactory, DecodesWhatTheServersSendInASession)
{
    // With both a country code and an offset set, the adjustments of keys and times are switched
    // on and meet messages whose fields are unfilled. That must not count as a decode error.
    Global.Settings.CountryCode = _T("CA");
    Global.TimeZoneOffset = -7200;
    ExpectEachDecodes<CLoginMsg, CLogoutMsg, CIdentifyMsg, CLogMsg, CStationConfigMsg, CStationListRplyMsg,
                      CAcctRplyMsg, CPositionMsg, CPositionRplyMsg, COrderUpdateMsg, COrderListRplyMsg,
                      CTradeUpdateMsg, CTradeListRplyMsg, CRiskListRplyMsg, CCommListRplyMsg, CAckMsg,
                      CQuoteMsg, CQuoteRplyMsg, CBookUpdateMsg, CBookRplyMsg, CChartRplyMsg,
                      CConnectInfoMsg>(Global);
}

TEST_F(MsgFactory, ReportsABodyThatDoesNotDecode)
{
    auto frame = ReceiveGarbled(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(frame);
    Build(*frame, [&](CBaseMsg* msg, bool decoded) {
        // A body that cannot be read still yields a new object, which the caller has to free. Just
        // the flag tells it from a good message.
        EXPECT_FALSE(decoded);
        EXPECT_NE(msg, frame.get());
    });
}

} // namespace
