#include "FrontEnd/Manager/admin/traders/TlSheet.h"

#include "FrontEnd/Manager/admin/traders/TlGeneralPage.h"
#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr int FirmIds[5] = {1773, 1774, 1775, 1776, 1777};
} // namespace

CTlCompPg::CTlCompPg(const CStationItem* record) : CPropertyPage(traderlist::CompliancePageId)
{
    if (record == nullptr)
        return;
    const CStringA* firms[5] = {&record->Firm, &record->Firm2, &record->Firm3, &record->Firm4, &record->Firm5};
    for (int i = 0; i < 5; ++i)
        Firm[i] = CString(*firms[i]);
}

void CTlCompPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < 5; ++i)
        DDX_CBString(pDX, FirmIds[i], Firm[i]);
}

CTlPages::CTlPages(CTraderListView* view, const CStationItem* record)
    : General(std::make_unique<CTlGeneralPage>(view, record)), Permissions(view, record), Station(view, record),
      Routing(view, record), Quote(view, record), Super(view, record), Compliance(record), Trainee(view, record)
{
    for (CTlValuePage* page : std::initializer_list<CTlValuePage*>{&Account, &Commission, &ExtQuote, &Connections,
                                                                   &Billing, &WebMobile, &Profile})
        page->Record = record;
}

CTlPages::~CTlPages() = default;

BEGIN_MESSAGE_MAP(CTlSettingsSheet, CTreeSheet)
    ON_MESSAGE(WM_KICKIDLE, &CTlSettingsSheet::OnKickIdle)
END_MESSAGE_MAP()

LRESULT CTlSettingsSheet::OnKickIdle(WPARAM, LPARAM)
{
    CPropertyPage* page = GetActivePage();
    if (page != nullptr && page->GetSafeHwnd() != nullptr)
        page->UpdateDialogControls(page, FALSE);
    return 0;
}

CTlSettingsSheet::CTlSettingsSheet(const CString& caption, CTraderListView* view)
    : CTreeSheet(caption.GetString(), view), m_view(view)
{
    SetEmptyPageText(Hint);
}

BOOL CTlSettingsSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDOK && CheckOk) {
        // The page shown gives up its entries first; a refusal keeps it.
        CPropertyPage* page = GetActivePage();
        if (page != nullptr && !page->OnKillActive())
            return TRUE;
        if (!CheckOk()) {
            if (CompliancePage >= 0 && CompliancePage < GetPageCount())
                SetActivePage(CompliancePage);
            return TRUE;
        }
    }
    return CTreeSheet::OnCommand(wParam, lParam);
}
