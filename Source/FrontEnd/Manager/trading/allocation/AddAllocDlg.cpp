/*
 * Runs the entry form that adds allocations to the owning CNewAllocationDlg, or edits one when
 * m_edit is set. Opening it fills the lists, some of them from the owner's original positions, and
 * then copies the members to the controls. The calculate buttons ask the owner for a quantity or
 * price and write it into the edits, leaving the members as they were. The add button turns blank
 * numbers into 0, reads the controls back into the members, checks them, and then either closes
 * the dialog or hands the values to the owner and stays open.
 */
#include "FrontEnd/Manager/trading/allocation/AddAllocDlg.h"

#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/trading/allocation/AllocationLists.h"
#include "FrontEnd/Manager/trading/allocation/NewAllocationDlg.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <climits>
#include <cwchar>

using namespace qel::alloc;

// The two radios share one handler, which needs the id to tell them apart. Each spin uses a range
// of a single id for the same reason: the range form passes the id to OnSpin.
BEGIN_MESSAGE_MAP(CAddAllocDlg, CDialog)
    ON_COMMAND(CAddAllocDlg::AddButton, &CAddAllocDlg::OnAddOrChange)
    ON_COMMAND(CAddAllocDlg::CloseButton, &CAddAllocDlg::OnClose)
    ON_COMMAND(CAddAllocDlg::QtyCalc, &CAddAllocDlg::OnCalcQty)
    ON_COMMAND(CAddAllocDlg::PriceCalc, &CAddAllocDlg::OnCalcPrice)
    ON_COMMAND_RANGE(ScheduleRadio, RateRadio, &CAddAllocDlg::OnModeClicked)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, CAddAllocDlg::QtySpin, CAddAllocDlg::QtySpin, &CAddAllocDlg::OnSpin)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, CAddAllocDlg::PriceSpin, CAddAllocDlg::PriceSpin, &CAddAllocDlg::OnSpin)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, RateSpin, RateSpin, &CAddAllocDlg::OnSpin)
END_MESSAGE_MAP()

CAddAllocDlg::CAddAllocDlg(CNewAllocationDlg* owner) : CDialog(IDD, owner), m_owner(owner) {}

// Runs in both directions. The combo windows are attached before their strings are exchanged, and
// a string can be selected only once its list holds it.
void CAddAllocDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, SideList, m_sideList);
    DDX_Control(pDX, SymbolList, m_symbolList);
    DDX_Control(pDX, AccountList, m_accountList);
    DDX_Control(pDX, OpenCloseList, m_openCloseList);
    DDX_Control(pDX, DestinationList, m_destinationList);
    DDX_Control(pDX, BoAccountList, m_boAccountList);
    DDX_Control(pDX, ScheduleList, m_scheduleList);
    DDX_Control(pDX, TypeList, m_typeList);
    DDX_Control(pDX, PriceEdit, m_priceEdit);
    DDX_Control(pDX, RateEdit, m_rateEdit);
    DDX_Control(pDX, QtySpin, m_qtySpin);
    DDX_Control(pDX, PriceSpin, m_priceSpin);
    DDX_Control(pDX, RateSpin, m_rateSpin);
    DDX_CBStringExact(pDX, SideList, m_side);
    DDX_CBStringExact(pDX, SymbolList, m_symbol);
    DDX_CBStringExact(pDX, AccountList, m_account);
    DDX_CBStringExact(pDX, OpenCloseList, m_openClose);
    DDX_CBStringExact(pDX, DestinationList, m_destination);
    DDX_CBStringExact(pDX, BoAccountList, m_boAccount);
    DDX_CBStringExact(pDX, ScheduleList, m_scheduleName);
    DDX_CBStringExact(pDX, TypeList, m_commType);
    DDX_Control(pDX, QtyEdit, m_qtyEdit);
    DDX_Text(pDX, QtyEdit, m_qty);
    // Reading parses the edit as a number, while writing goes through PriceText, so a loaded price
    // looks the same as one set by OnCalcPrice.
    if (pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, PriceEdit, m_price);
    } else {
        SetDlgItemText(PriceEdit, PriceText(m_price));
    }
    DDX_Text(pDX, RateEdit, m_rate);
    DDX_Check(pDX, SolicitedCheck, m_solicited);
}

BOOL CAddAllocDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Collects the distinct values in order of first appearance: sides A, B, A give the list A, B.
    // Without an owner the three lists stay empty.
    std::vector<CString> sides, symbols, openCloses;
    if (m_owner != nullptr) {
        for (const auto& row : m_owner->OriginalPositions()) {
            if (std::find(sides.begin(), sides.end(), row->Side) == sides.end())
                sides.push_back(row->Side);
            if (std::find(symbols.begin(), symbols.end(), row->Sym) == symbols.end())
                symbols.push_back(row->Sym);
            // Positions whose open/close code has no text add nothing; if none has one, the combo
            // is disabled below.
            const CString oc = GetOpenCloseText(static_cast<TCHAR>(row->OpenClose));
            if (!oc.IsEmpty() && std::find(openCloses.begin(), openCloses.end(), oc) == openCloses.end())
                openCloses.push_back(oc);
        }
    }
    FillCombo(m_sideList, sides);
    FillCombo(m_symbolList, symbols);
    FillCombo(m_openCloseList, openCloses);
    m_openCloseList.EnableWindow(!openCloses.empty());
    if (CWnd* solicited = GetDlgItem(SolicitedCheck))
        solicited->EnableWindow(HasSolicitedRight());
    FillCombo(m_destinationList, UsableDestinations());
    // Only an empty value gets the default, so an account set before the dialog opened is kept.
    if (m_boAccount.IsEmpty())
        m_boAccount = DefaultText;
    m_commissionMode = SetUpEntryDialog(
        *this,
        {m_scheduleList, m_typeList, m_boAccountList, ScheduleList,
         m_owner != nullptr ? m_owner->m_scheduleNames : std::vector<CString>(),
         {L"Dollars Per Order", L"Dollars Per Share", L"Gross Amount"}, {QtySpin, PriceSpin, RateSpin}, m_edit,
         Text(27113, L"Add Allocation"), Text(27110, L"Edit Allocation")},
        m_commType, m_scheduleName);
    FillCombo(m_accountList, AccountNames());
    m_priceEdit.SetPrecision(8);
    m_rateEdit.SetPrecision(6);
    // The base class already loaded the controls, but the lists were still empty then. This second
    // pass selects the members' strings now that the lists are filled.
    UpdateData(FALSE);
    return TRUE;
}

