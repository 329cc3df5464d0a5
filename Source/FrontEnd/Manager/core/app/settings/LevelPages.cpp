#include "FrontEnd/Manager/core/app/settings/LevelPages.h"

#include "FrontEnd/Manager/core/app/settings/QuickOePage.h"
#include "FrontEnd/Manager/core/app/settings/RoutingDlgs.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/settings/TabOrderText.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/StdCtrl.h"

#include <algorithm>
#include <initializer_list>

QEL_USE_RESOURCES(LevelPages);

using namespace qel::settings;

namespace {

enum : UINT {
    IdClear = 1456, IdAfterSend = 1451, IdAfterFocus = 1453, IdPosChg = 1454, IdSymAcct = 1455,
    IdColorCtrls = 2313, IdOpenTasChart = 1463, IdAutoLink = 1464, IdTabOrder = 1569, IdRestore = 1041,
    IdPrefill = 2313, IdLevelTwoBbo = 1581, IdBboBooks = 1670, IdPriceByDest = 1669, IdPreOpening = 1590,
    IdRemoveOpen = 1671, IdMdxBack = 1598, IdMdxText = 1599, IdBestBack = 1300, IdBestText = 1301,
    IdNoSides = 1488, IdNoPrices = 1487, IdNoQty = 1019, IdL1Click = 1020, IdRouting = 1481, IdRouteType = 1482,
    IdRoutes = 1474, IdDoubleClick = 1779, IdPrefix = 2081, IdSuffix = 1051,
};
enum : UINT {
    IdsNoClear = 4565, IdsLevelOneCaption = 4566, IdsNoAfterSend = 4567, IdsNoAfterFocus = 4568,
    IdsNoPosChg = 4569, IdsNoSymAcct = 4570, IdsLevelTwoCaption = 4573, IdsNoRouteType = 4574,
    IdsNoDoubleClick = 6259, IdsDefault = 2600,
};

// These serve as the section of the stored values and, through CTabOrderPairs, as the ini section
// of the "TabOrder" key.
constexpr LPCTSTR L1 = _T("OES-LevelOne"), L2 = _T("OES-LevelTwo");
constexpr LPCTSTR kPrefillKeys[5] = {_T("ClearAction"), _T("AfterAction"), _T("AfterFocus"), _T("PosChg"),
                                     _T("SymAcctChg")};
constexpr UINT kPrefillCombos[5] = {IdClear, IdAfterSend, IdAfterFocus, IdPosChg, IdSymAcct};
constexpr UINT kPrefillMessages[5] = {IdsNoClear, IdsNoAfterSend, IdsNoAfterFocus, IdsNoPosChg, IdsNoSymAcct};

// The prefill choices (string resources).
enum : UINT {
    TxtClearAll = 4556, TxtInitLocal = 4557, TxtClearSideQtyPrice = 4558, TxtLeaveAll = 4559, TxtSideField = 4560,
    TxtPriceField = 4561, TxtSymbolField = 4562, TxtUpdateSideQtyPrice = 4563, TxtUpdateAffected = 4564,
};

// The control is dereferenced unchecked, so the id must exist in the window's template.
CComboBox& Combo(CWnd& window, UINT id) { return *static_cast<CComboBox*>(window.GetDlgItem(static_cast<int>(id))); }

void Fill(CWnd& window, UINT id, std::initializer_list<LPCTSTR> choices)
{
    CComboBox& box = Combo(window, id);
    // Emptied first, so that the first choice given is at index 0; the callers store and compare
    // these indices.
    box.ResetContent();
    for (LPCTSTR choice : choices)
        box.AddString(choice);
}

// The five prefill combos; the focus choices differ between the windows.
void FillPrefillCombos(CWnd& window, std::initializer_list<UINT> focusChoices)
{
    // What is stored is the selected position, not the text, so the order in these lists gives the
    // saved numbers their meaning. TxtLeaveAll, for example, is 2 after a send but 1 on a position
    // change. A new choice put in the middle would change what existing settings mean.
    FillComboTexts(window, IdClear, {TxtClearAll, TxtInitLocal});
    FillComboTexts(window, IdAfterSend, {TxtClearAll, TxtClearSideQtyPrice, TxtLeaveAll, TxtInitLocal});
    FillComboTexts(window, IdAfterFocus, focusChoices);
    FillComboTexts(window, IdPosChg, {TxtUpdateSideQtyPrice, TxtLeaveAll});
    FillComboTexts(window, IdSymAcct, {TxtUpdateAffected, TxtLeaveAll});
}

// Reads the five prefill combos into `values`; FALSE after the first one
// without a selection was refused (shown, focused).
BOOL ReadPrefillCombos(CWnd& window, int (&values)[5], const CString& caption)
{
    // GetCurSel gives -1 for a combo without a selection. The callers take over `values` only
    // after TRUE, so a refusal changes none of the stored choices.
    for (int i = 0; i < 5; ++i)
        values[i] = Combo(window, kPrefillCombos[i]).GetCurSel();
    for (int i = 0; i < 5; ++i)
        if (values[i] < 0)
            return RefusePage(window, LoadResString(kPrefillMessages[i]), caption, kPrefillCombos[i]);
    return TRUE;
}

void Check(CWnd& window, UINT id, bool on) { window.CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED); }
// Only BST_CHECKED counts; an indeterminate box reads as off.
bool IsChecked(const CWnd& window, UINT id) { return window.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

// A check box that follows another: takes its state and is enabled only while it is checked.
void Follow(CWnd& window, UINT leader, UINT follower, bool takeState)
{
    const bool on = IsChecked(window, leader);
    // The state is taken over after a click on the leader. When a page is being filled the
    // follower keeps its stored state, and only its enabling is adjusted.
    if (takeState)
        Check(window, follower, on);
    EnableControl(*window.GetDlgItem(static_cast<int>(follower)), on);
}

// Replaces `to` with the entries of `from` (only those with a key and a value when `setOnly`).
void CopyRoutes(const CMapStringToString& from, CMapStringToString& to, bool setOnly)
{
    // `from` and `to` must be different maps: this would otherwise empty the source before it is
    // read.
    to.RemoveAll();
    for (POSITION pos = from.GetStartPosition(); pos != nullptr;) {
        CString key, value;
        // Moves `pos` on to the next entry and sets it to null after the last one, which ends the
        // loop.
        from.GetNextAssoc(pos, key, value);
        if (!setOnly || (!key.IsEmpty() && !value.IsEmpty()))
            to.SetAt(key, value);
    }
}

} // namespace

