// What the Smart Swipe files of the cache share: their string-table texts
// and the removal of a swipe id from its symbol's list.
#pragma once

#include "FrontEnd/Manager/core/cache/BaseCache.h"

namespace qel::swipe {
enum : UINT {
    NsdqText = 2947,
    TotalViewText = 2975,
    CancelAllQuestion = 2933,
    CancelAllTitle = 2934,
    // Texts without an id of the language modules' own.
    CompletedText = 61240,
    NoExecutionNote = 61241,
    DeltaText = 61242,
    NoneText = 61243,
};
// The language module's text, English without one.
CString Text(const CBaseCache& cache, UINT id);
// Removes the id from the symbol key's list, and the list when emptied.
void ForgetSwipeId(CBaseCache::CStringMap<CStringList>& lists, const CString& symbolKey, const CString& id);
} // namespace qel::swipe
