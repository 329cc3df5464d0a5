// The account sheet's value records and the request built from them: the
// codes, an edit that changes nothing sending the stored values back, the
// bits the pages govern and those they leave, the checks that stop a
// request, the import's limit boxes.
#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlRoutingPage.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qel::acctsheet;

namespace {

// All twelve records of one run, loaded from an account (or none).
struct Records {
    // A null account stands for Add: the tests that pass nullptr then find Add's defaults, such as
    // status 0, currency USD and unit index -1. One account goes to all the records, so a field
    // that two pages show starts out the same on both.
    explicit Records(const CAcctItem* a)
    {
        General.Load(a);
        Fees.Load(a);
        Risk.Load(a);
        Risk2.Load(a);
        Risk3.Load(a);
        Symbol.Load(a);
        OptionsRisk.Load(a);
        FuturesRisk.Load(a);
        Contract.Load(a);
        Routing.Load(a);
        Compliance.Load(a);
        Trainee.Load(a);
    }
    CAlSheetValues Values()
    {
        // The result points into this object, so it must not outlive it, and an edit to a record
        // made after the call is still seen by whoever holds it. The list goes by position: a
        // record put in another place would be taken for a different page.
        return {&General, &Fees, &Risk, &Risk2, &Risk3, &Symbol, &OptionsRisk, &FuturesRisk, &Contract, &Routing,
                &Compliance, &Trainee};
    }
    CAlGeneralValues General;
    CAlFeesValues Fees;
    CAlRiskValues Risk;
    CAlRisk2Values Risk2;
    CAlRisk3Values Risk3;
    CAlSymbolValues Symbol;
    CAlOptionsRiskValues OptionsRisk;
    CAlFuturesRiskValues FuturesRisk;
    CAlContractValues Contract;
    CAlRoutingValues Routing;
    CAlComplianceValues Compliance;
    CAlTraineeValues Trainee;
};

// An equity margin account with a value in most fields and bits in every
// word, the two retired options bits of Flags2 among them.
CAcctItem Stored()
{
    CAcctItem a;
    a.Acct = "DEMO-A2";
    a.Description = "Demo margin account";
    a.GroupId = "DEMO";
    a.ClearId = "CLR";
    a.BoAcct = "MSTR-1";
    a.BoGroupId = "BO-WEST";
    a.FdId = "FD1";
    a.DeptType = "DMA";
    a.AcctType = 'A';
    a.AcctType2 = 'Z'; // unknown: stays
    a.OatsAcctType = 'I';
    a.AcctClass = 'M';
    a.Origin = 'C';
    a.User1 = "u1";
    a.Notes = "note";
    a.BaseCurrency = "CAD";
    a.Instrument = 'E';
    a.AcctStatus = 0;
    a.CommName = "STD";
    a.Rate = 0.005;
    a.Unit = 'Q'; // outside the unit table: stays
    a.OptionsUnit = 'D';
    a.OptionsRate = 1.5;
    a.PassThru = true;
    a.ShortSaleEnforcement = 1;
    a.LongSaleEnforcement = 2;
    a.NetLiq = 250000;
    a.DayBuyPower = 1000000;
    a.DayMulti = 4;
    a.MaxLoss = 5000;
    a.MaxLossAction = 'D';
    a.MinBal = 100;
    // The three action letters differ ('D', 'M' here and 'C' below), so a build that mixed up two
    // of the fields would show in the comparison.
    a.MinBalAction = 'M';
    a.MaxOpenOrders = 50;
    a.MaxSymPrice = 500;
    a.LmpThreshold = 1000;
    a.LmpPercent = 30;
    a.LmpAction = 'C';
    a.MaxOptionsPos = 100;
    a.MaxOptionsQty = -1;
    a.MaxQty = 5000;
    a.AwayValue = 2.5;
    a.AwayUnit = 1;
    a.LiteMode = 'L';
    a.DayBuyPowerLite = 20000;
    a.MaxLossLite = 300;
    a.MaxOpenOrdersLite = 7;
    a.ExtGiveup = "GIVE";
    a.Flags = 0x40 | 0x100 | 0x40000 | 0x80000 | 0x40000000;
    // Together 0x40020F80. Of these 0x100 is one of the bits the simultaneous orders choice
    // rewrites, while 0x80 and 0x400 are there to be seen going out clear.
    a.Flags2 = 0x80 | 0x100 | 0x200 | 0x400 | 0x800 | 0x20000 | 0x40000000;
    a.Flags3 = 0x2 | 0x1000 | 0x200000 | 0x8000000;
    // Together 0x401207. The low six bits, here 0x7, hold the options risk level 3; 0x1000 stays
    // only as long as the status is not changed.
    a.Flags4 = 0x7 | 0x200 | 0x400000 | 0x1000;
    return a;
}

// Puts the request in the state an edit has before the build: the stored flag words are in it
// already. Called before BuildAcctMaintRequest, it lets a test tell the bits a page rewrites from
// those it leaves as they were.
void StartEdit(CAcctMaintRqstMsg& m, const CAcctItem& a)
{
    m.Action = 'C';
    m.OldAcct = a.Acct;
    m.Flags = a.Flags;
    m.Flags2 = a.Flags2;
    m.Flags3 = a.Flags3;
    m.Flags4 = a.Flags4;
}

} // namespace

