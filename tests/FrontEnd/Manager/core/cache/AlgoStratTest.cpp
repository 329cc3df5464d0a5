/*
 * Checks the tagged text form of CAlgoStrat, in which a record is a run of tag=value fields that
 * each end in a tilde. Decode writes just the fields its text names and returns false once it
 * meets a malformed one, Reset puts the defaults back, and Encode produces the text that Decode
 * reads. The tests fill a fresh record by decoding or by assignment, then compare its public
 * members or its encoded text, so the tag numbers and field orders written here pin the format
 * down. Decimals are also tried under a decimal-comma locale, because the text keeps its point
 * there.
 */
#include "FrontEnd/Manager/core/cache/AlgoStrat.h"

#include "CacheTestSupport.h"

#include <gtest/gtest.h>

TEST(AlgoStrat, ResetsToTheMarketDayAndNoParameters)
{
    CAlgoStrat strat;
    // Moves every field checked below off its default, so that Reset has something to undo in
    // times, integers, flags, decimals and texts alike.
    strat.Decode(L"21=100000~22=120000~8=-1~85=1~44=10~63=High~");
    strat.Reset();
    EXPECT_EQ(strat.StartTime, 93000);
    EXPECT_EQ(strat.EndTime, 160000);
    EXPECT_EQ(strat.DisplayQty, 0);
    EXPECT_EQ(strat.ExcludeBlocks, 0);
    EXPECT_EQ(strat.TargetPctVol, 0);
    EXPECT_TRUE(strat.Urgency.IsEmpty());
}

