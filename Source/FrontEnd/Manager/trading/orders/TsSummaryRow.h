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

#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

class CBaseCache;
class CPositionItemEx;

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
    // NetAmt: the cost plus commission and SEC fee on a buy ("B"), less
    // them otherwise.
    void CalcNetAmount();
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
