#include "FrontEnd/Manager/core/cache/StagedOrder.h"

#include "FrontEnd/Manager/protocol/Dates.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

const wchar_t* const ResetText =
    L"1=0~2=0~3=0~4=0~5=0~6=0~7=0~8=0~9=0~24=0~33=0~34=0~35=0~36=0~37=0~38=0~39=0~40=0~41=0~42=0~59=0~60=0~70=0~"
    L"65=0~67=0~31=0~32=0.0000~10=0.00~11=0.0000~12=0.00~25=0~26=0~43=0.0000~44=0.0000~45=0.0000~46=0.0000~"
    L"47=0.0000~48=0.0000~49=0.0000~50=0.0000~61=0.0000~68=0.0000~69=0.0000~28=DAY~"
    L"21=~22=~58=~64=~";

CString TextOf(const CStagedOrder& order)
{
    CString text;
    order.ToText(text);
    return text;
}

} // namespace

TEST(StagedOrder, ResetsToNothingButADayOrder)
{
    CStagedOrder order;
    order.FromText(L"1=1~2=300~13=(Ask) + 0.02~17=IBM~19=VWAP~25=0.02~28=GTC~21=093000~63=High~");
    order.Reset();
    EXPECT_EQ(order, CStagedOrder());
    EXPECT_EQ(order.Qty, 0);
    EXPECT_TRUE(order.Symbol.IsEmpty());
    EXPECT_EQ(order.StartTime, 0);
    EXPECT_EQ(order.Tif, L"DAY");
    // Every number and every time is written, no empty text.
    EXPECT_EQ(TextOf(order), ResetText);
    // The reset text reads back to a reset record, times and all.
    CStagedOrder back;
    back.Qty = 7;
    back.EndTime = 5;
    EXPECT_TRUE(back.FromText(ResetText));
    EXPECT_EQ(back, CStagedOrder());
}

TEST(StagedOrder, UnsetTimesAreWrittenEmptyAndDoNotEndTheRead)
{
    // A set time travels as its time of day and comes back as that time
    // today; an unset one before it does not cost the later times.
    CStagedOrder timed;
    timed.Qty = 40;
    timed.EndTime = TimeStringToTime("154500");
    timed.LocateTime = TimeStringToTime("000000");
    const CString text = TextOf(timed);
    EXPECT_EQ(text.Right(29), L"~21=~22=154500~58=~64=000000~") << text.GetString();
    CStagedOrder back;
    back.StartTime = 5;
    EXPECT_TRUE(back.FromText(text));
    EXPECT_EQ(back, timed) << "midnight is a time, not none";
}

TEST(StagedOrder, TheTextFormRoundTripsWithoutTheLocale)
{
    // A user locale with a decimal comma writes and reads the same text.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    CStagedOrder order;
    order.Selected = true;
    order.Qty = 150;
    order.Price = L"(Ask) + 0.02";
    order.Account = L"DEMO-A1";
    order.Symbol = L"IBM";
    order.Dest = L"NSDQ";
    order.Strategy = L"VWAP";
    order.PriceBase = 1;
    order.PriceOffset = 0.02;
    order.PriceValue2 = 12.4;
    order.Price2 = L"2";
    order.Tif = L"IOC";
    order.Premium = 2.675;
    order.Tilt = 0.125;
    order.Extra31 = 7;
    order.FlagBit24 = true;
    order.MinQty = 100;
    const CString text = TextOf(order);
    for (const wchar_t* piece : {L"1=1~2=150~", L"~24=1~", L"~70=1~65=0~67=100~31=7~", L"~10=2.68~", L"~25=0.02~26=12.4~",
                                 L"~43=0.1250~", L"~13=(Ask) + 0.02~14=DEMO-A1~", L"~17=IBM~18=NSDQ~19=VWAP~27=2~28=IOC~"})
        EXPECT_NE(text.Find(piece), -1) << piece << " in " << text.GetString() << (comma ? " under a decimal comma" : "");
    CStagedOrder back;
    EXPECT_TRUE(back.FromText(text));
    back.Premium = order.Premium; // written with two decimals
    EXPECT_EQ(back, order);
    std::setlocale(LC_NUMERIC, previous.c_str());

    // Decimals: two or four places with a hair added, ten significant digits
    // for the list order entry's price offsets.
    CStagedOrder bare;
    bare.PriceOffset = 1.0 / 3;
    bare.Ratio = 0;
    const CString bareText = TextOf(bare);
    EXPECT_NE(bareText.Find(L"~25=0.3333333333~"), -1);
    EXPECT_NE(bareText.Find(L"~11=0.0000~"), -1);
}

