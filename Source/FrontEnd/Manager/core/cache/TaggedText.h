// The local tagged text of the cache's records and data files: fields
// "tag=value~" with decimal tags, one record a line.
//
// Numbers are written and read without the C library's locale, so that a
// user locale with a decimal comma neither writes "0,500000" nor reads
// "0.5" as 0: the toolkit sets the user's locale for the whole process.
#pragma once

#include "FrontEnd/Manager/protocol/TaggedFields.h"
#include "Platform/Core/String.h"

#include <cstddef>

// Fields are read with QelGuiFieldParse and QelGuiFieldSpan (the reader of
// protocol/TaggedFields.h, which the window side reads its records with too).

namespace qel::tagged {

constexpr int MaxTaggedValue = MaxFieldValueLength;

// "%d=%s~", left out when the text is empty.
void AppendText(CString& out, int tag, const CString& value);
// "%d=%c~", left out when the character is 0.
void AppendChar(CString& out, int tag, wchar_t value);
// "%d=%d~", always.
void AppendInt(CString& out, int tag, long long value);
// "%d=%.6lf~", always; a value other than 0 has 1e-15 added first, so that
// a value a hair below a sixth decimal (0.0035 is 0.00349999...) rounds up.
void AppendDouble(CString& out, int tag, double value);

// "%.6lf" of the value with the 1e-15 rule, locale-free.
CString SixDecimals(double value);
// The same with `decimals` places.
CString FixedDecimals(double value, int decimals);
// "%d=%s~" of FixedDecimals, written in place.
void AppendFixed(CString& out, int tag, double value, int decimals);

int ReadInt(const CString& value);
double ReadDouble(const CString& value);
// The same over `length` characters at `value`.
int ReadInt(const wchar_t* value, int length);
double ReadDouble(const wchar_t* value, int length);

// Walks the fields of `text` and hands each to `field(tag, value)`. True when
// the text ended cleanly, false when a malformed field stopped the walk (the
// fields before it were handed over).
template <class F> bool ForEachField(const wchar_t* text, F&& field)
{
    if (!text)
        return true;
    int tag = 0;
    CString value;
    for (;;) {
        const int used = QelGuiFieldParse(text, tag, value);
        if (used == 0)
            return true;
        if (used < 0)
            return false;
        field(tag, value);
        text += used;
    }
}

// Whether a record written as `line` comes back from a file whose reader
// takes lines of at most `maxLength` characters: the line fits, and
// `reread(line)` (decode it into a fresh record and encode that) gives the
// line again; an empty line is no record (a load skips it). A value the format cannot carry (a "~", a NUL, a line end, a
// number too long to write) fails, so that it is refused rather than
// written as something else.
template <class F> bool ReadsBack(const CString& line, int maxLength, F&& reread)
{
    return !line.IsEmpty() && line.GetLength() <= maxLength && line.Find(L'\0') < 0 && line.Find(L'\n') < 0 && line.Find(L'\r') < 0
        && reread(line) == line;
}

// One row of a record's field table: a tag and the member it fills.
template <class R, class T> struct Field {
    int tag;
    T R::*member;
};

// The member of `record` that `tag` fills among `fields`, or null.
template <class R, class T, std::size_t N> T* FindField(R& record, const Field<R, T> (&fields)[N], int tag)
{
    for (const Field<R, T>& f : fields)
        if (f.tag == tag)
            return &(record.*f.member);
    return nullptr;
}

} // namespace qel::tagged
