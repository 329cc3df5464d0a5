/*
 * Holds one trader's rights and switches in plain members and moves them between a station record,
 * the dialog's controls and an outgoing request. SuperBoxes is the hub: reading a record,
 * exchanging with the controls, looking up a box and writing the request all go through its rows,
 * and Checks[i] belongs to row i. LoadFrom fills the members, DoDataExchange carries them to and
 * from the controls, and FillRequest packs the members, not the controls, so edits must have been
 * saved by UpdateData first. Update handlers grey or tick controls according to the General page's
 * category and to other boxes.
 */
#include "FrontEnd/Manager/admin/traders/TlSuperPg.h"

#include "FrontEnd/Manager/admin/traders/TlGeneralPage.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

using traderlist::Box;
using F = CStationSettingFields;

namespace {

// Each row ties a control id to one bit of a flags word: the row for 1836 stands for bit 6 of
// Features, mask 0x40. Checks runs parallel to the table, so a value is reached by its row number,
// usually through IndexOf. No row uses bits 15 or 16 of Features3, which FillRequest sets from the
// options mode.
constexpr traderlist::CBitBox SuperBoxes[] = {
    // Account list group
    Box(CTlSuperPg::IdAccountList, &F::Features2, 9), Box(1836, &F::Features, 6), Box(1947, &F::Features, 22),
    Box(2231, &F::Features2, 2), Box(2242, &F::Features2, 3), Box(2243, &F::Features2, 1),
    Box(2303, &F::Features2, 22), Box(2244, &F::Features4, 28), Box(2393, &F::Features5, 18),
    Box(2348, &F::Features3, 13), Box(2099, &F::Features2, 7), Box(2100, &F::Features2, 30),
    Box(2254, &F::Features2, 5), Box(2102, &F::Features5, 14),
    // Trader list group
    Box(CTlSuperPg::IdTraderList, &F::Features2, 10), Box(2320, &F::Features2, 25), Box(2349, &F::Features3, 12),
    Box(2325, &F::Features2, 27), Box(2101, &F::Features2, 16), Box(2350, &F::Features3, 20),
    // Platforms
    Box(CTlSuperPg::IdRidge, &F::Features4, 21), Box(CTlSuperPg::IdSummit, &F::Features2, 14),
    Box(CTlSuperPg::IdWeb, &F::Features4, 19), Box(CTlSuperPg::IdMobile, &F::Features5, 6),
    Box(2340, &F::Features5, 24),
    // Trading regions
    Box(1840, &F::RegionFlags, 0), Box(2289, &F::RegionFlags, 1), Box(2290, &F::RegionFlags, 2),
    Box(2291, &F::RegionFlags, 3), Box(1841, &F::RegionFlags, 4), Box(1842, &F::RegionFlags, 5),
    Box(1845, &F::RegionFlags, 6), Box(1843, &F::RegionFlags, 7), Box(1844, &F::RegionFlags, 8),
    // Widgets
    Box(1851, &F::Features5, 17), Box(1852, &F::Features5, 27), Box(CTlSuperPg::IdQelFutures, &F::Features5, 21),
    Box(CTlSuperPg::IdCashTransfer, &F::Features5, 23),
    // Miscellaneous
    Box(1848, &F::Features, 12), Box(1850, &F::Features5, 15), Box(CTlSuperPg::IdOptions, &F::Features, 20),
    Box(1833, &F::Features, 4, 1), Box(2381, &F::Features5, 3), Box(1831, &F::Features, 2, 1),
    Box(2378, &F::Features4, 24), Box(1832, &F::Features5, 0), Box(1834, &F::Features5, 1),
    Box(CTlSuperPg::IdEncrypt, &F::Features4, 1), Box(2371, &F::Features4, 18), Box(2369, &F::Features4, 16),
    Box(2370, &F::Features4, 17), Box(2098, &F::Features, 24, 1), Box(2278, &F::Features2, 15),
    Box(2367, &F::Features4, 2), Box(2215, &F::Features2, 6), Box(CTlSuperPg::IdMulti, &F::Features2, 0),
    Box(CTlSuperPg::IdFourDest, &F::Features5, 4), Box(CTlSuperPg::IdSymbolLimitBox, &F::Features, 27),
};

// 1773 has no row in SuperBoxes, because AllowAcctMaint holds its value, so Checked(1773) gives
// false whatever the box shows. OnUpdateListRight searches this list to find which title governs a
// box.
constexpr int AccountRightIds[] = {1773, 1836, 1947, 2231, 2242, 2243, 2303, 2244, 2393, 2348, 2099, 2100, 2254, 2102};
// OnUpdateListRight does not search this list: a right missing from AccountRightIds is taken to
// belong here. A new list right needs a table row, a place in one of the two lists and its own
// message map entry.
constexpr int TraderRightIds[] = {2320, 2349, 2325, 2101, 2350};
// Granted to a Super Manager, whatever the boxes show ("General" aside).
constexpr int GrantedIds[] = {1836, 2244, 2102, 1947, 2231, 2242, 2243, 2303, 2254, 2320, 2325, 2349, 2348,
                              2350, 2393, 2100, 2101, 2099, 2266, 2271, 2278, 1840, 2289, 2290, 2291, 1841,
                              1842, 1845, 1843, 1844};
// Two bits encode three modes: neither set is mode 0, CoveredCalls alone is 1, and SpreadsEnabled
// is 2.
constexpr unsigned SpreadsEnabled = 1u << 15, CoveredCalls = 1u << 16; // Features3

} // namespace

