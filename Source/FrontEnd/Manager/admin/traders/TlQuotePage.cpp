/*
 * Moves a trader's quote entitlements and subscriber flags between the bits of a record's words
 * and the check boxes of a page, along with four account texts. Static tables tie each box to its
 * bit: LoadFrom reads the record through them into Entitled and Flagged, UpdateData carries those
 * values to and from the controls, and FillRequest writes them back through the same tables. The
 * click handlers for related boxes change the controls alone, so their effect reaches the values
 * only at the next UpdateData(TRUE). The firm-wide defaults travel as one line of twelve numbers
 * in the ini file.
 */
#include "FrontEnd/Manager/admin/traders/TlQuotePage.h"

#include "FrontEnd/Manager/admin/traders/TlSuperPg.h"
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/WinUser.h"

using F = CStationSettingFields;
using traderlist::Box;

namespace {

// One box that stands for two bits of the first word: the member after the word holds the first
// bit, the next one a mask of both. Two(1763, 4, 5) gives bit 4 and the mask 0x30. The defaults
// text stores the first bit only.
constexpr traderlist::CBitBox Two(int id, int bit, int second)
{
    return {id, &F::QuoteEntitlement0, bit, (1u << bit) | (1u << second), 0};
}
constexpr traderlist::CBitBox E0(int id, int bit) { return Box(id, &F::QuoteEntitlement0, bit); }
constexpr traderlist::CBitBox E1(int id, int bit) { return Box(id, &F::QuoteEntitlement1, bit); }

// Entitled runs parallel to this table, entry for entry, so the order here decides which value
// belongs to which box.
constexpr traderlist::CBitBox EntitlementBoxes[] = {
    Two(1759, 0, 1), Two(1760, 2, 3), Two(1763, 4, 5), E0(1764, 6), E0(1802, 8), E0(1799, 9), E0(1800, 10),
    E0(1801, 11), E0(1739, 12), E0(1797, 13), E0(1798, 14), E0(1803, 15), E0(1825, 16), E0(2313, 17),
    E0(1830, 18), E0(1837, 19), E0(2263, 20), E0(2331, 21), E0(1947, 22), E0(2285, 23), Two(2098, 24, 29),
    E0(1949, 25), E0(1827, 26), E0(2293, 27), E0(2294, 28), E0(1765, 30),
    E1(1838, 4), E1(1842, 6), E1(2261, 7), E1(2027, 10), E1(2235, 11), E1(2236, 12), E1(2231, 13),
    E1(2266, 16), E1(2280, 17), E1(2281, 18), E1(2283, 19), E1(2284, 20), E1(2288, 21), E1(2286, 22),
    E1(2287, 24), E1(2311, 25), E1(2312, 26), E1(2314, 27), E1(2367, 28),
};
constexpr traderlist::CBitBox FlagBoxes[] = {
    Box(1835, &F::Features, 1, 1),  Box(1839, &F::Features3, 10, 1), Box(1840, &F::Features3, 8, 1),
    Box(1841, &F::Features3, 11, 1), Box(1843, &F::Features3, 9, 1), Box(2350, &F::Features5, 2),
    Box(1836, &F::Features5, 5),
};
// The place of each FlagBoxes entry among the twelve saved numbers, counted from 1; both tables
// need the same order and length. Places 1 and 2 hold the entitlement words, while 3, 4 and 6
// belong to no box and are saved as 0. No place may exceed Defaults, which sizes the arrays
// indexed with it.
constexpr int FlagNumbers[] = {5, 7, 8, 9, 10, 11, 12};
constexpr int Defaults = 12;
// Must stay the bit that EntitlementBoxes gives to box 1764: FillRequest tests that box and then
// clears this bit.
constexpr unsigned NqdsBit = 1u << 6;

int EntitlementIndex(int id) { return traderlist::IndexOf(EntitlementBoxes, id); }

} // namespace

