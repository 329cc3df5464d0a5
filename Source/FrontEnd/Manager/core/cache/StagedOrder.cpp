/*
 * Converts a staged order to and from one line of numbered "tag=value~" fields. The tables pair
 * each tag with a member, and Reset, ToText and FromText work from them, so a field is mostly
 * described in one place. Reading finds a tag's table through the index that Kinds builds on first
 * use. ReadsBack runs both directions to tell whether a record survives being written.
 */
#include "FrontEnd/Manager/core/cache/StagedOrder.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "FrontEnd/Manager/protocol/Dates.h"

#include "Platform/Core/Convert.h"

#include <charconv>
#include <cwchar>
#include <iterator>

namespace {

using S = CStagedOrder;
template <class T> using Field = qel::tagged::Field<S, T>;
using qel::tagged::FindField;

// Each table in the order the fields are written.
constexpr Field<int> Ints[] = {{2, &S::Qty},          {3, &S::RefreshInt},   {4, &S::PingInt},      {5, &S::PctPerSlice},
                               {6, &S::MinPctVol},    {7, &S::MaxPctVol},    {8, &S::DisplayQty},   {9, &S::Duration},
                               {24, &S::PriceBase},   {33, &S::PriceTol},    {34, &S::IgPrintSize}, {35, &S::IgPrintPct},
                               {36, &S::QtyToSize},   {37, &S::MktStruct},   {38, &S::OrderComp},   {39, &S::Auction},
                               {40, &S::QtyTolPct},   {41, &S::SizeLow},     {42, &S::SizeMax},     {59, &S::ParentRecordId}};
// After the booleans 60 and 70.
constexpr Field<int> LateInts[] = {{65, &S::LocateQty}, {67, &S::MinQty}};
// Serves Reset and FromText only. ToText writes these three by name, because their places in the
// line lie apart, so a new entry here also needs a line there.
constexpr Field<bool> Bools[] = {{1, &S::Selected}, {60, &S::FlagBit8}, {70, &S::FlagBit24}};

struct DoubleField {
    int tag;
    double S::*member;
    int decimals; // -1: ten significant digits
};
constexpr DoubleField Doubles[] = {
    {32, &S::PctOfTotal, 4},  {10, &S::Premium, 2},       {11, &S::Ratio, 4},        {12, &S::CashComp, 2},
    {25, &S::PriceOffset, -1}, {26, &S::PriceValue2, -1}, {43, &S::Tilt, 4},         {44, &S::TargetPctVol, 4},
    {45, &S::TargetPrice, 4}, {46, &S::ReactPrice, 4},    {47, &S::MaxPctDev, 4},    {48, &S::MaxLowPctDev, 4},
    {49, &S::ExecPriceLmt, 4}, {50, &S::AvgPriceLmt, 4},  {61, &S::Extra61, 4},      {68, &S::PegDiff, 4},
    {69, &S::Discretion, 4}};
constexpr Field<CString> Texts[] = {
    {13, &S::Price},    {14, &S::Account},  {15, &S::PairId},   {16, &S::Side},         {17, &S::Symbol},
    {18, &S::Dest},     {19, &S::Strategy}, {20, &S::Aggression}, {23, &S::Peg},        {27, &S::Price2},
    {28, &S::Tif},      {29, &S::User},     {30, &S::Extra30},  {51, &S::PType},        {52, &S::SorPref},
    {53, &S::Moo},      {54, &S::Moc},      {55, &S::OppTrade}, {56, &S::TakeLiq},      {57, &S::LocateBroker},
    {62, &S::BatchId},  {63, &S::RiskFactor}, {66, &S::PriceType}};
// Kept apart from the integers because times are written as clock text and 0 stands for a time
// that is not set.
constexpr Field<__time64_t> Times[] = {{21, &S::StartTime}, {22, &S::EndTime}, {58, &S::RcvdTime}, {64, &S::LocateTime}};

// A destination the brokers renamed: read under its new name.
constexpr const wchar_t* RenamedDest = L"CSFB";
constexpr const wchar_t* RenamedDestNow = L"FBCO";

// "%.10lg" with the 1e-15 rule, whatever the process's locale.
CString TenDigits(double value)
{
    // Zero is left out, since adding to it would write "1e-15" instead of "0".
    if (value != 0)
        value += 1e-15;
    char buffer[40] = {};
    // One byte is held back because to_chars does not terminate its output; the zero is stored at
    // `end` below.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::general, 10);
    if (error != std::errc())
        return CString(L"0");
    *end = 0;
    return CString(CStringA(buffer));
}

// Which table each tag's field is in, and its place there.
enum class Kind : unsigned char { None, Int, LateInt, Bool, Double, Text, Time, Extra };
// Sizes both arrays in FieldKinds. A table entry with a higher tag must raise it, or Kinds would
// write past their ends.
constexpr int LastTag = 70;
struct FieldKinds {
    Kind kind[LastTag + 1] = {};
    unsigned char index[LastTag + 1] = {};
};

// Built once, on the first call, and then only read. Tag 24, the ninth entry of Ints, gets
// Kind::Int and index 8. A tag in no table keeps Kind::None, which FromText passes over.
const FieldKinds& Kinds()
{
    static const FieldKinds kinds = [] {
        FieldKinds k;
        const auto put = [&k](int tag, Kind kind, size_t index) {
            k.kind[tag] = kind;
            k.index[tag] = static_cast<unsigned char>(index);
        };
        for (size_t i = 0; i < std::size(Ints); ++i)
            put(Ints[i].tag, Kind::Int, i);
        for (size_t i = 0; i < std::size(LateInts); ++i)
            put(LateInts[i].tag, Kind::LateInt, i);
        for (size_t i = 0; i < std::size(Bools); ++i)
            put(Bools[i].tag, Kind::Bool, i);
        for (size_t i = 0; i < std::size(Doubles); ++i)
            put(Doubles[i].tag, Kind::Double, i);
        for (size_t i = 0; i < std::size(Texts); ++i)
            put(Texts[i].tag, Kind::Text, i);
        for (size_t i = 0; i < std::size(Times); ++i)
            put(Times[i].tag, Kind::Time, i);
        // Extra31 is in none of the tables, so it has a kind of its own, and Reset, ToText and
        // FromText each name it.
        put(31, Kind::Extra, 0);
        return k;
    }();
    return kinds;
}

} // namespace

