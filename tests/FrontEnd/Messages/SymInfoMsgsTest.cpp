/*
 * Checks symbol items and the request and reply messages around them. An item leaves out an
 * alternate symbol that equals Sym, and the reader restores it, so the codecs add filling and
 * comparing for these symbols on top of the table-driven helpers. The message tests then fix the
 * service names put into requests, the forms in which numbers and flags are read, and how a
 * reply's own fields are kept apart from those of its nested items.
 */
#include "FrontEnd/Messages/SymInfoMsgs.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

// The symbol rows of CSymItem are hand-written, so the registry's fill and
// comparison leave them out; these add them for every item of a reply.
void FillSymbols(const CItemList<CSymItem>& items)
{
    // For the first item this gives Sym ES1, HyperSym /ES1 and ActivSym ES1, so a round trip
    // covers both a sent alternate and a restored one.
    int n = 0;
    for (const auto& item : items) {
        ++n;
        item->Sym = "ES" + std::to_string(n);
        item->HyperSym = "/ES" + std::to_string(n); // differs: sent
        item->ActivSym = item->Sym;                 // equal: not sent, restored
    }
}

bool SameSymbols(const CItemList<CSymItem>& a, const CItemList<CSymItem>& b, std::string* diff)
{
    // Runs to the end of the shorter list, so a difference in length is not reported here.
    for (int i = 0; i < a.GetCount() && i < b.GetCount(); ++i) {
        const CSymItem& x = *a.At(i);
        const CSymItem& y = *b.At(i);
        if (x.Sym != y.Sym || x.HyperSym != y.HyperSym || x.ActivSym != y.ActivSym) {
            *diff = "symbols of item " + std::to_string(i);
            return false;
        }
    }
    return true;
}

template <class T> CMsgCodecEntry ReplyCodec(const char* name)
{
    CMsgCodecEntry e = TableCodec<T>(name, true);
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<T&>(base);
        FillFields(m);
        // Comes after FillFields, because it only walks items already in the list.
        FillSymbols(m.Items);
    };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        const auto& x = static_cast<const T&>(a);
        const auto& y = static_cast<const T&>(b);
        // The table comparison runs first; the symbols are looked at only when it finds no
        // difference.
        return FieldsEqual(T::Fields(), x, y, diff) && SameSymbols(x.Items, y.Items, diff);
    };
    return e;
}

CMsgCodecEntry SymInfoRplyCodec()
{
    CMsgCodecEntry e = ReplyCodec<CSymInfoRplyMsg>("CSymInfoRplyMsg");
    // Replaces the fill from ReplyCodec entirely, which is why its two steps are repeated before
    // the flag is set.
    e.fill = [](CBaseMsg& base) {
        auto& m = static_cast<CSymInfoRplyMsg&>(base);
        FillFields(m);
        FillSymbols(m.Items);
        m.ClearFlag = true;
    };
    // The comparison from ReplyCodec is copied before e.equal is overwritten, and captured by
    // value because e is local and the lambda outlives this function.
    auto equalItems = e.equal;
    e.equal = [equalItems](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        if (static_cast<const CSymInfoRplyMsg&>(a).ClearFlag != static_cast<const CSymInfoRplyMsg&>(b).ClearFlag) {
            *diff = "ClearFlag";
            return false;
        }
        return equalItems(a, b, diff);
    };
    return e;
}

CMsgCodecEntry SymInfoRqstCodec()
{
    CMsgCodecEntry e = TableCodec<CSymInfoRqstMsg>("CSymInfoRqstMsg");
    // This request goes out under one name whatever its Object holds, so the registry is told
    // which name to expect.
    e.fixedObject = "-SYMINFO-";
    return e;
}

const bool registered = RegisterMsgCodec(SymInfoRqstCodec()) && RegisterMsgCodec(SymInfoRplyCodec()) &&
                        RegisterMsgCodec(TableCodec<CSymLookupRqstMsg>("CSymLookupRqstMsg")) &&
                        RegisterMsgCodec(ReplyCodec<CSymLookupRplyMsg>("CSymLookupRplyMsg")) &&
                        RegisterMsgCodec(TableCodec<CFuturesSymListRqstMsg>("CFuturesSymListRqstMsg")) &&
                        RegisterMsgCodec(ReplyCodec<CFuturesSymListRplyMsg>("CFuturesSymListRplyMsg"));

