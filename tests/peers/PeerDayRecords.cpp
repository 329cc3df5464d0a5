// Days with many orders, trades and positions, for the loads of the list requests.
#include "peers/PeerMarket.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

void CPeerMarket::FilledPair(const std::string& station, char instrument, int orderId, int tradeId,
                             const std::string& time, COrderUpdateItem& order, CTradeUpdateItem& trade) const
{
    const CStringA acct(m_data.Accounts.front().Acct.c_str());
    CStringA sym(m_data.Symbols.front().Sym.c_str());
    if (instrument != 'E') {
        char text[32];
        std::snprintf(text, sizeof text, "DAY%c", instrument);
        sym = text;
    }
    order.Instrument = instrument;
    order.RecordId = orderId;
    order.Station = station.c_str();
    order.Acct = acct;
    order.Sym = sym;
    order.Side = 'B';
    order.Qty = 100;
    order.CumExecQty = 100;
    order.LvsQty = 0;
    order.PriceType = 5;
    order.LmtPrice = 10;
    order.Status = OrderStatus::Filled;
    order.OrderTime = time.c_str();

    trade.Instrument = instrument;
    trade.RecordId = tradeId;
    trade.OrderRecordId = orderId;
    trade.Station = station.c_str();
    trade.Acct = acct;
    trade.Sym = sym;
    trade.Side = 'B';
    trade.Qty = 100;
    trade.ExecPrice = 10;
    trade.TradeTime = time.c_str();
}

void CPeerMarket::AddDayRecords(const std::string& station, char instrument, int count)
{
    if (m_data.Accounts.empty() || m_data.Symbols.empty())
        return;
    const std::string time = Now();
    for (int i = 0; i < count; ++i) {
        COrderUpdateItem order;
        CTradeUpdateItem trade;
        FilledPair(station, instrument, static_cast<int>(m_orders.size()) + 1, static_cast<int>(m_trades.size()) + 1,
                   time, order, trade);
        m_orders.push_back(order);
        m_trades.push_back(trade);
    }
}

int CPeerMarket::AddDayPositions(int count)
{
    const std::size_t accounts = m_data.Accounts.size();
    if (accounts == 0)
        return 0;
    int made = 0;
    // Equities no quote feed lists ("HELD0001" on) once the market's own
    // pairs of account and symbol are all held.
    for (std::size_t i = 0; made < count; ++i) {
        const CMarketAccount& acct = m_data.Accounts[i % accounts];
        const std::size_t s = i / accounts;
        std::string sym;
        char instrument = 'E';
        double price = 10;
        if (s < m_data.Symbols.size()) {
            sym = m_data.Symbols[s].Sym;
            instrument = m_data.Symbols[s].Instrument;
            price = m_data.Symbols[s].Price * m_data.Symbols[s].PointValue;
        } else {
            char text[32];
            std::snprintf(text, sizeof text, "HELD%04zu", s - m_data.Symbols.size() + 1);
            sym = text;
        }
        const std::size_t before = m_positions.size();
        Position& p = PositionOf(acct.Acct, sym, instrument);
        if (m_positions.size() == before)
            continue; // held already
        p.item.SharesBot = 1;
        p.item.TicketsBot = 1;
        p.item.DollarsBot = price;
        ++made;
    }
    return made;
}

void CPeerMarket::AddDemoDay(const std::string& station)
{
    if (m_data.Accounts.empty())
        return;
    const CStringA acct(m_data.Accounts.front().Acct.c_str());
    const std::string time = Now();
    // The first buy of each symbol came a quarter of an hour earlier.
    const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
    const std::time_t before = now - 15 * 60;
    std::tm then{};
    localtime_r(&before, &then);
    char earlierText[32] = {};
    std::strftime(earlierText, sizeof earlierText, "%Y%m%d%H%M%S", &then);
    const std::string earlier = earlierText;
    // The day's executions: two buys of a lot of the market's first symbol
    // of each instrument, filled as the market fills an order, so that the
    // account's positions, balance and trades agree with them. They read
    // as two trades of a day, not one twice: the first earlier and at the
    // bid, the second now at the offer.
    for (char instrument : {'E', 'F', 'O', 'X'}) {
        const auto s = std::find_if(m_data.Symbols.begin(), m_data.Symbols.end(),
                                    [instrument](const CMarketSymbol& m) { return m.Instrument == instrument; });
        if (s == m_data.Symbols.end())
            continue;
        const CWalkQuote* quote = m_walk.Find(s->Sym);
        const double offer = quote != nullptr && quote->Ask > 0 ? quote->Ask : s->Price;
        const double bid = quote != nullptr && quote->Bid > 0 ? quote->Bid : offer;
        const int lot = instrument == 'E' ? 100 : instrument == 'X' ? 10000 : 1;
        for (int i = 0; i < 2; ++i) {
            const double price = i == 0 ? bid : offer;
            COrderUpdateItem order;
            order.Instrument = instrument;
            order.RecordId = static_cast<int>(m_orders.size()) + 1;
            order.Station = station.c_str();
            order.Acct = acct;
            order.Sym = s->Sym.c_str();
            order.Side = 'B';
            order.Qty = lot;
            order.LvsQty = lot;
            order.PriceType = 5;
            order.LmtPrice = price;
            order.OrderTime = (i == 0 ? earlier : time).c_str();
            if (instrument == 'O') {
                order.Underlying = s->Underlying.c_str();
                order.Maturity = s->Maturity.c_str();
                order.StrikePrice = s->Strike;
                order.PutCall = s->PutCall;
            }
            m_orders.push_back(order);
            std::vector<CMarketOut> unsent; // no session yet: the login's lists carry them
            Fill(m_orders.back(), lot, price, unsent);
            if (i == 0) {
                m_orders.back().UpdateTime = earlier.c_str();
                m_trades.back().TradeTime = m_trades.back().UpdateTime = earlier.c_str();
            }
        }
    }
    // The parent carries the spread (OrderFlags2 0x08), the legs 0x10.
    const struct {
        const char* sym;
        char side;
        int flags2;
    } parts[] = {{"DEMO SPREAD", 'B', 0x08}, {"DAYO C", 'B', 0x10}, {"DAYO P", 'S', 0x10}};
    for (const auto& part : parts) {
        COrderUpdateItem order;
        order.Instrument = 'O';
        order.RecordId = static_cast<int>(m_orders.size()) + 1;
        order.Station = station.c_str();
        order.Acct = acct;
        order.Sym = part.sym;
        order.Side = part.side;
        order.Qty = 10;
        order.LvsQty = 10;
        order.PriceType = 5;
        order.LmtPrice = 1.5;
        order.Status = 13;
        order.OrderFlags2 = part.flags2;
        order.BatchId = "DEMO-SPREAD";
        order.OrderTime = time.c_str();
        m_orders.push_back(order);
    }
}
