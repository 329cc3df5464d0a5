/*
 * Carries account settings between the stored account record, the pages of the account sheet, the
 * text form of saved defaults and the maintenance request. Each page's Load reads a CAcctItem, and
 * its Bits() table ties positions in the four flag words to the page's boxes, so loading and
 * building share one mapping. BuildAcctMaintRequest gathers the pages into one message: it starts
 * from the flag words already in the message, lets the pages for the chosen instrument change
 * their bits, and stores the words at the end. Building moves tiers, risk items and routes out of
 * the pages, so RequestCanBeSent, which makes a trial build, has to put them back.
 */
#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"

#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"

#include <algorithm>
#include <cstring>
#include <charconv>
#include <type_traits>

namespace qel::acctsheet {

namespace {
// Zero-based positions in FlagWords, in the order WordsOf fills them: F1 is Flags and F4 is
// Flags4.
constexpr int F1 = 0, F2 = 1, F3 = 2, F4 = 3;

// Sets or clears the given bit and leaves the rest of the word alone. With the word at 0x5 and bit
// 0x4 switched off, 0x1 remains.
void SetBit(FlagWords& w, int word, unsigned bit, bool on)
{
    auto v = static_cast<unsigned>(w[word]);
    w[word] = static_cast<int>(on ? (v | bit) : (v & ~bit));
}
bool HasBit(const FlagWords& w, int word, unsigned bit) { return (static_cast<unsigned>(w[word]) & bit) != 0; }

// The rows of a page whose boxes are an array: (word, bit) in box order.
template <class R> std::vector<BitRow<R>> BoxRows(std::initializer_list<std::pair<int, unsigned>> bits)
{
    // The position of a pair is the index of its box, so a pair inserted in the middle shifts the
    // boxes after it. The member pointer stays null, which is why these rows go through LoadBoxes
    // and WriteBoxes instead of LoadBits and WriteBits.
    std::vector<BitRow<R>> out;
    for (const auto& [word, bit] : bits)
        out.push_back({word, bit, nullptr});
    return out;
}

CString Text(const CStringA& s) { return CString(s); }
CStringA Narrow(const CString& s) { return CStringA(s); }

// The loss unit: the amount from the percentage field when the unit bit is
// set, else from the dollar field.
void LoadLoss(double dollars, double percent, bool percentUnit, double& amount, int& unit)
{
    // The field that is not chosen is dropped here. With 500 dollars, 2.5 percent and the unit bit
    // set, the page gets amount 2.5 and unit 1.
    unit = percentUnit ? 1 : 0;
    amount = percentUnit ? percent : dollars;
}
// A decimal with a fixed count of places in the C form, whatever the
// user's locale.
CString FixedText(double value, int decimals)
{
    char buffer[64];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // std::to_chars writes no terminating zero, so the length has to come from the pointer it
    // returns. The value 2.5 with 4 decimals gives "2.5000".
    return CString(CStringA(buffer, static_cast<int>(r.ptr - buffer)));
}

// The leading numbers of a comma-separated record (at most `most`), read
// as "%d,%d,..." reads them: up to the first that does not parse.
std::vector<double> LeadingNumbers(const CString& text, size_t most)
{
    // Results are doubles so that one reader serves flag words and amounts alike; a 32-bit integer
    // fits a double exactly, so no flag bit is lost. "3,abc,5" yields just 3, and an empty text
    // yields an empty vector.
    std::vector<double> numbers;
    const CStringA narrow(text);
    const char* at = narrow.GetString();
    const char* end = at + narrow.GetLength();
    while (numbers.size() < most && at < end) {
        // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over
        // by hand to match the way "%d" reads.
        while (at < end && (*at == ' ' || *at == '\t'))
            ++at;
        if (at < end && *at == '+')
            ++at;
        double value = 0;
        const std::from_chars_result r = std::from_chars(at, end, value);
        if (r.ec != std::errc())
            break;
        numbers.push_back(value);
        at = r.ptr;
        // The number just read is kept even when something other than a comma follows it; only the
        // reading stops. "1,2x,3" gives 1 and 2.
        if (at >= end || *at != ',')
            break;
        ++at;
    }
    return numbers;
}

// The reverse of LoadLoss. The field that the unit does not choose goes out as 0, and a unit other
// than 1 counts as dollars.
void WriteLoss(double amount, int unit, double& dollars, double& percent)
{
    dollars = unit == 1 ? 0 : amount;
    percent = unit == 1 ? amount : 0;
}
} // namespace

// The order here has to agree with F1 to F4, because all bit tables address the words by those
// positions.
FlagWords WordsOf(const CAcctItem& a) { return {a.Flags, a.Flags2, a.Flags3, a.Flags4}; }

// ------------------------------------------------------------------- codes
int ActionCodeToIndex(char code)
{
    // The index is the place of the letter in the string, so 'D' gives 3. Zero is tested first
    // because strchr would find it as the string's terminator and return 5. An unknown letter
    // falls back to 0, the place of 'N'.
    static const char codes[] = "NMCDL";
    const char* at = code != 0 ? std::strchr(codes, code) : nullptr;
    return at != nullptr ? static_cast<int>(at - codes) : 0;
}
char ActionIndexToCode(int index)
{
    static const char codes[] = "NMCDL";
    // Index 0 and an index out of range both end up as 'N', which mirrors the fallback of
    // ActionCodeToIndex.
    return index >= 1 && index <= 4 ? codes[index] : 'N';
}

// Unlike the action codes, an unknown letter is reported as -1, so the caller decides what to
// show; CAlFeesValues::Load turns it into 0.
int UnitLetterToIndex(char letter)
{
    static const char letters[] = "CDEYN";
    const char* at = letter != 0 ? std::strchr(letters, letter) : nullptr;
    return at != nullptr ? static_cast<int>(at - letters) : -1;
}
char UnitIndexToLetter(int index)
{
    static const char letters[] = "CDEYN";
    // An index outside 0 to 4 gives 'C', so an unknown letter does not survive a trip through the
    // index and back.
    return index >= 0 && index <= 4 ? letters[index] : 'C';
}

const TCHAR* const AccountTypeNames[16] = {
    _T("Individual"), _T("Joint Tenancy WROS"), _T("Joint Tenants in Common"), _T("Joint Tenants by the Entirety"),
    _T("Trust"),      _T("IRA Traditional"),    _T("IRA Roth"),                _T("IRA Rollover"),
    _T("IRA SEP"),    _T("IRA Simple"),         _T("IRA Beneficiary"),         _T("LLC"),
    _T("Corporate"),  _T("Partnership"),        _T("UGMA"),                    _T("UTMA")};
// Entry 0 stands for a code outside 'A' to 'P', so real codes start at 1: 'C' becomes entry 3.
// Lower-case letters count as unknown.
int AcctType2ToEntry(char code) { return code >= 'A' && code <= 'P' ? code - 'A' + 1 : 0; }
// Entry 0, or one above 16, gives the zero character, so "no code" makes the round trip unchanged.
char AcctType2OfEntry(int entry) { return entry >= 1 && entry <= 16 ? static_cast<char>('A' + entry - 1) : 0; }

// An unknown or zero code gives -1, and OatsIndexToCode turns -1 back into a zero character. No
// letter is put in the place of a missing one.
int OatsCodeToIndex(char code)
{
    static const char codes[] = "ACEIOPUX";
    const char* at = code != 0 ? std::strchr(codes, code) : nullptr;
    return at != nullptr ? static_cast<int>(at - codes) : -1;
}
char OatsIndexToCode(int index)
{
    static const char codes[] = "ACEIOPUX";
    return index >= 0 && index <= 7 ? codes[index] : 0;
}

namespace {
struct DeptName {
    const TCHAR* Code;
    const TCHAR* Name;
};
// One table serves both directions of the lookup, so codes and names both have to stay unique; a
// duplicate would be hidden by the row before it.
constexpr DeptName DeptNames[] = {{_T("A"), _T("Agency")},
                                  {_T("DMA"), _T("Direct Market Access")},
                                  {_T("SA"), _T("Sponsored Access")},
                                  {_T("T"), _T("Trading")},
                                  {_T("O"), _T("Other")}};
} // namespace
// The comparison is exact, including case. An unknown code gives an empty string, which
// BuildAcctMaintRequest uses to recognise a code that it must not send.
CString DeptTypeName(const CString& code)
{
    for (const DeptName& d : DeptNames)
        if (code == d.Code)
            return d.Name;
    return CString();
}
CString DeptTypeCode(const CString& name)
{
    for (const DeptName& d : DeptNames)
        if (name == d.Name)
            return d.Code;
    return CString();
}

// Index 3 is no status of its own on the record: it is status 1 together with bit 0x8 of Flags3.
// For another status the bit is ignored, so status 2 with the bit set stays 2.
int StatusIndexOf(int acctStatus, int flags3) { return acctStatus == 1 && (flags3 & 0x8) != 0 ? 3 : acctStatus; }
// Gives back only the status half of index 3; BuildAcctMaintRequest sets or clears the 0x8 bit
// beside it.
int StatusOfIndex(int index) { return index == 3 ? 1 : index; }

int RiskLevelOf(int flags4)
{
    // Searches from the top, so the highest of the low six bits decides and gaps below it do not
    // matter: both 0x7 and 0x5 give level 3.
    for (int level = 6; level >= 1; --level)
        if ((flags4 & (1 << (level - 1))) != 0)
            return level;
    return 0;
}
// A level is stored as a run of set bits from the bottom: level 3 gives (1 << 3) - 1 = 0x7. Levels
// above 6 are held at 6, or 0x3F, so the result stays inside the six bits that
// BuildAcctMaintRequest clears first.
int RiskLevelBits(int level) { return level <= 0 ? 0 : (1 << std::min(level, 6)) - 1; }

int SimultaneousIndexOf(const FlagWords& w)
{
    // The four choices are spread over two flag words. If a record carries more than one of these
    // bits, the first one tested wins; if it carries none, the index is 4.
    if (HasBit(w, F2, 0x100))
        return 0;
    if (HasBit(w, F2, 0x40000))
        return 1;
    if (HasBit(w, F3, 0x20000))
        return 2;
    if (HasBit(w, F3, 0x40000))
        return 3;
    return 4;
}
int OpenCloseIndexOf(const FlagWords& w)
{
    // Index 0 is the answer when neither bit is set. The request also marks that choice with a bit
    // of its own, 0x200000, which is not consulted here.
    if (HasBit(w, F3, 0x400000))
        return 1;
    if (HasBit(w, F3, 0x800000))
        return 2;
    return 0;
}

char InstrumentCodeOfText(const CString& text)
{
    // Just the part before the first slash is parsed; a text without a slash is parsed whole.
    const int slash = text.Find(_T('/'));
    return static_cast<char>(ParseInstrumentText(slash >= 0 ? text.Left(slash) : text));
}
CString InstrumentListText(char code) { return GetInstrumentText(static_cast<wchar_t>(code), true); }

// ----------------------------------------------------------------- General
const std::vector<BitRow<CAlGeneralValues>>& CAlGeneralValues::Bits()
{
    using V = CAlGeneralValues;
    // Load and BuildAcctMaintRequest both walk this table, so a box added here is both read and
    // sent. Bit 0x8 of Flags3 is left out on purpose of the table's users: it is part of Status
    // and handled there.
    static const std::vector<BitRow<V>> rows = {{F2, 0x20000, &V::RealPl},
                                                {F2, 0x200000, &V::FwdDeskCxl},
                                                {F2, 0x10000000, &V::DoubleOats},
                                                {F2, 0x20000000, &V::OatsGiveup},
                                                {F4, 0x200000, &V::CqgPairing}};
    return rows;
}

void CAlGeneralValues::Load(const CAcctItem* a)
{
    if (a == nullptr)
        return;
    // Import empties BoAcct and FdId, so both have to be filled after the call. A null record
    // returns before this point and leaves the page as it was.
    Name = Text(a->Acct);
    Import(*a);
    BoAcct = Text(a->BoAcct);
    FdId = Text(a->FdId);
}

// Takes over the values of a record that may belong to a different account, so the name is not
// touched and the two fields that Load adds afterwards are emptied.
void CAlGeneralValues::Import(const CAcctItem& a)
{
    GroupId = Text(a.GroupId);
    ClearId = Text(a.ClearId);
    Description = Text(a.Description);
    BoAcct.Empty();
    FdId.Empty();
    CqgPairAcct = Text(a.CqgPairAcct);
    DeptType = Text(a.DeptType);
    BoGroupId = Text(a.BoGroupId);
    // The record has five separate members where the page has an array; the pointer list lets one
    // loop copy them in order, User1 to index 0.
    const CStringA* users[5] = {&a.User1, &a.User2, &a.User3, &a.User4, &a.User5};
    for (int i = 0; i < 5; ++i)
        User[static_cast<size_t>(i)] = Text(*users[i]);
    Notes = Text(a.Notes);
    BaseCurrency = Text(a.BaseCurrency);
    Origin = a.Origin;
    Class = a.AcctClass;
    Type = a.AcctType;
    AcctType2 = a.AcctType2;
    OatsType = a.OatsAcctType;
    LoadBits(*this, Bits(), WordsOf(a));
    // Needs both the status and Flags3, because index 3 is told from index 1 by a flag bit.
    Status = StatusIndexOf(a.AcctStatus, a.Flags3);
    Instrument = InstrumentListText(a.Instrument);
}

// -------------------------------------------------------------------- Fees
const std::vector<BitRow<CAlFeesValues>>& CAlFeesValues::Bits()
{
    using V = CAlFeesValues;
    static const std::vector<BitRow<V>> rows = {{F1, 0x100, &V::BillNoBill}, {F1, 0x400, &V::Slp}};
    return rows;
}

void CAlFeesValues::Load(const CAcctItem* a)
{
    if (a == nullptr)
        return;
    // Equity and options rates have the same shape on the record under different member names, so
    // one lambda fills either group.
    const auto group = [](Group& g, const CStringA& name, double rate, char unit, double min, double max, double add) {
        g.Schedule = Text(name);
        // The value is 1 for an account without a schedule name and 0 for one with a name.
        // BuildAcctMaintRequest follows the same rule and sends the name only at 0.
        g.UseSchedule = name.IsEmpty() ? 1 : 0;
        g.Rate = rate;
        // The letter is kept as it came, beside the index used for display. The request sends this
        // letter, so an unlisted one is not replaced merely because the page shows the first unit.
        g.Unit = unit;
        // An account's letter outside the list (or none) shows the first unit.
        g.UnitIndex = std::max(0, UnitLetterToIndex(unit));
        g.Min = min;
        g.Max = max;
        g.Addition = add;
    };
    group(Equity, a->CommName, a->Rate, a->Unit, a->Min, a->Max, a->Addition);
    group(Options, a->OptionsCommName, a->OptionsRate, a->OptionsUnit, a->OptionsMin, a->OptionsMax,
          a->OptionsAddition);
    PassThru = a->PassThru ? TRUE : FALSE;
    LoadBits(*this, Bits(), WordsOf(*a));
}

// -------------------------------------------------------------------- Risk
const std::vector<BitRow<CAlRiskValues>>& CAlRiskValues::Bits()
{
    // Order decides which box a bit belongs to. No row uses the fourth flag word, which is why
    // this page's defaults text gets by with three words.
    static const std::vector<BitRow<CAlRiskValues>> rows = BoxRows<CAlRiskValues>({
            {F1, 0x4},       {F1, 0x10},       {F1, 0x20},       {F1, 0x40},      {F1, 0x200},     {F1, 0x800},
            {F1, 0x1000},    {F1, 0x2000},     {F1, 0x400000},   {F1, 0x2000000}, {F1, 0x4000000}, {F1, 0x20000000},
            {F2, 0x10},      {F2, 0x20},       {F2, 0x2000},     {F2, 0x4000},    {F2, 0x8000},    {F2, 0x10000},
            {F2, 0x400000},  {F2, 0x800000},   {F2, 0x1000000},  {F2, 0x2000000}, {F2, 0x4000000}, {F2, 0x8000000},
            {F2, 0x40000000}, {F3, 0x2},       {F3, 0x4},        {F3, 0x20},      {F3, 0x80},      {F3, 0x8000},
            {F3, 0x10000},   {F3, 0x80000},    {F3, 0x40000000}});
    return rows;
}

namespace {
// Rows over an array of boxes: the array's members cannot be named by a
// pointer to member, so these two walk the array beside the rows.
template <class R, size_t N>
void LoadBoxes(std::array<BOOL, N>& boxes, const std::vector<BitRow<R>>& rows, const FlagWords& w)
{
    // Stops at the shorter of the array and the table, so a difference in length leaves the
    // surplus boxes unchanged instead of reading past an end.
    for (size_t i = 0; i < N && i < rows.size(); ++i)
        boxes[i] = HasBit(w, rows[i].Word, rows[i].Bit) ? TRUE : FALSE;
}
template <class R, size_t N>
void WriteBoxes(const std::array<BOOL, N>& boxes, const std::vector<BitRow<R>>& rows, FlagWords& w)
{
    // Boxes that are off clear their bit as well. Bits without a row keep their value, which lets
    // several pages write into the same words one after another.
    for (size_t i = 0; i < N && i < rows.size(); ++i)
        SetBit(w, rows[i].Word, rows[i].Bit, boxes[i] != FALSE);
}
} // namespace

// Finds a box by its word and bit, so callers do not depend on its position in the table.
BOOL* CAlRiskValues::BoxOf(int word, unsigned bit) { return FindBox(Box, Bits(), word, bit); }

CString CAlRiskValues::DefaultsText() const
{
    // The words start at 0 so that the text holds bits of this page alone, not those of the
    // account.
    FlagWords w{};
    WriteBoxes(Box, Bits(), w);
    CString text;
    // ReadDefaults takes these seven fields by position, so the order may not change. With just
    // the 0x40 box of Flags on and both sale settings at 3, the text is "64,0,0,0,3,3,0".
    text.Format(_T("%d,%d,%d,%d,%d,%d,%d"), w[F1], w[F2], w[F3], CarryOver ? 1 : 0, ShortSale, LongSale,
                HardToBorrow ? 1 : 0);
    return text;
}

void CAlRiskValues::ReadDefaults(const CString& text)
{
    // A text that does not parse leaves the words at 0 and the rest as it
    // was; a short one keeps the values it does not reach.
    const std::vector<double> n = LeadingNumbers(text, 7);
    FlagWords w{};
    for (size_t i = 0; i < 3 && i < n.size(); ++i)
        w[i] = static_cast<int>(n[i]);
    // Runs even for an empty text, so such a text switches the boxes off, while the fields below
    // are changed only if their number is there. "64,0,0,1" sets CarryOver and leaves ShortSale,
    // LongSale and HardToBorrow alone.
    LoadBoxes(Box, Bits(), w);
    if (n.size() >= 4)
        CarryOver = n[3] != 0 ? TRUE : FALSE;
    if (n.size() >= 5)
        ShortSale = static_cast<int>(n[4]);
    if (n.size() >= 6)
        LongSale = static_cast<int>(n[5]);
    if (n.size() >= 7)
        HardToBorrow = n[6] != 0 ? TRUE : FALSE;
}

void CAlRiskValues::Load(const CAcctItem* a)
{
    if (a == nullptr) {
        // Starting values for a new account: both sale settings at 3 and the 0x40 box of Flags on.
        // The other values stay as they were constructed or set before the call.
        ShortSale = LongSale = 3;
        if (BOOL* opening = BoxOf(F1, 0x40))
            *opening = TRUE;
        return;
    }
    CarryOver = a->CarryOverPosition ? TRUE : FALSE;
    HardToBorrow = a->HardToBorrow ? TRUE : FALSE;
    ShortSale = a->ShortSaleEnforcement;
    LongSale = a->LongSaleEnforcement;
    LoadBoxes(Box, Bits(), WordsOf(*a));
}

// ----------------------------------------------------------------- Risk II
const std::vector<BitRow<CAlRisk2Values>>& CAlRisk2Values::Bits()
{
    // The row for 0x10000 of the fourth word has to stay in this table, because ReadDefaults uses
    // the box found for it without a test for null.
    static const std::vector<BitRow<CAlRisk2Values>> rows = BoxRows<CAlRisk2Values>({
            {F1, 0x8},       {F1, 0x4000},     {F1, 0x10000},   {F1, 0x20000},    {F1, 0x40000000}, {F2, 0x1},
            {F2, 0x2},       {F2, 0x4},        {F2, 0x1000},    {F3, 0x1},        {F3, 0x10},       {F3, 0x40},
            {F3, 0x100},     {F3, 0x200},      {F3, 0x1000000}, {F3, 0x2000000},  {F3, 0x4000000},  {F3, 0x10000000},
            {F4, 0x40},      {F4, 0x80},       {F4, 0x200},     {F4, 0x10000},    {F4, 0x20000}});
    return rows;
}

const std::vector<FieldRow<CAlRisk2Values, double>>& CAlRisk2Values::Doubles()
{
    using V = CAlRisk2Values;
    using A = CAcctSettingFields;
    // Pairs each page value with a member of CAcctSettingFields, the part that record and request
    // have in common, so the same rows serve Load and BuildAcctMaintRequest. SMA, CashAvailable
    // and GetBuyPower are copied by hand in both places.
    static const std::vector<FieldRow<V, double>> rows = {
        {&V::NetLiq, &A::NetLiq},           {&V::MaintExcess, &A::MaintExcess},
        {&V::Equity, &A::Equity},           {&V::ExchSurplus, &A::ExchSurplus},
        {&V::DayBuyPower, &A::DayBuyPower}, {&V::NightBuyPower, &A::NightBuyPower},
        {&V::DayMulti, &A::DayMulti},       {&V::NightMulti, &A::NightMulti},
        {&V::DayFloatBp, &A::DayFloatBp},   {&V::NightFloatBp, &A::NightFloatBp},
        {&V::MarginTierThreshold, &A::MarginTierThreshold}};
    return rows;
}

void CAlRisk2Values::Load(const CAcctItem* a)
{
    if (a == nullptr)
        return;
    LoadFields(*this, Doubles(), *a);
    SMA = a->SMA;
    CashAvailable = a->CashAvailable;
    GetBuyPower = a->GetBuyPower;
    const FlagWords w = WordsOf(*a);
    // Two bits encode three choices. Should both be set, 0x8000000 wins; with neither set the
    // source is 0. The request sets at most one of them.
    MarginSource = HasBit(w, F3, 0x8000000) ? 1 : HasBit(w, F3, 0x20000000) ? 2 : 0;
    LoadBoxes(Box, Bits(), w);
}

namespace {
// The numbers of the Risk II defaults, in their order.
std::array<double CAlRisk2Values::*, 12> Risk2DefaultNumbers()
{
    using V = CAlRisk2Values;
    // These become fields 5 to 16 of the defaults text. DefaultsText and ReadDefaults both use
    // this list, so a changed order would make texts saved earlier load into the wrong fields.
    // MarginTierThreshold is not part of the record.
    return {&V::NetLiq,      &V::MaintExcess, &V::Equity,     &V::ExchSurplus, &V::DayBuyPower, &V::NightBuyPower,
            &V::DayMulti,    &V::NightMulti,  &V::DayFloatBp, &V::NightFloatBp, &V::SMA,        &V::CashAvailable};
}
} // namespace

CString CAlRisk2Values::DefaultsText() const
{
    // The record has 18 fields: three flag words, GetBuyPower, twelve numbers, MarginSource and
    // last the fourth flag word.
    FlagWords w{};
    WriteBoxes(Box, Bits(), w);
    SetBit(w, F4, 0x10000, false);   // the tier switch goes with the tiers' dialog
    CString text;
    text.Format(_T("%d,%d,%d,%d"), w[F1], w[F2], w[F3], GetBuyPower);
    // FixedText always writes a point as the decimal sign. A locale that uses a comma would
    // otherwise split one number into two fields.
    for (double CAlRisk2Values::*number : Risk2DefaultNumbers())
        text += _T(",") + FixedText(this->*number, 2);
    CString tail;
    tail.Format(_T(",%d,%d"), MarginSource, w[F4]);
    return text + tail;
}

void CAlRisk2Values::ReadDefaults(const CString& text)
{
    const std::vector<double> n = LeadingNumbers(text, 18);
    FlagWords w{};
    for (size_t i = 0; i < 3 && i < n.size(); ++i)
        w[i] = static_cast<int>(n[i]);
    // The fourth flag word is the last field, so a record with fewer than 18 numbers leaves it at
    // 0 and its boxes are cleared.
    if (n.size() >= 18)
        w[F4] = static_cast<int>(n[17]);
    // The defaults text carries this switch as 0, and LoadBoxes would therefore turn it off. Its
    // state is remembered here and put back after the boxes are loaded.
    const bool tierSwitch = *BoxOf(F4, 0x10000) != FALSE;
    LoadBoxes(Box, Bits(), w);
    *BoxOf(F4, 0x10000) = tierSwitch ? TRUE : FALSE;
    if (n.size() >= 4)
        GetBuyPower = static_cast<int>(n[3]);
    const auto fields = Risk2DefaultNumbers();
    // Field i of the list sits at n[4 + i], after the three words and GetBuyPower. A record of six
    // numbers fills NetLiq and MaintExcess and leaves the other ten as they were.
    for (size_t i = 0; i < fields.size() && 4 + i < n.size(); ++i)
        this->*fields[i] = n[4 + i];
    if (n.size() >= 17)
        MarginSource = static_cast<int>(n[16]);
}

CString CAlRisk2Values::TiersText(const std::vector<std::unique_ptr<CMarginTierItem>>& tiers)
{
    // Each tier is followed by a bar, the last one included; an empty list gives an empty text.
    // Splitting it again works as long as an encoded tier holds no bar itself.
    CString text;
    for (const auto& tier : tiers) {
        CStringA piece;
        tier->QelEncode(piece);
        text += CString(piece) + _T("|");
    }
    return text;
}

void CAlRisk2Values::ReadTiers(const CString& text, std::vector<std::unique_ptr<CMarginTierItem>>& tiers)
{
    // The text replaces the list, so an empty text leaves no tiers.
    tiers.clear();
    int from = 0;
    while (from < text.GetLength()) {
        int bar = text.Find(_T('|'), from);
        // A last piece without a closing bar still counts: the end of the text is taken as its
        // bar.
        if (bar < 0)
            bar = text.GetLength();
        const CStringA piece(text.Mid(from, bar - from));
        from = bar + 1;
        // Two bars in a row, as in "x||y", make no tier of their own; that text gives two tiers.
        // The position has already moved on, so the loop still advances.
        if (piece.IsEmpty())
            continue;
        auto tier = std::make_unique<CMarginTierItem>();
        tier->QelDecode(piece.GetString(), piece.GetString() + piece.GetLength());
        tiers.push_back(std::move(tier));
    }
}

// ---------------------------------------------------------------- Risk III
const std::vector<BitRow<CAlRisk3Values>>& CAlRisk3Values::Bits()
{
    // The bits behind Source1944 and Source1954 are absent because each of those values is spread
    // over two flag words and is read and written separately.
    static const std::vector<BitRow<CAlRisk3Values>> rows = BoxRows<CAlRisk3Values>({{F1, 0x40000},  {F1, 0x800000}, {F1, 0x1000000}, {F2, 0x80000},
                                                   {F4, 0x2000},   {F4, 0x4000},   {F4, 0x8000},    {F4, 0x40000},
                                                   {F4, 0x80000},  {F4, 0x100000}});
    return rows;
}

void CAlRisk3Values::LoadLimits(const CAcctSettingFields& a, bool setBoxes)
{
    // Each limit has a value and a switch, but the record stores just the number. The switch is
    // therefore derived: above 0 means on.
    const std::pair<Limit*, double> limits[5] = {{&MaxOpenOrders, a.MaxOpenOrders},
                                                 {&MaxOpenQty, a.MaxOpenQty},
                                                 {&MinSymPrice, a.MinSymPrice},
                                                 {&MaxSymPrice, a.MaxSymPrice},
                                                 {&MinAvgDailyVol, a.MinAvgDailyVol}};
    for (const auto& [limit, value] : limits) {
        limit->Value = value;
        // With setBoxes false the numbers are replaced and the switches stay as the user left
        // them.
        if (setBoxes)
            limit->On = value > 0 ? TRUE : FALSE;
    }
}

namespace {
// Risk III's limits in the defaults record's order of their boxes.
std::array<CAlRisk3Values::Limit CAlRisk3Values::*, 5> Risk3Limits()
{
    using V = CAlRisk3Values;
    // This order gives the switches fields 5 to 9 of the defaults text. The values of the limits
    // follow later in the text and in a different order.
    return {&V::MaxOpenOrders, &V::MaxOpenQty, &V::MinSymPrice, &V::MaxSymPrice, &V::MinAvgDailyVol};
}
} // namespace

CString CAlRisk3Values::DefaultsText() const
{
    FlagWords w{};
    WriteBoxes(Box, Bits(), w);
    // Each source has three states held by two bits in different words: 1 sets the first, 2 sets
    // the second, and 0 clears both.
    SetBit(w, F1, 0x80000, Source1944 == 1);
    SetBit(w, F4, 0x400, Source1944 == 2);
    SetBit(w, F2, 0x100000, Source1954 == 1);
    SetBit(w, F4, 0x800, Source1954 == 2);
    CString text;
    // The third field is not a full flag word. It carries the loss unit alone, as 1024, which is
    // 0x400, the same bit that marks a percentage in Flags3 of the record.
    text.Format(_T("%d,%d,%d,%d"), w[F1], w[F2], LossUnit == 1 ? 1024 : 0, w[F4]);
    for (Limit CAlRisk3Values::*limit : Risk3Limits())
        text += (this->*limit).On ? _T(",1") : _T(",0");
    CString part;
    // Counts are cut to whole numbers here, while the two prices are written separately with four
    // decimals.
    part.Format(_T(",%d,%d,%d,%d,%d,%d,%d,%d"), static_cast<int>(MaxOpenOrders.Value), static_cast<int>(MaxOpenQty.Value),
                static_cast<int>(MinAvgDailyVol.Value), LmpAction[0], LmpThreshold[0], LmpPercent[0], MaxLossAction,
                MinBalAction);
    text += part;
    text += _T(",") + FixedText(MinSymPrice.Value, 4) + _T(",") + FixedText(MaxSymPrice.Value, 4);
    text += _T(",") + FixedText(MaxLoss, 2) + _T(",") + FixedText(MinBal, 2) + _T(",") + FixedText(MaxLossEnable, 2);
    // The second and third steps of the Lmp settings close the record as fields 23 to 28, grouped
    // as thresholds, percents and actions; the first step stands earlier, in fields 13 to 15.
    part.Format(_T(",%d,%d,%d,%d,%d,%d"), LmpThreshold[1], LmpThreshold[2], LmpPercent[1], LmpPercent[2], LmpAction[1],
                LmpAction[2]);
    return text + part;
}

void CAlRisk3Values::ReadDefaults(const CString& text)
{
    const std::vector<double> n = LeadingNumbers(text, 28);
    // Positions count from 1, as the fields of the record do. A position beyond the numbers read
    // leaves its target untouched. The cast goes to the target's own type, so whole-number fields
    // lose any fraction; the reference has to be stripped first because value is taken by
    // reference.
    const auto at = [&](size_t position, auto& value) {
        if (position <= n.size())
            value = static_cast<std::remove_reference_t<decltype(value)>>(n[position - 1]);
    };
    // The flag words start at 0, so a missing key clears what they carry.
    FlagWords w{};
    int unit = 0;
    at(1, w[F1]);
    at(2, w[F2]);
    at(3, unit);
    at(4, w[F4]);
    LoadBoxes(Box, Bits(), w);
    // A missing third field leaves unit at 0, which selects dollars.
    LossUnit = (unit & 1024) != 0 ? 1 : 0;
    Source1944 = HasBit(w, F4, 0x400) ? 2 : HasBit(w, F1, 0x80000) ? 1 : 0;
    Source1954 = HasBit(w, F4, 0x800) ? 2 : HasBit(w, F2, 0x100000) ? 1 : 0;
    const auto limits = Risk3Limits();
    for (size_t i = 0; i < limits.size(); ++i) {
        // Starts from the current switch so that a record too short to hold this field keeps it.
        // With i at 0 the field read is number 5.
        int on = (this->*limits[i]).On;
        at(5 + i, on);
        (this->*limits[i]).On = on != 0 ? TRUE : FALSE;
    }
    at(10, MaxOpenOrders.Value);
    at(11, MaxOpenQty.Value);
    at(12, MinAvgDailyVol.Value);
    at(13, LmpAction[0]);
    at(14, LmpThreshold[0]);
    at(15, LmpPercent[0]);
    at(16, MaxLossAction);
    at(17, MinBalAction);
    at(18, MinSymPrice.Value);
    at(19, MaxSymPrice.Value);
    at(20, MaxLoss);
    at(21, MinBal);
    at(22, MaxLossEnable);
    at(23, LmpThreshold[1]);
    at(24, LmpThreshold[2]);
    at(25, LmpPercent[1]);
    at(26, LmpPercent[2]);
    at(27, LmpAction[1]);
    at(28, LmpAction[2]);
}

void CAlRisk3Values::Load(const CAcctItem* a)
{
    if (a == nullptr)
        return;
    // Passing true makes the switches follow the record: a limit stored as 0 shows as off.
    LoadLimits(*a, true);
    LmpThreshold = {a->LmpThreshold, a->LmpThreshold2, a->LmpThreshold3};
    LmpPercent = {a->LmpPercent, a->LmpPercent2, a->LmpPercent3};
    LmpAction = {ActionCodeToIndex(a->LmpAction), ActionCodeToIndex(a->LmpAction2), ActionCodeToIndex(a->LmpAction3)};
    const FlagWords w = WordsOf(*a);
    // Bit 0x400 of Flags3 tells which of the two stored loss fields is meant; the page keeps just
    // that one amount.
    LoadLoss(a->MaxLoss, a->MaxLossPct, HasBit(w, F3, 0x400), MaxLoss, LossUnit);
    MaxLossEnable = a->MaxLossEnable;
    MinBal = a->MinBal;
    MaxLossAction = ActionCodeToIndex(a->MaxLossAction);
    MinBalAction = ActionCodeToIndex(a->MinBalAction);
    // If both bits are set, the one in the fourth word wins. ReadDefaults applies the same order,
    // so record and defaults text are read alike.
    Source1944 = HasBit(w, F4, 0x400) ? 2 : HasBit(w, F1, 0x80000) ? 1 : 0;
    Source1954 = HasBit(w, F4, 0x800) ? 2 : HasBit(w, F2, 0x100000) ? 1 : 0;
    LoadBoxes(Box, Bits(), w);
}

// ---------------------------------------------------------------- Contract
const std::vector<BitRow<CAlContractValues>>& CAlContractValues::Bits()
{
    using V = CAlContractValues;
    // These are the only account values that Load fills on this page; its risk items are not taken
    // from the record here.
    static const std::vector<BitRow<V>> rows = {{F1, 0x100000, &V::PositionLimit}, {F1, 0x200000, &V::OrderSizeLimit}};
    return rows;
}
void CAlContractValues::Load(const CAcctItem* a)
{
    if (a != nullptr)
        LoadBits(*this, Bits(), WordsOf(*a));
}

// ------------------------------------------------------------ Options risk
const std::vector<BitRow<CAlOptionsRiskValues>>& CAlOptionsRiskValues::Bits()
{
    using V = CAlOptionsRiskValues;
    static const std::vector<BitRow<V>> rows = {{F2, 0x40, &V::SellToOpen},
                                                {F2, 0x200, &V::OpenCloseSelection},
                                                {F2, 0x800, &V::Unbundling},
                                                {F3, 0x100000, &V::UseOpenOrders}};
    return rows;
}

void CAlOptionsRiskValues::Load(const CAcctItem* a)
{
    if (a == nullptr)
        return;
    // The request sends -1 when no limit is set. Negative numbers show as 0 here, and 0 goes out
    // as -1 again.
    MaxPos = std::max(a->MaxOptionsPos, 0);
    MaxQty = std::max(a->MaxOptionsQty, 0);
    MaxDollar = a->MaxOptionsDollar;
    AwayValue = a->OptionsAwayValue;
    AwayUnit = a->OptionsAwayUnit;
    const FlagWords w = WordsOf(*a);
    LoadBits(*this, Bits(), w);
    // Level, simultaneous choice and open/close choice each cover several bits, so they are
    // decoded by their own functions and have no rows in Bits().
    RiskLevel = RiskLevelOf(a->Flags4);
    Simultaneous = SimultaneousIndexOf(w);
    OpenClose = OpenCloseIndexOf(w);
}

// ------------------------------------------------------------ Futures risk
const std::vector<BitRow<CAlFuturesRiskValues>>& CAlFuturesRiskValues::Bits()
{
    // Some of these bits mean something else on the equity pages: 0x80000 of the first word is a
    // box here but part of Source1944 on Risk III. This works because a request is built from
    // either the equity pages or the futures page.
    static const std::vector<BitRow<CAlFuturesRiskValues>> rows = BoxRows<CAlFuturesRiskValues>({{F1, 0x40},     {F1, 0x80},      {F1, 0x4000},    {F1, 0x8000},
                                                   {F1, 0x10000},  {F1, 0x20000},   {F1, 0x40000},   {F1, 0x80000},
                                                   {F1, 0x400000}, {F1, 0x800000},  {F1, 0x1000000}, {F2, 0x80000},
                                                   {F2, 0x100000}});
    return rows;
}

void CAlFuturesRiskValues::Load(const CAcctItem* a)
{
    if (a == nullptr) {
        // A new account loads its opening position and its credit.
        for (unsigned bit : {0x40u, 0x80u})
            if (BOOL* box = BoxOf(F1, bit))
                *box = TRUE;
        return;
    }
    // Read from ExposureLmt alone, though the request sends the value in both ExposureLmt and
    // NetLiq.
    CreditNetLiq = a->ExposureLmt;
    const FlagWords w = WordsOf(*a);
    LoadLoss(a->MaxLoss, a->MaxLossPct, HasBit(w, F3, 0x400), MaxLoss, LossUnit);
    MinBal = a->MinBal;
    CarryOver = a->CarryOverPosition ? TRUE : FALSE;
    MaxLossAction = ActionCodeToIndex(a->MaxLossAction);
    MinBalAction = ActionCodeToIndex(a->MinBalAction);
    // Futures accounts use one Lmp step; the second and third steps of the record are not read
    // here.
    LmpThreshold = a->LmpThreshold;
    LmpPercent = a->LmpPercent;
    LmpAction = ActionCodeToIndex(a->LmpAction);
    LoadBoxes(Box, Bits(), w);
}

// ------------------------------------------- Routing, compliance, trainee
void CAlRoutingValues::Load(const CAcctItem* a)
{
    if (a != nullptr)
        ExtGiveup = Text(a->ExtGiveup);
}

const std::vector<BitRow<CAlComplianceValues>>& CAlComplianceValues::Bits()
{
    using V = CAlComplianceValues;
    static const std::vector<BitRow<V>> rows = {{F3, 0x1000, &V::DuplicateOrders}, {F4, 0x400000, &V::LocateReplenish}};
    return rows;
}
void CAlComplianceValues::Load(const CAcctItem* a)
{
    if (a == nullptr)
        return;
    MaxQty = a->MaxQty;
    MaxDollar = a->MaxDollar;
    AwayValue = a->AwayValue;
    AwayUnit = a->AwayUnit;
    LoadBits(*this, Bits(), WordsOf(*a));
}

void CAlTraineeValues::LoadLimits(const CAcctItem& a, bool setBox)
{
    // A negative count shows as 0, and the switch is on only for a count above 0. With setBox
    // false the switch keeps its state.
    MaxOpenOrders = std::max(a.MaxOpenOrdersLite, 0);
    if (setBox)
        MaxOpenOn = a.MaxOpenOrdersLite > 0 ? TRUE : FALSE;
}
void CAlTraineeValues::Load(const CAcctItem* a)
{
    if (a == nullptr)
        return;
    Enabled = (a->Flags3 & 0x4000) != 0 ? TRUE : FALSE;
    Mode = ModeCodeToIndex(static_cast<wchar_t>(a->LiteMode));
    DayBuyPower = a->DayBuyPowerLite;
    NightBuyPower = a->NightBuyPowerLite;
    // The trainee loss unit has its own bit, 0x2000, apart from the 0x400 bit of the account's
    // loss. The two can therefore differ, which CheckSheetValues looks for.
    LoadLoss(a->MaxLossLite, a->MaxLossPctLite, (a->Flags3 & 0x2000) != 0, MaxLoss, LossUnit);
    LoadLimits(*a, true);
}

// ------------------------------------------------------------------ import
void ImportAccount(const CAlSheetValues& v, const CAcctItem& source)
{
    // Each record loads as a new page would, except where the import keeps
    // a value (the name, the routing page's list).
    if (v.General != nullptr)
        v.General->Import(source);
    // A null pointer means that the page is absent, and it is passed over. The loads change values
    // and boxes; tiers, risk items and routes already on the pages stay as they are.
    if (v.Fees != nullptr)
        v.Fees->Load(&source);
    if (v.Risk != nullptr)
        v.Risk->Load(&source);
    if (v.Risk2 != nullptr)
        v.Risk2->Load(&source);
    if (v.Risk3 != nullptr)
        v.Risk3->Load(&source);
    if (v.OptionsRisk != nullptr)
        v.OptionsRisk->Load(&source);
    if (v.FuturesRisk != nullptr)
        v.FuturesRisk->Load(&source);
    if (v.Contract != nullptr)
        v.Contract->Load(&source);
    if (v.Routing != nullptr)
        v.Routing->Load(&source);
    if (v.Compliance != nullptr)
        v.Compliance->Load(&source);
    if (v.Trainee != nullptr)
        v.Trainee->Load(&source);
}

// ------------------------------------------------------------------ checks
CSheetCheck CheckSheetValues(const CAlSheetValues& v, char action, const CAcctItem* existing)
{
    CSheetCheck check;
    // Adding needs a free name, so a record found under it ends the check at once and the later
    // test is not made.
    if (action == 'A' && existing != nullptr) {
        check.Text = _T("Account maintenance failed. Account already exists.");
        check.Caption = _T("Failed");
        return check;
    }
    // Without a general page the instrument counts as 'E', the same assumption that
    // BuildAcctMaintRequest and RequestCanBeSent make. The three have to agree.
    const char instrument = v.General != nullptr ? InstrumentCodeOfText(v.General->Instrument) : 'E';
    // The units are compared only for an enabled trainee on an equity account with both pages
    // present. A trainee loss in percent (1) beside a Risk III loss in dollars (0) is reported.
    if (instrument == 'E' && v.Trainee != nullptr && v.Risk3 != nullptr && v.Trainee->Enabled
        && v.Trainee->LossUnit != v.Risk3->LossUnit) {
        check.Text = _T("Trainee Max Loss unit does not match Risk III Max Loss unit.");
        check.Caption = _T("Account Maintenance Error");
    }
    return check;
}

// ------------------------------------------------------------------- build
namespace {
// The items a request took from a record go back to it, in their order.
template <class T> void GiveBack(CItemList<T>& from, std::vector<std::unique_ptr<T>>& to)
{
    // Both lists hold the same pointers until ReleaseAll runs, so it has to follow the loop
    // directly. The code relies on it letting go of the items without deleting them.
    for (const auto& item : from)
        to.emplace_back(item.get());
    from.ReleaseAll();
}
} // namespace

bool RequestCanBeSent(const CAlSheetValues& v, char action, const CAcctItem* existing)
{
    // Has to be counted before the build, which empties BuyTiers. The request keeps buy and sell
    // tiers in one list, and this number is the only thing that tells them apart afterwards.
    const size_t buyTiers = v.Risk2 != nullptr ? v.Risk2->BuyTiers.size() : 0;
    CAcctMaintRqstMsg trial;
    trial.Action = action;
    BuildAcctMaintRequest(trial, v, existing);
    CStringA frame;
    // The result is held and returned at the end, because the items have to go back to the pages
    // whether or not the encoding succeeds.
    const bool encodes = trial.QelEncode(frame);
    const char instrument = v.General != nullptr ? InstrumentCodeOfText(v.General->Instrument) : 'E';
    // Repeats the choice made by the build: 'E' takes risk items from the symbol page, 'F' from
    // the contract page, and other instruments take none. The casts give both branches one pointer
    // type.
    CAlRiskItemsValues* risk = instrument == 'E' ? static_cast<CAlRiskItemsValues*>(v.Symbol)
                               : instrument == 'F' ? static_cast<CAlRiskItemsValues*>(v.Contract)
                                                   : nullptr;
    if (risk != nullptr)
        GiveBack(trial.RiskItems, risk->Items);
    if (v.Risk2 != nullptr && !trial.MarginTierItems.IsEmpty()) {
        // Buy tiers were added first, so with two of them items 0 and 1 return to BuyTiers and the
        // rest to SellTiers.
        size_t at = 0;
        for (const auto& tier : trial.MarginTierItems)
            (at++ < buyTiers ? v.Risk2->BuyTiers : v.Risk2->SellTiers).emplace_back(tier.get());
        trial.MarginTierItems.ReleaseAll();
    }
    // Routes are moved for every instrument, so they are returned without a test of it. The tiers
    // and risk items returned above may now carry the account name that the build wrote into them.
    if (v.Routing != nullptr)
        GiveBack(trial.RoutingItems, v.Routing->Routes);
    return encodes;
}

namespace {
// Hands the items over to the message and leaves the source empty. Item types with an Acct member
// receive the account name if one is given; the check is made at compile time, so types without
// that member can use the same function.
template <class T> void MoveItems(std::vector<std::unique_ptr<T>>& from, CItemList<T>& to, const CStringA* acct)
{
    for (auto& item : from) {
        if constexpr (requires { item->Acct; })
            if (acct != nullptr)
                item->Acct = *acct;
        to.Add(item.release());
    }
    // After release the vector holds null pointers; clearing it makes empty() true again for later
    // tests.
    from.clear();
}
} // namespace

void BuildAcctMaintRequest(CAcctMaintRqstMsg& m, const CAlSheetValues& v, const CAcctItem* existing)
{
    // Starts from the flags already in the message, so bits that no page writes go out as the
    // caller set them.
    FlagWords w = {m.Flags, m.Flags2, m.Flags3, m.Flags4};
    const char instrument = v.General != nullptr ? InstrumentCodeOfText(v.General->Instrument) : 'E';
    m.Instrument = instrument;

    if (const CAlGeneralValues* g = v.General) {
        // Set before any items are moved, because MoveItems copies m.Acct into them.
        m.Acct = Narrow(g->Name);
        CString description = g->Description;
        // Commas go first and blanks at the ends after, so a blank that a removed comma leaves at
        // an end is trimmed too: "Main desk ," becomes "Main desk".
        description.Remove(_T(','));
        description.Trim();
        m.Description = Narrow(description);
        m.GroupId = Narrow(g->GroupId);
        m.ClearId = Narrow(g->ClearId);
        m.BoAcct = Narrow(g->BoAcct);
        m.FdId = Narrow(g->FdId);
        m.CqgPairAcct = Narrow(g->CqgPairAcct);
        // A department code that is not in DeptNames goes out empty.
        m.DeptType = Narrow(DeptTypeName(g->DeptType).IsEmpty() ? CString() : g->DeptType);
        m.AcctType = g->Type;
        m.AcctType2 = g->AcctType2;
        m.OatsAcctType = g->OatsType;
        m.AcctClass = g->Class;
        m.Origin = g->Origin;
        m.BoGroupId = Narrow(g->BoGroupId);
        m.User1 = Narrow(g->User[0]);
        m.User2 = Narrow(g->User[1]);
        m.User3 = Narrow(g->User[2]);
        m.User4 = Narrow(g->User[3]);
        m.User5 = Narrow(g->User[4]);
        m.Notes = Narrow(g->Notes);
        m.BaseCurrency = Narrow(g->BaseCurrency);
        m.AcctStatus = StatusOfIndex(g->Status);
        // Index 3 goes out as status 1, so this bit is what separates it from plain status 1. The
        // other choices clear it.
        SetBit(w, F3, 0x8, g->Status == 3);
        WriteBits(*g, CAlGeneralValues::Bits(), w);
        // A status that differs from the stored one clears bit 0x1000 of the fourth word. Without
        // an existing record the bit stays as it came.
        if (existing != nullptr && existing->AcctStatus != m.AcctStatus)
            SetBit(w, F4, 0x1000, false);
    }

    if (const CAlFeesValues* f = v.Fees) {
        m.Unit = f->Equity.Unit;
        m.Rate = f->Equity.Rate;
        m.Min = f->Equity.Min;
        m.Max = f->Equity.Max;
        m.Addition = f->Equity.Addition;
        // A schedule name goes out only while UseSchedule is 0; otherwise the name is sent empty,
        // even if the page still holds one.
        m.CommName = f->Equity.UseSchedule == 0 ? Narrow(f->Equity.Schedule) : CStringA();
        m.PassThru = f->PassThru != FALSE;
        m.OptionsUnit = f->Options.Unit;
        m.OptionsRate = f->Options.Rate;
        m.OptionsMin = f->Options.Min;
        m.OptionsMax = f->Options.Max;
        m.OptionsAddition = f->Options.Addition;
        m.OptionsCommName = f->Options.UseSchedule == 0 ? Narrow(f->Options.Schedule) : CStringA();
        WriteBits(*f, CAlFeesValues::Bits(), w);
    }

    // Only the pages of the chosen instrument may write. Equity and futures tables share bits, so
    // writing both would let one overwrite the other.
    if (instrument == 'E') {
        if (const CAlRiskValues* r = v.Risk) {
            m.CarryOverPosition = r->CarryOver != FALSE;
            m.ShortSaleEnforcement = r->ShortSale;
            m.LongSaleEnforcement = r->LongSale;
            m.HardToBorrow = r->HardToBorrow != FALSE;
            WriteBoxes(r->Box, CAlRiskValues::Bits(), w);
        }
        if (CAlRisk2Values* r = v.Risk2) {
            WriteFields(*r, CAlRisk2Values::Doubles(), m);
            m.SMA = r->SMA;
            m.CashAvailable = r->CashAvailable;
            m.GetBuyPower = r->GetBuyPower;
            SetBit(w, F3, 0x8000000, r->MarginSource == 1);
            SetBit(w, F3, 0x20000000, r->MarginSource == 2);
            WriteBoxes(r->Box, CAlRisk2Values::Bits(), w);
            // Buy tiers have to be added before sell tiers, since RequestCanBeSent separates them
            // again by position.
            MoveItems(r->BuyTiers, m.MarginTierItems, &m.Acct);
            MoveItems(r->SellTiers, m.MarginTierItems, &m.Acct);
        }
        if (const CAlRisk3Values* r = v.Risk3) {
            // A limit that is switched off goes out as 0, and LoadLimits reads 0 as off. The
            // number on the page is not kept in the record in that case.
            m.MaxOpenOrders = r->MaxOpenOrders.On ? static_cast<int>(r->MaxOpenOrders.Value) : 0;
            m.MaxOpenQty = r->MaxOpenQty.On ? static_cast<int>(r->MaxOpenQty.Value) : 0;
            m.MinSymPrice = r->MinSymPrice.On ? r->MinSymPrice.Value : 0;
            m.MaxSymPrice = r->MaxSymPrice.On ? r->MaxSymPrice.Value : 0;
            m.MinAvgDailyVol = r->MinAvgDailyVol.On ? static_cast<int>(r->MinAvgDailyVol.Value) : 0;
            m.LmpThreshold = r->LmpThreshold[0];
            m.LmpThreshold2 = r->LmpThreshold[1];
            m.LmpThreshold3 = r->LmpThreshold[2];
            m.LmpPercent = r->LmpPercent[0];
            m.LmpPercent2 = r->LmpPercent[1];
            m.LmpPercent3 = r->LmpPercent[2];
            m.LmpAction = ActionIndexToCode(r->LmpAction[0]);
            m.LmpAction2 = ActionIndexToCode(r->LmpAction[1]);
            m.LmpAction3 = ActionIndexToCode(r->LmpAction[2]);
            WriteLoss(r->MaxLoss, r->LossUnit, m.MaxLoss, m.MaxLossPct);
            SetBit(w, F3, 0x400, r->LossUnit == 1);
            m.MaxLossEnable = r->MaxLossEnable;
            m.MinBal = r->MinBal;
            m.MaxLossAction = ActionIndexToCode(r->MaxLossAction);
            m.MinBalAction = ActionIndexToCode(r->MinBalAction);
            SetBit(w, F1, 0x80000, r->Source1944 == 1);
            SetBit(w, F4, 0x400, r->Source1944 == 2);
            SetBit(w, F2, 0x100000, r->Source1954 == 1);
            SetBit(w, F4, 0x800, r->Source1954 == 2);
            WriteBoxes(r->Box, CAlRisk3Values::Bits(), w);
        }
        if (CAlSymbolValues* s = v.Symbol) {
            // The flag follows the final list: a list emptied and filled
            // again sends its items, not "no items" beside them.
            m.NoRisk = s->NoRisk != FALSE && s->Items.empty();
            // Has to come after NoRisk is set, because moving the items empties the list that the
            // flag is based on.
            MoveItems(s->Items, m.RiskItems, &m.Acct);
        }
        if (const CAlOptionsRiskValues* o = v.OptionsRisk) {
            // A value below 1 means no limit and goes out as -1; Load shows it as 0 again.
            m.MaxOptionsPos = o->MaxPos >= 1 ? o->MaxPos : -1;
            m.MaxOptionsQty = o->MaxQty >= 1 ? o->MaxQty : -1;
            m.MaxOptionsDollar = o->MaxDollar;
            m.OptionsAwayValue = o->AwayValue;
            m.OptionsAwayUnit = o->AwayUnit;
            // Clears all six level bits before adding the new run, so lowering the level leaves no
            // higher bit behind. From level 5 to level 3 the low bits go from 0x1F to 0x07.
            w[F4] = static_cast<int>((static_cast<unsigned>(w[F4]) & ~0x3Fu) | static_cast<unsigned>(RiskLevelBits(o->RiskLevel)));
            // At most one of the four bits ends up set. Index 4 clears them all, which
            // SimultaneousIndexOf reads back as 4.
            SetBit(w, F2, 0x100, o->Simultaneous == 0);
            SetBit(w, F2, 0x40000, o->Simultaneous == 1);
            SetBit(w, F3, 0x20000, o->Simultaneous == 2);
            SetBit(w, F3, 0x40000, o->Simultaneous == 3);
            SetBit(w, F3, 0x200000, o->OpenClose == 0);
            SetBit(w, F3, 0x400000, o->OpenClose == 1);
            SetBit(w, F3, 0x800000, o->OpenClose == 2);
            WriteBits(*o, CAlOptionsRiskValues::Bits(), w);
            // The 15-second rule (its box is hidden, never on) and bit 0x80
            // of Flags2 always go out clear.
            SetBit(w, F2, 0x400, false);
            SetBit(w, F2, 0x80, false);
        }
        if (const CAlTraineeValues* t = v.Trainee) {
            // Only the indexes 0 and 1 are converted. For another index, or a code of 0, LiteMode
            // keeps the value that the message already has.
            const wchar_t mode = t->Mode == 0 || t->Mode == 1 ? ModeIndexToCode(t->Mode) : 0;
            if (mode != 0)
                m.LiteMode = static_cast<char>(mode);
            m.DayBuyPowerLite = t->DayBuyPower;
            m.NightBuyPowerLite = t->NightBuyPower;
            WriteLoss(t->MaxLoss, t->LossUnit, m.MaxLossLite, m.MaxLossPctLite);
            SetBit(w, F3, 0x2000, t->LossUnit == 1);
            m.MaxOpenOrdersLite = t->MaxOpenOn ? t->MaxOpenOrders : 0;
            SetBit(w, F3, 0x4000, t->Enabled != FALSE);
        }
    } else if (instrument == 'F') {
        if (const CAlFuturesRiskValues* r = v.FuturesRisk) {
            // The single credit value on the page fills two fields of the request.
            m.ExposureLmt = r->CreditNetLiq;
            m.NetLiq = r->CreditNetLiq;
            WriteLoss(r->MaxLoss, r->LossUnit, m.MaxLoss, m.MaxLossPct);
            SetBit(w, F3, 0x400, r->LossUnit == 1);
            m.MinBal = r->MinBal;
            m.CarryOverPosition = r->CarryOver != FALSE;
            m.MaxLossAction = ActionIndexToCode(r->MaxLossAction);
            m.MinBalAction = ActionIndexToCode(r->MinBalAction);
            m.LmpThreshold = r->LmpThreshold;
            m.LmpPercent = r->LmpPercent;
            m.LmpAction = ActionIndexToCode(r->LmpAction);
            WriteBoxes(r->Box, CAlFuturesRiskValues::Bits(), w);
        }
        if (CAlContractValues* c = v.Contract) {
            WriteBits(*c, CAlContractValues::Bits(), w);
            // The flag is sent only if the list is really empty, and it has to be worked out
            // before the next line moves the items away.
            m.NoRisk = c->NoRisk != FALSE && c->Items.empty();
            MoveItems(c->Items, m.RiskItems, &m.Acct);
        }
    }

    // The compliance page is shown for every instrument, and its values go
    // out for every instrument.
    if (const CAlComplianceValues* c = v.Compliance) {
        m.MaxQty = c->MaxQty;
        m.MaxDollar = c->MaxDollar;
        m.AwayValue = c->AwayValue;
        m.AwayUnit = c->AwayUnit;
        WriteBits(*c, CAlComplianceValues::Bits(), w);
    }
    if (CAlRoutingValues* r = v.Routing) {
        m.ExtGiveup = Narrow(r->ExtGiveup);
        // The flag follows the final route list.
        m.NoRouting = r->NoRoutes && r->Routes.empty();
        // No account name is passed, so routes go out without one being written into them.
        MoveItems(r->Routes, m.RoutingItems, nullptr);
    }
    // The words are stored once, after the last page, because several pages change the same words
    // along the way.
    m.Flags = w[F1];
    m.Flags2 = w[F2];
    m.Flags3 = w[F3];
    m.Flags4 = w[F4];
}

} // namespace qel::acctsheet