TEST(AlAcctRecords, AnEditThatChangesNothingSendsTheStoredValuesBack)
{
    const CAcctItem a = Stored();
    Records r(&a);
    CAcctMaintRqstMsg m;
    StartEdit(m, a);
    // The account passed last is the one being edited; the tests that add an account pass nullptr
    // there, with action 'A'.
    BuildAcctMaintRequest(m, r.Values(), &a);

    EXPECT_EQ(m.Acct, "DEMO-A2");
    EXPECT_EQ(m.OldAcct, "DEMO-A2");
    EXPECT_EQ(m.Description, a.Description);
    EXPECT_EQ(m.GroupId, a.GroupId);
    EXPECT_EQ(m.ClearId, a.ClearId);
    EXPECT_EQ(m.BoAcct, a.BoAcct);
    EXPECT_EQ(m.FdId, a.FdId);
    EXPECT_EQ(m.DeptType, "DMA");
    EXPECT_EQ(m.AcctType, 'A');
    EXPECT_EQ(m.AcctType2, 'Z') << "an unknown stored code stays";
    EXPECT_EQ(m.OatsAcctType, 'I');
    EXPECT_EQ(m.AcctClass, 'M');
    EXPECT_EQ(m.Origin, 'C');
    EXPECT_EQ(m.BaseCurrency, "CAD");
    EXPECT_EQ(m.Instrument, 'E');
    EXPECT_EQ(m.CommName, "STD");
    EXPECT_EQ(m.Unit, 'Q') << "a unit letter outside the table stays";
    EXPECT_EQ(m.OptionsUnit, 'D');
    EXPECT_DOUBLE_EQ(m.OptionsRate, 1.5);
    EXPECT_TRUE(m.PassThru);
    EXPECT_EQ(m.ShortSaleEnforcement, 1);
    EXPECT_EQ(m.LongSaleEnforcement, 2);
    EXPECT_DOUBLE_EQ(m.NetLiq, 250000);
    EXPECT_DOUBLE_EQ(m.DayMulti, 4);
    EXPECT_DOUBLE_EQ(m.MaxLoss, 5000);
    EXPECT_DOUBLE_EQ(m.MaxLossPct, 0);
    EXPECT_EQ(m.MaxLossAction, 'D');
    EXPECT_EQ(m.MinBalAction, 'M');
    EXPECT_EQ(m.MaxOpenOrders, 50) << "the import and the load tick the box of a limit above 0";
    EXPECT_DOUBLE_EQ(m.MaxSymPrice, 500);
    EXPECT_DOUBLE_EQ(m.MinSymPrice, 0);
    EXPECT_EQ(m.LmpAction, 'C');
    EXPECT_EQ(m.MaxOptionsPos, 100);
    EXPECT_EQ(m.MaxOptionsQty, -1) << "a stored -1 shows 0 and goes back as -1";
    EXPECT_EQ(m.MaxQty, 5000);
    EXPECT_DOUBLE_EQ(m.AwayValue, 2.5);
    EXPECT_EQ(m.AwayUnit, 1);
    EXPECT_EQ(m.LiteMode, 'L');
    EXPECT_DOUBLE_EQ(m.MaxLossLite, 300);
    EXPECT_EQ(m.MaxOpenOrdersLite, 7);
    EXPECT_EQ(m.ExtGiveup, "GIVE");
    // No routes were put into the routing record and it was not marked as having none, so the
    // request says nothing either way. That differs from a routing page left with no row ticked,
    // which sets NoRouting.
    EXPECT_FALSE(m.NoRouting);
    EXPECT_EQ(m.RoutingItems.GetCount(), 0);
    // Every word as stored, but Flags2's 0x400 (the hidden 15-second rule)
    // and 0x80 always go out clear.
    EXPECT_EQ(m.Flags, a.Flags);
    // Worked out: 0x40020F80 without 0x80 and 0x400 is 0x40020B00.
    EXPECT_EQ(m.Flags2, a.Flags2 & ~0x480);
    EXPECT_EQ(m.Flags3, a.Flags3);
    EXPECT_EQ(m.Flags4, a.Flags4);
    // The build writes the flag words and leaves both masks at the message's own defaults.
    EXPECT_EQ(m.FlagsMask, CAcctMaintRqstMsg::DefaultFlagsMask);
    EXPECT_EQ(m.Flags4Mask, CAcctMaintRqstMsg::DefaultFlags4Mask);
}

