// The basket line of one order: the fields in tag order, empty texts and
// texts holding '~' left out, "%" written as "#", the three numbers always.
#include "FrontEnd/Manager/trading/monitor/TemplateItem.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The sequence is the line's own and not numeric: 17 is followed by 21, 20 and 19. Every field
// ends in '~', the last one too, and a single newline closes the line.
TEST(TemplateItemLine, WritesTheFieldsInTagOrder)
{
    struct Case {
        const char* what;
        std::function<void(CTemplateItem&)> fill;
        const wchar_t* line;
    } const cases[] = {
        {"a market order of 100 XYZ",
         [](CTemplateItem& t) {
             t.Symbol = _T("XYZ");
             t.Side = _T("BUY");
             t.Account = _T("A1");
             t.Destination = _T("D1");
             t.Tif = _T("DAY");
             t.Price = _T("MKT");
             t.Qty = _T("100");
             t.DisplayQty = _T("100");
         },
         L"1=XYZ~2=BUY~3=A1~4=D1~5=DAY~6=MKT~8=100~17=100~21=0~20=0~19=0~\n"},
        {"tag 1 only", [](CTemplateItem& t) { t.Symbol = _T("XYZ"); }, L"1=XYZ~21=0~20=0~19=0~\n"},
        {"10% as 10#", [](CTemplateItem& t) { t.Price = _T("10%"); }, L"6=10#~21=0~20=0~19=0~\n"},
        {"a '~' leaves its field out",
         [](CTemplateItem& t) {
             t.Symbol = _T("XYZ");
             // '~' is the separator, so A~1 written as it stands would read as 3=A and a stray 1.
             // Tag 3 is dropped whole while tag 1 stays.
             t.Account = _T("A~1");
             t.Value20 = 200;
         },
         L"1=XYZ~21=0~20=200~19=0~\n"},
        {"nothing set", [](CTemplateItem&) {}, L"21=0~20=0~19=0~\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new item for each case: the zeros under 21, 20 and 19 come from its initial state, as
        // the case with nothing set shows.
        CTemplateItem item;
        c.fill(item);
        EXPECT_EQ(item.SerializeTemplateItem(), CString(c.line));
    }
}

} // namespace