// ------------------------------------------------------------ tab order pairs
CTabOrderPairs::CTabOrderPairs(int windowKind, LPCTSTR section, LPCTSTR defaultText)
    : m_windowKind(windowKind), m_section(section), m_defaultText(defaultText)
{
    // The array has no initialiser of its own, so this is what gives the pairs a defined content
    // before any load.
    ClearTabOrder();
    RunTabOrderDialog = [](CTabOrderDlg& dialog) { return dialog.DoModal() == IDOK; };
}

void CTabOrderPairs::ClearTabOrder()
{
    for (auto& pair : TabOrder)
        pair[0] = pair[1] = -1;
}

void CTabOrderPairs::LoadTabOrder()
{
    ClearTabOrder();
    // Without a settings object the pairs stay free, rather than keeping those of an earlier load.
    if (Settings == nullptr)
        return;
    const auto& table = m_windowKind == 101 ? Settings->LevelOneTabOrder : Settings->LevelTwoTabOrder;
    // Copies the rows as one flat run of 30 * 2 = 60 numbers, so the settings object's table must
    // have the same layout as TabOrder.
    std::copy(&table[0][0], &table[0][0] + Count * 2, &TabOrder[0][0]);
}

void CTabOrderPairs::SaveTabOrder()
{
    // Both pointers are needed. With only one of them set neither the table nor the file is
    // touched, so the two cannot drift apart here.
    if (Settings == nullptr || Host == nullptr)
        return;
    auto& table = m_windowKind == 101 ? Settings->LevelOneTabOrder : Settings->LevelTwoTabOrder;
    std::copy(&TabOrder[0][0], &TabOrder[0][0] + Count * 2, &table[0][0]);
    WriteProfileValue(m_section, _T("TabOrder"), TabOrderToText(TabOrder), Host->LastStateIni());
}

// In the text each pair is written as code_enabled: "0_1,1_1," stands for (0, 1) and (1, 1). Only
// the page's pairs change; the settings object follows with SaveTabOrder.
void CTabOrderPairs::SetDefaultTabOrder() { ParseTabOrder(m_defaultText, TabOrder); }