// The update entries are what keep the greying current, so a control without one keeps its state
// whatever the category or its governing box says. The tip entry spans the whole id range because
// the notification carries the tip's id, not one fixed control's.
BEGIN_MESSAGE_MAP(CTlSuperPg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, CTlSuperPg::IdRidge, &CTlSuperPg::OnRidge)
    ON_CONTROL(BN_CLICKED, CTlSuperPg::IdSummit, &CTlSuperPg::OnSummit)
    ON_UPDATE_COMMAND_UI(CTlSuperPg::IdAccountList, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(CTlSuperPg::IdTraderList, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(1773, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(1836, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(1947, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2231, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2242, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2243, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2303, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2244, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2393, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2348, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2099, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2100, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2254, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2102, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2320, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2349, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2325, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2101, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(2350, &CTlSuperPg::OnUpdateListRight)
    ON_UPDATE_COMMAND_UI(CTlSuperPg::IdSymbolLimit, &CTlSuperPg::OnUpdateFollower)
    ON_UPDATE_COMMAND_UI(CTlSuperPg::IdOptionsMode, &CTlSuperPg::OnUpdateFollower)
    ON_UPDATE_COMMAND_UI(CTlSuperPg::IdFourDest, &CTlSuperPg::OnUpdateFollower)
    ON_UPDATE_COMMAND_UI(CTlSuperPg::IdCqgUser, &CTlSuperPg::OnUpdateFollower)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CTlSuperPg::OnToolTipText)
END_MESSAGE_MAP()

std::span<const traderlist::CBitBox> CTlSuperPg::Boxes() { return SuperBoxes; }
std::span<const int> CTlSuperPg::AccountRights() { return AccountRightIds; }
std::span<const int> CTlSuperPg::TraderRights() { return TraderRightIds; }

// Checks starts from a null record, so the vector has its values even when the page is made for a
// new trader. No window exists yet, so LoadFrom sets members only and OnInitDialog shows them
// later.
CTlSuperPg::CTlSuperPg(CTraderListView* view, const CStationItem* record)
    : CPropertyPage(TemplateId), Record(record), Checks(traderlist::ReadBoxes(SuperBoxes, nullptr)), m_view(view)
{
    // Set before the record is examined, so a new trader, or a record without a scanner date,
    // keeps the current time.
    ScannerExpiry = CTime::GetCurrentTime().GetTime();
    if (record != nullptr) {
        LoadFrom(*record);
        if (!record->ExpireDateScanner.IsEmpty())
            ScannerExpiry = DateStringToTime(record->ExpireDateScanner.GetString());
    }
}

// Keeps a pointer to the record, not a copy, so the record must live as long as Record is used.
// With the window open, the refresh at the end overwrites edits not yet saved.
void CTlSuperPg::LoadFrom(const CStationItem& record)
{
    Record = &record;
    Checks = traderlist::ReadBoxes(SuperBoxes, &record);
    AllowAcctMaint = record.AllowAcctMaint ? 1 : 0;
    SymbolLimit = record.SymbolLimit;
    CqgUserName = CString(record.CQGUserName);
    // SpreadsEnabled is tested first, so a record with both bits set (0x18000) loads as mode 2,
    // not 1.
    OptionsMode = (record.Features3 & SpreadsEnabled) != 0 ? 2 : (record.Features3 & CoveredCalls) != 0 ? 1 : 0;
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

// An id without a table row gives false, which a caller cannot tell from an unticked box. Before
// the window exists the answer comes from Checks, so it is the loaded or last saved value.
bool CTlSuperPg::Checked(int id) const
{
    const int at = traderlist::IndexOf(SuperBoxes, id);
    if (at < 0)
        return false;
    // While the page is shown its boxes are the current values.
    if (GetSafeHwnd() != nullptr && GetDlgItem(id) != nullptr)
        return IsDlgButtonChecked(id) == BST_CHECKED;
    return Checks[static_cast<std::size_t>(at)] != 0;
}

// Runs both ways: UpdateData(FALSE) shows the members and UpdateData(TRUE) saves them. A number
// that cannot be parsed ends a save at that line, so the boxes above it are already stored while
// the user name and options mode below keep their old values.
void CTlSuperPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IdSymbolLimit, m_symbolLimit);
    DDX_Control(pDX, IdCqgUser, m_cqgUser);
    DDX_Control(pDX, IdOptionsMode, m_optionsMode);
    traderlist::ExchangeBoxes(pDX, SuperBoxes, Checks);
    DDX_Check(pDX, IdGeneral, AllowAcctMaint);
    DDX_Text(pDX, IdSymbolLimit, SymbolLimit);
    DDX_Text(pDX, IdCqgUser, CqgUserName);
    DDX_CBIndex(pDX, IdOptionsMode, OptionsMode);
}

BOOL CTlSuperPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The position of each text is its OptionsMode value, so the order must stay 0, 1, 2.
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IdOptionsMode))) {
        modes->ResetContent();
        for (LPCTSTR text : {_T("Spreads Disabled"), _T("Covered calls only"), _T("Spreads Enabled")})
            modes->AddString(text);
    }
    // The tool is added without a text, so the tip asks for one when it is about to show and
    // OnToolTipText answers.
    if (m_tip.Create(this)) {
        m_tip.AddTool(GetDlgItem(IdEncrypt));
        m_tip.Activate(TRUE);
    }
    // The base call has already shown the members, but the list was emptied and refilled since, so
    // the mode must be selected again.
    UpdateData(FALSE);
    return TRUE;
}