// Each case decodes into a reset record that first had Urgency "Medium" and
// TargetPctVol 5, so that the fields a text leaves alone can be seen.
TEST(AlgoStrat, DecodesFieldsByKindAndStopsAtAMalformedField)
{
    struct Case {
        const char* what;
        const wchar_t* text;
        // What Decode returns: false when a malformed field ended the reading early, otherwise
        // true. Unknown tags and impossible times still count as read, so they go with true.
        bool clean;
        int start;
        int end;
        int displayQty;
        int excludeBlocks;
        double targetPctVol;
        const wchar_t* urgency;
    };
    // A time is held as hour * 10000 + minute * 100 + second, and a part out of range turns to 0
    // by itself: 096075 has hour 9, minute 60 and second 75 and gives 90000, while 241530 gives
    // 1530. In 63=High~99~44=7~ the field 99 has no equals sign, so Urgency has already become
    // High while TargetPctVol keeps its 5. Nothing read before the stop is taken back.
    const Case cases[] = {
        {"a built-in default", L"21=093000~22=160000~44=10~85=1~", true, 93000, 160000, 0, 1, 10, L"Medium"},
        {"a negative integer", L"8=-1~", true, 93000, 160000, -1, 0, 5, L"Medium"},
        {"a flag reads as 0 or 1", L"85=7~", true, 93000, 160000, 0, 1, 5, L"Medium"},
        {"a flag of 0", L"85=0~", true, 93000, 160000, 0, 0, 5, L"Medium"},
        {"a field without a value stops the reading", L"63=High~99~44=7~", false, 93000, 160000, 0, 0, 5, L"High"},
        {"an empty value stops the reading", L"63=~44=7~", false, 93000, 160000, 0, 0, 5, L"Medium"},
        {"an unknown tag is skipped", L"999=x~63=High~", true, 93000, 160000, 0, 0, 5, L"High"},
        {"a time shorter than six characters is no time", L"21=0930~", true, CAlgoStrat::NoTime, 160000, 0, 0, 5,
         L"Medium"},
        {"midnight is a time", L"21=000000~", true, 0, 160000, 0, 0, 5, L"Medium"},
        {"an hour of 24 with nothing else is midnight", L"22=240000~", true, 93000, 0, 0, 0, 5, L"Medium"},
        {"an hour above 23 becomes 0", L"22=241530~", true, 93000, 1530, 0, 0, 5, L"Medium"},
        {"minutes and seconds above 59 become 0", L"21=096075~", true, 90000, 160000, 0, 0, 5, L"Medium"},
        {"seconds come from the last two characters", L"21=1015xx30~", true, 101530, 160000, 0, 0, 5, L"Medium"},
        {"a text is kept as it is", L"63=Super Aggressive~", true, 93000, 160000, 0, 0, 5, L"Super Aggressive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own record, since Decode would otherwise show fields carried over
        // from the case before.
        CAlgoStrat strat;
        strat.Urgency = L"Medium";
        strat.TargetPctVol = 5;
        EXPECT_EQ(strat.Decode(c.text), c.clean);
        EXPECT_EQ(strat.StartTime, c.start);
        EXPECT_EQ(strat.EndTime, c.end);
        EXPECT_EQ(strat.DisplayQty, c.displayQty);
        EXPECT_EQ(strat.ExcludeBlocks, c.excludeBlocks);
        EXPECT_DOUBLE_EQ(strat.TargetPctVol, c.targetPctVol);
        EXPECT_STREQ(strat.Urgency, c.urgency);
    }
}

// One tag of every kind lands in its own named field, not a neighbour's.
TEST(AlgoStrat, EachTagFillsItsNamedField)
{
    CAlgoStrat strat;
    EXPECT_TRUE(strat.Decode(L"6=1~7=2~71=3~67=4~100=5~38=6~106=7~107=8~111=9~112=10~113=11~114=12~118=13~"
                             L"119=14~127=15~125=16~128=17~136=18~144=19~145=20~"));
    // Listed in the order of the tags decoded above, whose values count up from 1. A tag that
    // wrote to the wrong member therefore shows as a wrong number at a known index: 71=3 must
    // arrive in MinCrossQty, the third entry.
    const int ints[] = {strat.MinPctVol,   strat.MaxPctVol,    strat.MinCrossQty,    strat.MinQty,
                        strat.MinQtyFirst, strat.FinishUpQty,  strat.OpenQty,        strat.CloseQty,
                        strat.CleanupQty,  strat.PostQty,      strat.RefillQty,      strat.BlockLimit,
                        strat.FinishQty,   strat.DarkQty,      strat.AuctionOpenQty, strat.CloseSizePct,
                        strat.MinTargetQty, strat.ParticipationLevel, strat.MinFillQty, strat.MinFirstFillQty};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ints[i], i + 1) << "integer " << i;

    EXPECT_TRUE(strat.Decode(L"78=1~79=1~80=1~83=1~84=1~85=1~92=1~93=1~117=1~131=1~132=1~135=1~140=1~"));
    for (int flag : {strat.PreOpenIncluded, strat.CrossingOnly, strat.AllowPost, strat.BuyBack, strat.SingleFill,
                     strat.ExcludeBlocks, strat.AuctionOnly, strat.MustFinish, strat.Rule10b18, strat.BlockReact,
                     strat.AlphaSeek, strat.HiddenFlag, strat.IncludeAllVol})
        EXPECT_EQ(flag, 1);

    EXPECT_TRUE(strat.Decode(L"44=1~88=2~89=3~90=4~68=5~69=6~72=7~73=8~74=9~95=10~86=11~87=12~99=13~104=14~"
                             L"105=15~110=16~115=17~116=18~142=19~143=20.5~"));
    const double doubles[] = {strat.TargetPctVol, strat.AuctionPct,  strat.LowerPctVol,    strat.UpperPctVol,
                              strat.PegOffset,    strat.DiscretionOffset, strat.SpeedPrice, strat.SpeedPct,
                              strat.WouldPrice,   strat.WouldPct,    strat.LowerPrice,     strat.UpperPrice,
                              strat.IalOffset,    strat.MaxBuyImbPct, strat.MaxSellImbPct, strat.ReferencePrice,
                              strat.DarkPrice,    strat.FinishPrice, strat.SlowPrice};
    for (int i = 0; i < 19; ++i)
        EXPECT_DOUBLE_EQ(doubles[i], i + 1) << "decimal " << i;
    // Stands outside the loop because 20.5 does not follow the i + 1 rule. Its fraction also shows
    // that a decimal is not cut to a whole number.
    EXPECT_DOUBLE_EQ(strat.SlowPct, 20.5);

    EXPECT_TRUE(strat.Decode(L"23=a~29=b~63=c~75=d~76=e~24=f~77=g~81=h~82=i~53=j~54=k~91=l~94=m~96=n~97=o~"
                             L"98=p~101=q~102=r~103=s~108=t~109=u~120=v~126=w~121=x~122=y~129=z~141=A~123=B~"
                             L"124=C~130=D~133=E~134=F~137=G~138=H~139=I~"));
    const CString texts[] = {strat.Reserved23,     strat.CustomText,      strat.Urgency,       strat.Scaling,
                             strat.PegTo,          strat.Mode,            strat.AuctionPart,   strat.DirectedVenue,
                             strat.SettlementType, strat.OpenPart,        strat.ClosePart,     strat.PositMarketplace,
                             strat.WouldValueUnit, strat.IalIndex,        strat.IalStart,      strat.IalOffsetUnit,
                             strat.MustFinishBy,   strat.ResidualsRisk,   strat.CashConstraints, strat.CleanupType,
                             strat.Tracking,       strat.FeeSensitivity,  strat.MustComplete,  strat.PriceQtyType,
                             strat.PriceQtyUnit,   strat.SweepStyle,      strat.ExecutionStyle, strat.CloseAggression,
                             strat.CloseSizeOption, strat.PreOpenAction,  strat.Aggression,    strat.DarkPeg,
                             strat.ExtOrderType,   strat.PrimaryExch,     strat.PostingExch};
    // One letter for each text, in the order of the tags above: index 0 is a, index 25 is z and
    // index 34 is I. Case matters, since a and A mark different fields. A further text tag needs
    // its letter here, its member in texts and a higher loop bound.
    const wchar_t* want = L"abcdefghijklmnopqrstuvwxyzABCDEFGHI";
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(texts[i], CString(want[i])) << "text " << i;
}

