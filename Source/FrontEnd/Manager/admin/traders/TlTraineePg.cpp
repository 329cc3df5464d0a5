/*
 * Keeps the restricted mode's settings in members, shows them on the page, checks them on leaving
 * it and packs them into a request. TraineeBoxes links most boxes to bits of Features3, while the
 * mode, the limits and the expiry have members of their own. One box governs the rest: with it
 * off, the other mapped controls are greyed and the limits go unchecked. OnKillActive saves the
 * controls before it validates, and FillRequest relies on those saved members.
 */
#include "FrontEnd/Manager/admin/traders/TlTraineePg.h"

#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

using traderlist::Box;
using F = CStationSettingFields;

namespace {

// The first two rows must stay where they are: OnKillActive and FillRequest read them as Checks[0]
// and Checks[1]. Several ids also occur on the Super Manager page with other meanings; 1848 is bit
// 3 of Features3 here but bit 12 of Features there.
constexpr traderlist::CBitBox TraineeBoxes[] = {
    Box(CTlTraineePg::IdTrainee, &F::Features3, 5), Box(CTlTraineePg::IdSymbolLimitBox, &F::Features3, 4, 1),
    Box(1848, &F::Features3, 3), Box(1849, &F::Features3, 2), Box(1847, &F::Features3, 1), Box(1833, &F::Features3, 0),
    Box(2350, &F::Features3, 21), Box(2352, &F::Features3, 22), Box(2353, &F::Features3, 23),
    Box(2354, &F::Features3, 24), Box(2355, &F::Features3, 25), Box(2356, &F::Features3, 26),
    Box(2357, &F::Features3, 27), Box(2358, &F::Features3, 28), Box(2359, &F::Features3, 29),
};
// Has no table row because no box stands for it; FillRequest derives it from ExpirySet.
constexpr unsigned ExpirySetBit = 1u << 20; // Features2

} // namespace

// IdTrainee is left out on purpose of the rule in OnUpdateFeature: mapped there, it would grey
// itself once unticked and could not be ticked again.
BEGIN_MESSAGE_MAP(CTlTraineePg, CPropertyPage)
    ON_UPDATE_COMMAND_UI(CTlTraineePg::IdMode, &CTlTraineePg::OnUpdateFeature)
    ON_UPDATE_COMMAND_UI(CTlTraineePg::IdExpires, &CTlTraineePg::OnUpdateFeature)
    ON_UPDATE_COMMAND_UI(CTlTraineePg::IdMaxWindowsBox, &CTlTraineePg::OnUpdateFeature)
    ON_UPDATE_COMMAND_UI(CTlTraineePg::IdMaxWindows, &CTlTraineePg::OnUpdateFeature)
    ON_UPDATE_COMMAND_UI(CTlTraineePg::IdSymbolLimitBox, &CTlTraineePg::OnUpdateFeature)
    ON_UPDATE_COMMAND_UI(CTlTraineePg::IdSymbolLimit, &CTlTraineePg::OnUpdateFeature)
    ON_UPDATE_COMMAND_UI_RANGE(1847, 1849, &CTlTraineePg::OnUpdateFeature)
    ON_UPDATE_COMMAND_UI(1833, &CTlTraineePg::OnUpdateFeature)
    ON_UPDATE_COMMAND_UI(2350, &CTlTraineePg::OnUpdateFeature)
    ON_UPDATE_COMMAND_UI_RANGE(2352, 2359, &CTlTraineePg::OnUpdateFeature)
END_MESSAGE_MAP()

std::span<const traderlist::CBitBox> CTlTraineePg::Boxes() { return TraineeBoxes; }

// Without a record the expiry is 60 days ahead (60 * 86400 = 5184000 seconds) and the member
// defaults stand. With one, LoadFrom replaces them all, so a record without a date gets no expiry,
// not the 60 days.
CTlTraineePg::CTlTraineePg(CTraderListView* view, const CStationItem* record)
    : CPropertyPage(TemplateId), Record(record), Checks(traderlist::ReadBoxes(TraineeBoxes, nullptr)), m_view(view)
{
    Expiry = CTime::GetCurrentTime().GetTime() + SixtyDays;
    if (record != nullptr)
        LoadFrom(*record);
}

