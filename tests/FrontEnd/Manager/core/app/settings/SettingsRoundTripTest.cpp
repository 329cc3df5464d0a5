// The settings' files saved, loaded and saved again: the second file is the
// first, byte for byte, and a value a file cannot carry is refused rather
// than changed. Mutated files must load without harm and then round trip.
#include "FrontEnd/Manager/core/app/settings/Settings.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinApp.h"

#include "../../../../Mutator.h"
#include "../../cache/CacheTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

void UseSettingsStrings();
void UseCoreStringsForSettings();

namespace {

// Stands in for the program around the settings: it lends them a cache and collects their
// messages, so a test can count refused records by the size of Logged.
class CRoundTripHost : public CSettingsHost {
public:
    CBaseCache* Cache() override { return &CacheObject; }
    void ShowError(const CString& text) override { Boxes.push_back(text); }
    void WriteLog(const CString& line) override { Logged.push_back(line); }

    // Some loaded data, such as the interest rates, lives here and not in CSettings, so it lasts
    // as long as the host even when the settings object is replaced.
    CBaseCache CacheObject;
    std::vector<CString> Boxes;
    std::vector<CString> Logged;
};

// Gives each test its own temporary working folder, because the settings read and write their
// files by paths relative to it.
class SettingsRoundTrip : public ::testing::Test {
public:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        UseSettingsStrings();
        UseCoreStringsForSettings();
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qel-roundtrip-XXXXXX";
        Folder = mkdtemp(pattern);
        qel::SetWorkingFolder(qel::FromNativePath(Folder));
    }
    void TearDown() override
    {
        // The working folder is reset before the directory is deleted, so the process is not left
        // pointing at a folder that is gone.
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(Folder);
    }

