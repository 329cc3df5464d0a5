/*
 * Edits the price tiers of an account's margin requirement in two nested modal dialogs. The set-up
 * dialog copies the page's buying and selling tiers into Rows, and adding, editing and deleting
 * touch those copies until its OnOK writes both lists back. The tier dialog gathers and checks the
 * fields of one tier, and TakeTier then turns them into a record. A list row and its entry in Rows
 * are matched by position alone, so each change to one must be followed by the same change to the
 * other.
 */
#include "FrontEnd/Manager/admin/accounts/AlMarginTiers.h"

#include "FrontEnd/Manager/admin/accounts/AlCompliancePages.h"
#include "FrontEnd/Manager/admin/accounts/AlPageParts.h"
#include "FrontEnd/Manager/admin/accounts/AlRisk2Page.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Gui/Afx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qel::acctsheet {

// The index is the position in the list that FillTierTypes fills. A type that is neither 'P' nor
// 'D', including 0 for a tier without a second part, gives -1, which DDX_CBIndex shows as no
// selection.
int TierTypeIndex(char type) { return type == 'P' ? 0 : type == 'D' ? 1 : -1; }
// Undoes TierTypeIndex for the two known types. No selection (-1) gives 0, which TierMarginText
// takes as no type.
char TierTypeOfIndex(int index) { return index == 0 ? 'P' : index == 1 ? 'D' : 0; }

namespace {
CString TypeShortText(char type)
{
    if (type == 'P')
        return LoadResString(7238);
    if (type == 'D')
        return LoadResString(7239);
    // The cast through unsigned char keeps a code above 127 from being sign-extended when TCHAR is
    // wide.
    return type != 0 ? CString(static_cast<TCHAR>(static_cast<unsigned char>(type))) : CString();
}
CString Number(double value)
{
    char text[64];
    // %.10g drops trailing zeros, so 30.0 reads "30" and 0.5 reads "0.5", and ten digits hide
    // binary rounding noise.
    std::snprintf(text, sizeof text, "%.10g", value);
    return CString(text);
}
} // namespace

CString TierInstText(char instrument) { return GetInstrumentText(static_cast<wchar_t>(instrument)); }
CString TierPriceText(double price) { return FormatCurrency(price, false, true); }

CString TierMarginText(const CMarginTierItem& tier)
{
    CString text = Number(tier.Value1) + TypeShortText(tier.Type1);
    // The second part needs both a positive value and a type; a tier with Value1 30 and Value2 0
    // shows its first part alone.
    if (tier.Value2 > 0 && tier.Type2 != 0) {
        // " plus %.10lg%s"
        CString plus;
        // The variadic call needs a double and then a plain string pointer, in the order of the
        // resource's placeholders; hence GetString.
        plus.Format(LoadResString(7240), tier.Value2, TypeShortText(tier.Type2).GetString());
        text += plus;
    }
    return text;
}

void SortTiers(TierList& tiers)
{
    // Instruments are compared by their displayed text, not their code, so the order agrees with
    // what the list shows. Within one instrument, floors of 5, 20 and 10 come out as 20, 10, 5;
    // full ties keep their former order.
    std::stable_sort(tiers.begin(), tiers.end(), [](const auto& a, const auto& b) {
        const int order = TierInstText(a->Instrument).Compare(TierInstText(b->Instrument));
        return order != 0 ? order < 0 : a->FloorPrice > b->FloorPrice;
    });
}

bool HasTierAt(const TierList& tiers, char instrument, double price, const CMarginTierItem* except)
{
    // Prices are doubles, so they match within a tolerance: 12.5 and 12.500000001 differ by 1e-9
    // and count as two prices. `except` is compared by address, and null leaves no tier out.
    return std::any_of(tiers.begin(), tiers.end(), [&](const auto& tier) {
        return tier.get() != except && tier->Instrument == instrument && std::fabs(tier->FloorPrice - price) < 1e-10;
    });
}

} // namespace qel::acctsheet

using namespace qel::acctsheet;

namespace {
// "% of market value" at 0, "$ per share" at 1.
void FillTierTypes(CComboBox& list) { FillTextList(list, {7314u, 7315u}); }

} // namespace

