/*
 * Runs the account sheet's General page: it fills the lists, keeps them fitting the chosen
 * instrument, checks the entries on leaving and imports another account's settings. Plain fields
 * travel through DoDataExchange, while the type, class, origin and OATS codes are shown by
 * SelectCodes and read back in OnKillActive. An import runs in steps: OnImport copies what the
 * cache holds and asks for the destinations, OnImportDestList keeps them and asks for the routing,
 * and OnImportRouting joins the two and calls EndImport. The steps share ImportFrom, ImportDests,
 * m_waitCursor and the host's Importing flag.
 */
#include "FrontEnd/Manager/admin/accounts/AlGeneralPage.h"

#include "FrontEnd/Manager/admin/accounts/AlAcctSheet.h"
#include "FrontEnd/Manager/admin/accounts/AlCompliancePages.h"
#include "FrontEnd/Manager/admin/accounts/AlGeneralCodes.h"
#include "FrontEnd/Manager/admin/accounts/AlRoutingPage.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/Resource.h"

#include <functional>
#include <set>

using namespace qel::acctsheet;

// The page's words: the status and OATS type texts the core holds, the
// messages the account list's table.
QEL_USE_RESOURCES(CoreStrings);
QEL_USE_RESOURCES(AccountList);

IMPLEMENT_DYNAMIC(CAlAcctPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CAlAcctPage, CPropertyPage)
    ON_CONTROL(CBN_SELCHANGE, IDC_ALG_INSTRUMENT, &CAlAcctPage::OnSelChangeInstrument)
    ON_CONTROL(BN_CLICKED, IDC_ALG_IMPORT, &CAlAcctPage::OnImport)
    ON_UPDATE_COMMAND_UI(IDC_ALG_CQG_ACCT, &CAlAcctPage::OnUpdateCqgAccount)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CAlAcctPage::OnToolTipText)
END_MESSAGE_MAP()

namespace {
// The texts of the status and OATS type lists, in position order: "Enabled",
// "Disabled", "Allow close and cxl only", "Disabled for deletion"; then
// "Institutional Customer" to "Error Account" (codes A C E I O P U X).
constexpr UINT StatusTexts[4] = {3085, 5742, 7306, 7305};
// Positions count in both lists: the status row is stored as it is in Values.Status, and the OATS
// row is translated by OatsIndexToCode and OatsCodeToIndex. Moving a text would change the meaning
// of the row.
constexpr UINT OatsTexts[8] = {7343, 7344, 7345, 7346, 7347, 7348, 6535, 7350};
// The page's messages.
constexpr UINT TxtEnterAccount = 4426;
constexpr UINT TxtEnterGroup = 7151;
constexpr UINT TxtEnterBoGroup = 7380;
constexpr UINT TxtEnterBoAcct = 7152;
constexpr UINT TxtSelectType = 7153;
constexpr UINT TxtSelectOats = 7342;
constexpr UINT TxtSelectInstrument = 4430;
constexpr UINT TxtSelectClass = 7154;
constexpr UINT TxtSelectOrigin = 7155;
constexpr UINT TxtSelectSource = 3964;
constexpr UINT TxtMissingSource = 7150;
// The class and origin lists of an instrument as codes: their words are
// the ones the code conversions read, so that a language module's texts
// turn back into the same codes.
constexpr TCHAR EquityClasses[] = {'C', 'M', 'F', 'D', 'S', 'I', 'N', 'P'};
constexpr TCHAR EquityOrigins[] = {'C', 'M', 'F', 'P', 'L', 'N', 'E'};
constexpr TCHAR FuturesClasses[] = {'O', 'H', 'A', 'B'};
constexpr TCHAR FuturesOrigins[] = {'A', 'B'};
// OnKillActive compares the chosen text with the words of these two codes; a code added here needs
// a case there too, or it would be stored as 0.
constexpr TCHAR Capacities[] = {'A', 'P'};
// The skinned edits and lists beside the name, currency and import controls.
constexpr int SkinnedEdits[] = {IDC_ALG_DESCRIPTION, IDC_ALG_BO_ACCT, IDC_ALG_FDID,  IDC_ALG_USER1,
                                IDC_ALG_USER2,       IDC_ALG_USER3,   IDC_ALG_USER4, IDC_ALG_USER5,
                                IDC_ALG_NOTES,       IDC_ALG_CQG_ACCT};
constexpr int SkinnedLists[] = {IDC_ALG_INSTRUMENT, IDC_ALG_STATUS,    IDC_ALG_TYPE,  IDC_ALG_OATS,
                                IDC_ALG_CLASS,      IDC_ALG_ORIGIN,    IDC_ALG_ACCT_TYPE, IDC_ALG_DEPT,
                                IDC_ALG_GROUP,      IDC_ALG_BO_GROUP,  IDC_ALG_CLEARING};
constexpr char Instruments[] = {'E', 'F', 'X'};
constexpr const TCHAR* Currencies[12] = {_T("USD"), _T("CAD"), _T("GBP"), _T("GBX"), _T("EUR"), _T("CHF"),
                                         _T("SEK"), _T("DKK"), _T("BRL"), _T("JPY"), _T("HKD"), _T("CNY")};
constexpr const TCHAR* DeptNames[5] = {_T("Agency"), _T("Direct Market Access"), _T("Sponsored Access"), _T("Trading"),
                                       _T("Other")};

CComboBox* Combo(CWnd& page, int id) { return static_cast<CComboBox*>(page.GetDlgItem(id)); }

// Empties the list first, so that filling it again for another instrument does not double the
// rows. A control that does not exist is passed over.
template <class Code, std::size_t N, class TextOf> void FillWords(CComboBox* combo, const Code (&codes)[N], TextOf textOf)
{
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (const Code code : codes)
        combo->AddString(textOf(code));
}


// Takes the window text, so it serves for a typed entry as well as a selected one. A missing
// control gives an empty text.
CString ComboText(CWnd& page, int id)
{
    CString text;
    if (CWnd* w = page.GetDlgItem(id))
        w->GetWindowText(text);
    return text;
}

// A missing control counts as disabled, which makes OnKillActive skip the check that belongs to
// it.
bool Enabled(CWnd& page, int id)
{
    CWnd* w = page.GetDlgItem(id);
    return w != nullptr && w->IsWindowEnabled();
}

// An empty text, or one the list does not have, clears the selection rather than leaving the
// former one standing. The search from -1 covers the whole list.
void SelectText(CComboBox* combo, const CString& text)
{
    if (combo == nullptr)
        return;
    const int at = text.IsEmpty() ? CB_ERR : combo->FindStringExact(-1, text);
    combo->SetCurSel(at);
}
} // namespace

