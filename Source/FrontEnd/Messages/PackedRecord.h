// Lists of packed records behind a count field: chart bars, scanner hits and
// their kin travel in a text body (plain or compressed) as "25=n~" followed
// by n records back to back (BinRecord.h), with nothing after them.
//
// Records may hold any byte, zero included: a body that carries them is
// handled by its length, never as zero-terminated text.
#pragma once

#include "FrontEnd/Messages/BinFields.h"
#include "FrontEnd/Messages/BinRecord.h"
#include "FrontEnd/Messages/FieldTable.h"

#include <string>

namespace qel::packed {

// The most records one count field may announce: far beyond any real reply,
// and small enough that a forged count cannot make the decoder allocate
// without bound.
constexpr int MaxRecords = 1 << 20;
// The smallest record: its length byte and an empty mask's length byte.
constexpr int MinRecordLen = 2;

// Writes "25=n~" (n = the number of items, also 0) and each item's record
// with `encodeOne(const Item&, std::string&)`, which appends it and returns
// its length or -1; `reservePerItem` characters are reserved for each item
// first. False when a record was refused.
template <class Item, class Encode>
bool WriteRecords(CFieldWriter& w, const CItemList<Item>& list, std::size_t reservePerItem, Encode encodeOne)
{
    w.Int(MsgTags::BeginListItem, list.GetCount());
    w.Reserve(reservePerItem * static_cast<std::size_t>(list.GetCount()));
    for (const auto& item : list)
        if (encodeOne(*item, w.Out()) < 0)
            return false;
    return true;
}

// ReadRecordList (BinFields.h) with the bounds above: reads the records
// behind the "25=n~" field the cursor has just read with `decodeOne(Item&,
// const BYTE* p, const BYTE* end)`, which returns the record's length or -1.
template <class Item, class Decode> bool ReadRecords(CFieldCursor& in, CItemList<Item>& list, Decode decodeOne)
{
    return ReadRecordList(list, in, MinRecordLen, MaxRecords, decodeOne);
}

} // namespace qel::packed