void CTabOrderPairs::EditTabOrder(CWnd* owner)
{
    CTabOrderDlg dialog;
    dialog.m_pParentWnd = owner;
    dialog.WindowKind = m_windowKind;
    // The dialog works on its own slots, so a cancelled edit leaves the page's pairs as they were.
    std::copy(&TabOrder[0][0], &TabOrder[0][0] + Count * 2, &dialog.Slots[0][0]);
    // An empty runner counts as a cancel.
    if (RunTabOrderDialog && RunTabOrderDialog(dialog))
        std::copy(&dialog.Slots[0][0], &dialog.Slots[0][0] + Count * 2, &TabOrder[0][0]);
}

// ------------------------------------------------------------ Level I
IMPLEMENT_DYNAMIC(CLevelOnePg, CPropertyPage)

BEGIN_MESSAGE_MAP(CLevelOnePg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdRestore, &CLevelOnePg::OnRestoreDefaults)
    ON_CONTROL(BN_CLICKED, IdOpenTasChart, &CLevelOnePg::OnOpenCompanions)
    ON_CONTROL(BN_CLICKED, IdTabOrder, &CLevelOnePg::OnTabOrder)
END_MESSAGE_MAP()

CLevelOnePg::CLevelOnePg()
    : CPropertyPage(IDD), COeValuePage(SettingsKeys::LevelOne()),
      CTabOrderPairs(101, L1, _T("0_1,1_1,2_1,3_1,4_1,5_1,19_1,7_1,8_1,9_1,10_1,6_1,11_1,12_1,"))
{
}
CLevelOnePg::~CLevelOnePg() = default;

BOOL CLevelOnePg::OnInitDialog()
{
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    // The choices must be in place before ShowValues selects among them, since an index selects
    // nothing in an empty combo.
    FillPrefillCombos(*this, {TxtSideField, TxtPriceField, TxtSymbolField});
    ShowValues();
    return TRUE;
}

void CLevelOnePg::ShowValues()
{
    // RestoreDefaults may be called while the page has no window. The values are then changed all
    // the same, and OnInitDialog shows them later.
    if (GetSafeHwnd() == nullptr)
        return;
    // A stored index outside the list leaves the combo without a selection, and OnKillActive then
    // refuses the page until one is made.
    for (int i = 0; i < 5; ++i)
        Combo(*this, kPrefillCombos[i]).SetCurSel(Int(L1, kPrefillKeys[i]));
    Check(*this, IdColorCtrls, Int(L1, _T("ColorCtrls")) != 0);
    Check(*this, IdOpenTasChart, Int(L1, _T("OpenTasChart")) != 0);
    Check(*this, IdAutoLink, Int(L1, _T("AutoLink")) != 0);
    // Passing false keeps the stored AutoLink state; true would overwrite it with that of
    // OpenTasChart.
    Follow(*this, IdOpenTasChart, IdAutoLink, false);
}

void CLevelOnePg::OnOpenCompanions() { Follow(*this, IdOpenTasChart, IdAutoLink, true); }

void CLevelOnePg::RestoreDefaults()
{
    // Positions in the combo lists, in the order of kPrefillKeys: TxtClearAll,
    // TxtClearSideQtyPrice, TxtSideField, TxtLeaveAll and TxtUpdateAffected.
    const int defaults[5] = {0, 1, 0, 1, 0};
    for (int i = 0; i < 5; ++i)
        Value(L1, kPrefillKeys[i]) = defaults[i];
    Value(L1, _T("ColorCtrls")) = 1;
    Value(L1, _T("OpenTasChart")) = 0;
    Value(L1, _T("AutoLink")) = 0;
    SetDefaultTabOrder();
    // Comes last, as it reads back the values just set.
    ShowValues();
}

BOOL CLevelOnePg::OnKillActive()
{
    int values[5];
    if (!ReadPrefillCombos(*this, values, LoadResString(IdsLevelOneCaption)))
        return FALSE;
    for (int i = 0; i < 5; ++i)
        Value(L1, kPrefillKeys[i]) = values[i];
    Value(L1, _T("ColorCtrls")) = IsChecked(*this, IdColorCtrls) ? 1 : 0;
    Value(L1, _T("OpenTasChart")) = IsChecked(*this, IdOpenTasChart) ? 1 : 0;
    Value(L1, _T("AutoLink")) = IsChecked(*this, IdAutoLink) ? 1 : 0;
    return CPropertyPage::OnKillActive();
}

