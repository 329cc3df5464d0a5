// The simulated market behind the connect and quote servers: the accounts
// and their balances, positions, the day's orders and trades with record
// ids that grow, and the matching of open orders against the quote walk.
// Everything runs on the peers' loop thread.
//
// An order request is answered as the firm's server answers it:
// - a new order that passes the checks: an acknowledgement, then an order
//   update with the status New and the log line "Accepted <side> <qty>
//   <sym>"; a market order fills at once against the
//   walk's offer (buy) or bid (sell), a limit order when the market crosses
//   its price (possibly in parts, as much as the inside size each step);
// - a fill: a trade update (with the account's running totals of the
//   symbol), the order update (PartiallyFilled or Filled, cumulative
//   quantity and average price), the position and the account's balances;
// - a cancel: PendingCancel, then Canceled; a change: Replaced with the new
//   terms; a status request: the order's update;
// - a refused order: an order update with the status Rejected, reject
//   reasons and the reason in LogMsg (SubType 'J'); a cancel or change of
//   an order that is not open: a log message with the reject reason.
#pragma once

#include "peers/MarketData.h"
#include "peers/QuoteWalk.h"

#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <ctime>
#include <deque>
#include <set>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// An order message (a returned order) travels shared: the class is not copied.
// An algorithmic order's broker names it by its order id (COrderIdMsg) once
// it has taken it.
using CMarketMsg = std::variant<CAckMsg, COrderUpdateMsg, CTradeUpdateMsg, CPositionMsg, CAcctBalanceUpdateMsg, CLogMsg,
                                std::shared_ptr<COrderMsg>, COrderIdMsg>;

// One message for the connections of a station.
class CBulletMaintRqstMsg;
class COcoMaintRqstMsg;
class CTradeAllocRqstMsg;
class CVopNewsMaintRqstMsg;
class COpeningPositionMaintRqstMsg;
class COrderMaintRqstMsg;
class CTradeMaintRqstMsg;

struct CMarketOut {
    std::string Station;
    CMarketMsg Msg;
};

struct CMarketBalance {
    double Cash = 0;
    double BuyingPower = 0;
    double MktValue = 0;
    double Equity = 0;
    double MaintReq = 0;
};

class CPeerMarket {
public:
    CPeerMarket(const CMarketData& data, std::uint64_t seed, std::function<std::time_t()> clock);

    const CMarketData& Data() const { return m_data; }
    const CQuoteWalk& Walk() const { return m_walk; }

    // One step of the walk, then the open orders it crosses are filled.
    // `moved` receives the symbols whose quotes changed.
    std::vector<CMarketOut> Step(std::vector<std::string>* moved = nullptr);
    // An order message from `station` (new, cancel, status or change).
    std::vector<CMarketOut> Handle(const std::string& station, const COrderMsg& order);

    CMarketBalance Balance(const std::string& acct) const;
    // The account record with its balances, as the account reply lists it.
    void FillAccount(const CMarketAccount& acct, CAcctItem& item) const;
    // Account maintenance 'C' as the firm's server applies it: each flag
    // word only in the bits of its mask, the status (UpdateFields 0x02), the
    // max loss and its percentage (0x04) only where UpdateFields names them.
    // `after` receives the account record as changed; false for an account
    // the market does not hold.
    bool ChangeAccount(const CAcctMaintRqstMsg& request, CAcctItem& after);
    // Account maintenance of the account sheet (a request without
    // UpdateFields): 'A' adds the account (refused for a name the market
    // holds), 'C' replaces the record with every field the request sets
    // (refused for an account it does not hold; OldAcct names the account
    // before a rename), 'D' removes it. `update` receives the account
    // update to push ('A', 'C' or 'D' with the record and its lists);
    // false with the reject reason in `reason` (DupeAcct, InvalidAcct).
    bool MaintainAccount(const CAcctMaintRqstMsg& request, CAcctMaintRqstMsg& update, MsgRejectReasons& reason);
    // The account's routes: those account maintenance left, else the
    // market's route line (each destination once per instrument it takes,
    // with the line's routing codes and held flags).
    void FillRouting(const std::string& acct, CRoutingRplyMsg& reply) const;

    // Records of one instrument with a record id above `after`, at most
    // `count` of them, in record id order.
    std::vector<const COrderUpdateItem*> Orders(char instrument, int after, int count) const;
    // A group order by its main order's record id: the main order, its leg
    // orders and its sub-accounts' orders, in record id order; empty when
    // the record is no group's main order.
    std::vector<const COrderUpdateItem*> GroupOrder(int recordId) const;
    std::vector<const CTradeUpdateItem*> Trades(char instrument, int after, int count) const;
    std::vector<const CPositionItem*> Positions(const std::string& acct, int after, int count) const;

