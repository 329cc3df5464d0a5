/*
 * Turns the algo fields of an order into tagged text and back, driven by tables that tie a tag to
 * a member. Encode walks the tables in a fixed order, so equal fields give equal text, and splits
 * a long result over two strings. Decode looks up an incoming tag in the same tables and writes
 * its value into the member found there. A new field therefore needs one entry that serves both
 * directions, and its tag must stand in one table alone, since the lookup ends at the first table
 * that knows it.
 */
#include "FrontEnd/Manager/core/cache/OrderFix.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

#include <charconv>

namespace {

using F = COrderFix;
template <class T> using Field = qel::tagged::Field<F, T>;
using qel::tagged::FindField;

// The decimals are the least number written, not a limit: AppendDouble writes more when the value
// needs them.
struct DoubleField {
    int tag;
    double COrderFix::*member;
    int decimals;
};

// In the order they are written.
constexpr Field<int> Ints[] = {
    {6019, &F::MinQtyFirst},  {9310, &F::OpenQty},         {9311, &F::CloseQty},     {9313, &F::CleanupQty},
    {9144, &F::PostQty},      {9116, &F::RefillQty},       {9117, &F::BlockLimit},   {9018, &F::FinishQty},
    {9250, &F::DarkQty},      {9262, &F::AuctionOpenQty},  {9128, &F::CloseSizePct}, {9091, &F::MinTargetQty},
    {9171, &F::ParticipationLevel}, {9130, &F::MinFillQty}, {9132, &F::MinFirstFillQty},
};

constexpr DoubleField Doubles[] = {
    {6035, &F::ItgWouldPct, 0},    {11003, &F::CantorWouldPct, 0}, {6040, &F::MaxBuyImbPct, 2},
    {6039, &F::MaxSellImbPct, 2},  {9146, &F::ReferencePrice, 4},  {9251, &F::DarkPrice, 4},
    {9019, &F::FinishPrice, 4},    {9028, &F::SlowPrice, 4},       {9027, &F::SlowPct, 4},
};

// Kept apart from Doubles because 0 is a real offset here: HasIalOffset, not the value, decides
// whether it is written.
constexpr DoubleField IalOffsetField = {6028, &F::IalOffset, 2};

constexpr Field<CStringA> Texts[] = {
    {6033, &F::WouldValueUnit},  {6022, &F::IalIndex},        {6027, &F::IalStart},       {6029, &F::IalOffsetUnit},
    {6021, &F::MustFinishBy},    {6137, &F::ResidualsRisk},   {6037, &F::CashConstraints}, {9312, &F::CleanupType},
    {9145, &F::Tracking},        {9090, &F::FeeSensitivity},  {9134, &F::MustComplete},   {9253, &F::PriceQtyType},
    {9252, &F::PriceQtyUnit},    {9158, &F::SweepStyle},      {9259, &F::ExecutionStyle}, {9126, &F::CloseAggression},
    {9127, &F::CloseSizeOption}, {9105, &F::PreOpenAction},   {9150, &F::Aggression},     {9191, &F::DarkPeg},
    {9152, &F::ExtOrderType},    {9153, &F::PrimaryExch},     {9154, &F::PostingExch},
};

// Written always, as a decimal 0 or 1.
constexpr Field<int> NumberFlags[] = {{9032, &F::Rule10b18}, {9255, &F::IncludeAllVol}};
// Written always, as "Y" or "N"; only an exact "Y" reads back as set.
constexpr Field<int> LetterFlags[] = {{9192, &F::BlockReact}, {9193, &F::AlphaSeek}, {9151, &F::HiddenFlag}};

// The field's decimals, or as many more as the value needs to read back as
// itself: 0.2 in a field of no decimals must not leave as "0", which reads
// as not set.
void AppendDouble(CStringA& out, int tag, double value, int decimals)
{
    // Large enough for a double in fixed notation: the largest has 309 digits before the point,
    // the smallest takes fewer than 330 characters.
    char buffer[400];
    FormatDouble(buffer, value, decimals, 'f');
    // Without a precision, to_chars gives the shortest digits that read back as the same value.
    // With 2 decimals, 12.5 stays "12.50", but 12.345 fails this comparison and leaves as
    // "12.345".
    if (ParseDouble(buffer) != value) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed);
        *result.ptr = 0;
    }
    out.AppendFormat("%d=%s|", tag, buffer);
}

} // namespace

void COrderFix::Encode(CStringA& first, CStringA& second) const
{
    CStringA text;
    // Zeros and empty texts are left out, so decoding over a used record keeps its old values
    // there; call Reset first when the text must stand for the whole record.
    for (const auto& f : Ints)
        if (this->*f.member != 0)
            text.AppendFormat("%d=%d|", f.tag, this->*f.member);
    for (const DoubleField& f : Doubles)
        if (this->*f.member != 0)
            AppendDouble(text, f.tag, this->*f.member, f.decimals);
    if (HasIalOffset)
        AppendDouble(text, IalOffsetField.tag, IalOffset, IalOffsetField.decimals);
    for (const auto& f : Texts)
        if (!(this->*f.member).IsEmpty())
            text.AppendFormat("%d=%s|", f.tag, (this->*f.member).GetString());
    for (const auto& f : NumberFlags)
        text.AppendFormat("%d=%d|", f.tag, this->*f.member);
    for (const auto& f : LetterFlags)
        text.AppendFormat("%d=%s|", f.tag, this->*f.member != 0 ? "Y" : "N");

    // The split may fall inside a field: only the joined text is meaningful.
    if (text.GetLength() <= FirstPartLength) {
        first = text;
        return;
    }
    // A text of 260 characters leaves 250 in first and 10 in second.
    first = text.Left(FirstPartLength);
    second = text.Mid(FirstPartLength);
}

bool COrderFix::Decode(const char* text)
{
    // No text means no fields: the members keep their values and the read counts as good.
    if (!text)
        return true;
    CString fields = qel::AnsiToWide(text);
    fields.Replace(L'|', L'~');
    return qel::tagged::ForEachField(fields.GetString(), [this](int tag, const CString& value) {
        // Flags are brought to 0 or 1 whatever arrives: a number flag of 5 reads as 1, and a
        // letter flag of "y" as 0.
        if (int* i = FindField(*this, Ints, tag))
            *i = qel::tagged::ReadInt(value);
        else if (int* flag = FindField(*this, NumberFlags, tag))
            *flag = qel::tagged::ReadInt(value) != 0 ? 1 : 0;
        else if (int* letter = FindField(*this, LetterFlags, tag))
            *letter = value == L"Y" ? 1 : 0;
        else if (CStringA* t = FindField(*this, Texts, tag))
            *t = qel::WideToAnsi(value.GetString());
        else if (tag == IalOffsetField.tag)
            IalOffset = qel::tagged::ReadDouble(value); // HasIalOffset stays as it was
        else
            for (const DoubleField& f : Doubles)
                if (f.tag == tag)
                    this->*f.member = qel::tagged::ReadDouble(value);
    });
}
