/*
 * Describes the trade monitor's columns in one constant table and answers questions about them:
 * heading, alignment, the right needed, and whether an id belongs to orders or executions. A
 * caller looks a row up by id and passes it to the other functions. The rows must stay in
 * ascending id order without duplicates, because the lookup is a binary search. A new column needs
 * a row here, an id inside one of the two family ranges and a case in the matching cell text
 * function; if one is missing, the column has no definition or its cells stay blank.
 */
#include "FrontEnd/Manager/trading/monitor/TmColumns.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <iterator>

namespace {

// By id; FindTmColumn searches it by halves.
const TmColumnDef Columns[] = {
    {1, _T("Time"), 2679, TmAlign::Left, TmGate::None},
    {2, _T("Trader"), 2730, TmAlign::Left, TmGate::None},
    {3, _T("Seq #"), 2734, TmAlign::Right, TmGate::None},
    {4, _T("Cl Ord ID"), 2735, TmAlign::Left, TmGate::None},
    {5, _T("Side"), 2723, TmAlign::Left, TmGate::None},
    {6, _T("Qty"), 2724, TmAlign::Right, TmGate::None},
    {7, _T("Lvs Qty"), 2725, TmAlign::Right, TmGate::None},
    {8, _T("Sym"), 2619, TmAlign::Left, TmGate::None},
    {9, _T("Price"), 2781, TmAlign::Right, TmGate::None},
    {10, _T("Urstpd Prc"), 3805, TmAlign::Right, TmGate::None},
    {11, _T("Tif"), 2739, TmAlign::Left, TmGate::None},
    {12, _T("AON"), 3806, TmAlign::Left, TmGate::None},
    {13, _T("DNR"), 3807, TmAlign::Left, TmGate::None},
    {14, _T("DNI"), 3808, TmAlign::Left, TmGate::None},
    {15, _T("Acct"), 2729, TmAlign::Left, TmGate::None},
    {16, _T("Dest"), 2728, TmAlign::Left, TmGate::None},
    {17, _T("Status"), 2722, TmAlign::Left, TmGate::None},
    {18, _T("Exe Qty"), 2727, TmAlign::Right, TmGate::None},
    {19, _T("Avg Exe Prc"), 2740, TmAlign::Right, TmGate::None},
    {20, _T("Updated"), 2741, TmAlign::Left, TmGate::None},
    {21, _T("Rec ID"), 2742, TmAlign::Right, TmGate::None},
    {22, _T("Exe Bkr"), 2733, TmAlign::Left, TmGate::Rights24},
    {23, _T("Source"), 2738, TmAlign::Left, TmGate::None},
    {24, _T("Exch Cl Ord ID"), 2736, TmAlign::Left, TmGate::None},
    {25, _T("Exch Ord ID"), 2737, TmAlign::Left, TmGate::None},
    {26, _T("Group"), 2731, TmAlign::Left, TmGate::Rights24},
    {27, _T("Date"), 2732, TmAlign::Left, TmGate::None},
    {28, _T("Cxl"), 2721, TmAlign::Centre, TmGate::None},
    {29, _T("Display"), 2743, TmAlign::Right, TmGate::None},
    {30, _T("Refresh"), 3810, TmAlign::Right, TmGate::None},
    {31, _T("Comm"), 6647, TmAlign::Left, TmGate::None},
    {32, _T("Creator"), 2745, TmAlign::Left, TmGate::None},
    {33, _T("Strategy"), 3811, TmAlign::Left, TmGate::None},
    {34, _T("Start"), 3812, TmAlign::Left, TmGate::None},
    {35, _T("End"), 3813, TmAlign::Left, TmGate::None},
    {36, _T("Duration"), 3814, TmAlign::Right, TmGate::None},
    {37, _T("Max%Vol"), 3815, TmAlign::Right, TmGate::None},
    {38, _T("Min%Vol"), 3816, TmAlign::Right, TmGate::None},
    {39, _T("Agg"), 3817, TmAlign::Right, TmGate::None},
    {40, _T("%/Slice"), 3818, TmAlign::Right, TmGate::None},
    {41, _T("Ping Int"), 3819, TmAlign::Right, TmGate::None},
    {42, _T("Batch ID"), 2746, TmAlign::Left, TmGate::None},
    {43, _T("Refresh Int"), 3820, TmAlign::Right, TmGate::None},
    {44, _T("Premium"), 3821, TmAlign::Right, TmGate::None},
    {45, _T("Ratio"), 3822, TmAlign::Right, TmGate::None},
    {46, _T("Cash Comp"), 3823, TmAlign::Right, TmGate::None},
    {47, _T("Pair ID"), 3824, TmAlign::Left, TmGate::None},
    {48, _T("Alloc ID"), 3825, TmAlign::Right, TmGate::None},
    {49, _T("Price Tol"), 3826, TmAlign::Right, TmGate::None},
    {50, _T("Time"), 2679, TmAlign::Left, TmGate::None},
    {51, _T("Sym"), 2619, TmAlign::Left, TmGate::None},
    {52, _T("Side"), 2723, TmAlign::Left, TmGate::None},
    {53, _T("Qty"), 2724, TmAlign::Right, TmGate::None},
    {54, _T("Exe Price"), 3845, TmAlign::Right, TmGate::None},
    {55, _T("Acct"), 2729, TmAlign::Left, TmGate::None},
    {56, _T("Dest"), 2728, TmAlign::Left, TmGate::None},
    {57, _T("Trader"), 2730, TmAlign::Left, TmGate::None},
    {58, _T("Seq #"), 2734, TmAlign::Right, TmGate::None},
    {59, _T("Cl Ord ID"), 2735, TmAlign::Left, TmGate::None},
    {60, _T("Lvs Qty"), 2725, TmAlign::Right, TmGate::None},
    {61, _T("Price"), 2781, TmAlign::Right, TmGate::None},
    {62, _T("Tif"), 2739, TmAlign::Left, TmGate::None},
    {63, _T("AON"), 3806, TmAlign::Left, TmGate::None},
    {64, _T("DNR"), 3807, TmAlign::Left, TmGate::None},
    {65, _T("DNI"), 3808, TmAlign::Left, TmGate::None},
    {66, _T("Acct Type"), 3846, TmAlign::Left, TmGate::None},
    {67, _T("Specialist"), 3847, TmAlign::Left, TmGate::None},
    {68, _T("Contra"), 3848, TmAlign::Left, TmGate::Rights24},
    {69, _T("Source"), 2738, TmAlign::Left, TmGate::None},
    {70, _T("Poss Dupe"), 3849, TmAlign::Left, TmGate::None},
    {71, _T("Updated"), 2741, TmAlign::Left, TmGate::None},
    {72, _T("Ord Rec ID"), 3850, TmAlign::Right, TmGate::None},
    {73, _T("Rec ID"), 2742, TmAlign::Right, TmGate::None},
    {74, _T("Date"), 2732, TmAlign::Left, TmGate::None},
    {75, _T("Exe Bkr"), 2733, TmAlign::Left, TmGate::Rights24},
    {76, _T("Exch Cl Ord ID"), 2736, TmAlign::Left, TmGate::None},
    {77, _T("Exch Ord ID"), 2737, TmAlign::Left, TmGate::None},
    {78, _T("Clear"), 3553, TmAlign::Left, TmGate::None},
    {79, _T("Group"), 2731, TmAlign::Left, TmGate::Rights24},
    {80, _T("Exch Exec ID"), 3851, TmAlign::Left, TmGate::None},
    {81, _T("Order Date"), 3852, TmAlign::Left, TmGate::None},
    {82, _T("Order Time"), 3853, TmAlign::Left, TmGate::None},
    {83, _T("ECN Fee"), 3854, TmAlign::Left, TmGate::None},
    {84, _T("Attrib"), 3828, TmAlign::Left, TmGate::None},
    {85, _T("Cvr Qty"), 3855, TmAlign::Right, TmGate::None},
    {86, _T("Comm"), 6647, TmAlign::Left, TmGate::None},
    {87, _T("Creator"), 2745, TmAlign::Left, TmGate::None},
    {88, _T("Liq"), 3856, TmAlign::Left, TmGate::Rights24},
    {89, _T("Batch ID"), 2746, TmAlign::Left, TmGate::None},
    {90, _T("Strategy"), 3811, TmAlign::Left, TmGate::None},
    {91, _T("Alloc ID"), 3825, TmAlign::Right, TmGate::None},
    {92, _T("Acronym"), 3857, TmAlign::Left, TmGate::None},
    {93, _T("Locate Bkr"), 6098, TmAlign::Left, TmGate::Rights24},
    {94, _T("Expiration"), 3829, TmAlign::Left, TmGate::None},
    {95, _T("Strike"), 3831, TmAlign::Right, TmGate::None},
    {96, _T("Call/Put"), 3832, TmAlign::Centre, TmGate::None},
    {97, _T("Underlying"), 3830, TmAlign::Left, TmGate::None},
    {98, _T("Open/Close"), 3833, TmAlign::Centre, TmGate::None},
    {99, _T("Cover/Un"), 3834, TmAlign::Centre, TmGate::None},
    {100, _T("Currency"), 3563, TmAlign::Left, TmGate::None},
    {101, _T("Sett Cur"), 3835, TmAlign::Left, TmGate::None},
    {102, _T("FutSettDate"), 3836, TmAlign::Left, TmGate::None},
    {103, _T("SettCurrAmt"), 3858, TmAlign::Right, TmGate::None},
    {104, _T("Routing Code"), 3837, TmAlign::Left, TmGate::Rights24},
    {105, _T("Basket Name"), 3839, TmAlign::Left, TmGate::None},
    {106, _T("Basket ID"), 3840, TmAlign::Right, TmGate::None},
    {107, _T("Exch Ord ID 2"), 3809, TmAlign::Left, TmGate::None},
    {108, _T("Bo Acct"), 3761, TmAlign::Left, TmGate::Rights24},
    {109, _T("BO Group"), 7080, TmAlign::Left, TmGate::Rights24},
    {110, _T("Sol"), 7384, TmAlign::Centre, TmGate::None},
    {111, _T("Last Mkt"), 7426, TmAlign::Left, TmGate::None},
    {112, _T("Inst"), 4593, TmAlign::Left, TmGate::None},
    {113, _T("Liq Flag"), 7463, TmAlign::Left, TmGate::Flags16},
    {114, _T("Liq Fee"), 7464, TmAlign::Right, TmGate::Flags17},
    {115, _T("Buyback"), 7486, TmAlign::Left, TmGate::None},
    {200, _T("Trail ID"), 3827, TmAlign::Right, TmGate::None},
    {201, _T("Attrib"), 3828, TmAlign::Left, TmGate::None},
    {202, _T("T-STP"), 2714, TmAlign::Left, TmGate::None},
    {203, _T("Locate Bkr"), 6098, TmAlign::Left, TmGate::Rights24},
    {204, _T("Expiration"), 3829, TmAlign::Left, TmGate::None},
    {205, _T("Strike"), 3831, TmAlign::Right, TmGate::None},
    {206, _T("Call/Put"), 3832, TmAlign::Centre, TmGate::None},
    {207, _T("Underlying"), 3830, TmAlign::Left, TmGate::None},
    {208, _T("Open/Close"), 3833, TmAlign::Centre, TmGate::None},
    {209, _T("Cover/Un"), 3834, TmAlign::Centre, TmGate::None},
    {210, _T("Rcvd Time"), 2747, TmAlign::Left, TmGate::None},
    {211, _T("Currency"), 3563, TmAlign::Left, TmGate::None},
    {212, _T("Sett Cur"), 3835, TmAlign::Left, TmGate::None},
    {213, _T("FutSettDate"), 3836, TmAlign::Left, TmGate::None},
    {214, _T("Routing Code"), 3837, TmAlign::Left, TmGate::Rights24},
    {215, _T("Basket Name"), 3839, TmAlign::Left, TmGate::None},
    {216, _T("Basket ID"), 3840, TmAlign::Right, TmGate::None},
    {217, _T("Bo Acct"), 3761, TmAlign::Left, TmGate::Rights24},
    {218, _T("Risk Factor"), 3841, TmAlign::Left, TmGate::None},
    {219, _T("$Real"), 3842, TmAlign::Right, TmGate::None},
    {220, _T("OCO ID"), 3843, TmAlign::Right, TmGate::None},
    {221, _T("Sender PID"), 3838, TmAlign::Left, TmGate::Rights24},
    {222, _T("Exch Ord ID 2"), 3809, TmAlign::Left, TmGate::None},
    {223, _T("Min Qty"), 3844, TmAlign::Right, TmGate::None},
    {224, _T("User"), 4776, TmAlign::Left, TmGate::None},
    {225, _T("BO Group"), 7080, TmAlign::Left, TmGate::Rights24},
    {226, _T("Sol"), 7384, TmAlign::Centre, TmGate::None},
    {227, _T("Inst"), 4593, TmAlign::Left, TmGate::None},
    {228, _T("Settle Date"), 0, TmAlign::Left, TmGate::None},
    {229, _T("MOC"), 4736, TmAlign::Centre, TmGate::None},
    {230, _T("Target % Vol"), 4785, TmAlign::Right, TmGate::None},
    {231, _T("Min XQty"), 0, TmAlign::Right, TmGate::None},
    {232, _T("Speed Price"), 0, TmAlign::Right, TmGate::None},
    {233, _T("Speed Target"), 0, TmAlign::Right, TmGate::None},
    {234, _T("GetDone Price"), 0, TmAlign::Right, TmGate::None},
    {235, _T("Mode"), 0, TmAlign::Left, TmGate::None},
    {236, _T("Scaling"), 0, TmAlign::Left, TmGate::None},
    {237, _T("XLmt Price"), 0, TmAlign::Left, TmGate::None},
    {238, _T("MOO"), 0, TmAlign::Centre, TmGate::None},
    {239, _T("Reject"), 0, TmAlign::Left, TmGate::None},
    {240, _T("Buyback"), 0, TmAlign::Left, TmGate::None},
    {241, _T("Margin Req"), 0, TmAlign::Right, TmGate::None},
};

} // namespace

