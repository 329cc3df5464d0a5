/*
 * Converts one spread leg record to and from delimited text in two layouts, one for the spread
 * list and one for files. Each layout is an array of field kinds, and the shared Write and Read
 * walk that array, so both directions agree on positions. Separators, "~" and backslashes inside
 * values are escaped with a backslash. Reading stores what it finds, then Finish fills in
 * defaults, and the result tells whether the field count was exact.
 */
#include "FrontEnd/Manager/market/optionchain/LegInfo.h"

#include "FrontEnd/Manager/core/app/Global.h"

#include <cwchar>

namespace {

constexpr TCHAR Escape = _T('\\');
constexpr TCHAR RecordEnd = _T('~');

// Field kinds of the two forms, position by position.
enum class Field {
    SpreadNumber, SpreadSide, Qty, Strategy, Name, Underlying, Account, Destination, Tif, Price,
    PriceType, StopLimitPrice, Display, LegSide, OpenClose, Ratio, LegSymbol, EquityState
};

// The position here is the position in the text, so reordering entries makes stored records read
// into the wrong members. The spread's number and side are not part of this layout.
constexpr Field SpreadListOrder[CLegInfo::SpreadListFields] = {
    Field::Strategy, Field::Name, Field::Underlying, Field::Qty, Field::Account, Field::Destination,
    Field::Tif, Field::Price, Field::PriceType, Field::StopLimitPrice, Field::LegSide, Field::OpenClose,
    Field::Ratio, Field::LegSymbol, Field::EquityState, Field::Display};

// Quantity, strategy and display come last; FromFileText and Finish supply values when a shorter
// text leaves them unset.
constexpr Field FileOrder[CLegInfo::FileFields] = {
    Field::SpreadNumber, Field::Name, Field::SpreadSide, Field::Underlying, Field::Account,
    Field::Destination, Field::Tif, Field::Price, Field::PriceType, Field::StopLimitPrice, Field::LegSide,
    Field::OpenClose, Field::Ratio, Field::LegSymbol, Field::EquityState, Field::Qty, Field::Strategy,
    Field::Display};

CString IntText(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

CString CharText(TCHAR c)
{
    // A zero character stands for no value and is written as an empty field, which StoreField
    // turns back into zero.
    return c == 0 ? CString() : CString(c);
}

// The usual leading-integer conversion: a text that does not start with a
// number reads as 0.
int LeadingInt(const CString& text)
{
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

// Must stay the counterpart of StoreField: a new field kind needs a case in both, as well as a
// place in the layouts.
CString FieldText(const CLegInfo& r, Field f)
{
    switch (f) {
    case Field::SpreadNumber: return IntText(r.SpreadNumber);
    case Field::SpreadSide: return CharText(r.SpreadSide);
    case Field::Qty: return IntText(r.Qty);
    case Field::Strategy: return IntText(r.Strategy);
    case Field::Name: return r.Name;
    case Field::Underlying: return r.Underlying;
    case Field::Account: return r.Account;
    case Field::Destination: return r.Destination;
    case Field::Tif: return r.Tif;
    case Field::Price: return r.Price;
    case Field::PriceType: return r.PriceType;
    case Field::StopLimitPrice: return r.StopLimitPrice;
    case Field::Display: return r.Display;
    case Field::LegSide: return CharText(r.LegSide);
    case Field::OpenClose: return CharText(r.OpenClose);
    case Field::Ratio: return IntText(r.Ratio);
    case Field::LegSymbol: return r.LegSymbol;
    case Field::EquityState: return IntText(r.EquityState);
    }
    return CString();
}

void StoreField(CLegInfo& r, Field f, const CString& text)
{
    // One-character members keep only the first character of their field.
    const TCHAR first = text.IsEmpty() ? 0 : text[0];
    switch (f) {
    case Field::SpreadNumber: r.SpreadNumber = LeadingInt(text); break;
    case Field::SpreadSide: r.SpreadSide = first; break;
    case Field::Qty: r.Qty = LeadingInt(text); break;
    case Field::Strategy: r.Strategy = LeadingInt(text); break;
    case Field::Name: r.Name = text; break;
    case Field::Underlying: r.Underlying = text; break;
    case Field::Account: r.Account = text; break;
    case Field::Destination: r.Destination = text; break;
    case Field::Tif: r.Tif = text; break;
    case Field::Price: r.Price = text; break;
    case Field::PriceType: r.PriceType = text; break;
    case Field::StopLimitPrice: r.StopLimitPrice = text; break;
    case Field::Display: r.Display = text; break;
    case Field::LegSide: r.LegSide = first; break;
    case Field::OpenClose: r.OpenClose = first; break;
    case Field::Ratio: r.Ratio = LeadingInt(text); break;
    case Field::LegSymbol: r.LegSymbol = text; break;
    case Field::EquityState: r.EquityState = LeadingInt(text); break;
    }
}

void AppendEscaped(CString& out, const CString& text, TCHAR separator)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const TCHAR c = text[i];
        // With a comma as separator, the value "A,B" is written as "A\,B" and so stays one field.
        if (c == separator || c == RecordEnd || c == Escape)
            out.AppendChar(Escape);
        out.AppendChar(c);
    }
}

template <std::size_t N> CString Write(const CLegInfo& r, const Field (&order)[N])
{
    const TCHAR separator = CLegInfo::Separator();
    CString out;
    for (Field f : order) {
        AppendEscaped(out, FieldText(r, f), separator);
        // The last field gets a separator too, so an empty last field is still counted when read.
        out.AppendChar(separator);
    }
    return out;
}

// The fields of a record: the parts before each unescaped separator, with
// the escapes undone; a text not ending with a separator gets one.
std::vector<CString> SplitFields(const CString& text, TCHAR separator)
{
    std::vector<CString> fields;
    CString current;
    // True while characters have been read since the last separator. "a,b" and "a,b," both give
    // two fields, "a,," gives "a" and an empty one, and an empty text gives none.
    bool open = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        TCHAR c = text[i];
        open = true;
        // The escaped character is taken as it is, even a separator. A backslash at the very end
        // has nothing to escape and is kept.
        if (c == Escape && i + 1 < text.GetLength()) {
            current.AppendChar(text[++i]);
            continue;
        }
        if (c == separator) {
            fields.push_back(current);
            current.Empty();
            open = false;
            continue;
        }
        current.AppendChar(c);
    }
    if (open)
        fields.push_back(current);
    return fields;
}