// The tip sees mouse messages only if they are relayed here. The handle check covers messages that
// arrive before OnInitDialog creates the tip, or after a failed creation.
BOOL CTlSuperPg::PreTranslateMessage(MSG* pMsg)
{
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.RelayEvent(pMsg);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CTlSuperPg::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // An empty string is returned for other controls and for an unticked box, so the answer
    // follows the box at the moment of hovering.
    return FillControlToolTip(GetSafeHwnd(), pNMHDR, pResult, [this](int id) {
        if (id != IdEncrypt || IsDlgButtonChecked(IdEncrypt) != BST_CHECKED)
            return CString();
        return CString(EncryptTip);
    });
}

// Works with OnSummit so that a click leaves at most one of the two ticked; both may be off.
// CheckDlgButton raises no BN_CLICKED, so the handlers do not call each other.
void CTlSuperPg::OnRidge()
{
    if (IsDlgButtonChecked(IdRidge) == BST_CHECKED)
        CheckDlgButton(IdSummit, BST_UNCHECKED);
}

void CTlSuperPg::OnSummit()
{
    if (IsDlgButtonChecked(IdSummit) == BST_CHECKED)
        CheckDlgButton(IdRidge, BST_UNCHECKED);
}

// Reads the other page's live control rather than a record, so a category just picked counts at
// once. Property pages get their windows when first shown, so before the General page has one the
// result is -1, the same as an empty selection.
int CTlSuperPg::Category() const
{
    CTlPages* pages = m_view != nullptr ? m_view->Pages() : nullptr;
    CTlGeneralPage* general = pages != nullptr ? pages->General.get() : nullptr;
    if (general == nullptr || general->GetSafeHwnd() == nullptr)
        return -1;
    const auto* list = static_cast<const CComboBox*>(general->GetDlgItem(CTlGeneralPage::IdCategory));
    return list != nullptr ? list->GetCurSel() : -1;
}