// ------------------------------------------------------------ Level II
namespace {

// The check boxes of the page and their flag keys.
const struct {
    // OnInitDialog and OnKillActive both walk this table, so a check box added here is loaded and
    // stored without further code. Its id must exist in the page's template.
    UINT id;
    LPCTSTR key;
} kLevelTwoChecks[] = {
    {1029, _T("BuyOnLeft")},        {2149, _T("ExemptBtn")},         {2165, _T("TraderOrders")},
    {1033, _T("L2AtTop")},          {1583, _T("LeftAlignVol")},      {2151, _T("PctChange")},
    {1094, _T("SizeHundreds")},     {1594, _T("RoundMixedLots")},    {1589, _T("RoundBidAskPrice")},
    {IdPreOpening, _T("DisplayOpenBidAsk")}, {IdRemoveOpen, _T("RmvWhenOpen")}, {1486, _T("DisableButtons")},
    {IdNoSides, _T("DisableSides")}, {IdNoPrices, _T("DisablePrices")}, {IdNoQty, _T("DisableQty")},
    {IdL1Click, _T("L1Click")},     {IdOpenTasChart, _T("OpenTasChart")}, {IdAutoLink, _T("AutoLink")},
    {IdLevelTwoBbo, _T("LevelTwoBBO")}, {IdBboBooks, _T("BboWithBooks")}, {IdPriceByDest, _T("PriceByDest")},
};

// Row i belongs to m_colours[i], and the loops over both run to 4; a further row needs a larger
// array and larger loop bounds.
const struct {
    UINT id;
    LPCTSTR key;
    // What the button offers as its default colour. The colour shown at first comes from the
    // stored value instead.
    COLORREF byDefault;
} kLevelTwoColours[] = {
    {IdMdxBack, _T("MdxBack"), RGB(0, 0, 0)},
    {IdMdxText, _T("MdxText"), RGB(255, 255, 0)},
    {IdBestBack, _T("BestBack"), RGB(0, 64, 128)},
    {IdBestText, _T("BestText"), RGB(255, 255, 255)},
};

} // namespace

IMPLEMENT_DYNAMIC(CLevelTwoPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CLevelTwoPg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdOpenTasChart, &CLevelTwoPg::OnOpenCompanions)
    ON_CONTROL(BN_CLICKED, IdLevelTwoBbo, &CLevelTwoPg::OnLevelTwoBbo)
    ON_CONTROL(BN_CLICKED, IdPreOpening, &CLevelTwoPg::OnPreOpening)
    ON_CONTROL(BN_CLICKED, IdTabOrder, &CLevelTwoPg::OnTabOrder)
    ON_CONTROL(BN_CLICKED, IdRoutes, &CLevelTwoPg::OnRoutes)
    ON_CONTROL(BN_CLICKED, IdPrefill, &CLevelTwoPg::OnPrefill)
    ON_UPDATE_COMMAND_UI(IdNoSides, &CLevelTwoPg::OnUpdateClicking)
    ON_UPDATE_COMMAND_UI(IdNoPrices, &CLevelTwoPg::OnUpdateClicking)
    ON_UPDATE_COMMAND_UI(IdNoQty, &CLevelTwoPg::OnUpdateClicking)
    ON_UPDATE_COMMAND_UI(IdRouting, &CLevelTwoPg::OnUpdateClicking)
    ON_UPDATE_COMMAND_UI(IdRouteType, &CLevelTwoPg::OnUpdateRouteType)
    ON_UPDATE_COMMAND_UI(IdRoutes, &CLevelTwoPg::OnUpdateRoutes)
END_MESSAGE_MAP()

CLevelTwoPg::CLevelTwoPg()
    : CPropertyPage(IDD), COeValuePage(SettingsKeys::LevelTwo()),
      CTabOrderPairs(102, L2, _T("2_1,4_1,12_1,3_1,1_1,5_1,9_1,13_1,10_1,14_1,18_1,17_1,16_1,15_1,21_1,19_1,20_1,"))
{
    // Replaceable, so that the commands can run without a modal window. An empty function makes
    // them behave as after a cancel.
    RunRoutingDialog = [](CCustomRoutingDlg& dialog) { return dialog.DoModal() == IDOK; };
    RunPrefillDialog = [](CLevelTwoMiscDlg& dialog) { return dialog.DoModal() == IDOK; };
}
// Defined here because deleting the colour buttons needs the complete CColourButton, which the
// header only declares.
CLevelTwoPg::~CLevelTwoPg() = default;

bool CLevelTwoPg::Checked(UINT id) const { return IsChecked(*this, id); }

void LoadRouteTable(const CMapStringToString& from, CMapStringToString& routes) { CopyRoutes(from, routes, true); }

