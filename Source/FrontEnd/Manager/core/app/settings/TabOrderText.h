// The text form of a tab order: "code_flag," items, one per used pair of the
// 30 (field code, enabled flag) pairs; a free pair holds (-1, -1).
#pragma once

#include "Platform/Core/String.h"

namespace qel::settings {

constexpr int TabOrderPairs = 30;

// The text into the pairs: all free first, then at most TabOrderPairs items;
// a piece without "_" is skipped and a last item without its comma is not
// read. False for an empty text.
bool ParseTabOrder(const CString& text, int (&table)[TabOrderPairs][2]);
// The used pairs (both numbers 0 or more) as "code_flag," items.
CString TabOrderToText(const int (&table)[TabOrderPairs][2]);

} // namespace qel::settings