namespace {
// The source's lists as the data cache holds them, as copies without an
// account: risk items of type 'E' to the symbol page, 'F' to the contract
// page (others dropped); margin tiers of side 'B' to the first list, all
// others to the second.
template <class T, class Map>
void CopyList(const Map& map, const CString& account, const std::function<void(std::unique_ptr<T>)>& take)
{
    // An account without a list is a normal case: nothing is handed on and the receiver stays as
    // it was, so callers must clear old entries themselves.
    CList<T*, T*>* list = nullptr;
    if (!map.Lookup(account, list) || list == nullptr)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        const T* item = list->GetNext(pos);
        if (item == nullptr)
            continue;
        // The cache keeps its own item; the receiver gets a separate object to own and edit. The
        // account name is emptied so that the copy no longer names the source.
        auto copy = std::make_unique<T>(*item);
        copy->Acct.Empty();
        take(std::move(copy));
    }
}
} // namespace

// Gives copies of one type's risk items, in the cache's order. Copies of another type are freed as
// the callback ends, and an account without items gives an empty vector.
std::vector<std::unique_ptr<CRiskItem>> CachedRiskItems(const CFamilyContext& global, const CString& account, char type)
{
    std::vector<std::unique_ptr<CRiskItem>> items;
    CopyList<CRiskItem>(global.Cache.m_mapRiskItemLists, account, [&](std::unique_ptr<CRiskItem> item) {
        if (item->Type == type)
            items.push_back(std::move(item));
    });
    return items;
}

