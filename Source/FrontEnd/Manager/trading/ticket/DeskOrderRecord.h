// A desk order record as a drag source writes it:
// "_QEL~f1~f2~f3~f4~f5~f6~f7~f8~f9~", read field by field with its numbers
// checked (never with unbounded fields).
#pragma once

#include "Platform/Core/String.h"

struct CDeskOrderRecord {
    CString Texts[9];
    int RecordId = 0;
    bool Flag = false;
};

// How strictly a window reads the record: `AllFields` refuses one with
// fewer than nine fields; `MaxChars` above 0 cuts a longer text field.
struct DeskOrderRecordRules {
    bool AllFields = false;
    int MaxChars = 0;
};

// f4, f6 and f7 are whole numbers, the other fields non-empty texts;
// without `AllFields` missing fields at the end stay empty or 0. False for
// a text that is not a record or a bad field.
bool ReadDeskOrderRecord(const CString& text, CDeskOrderRecord& record, DeskOrderRecordRules rules = {});