BEGIN_MESSAGE_MAP(CTlQuotePage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, CTlQuotePage::IdSelectAll, &CTlQuotePage::OnSelectAll)
    ON_CONTROL(BN_CLICKED, CTlQuotePage::IdClearAll, &CTlQuotePage::OnClearAll)
    ON_CONTROL(BN_CLICKED, CTlQuotePage::IdSaveDefault, &CTlQuotePage::OnSaveAsDefault)
    ON_CONTROL(BN_CLICKED, CTlQuotePage::IdRestoreDefaults, &CTlQuotePage::OnRestoreDefaults)
    ON_CONTROL(BN_CLICKED, CTlQuotePage::IdTotalView, &CTlQuotePage::OnTotalView)
    ON_CONTROL(BN_CLICKED, CTlQuotePage::IdNqds, &CTlQuotePage::OnNqds)
    ON_CONTROL(BN_CLICKED, CTlQuotePage::IdNasdaqL1, &CTlQuotePage::OnNasdaqL1)
    ON_CONTROL(BN_CLICKED, CTlQuotePage::IdNasdaqBasic, &CTlQuotePage::OnNasdaqBasic)
    ON_CONTROL(BN_CLICKED, CTlQuotePage::IdCme, &CTlQuotePage::OnCmeFutures)
    ON_CONTROL(BN_CLICKED, CTlQuotePage::IdCmeEMini, &CTlQuotePage::OnCmeEMini)
    ON_UPDATE_COMMAND_UI(CTlQuotePage::IdComtex, &CTlQuotePage::OnUpdateNews)
    ON_UPDATE_COMMAND_UI(CTlQuotePage::IdDowJonesNews, &CTlQuotePage::OnUpdateNews)
    ON_UPDATE_COMMAND_UI(CTlQuotePage::IdNyseOpenBook, &CTlQuotePage::OnUpdateNyseOpenBook)
    ON_UPDATE_COMMAND_UI(CTlQuotePage::IdTotalView, &CTlQuotePage::OnUpdateTotalView)
    ON_UPDATE_COMMAND_UI(CTlQuotePage::IdNqds, &CTlQuotePage::OnUpdateNqds)
END_MESSAGE_MAP()

std::span<const traderlist::CBitBox> CTlQuotePage::Entitlements() { return EntitlementBoxes; }
std::span<const traderlist::CBitBox> CTlQuotePage::Flags() { return FlagBoxes; }
std::span<const int> CTlQuotePage::FlagDefaultNumbers() { return FlagNumbers; }

CTlQuotePage::CTlQuotePage(CTraderListView* view, const CStationItem* record)
    : CPropertyPage(TemplateId), Record(record), Entitled(traderlist::ReadBoxes(EntitlementBoxes, nullptr)),
      Flagged(traderlist::ReadBoxes(FlagBoxes, nullptr)), m_view(view)
{
    if (record != nullptr)
        LoadFrom(*record);
}

// Keeps a pointer to the record, not a copy. The controls are refreshed only when the page has a
// window; before that, as in the constructor's call, the values wait for OnInitDialog to show
// them.
void CTlQuotePage::LoadFrom(const CStationItem& record)
{
    Record = &record;
    Entitled = traderlist::ReadBoxes(EntitlementBoxes, &record);
    Flagged = traderlist::ReadBoxes(FlagBoxes, &record);
    const CStringA* vans[4] = {&record.NyseVan, &record.NsdqVan, &record.OpraVan, &record.DjiVan};
    for (int i = 0; i < 4; ++i)
        Van[i] = CString(*vans[i]);
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

void CTlQuotePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    traderlist::ExchangeBoxes(pDX, EntitlementBoxes, Entitled);
    traderlist::ExchangeBoxes(pDX, FlagBoxes, Flagged);
    for (int i = 0; i < 4; ++i) {
        DDX_Control(pDX, VanIds[i], m_van[static_cast<std::size_t>(i)]);
        DDX_Text(pDX, VanIds[i], Van[i]);
        // Has to follow the DDX_Text of the same control, because it checks the text just moved.
        // An account of 51 characters makes UpdateData(TRUE) fail.
        DDV_MaxChars(pDX, Van[i], 50);
    }
}

BOOL CTlQuotePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    UpdateData(FALSE);
    // For other users this disables each direct child with a positive id, the buttons and account
    // edits included; children with an id of zero or below stay as they are.
    if (!traderlist::UserIsSuper())
        for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
            if (child->GetDlgCtrlID() > 0)
                child->EnableWindow(FALSE);
    return TRUE;
}

// Reads the boxes of the Super Manager page, so the answer can change after NQDS was ticked here;
// FillRequest therefore asks again. Web ticked alone blocks, Web with Ridge does not. Without a
// view or its pages nothing is blocked.
bool CTlQuotePage::NqdsBlocked() const
{
    CTlPages* pages = m_view != nullptr ? m_view->Pages() : nullptr;
    if (pages == nullptr)
        return false;
    const CTlSuperPg& super = pages->Super;
    return (super.Checked(CTlSuperPg::IdWeb) || super.Checked(CTlSuperPg::IdMobile))
           && !super.Checked(CTlSuperPg::IdRidge) && !super.Checked(CTlSuperPg::IdSummit);
}