void CStagedOrder::Reset()
{
    for (const auto& f : Ints)
        this->*f.member = 0;
    for (const auto& f : LateInts)
        this->*f.member = 0;
    for (const auto& f : Bools)
        this->*f.member = false;
    for (const auto& f : Doubles)
        this->*f.member = 0;
    for (const auto& f : Texts)
        (this->*f.member).Empty();
    for (const auto& f : Times)
        this->*f.member = 0;
    Extra31 = 0;
    // Has to follow the loop over Texts, which empties Tif with the others.
    Tif = L"DAY";
}

// The order of these steps is the order of the fields in the line. Tag 1 leads, and 60 and 70 fall
// between the two integer tables.
void CStagedOrder::ToText(CString& out) const
{
    out.Empty();
    out.Preallocate(640);
    qel::tagged::AppendInt(out, 1, Selected ? 1 : 0);
    for (const auto& f : Ints)
        qel::tagged::AppendInt(out, f.tag, this->*f.member);
    qel::tagged::AppendInt(out, 60, FlagBit8 ? 1 : 0);
    qel::tagged::AppendInt(out, 70, FlagBit24 ? 1 : 0);
    for (const auto& f : LateInts)
        qel::tagged::AppendInt(out, f.tag, this->*f.member);
    qel::tagged::AppendInt(out, 31, Extra31);
    for (const auto& f : Doubles) {
        const double value = this->*f.member;
        // Never empty, so always written.
        if (f.decimals < 0)
            qel::tagged::AppendText(out, f.tag, TenDigits(value));
        else
            qel::tagged::AppendFixed(out, f.tag, value, f.decimals);
    }
    for (const auto& f : Texts)
        qel::tagged::AppendText(out, f.tag, this->*f.member);
    // Every time, last; a time that is not set has an empty value ("21=~").
    for (const auto& f : Times) {
        // Only the clock time goes into the text; the date is not part of the field.
        const __time64_t time = this->*f.member;
        out.AppendFormat(L"%d=", f.tag);
        if (time != 0)
            out += CString(TimeToTimeString(time));
        out.AppendChar(L'~');
    }
}

