// CFilterItem: one condition of a row filter: the kind of value its column
// holds, a comparison operator and the value to compare with. It tests one
// row value, shows itself after the column title in the header ("Sym
// (IBM*)") and writes itself as lines of a filter file (".ftr").
//
// A condition has no column of its own: its filter keys it by column.
#pragma once

#include "Platform/Core/String.h"

#include <unordered_set>

class CFilterItem {
public:
    enum Kind { KindNumber = 1, KindText = 2, KindList = 3, KindDate = 4, KindTime = 5, KindYesNo = 6, KindDateTime = 7 };
    enum Op { OpEqual = 1, OpLess = 2, OpGreater = 3, OpNotEqual = 4, OpLessEqual = 5, OpGreaterEqual = 6 };

    // The longest fields a filter file reads back; longer ones are cut.
    static constexpr int kMaxText = 255;
    static constexpr int kMaxDateTime = 10;
    static constexpr int kMaxValue = 54;

    CFilterItem() { Clear(); }
    // Copies every member and the accepted values.
    CFilterItem(const CFilterItem& other);
    // Copies every member and adds the source's accepted values to this
    // one's: it does not empty the set first (Clear, then assign, replaces).
    CFilterItem& operator=(const CFilterItem& other);
    virtual ~CFilterItem() = default;

    // Kind text, operator "=", flag and number 0, empty texts, no values.
    void Clear();
    void AddListValue(const CString& value) { Values.insert(value); }
    // Exact and with case.
    bool HasListValue(const CString& value) const { return Values.count(value) != 0; }

    // Whether the row's value (its text or its number, as the kind says)
    // satisfies the condition; case applies to text patterns only.
    bool Matches(const CString& text, double number, bool caseSensitive) const;
    // What the header shows after the column title: "(IBM*)", "(> 25.5)".
    CString GetDisplayText() const;
    // Appends the condition's line and its value lines to a filter file's
    // text. Empty texts go out as one blank, so that every field of the
    // line holds a character; the condition itself is left as it is.
    void Save(CString& file, int columnId) const;
    // Whether the condition reads back from a file as it is: no comma in
    // the date or the time, no line break anywhere, no NUL in the
    // pattern, date or time, no lone blank (read back as empty), no field beyond what the reader takes, and no list
    // value that starts with "~" (read back as a condition line) or with
    // white space (skipped when the line is read back). The
    // condition editors and the views' cell command refuse what fails.
    bool CanBeSaved() const;

    // "=", "<" ... for the codes 1 to 6; the empty text for another code.
    static CString OperatorText(int op);

    int Kind = KindText;
    int Operator = OpEqual;
    int Flag = 0;          // the yes/no value (non-zero: yes)
    double Number = 0;
    CString Text;          // the pattern of a text condition
    CString Date;          // YYYYMMDD
    CString Time;          // HHMMSS
    std::unordered_set<CString> Values; // the accepted values of a list condition
};
