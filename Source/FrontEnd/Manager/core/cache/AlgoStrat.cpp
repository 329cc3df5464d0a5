/*
 * Converts an algo parameter record to and from tagged text by means of four tables, each pairing
 * a tag number with a member of the record. Reset, Encode and Decode all walk these tables, so a
 * field added to one of them is cleared, written and read without further code. The two times
 * stand outside the tables, under tags 21 and 22, and are handled by name. Encode leaves out zero
 * numbers, and Decode changes only the fields it meets, so a caller that wants exactly what a text
 * describes must Reset the record first.
 */
#include "FrontEnd/Manager/core/cache/AlgoStrat.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"

namespace {

using S = CAlgoStrat;
template <class T> using Field = qel::tagged::Field<S, T>;
using qel::tagged::FindField;

// Each table in the order its fields are written.
constexpr Field<int> Ints[] = {
    {6, &S::MinPctVol},     {7, &S::MaxPctVol},          {8, &S::DisplayQty},     {71, &S::MinCrossQty},
    {67, &S::MinQty},       {100, &S::MinQtyFirst},      {38, &S::FinishUpQty},   {106, &S::OpenQty},
    {107, &S::CloseQty},    {111, &S::CleanupQty},       {112, &S::PostQty},      {113, &S::RefillQty},
    {114, &S::BlockLimit},  {118, &S::FinishQty},        {119, &S::DarkQty},      {127, &S::AuctionOpenQty},
    {125, &S::CloseSizePct}, {128, &S::MinTargetQty},    {136, &S::ParticipationLevel},
    {144, &S::MinFillQty},  {145, &S::MinFirstFillQty},
};

// Kept apart from the integers although the type is the same: Decode reduces these to 0 or 1, and
// Encode writes them even when they are 0.
constexpr Field<int> Flags[] = {
    {78, &S::PreOpenIncluded}, {79, &S::CrossingOnly}, {80, &S::AllowPost},   {83, &S::BuyBack},
    {84, &S::SingleFill},      {85, &S::ExcludeBlocks}, {92, &S::AuctionOnly}, {93, &S::MustFinish},
    {117, &S::Rule10b18},      {131, &S::BlockReact},  {132, &S::AlphaSeek},  {135, &S::HiddenFlag},
    {140, &S::IncludeAllVol},
};

constexpr Field<double> Doubles[] = {
    {44, &S::TargetPctVol},     {88, &S::AuctionPct},      {89, &S::LowerPctVol},     {90, &S::UpperPctVol},
    {68, &S::PegOffset},        {69, &S::DiscretionOffset}, {72, &S::SpeedPrice},     {73, &S::SpeedPct},
    {74, &S::WouldPrice},       {95, &S::WouldPct},        {86, &S::LowerPrice},      {87, &S::UpperPrice},
    {99, &S::IalOffset},        {104, &S::MaxBuyImbPct},   {105, &S::MaxSellImbPct},  {110, &S::ReferencePrice},
    {115, &S::DarkPrice},       {116, &S::FinishPrice},    {142, &S::SlowPrice},      {143, &S::SlowPct},
};

constexpr Field<CString> Texts[] = {
    {23, &S::Reserved23},       {29, &S::CustomText},      {63, &S::Urgency},         {75, &S::Scaling},
    {76, &S::PegTo},            {24, &S::Mode},            {77, &S::AuctionPart},     {81, &S::DirectedVenue},
    {82, &S::SettlementType},   {53, &S::OpenPart},        {54, &S::ClosePart},       {91, &S::PositMarketplace},
    {94, &S::WouldValueUnit},   {96, &S::IalIndex},        {97, &S::IalStart},        {98, &S::IalOffsetUnit},
    {101, &S::MustFinishBy},    {102, &S::ResidualsRisk},  {103, &S::CashConstraints}, {108, &S::CleanupType},
    {109, &S::Tracking},        {120, &S::FeeSensitivity}, {126, &S::MustComplete},   {121, &S::PriceQtyType},
    {122, &S::PriceQtyUnit},    {129, &S::SweepStyle},     {141, &S::ExecutionStyle}, {123, &S::CloseAggression},
    {124, &S::CloseSizeOption}, {130, &S::PreOpenAction},  {133, &S::Aggression},     {134, &S::DarkPeg},
    {137, &S::ExtOrderType},    {138, &S::PrimaryExch},    {139, &S::PostingExch},
};

// Both characters must already be known to be digits; "09" gives 9.
int Digits(const CString& text, int at) { return (text[at] - L'0') * 10 + (text[at + 1] - L'0'); }

// A time of day "HHMMSS": hours from the first two characters, minutes from
// the next two, seconds from the last two; an hour above 23 or minutes or
// seconds above 59 become 0, and fewer than six characters (or a non-digit
// in those places) are no time.
int ReadTime(const CString& text)
{
    const int n = text.GetLength();
    if (n < 6)
        return S::NoTime;
    // In a text longer than six characters, those between the minutes and the last two are neither
    // checked nor used: "0930xx15" reads as 93015.
    for (int at : {0, 1, 2, 3, n - 2, n - 1})
        if (text[at] < L'0' || text[at] > L'9')
            return S::NoTime;
    int hours = Digits(text, 0);
    int minutes = Digits(text, 2);
    int seconds = Digits(text, n - 2);
    if (hours > 23)
        hours = 0;
    if (minutes > 59)
        minutes = 0;
    if (seconds > 59)
        seconds = 0;
    // "093000" becomes 9 * 10000 + 30 * 100 + 0 = 93000. With an hour out of range, "254510"
    // becomes 4510, which is 00:45:10.
    return hours * 10000 + minutes * 100 + seconds;
}

} // namespace

