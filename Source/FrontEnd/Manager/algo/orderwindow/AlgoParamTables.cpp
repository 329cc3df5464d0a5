/*
 * Turns the values of a strategy page into the fields of an order. `ApplyAlgoParams` walks the
 * shared time rows and then the broker's own table; a row names a control, the member it fills and
 * the `Rule` that converts the value. `ApplyRow` carries out the rule and `Sink` stores the result
 * in the order or in a side record of broker tags. That record is encoded into `Fix1` and `Fix2`
 * at the end, for the brokers that use one. Rows run from top to bottom, so a later row overrides
 * an earlier one with the same target.
 */
#include "FrontEnd/Manager/algo/orderwindow/AlgoParamTables.h"

#include "FrontEnd/Manager/core/app/orders/AlgoParamCodes.h"
#include "FrontEnd/Manager/core/app/orders/AlgoVocabularies.h"
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/cache/OrderFix.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <cwchar>
#include <span>
#include <variant>

// A control without an entry reads as empty text, which many rules take as "leave the field
// alone". `TextAlways`, `Custom` and the integer rules still write in that case.
CString AlgoPageValues::Text(int control) const
{
    const auto it = Texts.find(control);
    return it != Texts.end() ? it->second : CString();
}

// A missing entry reads as 0.0, and `Rule::Number` writes that 0 if the control counts as enabled.
double AlgoPageValues::Number(int control) const
{
    const auto it = Numbers.find(control);
    return it != Numbers.end() ? it->second : 0.0;
}

int AlgoPageValues::Check(int control) const
{
    const auto it = Checks.find(control);
    return it != Checks.end() ? it->second : 0;
}

// The match is exact and case-sensitive: "ITG" gives `Itg`, "itg" gives `None`. "WEDBUSH" shares
// Lime's table. With `None`, `ApplyAlgoParams` leaves the order untouched, start and end times
// included.
AlgoBroker AlgoBrokerOf(const CString& destination)
{
    struct Name {
        const wchar_t* name;
        AlgoBroker broker;
    };
    static constexpr Name names[] = {{L"BAML", AlgoBroker::Baml},   {L"CITADEL", AlgoBroker::Citadel},
                                     {L"CLEARPOOL", AlgoBroker::Clearpool}, {L"ITG", AlgoBroker::Itg},
                                     {L"LIME", AlgoBroker::Lime},   {L"WEDBUSH", AlgoBroker::Lime},
                                     {L"CANTOR", AlgoBroker::Cantor}, {L"DASH", AlgoBroker::Dash}};
    for (const Name& n : names)
        if (destination == n.name)
            return n.broker;
    return AlgoBroker::None;
}

