/*
 * Loads fee, tax code and firm settings from a station record, lets them be edited on two property
 * pages and writes them into a maintenance request. Both pages keep their values in members:
 * LoadFrom sets them, also while the window is open, data exchange moves them to and from the
 * controls, and FillRequest reads them. OnKillActive takes the last step from control to member,
 * so edits reach the request only once the page has been left. The tax code bypasses data exchange
 * and is handled by ShowTaxCode and OnKillActive.
 */
#include "FrontEnd/Manager/admin/traders/TlBillingPages.h"

#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/WinUser.h"

namespace {

constexpr unsigned PlatformFeeBit = 0x10000000, MarketDataFeeBit = 0x20000000;

// Maps index 0 to 4 to a firm field; the index is not checked. The pointer aims into s and is
// valid only as long as s is.
const CStringA* FirmFields(const CStationRecordFields& s, int i)
{
    const CStringA* fields[5] = {&s.Firm, &s.Firm2, &s.Firm3, &s.Firm4, &s.Firm5};
    return fields[i];
}

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Whether the list holds the text, compared with its case.
bool Holds(const CComboBox& combo, const CString& text)
{
    // FindStringExact would ignore case, so the entries are compared one by one; "Abc" and "ABC"
    // are both offered.
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString entry;
        combo.GetLBText(i, entry);
        if (entry == text)
            return true;
    }
    return false;
}

} // namespace

// ------------------------------------------------------------- billing

CTlBillingPg::CTlBillingPg(const CStationItem* record) : CPropertyPage(TemplateId), Record(record)
{
    if (record != nullptr) {
        LoadFrom(*record);
        return;
    }
    // Without a record both fees start checked, unless the session flag is set.
    const CFamilyContext* global = CFamilyContext::Instance();
    const bool clear = global != nullptr && global->SessionFlag20;
    PlatformFee = MarketDataFee = clear ? 0 : 1;
}

void CTlBillingPg::LoadFrom(const CStationItem& record)
{
    // Only the address is kept, so the record must outlive any use of Record.
    Record = &record;
    PlatformFee = (record.Features2 & PlatformFeeBit) != 0;
    MarketDataFee = (record.Features2 & MarketDataFeeBit) != 0;
    TaxCode = record.TaxCode;
    // During construction there is no window and the members are enough. With the page open the
    // controls must be refreshed too, and the tax code separately, since UpdateData does not carry
    // it.
    if (GetSafeHwnd() != nullptr) {
        UpdateData(FALSE);
        ShowTaxCode();
    }
}

// Entry 0 is the empty one and stands for code 0. A code such as '7' gets no selection, which
// OnKillActive reads as "leave TaxCode alone".
void CTlBillingPg::ShowTaxCode()
{
    if (TaxCode == 0)
        m_taxCode.SetCurSel(0);
    else if (IsLetter(TaxCode))
        m_taxCode.SetCurSel(m_taxCode.FindStringExact(-1, CString(static_cast<TCHAR>(TaxCode))));
    else
        m_taxCode.SetCurSel(-1);
}

void CTlBillingPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IdTaxCode, m_taxCode);
    DDX_Check(pDX, IdPlatformFee, PlatformFee);
    DDX_Check(pDX, IdMarketDataFee, MarketDataFee);
}

BOOL CTlBillingPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_taxCode.ResetContent();
    // The empty entry has to be first, because ShowTaxCode selects it by index 0.
    m_taxCode.AddString(_T(""));
    for (TCHAR c = _T('A'); c <= _T('Z'); ++c)
        m_taxCode.AddString(CString(c));
    ShowTaxCode();
    return TRUE;
}

BOOL CTlBillingPg::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // A stored code the list cannot show (no selection) stays as stored.
    const int chosen = m_taxCode.GetCurSel();
    if (chosen >= 0) {
        CString text;
        m_taxCode.GetLBText(chosen, text);
        TaxCode = text.IsEmpty() ? 0 : static_cast<char>(text[0]);
    }
    return TRUE;
}

