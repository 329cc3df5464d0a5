/*
 * Shows and edits a trader's permission bits through one table of boxes. The constructor or an
 * import reads a record into Checks, the dialog exchange moves Checks to and from the controls,
 * and FillRequest writes them into the request's words. Checks is filled before any window exists,
 * so a page that was never opened still sends the record's bits.
 */
#include "FrontEnd/Manager/admin/traders/TlMiscPage.h"

#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Resource.h"

using traderlist::Box;
using F = CStationSettingFields;

namespace {

// A row's position is its index in Checks. A last argument of 1 ticks the box for a new trader:
// Box(2233, &F::Features3, 18, 1) starts at 1 without a record and otherwise follows bit 18 of
// Features3.
constexpr traderlist::CBitBox MiscBoxes[] = {
    // Trades
    Box(1832, &F::Features, 3), Box(1980, &F::Features, 18), Box(1840, &F::Features, 14),
    Box(1950, &F::Features2, 4), Box(1951, &F::Features5, 25),
    // Orders
    Box(CTlMiscPage::IdServerStop, &F::Features, 8), Box(1948, &F::Features, 16), Box(1834, &F::Features, 5),
    Box(2233, &F::Features3, 18, 1), Box(2236, &F::Features5, 7, 1), Box(2234, &F::Features3, 19, 1),
    Box(2235, &F::Features4, 29, 1), Box(2352, &F::Features4, 30, 1), Box(2232, &F::Features, 19),
    Box(2237, &F::Features5, 20), Box(2165, &F::Features, 25), Box(1949, &F::Features, 17),
    Box(2350, &F::Features3, 14), Box(2098, &F::Features, 23), Box(2129, &F::Features5, 13),
    Box(2304, &F::Features2, 21), Box(2305, &F::Features2, 13),
    // ActiveX API
    Box(1835, &F::Features, 28), Box(1836, &F::Features, 29),
    // Summit
    Box(1797, &F::Features, 13), Box(1947, &F::Features, 15),
    // Risk
    Box(1798, &F::Features5, 28),
    // Miscellaneous
    Box(2284, &F::Features2, 19), Box(1796, &F::Features4, 9), Box(2367, &F::Features5, 11),
    Box(2186, &F::Features, 26), Box(2266, &F::Features2, 12), Box(2311, &F::Features2, 23),
    Box(1004, &F::Features, 30), Box(2099, &F::Features5, 16), Box(1005, &F::Features3, 17),
    // the subscription limits group's title
    Box(CTlMiscPage::IdSubscription, &F::Features5, 19),
};

} // namespace

BEGIN_MESSAGE_MAP(CTlMiscPage, CPropertyPage)
    ON_UPDATE_COMMAND_UI(CTlMiscPage::IdLimitsText, &CTlMiscPage::OnUpdateLimitsText)
END_MESSAGE_MAP()

std::span<const traderlist::CBitBox> CTlMiscPage::Boxes() { return MiscBoxes; }

CTlMiscPage::CTlMiscPage(CTraderListView* view, const CStationItem* record)
    : CPropertyPage(TemplateId), Record(record), Checks(traderlist::ReadBoxes(MiscBoxes, record))
{
}

void CTlMiscPage::LoadFrom(const CStationItem& record)
{
    Record = &record;
    Checks = traderlist::ReadBoxes(MiscBoxes, &record);
    // Before the page has a window there is nothing to exchange with; OnInitDialog shows the new
    // Checks later.
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

void CTlMiscPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IdLimitsText, m_limitsText);
    traderlist::ExchangeBoxes(pDX, MiscBoxes, Checks);
}

BOOL CTlMiscPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const CFamilyContext* global = CFamilyContext::Instance();
    // Hiding the box does not take it out of the table: its bit is still read, exchanged and
    // written back.
    if (CWnd* stop = GetDlgItem(IdServerStop))
        stop->ShowWindow(global != nullptr && global->ServerStop ? SW_SHOW : SW_HIDE);
    UpdateData(FALSE);
    SetDlgItemText(IdLimitsText, _T("- 10 Level II OE's\r\n- 10 Time and Sales\r\n- 10 Charts\r\n- 2 Options Chains"));
    return TRUE;
}

void CTlMiscPage::OnUpdateLimitsText(CCmdUI* pCmdUI)
{
    // Reads the box on the screen, not Checks, which a click alone does not change.
    pCmdUI->Enable(IsDlgButtonChecked(IdSubscription) == BST_CHECKED);
}

void CTlMiscPage::FillRequest(CStationSettingFields& request) const
{
    traderlist::WriteBoxes(MiscBoxes, Checks, request);
}
