/*
 * Compares the wide text of two key types, one made from a record id and one from a narrow string,
 * with what CString gives for the same input.
 */
#include "FrontEnd/Manager/core/cache/WideKey.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using qel::cache::CRecordKey;
using qel::cache::CWideKey;

TEST(RecordKey, WritesTheIdAsPercentD)
{
    struct Case { int id; const wchar_t* want; };
    // INT_MIN is the edge case for hand-written digits, because its positive counterpart does not
    // fit in an int.
    const Case cases[] = {
        {0, L"0"}, {7, L"7"}, {250, L"250"}, {-17, L"-17"}, {INT_MAX, L"2147483647"}, {INT_MIN, L"-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CString formatted;
        formatted.Format(L"%d", c.id);
        EXPECT_EQ(std::wstring(CRecordKey(c.id)), c.want);
        EXPECT_EQ(std::wstring(CRecordKey(c.id)), std::wstring(formatted.GetString()));
    }
}

TEST(WideKey, WidensAsTheCodePageDoes)
{
    struct Case { const char* what; CStringA text; };
    // The last literal is split because a hex escape would otherwise take the following 1 as one
    // more digit.
    const Case cases[] = {
        {"empty", ""},
        {"short ASCII", "DEMO-A1"},
        {"63 characters, the longest on the stack", CStringA(std::string(63, 'x').c_str())},
        {"64 characters", CStringA(std::string(64, 'y').c_str())},
        {"a code page byte above 0x7F", "ACC\x80" "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CWideKey key(c.text);
        EXPECT_EQ(std::wstring(key), std::wstring(CString(c.text).GetString()));
        EXPECT_EQ(key.IsEmpty(), c.text.IsEmpty());
    }
}

} // namespace
