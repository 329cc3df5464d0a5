/*
 * Pins down the tagged text that the cache's records write and read, and the figures they derive
 * from messages. The text is a run of tag=value~ fields: one test fixes the limits of the field
 * parser, the codec tests check exact strings, round trips and partial reads. Some of them run
 * under a decimal-comma locale, because the text must keep its decimal point there. The remaining
 * tests feed list entries, alerts and positions to records and check imbalances, halts, averages
 * and native amounts. Each test builds its own records, so nothing carries over from one to the
 * next.
 */
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/core/cache/SymInfo.h"
#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"

#include "CacheTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

CPropDestItemEx Arca()
{
    CPropDestItemEx dest;
    dest.Dest = "ARCA";
    dest.Instrument = 'E';
    return dest;
}

CPsFee ArcaFee()
{
    CPsFee fee;
    fee.Name = L"ARCA";
    fee.RemoveLiq = 0.003;
    return fee;
}

TEST(TaggedText, ParsesOneFieldAndRefusesMalformedOnes)
{
    struct Case {
        const wchar_t* text;
        int used;
        int tag;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"1=IBM~2=5~", 6, 1, L"IBM"},
        {L"123456=x~", 9, 123456, L"x"},
        {L"", 0, 0, nullptr},
        {L"1234567=x~", -1, 0, nullptr}, // seven digits
        {L"1IBM~", -1, 0, nullptr},      // no "="
        {L"5=~", -1, 0, nullptr},        // empty value
        {L"5=0.5", -1, 0, nullptr},      // unterminated
        {L"=5~", -1, 0, nullptr},        // no tag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.text)));
        int tag = 0;
        CString value;
        // The result is the number of characters used, the closing tilde included, so a caller can
        // step to the next field: "1=IBM~2=5~" gives 6, which is where "2=5~" begins. Empty text
        // gives 0 and a malformed field -1.
        EXPECT_EQ(QelGuiFieldParse(c.text, tag, value), c.used);
        // For 0 and -1 the table's tag and value are fillers, and the value is a null pointer, so
        // they are compared only after a successful parse.
        if (c.used > 0) {
            EXPECT_EQ(tag, c.tag);
            EXPECT_STREQ(value, c.value);
        }
    }
    // A value of 1024 characters is the longest.
    CString text = L"9=" + CString(L'a', 1024) + L"~";
    int tag = 0;
    CString value;
    // The limit applies to the value alone; with "9=" and the tilde the whole field is 1027
    // characters long.
    EXPECT_EQ(QelGuiFieldParse(text, tag, value), text.GetLength());
    text = L"9=" + CString(L'a', 1025) + L"~";
    EXPECT_EQ(QelGuiFieldParse(text, tag, value), -1);
}

