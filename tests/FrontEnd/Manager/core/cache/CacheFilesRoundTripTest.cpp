// The cache's files and records saved, loaded and saved again: the second
// text is the first, byte for byte; a value the format cannot carry is
// refused. Mutated files must load without harm and then round trip.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/File.h"

#include "../../../Mutator.h"
#include "CacheTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cachetest::Utf16;

// Passes three kinds of stored text through load and save twice and requires the second result to
// equal the first. Symbol lines go through a CBaseCache, spread definitions through CSpreadInfo,
// and order values through COrderFix, which needs no file. The two file helpers overwrite what
// they read, so each call starts from the result of the one before and their order matters. The
// mutation test feeds damaged text to the same three paths; there the first save, not the damaged
// input, is the reference, since loading may drop or normalise parts.
class Files : public cachetest::WorkingFolder {
protected:
    // Each call uses a new cache, so nothing but the file carries over from one pass to the next.
    // The log hook is set before LoadSymInfo so that lines logged while loading are collected;
    // without a vector the cache keeps its own setting.
    std::string SymInfoRoundTrip(std::vector<CString>* logged = nullptr)
    {
        CBaseCache cache;
        if (logged)
            cache.LogLine = [logged](const CString& line) { logged->push_back(line); };
        cache.LoadSymInfo();
        cache.SaveSymInfo();
        return Get("$QelSymInfo.dat");
    }
    // The spreads file as read, written back line by line.
    std::wstring SpreadsRoundTrip()
    {
        std::wstring text;
        // Returning false asks for the next definition, so the whole file is gathered before it is
        // overwritten below.
        CSpreadInfo::ReadDefinitions([&](const CSpreadInfo& d) {
            text += d.ToLine().GetString();
            text += L"\r\n";
            return false;
        });
        Put("$QelSpreads.dat", Utf16(text));
        return text;
    }
};

CString Repeat(wchar_t c, int n)
{
    CString s;
    for (int i = 0; i < n; ++i)
        s += c;
    return s;
}

