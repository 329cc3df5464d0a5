// One named fee schedule: what a destination charges per share by kind of
// execution and as a percentage of notional value. Reserved names ("SecFee",
// "SecRate", "EquityComm", "FutureComm", "OptionsComm", "MinPerOrder") carry
// a single setting in Billable. One record a line of tagged text.
#pragma once

#include "Platform/Core/String.h"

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
