// One named fee schedule: what a destination charges per share by kind of
// execution and as a percentage of notional value. Reserved names ("SecFee",
// "SecRate", "EquityComm", "FutureComm", "OptionsComm", "MinPerOrder") carry
// a single setting in Billable. One record a line of tagged text.
#pragma once

#include "FrontEnd/Manager/core/cache/FeeSettings.h"
#include "Platform/Core/String.h"

#include <functional>
#include <vector>

class CPsFee {
public:
    CPsFee() { Clear(); }
    CPsFee(const CPsFee&) = default;
    CPsFee& operator=(const CPsFee&) = delete;
    virtual ~CPsFee() = default;

    void Clear()
    {
        Name.Empty();
        Billable = NonBillable = AddLiq = RemoveLiq = RoutedOut = PctNotionalUnder = PctNotionalOver = 0;
    }
    CString Encode() const;
    bool Decode(const wchar_t* text);

    CString Name;
    double Billable = 0;
    double NonBillable = 0;
    double AddLiq = 0;
    double RemoveLiq = 0;
    double RoutedOut = 0;
    double PctNotionalUnder = 0;
    double PctNotionalOver = 0;

private:
    static constexpr double CPsFee::*Values[] = {&CPsFee::Billable, &CPsFee::NonBillable, &CPsFee::AddLiq,
                                                 &CPsFee::RemoveLiq, &CPsFee::RoutedOut,
                                                 &CPsFee::PctNotionalUnder, &CPsFee::PctNotionalOver};
};

// The fees file (".\$QelFees.dat" and the files the fees dialog loads and
// saves): a line per destination record, then six keyword lines carrying
// the commission settings ("SecFee", "SecRate", "EquityComm" with its unit
// in tag 3, "FutureComm", "OptionsComm", "MinPerOrder", each in tag 2).
// A text cannot carry "~" (it ends a field) and a number must fit the line,
// so a record that would not read back as itself is neither read nor
// written; `refused` is told of each such line.
namespace qel::fees {

// The longest line a fees file is read with; longer lines are skipped.
constexpr int MaxLine = 1023;

using RefusedLine = std::function<void(const CString& line)>;

// Whether `name` is one of the six keywords (case-sensitive).
bool IsKeyword(const CString& name);
// The record of a keyword line: the name, tag 2 and tag 3.
CPsFee KeywordRecord(LPCTSTR name, double first, double second = 0);
// The line of `fee`, when it reads back as the same record.
bool StorableLine(const CPsFee& fee, CString& line);

// Reads the lines of a fees file (empty ones already left out): a keyword
// line sets its setting in `settings`, every other record is appended to
// `rows` in file order, one without a destination too (under the empty
// name, which no save writes back). A malformed line yields the record read
// up to the fault; a line that would not be written back as the same record
// is skipped and told to `refused`.
void ReadLines(const std::vector<CString>& lines, std::vector<CPsFee>& rows, CFeeSettings& settings,
               const RefusedLine& refused);
// The text of a fees file: a line per row with a destination, in the order
// given, then the six keyword lines; each line ends in "\n".
CString FileText(const std::vector<const CPsFee*>& rows, const CFeeSettings& settings, const RefusedLine& refused);

} // namespace qel::fees