void CAddAllocDlg::OnModeClicked(UINT id)
{
    // The mode is the clicked radio's own control id, which is why FindRefusal can compare it with
    // RateRadio.
    m_commissionMode = static_cast<int>(id);
    ApplyCommissionMode(*this, m_commissionMode, ScheduleList);
}

void CAddAllocDlg::OnSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* step = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    *pResult = 1; // the spin keeps its position: only the direction counts
    const int direction = SpinUpDelta(&step->hdr) > 0 ? 1 : -1; // up arrow: towards the range's upper end
    if (id == PriceSpin) {
        m_priceEdit.IncrementPrice(direction, true, false, true);
    } else if (id == RateSpin) {
        m_rateEdit.IncrementPrice(direction, true, false, true);
    } else {
        m_qtyEdit.IncrementQty(direction, 0, 100);
    }
}

void CAddAllocDlg::OnCalcQty()
{
    // Reads the combos directly because the members still hold the values of the last exchange,
    // not what the user has just picked.
    CString side, symbol, text;
    m_sideList.GetWindowText(side);
    m_symbolList.GetWindowText(symbol);
    text.Format(_T("%d"), m_owner != nullptr ? m_owner->GetRemainingQty(side, symbol) : 0);
    SetDlgItemText(QtyEdit, text);
}

void CAddAllocDlg::OnCalcPrice()
{
    CString side, symbol;
    m_sideList.GetWindowText(side);
    m_symbolList.GetWindowText(symbol);
    SetDlgItemText(PriceEdit, PriceText(m_owner != nullptr ? m_owner->GetAveragePrice(side, symbol) : 0));
}

// Tests the members, so UpdateData(TRUE) must have succeeded first. The first failing row in table
// order wins: with a side chosen, no symbol and quantity 0, the symbol message is returned with
// SymbolList as the control to focus. Open/close and m_boAccount have no row and may stay empty.
bool CAddAllocDlg::FindRefusal(CString& text, UINT& control) const
{
    struct Check {
        bool fails;
        UINT id;
        const wchar_t* english;
        UINT control;
    };
    // Any mode other than RateRadio counts as schedule mode, so exactly one of the two groups of
    // commission checks applies.
    const bool schedule = m_commissionMode != RateRadio;
    const Check checks[] = {
        {m_side.IsEmpty(), 27120, L"Please select a Side.", SideList},
        {m_symbol.IsEmpty(), 27121, L"Please select a symbol.", SymbolList},
        {m_account.IsEmpty(), 27122, L"Please select an account.", AccountList},
        {m_destination.IsEmpty(), 27123, L"Please select a destination.", DestinationList},
        {m_qty <= 0, 27124, L"Please enter a quantity.", QtyEdit},
        {m_price <= 0, 27125, L"Please enter a price.", PriceEdit},
        {schedule && m_scheduleName.IsEmpty(), 27126, L"Please choose a commission schedule.", ScheduleList},
        {!schedule && m_commType.IsEmpty(), 27127, L"Please select a commission type.", TypeList},
        {!schedule && m_rate == 0, 27128, L"Please enter a commission rate.", RateEdit},
    };
    for (const Check& check : checks)
        if (check.fails) {
            text = Text(check.id, check.english);
            control = check.control;
            return true;
        }
    return false;
}

void CAddAllocDlg::OnAddOrChange()
{
    // A blank edit would fail the numeric exchange with the framework's own message. As "0" it
    // parses, and FindRefusal can answer with the dialog's text where the value is required.
    for (UINT id : {RateEdit, QtyEdit, PriceEdit}) {
        CString text;
        GetDlgItemText(id, text);
        if (text.Trim().IsEmpty())
            SetDlgItemText(id, _T("0"));
    }
    if (!UpdateData(TRUE))
        return;
    CString text;
    UINT control = 0;
    if (FindRefusal(text, control)) {
        ShowAppMessageBox(this, text, Text(27129, L"Add/Edit Allocation"), MB_OK);
        if (CWnd* focus = GetDlgItem(control))
            focus->SetFocus();
        return;
    }
    // Editing hands nothing to the owner here: the dialog closes with IDOK and the new values
    // remain in the members.
    if (m_edit) {
        EndDialog(IDOK);
        return;
    }
    // Adding leaves the dialog open with its entries in place, so the next allocation can start
    // from them.
    if (m_owner != nullptr)
        m_owner->AddAllocation(m_side, m_symbol, m_account, m_qty, m_price, m_destination, m_boAccount,
                               m_commissionMode, m_scheduleName, m_rate, m_commType, m_openClose, m_solicited != 0);
}

// Returns IDCANCEL even after successful adds; allocations already passed to the owner are not
// withdrawn here.
void CAddAllocDlg::OnClose() { EndDialog(IDCANCEL); }
