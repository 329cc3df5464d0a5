/*
 * Converts fee records to and from tagged lines and whole fees files to and from rows plus
 * commission settings. ReadLines and FileText are counterparts: both pass each record through
 * StorableLine, so a record that changes on a round trip is dropped in either direction and
 * reported if a callback is set. Keyword records use the same line format as destination rows and
 * are told apart by name alone.
 */
#include "FrontEnd/Manager/core/cache/PsFee.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"

// Tags 2 to 8 are the values in the order of Values.

CString CPsFee::Encode() const
{
    CString text;
    qel::tagged::AppendText(text, 1, Name);
    int tag = 2;
    for (auto value : Values)
        qel::tagged::AppendDouble(text, tag++, this->*value);
    return text;
}

bool CPsFee::Decode(const wchar_t* text)
{
    // The tag gives the index: tag 2 is Values[0], Billable, and tag 8 is Values[6],
    // PctNotionalOver. Reordering Values would therefore change the meaning of stored files.
    return qel::tagged::ForEachField(text, [this](int tag, const CString& value) {
        if (tag == 1)
            Name = value;
        else if (tag >= 2 && tag <= 8)
            this->*Values[tag - 2] = qel::tagged::ReadDouble(value);
    });
}

namespace qel::fees {

namespace {

constexpr LPCTSTR SecFeeKey = _T("SecFee"), SecRateKey = _T("SecRate"), EquityCommKey = _T("EquityComm"),
                  FutureCommKey = _T("FutureComm"), OptionsCommKey = _T("OptionsComm"),
                  MinPerOrderKey = _T("MinPerOrder");

void AppendLine(CString& text, const CPsFee& fee, const RefusedLine& refused)
{
    CString line;
    // StorableLine fills `line` even when it gives false, so the refused text can be reported.
    if (StorableLine(fee, line))
        text += line + _T("\n");
    else if (refused)
        refused(line);
}

} // namespace

// ReadLines takes a row under one of these names for a setting, so a destination cannot keep its
// fees under them.
bool IsKeyword(const CString& name)
{
    for (LPCTSTR key : {SecFeeKey, SecRateKey, EquityCommKey, FutureCommKey, OptionsCommKey, MinPerOrderKey})
        if (name == key)
            return true;
    return false;
}

CPsFee KeywordRecord(LPCTSTR name, double first, double second)
{
    CPsFee record;
    record.Name = name;
    record.Billable = first;
    record.NonBillable = second;
    return record;
}

bool StorableLine(const CPsFee& fee, CString& line)
{
    line = fee.Encode();
    // The record is compared by encoding it again, so a name cut at a "~" shows up as a different
    // line. Decode's own result is not needed for that.
    return qel::tagged::ReadsBack(line, MaxLine, [](const CString& text) {
        CPsFee fresh;
        fresh.Decode(text);
        return fresh.Encode();
    });
}

// Settings without a line keep the values they came with, and of two lines for one setting the
// later wins.
void ReadLines(const std::vector<CString>& lines, std::vector<CPsFee>& rows, CFeeSettings& settings,
               const RefusedLine& refused)
{
    for (const CString& line : lines) {
        CPsFee record;
        CString written;
        // A line that breaks off keeps what was read before the break.
        record.Decode(line);
        if (!StorableLine(record, written)) {
            // The line as it stood in the file is reported, not the one encoded from what could be
            // read.
            if (refused)
                refused(line);
            continue;
        }
        const CString& name = record.Name;
        if (name == SecFeeKey)
            settings.SecFee = record.Billable != 0;
        else if (name == SecRateKey)
            settings.SecRate = record.Billable;
        else if (name == FutureCommKey)
            settings.FutureComm = record.Billable;
        else if (name == OptionsCommKey)
            settings.OptionsComm = record.Billable;
        else if (name == MinPerOrderKey)
            settings.MinPerOrder = record.Billable;
        else if (name == EquityCommKey) {
            settings.EquityComm = record.Billable;
            // Truncated; a unit no int holds is none chosen.
            const double unit = record.NonBillable;
            // The range is tested first because converting a double outside int's range is
            // undefined. 12.9 becomes 12 and 3e9 becomes -1, as does a NaN, which fails both
            // comparisons.
            settings.EquityCommUnit = unit > -2147483648.0 && unit < 2147483648.0 ? static_cast<int>(unit) : -1;
        } else
            rows.push_back(record);
    }
}

CString FileText(const std::vector<const CPsFee*>& rows, const CFeeSettings& settings, const RefusedLine& refused)
{
    CString text;
    // Null rows and rows without a name are left out without a word to `refused`.
    for (const CPsFee* fee : rows)
        if (fee != nullptr && !fee->Name.IsEmpty())
            AppendLine(text, *fee, refused);
    AppendLine(text, KeywordRecord(SecFeeKey, settings.SecFee ? 1 : 0), refused);
    AppendLine(text, KeywordRecord(SecRateKey, settings.SecRate), refused);
    AppendLine(text, KeywordRecord(EquityCommKey, settings.EquityComm, settings.EquityCommUnit), refused);
    AppendLine(text, KeywordRecord(FutureCommKey, settings.FutureComm), refused);
    AppendLine(text, KeywordRecord(OptionsCommKey, settings.OptionsComm), refused);
    AppendLine(text, KeywordRecord(MinPerOrderKey, settings.MinPerOrder), refused);
    return text;
}

} // namespace qel::fees