// Fills the sections that are present from the source's cached lists. Each target is cleared
// before copying, so that a source without items leaves an empty list and not the previous
// entries.
void CopyCachedLists(const CFamilyContext& global, const CString& source, const CAlSheetValues& values)
{
    if (values.Symbol != nullptr)
        values.Symbol->Items.clear();
    if (values.Contract != nullptr)
        values.Contract->Items.clear();
    CopyList<CRiskItem>(global.Cache.m_mapRiskItemLists, source, [&](std::unique_ptr<CRiskItem> item) {
        if (item->Type == 'E' && values.Symbol != nullptr)
            values.Symbol->Items.push_back(std::move(item));
        else if (item->Type == 'F' && values.Contract != nullptr)
            values.Contract->Items.push_back(std::move(item));
    });
    if (values.Risk2 == nullptr)
        return;
    values.Risk2->BuyTiers.clear();
    values.Risk2->SellTiers.clear();
    // The item's own Side decides the list, not the map it came from. Both maps go through this
    // function, so an item with side 'B' lands in BuyTiers even if it was found in the sell map.
    const auto tier = [&](std::unique_ptr<CMarginTierItem> item) {
        (item->Side == 'B' ? values.Risk2->BuyTiers : values.Risk2->SellTiers).push_back(std::move(item));
    };
    CopyList<CMarginTierItem>(global.Cache.m_mapMarginTiersBuy, source, tier);
    CopyList<CMarginTierItem>(global.Cache.m_mapMarginTiersSell, source, tier);
}

CAlAcctPage::CAlAcctPage(const CAcctItem* account, CAlSheetHost* host)
    : CPropertyPage(IDD), Account(account), Host(host)
{
    Values.Load(account);
}

// Destroying the page in the middle of an import still ends the wait cursor and resets the
// Importing flag. A host that was given must therefore outlive the page.
CAlAcctPage::~CAlAcctPage() { EndImport(); }

// One answer serves two places: OnInitDialog hides the field by it and OnKillActive drops the
// demand for an entry. Without a family context the field counts as hidden.
bool CAlAcctPage::BoGroupShown() const
{
    const CFamilyContext* global = CFamilyContext::Instance();
    return global != nullptr && (global->StationCfg.Features & 0x1000000) != 0;
}

