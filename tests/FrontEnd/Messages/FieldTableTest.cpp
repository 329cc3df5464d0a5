/*
 * Checks how tables of field rows turn objects into text of the form tag=value~ and back, and how
 * the reader, writer and number conversions underneath behave at their edges. A test class offers
 * its table through a static Fields(). ResetFields puts the row defaults into an object,
 * EncodeFields writes it into a string through a CFieldWriter, and DecodeFields reads it back
 * through a CFieldCursor over that string. A field missing from the text stands for its default,
 * so an object is reset before it is decoded into wherever those defaults matter. The tests share
 * no objects, only tables built on first use and one locale kept for the whole run.
 */
#include "FrontEnd/Messages/BaseMsg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale.h>
#include <random>
#include <string_view>
#include <thread>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace qel::fields;

namespace {

// One row of every kind and modifier, on a class of its own.
struct CRowsItem {
    static const CFieldTable& Fields();
    CStringA Name;
    int Qty = 0;
};

// An item's table names no begin or end marker. The list row that holds the items supplies those,
// which lets this one class serve the 25/26 lists, the 656/657 list and the unbracketed lists
// below. On the wire Name is tag 54 and Qty is tag 60.
const CFieldTable& CRowsItem::Fields()
{
    static const CFieldTable table = {
        FieldString(MsgTags::Acct, &CRowsItem::Name),
        FieldInt(MsgTags::Qty, &CRowsItem::Qty),
    };
    return table;
}

struct CRows {
    static const CFieldTable& Fields();
    CStringA Str;
    CStringA Country;
    int Num = 0;
    // The zeros here are not the row defaults. A plain CRows has Status 0, while one made by
    // Fresh() has 3 from its row, so a test that wants an object at its defaults must go through
    // ResetFields.
    int Status = 0;
    int Display = 0;
    unsigned Bits = 0;
    char Side = 0;
    // The value left out is set apart from the default here: a reset gives '*', yet only 0 is
    // omitted. A fresh object therefore still sends 199=*.
    char Market = 0;
    // The bools differ in how they read a value. Flag turns true on any value, so 240=0 sets it.
    // Exact takes 1 and treats Y as false. First looks at the first character alone, so 1x is true
    // and 2 is false.
    bool Flag = false;
    bool Exact = false;
    bool First = false;
    bool DefaultTrue = false;
    bool Shown = false;
    // Price is written with ten significant digits after 1e-15 is added, which cannot show at that
    // length for 10.05. Tilt is written without the addition. Avg has fifteen digits, where 0.1
    // becomes 0.100000000000001.
    double Price = 0;
    double Tilt = 0;
    double Avg = 0;
    // With a default of -1 and negative values omitted, -1 means "not given" and 0 is a real value
    // that has to be sent, as 457=0.
    double Pct = 0;
    double Fixed = 0;
    int Level = 0;
    // Written but not read: an incoming 70=9 leaves it at 0.
    int Skipped = 0;
    std::vector<MsgReasons> Reasons;
    std::vector<CStringA> Syms;
    CItemList<CRowsItem> Items;
};

const CFieldTable& CRows::Fields()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the language guarantees a single build even if threads race to it. Encoding follows
    // the order of these rows and not that of the tag numbers: a fresh object gives 199, then 53,
    // then 140. The Sym row has to stay first, because
    // StringRowIsCopiedWholeOrRefusedAtEveryLength expects its field ahead of all others.
    static const CFieldTable table = {
        FieldString(MsgTags::Sym, &CRows::Str),
        FieldString(MsgTags::CountryCode, &CRows::Country).DefaultString("US"),
        FieldInt(MsgTags::SeqNo, &CRows::Num),
        FieldInt(MsgTags::Status, &CRows::Status).Default(3),
        FieldInt(MsgTags::Display, &CRows::Display).Default(-1),
        FieldUInt(MsgTags::QuoteEntitlement0, &CRows::Bits),
        FieldChar(MsgTags::Side, &CRows::Side),
        FieldChar(MsgTags::Market, &CRows::Market).Default('*').OmitWhen(0),
        FieldBool(MsgTags::Chart, &CRows::Flag),
        FieldBool(MsgTags::AllowAcctMaint, &CRows::Exact).Read(BoolRead::Exactly1),
        FieldBool(MsgTags::CompressMsgs, &CRows::First).Read(BoolRead::First1),
        FieldBool(MsgTags::Clear, &CRows::DefaultTrue).Default(true).Read(BoolRead::Exactly1),
        FieldBool(MsgTags::IsQuoteUp, &CRows::Shown).Always().Read(BoolRead::First1),
        FieldDouble(MsgTags::LmtPrice, &CRows::Price),
        FieldDouble(MsgTags::Tilt, &CRows::Tilt).NoEpsilon(),
        FieldDouble(MsgTags::AvgExecPrice, &CRows::Avg).Form(Precision::G15),
        FieldDouble(MsgTags::TargetPctVolume, &CRows::Pct).DefaultDouble(-1).OmitNegative(),
        FieldDouble(MsgTags::Rate, &CRows::Fixed).Form(Precision::F4),
        FieldInt(MsgTags::Level, &CRows::Level).Always(),
        FieldInt(MsgTags::RecordId, &CRows::Skipped).EncodeOnly(),
        FieldIntList(MsgTags::MsgReason, &CRows::Reasons),
        FieldStringList(MsgTags::SymList, &CRows::Syms),
        FieldItems(ListTypes::LogItem, &CRows::Items),
    };
    return table;
}

// A failed encode is reported but does not end the test, so the caller still gets whatever text
// was written up to then.
std::string Encode(const CRows& r)
{
    std::string out;
    CFieldWriter w(out);
    EXPECT_TRUE(EncodeFields(CRows::Fields(), r, w));
    return out;
}

// The cursor holds only the start and end of the text, so the string must outlive the decode;
// binding it to a reference parameter ensures that for temporaries too. Fields absent from the
// text leave the members of r as the caller set them.
bool Decode(CRows& r, const std::string& text)
{
    CFieldCursor in(text.data(), text.data() + text.size());
    return DecodeFields(CRows::Fields(), r, in, nullptr);
}

CRows Fresh()
{
    CRows r;
    ResetFields(CRows::Fields(), r);
    return r;
}

} // namespace

TEST(FieldTable, DefaultsAreNotSentExceptWhereAlwaysSent)
{
    const CRows r = Fresh();
    EXPECT_EQ(r.Country, "US");
    EXPECT_EQ(r.Status, 3);
    EXPECT_EQ(r.Display, -1);
    EXPECT_EQ(r.Market, '*');
    EXPECT_TRUE(r.DefaultTrue);
    EXPECT_EQ(r.Pct, -1.0);
    // Market '*' is written (only 0 is left out); Shown and Level always.
    EXPECT_EQ(Encode(r), "199=*~53=0~140=0~");
}

// Classes whose members sit at the very end of the object, or that are
// smaller than the word the encoder tests a member with.
struct CTailRows {
    static const CFieldTable& Fields();
    int Qty = 0;
    short Count = 0;
    // With a four-byte int and a two-byte short this is byte 6 of an object of 8, so reading four
    // bytes from here would run to byte 10, past the end.
    char Side = 0;
};
const CFieldTable& CTailRows::Fields()
{
    static const CFieldTable table = {
        FieldInt(MsgTags::Qty, &CTailRows::Qty),
        FieldInt(MsgTags::Display, &CTailRows::Count).Default(-1),
        FieldChar(MsgTags::Side, &CTailRows::Side),
    };
    return table;
}
struct CTinyRows {
    static const CFieldTable& Fields();
    // The only data in the object, which is therefore one byte long. Any wider read of it reaches
    // outside.
    char Side = 0;
};
const CFieldTable& CTinyRows::Fields()
{
    static const CFieldTable table = {FieldChar(MsgTags::Side, &CTinyRows::Side).Default('*').OmitWhen(0)};
    return table;
}

