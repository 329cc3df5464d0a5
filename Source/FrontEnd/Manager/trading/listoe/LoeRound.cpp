#include "FrontEnd/Manager/trading/listoe/LoeRound.h"

#include "FrontEnd/Manager/protocol/Enums.h"

#include <algorithm>

void CLoeRound::Reset()
{
    m_entries.assign(EmptyEntries, ORDERINFO{});
    m_sent.clear();
}

void CLoeRound::NoteSent(const CString& clientOrderId)
{
    if (!clientOrderId.IsEmpty())
        m_sent.insert(std::wstring(clientOrderId.GetString()));
}

bool CLoeRound::Add(int recordId, const CString& account, const CString& symbol, const CString& clientOrderId)
{
    if (recordId <= 0 || m_sent.count(std::wstring(clientOrderId.GetString())) == 0)
        return false;
    const auto same = [recordId](const ORDERINFO& entry) { return entry.nRecordId == recordId; };
    if (std::any_of(m_entries.begin(), m_entries.end(), same))
        return false;
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [recordId](const ORDERINFO& entry) { return entry.nRecordId < recordId; });
    m_entries.insert(at, ORDERINFO{recordId, account, symbol});
    return true;
}

bool CLoeRound::IsFinalStatus(int status)
{
    switch (status) {
    case OrderStatus::Filled:
    case OrderStatus::Canceled:
    case OrderStatus::Rejected:
    case OrderStatus::Expired:
    case OrderStatus::DoneForDay:
        return true;
    default:
        return false;
    }
}

bool CLoeRound::OnUpdate(int recordId, int status)
{
    if (recordId <= 0 || !IsFinalStatus(status))
        return false;
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [recordId](const ORDERINFO& entry) { return entry.nRecordId == recordId; });
    if (found == m_entries.end())
        return false;
    m_entries.erase(found);
    return true;
}

int CLoeRound::CountOrders() const
{
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const ORDERINFO& entry) { return entry.nRecordId > 0; }));
}
