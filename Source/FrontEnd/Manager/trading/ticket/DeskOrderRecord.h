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

// What a window keeps of a dropped desk order (the order itself is the
// cache's record of its record id): the flag (f7; an order sent against it
// carries OrderFlags 0x100), the account (f5), the time in force (f8), the
// price (f3) and the destination (f9, or "<Use Global Default>").
struct CDeskOrder {
    bool Flag = false;
    CString Account, Tif, Price, Destination;
};
CDeskOrder DeskOrderOf(const CDeskOrderRecord& record);

// f4, f6 and f7 are whole numbers, the other fields non-empty texts;
// without `AllFields` missing fields at the end stay empty or 0. False for
// a text that is not a record or a bad field.
bool ReadDeskOrderRecord(const CString& text, CDeskOrderRecord& record, DeskOrderRecordRules rules = {});