// SetCheck changes the real box, so passing through category 0 or 2 replaces the user's ticks.
// Going 1, 0, 1 leaves the list rights unticked, because category 1 sets only the enabled state.
void CTlSuperPg::OnUpdateListRight(CCmdUI* pCmdUI)
{
    const int category = Category();
    if (category < 0 || category > 2)
        return; // no selection: as they are
    const int id = static_cast<int>(pCmdUI->m_nID);
    const bool title = id == IdAccountList || id == IdTraderList;
    if (category == 0) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
    } else if (category == 2) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(1);
    } else if (title) {
        pCmdUI->Enable(TRUE);
    } else {
        const bool account = std::find(std::begin(AccountRightIds), std::end(AccountRightIds), id)
                             != std::end(AccountRightIds);
        // Unticking a title greys its rights but leaves their ticks in place.
        pCmdUI->Enable(IsDlgButtonChecked(account ? IdAccountList : IdTraderList) == BST_CHECKED);
    }
}

// Greys a control whose governing box is off without clearing its content. The user name has two
// such boxes, and either one is enough.
void CTlSuperPg::OnUpdateFollower(CCmdUI* pCmdUI)
{
    const auto on = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    switch (pCmdUI->m_nID) {
    case IdSymbolLimit: pCmdUI->Enable(on(IdSymbolLimitBox)); break;
    case IdOptionsMode: pCmdUI->Enable(on(IdOptions)); break;
    case IdFourDest: pCmdUI->Enable(on(IdMulti)); break;
    case IdCqgUser: pCmdUI->Enable(on(IdQelFutures) || on(IdCashTransfer)); break;
    default: break;
    }
}

// Changes the members but not the controls, so a later UpdateData(TRUE) would overwrite the grants
// with what the boxes show. It therefore belongs after the last save and before FillRequest.
void CTlSuperPg::GrantAll()
{
    AllowAcctMaint = 1;
    for (int id : GrantedIds)
        if (const int at = traderlist::IndexOf(SuperBoxes, id); at >= 0)
            Checks[static_cast<std::size_t>(at)] = 1;
}

// SymbolLimit goes out as held, even with its box unticked; the box's own bit is written
// separately by WriteBoxes.
void CTlSuperPg::FillRequest(CStationSettingFields& request, bool& allowAcctMaint) const
{
    allowAcctMaint = AllowAcctMaint != 0;
    request.SymbolLimit = SymbolLimit;
    request.CQGUserName = CStringA(CqgUserName);
    traderlist::WriteBoxes(SuperBoxes, Checks, request);
    // Both bits are cleared first so that a mode left in the request cannot survive. With 0x8000
    // already set and mode 1 chosen, the result is 0x10000, not 0x18000; mode 0, or no selection,
    // leaves both clear.
    request.Features3 &= ~(SpreadsEnabled | CoveredCalls);
    if (OptionsMode == 1)
        request.Features3 |= CoveredCalls;
    else if (OptionsMode == 2)
        request.Features3 |= SpreadsEnabled;
    // DoDataExchange does not touch ScannerExpiry, so this sends the date the constructor settled
    // on unless the public member was set since. LoadFrom does not change it either.
    request.ExpireDateScanner = TimeToDateString(ScannerExpiry);
}
