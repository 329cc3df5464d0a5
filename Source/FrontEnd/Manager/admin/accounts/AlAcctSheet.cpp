/*
 * Runs the add, edit and delete dialogs for accounts and turns their result into maintenance
 * requests to the server. RunAccountSheet builds the pages, publishes pointers to them in the
 * host's slots, shows the sheet modally and, on OK, has the page records built into a request and
 * sent. While the sheet is up, those slots are the shared state: page rebuilding, the OK checks
 * and incoming replies all reach the pages through them. The slots must therefore be filled before
 * SetSheetPages runs and cleared before the pages are destroyed. Small helpers for the page
 * classes close the code.
 */
#include "FrontEnd/Manager/admin/accounts/AlAcctSheet.h"

#include "FrontEnd/Manager/admin/accounts/AlCompliancePages.h"
#include "FrontEnd/Manager/admin/accounts/AlFeesPage.h"
#include "FrontEnd/Manager/admin/accounts/AlGeneralPage.h"
#include "FrontEnd/Manager/admin/accounts/AlPageParts.h"
#include "FrontEnd/Manager/admin/accounts/AlRiskPages.h"
#include "FrontEnd/Manager/admin/accounts/AlRoutingPage.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Manager/trading/orders/TradeMaintParts.h"
#include "Platform/Gui/Afx.h"

#include <cstdio>

using namespace qel::acctsheet;

QEL_USE_RESOURCES(AlAcctSheet);

// ------------------------------------------------------------------ rights
namespace {
bool Bit(unsigned word, unsigned bit) { return (word & bit) != 0; }
} // namespace

// Needs both the maintenance right and station type S; deletion below follows the same rule.
bool CanAddAccount(const CFamilyContext& global) { return global.AllowAcctMaint && global.IsStationTypeS(); }
bool CanDeleteAccount(const CFamilyContext& global) { return CanAddAccount(global); }
// One right out of the list is enough. Several of these bits are the ones SetSheetPages tests for
// single pages, so a station with, say, just Features2 0x80 may open the sheet for the routing
// page without holding AllowAcctMaint.
bool CanEditAccount(const CFamilyContext& global)
{
    const CStationCfg& s = global.StationCfg;
    return global.AllowAcctMaint || Bit(s.Features, 0x40) || Bit(s.Features, 0x400000) || Bit(s.Features2, 0x2)
           || Bit(s.Features2, 0x4) || Bit(s.Features2, 0x8) || Bit(s.Features2, 0x20) || Bit(s.Features2, 0x80)
           || Bit(s.Features2, 0x400000) || Bit(s.Features2, 0x40000000) || Bit(s.Features5, 0x4000)
           || Bit(s.Features4, 0x10000000);
}

// ------------------------------------------------------------------- pages
struct CAlSheetPages {
    // A null account means a new one: the pages then start from their records' defaults and the
    // routing page gets an empty account name. General and Routing receive the host's address, so
    // the host must outlive this object.
    CAlSheetPages(const CAcctItem* a, CAlSheetHost& host)
        : General(a, &host), Fees(a, host.CommissionSchedules()), Risk(a), Risk2(a), Risk3(a), Symbol(a),
          OptionsRisk(a), FuturesRisk(a), Contract(a),
          Routing(a, a != nullptr ? CString(a->Acct) : CString(), &host), Compliance(a), Trainee(a)
    {
    }
    CAlAcctPage General;
    CAlFeesPg Fees;
    CAlRiskPage Risk;
    CAlRisk2Page Risk2;
    CAlRisk3Pg Risk3;
    CAlSymbolPg Symbol;
    CAlOptionsRiskPg OptionsRisk;
    CAlFuturesRiskPg FuturesRisk;
    CAlContractPg Contract;
    CAlRoutingPage Routing;
    CAlCompliancePg Compliance;
    CAlTraineePg Trainee;

    // The slots hold addresses of this object's members, so they are valid no longer than the
    // object itself.
    CAlSheetSlots Slots()
    {
        CAlSheetSlots s;
        s.General = &General;
        s.Fees = &Fees;
        s.Risk = &Risk;
        s.Risk2 = &Risk2;
        s.Risk3 = &Risk3;
        s.Symbol = &Symbol;
        s.OptionsRisk = &OptionsRisk;
        s.FuturesRisk = &FuturesRisk;
        s.Contract = &Contract;
        s.Routing = &Routing;
        s.Compliance = &Compliance;
        s.Trainee = &Trainee;
        return s;
    }
};

