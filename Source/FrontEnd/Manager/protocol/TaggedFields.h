// The reader of tagged text: fields "tag=value~" back to back, the field
// form of the protocol's text messages, in which settings records, the
// cache's data files and the drag-and-drop record are written.
//
// A tag is 1 to 6 decimal digits (leading zeros allowed); a value is 1 to
// MaxFieldValueLength characters other than '~' and NUL and may hold '='.
// There is no escaping and no count; the record ends with the text. The
// reader keeps no state.
#pragma once

#include "Platform/Core/String.h"

constexpr int MaxFieldValueLength = 1024;

// Reads the field at `text`. Returns the characters it occupies (the
// caller adds them to its position and calls again), 0 at the end of the
// record (tag 0, value empty), or -1 for a malformed field, after which tag
// and value mean nothing and the caller stops reading the record.
int QelGuiFieldParse(const wchar_t* text, int& tag, CString& value);
// The same, the value left in place: `value` points at its first
// character and `length` counts its characters.
int QelGuiFieldSpan(const wchar_t* text, int& tag, const wchar_t*& value, int& length);
