// Runs of field rows that the order and the trade messages share alike: the
// option contract and the currencies. OrderRows.h and TradeRows.h bring them
// into their own runs.
#pragma once

#include "FrontEnd/Messages/FieldTable.h"

#include <vector>

namespace qel::instrument {

// The option contract: underlying, maturity, strike, open or close, put or
// call, covered or uncovered.
template <class C> void AddOptionRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Underlying, &C::Underlying),
        R::String(MsgTags::Maturity, &C::Maturity),
        R::Double(MsgTags::StrikePrice, &C::StrikePrice),
        R::Char(MsgTags::OpenClose, &C::OpenClose),
        R::Char(MsgTags::PutCall, &C::PutCall),
        R::Char(MsgTags::CoverUncover, &C::CoverUncover),
    });
}

// The trade and settlement currencies and the future settlement date.
template <class C> void AddCurrencyRows(std::vector<CFieldDef>& rows)
{
    using R = OwnRows<C>;
    rows.insert(rows.end(), {
        R::String(MsgTags::Currency, &C::Currency),
        R::String(MsgTags::SettCurrency, &C::SettCurrency),
        R::String(MsgTags::FutSettDate, &C::FutSettDate),
    });
}

} // namespace qel::instrument
