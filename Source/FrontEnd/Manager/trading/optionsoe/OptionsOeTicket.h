// The order form's plain rules (toolkit-free): the open or close a side
// takes against the position, the entries of a multi-destination list that
// are sent, the quantity a desk order gives, the tool tip of a form field
// and the places of the Greeks bar's fields.
#pragma once

#include "Platform/Core/String.h"

#include <array>
#include <vector>

class CStringList;
struct LevelOneDestRecord;

// "BUY": `close` when short, else `open`; "SELL": `close` when long, else
// `open`; any other side: `open` when flat, else empty.
CString OptionsOeDefaultOpenClose(const CString& side, int position, const CString& open, const CString& close);
// The non-empty entries in order, at most 4 (`fourOnly`) or 999.
std::vector<CString> OptionsOeListEntries(const CStringList& list, bool fourOnly);
// A desk order's quantity by the `DragQty` rule (1: leaves, 2: quantity
// less the open children's, else the default), replaced by the leaves when
// not positive or above them.
int OptionsOeDeskQuantity(int rule, int qty, int leaves, int openChildren, int defaultQty);

// The options destinations the box offers, in list order: instrument 'O',
// not "*", not of type 'A', enabled.
std::vector<CString> OptionsOeDestinations(const std::vector<LevelOneDestRecord>& records);

// The fixed tip of a form control by id (empty: none or a tip the form
// composes itself: account, destination, underlying).
CString OptionsOeFieldTip(int id);
// The tip written into an 80-character buffer: at most 79 characters.
CString OptionsOeCutTip(const CString& tip);

// One placed field of the Greeks bar.
struct OptionsOeGreekPlace {
    int Code = 0; // 0: the place is empty
    int Left = 0, Width = 0;
};
// The places of the seven codes in a bar ending at `right`: equal fields,
// the position delta (code 8) one and a half wide and the fields after it
// half a field further; the last used place stretches to `right`.
std::array<OptionsOeGreekPlace, 7> LayoutOptionsOeGreeks(const std::array<int, 7>& codes, int right);
