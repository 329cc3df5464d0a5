// The trader pages' values without their windows: the check box tables of
// every page against one another (each box sets and clears exactly its
// bits, no two boxes share one, a bit no page owns keeps the request's),
// the new-trader values, the Super Manager's grant, the options mode, the
// trainee mode's codes and expiry, the quote entitlements' words and saved
// defaults, and the destinations' default keys.
#include "TraderListFixture.h"

#include "FrontEnd/Manager/admin/traders/TlSheet.h"
#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"
#include "FrontEnd/Manager/protocol/Dates.h"

#include <functional>
#include <map>
#include <set>

// Builds the trader pages from a CStationItem, or from null for a new trader, and checks the
// request that their FillRequest calls produce, mostly without a window. The box tables are tested
// first as plain data through WriteBoxes and ReadBoxes, then again through page values such as
// Checks, Entitled and OptionsMode. Where foreign bits must survive, a test first copies the
// record's fields into the request, because FillRequest replaces only what its page owns. The last
// test needs a real sheet, since the destinations page rebuilds its entries when another page is
// activated.
QEL_USE_RESOURCES(TraderList);

namespace {

using namespace traderlist_test;
using F = CStationSettingFields;
using traderlist::CBitBox;

// A logged-out session whose user is a Super Manager unless a test says
// otherwise.
class TlPageValues : public TraderListWindow {
protected:
    // The type is written after the base SetUp, so that nothing done there can replace it. It is
    // the type of the logged-in user, not of the trader being edited; tests give the record its
    // own StationType.
    void SetUp() override
    {
        TraderListWindow::SetUp();
        H.Global->StationType = _T('S');
    }
};

// Page only names the table in failure messages. Boxes is a view and owns nothing, so the page's
// own table has to outlive it.
struct Table {
    const char* Page;
    std::span<const CBitBox> Boxes;
};

// The overlap check sees just the tables listed here, so a page that gains a box table needs an
// entry. The quote page has two, because its entitlements and its flags are separate lists with
// separate values.
std::vector<Table> Tables()
{
    return {{"permissions", CTlMiscPage::Boxes()},       {"super manager", CTlSuperPg::Boxes()},
            {"trainee", CTlTraineePg::Boxes()},          {"quote entitlements", CTlQuotePage::Entitlements()},
            {"quote flags", CTlQuotePage::Flags()}};
}

TEST_F(TlPageValues, EveryBoxOwnsItsBitsAloneAndSetsAndClearsExactlyThem)
{
    // The bits written outside the tables: the General page's, the
    // trainee expiry's and the options mode's.
    std::map<std::pair<std::size_t, int>, std::string> owners;
    // Pointers to members can be compared for equality but have no order, so they cannot be part
    // of a map key; the position in this list stands in for the word. A word that is not listed
    // gets 13, the size of the list, and two such words would then look like one, so each word a
    // table uses belongs here.
    const auto wordIndex = [](traderlist::PermissionWord word) {
        const traderlist::PermissionWord all[] = {&F::QuoteEntitlement0, &F::QuoteEntitlement1, &F::QuoteEntitlement2,
                                                  &F::QuoteEntitlement3, &F::Features,          &F::Features2,
                                                  &F::Features3,         &F::Features4,         &F::Features5,
                                                  &F::Features6,         &F::Features7,         &F::Features8,
                                                  &F::RegionFlags};
        for (std::size_t i = 0; i < std::size(all); ++i)
            if (all[i] == word)
                return i;
        return std::size(all);
    };
    // Enters each set bit under its word and position: 1u << 9 of Features becomes the key (4, 9).
    // emplace leaves an existing entry alone, so on a clash it->second still names the first owner
    // and the message can give both.
    const auto claim = [&](traderlist::PermissionWord word, unsigned bits, const std::string& who) {
        for (int bit = 0; bit < 32; ++bit)
            if ((bits >> bit) & 1u) {
                const auto [it, fresh] = owners.emplace(std::make_pair(wordIndex(word), bit), who);
                EXPECT_TRUE(fresh) << who << " and " << it->second << " both write bit " << bit;
            }
    };
    // A page that writes a bit outside its box table needs a claim here, or a box that shares the
    // bit would go unnoticed.
    claim(&F::Features, 1u << 9, "General expiry");
    claim(&F::Features2, (1u << 17) | (1u << 11) | (1u << 26), "General");
    claim(&F::Features5, 1u << 22, "General KVA");
    claim(&F::Features2, 1u << 20, "trainee expiry");
    claim(&F::Features3, (1u << 15) | (1u << 16), "options mode");
    for (const Table& table : Tables())
        for (const CBitBox& box : table.Boxes) {
            // A box reads one bit but may write several: NYSE L1 reads bit 0 and writes bits 0 and
            // 1, a mask of 3. The bit read has to be in the mask, or a tick that was saved would
            // not show when the record is opened again.
            EXPECT_NE(box.Written & (1u << box.Bit), 0u) << table.Page << " " << box.Id << " writes its bit";
            claim(box.Word, box.Written, std::string(table.Page) + " " + std::to_string(box.Id));
        }

    // Each box alone: ticked over a request of zeros sets exactly its bits,
    // unticked over a request of ones clears exactly them.
    for (const Table& table : Tables())
        for (std::size_t i = 0; i < table.Boxes.size(); ++i) {
            std::vector<int> values(table.Boxes.size(), 0);
            values[i] = 1;
            // Values are matched to boxes by position, so one box goes with a list of one value.
            // With the whole table the other boxes would write to the same words and hide what
            // this one does.
            const std::span<const CBitBox> one = table.Boxes.subspan(i, 1);
            CStationMaintRqstMsg zeros;
            traderlist::WriteBoxes(one, {1}, zeros);
            CStationMaintRqstMsg ones;
            // Words left out of this list stay at their initial value, so a table that starts to
            // use another word needs it added; otherwise the comparison with ~box.Written fails
            // for its boxes.
            for (unsigned F::*word : {&F::QuoteEntitlement0, &F::QuoteEntitlement1, &F::Features, &F::Features2,
                                      &F::Features3, &F::Features4, &F::Features5, &F::RegionFlags})
                ones.*word = ~0u;
            traderlist::WriteBoxes(one, {0}, ones);
            const CBitBox& box = table.Boxes[i];
            // The whole word is compared, not just the box's bits. For a mask of 3 the request of
            // zeros must give 3 and the request of ones 0xFFFFFFFC.
            EXPECT_EQ(zeros.*box.Word, box.Written) << table.Page << " " << box.Id;
            EXPECT_EQ(ones.*box.Word, ~box.Written) << table.Page << " " << box.Id;
            // A record with only the bit read ticks the box, and no other.
            CStationItem record;
            record.*box.Word = 1u << box.Bit;
            const std::vector<int> read = traderlist::ReadBoxes(table.Boxes, &record);
            for (std::size_t j = 0; j < read.size(); ++j)
                if (table.Boxes[j].Word == box.Word && table.Boxes[j].Bit == box.Bit)
                    EXPECT_EQ(read[j], 1) << table.Page << " " << table.Boxes[j].Id;
                else
                    EXPECT_EQ(read[j], 0) << table.Page << " " << box.Id << " ticks " << table.Boxes[j].Id;
        }
}

TEST_F(TlPageValues, BitsNoPageOwnsKeepTheRecordsOnEditAndZeroOnAdd)
{
    CStationItem record;
    record.Station = "MGR1";
    record.StationType = 'M';
    record.Features6 = 0x55;
    record.QuoteEntitlement2 = 7;
    record.QuoteEntitlement3 = 9;
    record.Features5 = 1u << 31; // no page's
    // The casts give both entries the same pointer type, without which the braced list has no
    // common element type. The first round is an edit, the second an Add.
    for (const CStationItem* from : {static_cast<const CStationItem*>(&record), static_cast<const CStationItem*>(nullptr)}) {
        CTlPages pages(nullptr, from);
        CStationMaintRqstMsg request;
        // The assignment goes through the shared base class, so just the fields that record and
        // request have in common are copied. It must come before the pages fill the request, as
        // they write over it.
        if (from != nullptr)
            static_cast<CStationRecordFields&>(request) = *from;
        // All four pages fill the same request one after the other, so a kept bit has to survive
        // each of them. Features5 is compared under a mask further down, because the pages set
        // bits of their own there: a new trader already gets bit 7.
        pages.Permissions.FillRequest(request);
        bool acctMaint = false;
        pages.Super.FillRequest(request, acctMaint);
        pages.Trainee.FillRequest(request);
        pages.Quote.FillRequest(request);
        EXPECT_EQ(request.Features6, from != nullptr ? 0x55u : 0u);
        EXPECT_EQ(request.QuoteEntitlement2, from != nullptr ? 7u : 0u) << "kept, not sent as 0";
        EXPECT_EQ(request.QuoteEntitlement3, from != nullptr ? 9u : 0u);
        EXPECT_EQ(request.Features5 & (1u << 31), from != nullptr ? 1u << 31 : 0u);
    }
}

// The plain-connection prompt is for private data that would be new on the
// wire: an edit that copies the record's profile back does not ask, one
// that changes a password or a profile field does, and so does an Add with
// any of them.
TEST_F(TlPageValues, OnlyNewOrChangedPrivateDataNeedsTheAdministratorsAgreement)
{
    CStationItem record;
    record.Station = "TR1";
    record.Name = "Ann Trader";
    record.Email = "ann@example.com";
    record.AnnualIncome = 50000;
    // The change is applied after both pages have filled the request, so no page can overwrite it.
    // Passing the record's values through the pages also checks their round trip: an AnnualIncome
    // of 50000 that came back as another number would count as changed and ask.
    const auto edited = [&](const std::function<void(CStationMaintRqstMsg&)>& change) {
        CStationMaintRqstMsg request;
        static_cast<CStationRecordFields&>(request) = record;
        CTlPages pages(nullptr, &record);
        pages.Profile.FillRequest(request);
        pages.Compliance.FillRequest(request);
        change(request);
        return traderlist::CarriesPrivateData(request, &record);
    };
    EXPECT_FALSE(edited([](CStationMaintRqstMsg& r) { r.Description = "Desk one"; })) << "the record as it came";
    EXPECT_TRUE(edited([](CStationMaintRqstMsg& r) { r.Password = "Fresh#Pass42"; }));
    EXPECT_TRUE(edited([](CStationMaintRqstMsg& r) { r.Email = "ann@other.example"; }));
    EXPECT_TRUE(edited([](CStationMaintRqstMsg& r) { r.TotalNetWorth = 1; }));
    EXPECT_TRUE(edited([](CStationMaintRqstMsg& r) { r.Dependents = 2; }));

    // Without a record there is nothing to compare with, so a filled private field is enough. The
    // station id alone does not count, a name does.
    CStationMaintRqstMsg added;
    added.Station = "NEW1";
    EXPECT_FALSE(traderlist::CarriesPrivateData(added));
    added.Name = "New Trader";
    EXPECT_TRUE(traderlist::CarriesPrivateData(added));
}

TEST_F(TlPageValues, NewTradersGetTheirDefaults)
{
    CTlPages pages(nullptr, nullptr);
    // The request starts empty, so whole words can be compared: two bits in Features3, one in
    // Features5 and two in Features4 make the five boxes, and one more ticked box would fail the
    // test.
    CStationMaintRqstMsg request;
    pages.Permissions.FillRequest(request);
    // The five order boxes.
    EXPECT_EQ(request.Features3, (1u << 18) | (1u << 19));
    EXPECT_EQ(request.Features5, 1u << 7);
    EXPECT_EQ(request.Features4, (1u << 29) | (1u << 30));
    EXPECT_EQ(request.Features, 0u);

    CStationMaintRqstMsg super;
    // Starts as true so that the check below shows FillRequest writing false, and not just leaving
    // the variable alone.
    bool acctMaint = true;
    pages.Super.FillRequest(super, acctMaint);
    EXPECT_FALSE(acctMaint);
    EXPECT_EQ(super.Features, (1u << 4) | (1u << 2) | (1u << 24)) << "ActiveX, DDE, broker info";
    EXPECT_EQ(super.ExpireDateScanner, TimeToDateString(CTime::GetCurrentTime().GetTime()));

    const CTlTraineePg& trainee = pages.Trainee;
    // The positions 0 and 1 used on Checks follow the order of the page's boxes, so a reordered
    // table changes what these lines test.
    EXPECT_EQ(trainee.Checks[0], 0) << "trainee mode off";
    EXPECT_EQ(trainee.ModeIndex, 1) << "Trainee";
    EXPECT_TRUE(trainee.ExpirySet);
    // The page read the clock when it was built and the test reads it now, so the two may differ
    // by a moment; five seconds are allowed.
    EXPECT_NEAR(static_cast<double>(trainee.Expiry - CTime::GetCurrentTime().GetTime()),
                static_cast<double>(CTlTraineePg::SixtyDays), 5.0);
    EXPECT_EQ(trainee.MaxWindowsOn, 1);
    EXPECT_EQ(trainee.MaxWindows, 2);
    EXPECT_EQ(trainee.Checks[1], 1) << "symbol limit ticked";
    EXPECT_EQ(trainee.SymbolLimit, 5);

    // "Save as Default" of a new trader's quote page.
    EXPECT_EQ(std::wstring(pages.Quote.DefaultsText().GetString()), L"0,0,0,0,1,0,1,1,1,1,0,0");
}

TEST_F(TlPageValues, ASuperManagerGetsEveryListRightAndTheOptionsModeIsOneBit)
{
    CStationItem record;
    record.StationType = 'S';
    record.Features4 = 1u << 21; // Ridge
    record.Features3 = (1u << 15) | (1u << 16);
    CTlSuperPg page(nullptr, &record);
    EXPECT_EQ(page.OptionsMode, 2) << "both bits read Spreads Enabled";
    page.GrantAll();
    // This request starts empty and not as a copy of the record. The Ridge bit found in it below
    // was therefore written by the page from the value it read when it was built, not carried
    // over.
    CStationMaintRqstMsg request;
    bool acctMaint = false;
    page.FillRequest(request, acctMaint);
    EXPECT_TRUE(acctMaint);
    // 511 is nine set bits, 0 to 8.
    EXPECT_EQ(request.RegionFlags, 511u);
    EXPECT_EQ(request.Features2 & (1u << 15), 1u << 15) << "Allow Currency select";
    EXPECT_EQ(request.Features2 & (1u << 9 | 1u << 10), 1u << 9 | 1u << 10) << "both lists";
    EXPECT_EQ(request.Features2 & (1u << 14), 0u) << "Summit as held";
    EXPECT_EQ(request.Features4 & (1u << 21), 1u << 21) << "Ridge as held";
    EXPECT_EQ(request.Features5 & (1u << 6), 0u) << "mobile as held";
    // IndexOf turns a control id into the position that the table and Checks share. IdGeneral is
    // skipped, so the test says nothing about that box after a grant.
    for (int id : CTlSuperPg::AccountRights()) {
        if (id != CTlSuperPg::IdGeneral) {
            EXPECT_EQ(page.Checks[static_cast<std::size_t>(traderlist::IndexOf(CTlSuperPg::Boxes(), id))], 1) << id;
        }
    }
    for (int id : CTlSuperPg::TraderRights())
        EXPECT_EQ(page.Checks[static_cast<std::size_t>(traderlist::IndexOf(CTlSuperPg::Boxes(), id))], 1) << id;
    // "Covered calls only" sends bit 16 alone.
    page.OptionsMode = 1;
    // The request still holds what the earlier fill wrote. Bit 15 must therefore be cleared
    // actively: under the mask 3u << 15 the result is 0x10000, and mode 0 below has to clear bit
    // 16 as well.
    page.FillRequest(request, acctMaint);
    EXPECT_EQ(request.Features3 & (3u << 15), 1u << 16);
    page.OptionsMode = 0;
    page.FillRequest(request, acctMaint);
    EXPECT_EQ(request.Features3 & (3u << 15), 0u);
}

TEST_F(TlPageValues, TraineeModeCodesAndExpiry)
{
    CStationItem record;
    record.LiteMode = 'X';
    record.Features2 = 1u << 20;
    record.ExpireDateLite = "20270115";
    record.MaxWndPerType = 0;
    CTlTraineePg page(nullptr, &record);
    EXPECT_EQ(page.ModeIndex, -1) << "neither 'L' nor 'T': no mode";
    EXPECT_TRUE(page.ExpirySet);
    EXPECT_EQ(page.MaxWindowsOn, 0);
    CStationMaintRqstMsg request;
    // The copy puts the 'X' into the request, so the 0 expected below proves that an unknown mode
    // is overwritten and not passed on.
    static_cast<CStationRecordFields&>(request) = record;
    page.FillRequest(request);
    EXPECT_EQ(request.LiteMode, 0);
    EXPECT_EQ(request.ExpireDateLite, "20270115");
    EXPECT_EQ(request.Features2 & (1u << 20), 1u << 20);
    // A cleared expiry sends no date and clears the bit.
    page.ExpirySet = false;
    // The second fill uses the same request, which still holds the date and bit 20 from the first.
    // Date and bit belong together, so the page has to empty the one and clear the other.
    page.ModeIndex = 0;
    page.FillRequest(request);
    EXPECT_TRUE(request.ExpireDateLite.IsEmpty());
    EXPECT_EQ(request.Features2 & (1u << 20), 0u);
    EXPECT_EQ(request.LiteMode, 'L');
    EXPECT_EQ(request.MaxWndPerType, 0);
}

TEST_F(TlPageValues, QuoteWordsChangeOnlyTheirBitsAndOnlyForASuperManager)
{
    // Word0 is what the record holds and Sent0 what a Super Manager's save makes of it. Bits 29
    // and 24 work like bits 1 and 0: both together stay, while bit 29 without bit 24 reads as
    // unticked and is cleared.
    struct Case {
        unsigned Word0;
        unsigned Sent0;
    };
    // Bit 1 without bit 0: NYSE L1 unticked, both cleared; bit 0: both set.
    for (const Case& c : {Case{1u << 1, 0u}, Case{1u, 3u}, Case{(1u << 29) | (1u << 24), (1u << 29) | (1u << 24)},
                          Case{1u << 29, 0u}}) {
        CStationItem record;
        record.QuoteEntitlement0 = c.Word0;
        // A bit that belongs to no box, in a word where other boxes may write; it has to come back
        // unchanged, as does the whole of QuoteEntitlement2.
        record.QuoteEntitlement1 = 1u << 1; // no box's
        record.QuoteEntitlement2 = 5;
        CTlQuotePage page(nullptr, &record);
        CStationMaintRqstMsg request;
        static_cast<CStationRecordFields&>(request) = record;
        page.FillRequest(request);
        EXPECT_EQ(request.QuoteEntitlement0, c.Sent0) << c.Word0;
        EXPECT_EQ(request.QuoteEntitlement1, 1u << 1);
        EXPECT_EQ(request.QuoteEntitlement2, 5u);
    }
    // Anyone else sends the words as they were, whatever the values say.
    H.Global->StationType = _T('M');
    CStationItem record;
    record.QuoteEntitlement0 = 1u << 1;
    CTlQuotePage page(nullptr, &record);
    // Ticks everything, so a page that wrote its values would show at once. The word stays at 2, a
    // state that a Super Manager's save would have turned into 0, as the first case above shows.
    page.Entitled.assign(page.Entitled.size(), 1);
    CStationMaintRqstMsg request;
    static_cast<CStationRecordFields&>(request) = record;
    page.FillRequest(request);
    EXPECT_EQ(request.QuoteEntitlement0, 1u << 1);
    EXPECT_EQ(request.QuoteEntitlement1, 0u);
}

TEST_F(TlPageValues, QuoteDefaultsReadWhatTheyCanAndKeepTheRest)
{
    CTlQuotePage page(nullptr, nullptr);
    // Entitlements and flags are numbered separately, so each id has to be looked up in the table
    // its value list belongs to.
    const auto entitled = [&](int id) {
        return page.Entitled[static_cast<std::size_t>(traderlist::IndexOf(CTlQuotePage::Entitlements(), id))];
    };
    const auto flag = [&](int id) {
        return page.Flagged[static_cast<std::size_t>(traderlist::IndexOf(CTlQuotePage::Flags(), id))];
    };
    page.Entitled.assign(page.Entitled.size(), 1);
    // No key: every entitlement cleared, the flags kept.
    page.ApplyDefaults(_T(""));
    EXPECT_EQ(std::count(page.Entitled.begin(), page.Entitled.end(), 1), 0);
    EXPECT_EQ(flag(1835), 1);
    // A malformed text: the numbers before the fault.
    page.ApplyDefaults(_T("5,abc,9"));
    // 5 is binary 101, so bits 0 and 2 tick 1759 and 1760. Reading stops at "abc"; the 9 after it
    // and the flags are not reached, and 1835 keeps its tick.
    EXPECT_EQ(entitled(1759), 1);
    EXPECT_EQ(entitled(1760), 1);
    EXPECT_EQ(entitled(1763), 0);
    EXPECT_EQ(flag(1835), 1);
    // Flags read up to the numbers present.
    page.ApplyDefaults(_T("0,16,0,0,0,0,0"));
    // 16 is 1 << 4 in the second number. The flags start at number 5, and the text has seven
    // numbers, so numbers 5 to 7 are read as 0 and the flags from number 8 on keep their values.
    EXPECT_EQ(entitled(1838), 1) << "number 2 bit 4";
    EXPECT_EQ(flag(1835), 0) << "number 5";
    EXPECT_EQ(flag(1839), 0) << "number 7";
    EXPECT_EQ(flag(1840), 1) << "number 8 missing: kept";
    // An overflowing number, a negative one and a long tail. Just one flag is checked afterwards,
    // so the test leaves open which entitlements such numbers tick.
    page.ApplyDefaults(_T("99999999999999999999,-1,1,1,1,1,1,1,1,1,1,1,1,1"));
    EXPECT_EQ(flag(1836), 1);
    // And back: the text saved is the text read.
    page.ApplyDefaults(_T("1,16,0,0,1,0,0,1,0,1,1,0"));
    // The text is built from the ticks, using the bit each box reads. NYSE L1 therefore comes back
    // as 1, although the same tick writes 3 into a request.
    EXPECT_EQ(std::wstring(page.DefaultsText().GetString()), L"1,16,0,0,1,0,0,1,0,1,1,0");
}

// The key is the destination, a comma and the instrument, and it stands left of the "=" in an INI
// line. Characters with a meaning in such a file would cut the key short or break the line, so
// they are written as a percent sign and two hex digits.
TEST(TlRoutingKeys, OrdinaryKeysStayAndTheFilesCharactersAreEscaped)
{
    // A trailing "=" becomes "+", as in "ARCA=", while one inside the name becomes %3D. The
    // percent sign is escaped too, so a name that already contains %3D gives %253D and cannot be
    // mistaken for an escaped "=".
    const struct {
        LPCTSTR Dest;
        LPCTSTR Inst;
        LPCTSTR Key;
    } cases[] = {
        {_T("ARCA="), _T("Equity"), _T("ARCA+,Equity")},
        {_T("NSDQ"), _T("Options"), _T("NSDQ,Options")},
        {_T("A=B"), _T("Equity"), _T("A%3DB,Equity")},
        {_T("X;[Y]"), _T("Futures"), _T("X%3B%5BY%5D,Futures")},
        {_T("L\r\nF"), _T("Equity"), _T("L%0D%0AF,Equity")},
        {_T("P%3D"), _T("Equity"), _T("P%253D,Equity")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(traderlist::RoutingDefaultKey(c.Dest, c.Inst).GetString()), std::wstring(c.Key));
}

} // namespace

namespace {

// The destinations page on its own: what leaving gives before and after the
// list came, with the record's give-ups and flags kept and "no
// destinations" following the final list.
TEST_F(TlPageValues, LeavingTheDestinationsKeepsGiveUpsAndFollowsTheFinalList)
{
    CStationItem record;
    record.Station = "TR9";
    auto* held = new CRoutingItem("NSDQ", nullptr, 'E');
    held->BulletDest = "GUNQ";
    held->RoutingFlags = 5;
    record.RoutingItems.Add(held);
    // The reply built below does not list this destination, so it gets no row and has to drop out
    // of the entries once the list has come.
    record.RoutingItems.Add(new CRoutingItem("GONE", nullptr, 'E'));
    CTlPages pages(nullptr, &record);
    ASSERT_EQ(pages.Routing.Entries.size(), 2u) << "a page never opened sends the record's entries";
    CTlSettingsSheet sheet(_T("Edit Trader [TR9]"), nullptr);
    sheet.AddPage(&pages.Routing);
    // The second page is there so that the destinations page can be left; activating it runs the
    // step under test.
    sheet.AddPage(&pages.Permissions);
    ASSERT_TRUE(sheet.Create(H.Frame.get()));
    qel::gui::PumpPending();
    CTlRoutingPage& routing = pages.Routing;
    // Left before the list came: no entries, no "no destinations".
    sheet.SetActivePage(1);
    // Opening and leaving the page has replaced the record's two entries with the ticked rows, and
    // there are no rows yet. An empty result means "no destinations" only after the list has
    // arrived, so the flag stays off.
    EXPECT_TRUE(routing.Entries.empty());
    EXPECT_FALSE(routing.NoDestinations);

    CPropDestListRplyMsg reply;
    // Three destinations with two instruments each give six items, and so six rows.
    for (const char* dest : {"NSDQ", "NYSE", "ARCA="})
        for (char instrument : {'E', 'O'}) {
            auto* item = new CPropDestItem;
            item->Dest = dest;
            item->Description = dest;
            item->Instrument = instrument;
            reply.PropDestItems.Add(item);
        }
    sheet.SetActivePage(0);
    routing.OnDestinationListReply(reply);
    ASSERT_EQ(routing.List.GetItemCount(), 6) << "one row per destination and instrument";
    int checked = 0;
    for (int row = 0; row < 6; ++row)
        checked += routing.List.GetCheck(row) ? 1 : 0;
    EXPECT_EQ(checked, 1) << "NSDQ equities, from the record";
    // The row is found by its texts, so the test does not depend on how the list is sorted.
    for (int row = 0; row < 6; ++row)
        if (routing.List.GetItemText(row, 1) == _T("NYSE") && routing.List.GetItemText(row, 2) == _T("Options"))
            routing.List.SetCheck(row, TRUE);
    sheet.SetActivePage(1);
    ASSERT_EQ(routing.Entries.size(), 2u);
    // Each entry becomes one text of destination, instrument, give-up and flags, and a set makes
    // the order irrelevant. NSDQ keeps GUNQ and 5 from the record; NYSE was ticked by hand and has
    // an empty give-up and 0.
    std::set<std::string> entries;
    for (const auto& entry : routing.Entries)
        entries.insert(std::string(entry->Dest.GetString()) + "/" + entry->Instrument + "/" +
                       entry->BulletDest.GetString() + "/" + std::to_string(entry->RoutingFlags));
    EXPECT_EQ(entries, (std::set<std::string>{"NSDQ/E/GUNQ/5", "NYSE/O//0"}));
    EXPECT_FALSE(routing.NoDestinations);
    // Nothing ticked: "no destinations"; ticked again: not any more.
    sheet.SetActivePage(0);
    routing.OnClearAll();
    sheet.SetActivePage(1);
    EXPECT_TRUE(routing.Entries.empty());
    EXPECT_TRUE(routing.NoDestinations);
    sheet.SetActivePage(0);
    routing.List.SetCheck(0, TRUE);
    sheet.SetActivePage(1);
    EXPECT_EQ(routing.Entries.size(), 1u);
    EXPECT_FALSE(routing.NoDestinations);
    // The window goes while the sheet and its pages, all locals of this test, still exist.
    sheet.DestroyWindow();
}

} // namespace
