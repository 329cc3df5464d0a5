/*
 * Turns an account record into the cell texts and sort keys of the account list, column by column.
 * The column table, AcctCellText and MakeSortKey share one numbering, so a change to the columns
 * has to be made in all three. AcctRowTexts fills a whole row through AcctCellText, and
 * AcctUpdatedRowTexts starts from that result and then adjusts a few cells. Sorting builds one key
 * per row beforehand and orders the rows by group, code, text and number in turn. Formatting
 * choices such as decimals and the currency symbol come in through a TextContext.
 */
#include "FrontEnd/Manager/admin/accounts/AcctListCells.h"

#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Manager/core/app/text/AccountCodes.h"
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/AcctMsgs.h"

#include <algorithm>
#include <cmath>

// The code texts of framework/controls/GuiCodes.h, whose other names clash
// with the message headers'.
CString QelGuiAcctTypeCodeToString(TCHAR code);
CString QelGuiAcctClassCodeToString(TCHAR code);
CString QelGuiOriginCodeToString(TCHAR code);

namespace acctlist {

namespace {

constexpr unsigned PlControl = 0x40000;       // Flags: max loss shown
constexpr unsigned MinBalControl = 0x800000;  // Flags: min balance shown
constexpr unsigned EquityBp = 0x40000000;     // Flags: buying power control
constexpr unsigned FuturesMargin = 0x4000;    // Flags: margin control

// Id 0 means that the text has no resource, so the fixed text is used at once, as for the title
// "HTBX". Any other id falls back to the fixed text when its string loads empty, so a missing
// resource does not leave a column without a title.
CString TextOf(UINT id, LPCTSTR fixed)
{
    const CString text = id != 0 ? LoadResString(id) : CString();
    return text.IsEmpty() ? CString(fixed) : text;
}

constexpr Align L = Align::Left, R = Align::Right, C = Align::Centre;

// A row's place in this table is its column number: "Clearing" is the sixteenth row, hence 15, and
// case 15 in both switches below reads ClearId. Inserting or moving a row shifts all later ones
// against those switches. Too many rows fail to compile, but too few compile and leave zeroed
// entries at the end, with null texts.
const ColumnDef Columns[ColumnCount] = {
    {2729, _T("Acct"), 7061, _T("ACCOUNT"), L, true},
    {2731, _T("Group"), 6774, _T("VBSANFRAN"), L, true},
    {3918, _T("Description"), 7062, _T("ChicagoDbs"), L, true},
    {7063, _T("BO Acct"), 0, _T("1234567890"), L, true},
    {4541, _T("Type"), 6611, _T("Principal"), L, true},
    {7065, _T("Class"), 3599, _T("Margin"), L, true},
    {7066, _T("Origin"), 7067, _T("Customer"), L, true},
    {7068, _T("Shrt S Enf"), 3047, _T("Passive"), L, true},
    {7069, _T("$Rate"), 7070, _T("0.30 /shr"), R, true},
    {7071, _T("$Min"), 7072, _T("300.00"), R, true},
    {7073, _T("$Max"), 7072, _T("300.00"), R, true},
    {7074, _T("$Add"), 7072, _T("300.00"), R, true},
    {7075, _T("ECNF"), 4689, _T("Y"), C, false},
    {7076, _T("COP"), 4689, _T("Y"), C, false},
    {7077, _T("$Exp Lmt"), 7078, _T("1234.56"), R, false},
    {7079, _T("Clearing"), 0, _T("PENSONMMM"), L, false},
    {0, _T("HTBX"), 4689, _T("Y"), C, false},
    {7080, _T("BO Group"), 6774, _T("VBSANFRAN"), L, false},
    {7081, _T("Agg ID"), 6774, _T("VBSANFRAN"), L, false},
    {7082, _T("Long S Enf"), 3047, _T("Passive"), L, false},
    {7083, _T("SSS"), 4690, _T("N"), C, false},
    {0, _T("Maint Excess"), 7078, _T("1234.56"), R, false},
    {7047, _T("Attributes"), 7084, _T("ABCDEFGH"), L, false},
    {7085, _T("CommSched"), 7084, _T("ABCDEFGH"), L, false},
    {7086, _T("User1"), 7084, _T("ABCDEFGH"), L, false},
    {7087, _T("User2"), 7084, _T("ABCDEFGH"), L, false},
    {7088, _T("User3"), 7084, _T("ABCDEFGH"), L, false},
    {7089, _T("User4"), 7084, _T("ABCDEFGH"), L, false},
    {7090, _T("User5"), 7084, _T("ABCDEFGH"), L, false},
    {6790, _T("$Mrgn Eqty"), 7078, _T("1234.56"), R, false},
    {4593, _T("Inst"), 7084, _T("ABCDEFGH"), L, false},
    {2741, _T("Updated"), 7091, _T("11/11/1111 11:11:11"), L, false},
    {7092, _T("PID"), 7084, _T("ABCDEFGH"), L, false},
    {3731, _T("IP"), 0, _T("111.111.111.111"), L, false},
    {6798, _T("Max Loss"), 7078, _T("1234.56"), R, false},
    {7096, _T("Max Loss Act"), 7084, _T("ABCDEFGH"), L, false},
    {7097, _T("$Min Bal"), 7078, _T("1234.56"), R, false},
    {7093, _T("Min Bal Act"), 7084, _T("ABCDEFGH"), L, false},
    {2722, _T("Status"), 3085, _T("Enabled"), L, true},
    {6792, _T("$Day BP"), 7078, _T("1234.56"), R, false},
    {7049, _T("Notes"), 7084, _T("ABCDEFGH"), L, false},
    {6793, _T("$Night BP"), 7078, _T("1234.56"), R, false},
    {7353, _T("Share Lmt (Opt)"), 7099, _T("1234.56"), R, false},
    {7100, _T("Max Opt Pos"), 7099, _T("1234.56"), R, false},
    {6800, _T("Base Cur"), 2981, _T("USD"), L, false},
    {7351, _T("OATS Type"), 6611, _T("Principal"), L, false},
    {7045, _T("Share Lmt"), 2981, _T("USD"), R, false},
    {7046, _T("Dollar Lmt"), 2981, _T("USD"), R, false},
    {7354, _T("Dollar Lmt (Opt)"), 2981, _T("USD"), R, false},
    {7355, _T("Thresh"), 2981, _T("USD"), R, false},
    {7356, _T("Thresh (Opt)"), 2981, _T("USD"), R, false},
    {4545, _T("Mode"), 0, _T("ABCDEFGH"), L, false},
    {0, _T("FDID"), 7084, _T("ABCDEFGH"), L, false},
};

CString Money(double value, const TextContext& context) { return FormatCurrency(value, false, context.Decimals); }

// Without a global object the value is written with six decimals and then trimmed: 0.3 goes from
// "0.300000" to "0.3", and 300 from "300.000000" through "300." to "300". The zeros have to go
// before the point, because the point is what stops the trimming from eating the zeros of 300
// itself.
CString Amount(double value, const TextContext& context)
{
    if (context.Global != nullptr)
        return context.Global->FormatAmount(value, 0, 6, false);
    CString text;
    text.Format(_T("%.6f"), value);
    text.TrimRight(_T('0'));
    text.TrimRight(_T('.'));
    return text;
}

// A mode outside 0 to 3 gives an empty cell.
CString Enforcement(int mode)
{
    switch (mode) {
    case 0: return TextOf(3047, _T("Passive"));
    case 1: return TextOf(7105, _T("Confirm"));
    case 2: return TextOf(7106, _T("Strict"));
    case 3: return TextOf(7107, _T("Split"));
    default: return CString();
    }
}

CString UnitSuffix(char unit)
{
    switch (unit) {
    case 'C': return TextOf(6399, _T(" /shr"));
    case 'D': return TextOf(6903, _T(" /ord"));
    case 'E': return TextOf(6904, _T(" /exe"));
    // This suffix has no resource id, so it reads the same whatever the resources hold.
    case 'N': return _T(" %not");
    case 'Y': return TextOf(6905, _T(" /day"));
    default: return CString();
    }
}

CString Yes(bool on) { return on ? TextOf(4689, _T("Y")) : CString(); }

CString Positive(int value)
{
    CString text;
    if (value > 0)
        text.Format(_T("%d"), value);
    return text;
}

// A unit other than 0 makes the threshold a percentage: 5 reads "5%" with unit 1, and the currency
// symbol followed by 5 with unit 0.
CString Threshold(double value, int unit, const TextContext& context)
{
    // Written as a negated test so that a value that is not a number gives an empty cell too,
    // along with zero and negatives.
    if (!(value > 0))
        return CString();
    return unit != 0 ? Amount(value, context) + _T("%") : context.CurrencySymbol + Amount(value, context);
}

// Equity accounts have separate day and night figures. Futures accounts show the exposure limit
// for both, so their two cells read alike. Each kind needs its own flag; without it, or for
// another instrument, the cell is empty.
CString BuyingPower(const CAcctItem& account, bool day, const TextContext& context)
{
    const unsigned flags = static_cast<unsigned>(account.Flags);
    if (account.Instrument == 'E' && (flags & EquityBp) != 0)
        return Money(day ? GetAccountDayBuyingPower(account) : GetAccountNightBuyingPower(account), context);
    if (account.Instrument == 'F' && (flags & FuturesMargin) != 0)
        return Money(account.ExposureLmt, context);
    return CString();
}

CString Commission(const CAcctItem& account, int column, const TextContext& context)
{
    // A named commission schedule overrides the account's own figures, so all five commission
    // columns read "N/A", whatever rates are stored. Attribute "A" follows the same rule through
    // its test for an empty CommName.
    if (!account.CommName.IsEmpty())
        return TextOf(3693, _T("N/A"));
    switch (column) {
    case ColRate: return account.Rate > 0 ? Amount(account.Rate, context) + UnitSuffix(account.Unit) : CString();
    case ColMin: return account.Min > 0 ? Amount(account.Min, context) : CString();
    case ColMax: return account.Max > 0 ? Amount(account.Max, context) : CString();
    // The addition may be negative and is then still shown, whereas rate, minimum and maximum
    // appear only above zero.
    case ColAdd: return account.Addition != 0 ? Amount(account.Addition, context) : CString();
    // The remaining case is the ECNF column; a column number not handled above would end up here
    // as well.
    default: return Yes(account.PassThru);
    }
}

// The same stored value is read either as a percentage or as an amount of money, as
// IsAccountMaxLossPct decides; only the formatting differs.
CString MaxLossText(const CAcctItem& account, const TextContext& context)
{
    const double value = GetAccountMargin(account);
    if (IsAccountMaxLossPct(account))
        return Money(value, context) + _T("%");
    return FormatCurrency(value, true, context.Decimals);
}

// Word picks where to look. 0, 1 and 2 choose one of the three flag words and test Bit in it, so
// {1, 0x1} asks for the lowest bit of Flags2. 10, 11 and 12 choose a field of its own and ignore
// Bit, which is why the table gives them 0. Another Word never holds.
bool AttributeHolds(const CAcctItem& account, const AttributeDef& attribute)
{
    switch (attribute.Word) {
    case 0: return (static_cast<unsigned>(account.Flags) & attribute.Bit) != 0;
    case 1: return (static_cast<unsigned>(account.Flags2) & attribute.Bit) != 0;
    case 2: return (static_cast<unsigned>(account.Flags3) & attribute.Bit) != 0;
    case 10: return account.PassThru && account.CommName.IsEmpty();
    case 11: return account.CarryOverPosition;
    case 12: return account.HardToBorrow;
    default: return false;
    }
}

} // namespace

TextContext TextContext::Of(const CFamilyContext& global)
{
    TextContext context;
    // Only the address is kept, so the family context has to outlive every TextContext made from
    // it.
    context.Global = &global;
    context.Decimals = global.Settings.Decimals;
    context.CurrencySymbol = UserCurrencySymbol();
    return context;
}

// An unknown number falls back to column 0, so the reference is valid for any input. AcctCellText
// differs here: it gives an empty text for an unknown column.
const ColumnDef& Column(int column) { return Columns[column >= 0 && column < ColumnCount ? column : 0]; }
CString ColumnTitle(int column) { return TextOf(Column(column).TitleId, Column(column).Title); }
CString ColumnSample(int column) { return TextOf(Column(column).SampleId, Column(column).Sample); }

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its order is the order of the keys in the cell, which does not follow the flag
// words or bits throughout: "GG" and "KK" test the second word among entries of the third. Keys
// differ by case, "A" and "a" being two attributes.
const std::vector<AttributeDef>& Attributes()
{
    static const std::vector<AttributeDef> table = {
        {_T("A"), 10, 0},
        {_T("B"), 11, 0},
        {_T("C"), 12, 0},
        {_T("E"), 0, 0x4},
        {_T("F"), 0, 0x10},
        {_T("G"), 0, 0x20},
        {_T("H"), 0, 0x8},
        {_T("I"), 0, 0x40},
        {_T("J"), 0, 0x80},
        {_T("K"), 0, 0x100},
        {_T("L"), 0, 0x200},
        {_T("M"), 0, 0x400},
        {_T("N"), 0, 0x800},
        {_T("O"), 0, 0x1000},
        {_T("P"), 0, 0x2000},
        {_T("Q"), 0, 0x4000},
        {_T("R"), 0, 0x8000},
        {_T("S"), 0, 0x10000},
        {_T("T"), 0, 0x20000},
        {_T("U"), 0, 0x40000},
        {_T("V"), 0, 0x80000},
        {_T("W"), 0, 0x100000},
        {_T("X"), 0, 0x200000},
        {_T("Y"), 0, 0x400000},
        {_T("Z"), 0, 0x2000000},
        {_T("a"), 0, 0x4000000},
        {_T("b"), 0, 0x8000000},
        {_T("c"), 0, 0x40000000},
        {_T("d"), 0, 0x20000000},
        {_T("e"), 1, 0x1},
        {_T("f"), 1, 0x2},
        {_T("g"), 1, 0x4},
        {_T("h"), 1, 0x10},
        {_T("i"), 1, 0x20},
        {_T("j"), 1, 0x40},
        {_T("l"), 1, 0x200},
        {_T("m"), 1, 0x800},
        {_T("p"), 1, 0x2000},
        {_T("q"), 1, 0x4000},
        {_T("r"), 1, 0x8000},
        {_T("s"), 1, 0x10000},
        {_T("t"), 1, 0x20000},
        {_T("u"), 1, 0x200000},
        {_T("x"), 1, 0x800000},
        {_T("y"), 1, 0x1000000},
        {_T("z"), 1, 0x2000000},
        {_T("1"), 1, 0x4000000},
        {_T("2"), 1, 0x8000000},
        {_T("3"), 1, 0x10000000},
        {_T("4"), 1, 0x20000000},
        {_T("5"), 1, 0x40000000},
        {_T("6"), 2, 0x1},
        {_T("7"), 2, 0x2},
        {_T("8"), 2, 0x4},
        {_T("9"), 2, 0x10},
        {_T("AA"), 2, 0x20},
        {_T("BB"), 2, 0x40},
        {_T("CC"), 2, 0x80},
        {_T("DD"), 2, 0x100},
        {_T("EE"), 2, 0x200},
        {_T("FF"), 2, 0x1000},
        {_T("GG"), 1, 0x400000},
        {_T("HH"), 2, 0x8000},
        {_T("II"), 2, 0x10000},
        {_T("JJ"), 2, 0x80000},
        {_T("KK"), 1, 0x100000},
    };
    return table;
}

// Joins the keys of the attributes that hold, in table order. If Flags is 0x14 and nothing else is
// set, bits 0x4 and 0x10 give "E F".
CString AttributeText(const CAcctItem& account)
{
    CString text;
    for (const AttributeDef& attribute : Attributes()) {
        if (!AttributeHolds(account, attribute))
            continue;
        // The space goes before each key but the first. It is needed because keys can have two
        // letters: "EE" is a single attribute.
        if (!text.IsEmpty())
            text += _T(' ');
        text += attribute.Key;
    }
    return text;
}

CString AcctCellText(const CAcctItem& account, int column, const TextContext& context)
{
    // Taken as unsigned so that the masks work on plain bits, whatever the sign of the stored
    // value.
    const unsigned flags = static_cast<unsigned>(account.Flags);
    switch (column) {
    case 0: return CString(account.Acct);
    case 1: return CString(account.GroupId);
    case 2: return CString(account.Description);
    case 3: return CString(account.BoAcct);
    case 4: return QelGuiAcctTypeCodeToString(static_cast<TCHAR>(account.AcctType));
    case 5: return QelGuiAcctClassCodeToString(static_cast<TCHAR>(account.AcctClass));
    case 6: return QelGuiOriginCodeToString(static_cast<TCHAR>(account.Origin));
    case 7: return Enforcement(account.ShortSaleEnforcement);
    case ColRate: case ColMin: case ColMax: case ColAdd: case ColEcnf: return Commission(account, column, context);
    case 13: return Yes(account.CarryOverPosition);
    // A limit of zero or less leaves the cell empty instead of showing a zero amount.
    case ColExpLmt: return account.ExposureLmt > 0 ? Money(account.ExposureLmt, context) : CString();
    case 15: return CString(account.ClearId);
    case ColHtbx: return Yes(account.HardToBorrow);
    case ColBoGroup: return CString(account.BoGroupId);
    case ColAggId: return CString(account.AggregateId);
    case 19: return Enforcement(account.LongSaleEnforcement);
    case ColSss: return CString();
    case ColMaintExcess: return Money(account.MaintExcess, context);
    case ColAttributes: return AttributeText(account);
    case 23: return CString(account.CommName);
    case 24: return CString(account.User1);
    case 25: return CString(account.User2);
    case 26: return CString(account.User3);
    case 27: return CString(account.User4);
    case 28: return CString(account.User5);
    case ColEquity: return Money(account.Equity, context);
    case ColInst: return GetInstrumentText(static_cast<wchar_t>(account.Instrument), true);
    // As stored; a row rewritten after an update shows it as date and time.
    case ColUpdated: return CString(account.UpdateTime);
    case 32: return CString(account.UpdatePid);
    case 33: return CString(account.UpdateIp);
    // The maximum loss and its action depend on one flag bit, and the minimum balance and its
    // action on another. A stored amount whose bit is clear therefore stays out of the row.
    case ColMaxLoss: return (flags & PlControl) != 0 ? MaxLossText(account, context) : CString();
    case 35: return (flags & PlControl) != 0 ? LossActionText(account.MaxLossAction) : CString();
    case ColMinBal: return (flags & MinBalControl) != 0 ? Money(account.MinBal, context) : CString();
    case 37: return (flags & MinBalControl) != 0 ? LossActionText(account.MinBalAction) : CString();
    case ColStatus: return GetAccountStatusText(account);
    case ColDayBp: return BuyingPower(account, true, context);
    case 40: return CString(account.Notes);
    case ColNightBp: return BuyingPower(account, false, context);
    case 42: return Positive(account.MaxOptionsQty);
    case 43: return Positive(account.MaxOptionsPos);
    case 44: return CString(account.BaseCurrency);
    case 45: return AcctHolderTypeCodeToString(static_cast<TCHAR>(account.OatsAcctType));
    case 46: return Positive(account.MaxQty);
    // The last argument is fixed here, so the user's decimals setting has no effect on the two
    // dollar limits.
    case 47: return account.MaxDollar > 0 ? FormatCurrency(account.MaxDollar, true, false) : CString();
    case 48: return account.MaxOptionsDollar > 0 ? FormatCurrency(account.MaxOptionsDollar, true, false) : CString();
    case 49: return Threshold(account.AwayValue, account.AwayUnit, context);
    case 50: return Threshold(account.OptionsAwayValue, account.OptionsAwayUnit, context);
    case 51: return GetTraderTypeText(static_cast<wchar_t>(account.LiteMode), static_cast<unsigned>(account.Flags3), false);
    case ColFdid: return CString(account.FdId);
    default: return CString();
    }
}

// Writes every element, so the caller may reuse one array from row to row without clearing it.
void AcctRowTexts(const CAcctItem& account, const TextContext& context, std::array<CString, ColumnCount>& texts)
{
    for (int column = 0; column < ColumnCount; ++column)
        texts[column] = AcctCellText(account, column, context);
}

void AcctUpdatedRowTexts(const CAcctItem& account, const TextContext& context, std::array<CString, ColumnCount>& texts)
{
    // This has to come first: it fills all the cells, and the lines below overwrite some of them.
    AcctRowTexts(account, context, texts);
    constexpr unsigned BoGroupFeature = 0x1000000; // station Features
    // With no global object the feature counts as off, and the BO group cell is emptied.
    const bool boGroup = context.Global != nullptr
                         && (static_cast<unsigned>(context.Global->StationCfg.Features) & BoGroupFeature) != 0;
    if (!boGroup)
        texts[ColBoGroup].Empty();
    texts[ColAggId].Empty();
    const CString time(account.UpdateTime);
    // Replaces the stored form from AcctCellText by a date, a space and a time, both taken from
    // the same UpdateTime.
    texts[ColUpdated] = ToDateDisplayGui(time) + _T(" ") + CString(ToTimeDisplay(account.UpdateTime));
}

// The excluded columns have no case in MakeSortKey, so all their rows would get the same default
// key and sorting would only shuffle them. Callers can ask here before offering a sort.
bool HasSortKey(int column)
{
    return column >= 0 && column < ColumnCount && column != ColAggId && column != ColSss && column != ColAttributes;
}

// Sets either Text or Number and leaves the other at its default. Keys mostly come from the stored
// values and not from the cell texts, so amounts of 9 and 10 sort in that order, where as texts
// "10" would come before "9".
SortKey MakeSortKey(const CAcctItem& account, int column)
{
    SortKey key;
    const auto number = [&key](double value) { key.Number = value; };
    const auto text = [&key](const CString& value) { key.Text = value; };
    switch (column) {
    case 0: text(CString(account.Acct)); break;
    case 1: text(CString(account.GroupId)); break;
    case 2: text(CString(account.Description)); break;
    case 3: text(CString(account.BoAcct)); break;
    // Sorted by the stored code, not by the text that the cell shows; the origin column does the
    // same, while the class column sorts by its text.
    case 4: number(static_cast<unsigned char>(account.AcctType)); break;
    case 5: text(QelGuiAcctClassCodeToString(static_cast<TCHAR>(account.AcctClass))); break;
    case 6: number(static_cast<unsigned char>(account.Origin)); break;
    case 7: number(account.ShortSaleEnforcement); break;
    case ColRate:
        // Rate 0 first, then the unit, then the rate: for rates of 0 and
        // above the units decide only between two non-zero rates, and the
        // order stays strict and weak when a rate is negative.
        key.Group = account.Rate != 0 ? 1 : 0;
        // A rate of 0 gets code 0 whatever its unit, so all such rows tie. With 'C' as 67 and 'D'
        // as 68, 0.30 per 'C' has the key (1, 67, 0.30) and 0.10 per 'D' has (1, 68, 0.10), so the
        // first sorts ahead despite its higher rate.
        key.Code = key.Group != 0 ? static_cast<unsigned char>(account.Unit) : 0;
        number(account.Rate);
        break;
    case ColMin: number(account.Min); break;
    case ColMax: number(account.Max); break;
    case ColAdd: number(account.Addition); break;
    case ColEcnf: number(account.PassThru ? 1 : 0); break;
    case 13: number(account.CarryOverPosition ? 1 : 0); break;
    case ColExpLmt: number(account.ExposureLmt); break;
    case 15: text(CString(account.ClearId)); break;
    case ColHtbx: number(account.HardToBorrow ? 1 : 0); break;
    case ColBoGroup: text(CString(account.BoGroupId)); break;
    case 19: number(account.LongSaleEnforcement); break;
    case ColMaintExcess: number(account.MaintExcess); break;
    case 23: text(CString(account.CommName)); break;
    case 24: text(CString(account.User1)); break;
    case 25: text(CString(account.User2)); break;
    case 26: text(CString(account.User3)); break;
    case 27: text(CString(account.User4)); break;
    case 28: text(CString(account.User5)); break;
    case ColEquity: number(account.Equity); break;
    case ColInst: text(GetInstrumentText(static_cast<wchar_t>(account.Instrument))); break;
    case ColUpdated: text(CString(account.UpdateTime)); break;
    case 32: text(CString(account.UpdatePid)); break;
    case 33: text(CString(account.UpdateIp)); break;
    case ColMaxLoss:
        // The fraction is dropped, so 1250.20 and 1250.75 tie. Accounts without the flag count as
        // 0, in line with their empty cells.
        number((static_cast<unsigned>(account.Flags) & PlControl) != 0 ? std::trunc(GetAccountMargin(account)) : 0);
        break;
    case 35: number(static_cast<unsigned char>(account.MaxLossAction)); break;
    case ColMinBal: number(account.MinBal); break;
    case 37: number(static_cast<unsigned char>(account.MinBalAction)); break;
    case ColStatus: text(GetAccountStatusText(account)); break;
    case ColDayBp: number(GetAccountDayBuyingPower(account)); break;
    case 40: text(CString(account.Notes)); break;
    case ColNightBp: number(GetAccountNightBuyingPower(account)); break;
    case 42: number(account.MaxOptionsQty); break;
    case 43: number(account.MaxOptionsPos); break;
    case 44: text(CString(account.BaseCurrency)); break;
    case 45: text(AcctHolderTypeCodeToString(static_cast<TCHAR>(account.OatsAcctType))); break;
    case 46: number(account.MaxQty); break;
    case 47: number(account.MaxDollar); break;
    case 48: number(account.MaxOptionsDollar); break;
    case 49: number(account.AwayValue); break;
    case 50: number(account.OptionsAwayValue); break;
    case 51: text(GetTraderTypeText(static_cast<wchar_t>(account.LiteMode), static_cast<unsigned>(account.Flags3), false)); break;
    case ColFdid: text(CString(account.FdId)); break;
    default: break;
    }
    return key;
}

// Compares the fields in a fixed order, a later one deciding only when those before it are equal.
// This is a strict "less": equal keys give false both ways, as std::sort requires.
bool KeyLess(const SortKey& a, const SortKey& b)
{
    if (a.Group != b.Group)
        return a.Group < b.Group;
    if (a.Code != b.Code)
        return a.Code < b.Code;
    // Texts are compared as soon as one of them is not empty, which puts empty ones first. Compare
    // minds case, so "ABC" comes before "abc".
    if (!a.Text.IsEmpty() || !b.Text.IsEmpty()) {
        const int order = a.Text.Compare(b.Text);
        if (order != 0)
            return order < 0;
    }
    return a.Number < b.Number;
}

// A missing account or a column without a key gives false in both directions, so the pair counts
// as equal. Each call builds two keys; for whole lists SortAccounts builds just one per row.
bool CompareAccounts(const CAcctItem* a, const CAcctItem* b, int column)
{
    if (a == nullptr || b == nullptr || !HasSortKey(column))
        return false;
    return KeyLess(MakeSortKey(*a, column), MakeSortKey(*b, column));
}

// Sorts the pointers in place and leaves the accounts untouched. Every pointer must be non-null,
// since each is followed to build its key. std::sort promises nothing about ties, so rows with
// equal keys may change places.
void SortAccounts(std::vector<CAcctItem*>& rows, int column, bool ascending)
{
    // In these cases the rows keep their order, even when a descending sort is asked for.
    if (!HasSortKey(column) || rows.size() < 2)
        return;
    // The keys of a column without texts sort as plain numbers, which
    // moves no strings.
    struct Plain {
        int Group, Code;
        double Number;
        CAcctItem* Row;
    };
    std::vector<Plain> plain;
    plain.reserve(rows.size());
    std::vector<std::pair<SortKey, CAcctItem*>> keyed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SortKey key = MakeSortKey(*rows[i], column);
        // While keyed is empty no text has turned up yet, and rows go to the light list. For a
        // text column reading "", "", "X", the first two rows start there and the third forces the
        // switch. If every text is empty, the light list serves to the end.
        if (keyed.empty() && key.Text.IsEmpty()) {
            plain.push_back({key.Group, key.Code, key.Number, rows[i]});
            continue;
        }
        // Done once, at the first key with a text: the rows gathered so far move over with empty
        // texts. From then on keyed is not empty, so each later row goes there too, with or
        // without a text, and none is lost between the two lists.
        if (keyed.empty()) {
            keyed.reserve(rows.size());
            for (const Plain& p : plain)
                keyed.emplace_back(SortKey{p.Group, p.Code, p.Number, CString()}, p.Row);
        }
        keyed.emplace_back(std::move(key), rows[i]);
    }
    if (keyed.empty()) {
        std::sort(plain.begin(), plain.end(), [](const Plain& a, const Plain& b) {
            // The same order as KeyLess without the text step. The two must be changed together,
            // or a column would sort differently depending on whether its rows have texts.
            if (a.Group != b.Group)
                return a.Group < b.Group;
            if (a.Code != b.Code)
                return a.Code < b.Code;
            return a.Number < b.Number;
        });
        // Written back only after the sort, from the pointer that travelled with each key.
        for (std::size_t i = 0; i < plain.size(); ++i)
            rows[i] = plain[i].Row;
    } else {
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });
        for (std::size_t i = 0; i < keyed.size(); ++i)
            rows[i] = keyed[i].second;
    }
    // Descending is the finished ascending order turned round, for both lists. Negating the
    // comparison instead would make equal keys each "less" than the other, which std::sort does
    // not allow.
    if (!ascending)
        std::reverse(rows.begin(), rows.end());
}

} // namespace acctlist
