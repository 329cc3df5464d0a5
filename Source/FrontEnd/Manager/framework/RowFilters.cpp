/*
 * Builds the column table and the rule set of each row filter and hands them to the shared base
 * class through the constructors at the end. Each traits function creates its table and traits
 * once, as function-local statics, and returns the same reference on later calls, so all filters
 * of one class share them. The kinds set here must agree with the MatchRow methods, since they
 * decide whether a condition is to compare a text or a number. Traits not named in an initializer
 * keep the defaults of RowFilterTraits.
 */
#include "FrontEnd/Manager/framework/RowFilters.h"

#include "FrontEnd/Manager/framework/FilterStrings.h"

#include <initializer_list>
#include <vector>

namespace {

constexpr int Num = CFilterItem::KindNumber;
constexpr int Txt = CFilterItem::KindText;
constexpr int Lst = CFilterItem::KindList;

// A column table from its exceptions: every key of [first, last] takes
// `kind` unless listed; list columns name their value list; the symbol
// editor's columns are marked.
struct Listed {
    // Must lie within the first and last key given to MakeColumns, which turns it into an index
    // without checking.
    int key;
    int kind;
    int valueList = 0;
    bool symbolEditor = false;
};
// Works in three passes whose order matters: fill every key with the default kind, replace the
// listed entries whole, then set the number kind. A key given in both lists would keep its value
// list but end up as a number.
std::vector<FilterColumn> MakeColumns(int first, int last, int kind, std::initializer_list<Listed> listed,
                                      std::initializer_list<int> numberKeys = {})
{
    std::vector<FilterColumn> columns;
    for (int key = first; key <= last; ++key)
        columns.push_back({key, kind, 0, false});
    // The index is the key's distance from the first key: in a table starting at 1, key 6 is at
    // index 5.
    for (const Listed& l : listed)
        columns[static_cast<std::size_t>(l.key - first)] = {l.key, l.kind, l.valueList, l.symbolEditor};
    for (int key : numberKeys)
        columns[static_cast<std::size_t>(key - first)].Kind = CFilterItem::KindNumber;
    return columns;
}

using Prompt = RowFilterTraits::Prompt;

const RowFilterTraits& AlTraits()
{
    // Static because the traits keep only the pointer from data(); the vector must live as long as
    // they do and must not be resized. It is declared first so that it is filled when the traits
    // read that pointer.
    static const std::vector<FilterColumn> columns =
        MakeColumns(0, 52, Txt,
                    {{4, Lst, 19}, {5, Lst, 22}, {6, Lst, 23}, {7, Lst, 24}, {19, Lst, 25}, {30, Lst, 21},
                     {38, Lst, 18}, {44, Lst, 26}, {45, Lst, 20}, {51, Lst, 15}},
                    {8, 9, 10, 11, 14, 21, 29, 34, 36, 39, 41, 42, 43, 46, 47, 48, 49, 50});
    // FirstKey and LastKey must repeat the bounds given to MakeColumns. A larger LastKey would let
    // keys in range point past the table's end.
    static const RowFilterTraits traits{.FirstKey = 0, .LastKey = 52, .Columns = columns.data(),
                                        .Editor = FilterEditor::TmColumn, .Marker = true, .PromptForm = Prompt::A,
                                        .DropsOffColumnKeys = true};
    return traits;
}

const RowFilterTraits& WvTraits()
{
    // CWvFilter::MatchRow has no cases of its own, so this table alone decides which columns are
    // read as text.
    static const std::vector<FilterColumn> columns =
        MakeColumns(0, 57, Num, {{0, Lst, 1}, {1, Lst, 2}, {2, Txt}, {32, Txt}, {34, Txt}, {45, Txt}});
    static const RowFilterTraits traits{.FirstKey = 0, .LastKey = 57, .Columns = columns.data(),
                                        .Editor = FilterEditor::FilterColumn, .PromptForm = Prompt::B,
                                        .EditorExclusive = true, .AppTitleCaption = true, .DropsOffColumnKeys = true};
    return traits;
}

const RowFilterTraits& GlobalPsTraits()
{
    // Keys start at 1 here, not 0. The two symbol editor columns, 6 and 18, take no value list and
    // are the ones MatchRow compares with case.
    static const std::vector<FilterColumn> columns =
        MakeColumns(1, 18, Num,
                    {{1, Lst, 1}, {2, Txt}, {3, Lst, 7}, {4, Lst, 8}, {5, Txt}, {6, Lst, 0, true}, {8, Lst, 9},
                     {15, CFilterItem::KindDate}, {17, Txt}, {18, Lst, 0, true}});
    static const RowFilterTraits traits{.FirstKey = 1, .LastKey = 18, .Columns = columns.data(),
                                        .Editor = FilterEditor::FilterColumn, .PromptForm = Prompt::C,
                                        .EditorTitleAsShown = true, .DropsOffColumnKeys = true};
    return traits;
}

const RowFilterTraits& ImbMonTraits()
{
    // Key 1 combines the symbol editor with a text kind, where the other tables pair that editor
    // with a list kind.
    static const std::vector<FilterColumn> columns =
        MakeColumns(0, 11, Num, {{0, CFilterItem::KindTime}, {1, Txt, 0, true}, {2, Lst, 13}});
    static const RowFilterTraits traits{.FirstKey = 0, .LastKey = 11, .Columns = columns.data(),
                                        .Editor = FilterEditor::TmColumn, .PromptForm = Prompt::A,
                                        .SetsTitle = false, .Toggles = false, .Grid = true,
                                        .ExistingEditorExclusive = true, .DropsOffColumnKeys = true};
    return traits;
}

const RowFilterTraits& LmTraits()
{
    static const std::vector<FilterColumn> columns =
        MakeColumns(0, 10, Num,
                    {{0, CFilterItem::KindTime}, {1, Lst, 7}, {2, Lst, 0, true}, {8, Lst, 1}, {9, Lst, 3}, {10, Txt}});
    static const RowFilterTraits traits{.FirstKey = 0, .LastKey = 10, .Columns = columns.data(),
                                        .Editor = FilterEditor::TmColumn, .Marker = true, .PromptForm = Prompt::C,
                                        .Toggles = false, .DropsOffColumnKeys = true};
    return traits;
}

const RowFilterTraits& OrTraits()
{
    static const std::vector<FilterColumn> columns = MakeColumns(0, 12, Num, {{0, Lst, 0, true}, {1, Lst, 1}});
    // DropsOffColumnKeys stays false, so a loaded condition with a key below 0 is not left out;
    // the row test passes over it because the key is out of range.
    static const RowFilterTraits traits{.FirstKey = 0, .LastKey = 12, .Columns = columns.data(),
                                        .Editor = FilterEditor::FilterColumn, .Marker = true, .PromptForm = Prompt::C,
                                        .PromptFileName = true};
    return traits;
}

const RowFilterTraits& GrTraits()
{
    static const std::vector<FilterColumn> columns = MakeColumns(0, 21, Num, {{0, Lst, 4}});
    static const RowFilterTraits traits{.FirstKey = 0, .LastKey = 21, .Columns = columns.data(),
                                        .Editor = FilterEditor::FilterColumn, .Marker = true, .PromptForm = Prompt::C,
                                        .PromptFileName = true, .TrimsTexts = true};
    return traits;
}

} // namespace

// The base keeps a reference to the traits, not a copy, which is valid because they are static.
CAlFilter::CAlFilter() : CRowFilter(AlTraits()) {}
CWvFilter::CWvFilter() : CRowFilter(WvTraits()) {}
CGlobalPsFilter::CGlobalPsFilter() : CRowFilter(GlobalPsTraits()) {}
CImbMonFilter::CImbMonFilter() : CRowFilter(ImbMonTraits()) {}
CLmFilter::CLmFilter() : CRowFilter(LmTraits()) {}
COrFilter::COrFilter() : CRowFilter(OrTraits()) {}
CGrFilter::CGrFilter() : CRowFilter(GrTraits()) {}