namespace {

using Target = std::variant<std::monostate, int COrderMsg::*, double COrderMsg::*, CStringA COrderMsg::*,
                            char COrderMsg::*, bool COrderMsg::*, int COrderFix::*, double COrderFix::*,
                            CStringA COrderFix::*>;

// The rules differ mainly in what they do with empty or unknown text: some keep the target as it
// was, others overwrite it with 0, false or empty text. Check that before giving a row another
// rule.
enum class Rule {
    Flag,           // `OrderFlags2` |= bits while checked
    Number,         // the number; into an integer field truncated toward zero
    Check,          // the check box's 0 or 1
    Time,           // HHMMSS as today's "YYYYMMDDHHMMSS", empty at midnight
    Text,           // the text, when not empty
    TextAlways,     // the text as it stands
    FirstChar,      // the first character, when not empty
    Code,           // the code of the text, when the code is not empty
    Urgency,        // `GetAlgoParamCode` of a non-empty text
    Custom,         // trimmed
    CitadelCustom,  // trimmed; SMART upper case, other strategies 8 characters
    Mode,           // `AlgoStyleTextToCode` of a non-empty text
    Settlement,     // `SettlementTextToCode` of a non-empty text
    BamlAuction,    // "On Open", "On Close"/"Close Included", "Both", "MOC Only"
    CitadelAuction, // "On Open", "On Close", "Both"
    YesNoOr,        // "Y" true, "N" false, any other text sets `OrderFlags2` bits
    YesOnly,        // true exactly for "Y"
    OptimalOrZero,  // "Optimal" -1, else 0
    OptimalNoInt,   // "Optimal" -1, "No" 0, else the text as an integer
    OptimalZeroInt, // "Optimal" 0, else the text as an integer
    Posit,          // "In Line" 0x40000, "All Residuals" 0x80000, "On" 0x100000
    PegWords,       // "Peg Market" 'P', "Peg Mid" 'M'
    OrderQtyOrInt,  // "Order Qty" the order's quantity, else the text as an integer
    IalOffset,      // the number, and the tag written even when 0
};

// One line of a broker's table. The same control number can feed different members for different
// brokers: 1169 goes to `MustFinishBy` for ITG, `Tracking` for Lime and `FeeSensitivity` for Dash.
struct Row {
    int control;
    // Empty (`{}`) for rules that set `OrderFlags2`, `Moo` or `Moc` themselves. The kind of member
    // must suit the rule, since `Sink` silently drops a number meant for a text member and a text
    // meant for a numeric one.
    Target target;
    Rule rule;
    // Read by `Flag` and `YesNoOr`. The `Code` rows spell out 0 here just to reach the next
    // member.
    int bits = 0;
    // Must be set in a `Code` row: `ApplyRow` calls it without a null check.
    CStringA (*code)(const CString&) = nullptr;
    // The control whose state lets the row be written, when not its own.
    int gate = 0;
};

// Adapts a converter that returns wide text to the signature of `Row::code`. The converter is a
// template argument, so each use is a plain function whose address fits in a constant table.
template <CString (*Convert)(const CString&)> CStringA Ansi(const CString& text)
{
    return CStringA(Convert(text));
}

// Reads leading digits and stops at the first other character: "250 sh" gives 250, while empty
// text or a word gives 0.
int TextToInt(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }

using M = COrderMsg;
using F = COrderFix;

// Applied ahead of the broker's table for every broker but `None`.
const Row TimeRows[] = {
    {1266, &M::StartTime, Rule::Time},
    {1267, &M::EndTime, Rule::Time},
};

// All targets lie in the order message, so BAML needs no tag record.
const Row BamlRows[] = {
    {1026, {}, Rule::Flag, 0x80},
    {1027, {}, Rule::Flag, 0x100},
    {1029, {}, Rule::Flag, 0x200},
    {1274, &M::MinPctVolume, Rule::Number},
    {1276, &M::MaxPctVolume, Rule::Number},
    {1308, &M::Display, Rule::Number},
    {1178, &M::MinCrossQty, Rule::Number},
    {1209, &M::TargetPctVolume, Rule::Number},
    {1355, &M::Discretion, Rule::Number},
    {1366, &M::PegDiff, Rule::Number},
    {1210, &M::SpeedPrice, Rule::Number},
    {1211, &M::SpeedTarget, Rule::Number},
    {1213, &M::GetDonePrice, Rule::Number},
    {1025, &M::Scaling, Rule::FirstChar},
    {1418, &M::Mode, Rule::Mode},
    {1460, {}, Rule::BamlAuction},
    {1168, &M::RiskFactor, Rule::Urgency},
    {1023, &M::User, Rule::Custom},
    {1459, &M::CrossLmtPrice, Rule::FirstChar},
    {1030, &M::ExecBroker, Rule::Text},
    {1461, &M::SettlementDate, Rule::Settlement},
};

const Row CitadelRows[] = {
    {1033, {}, Rule::Flag, 0x1000},
    {1034, {}, Rule::Flag, 0x800},
    {1035, {}, Rule::Flag, 0x2000},
    {1276, &M::MaxPctVolume, Rule::Number},
    {1209, &M::TargetPctVolume, Rule::Number},
    {1213, &M::GetDonePrice, Rule::Number},
    {1460, {}, Rule::CitadelAuction},
    {1168, &M::RiskFactor, Rule::Urgency},
    {1023, &M::User, Rule::CitadelCustom},
};

// 1703 and 1245 have three outcomes here: "Y" and "N" set the bool, other text leaves it and
// raises a flag bit. Cantor's table feeds the same two members with a plain yes or no.
const Row ClearpoolRows[] = {
    {1033, {}, Rule::Flag, 0x1000},
    {1703, &M::Moo, Rule::YesNoOr, 0x4000},
    {1245, &M::Moc, Rule::YesNoOr, 0x8000},
    {1274, &M::MinPctVolume, Rule::Number},
    {1276, &M::MaxPctVolume, Rule::Number},
    {1002, &M::MinQty, Rule::Number},
    {1880, &M::Display, Rule::OrderQtyOrInt},
    {1213, &M::GetDonePrice, Rule::Number},
    {1215, &M::MaxLowPctDeviation, Rule::Number},
    {1214, &M::MaxHighPctDeviation, Rule::Number},
    {1209, &M::TargetPctVolume, Rule::Number},
    {1185, &M::PctPerSlice, Rule::Number},
    {1183, &M::SizeLow, Rule::Number},
    {1181, &M::SizeMax, Rule::Number},
    {1168, &M::RiskFactor, Rule::Urgency},
    {1023, &M::User, Rule::Custom},
};

// 1729 after 1703: the list wins when both are enabled.
const Row ItgRows[] = {
    {1041, {}, Rule::Flag, 0x200000},
    {1042, &M::Duration, Rule::Check},
    {1703, &M::SizeLow, Rule::OptimalOrZero},
    {1729, &M::SizeLow, Rule::OptimalNoInt},
    {1746, &M::SizeMax, Rule::OptimalNoInt},
    {1730, &M::PctPerSlice, Rule::OptimalZeroInt},
    {1462, {}, Rule::Posit},
    {1002, &M::MinQty, Rule::Number},
    {1003, &M::OrderCompletion, Rule::Number},
    {1209, &M::TargetPctVolume, Rule::Number},
    {1213, &M::GetDonePrice, Rule::Number},
    {1168, &M::RiskFactor, Rule::Urgency},
    {1459, &M::CrossLmtPrice, Rule::PegWords},
    {1210, &F::ItgWouldPct, Rule::Number},
    {1211, &F::IalOffset, Rule::IalOffset},
    {1214, &F::MaxBuyImbPct, Rule::Number},
    {1212, &F::MaxSellImbPct, Rule::Number},
    {1004, &F::MinQtyFirst, Rule::Number},
    {1704, &F::WouldValueUnit, Rule::Code, 0, ItgWouldValueUnitCode},
    // The index is written while the IAL start is open: the change of an
    // order locks the index alone, and the replace keeps the index the
    // order had.
    {1705, &F::IalIndex, Rule::Code, 0, ItgIalIndexCode, 1706},
    {1706, &F::IalStart, Rule::Code, 0, ItgIalStartCode},
    {1707, &F::IalOffsetUnit, Rule::Code, 0, ItgIalOffsetUnitCode},
    {1169, &F::MustFinishBy, Rule::Code, 0, ItgMustFinishByCode},
    {1170, &F::ResidualsRisk, Rule::Code, 0, ItgResidualsRiskCode},
    {1171, &F::CashConstraints, Rule::Code, 0, ItgCashConstraintsCode},
};

// 1703 and 1245 use `YesOnly`, so any text but "Y", empty included, writes false over what the
// order held.
const Row LimeRows[] = {
    {1276, &M::MaxPctVolume, Rule::Number},
    {1274, &M::MinPctVolume, Rule::Number},
    {1213, &M::GetDonePrice, Rule::Number},
    {1703, &M::Moo, Rule::YesOnly},
    {1245, &M::Moc, Rule::YesOnly},
    {1168, &M::RiskFactor, Rule::Urgency},
    {1049, &F::OpenQty, Rule::Number},
    {1050, &F::CloseQty, Rule::Number},
    {1056, &F::CleanupQty, Rule::Number},
    {1058, &F::PostQty, Rule::Number},
    {1062, &F::RefillQty, Rule::Number},
    {1060, &F::BlockLimit, Rule::Number},
    {1214, &F::ReferencePrice, Rule::Number},
    {1055, &F::CleanupType, Rule::Code, 0, LimeCleanupTypeCode},
    {1169, &F::Tracking, Rule::Code, 0, LimeTrackingCode},
};

const Row CantorRows[] = {
    {1703, &M::Moo, Rule::YesOnly},
    {1245, &M::Moc, Rule::YesOnly},
    {1274, &M::MinPctVolume, Rule::Number},
    {1276, &M::MaxPctVolume, Rule::Number},
    {1213, &M::GetDonePrice, Rule::Number},
    {1215, &M::MaxLowPctDeviation, Rule::Number},
    {1214, &M::MaxHighPctDeviation, Rule::Number},
    {1209, &M::TargetPctVolume, Rule::Number},
    {1185, &M::PctPerSlice, Rule::Number},
    {1183, &M::SizeLow, Rule::Number},
    {1181, &M::SizeMax, Rule::Number},
    {1168, &M::RiskFactor, Rule::Urgency},
    {1023, &M::User, Rule::Custom},
    {1880, &M::Display, Rule::OrderQtyOrInt},
    {1210, &F::CantorWouldPct, Rule::Number},
};

// 1213 fills `SlowPct` here, whereas the other broker tables send it to `GetDonePrice`. Check such
// shared numbers before copying a row from another table.
const Row DashRows[] = {
    {1703, &M::Moo, Rule::YesOnly},
    {1245, &M::Moc, Rule::YesOnly},
    {1274, &M::MinPctVolume, Rule::Number},
    {1276, &M::MaxPctVolume, Rule::Number},
    {1355, &M::Discretion, Rule::Number},
    {1209, &M::TargetPctVolume, Rule::Number},
    {1210, &M::SpeedPrice, Rule::Number},
    {1211, &M::SpeedTarget, Rule::Number},
    {1168, &M::RiskFactor, Rule::Urgency},
    {1023, &M::User, Rule::Custom},
    {1088, {}, Rule::Flag, 0x80},
    {1082, &F::Rule10b18, Rule::Check},
    {1089, &F::BlockReact, Rule::Check},
    {1090, &F::AlphaSeek, Rule::Check},
    {1091, &F::HiddenFlag, Rule::Check},
    {1093, &F::IncludeAllVol, Rule::Check},
    {1003, &F::FinishQty, Rule::Number},
    {1004, &F::DarkQty, Rule::Number},
    {1280, &F::AuctionOpenQty, Rule::Number},
    {1278, &F::CloseSizePct, Rule::Number},
    {1282, &F::MinTargetQty, Rule::Number},
    {1264, &F::ParticipationLevel, Rule::Number},
    {1284, &F::MinFillQty, Rule::Number},
    {1285, &F::MinFirstFillQty, Rule::Number},
    {1084, &F::DarkPrice, Rule::Number},
    {1083, &F::FinishPrice, Rule::Number},
    {1212, &F::SlowPrice, Rule::Number},
    {1213, &F::SlowPct, Rule::Number},
    {1169, &F::FeeSensitivity, Rule::TextAlways},
    {1704, &F::MustComplete, Rule::TextAlways},
    {2287, &F::PriceQtyType, Rule::FirstChar},
    {1087, &F::PriceQtyUnit, Rule::FirstChar},
    {1173, &F::SweepStyle, Rule::FirstChar},
    {1184, &F::ExecutionStyle, Rule::FirstChar},
    {1170, &F::CloseAggression, Rule::Code, 0, Ansi<AlgoUrgencyStringToCode>},
    {1171, &F::CloseSizeOption, Rule::Code, 0, Ansi<AlgoBenchmarkStringToCode>},
    {1172, &F::PreOpenAction, Rule::Code, 0, Ansi<AlgoOpeningStringToCode>},
    {1174, &F::Aggression, Rule::Code, 0, Ansi<AlgoAggressionStringToCode>},
    {1175, &F::DarkPeg, Rule::Code, 0, Ansi<AlgoPriceStringToCode>},
    {1178, &F::ExtOrderType, Rule::Code, 0, Ansi<AlgoAuctionStringToCode>},
    {1177, &F::PrimaryExch, Rule::Code, 0, Ansi<AlgoVenueStringToCode>},
    {1176, &F::PostingExch, Rule::Code, 0, Ansi<AlgoVenueListStringToCode>},
};

// The spans point at tables that live as long as the program, so returning them by value is fine.
// `None` yields an empty span.
std::span<const Row> RowsOf(AlgoBroker broker)
{
    switch (broker) {
    case AlgoBroker::Baml: return BamlRows;
    case AlgoBroker::Citadel: return CitadelRows;
    case AlgoBroker::Clearpool: return ClearpoolRows;
    case AlgoBroker::Itg: return ItgRows;
    case AlgoBroker::Lime: return LimeRows;
    case AlgoBroker::Cantor: return CantorRows;
    case AlgoBroker::Dash: return DashRows;
    case AlgoBroker::None: break;
    }
    return {};
}

// Must name every broker whose table has a `COrderFix` target. For a broker left out, those rows
// would still run, but their values would be lost with the local record.
bool HasFixRecord(AlgoBroker broker)
{
    return broker == AlgoBroker::Itg || broker == AlgoBroker::Lime || broker == AlgoBroker::Cantor
        || broker == AlgoBroker::Dash;
}

// The tag record's texts travel between "|" and "~" separators: a value
// holding one is not written.
bool IsSafeTagText(const CStringA& text) { return text.FindOneOf("|~=") < 0; }

// Holds references only, so both records must outlive it. The alternative held by the target tells
// both the record and the member's type.
struct Sink {
    COrderMsg& order;
    COrderFix& fix;

