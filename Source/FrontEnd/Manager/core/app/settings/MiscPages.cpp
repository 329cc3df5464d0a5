/*
 * Two property pages edit stored settings that are addressed by section and key, and a small
 * dialog edits five of those values for the second page. On each page OnInitDialog copies values
 * into the controls, DoDataExchange carries the check boxes both ways, and OnKillActive reads the
 * controls back and refuses to leave the page when an entry is unusable. Combo boxes, colours and
 * prices are not part of the exchange, so they are loaded and stored by hand in those two methods.
 * Swipe lists and route tables go through separate tables and dialogs. Values are written before
 * most checks run, so a refused page may already have changed some of them.
 */
#include "FrontEnd/Manager/core/app/settings/MiscPages.h"

#include "FrontEnd/Manager/core/app/dialogs/SwipeListDlg.h"
#include "FrontEnd/Manager/core/app/settings/LevelPages.h"
#include "FrontEnd/Manager/core/app/settings/RoutingDlgs.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/core/app/settings/SwipeDestDlg.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/StdCtrl.h"

#include <cwchar>
#include <initializer_list>

QEL_USE_RESOURCES(MiscPages);

using namespace qel::settings;

namespace {

constexpr UINT IdRestore = 1041;
constexpr LPCTSTR M = _T("OES-Misc"), G = _T("OES-General"), L2 = _T("OES-LevelTwo");
enum : UINT { IdsDefault = 2600, IdsMiscCaption = 4535, IdsDoNothing = 4579, IdsCancelOrders = 4580 };
enum : UINT { IdsSoftLimit = 4581, IdsDeltaTolerance = 4582, IdsNoOcoAction = 4583 };

// The id must belong to a combo box on the page, and the page's window must exist, because the
// control pointer is dereferenced without a test. Methods that can run before creation therefore
// check GetSafeHwnd first.
CComboBox& Combo(CWnd& page, UINT id) { return *static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))); }
// Reads the control and not the stored value, which stays behind the screen until UpdateData(TRUE)
// runs. An indeterminate check box counts as off.
bool IsChecked(const CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

// ------------------------------------------------------------ Miscellaneous
enum : UINT {
    IdSwipeLists = 1168, IdMultiLists = 2042, IdSoftLmt = 1631, IdSoftLmtOpt = 1338, IdDeltaTol = 1363,
    IdAutoLocate = 2129, IdLocateDest = 1262, IdLocateCost = 1632, IdOco = 1058, IdDayToExt = 1672,
    IdActiveBorder = 1669, IdBorderColour = 1036,
};
constexpr COLORREF kBorderDefault = RGB(255, 255, 64);

// Ties each check box to its section and key for ExchangeChecks, so a new check needs an entry
// here and a default in RestoreDefaults. Control ids are unique per dialog, not per program: 2098
// is TasLinkOptionsSym here but HiliteBorder in kOptionChecks. TextTips is the one entry stored in
// another section.
const std::initializer_list<CCheckKey> kMiscChecks = {
    {1662, M, _T("SwipeBox")},       {1621, M, _T("SwipeSuppress")},   {1523, M, _T("DisableSimLinking")},
    {2098, M, _T("TasLinkOptionsSym")}, {1613, M, _T("AhRoundLots")}, {2129, M, _T("AutoLocate")},
    {1667, M, _T("AcctInTitle")},    {1947, L2, _T("TextTips")},      {1485, M, _T("RoundUp")},
    {1672, M, _T("DayToExt")},       {2166, M, _T("SubPennyAdjust")}, {2247, M, _T("CxlAllByTrader")},
    {1669, M, _T("ActiveBorder")},
};

} // namespace

// Makes a deep copy: afterwards both maps own separate lists, and changing one leaves the other
// alone. The two arguments must be different maps, since the target is emptied before the source
// is read.
void CopyListMap(const CSettings::CListMap& from, CSettings::CListMap& to)
{
    // The map holds plain pointers and RemoveAll does not delete what they point to, so the old
    // lists are freed first. GetNextAssoc has already moved pos on when the list is deleted.
    for (POSITION pos = to.GetStartPosition(); pos != nullptr;) {
        CString key;
        CStringList* list = nullptr;
        to.GetNextAssoc(pos, key, list);
        delete list;
    }
    to.RemoveAll();
    for (POSITION pos = from.GetStartPosition(); pos != nullptr;) {
        CString key;
        CStringList* list = nullptr;
        from.GetNextAssoc(pos, key, list);
        auto* copy = new CStringList;
        if (list != nullptr)
            for (POSITION at = list->GetHeadPosition(); at != nullptr;)
                copy->AddTail(list->GetNext(at));
        // A key whose source list is null still gets an entry, with an empty list, so no key is
        // lost and the copy holds no null pointers.
        to.SetAt(key, copy);
    }
}