    // A busy day: `count` filled orders of `instrument` for the station, each
    // with its trade, in the first account and symbol of the market, with
    // record ids that go on growing (PeerDayRecords.cpp).
    void AddDayRecords(const std::string& station, char instrument, int count);
    // A day of many holdings: `count` more positions, one share bought in
    // each, over the market's accounts and symbols (then equities of its
    // own, "HELD0001" on), with record ids that go on growing; returns how
    // many were made (PeerDayRecords.cpp).
    int AddDayPositions(int count);
    // The demo's day: two filled buys of each of the four instruments (the
    // first symbol of each, at the offer), in the account's positions and
    // balance as every fill is, and an open option spread, its parent and
    // two legs under one batch.
    void AddDemoDay(const std::string& station);
    // An automatic liquidation: its cancel legs cancelled, its closing legs
    // sent as market orders (PeerAccountActions.cpp).
    std::vector<CMarketOut> Liquidate(const std::string& station, const COrderMsg& msg);

    // --- OCO groups (PeerOco.cpp) ---
    // 'C' gives the listed open orders of the account one new OcoId, 'D'
    // sets the group's orders back to 0; their order updates are pushed.
    // Returns 0, or the reject reason with `text` when an order is closed,
    // unknown or of another account (nothing changes then). `ocoId` is the
    // group's id.
    int MaintainOco(const COcoMaintRqstMsg& request, std::vector<CMarketOut>& out, int& ocoId, std::string& text);

    // --- Position maintenance (PeerMaintenance.cpp) ---
    // An account's opening position in a symbol set by hand: the position
    // as changed in `out`. Returns 0, or the reject reason with `text` for
    // an account the market does not hold (nothing changes then).
    int SetOpeningPosition(const std::string& station, const COpeningPositionMaintRqstMsg& request,
                           std::vector<CMarketOut>& out, std::string& text);
    // --- Trade and order maintenance (PeerMaintenance.cpp) ---
    // A trade 'A' fills the open order OrderRecordId by hand (the trade
    // update with the request's time, contra, source and flags, the order's
    // update); without an OrderRecordId the trade is added at its price,
    // filed with an order of its own and filled at once (the trade, the
    // order and the position in `out`); the trade's record id goes to
    // `recordId`. 'C' changes the execution RecordId's fields that a trade
    // maintenance form edits (station, quantities, price, side, account,
    // destination, contra, times, flags, commission, liquidity, currencies
    // and the option fields) and pushes the trade 'C'; 'D' marks it deleted
    // and pushes it with Action 'D'. An order 'C' with status 16 closes the
    // order (Adjusted, leaves 0); any other order 'C' applies the request's
    // changed fields (quantities, prices, price type, time in force,
    // instructions, destination, flags) and pushes the order. Returns 0, or
    // the reject reason with `text` (nothing changes then).
    int MaintainTrade(const std::string& station, const CTradeMaintRqstMsg& request, std::vector<CMarketOut>& out,
                      int& recordId, std::string& text);
    int MaintainOrder(const COrderMaintRqstMsg& request, std::vector<CMarketOut>& out, std::string& text);
    // The stored trade or order of a record id; null for an id the market
    // does not hold.
    const CTradeUpdateItem* FindTrade(int recordId) const;
    const COrderUpdateItem* FindOrder(int recordId) const;

    // --- Allocations, newsletters and locates (PeerAllocations.cpp) ---
    // A trade allocation: the executions of the listed orders (of the
    // request's instrument) are moved, symbol by symbol and oldest first,
    // to the items' accounts as new executions at the items' prices; the
    // changed and new trades and the positions on both sides follow in
    // `out`. Returns 0, or the reject reason with `text` when an item names
    // an account the market does not hold, a quantity not above 0, or more
    // of a symbol than the orders executed (nothing changes then).
    int AllocateTrades(const std::string& station, const CTradeAllocRqstMsg& request, std::vector<CMarketOut>& out,
                       std::string& text);
    // The newsletters as maintenance left them.
    const std::vector<CMarketNewsletter>& Newsletters() const { return m_newsletters; }
    // 'A' adds a newsletter that is not there, 'C' replaces the parts of
    // one that is, 'D' removes one; refused (false, with `text`) for an
    // empty name, an unknown account, or a name that is (for 'A') or is not
    // (for 'C' and 'D') there.
    bool MaintainNewsletter(const CVopNewsMaintRqstMsg& request, std::string& text);
    // An account's locate in a symbol set by hand: the position's located
    // quantity and broker, the position in `out`. False (with `text`) for
    // an account the market does not hold or no symbol.
    bool SetLocate(const std::string& station, const CBulletMaintRqstMsg& request, std::vector<CMarketOut>& out,
                   std::string& text);