    // Integer members drop the fraction: 12.7 is stored as 12 and -12.7 as -12. A bool member
    // becomes true for any value but 0. Text and char members, and an empty target, are ignored.
    void Number(const Target& target, double value) const
    {
        if (auto* p = std::get_if<int COrderMsg::*>(&target))
            order.*(*p) = static_cast<int>(value);
        else if (auto* p = std::get_if<double COrderMsg::*>(&target))
            order.*(*p) = value;
        else if (auto* p = std::get_if<int COrderFix::*>(&target))
            fix.*(*p) = static_cast<int>(value);
        else if (auto* p = std::get_if<double COrderFix::*>(&target))
            fix.*(*p) = value;
        else if (auto* p = std::get_if<bool COrderMsg::*>(&target))
            order.*(*p) = value != 0;
    }

    void Text(const Target& target, const CStringA& value) const
    {
        if (auto* p = std::get_if<CStringA COrderMsg::*>(&target))
            order.*(*p) = value;
        else if (auto* p = std::get_if<CStringA COrderFix::*>(&target)) {
            // A rejected value leaves the member as it was. Texts bound for the order message skip
            // this test, as they don't go into the tag record.
            if (IsSafeTagText(value))
                fix.*(*p) = value;
        } else if (auto* p = std::get_if<char COrderMsg::*>(&target))
            order.*(*p) = value.IsEmpty() ? 0 : value[0];
    }
};

// Assumes the caller has found the row's control, or its gate, enabled. `strategy` and
// `destination` matter to `Urgency` and `CitadelCustom`, `now` to `Time`.
void ApplyRow(const Row& row, const AlgoPageValues& page, const Sink& sink, const CString& strategy,
              const CString& destination, __time64_t now)
{
    COrderMsg& order = sink.order;
    const CString text = page.Text(row.control);
    switch (row.rule) {
    case Rule::Flag:
        // Bits are added and never removed, so an unchecked box leaves a bit the order already
        // carries.
        if (page.Check(row.control) != 0)
            order.OrderFlags2 |= row.bits;
        break;
    case Rule::Number:
        sink.Number(row.target, page.Number(row.control));
        break;
    case Rule::Check:
        sink.Number(row.target, page.Check(row.control) != 0 ? 1 : 0);
        break;
    case Rule::Time:
        // The number is read as HHMMSS: 93000 stands for 09:30:00. At midnight the text is empty
        // and is still stored, which clears an earlier time.
        sink.Text(row.target, AlgoTimeOfDay(static_cast<int>(page.Number(row.control)), now));
        break;
    case Rule::Text:
        if (!text.IsEmpty())
            sink.Text(row.target, CStringA(text));
        break;
    case Rule::TextAlways:
        sink.Text(row.target, CStringA(text));
        break;
    case Rule::FirstChar:
        if (!text.IsEmpty())
            sink.Text(row.target, CStringA(text.Left(1)));
        break;
    case Rule::Code:
        // Text without a code keeps the value already in the record, such as the "0" that
        // `ApplyAlgoParams` presets in `ResidualsRisk`.
        if (const CStringA code = row.code(text); !code.IsEmpty())
            sink.Text(row.target, code);
        break;
    case Rule::Urgency:
        if (!text.IsEmpty())
            sink.Text(row.target, CStringA(GetAlgoParamCode(text, strategy, destination)));
        break;
    case Rule::Custom:
    case Rule::CitadelCustom: {
        CString custom = text;
        // Trimming comes before the cut to 8, so leading blanks don't use up characters: "
        // ABCDEFGHIJ" becomes "ABCDEFGH". An empty result is stored too and clears the field.
        custom.Trim();
        if (row.rule == Rule::CitadelCustom) {
            if (strategy == L"SMART")
                custom.MakeUpper();
            else
                custom = custom.Left(8);
        }
        sink.Text(row.target, CStringA(custom));
        break;
    }
    case Rule::Mode:
        // The converter yields a single character, wrapped as a one-character string so that
        // `Sink::Text` can take it.
        if (!text.IsEmpty())
            sink.Text(row.target, CStringA(CString(AlgoStyleTextToCode(text), 1)));
        break;
    case Rule::Settlement:
        if (!text.IsEmpty())
            sink.Text(row.target, CStringA(CString(SettlementTextToCode(text), 1)));
        break;
    case Rule::BamlAuction:
    case Rule::CitadelAuction: {
        // The two brokers share this case; "Close Included" and "MOC Only" count for BAML alone.
        // `Moo` and `Moc` are only ever set to true here, and other texts change nothing. "MOC
        // Only" raises bit 0x400 and leaves `Moc` as it is.
        const bool baml = row.rule == Rule::BamlAuction;
        if (text == L"On Open")
            order.Moo = true;
        else if (text == L"On Close" || (baml && text == L"Close Included"))
            order.Moc = true;
        else if (text == L"Both")
            order.Moo = order.Moc = true;
        else if (baml && text == L"MOC Only")
            order.OrderFlags2 |= 0x400;
        break;
    }
    case Rule::YesNoOr:
        // Empty text takes the else branch as well: the flag is raised and the bool keeps its
        // value.
        if (text == L"Y" || text == L"N")
            sink.Number(row.target, text == L"Y" ? 1 : 0);
        else
            order.OrderFlags2 |= row.bits;
        break;
    case Rule::YesOnly:
        sink.Number(row.target, text == L"Y" ? 1 : 0);
        break;
    case Rule::OptimalOrZero:
        sink.Number(row.target, text == L"Optimal" ? -1 : 0);
        break;
    case Rule::OptimalNoInt:
        // "Optimal" gives -1, "No" gives 0 and "300" gives 300. Empty text also ends up as 0,
        // through `TextToInt`.
        sink.Number(row.target, text == L"Optimal" ? -1 : text == L"No" ? 0 : TextToInt(text));
        break;
    case Rule::OptimalZeroInt:
        sink.Number(row.target, text == L"Optimal" ? 0 : TextToInt(text));
        break;
    case Rule::Posit:
        if (text == L"In Line")
            order.OrderFlags2 |= 0x40000;
        else if (text == L"All Residuals")
            order.OrderFlags2 |= 0x80000;
        else if (text == L"On")
            order.OrderFlags2 |= 0x100000;
        break;
    case Rule::PegWords:
        if (text == L"Peg Market")
            sink.Text(row.target, "P");
        else if (text == L"Peg Mid")
            sink.Text(row.target, "M");
        break;
    case Rule::OrderQtyOrInt:
        // `order.Qty` must be filled in before the parameters are applied. With a quantity of 500,
        // "Order Qty" stores 500 and "200" stores 200.
        sink.Number(row.target, text == L"Order Qty" ? order.Qty : TextToInt(text));
        break;
    case Rule::IalOffset:
        sink.Number(row.target, page.Number(row.control));
        // Marks the offset as present, so that an entered 0 can be told from a row that never ran
        // because its control was disabled.
        sink.fix.HasIalOffset = true;
        break;
    }
}

} // namespace

