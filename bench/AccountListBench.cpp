// The account list's hot paths over 5,000 accounts.
//   RowTexts  the 53 texts of the 40 rows a screen shows, through
//             AcctRowTexts (what the view's text cache calls). Baseline: a
//             hand-written loop making the same 53 texts of the same rows
//             with the same formatting calls: target 2.
//   SortRate  the rows sorted by "$Rate" through SortAccounts (each row's
//             key once, rate 0 first, then unit, then rate). Baseline:
//             std::sort with a hand-written key of the same three parts:
//             target 2.
#include "SideBySide.h"

#include "FrontEnd/Manager/admin/accounts/AcctListCells.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Manager/core/app/text/AccountCodes.h"
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/AcctMsgs.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <vector>

// These three stay outside the unnamed namespace below: declared inside it they would get internal
// linkage and no longer refer to the functions defined elsewhere. HandTexts calls them for columns
// 4 to 6.
CString QelGuiAcctTypeCodeToString(TCHAR code);
CString QelGuiAcctClassCodeToString(TCHAR code);
CString QelGuiOriginCodeToString(TCHAR code);

namespace {

constexpr int Accounts = 5000;
constexpr int Visible = 40;

// Holds the accounts that all four benchmarks share. Records owns the items and Rows points at
// them. The pointers stay valid while Records grows, because growth moves the unique_ptrs and not
// the items. Nothing after the constructor may reorder Rows, since the sort benchmarks rely on its
// starting order.
struct Data {
    Data()
    {
        Global = std::make_unique<CGlobal>();
        // The context is taken from Global, and HandTexts formats through its Global pointer, so
        // Global has to exist first and outlive it.
        Context = acctlist::TextContext::Of(Global->Family);
        const char units[] = "CDENY";
        for (int i = 0; i < Accounts; ++i) {
            auto& a = Records.emplace_back(std::make_unique<CAcctItem>());
            a->Acct.Format("ACC%05d", i);
            a->GroupId = i % 3 == 0 ? "EAST" : "WEST";
            a->Description = "Account";
            a->AcctType = 'M';
            // Cycles through seven rates from -0.2 to 0.4. Remainder 2 gives exactly 0, which
            // makes 714 rows with no rate. Together with the five units that is only 35
            // combinations, so the sort meets many equal keys.
            a->Rate = (i % 7) * 0.1 - 0.2;
            a->Unit = units[i % 5];
            a->Min = 1;
            // Even rows have no addition and odd rows a negative one, so column 11 is formatted
            // for half of the rows.
            a->Addition = i % 2 == 0 ? 0 : -0.5;
            // These two bits open columns 34, 35, 39 and 41 in HandTexts. Bit 0x800000 stays off,
            // so columns 36 and 37 come out empty.
            a->Flags = 0x40000 | 0x40000000;
            a->MaxLoss = 1000 + i;
            a->DayBuyPower = 100000 + i;
            a->NightBuyPower = 50000 + i;
            a->Equity = 25000 + i;
            a->MaintExcess = 1200.5;
            a->UpdateTime = "093015";
            a->AwayValue = 2.5;
            a->MaxDollar = 25000;
            Rows.push_back(a.get());
        }
    }
    std::unique_ptr<CGlobal> Global;
    acctlist::TextContext Context;
    std::vector<std::unique_ptr<CAcctItem>> Records;
    std::vector<CAcctItem*> Rows;
};

Data& TheData()
{
    // Built on the first call and kept. The benchmark library calls a benchmark function several
    // times while it settles on an iteration count, and each call fetches the data before its
    // timed loop, so the setup is not measured.
    static Data data;
    return data;
}

CString Money(double v, bool decimals) { return FormatCurrency(v, false, decimals); }

// The 53 texts of one row, written out by hand.
void HandTexts(const CAcctItem& a, const acctlist::TextContext& c, std::array<CString, acctlist::ColumnCount>& t)
{
    // Unsigned, so the mask tests below work on plain bits whatever the sign of the stored value.
    const unsigned flags = static_cast<unsigned>(a.Flags);
    // A commission name overrides the account's own figures: columns 8 to 11 then read N/A,
    // whatever the rate, minimum, maximum and addition hold.
    const bool schedule = !a.CommName.IsEmpty();
    const auto amount = [&](double v) { return c.Global->FormatAmount(v, 0, 6, false); };
    t[0] = CString(a.Acct);
    t[1] = CString(a.GroupId);
    t[2] = CString(a.Description);
    t[3] = CString(a.BoAcct);
    t[4] = QelGuiAcctTypeCodeToString(static_cast<TCHAR>(a.AcctType));
    t[5] = QelGuiAcctClassCodeToString(static_cast<TCHAR>(a.AcctClass));
    t[6] = QelGuiOriginCodeToString(static_cast<TCHAR>(a.Origin));
    t[7] = a.ShortSaleEnforcement == 0 ? CString(_T("Passive")) : CString();
    // Only a positive rate gives a text. Row 3 has a rate of about 0.1 and gets the amount with
    // its suffix, while row 0 with -0.2 and row 2 with 0 stay empty.
    t[8] = schedule ? CString(_T("N/A")) : a.Rate > 0 ? amount(a.Rate) + _T(" /shr") : CString();
    t[9] = schedule ? CString(_T("N/A")) : a.Min > 0 ? amount(a.Min) : CString();
    t[10] = schedule ? CString(_T("N/A")) : a.Max > 0 ? amount(a.Max) : CString();
    // Tested against zero and not for being positive, unlike the three columns before it, so the
    // -0.5 of row 1 is shown.
    t[11] = schedule ? CString(_T("N/A")) : a.Addition != 0 ? amount(a.Addition) : CString();
    t[12] = a.PassThru ? CString(_T("Y")) : CString();
    t[13] = a.CarryOverPosition ? CString(_T("Y")) : CString();
    t[14] = a.ExposureLmt > 0 ? Money(a.ExposureLmt, c.Decimals) : CString();
    t[15] = CString(a.ClearId);
    t[16] = a.HardToBorrow ? CString(_T("Y")) : CString();
    t[17] = CString(a.BoGroupId);
    t[18] = CString(a.AggregateId);
    // Columns without a text are still assigned, so each call writes all 53 entries of an array
    // that is reused from row to row.
    t[19] = CString();
    t[20] = CString();
    t[21] = Money(a.MaintExcess, c.Decimals);
    t[22] = acctlist::AttributeText(a);
    t[23] = CString(a.CommName);
    t[24] = CString(a.User1);
    t[25] = CString(a.User2);
    t[26] = CString(a.User3);
    t[27] = CString(a.User4);
    t[28] = CString(a.User5);
    t[29] = Money(a.Equity, c.Decimals);
    t[30] = GetInstrumentText(static_cast<wchar_t>(a.Instrument), true);
    t[31] = CString(ToTimeDisplay(a.UpdateTime));
    t[32] = CString(a.UpdatePid);
    t[33] = CString(a.UpdateIp);
    // Passes true as the second argument of FormatCurrency, where Money passes false, so this
    // column and column 47 cannot go through Money.
    t[34] = (flags & 0x40000) != 0 ? FormatCurrency(GetAccountMargin(a), true, c.Decimals) : CString();
    t[35] = (flags & 0x40000) != 0 ? LossActionText(a.MaxLossAction) : CString();
    t[36] = (flags & 0x800000) != 0 ? Money(a.MinBal, c.Decimals) : CString();
    t[37] = (flags & 0x800000) != 0 ? LossActionText(a.MinBalAction) : CString();
    t[38] = GetAccountStatusText(a);
    t[39] = (flags & 0x40000000) != 0 ? Money(GetAccountDayBuyingPower(a), c.Decimals) : CString();
    t[40] = CString(a.Notes);
    t[41] = (flags & 0x40000000) != 0 ? Money(GetAccountNightBuyingPower(a), c.Decimals) : CString();
    t[42] = CString();
    t[43] = CString();
    t[44] = CString(a.BaseCurrency);
    t[45] = AcctHolderTypeCodeToString(static_cast<TCHAR>(a.OatsAcctType));
    t[46] = CString();
    t[47] = a.MaxDollar > 0 ? FormatCurrency(a.MaxDollar, true, false) : CString();
    t[48] = CString();
    t[49] = a.AwayValue > 0 ? c.CurrencySymbol + amount(a.AwayValue) : CString();
    t[50] = CString();
    t[51] = GetTraderTypeText(static_cast<wchar_t>(a.LiteMode), static_cast<unsigned>(a.Flags3), false);
    t[52] = CString(a.FdId);
}

void RowTexts(benchmark::State& state)
{
    Data& d = TheData();
    std::array<CString, acctlist::ColumnCount> texts;
    int first = 0;
    for (auto _ : state) {
        for (int row = first; row < first + Visible; ++row)
            acctlist::AcctRowTexts(*d.Rows[static_cast<std::size_t>(row)], d.Context, texts);
        benchmark::DoNotOptimize(texts);
        // Moves on one screen per iteration, so the formatting does not keep hitting the same 40
        // records. The start runs 0, 40, and so on to 4,920, then 4,960 % 4,960 returns it to 0.
        // The highest row read is 4,959, which keeps the unchecked index in range.
        first = (first + Visible) % (Accounts - Visible);
    }
}

void HandRowTexts(benchmark::State& state)
{
    Data& d = TheData();
    std::array<CString, acctlist::ColumnCount> texts;
    int first = 0;
    for (auto _ : state) {
        for (int row = first; row < first + Visible; ++row)
            HandTexts(*d.Rows[static_cast<std::size_t>(row)], d.Context, texts);
        benchmark::DoNotOptimize(texts);
        // Must step exactly as in RowTexts, or the two sides would format different rows.
        first = (first + Visible) % (Accounts - Visible);
    }
}

void SortRate(benchmark::State& state)
{
    Data& d = TheData();
    for (auto _ : state) {
        // Copying and reversing happen with the clock stopped. Each iteration needs a new copy:
        // sorting the same vector again would time already sorted input.
        state.PauseTiming();
        std::vector<CAcctItem*> rows = d.Rows;
        std::reverse(rows.begin(), rows.end());
        state.ResumeTiming();
        acctlist::SortAccounts(rows, acctlist::ColRate, true);
        benchmark::DoNotOptimize(rows.data());
    }
}

void HandSortRate(benchmark::State& state)
{
    Data& d = TheData();
    // The sort key of one row, worked out once so that comparisons do not go back to the record.
    // Row 2 gives {0, '\0', 0}, row 0 {1, 'C', -0.2} and row 10 {1, 'C', about 0.1}, so they sort
    // as 2, 0, 10. Row 1 with unit D follows them all.
    struct Key {
        int zero;
        char unit;
        double rate;
        CAcctItem* row;
    };
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CAcctItem*> rows = d.Rows;
        std::reverse(rows.begin(), rows.end());
        state.ResumeTiming();
        std::vector<Key> keys;
        keys.reserve(rows.size());
        for (CAcctItem* a : rows)
            keys.push_back({a->Rate != 0 ? 1 : 0, a->Rate != 0 ? a->Unit : '\0', a->Rate, a});
        // Rows with equal keys may end up in any order among themselves, since std::sort is not
        // stable. The 714 rows without a rate all share one key.
        std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) {
            if (x.zero != y.zero)
                return x.zero < y.zero;
            if (x.unit != y.unit)
                return x.unit < y.unit;
            return x.rate < y.rate;
        });
        // Carries the order back to the row pointers, so this side ends with the same kind of
        // result as SortAccounts. The copy is part of the measured time.
        for (std::size_t i = 0; i < keys.size(); ++i)
            rows[i] = keys[i].row;
        benchmark::DoNotOptimize(rows.data());
    }
}

} // namespace

// BENCHMARK registers each function under its own name, and the table in main refers to them by
// those strings. Renaming a function means changing the table too.
BENCHMARK(RowTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandRowTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(SortRate)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandSortRate)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(row texts: the 53 texts of 40 of 5,000 accounts; sort: 5,000 accounts by $Rate, from the reverse order)",
        false,
        {{"RowTexts", "RowTexts", "HandRowTexts", 2}, {"SortRate", "SortRate", "HandSortRate", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