IMPLEMENT_DYNAMIC(CMiscOesPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CMiscOesPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdRestore, &CMiscOesPage::OnRestoreDefaults)
    ON_CONTROL(BN_CLICKED, IdSwipeLists, &CMiscOesPage::OnSwipeLists)
    ON_CONTROL(BN_CLICKED, IdMultiLists, &CMiscOesPage::OnMultiLists)
    ON_UPDATE_COMMAND_UI(IdLocateDest, &CMiscOesPage::OnUpdateLocate)
    ON_UPDATE_COMMAND_UI(IdLocateCost, &CMiscOesPage::OnUpdateLocate)
    ON_UPDATE_COMMAND_UI(IdBorderColour, &CMiscOesPage::OnUpdateBorderColour)
END_MESSAGE_MAP()

CMiscOesPage::CMiscOesPage() : CPropertyPage(IDD), COeValuePage(SettingsKeys::Misc())
{
    // Showing the dialog goes through a replaceable function; the default runs it modally and
    // reports true for OK. ConfigureLists calls it untested, so it must stay set.
    RunSwipeListDialog = [](CSwipeListDlg& dialog) { return dialog.DoModal() == IDOK; };
}
CMiscOesPage::~CMiscOesPage() = default;

void CMiscOesPage::ClearSwipeLists() { Tables.ClearSwipeLists(); }
void CMiscOesPage::ClearMultiLists() { Tables.ClearMultiLists(); }

// Fills the controls from the stored values. The base call has to come early because it sends the
// check boxes and numbers to the screen, while the colour button and the combo boxes need the
// dialog's windows to exist.
BOOL CMiscOesPage::OnInitDialog()
{
    // Cleared before the base class loads the controls, so the hidden check box starts unchecked.
    // OnKillActive clears the value again after reading the page.
    if (Norcastle)
        Value(M, _T("DayToExt")) = 0;
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    m_borderColour = std::make_unique<CColourButton>();
    // The dialog template supplies a plain button; subclassing turns it into the colour button, so
    // it must happen before a colour is set on it.
    m_borderColour->SubclassDlgItem(IdBorderColour, this);
    m_borderColour->SetDefaultColor(kBorderDefault);
    m_borderColour->SetDefaultText(LoadResString(IdsDefault));
    m_borderColour->SetColor(static_cast<COLORREF>(Int(M, _T("ActiveBorderColor"))));
    CComboBox& oco = Combo(*this, IdOco);
    oco.AddString(LoadResString(IdsDoNothing));
    oco.AddString(LoadResString(IdsCancelOrders));
    // The stored value is the list position: 0 is the do-nothing text and 1 the cancel-orders
    // text. The order of the AddString calls is therefore part of the settings format. A value
    // outside the list leaves nothing selected, which OnKillActive refuses.
    oco.SetCurSel(Int(M, _T("OcoPartFill")));
    CComboBox& dest = Combo(*this, IdLocateDest);
    // The "*" entry is not offered as a destination, and a name that is already in the list is not
    // added twice.
    for (const CString& name : LocateDestinations)
        if (name != _T("*") && dest.FindStringExact(-1, name) < 0)
            dest.AddString(name);
    // Has to follow the loop above, since a destination can be selected only once it is in the
    // list.
    SelectExact(dest, Text(M, _T("AutoLocateDest")));
    if (Norcastle)
        GetDlgItem(IdDayToExt)->ShowWindow(SW_HIDE);
    if (!AutoLocateFeature)
        for (UINT id : std::initializer_list<UINT>{IdAutoLocate, IdLocateDest, IdLocateCost, 2195, 1326, 1035})
            GetDlgItem(static_cast<int>(id))->ShowWindow(SW_HIDE);
    // Runs the update handlers once, so the locate fields and the border colour start out enabled
    // or disabled to match their check boxes.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

// Runs in both directions: loading shows the stored values and saving stores what was typed. Text
// that is not a number makes UpdateData fail, and OnKillActive then stops at once; checks and
// numbers exchanged before the bad field have been stored by then.
void CMiscOesPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    ExchangeChecks(pDX, *this, kMiscChecks);
    const struct {
        UINT id;
        LPCTSTR section, key;
    } numbers[] = {{IdSoftLmt, G, _T("SoftLmt")}, {IdSoftLmtOpt, G, _T("SoftLmtOpt")}, {IdDeltaTol, M, _T("PosDeltaTol")}};
    for (const auto& n : numbers) {
        // DDX_Text needs a variable of the right type, so each value passes through a local. When
        // loading, the assignment below simply puts the same number back.
        int value = Int(n.section, n.key);
        DDX_Text(pDX, static_cast<int>(n.id), value);
        Value(n.section, n.key) = value;
    }
    double cost = Double(M, _T("AutoLocateCost"));
    DDX_Text(pDX, IdLocateCost, cost);
    Value(M, _T("AutoLocateCost")) = cost;
}

