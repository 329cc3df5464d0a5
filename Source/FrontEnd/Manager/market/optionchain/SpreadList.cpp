/*
 * Converts saved spreads to and from two text forms through CLegInfo records. The setting form
 * writes a spread record followed by one record per leg, so the order of records alone ties legs
 * to their spread. The file form writes one line per leg, repeats the spread's fields on it and
 * groups lines by spread number. Both parsers append to a CSpreadListLoad, pass legs through the
 * same leg limits, and report what was dropped in its flags and counters instead of failing.
 */
#include "FrontEnd/Manager/market/optionchain/SpreadList.h"

#include "FrontEnd/Manager/market/optionchain/LegInfo.h"
#include "Platform/Core/File.h"

const TCHAR* const SpreadListTooManyText =
    _T("Unable to load entire spread list.  Number of spreads in list exceeds maximum allowable.");
const TCHAR* const SpreadListTrimmedText =
    _T("One or more spreads were trimmed due to the maximum number of legs allowed.");
const TCHAR* const SpreadListSkippedText =
    _T("One or more lines of the spread list could not be read and were skipped.");

namespace {

// Leaves SpreadNumber and SpreadSide untouched; the file writer sets these itself.
void FillSpreadFields(CLegInfo& r, const CSavedSpread& s)
{
    r.Strategy = s.Strategy;
    r.Name = s.Name;
    r.Underlying = s.Underlying;
    r.Qty = s.Qty;
    r.Account = s.Account;
    r.Destination = s.Destination;
    r.Tif = s.Tif;
    r.Price = s.Price;
    r.PriceType = s.PriceType;
    r.StopLimitPrice = s.StopLimitPrice;
    r.Display = s.Display;
}

void FillLegFields(CLegInfo& r, const CSavedLeg& leg)
{
    r.LegSide = leg.Side;
    r.OpenClose = leg.OpenClose;
    r.Ratio = leg.Ratio;
    r.LegSymbol = leg.Symbol;
    r.EquityState = leg.EquityState;
}

CSavedSpread SpreadOf(const CLegInfo& r)
{
    CSavedSpread s;
    s.Strategy = r.Strategy;
    s.SideCode = r.SpreadSide;
    s.Name = r.Name;
    s.Underlying = r.Underlying;
    s.Qty = r.Qty;
    s.Account = r.Account;
    s.Destination = r.Destination;
    s.Tif = r.Tif;
    s.Price = r.Price;
    s.PriceType = r.PriceType;
    s.StopLimitPrice = r.StopLimitPrice;
    s.Display = r.Display;
    return s;
}

CSavedLeg LegOf(const CLegInfo& r)
{
    // The values go by position, so their order must match CSavedLeg's.
    return {r.LegSide, r.OpenClose, r.Ratio, r.LegSymbol, r.EquityState};
}

// Whether a record of the setting carries any field only a spread record
// fills; a leg record leaves them all empty.
bool HasSpreadFields(const CLegInfo& r)
{
    if (r.Qty != 0)
        return true;
    for (const CString* text : {&r.Name, &r.Underlying, &r.Account, &r.Destination, &r.Tif, &r.Price, &r.PriceType,
                                &r.StopLimitPrice})
        if (!text->IsEmpty())
            return true;
    return false;
}

// The leg goes to the spread added last, so a caller must push a new spread before adding its
// legs. With no spread loaded yet the leg is dropped without setting a flag.
void AddLeg(CSpreadListLoad& load, const CLegInfo& r)
{
    if (load.Spreads.empty())
        return;
    CSavedSpread& spread = load.Spreads.back();
    const CSavedLeg leg = LegOf(r);
    if (CanAddSavedLeg(spread, leg.IsEquity()))
        spread.Legs.push_back(leg);
    else
        load.Trimmed = true;
}

} // namespace

// Option and equity legs have separate limits: a spread full of option legs can still take an
// equity leg.
bool CanAddSavedLeg(const CSavedSpread& spread, bool equity)
{
    int options = 0, equities = 0;
    for (const CSavedLeg& leg : spread.Legs)
        ++(leg.IsEquity() ? equities : options);
    return equity ? equities < MaxEquityLegs : options < MaxOptionLegs;
}

