/*
 * Keeps a trader's main settings in members that stand between the record, the controls and the
 * maintenance request. LoadFrom fills them from a record, the data exchange moves them to and from
 * the controls, OnKillActive checks and tidies them, and FillRequest copies them out. An import is
 * started through the view, and its record, routing destinations and commission list come in by
 * three separate methods. The routing step works on the Record pointer that ImportTraderSettings
 * sets, so the record has to be taken over first.
 */
#include "FrontEnd/Manager/admin/traders/TlGeneralPage.h"

#include "FrontEnd/Manager/admin/traders/TlSheet.h"
#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "Platform/Core/SecureWipe.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <set>

namespace {

// In seconds: 10 * 86,400.
constexpr __time64_t TenDays = 864000;
constexpr UINT IdsTypes[] = {3066, 3067};
constexpr UINT IdsCategories[] = {2730, 6606, 3456};
constexpr LPCTSTR TypeTexts[] = {_T("Backed"), _T("Proprietary")};
constexpr LPCTSTR CategoryTexts[] = {_T("Trader"), _T("Manager"), _T("Super Manager")};
// The position in this array is the StatusIndex that the combo box, StatusIndexOf and
// ApplyStatusIndex share, so texts and string ids must keep the same order. "Pending" has the id 0
// and passes only its English text.
constexpr LPCTSTR StatusTexts[] = {_T("Enabled"), _T("Disabled"), _T("Suspended"), _T("Disabled for deletion"),
                                   _T("Pending")};
constexpr UINT IdsStatus[] = {3085, 5742, 5725, 7305, 0};
constexpr LPCTSTR KvaTexts[] = {_T("Cannot log in"), _T("Can log in with prompt"), _T("Can log in without prompt")};
// Runs parallel to CategoryTexts: index 1 is "Manager" and 'M'.
constexpr TCHAR CategoryCodes[] = {_T('T'), _T('M'), _T('S')};
constexpr unsigned ExpiryBit = 1u << 9;       // Features
constexpr unsigned StrongBit = 1u << 17;      // Features2
constexpr unsigned CanadianBit = 1u << 11;    // Features2
constexpr unsigned BrazilianBit = 1u << 26;   // Features2
constexpr unsigned LimitsRight = 1u << 25;    // Features2
constexpr unsigned KvaBit = 1u << 22;         // Features5

using traderlist::Loaded;

bool Bit(unsigned word, unsigned bit) { return (word & bit) != 0; }

void SetBit(unsigned& word, unsigned bit, bool on) { word = on ? (word | bit) : (word & ~bit); }

// Without an id array each text is passed with the id 0. The box is emptied first, so that a
// second call does not double the entries.
void Fill(CWnd& page, UINT id, const LPCTSTR* texts, const UINT* ids, int n)
{
    auto* box = static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id)));
    if (box == nullptr)
        return;
    box->ResetContent();
    for (int i = 0; i < n; ++i)
        box->AddString(Loaded(ids != nullptr ? ids[i] : 0, texts[i]));
}

void Enable(CWnd& page, UINT id, bool on)
{
    if (CWnd* control = page.GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(on ? TRUE : FALSE);
}

CFamilyContext* Global() { return CFamilyContext::Instance(); }
// Without a family context the user counts as no super manager, which leaves the restricted
// controls disabled.
bool LoggedInSuper() { return Global() != nullptr && Global()->StationType == _T('S'); }

} // namespace

// A null record means that a new trader is being added. This stays fixed in m_adding, even when an
// import later sets Record.
CTlGeneralPage::CTlGeneralPage(CTraderListView* view, const CStationItem* record)
    : CPropertyPage(TemplateId), Record(record), m_view(view), m_adding(record == nullptr)
{
    // Both dates start at the present moment; for a new trader the KVA date then moves ten days
    // ahead.
    Expiry = KvaExpiry = CTime::GetCurrentTime().GetTime();
    if (record != nullptr)
        LoadFrom(*record, true);
    else
        KvaExpiry += TenDays;
}

