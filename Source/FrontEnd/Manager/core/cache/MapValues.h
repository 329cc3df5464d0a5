// The records a map holds, gathered for a walk that reads them: the walk
// over the map's nodes waits on no record, and the walk over the gathered
// pointers can ask for a record's lines some records ahead.
#pragma once

#include <cstddef>
#include <vector>

// The records of a map that are there (no null), in the order of its walk.
// The walk goes from bucket to bucket by the map's bits and reads only its
// nodes, so that it seldom waits on one node to find the next, and never on
// a record.
template <class Map, class Record> void GatherValues(const Map& map, std::vector<Record*>& records)
{
    records.clear();
    records.reserve(static_cast<std::size_t>(map.GetCount()));
    map.ForEachValue([&](Record* record) {
        if (record != nullptr)
            records.push_back(record);
    });
}
