// One row of a market's tick-size ladder: prices up to UpTo (inclusive, with
// a tolerance of 1e-10; negative: no upper limit) move by Tick.
#pragma once

#include "Platform/Core/String.h"

class CTickSizeRow {
public:
    CTickSizeRow() = default;
    CTickSizeRow(const CString& market, double upTo, double tick) : m_strMarket(market), m_dUpTo(upTo), m_dTick(tick) {}
    CTickSizeRow(const CTickSizeRow&) = delete;
    CTickSizeRow& operator=(const CTickSizeRow&) = delete;
    virtual ~CTickSizeRow() = default;

    bool Covers(double price) const { return m_dUpTo < 0 || price - 1e-10 <= m_dUpTo; }

    CString m_strMarket;
    double m_dUpTo = 0;
    double m_dTick = 0;
};
