#include "FrontEnd/Manager/core/cache/StagedOrder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(StagedOrder, ResetsToNothingButADayOrder)
{
    CStagedOrder order;
    order.FromText(L"1=1~2=300~13=(Ask) + 0.02~17=IBM~25=0.02~28=GTC~");
    order.Reset();
    EXPECT_EQ(order, CStagedOrder());
    EXPECT_EQ(order.Qty, 0);
    EXPECT_TRUE(order.Sym.IsEmpty());
    EXPECT_EQ(order.Tif, L"DAY");
}

TEST(StagedOrder, TheTextFormRoundTripsWithoutTheLocale)
{
    // A user locale with a decimal comma writes and reads the same text.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    CStagedOrder order;
    order.Selected = 1;
    order.Qty = 150;
    order.PriceText = L"(Ask) + 0.02";
    order.Acct = L"DEMO-A1";
    order.Sym = L"IBM";
    order.Dest = L"NSDQ";
    order.PriceKind = 1;
    order.PriceOffset = 0.02;
    order.StopLmtPrice = 12.4;
    order.StopType = 2;
    order.Tif = L"IOC";
    CString text;
    order.ToText(text);
    EXPECT_EQ(text, L"1=1~2=150~13=(Ask) + 0.02~14=DEMO-A1~17=IBM~18=NSDQ~24=1~25=0.02~26=12.4~27=2~28=IOC~")
        << (comma ? "under a decimal comma" : "");
    CStagedOrder back;
    EXPECT_TRUE(back.FromText(text));
    EXPECT_EQ(back, order);
    std::setlocale(LC_NUMERIC, previous.c_str());

    // Empty texts are left out (an empty value would not read back); ten
    // significant digits.
    CStagedOrder bare;
    bare.Tif.Empty();
    bare.PriceOffset = 1.0 / 3;
    bare.ToText(text);
    EXPECT_EQ(text, L"1=0~2=0~24=0~25=0.3333333333~26=0~27=0~");
}

TEST(StagedOrder, ReadingStopsAtAMalformedOrOverlongFieldAndSkipsUnknownTags)
{
    struct Case {
        const char* what;
        CString text;
        bool clean;
        int qty;
        const wchar_t* sym;
    };
    const Case cases[] = {
        {"an unknown tag is skipped", L"99=x~2=10~17=AB~", true, 10, L"AB"},
        {"a field without its tilde", L"2=10~17=AB", false, 10, L"OLD"},
        {"a value over 1024 characters", L"2=10~17=" + CString(L'A', 1025) + L"~", false, 10, L"OLD"},
        {"no tag", L"=5~", false, 0, L"OLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStagedOrder order;
        order.Sym = L"OLD";
        EXPECT_EQ(order.FromText(c.text), c.clean);
        EXPECT_EQ(order.Qty, c.qty);
        EXPECT_EQ(order.Sym, c.sym);
    }
}