void SaveRouteTable(const CMapStringToString& routes, CMapStringToString& target, LPCTSTR section, const CString& file)
{
    // A null key deletes the whole section. It has to come before the writes below: routes removed
    // by the user would otherwise stay in the file.
    WritePrivateProfileString(section, nullptr, nullptr, file);
    // The settings object's table follows at once, so a removed route is gone.
    target.RemoveAll();
    // `target` is empty by now, so `routes` must not be the same map.
    for (POSITION pos = routes.GetStartPosition(); pos != nullptr;) {
        CString key, value;
        routes.GetNextAssoc(pos, key, value);
        // A maker without a route, or a route without a maker, reaches neither the table nor the
        // file.
        if (key.IsEmpty() || value.IsEmpty())
            continue;
        target.SetAt(key, value);
        WriteProfileValue(section, key, value, file);
    }
}

void EditRouteTable(CWnd* owner, CSettingsHost* host, wchar_t instrument, CMapStringToString& routes,
    const std::function<bool(CCustomRoutingDlg&)>& run)
{
    CCustomRoutingDlg dialog(owner);
    dialog.Host = host;
    dialog.Instrument = instrument;
    // Half-filled entries are copied as well, in both directions, so they survive a second opening
    // of the dialog. They drop out only in SaveRouteTable.
    CopyRoutes(routes, dialog.Routes, false);
    if (run && run(dialog))
        CopyRoutes(dialog.Routes, routes, false);
}

void CLevelTwoPg::LoadRoutes()
{
    Routes.RemoveAll();
    if (Settings != nullptr)
        LoadRouteTable(Settings->LevelTwoRoutes, Routes);
}

void CLevelTwoPg::SaveRoutes()
{
    if (Settings != nullptr && Host != nullptr)
        SaveRouteTable(Routes, Settings->LevelTwoRoutes, _T("OES-Routes"), Host->LastStateIni());
}

BOOL CLevelTwoPg::OnInitDialog()
{
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    Fill(*this, IdDoubleClick, {_T("None"), _T("Open Level I")});
    // Position 1, custom routing, is the one OnUpdateRoutes tests for before it enables the routes
    // button.
    Fill(*this, IdRouteType, {_T("Route to ECN if available"), _T("Custom routing")});
    for (int i = 0; i < 4; ++i) {
        m_colours[i] = std::make_unique<CColourButton>();
        // Attaches the object to the template's button; this has to happen before the object is
        // given the colours and the text for that control.
        m_colours[i]->SubclassDlgItem(kLevelTwoColours[i].id, this);
        m_colours[i]->SetDefaultColor(kLevelTwoColours[i].byDefault);
        m_colours[i]->SetDefaultText(LoadResString(IdsDefault));
        m_colours[i]->SetColor(static_cast<COLORREF>(Int(L2, kLevelTwoColours[i].key)));
    }
    for (const auto& c : kLevelTwoChecks)
        Check(*this, c.id, Int(L2, c.key) != 0);
    SetDlgItemText(IdPrefix, Text(L2, _T("BookPrefix")));
    SetDlgItemText(IdSuffix, Text(L2, _T("BookSuffix")));
    // Taken from the member, not from the value store, so the caller must have set
    // RouteTypeChecked before the page opens.
    Check(*this, IdRouting, RouteTypeChecked != FALSE);
    // Routing off (-1) leaves the route type unchosen: checking the box asks for one.
    Combo(*this, IdRouteType).SetCurSel(RouteTypeChecked ? Int(L2, _T("RouteType")) : -1);
    Combo(*this, IdDoubleClick).SetCurSel(Int(L2, _T("DoubleClickAct")));
    Follow(*this, IdOpenTasChart, IdAutoLink, false);
    // The click handlers are called by hand because filling the boxes above sends no click, and
    // the dependent controls would keep the template's state.
    OnLevelTwoBbo();
    OnPreOpening();
    return TRUE;
}

void CLevelTwoPg::OnOpenCompanions() { Follow(*this, IdOpenTasChart, IdAutoLink, true); }

void CLevelTwoPg::OnLevelTwoBbo()
{
    // Only the enabling changes. A disabled box keeps its check mark, and OnKillActive stores it
    // like the others.
    for (UINT id : {IdBboBooks, IdPriceByDest})
        EnableControl(*GetDlgItem(static_cast<int>(id)), Checked(IdLevelTwoBbo));
}