// ---------------------------------------------------------------- one tier
BEGIN_MESSAGE_MAP(CMarginTierDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &CMarginTierDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDC_ALM_VALUE2, &CMarginTierDlg::OnUpdateSecond)
    ON_UPDATE_COMMAND_UI(IDC_ALM_TYPE2, &CMarginTierDlg::OnUpdateSecond)
END_MESSAGE_MAP()

CMarginTierDlg::CMarginTierDlg(CMarginTierSetupDlg* owner) : CDialog(IDD, owner), Owner(owner) {}

BOOL CMarginTierDlg::OnInitDialog()
{
    // The combos are attached and filled before CDialog::OnInitDialog, because that call runs the
    // first data exchange, which selects by text or index and finds nothing in an empty list.
    InstList.SubclassDlgItem(IDC_ALM_INST, this);
    TypeList1.SubclassDlgItem(IDC_ALM_TYPE1, this);
    TypeList2.SubclassDlgItem(IDC_ALM_TYPE2, this);
    PriceEdit.SubclassDlgItem(IDC_ALM_PRICE, this);
    Value1Edit.SubclassDlgItem(IDC_ALM_VALUE1, this);
    Value2Edit.SubclassDlgItem(IDC_ALM_VALUE2, this);
    PriceEdit.SetPrecision(2);
    Value1Edit.SetPrecision(4);
    Value2Edit.SetPrecision(4);
    // The texts the instrument code is read back from (the same strings).
    InstList.ResetContent();
    InstList.AddString(LoadResString(3080));
    InstList.AddString(LoadResString(3082));
    FillTierTypes(TypeList1);
    FillTierTypes(TypeList2);
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(AddMode ? 7303 : 7261));
    // The exchange has just written the raw doubles; these calls replace them with fixed places,
    // so a price of 12.5 reads 12.50.
    SetDecimalText(*this, IDC_ALM_PRICE, Price, 2);
    SetDecimalText(*this, IDC_ALM_VALUE1, Value1, 4);
    SetDecimalText(*this, IDC_ALM_VALUE2, Value2, 4);
    // Sets the state of the second requirement's controls at once instead of at the first idle
    // message.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CMarginTierDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The instrument travels as text. EditTier passes the result of TierInstText, so that text
    // must equal one of the list's items for the row to open with its instrument selected.
    DDX_CBStringExact(pDX, IDC_ALM_INST, Instrument);
    DDX_Text(pDX, IDC_ALM_PRICE, Price);
    DDX_Text(pDX, IDC_ALM_VALUE1, Value1);
    // No selection comes back as -1, which OnOK tests for.
    DDX_CBIndex(pDX, IDC_ALM_TYPE1, Type1);
    DDX_Check(pDX, IDC_ALM_PLUS, Plus);
    DDX_Text(pDX, IDC_ALM_VALUE2, Value2);
    DDX_CBIndex(pDX, IDC_ALM_TYPE2, Type2);
}

void CMarginTierDlg::OnOK()
{
    // A number that does not parse has already been reported by the exchange, so the dialog just
    // stays open.
    if (!UpdateData(TRUE))
        return;
    // Each failed check shows its text, puts the focus on the field concerned and returns before
    // CDialog::OnOK, which leaves the dialog open for a correction.
    const auto refuse = [&](UINT text, int focus) {
        ShowAppMessageBox(this, LoadResString(text), LoadResString(7262), MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(focus))
            control->SetFocus();
    };
    // TakeTier parses the same text again after OK, so refusing 0 here ensures that a stored tier
    // has an instrument code.
    const char instrument = static_cast<char>(ParseInstrumentText(Instrument));
    if (Instrument.IsEmpty() || instrument == 0)
        return refuse(4624, IDC_ALM_INST);
    // A floor price of 0 is accepted.
    if (Price < 0)
        return refuse(7263, IDC_ALM_PRICE);
    // Searches the owner's working rows of the side being edited, so tiers added earlier in the
    // same session count too. A buying tier at 10.00 does not block a selling tier at 10.00.
    if (AddMode && Owner != nullptr && HasTierAt(Owner->Rows[Buying ? 0 : 1], instrument, Price, nullptr))
        return refuse(7264, IDC_ALM_PRICE);
    if (Value1 <= 0)
        return refuse(7265, IDC_ALM_VALUE1);
    if (Type1 < 0)
        return refuse(7266, IDC_ALM_TYPE1);
    // With the box clear the second value and type go unchecked, because TakeTier then stores 0
    // for both.
    if (Plus && Value2 <= 0)
        return refuse(7265, IDC_ALM_VALUE2);
    if (Plus && Type2 < 0)
        return refuse(7266, IDC_ALM_TYPE2);
    CDialog::OnOK();
}

