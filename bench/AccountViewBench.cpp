// The account list's cell texts: the columns a fresh settings file shows
// (0 to 18 and "Status", 20 cells a row) of 2,000 risk items through
// CDravonView::GetCellText. Baseline: a hand-written loop formatting the same
// figures with FormatCurrency and FormatQty straight from the records.
// The row painter: a screen of 40 rows through CDravonView::DrawRow into a
// device context. Baseline: the same fills and texts (and grid lines) drawn
// by hand through the device context, the texts formatted as above.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/accountview/DravonView.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinApp.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <memory>
#include <vector>

namespace {

constexpr int Items = 2000;
// The order matters: HandCells returns its texts in this sequence, with list index 34 in fourth
// place.
const int ShownColumns[] = {0, 1, 2, 34, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

// `count` accounts with one position each and their figures.
void AddAccounts(CGlobal& global, int count, std::vector<CItemInfo*>& list)
{
    // Large enough for the names made here: the longest, ACC1999, takes seven characters and the
    // terminator.
    char name[16];
    for (int i = 0; i < count; ++i) {
            std::snprintf(name, sizeof name, "ACC%04d", i);
            // The account and the item are entered in the cache maps under the same name, and the
            // item also points at its account. The list receives plain pointers to the items, so
            // its holder must not delete them.
            auto* account = new CAcctItem;
            account->Acct = name;
            account->Description = "Growth desk";
            account->AcctStatus = i % 3;
            global.Cache.m_mapAccounts.SetAt(CString(name), account);
            auto* item = new CItemInfo;
            item->Acct = CString(name);
            item->Account = account;
            // Negative up to account 1,234 and positive from 1,235 on, so the 2,000 cell texts
            // cover both signs. The 40 accounts of the drawn screen are all negative here.
            item->RealPl = -1234.56 + i;
            // Every seventh account has an unrealized figure of zero. Account 1 has 987.65, which
            // with -1233.56 realized makes a total of -245.91.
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
            // One long position for each account. Account 5 holds 105 shares with an exposure of
            // 15,005, which HandCells turns into a long side of 15,005 and a short side of 0.
            auto* position = new CPositionItemEx;
            position->Acct = name;
            position->Sym = "IBM";
            position->Position = 100 + i;
            position->Exposure = 15000 + i;
            item->Positions.AddTail(position);
            global.Cache.m_mapItemInfo.SetAt(CString(name), item);
            list.push_back(item);
        }
}

// The records and view for the two text benchmarks. Global is declared before View because the
// view is built on it: members are destroyed in reverse order, so the view goes first.
struct Accounts {
    Accounts()
    {
        // Set before the toolkit starts, since Qt picks its platform when the application object
        // is created. The last argument 0 leaves a value already in the environment alone, so a
        // run can still choose another platform.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        Global->Cache.NoQuote = true;
        AddAccounts(*Global, Items, List);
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
    // Adding up the lengths uses every text, and handing the sum to DoNotOptimize after the loop
    // keeps the work from being dropped. One iteration makes 40,000 texts.
    std::size_t length = 0;
    for (auto _ : state) {
        for (const CItemInfo* item : a.List)
            for (int column : ShownColumns)
                length += static_cast<std::size_t>(a.View->GetCellText(item, column).GetLength());
    }
    benchmark::DoNotOptimize(length);
}

// The shown cells of one account, formatted by hand from its records.
std::array<CString, 20> HandCells(const CItemInfo* item, bool cents)
{
    // Dereferenced without a test, so an item passed here must have its account set, as
    // AddAccounts does.
    const CAcctItem& account = *item->Account;
    double longSide = 0, shortSide = 0;
    int net = 0;
    // GetNext returns the element at pos and moves pos on, becoming null after the last one. That
    // is why the loop header has no step of its own.
    for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;) {
        const CPositionItemEx* p = item->Positions.GetNext(pos);
        // Adds sizes without their sign, so positions of 100 and -40 would count as 140 and not
        // 60. The line below sends each exposure to one side by the sign of the position, a
        // position of zero going to the short side.
        net += std::abs(p->Position);
        (p->Position > 0 ? longSide : shortSide) += std::fabs(p->Exposure);
    }
    // Entry i belongs to list index ShownColumns[i], and HandDrawnRowsBaseline maps its columns
    // the same way. Inserting or moving an entry means changing both lists. The second entry is a
    // column left blank.
    return {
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
}

void HandFormattingBaseline(benchmark::State& state)
{
    Accounts& a = TheAccounts();
    // Read once before the timed loop, so the setting must not change during a run.
    const bool cents = a.Global->Settings.Decimals;
    std::size_t length = 0;
    for (auto _ : state) {
        for (const CItemInfo* item : a.List) {
            const auto cells = HandCells(item, cents);
            for (const CString& cell : cells)
                length += static_cast<std::size_t>(cell.GetLength());
        }
    }
    benchmark::DoNotOptimize(length);
}

constexpr int ScreenRows = 40;

// The main window with its account list of one screen of accounts, and a
// memory device context the rows are drawn into.
struct Screen {
    Screen()
    {
        // Repeated from Accounts because either fixture may be the first one built, for example
        // when a filter selects only the drawing benchmarks.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        // The process id in the name gives runs at the same time separate folders. The folder is
        // created and made current before CGlobal is constructed.
        const auto folder = std::filesystem::temp_directory_path() / ("qel-accounts-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        qel::SetWorkingFolder(CString(folder.c_str()));
        Global = std::make_unique<CGlobal>();
        Global->LastStateIni = _T(".\\$QelLast.ini");
        Global->Settings.ExitConfirm = false;
        Global->Cache.NoQuote = true;
        Global->Cache.m_cPositionListState[1] = true;
        // The records are in the cache before the main window is created, so they are there when
        // its account list comes up.
        AddAccounts(*Global, ScreenRows, List);
        InstallAccountView(*Global);
        Main = new CMainFrame(*Global);
        Main->CreateMainWindow(_T("Manager"));
        Main->MoveWindow(0, 0, 1600, 1000);
        // The cast gives null when the account view is absent or of another type. The block
        // further down is then skipped and Rows stays empty, so DrawRowsOfAScreen reports an error
        // and the hand baseline has no row to draw.
        View = dynamic_cast<CDravonView*>(Main->AccountView);
        CClientDC screen(View);
        // A new memory device context has only a one-pixel bitmap, so each gets a bitmap of its
        // own before drawing. The bitmaps are made compatible with the window's context, because
        // one made from a fresh memory context would be monochrome. Target takes the whole screen
        // of rows, Memory one row at a time.
        Target.CreateCompatibleDC(&screen);
        Surface.CreateCompatibleBitmap(&screen, 1600, 1000);
        Target.SelectObject(&Surface);
        Memory.CreateCompatibleDC(&screen);
        MemorySurface.CreateCompatibleBitmap(&screen, CDravonView::SurfaceWidth, CDravonView::SurfaceHeight);
        Memory.SelectObject(&MemorySurface);
        if (View != nullptr) {
            CListCtrl& list = View->GetListCtrl();
            // The bound is inclusive: the list has one column more than ColumnCount, and Widths
            // and Order are sized to match.
            for (int column = 0; column <= CDravonView::ColumnCount; ++column)
                Widths[static_cast<std::size_t>(column)] = list.GetColumnWidth(column);
            list.GetColumnOrderArray(Order.data(), CDravonView::ColumnCount + 1);
            for (int row = 0; row < ScreenRows; ++row) {
                // The account is taken from the list row and not from List, so the hand baseline
                // draws the same account in the same place even if the view orders its rows
                // differently.
                CItemInfo* item = reinterpret_cast<CItemInfo*>(list.GetItemData(row));
                Rows.push_back(item);
                CRect bounds;
                list.GetItemRect(row, &bounds, LVIR_BOUNDS);
                Bounds.push_back(bounds);
            }
            // The hand-drawn texts use the list's font so that both sides draw the same glyphs.
            // Without one the context keeps its default font.
            if (CFont* font = list.GetFont())
                Memory.SelectObject(font);
        }
    }
    std::unique_ptr<CGlobal> Global;
    CMainFrame* Main = nullptr;
    CDravonView* View = nullptr;
    std::vector<CItemInfo*> List;
    std::vector<CItemInfo*> Rows;
    std::vector<CRect> Bounds;
    std::array<int, CDravonView::ColumnCount + 1> Widths{};
    std::array<int, CDravonView::ColumnCount + 1> Order{};
    CDC Target, Memory;
    CBitmap Surface, MemorySurface;
};

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

void DrawRowsOfAScreen(benchmark::State& state)
{
    Screen& s = TheScreen();
    // The null test has to come first, as the count is read through the view. Fewer than 40 rows
    // would make the measured side draw less than the table claims.
    if (s.View == nullptr || s.View->GetListCtrl().GetItemCount() < ScreenRows) {
        state.SkipWithError("no account list");
        return;
    }
    for (auto _ : state)
        for (int row = 0; row < ScreenRows; ++row)
            s.View->DrawRow(s.Target, row);
}

void HandDrawnRowsBaseline(benchmark::State& state)
{
    Screen& s = TheScreen();
    const bool cents = s.Global->Settings.Decimals;
    // Created once outside the timed loop, so making the pen is not part of the baseline's cost.
    CPen grid(PS_SOLID, 1, RGB(45, 45, 45));
    // The cells' list indexes in the order HandCells gives them.
    const int columns[] = {0, 1, 2, 34, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    // Turns the column list round, from list index to cell: cellOf[34] is 3, cellOf[3] is 4 and
    // cellOf[18] is 19. Columns without a cell hold -1, because 0 is a valid cell.
    std::array<int, CDravonView::ColumnCount + 1> cellOf{};
    cellOf.fill(-1);
    for (int i = 0; i < 20; ++i)
        cellOf[static_cast<std::size_t>(columns[i])] = i;
    for (auto _ : state) {
        for (std::size_t row = 0; row < s.Rows.size(); ++row) {
            const CRect& bounds = s.Bounds[row];
            const int width = bounds.Width(), height = bounds.Height();
            CDC& dc = s.Memory;
            dc.FillSolidRect(0, 0, 2, height, RGB(12, 12, 12));
            // Odd rows get the dark shade and even rows the lighter one. The two-pixel strip on
            // the left stays dark in both.
            dc.FillSolidRect(2, 0, width - 2, height, row % 2 != 0 ? RGB(12, 12, 12) : RGB(24, 24, 24));
            dc.SetBkMode(TRANSPARENT);
            const auto cells = HandCells(s.Rows[row], cents);
            int x = 0;
            // Order lists the columns as they stand on the screen, so x is the running left edge.
            // It must advance for columns that draw no text too, or everything to their right
            // would shift.
            for (const int column : s.Order) {
                const int w = s.Widths[static_cast<std::size_t>(column)];
                const int cell = cellOf[static_cast<std::size_t>(column)];
                // The text box loses 6 pixels on each side, so nothing is left at a width of 12 or
                // less. A column 80 wide at x 100 gets a box from 106 to 174.
                if (w > 12 && cell >= 0) {
                    dc.FillSolidRect(x, 0, w, height, row % 2 != 0 ? RGB(12, 12, 12) : RGB(24, 24, 24));
                    CRect box(x + 6, 0, x + w - 6, height);
                    const CString& text = cells[static_cast<std::size_t>(cell)];
                    // Columns 0, 1, 2 and 34 hold words and align left, the remaining shown
                    // columns hold figures and align right.
                    const UINT align = column <= 2 || column == 34 ? DT_LEFT : DT_RIGHT;
                    dc.GetTextExtent(text);
                    dc.SetTextColor(RGB(230, 230, 230));
                    dc.DrawText(text, &box, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
                }
                x += std::max(w, 0);
            }
            CPen* old = dc.SelectObject(&grid);
            // The lines need a second pass from the left: each cell's fill starts at the same x as
            // its line and would cover it if drawn later.
            x = 0;
            for (const int column : s.Order) {
                const int w = s.Widths[static_cast<std::size_t>(column)];
                if (w > 0) {
                    dc.MoveTo(x, 0);
                    dc.LineTo(x, height);
                    x += w;
                }
            }
            dc.MoveTo(0, height - 1);
            dc.LineTo(width, height - 1);
            // The old pen goes back before the grid pen is destroyed at the end of the function,
            // since Memory lives on and must not keep a deleted pen selected.
            dc.SelectObject(old);
            // The row is composed at the origin of Memory and copied to its place in one step, so
            // Target receives only finished rows.
            s.Target.BitBlt(bounds.left, bounds.top, width, height, &dc, 0, 0, SRCCOPY);
        }
    }
}

} // namespace

BENCHMARK(HandFormattingBaseline);
BENCHMARK(CellTextsOfTheShownColumns);
BENCHMARK(HandDrawnRowsBaseline);
BENCHMARK(DrawRowsOfAScreen);

int main(int argc, char** argv)
{
    // The second and third strings of each entry must match the names registered above, measured
    // side first and baseline next. The last number is the ratio aimed at.
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(the shown cells of 2,000 accounts formatted once)", true,
        {{"GetCellText, 2,000 accounts x 20 shown columns", "CellTextsOfTheShownColumns", "HandFormattingBaseline", 1.5},
         {"DrawRow, a screen of 40 rows", "DrawRowsOfAScreen", "HandDrawnRowsBaseline", 1.5}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