// The base call attaches the controls through DoDataExchange while the lists filled below have yet
// to get their rows; the second UpdateData(FALSE) further down makes the selections. From there on
// the order matters: ApplyInstrument reads the instrument shown, and SelectCodes needs the class
// and origin lists it fills.
BOOL CAlAcctPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The page takes no notice of the name's keys.
    m_nameEdit.SetNotifyParent(false);
    if (ToolTip.Create(this)) {
        ToolTip.AddTool(GetDlgItem(IDC_ALG_NAME));
        ToolTip.Activate(TRUE);
    }
    CFamilyContext* global = CFamilyContext::Instance();
    // Makes the edit part of the group list read-only unless the station is of type S, so that a
    // group can be picked from the list but not typed.
    if (global != nullptr && !global->IsStationTypeS())
        if (CComboBox* group = Combo(*this, IDC_ALG_GROUP))
            if (CWnd* edit = group->GetWindow(GW_CHILD))
                edit->SendMessage(EM_SETREADONLY, TRUE);
    if (!BoGroupShown())
        for (int id : {IDC_ALG_BO_GROUP, IDC_ALG_BO_GROUP_LABEL})
            if (CWnd* w = GetDlgItem(id))
                w->ShowWindow(SW_HIDE);

    // EM_LIMITTEXT restrains typing, not text set by the program: a stored name of 25 characters
    // would still be shown whole.
    const std::pair<int, int> limits[] = {{IDC_ALG_NAME, 20},  {IDC_ALG_DESCRIPTION, 50}, {IDC_ALG_USER1, 50},
                                          {IDC_ALG_USER2, 50}, {IDC_ALG_USER3, 50},       {IDC_ALG_USER4, 50},
                                          {IDC_ALG_USER5, 50}, {IDC_ALG_NOTES, 255}};
    for (const auto& [id, length] : limits)
        if (CWnd* edit = GetDlgItem(id))
            edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(length));
    if (CWnd* clearing = GetDlgItem(IDC_ALG_CLEARING))
        clearing->SendMessage(CB_LIMITTEXT, 50);
    FillWords(Combo(*this, IDC_ALG_INSTRUMENT), Instruments, InstrumentListText);
    FillWords(Combo(*this, IDC_ALG_STATUS), StatusTexts, LoadResString);
    FillWords(Combo(*this, IDC_ALG_TYPE), Capacities, CapacityText);
    FillWords(Combo(*this, IDC_ALG_OATS), OatsTexts, LoadResString);
    FillCombo(Combo(*this, IDC_ALG_CURRENCY), Currencies);
    FillCombo(Combo(*this, IDC_ALG_DEPT), DeptNames);
    // A sorted list: each name carries its entry in code order ('A' is 1),
    // the empty entry 0.
    if (CComboBox* types = Combo(*this, IDC_ALG_ACCT_TYPE)) {
        // Sorting puts the names in rows that differ from the code order, so the row number cannot
        // stand for the type. AddString returns the row just used, and the entry number tied to it
        // stays with the name when later names push it down. Entry 1 takes AccountTypeNames[0].
        types->ResetContent();
        types->SetItemData(types->AddString(_T("")), 0);
        for (int entry = 1; entry <= 16; ++entry)
            types->SetItemData(types->AddString(AccountTypeNames[entry - 1]), static_cast<DWORD_PTR>(entry));
    }
    // The ids the account map knows, each list free to take another text.
    if (global != nullptr) {
        // The sets drop repeats: three accounts of one group give one row. Empty ids are left out.
        std::set<CString> groups, clears, boGroups;
        const auto& accounts = global->Cache.m_mapAccounts;
        for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
            CString name;
            CAcctItem* a = nullptr;
            accounts.GetNextAssoc(pos, name, a);
            if (a == nullptr)
                continue;
            if (!a->GroupId.IsEmpty())
                groups.insert(CString(a->GroupId));
            if (!a->ClearId.IsEmpty())
                clears.insert(CString(a->ClearId));
            if (!a->BoGroupId.IsEmpty())
                boGroups.insert(CString(a->BoGroupId));
        }
        const std::pair<int, const std::set<CString>*> lists[3] = {
            {IDC_ALG_GROUP, &groups}, {IDC_ALG_CLEARING, &clears}, {IDC_ALG_BO_GROUP, &boGroups}};
        for (const auto& [id, names] : lists)
            if (CComboBox* combo = Combo(*this, id))
                for (const CString& n : *names)
                    combo->AddString(n);
    }
    UpdateData(FALSE);
    // Passing false keeps the sheet from rebuilding its pages while this one is still being set
    // up.
    ApplyInstrument(false);
    // An existing account's name is fixed: the field becomes read-only and leaves the tab order.
    if (Account != nullptr) {
        if (CWnd* name = GetDlgItem(IDC_ALG_NAME)) {
            name->SendMessage(EM_SETREADONLY, TRUE);
            name->ModifyStyle(WS_TABSTOP, 0);
        }
    }
    SelectCodes();
    FillImportList();
    return TRUE;
}

// The lists of codes show the values' codes; a new account starts on
// "Margin" and the first origin.
void CAlAcctPage::SelectCodes()
{
    // Having no Account is not enough for the defaults: after an import into a new account, Values
    // holds the imported class or origin, and those must be shown instead.
    const bool add = Account == nullptr && Values.Class == 0 && Values.Origin == 0;
    SelectText(Combo(*this, IDC_ALG_TYPE), CapacityText(static_cast<TCHAR>(Values.Type)));
    if (CComboBox* types = Combo(*this, IDC_ALG_ACCT_TYPE)) {
        const int entry = AcctType2ToEntry(Values.AcctType2);
        // An unknown code shows no selection (and stays, see the leave check).
        int shown = CB_ERR;
        // Looks for the row by its entry number, as the list is sorted. Code 0 finds the empty
        // entry; a code other than 0 that has no entry skips the search, so the list does not show
        // it as an empty choice.
        if (entry > 0 || Values.AcctType2 == 0)
            for (int row = 0; row < types->GetCount() && shown == CB_ERR; ++row)
                if (types->GetItemData(row) == static_cast<DWORD_PTR>(entry))
                    shown = row;
        types->SetCurSel(shown);
    }
    if (CComboBox* oats = Combo(*this, IDC_ALG_OATS)) {
        const int at = OatsCodeToIndex(Values.OatsType);
        oats->SetCurSel(at >= 0 ? at : CB_ERR);
    }
    if (add) {
        SelectText(Combo(*this, IDC_ALG_CLASS), AcctClassText('M'));
        if (CComboBox* origin = Combo(*this, IDC_ALG_ORIGIN))
            origin->SetCurSel(0);
    } else {
        SelectText(Combo(*this, IDC_ALG_CLASS), AcctClassText(static_cast<TCHAR>(Values.Class)));
        SelectText(Combo(*this, IDC_ALG_ORIGIN), OriginText(static_cast<TCHAR>(Values.Origin)));
    }
}