// Returns pointers into the pages' own records, not copies: later edits on a page show through,
// and the result dies with the pages. An empty slot gives a null record, which readers must
// expect.
CAlSheetValues ValuesOf(const CAlSheetSlots& s)
{
    CAlSheetValues v;
    v.General = s.General != nullptr ? &s.General->Values : nullptr;
    v.Fees = s.Fees != nullptr ? &s.Fees->Values : nullptr;
    v.Risk = s.Risk != nullptr ? &s.Risk->Values : nullptr;
    v.Risk2 = s.Risk2 != nullptr ? &s.Risk2->Values : nullptr;
    v.Risk3 = s.Risk3 != nullptr ? &s.Risk3->Values : nullptr;
    v.Symbol = s.Symbol != nullptr ? &s.Symbol->Values : nullptr;
    v.OptionsRisk = s.OptionsRisk != nullptr ? &s.OptionsRisk->Values : nullptr;
    v.FuturesRisk = s.FuturesRisk != nullptr ? &s.FuturesRisk->Values : nullptr;
    v.Contract = s.Contract != nullptr ? &s.Contract->Values : nullptr;
    v.Routing = s.Routing != nullptr ? &s.Routing->Values : nullptr;
    v.Compliance = s.Compliance != nullptr ? &s.Compliance->Values : nullptr;
    v.Trainee = s.Trainee != nullptr ? &s.Trainee->Values : nullptr;
    return v;
}

// Changes just the pages' account pointer; the values already loaded or typed stay as they are.
// The lambda is generic because the twelve pages are of different classes.
void SetSheetAccount(const CAlSheetSlots& s, const CAcctItem* account)
{
    const auto set = [account](auto* page) {
        if (page != nullptr)
            page->Account = account;
    };
    set(s.General);
    set(s.Fees);
    set(s.Risk);
    set(s.Risk2);
    set(s.Risk3);
    set(s.Symbol);
    set(s.OptionsRisk);
    set(s.FuturesRisk);
    set(s.Contract);
    set(s.Routing);
    set(s.Compliance);
    set(s.Trainee);
}

// ------------------------------------------------------------------- sheet
IMPLEMENT_DYNAMIC(CAlAcctSheet, CTreeSheet)

BEGIN_MESSAGE_MAP(CAlAcctSheet, CTreeSheet)
    ON_MESSAGE(WM_KICKIDLE, &CAlAcctSheet::OnKickIdle)
END_MESSAGE_MAP()

