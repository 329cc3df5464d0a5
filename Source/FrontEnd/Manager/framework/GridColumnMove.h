// The layout step of a grid column that the user dragged: the grid reports
// the position it was taken from and the gap it was dropped before, so a
// column moved to the right lands one place left of the reported one.
// Shared by the grid windows that keep their own column order.
#pragma once

#include <vector>

// Moves the entry at `from` to where a drop before `to` puts it: at `to`,
// or at `to` - 1 when `to` is past `from`. False (nothing moved) when
// either position is outside the order.
template <class T> bool MoveDroppedColumn(std::vector<T>& order, int from, int to)
{
    const int count = static_cast<int>(order.size());
    if (from < 0 || from >= count || to < 0 || to > count)
        return false;
    T moved = order[static_cast<std::size_t>(from)];
    order.erase(order.begin() + from);
    const int at = to > from ? to - 1 : to;
    order.insert(order.begin() + at, moved);
    return true;
}