void CLevelTwoPg::OnPreOpening()
{
    for (UINT id : {IdRemoveOpen, IdMdxBack, IdMdxText})
        EnableControl(*GetDlgItem(static_cast<int>(id)), Checked(IdPreOpening));
}

// While L1Click is checked, this and the two handlers below keep the routing controls and the
// side, price and quantity boxes disabled.
void CLevelTwoPg::OnUpdateClicking(CCmdUI* pCmdUI) { pCmdUI->Enable(!Checked(IdL1Click)); }
void CLevelTwoPg::OnUpdateRouteType(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IdRouting) && !Checked(IdL1Click)); }
void CLevelTwoPg::OnUpdateRoutes(CCmdUI* pCmdUI)
{
    // With routing on and L1Click off, route type 0 still leaves the button disabled; only 1
    // enables it.
    pCmdUI->Enable(Checked(IdRouting) && !Checked(IdL1Click) && Combo(*this, IdRouteType).GetCurSel() == 1);
}

// Changes only the page's Routes; the settings object and the file follow with SaveRoutes.
void CLevelTwoPg::EditRoutes() { EditRouteTable(this, Host, L'E', Routes, RunRoutingDialog); }

void CLevelTwoPg::EditPrefill()
{
    CLevelTwoMiscDlg dialog(this);
    // The dialog starts from the values in the store, so a second opening shows what the last OK
    // left there.
    for (int i = 0; i < 5; ++i)
        dialog.Values[i] = Int(L2, kPrefillKeys[i]);
    if (!RunPrefillDialog || !RunPrefillDialog(dialog))
        return;
    // Stored at once after OK, without waiting for the page to be left.
    for (int i = 0; i < 5; ++i)
        Value(L2, kPrefillKeys[i]) = dialog.Values[i];
}

BOOL CLevelTwoPg::OnKillActive()
{
    for (const auto& c : kLevelTwoChecks)
        Value(L2, c.key) = Checked(c.id) ? 1 : 0;
    // A colour is stored as its COLORREF number, with red in the lowest byte: RGB(255, 255, 0)
    // becomes 65535.
    for (int i = 0; i < 4; ++i)
        Value(L2, kLevelTwoColours[i].key) = static_cast<int>(m_colours[i]->GetColor());
    CString text;
    GetDlgItemText(IdPrefix, text);
    Value(L2, _T("BookPrefix")) = text;
    GetDlgItemText(IdSuffix, text);
    Value(L2, _T("BookSuffix")) = text;
    RouteTypeChecked = Checked(IdRouting) ? TRUE : FALSE;
    const CString caption = LoadResString(IdsLevelTwoCaption);
    const int doubleClick = Combo(*this, IdDoubleClick).GetCurSel();
    if (doubleClick < 0)
        return RefusePage(*this, LoadResString(IdsNoDoubleClick), caption, IdDoubleClick);
    Value(L2, _T("DoubleClickAct")) = doubleClick;
    const int routeType = Combo(*this, IdRouteType).GetCurSel();
    // A missing route type matters only while routing is on; with the box unchecked an empty combo
    // is accepted.
    if (RouteTypeChecked && routeType < 0)
        return RefusePage(*this, LoadResString(IdsNoRouteType), caption, IdRouteType);
    // The box decides over the combo: with position 1 selected, 1 is stored if the box is checked
    // and -1 if it is not.
    Value(L2, _T("RouteType")) = RouteTypeChecked ? routeType : -1;
    return CPropertyPage::OnKillActive();
}

// ------------------------------------------------------------ prefill dialog
IMPLEMENT_DYNAMIC(CLevelTwoMiscDlg, CDialog)

CLevelTwoMiscDlg::CLevelTwoMiscDlg(CWnd* owner) : CDialog(IDD, owner) {}

BOOL CLevelTwoMiscDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillPrefillCombos(*this, {TxtSymbolField, TxtPriceField});
    // Values must be set before the dialog runs. An entry of -1 leaves its combo empty, which OnOK
    // then refuses.
    for (int i = 0; i < 5; ++i)
        Combo(*this, kPrefillCombos[i]).SetCurSel(Values[i]);
    return TRUE;
}

void CLevelTwoMiscDlg::OnOK()
{
    int values[5];
    // Returning without the base call keeps the dialog open on the refused combo, with Values
    // unchanged.
    if (!ReadPrefillCombos(*this, values, LoadResString(IdsLevelTwoCaption)))
        return;
    std::copy(std::begin(values), std::end(values), std::begin(Values));
    CDialog::OnOK();
}