CAlAcctSheet::CAlAcctSheet(LPCTSTR caption, CWnd* parent, bool addMode, CAlSheetHost& host)
    : CTreeSheet(caption, parent), AddMode(addMode), Host(host)
{
    SetEmptyPageText(_T("Please select a subcategory."));
    // Leaves out the Apply button, so changes go out solely through OK. The flag is read when the
    // sheet window is created, hence its place in the constructor.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

// A modal sheet has no frame to refresh its controls, so the idle message is passed to the active
// page, whose update handlers then enable or disable them. FALSE leaves controls without a handler
// as they are.
LRESULT CAlAcctSheet::OnKickIdle(WPARAM, LPARAM)
{
    CPropertyPage* page = GetActivePage();
    if (page != nullptr && page->GetSafeHwnd() != nullptr)
        page->UpdateDialogControls(page, FALSE);
    // Zero tells the modal loop that no more idle work is wanted until the next message.
    return 0;
}

// Rebuilds the page list from position `first` on. With 0 the General page is considered too; with
// 1 the page at position 0 stays and the others are chosen afresh, as after a change of
// Instrument. Without filled slots it does nothing.
void CAlAcctSheet::SetSheetPages(int first)
{
    const CFamilyContext* global = CFamilyContext::Instance();
    CAlSheetSlots& slots = Host.Slots;
    if (global == nullptr || !slots.Open())
        return;
    const bool s = global->IsStationTypeS();
    const CStationCfg& cfg = global->StationCfg;
    const char i = Instrument;
    // Raised around the removals and additions, so that code reached from them can tell a rebuild
    // from a user's page change.
    slots.Rebuilding = true;
    // Goes from the last page down, because removing a page shifts the positions of those behind
    // it.
    for (int page = GetPageCount() - 1; page >= first; --page)
        RemovePage(page);
    // The table's order is the order of the pages. Example: for Instrument 'F' on a station not of
    // type S, with Features2 0x20 as its one right, the FuturesRisk and Contract pages appear. An
    // Instrument other than 'E' and 'F' leaves at most General, Fees, Routing and Compliance.
    const std::pair<bool, CPropertyPage*> pages[12] = {
        {first == 0 && global->AllowAcctMaint, slots.General},
        {s || Bit(cfg.Features3, 0x2000), slots.Fees},
        {i == 'E' && (s || Bit(cfg.Features, 0x40)), slots.Risk},
        {i == 'E' && (s || Bit(cfg.Features, 0x400000)), slots.Risk2},
        {i == 'E', slots.Risk3},
        {i == 'E' && (s || Bit(cfg.Features2, 0x20)), slots.Symbol},
        {i == 'E' && (s || Bit(cfg.Features4, 0x10000000)), slots.OptionsRisk},
        {i == 'F', slots.FuturesRisk},
        {i == 'F' && (s || Bit(cfg.Features2, 0x20)), slots.Contract},
        {s || Bit(cfg.Features2, 0x80), slots.Routing},
        {s || Bit(cfg.Features2, 0x40000000), slots.Compliance},
        {i == 'E' && (s || Bit(cfg.Features5, 0x4000)), slots.Trainee}};
    for (const auto& [shown, page] : pages)
        if (shown && page != nullptr)
            AddPage(page);
    slots.Rebuilding = false;
}

// Returns true when the sheet may close. The steps run in order: the B.O. account question (add
// mode), the active page's own check, the checks across the records, then the test for unsendable
// text. The first refusal ends it with the sheet still open.
bool CAlAcctSheet::CheckOk()
{
    CAlSheetSlots& slots = Host.Slots;
    CFamilyContext* global = CFamilyContext::Instance();
    if (!slots.Open() || global == nullptr)
        return true;
    CAlAcctPage& general = *slots.General;
    if (AddMode) {
        // Brings what was typed into the record before the comparison. A page that was never shown
        // has no window, and its record is used as loaded.
        if (general.GetSafeHwnd() != nullptr)
            general.UpdateData(TRUE);
        const CStringA bo(general.Values.BoAcct);
        const auto& accounts = global->Cache.m_mapAccounts;
        for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
            CString name;
            CAcctItem* a = nullptr;
            accounts.GetNextAssoc(pos, name, a);
            if (a == nullptr || a->BoAcct != bo)
                continue;
            if (GetSafeHwnd() != nullptr && general.GetSafeHwnd() != nullptr) {
                // The page must be active before its edit box can take the focus; the whole text
                // is then selected, ready to be overtyped.
                SetActivePage(&general);
                if (auto* edit = static_cast<CEdit*>(general.GetDlgItem(IDC_ALG_BO_ACCT))) {
                    edit->SetFocus();
                    edit->SetSel(0, -1);
                }
            }
            const int answer = ShowAppMessageBox(
                GetSafeHwnd() != nullptr ? this : nullptr, _T("The B.O. account entered is already in use.\n\nWould you like to continue?"), _T("Warning"),
                MB_YESNO | MB_ICONWARNING);
            if (answer != IDYES)
                return false;
            // One Yes covers the matter: further accounts with the same B.O. account raise no
            // second question.
            break;
        }
    }
    // The page being left checks itself first, so that its codes are set.
    if (CPropertyPage* active = GetSafeHwnd() != nullptr ? GetActivePage() : nullptr)
        if (!active->OnKillActive())
            return false;
    // Looked up after the active page's check, since that step can still change the name in the
    // record. Null means that no cached account has the name.
    const CAcctItem* existing = global->Cache.FindAccount(general.Values.Name);
    CWnd* owner = GetSafeHwnd() != nullptr ? this : nullptr;
    // A check counts as failed when its Text is not empty, so a failure must carry a text to stop
    // the request.
    if (const CSheetCheck check = CheckSheetValues(ValuesOf(slots), AddMode ? 'A' : 'C', existing)) {
        ShowAppMessageBox(owner, check.Text, check.Caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    // A text the protocol cannot carry is refused while the values are
    // still on the pages, not dropped on the way.
    if (!RequestCanBeSent(ValuesOf(slots), AddMode ? 'A' : 'C', existing)) {
        ShowAppMessageBox(owner, _T("A text holds a character that cannot be sent ('~')."),
                          _T("Account Maintenance Error"), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// Returning TRUE marks OK as handled, so the base class never sees it and the sheet stays open
// with its values. Other commands pass straight on.
BOOL CAlAcctSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDOK && !CheckOk())
        return TRUE;
    return CTreeSheet::OnCommand(wParam, lParam);
}

// ------------------------------------------------------------------- sends
bool StampSheetRequest(CFamilyContext& global, CBaseMsg& msg, const CBaseFrame* frame)
{
    // The source thread is the Account List window's id, so that the reply
    // comes back to it.
    return StampServerRequest(global.Global(), msg, frame);
}

bool SendAccountRequest(CFamilyContext& global, CAcctMaintRqstMsg& msg, const CBaseFrame* frame)
{
    if (global.ServerSocket == nullptr)
        return false;
    msg.MsgVersion = CAcctMaintRqstMsg::Version;
    msg.Text = "Manager - Account List";
    StampSheetRequest(global, msg, frame);
    // The origin fields repeat the source fields, so this part has to follow the stamping.
    msg.OriginPid = CStringA(global.EffectiveTraderId());
    msg.OriginHostName = msg.SourceHostName;
    msg.OriginIp = msg.SourceIp;
    return global.SendToServer(&msg);
}

// A null account adds, otherwise the account is edited. The call blocks until the sheet closes,
// and it returns at once when a sheet is already open on this host or the station lacks the right.
void RunAccountSheet(CAlSheetHost& host, const CAcctItem* account)
{
    CFamilyContext* global = CFamilyContext::Instance();
    if (global == nullptr || host.Slots.Open())
        return;
    const bool add = account == nullptr;
    if (add ? !CanAddAccount(*global) : !CanEditAccount(*global))
        return;
    const CString name = add ? CString() : CString(account->Acct);
    CString caption;
    if (add)
        caption = _T("Add Account");
    else
        caption.Format(_T("Edit Account [%s]"), name.GetString());
    auto pages = std::make_unique<CAlSheetPages>(account, host);
    auto sheet = std::make_unique<CAlAcctSheet>(caption, host.SheetParent(), add, host);
    // Must come before SetSheetPages, which returns without adding a page while the slots are
    // empty. Replies arriving during the modal run find the pages here as well.
    host.Slots = pages->Slots();
    sheet->Instrument = add ? 'E' : account->Instrument;
    sheet->SetSheetPages(0);
    // OK ran the sheet's checks (CheckOk) before it closed.
    const INT_PTR answer = global->DoModalSheet(*sheet);
    // Taken before the slots are cleared; the pointers stay good because the pages live until the
    // end of this function.
    const CAlSheetValues values = ValuesOf(host.Slots);
    pages->General.EndImport();
    // From here on RouteSheetReply no longer hands destination or routing replies to these pages,
    // and a new sheet can be opened.
    host.Slots = CAlSheetSlots();
    if (answer == IDOK) {
        CAcctMaintRqstMsg request;
        request.Action = add ? 'A' : 'C';
        if (!add) {
            request.OldAcct = account->Acct;
            // A change starts from the stored words because writing a record alters just the bits
            // that have a row. Example: stored 0x5 with the box of bit 0x4 cleared becomes 0x1,
            // and bit 0x1 survives though no box may show it.
            request.Flags = account->Flags;
            request.Flags2 = account->Flags2;
            request.Flags3 = account->Flags3;
            request.Flags4 = account->Flags4;
        }
        SendAcctMaintRequest(host, request, values);
    }
    // The sheet refers to the pages, so it goes first.
    sheet.reset();
    pages.reset();
}

bool SendAcctMaintRequest(CAlSheetHost& host, CAcctMaintRqstMsg& request, const CAlSheetValues& values)
{
    CFamilyContext* global = CFamilyContext::Instance();
    if (global == nullptr)
        return false;
    const CAcctItem* existing =
        values.General != nullptr ? global->Cache.FindAccount(values.General->Name) : nullptr;
    // Moves the records' lists into the request, so the same values cannot be built a second time
    // with their lists. It also precedes the tracking text, which reads request.Acct.
    BuildAcctMaintRequest(request, values, existing);
    CString tracking;
    tracking.Format(_T("AcctMaintRqstMsg(Manual Account Add/Edit),%s"), CString(request.Acct).GetString());
    request.Tracking = CStringA(tracking);
    return SendAccountRequest(*global, request, host.ReplyFrame());
}

// Asks first, then sends a request that carries just the action and the account name. The cached
// account is not removed here.
void DeleteAccount(CAlSheetHost& host, const CAcctItem& account)
{
    CFamilyContext* global = CFamilyContext::Instance();
    if (global == nullptr || !CanDeleteAccount(*global))
        return;
    const CString name(account.Acct);
    CString text;
    text.Format(_T("Are you sure you want to delete account '%s'?\n\nAny open orders and/or positions in this ")
                _T("account\nwill no longer be visible upon deletion!"),
                name.GetString());
    if (ShowAppMessageBox(host.SheetParent(), text, _T("Confirm Delete"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CAcctMaintRqstMsg request;
    request.Action = 'D';
    request.Acct = account.Acct;
    CString tracking;
    tracking.Format(_T("AcctMaintRqstMsg(Manual Account Deletion),%s"), name.GetString());
    request.Tracking = CStringA(tracking);
    SendAccountRequest(*global, request, host.ReplyFrame());
}

// Returns true when the reply was taken. Maintenance replies are handled before the slots are
// looked at, because a request goes out after its sheet has closed, and a deletion needs no sheet
// at all.
bool RouteSheetReply(CAlSheetHost& host, CBaseMsg& reply)
{
    if (reply.MsgType == MsgTypes::AcctMaintRplyMsg) {
        // A refusal shows its reasons; the list changes only through the
        // pushed account update.
        if (reply.IsReject()) {
            CString text(_T("Account maintenance failed.\n"));
            text += CString(reply.GetRejectReasonString());
            ShowAppMessageBox(host.SheetParent(), text, _T("Failed"), MB_OK | MB_ICONWARNING);
        }
        return true;
    }
    CAlSheetSlots& slots = host.Slots;
    if (!slots.Open())
        return false;
    if (reply.MsgType == MsgTypes::PropDestListRplyMsg) {
        const auto& list = static_cast<const CPropDestListRplyMsg&>(reply);
        // The same reply type serves two requesters: during an import it belongs to the General
        // page, otherwise to the routing page. It counts as taken even when there is no routing
        // page.
        if (slots.Importing)
            slots.General->OnImportDestList(list);
        else if (slots.Routing != nullptr)
            slots.Routing->OnPropDestListReply(list);
        return true;
    }
    if (reply.MsgType == MsgTypes::RoutingRplyMsg) {
        const auto& routes = static_cast<const CRoutingRplyMsg&>(reply);
        if (slots.Importing)
            slots.General->OnImportRouting(routes);
        else if (slots.Routing != nullptr)
            slots.Routing->OnRoutingReply(routes);
        return true;
    }
    return false;
}

// ------------------------------------------------------------ page parts
void SetDecimalText(CWnd& window, int id, double value, int places)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    window.SetDlgItemText(id, CString(text));
}

void FillTextList(CComboBox& combo, std::initializer_list<UINT> texts)
{
    // Emptied first, so that a second fill does not double the entries. In an unsorted combo the
    // positions follow the order of `texts`.
    combo.ResetContent();
    for (UINT text : texts)
        combo.AddString(LoadResString(text));
}

void FillSheetCombo(CWnd& window, int id, CComboBox& combo, std::initializer_list<UINT> texts)
{
    // Attaches the combo object to its control on the first call; later calls find the window set
    // and just refill. When the control cannot be attached, nothing is filled.
    if (combo.m_hWnd == nullptr && !combo.SubclassDlgItem(static_cast<UINT>(id), &window))
        return;
    FillTextList(combo, texts);
}

// Shows the message, then puts the focus on the field at fault; doing it after the box has closed
// keeps the box from taking the focus back. The constant FALSE lets a page check such as
// OnKillActive return this call directly and so keep its page active.
BOOL RefuseOnPage(CWnd& page, LPCTSTR text, int focus)
{
    ShowAppMessageBox(&page, text, _T("Error"), MB_OK | MB_ICONWARNING);
    if (CWnd* control = page.GetDlgItem(focus))
        control->SetFocus();
    return FALSE;
}

INT_PTR RunSheetDialog(CDialog& dialog)
{
    CFamilyContext* global = CFamilyContext::Instance();
    // Without a context the dialog still runs, as a plain modal one.
    return global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
}

CString SheetDefaultsIni()
{
    const CFamilyContext* global = CFamilyContext::Instance();
    // The fallback path is relative, so it depends on the current directory.
    return global != nullptr ? global->LastStateIni : CString(_T(".\\$QelLast.ini"));
}