void CTlTraineePg::LoadFrom(const CStationItem& record)
{
    Record = &record;
    Checks = traderlist::ReadBoxes(TraineeBoxes, &record);
    ModeIndex = ModeCodeToIndex(static_cast<wchar_t>(record.LiteMode));
    SymbolLimit = record.SymbolLimitLite;
    // The record has no separate flag for this limit: zero means off. A stored 3 gives a ticked
    // box and 3; a stored 0 gives an unticked box and 0.
    MaxWindowsOn = record.MaxWndPerType > 0 ? 1 : 0;
    MaxWindows = record.MaxWndPerType;
    ExpirySet = !record.ExpireDateLite.IsEmpty();
    Expiry = ExpirySet ? DateStringToTime(record.ExpireDateLite.GetString()) : CTime::GetCurrentTime().GetTime();
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

void CTlTraineePg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IdExpires, m_expires);
    DDX_Control(pDX, IdMode, m_mode);
    DDX_Control(pDX, IdMaxWindows, m_maxWindows);
    DDX_Control(pDX, IdSymbolLimit, m_symbolLimit);
    traderlist::ExchangeBoxes(pDX, TraineeBoxes, Checks);
    DDX_CBIndex(pDX, IdMode, ModeIndex);
    DDX_Check(pDX, IdMaxWindowsBox, MaxWindowsOn);
    DDX_Text(pDX, IdMaxWindows, MaxWindows);
    DDX_Text(pDX, IdSymbolLimit, SymbolLimit);
    // The date control is exchanged by hand because its "no date" state must become ExpirySet.
    // When saving finds no date, Expiry keeps its former value.
    if (pDX->m_bSaveAndValidate) {
        CTime time;
        ExpirySet = m_expires.GetTime(time) == GDT_VALID;
        if (ExpirySet)
            Expiry = time.GetTime();
    } else if (ExpirySet) {
        m_expires.SetTime(CTime(Expiry));
    } else {
        // The date is set first and then the control is switched to "no date", so ticking it again
        // starts from Expiry. The cast picks the SYSTEMTIME overload.
        m_expires.SetTime(CTime(Expiry));
        m_expires.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    }
}

BOOL CTlTraineePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // List positions are ModeIndex values, 0 for "Lite" and 1 for "Trainee". Refilling drops the
    // selection made by the base call, hence the second UpdateData below.
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IdMode))) {
        modes->ResetContent();
        modes->AddString(_T("Lite"));
        modes->AddString(_T("Trainee"));
    }
    m_expires.m_bDropDown = true;
    UpdateData(FALSE);
    return TRUE;
}

BOOL CTlTraineePg::OnSetActive()
{
    m_expires.m_bDropDown = true;
    return CPropertyPage::OnSetActive();
}

// The two number fields need both the main box and their own box; everything else mapped here
// needs the main box alone.
void CTlTraineePg::OnUpdateFeature(CCmdUI* pCmdUI)
{
    const auto on = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    const bool trainee = on(IdTrainee);
    switch (pCmdUI->m_nID) {
    case IdSymbolLimit: pCmdUI->Enable(trainee && on(IdSymbolLimitBox)); break;
    case IdMaxWindows: pCmdUI->Enable(trainee && on(IdMaxWindowsBox)); break;
    default: pCmdUI->Enable(trainee); break;
    }
}

// The base call saves the controls into the members, so it must come before the checks, which
// would otherwise judge old values. Returning FALSE keeps the user on this page.
BOOL CTlTraineePg::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    if (Checks[0] == 0)
        return TRUE; // trainee mode off: nothing to check
    const auto refuse = [this](LPCTSTR text, int id) {
        ShowAppMessageBox(this, text, traderlist::PageText(7033, _T("Trader List")), MB_OK | MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(id))
            edit->SetFocus();
        return FALSE;
    };
    // Zero is refused only while the box is ticked, since FillRequest sends 0 for "no limit" and a
    // ticked box would come back unticked.
    if (MaxWindowsOn != 0 && MaxWindows <= 0)
        return refuse(_T("Max windows must be greater than zero."), IdMaxWindows);
    if (Checks[1] != 0 && SymbolLimit <= 0)
        return refuse(_T("Symbol limit must be greater than zero."), IdSymbolLimit);
    return TRUE;
}

// An unticked limit is sent as 0 whatever its field holds: MaxWindows 2 with its box off goes out
// as 0.
void CTlTraineePg::FillRequest(CStationRecordFields& request) const
{
    request.LiteMode = static_cast<char>(ModeIndexToCode(ModeIndex));
    request.MaxWndPerType = MaxWindowsOn != 0 ? MaxWindows : 0;
    request.SymbolLimitLite = Checks[1] != 0 ? SymbolLimit : 0;
    // A cleared expiry sends no date.
    request.ExpireDateLite = ExpirySet ? TimeToDateString(Expiry) : CStringA();
    // Changes one bit and keeps the rest of Features2, so the request must already hold the other
    // bits when it gets here.
    request.Features2 = ExpirySet ? (request.Features2 | ExpirySetBit) : (request.Features2 & ~ExpirySetBit);
    traderlist::WriteBoxes(TraineeBoxes, Checks, request);
}