CTlGeneralPage::~CTlGeneralPage()
{
    SecureWipe(Password);
    if (m_view != nullptr)
        m_view->EndImport();
}

// An import passes false for withId, so that the id of the trader being edited is not replaced by
// the source's. A trader type or category code that is not known here leaves the index as it was.
void CTlGeneralPage::LoadFrom(const CStationItem& r, bool withId)
{
    if (r.TraderType == 'B' || r.TraderType == 'P')
        TypeIndex = r.TraderType == 'B' ? 0 : 1;
    for (int i = 0; i < 3; ++i)
        if (r.StationType == static_cast<char>(CategoryCodes[i]))
            CategoryIndex = i;
    // Reset first, so that a record without dates does not inherit those of the record loaded
    // before it.
    Expiry = KvaExpiry = CTime::GetCurrentTime().GetTime();
    ExpirySet = !r.ExpireDate.IsEmpty();
    if (ExpirySet)
        Expiry = DateStringToTime(r.ExpireDate.GetString());
    if (!r.ExpireDateKva.IsEmpty())
        KvaExpiry = DateStringToTime(r.ExpireDateKva.GetString());
    if (withId)
        Trader = CString(r.Station);
    Description = CString(r.Description);
    // The password as the record holds it; a record that came without one
    // leaves the page empty, which keeps the server's.
    SecureWipe(Password);
    Password = CString(r.Password);
    ShareLimit = r.ShareLimit;
    DollarLimit = r.DollarLimit;
    Notes = CString(r.Notes);
    const CStringA* users[5] = {&r.User1, &r.User2, &r.User3, &r.User4, &r.User5};
    for (int i = 0; i < 5; ++i)
        User[i] = CString(*users[i]);
    LargeId = CString(r.LargeTraderId);
    // A value outside 0 to 2 becomes 2, "Can log in without prompt"; both -1 and 5 end up there.
    KvaStatus = r.EntitlementStatus >= 0 && r.EntitlementStatus <= 2 ? r.EntitlementStatus : 2;
    MinVersion = traderlist::MinVersionParts(r.MinVersion);
    StatusIndex = traderlist::StatusIndexOf(r);
    Strong = Bit(r.Features2, StrongBit);
    Canadian = Bit(r.Features2, CanadianBit);
    Brazilian = Bit(r.Features2, BrazilianBit);
    Kva = Bit(r.Features5, KvaBit);
    // The codes are set here as well as in OnKillActive, because FillRequest sends the codes and
    // not the list indexes.
    StationTypeCode = CategoryCodes[CategoryIndex];
    TraderTypeCode = TypeIndex == 0 ? _T('B') : _T('P');
}

void CTlGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // The control members are attached before any value moves, since the dates and the version
    // below are read and written through them.
    DDX_Control(pDX, IdTrader, m_trader);
    DDX_Control(pDX, IdExpires, m_expires);
    DDX_Control(pDX, IdKvaExpires, m_kvaExpires);
    DDX_Control(pDX, IdMinVersion, m_version);
    // The order fixes which element of m_texts serves which control; the assertion catches a list
    // and an array of different length.
    const UINT texts[] = {IdDescription, IdLargeId, IdPassword, UINT(UserIds[0]), UINT(UserIds[1]), UINT(UserIds[2]),
                          UINT(UserIds[3]), UINT(UserIds[4]), IdShareLimit, IdDollarLimit, IdNotes};
    static_assert(std::size(texts) == std::tuple_size_v<decltype(m_texts)>);
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        DDX_Control(pDX, static_cast<int>(texts[i]), m_texts[i]);
    const UINT lists[] = {IdStatus, IdType, IdCategory, IdKvaStatus};
    static_assert(std::size(lists) == std::tuple_size_v<decltype(m_lists)>);
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        DDX_Control(pDX, static_cast<int>(lists[i]), m_lists[i]);
    DDX_Control(pDX, IdImportFrom, m_importFrom);
    DDX_Text(pDX, IdTrader, Trader);
    DDV_MaxChars(pDX, Trader, 50);
    DDX_Text(pDX, IdDescription, Description);
    DDV_MaxChars(pDX, Description, 50);
    DDX_Text(pDX, IdLargeId, LargeId);
    DDV_MaxChars(pDX, LargeId, 50);
    DDX_CBIndex(pDX, IdStatus, StatusIndex);
    DDX_CBIndex(pDX, IdType, TypeIndex);
    DDX_CBIndex(pDX, IdCategory, CategoryIndex);
    DDX_Text(pDX, IdPassword, Password);
    DDV_MaxChars(pDX, Password, 50);
    DDX_Check(pDX, IdStrong, Strong);
    DDX_Check(pDX, IdCanadian, Canadian);
    DDX_Check(pDX, IdBrazilian, Brazilian);
    DDX_Check(pDX, IdKva, Kva);
    DDX_CBIndex(pDX, IdKvaStatus, KvaStatus);
    for (int i = 0; i < 5; ++i) {
        DDX_Text(pDX, UserIds[i], User[i]);
        DDV_MaxChars(pDX, User[i], 50);
    }
    DDX_Text(pDX, IdShareLimit, ShareLimit);
    DDX_Text(pDX, IdDollarLimit, DollarLimit);
    DDX_Text(pDX, IdNotes, Notes);
    DDV_MaxChars(pDX, Notes, 255);
    DDX_CBString(pDX, IdImportFrom, ImportName);
    if (pDX->m_bSaveAndValidate) {
        CTime time;
        // An unticked date box does not report GDT_VALID. ExpirySet then turns false and Expiry
        // keeps its last date.
        ExpirySet = m_expires.GetTime(time) == GDT_VALID;
        if (ExpirySet)
            Expiry = time.GetTime();
        if (m_kvaExpires.GetTime(time) == GDT_VALID)
            KvaExpiry = time.GetTime();
        BYTE parts[4] = {};
        m_version.GetAddress(parts[0], parts[1], parts[2], parts[3]);
        for (int i = 0; i < 4; ++i)
            MinVersion[i] = parts[i];
    } else {
        if (ExpirySet)
            m_expires.SetTime(CTime(Expiry));
        else
            m_expires.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
        m_kvaExpires.SetTime(CTime(KvaExpiry));
        m_version.SetAddress(static_cast<DWORD>(MinVersion[0]) << 24 | static_cast<DWORD>(MinVersion[1]) << 16
                             | static_cast<DWORD>(MinVersion[2]) << 8 | static_cast<DWORD>(MinVersion[3]));
    }
}

// Has to run before UpdateData(FALSE) in OnInitDialog, since the exchange selects by position and
// an empty list has none to select.
void CTlGeneralPage::ShowLists()
{
    Fill(*this, IdStatus, StatusTexts, IdsStatus, 5);
    Fill(*this, IdKvaStatus, KvaTexts, nullptr, 3);
    Fill(*this, IdType, TypeTexts, IdsTypes, 2);
    Fill(*this, IdCategory, CategoryTexts, IdsCategories, 3);
}

// The tip's range spans all ids because a tool registered by its window sends the window handle in
// place of a control id.
BEGIN_MESSAGE_MAP(CTlGeneralPage, CPropertyPage)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CTlGeneralPage::OnToolTipText)
    ON_UPDATE_COMMAND_UI(CTlGeneralPage::IdKvaStatus, &CTlGeneralPage::OnUpdateKva)
    ON_UPDATE_COMMAND_UI(CTlGeneralPage::IdKvaExpires, &CTlGeneralPage::OnUpdateKva)
END_MESSAGE_MAP()