void CAlgoStrat::Reset()
{
    // The constructor calls Reset after the member initialisers have run, so a new record starts
    // with these times and not with NoTime.
    StartTime = 93000;
    EndTime = 160000;
    for (const auto& f : Ints)
        this->*f.member = 0;
    for (const auto& f : Flags)
        this->*f.member = 0;
    for (const auto& f : Doubles)
        this->*f.member = 0;
    for (const auto& f : Texts)
        (this->*f.member).Empty();
}

CString& CAlgoStrat::Encode(CString& text) const
{
    text.Empty();
    for (int tag : {21, 22}) {
        const int time = tag == 21 ? StartTime : EndTime;
        // NoTime is negative and is left out, while midnight, 0, is written as "000000". The
        // padding to six digits matters: ReadTime would take "93000" for no time.
        if (time >= 0)
            text.AppendFormat(L"%d=%06d~", tag, time);
    }
    for (const auto& f : Ints)
        if (this->*f.member != 0)
            text.AppendFormat(L"%d=%d~", f.tag, this->*f.member);
    for (const auto& f : Doubles)
        if (this->*f.member != 0)
            text.AppendFormat(L"%d=%s~", f.tag, qel::tagged::FixedDecimals(this->*f.member, 4).GetString());
    for (const auto& f : Texts)
        qel::tagged::AppendText(text, f.tag, this->*f.member);
    // Written last and without a test for zero, so that decoding the text over a record whose flag
    // is 1 can turn it off again.
    for (const auto& f : Flags)
        qel::tagged::AppendInt(text, f.tag, this->*f.member);
    return text;
}

CString CAlgoStrat::StrategyKey(const CString& broker, const CString& strategy) { return broker + L"_" + strategy; }

bool CAlgoStrat::Decode(const wchar_t* text)
{
    // Each tag goes to the first table that has it, so a tag number must not appear in two tables.
    // If a tag is repeated in the text, its last value stays.
    return qel::tagged::ForEachField(text, [this](int tag, const CString& value) {
        if (tag == 21 || tag == 22)
            (tag == 21 ? StartTime : EndTime) = ReadTime(value);
        else if (int* i = FindField(*this, Ints, tag))
            *i = qel::tagged::ReadInt(value);
        else if (int* flag = FindField(*this, Flags, tag))
            *flag = qel::tagged::ReadInt(value) != 0 ? 1 : 0;
        else if (double* d = FindField(*this, Doubles, tag))
            *d = qel::tagged::ReadDouble(value);
        else if (CString* t = FindField(*this, Texts, tag))
            *t = value;
    });
}