LRESULT CMarginTierDlg::OnKickIdle(WPARAM, LPARAM)
{
    // A modal dialog gets WM_KICKIDLE when its message queue runs empty, and this is what keeps
    // the update handlers running. FALSE leaves controls without a handler as they are; returning
    // 0 ends the idle round.
    UpdateDialogControls(this, FALSE);
    return 0;
}

// Reads the check box itself, since Plus changes only when data is exchanged and would lag behind
// a click.
void CMarginTierDlg::OnUpdateSecond(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IDC_ALM_PLUS) == BST_CHECKED); }

// ------------------------------------------------------------------ set-up
BEGIN_MESSAGE_MAP(CMarginTierSetupDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &CMarginTierSetupDlg::OnKickIdle)
    ON_COMMAND(IDC_ALM_BUY_ADD, &CMarginTierSetupDlg::OnBuyAdd)
    ON_COMMAND(IDC_ALM_BUY_EDIT, &CMarginTierSetupDlg::OnBuyEdit)
    ON_COMMAND(IDC_ALM_BUY_DELETE, &CMarginTierSetupDlg::OnBuyDelete)
    ON_COMMAND(IDC_ALM_SELL_ADD, &CMarginTierSetupDlg::OnSellAdd)
    ON_COMMAND(IDC_ALM_SELL_EDIT, &CMarginTierSetupDlg::OnSellEdit)
    ON_COMMAND(IDC_ALM_SELL_DELETE, &CMarginTierSetupDlg::OnSellDelete)
    ON_UPDATE_COMMAND_UI(IDC_ALM_BUY_EDIT, &CMarginTierSetupDlg::OnUpdateBuyOne)
    ON_UPDATE_COMMAND_UI(IDC_ALM_BUY_DELETE, &CMarginTierSetupDlg::OnUpdateBuyOne)
    ON_UPDATE_COMMAND_UI(IDC_ALM_SELL_EDIT, &CMarginTierSetupDlg::OnUpdateSellOne)
    ON_UPDATE_COMMAND_UI(IDC_ALM_SELL_DELETE, &CMarginTierSetupDlg::OnUpdateSellOne)
    ON_UPDATE_COMMAND_UI(IDC_ALM_THRESHOLD, &CMarginTierSetupDlg::OnUpdateThreshold)
    ON_NOTIFY(NM_DBLCLK, IDC_ALM_BUY_LIST, &CMarginTierSetupDlg::OnBuyDblClk)
    ON_NOTIFY(NM_DBLCLK, IDC_ALM_SELL_LIST, &CMarginTierSetupDlg::OnSellDblClk)
    ON_NOTIFY(LVN_KEYDOWN, IDC_ALM_BUY_LIST, &CMarginTierSetupDlg::OnBuyKey)
    ON_NOTIFY(LVN_KEYDOWN, IDC_ALM_SELL_LIST, &CMarginTierSetupDlg::OnSellKey)
END_MESSAGE_MAP()

CMarginTierSetupDlg::CMarginTierSetupDlg(CAlRisk2Page* page) : CDialog(IDD, page), Page(page) {}

void CMarginTierSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The first pass attaches the two list controls and the threshold edit to their members, which
    // cannot be used before it.
    DDX_Control(pDX, IDC_ALM_BUY_LIST, BuyList);
    DDX_Control(pDX, IDC_ALM_SELL_LIST, SellList);
    DDX_Control(pDX, IDC_ALM_THRESHOLD, ThresholdEdit);
    DDX_Check(pDX, IDC_ALM_SWITCH, Switch);
    DDX_Text(pDX, IDC_ALM_THRESHOLD, Threshold);
}