TEST(AlgoStrat, ReadsDecimalsWithAPointInADecimalCommaLocale)
{
    // Must be in force before Decode runs. A conversion that followed the locale would stop at the
    // point and give 12 for 12.5 and 0 for 0.05.
    cachetest::CommaLocaleScope comma;
    CAlgoStrat strat;
    strat.Decode(L"44=12.5~104=0.05~");
    EXPECT_DOUBLE_EQ(strat.TargetPctVol, 12.5);
    EXPECT_DOUBLE_EQ(strat.MaxBuyImbPct, 0.05);
}

TEST(AlgoStrat, EncodesTimesNumbersTextsThenEveryFlag)
{
    // Flags close the text and are written even when they are 0, whereas other integers, decimals
    // and texts are left out while they hold their reset values.
    const wchar_t* const resetFlags = L"78=0~79=0~80=0~83=0~84=0~85=0~92=0~93=0~117=0~131=0~132=0~135=0~140=0~";
    struct Case {
        const char* what;
        const wchar_t* decoded; // into a reset record
        CString text;
    };
    // The last case is given out of order on purpose. Encode regroups it as times, integers,
    // decimals, texts and flags, and 0.00005 comes out as 0.0001 because decimals are written with
    // four places. Midnight shows that a time of 0 is a real value: NoTime is what leaves a time
    // out.
    const Case cases[] = {
        {"a reset record", L"", CString(L"21=093000~22=160000~") + resetFlags},
        {"a built-in default", L"21=093000~22=160000~44=10~85=1~",
         L"21=093000~22=160000~44=10.0000~78=0~79=0~80=0~83=0~84=0~85=1~92=0~93=0~117=0~131=0~132=0~135=0~140=0~"},
        {"a negative integer and four decimals", L"8=-1~104=0.05~",
         CString(L"21=093000~22=160000~8=-1~104=0.0500~") + resetFlags},
        {"a short time is no time and is left out", L"21=0930~22=070809~",
         CString(L"22=070809~") + resetFlags},
        {"midnight is written as a time", L"21=000000~22=240000~", CString(L"21=000000~22=000000~") + resetFlags},
        {"groups in their own order, 125 before 128", L"139=I~63=c~23=a~128=2~125=1~6=5~143=0.00005~",
         CString(L"21=093000~22=160000~6=5~125=1~128=2~143=0.0001~23=a~63=c~139=I~") + resetFlags},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAlgoStrat strat;
        strat.Decode(c.decoded);
        // Encode has to replace what the string held; appending would leave these words in front
        // of the first tag.
        CString text = L"left over";
        EXPECT_STREQ(strat.Encode(text), c.text);
    }
}