void CMiscOesPage::OnUpdateLocate(CCmdUI* pCmdUI) { pCmdUI->Enable(IsChecked(*this, IdAutoLocate)); }
void CMiscOesPage::OnUpdateBorderColour(CCmdUI* pCmdUI) { pCmdUI->Enable(IsChecked(*this, IdActiveBorder)); }

// Opens the swipe list dialog on this page's Tables, for either the single or the multi lists. The
// default equity and options names are taken back after OK in single mode; after Cancel or in
// multi mode the stored names stay as they were.
void CMiscOesPage::ConfigureLists(bool multi)
{
    CSwipeListDlg dialog(Tables, this);
    dialog.m_bMulti = multi;
    dialog.m_strDefEquity = Text(M, _T("DefSwipe"));
    dialog.m_strDefOptions = Text(M, _T("DefSwipeOpt"));
    // Copied to a local so that the lambda holds the host pointer itself and not the page.
    CSettingsHost* host = Host;
    dialog.m_runDestDlg = [host](CSwipeListDlg& owner, SwipeDestEdit& edit) { return RunSwipeDestDialog(owner, edit, host); };
    if (!RunSwipeListDialog(dialog) || multi)
        return;
    Value(M, _T("DefSwipe")) = dialog.m_strDefEquity;
    Value(M, _T("DefSwipeOpt")) = dialog.m_strDefOptions;
}

// Works with or without a window. The stored values are reset first, because UpdateData(FALSE)
// below copies them to the screen; the controls outside the exchange are then set one by one. The
// swipe and multi lists are cleared in both cases.
void CMiscOesPage::RestoreDefaults()
{
    const struct {
        LPCTSTR section, key;
        int value;
    } defaults[] = {
        {M, _T("SwipeBox"), 0},          {M, _T("SwipeSuppress"), 1},  {M, _T("DisableSimLinking"), 0},
        {M, _T("TasLinkOptionsSym"), 0}, {G, _T("SoftLmt"), 10000},    {G, _T("SoftLmtOpt"), 10000},
        {M, _T("PosDeltaTol"), 100},     {M, _T("AhRoundLots"), 1},    {M, _T("AutoLocate"), 0},
        {M, _T("OcoPartFill"), 0},       {M, _T("AcctInTitle"), 0},    {L2, _T("TextTips"), 1},
        {M, _T("RoundUp"), 0},           {M, _T("DayToExt"), 0},       {M, _T("SubPennyAdjust"), 0},
        {M, _T("CxlAllByTrader"), 0},    {M, _T("ActiveBorder"), 0},
    };
    for (const auto& d : defaults)
        Value(d.section, d.key) = d.value;
    Value(M, _T("AutoLocateDest")) = CString();
    Value(M, _T("AutoLocateCost")) = 0.0;
    // A colour is stored as a plain int: RGB(255, 255, 64) is 0x40FFFF, or 4259839. It fits a
    // positive int, so the cast back to COLORREF in OnInitDialog gives the same colour.
    Value(M, _T("ActiveBorderColor")) = static_cast<int>(kBorderDefault);
    if (GetSafeHwnd() != nullptr) {
        m_borderColour->SetColor(kBorderDefault);
        m_borderColour->Invalidate();
        UpdateData(FALSE);
        Combo(*this, IdOco).SetCurSel(0);
        Combo(*this, IdLocateDest).SetCurSel(-1);
    }
    ClearSwipeLists();
    ClearMultiLists();
}

