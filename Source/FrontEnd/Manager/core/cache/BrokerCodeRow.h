// One line of the broker code file: exchange code, broker code and broker
// name. Only the cache's loader fills `Key` ("%s_%s" of the two codes); a
// copy leaves it empty.
#pragma once

#include "Platform/Core/String.h"

class CBrokerCodeRow {
public:
    CBrokerCodeRow() = default;
    CBrokerCodeRow(const CBrokerCodeRow& other)
        : ExchangeCode(other.ExchangeCode), BrokerCode(other.BrokerCode), BrokerName(other.BrokerName)
    {
    }
    CBrokerCodeRow& operator=(const CBrokerCodeRow&) = default;
    virtual ~CBrokerCodeRow() = default;

    CString Key;
    CString ExchangeCode;
    CString BrokerCode;
    CString BrokerName;
};
