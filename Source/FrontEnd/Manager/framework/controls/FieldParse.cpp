/*
 * Reads one field off the front of a record and returns its length, 0 at the end of the text and
 * -1 for a malformed field, so that a caller can advance by the result.
 */
#include "FrontEnd/Manager/framework/controls/FieldParse.h"

int qel::controls::QelGuiFieldParse(const wchar_t* text, int& tag, CString& value)
{
    tag = 0;
    value.Empty();
    if (text == nullptr || text[0] == L'\0')
        return 0;
    int digits = 0;
    int number = 0;
    for (; text[digits] != L'='; ++digits) {
        const wchar_t c = text[digits];
        // At most six digits keep the number well inside an int, and the terminator fails the
        // digit test, so the scan cannot run past the end.
        if (c < L'0' || c > L'9' || digits == 6)
            return -1;
        number = number * 10 + (c - L'0');
    }
    if (digits == 0)
        return -1;
    const wchar_t* start = text + digits + 1;
    int length = 0;
    while (start[length] != L'~') {
        if (start[length] == L'\0' || length == MaxFieldValueLength)
            return -1;
        ++length;
    }
    if (length == 0)
        return -1;
    tag = number;
    value = CString(start, length);
    // Counts the "=" and the "~" as well: "1=AB~" gives 1 + 1 + 2 + 1 = 5.
    return digits + 1 + length + 1;
}
