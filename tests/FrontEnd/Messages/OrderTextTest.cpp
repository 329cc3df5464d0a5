// The readable order line: every case is the full line a trader reads.
#include "FrontEnd/Messages/OrderMsgs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A day limit order to buy 100 IBM at 10.05 for ACC1, sequence 7, to ROUTE1.
void Buy100Ibm(COrderMsg& m)
{
    m.Side = 'B';
    m.Qty = 100;
    m.Sym = "IBM";
    m.PriceType = PriceTypes::Lmt;
    m.LmtPrice = 10.05;
    m.Tif = 'D';
    m.Acct = "ACC1";
    m.SeqNo = 7;
    m.Dest = "ROUTE1";
}

// The same order changed to 200 at 10.1 under sequence 8.
void ChangeTo200(COrderMsg& m)
{
    // This call has to come first: it assigns 100, 10.05 and 7, which the lines below replace with
    // 200, 10.1 and 8. Called last, it would undo the change.
    Buy100Ibm(m);
    m.Qty = 200;
    m.LmtPrice = 10.1;
    m.SeqNo = 8;
    // The Old members repeat what Buy100Ibm assigned, because the CXL half of a change line takes
    // its sequence, quantity, price and tif from them.
    m.OldSeqNo = 7;
    m.OldAcct = "ACC1";
    m.OldQty = 100;
    m.OldPriceType = PriceTypes::Lmt;
    m.OldLmtPrice = 10.05;
    m.OldTif = 'D';
}

// The expected line is a std::string and not a char pointer because one case builds its
// 300-character symbol at run time.
struct Case {
    const char* what;
    std::function<void(COrderMsg&)> set;
    bool withIds;
    std::string line;
};

// Every case gets a fresh message, so nothing set by one case shows up in the next. The comparison
// uses EXPECT, so a wrong line is reported under its case name and the remaining cases still run.
void Check(const Case* cases, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        COrderMsg m;
        c.set(m);
        EXPECT_EQ(m.FormatLog(c.withIds).Std(), c.line);
    }
}

} // namespace

// The pieces of a new order have a fixed sequence: side, quantity, symbol, price, currency, tif,
// instructions and, if asked for, the ids. A piece without a value either vanishes with its blank,
// like the currency, or leaves the blank behind, like the price; the cases pin down which.
TEST(OrderText, NewOrders)
{
    const Case cases[] = {
        {"a new order with its ids",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.AddReason(MsgReasons::Create);
         },
         true, "BUY 100 IBM 10.05 DAY (ROUTE1, ACC1-7)"},
        {"a DbsNo gives the four-value ids",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.DbsNo = 3;
             m.AddReason(MsgReasons::Create);
         },
         true, "BUY 100 IBM 10.05 DAY (ROUTE1, ACC1-7-3)"},
        {"without ids",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.AddReason(MsgReasons::Create);
         },
         false, "BUY 100 IBM 10.05 DAY"},
        {"a buy that covers",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             // The bit counts only together with Side 'B'; the next case sets it on 'S' and the
             // line stays a plain SELL.
             m.OrderFlags = 0x10000;
             m.AddReason(MsgReasons::Create);
         },
         false, "BUY COVER 100 IBM 10.05 DAY"},
        {"the cover bit on a sell changes nothing",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.Side = 'S';
             m.OrderFlags = 0x10000;
             m.AddReason(MsgReasons::Create);
         },
         false, "SELL 100 IBM 10.05 DAY"},
        {"a currency other than USD",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.Currency = "EUR";
             m.AddReason(MsgReasons::Create);
         },
         false, "BUY 100 IBM 10.05 EUR DAY"},
        {"USD is not shown",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.Currency = "USD";
             m.AddReason(MsgReasons::Create);
         },
         false, "BUY 100 IBM 10.05 DAY"},
        {"good-till date and instructions",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.Tif = 'T';
             m.GoodTilDate = "20240301";
             m.ExecInst = "EG";
             m.AddReason(MsgReasons::Create);
         },
         false, "BUY 100 IBM 10.05 GTD 20240301 AON DNI"},
        {"instructions without a text of their own leave the blank",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             // The blank before the instructions is there as soon as ExecInst is not empty, even
             // if no letter in it has a text, so the expected line ends in a blank.
             m.ExecInst = "R";
             m.AddReason(MsgReasons::Create);
         },
         false, "BUY 100 IBM 10.05 DAY "},
        {"a broker after the destination, and an empty destination",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.ExecBroker = "GS";
             m.AddReason(MsgReasons::Create);
         },
         true, "BUY 100 IBM 10.05 DAY (ROUTE1-GS, ACC1-7)"},
        {"an empty destination",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             // The comma stays without a destination, so the account still stands after it.
             m.Dest = "";
             m.AddReason(MsgReasons::Create);
         },
         true, "BUY 100 IBM 10.05 DAY (, ACC1-7)"},
        {"no price type: an empty price text",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             // LmtPrice is still 10.05, but without a price type it is not shown. The blanks on
             // both sides of the empty price remain, hence two before DAY.
             m.PriceType = PriceTypes::Unknown;
             m.AddReason(MsgReasons::Create);
         },
         false, "BUY 100 IBM  DAY"},
        {"Create wins over Cancel",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             // A message can hold several reasons at once, and the text follows a precedence among
             // them: Cancel is set here too, yet no CXL appears.
             m.AddReason(MsgReasons::Cancel);
             m.AddReason(MsgReasons::Create);
         },
         false, "BUY 100 IBM 10.05 DAY"},
    };
    Check(cases, std::size(cases));
}