TEST_F(Files, SymbolInformationReadsBackAsWritten)
{
    // "1=" + symbol + "~2=100~" is the symbol and 9 characters.
    const CString longest = L"1=" + Repeat(L'S', 1023 - 9) + L"~2=100~";
    // 1,012 T's and the 9 characters around them make 1,021; the line before has 1,014 S's and
    // makes 1,023, the most the reader takes.
    const CString of1021 = L"1=" + Repeat(L'T', 1021 - 9) + L"~2=100~";
    struct Case {
        const char* what;
        std::vector<CString> lines;
    };
    // The lines of each case must already be in key order, because the saved file is compared with
    // them byte for byte. 2147483647 is the largest quantity a 32-bit int holds.
    const Case cases[] = {
        {"symbols in key order", {L"1=AAPL~2=300~", L"1=IBM~2=100~", L"1=MSFT~2=2147483647~", L"1=\u017e.TO~2=5~"}},
        {"a line of 1,021 characters", {of1021}},
        {"a line at the reader's limit", {longest}},
        {"many symbols, several a bucket", [] {
             // S100 to S159 all have three digits, so text order and number order agree. With
             // sixty keys the save has to put them in order itself and cannot lean on the order of
             // the map.
             std::vector<CString> many;
             for (int i = 100; i < 160; ++i) {
                 CString line;
                 line.Format(L"1=S%d~2=%d~", i, i);
                 many.push_back(line);
             }
             std::sort(many.begin(), many.end());
             return many;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteUnicodeTextLines(CBaseCache::SymInfoFile, c.lines));
        // Taken before the round trip, which overwrites the file.
        const std::string written = Get("$QelSymInfo.dat");
        std::vector<CString> logged;
        EXPECT_EQ(SymInfoRoundTrip(&logged), written);
        // A line exactly at the limit must load without a complaint, not merely survive.
        EXPECT_TRUE(logged.empty());
    }
}

TEST_F(Files, ASymbolWhoseLineWouldPassTheLimitIsNotRemembered)
{
    CBaseCache cache;
    std::vector<CString> logged;
    cache.LogLine = [&](const CString& line) { logged.push_back(line); };
    cache.QtyPerSym = true;
    // Sends one new order through the cache, the way a symbol's quantity comes to be remembered.
    auto order = [&](const CStringA& sym, int qty) {
        COrderMsg msg;
        msg.AddReason(MsgReasons::Create);
        msg.Sym = sym;
        msg.Qty = qty;
        cache.NoteOrderQtyForSymbol(msg);
    };
    order(CStringA(Repeat(L'S', 1023 - 9)), 100); // its line is 1,023 characters
    // 1,015 characters and 9 make 1,024, one more than the reader would take back.
    order(CStringA(Repeat(L'T', 1023 - 8)), 100); // 1,024
    // The tilde ends a field in the stored line, so this symbol would be cut after the A when
    // read.
    order("A~B", 100);
    EXPECT_EQ(cache.m_mapSymInfo.GetCount(), 1);
    // One log line for each of the two refused symbols; the accepted one logs nothing.
    EXPECT_EQ(logged.size(), 2u);
    std::vector<CString> lines;
    // No save is called in this test, so the accepted line must have reached the file through the
    // order itself.
    ReadUnicodeTextLines(CBaseCache::SymInfoFile, lines, 1023);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(Files, EverySpreadListedLoadsByName)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<const wchar_t*> names;
    };
    // A full definition has twelve parts. "BAD" has four and is skipped, and the line after it
    // still loads.
    const Case cases[] = {
        {"no mark", Utf16(L"S1,IBM,MSFT,0,1,2,3,4,1,2.5,-0.25,1e2\r\nS2,A,B,0,0,0,0,0,0,1,1,1\r\n", false), {L"S1", L"S2"}},
        {"blanks around the texts", Utf16(L"  S1 ,\tIBM , MSFT,0,1,2,3,4,1,2.5,-0.25,1e2\r\n"), {L"S1"}},
        {"a mark, and the line after a bad one", Utf16(L"BAD,A,B,0\r\n\u017d \u20ac,A,B,0,0,0,0,0,0,0,0,0\r\n"),
         {L"\u017d \u20ac"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("$QelSpreads.dat", c.bytes);
        CBaseCache cache;
        // No load is called: constructing the cache after Put is enough to fill the names.
        EXPECT_EQ(cache.m_mapSpreadSymbols.GetCount(), static_cast<INT_PTR>(c.names.size()));
        for (const wchar_t* name : c.names) {
            EXPECT_TRUE(cache.HasSymbolEntry(name));
            CSpreadInfo spread;
            EXPECT_TRUE(spread.LoadByName(name));
            EXPECT_EQ(spread.Name, CString(name));
        }
        CSpreadInfo trimmed;
        ASSERT_TRUE(trimmed.LoadByName(c.names[0]));
        EXPECT_EQ(trimmed.Symbol1.Trim(L" \t"), trimmed.Symbol1);
        // Written as the spread list writes it, it reads back the same.
        const std::wstring first = SpreadsRoundTrip();
        // The first pass may change the spelling, such as the blanks or "1e2"; from then on the
        // text must stand still.
        EXPECT_EQ(SpreadsRoundTrip(), first);
        // One line end for each listed name, so the bad line is not written back.
        EXPECT_EQ(std::count(first.begin(), first.end(), L'\n'), static_cast<long>(c.names.size()));
    }
}

TEST_F(Files, OrderFixValuesKeepTheDecimalsTheyNeed)
{
    struct Case {
        const char* what;
        void (*set)(COrderFix&);
        const char* starts; // the encoded text opens with it
    };
    // The usual decimals are a minimum, not a cut: 20.125 is padded to 20.1250, while 20.123456
    // keeps all six and 0.2 gets the one it needs. 1e-9 is written out in full, without an
    // exponent.
    const Case cases[] = {
        {"0.2 in a field of no decimals", [](COrderFix& f) { f.ItgWouldPct = 0.2; }, "6035=0.2|"},
        {"12.5 in a field of no decimals", [](COrderFix& f) { f.CantorWouldPct = 12.5; }, "11003=12.5|"},
        {"a price of more than four decimals", [](COrderFix& f) { f.ReferencePrice = 20.123456; }, "9146=20.123456|"},
        {"a price of four", [](COrderFix& f) { f.ReferencePrice = 20.125; }, "9146=20.1250|"},
        {"a tiny percentage", [](COrderFix& f) { f.MaxBuyImbPct = 1e-9; }, "6040=0.000000001|"},
        {"texts and quantities", [](COrderFix& f) {
             f.OpenQty = 500;
             f.Aggression = "HIGH";
             f.BlockReact = 1;
         }, "9310=500|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderFix fix;
        c.set(fix);
        // Encode delivers its text in two parts; Decode is given them joined.
        CStringA first, second;
        fix.Encode(first, second);
        const CStringA text = first + second;
        // A search backwards from position 0 can match only at the start, so this tests how the
        // text opens.
        EXPECT_EQ(std::string(text.GetString()).rfind(c.starts, 0), 0u) << text.GetString();
        COrderFix back;
        ASSERT_TRUE(back.Decode(text));
        CStringA again1, again2;
        back.Encode(again1, again2);
        // Texts are compared rather than the numbers, so a lost decimal or field shows at once.
        EXPECT_EQ(std::string((again1 + again2).GetString()), std::string(text.GetString()));
    }
}

// --- Fuzz --------------------------------------------------------------------------

qeltest::CMutator<std::wstring> TextMutator(std::uint32_t seed)
{
    // The single characters include the separators of all three formats, a null and line ends. The
    // longer pieces aim at number limits: 2147483648 is one past the largest 32-bit int, and
    // 1e300, nan and -0 are hard to carry through text.
    return qeltest::CMutator<std::wstring>(
        seed, {L'~', L'=', L',', L'|', L'0', L'9', L'-', L'.', L' ', L'\t', L'\0', L'\r', L'\n', L'\u017e', L'\xff'},
        {L"~", L"=", L"1=", L"2=", L"2=2147483648~", L"\r\n", L",1e300", L",nan", L",-0", L"9146=", L"6035=0.2|",
         L"|", L"  ", L"\uFEFF"});
}

TEST_F(Files, MutatedCacheFilesLoadSafelyAndThenRoundTrip)
{
    // The fixed seed lets a failing pass be repeated by its number. The three formats draw on this
    // one mutator, so an added or removed draw changes every later input.
    auto mutate = TextMutator(0x5EED46A3u);
    const std::wstring symInfo = L"1=AAPL~2=300~\r\n1=IBM~2=100~\r\n1=\u017e~2=5~\r\n";
    const std::wstring spreads = L"S1,IBM,MSFT,0,1,2,3,4,1,2.5,-0.25,1e2\r\n S2 ,A,B,0,0,0,0,0,0,1,1,1\r\n";
    const std::string fixSeed = "9310=500|6035=0.2|9146=20.1250|9150=HIGH|9032=1|9255=0|9192=Y|9193=N|9151=N|";
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        // The mark is left out when Below gives 0, so files without one are loaded as well.
        Put("$QelSymInfo.dat", Utf16(mutate.Mutate(symInfo), mutate.Below(4) != 0));
        const std::string first = SymInfoRoundTrip();
        ASSERT_EQ(SymInfoRoundTrip(), first);

        Put("$QelSpreads.dat", Utf16(mutate.Mutate(spreads), mutate.Below(4) != 0));
        // Built after Put, so its names come from the same damaged file that ReadDefinitions goes
        // through next.
        CBaseCache cache; // the names and the definitions agree
        CSpreadInfo::ReadDefinitions([&](const CSpreadInfo& d) {
            EXPECT_TRUE(cache.HasSymbolEntry(d.Name));
            CSpreadInfo byName;
            EXPECT_TRUE(byName.LoadByName(d.Name));
            return false;
        });
        const std::wstring lines = SpreadsRoundTrip();
        ASSERT_EQ(SpreadsRoundTrip(), lines);

        std::wstring wide(fixSeed.begin(), fixSeed.end());
        const std::wstring mutated = mutate.Mutate(wide);
        CStringA text;
        // The cast keeps the low byte only: U+017E becomes 0x7E, which is a tilde.
        for (wchar_t c : mutated)
            text += static_cast<char>(c);
        COrderFix fix;
        // The result is ignored because a damaged text may be refused; whatever fix holds
        // afterwards must still encode to a text that reads back the same.
        fix.Decode(text);
        CStringA a1, a2, b1, b2;
        fix.Encode(a1, a2);
        COrderFix back;
        back.Decode(a1 + a2);
        back.Encode(b1, b2);
        ASSERT_EQ(std::string((b1 + b2).GetString()), std::string((a1 + a2).GetString()));
    }
}

} // namespace