// The texts the records write, in the "C" form whatever the thread's locale.
TEST(RecordCodecs, WriteTheSameTextInADecimalCommaLocale)
{
    CSymInfo ibm;
    ibm.Symbol = L"IBM";
    ibm.Value = 100;
    CPropDestItemEx empty;
    // Both texts default to "*", so they have to be emptied before the encoder leaves out tags 3
    // and 4. Empty texts and characters are omitted, whereas numbers are written even when they
    // are 0.
    empty.Account.Empty();
    empty.Tif.Empty();
    CPropDestItemEx peg = Arca();
    peg.PegDiff = 0.5;
    CPsFee unnamed;
    struct Case {
        const char* what;
        CString text;
        const wchar_t* want;
    };
    for (bool comma : {false, true}) {
        // Optional, so that the first pass runs without a scope. In the second pass it lives until
        // the end of the loop body, which keeps the locale switched through the last check.
        std::optional<cachetest::CommaLocaleScope> scope;
        if (comma) {
            scope.emplace();
            // The pass in the default locale has already run by now, so a system without such a
            // locale still gets those checks.
            if (!scope->Active())
                GTEST_SKIP() << "no decimal-comma locale on this system";
        }
        char probe[16];
        SCOPED_TRACE(comma ? "decimal-comma locale" : "default locale");
        // The texts are encoded while this table is being built, so it has to stand inside the
        // loop and after the scope. Built earlier, they would not meet the decimal comma at all.
        const Case cases[] = {
            {"symbol information", ibm.ToText(), L"1=IBM~2=100~"},
            {"empty symbol information", CSymInfo().ToText(), L"2=0~"},
            {"destination at its defaults", Arca().Encode(),
             L"1=ARCA~3=*~4=*~2=E~10=0.000000~12=0.000000~13=0.000000~5=0~6=-1~8=0~14=0~15=0~16=1~"},
            {"destination without texts or characters", empty.Encode(),
             L"10=0.000000~12=0.000000~13=0.000000~5=0~6=-1~8=0~14=0~15=0~16=1~"},
            {"a peg difference of one half", peg.Encode(),
             L"1=ARCA~3=*~4=*~2=E~10=0.500000~12=0.000000~13=0.000000~5=0~6=-1~8=0~14=0~15=0~16=1~"},
            {"fee schedule", ArcaFee().Encode(),
             L"1=ARCA~2=0.000000~3=0.000000~4=0.000000~5=0.003000~6=0.000000~7=0.000000~8=0.000000~"},
            {"fee schedule without a name", unnamed.Encode(),
             L"2=0.000000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_STREQ(c.text, c.want);
        }
        // The thread's own locale is left as it was.
        std::snprintf(probe, sizeof probe, "%.1f", 0.5);
        // A probe of "0,5" also proves that the comma was in force in the second pass; without it
        // the equal texts above would show nothing about locales.
        EXPECT_STREQ(probe, comma ? "0,5" : "0.5");
    }
}

TEST(RecordCodecs, DecodeWhatTheyEncodeAndSkipUnknownTags)
{
    cachetest::CommaLocaleScope comma; // reading must not follow it either
    CPropDestItemEx dest = Arca();
    dest.Account = L"ACC1";
    dest.Tif = L"IOC";
    dest.MinQty = -1;
    dest.DisplayQty = 200;
    dest.SweepReserve = true;
    dest.PegType = L'P';
    dest.PegDiff = 0.5;
    dest.PegLmtBase = L"Bid";
    dest.PegLmtInc = 0.01;
    dest.PriceDisc = 0.0035;
    dest.AllDisc = true;
    dest.KeepOnBook = true;
    dest.View = false;
    CPropDestItemEx back;
    ASSERT_TRUE(back.Decode(dest.Encode()));
    // Comparing the two texts covers all encoded fields at once, but a field that Encode dropped
    // would be absent from both. Two of the decimals are therefore checked by value as well.
    EXPECT_STREQ(back.Encode(), dest.Encode());
    EXPECT_DOUBLE_EQ(back.PegDiff, 0.5);
    EXPECT_DOUBLE_EQ(back.PriceDisc, 0.0035);

    CPropDestItemEx untouched;
    // An unknown tag in a well-formed field is no error: Decode succeeds and the record stays at
    // its defaults.
    EXPECT_TRUE(untouched.Decode(L"7=5~"));
    EXPECT_STREQ(untouched.Encode(), CPropDestItemEx().Encode());

    CPsFee fee;
    ASSERT_TRUE(fee.Decode(L"1=EDGX~5=0.0025~"));
    EXPECT_STREQ(fee.Name, L"EDGX");
    EXPECT_DOUBLE_EQ(fee.RemoveLiq, 0.0025);
    EXPECT_EQ(fee.Billable + fee.NonBillable + fee.AddLiq + fee.RoutedOut + fee.PctNotionalUnder + fee.PctNotionalOver, 0);
    CPsFee bad;
    EXPECT_FALSE(bad.Decode(L"1=X~5=~6=1~")) << "an empty value is malformed";
    EXPECT_STREQ(bad.Name, L"X") << "fields before it keep their values";
    // The field 6=1 stands behind the malformed one, and reading has stopped by then.
    EXPECT_EQ(bad.RoutedOut, 0);

    CSymInfo info;
    // The tags may come in any order; ToText writes tag 1 first.
    EXPECT_TRUE(info.FromText(L"2=5~1=AB~"));
    EXPECT_STREQ(info.Symbol, L"AB");
    EXPECT_EQ(info.Value, 5);
    // Empty text holds no field, which counts as success and clears nothing.
    EXPECT_TRUE(info.FromText(L""));
    EXPECT_STREQ(info.Symbol, L"AB");
}

TEST(ListExchInfo, WritesOnlyWhatIsSetAndReadsOnlyWhatIsThere)
{
    CListExchInfo record;
    record.ListExch = L"N";
    EXPECT_EQ(record.ToTaggedText(), CString(L"1=N~")) << "an exchange alone";
    record.InstType = L'E';
    record.Dest = L"NYSE";
    record.CoverDest = L"NYSE";
    EXPECT_EQ(record.ToTaggedText(), CString(L"1=N~3=NYSE~4=NYSE~2=E~")) << "the type comes last";

    // Fields the text leaves out keep their values; tag 2 takes one letter.
    EXPECT_TRUE(record.FromTaggedText(L"2=EQ~1=T~9=x~"));
    EXPECT_EQ(record.ListExch, CString(L"T"));
    EXPECT_EQ(record.InstType, L'E');
    EXPECT_EQ(record.Dest, CString(L"NYSE"));
    EXPECT_EQ(record.CoverDest, CString(L"NYSE"));
    EXPECT_FALSE(record.FromTaggedText(L"3=ARCA~4ARCA")) << "a malformed field";
    EXPECT_EQ(record.Dest, CString(L"ARCA")) << "what came before it is read";

    CListExchInfo copy(record);
    EXPECT_EQ(copy.ToTaggedText(), record.ToTaggedText());
    copy.Reset();
    EXPECT_EQ(copy.ToTaggedText(), CString());
    EXPECT_EQ(copy.InstType, 0);
    copy.Assign(record);
    // The key joins exchange and instrument type with an underscore. Reset had emptied both, so
    // Assign must have brought them back.
    EXPECT_EQ(copy.Key(), CString(L"T_E"));
    EXPECT_EQ(copy.CoverDest, CString(L"NYSE"));
}

TEST(RecordDefaults, ReceivedDestinationsAndColumns)
{
    CPropDestItem received;
    received.Dest = "NSDQ";
    // Dest is taken over from the received item, while the other members checked here start at the
    // record's own defaults: "*" for the texts, -1 for the display quantity and a visible row.
    const CPropDestItemEx dest(received);
    EXPECT_STREQ(dest.Account, L"*");
    EXPECT_STREQ(dest.Tif, L"*");
    EXPECT_EQ(dest.DisplayQty, -1);
    EXPECT_TRUE(dest.View);
    EXPECT_EQ(dest.Dest, "NSDQ");

    CQelColumn column;
    column.Set(3, 80);
    column.Reset();
    EXPECT_EQ(column, CQelColumn());
    EXPECT_EQ(column.Id, -1);
}

TEST(MdxInfo, ImbalancesStatusAndRestrictions)
{
    // List entry: flag byte A bits 0-1 MOC side, 2-4 trading status; byte B
    // bits 4-5 the info side.
    CMdx2Item sell;
    sell.FlagBits = 2;       // MOC sell
    sell.SellVolume = 5000;
    sell.Number3 = 20000;    // quantity B
    CMdxInfo record;
    record.UpdateFromListItem(sell, L"NYSE", 1);
    // Imbalances are signed: a sell volume is stored as a negative number.
    EXPECT_EQ(record.MocImbalance, -5000);
    EXPECT_EQ(record.NetImbalance, -5000);
    // 5000 of 20000 is 25 percent. The percentage has no sign, although the imbalance itself is
    // negative.
    EXPECT_DOUBLE_EQ(record.ImbalancePct, 25);
    EXPECT_STREQ(record.MarketText, L"NYSE");

    CMdx2Item noQuantity;
    record.UpdateFromListItem(noQuantity, L"NYSE", 1);
    EXPECT_DOUBLE_EQ(record.ImbalancePct, 25) << "quantity B 0 keeps the last percentage";

    CAlert2Msg resumed;
    // The shift binds tighter than the "or", so this is 1 + 12 = 13: side 1 in bits 0-1 and status
    // 3 in bits 2-4.
    resumed.FlagBytes[0] = 1 | 3 << 2;      // MOC buy, and resumed
    // An alert keeps the info side from bit 6 of this byte, a list entry in bits 4-5, so the two
    // sources need different shifts.
    resumed.FlagBytes[1] = 1 << 6;          // info buy
    resumed.BuyVolume = 700;
    resumed.Number3 = 1000;
    // Set beforehand so that the 0 expected below proves a reset. The resumed status outweighs the
    // volumes in the same alert: its 700 to buy are not kept either.
    record.InfoImbalance = 300;
    record.UpdateFromAlert(resumed);
    EXPECT_EQ(record.MocImbalance, 0);
    EXPECT_EQ(record.InfoImbalance, 0);
    EXPECT_EQ(record.NetImbalance, 0);
    EXPECT_EQ(record.MocSide, CMdxInfo::SideNone);
    EXPECT_FALSE(record.IsHalted());

    // An opening imbalance's kind and side land in the same fields from a
    // list entry and from an alert.
    CMdx2Item opening;
    opening.CrossType = 'O';
    opening.ImbalanceSide = 'S';
    CMdxInfo listed;
    listed.UpdateFromListItem(opening, L"NYSE", 1);
    CAlert2Msg alerted;
    // The alert has the side in Char3 and the kind in Char4, where the list entry has named fields
    // for them.
    alerted.Char3 = 'S';
    alerted.Char4 = 'O';
    CMdxInfo alert;
    alert.UpdateFromAlert(alerted);
    for (const CMdxInfo* r : {&listed, &alert}) {
        EXPECT_EQ(r->ImbalanceKind, 'O');
        EXPECT_EQ(r->ImbalanceSide, 'S');
    }

    struct Case {
        WORD status;
        int market;
        bool halted, ssr;
    };
    // In these rows status 1, 2 and 5 mean halted, 0 and 3 do not; market code 2, 3 and 5 mean
    // restricted, 1 and 4 do not. A failure prints the code that the answer belongs to.
    for (const Case& c : {Case{0, 1, false, false}, Case{1, 2, true, true}, Case{3, 3, false, true},
                          Case{2, 4, true, false}, Case{5, 5, true, true}}) {
        record.TradingStatus = c.status;
        record.MarketStatusCode = c.market;
        EXPECT_EQ(record.IsHalted(), c.halted) << c.status;
        EXPECT_EQ(record.IsShortSaleRestricted(), c.ssr) << c.market;
    }
}

TEST(PositionItemEx, DerivedFiguresAndNativeAmounts)
{
    CPositionItem item;
    item.Sym = "IBM";
    item.OpeningPosition = 100;
    item.SharesBot = 50;
    item.SharesSld = 150;
    item.TicketsBot = 1;
    item.TicketsSld = 2;
    item.DollarsBot = 5000;
    item.DollarsSld = 15300;
    item.PositionCost = 0;
    item.Real = 12;
    CPositionItemEx pos(item);
    // 100 at the opening + 50 bought - 150 sold = 0.
    EXPECT_EQ(pos.Position, 0);
    EXPECT_EQ(pos.PosAvgPrice, 0) << "no division by a zero position";
    // The day's position leaves the opening out: 50 - 150 = -100.
    EXPECT_EQ(pos.DayPosition, -100);
    EXPECT_EQ(pos.Executions, 3);
    EXPECT_EQ(pos.TotalQty, 200);
    // Dollars over shares, 5000 / 50; the sold side below is 15300 / 150 = 102.
    EXPECT_DOUBLE_EQ(pos.AvgPriceBot, 100);
    EXPECT_DOUBLE_EQ(pos.AvgPriceSld, 102);
    EXPECT_DOUBLE_EQ(pos.NativeReal, 12);
    EXPECT_TRUE(pos.Calculated);

    // The map serves as a set of trade ids: the key alone counts, so its value may be null.
    pos.TradeIds.SetAt(7, nullptr);
    CPositionItemEx copy(pos);
    void* unused = nullptr;
    EXPECT_TRUE(copy.TradeIds.Lookup(7, unused)) << "a counted trade is not counted again in the copy";

    CPositionMsg msg;
    msg.Real = 99;
    // Loading touches the native side alone. The 99 reaches Real when RestoreNativeAmounts copies
    // it back, which is why the two calls are checked one after the other.
    copy.LoadNativeAmounts(msg);
    EXPECT_DOUBLE_EQ(copy.NativeReal, 99);
    EXPECT_DOUBLE_EQ(copy.Real, 12) << "the base money field stays";
    copy.RestoreNativeAmounts();
    EXPECT_DOUBLE_EQ(copy.Real, 99);

    copy.ClearTotals();
    EXPECT_TRUE(copy.TradeIds.IsEmpty());
    // Clearing puts the instrument back to its default letter instead of blanking it.
    EXPECT_EQ(copy.Instrument, 'E');
    EXPECT_TRUE(copy.Sym.IsEmpty());
    EXPECT_FALSE(copy.Calculated);

    EXPECT_EQ(PositionPctChange(10, 0), 0) << "no average price, no percentage";
    EXPECT_DOUBLE_EQ(PositionPctChange(11, 10), 10);
}

} // namespace
