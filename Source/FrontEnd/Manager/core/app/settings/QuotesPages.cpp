/*
 * Runs four settings pages that load stored values into their controls when shown and take them
 * back when left. Three of them keep values under a section and key through COeValuePage; the
 * price types page keeps three lists of texts instead. Tables pair control ids with keys, so the
 * same loop serves many controls. On the quotes and futures pages OnKillActive checks the input
 * first and stores only when nothing was refused, while the messages page moves values both ways
 * in DoDataExchange. Restoring defaults changes the stored values first and then repaints, so it
 * also works while a page has no window.
 */
#include "FrontEnd/Manager/core/app/settings/QuotesPages.h"

#include "FrontEnd/Manager/core/app/firm/FirmRequests.h"
#include "FrontEnd/Manager/core/app/firm/InterestRateDlg.h"
#include "FrontEnd/Manager/core/app/settings/SettingsDialogIds.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/StdCtrl.h"

#include <cwchar>
#include <initializer_list>

QEL_USE_RESOURCES(QuotesPages);
QEL_USE_RESOURCES(LevelPages); // the prefill choices the futures page shares

using namespace qel::settings;

namespace {

// The futures page and the messages page both use this id for their restore button, each with its
// own handler.
constexpr UINT IdRestore = 1041;
enum : UINT {
    IdsNoGreekModel = 3642, IdsGeneralCaption = 3623, IdsSteps = 4472, IdsVolatility = 4473,
    IdsLevelTwoCaption = 4573, IdsNoAfterSend = 4567, IdsNoAfterFocus = 4568, IdsNoPosChg = 4569,
    IdsNoSymAcct = 4570, IdsFoeQty = 4474,
};

// Sections of the stored values. Together with a key they name one value, so the tables below and
// the Int, Text and Value calls must use the same pair.
constexpr LPCTSTR Gen = _T("General"), L2 = _T("OES-LevelTwo"), Foe = _T("OES-Foe"), M = _T("OES-Misc");
// The futures page's choices (string resources).
enum : UINT {
    TxtClearAll = 4556, TxtLeaveAll = 4559, TxtPriceField = 4561, TxtSymbolField = 4562, TxtUpdateAffected = 4564,
    TxtInitDefault = 4599, TxtCurrentPos = 4602, TxtJoinsBidAsk = 5710, TxtTakesBidAsk = 5711, TxtDoesNothing = 5712,
    TxtNowhere = 5713, TxtAfterLast = 5714, TxtInHeader = 5715, TxtClearQtyPrice = 7434, TxtUpdateQty = 7435,
};

// The id must belong to a combo box on a page whose window exists, because the result of
// GetDlgItem is dereferenced without a test.
CComboBox& Combo(CWnd& page, UINT id) { return *static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))); }

// Empties the box first, so filling it again does not double the choices. The order given here
// matters wherever a page stores the selected index rather than the text.
void Fill(CWnd& page, UINT id, std::initializer_list<LPCTSTR> choices)
{
    CComboBox& box = Combo(page, id);
    box.ResetContent();
    for (LPCTSTR choice : choices)
        box.AddString(choice);
}

// Only BST_CHECKED counts: the indeterminate state of a three-state box reads as not checked.
bool IsChecked(const CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

} // namespace

// ------------------------------------------------------------ Quotes
namespace {

// IdVolThousands and IdServerRates also stand in kQuoteChecks as plain 1102 and 1948. A changed id
// has to be changed in both places, or the enable rules would follow another box than the one that
// is stored.
enum : UINT {
    IdPrecision = 1116, IdVolThousands = 1102, IdVolThreshold = 1100, IdGreekModel = 2108, IdSteps = 2109,
    IdVolatility = 1030, IdServerRates = 1948, IdConfigure = 1268,
};

// ShowChecks and ReadChecks both walk this table, so a box added here is shown and stored without
// further code. The list does not own its elements; they stay valid because it is defined at
// namespace scope.
const std::initializer_list<CCheckKey> kQuoteChecks = {
    {1212, Gen, _T("MinPrecision")},  {1096, Gen, _T("ShowLastTick")},   {1174, Gen, _T("Parentheses")},
    {1094, Gen, _T("SizeHundreds")},  {1102, Gen, _T("VolThousands")},   {1753, Gen, _T("L1OddLotTrades")},
    {1241, Gen, _T("PrePostTrades")}, {1948, Gen, _T("ServerIntRates")}, {2321, L2, _T("FullBrazil")},
    {1032, Gen, _T("L2Aggregate")},   {1040, Gen, _T("BreakOpgHourBar")},
};

} // namespace

