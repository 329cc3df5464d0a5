/*
 * Turns a dragged record text into checked fields: ReadDeskOrderRecord tests the mark, walks the
 * '~' separated fields and fills the record, from which DeskOrderOf picks what a window keeps. A
 * record counts only after true, because text fields are stored while a later field can still
 * fail.
 */
#include "FrontEnd/Manager/trading/ticket/DeskOrderRecord.h"

#include <climits>
#include <cwchar>

namespace {

// A whole decimal number (a sign and digits, nothing else).
bool ReadNumber(const CString& text, int& value)
{
    // INT_MIN with its sign, -2147483648, takes 11 characters, and a number that short cannot
    // overflow long long.
    if (text.IsEmpty() || text.GetLength() > 11)
        return false;
    wchar_t* end = nullptr;
    const long long number = std::wcstoll(text.GetString(), &end, 10);
    if (end == nullptr || *end != 0 || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

bool ReadDeskOrderRecord(const CString& text, CDeskOrderRecord& record, DeskOrderRecordRules rules)
{
    static const CString mark = L"_QEL~";
    if (text.Left(mark.GetLength()) != mark)
        return false;
    int at = mark.GetLength();
    int numbers[9] = {};
    int fields = 0;
    // A trailing '~' adds no field: "_QEL~a~b~" gives two. Text after the ninth field is ignored.
    for (int field = 0; field < 9 && at < text.GetLength(); ++field) {
        int end = text.Find(L'~', at);
        if (end < 0)
            end = text.GetLength();
        CString value = text.Mid(at, end - at);
        at = end + 1;
        ++fields;
        const bool number = field == 3 || field == 5 || field == 6;
        if (number) {
            if (!ReadNumber(value, numbers[field]))
                return false;
        } else {
            if (value.IsEmpty())
                return false; // a text field holds something
            if (rules.MaxChars > 0 && value.GetLength() > rules.MaxChars)
                value = value.Left(rules.MaxChars);
            record.Texts[field] = value;
        }
    }
    if (rules.AllFields && fields < 9)
        return false;
    // Indexes count from 0, so f6 is numbers[5] and f7 is numbers[6]; f4 is checked but not kept.
    record.RecordId = numbers[5];
    record.Flag = numbers[6] != 0;
    return true;
}

CDeskOrder DeskOrderOf(const CDeskOrderRecord& record)
{
    CDeskOrder desk;
    desk.Flag = record.Flag;
    desk.Account = record.Texts[4];
    desk.Tif = record.Texts[7];
    desk.Price = record.Texts[2];
    desk.Destination = record.Texts[8];
    return desk;
}