TEST(AlAcctRecords, StatusDescriptionAndTheGeneralCodes)
{
    const CAcctItem a = Stored();
    struct Case {
        int status;
        int sent;
        bool deletion;
        bool keeps0x1000;
    };
    // "Disabled for deletion" sends 1 with Flags3 0x8; a change of status
    // clears Flags4 0x1000.
    for (const Case c : {Case{0, 0, false, true}, Case{1, 1, false, false}, Case{2, 2, false, false},
                         Case{3, 1, true, false}}) {
        // New records for each case, so that the status set in one run cannot reach the next. The
        // stored status is 0, so only the first case leaves it unchanged.
        Records r(&a);
        r.General.Status = c.status;
        // The comma is dropped, not turned into a blank: "A, B" goes out as "A B" with the one
        // space it already had.
        r.General.Description = _T("A, B");
        CAcctMaintRqstMsg m;
        StartEdit(m, a);
        BuildAcctMaintRequest(m, r.Values(), &a);
        EXPECT_EQ(m.AcctStatus, c.sent) << c.status;
        EXPECT_EQ((m.Flags3 & 0x8) != 0, c.deletion) << c.status;
        EXPECT_EQ((m.Flags4 & 0x1000) != 0, c.keeps0x1000) << c.status;
        EXPECT_EQ(m.Description, "A B");
    }
    CAcctItem disabled = a;
    disabled.AcctStatus = 1;
    disabled.Flags3 |= 0x8;
    // The way back of the last case above: stored status 1 together with Flags3 0x8 loads as entry
    // 3, where status 1 alone is entry 1.
    EXPECT_EQ(Records(&disabled).General.Status, 3);
    EXPECT_EQ(Records(&a).General.Instrument, CString(_T("Equity/Options")));

    // The OATS codes come from a table and not from a run of letters: row 0 is 'A', row 4 is 'O'
    // and row 7 is 'X'. A letter outside the table gives -1, whereas an unknown account type below
    // gives entry 0, the empty one.
    EXPECT_EQ(OatsIndexToCode(0), 'A');
    EXPECT_EQ(OatsIndexToCode(7), 'X');
    EXPECT_EQ(OatsCodeToIndex('O'), 4);
    EXPECT_EQ(OatsCodeToIndex('Q'), -1);
    EXPECT_EQ(AcctType2OfEntry(0), 0) << "no account type sends nothing, not '?'";
    // Entry 0 is the empty row, so the letters start at entry 1: 1 is 'A' and 16, the last, is
    // 'P'.
    EXPECT_EQ(AcctType2OfEntry(1), 'A');
    EXPECT_EQ(AcctType2OfEntry(16), 'P');
    EXPECT_EQ(AcctType2ToEntry('Z'), 0);
    EXPECT_EQ(DeptTypeName(_T("SA")), CString(_T("Sponsored Access")));
    EXPECT_EQ(DeptTypeName(_T("X")), CString());

    // A new account's defaults.
    Records add(nullptr);
    EXPECT_EQ(add.General.Instrument, CString(_T("Equity/Options")));
    EXPECT_EQ(add.General.Status, 0);
    EXPECT_EQ(add.General.DeptType, CString(_T("A")));
    EXPECT_EQ(add.General.BaseCurrency, CString(_T("USD")));
    // UseSchedule is the index of the radio button: 0 takes a named schedule, 1 the account's own.
    // A new account has no schedule name, so it starts on its own one, with -1 for no unit chosen.
    EXPECT_EQ(add.Fees.Equity.UseSchedule, 1);
    EXPECT_EQ(add.Fees.Equity.UnitIndex, -1);
}