// Fields whose controls are disabled keep what the order brought in, so the caller decides their
// starting values.
void ApplyAlgoParams(AlgoBroker broker, const AlgoPageValues& page, COrderMsg& order, __time64_t now)
{
    if (broker == AlgoBroker::None)
        return;
    const CString strategy(order.Strategy);
    const CString destination(order.Dest);
    COrderFix fix;
    const Sink sink{order, fix};
    // Set before the rows run, so it acts as a default: 1170 replaces it when enabled and its text
    // has a code.
    if (broker == AlgoBroker::Itg && strategy == L"DYNAMIC IS")
        fix.ResidualsRisk = "0";
    // The time table is wrapped in a span by hand because the list needs a single element type. A
    // row with a gate is tested by the gate alone: 1705 is written when 1706 is enabled, even if
    // 1705 itself is locked.
    for (std::span<const Row> rows : {std::span<const Row>(TimeRows), RowsOf(broker)})
        for (const Row& row : rows)
            if (page.IsEnabled(row.gate != 0 ? row.gate : row.control))
                ApplyRow(row, page, sink, strategy, destination, now);
    // For the remaining brokers `Fix1` and `Fix2` stay as the order had them.
    if (!HasFixRecord(broker))
        return;
    // The record started out fresh in this call, so both fields are replaced as a whole; tags from
    // an earlier encoding aren't merged in.
    CStringA first, second;
    fix.Encode(first, second);
    order.Fix1 = first;
    order.Fix2 = second;
}
