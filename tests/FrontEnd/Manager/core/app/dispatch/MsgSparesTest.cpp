/*
 * Checks that order update messages can be reused: a CMsgSpares keeps an order update handed to
 * Give, and Global.CreateMsg decodes the next order update frame into that same object. The tests
 * build a message, dirty it, give it back, build the next one through the same spares and compare
 * it with one built without spares, by field and by encoded bytes. Frames come from Receive or
 * ReceiveGarbled, and a message from CreateMsg has to be either given back or deleted by the test.
 * The last test goes through HandleMsg instead and enters it a second time from within a delivery.
 */
#include "FrontEnd/Manager/core/app/dispatch/MsgSpares.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "../ReceivedFrames.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An update that sets much of what an update can carry, long texts among it.
COrderUpdateMsg FullUpdate()
{
    COrderUpdateMsg m;
    m.Object = "ACC-1";
    m.Acct = "ACC-1";
    m.Sym = "MSFT";
    m.Side = 'S';
    m.Qty = 300;
    m.LvsQty = 200;
    m.LmtPrice = 415.25;
    m.Status = 4;
    m.RecordId = 41;
    m.TempId = "T-77";
    m.OrderTime = "20241219093100";
    m.LogMsg = "ORDER PRICE CHANGED from 415.00 to 415.25";
    m.Type = 'O';
    m.SubType = 'J';
    m.Flags = 5;
    m.OrderFlags = 0x100000;
    m.Dest = "ARCA";
    m.AdvName = "a name longer than the short string buffer";
    m.DestThreadId = 9;
    m.SetReason(MsgReasons::Cancel);
    return m;
}

// An update that carries little: the rest must read as a new message's.
COrderUpdateMsg ShortUpdate()
{
    COrderUpdateMsg m;
    m.Object = "ACC-2";
    m.Acct = "ACC-2";
    m.RecordId = 42;
    return m;
}

std::unique_ptr<CBaseMsg> Frame(COrderUpdateMsg msg)
{
    return Receive(msg);
}

// Build appends its frame to m_frames before decoding it, so the frame's bytes stay in memory
// until the fixture goes, however long a test holds the message made from them.
class MsgSparesTest : public ::testing::Test {
protected:
    void SetUp() override { qel::gui::EnsureToolkit(); }

    // The factory's object for `msg` sent as `type`, from the spares when
    // `spares` is given.
    CBaseMsg* Build(COrderUpdateMsg msg, int type, CMsgSpares* spares)
    {
        // The type is passed apart from the message because one class, COrderUpdateMsg, stands for
        // several message types here: equity, futures, options, forex and locate updates.
        m_frames.push_back(Receive(msg, type));
        bool decoded = false;
        // The result comes back as a raw pointer that the caller has to dispose of, through Give
        // or delete. With a null `spares` the object is a new one.
        CBaseMsg* built = Global.CreateMsg(m_frames.back().get(), decoded, spares);
        EXPECT_TRUE(decoded);
        return built;
    }

    CGlobal Global;
    std::vector<std::unique_ptr<CBaseMsg>> m_frames;
};