// Stores everything first and then checks the stored values in a fixed order, so the user is told
// about the first problem and sent to its field. The base class is reached only if all checks
// pass.
BOOL CMiscOesPage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    Value(M, _T("ActiveBorderColor")) = static_cast<int>(m_borderColour->GetColor());
    // With nothing selected GetCurSel gives -1, which is stored here and caught by the test for a
    // negative OcoPartFill further down.
    Value(M, _T("OcoPartFill")) = Combo(*this, IdOco).GetCurSel();
    // Without the feature the combo box is hidden, so the stored destination is left as it is.
    if (AutoLocateFeature)
        Value(M, _T("AutoLocateDest")) = ComboText(Combo(*this, IdLocateDest));
    if (Norcastle)
        Value(M, _T("DayToExt")) = 0;
    const CString caption = LoadResString(IdsMiscCaption);
    if (Int(G, _T("SoftLmt")) <= 0)
        return RefusePage(*this, LoadResString(IdsSoftLimit), caption, IdSoftLmt);
    if (Int(G, _T("SoftLmtOpt")) <= 0)
        return RefusePage(*this, LoadResString(IdsSoftLimit), caption, IdSoftLmtOpt);
    if (Int(M, _T("PosDeltaTol")) <= 0)
        return RefusePage(*this, LoadResString(IdsDeltaTolerance), caption, IdDeltaTol);
    if (Int(M, _T("OcoPartFill")) < 0)
        return RefusePage(*this, LoadResString(IdsNoOcoAction), caption, IdOco);
    // A destination and a cost above 0 are required only while auto locate is checked. Switched
    // off, both may stay empty or 0.
    if (AutoLocateFeature && Int(M, _T("AutoLocate")) != 0) {
        if (Text(M, _T("AutoLocateDest")).IsEmpty())
            return RefusePage(*this, _T("Please select an Auto Locate destination."), caption, IdLocateDest);
        if (Double(M, _T("AutoLocateCost")) <= 0)
            return RefusePage(*this, _T("Please enter an Auto Locate cost limit."), caption, IdLocateCost);
    }
    return CPropertyPage::OnKillActive();
}

// ------------------------------------------------------------ Options OE
namespace {

constexpr LPCTSTR O = _T("OES-Ooe");
constexpr LPCTSTR CurrentPos = _T("(Current Pos)");
enum : UINT {
    IdQty = 2262, IdCovered = 1261, IdPriceDef = 1355, IdBuyEdit = 1356, IdSellEdit = 1357, IdBuyStop = 1358,
    IdSellStop = 1359, IdBuyPrice = 501, IdSellPrice = 502, IdUseQty = 1752, IdUseQtyClicked = 2188,
    IdUseDest = 1613, IdRouteType = 1482, IdRoutes = 1474, IdJoinTake = 1638, IdIncludeOrders = 2034,
    IdHiliteOrders = 2008, IdOrderBack = 2014, IdOrderText = 2015, IdHiliteBorder = 2098, IdBorderClr = 1268,
    IdButtonHilite = 1994, IdOpenTas = 2184, IdAutoLink = 1464, IdPrefill = 2313,
};
enum : UINT {
    IdsOptionsCaption = 4607, IdsNoHilite = 4608, IdsLevelTwoCaption = 4573, IdsNoRouteType = 4574,
    IdsDefaultsCaption = 4532, IdsNoBuyPrice = 2832, IdsNoSellPrice = 2833, IdsCovered = 4604, IdsUncovered = 4603,
    IdsTakes = 4606,
};

const std::initializer_list<CCheckKey> kOptionChecks = {
    {2182, O, _T("PrefillOpenClose")}, {1355, O, _T("PriceDef")},         {2150, O, _T("ClickUsePrice")},
    {1752, O, _T("ClickUseQty")},      {2188, O, _T("ClickUseQtyClicked")}, {1613, O, _T("ClickUseDest")},
    {2034, O, _T("IncludeOrders")},    {2008, O, _T("HiliteOrders")},     {2183, O, _T("ExchCode")},
    {1947, O, _T("SortAlphabetical")}, {2098, O, _T("HiliteBorder")},     {2189, O, _T("ExchView")},
    {2274, O, _T("ShowZeroBid")},      {2275, O, _T("ShowZeroAsk")},      {1027, O, _T("SellOnLeft")},
    {2184, O, _T("OpenTas")},          {1464, O, _T("AutoLink")},
};
// The position in this table is also the index into m_colours, so OnInitDialog and OnKillActive
// rely on both having three entries in the same order.
const struct {
    UINT id;
    LPCTSTR key;
    COLORREF byDefault;
} kOptionColours[3] = {
    {IdOrderBack, _T("OrderBack"), RGB(0, 128, 0)},
    {IdOrderText, _T("OrderText"), RGB(255, 255, 255)},
    {IdBorderClr, _T("HiliteBorderClr"), RGB(0, 0, 255)},
};

// Empties the box first, so filling it again does not double the entries. For lists stored by
// position, the order of the texts decides the stored number.
void FillTexts(CComboBox& box, std::initializer_list<CString> texts)
{
    box.ResetContent();
    for (const CString& text : texts)
        box.AddString(text);
}

} // namespace

