// The trade summary tests' fixture: a program without a login whose cache
// the test fills (accounts, positions, trades, schedules), the window's
// classes installed and the window opened through its opener.
#pragma once

#include "../../core/app/session/SessionTestSupport.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumFrame.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumTotalView.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumView.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tradesummary_test {

// Test bodies first put accounts, positions, trades and schedules into the cache through the
// helpers here, then call Open to get a live frame whose panes they can read and click. Risk links
// the two halves: SetUp points it at A1's risk item, and AddPosition appends to that item. The
// helpers write to the cache and send no message to a window, so positions are added before Open.
// Listed turns the rows on screen into short strings for comparison, and TearDown closes whatever
// windows a test leaves open.
class TradeSummaryWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallTradeSummaryWindow();
        RegisterStandInTemplates(m_app, *H.Global);
        H.Global->Cache.TradeListState('E')[1] = true;
        AddTestAccount(*H.Global, "A1");
        Risk = &AddTestRiskItem(*H.Global, "A1");
        Risk->Acct = L"A1";
        Risk->Account = &AddTestAccount(*H.Global, "A1");
    }
    // Runs after a failed ASSERT as well, so a test may return early with its window still open.
    void TearDown() override { CloseTestWindows(m_app, *H.Global); }

    // A position of A1 in the cache (its risk item owns it).
    CPositionItemEx& AddPosition(const char* symbol, int bought, double dollarsBought, int sold = 0,
                                 double dollarsSold = 0, int shorted = 0, double dollarsShorted = 0,
                                 char instrument = 'E')
    {
        // The dollars are totals, not prices: 100 bought for 1000 shows as an average of 10.0000.
        // Bought, sold and shorted shares of one position become separate rows, with the sides B,
        // S and SS.
        auto* position = new CPositionItemEx;
        position->Acct = "A1";
        position->Sym = symbol;
        position->Instrument = instrument;
        position->SharesBot = bought;
        position->DollarsBot = dollarsBought;
        position->SharesSldLong = sold;
        position->DollarsSldLong = dollarsSold;
        position->SharesSldShort = shorted;
        position->DollarsSldShort = dollarsShorted;
        Risk->Positions.AddTail(position);
        return *position;
    }
    // A trade filed as the server's update files it.
    CTradeUpdateItem* AddTrade(int id, char side, int qty, double price, int order, const char* symbol = "IBM",
                               const char* commName = "", char instrument = 'E')
    {
        // This reaches the cache alone. A window that is already open charges the trade only when
        // the end of the trade list is broadcast.
        CTradeUpdateMsg update;
        update.RecordId = id;
        update.Acct = "A1";
        update.Sym = symbol;
        update.Instrument = instrument;
        update.Side = side;
        update.Qty = qty;
        update.ExecPrice = price;
        update.OrderRecordId = order;
        update.CommName = commName;
        return H.Global->Cache.StoreTradeUpdate(update);
    }
    // A commission schedule; one the cache holds under the name is deleted.
    void AddSchedule(const char* name, char unit, double rate, double min = 0, double max = 0, double addition = 0)
    {
        // The map holds plain pointers, so overwriting an entry would leak the old item. The key
        // goes before the item is deleted, and the map never holds a dangling pointer.
        CCommItem* held = nullptr;
        if (H.Global->Cache.m_mapCommItems.Lookup(CString(name), held)) {
            H.Global->Cache.m_mapCommItems.RemoveKey(CString(name));
            delete held;
        }
        auto* item = new CCommItem;
        item->CommName = name;
        item->Unit = unit;
        item->Rate = rate;
        item->Min = min;
        item->Max = max;
        item->Addition = addition;
        H.Global->Cache.m_mapCommItems.SetAt(CString(name), item);
    }
    // The window from its opener, registered and built.
    CTradeSumFrame* Open()
    {
        H.Global->OpenTradeSummary();
        // The newest frame is at the tail. An empty list, a frame of another class or a missing
        // pane ends in nullptr, which the tests check before going on.
        auto* frame = dynamic_cast<CTradeSumFrame*>(H.Global->Frames.IsEmpty() ? nullptr : H.Global->Frames.GetTail());
        if (frame == nullptr || frame->Orders == nullptr || frame->Totals == nullptr)
            return nullptr;
        // Messages posted while the window was being built are handled before the test looks at
        // it.
        qel::gui::PumpPending();
        return frame;
    }
    // The listed rows' keys "side shares", top to bottom.
    static std::vector<std::string> Listed(CTradeSumView& view)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < view.List().GetItemCount(); ++i) {
            // A line without a row is listed as "?", so the comparison fails with readable text
            // instead of a null access.
            const CTsSummaryRow* row = view.RowAt(i);
            rows.push_back(row == nullptr ? "?" : std::string(CStringA(row->Sym + _T(" ") + row->Side).GetString())
                                                      + " " + std::to_string(row->Shares));
        }
        return rows;
    }

    CSessionHarness H;
    CItemInfo* Risk = nullptr;
    CWinApp m_app{_T("TradeSummaryWindow")};
};

} // namespace tradesummary_test