BOOL CTlGeneralPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The trader id's tip, its text asked for when shown.
    if (m_tip.Create(this)) {
        m_tip.AddTool(GetDlgItem(IdTrader));
        m_tip.Activate(TRUE);
    }
    // Letters and digits only, kept to the edit.
    m_trader.SetNotifyParent(false);
    // Each of the four version parts takes 0 to 99 instead of the control's usual 0 to 255.
    for (int i = 0; i < 4; ++i)
        m_version.SendMessage(IPM_SETRANGE, static_cast<WPARAM>(i), MAKEIPRANGE(0, 99));
    // The id of an existing trader can be read and copied but not changed, and the Tab key passes
    // over it.
    if (!m_adding)
        if (auto* id = static_cast<CEdit*>(GetDlgItem(IdTrader))) {
            id->SetReadOnly(TRUE);
            id->ModifyStyle(WS_TABSTOP, 0);
        }
    const CFamilyContext* global = Global();
    if (!LoggedInSuper()) {
        for (UINT id : {IdCategory, IdCanadian, IdBrazilian, IdKva})
            Enable(*this, id, false);
        // The null test comes first, so without a context the limits are disabled and nothing is
        // dereferenced.
        if (global == nullptr || !Bit(global->StationCfg.Features2, LimitsRight))
            for (UINT id : {IdShareLimit, IdDollarLimit, IdShareLabel, IdDollarLabel})
                Enable(*this, id, false);
    }
    ShowLists();
    UpdateData(FALSE);
    if (auto* box = static_cast<CComboBox*>(GetDlgItem(IdImportFrom)); box != nullptr && m_view != nullptr)
        for (const CString& name : m_view->StationNames())
            box->AddString(name);
    UpdateEnabling();
    return TRUE;
}

// The tip sees mouse messages only if they are relayed to it, and this happens before the base
// class can consume them.
BOOL CTlGeneralPage::PreTranslateMessage(MSG* pMsg)
{
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.RelayEvent(pMsg);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

// The tip repeats the trader id as it stands in the edit at that moment; any other control gets an
// empty text.
BOOL CTlGeneralPage::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    return FillControlToolTip(GetSafeHwnd(), pNMHDR, pResult, [this](int id) {
        CString text;
        if (id == static_cast<int>(IdTrader))
            GetDlgItemText(IdTrader, text);
        return text;
    });
}

BOOL CTlGeneralPage::OnSetActive()
{
    const BOOL shown = CPropertyPage::OnSetActive();
    m_expires.m_bDropDown = true;
    m_kvaExpires.m_bDropDown = true;
    if (!ExpirySet && m_expires.GetSafeHwnd() != nullptr)
        m_expires.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    // The KVA entitlement cannot be given an expiry in the past.
    if (m_kvaExpires.GetSafeHwnd() != nullptr) {
        const CTime now = CTime::GetCurrentTime();
        // The lower limit is taken anew at each activation, and the null leaves the upper end
        // open.
        m_kvaExpires.SetRange(&now, nullptr);
    }
    UpdateEnabling();
    return shown;
}

// Reads the controls and not the members, so the answer follows a click before any data exchange.
// With the KVA box ticked by a super manager, status 1 enables both the list and the date, while
// status 0 or 2 enables only the list.
bool CTlGeneralPage::KvaControlEnabled(UINT id) const
{
    const bool kva = LoggedInSuper() && IsDlgButtonChecked(IdKva) != 0;
    if (id == IdKvaStatus)
        return kva;
    const auto* status = static_cast<const CComboBox*>(GetDlgItem(IdKvaStatus));
    return kva && status != nullptr && status->GetCurSel() == 1;
}

void CTlGeneralPage::UpdateEnabling()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Uses the same test as OnUpdateKva, so the direct call and the command update cannot
    // disagree.
    for (UINT id : {IdKvaStatus, IdKvaExpires})
        Enable(*this, id, KvaControlEnabled(id));
}

