/*
 * Edits the default texts of a basket order in a property page. OnInitDialog builds the lists from
 * Allowed, AccountNames and DestinationNames, then ShowValues copies the page's text members into
 * the controls, which works only once the lists are filled. While the page is open, the update
 * handlers enable the price type and the stop price by the destination, the price text and the
 * type, and picking a plain price word resets both. OnKillActive copies the controls back into the
 * same members and gives several empty ones a default.
 */
#include "FrontEnd/Manager/core/app/settings/BasketPage.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <initializer_list>

QEL_USE_RESOURCES(BasketPage);

using namespace qel::settings;

namespace {

enum : UINT {
    IdSym = 1093, IdSide = 1253, IdAcct = 1260, IdDest = 1262, IdQty = 1747, IdPriceEdit = 1258, IdPrice = 1278,
    IdPriceType = 1139, IdStopEdit = 1682, IdStop = 1243, IdTif = 1317, IdMult = 2125, IdDelta = 2135, IdRound = 1259,
    IdQuoteBaskets = 2165,
};
// "<None>" of the lists, and "<NONE>": the stored form of no price type
// chosen.
enum : UINT { IdsNone = 2695, IdsNoneChosen = 4466 };

// Groups appear in the order of the calls, unless the combo sorts itself.
void Add(CComboBox& box, bool when, std::initializer_list<CString> entries)
{
    if (when)
        for (const CString& entry : entries)
            box.AddString(entry);
}

// Selects the entry equal to `value` without regard to case, and shows the value.
void Show(CComboBox& box, const CString& value)
{
    int found = -1;
    for (int i = 0; i < box.GetCount() && found < 0; ++i) {
        CString text;
        box.GetLBText(i, text);
        if (text.CompareNoCase(value) == 0)
            found = i;
    }
    box.SetCurSel(found);
    // The low two style bits hold the combo's kind. A drop-down list has no edit field, so a value
    // missing from its list leaves it blank; the other kinds show it as typed text.
    if (found < 0 && (box.GetStyle() & 0x3) != CBS_DROPDOWNLIST)
        box.SetWindowText(value);
}

CString Res(UINT id) { return LoadResString(id); }

} // namespace

IMPLEMENT_DYNAMIC(CBasketPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CBasketPg, CPropertyPage)
    ON_UPDATE_COMMAND_UI(IdPriceType, &CBasketPg::OnUpdatePriceType)
    ON_UPDATE_COMMAND_UI(IdStop, &CBasketPg::OnUpdateStopPrice)
END_MESSAGE_MAP()

CBasketPg::CBasketPg() : CPropertyPage(IDD) {}
CBasketPg::~CBasketPg() = default;

