/*
 * Builds the settings sheet for the logged-in administrator and guards its OK button. OwnStation
 * gathers the type, feature bits and switches, SettingsPageOrder turns them into page numbers, and
 * AddSettingsPages maps those numbers to the members of CTlPages and adds them. On OK the sheet
 * checks the firms, makes the active page hand over its entries and then asks CheckOk; a refusal
 * at any step keeps it open.
 */
#include "FrontEnd/Manager/admin/traders/TlSheet.h"

#include "FrontEnd/Manager/admin/traders/TlGeneralPage.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/startup/QelCmdLineInfo.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(TlPages);

namespace {

// Counted from 1 like the numbers of SettingsPageOrder, so the page sits at table[11] in
// AddSettingsPages.
constexpr int ComplianceOrder = 12;

} // namespace

CTlPages::CTlPages(CTraderListView* view, const CStationItem* record)
    : General(std::make_unique<CTlGeneralPage>(view, record)), Permissions(view, record), Account(view, record),
      Station(view, record), Commission(view, record), Routing(view, record), Quote(view, record),
      ExtQuote(view, record), Super(view, record), Connections(record), Billing(record), Compliance(view, record),
      Trainee(view, record), WebMobile(view, record), Profile(view, record)
{
}

// Defaulted here because the unique_ptr needs the full CTlGeneralPage to delete it, and the header
// only declares that class.
CTlPages::~CTlPages() = default;

// The flags stand in the same order as the page table in AddSettingsPages, so the two must change
// together. Type 'T' with no feature bits and not Named gives 1, 2, 5, 6, 7, 9, 10, 14; type 'S'
// adds 3 and 13, and also 11 with Billing.
std::vector<int> SettingsPageOrder(const CTlOwnStation& own)
{
    const bool super = own.Type == _T('S') || own.Named;
    const bool all = own.Named;
    const bool added[15] = {
        true, true, super, all || (own.Features2 & 0x8000000) != 0, true, true, true,
        all || (own.Features3 & 0x1000) != 0, true, true, all || (super && own.Billing),
        all || (own.Features2 & 0x10000) != 0, super, true, all || (own.Features3 & 0x100000) != 0,
    };
    std::vector<int> order;
    for (int i = 0; i < 15; ++i)
        if (added[i])
            order.push_back(i + 1);
    return order;
}

CTlOwnStation OwnStation()
{
    CTlOwnStation own;
    if (const CFamilyContext* global = CFamilyContext::Instance()) {
        own.Type = global->StationType;
        own.Features2 = global->StationCfg.Features2;
        own.Features3 = global->StationCfg.Features3;
        own.Billing = global->CmdLine.Billing;
        own.Named = global->LoginId == _T("SUPER");
    }
    return own;
}

void AddSettingsPages(CTlSettingsSheet& sheet, CTlPages& pages, const CTlOwnStation& own)
{
    CPropertyPage* table[15] = {
        pages.General.get(),            &pages.Permissions, &pages.Super,
        &pages.Connections, &pages.Account,     &pages.Station,
        &pages.Commission,  &pages.Routing,     &pages.Quote,
        &pages.ExtQuote,    &pages.Billing,     &pages.Compliance,
        &pages.Trainee,     &pages.WebMobile,   &pages.Profile,
    };
    sheet.CompliancePage = 0;
    for (int order : SettingsPageOrder(own)) {
        CPropertyPage* page = table[order - 1];
        // The count before the page is added is its index from 0: in an empty sheet, pages 1, 2,
        // 5, 6, 7, 9, 10 ahead of it give 7. General always comes first, which leaves 0 free to
        // mean that there is no such page.
        if (order == ComplianceOrder)
            sheet.CompliancePage = sheet.GetPageCount();
        sheet.AddPage(page);
    }
}

BEGIN_MESSAGE_MAP(CTlSettingsSheet, CTreeSheet)
    ON_MESSAGE(WM_KICKIDLE, &CTlSettingsSheet::OnKickIdle)
END_MESSAGE_MAP()

CTlSettingsSheet::CTlSettingsSheet(const CString& caption, CWnd* parent) : CTreeSheet(caption.GetString(), parent)
{
    SetEmptyPageText(Hint);
}

LRESULT CTlSettingsSheet::OnKickIdle(WPARAM, LPARAM)
{
    CPropertyPage* page = GetActivePage();
    // FALSE leaves controls without an update handler as they are instead of disabling them.
    if (page != nullptr && page->GetSafeHwnd() != nullptr)
        page->UpdateDialogControls(page, FALSE);
    return 0;
}

bool CTlSettingsSheet::FirmMissing()
{
    if (CompliancePage <= 0 || CompliancePage >= GetPageCount())
        return false;
    auto* page = dynamic_cast<CTlCompPg*>(GetPage(CompliancePage));
    if (page == nullptr)
        return false;
    // A page that was never shown has no window to read, so its stored Firm values are checked as
    // they are.
    if (page->GetSafeHwnd() != nullptr)
        page->UpdateData(TRUE);
    for (int i = 0; i < 2; ++i) {
        page->Firm[i] = CTlCompPg::Cleaned(page->Firm[i]);
        if (!page->Firm[i].IsEmpty())
            continue;
        // No box: the page comes forward with the focus on the empty firm.
        SetActivePage(CompliancePage);
        if (CWnd* combo = page->GetDlgItem(CTlCompPg::FirmIds[i]))
            combo->SetFocus();
        return true;
    }
    return false;
}

BOOL CTlSettingsSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDOK) {
        if (FirmMissing())
            return TRUE;
        if (CheckOk) {
            // The page shown gives up its entries first; a refusal keeps it.
            CPropertyPage* page = GetActivePage();
            // Some entries are gathered only when a page is left: CTlStationPage fills Stations in
            // OnKillActive. Without this call CheckOk would judge the values of the previous
            // leave.
            if (page != nullptr && !page->OnKillActive())
                return TRUE;
            if (!CheckOk())
                return TRUE;
        }
    }
    return CTreeSheet::OnCommand(wParam, lParam);
}