TEST(AlAcctRecords, FeesUnitsAndSchedules)
{
    // Checked both ways, since the load turns the letter into a row and the build turns the row
    // back into a letter. 'Y' and 'N' follow 'C', 'D', 'E', so neither step can be done by
    // counting letters.
    for (const auto& [letter, index] : {std::pair{'C', 0}, {'D', 1}, {'E', 2}, {'Y', 3}, {'N', 4}}) {
        EXPECT_EQ(UnitLetterToIndex(letter), index);
        EXPECT_EQ(UnitIndexToLetter(index), letter);
    }
    EXPECT_EQ(UnitLetterToIndex('Q'), -1);
    const CAcctItem a = Stored();
    Records r(&a);
    EXPECT_EQ(r.Fees.Equity.UseSchedule, 0) << "a schedule name selects \"Use schedule:\"";
    r.Fees.Equity.UseSchedule = 1; // "Use schedule below:" with the name still chosen
    CAcctMaintRqstMsg m;
    StartEdit(m, a);
    BuildAcctMaintRequest(m, r.Values(), &a);
    // The choice of the radio button decides, not the name: "STD" is still in the record and goes
    // out empty.
    EXPECT_EQ(m.CommName, "");
    EXPECT_DOUBLE_EQ(m.Rate, 0.005) << "the own schedule's values still go";
}

TEST(AlAcctRecords, OptionsRiskLevelsAndPrecedence)
{
    // The level is the place of the highest bit set: 0x8 is the fourth bit, and 0x21 has its
    // highest at the sixth, whatever lies between. Writing fills up from below instead, so level 3
    // sends 0x7 and level 6 sends 0x3F.
    EXPECT_EQ(RiskLevelOf(0x8), 4);
    EXPECT_EQ(RiskLevelOf(0x20 | 0x1), 6);
    EXPECT_EQ(RiskLevelOf(0), 0);
    const CAcctItem a = Stored();
    for (const auto& [level, bits] : {std::pair{0, 0x0}, {3, 0x7}, {6, 0x3F}}) {
        Records r(&a);
        r.OptionsRisk.RiskLevel = level;
        CAcctMaintRqstMsg m;
        StartEdit(m, a);
        BuildAcctMaintRequest(m, r.Values(), &a);
        EXPECT_EQ(m.Flags4 & 0x3F, bits) << level;
        // Only the low six bits may move. With 0x401207 stored, level 0 sends 0x401200 and level 6
        // sends 0x40123F.
        EXPECT_EQ(m.Flags4 & ~0x3F, a.Flags4 & ~0x3F) << level;
    }
    // Simultaneous orders: the first bit set wins; one bit goes back.
    FlagWords w{0, 0x40000, 0x20000 | 0x40000, 0};
    // w[1] is Flags2 and w[2] is Flags3. The Flags2 bit 0x40000 comes before the two in Flags3 and
    // gives 1; once it is cleared, Flags3 0x20000 is met before 0x40000 and gives 2. With no bit
    // set the index is 4.
    EXPECT_EQ(SimultaneousIndexOf(w), 1);
    w[1] = 0;
    EXPECT_EQ(SimultaneousIndexOf(w), 2);
    EXPECT_EQ(SimultaneousIndexOf(FlagWords{}), 4);
    // The same rule for open/close: with both bits set the lower one, 0x400000, wins with index 1,
    // and 0x800000 alone gives 2.
    EXPECT_EQ(OpenCloseIndexOf(FlagWords{0, 0, 0x400000 | 0x800000, 0}), 1);
    EXPECT_EQ(OpenCloseIndexOf(FlagWords{0, 0, 0x800000, 0}), 2);
    Records r(&a);
    r.OptionsRisk.Simultaneous = 3;
    r.OptionsRisk.OpenClose = 2;
    r.OptionsRisk.MaxPos = 0;
    CAcctMaintRqstMsg m;
    StartEdit(m, a);
    BuildAcctMaintRequest(m, r.Values(), &a);
    // The stored account has Flags2 0x100 and Flags3 0x200000. Choosing other entries must clear
    // these as well as set the new bits, or two choices would be stored at once and the earlier
    // one would win at the next load.
    EXPECT_EQ(m.Flags2 & (0x100 | 0x40000), 0);
    EXPECT_EQ(m.Flags3 & (0x20000 | 0x40000), 0x40000);
    EXPECT_EQ(m.Flags3 & (0x200000 | 0x400000 | 0x800000), 0x800000);
    EXPECT_EQ(m.MaxOptionsPos, -1) << "position 0 sends -1";
    EXPECT_EQ(m.Flags2 & 0x480, 0) << "the 15-second rule and 0x80 go out clear";
}