BOOL CBasketPg::OnInitDialog()
{
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    using namespace SettingsIds;
    const COeStationChoices& a = Allowed;
    const bool lite = a.RiskLevel == L'L';

    CreatePriceSpinCombo(*this, PriceBox, IdPrice, IdPriceEdit, IdPriceEdit, PriceIncs, false);
    CComboBox& price = PriceBox.m_combo;
    // Emptied first, so that the list holds just the words added below, whatever the helper may
    // have put in.
    price.ResetContent();
    Add(price, true, {Res(Last), Res(Bid), Res(Ask), Res(Mkt)});
    Add(price, a.Closing, {Res(MktClo)});
    // The bracketed entries count as numeric prices in PriceHasNumber because of their brackets,
    // so they keep the price type enabled.
    Add(price, true, {Res(Peg), Res(OpB), Res(OpA), Res(YClo), _T("(YClo%)"), _T("(Last%)"), _T("(Bid%)"), _T("(Ask%)")});
    Add(price, a.Region, {Res(Mtl)});
    Add(price, a.Region && a.Closing, {Res(Clo)});

    // The members have no window until they are attached here, so this comes before the first call
    // that fills one of these lists.
    SymEdit.SubclassDlgItem(IdSym, this);
    SideBox.SubclassDlgItem(IdSide, this);
    AcctBox.SubclassDlgItem(IdAcct, this);
    DestBox.SubclassDlgItem(IdDest, this);
    QtyEdit.SubclassDlgItem(IdQty, this);
    TypeBox.SubclassDlgItem(IdPriceType, this);
    TifBox.SubclassDlgItem(IdTif, this);
    MultEdit.SubclassDlgItem(IdMult, this);
    DeltaEdit.SubclassDlgItem(IdDelta, this);
    RoundBox.SubclassDlgItem(IdRound, this);
    SideBox.Fill(true, a.SideExtended, a.SidePlusMinus);

    CComboBox& tif = TifBox;
    // Risk level L gets DAY alone, without even the "<None>" entry.
    if (lite) {
        tif.AddString(_T("DAY"));
    } else {
        Add(tif, true, {Res(IdsNone), _T("DAY")});
        Add(tif, a.Opening, {_T("OPG")});
        Add(tif, true, {_T("IOC")});
        Add(tif, a.GoodTill, {_T("GTC"), _T("GTX")});
        Add(tif, !a.Norcastle, {_T("EXT")});
        Add(tif, true, {_T("NOW"), _T("FOK")});
    }

    FillAccounts();
    FillDestinations();

    CComboBox& type = TypeBox;
    // Added first because OnPriceSelEndOk selects index 0 to mean "<None>".
    type.AddString(Res(IdsNone));
    if (lite) {
        Add(type, a.ServerStops, {Res(SStp)});
    } else {
        Add(type, a.Stops, {Res(Stp), Res(StpLmt)});
        Add(type, a.Closing, {Res(Clo)});
        Add(type, a.ServerStops, {Res(SStp), Res(SStpLmt)});
    }

    CreatePriceSpinCombo(*this, StopBox, IdStop, IdStopEdit, IdPriceType, PriceIncs, false);
    CComboBox& stop = StopBox.m_combo;
    stop.ResetContent();
    Add(stop, true, {Res(Last), Res(Bid), Res(Ask), Res(YClo), Res(OpB), Res(OpA), _T("(Last%)"), _T("(Bid%)"),
                        _T("(Ask%)"), _T("(YClo%)")});

    // FillAccounts and FillDestinations empty their lists, so "<None>" goes in after them.
    // InsertString ignores the sort style, which keeps the entry on top.
    for (CComboBox* box :
         {static_cast<CComboBox*>(&SideBox), static_cast<CComboBox*>(&AcctBox), static_cast<CComboBox*>(&DestBox), &price})
        box->InsertString(0, Res(IdsNone));
    CComboBox& round = RoundBox;
    // Each entry is put before the last one, so the list reads 1, 10, 100.
    for (LPCTSTR entry : {_T("100"), _T("10"), _T("1")})
        round.InsertString(0, entry);

    ShowValues();
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CBasketPg::FillAccounts()
{
    CComboBox& box = AcctBox;
    // Read before the list is emptied, so that a refill can select the same account again.
    const CString shown = ComboText(box);
    box.ResetContent();
    int widest = 0;
    CDC* dc = box.GetDC();
    for (const CString& name : AccountNames) {
        if (name.IsEmpty())
            continue;
        box.AddString(name);
        if (dc != nullptr)
            widest = std::max(widest, static_cast<int>(dc->GetTextExtent(name).cx));
    }
    if (dc != nullptr)
        box.ReleaseDC(dc);
    // The widest name plus room for the scroll bar, so that long names are not cut off in the open
    // list.
    box.SetDroppedWidth(static_cast<UINT>(widest + GetSystemMetrics(SM_CXVSCROLL)));
    Show(box, shown);
}

void CBasketPg::FillDestinations()
{
    CComboBox& box = DestBox;
    const CString shown = ComboText(box);
    box.ResetContent();
    // FindStringExact ignores case, so names that differ only in case are listed once.
    for (const CString& name : DestinationNames)
        if (name != _T("*") && box.FindStringExact(-1, name) < 0)
            box.AddString(name);
    box.SetCurSel(shown.IsEmpty() ? -1 : box.FindString(-1, shown));
}

void CBasketPg::ShowValues()
{
    Show(SideBox, Side);
    Show(DestBox, Dest);
    Show(TifBox, Tif);
    Show(PriceBox.m_combo, Price);
    // Show may have selected an entry in another case; this puts back the text exactly as it is
    // stored.
    PriceBox.m_combo.SetWindowText(Price);
    Show(TypeBox, PriceType);
    Show(StopBox.m_combo, StopPrice);
    StopBox.m_combo.SetWindowText(StopPrice);
    Show(AcctBox, Acct);
    Show(RoundBox, Round);
    SetDlgItemText(IdMult, Mult);
    SetDlgItemText(IdDelta, Delta);
    SetDlgItemText(IdQty, Qty);
    SetDlgItemText(IdSym, Sym);
    UpdateData(FALSE);
}

// Only the check box is exchanged here. The texts go through ShowValues and OnKillActive.
void CBasketPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IdQuoteBaskets, QuoteBaskets);
}