TEST(FieldTable, LeavesOutMembersAtTheEndOfSmallClasses)
{
    auto encode = [](const auto& obj) {
        std::string out;
        CFieldWriter w(out);
        // obj is a reference to const, and a static function cannot be named through a reference
        // type, so both are stripped to get the plain class.
        EXPECT_TRUE(EncodeFields(std::remove_cvref_t<decltype(obj)>::Fields(), obj, w));
        return out;
    };
    CTailRows tail;
    ResetFields(CTailRows::Fields(), tail);
    EXPECT_EQ(encode(tail), "");
    tail.Side = 'S';
    // Count has a default of -1, so its 0 is a value to send and appears as 145=0.
    tail.Count = 0;
    EXPECT_EQ(encode(tail), "145=0~58=S~");
    tail.Qty = 5;
    // Back at its default, Count disappears again, and Side does so at 0, which leaves Qty alone
    // in the text.
    tail.Count = -1;
    tail.Side = 0;
    EXPECT_EQ(encode(tail), "60=5~");
    CTinyRows tiny;
    ResetFields(CTinyRows::Fields(), tiny);
    // The row omits 0 in place of the default, so the untouched '*' is written and the zero below
    // gives an empty text.
    EXPECT_EQ(encode(tiny), "58=*~");
    tiny.Side = 0;
    EXPECT_EQ(encode(tiny), "");
}