void CTlBillingPg::FillRequest(CStationMaintRqstMsg& request) const
{
    // Changes only the two fee bits and keeps the others: 0x10000005 with the platform fee off and
    // the market data fee on becomes 0x20000005.
    request.Features2 = PlatformFee != 0 ? request.Features2 | PlatformFeeBit : request.Features2 & ~PlatformFeeBit;
    request.Features2 =
        MarketDataFee != 0 ? request.Features2 | MarketDataFeeBit : request.Features2 & ~MarketDataFeeBit;
    request.TaxCode = TaxCode;
}

// ---------------------------------------------------------- compliance

CTlCompPg::CTlCompPg(CTlSheetHost* host, const CStationItem* record) : CPropertyPage(TemplateId), m_host(host)
{
    if (record != nullptr)
        LoadFrom(*record);
}

void CTlCompPg::LoadFrom(const CStationItem& record)
{
    for (int i = 0; i < 5; ++i) {
        Firm[i] = CString(*FirmFields(record, i));
        // Shown as they are: an empty firm selects no list entry.
        if (auto* combo = GetSafeHwnd() != nullptr ? static_cast<CComboBox*>(GetDlgItem(FirmIds[i])) : nullptr) {
            // Clearing the selection also clears the edit text, so the firm has to be written
            // afterwards.
            combo->SetCurSel(-1);
            combo->SetWindowText(Firm[i]);
        }
    }
}

CString CTlCompPg::Cleaned(const CString& firm)
{
    // Commas go before trimming, because removing one can expose a blank: "One, Two ," becomes
    // "One Two " and then "One Two".
    CString text = firm;
    text.Remove(_T(','));
    text.Trim();
    return text;
}

void CTlCompPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < 5; ++i) {
        DDX_CBString(pDX, FirmIds[i], Firm[i]);
        // A DDV check must directly follow the DDX call of its control, which is the one it
        // returns the focus to.
        DDV_MaxChars(pDX, Firm[i], 50);
    }
}

BOOL CTlCompPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CComboBox* combos[5] = {};
    for (int i = 0; i < 5; ++i) {
        if (GetDlgItem(FirmIds[i]) == nullptr)
            continue;
        m_firms[static_cast<std::size_t>(i)].SubclassDlgItem(FirmIds[i], this);
        combos[i] = &m_firms[static_cast<std::size_t>(i)];
        combos[i]->LimitText(50);
        combos[i]->SetDroppedWidth(combos[i]->GetDroppedWidth() * 2);
    }
    // Each box offers the distinct non-empty values of its own field only: the second box lists
    // the Firm2 values, not those of Firm.
    if (m_host != nullptr)
        for (const CStationItem* row : m_host->ListedRecords())
            for (int i = 0; i < 5; ++i) {
                const CString value(*FirmFields(*row, i));
                if (combos[i] != nullptr && !value.IsEmpty() && !Holds(*combos[i], value))
                    combos[i]->AddString(value);
            }
    return TRUE;
}

BOOL CTlCompPg::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // Cleaning comes before the required check, so a firm of only commas and blanks counts as
    // missing.
    for (int i = 0; i < 5; ++i)
        Firm[i] = Cleaned(Firm[i]);
    for (int i = 0; i < 2; ++i)
        if (Firm[i].IsEmpty()) {
            ShowAppMessageBox(this,
                              i == 0 ? traderlist::Loaded(traderlist::IdsEnterFirm, _T("Please enter a Firm"))
                                     : CString(_T("Please enter a Firm2")),
                              traderlist::Loaded(traderlist::IdsError, _T("Error")), MB_OK | MB_ICONWARNING);
            if (CWnd* combo = GetDlgItem(FirmIds[i]))
                combo->SetFocus();
            return FALSE;
        }
    return TRUE;
}

void CTlCompPg::FillRequest(CStationMaintRqstMsg& request) const
{
    CStringA* fields[5] = {&request.Firm, &request.Firm2, &request.Firm3, &request.Firm4, &request.Firm5};
    // Cleaned again because a page that was never left still holds the firms as LoadFrom stored
    // them.
    for (int i = 0; i < 5; ++i)
        *fields[i] = CStringA(Cleaned(Firm[i]));
}