TEST(OrderText, CancelStatusAndChange)
{
    const Case cases[] = {
        {"a cancel names the old sequence",
         [](COrderMsg& m) {
             // A cancel shows the current values, 200 at 10.1, and takes the 7 after RE from
             // OldSeqNo. Its ids use a blank in place of the hyphen.
             ChangeTo200(m);
             m.OrderFlags = 0x10000; // no cover mark here
             m.AddReason(MsgReasons::Cancel);
         },
         true, "CXL BUY 200 IBM 10.1 DAY (ROUTE1, ACC1 8, RE 7)"},
        {"a status request",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.AddReason(MsgReasons::Status);
         },
         true, "REPORT STATUS BUY 100 IBM 10.05 DAY (ROUTE1, ACC1-7)"},
        {"a change shows both orders without ids asked for",
         [](COrderMsg& m) {
             ChangeTo200(m);
             // Both sequences are written although withIds is false. The old half names no
             // destination, only ACC1-7.
             m.AddReason(MsgReasons::Replace);
         },
         false, "BUY 200 IBM 10.1 DAY (ROUTE1, ACC1-8) CXL BUY 100 IBM 10.05 DAY (ACC1-7)"},
        {"a quantity reduction with a DbsNo",
         [](COrderMsg& m) {
             ChangeTo200(m);
             // The one number serves both halves, so 3 ends the new ids, ACC1-8-3, as well as the
             // old ones, ACC1-7-3.
             m.DbsNo = 3;
             m.AddReason(MsgReasons::QtyReduction);
         },
         true, "BUY 200 IBM 10.1 DAY (ROUTE1, ACC1-8-3) CXL BUY 100 IBM 10.05 DAY (ACC1-7-3)"},
        {"the old part has no currency but its own tif, date and instructions",
         [](COrderMsg& m) {
             ChangeTo200(m);
             m.Currency = "EUR";
             m.OldTif = 'T';
             m.OldGoodTilDate = "20240301";
             m.OldExecInst = "1";
             // The new half stays a limit at 10.1. The old half shows the peg and then LMT 10.05,
             // because ChangeTo200 left OldLmtPrice at 10.05. Of the letters R1 only the 1 yields
             // an instruction text, NOT HELD.
             m.OldPriceType = PriceTypes::Pegged;
             m.OldPegDiff = 0.05;
             m.OldExecInst = "R1";
             m.PegDiff = 9; // the current peg difference is not the old one
             m.AddReason(MsgReasons::Replace);
         },
         false, "BUY 200 IBM 10.1 EUR DAY (ROUTE1, ACC1-8) CXL BUY 100 IBM PEG PRIM+0.05 LMT 10.05 GTD 20240301 "
                "NOT HELD (ACC1-7)"},
        {"Status wins over Replace",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.AddReason(MsgReasons::Replace);
             // Once Status wins, the line shows a single order again and withIds decides about the
             // ids, so none appear.
             m.AddReason(MsgReasons::Status);
         },
         false, "REPORT STATUS BUY 100 IBM 10.05 DAY"},
    };
    Check(cases, std::size(cases));
}