// Moves the plain fields both ways. Account type, class, origin, capacity and OATS type are not
// exchanged here, so an UpdateData(TRUE) alone does not bring them up to date.
void CAlAcctPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALG_NAME, m_nameEdit);
    DDX_Control(pDX, IDC_ALG_CURRENCY, m_currencyList);
    DDX_Control(pDX, IDC_ALG_FROM, m_importList);
    // The id tables and the control arrays are walked with one index; an id added without a
    // matching array element stops the build here instead of running past the end.
    static_assert(std::size(SkinnedEdits) == std::tuple_size_v<decltype(m_edits)>);
    static_assert(std::size(SkinnedLists) == std::tuple_size_v<decltype(m_lists)>);
    for (std::size_t i = 0; i < std::size(SkinnedEdits); ++i)
        DDX_Control(pDX, SkinnedEdits[i], m_edits[i]);
    for (std::size_t i = 0; i < std::size(SkinnedLists); ++i)
        DDX_Control(pDX, SkinnedLists[i], m_lists[i]);
    DDX_Text(pDX, IDC_ALG_NAME, Values.Name);
    DDX_CBStringExact(pDX, IDC_ALG_INSTRUMENT, Values.Instrument);
    DDX_CBIndex(pDX, IDC_ALG_STATUS, Values.Status);
    DDX_CBStringExact(pDX, IDC_ALG_CURRENCY, Values.BaseCurrency);
    // The list shows a name and Values keeps a code. The name is worked out before the exchange
    // for showing, and turned back into a code just when the controls are being read.
    CString dept = DeptTypeName(Values.DeptType);
    DDX_CBStringExact(pDX, IDC_ALG_DEPT, dept);
    if (pDX->m_bSaveAndValidate)
        Values.DeptType = DeptTypeCode(dept);
    DDX_Text(pDX, IDC_ALG_DESCRIPTION, Values.Description);
    DDX_Text(pDX, IDC_ALG_BO_ACCT, Values.BoAcct);
    DDX_Text(pDX, IDC_ALG_FDID, Values.FdId);
    DDX_CBStringExact(pDX, IDC_ALG_GROUP, Values.GroupId);
    DDX_CBStringExact(pDX, IDC_ALG_BO_GROUP, Values.BoGroupId);
    DDX_CBStringExact(pDX, IDC_ALG_CLEARING, Values.ClearId);
    const int users[5] = {IDC_ALG_USER1, IDC_ALG_USER2, IDC_ALG_USER3, IDC_ALG_USER4, IDC_ALG_USER5};
    for (size_t i = 0; i < 5; ++i)
        DDX_Text(pDX, users[i], Values.User[i]);
    DDX_Text(pDX, IDC_ALG_NOTES, Values.Notes);
    DDX_Check(pDX, IDC_ALG_REAL_PL, Values.RealPl);
    DDX_Check(pDX, IDC_ALG_FWD_DESK, Values.FwdDeskCxl);
    DDX_Check(pDX, IDC_ALG_DOUBLE_OATS, Values.DoubleOats);
    DDX_Check(pDX, IDC_ALG_OATS_GIVEUP, Values.OatsGiveup);
    DDX_Check(pDX, IDC_ALG_CQG, Values.CqgPairing);
    DDX_Text(pDX, IDC_ALG_CQG_ACCT, Values.CqgPairAcct);
    DDX_CBStringExact(pDX, IDC_ALG_FROM, ImportFrom);
}

