/*
 * Checks the one-line log text that FormatLog builds from an exchange report. Each table row
 * changes a fresh copy of one sample report and compares the whole line, so wording, spacing and
 * order are all pinned. The tables go from the event given by the reasons, through rejects by
 * exchange message type, to prefixes, free text, options and the FIX form. A last test repeats one
 * line under other locales.
 */
#include "FrontEnd/Messages/ExchMsg.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>

namespace {

// A buy of 100 IBM limit 25.5, day, of which 40 executed at 25.45.
CExchMsg Report()
{
    CExchMsg m;
    m.Acct = "A1";
    // SeqNo and OldSeqNo differ so that a line shows which reference it used: (A1-12) or (A1-11).
    m.SeqNo = 12;
    m.OldSeqNo = 11;
    m.ClOrdId = "C1";
    m.OldClOrdId = "C0";
    m.Side = 'B';
    m.Qty = 100;
    m.ExecQty = 40;
    // With no leaves most lines have no LVS part. The reject of type 4 and the FIX form print LVS
    // 0 all the same.
    m.LvsQty = 0;
    m.Sym = "IBM";
    m.PriceType = PriceTypes::Lmt;
    m.LmtPrice = 25.5;
    m.ExecPrice = 25.45;
    m.Tif = 'D';
    return m;
}

struct LineCase {
    const char* what;
    std::function<void(CExchMsg&)> set;
    bool withRefs;
    const char* want;
};

void Check(const LineCase* cases, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const LineCase& c = cases[i];
        SCOPED_TRACE(c.what);
        CExchMsg m = Report();
        c.set(m);
        EXPECT_EQ(m.FormatLog(c.withRefs), c.want);
    }
}

} // namespace

TEST(ExecText, LinesByEvent)
{
    // The reason chooses the quantity and the prices. A trade shows the executed 40 at 25.45 ON
    // the limit 25.5, a busted trade leaves the limit out, and a correction joins the executed 40
    // with the limit. Instructions "1G" print as AON NOT HELD, so their order is not that of the
    // string. For a stop, GenericPrice -1 gives AT OPG, 25.6 gives AT 25.6, and an unset price
    // gives nothing. An out refers to the old sequence number.
    const LineCase cases[] = {
        {"no reasons: the order phrase", [](CExchMsg&) {}, false, "BUY 100 IBM 25.5 DAY"},
        {"with references", [](CExchMsg&) {}, true, "BUY 100 IBM 25.5 DAY (A1-12)"},
        {"references with the report's DbsNo", [](CExchMsg& m) { m.DbsNo = 3; }, true,
         "BUY 100 IBM 25.5 DAY (A1-12-3)"},
        {"a price of the event leads", [](CExchMsg& m) { m.GenericPrice = 25.6; }, false,
         "25.6 BUY 100 IBM 25.5 DAY"},
        {"trade", [](CExchMsg& m) { m.AddReason(MsgReasons::Trade); m.LvsQty = 60; }, true,
         "BOT 40 IBM 25.45 ON 25.5 DAY LVS 60 (A1-12)"},
        {"trade with instructions, no leaves",
         [](CExchMsg& m) { m.AddReason(MsgReasons::Trade); m.ExecInst = "1G"; m.Currency = "EUR"; }, false,
         "BOT 40 IBM 25.45 ON 25.5 EUR DAY AON NOT HELD"},
        {"order confirm before the trade",
         [](CExchMsg& m) { m.AddReason(MsgReasons::OrderConfirm); m.AddReason(MsgReasons::Trade); }, false,
         "ORDER CONFIRM: BOT 40 IBM 25.45 ON 25.5 DAY"},
        {"order confirm alone", [](CExchMsg& m) { m.AddReason(MsgReasons::OrderConfirm); }, false,
         "ORDER CONFIRM: BUY 100 IBM 25.5 DAY"},
        {"stopped at the opening", [](CExchMsg& m) { m.AddReason(MsgReasons::UrStpd); m.GenericPrice = -1; }, true,
         "AT OPG BUY 100 IBM 25.5 DAY (A1-12)"},
        {"stopped at a price", [](CExchMsg& m) { m.AddReason(MsgReasons::UrStpd); m.GenericPrice = 25.6; }, false,
         "AT 25.6 BUY 100 IBM 25.5 DAY"},
        {"stopped without a price", [](CExchMsg& m) { m.AddReason(MsgReasons::UrStpd); }, false,
         "BUY 100 IBM 25.5 DAY"},
        {"out: the previous references",
         [](CExchMsg& m) { m.AddReason(MsgReasons::UrOut); m.UrOutQty = 60; }, true,
         "BUY 100 IBM 25.5 DAY UROUT 60 (A1-11)"},
        {"out with leaves",
         [](CExchMsg& m) { m.AddReason(MsgReasons::UrOut); m.UrOutQty = 20; m.LvsQty = 40; }, false,
         "BUY 100 IBM 25.5 DAY UROUT 20 LVS 40"},
        {"too late to cancel", [](CExchMsg& m) { m.AddReason(MsgReasons::Tltc); }, true,
         "CXL BUY 100 IBM 25.5 DAY (A1-12)"},
        {"busted trade: the execution", [](CExchMsg& m) { m.AddReason(MsgReasons::BustedTrade); }, true,
         "BOT 40 IBM 25.45 DAY (A1-12)"},
        {"corrected", [](CExchMsg& m) { m.AddReason(MsgReasons::Corrected); m.GenericPrice = 25.4; }, true,
         "25.4 BUY 40 IBM 25.5 DAY (A1-12)"},
        {"trade wins over the later cases",
         [](CExchMsg& m) { m.AddReason(MsgReasons::Reject); m.AddReason(MsgReasons::Trade); }, false,
         "BOT 40 IBM 25.45 ON 25.5 DAY"},
    };
    Check(cases, std::size(cases));
}