TEST(AlAcctRecords, TraineeDefaultsLimitsAndTheUnitCheck)
{
    Records add(nullptr);
    // The amounts are filled in although trainee mode itself starts off.
    EXPECT_EQ(add.Trainee.Mode, 1);
    EXPECT_DOUBLE_EQ(add.Trainee.DayBuyPower, 10000);
    EXPECT_DOUBLE_EQ(add.Trainee.NightBuyPower, 0);
    EXPECT_DOUBLE_EQ(add.Trainee.MaxLoss, 100);
    EXPECT_EQ(add.Trainee.LossUnit, 0);
    EXPECT_EQ(add.Trainee.MaxOpenOrders, 10);
    EXPECT_TRUE(add.Trainee.MaxOpenOn);
    EXPECT_FALSE(add.Trainee.Enabled);

    const CAcctItem a = Stored();
    Records r(&a);
    r.Trainee.MaxOpenOn = FALSE;
    // The stored numbers, 50 here and 7 on the trainee page, stay in the records; only the box is
    // taken off.
    r.Risk3.MaxOpenOrders.On = FALSE;
    r.Trainee.LossUnit = 1;
    r.Trainee.MaxLoss = 12;
    CAcctMaintRqstMsg m;
    StartEdit(m, a);
    BuildAcctMaintRequest(m, r.Values(), &a);
    EXPECT_EQ(m.MaxOpenOrdersLite, 0);
    EXPECT_EQ(m.MaxOpenOrders, 0) << "unchecked sends 0 whatever is entered";
    EXPECT_DOUBLE_EQ(m.MaxLossLite, 0);
    // LossUnit picks which of two fields gets the number: with 1 the 12 goes into the Pct field,
    // the other one is sent as 0, and Flags3 0x2000 is set.
    EXPECT_DOUBLE_EQ(m.MaxLossPctLite, 12);
    EXPECT_NE(m.Flags3 & 0x2000, 0);

    // The checks: an existing name on Add, then the loss units.
    EXPECT_EQ(CheckSheetValues(r.Values(), 'A', &a).Text,
              CString(_T("Account maintenance failed. Account already exists.")));
    // The result tests true when a check failed. On an edit the account is expected to exist, so
    // the first check does not apply; the loss units already differ here, which counts only with
    // trainee mode on.
    EXPECT_FALSE(CheckSheetValues(r.Values(), 'C', &a)) << "trainee mode is off";
    r.Trainee.Enabled = TRUE;
    const CSheetCheck units = CheckSheetValues(r.Values(), 'C', &a);
    EXPECT_EQ(units.Text, CString(_T("Trainee Max Loss unit does not match Risk III Max Loss unit.")));
    EXPECT_EQ(units.Caption, CString(_T("Account Maintenance Error")));
    // The stored account still says 'E': the check goes by the instrument chosen on the sheet.
    r.General.Instrument = _T("Futures");
    EXPECT_FALSE(CheckSheetValues(r.Values(), 'C', &a)) << "an equity account's check only";
}

TEST(AlAcctRecords, InstrumentsTakeTheirPagesAndTheRoutesFollowTheFinalList)
{
    const CAcctItem a = Stored();
    Records r(&a);
    r.General.Instrument = _T("Forex");
    r.Compliance.MaxQty = 77;
    r.Routing.NoRoutes = true; // a first visit left no row ticked ...
    r.Routing.Routes.push_back(std::make_unique<CRoutingItem>("NSDQ", "<BRT>", 'E')); // ... a later one did
    CAcctMaintRqstMsg m;
    m.Action = 'A';
    BuildAcctMaintRequest(m, r.Values(), nullptr);
    EXPECT_EQ(m.Instrument, 'X');
    EXPECT_EQ(m.MaxQty, 77) << "the compliance page's values go for every instrument it shows for";
    // The record holds the 5000 loaded from the account; the instrument decides whether it is
    // sent.
    EXPECT_DOUBLE_EQ(m.MaxLoss, 0) << "no risk values for forex";
    // A route in the list outweighs the NoRoutes mark set above.
    EXPECT_FALSE(m.NoRouting);
    ASSERT_EQ(m.RoutingItems.GetCount(), 1);
    // The list owns its items through unique_ptr, so the build takes them over instead of copying.
    // A second build from these records would carry no routes.
    EXPECT_TRUE(r.Routing.Routes.empty()) << "the routes moved into the request";

    Records f(&a);
    f.General.Instrument = _T("Futures");
    // One number on the futures page fills two fields of the request, ExposureLmt and NetLiq.
    f.FuturesRisk.CreditNetLiq = 9000;
    f.Routing.NoRoutes = true;
    CAcctMaintRqstMsg fm;
    fm.Action = 'A';
    BuildAcctMaintRequest(fm, f.Values(), nullptr);
    EXPECT_EQ(fm.Instrument, 'F');
    EXPECT_DOUBLE_EQ(fm.ExposureLmt, 9000);
    EXPECT_DOUBLE_EQ(fm.NetLiq, 9000);
    // Here the list is empty, so the mark decides and the request says outright that the account
    // has no routes.
    EXPECT_TRUE(fm.NoRouting);
}