TEST(FieldTable, WritesEachFormAndOmissionRule)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas in the list captures
        // anything.
        void (*set)(CRows&);
        // Lists only the fields that differ from a fresh object's frame. An empty text means the
        // frame must not change at all, and a leading '!' names a tag that must be absent.
        const char* want;
    };
    const Case cases[] = {
        {"string", [](CRows& r) { r.Str = "IBM"; }, "29=IBM~"},
        {"string at its stated default", [](CRows& r) { r.Country = "US"; }, ""},
        {"string off its default", [](CRows& r) { r.Country = "CA"; }, "330=CA~"},
        {"negative int", [](CRows& r) { r.Num = -7; }, "55=-7~"},
        {"int default 3 not sent", [](CRows& r) { r.Status = 3; }, ""},
        {"int 0 sent when the default is 3", [](CRows& r) { r.Status = 0; }, "101=0~"},
        {"display 0 sent, -1 not", [](CRows& r) { r.Display = 0; }, "145=0~"},
        {"unsigned top of range", [](CRows& r) { r.Bits = 4294967295u; }, "261=4294967295~"},
        {"character", [](CRows& r) { r.Side = 'B'; }, "58=B~"},
        {"market zero left out", [](CRows& r) { r.Market = 0; }, "!199"},
        {"flag", [](CRows& r) { r.Flag = true; }, "240=1~"},
        {"default-true flag sent as =0 when false", [](CRows& r) { r.DefaultTrue = false; }, "206=0~"},
        {"always-sent flag", [](CRows& r) { r.Shown = true; }, "53=1~"},
        {"double plus 1e-15 does not show", [](CRows& r) { r.Price = 10.05; }, "62=10.05~"},
        {"double without epsilon", [](CRows& r) { r.Tilt = 0.3; }, "452=0.3~"},
        {"negative zero is left out as zero is", [](CRows& r) { r.Price = -0.0; }, ""},
        {"fifteen digits show the epsilon", [](CRows& r) { r.Avg = 0.1; }, "103=0.100000000000001~"},
        {"omit negative: zero is sent bare", [](CRows& r) { r.Pct = 0; }, "457=0~"},
        {"omit negative: positive", [](CRows& r) { r.Pct = 12.5; }, "457=12.5~"},
        {"four decimals", [](CRows& r) { r.Fixed = 2.5; }, "165=2.5000~"},
        {"encode-only row is written", [](CRows& r) { r.Skipped = 9; }, "70=9~"},
        {"repeated int", [](CRows& r) { r.Reasons = {MsgReasons::Create, MsgReasons::Cancel}; }, "27=3~27=4~"},
        {"repeated string", [](CRows& r) { r.Syms = {"A", "", "B"}; }, "332=A~332=B~"},
    };
    // A frame as its fields in sorted order, so that cases compare without
    // caring where in the table their row stands.
    auto fields = [](const std::string& s) {
        std::vector<std::string> v;
        std::size_t p = 0;
        while (p < s.size()) {
            // The text has to end in a tilde. Without one, find() returns npos, npos + 1 wraps
            // round to 0, and the scan starts again from the beginning.
            const std::size_t q = s.find('~', p);
            v.push_back(s.substr(p, q - p));
            p = q + 1;
        }
        // The order is that of text, not of numbers: 140=0 comes before 199=*, and 53=0 comes
        // last. Since row order is lost here, DefaultsAreNotSentExceptWhereAlwaysSent is the check
        // that compares a raw CRows frame.
        std::sort(v.begin(), v.end());
        return v;
    };
    auto tagOf = [](const std::string& f) { return f.substr(0, f.find('=')); };
    const std::vector<std::string> base = fields(Encode(Fresh()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRows r = Fresh();
        c.set(r);
        const std::string got = Encode(r);
        // Leaving a field out cannot be written as a replacement, so it is checked by searching
        // for the tag with its equals sign. For "!199" the text "199=" must not occur.
        if (c.want[0] == '!') {
            EXPECT_EQ(got.find(std::string(c.want + 1) + "="), std::string::npos) << got;
            continue;
        }
        // The fresh object's fields, with those of the case's tags replaced.
        const std::vector<std::string> changed = fields(c.want);
        std::vector<std::string> expected;
        for (const std::string& f : base) {
            // For want "53=1~" the base field 53=0 has the same tag and is dropped, while 140=0
            // and 199=* stay. Adding 53=1 afterwards gives the full expected frame. For a tag the
            // base lacks, such as 29, nothing is dropped.
            bool replaced = false;
            for (const std::string& g : changed)
                replaced |= tagOf(f) == tagOf(g);
            if (!replaced)
                expected.push_back(f);
        }
        expected.insert(expected.end(), changed.begin(), changed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(fields(got), expected) << got;
    }
}

// Unlike leaving out the default, this rule removes a whole range of values when writing, so -1
// and -0.5 vanish just as zero does.
TEST(FieldTable, OmitNotPositiveSendsOnlyPositiveValues)
{
    struct CSizes {
        static const CFieldTable& Fields()
        {
            static const CFieldTable table = {
                FieldInt(MsgTags::Qty, &CSizes::Qty).OmitNotPositive(),
                FieldDouble(MsgTags::Multiplier, &CSizes::Multiplier).OmitNotPositive(),
            };
            return table;
        }
        int Qty = 0;
        double Multiplier = 0;
    };
    struct Case {
        const char* what;
        int qty;
        double multiplier;
        const char* want;
    };
    const Case cases[] = {
        {"positive", 1, 0.5, "60=1~508=0.5~"},
        {"zero", 0, 0, ""},
        {"negative", -1, -0.5, ""},
        {"the smallest positive double is sent", 0, 5e-324, "508=1e-15~"}, // plus 1e-15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No reset is needed, because the member initialisers are zero and both members are
        // assigned right away.
        CSizes m;
        m.Qty = c.qty;
        m.Multiplier = c.multiplier;
        std::string out;
        CFieldWriter w(out);
        ASSERT_TRUE(EncodeFields(CSizes::Fields(), m, w));
        EXPECT_EQ(out, c.want);
    }
    // What is received is kept as it stands, negative values included.
    CSizes back;
    const std::string text = "60=-300~508=-2~";
    CFieldCursor in(text.data(), text.data() + text.size());
    ASSERT_TRUE(DecodeFields(CSizes::Fields(), back, in, nullptr));
    EXPECT_EQ(back.Qty, -300);
    EXPECT_EQ(back.Multiplier, -2);
}

TEST(FieldTable, ReadsEachRule)
{
    struct Case {
        const char* what;
        const char* text;
        bool (*check)(const CRows&);
    };
    // Number texts are read as far as they make sense: " -12abc" gives -12, "1.5e2xyz" gives 150,
    // and a value too large for an int stops at 2147483647. Within an item only the item's own
    // table applies, so tag 29 there is ignored although the outer table knows it. The end of the
    // text closes an open item without an error.
    const Case cases[] = {
        {"flag any value", "240=0~", [](const CRows& r) { return r.Flag; }},
        {"exactly 1: Y is false", "211=Y~", [](const CRows& r) { return !r.Exact; }},
        {"exactly 1: 1 is true", "211=1~", [](const CRows& r) { return r.Exact; }},
        {"first character 1", "543=1x~", [](const CRows& r) { return r.First; }},
        {"first character 2", "543=2~", [](const CRows& r) { return !r.First; }},
        {"default-true flag read 0", "206=0~", [](const CRows& r) { return !r.DefaultTrue; }},
        {"unsigned full range", "261=4294967295~", [](const CRows& r) { return r.Bits == 4294967295u; }},
        {"int saturates", "55=99999999999~", [](const CRows& r) { return r.Num == 2147483647; }},
        {"int atoi prefix", "55= -12abc~", [](const CRows& r) { return r.Num == -12; }},
        {"char first character", "58=Sx~", [](const CRows& r) { return r.Side == 'S'; }},
        {"double atof", "62=1.5e2xyz~", [](const CRows& r) { return r.Price == 150; }},
        {"encode-only row not read", "70=9~", [](const CRows& r) { return r.Skipped == 0; }},
        {"repeated int appends", "27=3~27=52~", [](const CRows& r) {
             return r.Reasons.size() == 2 && r.Reasons[1] == 52;
         }},
        {"unknown tags skipped", "9999=x~29=IBM~", [](const CRows& r) { return r.Str == "IBM"; }},
        {"two items of any list type", "25=10~54=a~60=5~26=10~25=7~54=b~26=7~",
         [](const CRows& r) { return r.Items.GetCount() == 2 && r.Items.At(1)->Name == "b" && r.Items.At(0)->Qty == 5; }},
        {"unknown tags inside an item ignored", "25=10~29=X~54=a~26=10~",
         [](const CRows& r) { return r.Items.GetCount() == 1 && r.Str.IsEmpty(); }},
        {"an item the text ends in is kept", "25=10~54=a~",
         [](const CRows& r) { return r.Items.GetCount() == 1 && r.Items.At(0)->Name == "a"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults, so a value left by an earlier case cannot make a
        // check pass.
        CRows r = Fresh();
        EXPECT_TRUE(Decode(r, c.text));
        EXPECT_TRUE(c.check(r));
    }
}

TEST(FieldTable, MalformedFieldFailsAndKeepsWhatCameBefore)
{
    CRows r = Fresh();
    // "55=" has an empty value, which the reader refuses, and decoding stops there. Str was stored
    // before that point, while 58=B behind it is never reached.
    EXPECT_FALSE(Decode(r, "29=IBM~55=~58=B~"));
    EXPECT_EQ(r.Str, "IBM");
    EXPECT_EQ(r.Side, 0);

    // A malformed field inside an item fails the decode; the item is dropped,
    // the ones before it stay.
    CRows s = Fresh();
    // The tag "x" has no digits. The first item was already completed by its own 26 and remains,
    // so the count is 1 and not 2.
    EXPECT_FALSE(Decode(s, "25=10~54=a~26=10~25=10~54=b~x=1~26=10~"));
    EXPECT_EQ(s.Items.GetCount(), 1);
}

TEST(FieldTable, RefusesValuesThatWouldChangeTheFrame)
{
    struct Case {
        const char* what;
        void (*set)(CRows&);
    };
    // A tilde ends a field and a zero byte ends the text, so either one inside a value would make
    // the reader see something else than was written. The string with the zero byte is built with
    // an explicit length of 3, because a bare literal would stop at "A".
    const Case cases[] = {
        {"tilde in a string", [](CRows& r) { r.Str = "X~54=OTHER"; }},
        {"zero byte in a string", [](CRows& r) { r.Str = CStringA(std::string("A\0B", 3)); }},
        {"tilde character", [](CRows& r) { r.Side = '~'; }},
        {"tilde in a repeated string", [](CRows& r) { r.Syms = {"A~B"}; }},
        {"tilde inside an item", [](CRows& r) {
             // Written as it stands, this name would close the item at the 26 inside it, and the
             // item's remaining fields would be read as fields of the outer object. The test does
             // not delete the item; it is left to the list.
             auto* item = new CRowsItem;
             item->Name = "a~26=10~";
             r.Items.Add(item);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRows r = Fresh();
        c.set(r);
        std::string out;
        CFieldWriter w(out);
        // The refusal has to show in both places: in the return value of the encode and in the
        // state of the writer.
        EXPECT_FALSE(EncodeFields(CRows::Fields(), r, w));
        EXPECT_FALSE(w.Ok());
    }
}

TEST(FieldTable, RoundTripAndCompare)
{
    CRows a = Fresh();
    a.Str = "IBM";
    a.Num = -5;
    // The top bit is set, so the value is above INT_MAX and survives only if it is written and
    // read as unsigned.
    a.Bits = 0x80000001u;
    a.Side = 'T';
    a.Flag = a.Exact = a.First = true;
    a.DefaultTrue = false;
    a.Price = 1.0 / 3;
    a.Avg = 2.0 / 3;
    // Differs from the default of -1, so this zero really has to travel in the text.
    a.Pct = 0;
    a.Reasons = {MsgReasons::Create};
    a.Syms = {"A", "B"};
    for (const char* n : {"x", "y"}) {
        auto* item = new CRowsItem;
        item->Name = n;
        item->Qty = 7;
        a.Items.Add(item);
    }
    // The target must be reset first. Status, for example, stays at 3 in a and is not sent, so b
    // can only have the 3 from its own defaults.
    CRows b = Fresh();
    ASSERT_TRUE(Decode(b, Encode(a)));
    std::string diff;
    EXPECT_TRUE(FieldsEqual(CRows::Fields(), a, b, &diff)) << diff;

    // Doubles compare as the wire shows them: a change below ten digits is
    // invisible, one above is a difference.
    b.Price = 1.0 / 3 + 1e-13;
    EXPECT_TRUE(FieldsEqual(CRows::Fields(), a, b));
    // Ten digits give 0.3334 against 0.3333333333, which is a difference. The report has to
    // contain the row's tag name so that a failure can be traced to a field.
    b.Price = 0.3334;
    EXPECT_FALSE(FieldsEqual(CRows::Fields(), a, b, &diff));
    EXPECT_NE(diff.find("LmtPrice"), std::string::npos);
}

TEST(FieldTable, RowsOfAnotherClassAreRefused)
{
    struct CWrong {
        static const CFieldTable& Fields()
        {
            // The row points at a member of CRowsItem, but the object encoded below is a CWrong
            // with no data at all. Going through that pointer would read memory outside the
            // object, hence an exception and not just a failed encode.
            static const CFieldTable table = {FieldInt(MsgTags::Qty, &CRowsItem::Qty)};
            return table;
        }
    };
    CWrong w;
    std::string out;
    CFieldWriter writer(out);
    EXPECT_THROW(EncodeFields(CWrong::Fields(), w, writer), std::logic_error);
    // A table that reads one tag twice cannot be built.
    EXPECT_THROW((CFieldTable{FieldInt(MsgTags::Qty, &CRowsItem::Qty), FieldInt(MsgTags::Qty, &CRowsItem::Qty)}),
                 std::logic_error);
}

TEST(FieldTable, ItemNestingOfAHostileFrameIsBounded)
{
    struct CNest {
        static const CFieldTable& Fields()
        {
            // The items use this same table, so every "25=1~" found inside an item opens another
            // item one level deeper.
            static const CFieldTable table = {FieldItems(1, &CNest::Children)};
            return table;
        }
        CItemList<CNest> Children;
    };
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "25=1~";
    CNest n;
    CFieldCursor in(text.data(), text.data() + text.size());
    // The missing end markers are not what fails here, since an item cut off by the end of the
    // text is accepted. The refusal comes from the depth of 10000 levels, which a decoder calling
    // itself for each level could otherwise pay for with its stack.
    EXPECT_FALSE(DecodeFields(CNest::Fields(), n, in, nullptr));
}

TEST(FieldTable, ItemCountOfAHostileFrameIsBounded)
{
    struct CCapped {
        static const CFieldTable& Fields()
        {
            // Unbracketed items have no markers, so their own tags tell them apart: in
            // "54=a~60=1~54=b~" the 60 joins the first item and the second 54 starts another. That
            // makes two items, exactly the limit.
            static const CFieldTable table = {
                FieldItems(ListTypes::LogItem, &CCapped::Bracketed).MaxItems(3),
                FieldItems(0, &CCapped::Unbracketed).Unbracketed().MaxItems(2),
            };
            return table;
        }
        CItemList<CRowsItem> Bracketed;
        CItemList<CRowsItem> Unbracketed;
    };
    struct Case {
        const char* what;
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"bracketed at the limit", "25=10~54=a~26=10~25=10~26=10~25=10~26=10~", true},
        {"one bracketed item too many", "25=10~26=10~25=10~26=10~25=10~26=10~25=10~26=10~", false},
        {"unbracketed at the limit", "54=a~60=1~54=b~", true},
        {"one unbracketed item too many", "54=a~54=b~54=c~", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCapped m;
        // The cursor points into this string, so it has to live until the decode is done.
        const std::string text = c.text;
        CFieldCursor in(text.data(), text.data() + text.size());
        EXPECT_EQ(DecodeFields(CCapped::Fields(), m, in, nullptr), c.ok);
        // Checked for the refused cases as well: the limit must be tested before an item is
        // stored, not after.
        EXPECT_LE(m.Bracketed.GetCount(), 3);
        EXPECT_LE(m.Unbracketed.GetCount(), 2);
    }
}

TEST(FieldTable, RepeatedTagListsOfAHostileFrameAreBounded)
{
    struct CCappedLists {
        static const CFieldTable& Fields()
        {
            // Each row counts its own repeats. Two 108 fields and one 69 field are accepted
            // together because neither list exceeds its own limit.
            static const CFieldTable table = {
                FieldIntList(MsgTags::OrderRecordId, &CCappedLists::Ids).MaxItems(2),
                FieldStringList(MsgTags::Giveup, &CCappedLists::Names).MaxItems(1),
            };
            return table;
        }
        std::vector<int> Ids;
        std::vector<CStringA> Names;
    };
    struct Case {
        const char* what;
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"both at the limit", "108=1~108=2~69=a~", true},
        {"one integer too many", "108=1~108=2~108=3~", false},
        {"one string too many", "69=a~69=b~", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCappedLists m;
        const std::string text = c.text;
        CFieldCursor in(text.data(), text.data() + text.size());
        EXPECT_EQ(DecodeFields(CCappedLists::Fields(), m, in, nullptr), c.ok);
        EXPECT_LE(m.Ids.size(), 2u);
        EXPECT_LE(m.Names.size(), 1u);
    }
}

TEST(FieldTable, ListsWithoutTheirOwnLimitTakeTheDefault)
{
    struct CUnset {
        static const CFieldTable& Fields()
        {
            // None of these rows sets a limit, so DefaultMaxItems applies to each of the list
            // kinds, bracketed or not.
            static const CFieldTable table = {
                FieldIntList(MsgTags::OrderRecordId, &CUnset::Ids),
                FieldStringList(MsgTags::Giveup, &CUnset::Names),
                FieldItems(ListTypes::LogItem, &CUnset::Bracketed),
                FieldItems(0, &CUnset::Unbracketed).Unbracketed(),
            };
            return table;
        }
        std::vector<int> Ids;
        std::vector<CStringA> Names;
        CItemList<CRowsItem> Bracketed;
        CItemList<CRowsItem> Unbracketed;
    };
    struct CRaised {
        static const CFieldTable& Fields()
        {
            // The limit is raised by 10 and the test sends just one more than the default. That
            // passes only if the row's own limit replaces the default and is not capped by it.
            static const CFieldTable table = {
                FieldIntList(MsgTags::OrderRecordId, &CRaised::Ids).MaxItems(DefaultMaxItems + 10)};
            return table;
        }
        std::vector<int> Ids;
    };
    // Joins n copies of one field or item, so that a text can be made exactly as long as a limit
    // or one longer.
    auto repeat = [](const char* field, int n) {
        std::string s;
        s.reserve(std::strlen(field) * static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            s += field;
        return s;
    };
    struct Case {
        const char* what;
        const char* field;
        int count;
        bool ok;
    };
    const Case cases[] = {
        {"integers at the default", "108=1~", DefaultMaxItems, true},
        {"one integer past it", "108=1~", DefaultMaxItems + 1, false},
        {"one string past it", "69=a~", DefaultMaxItems + 1, false},
        {"bracketed items at the default", "25=10~26=10~", DefaultMaxItems, true},
        {"one bracketed item past it", "25=10~26=10~", DefaultMaxItems + 1, false},
        {"one unbracketed item past it", "54=a~", DefaultMaxItems + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = repeat(c.field, c.count);
        CUnset m;
        CFieldCursor in(text.data(), text.data() + text.size());
        EXPECT_EQ(DecodeFields(CUnset::Fields(), m, in, nullptr), c.ok);
        // Every case fills a single list and leaves the others empty, so the sum is the size of
        // that list, whichever it is.
        EXPECT_LE(m.Ids.size() + m.Names.size() + static_cast<std::size_t>(m.Bracketed.GetCount()) +
                      static_cast<std::size_t>(m.Unbracketed.GetCount()),
                  static_cast<std::size_t>(DefaultMaxItems));
    }
    // A row that sets a higher limit keeps it.
    const std::string text = repeat("108=1~", DefaultMaxItems + 1);
    CRaised raised;
    CFieldCursor in(text.data(), text.data() + text.size());
    EXPECT_TRUE(DecodeFields(CRaised::Fields(), raised, in, nullptr));
    EXPECT_EQ(raised.Ids.size(), static_cast<std::size_t>(DefaultMaxItems + 1));
}

namespace {

// A record that ends at 26 or at 657, and a message with two lists: one in
// 25/26, one in 656/657.
struct CEndsTwice {
    static const CFieldTable& Fields()
    {
        // The extra row only names a further tag at which a record may end. The usual 26 goes on
        // ending it, and nothing is written for the row.
        static const CFieldTable table = {
            FieldString(MsgTags::Acct, &CEndsTwice::Name),
            FieldItemEnd<CEndsTwice>(MsgTags::EndListItem2),
        };
        return table;
    }
    CStringA Name;
};

struct CTwoLists {
    static const CFieldTable& Fields()
    {
        // Without further settings a list row takes items of any list type. Here two lists share
        // the same item class, so each row is bound to its type: 21 in 25/26 and 40 in 656/657.
        static const CFieldTable table = {
            FieldString(MsgTags::Station, &CTwoLists::Station),
            FieldItems(ListTypes::AcctItem, &CTwoLists::First).ExactListType(),
            FieldItems(ListTypes::AcctGroupIdItem, &CTwoLists::Second)
                .Brackets(MsgTags::BeginListItem2, MsgTags::EndListItem2)
                .ExactListType(),
        };
        return table;
    }
    CStringA Station;
    CItemList<CRowsItem> First;
    CItemList<CRowsItem> Second;
};

} // namespace

TEST(FieldTable, ListsInOtherBracketsAndItemsWithASecondEndMarker)
{
    CTwoLists m;
    // Puts "a" into the first list and "b" into the second, so the expected text shows which
    // brackets each list uses.
    for (const char* n : {"a", "b"}) {
        auto* item = new CRowsItem;
        item->Name = n;
        (n[0] == 'a' ? m.First : m.Second).Add(item);
    }
    std::string out;
    {
        CFieldWriter w(out);
        ASSERT_TRUE(EncodeFields(CTwoLists::Fields(), m, w));
    }
    EXPECT_EQ(out, "25=21~54=a~26=21~656=40~54=b~657=40~");

    struct Case {
        const char* what;
        const char* text;
        int first, second;
        const char* station;
    };
    // When the type or the bracket does not match, only the marker itself is skipped. The fields
    // behind it are read by the outer table, which is why 34=S still arrives in the last two
    // cases.
    const Case cases[] = {
        {"both lists", "25=21~54=a~26=21~656=40~54=b~657=40~34=S~", 1, 1, "S"},
        {"an item of the second list also ends at 26", "656=40~54=b~26=40~34=S~", 0, 1, "S"},
        {"656 of another list type is skipped", "656=21~34=S~657=21~", 0, 0, "S"},
        {"25 of the second list's type is skipped", "25=40~34=S~26=40~", 0, 0, "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTwoLists back;
        const std::string text = c.text;
        CFieldCursor in(text.data(), text.data() + text.size());
        EXPECT_TRUE(DecodeFields(CTwoLists::Fields(), back, in, nullptr));
        EXPECT_EQ(back.First.GetCount(), c.first);
        EXPECT_EQ(back.Second.GetCount(), c.second);
        EXPECT_EQ(back.Station, c.station);
    }

    // The record's own decode stops behind either marker, the marker consumed.
    for (const char* text : {"54=A1~26=21~54=A2~", "54=A1~657=9~54=A2~"}) {
        SCOPED_TRACE(text);
        CEndsTwice r;
        // The result is the number of characters used: 6 for "54=A1~" and 6 for either "26=21~" or
        // "657=9~". The 54=A2 behind the marker belongs to whatever follows and must not overwrite
        // the name.
        EXPECT_EQ(DecodeItem(CEndsTwice::Fields(), r, text, nullptr), 12);
        EXPECT_EQ(r.Name, "A1");
        std::string written;
        // Only "54=A1~" is written, which is 6 characters.
        EXPECT_EQ(EncodeItem(CEndsTwice::Fields(), r, written), 6); // the end row is never written
    }
}

TEST(FieldTable, SignedTextWordsAndDefaultsLeftOutWithZero)
{
    struct CWords {
        static const CFieldTable& Fields()
        {
            // The first row is sent even at its default. The LL suffix keeps that default a
            // positive 4294967295 in a wide type; the signed form of the text comes from
            // SignedText() and not from the number given here.
            static const CFieldTable table = {
                FieldUInt(MsgTags::FieldMask, &CWords::Mask).Default(0xFFFFFFFFLL).Always().SignedText(),
                FieldUInt(MsgTags::FlagsMask, &CWords::Other).SignedText(),
                FieldChar(MsgTags::Instrument, &CWords::Instrument).Default('E').AlsoOmitZero(),
                FieldString(MsgTags::BaseCurrency, &CWords::Currency).DefaultString("USD").AlsoOmitZero(),
            };
            return table;
        }
        unsigned Mask = 0;
        unsigned Other = 0;
        char Instrument = 0;
        CStringA Currency;
    };
    CWords w;
    ResetFields(CWords::Fields(), w);
    EXPECT_EQ(w.Mask, 0xFFFFFFFFu);
    EXPECT_EQ(w.Instrument, 'E');
    EXPECT_EQ(w.Currency, "USD");
    auto encode = [](const CWords& v) {
        std::string out;
        CFieldWriter wr(out);
        EXPECT_TRUE(EncodeFields(CWords::Fields(), v, wr));
        return out;
    };
    // All 32 bits set read as -1 in signed text. Nothing else is sent, because the other members
    // are at their defaults or zero.
    EXPECT_EQ(encode(w), "296=-1~");
    w.Mask = 0;
    w.Other = 0x80000000u;
    w.Instrument = 0;
    w.Currency = "";
    EXPECT_EQ(encode(w), "296=0~302=-2147483648~"); // zero and empty left out, not refused
    // Differs from the default "USD" only in case, and is sent: the comparison with a default
    // string is exact.
    w.Instrument = 'O';
    w.Currency = "usd";
    EXPECT_EQ(encode(w), "296=0~302=-2147483648~308=O~577=usd~");

    // Bit 31 comes back from signed and unsigned text alike.
    for (const char* text : {"296=-1~302=-2147483648~", "296=4294967295~302=2147483648~"}) {
        SCOPED_TRACE(text);
        CWords back;
        const std::string t = text;
        CFieldCursor in(t.data(), t.data() + t.size());
        ASSERT_TRUE(DecodeFields(CWords::Fields(), back, in, nullptr));
        EXPECT_EQ(back.Mask, 0xFFFFFFFFu);
        EXPECT_EQ(back.Other, 0x80000000u);
    }
}

// ---------------------------------------------------------------------------
// The field reader

TEST(FieldParse, AcceptsAndRejectsFields)
{
    struct Case {
        const char* what;
        const char* text;
        // What the reader returns: the characters used including the closing tilde, 0 at the end
        // of the text, or -1 for a malformed field. "3=IBM~" gives 6, and a caller moves on by
        // that much to reach "12=1~".
        int consumed;
        int tag;
        const char* value;
    };
    const Case cases[] = {
        {"plain", "3=IBM~12=1~", 6, 3, "IBM"},
        {"leading zeros of a tag", "000003=x~", 9, 3, "x"},
        {"six digits", "999999=v~", 9, 999999, "v"},
        {"end of text", "", 0, 0, ""},
        {"empty value", "3=~", -1, 0, ""},
        {"no closing tilde", "3=abc", -1, 0, ""},
        {"no tag digits", "=x~", -1, 0, ""},
        {"seven digits", "1234567=x~", -1, 0, ""},
        {"letter in the tag", "a=1~", -1, 0, ""},
        {"sign in the tag", "-3=1~", -1, 0, ""},
        {"no equals sign", "33~", -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MsgTags tag;
        CStringA value;
        EXPECT_EQ(CBaseMsg::QelFieldParse(c.text, tag, value), c.consumed);
        // After a failure or at the end of the text the tag and value are not looked at, so
        // nothing is required of them there.
        if (c.consumed > 0) {
            EXPECT_EQ(tag, c.tag);
            EXPECT_EQ(value, c.value);
        }
    }
}

// Next() gives 1 for a field, 0 at the end of the text and -1 for a malformed field. Skipping
// forgives an empty value only; a missing tag or tilde stays an error, also in a field that comes
// after a skipped one.
TEST(FieldParse, EmptyValuesAreSkippedOnlyWhereAsked)
{
    struct Case {
        const char* what;
        const char* text;
        int strict;       // what the first Next() gives by default
        int skipping;     // ... with SkipEmptyValues
        const char* next; // the value then read, if any
    };
    const Case cases[] = {
        {"an empty value before a field", "563=~53=1~", -1, 1, "1"},
        {"empty values only", "563=~29=~", -1, 0, nullptr},
        {"two in a row, then a field", "29=~29=~29=ABC~", -1, 1, "ABC"},
        {"no tag is still malformed", "=~53=1~", -1, -1, nullptr},
        {"no closing tilde is still malformed", "563=", -1, -1, nullptr},
        {"a field behind an empty value is still checked", "563=~x=1~", -1, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.text;
        CFieldCursor strict(text.data(), text.data() + text.size());
        EXPECT_EQ(strict.Next(), c.strict);
        // A second cursor over the same text, since the first one has already been advanced or has
        // failed.
        CFieldCursor skipping(text.data(), text.data() + text.size());
        skipping.SkipEmptyValues();
        EXPECT_EQ(skipping.Next(), c.skipping);
        if (c.next) {
            EXPECT_EQ(skipping.Value(), c.next);
        }
    }
    // The static reader keeps the strict rule.
    MsgTags tag;
    CStringA value;
    EXPECT_EQ(CBaseMsg::QelFieldParse("563=~", tag, value), -1);
}

TEST(FieldParse, ValueLimit)
{
    MsgTags tag;
    CStringA value;
    // The limit counts the characters of the value alone. With 1024 of them the field is 1027
    // characters long, counting "3=" and "~", and is still accepted; one more is refused unless
    // the caller passes a higher limit.
    const std::string at = "3=" + std::string(1024, 'v') + "~";
    EXPECT_EQ(CBaseMsg::QelFieldParse(at.c_str(), tag, value), static_cast<int>(at.size()));
    EXPECT_EQ(value.GetLength(), 1024);
    const std::string over = "3=" + std::string(1025, 'v') + "~";
    EXPECT_EQ(CBaseMsg::QelFieldParse(over.c_str(), tag, value), -1);
    EXPECT_EQ(CBaseMsg::QelFieldParse(over.c_str(), tag, value, 131072), static_cast<int>(over.size()));
}

TEST(FieldParse, NeverReadsPastTheSpan)
{
    // The span ends inside the value: malformed, whatever lies behind it.
    const char text[] = "3=IBM~";
    int tag;
    std::string_view value;
    // The three spans hold "3=IB", "3" and nothing. Only the empty one is a regular end, with 0;
    // the others are cut-off fields, although the tilde does exist in memory behind them.
    EXPECT_EQ(CFieldCursor::Parse(text, text + 4, 1024, tag, value), -1);
    EXPECT_EQ(CFieldCursor::Parse(text, text + 1, 1024, tag, value), -1);
    EXPECT_EQ(CFieldCursor::Parse(text, text, 1024, tag, value), 0);
    // A zero byte inside a value ends the text before its "~".
    const char zero[] = {'3', '=', 'A', '\0', 'B', '~'};
    EXPECT_EQ(CFieldCursor::Parse(zero, zero + sizeof zero, 1024, tag, value), -1);
}

TEST(FieldTable, TagTextsAreTheTagsDigits)
{
    // Evaluated while compiling, so the tag text must remain usable as a constant expression.
    static_assert(std::string_view(qel::fields::CTagEq(690)) == "690=");
    for (const int tag : {0, 3, 9, 10, 12, 99, 100, 690, 99999, 1000000, INT_MAX, -1, -27, INT_MIN}) {
        // The longest text is that of INT_MIN, "-2147483648=", with 12 characters, so there is
        // room to spare. It is not zero-terminated, which is why its length comes from end - want.
        char want[24];
        char* end = std::to_chars(want, want + sizeof want, tag).ptr;
        *end++ = '=';
        EXPECT_EQ(std::string_view(qel::fields::CTagEq(tag)), std::string_view(want, end - want));
    }
}

TEST(FieldTable, WriterRefusesATildeOrZeroByteAtEveryPosition)
{
    // Short values are tested as two overlapping words: each position of
    // values up to past sixteen characters.
    for (std::size_t n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        const std::string clean(n, 'v');
        {
            std::string out;
            CFieldWriter w(out);
            w.String(5, clean);
            EXPECT_TRUE(w.Ok());
            EXPECT_EQ(out, "5=" + clean + "~");
        }
        for (std::size_t at = 0; at < n; ++at)
            for (const char bad : {'~', '\0'}) {
                std::string v = clean;
                v[at] = bad;
                std::string out;
                // Every bad value gets a writer of its own, so a refusal can only come from that
                // value at that position.
                CFieldWriter w(out);
                w.String(5, v);
                EXPECT_FALSE(w.Ok()) << "at " << at << (bad ? " tilde" : " zero");
            }
    }
}

TEST(FieldTable, StringRowIsCopiedWholeOrRefusedAtEveryLength)
{
    // A table's string row written in place is tested and copied from the
    // same words: every character of values of each length up to past
    // sixteen lands in its place, and a "~" or zero byte anywhere refuses
    // the frame; appended, the same.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The frame without the string field. Sym stands first in the table, so the expected text is
    // the opening literal, the string field and then this.
    const std::string rest = Encode(Fresh());
    for (const bool inPlace : {true, false}) {
        // Writes the same frame in either mode. Settle() comes before the caller looks at the
        // text, and the result of the encode is kept from before that call.
        const auto write = [inPlace](const CRows& r, std::string& out) {
            CFieldWriter w(out);
            if (inPlace)
                w.InPlace();
            w.Literal("0=~"); // the room opened before the row
            const bool ok = EncodeFields(CRows::Fields(), r, w);
            w.Settle();
            return ok;
        };
        for (std::size_t n = 1; n <= 24; ++n) {
            SCOPED_TRACE(testing::Message() << n << (inPlace ? " in place" : " appended"));
            const std::string clean = alphabet.substr(0, n);
            CRows r = Fresh();
            r.Str = CStringA(clean);
            std::string out;
            EXPECT_TRUE(write(r, out));
            EXPECT_EQ(out, "0=~" + std::to_string(MsgTags::Sym) + "=" + clean + "~" + rest);
            for (std::size_t at = 0; at < n; ++at)
                for (const char bad : {'~', '\0'}) {
                    std::string v = clean;
                    v[at] = bad;
                    r.Str = CStringA(v);
                    std::string refused;
                    EXPECT_FALSE(write(r, refused)) << "at " << at << (bad ? " tilde" : " zero");
                }
        }
    }
}

TEST(FieldParse, ValueEndsAtEveryPositionOfAWord)
{
    // The reader looks for the "~" sixteen or eight bytes at a time: a "~", a
    // zero byte or the span's end at each position of the first steps, and
    // the limit.
    for (std::size_t n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        int tag;
        std::string_view value;
        // The bytes behind the tilde keep it from also being the end of the span, so that the end
        // must be found by looking for the tilde itself.
        const std::string field = "3=" + std::string(n, 'v') + "~" + std::string(8, 'w');
        // The count is the value plus "3=" and the closing tilde: with n = 16 it is 19.
        EXPECT_EQ(CFieldCursor::Parse(field.data(), field.data() + field.size(), 1024, tag, value),
                  static_cast<int>(n + 3));
        EXPECT_EQ(value.size(), n);
        std::string zero = field;
        zero[2 + n - 1] = '\0'; // the value's last byte
        EXPECT_EQ(CFieldCursor::Parse(zero.data(), zero.data() + zero.size(), 1024, tag, value), -1);
        // The span ends right before the "~", with more text behind it.
        EXPECT_EQ(CFieldCursor::Parse(field.data(), field.data() + 2 + n, 1024, tag, value), -1);
        // A value of n characters under a limit of n - 1; "~~" within it ends at the first.
        EXPECT_EQ(CFieldCursor::Parse(field.data(), field.data() + field.size(), static_cast<int>(n) - 1, tag, value),
                  -1);
        EXPECT_EQ(CFieldCursor::Parse(field.data(), field.data() + field.size(), static_cast<int>(n), tag, value),
                  static_cast<int>(n + 3));
    }
    const std::string tildes = "3=ab~~";
    int tag;
    std::string_view value;
    // "3=ab~" is 5 characters; the second tilde is left for the next read.
    EXPECT_EQ(CFieldCursor::Parse(tildes.data(), tildes.data() + tildes.size(), 1024, tag, value), 5);
    EXPECT_EQ(value, "ab");
}

// ---------------------------------------------------------------------------
// Numbers

TEST(Numbers, DoublesMatchPrintfInTheCLocale)
{
    const double cases[] = {0.1, 1e-5, 1e-4, 0.0001234567891234, 123456789012.0, 9999999999.5, 9999999999.4,
                            1e21, 5e-324, DBL_MAX, -DBL_MAX, DBL_MIN, -0.0, 0.5, 2.5, 1.0000000005, 10.05,
                            0.29, 1234567890.1, 1.5e-7, 100, 1e15, 123456.7890123456789, -3.25,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::nan("")};
    struct Form {
        Precision p;
        const char* fmt;
    };
    const Form forms[] = {{Precision::G10, "%.10lg"}, {Precision::G12, "%.12lg"}, {Precision::G15, "%.15lg"},
                          {Precision::F12, "%.12lf"}, {Precision::F4, "%.4lf"}};
    // The seed is fixed, so each run tries the same values and a failure can be repeated.
    std::mt19937_64 rng(20240115);
    std::vector<double> values(std::begin(cases), std::end(cases));
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = rng();
        double d;
        // Using random bits as a double reaches every size of number, including infinities and
        // NaN, which random decimal values would hardly ever do. memcpy is the well-defined way to
        // reinterpret them.
        std::memcpy(&d, &bits, sizeof d);
        values.push_back(d);
        values.push_back(static_cast<double>(rng() % 100000000) / 100.0); // prices
    }
    for (const Form& f : forms) {
        for (double v : values) {
            // The longest result is -DBL_MAX in "%.12lf": a sign, 309 digits, a point and 12
            // decimals make 323 characters, so nothing is cut off.
            char want[512];
            std::snprintf(want, sizeof want, f.fmt, v);
            std::string got;
            AppendDouble(got, v, f.p);
            ASSERT_EQ(got, want) << f.fmt << " of " << v;
        }
    }
}

TEST(Numbers, GeneralFormsMatchPrintfAtTheEdgesOfTheirShortWay)
{
    // The writer's g forms take a short way for values of 1e-4 to below 1e9
    // and convert the others, and those whose digits it cannot round
    // exactly, in full: each edge of that way, in the writer's field and by
    // AppendDouble, with and without the 1e-15 added.
    std::vector<double> values = {
        151.25, 415.37, 0.05, 1.35, 0.0001, 12345678.9, 100, 1, 5e8, 7.1, 0.3, 2.675, 1.005, 99.995,
        123456789.25, 123456789.75,        // ties at ten digits
        12345.678905, 0.12345678905,       // near ties at ten digits
        9.9999999996, 999999999.6, 99999.999995, 0.99999999996, 0.000099999999996, // rounding up to the next power
        999999999.4, 999999999.99999994, 1e9, 1e-5, 0.00009999, 1e-4 * (1 - 1e-16),
        1.0 / 3, 2.0 / 3, 1e-4 / 3, 1e8 / 3, 4503599627370495.5, 0.1 + 0.2,
    };
    // For each power the first inner loop steps three doubles down, and the second stores seven in
    // a row: three below the power, the starting value itself and three above. Rounding at these
    // places changes the number of digits or the exponent.
    for (int e = -6; e <= 10; ++e) {
        // The powers of ten and their nearest neighbours on either side.
        double v = std::pow(10.0, e);
        for (int step = 0; step < 3; ++step)
            v = std::nextafter(v, 0.0);
        for (int step = 0; step < 7; ++step, v = std::nextafter(v, 1e300))
            values.push_back(v);
    }
    std::mt19937_64 rng(20270101);
    // The products run from far below 1e-4 to above 1e9, so both ways of converting and the change
    // between them are covered.
    for (int i = 0; i < 30000; ++i) {
        // Prices of zero to eight decimals over the whole short way's range.
        const int decimals = static_cast<int>(rng() % 9);
        const double scale = std::pow(10.0, static_cast<double>(rng() % 14) - 4);
        values.push_back(static_cast<double>(rng() % 100000000) / std::pow(10.0, decimals) * scale / 1e4);
    }
    // The size is taken before the loop adds the negated values. Testing against values.size()
    // would never end, as the list grows with each step.
    const std::size_t count = values.size();
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(-values[i]);
    struct Form {
        Precision p;
        const char* fmt;
    };
    const Form forms[] = {{Precision::G10, "%.10lg"}, {Precision::G12, "%.12lg"}, {Precision::G15, "%.15lg"}};
    for (const Form& f : forms)
        for (const double v : values)
            for (const bool epsilon : {false, true}) {
                // Mirrors the writer: zero stays bare and prints as 0, and every other value, a
                // negative one included, gets 1e-15 added and not subtracted.
                const double x = epsilon && v != 0 ? v + 0.000000000000001 : v;
                char want[512];
                std::snprintf(want, sizeof want, f.fmt, x);
                std::string field;
                {
                    CFieldWriter w(field);
                    w.Double(MsgTags::LmtPrice, v, f.p, epsilon);
                }
                ASSERT_EQ(field, std::to_string(MsgTags::LmtPrice) + "=" + want + "~")
                    << f.fmt << " of " << v << (epsilon ? " plus 1e-15" : "");
                std::string appended;
                AppendDouble(appended, x, f.p);
                ASSERT_EQ(appended, want) << f.fmt << " of " << x;
            }
    // Any count of digits, the short way's or not, writes what printf does.
    for (int digits = 1; digits <= 17; ++digits)
        for (std::size_t i = 0; i < values.size(); i += 7) {
            char want[512], got[512];
            std::snprintf(want, sizeof want, "%.*g", digits, values[i]);
            const std::size_t n = qel::fields::FormatGeneral(got, sizeof got, values[i], digits);
            ASSERT_EQ(std::string(got, n), want) << "%." << digits << "g of " << values[i];
        }
}

TEST(Numbers, ReadLikeTheCConversions)
{
    // The same text may differ between the two readers: "0x1A" is 26 as a double, as strtod takes
    // hexadecimal, but 0 as an int, where base 10 stops at the x. "1e3" is likewise 1000 and 1.
    const char* texts[] = {"0",    "12",  " -7",     "+3",       "2147483648", "-2147483649", "12abc", "abc",
                           "1.5",  "-.5", "1e3",     "0x1A",     "-0x10",      "0x",          "inf",   "-Infinity",
                           "nan",  "1e400", "-1e400", "1e-400", "  \t4.25",  "+-1",         "--1",   ".",
                           "1.2.3", "4294967295", "-1", "99999999999999999999"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const double want = std::strtod(t, nullptr);
        const double got = ParseDouble(t);
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(got, want);
        const long long wide = std::strtoll(t, nullptr, 10);
        // strtoll works in 64 bits and stops at its own limits, so the result is cut to the int
        // range here. "2147483648" becomes 2147483647, and so does the text of twenty nines.
        const int saturated = wide > INT_MAX ? INT_MAX : wide < INT_MIN ? INT_MIN : static_cast<int>(wide);
        EXPECT_EQ(ParseInt(t), saturated);
    }
    EXPECT_EQ(ParseUInt("4294967295"), 4294967295u);
    // A minus sign wraps round as in strtoul, while a number too large stops at the top. Both give
    // 4294967295 here, for different reasons.
    EXPECT_EQ(ParseUInt("-1"), 4294967295u);
    EXPECT_EQ(ParseUInt("99999999999"), 4294967295u);
    EXPECT_EQ(ParseUInt("17x"), 17u);
}

namespace {

// A decimal-comma locale: the system's, or one built for the test.
locale_t CommaLocale()
{
    static locale_t made = [] {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (locale_t l = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr)))
                return l;
        char dir[] = "/tmp/qel-locale-XXXXXX";
        if (!mkdtemp(dir))
            return static_cast<locale_t>(nullptr);
        const std::string cmd =
            std::string("localedef -i de_DE -f UTF-8 ") + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0)
            return static_cast<locale_t>(nullptr);
        const char* old = std::getenv("LOCPATH");
        // Copied because the pointer from getenv may become invalid once setenv changes the
        // variable.
        const std::string saved = old ? old : "";
        setenv("LOCPATH", dir, 1);
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable(); // the C library keeps its copy of LOCPATH for good
#endif
        locale_t l = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
        if (old)
            setenv("LOCPATH", saved.c_str(), 1);
        else
            unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored); // the locale is loaded; its files may go
        return l;
    }();
    return made;
}

} // namespace

TEST(Numbers, UnaffectedByADecimalCommaLocale)
{
    locale_t comma = CommaLocale();
    if (!comma)
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    CRows r = Fresh();
    r.Price = 1.5;
    std::string text;
    std::string printed;
    double back = 0;
    // uselocale affects the calling thread only, so a thread of its own keeps the comma away from
    // the rest of the tests. The results are carried out in variables and checked after join(),
    // which makes them visible here.
    std::thread t([&] {
        const locale_t old = uselocale(comma);
        char buf[32];
        // A control: unless printf itself gives "1,5" the locale was not active, and the other
        // checks would prove nothing.
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        printed = buf;
        text = Encode(r);
        back = ParseDouble("2.75");
        uselocale(old);
    });
    t.join();
    EXPECT_EQ(printed, "1,5"); // the locale is in force in that thread
    EXPECT_NE(text.find("62=1.5~"), std::string::npos) << text;
    EXPECT_EQ(back, 2.75);
}

TEST(Numbers, ThreadsEncodingAtOnceAgree)
{
    // Each thread encodes the same object many times, one of them under a
    // decimal-comma locale when there is one; every frame must be the same.
    CRows r = Fresh();
    r.Price = 1234.5678;
    r.Avg = 0.125;
    r.Str = "IBM";
    // Made before the threads start, so the table already exists by then. This test runs with or
    // without a comma locale.
    const std::string want = Encode(r);
    locale_t comma = CommaLocale();
    std::vector<std::thread> threads;
    // One counter per thread. Elements of a vector of int can be written from different threads at
    // once without a lock; those of a vector of bool share bytes and could not.
    std::vector<int> bad(8, 0);
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            // Null means that this thread changed nothing. After a switch the returned handle is
            // not null, not even for the global locale, so the test on old below restores it just
            // when needed. i is captured by value because the loop goes on changing it.
            const locale_t old = (i == 0 && comma) ? uselocale(comma) : static_cast<locale_t>(nullptr);
            for (int n = 0; n < 2000; ++n) {
                std::string out;
                CFieldWriter w(out);
                EncodeFields(CRows::Fields(), r, w);
                bad[static_cast<std::size_t>(i)] += out != want;
            }
            if (old)
                uselocale(old);
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (int b : bad)
        EXPECT_EQ(b, 0);
}

// ---------------------------------------------------------------------------
// Custom rows: a conditional field, and binary records behind a count field.

namespace {

struct CEventLike {
    static const CFieldTable& Fields();
    int ValidFields = 0;
    int RecordId = 0;
    std::vector<int> Records;
};

const CFieldTable& CEventLike::Fields()
{
    // Each custom row brings three functions, to write, to read and to reset; the plus sign turns
    // a lambda into a plain function pointer. The row with the binary records has to stay last,
    // since its bytes are not fields and reading stops behind them.
    static const CFieldTable table = {
        FieldInt(MsgTags::ValidFields, &CEventLike::ValidFields).Always(),
        // Sent when bit 0 of ValidFields is set, also when 0.
        FieldCustom<CEventLike>(MsgTags::OrderRecordId,
                                {+[](const CEventLike& m, CFieldWriter& w) {
                                     // The bit decides, not the value, so 108=0 is sent when the
                                     // bit is set. Leaving the field out is no failure, hence true
                                     // in both cases.
                                     if (m.ValidFields & 1)
                                         w.Int(MsgTags::OrderRecordId, m.RecordId);
                                     return true;
                                 },
                                 +[](CEventLike& m, CFieldCursor& in) {
                                     m.RecordId = ParseInt(in.Value());
                                     return true;
                                 },
                                 +[](CEventLike& m) { m.RecordId = 0; }}),
        // "25=n~" and n stop-bit integers right behind it; nothing follows.
        FieldCustom<CEventLike>(MsgTags::BeginListItem,
                                {+[](const CEventLike& m, CFieldWriter& w) {
                                     w.Int(MsgTags::BeginListItem, static_cast<int>(m.Records.size()));
                                     // Appends to the same string that the field writer fills, so
                                     // the first record follows the tilde of the count directly.
                                     CBinWriter b(w.Out());
                                     for (int r : m.Records)
                                         b.PutInt(r);
                                     return b.Ok();
                                 },
                                 +[](CEventLike& m, CFieldCursor& in) {
                                     // The count comes from the text and is not used to reserve
                                     // memory. Zero or a negative number reads no records, and one
                                     // that is too large ends at the first record the frame does
                                     // not contain.
                                     const int n = ParseInt(in.Value());
                                     CBinReader r(reinterpret_cast<const BYTE*>(in.Pos()),
                                                  reinterpret_cast<const BYTE*>(in.End()));
                                     for (int i = 0; i < n; ++i) {
                                         int v;
                                         if (!r.GetInt(v))
                                             return false; // a record cut off by the end of the frame
                                         m.Records.push_back(v);
                                     }
                                     // Moves the cursor past the binary bytes, which the field
                                     // reader would otherwise take for malformed fields, and then
                                     // ends the decode.
                                     in.SetPos(reinterpret_cast<const char*>(r.Pos()));
                                     in.Stop();
                                     return true;
                                 },
                                 +[](CEventLike& m) { m.Records.clear(); }}),
    };
    return table;
}

} // namespace

TEST(FieldTable, CustomRows)
{
    CEventLike m;
    std::string out;
    {
        CFieldWriter w(out);
        ASSERT_TRUE(EncodeFields(CEventLike::Fields(), m, w));
    }
    EXPECT_EQ(out, std::string("432=0~25=0~"));
    m.ValidFields = 1;
    m.Records = {1, 1000000, -1};
    out.clear();
    {
        CFieldWriter w(out);
        ASSERT_TRUE(EncodeFields(CEventLike::Fields(), m, w));
    }
    // Seven bits go into each byte, highest group first, and the top bit marks the last byte of a
    // number. 1 is 81. 1000000 is 61 * 16384 + 4 * 128 + 64, so 3D 04 and then 40 with the mark,
    // C0. -1 is the single byte FF.
    EXPECT_EQ(out, std::string("432=1~108=0~25=3~\x81\x3D\x04\xC0\xFF"));

    CEventLike back;
    CFieldCursor in(out.data(), out.data() + out.size());
    ASSERT_TRUE(DecodeFields(CEventLike::Fields(), back, in, nullptr));
    EXPECT_EQ(back.Records, m.Records);
    EXPECT_EQ(back.ValidFields, 1);

    // A record cut off by the end of the frame fails the decode.
    CEventLike cut;
    // One byte less removes the whole last record, FF, so the count still promises 3 where only 2
    // can be read.
    CFieldCursor short_(out.data(), out.data() + out.size() - 1);
    EXPECT_FALSE(DecodeFields(CEventLike::Fields(), cut, short_, nullptr));

    // Reaches custom rows through their reset function, which is what empties the records here.
    ResetFields(CEventLike::Fields(), back);
    EXPECT_TRUE(back.Records.empty());
    EXPECT_EQ(back.ValidFields, 0);
}
