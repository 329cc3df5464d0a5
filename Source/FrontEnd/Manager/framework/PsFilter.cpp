/*
 * Describes the position summary's columns to the general row filter and decides whether a row is
 * shown. The column table and traits are built once and shared by all instances. MatchRow first
 * settles the cases that need no comparison, then hands the conditions to MatchEach with a
 * callback that fetches the row's value by column kind.
 */
#include "FrontEnd/Manager/framework/PsFilter.h"

#include <vector>

namespace {

// Every id a number column but these.
std::vector<FilterColumn> PsColumns()
{
    constexpr int Num = CFilterItem::KindNumber;
    constexpr int Txt = CFilterItem::KindText;
    constexpr int Lst = CFilterItem::KindList;
    std::vector<FilterColumn> columns;
    for (int key = CPsFilter::FirstKey; key <= CPsFilter::LastKey; ++key)
        columns.push_back({key, Num});
    // Overrides for the number default. Columns 0 and 58 use the symbol editor, and SizeKey gets
    // kind 0, which keeps it from being edited.
    const FilterColumn listed[] = {
        {0, Lst, 0, true}, {1, Lst, 1}, {14, Lst, 2}, {58, Lst, 0, true}, {61, Lst, 6}, {89, Lst, 5},
        {38, Txt}, {57, Txt}, {60, Txt}, {64, Txt}, {78, Txt}, {79, Txt}, {80, Txt},
        {CPsFilter::SizeKey, 0},
    };
    for (const FilterColumn& column : listed)
        columns[static_cast<std::size_t>(column.Key)] = column;
    return columns;
}

const RowFilterTraits& PsTraits()
{
    // Must stay ahead of traits, which keeps a pointer into this vector; the vector may not change
    // afterwards.
    static const std::vector<FilterColumn> columns = PsColumns();
    static const RowFilterTraits traits{.FirstKey = CPsFilter::FirstKey, .LastKey = CPsFilter::LastKey,
                                        .Columns = columns.data(), .Editor = FilterEditor::FilterColumn,
                                        .Marker = true, .PromptForm = RowFilterTraits::Prompt::C,
                                        .PromptFileName = true, .EditorTitleAsShown = true};
    return traits;
}

// The columns whose conditions need the back-office group right.
bool NeedsBoGroupRight(int key) { return key == 14 || key == 80 || key == 89; }

} // namespace

CPsFilter::CPsFilter() : CRowFilter(PsTraits()) {}

bool CPsFilter::MatchRow(CPsFilterRow& row) const
{
    bool result = row.HasItem();
    // A row without an item fails; an exempt row, or any row when there are no conditions, passes
    // without a look at the rights.
    if (result && !row.IsExempt() && !Conditions().empty()) {
        // One condition on column 14, 80 or 89 hides the row when it lacks the right, whatever its
        // values are.
        if (!row.HasBoGroupRight())
            for (const auto& entry : Conditions())
                if (NeedsBoGroupRight(entry.first))
                    result = false;
        if (result)
            result = MatchEach([&](int key, const CFilterItem&, FilterValue& value) {
                switch (key) {
                case 29: // Conver
                case 30: // Hedges
                case SizeKey: return false;
                default: break;
                }
                if (KindOfColumn(key) == CFilterItem::KindNumber) {
                    value.Number = row.Number(key);
                } else {
                    value.SetOwnedText(row.Text(key));
                    // Only the Sym and Underlying columns set the case flag.
                    value.WithCase = key == SymKey || key == UnderlyingKey;
                }
                return true;
            });
    }
    row.SetVisible(result);
    return result;
}