// Every field comes back from its own text; a record of long texts is not
// cut at a buffer's size.
TEST(AlgoStrat, EveryFieldReadsBackFromItsText)
{
    CAlgoStrat strat;
    // Decimals here have at most two places, so the four that Encode writes bring them back
    // exactly and the records can be compared for equality.
    strat.Decode(L"6=1~7=2~8=-1~71=3~67=4~100=5~38=6~106=7~107=8~111=9~112=10~113=11~114=12~118=13~119=14~127=15~"
                 L"125=16~128=17~136=18~144=19~145=20~44=1.5~88=2~89=3~90=4~68=5~69=6~72=7~73=8~74=9~95=10~86=11~"
                 L"87=12~99=13~104=14~105=15~110=16~115=17~116=18~142=19~143=20.25~78=1~80=1~85=1~140=1~");
    int n = 0;
    // Gives each of the 35 texts 40 equal letters, starting at a again after z. With tag, equals
    // sign and closing tilde a field takes at least 44 characters, so the texts alone come to 1540
    // or more and pass the length checked below.
    for (CString* t : {&strat.Reserved23, &strat.CustomText, &strat.Urgency, &strat.Scaling, &strat.PegTo,
                       &strat.Mode, &strat.AuctionPart, &strat.DirectedVenue, &strat.SettlementType,
                       &strat.OpenPart, &strat.ClosePart, &strat.PositMarketplace, &strat.WouldValueUnit,
                       &strat.IalIndex, &strat.IalStart, &strat.IalOffsetUnit, &strat.MustFinishBy,
                       &strat.ResidualsRisk, &strat.CashConstraints, &strat.CleanupType, &strat.Tracking,
                       &strat.FeeSensitivity, &strat.MustComplete, &strat.PriceQtyType, &strat.PriceQtyUnit,
                       &strat.SweepStyle, &strat.ExecutionStyle, &strat.CloseAggression, &strat.CloseSizeOption,
                       &strat.PreOpenAction, &strat.Aggression, &strat.DarkPeg, &strat.ExtOrderType,
                       &strat.PrimaryExch, &strat.PostingExch})
        *t = CString(L'a' + n++ % 26, 40);
    CString text;
    strat.Encode(text);
    EXPECT_GT(text.GetLength(), 1500);
    CAlgoStrat again;
    // The encoded record has the default times, and a new record starts with the same ones. Moving
    // them to 0 proves that Decode takes them from the text.
    again.StartTime = again.EndTime = 0;
    EXPECT_TRUE(again.Decode(text));
    EXPECT_TRUE(again == strat);
}

TEST(AlgoStrat, WritesDecimalsWithAPointInADecimalCommaLocale)
{
    cachetest::CommaLocaleScope comma;
    CAlgoStrat strat;
    strat.TargetPctVol = 12.5;
    CString text;
    // The time fields come first, so a tilde stands before tag 44. Including it in the search
    // keeps a longer tag that ends in 44, such as 144, from matching.
    EXPECT_NE(strat.Encode(text).Find(L"~44=12.5000~"), -1) << CStringA(text).GetString();
}

TEST(AlgoStrat, TheKeyIsBrokerUnderscoreStrategy)
{
    // The parts are joined as given: case stays as it is and so does a blank inside a strategy
    // name. A caller that spells a name differently therefore gets a different key.
    EXPECT_STREQ(CAlgoStrat::StrategyKey(L"BAML", L"VWAP"), L"BAML_VWAP");
    EXPECT_STREQ(CAlgoStrat::StrategyKey(L"ITG", L"DYNAMIC IS"), L"ITG_DYNAMIC IS");
    EXPECT_STREQ(CAlgoStrat::StrategyKey(L"baml", L"vwap"), L"baml_vwap");
}