void CTlGeneralPage::OnUpdateKva(CCmdUI* pCmdUI) { pCmdUI->Enable(KvaControlEnabled(pCmdUI->m_nID) ? TRUE : FALSE); }

BOOL CTlGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IdImport:
        if (HIWORD(wParam) == BN_CLICKED) {
            OnImport();
            return TRUE;
        }
        break;
    case IdKva:
    case IdKvaStatus: {
        const BOOL handled = CPropertyPage::OnCommand(wParam, lParam);
        UpdateEnabling();
        return handled;
    }
    default: break;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// A new trader needs a password. An existing one needs it only if the record came with one, since
// an empty field then keeps the server's. After an import, Record is the source, so its password
// decides.
bool CTlGeneralPage::PasswordRequired() const { return m_adding || (Record != nullptr && !Record->Password.IsEmpty()); }

bool CTlGeneralPage::ValidateTraderAndPassword()
{
    // A Text of 0 means that the check passed. Otherwise Text and Caption are string ids for the
    // message, and Field 0 sends the focus to the trader id, any other value to the password.
    const traderlist::CCheckResult check = traderlist::CheckTraderAndPassword(Trader, Password, Strong != 0,
                                                                              PasswordRequired());
    Trader.Trim();
    Password.Trim();
    if (check.Text == 0)
        return true;
    const CString text = LoadResString(check.Text);
    ShowAppMessageBox(this, text, LoadResString(check.Caption), MB_OK | MB_ICONWARNING);
    if (CWnd* control = GetDlgItem(check.Field == 0 ? IdTrader : IdPassword))
        control->SetFocus();
    return false;
}

BOOL CTlGeneralPage::OnKillActive()
{
    // The base class comes first, so that the check sees what was just typed. If either fails, the
    // user stays on the page.
    if (!CPropertyPage::OnKillActive() || !ValidateTraderAndPassword())
        return FALSE;
    Notes.Trim();
    for (CString& text : User)
        text.Trim();
    LargeId.Trim();
    Description = traderlist::WithoutCommas(Description);
    // A list without a selection has the index -1 and gives the code 0.
    TraderTypeCode = TypeIndex == 0 ? _T('B') : TypeIndex == 1 ? _T('P') : 0;
    StationTypeCode = CategoryIndex >= 0 && CategoryIndex < 3 ? CategoryCodes[CategoryIndex] : 0;
    return TRUE;
}

void CTlGeneralPage::FillRequest(CStationMaintRqstMsg& r) const
{
    r.Station = CStringA(Trader);
    // Commas are taken out here too, because a Description loaded from a record may not have
    // passed through OnKillActive.
    r.Description = CStringA(traderlist::WithoutCommas(Description));
    r.TraderType = static_cast<char>(TraderTypeCode);
    r.StationType = static_cast<char>(StationTypeCode);
    r.Password = CStringA(Password);
    r.ShareLimit = ShareLimit;
    r.DollarLimit = DollarLimit;
    CStringA* users[5] = {&r.User1, &r.User2, &r.User3, &r.User4, &r.User5};
    for (int i = 0; i < 5; ++i)
        *users[i] = CStringA(User[i]);
    r.Notes = CStringA(Notes);
    r.LargeTraderId = CStringA(LargeId);
    r.EntitlementStatus = KvaStatus;
    r.MinVersion = traderlist::MinVersionNumber(MinVersion);
    traderlist::ApplyStatusIndex(r, StatusIndex);
    // The bit and the date go together: without an expiry the bit is cleared and the date is sent
    // empty.
    SetBit(r.Features, ExpiryBit, ExpirySet);
    r.ExpireDate = ExpirySet ? TimeToDateString(Expiry) : CStringA();
    SetBit(r.Features2, CanadianBit, Canadian != 0);
    SetBit(r.Features2, BrazilianBit, Brazilian != 0);
    SetBit(r.Features2, StrongBit, Strong != 0);
    SetBit(r.Features5, KvaBit, Kva != 0);
    // The date is sent only in the state in which its picker can be enabled, KVA ticked with
    // status 1; in other states it goes out empty.
    r.ExpireDateKva = Kva != 0 && KvaStatus == 1 ? TimeToDateString(KvaExpiry) : CStringA();
    r.Chart = true;
}