// Fits the page to the instrument shown: 'E' turns on capacity, account type and OATS, 'X' turns
// off class and origin and leaves their lists empty, and 'E' and 'F' each get their own words.
// Refilling loses the selected class and origin, so a caller that wants them shown has to run
// SelectCodes afterwards.
void CAlAcctPage::ApplyInstrument(bool userChange)
{
    const char code = InstrumentCodeOfText(ComboText(*this, IDC_ALG_INSTRUMENT));
    for (int id : {IDC_ALG_TYPE, IDC_ALG_ACCT_TYPE, IDC_ALG_OATS})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(code == 'E');
    for (int id : {IDC_ALG_CLASS, IDC_ALG_ORIGIN})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(code != 'X');
    CComboBox* classes = Combo(*this, IDC_ALG_CLASS);
    CComboBox* origins = Combo(*this, IDC_ALG_ORIGIN);
    if (classes != nullptr)
        classes->ResetContent();
    if (origins != nullptr)
        origins->ResetContent();
    if (code == 'E') {
        FillWords(classes, EquityClasses, AcctClassText);
        FillWords(origins, EquityOrigins, OriginText);
    } else if (code == 'F') {
        FillWords(classes, FuturesClasses, AcctClassText);
        FillWords(origins, FuturesOrigins, OriginText);
    }
    // Tells the sheet of the new instrument and has it set up its pages again. ShowOnPage also
    // comes this way after an import. If the parent is not a CAlAcctSheet, the page's own lists
    // are all that change.
    if (userChange) {
        if (auto* sheet = dynamic_cast<CAlAcctSheet*>(GetParent())) {
            sheet->Instrument = code;
            sheet->SetSheetPages(1);
        }
    }
}

void CAlAcctPage::OnSelChangeInstrument() { ApplyInstrument(true); }

void CAlAcctPage::FillImportList()
{
    CComboBox* from = Combo(*this, IDC_ALG_FROM);
    const CFamilyContext* global = CFamilyContext::Instance();
    if (from == nullptr || global == nullptr)
        return;
    // Clearing the list also clears its edit text, so the entry is kept aside and put back.
    CString kept;
    from->GetWindowText(kept);
    from->ResetContent();
    const auto& accounts = global->Cache.m_mapAccounts;
    for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* a = nullptr;
        accounts.GetNextAssoc(pos, name, a);
        if (!name.IsEmpty())
            from->AddString(name);
    }
    from->SetWindowText(kept);
}