std::string ItemText(const CSymItem& item)
{
    CStringA out;
    // A negative result is a failed encoding; it is reported without stopping, since the function
    // has to return a value.
    EXPECT_GE(item.QelEncode(out), 0);
    return out.Std();
}

} // namespace

TEST(SymItem, AlternateSymbols)
{
    ASSERT_TRUE(registered);
    struct Case {
        const char* what;
        const char* sym;
        const char* hyper;
        const char* activ;
        const char* text;
    };
    // An alternate is sent only if it is neither empty nor equal to Sym. The receiver therefore
    // cannot tell the two cases apart: an item sent with empty alternates comes back with Sym in
    // both.
    const Case cases[] = {
        {"both equal to Sym: only 29", "ESZ4", "ESZ4", "ESZ4", "29=ESZ4~"},
        {"both empty: only 29", "ESZ4", "", "", "29=ESZ4~"},
        {"the differing one is sent", "ESZ4", "/ESZ4", "ESZ4", "29=ESZ4~383=/ESZ4~"},
        {"both differ", "ESZ4", "/ESZ4", "ES.Z4", "29=ESZ4~383=/ESZ4~384=ES.Z4~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSymItem item;
        item.Sym = c.sym;
        item.HyperSym = c.hyper;
        item.ActivSym = c.activ;
        EXPECT_EQ(ItemText(item), c.text);
    }

    // Decoding copies Sym into the alternates that were not sent.
    CSymItem back;
    const char text[] = "29=ESZ4~384=ES.Z4~26=29~";
    // sizeof counts the terminating zero, hence the - 1. The result includes the closing 26=29~: 8
    // + 10 + 6 = 24 characters.
    EXPECT_EQ(back.QelDecode(text), static_cast<int>(sizeof text - 1));
    EXPECT_EQ(back.Sym, "ESZ4");
    EXPECT_EQ(back.HyperSym, "ESZ4");
    EXPECT_EQ(back.ActivSym, "ES.Z4");
}

TEST(SymItem, NumberForms)
{
    CSymItem item;
    item.Sym = "ESZ4";
    item.TickInc = 0.01;
    item.Decimals = 2;
    item.PointValue = 50;
    item.MarginMulti = 0.3;
    item.MarginMultiPm = 0.1;
    item.MarginPct = 25;
    // Numbers are written in short decimal form, 50 without a fraction and 0.3 without rounding
    // digits. The order is that of the wire, not of the assignments: MarginPct (704) precedes
    // MarginMultiPm (705).
    EXPECT_EQ(ItemText(item), "29=ESZ4~380=0.01~381=2~382=50~591=0.3~704=25~705=0.1~");

    CSymItem back;
    ASSERT_GT(back.QelDecode("380=0.25~389=1200.5~591=0.3~706=7~275=Acme Corp~385=FUT~26=29~"), 0);
    EXPECT_EQ(back.TickInc, 0.25);
    EXPECT_EQ(back.Margin, 1200.5);
    EXPECT_EQ(back.MarginMulti, 0.3);
    EXPECT_EQ(back.MarginPctPm, 7);
    EXPECT_EQ(back.CompanyName, "Acme Corp");
    EXPECT_EQ(back.Category, "FUT");
}

TEST(SymInfoRqstMsg, AlwaysToTheService)
{
    CSymInfoRqstMsg m;
    // A caller's Object is overridden by the encoder; the frame must name the service all the
    // same.
    m.Object = "IBM";
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=-SYMINFO-~690=1~12=1~");

    // Both field-less requests hand every body tag to the base.
    auto back = Receive<CFuturesSymListRqstMsg>(TextFrame(138, "12=1~27=3~29=X~239=4~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Reasons.size(), 1u);
    EXPECT_EQ(back->DbsNo, 4);
    // The request has no use for tag 29, yet an empty value still makes the whole message fail.
    EXPECT_FALSE(Receive<CSymInfoRqstMsg>(TextFrame(9, "12=1~29=~")));

    CFuturesSymListRqstMsg futures;
    EXPECT_EQ(futures.Object, "-CMEFQUOTE-");
    // Emptied on purpose: the encoder puts the default name back.
    futures.Object.Empty();
    ASSERT_TRUE(futures.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=-CMEFQUOTE-~690=1~12=1~");
}

TEST(SymInfoRplyMsg, TextsFlagAndItems)
{
    CSymInfoRplyMsg m;
    // Replies are compressed by default; turning this off leaves the fields readable for the
    // comparison below.
    m.Compressed = false;
    m.BoGroupIds = {"G1", "", "G2"}; // an empty text cannot travel
    m.ClearFlag = true;
    auto* item = new CSymItem;
    item->Sym = "ESZ4";
    m.AddSymItem(item);
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    // Object was not set, and no tag 3 is written. The texts come first, then the flag, then the
    // items between 25=29~ and 26=29~.
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~292=G1~292=G2~206=1~25=29~29=ESZ4~26=29~");

    struct Case {
        const char* what;
        const char* flag;
        bool set;
    };
    // The value is read as a number and compared with 1, so 01 sets the flag, while 2 does not and
    // Y, which converts to 0, does not either.
    const Case cases[] = {
        {"1", "206=1~", true},
        {"2 is not set", "206=2~", false},
        {"atoi of 01 is 1", "206=01~", true},
        {"Y is not set", "206=Y~", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto back = Receive<CSymInfoRplyMsg>(TextFrame(10, std::string("12=1~292=G1~") + c.flag));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ClearFlag, c.set);
        EXPECT_EQ(back->BoGroupIds.size(), 1u);
    }

    // A failing item fails the decode; the items before it stay.
    auto received = ReceiveFrame(TextFrame(10, "12=1~25=29~29=A~26=29~25=29~381=~26=29~"));
    ASSERT_TRUE(received);
    CSymInfoRplyMsg failed(received.get());
    EXPECT_FALSE(failed.QelDecode());
    ASSERT_EQ(failed.GetSymItemCount(), 1);
    EXPECT_EQ(failed.GetFirstSymItem()->Sym, "A");

    m.Clear();
    EXPECT_FALSE(m.ClearFlag);
    EXPECT_TRUE(m.BoGroupIds.empty());
    EXPECT_EQ(m.GetSymItemCount(), 0);
}

TEST(SymLookupMsgs, TextAndType)
{
    CSymLookupRqstMsg rqst;
    EXPECT_EQ(rqst.Object, "-QUOTES-");
    rqst.Object.Empty();
    rqst.Text = "IB";
    rqst.Type = 'S';
    CStringA frame;
    ASSERT_TRUE(rqst.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "3=-QUOTES-~690=1~12=1~94=IB~300=S~");

    // Only the first character of 300 is kept, so Sx gives S. The 25=29~ blocks become items, and
    // the Text and Type before them stay with the reply.
    auto rply = Receive<CSymLookupRplyMsg>(
        TextFrame(129, "12=1~94=IB~300=Sx~25=29~29=IBM~275=Intl~26=29~25=29~29=IBKR~26=29~"));
    ASSERT_TRUE(rply);
    EXPECT_EQ(rply->Text, "IB");
    EXPECT_EQ(rply->Type, 'S');
    ASSERT_EQ(rply->GetSymItemCount(), 2);
    EXPECT_EQ(rply->GetFirstSymItem()->CompanyName, "Intl");
    EXPECT_EQ(rply->GetNextSymItem()->Sym, "IBKR");
    rply->Clear();
    EXPECT_TRUE(rply->Text.IsEmpty());
    // Clear sets Type back to the zero character, along with emptying the text and the items.
    EXPECT_EQ(rply->Type, 0);
    EXPECT_EQ(rply->GetSymItemCount(), 0);
}

TEST(FuturesSymListRplyMsg, SymbolsBesideItems)
{
    CFuturesSymListRplyMsg m;
    m.Compressed = false;
    m.Syms = {"ESZ4", "NQZ4"};
    CStringA frame;
    ASSERT_TRUE(m.QelEncode(frame));
    EXPECT_EQ(frame.Mid(16), "690=1~12=1~29=ESZ4~29=NQZ4~");
    auto back = Receive<CFuturesSymListRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Syms, m.Syms);
    EXPECT_EQ(back->GetSymItemCount(), 0);

    // The items' own 29 fields stay in the items.
    auto mixed = Receive<CFuturesSymListRplyMsg>(TextFrame(139, "12=1~29=ESZ4~25=29~29=CLF5~26=29~29=NQZ4~"));
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->Syms, (std::vector<CStringA>{"ESZ4", "NQZ4"}));
    ASSERT_EQ(mixed->GetSymItemCount(), 1);
    EXPECT_EQ(mixed->GetFirstSymItem()->Sym, "CLF5");
    EXPECT_TRUE(CFuturesSymListRplyMsg().Compressed);
}