TEST_F(MsgSparesTest, AReusedOrderUpdateHoldsWhatANewOneBuiltFromTheFrameWould)
{
    struct Case {
        const char* what;
        int firstType;
        int secondType;
    };
    // The two types differ in each case, so a type or instrument left over from the first message
    // would show up in the second.
    const Case cases[] = {
        {"an equity update after a futures one", MsgTypes::FuturesOrderUpdateMsg, MsgTypes::OrderUpdateMsg},
        {"a locate update after an equity one", MsgTypes::OrderUpdateMsg, MsgTypes::BulletOrderUpdateMsg},
        {"a forex update after an options one", MsgTypes::OptionsOrderUpdateMsg, MsgTypes::ForexOrderUpdateMsg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMsgSpares spares;
        CBaseMsg* first = Build(FullUpdate(), c.firstType, &spares);
        // What handlers do to the message they are given.
        first->Instrument = 'X';
        first->Object = "CHANGED";
        // FullUpdate sent status 4, so 99 can only come from this write and must be gone after the
        // reuse.
        static_cast<COrderUpdateMsg*>(first)->Status = 99;
        // From here on `first` belongs to the spares. The test uses the pointer afterwards just to
        // compare addresses.
        spares.Give(first);

        CBaseMsg* reused = Build(ShortUpdate(), c.secondType, &spares);
        ASSERT_EQ(reused, first) << "the spare serves the next update";
        // The yardstick: the same content and type decoded with no spares. The reused object must
        // be indistinguishable from it.
        std::unique_ptr<CBaseMsg> fresh(Build(ShortUpdate(), c.secondType, nullptr));
        ASSERT_NE(fresh.get(), reused);

        const auto& a = static_cast<const COrderUpdateMsg&>(*reused);
        const auto& b = static_cast<const COrderUpdateMsg&>(*fresh);
        std::string diff;
        // Compares the members listed in the class's field table and names a differing one in
        // `diff`. The lines below check further members directly, whether or not the table has
        // them.
        EXPECT_TRUE(FieldsEqual(COrderUpdateMsg::Fields(), a, b, &diff)) << diff;
        EXPECT_EQ(a.MsgType, b.MsgType);
        EXPECT_EQ(a.Object, b.Object);
        EXPECT_EQ(a.Instrument, b.Instrument);
        EXPECT_EQ(a.DestThreadId, b.DestThreadId);
        EXPECT_EQ(a.Reasons, b.Reasons);
        EXPECT_EQ(a.RawMsg.Length(), b.RawMsg.Length()) << "the frame's own bytes go on";
        CStringA wireA, wireB;
        // Encoding both is a second, independent comparison: leftovers that reach the wire would
        // make the byte strings differ.
        ASSERT_TRUE(reused->QelEncode(wireA));
        ASSERT_TRUE(fresh->QelEncode(wireB));
        EXPECT_EQ(wireA, wireB);
        // The message was not given back, so the test frees it; `fresh` is freed by its
        // unique_ptr.
        delete reused;
    }
}

// Every member the update's table reads set to a value other than its
// default: what a spare may hold after any update and any handler.
void FillEveryRow(COrderUpdateMsg& m)
{
    // Walks the table rather than naming members, so a row added later is filled too. Values are
    // derived from the row's default: an integer with default 0 becomes 7, a character becomes 'Q'
    // unless that is the default, then 'R'.
    for (const CFieldDef& d : COrderUpdateMsg::Fields().Rows()) {
        switch (d.kind) {
        case FieldKind::String: *d.access.str(d.member, &m) = "a text held over from the last update"; break;
        case FieldKind::Int:
        case FieldKind::UInt: d.access.setInt(d.member, &m, d.initInt + 7); break;
        case FieldKind::Char: d.access.setInt(d.member, &m, d.initInt == 'Q' ? 'R' : 'Q'); break;
        case FieldKind::Bool: d.access.setInt(d.member, &m, d.initInt == 0 ? 1 : 0); break;
        case FieldKind::Double: d.access.setDouble(d.member, &m, d.initDouble + 2.5); break;
        // A row of a new kind fails the test instead of staying at its default, where a leftover
        // could not be noticed.
        default: ADD_FAILURE() << "row " << d.tag << " is of a kind this test does not fill"; break;
        }
    }
}

TEST_F(MsgSparesTest, NothingASpareHeldSurvivesIntoTheNextUpdate)
{
    CMsgSpares spares;
    CBaseMsg* first = Build(FullUpdate(), MsgTypes::OrderUpdateMsg, &spares);
    auto& held = static_cast<COrderUpdateMsg&>(*first);
    FillEveryRow(held);
    // Measured while the long text is still in the string, before the spare is given back.
    const std::size_t room = held.AdvName.Std().capacity();
    spares.Give(first);

    CBaseMsg* reused = Build(ShortUpdate(), MsgTypes::OrderUpdateMsg, &spares);
    ASSERT_EQ(reused, first);
    std::unique_ptr<CBaseMsg> fresh(Build(ShortUpdate(), MsgTypes::OrderUpdateMsg, nullptr));
    const auto& a = static_cast<const COrderUpdateMsg&>(*reused);
    const auto& b = static_cast<const COrderUpdateMsg&>(*fresh);
    std::string diff;
    EXPECT_TRUE(FieldsEqual(COrderUpdateMsg::Fields(), a, b, &diff)) << diff;
    EXPECT_EQ(a.Object, b.Object);
    EXPECT_EQ(a.RecordId, 42);
    // Emptied, not freed: the next long text needs no allocation.
    EXPECT_GE(a.AdvName.Std().capacity(), room);
    delete reused;
}

TEST_F(MsgSparesTest, OnlyAnOrderUpdateIsKeptAndOnlyOneUpdateHoldsIt)
{
    CMsgSpares spares;
    // Take is asked with a frame, not with a type: it decides from the frame whether the kept
    // message fits.
    auto orderFrame = Frame(ShortUpdate());
    EXPECT_EQ(spares.Take(orderFrame.get()), nullptr) << "nothing kept yet";

    // A message built without spares can be given as well; the spares do not need to have handed
    // it out.
    spares.Give(Build(ShortUpdate(), MsgTypes::OrderUpdateMsg, nullptr));
    CGeneralMsg general;
    general.Action = 24;
    auto generalFrame = Receive(general);
    // The refusal must also leave the kept update in place, since the next Take expects to get it.
    EXPECT_EQ(spares.Take(generalFrame.get()), nullptr) << "no spare for another type";

    CBaseMsg* taken = spares.Take(orderFrame.get());
    ASSERT_NE(taken, nullptr);
    auto secondFrame = Frame(ShortUpdate());
    EXPECT_EQ(spares.Take(secondFrame.get()), nullptr) << "the spare is in use";
    spares.Give(taken);
    // Giving a message of another type must not push out the update given just before; the Take
    // below still returns `taken`.
    spares.Give(new CGeneralMsg); // deleted, not kept
    auto thirdFrame = Frame(ShortUpdate());
    EXPECT_EQ(spares.Take(thirdFrame.get()), taken);
    spares.Give(taken);

    // A frame that does not decode gives the spare back as it is; the next
    // update reads whole.
    auto garbled = ReceiveGarbled(MsgTypes::OrderUpdateMsg);
    // Starts as true so that the false checked below must have been written by CreateMsg.
    bool decoded = true;
    CBaseMsg* failed = Global.CreateMsg(garbled.get(), decoded, &spares);
    EXPECT_FALSE(decoded);
    // Even after a failed decode the object comes back, and the caller must return it or it would
    // be lost.
    EXPECT_EQ(failed, taken);
    spares.Give(failed);
    CBaseMsg* next = Build(FullUpdate(), MsgTypes::OrderUpdateMsg, &spares);
    EXPECT_EQ(next, taken);
    EXPECT_EQ(static_cast<COrderUpdateMsg*>(next)->RecordId, 41);
    EXPECT_EQ(static_cast<COrderUpdateMsg*>(next)->AdvName, "a name longer than the short string buffer");
    delete next;
}

// An update dispatched while another is (a window's handler running a modal
// loop) gets a message of its own.
TEST_F(MsgSparesTest, AnUpdateDispatchedDuringAnotherLeavesTheOtherIntact)
{
    Global.ServerSocket = new CDataSocket(HWND{});
    Global.Cache.OrderListState('E')[1] = true;
    Global.RegTable->AddDest(L"ACC-1", MsgTypes::OrderUpdateMsg, 1);
    Global.RegTable->AddDest(L"ACC-2", MsgTypes::OrderUpdateMsg, 1);
    auto inner = Frame(ShortUpdate());
    std::vector<std::string> seen;
    // Record 41 dispatches record 42 before reading its own message. If both shared one object,
    // the outer call would find it overwritten and write ACC-2/42/ a second time. Record 42 does
    // not recurse.
    Global.RegTable->SetUpdateHandler([&](RegWindowId, CBaseMsg* msg, LPARAM) {
        auto* update = static_cast<COrderUpdateMsg*>(msg);
        if (update->RecordId == 41)
            Global.MsgHandler->HandleMsg(inner.get(), Global.ServerSocket);
        seen.push_back(std::string(update->Acct.GetString()) + "/" + std::to_string(update->RecordId) + "/"
                       + update->Sym.GetString());
    });

    COrderUpdateMsg pushed = FullUpdate();
    pushed.DestThreadId = 0; // pushed, not a reply
    auto outer = Frame(pushed);
    Global.MsgHandler->HandleMsg(outer.get(), Global.ServerSocket);
    // The inner update is listed first because the outer one writes its line after the nested call
    // returns. Its symbol is empty, as ShortUpdate sets none.
    EXPECT_EQ(seen, (std::vector<std::string>{"ACC-2/42/", "ACC-1/41/MSFT"}));

    // Both updates must also have reached the order cache, the interrupted one included.
    EXPECT_NE(Global.Cache.FindOrderByNumber(41), nullptr);
    EXPECT_NE(Global.Cache.FindOrderByNumber(42), nullptr);
}

} // namespace