BOOL CAlAcctPage::OnKillActive()
{
    // While the sheet rebuilds its pages, leaving is refused before the controls are read or a
    // message is shown.
    if (Host != nullptr && Host->Slots.Rebuilding)
        return FALSE;
    if (!UpdateData(TRUE))
        return FALSE;
    // Shows the message, moves the focus to the field at fault and yields the FALSE that keeps the
    // page active, so each check below can return it directly.
    const auto fail = [this](const CString& text, int focus) {
        ShowAppMessageBox(this, text, _T("Error"), MB_OK | MB_ICONWARNING);
        if (CWnd* w = GetDlgItem(focus))
            w->SetFocus();
        return FALSE;
    };
    // Trimming comes before the checks, so that a name of blanks alone is refused as empty.
    Values.Name.Trim();
    Values.GroupId.Trim();
    Values.BoGroupId.Trim();
    Values.ClearId.Trim();
    Values.BoAcct.Trim();
    Values.FdId.Trim();
    Values.CqgPairAcct.Trim();
    if (Values.Name.IsEmpty())
        return fail(LoadResString(TxtEnterAccount), IDC_ALG_NAME);
    if (Values.GroupId.IsEmpty())
        return fail(LoadResString(TxtEnterGroup), IDC_ALG_GROUP);
    // Asked only while the field is shown: a station without the B.O. group
    // right could otherwise never leave a new account's page.
    if (Values.BoGroupId.IsEmpty() && BoGroupShown())
        return fail(LoadResString(TxtEnterBoGroup), IDC_ALG_BO_GROUP);
    if (Values.BoAcct.IsEmpty())
        return fail(LoadResString(TxtEnterBoAcct), IDC_ALG_BO_ACCT);
    if (Values.FdId.IsEmpty())
        return fail(_T("Please enter a FDID."), IDC_ALG_FDID);
    if (Values.CqgPairing && Values.CqgPairAcct.IsEmpty())
        return fail(_T("Please enter a CQG Pairing Account."), IDC_ALG_CQG_ACCT);
    // A disabled capacity list is not asked for an entry, and Values.Type then keeps the value it
    // had. An enabled one is read by comparing words; a text that is neither word gives 0.
    const bool typeEnabled = Enabled(*this, IDC_ALG_TYPE);
    const CString typeText = ComboText(*this, IDC_ALG_TYPE);
    if (typeEnabled && typeText.IsEmpty())
        return fail(LoadResString(TxtSelectType), IDC_ALG_TYPE);
    if (typeEnabled)
        Values.Type = typeText == CapacityText('A') ? 'A' : typeText == CapacityText('P') ? 'P' : 0;
    // Only an equity account has an account type: with the list disabled
    // (futures, forex) none goes out, not one chosen before the switch.
    Values.AcctType2 = 0;
    if (Enabled(*this, IDC_ALG_ACCT_TYPE)) {
        // The code of the chosen name; '?' (no account type) for the empty
        // entry and for no selection (a stored code without a name).
        CComboBox* types = Combo(*this, IDC_ALG_ACCT_TYPE);
        const int row = types != nullptr ? types->GetCurSel() : CB_ERR;
        // Two steps lead from row to code: the row's data gives the entry number, and
        // AcctType2OfEntry gives its letter. With entry 1 selected, whatever its row, the result
        // is 'A'.
        const char code = row != CB_ERR ? AcctType2OfEntry(static_cast<int>(types->GetItemData(row))) : 0;
        Values.AcctType2 = code != 0 ? code : '?';
    }
    CComboBox* oats = Combo(*this, IDC_ALG_OATS);
    const bool oatsEnabled = Enabled(*this, IDC_ALG_OATS);
    // As with capacity, the choice is required just while the list is enabled; otherwise OatsType
    // stays as it is. The null test also protects the GetCurSel call that follows.
    if (oatsEnabled && (oats == nullptr || oats->GetCurSel() == CB_ERR))
        return fail(LoadResString(TxtSelectOats), IDC_ALG_OATS);
    if (oatsEnabled)
        Values.OatsType = OatsIndexToCode(oats->GetCurSel());
    if (Values.Instrument.IsEmpty())
        return fail(LoadResString(TxtSelectInstrument), IDC_ALG_INSTRUMENT);
    const char instrument = InstrumentCodeOfText(Values.Instrument);
    const CString classText = ComboText(*this, IDC_ALG_CLASS);
    const CString originText = ComboText(*this, IDC_ALG_ORIGIN);
    if (instrument != 'X' && classText.IsEmpty())
        return fail(LoadResString(TxtSelectClass), IDC_ALG_CLASS);
    if (instrument != 'X' && originText.IsEmpty())
        return fail(LoadResString(TxtSelectOrigin), IDC_ALG_ORIGIN);
    // For 'X' neither class nor origin is asked for or written, so Values keeps the codes it came
    // with.
    if (instrument != 'X') {
        Values.Class = static_cast<char>(AcctClassCode(classText));
        Values.Origin = static_cast<char>(OriginCode(originText));
    }
    // Removes every comma before trimming, so that a blank behind a leading comma goes as well: ",
    // Desk A" becomes " Desk A" and then "Desk A".
    Values.Description.Remove(_T(','));
    Values.Description.Trim();
    for (CString& user : Values.User)
        user.Trim();
    Values.Notes.Trim();
    // The values as checked and trimmed (the base would read the controls
    // again).
    UpdateData(FALSE);
    return TRUE;
}

BOOL CAlAcctPage::PreTranslateMessage(MSG* pMsg)
{
    // Mouse messages for the child controls pass through here before they are dispatched; the tip
    // window needs to see them to know when to appear.
    if (ToolTip.GetSafeHwnd() != nullptr)
        ToolTip.RelayEvent(pMsg);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CAlAcctPage::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // The tip's text is the control's current content, read when the tip is asked for.
    return FillControlToolTip(GetSafeHwnd(), pNMHDR, pResult, [this](int id) {
        CString text;
        GetDlgItemText(id, text);
        return text;
    });
}

void CAlAcctPage::OnUpdateCqgAccount(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IDC_ALG_CQG) == BST_CHECKED); }

// The order is needed: UpdateData puts the instrument in its list, ApplyInstrument reads it there
// and refills class and origin, and SelectCodes then selects among the new rows.
void CAlAcctPage::ShowOnPage()
{
    UpdateData(FALSE);
    ApplyInstrument(true);
    SelectCodes();
}

