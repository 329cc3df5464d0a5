// CGridSizes: the pixel sizes of a grid's rows (or columns), with prefix sums
// rebuilt on the first query after a change, so that a position or a sum over
// any span costs no walk over the rows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class CGridSizes {
public:
    int Count() const { return static_cast<int>(Sizes.size()); }
    int operator[](int i) const { return static_cast<int>(Sizes[static_cast<std::size_t>(i)]); }
    void Set(int i, int size)
    {
        Sizes[static_cast<std::size_t>(i)] = static_cast<unsigned>(size);
        Dirty = true;
    }
    void Resize(int count, int size = 0)
    {
        Sizes.resize(static_cast<std::size_t>(count), static_cast<unsigned>(size));
        Dirty = true;
    }
    void Insert(int i, int size)
    {
        Sizes.insert(Sizes.begin() + i, static_cast<unsigned>(size));
        Dirty = true;
    }
    void Erase(int i)
    {
        Sizes.erase(Sizes.begin() + i);
        Dirty = true;
    }
    void Clear()
    {
        Sizes.clear();
        Dirty = true;
    }

    // The sum of the sizes of [first, last).
    std::int64_t Sum(int first, int last) const
    {
        if (last <= first)
            return 0;
        Rebuild();
        return Prefix[static_cast<std::size_t>(last)] - Prefix[static_cast<std::size_t>(first)];
    }
    std::int64_t Total() const { return Sum(0, Count()); }
    // The smallest index i in [first, last] with Sum(first, i) >= amount;
    // last when there is none, first when last is not above it.
    int FirstReaching(int first, int last, std::int64_t amount) const
    {
        if (first >= last)
            return first;
        Rebuild();
        const std::int64_t target = Prefix[static_cast<std::size_t>(first)] + amount;
        auto begin = Prefix.begin() + first, end = Prefix.begin() + last + 1;
        auto it = std::lower_bound(begin, end, target);
        return it == end ? last : static_cast<int>(it - Prefix.begin());
    }

private:
    void Rebuild() const
    {
        if (!Dirty)
            return;
        Prefix.resize(Sizes.size() + 1);
        std::int64_t sum = 0;
        Prefix[0] = 0;
        for (std::size_t i = 0; i < Sizes.size(); ++i)
            Prefix[i + 1] = sum += Sizes[i];
        Dirty = false;
    }

    std::vector<unsigned> Sizes;
    mutable std::vector<std::int64_t> Prefix{0};
    mutable bool Dirty = false;
};
