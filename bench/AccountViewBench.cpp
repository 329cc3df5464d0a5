// The account list's cell texts: the columns a fresh settings file shows
// (0 to 18 and "Status", 20 cells a row) of 2,000 risk items through
// CDravonView::GetCellText. Baseline: a hand-written loop formatting the same
// figures with FormatCurrency and FormatQty straight from the records.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/DravonView.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinApp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int Items = 2000;
const int ShownColumns[] = {0, 1, 2, 34, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

struct Accounts {
    Accounts()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        Global->Cache.NoQuote = true;
        char name[16];
        for (int i = 0; i < Items; ++i) {
            std::snprintf(name, sizeof name, "ACC%04d", i);
            auto* account = new CAcctItem;
            account->Acct = name;
            account->Description = "Growth desk";
            account->AcctStatus = i % 3;
            Global->Cache.m_mapAccounts.SetAt(CString(name), account);
            auto* item = new CItemInfo;
            item->Acct = CString(name);
            item->Account = account;
            item->RealPl = -1234.56 + i;
            item->UnrealPl = 987.65 * (i % 7);
            item->TotalPl = item->RealPl + item->UnrealPl;
            item->SharesBot = 1000 + i;
            item->SharesSld = 900 + i;
            item->DollarsBot = 123456.78 + i;
            item->DollarsSld = 120000.5 + i;
            item->TicketsBot = i % 40;
            item->TicketsSld = i % 30;
            item->TotalAbsOpening = 500 + i;
            item->LongShares = 300 + i;
            item->ShortShares = 200;
            item->TotalExposure = 45678.9 + i;
            auto* position = new CPositionItemEx;
            position->Acct = name;
            position->Sym = "IBM";
            position->Position = 100 + i;
            position->Exposure = 15000 + i;
            item->Positions.AddTail(position);
            Global->Cache.m_mapItemInfo.SetAt(CString(name), item);
            List.push_back(item);
        }
        View = std::make_unique<CDravonView>(*Global);
    }
    std::unique_ptr<CGlobal> Global;
    std::unique_ptr<CDravonView> View;
    std::vector<CItemInfo*> List;
};

Accounts& TheAccounts()
{
    static Accounts accounts;
    return accounts;
}

void CellTextsOfTheShownColumns(benchmark::State& state)
{
    Accounts& a = TheAccounts();
    std::size_t length = 0;
    for (auto _ : state) {
        for (const CItemInfo* item : a.List)
            for (int column : ShownColumns)
                length += static_cast<std::size_t>(a.View->GetCellText(item, column).GetLength());
    }
    benchmark::DoNotOptimize(length);
}

void HandFormattingBaseline(benchmark::State& state)
{
    Accounts& a = TheAccounts();
    const bool cents = a.Global->Settings.Decimals;
    std::size_t length = 0;
    for (auto _ : state) {
        for (const CItemInfo* item : a.List) {
            const CAcctItem& account = *item->Account;
            double longSide = 0, shortSide = 0;
            int net = 0;
            for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;) {
                const CPositionItemEx* p = item->Positions.GetNext(pos);
                net += std::abs(p->Position);
                (p->Position > 0 ? longSide : shortSide) += std::fabs(p->Exposure);
            }
            const CString cells[] = {
                item->Acct,
                CString(),
                qel::AnsiToWide(account.Description.GetString()),
                GetAccountStatusText(account),
                FormatQty(net, true, false),
                FormatCurrency(item->RealPl, false, cents),
                FormatCurrency(item->UnrealPl, false, cents),
                FormatCurrency(item->TotalPl, false, cents),
                FormatQty(item->SharesBot, true, false),
                FormatQty(item->SharesSld, true, false),
                FormatCurrency(item->DollarsBot, false, cents),
                FormatCurrency(item->DollarsSld, false, cents),
                FormatQty(item->TicketsBot, true, false),
                FormatQty(item->TicketsSld, true, false),
                FormatQty(item->TotalAbsOpening, true, false),
                FormatQty(item->LongShares, true, false),
                FormatQty(item->ShortShares, true, false),
                FormatCurrency(longSide, false, cents),
                FormatCurrency(shortSide, false, cents),
                FormatCurrency(item->TotalExposure, false, cents),
            };
            for (const CString& cell : cells)
                length += static_cast<std::size_t>(cell.GetLength());
        }
    }
    benchmark::DoNotOptimize(length);
}

} // namespace

BENCHMARK(HandFormattingBaseline);
BENCHMARK(CellTextsOfTheShownColumns);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(the shown cells of 2,000 accounts formatted once)", true,
        {{"GetCellText, 2,000 accounts x 20 shown columns", "CellTextsOfTheShownColumns", "HandFormattingBaseline", 1.5}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