bool CBasketPg::Swipe() { return ComboText(DestBox) == _T("SWIPE"); }

// True for "25", "(Last%)" or a text with the user's decimal sign; false for a bare word such as
// the one for Last.
bool CBasketPg::PriceHasNumber() const
{
    const CString text = WindowTextOf(PriceBox.m_combo);
    return text.FindOneOf(_T("()0123456789")) >= 0 || text.Find(UserNumberFormat().Decimal) >= 0;
}

void CBasketPg::OnUpdatePriceType(CCmdUI* pCmdUI) { pCmdUI->Enable(!Swipe() && PriceHasNumber()); }

void CBasketPg::OnUpdateStopPrice(CCmdUI* pCmdUI)
{
    const CString type = ComboText(TypeBox);
    const bool on = !Swipe() && (type == LoadResString(SettingsIds::StpLmt) ||
                                    type == LoadResString(SettingsIds::SStpLmt) || type == LoadResString(SettingsIds::TStp));
    pCmdUI->Enable(TRUE);
    // The stop limit price is one control made of separate windows, so each is switched.
    // OnKillActive later reads the edit field's state to decide whether the price counts.
    EnableControl(StopBox.m_combo, on);
    EnableControl(StopBox.m_combo.m_edit, on);
    EnableControl(StopBox.m_spin, on);
}

BOOL CBasketPg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The null test keeps a message without a control from matching a price combo that has no
    // window yet.
    if (HIWORD(wParam) == CBN_SELENDOK && lParam != 0 && reinterpret_cast<HWND>(lParam) == PriceBox.m_combo.GetSafeHwnd())
        OnPriceSelEndOk();
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CBasketPg::OnPriceSelEndOk()
{
    CComboBox& price = PriceBox.m_combo;
    CString text;
    // The list entry is preferred, since the edit field may still show the former text during this
    // notification.
    if (price.GetCurSel() >= 0)
        price.GetLBText(price.GetCurSel(), text);
    else
        text = WindowTextOf(price);
    if (text.FindOneOf(_T("()0123456789")) >= 0 || text.Find(UserNumberFormat().Decimal) >= 0)
        return;
    TypeBox.SetCurSel(0);
    StopBox.m_combo.SetCurSel(-1);
    StopBox.m_combo.SetWindowText(CString());
}

BOOL CBasketPg::OnKillActive()
{
    UpdateData(TRUE);
    Sym = WindowTextOf(SymEdit);
    Side = ComboText(SideBox);
    Acct = ComboText(AcctBox);
    Dest = ComboText(DestBox);
    Qty = WindowTextOf(QtyEdit);
    Price = WindowTextOf(PriceBox.m_combo);
    PriceType = ComboText(TypeBox);
    // A switched-off stop price is stored as "0", even if the field still shows a number.
    StopPrice = StopBox.m_combo.m_edit.IsWindowEnabled() ? WindowTextOf(StopBox.m_combo) : CString(_T("0"));
    Tif = ComboText(TifBox);
    Mult = WindowTextOf(*GetDlgItem(IdMult));
    Delta = WindowTextOf(*GetDlgItem(IdDelta));
    Round = ComboText(RoundBox);
    const CString none = LoadResString(IdsNone);
    // PriceType is left out of this loop: a picked "<None>" stays as that text, and only an empty
    // one becomes the IdsNoneChosen text below.
    for (CString* value : {&Side, &Acct, &Dest, &Price, &Tif})
        if (*value == none)
            value->Empty();
    if (Mult.IsEmpty())
        Mult = _T("1.00");
    if (Delta.IsEmpty())
        Delta = _T("100");
    if (PriceType.IsEmpty())
        PriceType = LoadResString(IdsNoneChosen);
    if (StopPrice.IsEmpty())
        StopPrice = _T("0");
    if (Round.IsEmpty())
        Round = _T("1");
    if (Qty.IsEmpty())
        Qty = _T("1");
    return CPropertyPage::OnKillActive();
}