    // --- Earlier days (PeerEarlierDays.cpp) ---
    // The days before today ("YYYYMMDD"), newest first: the prior trading
    // date the login reply names (yesterday) and EarlierDayCount - 1
    // business days before it (Saturdays and Sundays skipped).
    static constexpr int EarlierDayCount = 5;
    std::vector<std::string> EarlierDays() const;
    // Records of `date` for the station, of one instrument, with a record id
    // above `after`, at most `count`, in record id order; none for a day the
    // market did not trade. The prior trading date holds exactly 250 equity
    // executions (their orders filled), the day before it 249, the others 3;
    // each day 2 of futures, options and forex. Made on first use, the
    // same every time.
    std::vector<const COrderUpdateItem*> EarlierOrders(const std::string& station, const std::string& date,
                                                       char instrument, int after, int count);
    std::vector<const CTradeUpdateItem*> EarlierTrades(const std::string& station, const std::string& date,
                                                       char instrument, int after, int count);
    // The day's date of Now ("YYYYMMDD").
    std::string Today() const { return Now().substr(0, 8); }
    // The business day (Monday to Friday) before "YYYYMMDD".
    static std::string BusinessDayBefore(const std::string& day);
    // The day's log of an order (its record id) or a basket: every line the
    // market pushed with the order's updates, in the order pushed, each
    // with its time, account, sides and ids.
    std::vector<CLogItem> DayLog(int orderRecordId, int basketRecordId) const;

    // --- Immediate-or-cancel orders (PeerIoc.cpp) ---
    // The quantities the next IOC orders fill at their limit price, one each
    // in order (0: no fill); while empty an IOC order trades against the
    // walk. What an IOC order does not fill at once is cancelled.
    std::deque<int> IocFills;
    void FinishImmediateOrder(COrderUpdateItem& order, std::vector<CMarketOut>& out);

    // --- Order confirmation ---
    // How the next new orders are confirmed, one each: 'X' at once (every
    // update carries MsgConfirm 'X'), 'L' late (their updates carry 'N'
    // until ConfirmOrder), 'N' never; while empty every order is confirmed
    // at once.
    std::deque<char> ConfirmAnswers;
    void ConfirmOrder(int recordId) { m_unconfirmed.erase(recordId); }
    // The order of a record id of any instrument; null for none.
    const COrderUpdateItem* OrderOf(int recordId) const;
    // The commission amounts the trade records of these record ids carry
    // (no entry: the record carries none).
    std::map<int, double> TradeCommissions;