TEST(OrderText, OptionsPrefixesAndSuffixes)
{
    const Case cases[] = {
        {"an option shows its description and no cover mark; its peg and trail are left out",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             // The description of a single option is put together from Underlying, Maturity,
             // StrikePrice and PutCall: 20240119 becomes JAN-24, without the day, and Sym does not
             // appear.
             m.Instrument = 'O';
             m.Sym = "IBM  240119C00150000";
             m.Underlying = "IBM";
             m.Maturity = "20240119";
             m.StrikePrice = 150;
             m.PutCall = 'C';
             m.Qty = 5;
             m.PriceType = PriceTypes::Pegged;
             // Buy100Ibm left 10.05 here, which the pegged old half of a change shows as LMT; it
             // is cleared so that the expected price is PEG alone.
             m.LmtPrice = 0;
             m.PegDiff = 0.1;
             m.OrderFlags = 0x10000;
             m.AddReason(MsgReasons::Create);
         },
         false, "BUY 5 IBM JAN-24 150 CALL PEG DAY"},
        {"a complex option order shows its symbol and its legs",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.Instrument = 'O';
             // With this bit the order is shown by Sym, even though Underlying and PutCall are
             // filled in.
             m.OrderFlags2 = 0x8;
             m.Sym = "SPRD";
             m.Underlying = "IBM";
             m.PutCall = 'C';
             m.Qty = 5;
             // Empty items are enough, because the line shows only how many there are.
             for (int i = 0; i < 3; ++i)
                 m.LegList.Add(new COrderLegItem);
             m.AddReason(MsgReasons::Create);
         },
         true, "COMPLEX OPT: BUY 5 SPRD 10.05 DAY (3 LEGS) (ROUTE1, ACC1-7)"},
        {"the legs piece only for a new order",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.Instrument = 'O';
             m.OrderFlags2 = 0x8;
             m.LegList.Add(new COrderLegItem);
             m.AddReason(MsgReasons::Status);
         },
         false, "COMPLEX OPT: REPORT STATUS BUY 100 IBM 10.05 DAY"},
        {"every prefix in its order",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.BasketName = "B1";
             m.Instrument = 'F';
             m.OrderFlags2 = 0x400000;
             m.PossDupe = true;
             m.Source = 'L';
             // WashTrades adds a prefix and does not compete with Create, so both show. POSS DUPE
             // is the one prefix here without a colon.
             m.AddReason(MsgReasons::WashTrades);
             m.AddReason(MsgReasons::Create);
         },
         false, "BASKET: FUTURES: VOP: POSS DUPE AUTO LIQ: WASH TRADES: BUY 100 IBM 10.05 DAY"},
        {"locate and forex prefixes",
         [](COrderMsg& m) {
             // No reason is added, so the order text is missing and the line is prefixes alone,
             // including the blank after the last colon.
             m.Instrument = 'B';
             m.Source = 'I';
         },
         false, "LOCATE: OCO: "},
        {"forex", [](COrderMsg& m) { m.Instrument = 'X'; }, false, "FOREX: "},
        {"no request reason and no prefix: an empty line", [](COrderMsg&) {}, true, ""},
        {"located without a quantity",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.Side = 'T';
             m.OrderFlags = 0x2;
             m.LocateBroker = "GSCO";
             // The time is set but not shown: without a quantity the piece ends after the broker.
             m.LocateTime = "093015";
             m.AddReason(MsgReasons::Create);
         },
         false, "SSHRT 100 IBM 10.05 DAY (LOCATED: GSCO)"},
        {"located shares and their time",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             m.Side = 'T';
             m.OrderFlags = 0x2;
             m.LocateBroker = "GSCO";
             // A quantity brings in the shares and the time, with 093015 written as 09:30:15. The
             // piece follows the ids.
             m.LocateQty = 500;
             m.LocateTime = "093015";
             m.AddReason(MsgReasons::Create);
         },
         true, "SSHRT 100 IBM 10.05 DAY (ROUTE1, ACC1-7) (LOCATED: GSCO 500 SHARES 09:30:15)"},
        {"an algorithm order and a located one without any request",
         [](COrderMsg& m) {
             // Each suffix brings its own leading blank, so with no order text the line starts
             // with one. LOCATED is written even when the broker is empty, and it precedes AOE.
             m.OrderFlags = 0x4000 | 0x2;
             m.Strategy = "VWAP";
         },
         false, " (LOCATED: ) (AOE-VWAP)"},
        {"a long symbol is never cut",
         [](COrderMsg& m) {
             Buy100Ibm(m);
             // Eight characters before the symbol, its 300 and ten after it make a line of 318.
             m.Sym = CStringA(std::string(300, 'S').c_str());
             m.AddReason(MsgReasons::Create);
         },
         false, "BUY 100 " + std::string(300, 'S') + " 10.05 DAY"},
    };
    Check(cases, std::size(cases));
}