BOOL CMarginTierSetupDlg::OnInitDialog()
{
    // Must come first here: its exchange attaches BuyList, SellList and ThresholdEdit, which the
    // lines below use.
    CDialog::OnInitDialog();
    ThresholdEdit.SetPrecision(2);
    SetDecimalText(*this, IDC_ALM_THRESHOLD, Threshold, 2);
    for (CQelListCtrl* list : {&BuyList, &SellList}) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        CRect client;
        list->GetClientRect(&client);
        // Room for a vertical scroll bar is left out, and the three widths add up to exactly w.
        // With w = 400, c is 66 and the columns get 76, 130 and 194; the last one takes the
        // remainder of the division.
        const int w = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
        const int c = w / 6;
        list->InsertColumn(0, LoadResString(4593), LVCFMT_LEFT, c + 10);
        list->InsertColumn(1, LoadResString(7236), LVCFMT_RIGHT, 2 * c - 2);
        list->InsertColumn(2, LoadResString(7237), LVCFMT_LEFT, w % 6 + 3 * c - 8);
    }
    // Both page lists are dealt out by each tier's own Side, not by the list it came from; a side
    // other than 'B' lands in the selling rows. The tiers are copied, so Cancel leaves the page
    // unchanged.
    Rows[0].clear();
    Rows[1].clear();
    if (Page != nullptr)
        for (const TierList* tiers : {&Page->Values.BuyTiers, &Page->Values.SellTiers})
            for (const auto& tier : *tiers)
                Rows[tier->Side == 'B' ? 0 : 1].push_back(std::make_unique<CMarginTierItem>(*tier));
    ShowRows(true);
    ShowRows(false);
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

// Rebuilds one list from its rows in order, which makes list row n the entry Rows[side][n].
// SelectedRow, EditTier and DeleteTier rely on this. The rebuild also drops the selection.
void CMarginTierSetupDlg::ShowRows(bool buying)
{
    CListCtrl& list = ListOf(buying);
    list.DeleteAllItems();
    for (const auto& tier : Rows[buying ? 0 : 1]) {
        const int row = list.InsertItem(list.GetItemCount(), TierInstText(tier->Instrument));
        list.SetItemText(row, 1, TierPriceText(tier->FloorPrice));
        list.SetItemText(row, 2, TierMarginText(*tier));
        // A borrowed pointer: Rows owns the tier. Sorting moves the unique_ptrs and not the tiers,
        // so the address survives it.
        list.SetItemData(row, reinterpret_cast<DWORD_PTR>(tier.get()));
    }
}

// Expects a dialog closed with OK, whose OnOK has checked the fields read here.
void CMarginTierSetupDlg::TakeTier(CMarginTierItem& tier, const CMarginTierDlg& dialog, bool buying) const
{
    tier.Side = buying ? 'B' : 'S';
    tier.Instrument = static_cast<char>(ParseInstrumentText(dialog.Instrument));
    tier.FloorPrice = dialog.Price;
    tier.Value1 = dialog.Value1;
    tier.Type1 = TierTypeOfIndex(dialog.Type1);
    // With the second part off, value and type are stored as 0 whatever the disabled controls
    // still hold. TierMarginText then omits the part, and EditTier reopens the tier with the box
    // clear.
    tier.Value2 = dialog.Plus ? dialog.Value2 : 0;
    tier.Type2 = dialog.Plus ? TierTypeOfIndex(dialog.Type2) : 0;
}

void CMarginTierSetupDlg::AddTier(bool buying)
{
    CMarginTierDlg dialog(this);
    dialog.AddMode = true;
    dialog.Buying = buying;
    if (RunSheetDialog(dialog) != IDOK)
        return;
    // The record is made after OK, so a cancelled dialog leaves nothing behind.
    auto tier = std::make_unique<CMarginTierItem>();
    TakeTier(*tier, dialog, buying);
    TierList& rows = Rows[buying ? 0 : 1];
    rows.push_back(std::move(tier));
    // Sorting changes the positions, so the list must be redrawn right after it.
    SortTiers(rows);
    ShowRows(buying);
}