    // --- Returned orders and locates (PeerLocates.cpp) ---
    // The reject reasons (34 NxRules, 37 Nx30SecRule, 30 HardToBorrow) with
    // which the next new equity orders are returned, one each in order;
    // 23 TenSecRule holds the order instead: it is entered and its record
    // id comes back in the order message, in place of the ack.
    std::deque<int> ReturnReasons;
    // How the next locate orders (instrument 'B') are answered, one each:
    // reason 37 an offer of OfferQty at OfferPrice, 38 a reject, 39 pending,
    // 3 taken with no answer to follow; while empty every locate is offered
    // in full at 0.01.
    struct CLocateAnswer {
        int Reason = 37;
        int OfferQty = -1; // -1: the quantity asked for
        double OfferPrice = 0.01;
    };
    std::deque<CLocateAnswer> LocateAnswers;
    // True when the order was a locate order or was returned (answered in `out`).
    bool HandleLocateOrReturn(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out);
    // The locate order of a record id; null for another or none.
    COrderUpdateItem* KeptLocate(int recordId);
    // A locate order's update (type 113) with its reason.
    void PushLocate(const COrderUpdateItem& order, char subType, MsgReasons reason, std::vector<CMarketOut>& out);

private:
    struct Position {
        CPositionItem item;
        double avgCost = 0;
    };
    std::string Now() const;
    // Trade maintenance 'A' without an order: the trade with an order of its
    // own (MaintainTrade). Rejects an unknown account or symbol or a
    // quantity of 0.
    int AddManualTrade(const std::string& station, const CTradeMaintRqstMsg& request, std::vector<CMarketOut>& out,
                       int& recordId, std::string& text);
    // The newest trade and its updates from out[first] on take what the
    // request entered by hand (time, contra, acronym, source, flags,
    // clearing); its record id.
    int StampEnteredTrade(const CTradeMaintRqstMsg& request, std::size_t first, std::vector<CMarketOut>& out);
    // A filled order of 100 at 10 in the first account (the first symbol for
    // equities, "DAYF", "DAYO", "DAYX" for the others) and its trade.
    void FilledPair(const std::string& station, char instrument, int orderId, int tradeId, const std::string& time,
                    COrderUpdateItem& order, CTradeUpdateItem& trade) const;
    // A refused algorithmic order back to its window as an order message
    // with the reason, so that the window can stage it again.
    void ReturnRefusedAlgoOrder(const std::string& station, const COrderMsg& order, int reason,
                                std::vector<CMarketOut>& out);
    void Reject(COrderUpdateItem& order, int reason, const std::string& text, std::vector<CMarketOut>& out);
    void RefuseRequest(const std::string& station, const COrderMsg& order, int reason, const std::string& text,
                       std::vector<CMarketOut>& out);
    // `leg` and `spreadId`: a leg of a spread order, filed with its ratio
    // and the spread's id, which its trades carry.
    void NewOrder(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out,
                  int legRatio = 0, const std::string& spreadId = {});
    // A spread order: each leg a market order of the spread's quantity times
    // its ratio, filled leg by leg under the spread's id
    // ("root_C_account_n").
    void NewSpreadOrder(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out);
    // A group order (sub-account legs of reason VopChild): split into its
    // main order (OrderFlags2 0x400000, 0x08 for a spread, `User` the
    // newsletter), a leg order per spread leg (0x400000 and 0x10) and one
    // filling order per sub-account, each filed under the main order's
    // record id (ParentRecordId). Refused whole when a sub-account is not
    // listed or not the newsletter's, its quantity is not above 0, or the
    // quantities do not add up to the order's.
    void NewGroupOrder(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out);
    void Cancel(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out);
    void Replace(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out);
    COrderUpdateItem* FindOrder(const COrderMsg& order, bool old);
    // The open order of the station that a cancel or change names; null
    // (with the refusal in `out`) when there is none.
    COrderUpdateItem* OpenOrderOf(const std::string& station, const COrderMsg& order, const char* what,
                                  std::vector<CMarketOut>& out);
    // The reason (and its text) a new or changed order is refused; 0 when it passes.
    int Check(const COrderUpdateItem& order, std::string& text) const;
    void Match(COrderUpdateItem& order, std::vector<CMarketOut>& out);
    void Fill(COrderUpdateItem& order, int qty, double price, std::vector<CMarketOut>& out);
    // An execution's update as it stands (Type 'T').
    void PushTrade(const CTradeUpdateItem& trade, char subType, std::vector<CMarketOut>& out);
    void PushOrder(const COrderUpdateItem& order, int status, char subType, std::vector<CMarketOut>& out,
                   const std::string& log = {});
    Position& PositionOf(const std::string& acct, const std::string& sym, char instrument);
    void PushBalance(const std::string& station, const std::string& acct, std::vector<CMarketOut>& out);

    // A position's bought or sold side moved by `qty` (negative: taken
    // away) at `price`; the position and balance pushed to `station`.
    // A position's record as pushed to `station`.
    void PushPosition(const std::string& station, const CPositionItem& p, std::vector<CMarketOut>& out);
    void MovePosition(const std::string& station, const std::string& acct, const std::string& sym, char instrument,
                      char side, int qty, double price, std::vector<CMarketOut>& out);

    const CMarketData& m_data;
    std::vector<CMarketNewsletter> m_newsletters;
    std::map<std::string, CMarketAccount> m_accountChanges; // by account
    // The accounts the account sheet added or changed, with the lists their
    // requests carried; and those it deleted.
    struct CMaintainedAccount {
        CAcctItem Record;
        bool RoutesSet = false;
        std::vector<CRoutingItem> Routes;
        bool RiskSet = false;   // a request gave the risk items (perhaps none)
        std::vector<CRiskItem> RiskItems;
        std::vector<CMarginTierItem> MarginTiers;
    };
    std::map<std::string, CMaintainedAccount> m_maintained;
    std::set<std::string> m_deletedAccounts;
    CQuoteWalk m_walk;
    std::function<std::time_t()> m_clock;
    std::map<std::string, double> m_cash; // by account
    std::vector<COrderUpdateItem> m_orders;  // by record id - 1
    std::set<int> m_confirmDecided;          // record ids whose confirmation was chosen
    std::vector<CLogItem> m_dayLog;          // the lines pushed with the orders' updates
    std::set<int> m_unconfirmed;             // record ids not confirmed yet
    std::vector<CTradeUpdateItem> m_trades;  // by record id - 1
    std::vector<Position> m_positions;       // by record id - 1
    int m_spreads = 0;                       // spread orders taken
    int m_ocoGroups = 0;                     // OCO groups made
    struct EarlierDay {
        std::vector<COrderUpdateItem> orders;
        std::vector<CTradeUpdateItem> trades;
    };
    // By station and date; made by EarlierDayOf.
    std::map<std::pair<std::string, std::string>, EarlierDay> m_earlier;
    // The station's day, or null for a day the market did not trade.
    const EarlierDay* EarlierDayOf(const std::string& station, const std::string& date);
};