// Reads the whole page, not just the name, so typed values are in the members before an import
// changes them. A name made only of blanks counts as none.
bool CTlGeneralPage::ReadForImport()
{
    if (!UpdateData(TRUE))
        return false;
    ImportName.Trim();
    if (!ImportName.IsEmpty())
        return true;
    ShowAppMessageBox(this, Loaded(6974, _T("Please select a trader.")), Loaded(2923, _T("Error")),
                      MB_OK | MB_ICONWARNING);
    if (CWnd* box = GetDlgItem(IdImportFrom))
        box->SetFocus();
    return false;
}

void CTlGeneralPage::OnImport()
{
    if (!ReadForImport())
        return;
    // This only starts the import; the settings reach the page through the Import methods.
    if (m_view != nullptr)
        m_view->StartImport(CStringA(ImportName));
}

bool CTlGeneralPage::ImportTraderSettings(const CStationItem& record)
{
    // What was typed while the record was on its way counts: above all the
    // id, which the import leaves as it is.
    if (GetSafeHwnd() != nullptr && !ReadForImport())
        return false;
    const CString trader = Trader;
    LoadFrom(record, false);
    Trader = trader;
    // Only the pointer is kept, so the record must outlive its later uses in PasswordRequired and
    // ImportRoutingDestinations.
    Record = &record;
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
    // Routing and commission are left out here, as they are filled from replies of their own. The
    // connections page just stores the servers until it is next activated.
    if (CTlPages* pages = m_view != nullptr ? m_view->Pages() : nullptr) {
        pages->Permissions.LoadFrom(record);
        pages->Super.LoadFrom(record);
        pages->Trainee.LoadFrom(record);
        pages->Connections.SetImportedServers(record);
        pages->Billing.LoadFrom(record);
        pages->Compliance.LoadFrom(record);
        pages->WebMobile.LoadFrom(record);
        pages->ExtQuote.LoadFrom(record);
    }
    return true;
}

void CTlGeneralPage::ImportRoutingDestinations(const CPropDestListRplyMsg& reply)
{
    CTlPages* pages = m_view != nullptr ? m_view->Pages() : nullptr;
    if (pages == nullptr || Record == nullptr)
        return;
    // Keeps the source's routes whose destination and instrument both occur in the reply. With
    // routes A/1 and B/1 and a reply of A/1, A/1 and C/1, one A/1 remains; the break keeps a
    // repeated reply entry from adding it twice.
    std::vector<std::unique_ptr<CRoutingItem>> entries;
    for (const auto& entry : Record->RoutingItems)
        for (const auto& dest : reply.PropDestItems)
            if (entry->Dest == dest->Dest && entry->Instrument == dest->Instrument) {
                // Copied, because the record keeps its own entries while the routing page takes
                // ownership of these.
                entries.push_back(std::make_unique<CRoutingItem>(*entry));
                break;
            }
    pages->Routing.Import(*Record, std::move(entries));
}

void CTlGeneralPage::ImportCommissionList(const CCommListRplyMsg& reply)
{
    CTlPages* pages = m_view != nullptr ? m_view->Pages() : nullptr;
    if (pages == nullptr)
        return;
    std::vector<CString> entries;
    for (const auto& item : reply.CommItems)
        entries.emplace_back(CategoryIndex == 0 ? item->CommName : item->CommGroupId);
    pages->Commission.SetImported(entries);
    // An import leaves the id alone, so for a new trader it may still be empty and is the next
    // thing to type.
    if (Trader.IsEmpty())
        if (CWnd* id = GetDlgItem(IdTrader))
            id->SetFocus();
}