template <std::size_t N> int Read(CLegInfo& r, const CString& text, const Field (&order)[N])
{
    const std::vector<CString> fields = SplitFields(text, CLegInfo::Separator());
    // Missing fields leave their members unchanged, and extra ones are dropped but still counted,
    // so the caller sees a wrong count.
    for (std::size_t i = 0; i < fields.size() && i < N; ++i)
        StoreField(r, order[i], fields[i]);
    // Write ends its last field with a separator, so the "~" after it splits off as one part more
    // than the layout has.
    int count = static_cast<int>(fields.size());
    // The "~" that ends a spread-list record is no field.
    if (count == static_cast<int>(N) + 1 && fields.back() == CString(RecordEnd))
        --count;
    return count;
}

} // namespace

CLegInfo::CLegInfo()
{
    Reset();
}

void CLegInfo::Reset()
{
    SpreadNumber = Qty = Strategy = Ratio = EquityState = 0;
    SpreadSide = LegSide = OpenClose = 0;
    for (CString* text : {&Name, &Underlying, &Account, &Destination, &Tif, &Price, &PriceType,
                          &StopLimitPrice, &Display, &LegSymbol})
        text->Empty();
}

TCHAR CLegInfo::Separator()
{
    // DelimiterSetting, when set, takes precedence over the global settings. The separator is
    // looked up at each read or write, so a text must be read under the same setting it was
    // written with.
    const CString* setting = DelimiterSetting;
    if (setting == nullptr)
        if (const CGlobal* global = CGlobal::Instance())
            setting = &global->Settings.Delimiter;
    if (setting == nullptr || setting->IsEmpty())
        return _T(',');
    // The record end and the escape cannot separate fields too.
    const TCHAR first = (*setting)[0];
    // Only the first character of the setting counts: ";|" separates with ";", while "~" falls
    // back to the comma.
    return first == RecordEnd || first == Escape ? _T(',') : first;
}

CString CLegInfo::ToSpreadListText() const
{
    return Write(*this, SpreadListOrder) + CString(RecordEnd);
}

CString CLegInfo::ToFileText() const
{
    return Write(*this, FileOrder);
}

bool CLegInfo::FromSpreadListText(const CString& text)
{
    // The record is not reset first, and fields are stored even when the result is false. Call
    // Reset before reusing an object if old values must not remain.
    const int count = Read(*this, text, SpreadListOrder);
    Finish();
    return count == SpreadListFields;
}

bool CLegInfo::FromFileText(const CString& text)
{
    const int count = Read(*this, text, FileOrder);
    // For a text that stops before the quantity, read into a fresh record with side 'B', the
    // quantity becomes 1 and the strategy CustomBuy; the result is still false because fields are
    // missing.
    if (Qty < 1)
        Qty = 1;
    if (Strategy < 1)
        Strategy = (SpreadSide == 'B' || SpreadSide == 'C' || SpreadSide == 'M') ? CustomBuy : CustomSell;
    Finish();
    return count == FileFields;
}

void CLegInfo::Finish()
{
    // With state 0, "XYZ" becomes "XYZ.O". A symbol that already contains ".O" is left alone, so a
    // second pass adds nothing.
    if (EquityState == 0 && !LegSymbol.IsEmpty() && LegSymbol.Find(_T(".O")) < 0)
        LegSymbol += _T(".O");
    if (Display.IsEmpty())
        Display = _T("Ordr qty");
}

std::vector<CString> CLegInfo::SplitSpreadList(const CString& value)
{
    std::vector<CString> records;
    CString current;
    for (int i = 0; i < value.GetLength(); ++i) {
        const TCHAR c = value[i];
        // Escapes are kept here because SplitFields undoes them later; undoing them twice would
        // break values. "a\~b~c~" gives the records "a\~b" and "c".
        if (c == Escape && i + 1 < value.GetLength()) {
            current.AppendChar(c);
            current.AppendChar(value[++i]);
            continue;
        }
        if (c == RecordEnd) {
            // Two record ends in a row produce no empty record.
            if (!current.IsEmpty())
                records.push_back(current);
            current.Empty();
            continue;
        }
        current.AppendChar(c);
    }
    // A last record without its "~" is kept as well.
    if (!current.IsEmpty())
        records.push_back(current);
    return records;
}