IMPLEMENT_DYNAMIC(COptionsOePg, CPropertyPage)

BEGIN_MESSAGE_MAP(COptionsOePg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdOpenTas, &COptionsOePg::OnOpenTas)
    ON_CONTROL(BN_CLICKED, IdUseQty, &COptionsOePg::OnUseQty)
    ON_CONTROL(BN_CLICKED, IdRoutes, &COptionsOePg::OnRoutes)
    ON_UPDATE_COMMAND_UI(IdHiliteOrders, &COptionsOePg::OnUpdateHilite)
    ON_UPDATE_COMMAND_UI(IdOrderBack, &COptionsOePg::OnUpdateOrderColours)
    ON_UPDATE_COMMAND_UI(IdOrderText, &COptionsOePg::OnUpdateOrderColours)
    ON_UPDATE_COMMAND_UI(IdBorderClr, &COptionsOePg::OnUpdateBorderColour)
    ON_UPDATE_COMMAND_UI(IdRouteType, &COptionsOePg::OnUpdateRouteType)
    ON_UPDATE_COMMAND_UI(IdRoutes, &COptionsOePg::OnUpdateRoutes)
    ON_UPDATE_COMMAND_UI(IdPrefill, &COptionsOePg::OnUpdatePrefill)
    ON_CONTROL(BN_CLICKED, IdPrefill, &COptionsOePg::OnPrefill)
END_MESSAGE_MAP()

COptionsOePg::COptionsOePg() : CPropertyPage(IDD), COeValuePage(SettingsKeys::OptionsOe())
{
    RunRoutingDialog = [](CCustomRoutingDlg& dialog) { return dialog.DoModal() == IDOK; };
    RunPrefillDialog = [](COoeMiscDlg& dialog) { return dialog.DoModal() == IDOK; };
}
COptionsOePg::~COptionsOePg() = default;

namespace {

// This array, the combo ids, the messages and COoeMiscDlg::Values share one index. For example,
// index 1 is AfterAction, shown in combo box 1451 and refused with message 4567. A change of order
// in one must be made in all of them.
constexpr LPCTSTR kOoePrefillKeys[5] = {_T("ClearAction"), _T("AfterAction"), _T("AfterFocus"), _T("PosChg"),
                                        _T("SymAcctChg")};
// The combos in the order OK checks them, with their refusals.
constexpr UINT kOoePrefillCombos[5] = {1456, 1451, 1453, 1454, 1455};
constexpr UINT kOoePrefillMessages[5] = {4565, 4567, 4568, 4569, 4570};
constexpr UINT IdsOoePrefillCaption = 4607;

} // namespace

// The dialog works on its own copy of the five values, so Cancel, or a missing runner function,
// leaves the settings untouched.
void COptionsOePg::EditPrefill()
{
    COoeMiscDlg dialog(this);
    for (int i = 0; i < 5; ++i)
        dialog.Values[i] = Int(O, kOoePrefillKeys[i]);
    if (!RunPrefillDialog || !RunPrefillDialog(dialog))
        return;
    for (int i = 0; i < 5; ++i)
        Value(O, kOoePrefillKeys[i]) = dialog.Values[i];
}

IMPLEMENT_DYNAMIC(COoeMiscDlg, CDialog)

COoeMiscDlg::COoeMiscDlg(CWnd* owner) : CDialog(IDD, owner) {}

