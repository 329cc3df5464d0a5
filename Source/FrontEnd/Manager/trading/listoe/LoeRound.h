// The last round of orders a list order entry window sent: the entries
// its replies confirm, which "Cancel Last Round of Orders" cancels again.
//
// An entry is taken only for an order this round sent (by its client order
// id), once per record id however many acknowledgements arrive, and leaves
// only when an order update gives its order a final state (filled,
// cancelled, rejected, expired, done for the day): an order waiting for
// its cancel stays.
#pragma once

#include "Platform/Core/String.h"

#include <set>
#include <string>
#include <vector>

// One entry of the round; id 0 is an empty entry.
struct ORDERINFO {
    int nRecordId = 0;
    CString strAcct;
    CString strSym;
};

class CLoeRound {
public:
    static constexpr int EmptyEntries = 100;

    CLoeRound() { Reset(); }

    // 100 empty entries; no order sent yet.
    void Reset();
    // An order of this round went out under the client order id.
    void NoteSent(const CString& clientOrderId);
    // Enters the order, sorted by record id from high to low before the
    // empty entries; false (nothing changes) for an id of 0 or less, an
    // order this round did not send or an id already entered.
    bool Add(int recordId, const CString& account, const CString& symbol, const CString& clientOrderId);
    // Removes the order's entry when the status is final; true when one left.
    bool OnUpdate(int recordId, int status);
    // Whether an order status is final.
    static bool IsFinalStatus(int status);

    const std::vector<ORDERINFO>& Entries() const { return m_entries; }
    // Entries with an id above 0.
    int CountOrders() const;

private:
    std::vector<ORDERINFO> m_entries;
    std::set<std::wstring> m_sent;
};
