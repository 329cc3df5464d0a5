// The parameters a new broker algo order of one strategy starts from, by the
// tag numbers of its tagged text: 21 and 22 the start and end times of day
// (HHMMSS), then integers, doubles and texts by tag. The broker algo order
// window grows the named accessors it needs over these.
#pragma once

#include "Platform/Core/String.h"

#include <map>

class CAlgoStrat {
public:
    enum class Kind { None, Time, Int, Double, Text };

    CAlgoStrat() { Reset(); }
    CAlgoStrat(const CAlgoStrat&) = default;
    CAlgoStrat& operator=(const CAlgoStrat&) = default;
    virtual ~CAlgoStrat() = default;

    // Start 093000, end 160000, integers 0 (6, 7 and 8: -1, unset), doubles
    // 0, texts empty.
    void Reset();
    // Reads tagged text over the current values; tags of no kind are
    // skipped. False when a malformed field stopped the reading.
    bool Decode(const wchar_t* text);

    static Kind KindOf(int tag);

    int StartTime = 93000;
    int EndTime = 160000;
    int GetInt(int tag) const;
    double GetDouble(int tag) const;
    CString GetText(int tag) const;

    std::map<int, int> Ints;
    std::map<int, double> Doubles;
    std::map<int, CString> Texts;
};