int CMarginTierSetupDlg::SelectedRow(bool buying)
{
    // With no row or several rows selected there is no single tier to act on.
    if (!OneSelected(buying))
        return -1;
    const int row = ListOf(buying).GetSelectionMark();
    // The bound check keeps the result usable as an index into Rows.
    return row < static_cast<int>(Rows[buying ? 0 : 1].size()) ? row : -1;
}

void CMarginTierSetupDlg::EditTier(bool buying)
{
    TierList& rows = Rows[buying ? 0 : 1];
    const int row = SelectedRow(buying);
    if (row < 0)
        return;
    // Refers to the tier and not to its slot in the vector. The tier dialog only reads Rows, so
    // the reference holds while it runs.
    CMarginTierItem& tier = *rows[static_cast<size_t>(row)];
    CMarginTierDlg dialog(this);
    dialog.AddMode = false;
    dialog.Buying = buying;
    dialog.Instrument = TierInstText(tier.Instrument);
    dialog.Price = tier.FloorPrice;
    dialog.Value1 = tier.Value1;
    // An unknown type opens as no selection, so the user must choose one before OK is accepted.
    dialog.Type1 = TierTypeIndex(tier.Type1);
    dialog.Value2 = tier.Value2;
    dialog.Type2 = TierTypeIndex(tier.Type2);
    // Plus is not stored in a tier; it is derived from a positive second value.
    dialog.Plus = tier.Value2 > 0 ? TRUE : FALSE;
    if (RunSheetDialog(dialog) != IDOK)
        return;
    // The tier is changed in place. A new price or instrument may move it, hence the sort and
    // redraw.
    TakeTier(tier, dialog, buying);
    SortTiers(rows);
    ShowRows(buying);
}

void CMarginTierSetupDlg::DeleteTier(bool buying)
{
    TierList& rows = Rows[buying ? 0 : 1];
    const int row = SelectedRow(buying);
    if (row < 0)
        return;
    rows.erase(rows.begin() + row);
    // Removing the same index from both sides keeps the positions matched without a redraw.
    ListOf(buying).DeleteItem(row);
}

void CMarginTierSetupDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (Page != nullptr) {
        // The order must be that of Rows: 0 buying, 1 selling.
        TierList* lists[2] = {&Page->Values.BuyTiers, &Page->Values.SellTiers};
        for (int side = 0; side < 2; ++side) {
            lists[side]->clear();
            // The page gets copies, since Rows dies with the dialog. Switch and Threshold are not
            // written here; CAlRisk2Page::OnMarginTiers takes them after OK.
            for (const auto& tier : Rows[side])
                lists[side]->push_back(std::make_unique<CMarginTierItem>(*tier));
        }
    }
    CDialog::OnOK();
}

LRESULT CMarginTierSetupDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CMarginTierSetupDlg::OnUpdateThreshold(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDlgButtonChecked(IDC_ALM_SWITCH) == BST_CHECKED);
}

void CMarginTierSetupDlg::OnBuyDblClk(NMHDR*, LRESULT* pResult)
{
    // Acts on the selection rather than on the row named in the notification; without exactly one
    // selected row EditTier returns at once.
    EditTier(true);
    *pResult = 0;
}
void CMarginTierSetupDlg::OnSellDblClk(NMHDR*, LRESULT* pResult)
{
    EditTier(false);
    *pResult = 0;
}
void CMarginTierSetupDlg::OnBuyKey(NMHDR* pNMHDR, LRESULT* pResult)
{
    // DeleteTier checks the selection itself, so the key needs no test of the Delete button's
    // state.
    if (reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR)->wVKey == VK_DELETE)
        DeleteTier(true);
    *pResult = 0;
}
void CMarginTierSetupDlg::OnSellKey(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR)->wVKey == VK_DELETE)
        DeleteTier(false);
    *pResult = 0;
}
