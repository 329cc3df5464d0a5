#include "FrontEnd/Manager/protocol/OrderTexts.h"

#include <gtest/gtest.h>

TEST(OrderTexts, TimeInForceFlagsOverrideTheCode)
{
    struct Case { const char* what; char code; int flags; int flags2; const char* want; };
    // Flags are looked at before the code letter. Bit 0 of the first flags or bit 2 of the second
    // gives NOW, and bit 7 of either gives CHXP. 0x81 sets bits 0 and 7 together and yields NOW,
    // so the order of these tests matters.
    const Case cases[] = {
        {"plain day", 'D', 0, 0, "DAY"},
        {"order flag bit 0", 'D', 0x1, 0, "NOW"},
        {"bit 7 of the order flags", 'D', 0x80, 0, "CHXP"},
        {"bit 7 of the second flags", 'G', 0, 0x80, "CHXP"},
        {"second flags bit 2", 'D', 0, 0x4, "NOW"},
        {"NOW wins over CHXP", 'D', 0x81, 0, "NOW"},
        {"on-close", '1', 0, 0, "OS"},
        {"good till date", 'T', 0, 0, "GTD"},
        {"unknown code", 'Z', 0, 0, "???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(TifCodeToString(c.code, c.flags, c.flags2), c.want);
    }
    // The reverse lookup knows the text only, so it returns the code letter and nothing about
    // flags.
    EXPECT_EQ(TifStringToCode("OS"), '1');
    EXPECT_EQ(TifStringToCode("GTX"), 'X');
    EXPECT_EQ(TifStringToCode("day"), '?');  // case matters
    EXPECT_EQ(TifStringToCode(nullptr), '?');
}

TEST(OrderTexts, SidesBothWays)
{
    // Each side code must survive the trip through both pairs of functions. This also proves that
    // no two of these codes share a text within a table, since the reverse lookup could then
    // return only one of them.
    const char codes[] = "BCEMPST";
    for (const char* p = codes; *p; ++p) {
        SCOPED_TRACE(*p);
        EXPECT_EQ(OrderSideStringToCode(OrderSideCodeToString(*p)), *p);
        EXPECT_EQ(TradeSideStringToCode(TradeSideCodeToString(*p)), *p);
    }
    EXPECT_STREQ(OrderSideCodeToString('E'), "SSHRT EX");
    EXPECT_STREQ(TradeSideCodeToString('E'), "SLD SHRT EX");
    EXPECT_STREQ(OrderSideCodeToString('X'), "???");
    EXPECT_EQ(TradeSideStringToCode("BUY"), '?');  // a present-tense text is not a trade side
}

TEST(OrderTexts, ExecutionInstructionsInFixedOrder)
{
    EXPECT_STREQ(ExecInstCodeToString(""), "");
    EXPECT_STREQ(ExecInstCodeToString(nullptr), "");
    EXPECT_STREQ(ExecInstCodeToString("1G"), "AON NOT HELD");
    // The codes select the texts but not their order: AON comes first here although the code
    // string starts with F.
    EXPECT_STREQ(ExecInstCodeToString("F1EG"), "AON DNI DNR NOT HELD");
    EXPECT_STREQ(ExecInstCodeToString("RX"), "");
}

TEST(OrderTexts, PriceTextByPriceType)
{
    // The field order follows the parameters of ToString, apart from the constant true that the
    // call inserts after stp.
    struct Case {
        const char* what; PriceTypes type; double lmt, stp, disc, peg; const char* inst; int flags;
        double trailAmt, trailInc, trigger; const char* want;
    };
    // Flag 0x20000 turns a market order into a trailing stop; a trigger other than 0 then replaces
    // the amount and increment. Flag 0x4 changes STP to S-STP. A peg offset brings its own sign,
    // as in +0.05 and -0.02, and one of 0 is left out, as is a limit of 0. Discretion is appended
    // whatever precedes it, so a type without text gives " D:0.1" with a leading blank.
    const Case cases[] = {
        {"market", PriceTypes::Mkt, 0, 0, 0, 0, "", 0, 0, 0, 0, "MKT"},
        {"trailing stop by amount", PriceTypes::Mkt, 0, 0, 0, 0, "", 0x20000, 0.5, 0.1, 0, "T-STP 0.5 Inc 0.1"},
        {"trailing stop triggered", PriceTypes::Mkt, 0, 0, 0, 0, "", 0x20000, 0.5, 0.1, 20.25, "T-STP 20.25"},
        {"limit", PriceTypes::Lmt, 1.25, 0, 0, 0, "", 0, 0, 0, 0, "1.25"},
        {"limit with discretion", PriceTypes::Lmt, 20, 0, 0.1, 0, "", 0, 0, 0, 0, "20 D:0.1"},
        {"limit on close", PriceTypes::LmtClo, 10, 0, 0, 0, "", 0, 0, 0, 0, "10 CLO"},
        {"stop", PriceTypes::LmtStp, 0, 1.3, 0, 0, "", 0, 0, 0, 0, "1.3 STP"},
        {"stop on stop", PriceTypes::LmtStp, 0, 1.3, 0, 0, "", 0x4, 0, 0, 0, "1.3 S-STP"},
        {"stop limit", PriceTypes::LmtStpLmt, 1.25, 1.3, 0, 0, "", 0, 0, 0, 0, "1.3 STP 1.25"},
        {"stop-on-stop limit", PriceTypes::LmtStpLmt, 1.25, 1.3, 0, 0, "", 0x4, 0, 0, 0, "1.3 S-STP 1.25"},
        {"peg primary up", PriceTypes::Pegged, 0, 0, 0, 0.05, "R", 0, 0, 0, 0, "PEG PRIM+0.05"},
        {"R is tested before M", PriceTypes::Pegged, 0, 0, 0, 0, "MR", 0, 0, 0, 0, "PEG PRIM"},
        {"peg down with a cap", PriceTypes::Pegged, 20.5, 0, 0, -0.02, "M", 0, 0, 0, 0, "PEG MID-0.02 LMT 20.5"},
        {"peg without kind", PriceTypes::Pegged, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, "PEG"},
        {"funari", PriceTypes::Funari, 5, 0, 0, 0, "", 0, 0, 0, 0, "5 FUNARI"},
        {"a price type without text", PriceTypes::OpgAsk, 5, 0, 0, 0, "", 0, 0, 0, 0, ""},
        {"no text but discretion", PriceTypes::OpgAsk, 5, 0, 0.1, 0, "", 0, 0, 0, 0, " D:0.1"},
        {"out of range", static_cast<PriceTypes>(99), 5, 0, 0, 0, "", 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(ToString(c.type, c.lmt, c.stp, true, c.disc, c.peg, c.inst, c.flags,
                              c.trailAmt, c.trailInc, c.trigger), c.want);
    }
}

TEST(OrderTexts, OptionDescription)
{
    // The month name and two-digit year come from the date's digits and the day is dropped:
    // 20240119 becomes JAN-24.
    EXPECT_STREQ(OptionsSymDesc("IBMAC", "IBM", "20240119", 150, 'C'), "IBM JAN-24 150 CALL");
    EXPECT_STREQ(OptionsSymDesc("IBMMC", "IBM", "20241220", 152.5, 'P'), "IBM DEC-24 152.5 PUT");
    // Without an underlying symbol or a put/call code no description can be built, and the
    // option's own symbol is returned.
    EXPECT_STREQ(OptionsSymDesc("IBMAC", "", "20240119", 150, 'C'), "IBMAC");
    EXPECT_STREQ(OptionsSymDesc("IBMAC", "IBM", "20240119", 150, 0), "IBMAC");
    EXPECT_STREQ(OptionsSymDesc("IBMAC", "IBM", "2024011", 150, 'C'), "???");
    EXPECT_STREQ(OptionsSymDesc("IBMAC", "IBM", "20241319", 150, 'C'), "???");
    EXPECT_STREQ(OptionsSymDesc("IBMAC", "IBM", "2024-119", 150, 'C'), "???");
}

TEST(OrderTexts, AccountAndOriginCodes)
{
    EXPECT_STREQ(AcctTypeCodeToString('P'), "UTMA");
    EXPECT_STREQ(AcctTypeCodeToString('Q'), "???");
    EXPECT_EQ(AcctTypeStringToCode("Joint Tenants in Common"), 'C');
    // The whole text must match; neither a part of it nor another case is accepted.
    EXPECT_EQ(AcctTypeStringToCode("joint"), '?');
    EXPECT_STREQ(AcctCapacityCodeToString('P'), "Principal");
    EXPECT_STREQ(AcctCapacityCodeToString('X'), "");
    EXPECT_EQ(AcctCapacityStringToCode("Broker"), 0);
    EXPECT_STREQ(AcctClassCodeToString('H'), "CTI 2 Firm's Prop Acct");
    EXPECT_EQ(AcctClassStringToCode("Margin"), 'M');
    EXPECT_EQ(AcctClassStringToCode(""), 0);
    EXPECT_STREQ(OriginCodeToString('M'), "MarketMaker/Wholesale");
    EXPECT_EQ(OriginStringToCode("ECN"), 'N');
    EXPECT_EQ(OriginStringToCode(nullptr), 0);
}

TEST(OrderTexts, MarketCentreNamesFirstMatchWins)
{
    EXPECT_STREQ(DestCodeToName("ARCA"), "Archipelago ECN");
    // Two codes lead to the same name, so the way back cannot be unique: the name gives "ARCA",
    // the entry found first. Reordering the table could change that answer.
    EXPECT_STREQ(DestCodeToName("ARCA="), "Archipelago ECN");
    EXPECT_STREQ(DestNameToCode("Archipelago ECN"), "ARCA");
    EXPECT_STREQ(DestNameToCode("Noci ECN"), "NOCI");
    EXPECT_STREQ(DestCodeToName("XXXX"), "");
    EXPECT_STREQ(DestNameToCode(nullptr), "");
}

TEST(OrderTexts, TradingState)
{
    EXPECT_STREQ(TradingStateToString(2), "Cover/Cxl only");
    // 3 is the first value past the known states; a negative one must be caught as well before it
    // is used as an index.
    EXPECT_STREQ(TradingStateToString(3), "Unknown");
    EXPECT_STREQ(TradingStateToString(-1), "Unknown");
}
