// One refresh tick of a Level 2 window's side: 50 grid lines bound to a
// 1,000-row bid side and given their level colours (CLevelTwoBook::
// ColourBidLevels), once with the side as it is and once merged into one
// row per price first (Aggregate, four rows a price; merged as far as the
// lines reach). Baseline: a
// hand-written loop over a flat vector of the same rows giving the same
// lines the same rows, colours and (merged) sums. Once warm neither side
// allocates.
#include "AllocationCount.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"

#include <string>
#include <vector>

namespace {

constexpr int Rows = 1000, Lines = 50, RowsAPrice = 4;

struct Side {
    Side()
    {
        for (int i = 0; i < 6; ++i) {
            book.LevelBackColors[i] = 100 + i;
            book.LevelTextColors[i] = 200 + i;
        }
        const wchar_t* makers[] = {L"ARCA", L"NSDQ", L"EDGX", L"BATS"};
        for (int i = 0; i < Rows; ++i) {
            CBidAskRow* row = book.TakeSpareRow();
            row->Price = 5000000 - (i / RowsAPrice) * 100;
            row->Size = 100 + i;
            row->Participant = makers[i % 4];
            row->Time = L"093000";
            book.BidBook.AddTail(row);
            plain.push_back({row->Price, row->Size, true, 0, 0});
        }
        for (int i = 0; i < Lines; ++i)
            book.AddBidLine();
    }
    CLevelTwoBook book;

    struct PlainRow {
        L2Price price;
        int size;
        bool visible;
        COLORREF back, text;
    };
    std::vector<PlainRow> plain;
    std::vector<PlainRow> merged;
    const PlainRow* lines[Lines] = {};
};

Side& TheSide()
{
    static Side side;
    return side;
}

void ColourBook(benchmark::State& state, bool aggregate)
{
    Side& side = TheSide();
    side.book.Aggregate = aggregate;
    side.book.ColourBidLevels(false, false); // warm: the merged rows exist
    {
        CAllocationCount count(state);
        for (auto _ : state) {
            side.book.ColourBidLevels(false, false);
            benchmark::DoNotOptimize(side.book.BidRows.GetHead()->Row);
        }
    }
    const CBidAskRow* first = side.book.BidRows.GetHead()->Row;
    const int want = aggregate ? 100 + 101 + 102 + 103 : 100;
    if (first == nullptr || first->Size != want || first->BackColor != 100)
        state.SkipWithError("the first line is not the best level");
}

void ColourBidSide(benchmark::State& state)
{
    ColourBook(state, false);
}

void ColourAggregatedBidSide(benchmark::State& state)
{
    ColourBook(state, true);
}

// The same colour rule over a flat vector.
template <class Row> void ColourLines(std::vector<Row>& source, const Row* (&lines)[Lines], const COLORREF* back,
                                      const COLORREF* text)
{
    int level = -1, pass = 1, bound = 0;
    L2Price previous = L2EmptyAskPrice;
    for (Row& row : source) {
        if (bound == Lines)
            break;
        if (!row.visible) {
            row.visible = true;
            continue;
        }
        lines[bound++] = &row;
        if (pass > 2) {
            level = 5;
        } else if (row.price > 0 && row.price < previous) {
            if (++level == 6) {
                ++pass;
                level = pass == 2 ? 0 : 5;
            }
            previous = row.price;
        }
        const int i = level < 0 ? 0 : level;
        row.back = back[i];
        row.text = text[i];
    }
    for (; bound < Lines; ++bound)
        lines[bound] = nullptr;
}

void HandLoop(benchmark::State& state, bool aggregate)
{
    Side& side = TheSide();
    side.merged.reserve(Rows);
    const COLORREF* back = side.book.LevelBackColors;
    const COLORREF* text = side.book.LevelTextColors;
    {
        CAllocationCount count(state);
        for (auto _ : state) {
            if (aggregate) {
                side.merged.clear();
                // As far as the lines and one more level reach.
                for (const Side::PlainRow& row : side.plain) {
                    if (!side.merged.empty() && side.merged.back().price == row.price)
                        side.merged.back().size += row.size;
                    else if (side.merged.size() == Lines + 1)
                        break;
                    else
                        side.merged.push_back(row);
                }
                ColourLines(side.merged, side.lines, back, text);
            } else {
                ColourLines(side.plain, side.lines, back, text);
            }
            benchmark::DoNotOptimize(side.lines[0]);
        }
    }
}

void HandColourBidSide(benchmark::State& state)
{
    HandLoop(state, false);
}

void HandColourAggregatedBidSide(benchmark::State& state)
{
    HandLoop(state, true);
}

} // namespace

BENCHMARK(HandColourBidSide);
BENCHMARK(ColourBidSide);
BENCHMARK(HandColourAggregatedBidSide);
BENCHMARK(ColourAggregatedBidSide);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(one tick: 50 lines of a 1,000-row bid side bound and coloured; merged: four rows a price summed first)",
        true,
        {{"ColourBidLevels, 50 lines of 1,000 rows", "ColourBidSide", "HandColourBidSide", 3},
         {"ColourBidLevels with Aggregate", "ColourAggregatedBidSide", "HandColourAggregatedBidSide", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