void CTlQuotePage::SetAllEntitlements(int value)
{
    // Fetches the flags and account texts first, or the UpdateData(FALSE) below would overwrite
    // what the user has just typed. Select All also ticks both boxes of an exclusive pair, which
    // OnKillActive then refuses.
    UpdateData(TRUE);
    std::fill(Entitled.begin(), Entitled.end(), value);
    UpdateData(FALSE);
}

void CTlQuotePage::OnSelectAll() { SetAllEntitlements(1); }
void CTlQuotePage::OnClearAll() { SetAllEntitlements(0); }

CString CTlQuotePage::DefaultsText() const
{
    int numbers[Defaults] = {};
    // Ticking only boxes 1759 (bit 0) and 1763 (bit 4) makes the first number 1 + 16 = 17. The
    // highest bit in the table is 30, so the shift stays within a positive int.
    for (std::size_t i = 0; i < std::size(EntitlementBoxes); ++i)
        if (Entitled[i] != 0)
            numbers[EntitlementBoxes[i].Word == &F::QuoteEntitlement0 ? 0 : 1] |= 1 << EntitlementBoxes[i].Bit;
    for (std::size_t i = 0; i < std::size(FlagBoxes); ++i)
        numbers[FlagNumbers[i] - 1] = Flagged[i] != 0 ? 1 : 0;
    CString text;
    for (int i = 0; i < Defaults; ++i) {
        CString number;
        number.Format(i == 0 ? _T("%d") : _T(",%d"), numbers[i]);
        text += number;
    }
    return text;
}

// The text "17,0" ticks the boxes of bits 0 and 4, clears the other entitlements and, with only
// two numbers read, leaves the flags as they were.
void CTlQuotePage::ApplyDefaults(const CString& text)
{
    // Decimal numbers separated by commas, up to twelve; the reading stops
    // at the first that is not one.
    long long numbers[Defaults] = {};
    int read = 0;
    const CStringA chars(text);
    const char* p = chars.GetString();
    while (read < Defaults && *p != '\0') {
        char* end = nullptr;
        const long long n = std::strtoll(p, &end, 10);
        // No digits at this place: "5,,7" ends here with one number read.
        if (end == p)
            break;
        numbers[read++] = n;
        p = end;
        while (*p == ' ')
            ++p;
        if (*p != ',')
            break;
        ++p;
    }
    for (std::size_t i = 0; i < std::size(EntitlementBoxes); ++i) {
        const long long word = numbers[EntitlementBoxes[i].Word == &F::QuoteEntitlement0 ? 0 : 1];
        Entitled[i] = ((word >> EntitlementBoxes[i].Bit) & 1) != 0 ? 1 : 0;
    }
    // The places count from 1, so a flag at place 7 is set only when at least seven numbers were
    // read.
    for (std::size_t i = 0; i < std::size(FlagBoxes); ++i)
        if (FlagNumbers[i] <= read)
            Flagged[i] = numbers[FlagNumbers[i] - 1] != 0 ? 1 : 0;
}

void CTlQuotePage::OnSaveAsDefault()
{
    UpdateData(TRUE);
    WriteProfileValue(_T("StationManager"), _T("QuoteDefaults"), DefaultsText(), CTraderListFrame::IniFile());
    ShowAppMessageBox(this, traderlist::PageText(7032, _T("Quote entitlement defaults saved.")),
                      traderlist::PageText(7033, _T("Trader List")), MB_OK | MB_ICONINFORMATION);
}

void CTlQuotePage::OnRestoreDefaults()
{
    TCHAR buffer[256] = {};
    // The text DefaultsText builds fits easily: two numbers of up to ten digits, ten single digits
    // and eleven commas make 41 characters.
    ReadProfileValue(_T("StationManager"), _T("QuoteDefaults"), _T(""), buffer, 255, CTraderListFrame::IniFile());
    UpdateData(TRUE);
    ApplyDefaults(CString(buffer));
    UpdateData(FALSE);
}

// This handler and the next keep the two boxes exclusive. CheckDlgButton sends no click, so
// clearing the partner does not run its handler in turn.
void CTlQuotePage::OnTotalView()
{
    if (Ticked(IdTotalView))
        CheckDlgButton(IdNqds, BST_UNCHECKED);
}

void CTlQuotePage::OnNqds()
{
    if (Ticked(IdNqds))
        CheckDlgButton(IdTotalView, BST_UNCHECKED);
}