IMPLEMENT_DYNAMIC(CGsQuotesPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CGsQuotesPg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdVolThousands, &CGsQuotesPg::OnVolThousands)
    ON_COMMAND(IdConfigure, &CGsQuotesPg::OnConfigure)
    ON_UPDATE_COMMAND_UI(IdConfigure, &CGsQuotesPg::OnUpdateConfigure)
    ON_UPDATE_COMMAND_UI(IdSteps, &CGsQuotesPg::OnUpdateSteps)
END_MESSAGE_MAP()

CGsQuotesPg::CGsQuotesPg() : CPropertyPage(IDD), COeValuePage(SettingsKeys::Quotes()) {}
CGsQuotesPg::~CGsQuotesPg() = default;

BOOL CGsQuotesPg::OnInitDialog()
{
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    Fill(*this, IdPrecision, {_T("2"), _T("3"), _T("4"), _T("5"), _T("6")});
    SelectExact(Combo(*this, IdPrecision), Text(Gen, _T("Precision")));
    ShowChecks(*this, *this, kQuoteChecks);
    SetDlgItemText(IdVolThreshold, Text(Gen, _T("VolThreshold")));
    Fill(*this, IdGreekModel, {_T("Black Scholes"), _T("Binomial")});
    // The stored model is the index in the list filled just above: 0 is Black Scholes and 1 is
    // Binomial. A stored index outside that range leaves nothing selected, which OnKillActive then
    // refuses.
    Combo(*this, IdGreekModel).SetCurSel(Int(Gen, _T("GreekModel")));
    SetDlgItemInt(IdSteps, static_cast<UINT>(Int(Gen, _T("BinomSteps"))), FALSE);
    CComboBox& volatility = Combo(*this, IdVolatility);
    volatility.AddString(LoadResString(SettingsDialogIds::ServerVolatility));
    volatility.AddString(LoadResString(SettingsDialogIds::ImpliedVolatility));
    // Starting at -1 searches the whole list. A typed volatility is not in it, so the result is -1
    // and SetCurSel clears the edit field; the text therefore has to be set after that call, not
    // before.
    const int entry = volatility.FindStringExact(-1, VolatilityText);
    volatility.SetCurSel(entry);
    if (entry < 0)
        volatility.SetWindowText(VolatilityText);
    // Setting a check box from code sends no BN_CLICKED, so the handler is called by hand to bring
    // the threshold field in line with the box.
    OnVolThousands();
    // Runs the two update handlers at once, so the Configure button and the steps field have the
    // right state when the page first appears.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CGsQuotesPg::OnVolThousands() { EnableControl(*GetDlgItem(IdVolThreshold), IsChecked(*this, IdVolThousands)); }

// Repeats the test of OnUpdateConfigure, so a command that arrives while the button should be
// disabled does nothing. The dialog gets a pointer to LocalRates; the flag is set on OK only and
// is not cleared here, so one confirmed change stays recorded through later cancelled visits.
void CGsQuotesPg::OnConfigure()
{
    if (!InterestRateDialog || IsChecked(*this, IdServerRates))
        return;
    CInterestRateDlg dialog(this, &LocalRates);
    if (qel::firm::RunForm(dialog) == IDOK)
        LocalRatesChanged = true;
}

void CGsQuotesPg::OnUpdateConfigure(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(InterestRateDialog && !IsChecked(*this, IdServerRates));
}

// Index 1 is Binomial, the one model for which OnKillActive insists on a valid step count.
void CGsQuotesPg::OnUpdateSteps(CCmdUI* pCmdUI) { pCmdUI->Enable(Combo(*this, IdGreekModel).GetCurSel() == 1); }

// Refuses in the order model, steps, volatility, and writes nothing until all three have passed. A
// later check must also go above ReadChecks, or a refused page would already have changed some
// values.
BOOL CGsQuotesPg::OnKillActive()
{
    const CString caption = LoadResString(IdsGeneralCaption);
    const int model = Combo(*this, IdGreekModel).GetCurSel();
    if (model < 0)
        return RefusePage(*this, LoadResString(IdsNoGreekModel), caption, IdGreekModel);
    int steps = Int(Gen, _T("BinomSteps"));
    CString stepsText = WindowTextOf(*GetDlgItem(IdSteps));
    stepsText.Trim();
    int typed = 0;
    // Accepts whole numbers from 1 to 1000. With Binomial selected, "0" or "1001" refuses the
    // page; with Black Scholes the same text is ignored and the stored count, read into steps
    // above, is written back.
    const bool stepsValid = WholeNumber(stepsText, typed) && typed >= 1 && typed <= 1000;
    if (model == 1 && !stepsValid)
        return RefusePage(*this, LoadResString(IdsSteps), caption, IdSteps);
    // Under Black Scholes the disabled field still holds what it shows, typed
    // before the model changed; only a text it cannot hold keeps the old count.
    if (stepsValid)
        steps = typed;
    CString volatility = WindowTextOf(*GetDlgItem(IdVolatility));
    // The two list texts pass as they are. Anything else is trimmed and must give a number above
    // zero, so an empty field, text without a number, zero and negative input are all refused.
    // What is kept is the trimmed text, not the parsed number.
    if (volatility != LoadResString(SettingsDialogIds::ServerVolatility) &&
        volatility != LoadResString(SettingsDialogIds::ImpliedVolatility)) {
        volatility.Trim();
        bool found = false;
        if (LeadingUserNumber(volatility, &found) <= 0 || !found)
            return RefusePage(*this, LoadResString(IdsVolatility), caption, IdVolatility);
    }
    ReadChecks(*this, *this, kQuoteChecks);
    const CString precision = ComboText(Combo(*this, IdPrecision));
    // An empty choice, as when the stored precision matched no entry, keeps the old value instead
    // of overwriting it with nothing.
    if (!precision.IsEmpty())
        Value(Gen, _T("Precision")) = precision;
    Value(Gen, _T("VolThreshold")) = WindowTextOf(*GetDlgItem(IdVolThreshold));
    Value(Gen, _T("GreekModel")) = model;
    Value(Gen, _T("BinomSteps")) = steps;
    VolatilityText = volatility;
    return CPropertyPage::OnKillActive();
}

// ------------------------------------------------------------ Price Types
namespace {
// Indexed by the enum Prices, Types, Tifs, the same index that Boxes, Lists and Offered take.
constexpr UINT kListIds[3] = {1024, 1034, 1035};
}

IMPLEMENT_DYNAMIC(CPriceTypesPg, CPropertyPage)

CPriceTypesPg::CPriceTypesPg() : CPropertyPage(IDD) {}
CPriceTypesPg::~CPriceTypesPg() = default;

// Builds the entries from fixed groups, each added only when its condition holds, so the order of
// the calls is the order in the box. For example, with Stops and Closing allowed but neither
// ServerStops nor TrailingStops, Types gives Stp, StpLmt, Clo. With every flag false, the times in
// force are DAY, IOC, EXT, NOW, FOK.
std::vector<CString> CPriceTypesPg::Offered(int list, const CAllowed& a)
{
    using namespace SettingsIds;
    std::vector<CString> entries;
    const auto add = [&](bool when, std::initializer_list<UINT> ids) {
        if (when)
            for (UINT id : ids)
                entries.push_back(LoadResString(id));
    };
    const auto addText = [&](bool when, std::initializer_list<LPCTSTR> texts) {
        if (when)
            for (LPCTSTR text : texts)
                entries.emplace_back(text);
    };
    switch (list) {
    case Prices:
        add(true, {Last, Bid, Ask, MidBA, Mkt});
        add(a.Closing, {MktClo});
        add(true, {Peg, YClo, OpB, OpA});
        add(a.Region, {Mtl});
        add(a.Region && a.Closing, {Clo});
        break;
    case Types:
        add(a.Stops, {Stp, StpLmt});
        add(a.Closing, {Clo});
        add(a.ServerStops, {SStp, SStpLmt});
        add(a.TrailingStops, {TStp});
        break;
    default:
        addText(true, {_T("DAY")});
        addText(a.Opening, {_T("OPG")});
        addText(true, {_T("IOC")});
        addText(a.GoodTill, {_T("GTC"), _T("GTX")});
        // The one condition that works the other way round: this flag removes an entry, where the
        // others add some.
        addText(!a.Norcastle, {_T("EXT")});
        addText(true, {_T("NOW"), _T("FOK")});
        add(a.Region, {Gtd});
        break;
    }
    return entries;
}

BOOL CPriceTypesPg::OnInitDialog()
{
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    for (int list = 0; list < 3; ++list) {
        CQelCheckListBox& box = Boxes[list];
        box.SubclassDlgItem(kListIds[list], this);
        for (const CString& entry : Offered(list, Allowed)) {
            const int item = box.AddString(entry);
            bool present = false;
            // Entries are matched by their full text, case included, so a kept text must equal the
            // offered one exactly to come up checked. Kept texts that are not offered have no row
            // in the box.
            for (const CString& kept : Lists[list])
                present = present || kept == entry;
            box.SetCheck(item, present ? 1 : 0);
        }
    }
    return TRUE;
}

BOOL CPriceTypesPg::OnKillActive()
{
    for (int list = 0; list < 3; ++list) {
        CQelCheckListBox& box = Boxes[list];
        // The list is rebuilt from the rows of the box alone. A text it held before that was not
        // offered, such as GTC while GoodTill is off, is gone once the page has been left.
        Lists[list].clear();
        for (int i = 0; i < box.GetCount(); ++i)
            if (box.GetCheck(i) == 1) {
                CString text;
                box.GetText(i, text);
                Lists[list].push_back(text);
            }
    }
    return CPropertyPage::OnKillActive();
}

// ------------------------------------------------------------ Futures OE
namespace {

enum : UINT {
    IdAfterSend = 1451, IdAfterFocus = 1453, IdPosChg = 1454, IdSymAcct = 1455, IdDefQty = 2262, IdLeftClick = 1573,
    IdLastSize = 1578, IdDisplayOrders = 1575, IdMineCxl = 1576,
};

const std::initializer_list<CCheckKey> kFoeChecks = {
    {1022, Foe, _T("RClickCursor")}, {1574, Foe, _T("DomeConfirm")}, {1577, Foe, _T("CursorClick")},
    {1575, Foe, _T("DisplayOrders")}, {1576, Foe, _T("MineCxl")}, {1026, Foe, _T("PriceRecenter")},
};
// The combos in the order they are checked, with their keys and messages.
const struct {
    UINT id;
    LPCTSTR key;
    // Zero means that the combo may be left without a selection: OnKillActive does not refuse it
    // and keeps the value stored before.
    UINT message;
} kFoeCombos[] = {
    {IdAfterSend, _T("AfterAction"), IdsNoAfterSend}, {IdAfterFocus, _T("AfterFocus"), IdsNoAfterFocus},
    {IdPosChg, _T("PosChg"), IdsNoPosChg},             {IdSymAcct, _T("SymAcctChg"), IdsNoSymAcct},
    {IdLeftClick, _T("LeftClick"), 0},                 {IdLastSize, _T("LastSzDisplay"), 0},
};

} // namespace

IMPLEMENT_DYNAMIC(CFoePg, CPropertyPage)

BEGIN_MESSAGE_MAP(CFoePg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdRestore, &CFoePg::OnRestoreDefaults)
END_MESSAGE_MAP()

CFoePg::CFoePg() : CPropertyPage(IDD), COeValuePage(SettingsKeys::Futures()) {}
CFoePg::~CFoePg() = default;

// Takes the quantity held at the time of the call, so it has to run after the values are loaded
// and before the page stores an edited one.
void CFoePg::SaveOriginalQty() { OriginalQty = Int(Foe, _T("DefQty")); }

BOOL CFoePg::OnInitDialog()
{
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    // The ladder's 'Mine' columns are not offered: both go out as 0 unless
    // Restore Defaults was pressed.
    Value(Foe, _T("DisplayOrders")) = 0;
    // Both values are cleared before ShowValues runs, so the disabled boxes come up unchecked.
    Value(Foe, _T("MineCxl")) = 0;
    EnableControl(*GetDlgItem(IdDisplayOrders), false);
    EnableControl(*GetDlgItem(IdMineCxl), false);
    // The selected index is what gets stored, so the order of these texts fixes the meaning of the
    // saved numbers. Inserting a text in the middle would shift existing settings and the numbers
    // in RestoreDefaults.
    FillComboTexts(*this, IdLeftClick, {TxtJoinsBidAsk, TxtTakesBidAsk, TxtDoesNothing});
    FillComboTexts(*this, IdLastSize, {TxtNowhere, TxtAfterLast, TxtInHeader});
    FillComboTexts(*this, IdAfterSend, {TxtClearAll, TxtClearQtyPrice, TxtLeaveAll, TxtInitDefault});
    FillComboTexts(*this, IdAfterFocus, {TxtSymbolField, TxtPriceField});
    FillComboTexts(*this, IdPosChg, {TxtUpdateQty, TxtLeaveAll});
    FillComboTexts(*this, IdSymAcct, {TxtUpdateAffected, TxtLeaveAll});
    FillComboTexts(*this, IdDefQty, {TxtCurrentPos});
    ShowValues();
    return TRUE;
}

// Called both from OnInitDialog and from RestoreDefaults, which may run while the page has no
// window; then there is nothing to paint.
void CFoePg::ShowValues()
{
    if (GetSafeHwnd() == nullptr)
        return;
    ShowChecks(*this, *this, kFoeChecks);
    for (const auto& c : kFoeCombos)
        Combo(*this, c.id).SetCurSel(Int(Foe, c.key));
    const int qty = Int(Foe, _T("DefQty"));
    CString text;
    // Any quantity below 1 shows as the current position text; OnKillActive turns that text back
    // into 0.
    if (qty < 1)
        text = LoadResString(TxtCurrentPos);
    else
        text.Format(_T("%d"), qty);
    SelectExact(Combo(*this, IdDefQty), text);
    // The list was filled with the current position text alone, so a number such as 10 has no
    // entry to select and goes straight into the edit field.
    Combo(*this, IdDefQty).SetWindowText(text);
}

// The combo values are indexes into the lists filled in OnInitDialog: AfterAction 3 selects
// TxtInitDefault, PosChg 1 TxtLeaveAll and LeftClick 1 TxtTakesBidAsk. OriginalQty is left alone.
void CFoePg::RestoreDefaults()
{
    const struct {
        LPCTSTR key;
        int value;
    } defaults[] = {
        {_T("AfterAction"), 3}, {_T("AfterFocus"), 0}, {_T("PosChg"), 1},      {_T("SymAcctChg"), 0},
        {_T("DefQty"), 10},     {_T("RClickCursor"), 0}, {_T("LeftClick"), 1}, {_T("DomeConfirm"), 0},
        {_T("CursorClick"), 1}, {_T("DisplayOrders"), 0}, {_T("MineCxl"), 1},  {_T("PriceRecenter"), 1},
        {_T("LastSzDisplay"), 1},
    };
    for (const auto& d : defaults)
        Value(Foe, d.key) = d.value;
    ShowValues();
}

BOOL CFoePg::OnKillActive()
{
    const CString caption = LoadResString(IdsLevelTwoCaption);
    for (const auto& c : kFoeCombos)
        if (c.message != 0 && Combo(*this, c.id).GetCurSel() < 0)
            return RefusePage(*this, LoadResString(c.message), caption, c.id);
    CString text = WindowTextOf(Combo(*this, IdDefQty));
    text.Trim();
    int qty = 0;
    // The current position text skips the number test and leaves qty at 0, the value ShowValues
    // turns back into that text.
    if (text != LoadResString(TxtCurrentPos) && !WholeNumber(text, qty))
        return RefusePage(*this, LoadResString(IdsFoeQty), caption, IdDefQty);
    // The disabled 'Mine' boxes keep the values the page holds.
    const int displayOrders = Int(Foe, _T("DisplayOrders")), mineCxl = Int(Foe, _T("MineCxl"));
    // The table also lists the two disabled boxes, so their values are copied before this call and
    // put back after it. That is how the MineCxl value 1 from RestoreDefaults survives leaving the
    // page.
    ReadChecks(*this, *this, kFoeChecks);
    Value(Foe, _T("DisplayOrders")) = displayOrders;
    Value(Foe, _T("MineCxl")) = mineCxl;
    for (const auto& c : kFoeCombos) {
        const int selection = Combo(*this, c.id).GetCurSel();
        if (selection >= 0)
            Value(Foe, c.key) = selection;
    }
    Value(Foe, _T("DefQty")) = qty;
    return CPropertyPage::OnKillActive();
}

// ------------------------------------------------------------ Messages
namespace {

const std::initializer_list<CCheckKey> kMessageChecks = {
    {1606, M, _T("PriceWarnConfirm")},    {1492, M, _T("LastPriceConfirm")},   {1307, M, _T("PriceWarnConfirmOpt")},
    {1021, M, _T("PriceWarnSpread")},     {1493, M, _T("LastPriceConfirmOpt")}, {1600, M, _T("OrderConfirm")},
    {1602, M, _T("StatusConfirm")},       {1601, M, _T("CxlConfirm")},          {1947, M, _T("TradeMaintCfrm")},
    {1304, M, _T("MultiCxlConfirm")},     {1303, M, _T("MultiCoverConfirm")},   {2165, M, _T("HkRepeatBox")},
    {2167, M, _T("EnableMultOverCfrm")},  {2166, M, _T("EnableDeltaOverCfrm")}, {1470, M, _T("CxlBox")},
    {1591, M, _T("OpenSellsBox")},
};
// The position in this table is also the index into Amounts, and OnInitDialog treats the first six
// as prices, so new entries cannot simply go anywhere.
const struct {
    UINT id;
    LPCTSTR key;
} kAmounts[8] = {
    {1423, _T("BelowBid")},    {1424, _T("AboveAsk")},    {1432, _T("AwayFromLast")},    {1425, _T("BelowBidOpt")},
    {1426, _T("AboveAskOpt")}, {1435, _T("AwayFromLastOpt")}, {2268, _T("MultOverCfrm")}, {2269, _T("DeltaOverCfrm")},
};
const struct {
    UINT id;
    LPCTSTR key;
} kUnits[6] = {
    {1262, _T("BidUnit")},    {1263, _T("AskUnit")},    {1264, _T("LastUnit")},
    {1265, _T("BidUnitOpt")}, {1266, _T("AskUnitOpt")}, {1267, _T("LastUnitOpt")},
};
// Each warning check box and the controls it enables.
const struct {
    // Each check box listed here also needs a BN_CLICKED entry in the message map, or its controls
    // would not follow a click.
    UINT check;
    std::initializer_list<UINT> controls;
} kEnables[] = {
    {1606, {1423, 1424, 1262, 1263}}, {1307, {1425, 1426, 1265, 1266, 1021}}, {1492, {1432, 1264}},
    {1493, {1435, 1267}},             {2167, {2268}},                         {2166, {2269}},
};

} // namespace

IMPLEMENT_DYNAMIC(CMessagesPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CMessagesPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdRestore, &CMessagesPage::OnRestoreDefaults)
    ON_CONTROL(BN_CLICKED, 1606, &CMessagesPage::OnCheckClicked)
    ON_CONTROL(BN_CLICKED, 1307, &CMessagesPage::OnCheckClicked)
    ON_CONTROL(BN_CLICKED, 1492, &CMessagesPage::OnCheckClicked)
    ON_CONTROL(BN_CLICKED, 1493, &CMessagesPage::OnCheckClicked)
    ON_CONTROL(BN_CLICKED, 2167, &CMessagesPage::OnCheckClicked)
    ON_CONTROL(BN_CLICKED, 2166, &CMessagesPage::OnCheckClicked)
END_MESSAGE_MAP()

CMessagesPage::CMessagesPage() : CPropertyPage(IDD), COeValuePage(SettingsKeys::Messages()) {}
CMessagesPage::~CMessagesPage() = default;

// The unit boxes are filled and the amount fields subclassed before the base call, because that
// call runs DoDataExchange to show the values: an index can only be selected once its entry
// exists. Unit 0 is the currency symbol, cut to four characters, and unit 1 is the percent sign.
BOOL CMessagesPage::OnInitDialog()
{
    CString currency = UserCurrencySymbol().Left(4);
    for (const auto& u : kUnits) {
        CComboBox& box = Combo(*this, u.id);
        box.AddString(currency);
        box.AddString(_T("%"));
    }
    for (int i = 0; i < 8; ++i) {
        Amounts[i].SubclassDlgItem(kAmounts[i].id, this);
        Amounts[i].SetPrecision(6);
        // The last two amounts, MultOverCfrm and DeltaOverCfrm, have no unit box and do not get
        // the price increment as their step.
        if (i < 6)
            Amounts[i].SetIncAmt(PriceInc);
    }
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    ApplyEnableRules();
    return TRUE;
}

// Serves both directions with the same lines. Each local starts from the stored value; when
// showing, DDX copies it to the control and the store changes nothing, and when reading, DDX
// replaces it with the input before it is stored.
void CMessagesPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    ExchangeChecks(pDX, *this, kMessageChecks);
    for (const auto& a : kAmounts) {
        double amount = Double(M, a.key);
        DDX_Text(pDX, static_cast<int>(a.id), amount);
        Value(M, a.key) = amount;
    }
    for (const auto& u : kUnits) {
        int unit = Int(M, u.key);
        DDX_CBIndex(pDX, static_cast<int>(u.id), unit);
        Value(M, u.key) = unit;
    }
}