TEST(StagedOrder, RowsTheListOrderEntrySavedReadBackUnchanged)
{
    // The list order entry window's rows as it wrote them before the record grew.
    const wchar_t* saved = L"1=1~2=150~13=(Ask) + 0.02~14=DEMO-A1~17=IBM~18=NSDQ~24=1~25=0.02~26=12.4~27=2~28=IOC~";
    CStagedOrder order;
    EXPECT_TRUE(order.FromText(saved));
    EXPECT_TRUE(order.Selected);
    EXPECT_EQ(order.PriceBase, 1);
    EXPECT_DOUBLE_EQ(order.PriceValue2, 12.4);
    EXPECT_EQ(order.Price2, L"2");
    CStagedOrder again;
    EXPECT_TRUE(again.FromText(TextOf(order)));
    EXPECT_EQ(again, order);
}

TEST(StagedOrder, ReadingStopsAtAMalformedOrOverlongFieldAndSkipsUnknownTags)
{
    struct Case {
        const char* what;
        CString text;
        bool clean;
        int qty;
        const wchar_t* sym;
        const wchar_t* dest;
    };
    const Case cases[] = {
        {"an unknown tag is skipped", L"99=5~2=10~17=XYZ~", true, 10, L"XYZ", L""},
        {"tag 0 is skipped", L"0=5~17=XYZ~", true, 0, L"XYZ", L""},
        {"seven tag digits stop at once", L"1234567=5~17=XYZ~", false, 0, L"OLD", L""},
        {"a field without its tilde", L"2=300~17=XYZ", false, 300, L"OLD", L""},
        {"a value over 1024 characters", L"2=10~17=" + CString(L'A', 1025) + L"~", false, 10, L"OLD", L""},
        {"no tag", L"=5~", false, 0, L"OLD", L""},
        {"an empty text value", L"2=4~17=~", false, 4, L"OLD", L""},
        {"the renamed broker", L"18=CSFB~", true, 0, L"OLD", L"FBCO"},
        {"the rename is exact", L"18=csfb~", true, 0, L"OLD", L"csfb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStagedOrder order;
        order.Symbol = L"OLD";
        EXPECT_EQ(order.FromText(c.text), c.clean);
        EXPECT_EQ(order.Qty, c.qty);
        EXPECT_EQ(order.Symbol, c.sym);
        EXPECT_EQ(order.Dest, c.dest);
    }
}

TEST(StagedOrder, OnlyATimeMayBeEmpty)
{
    // Two-digit tags past the record's last one, and the last one itself,
    // with an empty value: malformed, the read stops there and nothing but
    // the fields before it changes. An empty time lets the read go on.
    struct Case {
        const wchar_t* tag;
        bool clean;
    };
    const Case cases[] = {{L"70", false}, {L"71", false}, {L"79", false}, {L"90", false}, {L"99", false}, {L"22", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.tag).GetString());
        CStagedOrder order;
        order.StartTime = 5;
        order.LocateTime = 6;
        const CString text = CString(L"2=10~") + c.tag + L"=~17=XYZ~";
        EXPECT_EQ(order.FromText(text), c.clean);
        CStagedOrder expected;
        expected.StartTime = 5;
        expected.LocateTime = 6;
        expected.Qty = 10;
        if (c.clean)
            expected.Symbol = L"XYZ";
        EXPECT_EQ(order, expected);
    }
}

TEST(StagedOrder, ARecordThatWouldNotReadBackIsTold)
{
    struct Case {
        const char* what;
        CString symbol;
        CString user;
        bool readsBack;
    };
    const Case cases[] = {
        {"plain", L"IBM", L"trader1", true},
        {"a tilde", L"IB~M", L"", false},
        {"a line break", L"IBM", L"a\r\nb", false},
        {"too long for a stage line", CString(L'A', 900), CString(L'B', 200), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStagedOrder order;
        order.Symbol = c.symbol;
        order.User = c.user;
        EXPECT_EQ(order.ReadsBack(1023), c.readsBack);
    }
}