void CTlQuotePage::OnNasdaqL1()
{
    if (Ticked(IdNasdaqL1))
        CheckDlgButton(IdNasdaqBasic, BST_UNCHECKED);
}

void CTlQuotePage::OnNasdaqBasic()
{
    if (Ticked(IdNasdaqBasic))
        CheckDlgButton(IdNasdaqL1, BST_UNCHECKED);
}

// The CME box implies the E-Mini box: ticking the first ticks the second, and OnCmeEMini unticks
// the first when the second goes. E-Mini may stand alone.
void CTlQuotePage::OnCmeFutures()
{
    if (Ticked(IdCme))
        CheckDlgButton(IdCmeEMini, BST_CHECKED);
}

void CTlQuotePage::OnCmeEMini()
{
    if (!Ticked(IdCmeEMini))
        CheckDlgButton(IdCme, BST_UNCHECKED);
}

// Enabling says nothing about the tick: a box disabled here keeps its mark until OnKillActive
// clears it.
void CTlQuotePage::OnUpdateNews(CCmdUI* pCmdUI) { pCmdUI->Enable(Ticked(IdBasicNews) && traderlist::UserIsSuper()); }

void CTlQuotePage::OnUpdateNyseOpenBook(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Ticked(IdNyseL1) && traderlist::UserIsSuper());
}

void CTlQuotePage::OnUpdateTotalView(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Ticked(IdNasdaqL1) && traderlist::UserIsSuper());
}

void CTlQuotePage::OnUpdateNqds(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Ticked(IdNasdaqL1) && traderlist::UserIsSuper() && !NqdsBlocked());
}

BOOL CTlQuotePage::OnKillActive()
{
    // Boxes whose parent box is off are cleared before the base call, because that call runs
    // UpdateData(TRUE). Cleared later, they would still count as ticked in Entitled.
    if (!Ticked(IdBasicNews)) {
        CheckDlgButton(IdDowJonesNews, BST_UNCHECKED);
        CheckDlgButton(IdComtex, BST_UNCHECKED);
    }
    if (!Ticked(IdNyseL1))
        CheckDlgButton(IdNyseOpenBook, BST_UNCHECKED);
    if (!Ticked(IdNasdaqL1)) {
        CheckDlgButton(IdTotalView, BST_UNCHECKED);
        CheckDlgButton(IdNqds, BST_UNCHECKED);
    }
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // Runs after the base call, which has just filled Van from the edits. The edits themselves
    // keep the text as typed until the next UpdateData(FALSE).
    for (CString& van : Van) {
        van.Trim();
        van.MakeUpper();
    }
    const CString caption = traderlist::PageText(7035, _T("Quote Entitlements"));
    // The click handlers prevent this pair, but a record, restored defaults or Select All can
    // still tick both. Returning FALSE keeps the page active.
    if (Ticked(IdTotalView) && Ticked(IdNqds)) {
        ShowAppMessageBox(this,
                          _T("Only one of the NASDAQ Level II quote entitlements may be selected (Total View or ")
                          _T("Level 2)."),
                          caption, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (Ticked(IdNasdaqBasic) && Ticked(IdNasdaqL1)) {
        ShowAppMessageBox(this, _T("Only one of the NASDAQ Level I quote entitlements may be selected (L1 or Basic)."),
                          caption, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    return TRUE;
}

void CTlQuotePage::FillRequest(CStationRecordFields& request) const
{
    // The entitlements are the Super Manager's to change: for anyone else
    // the words go back as the record has them. Only the page's own bits
    // change; the words' other bits, and the third and fourth words, stay.
    if (traderlist::UserIsSuper()) {
        traderlist::WriteBoxes(EntitlementBoxes, Entitled, request);
        // A ticked NQDS box is sent as off while it is blocked; Entitled keeps the tick, so only
        // the request changes.
        const int nqds = EntitlementIndex(IdNqds);
        if (nqds >= 0 && Entitled[static_cast<std::size_t>(nqds)] != 0 && NqdsBlocked())
            request.QuoteEntitlement0 &= ~NqdsBit;
    }
    // Written for every user. The values come from the record until the page is used, so a request
    // can be filled even if the page was never opened.
    traderlist::WriteBoxes(FlagBoxes, Flagged, request);
    CStringA* vans[4] = {&request.NyseVan, &request.NsdqVan, &request.OpraVan, &request.DjiVan};
    for (int i = 0; i < 4; ++i)
        *vans[i] = CStringA(Van[i]);
}