// Goes by the live state of the boxes, not the stored values, so it must run after the checks were
// shown. Unchecking 1606, for instance, disables 1423, 1424, 1262 and 1263.
void CMessagesPage::ApplyEnableRules()
{
    if (GetSafeHwnd() == nullptr)
        return;
    for (const auto& e : kEnables) {
        const bool on = IsChecked(*this, e.check);
        for (UINT id : e.controls)
            EnableControl(*GetDlgItem(static_cast<int>(id)), on);
    }
}

void CMessagesPage::RestoreDefaults()
{
    // Clears every check first and then turns on the seven named below; the other order would
    // leave them all off.
    for (const auto& c : kMessageChecks)
        Value(c.section, c.key) = 0;
    for (LPCTSTR key : {_T("PriceWarnConfirm"), _T("PriceWarnConfirmOpt"), _T("TradeMaintCfrm"), _T("MultiCxlConfirm"),
             _T("MultiCoverConfirm"), _T("HkRepeatBox"), _T("CxlBox")})
        Value(M, key) = 1;
    for (const auto& a : kAmounts)
        Value(M, a.key) = 0.0;
    for (const auto& u : kUnits)
        Value(M, u.key) = 0;
    if (GetSafeHwnd() == nullptr)
        return;
    // Shows the new values before the enable rules read the boxes. After a restore 1606 and 1307
    // are checked, so their controls are enabled, while those of 1492, 1493, 2167 and 2166 are
    // disabled.
    UpdateData(FALSE);
    ApplyEnableRules();
}

// The base call runs UpdateData, which reads the controls through DoDataExchange; no separate
// store is needed here.
BOOL CMessagesPage::OnKillActive() { return CPropertyPage::OnKillActive(); }
