/*
 * Turns risk records into cell texts for the list and into lines of numbered fields for the
 * defaults files, and reads those lines back. Saving passes each record through CRiskRow::Text,
 * and loading passes each line through CRiskRow::Parse into a freshly cleared row. Cell texts are
 * for display only and take no part in the files, where a limit below 0 is kept as its number and
 * not as the "None" text.
 */
#include "FrontEnd/Manager/admin/accounts/AlLimitRows.h"

#include "FrontEnd/Manager/framework/controls/FieldParse.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Core/File.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace qel::acctsheet {

CString NoLimitText() { return LoadResString(2681); }
const TCHAR* const EquityRiskFile = _T(".\\$QelEquityRisk.dat");
const TCHAR* const FuturesRiskFile = _T(".\\$QelFutRisk.dat");

CString LimitCountText(int value)
{
    // Only values below 0 mean no limit: -1 shows the "None" text, while 0 shows "0".
    if (value < 0)
        return NoLimitText();
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

CString LimitMoneyText(double value) { return value < 0 ? NoLimitText() : FormatCurrency(value, false, true); }

CString LimitMultiplierText(double value)
{
    if (value < 0)
        return NoLimitText();
    CString text;
    text.Format(_T("%.2lf"), value);
    return text;
}

std::array<CString, 9> SymbolCells(const CRiskItem& item)
{
    // The order of the cells is the order of the list's columns. The margin adjustment is tested
    // here because 0 also counts as none for it, which LimitCountText alone would show as "0".
    return {CString(item.Product),
            LimitCountText(item.PosLmt),
            LimitMoneyText(item.PositionCostLmt),
            LimitCountText(item.QtyLmt),
            LimitMoneyText(item.DollarLmt),
            LimitCountText(item.OpenOrderLmt),
            LimitMultiplierText(item.DayMulti),
            LimitMultiplierText(item.NightMulti),
            item.MarginAdj <= 0 ? NoLimitText() : LimitCountText(item.MarginAdj)};
}

// ------------------------------------------------------------------ record
namespace {
// These numbers are stored in the files, counting up from 1 to 12. A new field belongs at the end,
// since inserting one earlier would make existing files load into the wrong members.
enum Field { FDest = 1, FProduct, FType, FMargin, FMarginAdj, FQtyLmt, FPosLmt, FDollarLmt, FDayMulti, FNightMulti,
             FPositionCostLmt, FOpenOrderLmt };

// "%.10lg" in the C form: to_chars never reads the thread's locale.
CString DecimalText(double value)
{
    // The addition disappears when rounding to ten significant digits: -1 becomes
    // -0.999999999999999 and is written as "-1". Zero is left out, or it would be written as
    // "1e-15".
    if (value != 0)
        value += 1e-15;
    char buffer[64];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
    return CString(CStringA(buffer, static_cast<int>(r.ptr - buffer)));
}

template <class T> T NumberOf(const CString& text)
{
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped first. Text
    // that holds no number, or one out of range, leaves value at 0; anything after the number is
    // ignored, so "12 x" gives 12.
    const CStringA narrow(text);
    const char* first = narrow.GetString();
    const char* last = first + narrow.GetLength();
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    if (first < last && *first == '+')
        ++first;
    T value{};
    std::from_chars(first, last, value);
    return value;
}

void Append(CString& text, int field, const CString& value)
{
    CString piece;
    piece.Format(_T("%d=%s~"), field, value.GetString());
    text += piece;
}
} // namespace

void CRiskRow::Clear()
{
    Item.Acct.Empty();
    Item.Dest.Empty();
    Item.Product.Empty();
    Item.Type = 0;
    Item.Margin = Item.DollarLmt = Item.DayMulti = Item.NightMulti = Item.PositionCostLmt = 0;
    Item.MarginAdj = Item.QtyLmt = Item.PosLmt = Item.OpenOrderLmt = 0;
}

CString CRiskRow::Text() const
{
    CString text;
    if (!Item.Dest.IsEmpty())
        Append(text, FDest, CString(Item.Dest));
    if (!Item.Product.IsEmpty())
        Append(text, FProduct, CString(Item.Product));
    // Going through unsigned char keeps a type above 127 from being sign-extended into a different
    // wide character.
    if (Item.Type != 0)
        Append(text, FType, CString(static_cast<TCHAR>(static_cast<unsigned char>(Item.Type))));
    const std::pair<Field, double> decimals[] = {{FMargin, Item.Margin},         {FDollarLmt, Item.DollarLmt},
                                                 {FDayMulti, Item.DayMulti},     {FNightMulti, Item.NightMulti},
                                                 {FPositionCostLmt, Item.PositionCostLmt}};
    // Numbers are written even when 0. A cleared record with Product "ABC" and PosLmt 5 gives
    // "2=ABC~4=0~8=0~9=0~10=0~11=0~5=0~6=0~7=5~12=0~".
    for (const auto& [field, value] : decimals)
        Append(text, field, DecimalText(value));
    const std::pair<Field, int> counts[] = {
        {FMarginAdj, Item.MarginAdj}, {FQtyLmt, Item.QtyLmt}, {FPosLmt, Item.PosLmt}, {FOpenOrderLmt, Item.OpenOrderLmt}};
    for (const auto& [field, value] : counts) {
        CString number;
        number.Format(_T("%d"), value);
        Append(text, field, number);
    }
    return text;
}

void CRiskRow::Parse(const CString& text)
{
    const wchar_t* at = text.GetString();
    for (;;) {
        int tag = 0;
        CString value;
        const int used = QelGuiFieldParse(at, tag, value);
        // A result of 0 or less ends the loop; without this test, at would stop advancing and the
        // loop would never finish.
        if (used <= 0)
            return;
        at += used;
        // Fields are matched by number, so their order in the line does not matter, and a repeated
        // field keeps its last value.
        switch (tag) {
        case FDest: Item.Dest = CStringA(value); break;
        case FProduct: Item.Product = CStringA(value); break;
        case FType: Item.Type = value.IsEmpty() ? 0 : static_cast<char>(value[0]); break;
        case FMargin: Item.Margin = NumberOf<double>(value); break;
        case FDollarLmt: Item.DollarLmt = NumberOf<double>(value); break;
        case FDayMulti: Item.DayMulti = NumberOf<double>(value); break;
        case FNightMulti: Item.NightMulti = NumberOf<double>(value); break;
        case FPositionCostLmt: Item.PositionCostLmt = NumberOf<double>(value); break;
        case FMarginAdj: Item.MarginAdj = NumberOf<int>(value); break;
        case FQtyLmt: Item.QtyLmt = NumberOf<int>(value); break;
        case FPosLmt: Item.PosLmt = NumberOf<int>(value); break;
        case FOpenOrderLmt: Item.OpenOrderLmt = NumberOf<int>(value); break;
        default: break;
        }
    }
}

// ------------------------------------------------------------------- files
bool SaveRiskDefaults(const CString& path, const std::vector<const CRiskItem*>& items)
{
    std::vector<CString> lines;
    lines.reserve(items.size());
    for (const CRiskItem* item : items) {
        CRiskRow row;
        row.Clear();
        // The whole record is copied, so the caller's item stays unchanged when the account is
        // emptied in the copy.
        row.Item = *item;
        row.Item.Acct.Empty();
        lines.push_back(row.Text());
    }
    return WriteUnicodeTextLines(path, lines) != FALSE;
}

std::vector<CRiskItem> LoadRiskDefaults(const CString& path)
{
    std::vector<CRiskItem> items;
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(path, lines, MaxRiskLineLength))
        return items;
    for (const CString& line : lines) {
        // A new, cleared row for each line keeps values from carrying over. A field the line lacks
        // stays 0, which for a count limit shows as "0" and not as "None".
        CRiskRow row;
        row.Clear();
        row.Parse(line);
        items.push_back(row.Item);
    }
    return items;
}

} // namespace qel::acctsheet