// The list positions are the stored values, so texts may be added at the end but not reordered. A
// stored AfterAction of 2, for example, shows "Leave all fields unchanged" in combo box 1451.
void COoeMiscDlg::FillCombos()
{
    FillCombo(*this, 1456, {_T("Clear all fields"), _T("Initialize all fields based on default settings")});
    FillCombo(*this, 1451,
              {_T("Clear all fields"), _T("Clear Side, Quantity, and Price fields only"), _T("Leave all fields unchanged"),
               _T("Initialize all fields based on default settings")});
    FillCombo(*this, 1453, {_T("Underlying field"), _T("Price field")});
    FillCombo(*this, 1454, {_T("Update Quantity and Open/Close fields"), _T("Leave all fields unchanged")});
    FillCombo(*this, 1455, {_T("Update affected fields"), _T("Leave all fields unchanged")});
}

BOOL COoeMiscDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillCombos();
    for (int i = 0; i < 5; ++i)
        if (auto* box = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(kOoePrefillCombos[i]))))
            box->SetCurSel(Values[i]);
    return TRUE;
}

// Collects all five selections before accepting any. An unselected or absent combo box counts as
// -1 and is refused, and returning without the base call keeps the dialog open. Values changes
// only when every selection is valid, so EditPrefill never receives a half-finished set.
void COoeMiscDlg::OnOK()
{
    int values[5];
    for (int i = 0; i < 5; ++i) {
        auto* box = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(kOoePrefillCombos[i])));
        values[i] = box != nullptr ? box->GetCurSel() : -1;
    }
    for (int i = 0; i < 5; ++i)
        if (values[i] < 0) {
            RefusePage(*this, LoadResString(kOoePrefillMessages[i]), LoadResString(IdsOoePrefillCaption),
                       kOoePrefillCombos[i]);
            return;
        }
    std::copy(std::begin(values), std::end(values), std::begin(Values));
    CDialog::OnOK();
}

// Routes is the page's working copy of the settings' table. It is emptied first, so without
// Settings the page starts with no routes and not with those of an earlier load.
void COptionsOePg::LoadRoutes()
{
    Routes.RemoveAll();
    if (Settings != nullptr)
        LoadRouteTable(Settings->OoeRoutes, Routes);
}

// Needs both Settings, which holds the target table, and Host, which names the ini file. If either
// is missing nothing is written and the edits stay in Routes.
void COptionsOePg::SaveRoutes()
{
    if (Settings != nullptr && Host != nullptr)
        SaveRouteTable(Routes, Settings->OoeRoutes, _T("OES-OoeRoutes"), Host->LastStateIni());
}

void COptionsOePg::EditRoutes() { EditRouteTable(this, Host, L'O', Routes, RunRoutingDialog); }

