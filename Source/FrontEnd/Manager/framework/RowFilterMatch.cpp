// The row tests of the five row filters: which text and number each
// column of a row gives its condition.
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "FrontEnd/Manager/framework/controls/GuiCodes.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"

#include <cmath>

namespace {

// A mode outside 0 to 3 gives an empty text, so such a row is still tested, as a blank, rather
// than left out of the condition.
CString EnforcementText(int mode)
{
    switch (mode) {
    case 0: return LoadResString(IDS_FILTER_PASSIVE);
    case 1: return LoadResString(IDS_FILTER_CONFIRM);
    case 2: return LoadResString(IDS_FILTER_STRICT);
    case 3: return LoadResString(IDS_FILTER_SPLIT);
    default: return CString();
    }
}

// False gives a blank, not a word for "no", so a condition on a flag column compares with either
// the IDS_FILTER_Y text or nothing.
CString YesWhen(bool flag) { return flag ? LoadResString(IDS_FILTER_Y) : CString(); }

// A list or text column gives a text, a number column a number.
void TextOrNumber(int kind, FilterValue& value, const auto& text, const auto& number)
{
    // Only one of the two callables runs, so the row is never asked for the form its column lacks.
    // Every kind except KindNumber, dates and times included, goes the text way; the member left
    // unfilled keeps its default, 0 or empty.
    if (kind == CFilterItem::KindNumber)
        value.Number = number();
    else
        value.SetOwnedText(text());
}

// Tested against the account row's FlagWord(): the bit decides whether the action text of key 35
// counts for the filter. The next constant does the same for key 37.
constexpr DWORD kMaxLossActionFlag = 0x40000;
constexpr DWORD kMinBalanceActionFlag = 0x800000;
constexpr DWORD kLocateExemptFlag = 0x10; // of the order's second flag word

} // namespace

// The lambda's return value does not say whether the row matches. True hands the filled value to
// the condition; false skips that condition, which then cannot reject the row. Only columns that
// need translating have a case here, the rest follow the column table.
bool CAlFilter::MatchRow(const CAlFilterRow& row) const
{
    return MatchEach([&](int key, const CFilterItem&, FilterValue& value) {
        switch (key) {
        case 4: value.SetOwnedText(QelGuiAcctTypeCodeToString(row.TypeCode())); return true;
        case 5: value.SetOwnedText(QelGuiAcctClassCodeToString(row.ClassCode())); return true;
        case 6: value.SetOwnedText(QelGuiOriginCodeToString(row.OriginCode())); return true;
        case 7:
        case 19: value.SetOwnedText(EnforcementText(row.Enforcement(key))); return true;
        case 8:
        case 9:
        case 10:
        case 11: // the commission figures do not apply to accounts with a schedule
            // Skipping means passing: with a schedule set, a condition on key 8 cannot hide the
            // account, whatever number it asks for. Other conditions still can.
            if (!row.CommSched().IsEmpty())
                return false;
            value.Number = row.Number(key);
            return true;
        case 12:
            // Same exemption as for keys 8 to 11, in a case of its own because this column gives a
            // text and not a number.
            if (!row.CommSched().IsEmpty())
                return false;
            value.SetOwnedText(YesWhen(row.Flag(key)));
            return true;
        case 13:
        case 16: value.SetOwnedText(YesWhen(row.Flag(key))); return true;
        // Unlike a return of false, this still runs the condition, against the empty text that a
        // new FilterValue points to.
        case 20: return true; // SSS: an empty text
        case 30: {
            CString text = row.InstrumentText();
            // The replacement happens before the test, so a condition on this column never meets
            // the plain IDS_FILTER_EQUITY text. All other instrument texts pass through unchanged.
            if (text == LoadResString(IDS_FILTER_EQUITY))
                text = LoadResString(IDS_FILTER_EQUITY_OPTIONS);
            value.SetOwnedText(text);
            return true;
        }
        case 35:
        case 37: {
            // Each key looks at its own bit. With a flag word of 0x40000, key 35 is tested with
            // its action text and key 37 with a blank.
            const DWORD flag = key == 35 ? kMaxLossActionFlag : kMinBalanceActionFlag;
            value.SetOwnedText((row.FlagWord() & flag) ? row.ActionText(key) : CString());
            return true;
        }
        default:
            // The kind in AlTraits picks the accessor: key 14 is listed there as a number and
            // reads row.Number(14), key 17 is not and reads row.Text(17). Changing a kind in the
            // table therefore changes which accessor the row must answer.
            TextOrNumber(KindOfColumn(key), value, [&] { return row.Text(key); }, [&] { return row.Number(key); });
            return true;
        }
    });
}

bool CWvFilter::MatchRow(CWvFilterRow& row) const
{
    const bool result = MatchEach([&](int key, const CFilterItem&, FilterValue& value) {
        TextOrNumber(KindOfColumn(key), value, [&] { return row.Text(key); }, [&] { return row.Number(key); });
        return true;
    });
    // The result is both stored in the row and returned, which is why the row is not const here.
    // With no conditions set, MatchEach gives true and the row is shown.
    row.SetVisible(result);
    return result;
}