// Returns false only at a malformed field, and what was read before it stays set. Nothing is reset
// first, so a field whose tag is missing from the text keeps the value the record already had.
bool CStagedOrder::FromText(const wchar_t* text)
{
    if (!text)
        return true;
    const FieldKinds& kinds = Kinds();
    while (*text) {
        // An empty time value is no time; reading goes on to the later times.
        // Any other empty value, of a known tag or not, is malformed.
        if (text[0] >= L'0' && text[0] <= L'9' && text[1] >= L'0' && text[1] <= L'9' && text[2] == L'=' && text[3] == L'~') {
            const int tag = (text[0] - L'0') * 10 + (text[1] - L'0');
            // Only time fields are handled here. Any other tag with an empty value goes on to
            // QelGuiFieldSpan, whose negative result ends the reading.
            if (tag <= LastTag && kinds.kind[tag] == Kind::Time) {
                this->*Times[kinds.index[tag]].member = 0;
                text += 4;
                continue;
            }
        }
        int tag = 0;
        const wchar_t* value = nullptr;
        int length = 0;
        const int used = QelGuiFieldSpan(text, tag, value, length);
        if (used == 0)
            return true;
        if (used < 0)
            return false;
        // Moves on before the tag is judged, so an unknown tag is stepped over and the fields
        // after it are still read.
        text += used;
        if (tag < 1 || tag > LastTag)
            continue;
        const int index = kinds.index[tag];
        switch (kinds.kind[tag]) {
        case Kind::Extra: Extra31 = qel::tagged::ReadInt(value, length); break;
        case Kind::Int: this->*Ints[index].member = qel::tagged::ReadInt(value, length); break;
        case Kind::LateInt: this->*LateInts[index].member = qel::tagged::ReadInt(value, length); break;
        case Kind::Bool: this->*Bools[index].member = qel::tagged::ReadInt(value, length) != 0; break;
        case Kind::Double: this->*Doubles[index].member = qel::tagged::ReadDouble(value, length); break;
        case Kind::Time: {
            // Zero-filled and one longer than the 15 characters copied at most, so it is always
            // terminated.
            char narrow[16] = {};
            // A time is six digits; a longer value reads its first and last two.
            const int n = length < 15 ? length : 15;
            // A character outside ASCII becomes '?', as a plain cast could turn it into an
            // unrelated one.
            for (int i = 0; i < n; ++i)
                narrow[i] = value[i] > 0 && value[i] < 0x80 ? static_cast<char>(value[i]) : '?';
            if (length > 15)
                this->*Times[index].member = TimeStringToTime(qel::WideToAnsi(CString(value, length).GetString()).GetString());
            else
                this->*Times[index].member = TimeStringToTime(narrow);
            break;
        }
        case Kind::Text: {
            CString& field = this->*Texts[index].member;
            field.Empty();
            // The value is a stretch of the line with no terminator of its own, so its length has
            // to be passed.
            field.Append(value, length);
            // Applies on reading only. A record still held under the old name is written with it
            // and comes back with the new one, so its second text differs from its first.
            if (tag == 18 && Dest == RenamedDest)
                Dest = RenamedDestNow;
            break;
        }
        case Kind::None: break;
        }
    }
    return true;
}

// Hands over the written line and a way to read and rewrite it in a fresh record. Working on text
// rather than members keeps rounding from counting as a loss: a share of 33.33333 is written as
// 33.3333, and reading that and writing it again gives 33.3333.
bool CStagedOrder::ReadsBack(int maxLength) const
{
    CString line;
    ToText(line);
    return qel::tagged::ReadsBack(line, maxLength, [](const CString& written) {
        CStagedOrder back;
        back.FromText(written.GetString());
        CString again;
        back.ToText(again);
        return again;
    });
}
