// The cache's clear pattern: delete each value (or element), then empty the
// container, so that clearing twice deletes nothing twice; and the walk over
// a map's values that most passes make.
#pragma once

#include "Platform/Core/Collections.h"

namespace qel::cache {

template <class K, class AK, class V, class AV> void DeleteValues(CMap<K, AK, V, AV>& map)
{
    POSITION pos = map.GetStartPosition();
    while (pos) {
        K key{};
        V value{};
        map.GetNextAssoc(pos, key, value);
        delete value;
    }
    map.RemoveAll();
}

template <class List> void DeleteElements(List& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// Calls `f` with each value of the map that is not null.
template <class K, class AK, class V, class AV, class F> void EachValue(const CMap<K, AK, V*, AV>& map, F f)
{
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        K key{};
        V* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        if (value != nullptr)
            f(*value);
    }
}

} // namespace qel::cache