// A spread without legs is still written here, as a lone spread record, whereas the file form
// leaves it out.
CString BuildSpreadListSetting(const std::vector<CSavedSpread>& spreads)
{
    CString value;
    for (const CSavedSpread& s : spreads) {
        CLegInfo record;
        FillSpreadFields(record, s);
        value += record.ToSpreadListText();
        for (const CSavedLeg& leg : s.Legs) {
            CLegInfo legRecord;
            FillLegFields(legRecord, leg);
            value += legRecord.ToSpreadListText();
        }
    }
    return value;
}

CSpreadListLoad ParseSpreadListSetting(const CString& value)
{
    CSpreadListLoad load;
    // Set after a spread record without a strategy: its legs belong to no
    // loaded spread and are dropped, never added to the spread before it.
    bool orphaned = false;
    for (const CString& piece : CLegInfo::SplitSpreadList(value)) {
        // A short record keeps its missing fields empty; extra fields are ignored.
        CLegInfo r;
        r.FromSpreadListText(piece);
        // A strategy of 1 or more marks a spread record; anything else is a leg unless it carries
        // spread fields.
        if (r.Strategy >= 1) {
            if (static_cast<int>(load.Spreads.size()) >= MaxSpreads) {
                load.TooMany = true;
                // Stopping matters: reading on would add the legs of the refused spread to the
                // last one loaded.
                break;
            }
            load.Spreads.push_back(SpreadOf(r));
            orphaned = false;
        } else if (HasSpreadFields(r)) {
            orphaned = true;
            ++load.SkippedRecords;
        } else if (orphaned) {
            ++load.SkippedRecords;
        } else {
            AddLeg(load, r);
        }
    }
    return load;
}

bool WriteSpreadListFile(const CString& path, const std::vector<CSavedSpread>& spreads)
{
    CString text;
    int number = 0;
    for (const CSavedSpread& s : spreads) {
        if (s.Legs.empty())
            continue;
        // Counted after the empty check, so numbers run from 1 without gaps and never equal the
        // parser's starting value of 0.
        ++number;
        for (const CSavedLeg& leg : s.Legs) {
            CLegInfo record;
            FillSpreadFields(record, s);
            record.SpreadNumber = number;
            record.SpreadSide = s.SideCode;
            FillLegFields(record, leg);
            text += record.ToFileText();
            text += _T("\n");
        }
    }
    return WriteUnicodeTextFile(path, text) != FALSE;
}

CSpreadListLoad ParseSpreadListLines(const CString& text)
{
    CSpreadListLoad load;
    int previousNumber = 0;
    int start = 0;
    // With "a\n" the second pass starts at 2, the text's length, finds an empty line and ends the
    // loop by moving start to 3.
    while (start <= text.GetLength()) {
        int end = text.Find(_T('\n'), start);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(start, end - start);
        // Moved on before any continue below, or a skipped line would be read forever.
        start = end + 1;
        line.TrimRight(_T('\r'));
        if (line.IsEmpty())
            continue;
        // Skipped before its number is read, so the spread's next line still joins it, or starts
        // it if this was the first.
        if (line.GetLength() > MaxSpreadLineLength || line.Find(_T('\0')) >= 0) {
            ++load.LongLines;
            continue;
        }
        // A short line keeps its missing fields empty; extra fields are ignored.
        CLegInfo r;
        r.FromFileText(line);
        // Only a change of number starts a spread: lines numbered 1, 1, 2 give two spreads, and 1,
        // 2, 1 give three.
        if (r.SpreadNumber != previousNumber) {
            previousNumber = r.SpreadNumber;
            if (static_cast<int>(load.Spreads.size()) >= MaxSpreads) {
                load.TooMany = true;
                break;
            }
            load.Spreads.push_back(SpreadOf(r));
        }
        // A first record numbered 0 starts no spread: its leg is dropped.
        AddLeg(load, r);
    }
    return load;
}

CSpreadListLoad ReadSpreadListFile(const CString& path)
{
    CString text;
    if (!ReadUnicodeTextFile(path, text)) {
        CSpreadListLoad failed;
        // Lets the caller tell an unreadable file from one that holds no spreads.
        failed.Opened = false;
        return failed;
    }
    return ParseSpreadListLines(text);
}