bool CGlobalPsFilter::MatchRow(CGlobalPsFilterRow& row) const
{
    // A row without a position is rejected even when no condition is set. An exempt row that has
    // one skips the conditions and stays true.
    bool result = row.HasPosition();
    if (result && !row.IsExempt()) {
        // Without details the columns that depend on them are still tested, with a blank or 0. A
        // strike condition then compares with 0 instead of being skipped.
        const bool details = row.HasDetails();
        result = MatchEach([&](int key, const CFilterItem&, FilterValue& value) {
            switch (key) {
            // SetText keeps only a pointer, so the string must outlive the call to Matches. A text
            // returned by value has to go through SetOwnedText, or the pointer would dangle.
            case 1: value.SetText(row.Account()); return true;
            case 2: value.SetOwnedText(row.Alias()); return true;
            case 3: value.SetOwnedText(row.InstrumentText()); return true;
            // The column has a list kind in GlobalPsTraits, but a condition on it never hides a
            // row.
            case 4: return false; // Inst Code takes no part
            case 5: if (details) value.SetText(row.Description()); return true;
            case 6:
                value.SetText(row.Symbol());
                value.WithCase = true;
                return true;
            case 7: value.Number = row.Quantity(); return true;
            case 8: value.SetText(row.Currency()); return true;
            case 9: value.Number = details ? row.Last() : 0; return true;
            case 10: value.Number = row.BaseValue(); return true;
            case 11: value.Number = row.LocalValue(); return true;
            case 12: value.Number = row.DailyPnlBase(); return true;
            case 13: value.Number = row.LocalDailyPnl(); return true;
            case 14: value.Number = details ? row.Strike() : 0; return true;
            case 15: if (details) value.SetOwnedText(row.Expiration()); return true;
            case 16: value.Number = details ? row.DaysToMaturity() : 0; return true;
            case 17:
                // The text is built only from a non-zero PutCall; otherwise the column is tested
                // as blank.
                if (details && row.PutCall())
                    value.SetOwnedText(CString(row.PutCall()));
                return true;
            case 18:
                if (details) {
                    value.SetText(row.Underlying());
                    value.WithCase = true;
                }
                return true;
            default: return false;
            }
        });
    }
    // Reached on every path, so rows rejected before the conditions ran are marked hidden too.
    row.SetVisible(result);
    return result;
}

bool CImbMonFilter::MatchRow(const CImbMonFilterRow& row) const
{
    return MatchEach([&](int key, const CFilterItem&, FilterValue& value) {
        switch (key) {
        case 0: value.SetText(row.Time()); return true;
        case 1: value.SetText(row.Symbol()); return true;
        case 2: value.SetText(row.Exchange()); return true;
        // Both imbalance columns are compared by size: -5000 is tested as 5000, so one condition
        // covers either side and never sees a negative number.
        case 3: value.Number = std::fabs(row.CurrentImbalance()); return true;
        case 4: value.Number = std::fabs(row.RegulatoryImbalance()); return true;
        case 5: value.Number = row.ClearingPrice(); return true;
        case 6: value.Number = row.ReferencePrice(); return true;
        case 7: value.Number = row.PairedQty(); return true;
        case 8: value.Number = row.NearPrice(); return true;
        case 9: value.Number = row.FarPrice(); return true;
        case 10: value.Number = row.Volume(); return true;
        case 11: value.Number = row.VolumePercent(); return true;
        default: return false;
        }
    });
}

bool CLmFilter::MatchRow(CLmFilterRow& row) const
{
    bool result = row.HasOrder();
    if (result && !(row.OrderFlags2() & kLocateExemptFlag)) {
        // This test also uses the condition, because its text decides what key 2 compares. For
        // "IBM@" the search from index 1 finds the sign at 3, so an equity row in IBM and a row
        // with underlying IBM both give "IBM@". A sign at index 0 alone does not count, and the
        // plain symbol is used.
        result = MatchEach([&](int key, const CFilterItem& condition, FilterValue& value) {
            switch (key) {
            case 0: value.SetOwnedText(row.TimeText().Mid(8)); return true; // without the date
            case 1: value.SetOwnedText(row.StatusText()); return true;
            case 2:
                // "IBM@" asks for the equity orders in IBM and the orders on
                // instruments whose underlying is IBM.
                if (condition.Text.Find(L'@', 1) > 0)
                    value.SetOwnedText((row.InstrumentLetter() == L'E' ? row.Symbol() : row.Underlying()) + L"@");
                else
                    value.SetText(row.Symbol());
                // Applies to both forms above, the plain symbol and the one with the added sign.
                value.WithCase = true;
                return true;
            case 3: value.Number = row.RequestQty(); return true;
            case 4: value.Number = row.OfferQty(); return true;
            case 5: value.Number = row.OfferPrice(); return true;
            case 6: value.Number = row.TotalQty(); return true;
            case 7: value.Number = row.AvgPrice(); return true;
            case 8: value.SetText(row.Account()); return true;
            case 9: value.SetText(row.Destination()); return true;
            case 10: value.SetText(row.User()); return true;
            default: return false;
            }
        });
    }
    row.SetVisible(result);
    return result;
}

bool COrFilter::MatchRow(COrFilterRow& row) const
{
    bool result = row.HasItem();
    if (result) {
        result = MatchEach([&](int key, const CFilterItem&, FilterValue& value) {
            switch (key) {
            case 0:
                value.SetText(row.Underlying());
                value.WithCase = true;
                return true;
            case 1: value.SetText(row.Account()); return true;
            // Keys 2 to 12 arrive here, all numbers in OrTraits; MatchEach has already dropped
            // keys outside the range.
            default: value.Number = row.Number(key); return true;
            }
        });
    }
    row.SetVisible(result);
    return result;
}

bool CGrFilter::MatchRow(CGrFilterRow& row) const
{
    bool result = row.HasGroup();
    if (result) {
        result = MatchEach([&](int key, const CFilterItem&, FilterValue& value) {
            // Key 0 is the only list column in GrTraits. Any further text column would need its
            // own branch, as the other one fills only Number.
            if (key == 0)
                value.SetOwnedText(row.Name());
            else
                value.Number = row.Number(key);
            return true;
        });
    }
    row.SetVisible(result);
    return result;
}