// Returns the table row of an id, or null when there is none, so callers must test the result. The
// pointer leads into the constant table: it stays valid for the whole run and must not be freed.
// The table holds 157 rows, 1 to 115 and 200 to 241, so a lookup takes about eight comparisons.
const TmColumnDef* FindTmColumn(int id)
{
    const auto* end = std::end(Columns);
    // Finds the first row whose Id is not below the wanted one. This relies on the rows being
    // sorted by Id: a row added out of place could make its own id, or others near it, impossible
    // to find even though they are in the table.
    const auto* at = std::lower_bound(std::begin(Columns), end, id,
                                      [](const TmColumnDef& c, int value) { return c.Id < value; });
    // The search yields a position even when the id is absent, so the match has to be checked. For
    // 150 it stops at the row of 200, and the ids differ; for 250 it runs to the end, which must
    // be tested first because there is no row there to read.
    return at != end && at->Id == id ? at : nullptr;
}

// True for the two order ranges. The second one starts at 200 because the execution ids follow
// directly after 49. This tests ranges only and does not look at the table.
bool IsOrderColumnId(int id)
{
    // The bounds are inclusive and match the order rows of the table: 49 and 241 are order
    // columns, while 50 and 242 are not. A column added after 241 needs the upper bound raised, or
    // OrderCellText returns an empty text before it reaches its switch.
    return (id >= 1 && id <= 49) || (id >= 200 && id <= 241);
}