TEST(ExecText, RejectsByExchangeMessageType)
{
    auto reject = [](int type) {
        // The inner lambda is called after the outer one has returned, so it must capture type by
        // value.
        return [type](CExchMsg& m) {
            m.AddReason(MsgReasons::Reject);
            m.ExchMsgType = type;
            m.OldQty = 200;
            m.OldTif = 'G';
            m.OldExecInst = "G";
            m.ExecInst = "1";
        };
    };
    // The replace row prints two phrases with no space between them. The first uses the current
    // quantity, time in force and instructions; the second uses OldQty 200, OldTif as GTC,
    // OldExecInst as AON and the old reference, but the same price 25.5. Type 9 reads like the
    // plain order.
    const LineCase cases[] = {
        {"the order", reject(2), true, "BUY 100 IBM 25.5 DAY NOT HELD (A1-12)"},
        {"a cancel", reject(3), true, "CXL BUY 100 IBM 25.5 DAY NOT HELD (A1-12)"},
        {"a cancel with no leaves", reject(4), true, "CXL BUY 100 IBM 25.5 DAY NOT HELD LVS 0 (A1-12)"},
        {"a replace: new terms, then the old with today's prices", reject(5), true,
         "BUY 100 IBM 25.5 DAY NOT HELD (A1-12)CXL BUY 200 IBM 25.5 GTC AON (A1-11)"},
        {"another type", reject(9), false, "BUY 100 IBM 25.5 DAY NOT HELD"},
    };
    Check(cases, std::size(cases));
}

