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
    rows.insert(rows.end(), {
        FieldString(MsgTags::Underlying, OwnMember<C>(&C::Underlying)),
        FieldString(MsgTags::Maturity, OwnMember<C>(&C::Maturity)),
        FieldDouble(MsgTags::StrikePrice, OwnMember<C>(&C::StrikePrice)),
        FieldChar(MsgTags::OpenClose, OwnMember<C>(&C::OpenClose)),
        FieldChar(MsgTags::PutCall, OwnMember<C>(&C::PutCall)),
        FieldChar(MsgTags::CoverUncover, OwnMember<C>(&C::CoverUncover)),
    });
}

// The trade and settlement currencies and the future settlement date.
template <class C> void AddCurrencyRows(std::vector<CFieldDef>& rows)
{
    rows.insert(rows.end(), {
        FieldString(MsgTags::Currency, OwnMember<C>(&C::Currency)),
        FieldString(MsgTags::SettCurrency, OwnMember<C>(&C::SettCurrency)),
        FieldString(MsgTags::FutSettDate, OwnMember<C>(&C::FutSettDate)),
    });
}

} // namespace qel::instrument