TEST(AlAcctRecords, TheImportSetsTheLimitBoxesFromTheLoadedValues)
{
    CAcctItem source = Stored();
    source.Acct = "SRC";
    // 0 must take the box off and the 900 below must tick it; a new account starts with the
    // trainee box on, so the import has to clear that one as well.
    source.MaxOpenOrders = 0;
    source.MaxOpenQty = 900;
    source.MaxOpenOrdersLite = 0;
    Records r(nullptr);
    r.General.Name = _T("NEW1");
    r.General.BoAcct = _T("X");
    ImportAccount(r.Values(), source);
    EXPECT_EQ(r.General.Name, CString(_T("NEW1")));
    // Neither the typed "X" nor the source's "MSTR-1" may remain, and the source's "FD1" is not
    // taken over either. The typed name is the one entry here that survives.
    EXPECT_TRUE(r.General.BoAcct.IsEmpty());
    EXPECT_TRUE(r.General.FdId.IsEmpty());
    EXPECT_FALSE(r.Risk3.MaxOpenOrders.On);
    EXPECT_TRUE(r.Risk3.MaxOpenQty.On);
    EXPECT_FALSE(r.Trainee.MaxOpenOn);
    CAcctMaintRqstMsg m;
    m.Action = 'A';
    BuildAcctMaintRequest(m, r.Values(), nullptr);
    // Sent only because the import ticked the box: a limit whose box is off goes out as 0.
    EXPECT_EQ(m.MaxOpenQty, 900);
}

TEST(AlRoutingDefaults, ValuesAreReadWholeAndBadOnesSkipped)
{
    CString code, exec;
    // Starts at a value no default holds, so that the 1 read below must have come from the parser.
    int checked = -1;
    EXPECT_TRUE(ParseRoutingDefault(_T("ARCX,1,Held,NotHeld"), code, checked, exec));
    EXPECT_EQ(code, CString(_T("ARCX")));
    EXPECT_EQ(checked, 1);
    // Only the first two commas separate parts: the code, the tick as a number, and then all the
    // rest. The comma inside "Held,NotHeld" therefore stays.
    EXPECT_EQ(exec, CString(_T("Held,NotHeld")));
    EXPECT_TRUE(ParseRoutingDefault(_T("NSDQ,0,"), code, checked, exec));
    // The empty third part must overwrite what the call before left in exec.
    EXPECT_TRUE(exec.IsEmpty());
    // Refused because the second part is no number; the next one has no comma at all.
    EXPECT_FALSE(ParseRoutingDefault(_T("x,y"), code, checked, exec));
    EXPECT_FALSE(ParseRoutingDefault(_T("nothing"), code, checked, exec));
    // 2007 characters with the rest added. An overlong value is refused whole, not cut to a
    // shorter code.
    CString huge(_T('A'), 2000);
    huge += _T(",1,Held");
    EXPECT_FALSE(ParseRoutingDefault(huge, code, checked, exec));
    // In an ini file the first '=' ends the key, so one in a destination's name is written as '+'.
    // Otherwise "ARCA=" would be read back under the key "ARCA".
    EXPECT_EQ(RoutingDefaultKey(_T("ARCA="), _T("Equity")), CString(_T("ARCA+,Equity")));
    EXPECT_EQ(RoutingDefaultKey(_T("NSDQ"), _T("Equity")), CString(_T("NSDQ,Equity")));
}
