/*
 * Turns per-broker tables of controls, dialog templates and rules into the strategy pages of an
 * order form. MakeStrategyPage picks the page class and template for a destination and strategy,
 * and the shared CAlgoBrokerDlg does the work by walking its table. A page keeps its values as
 * text in m_values, keyed by control id: LoadValues fills them from a changed order or a saved
 * record, WriteValues shows them, ReadControls takes them back, and StoreInto and PageValues hand
 * them on. Validate belongs before handing on, since it refreshes the enabled states, reads the
 * controls and applies the broker's checks.
 */
#include "FrontEnd/Manager/algo/orderwindow/AlgoBrokerDlg.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/app/orders/AlgoVocabularies.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/cache/AlgoStrat.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderFix.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DateTimeCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>

QEL_USE_RESOURCES(AlgoBrokerPages);

namespace {

using K = PageControlKind;
using S = CAlgoStrat;
using O = COrderUpdateItem;

// The text of a quantity combo that stands for the whole order. Number returns -1 for it,
// StoreInto saves that -1, and LoadValues turns a negative saved quantity back into this text, so
// the three have to agree.
constexpr LPCTSTR OrderQty = _T("Order Qty");

// A changed order's start or end as the pages show it.
double TimeOfDay(const CStringA& text) { return OrderTimeOfDay(text); }

// Matches whole entries, with case, so "AP" is found in "AP" but not in "VWAP|TWAP". Tokenize
// skips empty entries, so an empty name is never found.
bool ListHas(const wchar_t* list, const CString& name)
{
    if (list == nullptr)
        return false;
    CString items = list;
    int start = 0;
    // Tokenize sets start to -1 only when no further entry is left, so the last entry is still
    // compared before the loop ends.
    for (CString item = items.Tokenize(L"|", start); start >= 0; item = items.Tokenize(L"|", start))
        if (item == name)
            return true;
    return false;
}

// "Y"/"N" from the order's auction flag, empty when the order left it to
// the broker.
CString OpenPartOf(const O& o, const CAlgoBrokerDlg&)
{
    // With bit 0x4000 clear and Moo set the result is "Y"; with the bit set, Moo is ignored and
    // the text is empty. The Cantor and Clearpool lists end in a bar, which gives them an empty
    // entry to select for this case.
    return (o.OrderFlags2 & 0x4000) != 0 ? CString() : CString(o.Moo ? L"Y" : L"N");
}
CString ClosePartOf(const O& o, const CAlgoBrokerDlg&)
{
    // Bit 0x8000 does for the close what 0x4000 does for the open, so either part can be left to
    // the broker without the other.
    return (o.OrderFlags2 & 0x8000) != 0 ? CString() : CString(o.Moc ? L"Y" : L"N");
}
CString DisplayOf(const O& o, const CAlgoBrokerDlg&)
{
    // A display quantity equal to the order's quantity is shown as words and not as a figure: 500
    // of 500 gives "Order Qty", 100 of 500 gives "100".
    if (o.Display == o.Qty)
        return OrderQty;
    CString text;
    text.Format(_T("%d"), o.Display);
    return text;
}
CString UrgencyOf(const O& o, const CAlgoBrokerDlg& page)
{
    // The lookup gets the strategy and destination along with the code, so this one helper serves
    // both the Cantor and the Citadel table, although their urgency lists use different words.
    return GetAlgoParamText(CString(o.RiskFactor), page.Strategy(), page.Destination());
}
CString UserOf(const O& o, const CAlgoBrokerDlg&) { return CString(o.User); }

// ------------------------------------------------------------- CANTOR

const BrokerPageControl CantorControls[] = {
    {.id = 1266, .kind = K::Time, .label = L"Start Time:", .initial = L"93000", .intField = &S::StartTime,
     .orderNumber = [](const O& o) { return TimeOfDay(o.StartTime); }},
    {.id = 1267, .kind = K::Time, .label = L"End Time:", .initial = L"160000", .intField = &S::EndTime,
     .orderNumber = [](const O& o) { return TimeOfDay(o.EndTime); }},
    {.id = 1274, .kind = K::Number, .label = L"Min % Volume:", .spin = 1275, .intField = &S::MinPctVol,
     .orderNumber = [](const O& o) { return double(o.MinPctVolume); }},
    {.id = 1276, .kind = K::Number, .label = L"Max % Volume:", .spin = 1277, .intField = &S::MaxPctVol,
     .orderNumber = [](const O& o) { return double(o.MaxPctVolume); }},
    {.id = 1209, .kind = K::Decimal, .label = L"Target % Volume:", .spin = 1179, .low = 1, .decimalField = &S::TargetPctVol,
     .orderNumber = [](const O& o) { return std::max(0.0, o.TargetPctVolume); }},
    {.id = 1185, .kind = K::Decimal, .label = L"Target Auction %:", .spin = 1186, .low = 1, .decimalField = &S::AuctionPct,
     .orderNumber = [](const O& o) { return o.PctPerSlice; }},
    {.id = 1183, .kind = K::Decimal, .label = L"Lower/Upper % Vol:", .spin = 1184, .low = 1,
     .decimalField = &S::LowerPctVol, .orderNumber = [](const O& o) { return double(o.SizeLow); }},
    {.id = 1181, .kind = K::Decimal, .label = nullptr, .spin = 1182, .low = 1, .decimalField = &S::UpperPctVol,
     .orderNumber = [](const O& o) { return double(o.SizeMax); }},
    {.id = 1213, .kind = K::Decimal, .label = L"I Would Price:", .spin = 1032, .priceSpin = true, .places = 4,
     .decimalField = &S::WouldPrice, .orderNumber = [](const O& o) { return o.GetDonePrice; }},
    {.id = 1210, .kind = K::Decimal, .label = L"I Would %:", .spin = 1178, .low = 1, .step = 1, .initial = L"100",
     .decimalField = &S::WouldPct, .fixNumber = [](const COrderFix& f) { return f.CantorWouldPct; }},
    {.id = 1215, .kind = K::Decimal, .label = L"Lower/Upper Price:", .spin = 1035, .priceSpin = true, .places = 4,
     .decimalField = &S::LowerPrice, .orderNumber = [](const O& o) { return o.MaxLowPctDeviation; }},
    {.id = 1214, .kind = K::Decimal, .label = nullptr, .spin = 1034, .priceSpin = true, .places = 4,
     .decimalField = &S::UpperPrice, .orderNumber = [](const O& o) { return o.MaxHighPctDeviation; }},
    {.id = 1168, .kind = K::List, .label = L"Urgency:", .list = L"1|2|3|4|5", .textField = &S::Urgency,
     .orderText = UrgencyOf},
    {.id = 1703, .kind = K::List, .label = L"Open Part:", .list = L"Y|N|", .textField = &S::OpenPart,
     .orderText = OpenPartOf},
    {.id = 1245, .kind = K::List, .label = L"Close Part:", .list = L"Y|N|", .textField = &S::ClosePart,
     .orderText = ClosePartOf},
    {.id = 1880, .kind = K::QtyCombo, .label = L"Display Qty:", .intField = &S::DisplayQty, .orderText = DisplayOf},
    {.id = 1023, .kind = K::Text, .label = L"Strategy Config:", .textField = &S::CustomText, .orderText = UserOf},
};

// Each row gives the strategies that share a page, the dialog template id and the ids of the
// controls for it. BrokerTemplateOf takes the first row that names a strategy, so a strategy
// belongs in one row only. The control table above is also indexed by position from the later
// brokers' tables (CantorControls[3] is 1276), so inserting or moving a row there changes what
// their pages get.
const BrokerPageTemplate CantorTemplates[] = {
    {L"VWAP|TWAP", 881, {1266, 1267, 1276, 1213, 1210, 1023, 1703, 1245}},
    {L"POV", 882, {1266, 1267, 1209, 1168, 1703, 1213, 1210, 1183, 1181, 1215, 1214, 1023}},
    {L"SOR", 883, {1266, 1267, 1168, 1880, 1023}},
    {L"iSEEK", 884, {1266, 1267, 1276, 1274, 1168, 1703, 1213, 1210, 1023}},
    {L"CLOSE", 885, {1266, 1276, 1185, 1023}},
};

// The && chain stops at the first check that fails, so one call reports at most one problem. The
// order is not used, because none of these limits depends on it.
bool CantorChecks(CAlgoBrokerDlg& page, const COrderMsg*)
{
    // POV needs a target of at least 1, so an edit left empty, which FillEmptyEdits turns into 0,
    // fails there. For the other strategies 0 is within the range.
    const bool pov = page.Strategy() == L"POV";
    return page.CheckTimes()
        && (pov ? page.CheckRange(1209, 1, 100, _T("Target %% Volume must be between 1 and 100."))
                : page.CheckRange(1209, 0, 100, _T("Target %% Volume must be between 0 and 100.")))
        && page.CheckRange(1185, 0, 1000, _T("Target % Auction must be between 0 and 1000."))
        && page.CheckRange(1183, 0, 100, _T("Lower Target %% Volume must be between 0 and 100."))
        && page.CheckRange(1181, 0, 100, _T("Upper Target %% Volume must be between 0 and 100."))
        && page.CheckVolumes(1274, 1276)
        && page.CheckRange(1210, 0, 100, _T("I Would % must be between 0 and 100."))
        && page.CheckMaxFloor(1880);
}

// The values go in order: destination names, controls, templates, checks, and the control locked
// while an order is being changed. Cantor gives no callback for saving, updating or choosing; the
// page tests each of those for null before it calls it.
const BrokerPageTable Cantor{L"CANTOR", CantorControls, CantorTemplates, CantorChecks, 1023};

// ------------------------------------------------------------- CLEARPOOL

CString RiskCodeOf(const O& o, const CAlgoBrokerDlg&) { return CString(o.RiskFactor); }
// With the bit as a template argument, each check box gets its own callback without a lambda of
// its own. The result is 1 or 0, which LoadValues stores as "1" or "0" and WriteValues turns into
// a ticked or an empty box.
template <int Bit>
double FlagOf(const O& o)
{
    return (o.OrderFlags2 & Bit) != 0 ? 1 : 0;
}

// Rows equal to Cantor's are taken by index: 0 and 1 are the times, 2 and 3 the volume limits, 4
// the target, 6 and 7 the lower and upper % volume, 8 the would price, 10 and 11 the price bounds,
// 16 the custom text. The rows written out are new or differ in label, list or range. The high of
// 1000 on 1185 gives its spin the same upper bound that ClearpoolChecks allows.
const BrokerPageControl ClearpoolControls[] = {
    CantorControls[0], CantorControls[1], CantorControls[2], CantorControls[3],
    {.id = 1002, .kind = K::Number, .label = L"Min Quantity:", .spin = 1180, .intField = &S::MinQty,
     .orderNumber = [](const O& o) { return double(o.MinQty); }},
    CantorControls[4],
    {.id = 1185, .kind = K::Decimal, .label = L"Target% for Auction:", .spin = 1186, .low = 1, .high = 1000,
     .decimalField = &S::AuctionPct, .orderNumber = [](const O& o) { return o.PctPerSlice; }},
    CantorControls[6], CantorControls[7], CantorControls[8], CantorControls[10], CantorControls[11],
    {.id = 1168, .kind = K::List, .label = L"Urgency:", .list = L"|1|2|3|4|5", .textField = &S::Urgency,
     .orderText = RiskCodeOf},
    {.id = 1703, .kind = K::List, .label = L"OPG", .list = L"Y|N|", .textField = &S::OpenPart, .orderText = OpenPartOf},
    {.id = 1245, .kind = K::List, .label = L"CLO", .list = L"Y|N|", .textField = &S::ClosePart, .orderText = ClosePartOf},
    {.id = 1033, .kind = K::Check, .label = L"Buy Back:", .intField = &S::BuyBack, .orderNumber = FlagOf<0x1000>},
    {.id = 1880, .kind = K::QtyCombo, .label = L"Max Floor:", .intField = &S::DisplayQty, .orderText = DisplayOf},
    CantorControls[16],
};

const BrokerPageTemplate ClearpoolTemplates[] = {
    {L"POV", 600, {1266, 1267, 1209, 1168, 1703, 1245, 1213, 1033, 1183, 1181, 1215, 1214, 1023}},
    {L"AP", 601, {1266, 1267, 1168, 1274, 1276, 1213, 1023}},
    {L"AUCTION", 602, {1266, 1267, 1168, 1703, 1245, 1185, 1023}},
    {L"VWAP|TWAP", 603, {1266, 1267, 1168, 1703, 1245, 1213, 1033, 1274, 1276, 1023}},
    {L"SOR", 604, {1266, 1267, 1168, 1002, 1880, 1023}},
    {L"DARKAGG", 605, {1266, 1267, 1168, 1002, 1276, 1880, 1023}},
};

// Adds a minimum quantity test to limits much like Cantor's. For an order of 500, a minimum of 600
// fails; with a null order the same 600 passes, as there is no size to compare it with.
bool ClearpoolChecks(CAlgoBrokerDlg& page, const COrderMsg* order)
{
    const bool pov = page.Strategy() == L"POV";
    if (!(page.CheckTimes()
          && (pov ? page.CheckRange(1209, 1, 100, _T("Target %% Volume must be between 1 and 100."))
                  : page.CheckRange(1209, 0, 100, _T("Target %% Volume must be between 0 and 100.")))
          && page.CheckRange(1185, 0, 1000, _T("Target % Auction must be between 0 and 1000."))
          && page.CheckRange(1183, 0, 100, _T("Lower Target %% Volume must be between 0 and 100."))
          && page.CheckRange(1181, 0, 100, _T("Upper Target %% Volume must be between 0 and 100."))))
        return false;
    // Saving defaults has no order: only the sign counts.
    if (page.IsEnabledControl(1002)
        && (page.Number(1002) < 0 || (order != nullptr && page.Number(1002) > order->Qty)))
        return page.Fail(_T("Invalid Minimum Qty."), 1002);
    return page.CheckVolumes(1274, 1276) && page.CheckMaxFloor(1880);
}

const BrokerPageTable Clearpool{L"CLEARPOOL", ClearpoolControls, ClearpoolTemplates, ClearpoolChecks, 1023};

// ------------------------------------------------------------- CITADEL

CString AuctionPartOf(const O& o, const CAlgoBrokerDlg&)
{
    // Tested first, because the line below looks at Moo before Moc and would show an order in both
    // auctions as "On Open".
    if (o.Moo && o.Moc)
        return L"Both";
    return o.Moo ? L"On Open" : o.Moc ? L"On Close" : L"None";
}

// Control ids are unique within one table only. 1034 and 1035 are check boxes here but the spins
// of two price edits in CantorControls, so rows 10 and 11 of that table could not be borrowed
// without a clash. An id can also stand for another field elsewhere: 1213 is the would price here
// and the slow percentage on Dash pages.
const BrokerPageControl CitadelControls[] = {
    CantorControls[0], CantorControls[1], CantorControls[3],
    {.id = 1209, .kind = K::Decimal, .label = L"Target % Volume:", .spin = 1179, .low = 1, .places = 4,
     .decimalField = &S::TargetPctVol, .orderNumber = [](const O& o) { return std::max(0.0, o.TargetPctVolume); }},
    {.id = 1213, .kind = K::Decimal, .label = L"Would-If Price:", .spin = 1032, .priceSpin = true, .places = 6,
     .decimalField = &S::WouldPrice, .orderNumber = [](const O& o) { return o.GetDonePrice; }},
    {.id = 1168, .kind = K::List, .label = L"Urgency:",
     .list = L"Super Passive|Passive|Moderate|Aggressive|Super Aggressive", .textField = &S::Urgency,
     .orderText = UrgencyOf},
    {.id = 1460, .kind = K::List, .label = L"Auction Part:", .list = L"On Open|On Close|Both|None",
     .textField = &S::AuctionPart, .orderText = AuctionPartOf},
    {.id = 1023, .kind = K::Text, .label = L"Custom:", .textField = &S::CustomText, .orderText = UserOf},
    {.id = 1034, .kind = K::Check, .label = L"Single fill when done", .intField = &S::SingleFill,
     .orderNumber = FlagOf<0x800>},
    {.id = 1035, .kind = K::Check, .label = L"Exclude block trades", .intField = &S::ExcludeBlocks,
     .orderNumber = FlagOf<0x2000>},
};

const BrokerPageTemplate CitadelTemplates[] = {
    {L"VWAP|TWAP", 707, {1266, 1267, 1276, 1213, 1460, 1023, 1034}},
    {L"POV", 708, {1266, 1267, 1209, 1213, 1460, 1023, 1035, 1034}},
    {L"ARRIVAL", 710, {1266, 1267, 1276, 1213, 1168, 1460, 1023}},
    {L"SMART", 711, {1266, 1267, 1168, 1460, 1023}},
};

bool CitadelChecks(CAlgoBrokerDlg& page, const COrderMsg*)
{
    if (!page.CheckTimes())
        return false;
    // Zero is refused but fractions above it are allowed: 0 fails, 0.5 and 100 pass. An empty edit
    // counts as 0, so the target has to be filled in. Cantor and Clearpool differ here, with a
    // lower bound of 1 for POV.
    if (page.IsEnabledControl(1209) && (page.Number(1209) <= 0 || page.Number(1209) > 100))
        return page.Fail(_T("Please enter a valid Target %% Volume."), 1209);
    if (page.IsEnabledControl(1276) && page.Number(1276) > 100)
        return page.Fail(LoadResString(4813), 1276);
    return true;
}

// SMART's text names venues, kept in upper case; the other strategies' text
// is stored to its first 8 characters (the page keeps it whole).
void CitadelSaved(const CAlgoBrokerDlg& page, CAlgoStrat& record)
{
    // With the custom text disabled, StoreInto has left the record's text alone, so it must not be
    // cut or put in upper case here either.
    if (!page.IsEnabledControl(1023))
        return;
    // StoreInto has already trimmed the text, so leading blanks do not use up any of the 8
    // characters: "  ABCDEFGHIJ" is stored as "ABCDEFGH".
    if (page.Strategy() == L"SMART")
        record.CustomText.MakeUpper();
    else
        record.CustomText = record.CustomText.Left(8);
}

// CitadelSaved is the adjustSaved callback, run at the end of StoreInto. It therefore changes the
// saved record and not the values that PageValues returns.
const BrokerPageTable Citadel{L"CITADEL", CitadelControls, CitadelTemplates, CitadelChecks, 1023, CitadelSaved};

// ------------------------------------------------------------- DASH

template <int COrderFix::*Field>
double FixInt(const COrderFix& f)
{
    // The member pointer is a template argument, so FixInt<&F::FinishQty> is a callback with the
    // one signature that fixNumber takes, and a further field needs no further function. The int
    // widens to double here and is cut back to a whole number when LoadValues formats it.
    return f.*Field;
}
template <double COrderFix::*Field>
double FixDecimal(const COrderFix& f)
{
    return f.*Field;
}
template <CStringA COrderFix::*Field>
CString FixTextOf(const COrderFix& f, const CAlgoBrokerDlg&)
{
    // The field's text is passed on unchanged, so it should already read like an entry of the
    // list. One that does not is added to the list by WriteValues. The page argument is there only
    // because fixText callbacks take it.
    return CString(f.*Field);
}
template <CStringA COrderFix::*Field, CString (*Convert)(const CString&)>
CString FixWord(const COrderFix& f, const CAlgoBrokerDlg&)
{
    // The converter is fixed at compile time, so each list in the table names its field and its
    // vocabulary side by side.
    return Convert(CString(f.*Field));
}
// A code of one letter: exactly that letter gives the first word.
template <CStringA COrderFix::*Field, char Code, const wchar_t* Yes, const wchar_t* No>
CString FixLetter(const COrderFix& f, const CAlgoBrokerDlg&)
{
    // The code is compared as a whole text and with case: with Code 'P', "P" gives the first word,
    // while "p", "PX" and an empty text give the second. There is no third outcome, so a missing
    // code also shows the second word.
    const char code[] = {Code, 0};
    return f.*Field == code ? Yes : No;
}
// Named arrays and not literals, because FixLetter takes the words as template arguments and a
// string literal cannot be one.
constexpr wchar_t Bps[] = L"BPS", PriceWord[] = L"Price", Pct[] = L"Pct", Shares[] = L"Shares",
                  Liquidity[] = L"Liquidity";
CString DashAggressionOf(const COrderFix& f, const CAlgoBrokerDlg& page)
{
    // The strategy is needed because the words depend on it: the list of 1174 has "Medium" and
    // "Ultra" for SENSORDARK where the other strategies have "Mid" and "Most Aggressive".
    return AlgoAggressionCodeToString(CString(f.Aggression), page.Strategy());
}
CString DashUrgencyOf(const O& o, const CAlgoBrokerDlg&)
{
    const CString code(o.RiskFactor);
    // A code other than 1, 2 or 3 is returned as it is: "2" gives "Medium", while "7" stays "7"
    // and is added to the list by WriteValues so that it can be shown.
    return code == L"1" ? L"Low" : code == L"2" ? L"Medium" : code == L"3" ? L"High" : code;
}

using F = COrderFix;
// A row takes its order value from one of two places: orderNumber or orderText reads the order
// itself, fixNumber or fixText reads the COrderFix record found for it. Without that record the
// fix rows keep the value they had. 1355 has keepsText, so FillEmptyEdits and BlankZeroEdits pass
// it over, and an empty offset and an offset of 0 stay distinct on the page.
const BrokerPageControl DashControls[] = {
    CantorControls[0], CantorControls[1], CantorControls[3], CantorControls[2],
    {.id = 1278, .kind = K::Number, .label = L"Close Sz %:", .spin = 1279, .intField = &S::CloseSizePct,
     .fixNumber = FixInt<&F::CloseSizePct>},
    {.id = 1280, .kind = K::Number, .label = L"Open Qty:", .spin = 1281, .intField = &S::AuctionOpenQty,
     .fixNumber = FixInt<&F::AuctionOpenQty>},
    {.id = 1264, .kind = K::Number, .label = L"Participation Lvl:", .spin = 1283, .intField = &S::ParticipationLevel,
     .fixNumber = FixInt<&F::ParticipationLevel>},
    {.id = 1003, .kind = K::Quantity, .label = nullptr, .spin = 1103, .intField = &S::FinishQty,
     .fixNumber = FixInt<&F::FinishQty>},
    {.id = 1004, .kind = K::Quantity, .label = nullptr, .spin = 1086, .intField = &S::DarkQty,
     .fixNumber = FixInt<&F::DarkQty>},
    {.id = 1282, .kind = K::Quantity, .label = L"Min Target Qty:", .spin = 1265, .intField = &S::MinTargetQty,
     .fixNumber = FixInt<&F::MinTargetQty>},
    {.id = 1284, .kind = K::Quantity, .label = L"Min Fill Qty:", .spin = 1268, .intField = &S::MinFillQty,
     .fixNumber = FixInt<&F::MinFillQty>},
    {.id = 1285, .kind = K::Quantity, .label = L"Min First Fill Qty:", .spin = 1269, .intField = &S::MinFirstFillQty,
     .fixNumber = FixInt<&F::MinFirstFillQty>},
    {.id = 1083, .kind = K::Decimal, .label = L"Finish Price/Qty:", .spin = 1033, .priceSpin = true, .places = 4,
     .decimalField = &S::FinishPrice, .fixNumber = FixDecimal<&F::FinishPrice>},
    {.id = 1084, .kind = K::Decimal, .label = L"Dark Price/Qty:", .spin = 1085, .priceSpin = true, .places = 4,
     .decimalField = &S::DarkPrice, .fixNumber = FixDecimal<&F::DarkPrice>},
    {.id = 1355, .kind = K::Decimal, .label = L"Discretion Offset:", .spin = 1031, .priceSpin = true, .places = 6,
     .negatives = true, .keepsText = true, .decimalField = &S::DiscretionOffset,
     .orderNumber = [](const O& o) { return o.Discretion; }},
    {.id = 1209, .kind = K::Decimal, .label = L"Target % Vol:", .spin = 1179, .low = 1, .places = 4,
     .decimalField = &S::TargetPctVol, .orderNumber = [](const O& o) { return std::max(0.0, o.TargetPctVolume); }},
    {.id = 1210, .kind = K::Decimal, .label = L"Speed Price/%:", .spin = 1180, .priceSpin = true, .places = 6,
     .decimalField = &S::SpeedPrice, .orderNumber = [](const O& o) { return o.SpeedPrice; }},
    {.id = 1211, .kind = K::Decimal, .label = nullptr, .spin = 1181, .places = 4, .decimalField = &S::SpeedPct,
     .orderNumber = [](const O& o) { return o.SpeedTarget; }},
    {.id = 1212, .kind = K::Decimal, .label = L"Slow Price/%", .spin = 1182, .priceSpin = true, .places = 6,
     .decimalField = &S::SlowPrice, .fixNumber = FixDecimal<&F::SlowPrice>},
    {.id = 1213, .kind = K::Decimal, .label = nullptr, .spin = 1183, .places = 4, .decimalField = &S::SlowPct,
     .fixNumber = FixDecimal<&F::SlowPct>},
    {.id = 1168, .kind = K::List, .label = L"Urgency:", .list = L"Low|Medium|High", .textField = &S::Urgency,
     .orderText = DashUrgencyOf},
    {.id = 1169, .kind = K::List, .label = L"Fee Sensitivity:", .list = L"1|2|3|4|5|6|7|8|9",
     .textField = &S::FeeSensitivity, .fixText = FixTextOf<&F::FeeSensitivity>},
    {.id = 1704, .kind = K::List, .label = L"Must Complete:", .list = L"Y|N", .textField = &S::MustComplete,
     .fixText = FixTextOf<&F::MustComplete>},
    {.id = 1703, .kind = K::List, .label = L"Open/Close Part:", .list = L"Y|N", .textField = &S::OpenPart,
     .orderText = OpenPartOf},
    {.id = 1245, .kind = K::List, .label = nullptr, .list = L"Y|N", .textField = &S::ClosePart, .orderText = ClosePartOf},
    {.id = 2287, .kind = K::List, .label = L"Price/Qty Type:", .list = L"BPS|Price", .textField = &S::PriceQtyType,
     .fixText = FixLetter<&F::PriceQtyType, 'B', Bps, PriceWord>},
    {.id = 1087, .kind = K::List, .label = nullptr, .list = L"Shares|Pct", .textField = &S::PriceQtyUnit,
     .fixText = FixLetter<&F::PriceQtyUnit, 'P', Pct, Shares>},
    {.id = 1173, .kind = K::List, .label = L"Sweep Style:", .list = L"Liquidity|Price", .textField = &S::SweepStyle,
     .fixText = FixLetter<&F::SweepStyle, 'P', PriceWord, Liquidity>},
    {.id = 1184, .kind = K::List, .label = L"Execution Style:", .list = L"All available|Dark only|Passive only",
     .textField = &S::ExecutionStyle, .fixText = FixTextOf<&F::ExecutionStyle>},
    {.id = 1170, .kind = K::List, .label = L"Close Aggression:", .list = L"Low|Medium|High|Auction Only",
     .textField = &S::CloseAggression, .fixText = FixWord<&F::CloseAggression, AlgoUrgencyCodeToString>},
    {.id = 1171, .kind = K::List, .label = L"Close Sz Option:",
     .list = L"% of mean close|% of full day ADV|% of order size", .textField = &S::CloseSizeOption,
     .fixText = FixWord<&F::CloseSizeOption, AlgoBenchmarkCodeToString>},
    {.id = 1172, .kind = K::List, .label = L"Pre-Open Action:",
     .list = L"Cancel back|Queue - primary open|Queue - market open|Trade on arrival", .textField = &S::PreOpenAction,
     .fixText = FixWord<&F::PreOpenAction, AlgoOpeningCodeToString>},
    {.id = 1174, .kind = K::List, .label = L"Aggression:", .list = L"Passive|Mid|Normal|Aggressive|Most Aggressive",
     .altList = L"Passive|Medium|Custom|Aggressive|Ultra", .altListStrategy = L"SENSORDARK",
     .textField = &S::Aggression, .fixText = DashAggressionOf},
    {.id = 1175, .kind = K::List, .label = L"Dark Peg:", .list = L"Mid-point|Full spread", .textField = &S::DarkPeg,
     .fixText = FixWord<&F::DarkPeg, AlgoPriceCodeToString>},
    {.id = 1178, .kind = K::List, .label = L"Ext Order Type:", .list = L"D-Quote|Imbalance order|LOO2LMT",
     .textField = &S::ExtOrderType, .fixText = FixWord<&F::ExtOrderType, AlgoAuctionCodeToString>},
    {.id = 1177, .kind = K::List, .label = L"Primary Exch:", .list = L"AMEX|ARCA|BATS|IEX|NASDAQ|NYSE",
     .textField = &S::PrimaryExch, .fixText = FixWord<&F::PrimaryExch, AlgoVenueCodeToString>},
    {.id = 1176, .kind = K::List, .label = L"Posting Exch:",
     .list = L"AMEX|ARCA|BATS|BATS BYX|Direct Edge|Direct Edge X|IEX|NASDAQ|NASDAQ BX|NASDAQ PSX|NYSE|Chicago SE",
     .textField = &S::PostingExch, .fixText = FixWord<&F::PostingExch, AlgoVenueListCodeToString>},
    {.id = 1023, .kind = K::Text, .label = L"Custom Config:", .textField = &S::CustomText, .orderText = UserOf},
    {.id = 1082, .kind = K::Check, .label = L"Rule 10B-18", .intField = &S::Rule10b18, .fixNumber = FixInt<&F::Rule10b18>},
    {.id = 1088, .kind = K::Check, .label = L"Pre-open", .intField = &S::PreOpenIncluded, .orderNumber = FlagOf<0x80>},
    {.id = 1089, .kind = K::Check, .label = L"Block React", .intField = &S::BlockReact, .fixNumber = FixInt<&F::BlockReact>},
    {.id = 1090, .kind = K::Check, .label = L"Alpha Seek", .intField = &S::AlphaSeek, .fixNumber = FixInt<&F::AlphaSeek>},
    {.id = 1091, .kind = K::Check, .label = L"Hidden flag", .intField = &S::HiddenFlag, .fixNumber = FixInt<&F::HiddenFlag>},
    {.id = 1093, .kind = K::Check, .label = L"Inc all vol", .intField = &S::IncludeAllVol,
     .fixNumber = FixInt<&F::IncludeAllVol>},
};

// The speed and slow pairs, 1210 to 1213, are listed for POV only. DashChecks can still test them
// for each strategy, because CheckPricePair passes a pair whose controls are not enabled.
const BrokerPageTemplate DashTemplates[] = {
    {L"VWAP", 886, {1266, 1267, 1168, 1169, 1276, 1274, 1703, 1245, 1083, 1003, 1084, 1004, 2287, 1087, 1023, 1082}},
    {L"POV", 887, {1266, 1267, 1168, 1169, 1209, 1276, 1274, 1703, 1245, 1083, 1003, 1084, 1004, 2287, 1087, 1184, 1210,
                   1211, 1212, 1213, 1023, 1088, 1082, 1093}},
    {L"SMOKE", 888, {1266, 1267, 1282, 1169, 1172, 1173}},
    {L"SENSOR", 889, {1266, 1267, 1174, 1169, 1172, 1173, 1264, 1355, 1178, 1176, 1177, 1091}},
    {L"CLOSE", 890, {1266, 1267, 1276, 1169, 1170, 1171, 1278, 1023}},
    {L"SENSORDARK", 891, {1266, 1267, 1174, 1169, 1175, 1284, 1285, 1089, 1090}},
    {L"TWAP", 892, {1266, 1267, 1168, 1169, 1276, 1274, 1703, 1245, 1083, 1003, 1084, 1004, 2287, 1087, 1023, 1082, 1088}},
    {L"PHANTOM", 893, {1266, 1267, 1168, 1704, 1169, 1276, 1703, 1280, 1083, 1003, 1023}},
    {L"STRIKE", 894, {1266, 1267, 1172, 1173, 1091}},
};

bool DashChecks(CAlgoBrokerDlg& page, const COrderMsg*)
{
    if (!(page.CheckTimes() && page.CheckVolumes(1274, 1276)))
        return false;
    if (page.IsEnabledControl(1278) && page.Number(1278) > 100)
        return page.Fail(_T("Close Sz Pct must be between 0 and 100."), 1278);
    if (page.IsEnabledControl(1209) && (page.Number(1209) <= 0 || page.Number(1209) > 100))
        return page.Fail(_T("Please enter a valid Target %% Volume."), 1209);
    // The slow pair is looked at only after the speed pair has passed, so when both are incomplete
    // the message is about the speed pair.
    return page.CheckPricePair(1210, 1211, _T("Speed Price must be greater than zero."),
                               _T("Speed Target must be between 1 and 100."))
        && page.CheckPricePair(1212, 1213, _T("Slow Price must be greater than zero."),
                               _T("Slow Target must be between 1 and 100."));
}

const BrokerPageTable Dash{L"DASH", DashControls, DashTemplates, DashChecks, 1023};

// ------------------------------------------------------------- LIME, WEDBUSH

constexpr const wchar_t* LimeTracking[] = {
    L"AP-Revert-Low",     L"AP-Revert-Med",     L"AP-Revert-High",     L"AP-Trend-Low",      L"AP-Trend-Med",
    L"AP-Trend-High",     L"S&P-Revert-Low",    L"S&P-Revert-Med",     L"S&P-Revert-High",   L"S&P-Trend-Low",
    L"S&P-Trend-Med",     L"S&P-Trend-High",    L"Sector-Revert-Low",  L"Sector-Revert-Med", L"Sector-Revert-High",
    L"Sector-Trend-Low",  L"Sector-Trend-Med",  L"Sector-Trend-High",  L"RefPx-Revert-Low",  L"RefPx-Revert-Med",
    L"RefPx-Revert-High", L"RefPx-Trend-Low",   L"RefPx-Trend-Med",    L"RefPx-Trend-High"};

// The entries depend on the strategy: DARKSWEEP gets 0 and 1, JUICE gets 1 to 10 without a 0, the
// others 0 to 10. The literals live as long as the program, which matters because the caller gets
// a bare pointer.
const wchar_t* LimeAggressions(const CString& strategy)
{
    if (strategy == L"DARKSWEEP")
        return L"0|1";
    if (strategy == L"JUICE")
        return L"1|2|3|4|5|6|7|8|9|10";
    return L"0|1|2|3|4|5|6|7|8|9|10";
}
const wchar_t* LimeTrackingList(const CString&)
{
    // The list is joined once, on the first call, and kept in a static so that the pointer
    // returned below stays valid; a plain local would be destroyed on return. A bar goes in front
    // of each entry but the first, so no empty entry arises.
    static const CString list = [] {
        CString all;
        for (const wchar_t* text : LimeTracking)
            all += CString(all.IsEmpty() ? L"" : L"|") + text;
        return all;
    }();
    return list.GetString();
}
// An unknown code leaves the list as it was.
CString LimeCleanupOf(const COrderFix& f, const CAlgoBrokerDlg& page)
{
    const CString code(f.CleanupType);
    return code == L"1" ? L"MKT" : code == L"2" ? L"CONTRA" : code == L"3" ? L"AVGPX" : page.Text(1055);
}
CString LimeTrackingOf(const COrderFix& f, const CAlgoBrokerDlg& page)
{
    // The code is a position counted from 1, so the order of LimeTracking must not change: "7" is
    // element 6 of the array, "S&P-Revert-Low".
    const int position = std::atoi(f.Tracking.GetString());
    // atoi alone would read "7x" as 7, so the text has to consist of digits and nothing else
    // before the position is used.
    const bool digits = !f.Tracking.IsEmpty() && f.Tracking.SpanIncluding("0123456789") == f.Tracking;
    // 24 is the number of entries in LimeTracking and so the last valid position; a longer array
    // needs this bound raised with it. For a code outside 1 to 24 the page keeps its present
    // choice.
    return digits && position >= 1 && position <= 24 ? CString(LimeTracking[position - 1]) : page.Text(1169);
}
// Lime's part lists have no empty entry, so its rows read Moo and Moc alone and pass over the
// flags that OpenPartOf and ClosePartOf test. The answer is "Y" or "N" and never empty.
CString YesWhen(bool on) { return on ? L"Y" : L"N"; }

// 1168 and 1169 use listOf, so their entries are worked out when InitBrokerControls fills the
// lists, those of 1168 from the strategy. 1168 is labelled as an aggression but stored in the
// Urgency field, and its codes are shown unconverted because the entries are numbers themselves.
// 1214, a price bound for Cantor, holds the reference price here.
const BrokerPageControl LimeControls[] = {
    CantorControls[0], CantorControls[1], CantorControls[3], CantorControls[2],
    {.id = 1049, .kind = K::Number, .label = L"Open Qty:", .spin = 1051, .intField = &S::OpenQty,
     .fixNumber = FixInt<&F::OpenQty>},
    {.id = 1050, .kind = K::Number, .label = L"Close Qty:", .spin = 1052, .intField = &S::CloseQty,
     .fixNumber = FixInt<&F::CloseQty>},
    {.id = 1056, .kind = K::Number, .label = L"Cleanup Qty::", .spin = 1057, .intField = &S::CleanupQty,
     .fixNumber = FixInt<&F::CleanupQty>},
    {.id = 1058, .kind = K::Number, .label = L"Post Qty:", .spin = 1059, .intField = &S::PostQty,
     .fixNumber = FixInt<&F::PostQty>},
    {.id = 1062, .kind = K::Number, .label = L"Refill Qty:", .spin = 1063, .intField = &S::RefillQty,
     .fixNumber = FixInt<&F::RefillQty>},
    {.id = 1060, .kind = K::Number, .label = L"Block Limit:", .spin = 1061, .intField = &S::BlockLimit,
     .fixNumber = FixInt<&F::BlockLimit>},
    CantorControls[8],
    {.id = 1214, .kind = K::Decimal, .label = L"Reference Price:", .spin = 1033, .priceSpin = true, .places = 4,
     .decimalField = &S::ReferencePrice, .fixNumber = FixDecimal<&F::ReferencePrice>},
    {.id = 1168, .kind = K::List, .label = L"Aggression:", .listOf = LimeAggressions, .textField = &S::Urgency,
     .orderText = RiskCodeOf},
    {.id = 1703, .kind = K::List, .label = L"Open Part:", .list = L"Y|N", .textField = &S::OpenPart,
     .orderText = [](const O& o, const CAlgoBrokerDlg&) { return YesWhen(o.Moo); }},
    {.id = 1245, .kind = K::List, .label = L"Close Part:", .list = L"Y|N", .textField = &S::ClosePart,
     .orderText = [](const O& o, const CAlgoBrokerDlg&) { return YesWhen(o.Moc); }},
    {.id = 1055, .kind = K::List, .label = L"Cleanup Type:", .list = L"MKT|CONTRA|AVGPX", .textField = &S::CleanupType,
     .fixText = LimeCleanupOf},
    {.id = 1169, .kind = K::List, .label = L"Tracking:", .listOf = LimeTrackingList, .textField = &S::Tracking,
     .fixText = LimeTrackingOf},
};

const BrokerPageTemplate LimeTemplates[] = {
    {L"VWAP|TWAP", 627, {1266, 1267, 1276, 1213, 1703, 1049, 1245, 1050, 1055, 1056}},
    {L"CLOSE", 628, {1266, 1267, 1276, 1213, 1168, 1245, 1050, 1055, 1056}},
    {L"DARKSWEEP", 629, {1266, 1267, 1168}},
    {L"IS", 715, {1266, 1267, 1276, 1213, 1168, 1703, 1049, 1169, 1214, 1055, 1056}},
    {L"JUICE", 716, {1266, 1267, 1168, 1055, 1056}},
    {L"POV", 717, {1266, 1267, 1276, 1213, 1168, 1060, 1055, 1056}},
    {L"SCALEPOV", 718, {1266, 1267, 1276, 1274, 1213, 1060, 1169, 1214, 1055, 1056}},
    {L"SORT", 719, {1266, 1267, 1062, 1058}},
    {L"FLOAT", 855, {1266, 1267, 1276, 1058, 1055, 1056}},
};

// Both checks pass over controls that are not enabled, so one function serves pages with and
// without the volume edits.
bool LimeChecks(CAlgoBrokerDlg& page, const COrderMsg*) { return page.CheckTimes() && page.CheckVolumes(1274, 1276); }

// A part's quantity counts only while the part is "Y".
void LimeRules(CAlgoBrokerDlg& page)
{
    // The part is read from its window and not from the stored values, because Validate runs these
    // rules before ReadControls and the stored text may lag behind. A list that is not on the page
    // leaves the text empty, which switches the quantity off just as "N" does.
    for (auto [part, qty] : {std::pair{1703, 1049}, std::pair{1245, 1050}}) {
        CString text;
        if (CWnd* list = page.GetDlgItem(part))
            list->GetWindowText(text);
        page.EnableOwn(qty, text == L"Y");
    }
}

// One table serves two destinations, since ListHas splits the name at the bar. The 0 means that no
// control is locked while an order is being changed, and the null that the saved record needs no
// adjusting.
const BrokerPageTable Lime{L"LIME|WEDBUSH", LimeControls, LimeTemplates, LimeChecks, 0, nullptr, LimeRules};

// ------------------------------------------------------------- ITG

// A code of a list shown as its word; an unknown one leaves the list as it
// was. `pairs` "code=word|code=word".
CString CodeWord(const CString& code, const wchar_t* pairs, const CString& kept)
{
    CString all = pairs;
    int start = 0;
    for (CString pair = all.Tokenize(L"|", start); start >= 0; pair = all.Tokenize(L"|", start)) {
        // The first "=" splits the pair, and the code is all that stands before it, sign included:
        // "-10=Country" gives "-10" and "Country". Comparing the whole code keeps "1" from
        // matching "10=T + 9".
        const int eq = pair.Find(L'=');
        // A position above 0 rules out a pair without "=" and one with nothing before it, so an
        // empty code from the order matches nothing and ends in `kept`.
        if (eq > 0 && pair.Left(eq) == code)
            return pair.Mid(eq + 1);
    }
    return kept;
}
// `Control` must be the id of the row that uses the callback, as that control's value is the
// fallback. The rows built on this all have an orderFirst, which LoadValues stores before the
// call, so a code without a word ends up as that default, for instance "Disabled".
template <CStringA COrderFix::*Field, int Control, const wchar_t* Pairs>
CString FixCode(const COrderFix& f, const CAlgoBrokerDlg& page)
{
    return CodeWord(CString(f.*Field), Pairs, page.Text(Control));
}
// The defaults "$", "Arrival", "%" and "Disabled" have no code in these lists. They show through
// orderFirst when the order carries none of the listed codes.
constexpr wchar_t WouldUnitCodes[] = L"1=BPS|3=SD", IalIndexCodes[] = L"-10=Country|-11=Sector",
                  IalStartCodes[] = L"-2=Open|-3=Previous Close", IalUnitCodes[] = L"2=SD",
                  MustFinishCodes[] = L"1=Today|2=T + 1|3=T + 2|4=T + 3|5=T + 4|6=T + 5|7=T + 6|8=T + 7|9=T + 8|"
                                      L"10=T + 9|11=T + 10",
                  ResidualsCodes[] = L"1=Min total risk|5=Min cash risk|6=Min beta risk",
                  CashCodes[] = L"1=Ratio Neutral|2=Cash Neutral";

CString ItgUrgencyOf(const O& o, const CAlgoBrokerDlg&)
{
    const CString code(o.RiskFactor);
    // The code is passed as its own fallback, so one without a word is shown as it came: "8" gives
    // "High", "4" stays "4".
    return CodeWord(code, L"0=Zero|2=Low|5=Medium|8=High|15=Extreme", code);
}
CString ItgPegOf(const O& o, const CAlgoBrokerDlg& page)
{
    return o.CrossLmtPrice == 'P' ? CString(L"Peg Market") : o.CrossLmtPrice == 'M' ? CString(L"Peg Mid") : page.Text(1459);
}
CString ItgPositOf(const O& o, const CAlgoBrokerDlg&)
{
    // The bits are tested in this order and the first one set decides, so 0x40000 wins over
    // 0x80000 and 0x100000. "On" is an entry of the SLIMIT list only; the list for the other
    // strategies has "In Line" and "All Residuals" instead.
    return (o.OrderFlags2 & 0x40000) != 0    ? L"In Line"
           : (o.OrderFlags2 & 0x80000) != 0  ? L"All Residuals"
           : (o.OrderFlags2 & 0x100000) != 0 ? L"On"
                                             : L"Off";
}
// -1 "Optimal", 0 `zero` (none: "%d"), other values as "%d".
CString PartOf(int value, const wchar_t* zero)
{
    if (value == -1)
        return L"Optimal";
    // The MOO and MOC combos pass "No" for this, as their lists offer it. The auction volume combo
    // passes null, because "No" is not among its entries, and a 0 is then printed as "0".
    if (value == 0 && zero != nullptr)
        return zero;
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

// 1703 and 1729 both store into OpenPart, which works because no template lists the two together;
// on a shared page the later row would overwrite the earlier one in StoreInto. 1746 and 1730 both
// read SizeMax and are kept apart in the same way. 1730 is saved as a number and not as a text, so
// its zeroText is what brings a saved 0 back as "Optimal".
const BrokerPageControl ItgControls[] = {
    CantorControls[0], CantorControls[1],
    {.id = 1209, .kind = K::Decimal, .label = L"Volume Cap %:", .spin = 1277, .priceSpin = true, .places = 1,
     .step = 0.1, .decimalField = &S::TargetPctVol,
     .orderNumber = [](const O& o) { return std::max(0.0, o.TargetPctVolume); }},
    {.id = 1213, .kind = K::Decimal, .label = L"I Would Value:", .spin = 1032, .priceSpin = true, .places = 6,
     .decimalField = &S::WouldPrice, .orderNumber = [](const O& o) { return o.GetDonePrice; }},
    {.id = 1210, .kind = K::Decimal, .label = L"I Would %:", .spin = 1178, .priceSpin = true, .step = 1,
     .decimalField = &S::WouldPct, .fixNumber = FixDecimal<&F::ItgWouldPct>},
    {.id = 1211, .kind = K::Decimal, .label = L"IAL Offset:", .spin = 1179, .priceSpin = true, .places = 2,
     .negatives = true, .step = 0.01, .decimalField = &S::IalOffset, .fixNumber = FixDecimal<&F::IalOffset>},
    {.id = 1214, .kind = K::Decimal, .label = L"Max Buy Imb %:", .spin = 1184, .priceSpin = true, .places = 2,
     .step = 0.01, .decimalField = &S::MaxBuyImbPct, .fixNumber = FixDecimal<&F::MaxBuyImbPct>},
    {.id = 1212, .kind = K::Decimal, .label = L"Max Sell Imb %:", .spin = 1183, .priceSpin = true, .places = 2,
     .step = 0.01, .decimalField = &S::MaxSellImbPct, .fixNumber = FixDecimal<&F::MaxSellImbPct>},
    {.id = 1002, .kind = K::Number, .label = L"Min Qty All:", .spin = 1180, .intField = &S::MinQty,
     .orderNumber = [](const O& o) { return double(o.MinQty); }},
    {.id = 1004, .kind = K::Number, .label = L"Min Qty First:", .spin = 1182, .intField = &S::MinQtyFirst,
     .fixNumber = FixInt<&F::MinQtyFirst>},
    {.id = 1003, .kind = K::Number, .label = L"Finish-Up Qty:", .spin = 1103, .intField = &S::FinishUpQty,
     .orderNumber = [](const O& o) { return double(std::max(0, o.OrderCompletion)); }},
    {.id = 1168, .kind = K::List, .label = L"Urgency:", .list = L"Zero|Low|Medium|High|Extreme",
     .textField = &S::Urgency, .orderText = ItgUrgencyOf},
    {.id = 1459, .kind = K::List, .label = L"Peg To:", .list = L"Peg Market|Peg Mid", .textField = &S::PegTo,
     .orderText = ItgPegOf},
    {.id = 1462, .kind = K::List, .label = L"Posit Mktplace:", .list = L"Off|In Line|All Residuals",
     .altList = L"Off|On", .altListStrategy = L"SLIMIT", .textField = &S::PositMarketplace, .orderText = ItgPositOf},
    {.id = 1703, .kind = K::List, .label = L"MOO Part:", .list = L"No|Optimal", .textField = &S::OpenPart,
     .orderText = [](const O& o, const CAlgoBrokerDlg&) { return CString(o.SizeLow == -1 ? L"Optimal" : L"No"); }},
    {.id = 1729, .kind = K::QtyCombo, .label = L"MOO Part:", .low = 1, .list = L"No|Optimal", .arrowKeys = true,
     .textField = &S::OpenPart,
     .orderText = [](const O& o, const CAlgoBrokerDlg&) { return PartOf(o.SizeLow, L"No"); }},
    {.id = 1746, .kind = K::QtyCombo, .label = L"MOC Part:", .low = 1, .list = L"No|Optimal", .arrowKeys = true,
     .textField = &S::ClosePart,
     .orderText = [](const O& o, const CAlgoBrokerDlg&) { return PartOf(o.SizeMax, L"No"); }},
    {.id = 1730, .kind = K::QtyCombo, .label = L"Auction Vol %:", .low = 1, .list = L"Optimal", .zeroText = L"Optimal",
     .arrowKeys = true, .decimalField = &S::AuctionPct,
     .orderText = [](const O& o, const CAlgoBrokerDlg&) { return PartOf(o.SizeMax, nullptr); }},
    {.id = 1704, .kind = K::List, .label = nullptr, .list = L"$|BPS|SD", .orderFirst = L"$",
     .textField = &S::WouldValueUnit, .fixText = FixCode<&F::WouldValueUnit, 1704, WouldUnitCodes>},
    {.id = 1705, .kind = K::List, .label = L"IAL Index:", .list = L"Disabled|Country|Sector", .orderFirst = L"Disabled",
     .textField = &S::IalIndex, .fixText = FixCode<&F::IalIndex, 1705, IalIndexCodes>},
    {.id = 1706, .kind = K::List, .label = L"IAL Start:", .list = L"Arrival|Open|Previous Close", .orderFirst = L"Arrival",
     .textField = &S::IalStart, .fixText = FixCode<&F::IalStart, 1706, IalStartCodes>},
    {.id = 1707, .kind = K::List, .label = nullptr, .list = L"%|SD", .orderFirst = L"%", .textField = &S::IalOffsetUnit,
     .fixText = FixCode<&F::IalOffsetUnit, 1707, IalUnitCodes>},
    {.id = 1169, .kind = K::List, .label = L"Must Finish:",
     .list = L"Disabled|Today|T + 1|T + 2|T + 3|T + 4|T + 5|T + 6|T + 7|T + 8|T + 9|T + 10", .orderFirst = L"Disabled",
     .textField = &S::MustFinishBy, .fixText = FixCode<&F::MustFinishBy, 1169, MustFinishCodes>},
    {.id = 1170, .kind = K::List, .label = L"Residuals Risk:",
     .list = L"Disabled|Min total risk|Min cash risk|Min beta risk", .orderFirst = L"Disabled",
     .textField = &S::ResidualsRisk, .fixText = FixCode<&F::ResidualsRisk, 1170, ResidualsCodes>},
    {.id = 1171, .kind = K::List, .label = L"Cash Constraints:", .list = L"Disabled|Ratio Neutral|Cash Neutral",
     .orderFirst = L"Disabled", .textField = &S::CashConstraints, .fixText = FixCode<&F::CashConstraints, 1171, CashCodes>},
    {.id = 1041, .kind = K::Check, .label = L"Auction Only", .intField = &S::AuctionOnly, .orderNumber = FlagOf<0x200000>},
    {.id = 1042, .kind = K::Check, .label = L"Must Finish", .intField = &S::MustFinish,
     .orderNumber = [](const O& o) { return o.Duration == 1 ? 1.0 : 0.0; }},
};

// OPEN lists no start time and CLOSE no end time, so CheckTimes, which wants both controls
// enabled, has nothing to compare on those pages. The other rows list both times.
const BrokerPageTemplate ItgTemplates[] = {
    {L"OPEN", 623, {1267, 1730, 1705, 1706, 1211, 1707, 1041}},
    {L"DYNAMIC IS", 626, {1266, 1267, 1168, 1209, 1169, 1170, 1171, 1212, 1214}},
    {L"RAIDER", 682, {1266, 1267, 1168, 1209, 1703, 1705, 1706, 1211, 1707}},
    {L"POSIT MKTPLACE", 688, {1266, 1267, 1459, 1002, 1004, 1003, 1705, 1706, 1211, 1707}},
    {L"VWAP|TWAP", 699, {1266, 1267, 1209, 1462, 1729, 1746, 1213, 1704, 1210, 1705, 1706, 1211, 1707}},
    {L"VOL PARTICIPATION", 700, {1266, 1267, 1209, 1462, 1703, 1213, 1704, 1210, 1705, 1706, 1211, 1707}},
    {L"SLIMIT", 701, {1266, 1267, 1168, 1213, 1209, 1462, 1705, 1706, 1211, 1707}},
    {L"CUSTOM", 702, {1266, 1267}},
    {L"ACTIVE", 712, {1266, 1267, 1168, 1209, 1703, 1213, 1704, 1210, 1705, 1706, 1211, 1707, 1042}},
    {L"CLOSE", 713, {1266, 1209, 1730, 1705, 1706, 1211, 1707, 1041}},
    {L"ALLOCATOR", 714, {1266, 1267, 1002}},
};

// A participation combo: "No", "Optimal" and an empty text pass, else its
// leading integer within 0 to 100.
bool CheckPart(CAlgoBrokerDlg& page, int id, const CString& text)
{
    const CString value = page.Text(id);
    // A control that is not enabled passes whatever it holds, so text left in it cannot hold up
    // the page.
    if (!page.IsEnabledControl(id) || value == L"No" || value == L"Optimal")
        return true;
    const int n = ParsePageInteger(value);
    return n >= 0 && n <= 100 ? true : page.Fail(text, id);
}

// A null order means that the page is checked on its own. The comparisons with the order's side,
// limit price and quantity are then skipped, while the fixed ranges still apply.
bool ItgChecks(CAlgoBrokerDlg& page, const COrderMsg* order)
{
    if (!(page.CheckTimes() && CheckPart(page, 1729, _T("MOO Participation must be between 0 and 100."))
          && CheckPart(page, 1746, _T("MOC Participation must be between 0 and 100."))))
        return false;
    // CheckPart is not used here because it would also let "No" through, a word this combo does
    // not offer.
    if (page.IsEnabledControl(1730) && page.Text(1730) != L"Optimal") {
        const int n = ParsePageInteger(page.Text(1730));
        if (n < 0 || n > 100)
            return page.Fail(_T("Auction Vol % must be between 0 and 100."), 1730);
    }
    // ItgRules switches 1213 off for an order without a limit price, so the comparison is made
    // only when there is a limit to compare with.
    if (page.Strategy() == L"SLIMIT" && page.IsEnabledControl(1213) && order != nullptr) {
        const double secondary = page.Number(1213);
        // These three side codes count as buying; an order with another side takes the sell rule
        // below.
        const bool buy = order->Side == 'B' || order->Side == 'C' || order->Side == 'M';
        // The secondary limit has to lie strictly inside the limit: a buy limited at 10.00 accepts
        // 9.99 and refuses 10.00, and a sell at 10.00 accepts 10.01. The margin of 1e-10 makes
        // prices that differ only by floating-point rounding count as equal, and equal prices are
        // refused.
        if (buy && secondary >= order->LmtPrice - 1e-10)
            return page.Fail(_T("Secondary Limit must be less than Limit Price for BUY orders."), 1213);
        if (!buy && secondary <= order->LmtPrice + 1e-10)
            return page.Fail(_T("Secondary Limit must be greater than Limit Price for SELL orders."), 1213);
    }
    // VOL PARTICIPATION needs a cap of at least 1, the others may leave it at 0. The same variable
    // goes into the message and into the check, so the two cannot drift apart.
    const int bound = page.Strategy() == L"VOL PARTICIPATION" ? 1 : 0;
    CString volume;
    volume.Format(_T("Target %% Volume must be between %d and 100."), bound);
    if (!page.CheckRange(1209, bound, 100, volume))
        return false;
    // Each quantity is held against the order's size by itself and not as a sum: with an order of
    // 500, both may be 500.
    for (auto [id, text] : {std::pair{1002, _T("Invalid Minimum Qty All.")}, std::pair{1004, _T("Invalid Minimum Qty First.")}})
        if (page.IsEnabledControl(id) && (page.Number(id) < 0 || (order != nullptr && page.Number(id) > order->Qty)))
            return page.Fail(text, id);
    // The one range here that reaches below zero, in line with 1211 being the only ITG row with
    // `negatives` set.
    if (!page.CheckRange(1211, -30, 30, _T("IAL Offset must be between -30 and 30")))
        return false;
    // The values are tested as fractions and not as whole percentages: 0.25 and 0.99 pass, 1 and
    // 25 fail. The message is picked with the id, so each box reports under its own name.
    for (auto [id, text] : {std::pair{1214, _T("Buy Imb % must be between 0 and 0.99")},
                            std::pair{1212, _T("Sell Imb % must be between 0 and 0.99")}})
        if (page.IsEnabledControl(id) && (page.Number(id) < 0 || page.Number(id) >= 1))
            return page.Fail(text, id);
    return page.CheckRange(1210, 0, 100, _T("I Would % must be between 0 and 100."));
}

// SLIMIT's secondary limit counts only for a priced order; DYNAMIC IS's
// residuals risk only with an urgency.
void ItgRules(CAlgoBrokerDlg& page)
{
    // The form's price text is searched for the text of resource 2879, and finding it switches the
    // secondary limit off. The rule sees the form as it is at this moment, so it has to run again
    // after the price has changed; Validate does so before its checks.
    if (page.Strategy() == L"SLIMIT")
        page.EnableOwn(1213, page.FormPriceText().Find(LoadResString(2879)) < 0);
    if (page.Strategy() == L"DYNAMIC IS") {
        CString urgency;
        if (CWnd* list = page.GetDlgItem(1168))
            list->GetWindowText(urgency);
        // This line only greys the list; ItgChoice is what resets its text. Both are needed, since
        // a greyed list would otherwise go on showing the risk chosen earlier.
        page.EnableOwn(1170, urgency != L"Zero");
    }
}

// DYNAMIC IS: a zero urgency takes no residuals risk.
void ItgChoice(CAlgoBrokerDlg& page, int id)
{
    // OnCommand calls this for a selection change in whichever list it happens, so the id and the
    // strategy are sorted out here.
    if (id != 1168 || page.Strategy() != L"DYNAMIC IS")
        return;
    CString urgency;
    if (CWnd* list = page.GetDlgItem(1168))
        list->GetWindowText(urgency);
    // The earlier residuals risk is not remembered: moving the urgency away from "Zero" enables
    // the list again but leaves it at "Disabled".
    if (urgency == L"Zero")
        page.SelectText(1170, L"Disabled");
}

// The IAL index, 1705, is the control locked while an order is being changed. The null stands in
// the place of adjustSaved, so StoreInto leaves the record just as the rows filled it.
const BrokerPageTable Itg{L"ITG", ItgControls, ItgTemplates, ItgChecks, 1705, nullptr, ItgRules, ItgChoice};

// ------------------------------------------------------------- registry

const BrokerPageTable* const Tables[] = {&Cantor, &Clearpool, &Citadel, &Dash, &Lime, &Itg};

} // namespace

// The span looks at a static array, so it and the table pointers in it stay valid as long as the
// program runs.
std::span<const BrokerPageTable* const> BrokerPageTables() { return Tables; }

// Null means that no table names the destination, so the result has to be tested before use.
// "BAML" gives null too, as its pages come from CAlgoStratDlg itself.
const BrokerPageTable* BrokerPageOf(const CString& destination)
{
    for (const BrokerPageTable* table : Tables)
        if (ListHas(table->name, destination))
            return table;
    return nullptr;
}

// The result 0 means there is no page, either because the destination has no table or because the
// table has no row for the strategy. Example: "WEDBUSH" with "TWAP" finds the Lime table, whose
// row "VWAP|TWAP" gives 627.
UINT BrokerTemplateOf(const CString& destination, const CString& strategy)
{
    if (const BrokerPageTable* table = BrokerPageOf(destination))
        for (const BrokerPageTemplate& t : table->templates)
            if (ListHas(t.strategies, strategy))
                return t.id;
    return 0;
}

// Returns the page object and, through templateId, the dialog template that belongs to it.
// templateId is written on each path, so a null page goes with a 0. The caller owns the page.
std::unique_ptr<CAlgoStratDlg> MakeStrategyPage(CAlgoView* form, const CString& destination,
                                                const CString& strategy, const COrderUpdateItem* order,
                                                UINT& templateId)
{
    // BAML pages are plain CAlgoStratDlg objects with templates of their own, so they are settled
    // before the broker tables are searched, which would find nothing for them.
    if (destination == L"BAML") {
        templateId = CAlgoStratDlg::TemplateOf(strategy);
        return templateId != 0 ? std::make_unique<CAlgoStratDlg>(form, destination, strategy, order) : nullptr;
    }
    templateId = BrokerTemplateOf(destination, strategy);
    if (templateId == 0)
        return nullptr;
    // This cannot be null: the template id was found through the same lookup, and no row has the
    // id 0.
    const BrokerPageTable* table = BrokerPageOf(destination);
    // Tables are told apart by address. Each page class passes a fixed table to CAlgoBrokerDlg, so
    // the class chosen here must belong to the table that gave templateId; otherwise the page's
    // rows would not fit the controls of its dialog.
    if (table == &Clearpool)
        return std::make_unique<CAlgoCpDlg>(form, destination, strategy, order);
    if (table == &Citadel)
        return std::make_unique<CAlgoCtdlDlg>(form, destination, strategy, order);
    if (table == &Dash)
        return std::make_unique<CAlgoDashDlg>(form, destination, strategy, order);
    if (table == &Lime)
        return std::make_unique<CAlgoLimeDlg>(form, destination, strategy, order);
    if (table == &Itg)
        return std::make_unique<CAlgoItgDlg>(form, destination, strategy, order);
    // Cantor is what remains after the tests above. A table added to the registry needs a test of
    // its own here, or its strategies would open as Cantor pages.
    return std::make_unique<CAlgoCantorDlg>(form, destination, strategy, order);
}

// The page classes differ only in the table they pass on, so the macro writes just their
// constructors and leaves the behaviour to CAlgoBrokerDlg and the callbacks in the table.
#define QEL_BROKER_PAGE(Class, table)                                                                             \
    Class::Class(CAlgoView* form, const CString& destination, const CString& strategy,                         \
                 const COrderUpdateItem* order)                                                                \
        : CAlgoBrokerDlg(table, form, destination, strategy, order)                                            \
    {                                                                                                          \
    }
QEL_BROKER_PAGE(CAlgoCantorDlg, Cantor)
QEL_BROKER_PAGE(CAlgoCpDlg, Clearpool)
QEL_BROKER_PAGE(CAlgoCtdlDlg, Citadel)
QEL_BROKER_PAGE(CAlgoDashDlg, Dash)
QEL_BROKER_PAGE(CAlgoLimeDlg, Lime)
QEL_BROKER_PAGE(CAlgoItgDlg, Itg)
#undef QEL_BROKER_PAGE

// ------------------------------------------------------------- the page

CAlgoBrokerDlg::CAlgoBrokerDlg(const BrokerPageTable& table, CAlgoView* form, const CString& destination,
                               const CString& strategy, const COrderUpdateItem* order)
    : CAlgoStratDlg(form, destination, strategy, order), m_table(table)
{
    // Each control of the table gets an entry at once, even one that this strategy's template does
    // not have. A row without an initial text starts empty; 1266 starts as "93000", which stands
    // for 9:30:00.
    for (const BrokerPageControl& c : table.controls)
        m_values[c.id] = c.initial;
}

// Returns the first row with the id, or null when the table has none. An id must not appear twice
// in a table, since m_values is keyed by it as well and the two rows would share one value.
const BrokerPageControl* CAlgoBrokerDlg::ControlOf(int id) const
{
    for (const BrokerPageControl& c : m_table.controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

CAlgoBrokerDlg::~CAlgoBrokerDlg()
{
    // The window has to go while the members still exist. m_boxes holds the objects subclassed
    // onto its controls, and members are destroyed after this body, so without this call those
    // objects would go first, with their windows still open.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CAlgoBrokerDlg::OnInitDialog()
{
    // The call names CDialog and so passes over CAlgoStratDlg; the setup of a broker page is what
    // follows here.
    CDialog::OnInitDialog();
    // This has to come before the load, because it empties and refills the lists and would wipe
    // out a selection made earlier.
    InitBrokerControls();
    Reload(true);
    // The order is needed for the first load only. With the pointer cleared, LoadValues turns to
    // the saved record from now on, and the page does not hold on to an order that may be gone
    // later.
    m_order = nullptr;
    // The lock comes after the load, because LoadValues skips controls that are not enabled:
    // locked first, the control would not get the order's value.
    if (ChangingOrder() && m_table.lockedWhileChanging != 0)
        if (CWnd* control = GetDlgItem(m_table.lockedWhileChanging))
            control->EnableWindow(FALSE);
    return TRUE;
}

void CAlgoBrokerDlg::InitBrokerControls()
{
    // This is the step for decimal edits whose row gives none of its own. When there is no global
    // object, or its price increment is 0 or less, 0.01 is used, so the step is never zero or
    // negative.
    const CGlobal* global = Global();
    const double priceStep = global != nullptr && global->Settings.PriceInc > 0 ? global->Settings.PriceInc : 0.01;
    m_boxes.clear();
    // The table covers all of a broker's strategies, while a dialog template has only some of the
    // controls. Each step below therefore asks GetDlgItem first, and a row without a control on
    // this page is passed over.
    for (const BrokerPageControl& c : m_table.controls) {
        // The number boxes as the program's fields: a decimal edit with its
        // places and sign, a quantity edit, a digits-only number edit.
        if (GetDlgItem(c.id) != nullptr
            && (c.kind == K::Decimal || c.kind == K::Quantity || c.kind == K::Number)) {
            std::unique_ptr<CEdit> box;
            if (c.kind == K::Decimal) {
                auto edit = std::make_unique<CDoubleEdit>();
                edit->SetPrecision(c.places);
                edit->SetNegative(c.negatives);
                edit->SetIncAmt(c.step > 0 ? c.step : priceStep);
                box = std::move(edit);
            } else if (c.kind == K::Quantity) {
                box = std::make_unique<CSkinQtyEdit>();
            } else {
                box = std::make_unique<CQelEdit>();
            }
            // The object is kept in m_boxes, because a subclassed window needs its C++ object for
            // as long as it exists. If subclassing fails, the object is dropped and the template's
            // plain control stays in use.
            if (box->SubclassDlgItem(static_cast<UINT>(c.id), this)) {
                // ModifyStyle works on a window handle, which the object has only once it is
                // subclassed, so the digits-only style cannot be set any earlier.
                if (c.kind == K::Number)
                    box->ModifyStyle(0, ES_NUMBER);
                m_boxes.push_back(std::move(box));
            }
        }
        // A quantity combo: digits (and the size shortcuts) in its edit; one
        // whose arrow keys step it steps by 1 within the control's range,
        // the others ("Display Qty") by 0.
        if (c.kind == K::QtyCombo && GetDlgItem(c.id) != nullptr) {
            auto combo = std::make_unique<CQtyCombo>();
            combo->m_edit.SetMinAmt(c.arrowKeys ? c.low : 0);
            combo->m_edit.SetMaxAmt(c.arrowKeys ? c.high : INT_MAX);
            combo->m_edit.SetIncAmt(c.arrowKeys ? 1 : 0);
            combo->m_edit.SetArrows(true);
            if (combo->SubclassDlgItem(static_cast<UINT>(c.id), this))
                m_boxes.push_back(std::move(combo));
        }
        // The lists, time pickers and free-text edits as the program's own
        // controls.
        if (GetDlgItem(c.id) != nullptr && (c.kind == K::List || c.kind == K::Time || c.kind == K::Text)) {
            std::unique_ptr<CWnd> control;
            if (c.kind == K::List)
                control = std::make_unique<CQelCombo>();
            else if (c.kind == K::Time)
                control = std::make_unique<CQelDateTimeCtrl>();
            else
                control = std::make_unique<CQelEdit>();
            if (control->SubclassDlgItem(static_cast<UINT>(c.id), this))
                m_boxes.push_back(std::move(control));
        }
        if (c.spin != 0 && GetDlgItem(c.spin) != nullptr) {
            auto spin = std::make_unique<CQelSpinButtonCtrl>();
            // A bare pointer taken before the move. It stays valid afterwards, since moving the
            // unique_ptr into m_boxes does not move the spin itself. If subclassing fails, the
            // plain control takes its place, so the range is set either way.
            CWnd* target = spin.get();
            if (spin->SubclassDlgItem(static_cast<UINT>(c.spin), this))
                m_boxes.push_back(std::move(spin));
            else
                target = GetDlgItem(c.spin);
            // The range goes first, because the control keeps its position within it. Starting in
            // the middle, at 16383 of 32767, leaves room to click in both directions. The position
            // itself carries no value: the number is in the edit, and OnNotify steps that.
            target->SendMessage(UDM_SETRANGE32, 0, 32767);
            target->SendMessage(UDM_SETPOS32, 0, 16383);
        }
        // The cast is made for each row, whatever its kind, but the pointer is used as a combo box
        // only in the List and QtyCombo branches below.
        auto* combo = static_cast<CComboBox*>(GetDlgItem(c.id));
        if (combo == nullptr)
            continue;
        if (c.kind == K::List) {
            combo->ResetContent();
            // listOf goes before altList and altList before list, and altList counts only for its
            // own strategy. On ITG's SLIMIT page 1462 thus offers "Off" and "On", on the others
            // "Off", "In Line" and "All Residuals".
            CString items = c.listOf != nullptr                                             ? c.listOf(m_strategy)
                            : c.altList != nullptr && m_strategy == c.altListStrategy ? c.altList
                                                                                      : c.list;
            // Split by hand: an empty entry is one of the texts.
            for (int start = 0;;) {
                // For "Y|N|" this adds "Y", "N" and an empty entry: after the second bar start is
                // 4, Find gives -1 and Mid(4) is empty. Tokenize would drop that last entry, and
                // "left to the broker" could not be chosen.
                const int bar = items.Find(L'|', start);
                combo->AddString(bar < 0 ? items.Mid(start) : items.Mid(start, bar - start));
                if (bar < 0)
                    break;
                start = bar + 1;
            }
        } else if (c.kind == K::QtyCombo) {
            combo->ResetContent();
            // Without a list of its own, a quantity combo offers the single entry "Order Qty". No
            // empty entry is wanted here, so Tokenize is enough.
            CString items = c.list != nullptr ? c.list : OrderQty;
            int start = 0;
            for (CString item = items.Tokenize(L"|", start); start >= 0; item = items.Tokenize(L"|", start))
                combo->AddString(item);
        }
    }
}

// Reads a control's text as a number according to its kind. Times come out as hhmmss, so 93000 and
// 160000 can be compared directly, and check boxes as 1 or 0. Lists and free texts have no number
// and give 0, as does an id that is not in the table, so a 0 alone does not prove that something
// was entered.
double CAlgoBrokerDlg::Number(int id) const
{
    const BrokerPageControl* c = ControlOf(id);
    const CString text = Text(id);
    if (c == nullptr)
        return 0;
    switch (c->kind) {
    // wcstod reads as far as the text makes a number and gives 0 when there is none, so an empty
    // decimal counts as 0.
    case K::Decimal: return std::wcstod(text.GetString(), nullptr);
    case K::QtyCombo: return text == OrderQty ? -1 : ParsePageInteger(text);
    case K::List:
    case K::Text: return 0;
    default: return ParsePageInteger(text);
    }
}

// Fills the values from one source, never both: the order being changed, or else the record saved
// for this destination and strategy. When neither is there, the values stay as they were and are
// simply written out again. Controls that are not enabled are skipped and keep their value too.
void CAlgoBrokerDlg::LoadValues(bool fromOrder)
{
    CGlobal* global = Global();
    const bool orderLoad = fromOrder && m_order != nullptr;
    // The record is looked up by the order's RecordId and may be missing. Rows that depend on it
    // then keep their value, or their orderFirst if they have one.
    const COrderFix* fix = orderLoad && global != nullptr ? global->Cache.FindOrderFix(m_order->RecordId) : nullptr;
    const CAlgoStrat* record = !orderLoad && global != nullptr ? global->Cache.GetAlgoStrategy(m_destination, m_strategy)
                                                              : nullptr;
    for (const BrokerPageControl& c : m_table.controls) {
        if (!IsEnabledControl(c.id))
            continue;
        CString& value = m_values[c.id];
        // Decimals are formatted to the row's number of places; the other kinds are cut to whole
        // numbers, so 12.9 becomes "12". That also suits flags, which come out as "1" or "0".
        auto number = [&c](double n) {
            CString text;
            if (c.kind == K::Decimal)
                text = FormatPageDecimal(n, c.places);
            else
                text.Format(_T("%d"), static_cast<int>(n));
            return text;
        };
        if (orderLoad) {
            // The default has to be in place before the readers below run, because FixCode falls
            // back on the value it finds here. Set afterwards, it would overwrite the order's own
            // choice.
            if (c.orderFirst != nullptr)
                value = c.orderFirst;
            // The first reader a row has decides, with the order's own fields ahead of the fix
            // record. Filling in more than one of the four would leave the later ones without
            // effect.
            if (c.orderNumber != nullptr)
                value = number(c.orderNumber(*m_order));
            else if (c.orderText != nullptr)
                value = c.orderText(*m_order, *this);
            else if (fix != nullptr && c.fixNumber != nullptr)
                value = number(c.fixNumber(*fix));
            else if (fix != nullptr && c.fixText != nullptr)
                value = c.fixText(*fix, *this);
        } else if (record != nullptr) {
            // Saved times go through PickerTime before they are formatted. This case has to stand
            // ahead of the general one for int fields, which would otherwise take the time rows
            // and skip that step.
            if (c.kind == K::Time && c.intField != nullptr)
                value = number(CAlgoStrat::PickerTime(record->*c.intField));
            else if (c.intField != nullptr)
                value = c.kind == K::QtyCombo && record->*c.intField < 0 ? CString(OrderQty)
                                                                         : number(record->*c.intField);
            else if (c.decimalField != nullptr)
                value = c.zeroText != nullptr && static_cast<int>(record->*c.decimalField) == 0
                            ? CString(c.zeroText)
                            : number(record->*c.decimalField);
            else if (c.textField != nullptr)
                value = record->*c.textField;
        }
    }
    // The controls are written before the zeros are blanked, since BlankZeroEdits judges the text
    // that stands in the edits.
    WriteValues();
    BlankZeroEdits();
}

void CAlgoBrokerDlg::WriteValues()
{
    // Each control on the page is written, enabled or not, so a greyed one also shows the value
    // held for it.
    for (const BrokerPageControl& c : m_table.controls) {
        CWnd* control = GetDlgItem(c.id);
        if (control == nullptr)
            continue;
        const CString& value = m_values[c.id];
        switch (c.kind) {
        case K::Time: {
            // The time is taken apart in pairs of digits: for 93000, 93000 / 10000 is 9, 93000 /
            // 100 % 100 is 30 and 93000 % 100 is 0, so the picker shows 9:30:00.
            const int hhmmss = ParsePageInteger(value);
            const CTime now = CTime::GetCurrentTime();
            // The picker wants a complete and valid date along with the time, and an all-zero date
            // is not one. Today's date fills that part, and ReadControls ignores it again.
            SYSTEMTIME st = {};
            st.wYear = static_cast<WORD>(now.GetYear());
            st.wMonth = static_cast<WORD>(now.GetMonth());
            st.wDay = static_cast<WORD>(now.GetDay());
            st.wHour = static_cast<WORD>(hhmmss / 10000 % 100);
            st.wMinute = static_cast<WORD>(hhmmss / 100 % 100);
            st.wSecond = static_cast<WORD>(hhmmss % 100);
            control->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
            break;
        }
        case K::List: {
            // A code the page has no word for is shown as it came.
            auto* combo = static_cast<CComboBox*>(control);
            // The search covers the whole list. An empty value is not added, so a list without an
            // empty entry does not gain one.
            if (!value.IsEmpty() && combo->FindStringExact(-1, value) < 0)
                combo->AddString(value);
            SelectText(c.id, value);
            break;
        }
        case K::Check: control->SendMessage(BM_SETCHECK, ParsePageInteger(value) != 0 ? BST_CHECKED : BST_UNCHECKED); break;
        default: control->SetWindowText(value); break;
        }
    }
}

void CAlgoBrokerDlg::ReadControls()
{
    // Without a window there is nothing to read, and the values loaded last stay in place.
    if (GetSafeHwnd() == nullptr)
        return;
    for (const BrokerPageControl& c : m_table.controls) {
        CWnd* control = GetDlgItem(c.id);
        if (control == nullptr)
            continue;
        CString& value = m_values[c.id];
        if (c.kind == K::Time) {
            SYSTEMTIME st = {};
            // Hours, minutes and seconds are joined into one number again: 9, 30 and 0 give 90000
            // + 3000 + 0 = 93000. If the picker reports no valid time, the earlier value is kept.
            if (control->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
                value.Format(_T("%d"), st.wHour * 10000 + st.wMinute * 100 + st.wSecond);
        } else if (c.kind == K::Check) {
            value = control->SendMessage(BM_GETCHECK) == BST_CHECKED ? L"1" : L"0";
        } else {
            value = TextOf(c.id);
        }
    }
}

// Picks the edits in which an empty text and a zero mean the same. Times, lists, combos and free
// texts are left out, and so is a row with keepsText, where the difference has to stay visible.
static bool IsZeroFilled(const BrokerPageControl& c)
{
    return !c.keepsText && (c.kind == K::Number || c.kind == K::Quantity || c.kind == K::Decimal);
}

void CAlgoBrokerDlg::FillEmptyEdits()
{
    // Validate runs this before ReadControls, so that a blank number edit is stored as a zero and
    // not as an empty text. An edit with nothing but blanks counts as empty.
    for (const BrokerPageControl& c : m_table.controls)
        if (IsZeroFilled(c) && GetDlgItem(c.id) != nullptr && TextOf(c.id).Trim().IsEmpty())
            SetText(c.id, c.kind == K::Decimal ? _T("0.0") : _T("0"));
}

void CAlgoBrokerDlg::BlankZeroEdits()
{
    // Undoes FillEmptyEdits for the eye: "0", "0.0" and "0.0000" are cleared, while "0.5" stays.
    // Edits that are empty already are not written again.
    for (const BrokerPageControl& c : m_table.controls)
        if (IsZeroFilled(c) && GetDlgItem(c.id) != nullptr && !TextOf(c.id).Trim().IsEmpty()
            && std::wcstod(TextOf(c.id).GetString(), nullptr) == 0)
            SetText(c.id, CString());
}

bool CAlgoBrokerDlg::CheckTimes()
{
    // The times compare as hhmmss numbers, and equal times fail as well. Both controls must be
    // enabled for the test, so a page with only one of them passes.
    if (IsEnabledControl(1266) && IsEnabledControl(1267) && Number(1266) >= Number(1267))
        return Fail(_T("Start Time must be before End Time."), 1266);
    return true;
}

bool CAlgoBrokerDlg::CheckVolumes(int minId, int maxId)
{
    // With both controls enabled, 20 and 30 pass and 20 and 10 fail. 20 and 0 pass as well,
    // because the last comparison wants both values to be at least 1. Each 0 to 100 limit is
    // tested for its own control only, so a page with just one of the two can use this check.
    const double low = Number(minId), high = Number(maxId);
    if (IsEnabledControl(minId) && (low < 0 || low > 100))
        return Fail(LoadResString(4812), minId);
    if (IsEnabledControl(maxId) && (high < 0 || high > 100))
        return Fail(LoadResString(4813), maxId);
    // A max of 0 is no maximum.
    if (IsEnabledControl(minId) && low >= 1 && high >= 1 && high < low)
        return Fail(LoadResString(4814), minId);
    return true;
}

bool CAlgoBrokerDlg::CheckRange(int id, double low, double high, const CString& text)
{
    // Both bounds belong to the range, and a control that is not enabled passes whatever it holds.
    // That lets a broker's checks name controls that only some of its pages have.
    if (IsEnabledControl(id) && (Number(id) < low || Number(id) > high))
        return Fail(text, id);
    return true;
}

bool CAlgoBrokerDlg::CheckMaxFloor(int id)
{
    // Number is not used here, because it gives -1 for "Order Qty" and that choice would then look
    // like a negative quantity.
    if (IsEnabledControl(id) && Text(id) != OrderQty && ParsePageInteger(Text(id)) < 0)
        return Fail(_T("Invalid Max Floor"), id);
    return true;
}

bool CAlgoBrokerDlg::StepByKey(int id, UINT key)
{
    const BrokerPageControl* c = ControlOf(id);
    // Only rows with arrowKeys are stepped here. False leaves the key to its usual handling, so Up
    // and Down still move through an ordinary list.
    if (c == nullptr || !c->arrowKeys || (key != VK_UP && key != VK_DOWN) || !IsEnabledControl(id))
        return false;
    // The step starts from the text in the control and not from the stored value, so typing and
    // stepping can be mixed. The result stays within the row's low and high: with a low of 1, Down
    // on "1" leaves "1".
    const int value = std::clamp(ParsePageInteger(TextOf(id)) + (key == VK_UP ? 1 : -1), c->low, c->high);
    CString text;
    text.Format(_T("%d"), value);
    SetText(id, text);
    return true;
}

BOOL CAlgoBrokerDlg::PreTranslateMessage(MSG* pMsg)
{
    // Climbs from the window that gets the key to the direct child of this page, because that
    // child's id is the one the table knows.
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN)
        // The combo's own edit has the focus: its parent is the combo.
        for (CWnd* at = CWnd::FromHandle(pMsg->hwnd); at != nullptr && at != this; at = at->GetParent())
            if (at->GetParent() == this) {
                // A key that was used returns TRUE, so it is not dispatched to the edit as well.
                // Otherwise the climb ends here, as the direct child has been found, and the base
                // class gets the message.
                if (StepByKey(at->GetDlgCtrlID(), static_cast<UINT>(pMsg->wParam)))
                    return TRUE;
                break;
            }
    return CAlgoStratDlg::PreTranslateMessage(pMsg);
}

CString CAlgoBrokerDlg::FormPriceText() const
{
    // The text is empty when the page has no form or the form's price box has no window yet, so
    // callers need no test of their own.
    return m_form != nullptr && m_form->m_cbPrice.GetSafeHwnd() != nullptr ? CAlgoView::TextOf(m_form->m_cbPrice)
                                                                            : CString();
}

BOOL CAlgoBrokerDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Windows sends CBN_SELCHANGE when the user picks an entry, not when code selects one with
    // CB_SETCURSEL. The callback gets only the control's id and has to decide by itself whether
    // that list concerns it. The message goes on to CAlgoStratDlg afterwards in any case.
    if (HIWORD(wParam) == CBN_SELCHANGE && m_table.choice != nullptr)
        m_table.choice(*this, LOWORD(wParam));
    return CAlgoStratDlg::OnCommand(wParam, lParam);
}

void CAlgoBrokerDlg::ApplyUpdateRules()
{
    // The rules read and enable controls of the page, so they are left out as long as there is no
    // window.
    if (m_table.updateRules != nullptr && GetSafeHwnd() != nullptr)
        m_table.updateRules(*this);
}

void CAlgoBrokerDlg::EnableOwn(int id, bool on)
{
    // A hidden control is not enabled, whatever `on` says. The style bit belongs to the control
    // alone, so the answer is the same while the page itself is not shown; IsWindowVisible would
    // also ask the parents.
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on && (control->GetStyle() & WS_VISIBLE) != 0 ? TRUE : FALSE);
}

bool CAlgoBrokerDlg::CheckPricePair(int priceId, int pctId, const CString& priceText, const CString& pctText)
{
    // The pair counts only if both controls are enabled and at least one value is above 0. A price
    // of 10 with 0 percent fails on the percentage, a price of 0 with 5 percent fails on the
    // price, and two zeros pass as a pair not in use.
    if (!IsEnabledControl(priceId) || !IsEnabledControl(pctId) || (Number(priceId) <= 0 && Number(pctId) <= 0))
        return true;
    if (Number(priceId) <= 0)
        return Fail(priceText, priceId);
    if (Number(pctId) < 1 || Number(pctId) > 100)
        return Fail(pctText, pctId);
    return true;
}

bool CAlgoBrokerDlg::Validate(const COrderMsg* order)
{
    // These steps depend on their order. The rules settle which controls are enabled, and with
    // that what is checked and stored. Empty edits are then filled with zeros so that ReadControls
    // stores numbers, and the zeros are blanked again for display. The checks come last, as they
    // work on the values just read.
    ApplyUpdateRules();
    FillEmptyEdits();
    ReadControls();
    BlankZeroEdits();
    // The order is passed on as it came and may be null; the checks that look into it test for
    // that themselves.
    if (m_table.checks != nullptr && !m_table.checks(*this, order))
        return false;
    // Free texts go to the order's fields and to the saved record.
    for (const BrokerPageControl& c : m_table.controls)
        if (c.kind == K::Text && IsEnabledControl(c.id) && !IsSafePageText(Text(c.id)))
            return Fail(_T("Custom text cannot contain \"~\", \"|\", \"=\" or control characters."), c.id);
    return true;
}

void CAlgoBrokerDlg::StoreInto(CAlgoStrat& record) const
{
    // Controls that are not enabled are skipped, so the record keeps what it had in their fields.
    // A caller that wants those fields empty has to pass a fresh record.
    for (const BrokerPageControl& c : m_table.controls) {
        if (!IsEnabledControl(c.id))
            continue;
        // Times are stored as hhmmss and ticks as 1 or 0. LoadValues asks for the member pointers
        // in the same sequence, int, decimal, then text, so a value is read back from the field it
        // was saved in.
        if (c.intField != nullptr)
            record.*c.intField = static_cast<int>(Number(c.id));
        else if (c.decimalField != nullptr)
            record.*c.decimalField = Number(c.id);
        else if (c.textField != nullptr) {
            CString text = Text(c.id);
            // Only typed text is trimmed. The text of a list is stored just as its entry reads, so
            // that a later load finds that entry again.
            if (c.kind == K::Text)
                text.Trim();
            record.*c.textField = text;
        }
    }
    // Runs last, so that it sees the finished record and no row overwrites its changes.
    if (m_table.adjustSaved != nullptr)
        m_table.adjustSaved(*this, record);
}

AlgoPageValues CAlgoBrokerDlg::PageValues() const
{
    AlgoPageValues page;
    // Values are given for all rows of the table, enabled or not. The Enabled set tells which of
    // them count, so a reader of the result has to look there before using a value.
    for (const BrokerPageControl& c : m_table.controls) {
        // Quantity combos go out as text, so words such as "Order Qty" and "Optimal" survive. As a
        // number the first would be -1 and lose its meaning for a reader that does not know the
        // rule.
        switch (c.kind) {
        case K::List:
        case K::QtyCombo:
        case K::Text: page.Texts[c.id] = Text(c.id); break;
        case K::Check: page.Checks[c.id] = static_cast<int>(Number(c.id)); break;
        default: page.Numbers[c.id] = Number(c.id); break;
        }
        if (IsEnabledControl(c.id))
            page.Enabled.insert(c.id);
    }
    return page;
}

BOOL CAlgoBrokerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->code != UDN_DELTAPOS)
        return CDialog::OnNotify(wParam, lParam, pResult);
    const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
    // Only the sign of the delta is used, so one notification makes one step, even when a button
    // held down makes the control report larger deltas.
    const int direction = SpinUpDelta(&change->hdr) > 0 ? 1 : -1;
    for (const BrokerPageControl& c : m_table.controls) {
        // The notification names the spin and not the edit, so the row is searched by its `spin`
        // id; its own id then tells which edit to step.
        if (c.spin == 0 || static_cast<int>(header->idFrom) != c.spin)
            continue;
        PageSpinStep step;
        // priceSpin is asked first and so also covers decimals that are not prices, such as ITG's
        // volume cap. A quantity row without it steps as a quantity, and the rest step as
        // percentages.
        step.kind = c.priceSpin ? PageSpinStep::Price
                    : c.kind == K::Quantity ? PageSpinStep::Quantity
                                            : PageSpinStep::Percent;
        step.low = c.low;
        step.high = c.high;
        step.places = c.places;
        step.negatives = c.negatives;
        step.step = c.step;
        StepSpin(c.id, direction, step);
        break;
    }
    *pResult = 0;
    // The result 0 set above lets the spin move its own position, and TRUE reports the
    // notification as handled, even if no row names the spin.
    return TRUE;
}
