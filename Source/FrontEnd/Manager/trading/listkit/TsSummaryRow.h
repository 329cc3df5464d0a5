// CTsSummaryRow: one line of a day's executions of one account in one
// symbol on one side ("B", "S" or "SS") for one instrument type, with its
// share count, average price, cost, commission, SEC fee and net amount.
// The trade summary's orders pane keeps these rows; the allocation dialog
// builds rows of the same type from a position's trades.
//
// The commission sums the attached trades per order (their order record
// id): an order pays its per-order amount when it has one, else the sum of
// its trades, raised to its minimum, cut to its maximum, plus its addition.
#pragma once

#include "FrontEnd/Manager/core/cache/FlatIndex.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

#include <cstddef>

class CBaseCache;
class CPositionItemEx;
class CTradeUpdateItem;

// A trade's part of its order's commission: CalcTradeCommission's amount
// and the per-order terms that apply to it, under the trade's order.
struct CTradeCharge {
    double Commission = 0;
    double Minimum = 0, Maximum = 0, Addition = 0, PerOrder = 0;
    int OrderRecordId = 0;
};

// A record id's hash: the collections' own for an integer key (the high
// half of a product, so ids counting in steps still spread).
struct CRecordIdHash {
    std::size_t operator()(int recordId) const { return HashKey<int>(recordId); }
};

// Charges by trade record id, each taken from the record the cache finds by
// that id (CBaseCache::FindTradeById).
using CTradeCharges = CFlatIndex<int, CTradeCharge, CRecordIdHash>;

// What the commissions of many rows computed at one time share: the
// charges a walk over the cached trades took, and the buy side's text
// (loaded once, not once a row).
struct CCommissionPass {
    CCommissionPass();
    CTradeCharges Charges;
    CString BuyText;
};

class CTsSummaryRow {
public:
    CTsSummaryRow();
    // Every member, the position link included; the order map gets every
    // entry of the source.
    CTsSummaryRow(const CTsSummaryRow& other);
    CTsSummaryRow& operator=(const CTsSummaryRow&) = delete;
    virtual ~CTsSummaryRow() = default;

    // Recomputes Commission from the attached trades still cached, then the
    // net amount.
    void CalcCommission(CBaseCache& cache);
    // The same, a trade's charge taken from the pass's charges when they
    // hold the trade's id: charges of the records the cache holds now, so
    // that a walk that met the records computes each once, in the order it
    // met them, and this needs no record of its own.
    void CalcCommission(CBaseCache& cache, const CCommissionPass& pass);
    // The charge of a cached trade.
    static CTradeCharge ChargeOf(CBaseCache& cache, const CTradeUpdateItem& trade);
    // NetAmt: the cost plus commission and SEC fee on a buy ("B"), less
    // them otherwise.
    void CalcNetAmount();
    // The same with the buy side's text at hand (BuySideText, loaded once
    // for many rows).
    void CalcNetAmount(const CString& buyText);
    static CString BuySideText();
    // The number of orders of the row.
    int OrderCount() const { return static_cast<int>(OrderCommissions.GetCount()); }
    // Attaches a trade (once: the caller checks its own index) under its
    // order, with 0 until the next CalcCommission.
    void AttachTrade(int recordId, int orderRecordId);

    CPositionItemEx* Position = nullptr; // not owned
    int Shares = 0;
    bool Shown = false;
    bool DropTarget = false;
    bool DropBelow = false;
    double TtlCost = 0;
    double AvgPrice = 0;
    double Commission = 0;
    double SecFee = 0;
    double NetAmt = 0;
    CString Acct;
    CString Side;
    CString Sym;
    CString Cusip;
    CString BoAcct;
    CString AcctDesc;
    CString Currency;
    CString SettleDate;
    CString TradeDate;
    CString Destination;
    wchar_t Instrument = 0;
    wchar_t OpenClose = 0;
    CList<int, int> TradeIds;
    CMap<int, int, double, double> OrderCommissions;
};