BOOL COptionsOePg::OnInitDialog()
{
    // The open orders are not shown in the options Level II area: both go
    // out as 0 and the two order colours are carried as they are.
    Value(O, _T("IncludeOrders")) = 0;
    Value(O, _T("HiliteOrders")) = 0;
    // The base class sends the check boxes to the screen, so the two values above must already be
    // 0 here.
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    CComboBox& qty = Combo(*this, IdQty);
    qty.AddString(CurrentPos);
    // The quantity box holds either the current-position entry or a typed number. UsePosAsDefQty
    // decides which one is shown, and DefQty keeps its number while the position is in use.
    if (Int(O, _T("UsePosAsDefQty")) != 0) {
        qty.SetCurSel(0);
    } else {
        CString text;
        text.Format(_T("%d"), Int(O, _T("DefQty")));
        qty.SetWindowText(text);
    }
    FillTexts(Combo(*this, IdRouteType), {_T("Route to ECN if available"), _T("Custom routing")});
    Combo(*this, IdRouteType).SetCurSel(Int(O, _T("RouteType")));
    FillTexts(Combo(*this, IdCovered), {LoadResString(IdsCovered), LoadResString(IdsUncovered)});
    SelectExact(Combo(*this, IdCovered), Text(O, _T("Covered")));
    FillTexts(Combo(*this, IdButtonHilite), {_T("All"), _T("None"), _T("Single")});
    // Stored counting from 1 while the list counts from 0: "All" is 1, "None" 2 and "Single" 3. A
    // stored 0 becomes -1 and selects nothing, so OnKillActive asks for a choice.
    Combo(*this, IdButtonHilite).SetCurSel(Int(O, _T("ButtonHilite")) - 1);
    FillTexts(Combo(*this, IdJoinTake), {_T("Joins"), LoadResString(IdsTakes)});
    SelectExact(Combo(*this, IdJoinTake), Text(O, _T("JoinTake")));
    for (int i = 0; i < 3; ++i) {
        m_colours[i] = std::make_unique<CColourButton>();
        m_colours[i]->SubclassDlgItem(kOptionColours[i].id, this);
        m_colours[i]->SetDefaultColor(kOptionColours[i].byDefault);
        m_colours[i]->SetDefaultText(LoadResString(IdsDefault));
        m_colours[i]->SetColor(static_cast<COLORREF>(Int(O, kOptionColours[i].key)));
    }
    for (UINT id : {IdBuyStop, IdSellStop}) {
        // The list depends on RiskLevel and ServerStops and must be filled before the stored stop
        // type can be selected in it.
        FillStopTypeList(Combo(*this, id), RiskLevel, ServerStops);
        SelectStopType(Combo(*this, id), Int(O, id == IdBuyStop ? _T("BuyStp") : _T("SellStp")));
    }
    // Both price controls have to be created before the extra entry is inserted and their texts
    // are set below.
    CreatePriceSpinCombo(*this, BuyPrice, IdBuyPrice, IdBuyEdit, IdPriceDef, PriceIncs);
    CreatePriceSpinCombo(*this, SellPrice, IdSellPrice, IdSellEdit, IdBuyStop, PriceIncs);
    // An option order may also be priced at the middle of bid and ask.
    for (CPriceSpinCombo* price : {&BuyPrice, &SellPrice}) {
        // The new entry goes directly after Ask: with Ask at position 1 it lands at 2 and later
        // entries move down. A list without Ask does not get it.
        const int ask = price->m_combo.FindStringExact(-1, LoadResString(SettingsIds::Ask));
        if (ask >= 0)
            price->m_combo.InsertString(ask + 1, LoadResString(SettingsIds::MidBA));
    }
    // A price is stored as a base name and an increment but shown as one text. OnKillActive splits
    // that text again with ParsePriceStr, so the two formats must agree.
    BuyPrice.m_combo.SetWindowText(PriceAndIncToStr(Text(O, _T("BuyPrice")), Double(O, _T("BuyInc"))));
    SellPrice.m_combo.SetWindowText(PriceAndIncToStr(Text(O, _T("SellPrice")), Double(O, _T("SellInc"))));
    // The enabling steps that follow read some states from the check boxes, so the stored values
    // must be on the screen first.
    UpdateData(FALSE);
    EnableControl(*GetDlgItem(IdAutoLink), Int(O, _T("OpenTas")) != 0);
    // With this box unchecked and disabled, the update handlers also keep the highlight check and
    // the two order colours disabled.
    EnableControl(*GetDlgItem(IdIncludeOrders), false);
    OnUseQty();
    UpdateDialogControls(this, FALSE);
    UpdatePriceControls();
    return TRUE;
}

void COptionsOePg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    ExchangeChecks(pDX, *this, kOptionChecks);
}

// A click makes the AutoLink check follow OpenTas, after which the user can still clear it.
// OnInitDialog sets just the enabled state, so a stored combination of OpenTas on and AutoLink off
// survives reopening the page.
void COptionsOePg::OnOpenTas()
{
    const bool on = IsChecked(*this, IdOpenTas);
    CheckDlgButton(IdAutoLink, on ? BST_CHECKED : BST_UNCHECKED);
    EnableControl(*GetDlgItem(IdAutoLink), on);
}

void COptionsOePg::OnUseQty() { EnableControl(*GetDlgItem(IdUseQtyClicked), IsChecked(*this, IdUseQty)); }