    std::string Bytes(const char* name) const
    {
        // Binary mode keeps line breaks and the UTF-16 bytes unchanged. A file that cannot be
        // opened yields an empty string, not an error.
        std::ifstream in(Folder + "/" + name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void PutBytes(const char* name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a test loads it.
        std::ofstream(Folder + "/" + name, std::ios::binary) << bytes;
    }

    std::string Folder;
};

// The destination list reply that grants ARCA and EDGX for equities.
void Grant(CPropDestListRplyMsg& reply)
{
    for (const char* dest : {"ARCA", "EDGX"}) {
        auto* item = new CPropDestItem;
        item->Dest = dest;
        item->Instrument = 'E';
        reply.PropDestItems.Add(item);
    }
}

// One data file: its name, how a fresh settings object loads it and saves it.
struct DataFile {
    const char* name;
    LPCTSTR path;
    // Lambdas without captures convert to these plain function pointers, so whatever a load needs
    // has to arrive through its parameters.
    void (*load)(CSettings&, CRoundTripHost&);
    void (*save)(CSettings&);
};

// The order matters: the cases below choose a file by its index here, and the mutation test pairs
// its seeds with these entries by position.
const DataFile DataFiles[] = {
    {"$QelFees.dat", _T(".\\$QelFees.dat"), [](CSettings& s, CRoundTripHost&) { s.LoadFees(); },
     [](CSettings& s) { s.SaveFees(); }},
    {"$QelIntRates.dat", _T(".\\$QelIntRates.dat"), [](CSettings& s, CRoundTripHost&) { s.LoadIntRates(); },
     [](CSettings& s) { s.SaveIntRates(); }},
    {"$QelDestInfo.dat", _T(".\\$QelDestInfo.dat"),
     [](CSettings& s, CRoundTripHost& host) {
         // The cache belongs to the host and may hold destinations from an earlier load, so it is
         // emptied before the same two grants are applied again.
         host.CacheObject.ClearPropDests();
         CPropDestListRplyMsg reply;
         Grant(reply);
         s.LoadDestInfo(reply);
     },
     [](CSettings& s) { s.SaveDestInfo(); }},
    {"$QelListExchInfo.dat", _T(".\\$QelListExchInfo.dat"),
     [](CSettings& s, CRoundTripHost&) { s.LoadListExchInfo(); }, [](CSettings& s) { s.SaveListExchInfo(); }},
};

// Loads the file into a fresh settings object and saves it; the file's bytes
// afterwards.
std::string LoadAndSave(const SettingsRoundTrip& test, const DataFile& file, CRoundTripHost& host)
{
    // A new object each time means that what is saved must have come from the file or the host's
    // cache, not from settings of an earlier load.
    CSettings settings;
    settings.Host = &host;
    file.load(settings, host);
    file.save(settings);
    return test.Bytes(file.name);
}

const std::vector<CString> ListExchStars = {L"1=*~2=E~", L"1=*~2=F~", L"1=*~2=O~", L"1=*~2=S~", L"1=*~2=X~"};

std::vector<CString> With(std::vector<CString> lines, std::initializer_list<CString> more)
{
    lines.insert(lines.end(), more);
    return lines;
}

// The line for a star record with account A1, instrument E and everything else at its default, as
// the skipping test below shows. The tags do not run in numeric order, and the byte comparison
// depends on keeping them as they are.
const CString StarE = L"1=*~3=A1~4=*~2=E~10=0.000000~12=0.000000~13=0.000000~5=0~6=-1~8=0~14=0~15=0~16=1~";
const CString StarE2 = L"1=*~3=A2~4=DAY~2=E~10=0.000000~12=0.000000~13=0.000000~5=0~6=-1~8=0~14=0~15=0~16=1~";
// Tag 2 is the amount and, for a commission, tag 3 is the unit, so EquityComm here is 0.005 with
// unit 1.
const CString SettingLines[] = {
    L"1=SecFee~2=1.000000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
    L"1=SecRate~2=15.300000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
    L"1=EquityComm~2=0.005000~3=1.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
    L"1=FutureComm~2=0.000000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
    L"1=OptionsComm~2=0.650000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
    L"1=MinPerOrder~2=1.000000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
};
// The settings lines go after the schedules, because that is where the save puts them.
std::vector<CString> Fees(std::initializer_list<CString> schedules)
{
    std::vector<CString> lines(schedules);
    lines.insert(lines.end(), std::begin(SettingLines), std::end(SettingLines));
    return lines;
}

TEST_F(SettingsRoundTrip, DataFilesReadBackAsWritten)
{
    struct Case {
        const char* what;
        std::size_t file; // index in DataFiles
        std::vector<CString> lines;
    };
    // Each input must already be in the form and order the save produces, or the comparison fails.
    // The rates, for instance, sort by character: 1M, 202506, 3M, then the accented name; amounts
    // carry six decimals in the fee file and four in the rate file.
    const Case cases[] = {
        {"fee schedules in name order, then the settings", 0,
         Fees({L"1=*~2=0.003000~3=0.000000~4=0.002000~5=0.003000~6=0.000000~7=0.000000~8=0.000000~",
               L"1=ARCA~2=0.001000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.100000~8=0.000000~",
               L"1=EDGX~2=0.000001~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~"})},
        {"a schedule name of accents and symbols", 0,
         Fees({L"1=\u017dA \u20ac,=~2=0.003000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~"})},
        {"interest rates in name order", 1, {L"1M,0.0525", L"202506,-0.0100", L"3M,1.5000", L"\u017e,0.0000"}},
        {"stars and granted destinations, in file order", 2,
         {L"*SelectDests", StarE, L"1=ARCA~3=*~4=*~2=E~10=0.000000~12=0.000000~13=0.000000~5=100~6=-1~8=1~14=0~15=1~16=0~"}},
        {"two star records of one instrument keep their order", 2, {L"*SelectDests", StarE2, StarE}},
        {"an instrument of U+017E keeps its character", 2,
         {L"*SelectDests", L"1=*~3=A3~4=*~2=\u017e~10=0.000000~12=0.000000~13=0.000000~5=0~6=-1~8=0~14=0~15=0~16=1~",
          StarE}},
        {"peg and discretion values", 2,
         {L"*SelectDests",
          L"1=EDGX~3=ACC 1~4=IOC~11=BID~2=E~9=P~10=0.010000~12=-0.250000~13=0.500000~5=-1~6=200~8=0~14=1~15=0~16=1~"}},
        {"listing exchanges in key order, with the five stars", 3,
         With(ListExchStars, {L"1=N~3=NYSE~4=NYSE~2=E~", L"1=T~4=ARCA~2=E~"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DataFile& file = DataFiles[c.file];
        ASSERT_TRUE(WriteUnicodeTextLines(file.path, c.lines));
        // Taken before the load, because the save writes over the same file.
        const std::string written = Bytes(file.name);
        CRoundTripHost host;
        EXPECT_EQ(LoadAndSave(*this, file, host), written);
        // An empty log shows that no line was refused on the way in or out.
        EXPECT_TRUE(host.Logged.empty());
        std::filesystem::remove(Folder + "/" + file.name);
    }
}

TEST_F(SettingsRoundTrip, RecordsTheFilesCannotCarryAreSkippedAndLogged)
{
    CRoundTripHost host;
    CSettings settings;
    settings.Host = &host;

    // Records the program holds: a "~" instrument from the wire, a "~" in an
    // account; neither reaches the file, the good one does.
    auto add = [&](const char* dest, char instrument, LPCTSTR account) {
        auto* record = new CPropDestItemEx;
        record->Dest = dest;
        record->Instrument = instrument;
        record->Account = account;
        settings.InsertDestInfo(record, true);
    };
    // The tilde ends a field, so one inside a value would cut it short: an account of A~1 would be
    // read back as A.
    add("*", '~', _T("A1"));
    add("*", 'E', _T("A~1"));
    add("*", 'E', _T("A1"));
    ASSERT_TRUE(settings.SaveDestInfo());
    std::vector<CString> lines;
    ReadUnicodeTextLines(_T(".\\$QelDestInfo.dat"), lines);
    EXPECT_EQ(lines, (std::vector<CString>{L"*SelectDests", StarE}));
    // One log line for each of the two records left out. The save still reports success, so
    // skipping a record does not fail the whole file.
    EXPECT_EQ(host.Logged.size(), 2u);

    // Lines that load but whose numbers would not be written back within
    // the line are refused at the load, not dropped at the next one.
    host.Logged.clear();
    // Written out with fixed decimals, 1e300 has 301 digits before the point, far longer than the
    // amounts these lines normally hold.
    const CString huge = L"1e300";
    ASSERT_TRUE(WriteUnicodeTextLines(_T(".\\$QelIntRates.dat"), {L"BIG," + huge, L"OK,0.5"}));
    settings.LoadIntRates();
    EXPECT_EQ(host.CacheObject.m_mapIntRates.GetCount(), 1);
    EXPECT_EQ(host.Logged.size(), 1u);
    ASSERT_TRUE(WriteUnicodeTextLines(_T(".\\$QelFees.dat"),
                                      {L"1=BIG~2=" + huge + L"~3=" + huge + L"~4=" + huge + L"~5=" + huge + L"~"}));
    settings.LoadFees();
    EXPECT_TRUE(settings.FeeMap.IsEmpty());
    // The log was not cleared since the rates were loaded, so this is one refusal from each file.
    EXPECT_EQ(host.Logged.size(), 2u);
}

TEST_F(SettingsRoundTrip, MalformedFeeLinesKeepWhatWasReadAndSurviveASave)
{
    CRoundTripHost host;
    CSettings settings;
    settings.Host = &host;
    // A value that differs from the default, so the check further down can tell a kept setting
    // from one that was reset.
    settings.MinPerOrder = 3;
    ASSERT_TRUE(WriteUnicodeTextLines(_T(".\\$QelFees.dat"), {
        L"1=ARCA~2=0.5",           // the last field never ends: the name is kept
        L"1=BATS~4=0.001000~5=x",  // a later field breaks off: the fields before it are kept
        L"garbage",                // no field at all: a record without a destination
        L"2=0.300000~",            // no destination: it replaces the one above
        L"1=EDGX~5=0.002500~",     // missing tags stay 0
        L"1=EquityComm~2=0.010000~3=99999999999~", // a unit no int holds: none chosen
    }));
    // Each destination's own record (not the "*" fallback), as read.
    const auto expectDestinations = [](const CSettings& read) {
        // Looks in the map directly, since FindFee could answer with another record and hide a
        // missing one.
        const auto own = [&read](LPCTSTR name) {
            CPsFee* fee = nullptr;
            return read.FeeMap.Lookup(name, fee) ? fee : nullptr;
        };
        // A failed ASSERT here returns from the lambda only, and the test body carries on after
        // the call.
        ASSERT_NE(own(L"ARCA"), nullptr);
        EXPECT_EQ(own(L"ARCA")->Billable, 0);
        ASSERT_NE(own(L"BATS"), nullptr);
        EXPECT_EQ(own(L"BATS")->AddLiq, 0.001);
        ASSERT_NE(own(L"EDGX"), nullptr);
        EXPECT_EQ(own(L"EDGX")->RemoveLiq, 0.0025);
    };
    settings.LoadFees();
    // ARCA, BATS, EDGX and the empty name. "garbage" and the line with only tag 2 share the empty
    // name and so count once, while EquityComm is a setting and never enters the map.
    EXPECT_EQ(settings.FeeMap.GetCount(), 4);
    expectDestinations(settings);
    ASSERT_NE(settings.FindFee(L""), nullptr);
    // 0.3 comes from the line with only tag 2, which shows that the later record took the place of
    // the one made from "garbage".
    EXPECT_EQ(settings.FindFee(L"")->Billable, 0.3);
    EXPECT_EQ(settings.EquityComm, 0.01);
    // 99999999999 is beyond the int maximum of 2147483647, so the unit becomes -1, but the amount
    // on the same line is still taken.
    EXPECT_EQ(settings.EquityCommUnit, -1);
    EXPECT_EQ(settings.MinPerOrder, 3); // no keyword line: kept
    EXPECT_TRUE(host.Logged.empty());

    // The next save keeps every destination and leaves the nameless record out.
    ASSERT_TRUE(settings.SaveFees());
    CSettings reloaded;
    reloaded.Host = &host;
    reloaded.LoadFees();
    // Four records were in memory and three come back, the nameless one being the difference.
    EXPECT_EQ(reloaded.FeeMap.GetCount(), 3);
    expectDestinations(reloaded);
    CPsFee* nameless = nullptr;
    EXPECT_FALSE(reloaded.FeeMap.Lookup(L"", nameless));
}

// --- Swipe and multi-destination lists ------------------------------------------

void SetList(CSettings::CListMap& map, LPCTSTR name, std::initializer_list<LPCTSTR> dests)
{
    auto* list = new CStringList(10);
    for (LPCTSTR d : dests)
        list->AddTail(d);
    // The map stores bare pointers, so replacing an entry would leak the old list unless it is
    // deleted first.
    CStringList* old = nullptr;
    if (map.Lookup(name, old))
        delete old;
    map.SetAt(name, list);
}

TEST_F(SettingsRoundTrip, ListNamesAreCheckedAsTheFileCanCarryThem)
{
    struct Case {
        const wchar_t* name;
        bool storable;
    };
    // A name becomes a key in an ini section. A bracket could make it look like a section header,
    // an equals sign would end the key early, a leading semicolon marks a comment, a line feed
    // ends the line, and blanks at either end are lost on reading. Blanks inside a name and
    // accented letters are fine.
    const Case cases[] = {
        {L"FAST", true},      {L"Fast lane 2", true}, {L"\u017e", true},    {L"[A]", false},
        {L"A]", false},       {L"[", false},          {L"", false},         {L" A", false},
        {L"A ", false},       {L"A=B", false},        {L";A", false},       {L"A\nB", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSettings::IsStorableListName(c.name), c.storable) << CString(c.name).GetString();
}

TEST_F(SettingsRoundTrip, SwipeAndMultiListsReadBackAsWritten)
{
    CRoundTripHost host;
    CSettings settings;
    settings.Host = &host;
    SetList(settings.SwipeLists, _T("FAST"), {_T("ARCA"), _T("EDGX")});
    SetList(settings.SwipeLists, _T("\u017d slow"), {_T("BATS")});
    SetList(settings.SwipeLists, _T("[A]"), {_T("ARCA")});      // refused: brackets
    // The map tells FAST from fast, but ini keys ignore case, so both would fall on one entry.
    SetList(settings.SwipeLists, _T("fast"), {_T("NSDQ")});     // refused: the file's key of FAST
    // Multi-list names carry their brackets in memory, and the check applies to what stands
    // between the outer pair. That is why [MULTI] is stored while the bare swipe name [A] is
    // refused.
    SetList(settings.MultiLists, _T("[MULTI]"), {_T("ARCA"), _T("NSDQ")});
    SetList(settings.MultiLists, _T("[[A]]"), {_T("ARCA")});    // refused: brackets inside
    SetList(settings.MultiLists, _T("[]"), {_T("ARCA")});       // refused: empty
    SetList(settings.OptMultiLists, _T("[OPT]"), {_T("CBOE")});
    ASSERT_TRUE(settings.SaveSwipeLists());
    ASSERT_TRUE(settings.SaveMultiLists());
    // The refused names are [A], fast, [[A]] and [], one log line for each.
    EXPECT_EQ(host.Logged.size(), 4u);
    // Read after both saves, since the swipe and multi lists share this one file.
    const std::string first = Bytes("$QelGlobal.ini");

    CSettings again;
    again.Host = &host;
    again.LoadSwipeLists();
    again.LoadMultiLists();
    // FAST and the accented name; the two refused swipe lists left nothing behind in the file.
    EXPECT_EQ(again.SwipeLists.GetCount(), 2);
    CStringList* list = nullptr;
    EXPECT_TRUE(again.MultiLists.Lookup(_T("[MULTI]"), list));
    EXPECT_TRUE(again.OptMultiLists.Lookup(_T("[OPT]"), list));
    ASSERT_TRUE(again.SaveSwipeLists());
    ASSERT_TRUE(again.SaveMultiLists());
    EXPECT_EQ(Bytes("$QelGlobal.ini"), first);
}

// --- Fuzz --------------------------------------------------------------------------

qeltest::CMutator<std::wstring> TextMutator(std::uint32_t seed)
{
    // The first list holds single characters that matter to the parsers, including an embedded
    // null and the two halves of a line break. The second holds whole fragments that look valid
    // but strain a rule, such as the largest int, 1e300, nan, a repeated header or an empty key.
    return qeltest::CMutator<std::wstring>(
        seed, {L'~', L'=', L',', L'0', L'9', L'-', L'.', L'*', L'[', L']', L'\0', L'\r', L'\n', L' ', L'\u017e', L'\xff'},
        {L"~", L"=", L"1=*~", L"2=E~", L"2=~", L"5=2147483647~", L"10=1e300~", L"13=nan~", L"*SelectDests\r\n", L"\r\n",
         L",1e308", L",-0.00005", L"1=SecRate~", L"[OES-SwipeLists]\r\n", L"A]=ARCA\r\n", L"=X\r\n"});
}

TEST_F(SettingsRoundTrip, MutatedDataFilesLoadSafelyAndThenRoundTrip)
{
    // The seeds: each data file as a case above writes it.
    const std::vector<std::vector<CString>> seeds = {
        Fees({L"1=ARCA~2=0.001000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.100000~8=0.000000~"}),
        {L"1M,0.0525", L"3M,1.5000"},
        {L"*SelectDests", StarE2, StarE, L"1=ARCA~3=*~4=*~2=E~10=0.000000~12=0.000000~13=0.000000~5=100~6=-1~8=1~14=0~15=1~16=0~"},
        With(ListExchStars, {L"1=N~3=NYSE~4=NYSE~2=E~"}),
    };
    // A fixed seed makes the run repeatable. One generator serves all the files in turn, so a
    // failing case is reached again by running the loops from the start.
    auto mutate = TextMutator(0x5EED46A1u);
    int runs = 0;
    for (std::size_t f = 0; f < std::size(DataFiles); ++f) {
        const DataFile& file = DataFiles[f];
        SCOPED_TRACE(file.name);
        CString seed;
        for (const CString& line : seeds[f])
            seed += line + L"\r\n";
        for (int i = 0; i < 400; ++i) {
            const std::wstring text = mutate.Mutate(seed.GetString());
            // The bytes go to disk directly and not through WriteUnicodeTextLines, so the loader
            // meets the mutated text as it stands.
            PutBytes(file.name, cachetest::Utf16(text, mutate.Below(4) != 0));
            CRoundTripHost host;
            const std::string first = LoadAndSave(*this, file, host);
            // The first pass may drop or tidy damaged lines, so its result is not compared with
            // the mutated input. The second pass reads what the first one saved and must reproduce
            // it exactly: whatever a save writes, the next load has to accept in full.
            const std::string second = LoadAndSave(*this, file, host);
            ASSERT_EQ(second, first) << "case " << i;
            ++runs;
        }
    }
    // Four files with 400 cases each.
    EXPECT_EQ(runs, 1600);
}

TEST_F(SettingsRoundTrip, MutatedListSectionsLoadSafelyAndThenRoundTrip)
{
    // The lines of the sections are mutated, their headers kept: a line
    // made into a header (a repeated section) and lone carriage returns
    // are the profile's own matter, whose reader and writer differ there.
    const CString lists = L"FAST=ARCA,EDGX\r\nSLOW=BATS\r\nA]=X\r\n";
    // Carriage return and line feed are absent from the single characters; line breaks come only
    // as whole pairs inside the fragments.
    qeltest::CMutator<std::wstring> mutate(0x5EED46A2u, {L'=', L',', L'[', L']', L' ', L';', L'\0', L'\u017e'},
                                           {L"A]=X\r\n", L"=X\r\n", L"\r\n", L" [B]=Y\r\n", L"\"A\"=B\r\n"});
    int runs = 0;
    for (int i = 0; i < 400; ++i) {
        std::wstring body = mutate.Mutate(lists.GetString());
        // Turns each carriage return without a line feed after it into a blank. The end of the
        // text is tested first, so a return in the last position also counts as a lone one.
        for (std::size_t at = 0; (at = body.find(L'\r', at)) != std::wstring::npos; ++at)
            if (at + 1 == body.size() || body[at + 1] != L'\n')
                body[at] = L' ';
        bool header = false;
        // Visits the start of each line. The break at the bottom is needed because find gives npos
        // on the last line, and npos + 1 wraps to 0, which would start the scan over without end.
        for (std::size_t at = 0; at < body.size(); at = body.find(L'\n', at) + 1) {
            const std::size_t first = body.find_first_not_of(L" \t", at);
            // Leading blanks are skipped, so the fragment " [B]=Y" counts as a header too. On an
            // empty line the character found is the line break itself, which does not match.
            header |= first != std::wstring::npos && body[first] == L'[';
            if (body.find(L'\n', at) == std::wstring::npos)
                break;
        }
        if (header)
            continue;
        // The same body goes under the three sections, so the swipe, multi and option list loaders
        // face identical damage.
        PutBytes("$QelGlobal.ini", cachetest::Utf16(L"[OES-SwipeLists]\r\n" + body + L"\r\n[OES-MultiLists]\r\n" + body
                                                    + L"\r\n[OES-OptMultiLists]\r\n" + body + L"\r\n"));
        CRoundTripHost host;
        // Runs one load and save with a fresh settings object. Nothing rewrites the file between
        // calls, so the second call reads what the first one saved.
        auto loadAndSave = [&] {
            CSettings settings;
            settings.Host = &host;
            settings.LoadSwipeLists();
            settings.LoadMultiLists();
            settings.SaveSwipeLists();
            settings.SaveMultiLists();
            // The records, whatever line break the profile chose to keep.
            std::string bytes = Bytes("$QelGlobal.ini"), records;
            // Steps through the file one UTF-16 unit at a time, low byte first, and drops the
            // carriage returns. A line ending in CR LF and one ending in LF alone then compare as
            // equal.
            for (std::size_t at = 0; at + 1 < bytes.size(); at += 2)
                if (!(bytes[at] == '\r' && bytes[at + 1] == 0))
                    records += bytes.substr(at, 2);
            return records;
        };
        const std::string first = loadAndSave();
        ASSERT_EQ(loadAndSave(), first) << "case " << i;
        ++runs;
    }
    // Cases with a header are skipped without being counted, so the number is below 400. The lower
    // bound keeps the test from passing with hardly a case tried.
    EXPECT_GT(runs, 200);
}

} // namespace