TEST(ExecText, PrefixesTextAndFix)
{
    // PossDupe replaces the instrument prefix, but text and the confirm are added behind it. An
    // option is described by its underlying, month, strike and side: maturity 20240119 becomes
    // JAN-24, and the symbol IBMAC is not shown. The FIX form overrides the rest: although the row
    // adds a Trade and asks for references, the line starts as a plain BUY without DAY, prints LVS
    // even at 0 and has no references.
    const LineCase cases[] = {
        {"futures", [](CExchMsg& m) { m.Instrument = 'F'; }, false, "FUTURES: BUY 100 IBM 25.5 DAY"},
        {"locates", [](CExchMsg& m) { m.Instrument = 'B'; }, false, "LOCATE: BUY 100 IBM 25.5 DAY"},
        {"a duplicate replaces the prefix", [](CExchMsg& m) { m.Instrument = 'F'; m.PossDupe = true; }, false,
         "POSS DUPE BUY 100 IBM 25.5 DAY"},
        {"text gets a colon", [](CExchMsg& m) { m.Text = "Late"; }, false, "Late: BUY 100 IBM 25.5 DAY"},
        {"text with its colon", [](CExchMsg& m) { m.Text = "Note:"; }, false, "Note: BUY 100 IBM 25.5 DAY"},
        {"forex and text", [](CExchMsg& m) { m.Instrument = 'X'; m.Text = "Late"; }, false,
         "FOREX: Late: BUY 100 IBM 25.5 DAY"},
        {"duplicate, text and confirm",
         [](CExchMsg& m) { m.PossDupe = true; m.Text = "Late"; m.AddReason(MsgReasons::OrderConfirm); }, false,
         "POSS DUPE Late: ORDER CONFIRM: BUY 100 IBM 25.5 DAY"},
        {"dollars are not shown", [](CExchMsg& m) { m.Currency = "USD"; }, false, "BUY 100 IBM 25.5 DAY"},
        {"other currencies before the time in force", [](CExchMsg& m) { m.Currency = "EUR"; }, false,
         "BUY 100 IBM 25.5 EUR DAY"},
        {"an option by its description",
         [](CExchMsg& m) {
             m.Instrument = 'O';
             m.Sym = "IBMAC";
             m.Underlying = "IBM";
             m.Maturity = "20240119";
             m.StrikePrice = 150;
             m.PutCall = 'C';
         },
         false, "BUY 100 IBM JAN-24 150 CALL 25.5 DAY"},
        {"FIX: one phrase, no references, the trade not shown",
         [](CExchMsg& m) {
             m.Instrument = 'F';
             m.AddReason(MsgReasons::Trade);
             m.AddReason(MsgReasons::Fix);
             m.LvsQty = 60;
             m.CumExecQty = 40;
             m.AvgExecPrice = 1.0 / 3;
             m.Status = OrderStatus::PartiallyFilled;
             m.Discretion = 0.1; // not part of the FIX price text
         },
         true,
         "FUTURES: BUY 100 IBM 25.5 LVS 60 LastQty/Px=40/25.45, CumQty/AvgPx=40/0.333333333333334, )Acct=A1, "
         "ClOrdId=C1, Orig=C0, Status=PartiallyFilled"},
        {"FIX without an execution",
         [](CExchMsg& m) {
             m.AddReason(MsgReasons::Fix);
             m.ExecQty = 0;
             m.ExecPrice = 0;
         },
         false, "BUY 100 IBM 25.5 LVS 0 LastQty/Px=0/0, CumQty/AvgPx=0/0, )Acct=A1, ClOrdId=C1, Orig=C0, Status=Unknown"},
    };
    Check(cases, std::size(cases));
}

TEST(ExecText, DoesNotFollowTheUserLocale)
{
    CExchMsg m = Report();
    m.AddReason(MsgReasons::Fix);
    const CStringA before = m.FormatLog(false);
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the string behind the returned pointer, so the name is
    // copied before the loop.
    const std::string saved = old ? old : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8"}) {
        // A locale that is not installed is skipped. On a machine with none of them, only the
        // check for 25.45 below remains.
        if (!std::setlocale(LC_ALL, name))
            continue;
        EXPECT_EQ(m.FormatLog(false), before) << name;
    }
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_NE(before.Find("25.45"), -1);
}