void COptionsOePg::OnUpdateHilite(CCmdUI* pCmdUI) { pCmdUI->Enable(IsChecked(*this, IdIncludeOrders)); }
void COptionsOePg::OnUpdateOrderColours(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsChecked(*this, IdIncludeOrders) && IsChecked(*this, IdHiliteOrders));
}
void COptionsOePg::OnUpdateBorderColour(CCmdUI* pCmdUI) { pCmdUI->Enable(IsChecked(*this, IdHiliteBorder)); }
void COptionsOePg::OnUpdateRouteType(CCmdUI* pCmdUI) { pCmdUI->Enable(IsChecked(*this, IdUseDest)); }
void COptionsOePg::OnUpdateRoutes(CCmdUI* pCmdUI)
{
    // Position 1 is "Custom routing", the one route type that uses the route table. Changing the
    // order of the route type texts would break this test.
    pCmdUI->Enable(IsChecked(*this, IdUseDest) && Combo(*this, IdRouteType).GetCurSel() == 1);
}
void COptionsOePg::OnUpdatePrefill(CCmdUI* pCmdUI) { pCmdUI->Enable(PrefillDialog); }

// Applies the PriceDef check box to both price and stop pairs. It does nothing until the page has
// a window, because the check box and combo boxes are read directly.
void COptionsOePg::UpdatePriceControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const bool prefill = IsChecked(*this, IdPriceDef);
    UpdatePriceAndStopControls(BuyPrice, Combo(*this, IdBuyStop), prefill);
    UpdatePriceAndStopControls(SellPrice, Combo(*this, IdSellStop), prefill);
}

// Stores the controls that the exchange does not cover. Choices that may be missing are refused on
// the way, so values stored before a refusal stay stored while the user corrects the page.
BOOL COptionsOePg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    CString qty = WindowTextOf(Combo(*this, IdQty));
    qty.Trim();
    // The text is compared, not the selection, so typing the entry by hand works too. Anything
    // else is read as a decimal number from its leading digits: "250" gives 250, and empty text
    // gives 0.
    if (qty == CurrentPos) {
        Value(O, _T("UsePosAsDefQty")) = 1;
    } else {
        Value(O, _T("UsePosAsDefQty")) = 0;
        Value(O, _T("DefQty")) = static_cast<int>(std::wcstol(qty.GetString(), nullptr, 10));
    }
    for (int i = 0; i < 3; ++i)
        Value(O, kOptionColours[i].key) = static_cast<int>(m_colours[i]->GetColor());
    Value(O, _T("Covered")) = ComboText(Combo(*this, IdCovered));
    Value(O, _T("JoinTake")) = ComboText(Combo(*this, IdJoinTake));
    Value(O, _T("RouteType")) = Combo(*this, IdRouteType).GetCurSel();
    Value(O, _T("BuyStp")) = SelectedStopType(Combo(*this, IdBuyStop));
    Value(O, _T("SellStp")) = SelectedStopType(Combo(*this, IdSellStop));
    const int hilite = Combo(*this, IdButtonHilite).GetCurSel();
    // Tested before storing; otherwise a missing selection of -1 would be saved as 0, which is not
    // one of the three settings.
    if (hilite < 0)
        return RefusePage(*this, LoadResString(IdsNoHilite), LoadResString(IdsOptionsCaption), IdButtonHilite);
    Value(O, _T("ButtonHilite")) = hilite + 1;
    // The route type may be unselected, and is then stored as -1, as long as the destination check
    // box is off.
    if (IsChecked(*this, IdUseDest) && Combo(*this, IdRouteType).GetCurSel() < 0)
        return RefusePage(*this, LoadResString(IdsNoRouteType), LoadResString(IdsLevelTwoCaption), IdRouteType);
    // With price defaults switched off the prices are neither checked nor stored, so the earlier
    // ones are still there when the option is turned on again.
    if (IsChecked(*this, IdPriceDef)) {
        const struct {
            CPriceSpinCombo& combo;
            UINT message, id;
            LPCTSTR price, inc;
        } prices[] = {{BuyPrice, IdsNoBuyPrice, IdBuyPrice, _T("BuyPrice"), _T("BuyInc")},
            {SellPrice, IdsNoSellPrice, IdSellPrice, _T("SellPrice"), _T("SellInc")}};
        // Buy is handled before sell, so a missing sell price is refused after the buy price has
        // been stored. Trimming first makes a text of blanks count as missing.
        for (const auto& p : prices) {
            CString text = WindowTextOf(p.combo.m_combo);
            text.Trim();
            if (text.IsEmpty())
                return RefusePage(*this, LoadResString(p.message), LoadResString(IdsDefaultsCaption), p.id);
            CString base;
            double inc = 0;
            ParsePriceStr(text, base, inc);
            Value(O, p.price) = base;
            Value(O, p.inc) = inc;
        }
    }
    return CPropertyPage::OnKillActive();
}