// The execution range has no overlap with the order ranges, so an id is never in both families.
// Ids from 116 to 199 are in neither, and both cell functions give them an empty text.
bool IsTradeColumnId(int id)
{
    // Raise the upper bound together with a new row after 115 and a new case in TradeCellText.
    return id >= 50 && id <= 115;
}

// Prefers the string resource over the text in the table, so the table's heading is the fallback.
// Order and execution columns with the same meaning share a resource: ids 1 and 50 both load 2679,
// and a change to that string shows in both.
CString TmColumnHeading(const TmColumnDef& column)
{
    // 0 marks a column without a string resource, such as 228 or 231, whose heading is the table
    // text itself. No load is tried for it.
    if (column.StringId == 0)
        return column.Heading;
    const CString text = LoadResString(column.StringId);
    // An empty result from the resource falls back to the table text, so that a column doesn't
    // lose its heading: id 1 would then show "Time".
    return text.IsEmpty() ? CString(column.Heading) : text;
}

// Decides whether the station may have the column at all. The two words are separate sets of bits
// and must be passed in this order: the back-office gate reads rights, and the two liquidity gates
// read flags. The cell functions repeat the same tests, so a changed gate has to be changed there
// too.
bool IsTmColumnAllowed(const TmColumnDef& column, unsigned rights, unsigned flags)
{
    switch (column.Gate) {
    case TmGate::Rights24: return (rights & BackOfficeRight) != 0;
    // Liq Flag and Liq Fee have a bit each, so a station can have one column without the other.
    case TmGate::Flags16: return (flags & LiqFlagRight) != 0;
    case TmGate::Flags17: return (flags & LiqFeeRight) != 0;
    // Columns with no gate are open to every station. A new gate value without a case of its own
    // would land here and be allowed as well.
    default: return true;
    }
}

// Translates the table's alignment into the list view's column format. The result holds the
// justification only, with no image or sort arrow bits, so a caller that needs those must add
// them.
int TmColumnFormat(const TmColumnDef& column)
{
    switch (column.Align) {
    case TmAlign::Right: return LVCFMT_RIGHT;
    case TmAlign::Centre: return LVCFMT_CENTER;
    // Left is the default, so it also covers an alignment value without a case of its own.
    default: return LVCFMT_LEFT;
    }
}