void CAlAcctPage::OnImport()
{
    // One import at a time: a second one would take a second wait cursor
    // and its replies would cross the first one's.
    if (m_waitCursor)
        return;
    UpdateData(TRUE);
    // The trimmed name is the key for the cache here and later for the routing request, so it has
    // to be final before the lookup.
    ImportFrom.Trim();
    if (ImportFrom.IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(TxtSelectSource), _T("Error"), MB_OK | MB_ICONINFORMATION);
        if (CWnd* w = GetDlgItem(IDC_ALG_FROM))
            w->SetFocus();
        return;
    }
    CFamilyContext* global = CFamilyContext::Instance();
    CAcctItem* source = global != nullptr ? global->Cache.FindAccount(ImportFrom) : nullptr;
    if (source == nullptr || Host == nullptr) {
        ShowAppMessageBox(this, LoadResString(TxtMissingSource), _T("Error"), MB_OK | MB_ICONWARNING);
        return;
    }
    // From here the import is under way until EndImport, which undoes the cursor, the disabled
    // button and the flag.
    BeginWaitCursor();
    m_waitCursor = true;
    if (CWnd* button = GetDlgItem(IDC_ALG_IMPORT))
        button->EnableWindow(FALSE);
    Host->Slots.Importing = true;
    // The sections reached through these pointers are the sheet's own, so what is copied below
    // changes the sheet's values directly.
    const CAlSheetValues values = ValuesOf(Host->Slots);
    ImportAccount(values, *source);
    SetSheetAccount(Host->Slots, source);
    CopyCachedLists(*global, ImportFrom, values);
    if (Host->Slots.Routing != nullptr)
        Host->Slots.Routing->ImportFrom(ImportFrom);
    ShowOnPage();
    // The destinations are asked for first because OnImportRouting picks its routes by them. The
    // rest of the import goes on when the reply arrives.
    CPropDestListRqstMsg request;
    if (StampSheetRequest(*global, request, Host->ReplyFrame()))
        global->SendToServer(&request);
}

// Second step of the import. The destinations are copied because the reply is merely lent for the
// call, while the list is needed until the routing arrives. The request then names the source
// account still held in ImportFrom.
void CAlAcctPage::OnImportDestList(const CPropDestListRplyMsg& reply)
{
    ImportDests.clear();
    for (const auto& item : reply.PropDestItems) {
        auto copy = std::make_unique<CPropDestItem>();
        copy->Dest = item->Dest;
        copy->Description = item->Description;
        copy->Instrument = item->Instrument;
        ImportDests.push_back(std::move(copy));
    }
    CFamilyContext* global = CFamilyContext::Instance();
    CRoutingRqstMsg request;
    request.Acct = CStringA(ImportFrom);
    if (global != nullptr && Host != nullptr && StampSheetRequest(*global, request, Host->ReplyFrame()))
        global->SendToServer(&request);
}

void CAlAcctPage::OnImportRouting(const CRoutingRplyMsg& reply)
{
    if (Host != nullptr && Host->Slots.Routing != nullptr) {
        CAlRoutingPage& routing = *Host->Slots.Routing;
        // Imported routes replace the page's routes. A route is taken if a destination has both
        // its Dest and its Instrument, and the result follows the order of the destinations. With
        // destinations A/E and B/E, routes B/E and C/E leave just B/E.
        routing.Values.Routes.clear();
        for (const auto& dest : ImportDests)
            for (const auto& route : reply.RoutingItems)
                if (route->Dest == dest->Dest && route->Instrument == dest->Instrument)
                    routing.Values.Routes.push_back(std::make_unique<CRoutingItem>(*route));
        // Keeps the flag in agreement with the list: it is set exactly when no route was taken.
        routing.Values.NoRoutes = routing.Values.Routes.empty();
        routing.SetModified(TRUE);
    }
    // Must come after the matching, since it empties ImportDests.
    EndImport();
    // An account still without a name needs one before the page can be left, so the focus goes
    // there.
    if (Values.Name.IsEmpty() && GetSafeHwnd() != nullptr)
        if (CWnd* name = GetDlgItem(IDC_ALG_NAME))
            name->SetFocus();
}

// May be called more than once: m_waitCursor makes sure that EndWaitCursor runs once for each
// BeginWaitCursor. The destructor comes here as well, when the window may be gone, so the button
// is looked up just while there is a window.
void CAlAcctPage::EndImport()
{
    if (Host != nullptr)
        Host->Slots.Importing = false;
    ImportDests.clear();
    if (m_waitCursor) {
        m_waitCursor = false;
        EndWaitCursor();
        if (CWnd* button = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_ALG_IMPORT) : nullptr)
            button->EnableWindow(TRUE);
    }
}
