#include "FrontEnd/Manager/core/cache/StagedOrder.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"

#include <charconv>

namespace {

using S = CStagedOrder;
template <class T> using Field = qel::tagged::Field<S, T>;
using qel::tagged::FindField;

constexpr Field<int> Ints[] = {{1, &S::Selected}, {2, &S::Qty}, {24, &S::PriceKind}, {27, &S::StopType}};
constexpr Field<double> Doubles[] = {{25, &S::PriceOffset}, {26, &S::StopLmtPrice}};
constexpr Field<CString> Texts[] = {{13, &S::PriceText}, {14, &S::Acct}, {17, &S::Sym}, {18, &S::Dest}, {28, &S::Tif}};

// "%.10lg", whatever the process's locale.
CString TenDigits(double value)
{
    char buffer[40] = {};
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::general, 10);
    if (error != std::errc())
        return CString(L"0");
    *end = 0;
    return CString(CStringA(buffer));
}

} // namespace

void CStagedOrder::Reset()
{
    for (const auto& f : Ints)
        this->*f.member = 0;
    for (const auto& f : Doubles)
        this->*f.member = 0;
    for (const auto& f : Texts)
        (this->*f.member).Empty();
    Tif = L"DAY";
}

void CStagedOrder::ToText(CString& out) const
{
    out.Empty();
    // In tag order, as the record has always been written.
    qel::tagged::AppendInt(out, 1, Selected);
    qel::tagged::AppendInt(out, 2, Qty);
    qel::tagged::AppendText(out, 13, PriceText);
    qel::tagged::AppendText(out, 14, Acct);
    qel::tagged::AppendText(out, 17, Sym);
    qel::tagged::AppendText(out, 18, Dest);
    qel::tagged::AppendInt(out, 24, PriceKind);
    out.AppendFormat(L"25=%s~", TenDigits(PriceOffset).GetString());
    out.AppendFormat(L"26=%s~", TenDigits(StopLmtPrice).GetString());
    qel::tagged::AppendInt(out, 27, StopType);
    qel::tagged::AppendText(out, 28, Tif);
}

bool CStagedOrder::FromText(const wchar_t* text)
{
    return qel::tagged::ForEachField(text, [this](int tag, const CString& value) {
        if (int* i = FindField(*this, Ints, tag))
            *i = qel::tagged::ReadInt(value);
        else if (double* d = FindField(*this, Doubles, tag))
            *d = qel::tagged::ReadDouble(value);
        else if (CString* t = FindField(*this, Texts, tag))
            *t = value;
    });
}
