/*
 * Shows live exchange alerts in one window and lets the user narrow them by switches, a time range
 * and symbols. Messages enter through OnUpdateMsg, pass the permission and content tests in
 * OnAlert, and go into the view's rows; OnTick2s later puts them on display. The filter bar and
 * the frame share the filter held in the view's rows, so a control change is first copied there
 * and then applied by Rebuild, which reads the cached records again. The view must be present
 * before any of this has an effect, and RegisterForUpdates loads the settings before the first
 * rebuild uses them.
 */
#include "FrontEnd/Manager/market/alerts/MdxFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/marketdata/QuoteRelease.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/SymbolListDlg.h"
#include "FrontEnd/Manager/market/alerts/MdxSettingsDlg.h"
#include "FrontEnd/Manager/market/alerts/MdxView.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>
#include <iterator>

namespace {

// Pane 5 comes after panes 1 to 4, which CreateKindBars colours and UpdateImbalanceTotals fills.
const UtilityShape MdxShape{.Kind = mdxwindow::Kind,
                            .SectionPrefix = _T("MdxStatus"),
                            .MenuId = mdxwindow::MenuId,
                            .MailPane = 5,
                            .Width = mdxwindow::DefaultWidth,
                            .Height = mdxwindow::DefaultHeight,
                            .FixedSection = false};

// One row here serves loading, showing, saving, reading and clicking of a switch, since the filter
// bar loops over this table for each of them. The NYSE row must stay above the AMEX row: the
// default -1 takes the NYSE value read earlier in the same loop.
const mdxwindow::Switch SwitchTable[] = {
    {1951, _T("DelayHalt"), &CMdxFilter::DelayHalt, 1},
    {1954, _T("Indication"), &CMdxFilter::Indication, 1},
    {1952, _T("MarketImbalance"), &CMdxFilter::MarketImbalance, 1},
    {1960, _T("TrdDes"), &CMdxFilter::TrdDes, 1},
    {1961, _T("NYSE"), &CMdxFilter::Nyse, 1},
    {1739, _T("AMEX"), &CMdxFilter::Amex, -1},
    {1962, _T("Nasdaq"), &CMdxFilter::Nasdaq, 1},
    {2311, _T("Bovespa"), &CMdxFilter::Bovespa, 0},
    {1837, _T("TMX"), &CMdxFilter::Tmx, 0},
    {2047, _T("Arca"), &CMdxFilter::Arca, 0},
    {2165, _T("InfoImbalance"), &CMdxFilter::InfoImbalance, 0},
    {1752, _T("SecurityInfo"), &CMdxFilter::SecurityInfo, 0},
};

// Drives both the registration in RegisterAlerts and the dispatch in OnUpdateMsg. OnUpdateMsg
// casts each of these types to CAlert2Msg, so a type added here must arrive as that class or one
// derived from it.
constexpr int AlertTypes[] = {MsgTypes::Alert2Msg, MsgTypes::NasdaqAlertMsg, MsgTypes::BovespaAlertMsg,
                              MsgTypes::TmxAlertMsg, MsgTypes::ArcaAlertMsg};

// Looked up again at each call; without the global object the result is an empty string.
CString Ini()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}

// Passed as a callback to the row rebuild and the totals and called directly for live alerts, so
// the three apply the same test. Id 127 passes without a look at the station's exchange access,
// and so does every id while there is no global object.
bool Permitted(int id)
{
    const CGlobal* global = CGlobal::Instance();
    return id == 127 || global == nullptr || global->StationCfg.GetExchangeAccess(id);
}

// A type-90 alert must carry something to show.
bool HasContent(const CAlert2Msg& alert)
{
    // These are the bits that CMdxRow::FillFromAlert decodes as MOC side, info side, trading
    // status, indication, security info and trade dissemination, so the two must change together.
    // For example, a first byte of 0x08 gives (8 >> 2) & 7 = 2, a trading status, and the alert is
    // kept; two zero bytes drop it.
    const BYTE first = alert.FlagBytes[0], second = alert.FlagBytes[1];
    return (first & 3) != 0 || ((second >> 6) & 3) != 0 || ((first >> 2) & 7) != 0 || (first & 0x20) != 0
        || (second & 0x20) != 0 || (first & 0x40) != 0;
}

// Puts a six-digit time on today's date, because CTime needs a full date; TakeControls reads back
// only the time of day. "060000" splits into 06, 00 and 00 and gives 06:00:00 today. Missing
// digits count as 0, since wcstol returns 0 for empty text.
CTime TimeOfText(const CString& hhmmss)
{
    const CTime now = CTime::GetCurrentTime();
    auto number = [](const CString& t) { return static_cast<int>(std::wcstol(t.GetString(), nullptr, 10)); };
    const int h = number(hhmmss.Left(2)), m = number(hhmmss.Mid(2, 2)), s = number(hhmmss.Mid(4, 2));
    return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), h, m, s);
}

} // namespace

namespace mdxwindow {
// The table is static, so the pointer stays valid for the whole run and the caller must not free
// it.
const Switch* Switches(std::size_t& count)
{
    count = std::size(SwitchTable);
    return SwitchTable;
}
} // namespace mdxwindow

// ---------------------------------------------------------------- the filter bar

BEGIN_MESSAGE_MAP(CMdxFilterBar, CQelDlgBar)
    ON_UPDATE_COMMAND_UI(mdxwindow::SymbolListId, &CMdxFilterBar::OnUpdateSymbolList)
END_MESSAGE_MAP()

CMdxFilterBar::CMdxFilterBar(CMdxFrame& frame) : m_frame(frame) {}

// Reads the saved values into the view's filter and then shows them; it does not rebuild the rows,
// which is left to the caller. The multiple-symbols switch is not among the keys read here.
void CMdxFilterBar::LoadSettings()
{
    if (m_frame.View == nullptr)
        return;
    CMdxFilter& f = m_frame.View->Rows.Filter;
    const CString section = m_frame.SectionName, ini = Ini();
    bool nyse = true;
    for (const mdxwindow::Switch& s : SwitchTable) {
        // A default of -1 follows NYSE: with NYSE saved as 0 and no AMEX key, the fallback is 0
        // and AMEX starts off. A saved AMEX key wins over the fallback either way.
        const int fallback = s.Default < 0 ? (nyse ? 1 : 0) : s.Default;
        f.*s.Value = GetPrivateProfileInt(section, s.Key, fallback, ini) != 0;
        if (s.Value == &CMdxFilter::Nyse)
            nyse = f.Nyse;
    }
    FollowAutoComplete();
    // The stored text is cut to 255 characters before it is parsed; the default applies when the
    // section has no Times key.
    f.Times = mdx::ParseTimes(GetPrivateProfileString(section, _T("Times"), _T("0,0,060000,180000"), ini).Left(255));
    ShowValues();
}

void CMdxFilterBar::FollowAutoComplete()
{
    if (const CGlobal* global = CGlobal::Instance())
        SymbolBox.SetAutoComplete(global->Settings.SymAutoComplete);
}

// Copies the filter to the controls, the reverse of TakeControls. Setting a check box from code
// sends no BN_CLICKED, so this does not set off OnFilterChanged.
void CMdxFilterBar::ShowValues()
{
    if (GetSafeHwnd() == nullptr || m_frame.View == nullptr)
        return;
    const CMdxFilter& f = m_frame.View->Rows.Filter;
    for (const mdxwindow::Switch& s : SwitchTable)
        CheckDlgButton(static_cast<int>(s.Id), f.*s.Value ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(mdxwindow::MultiSymId, f.MultiSym ? BST_CHECKED : BST_UNCHECKED);
    auto show = [](CDateTimeCtrl& picker, bool on, const CString& text) {
        if (picker.GetSafeHwnd() == nullptr)
            return;
        // The format shows the time of day only, so the date that TimeOfText fills in stays out of
        // sight.
        picker.SetFormat(_T("H:mm:ss"));
        // The picker holds its time even while its box is clear, so that
        // ticking the box takes the stored time, not the current one.
        picker.SetTime(TimeOfText(text));
        // A null time clears the picker's box. It has to come after the stored time has been set,
        // otherwise the picker would have nothing of its own to return to.
        if (!on)
            picker.SetTime(static_cast<const CTime*>(nullptr));
    };
    show(FromPicker, f.Times.FromOn, f.Times.From);
    show(ToPicker, f.Times.ToOn, f.Times.To);
}

// Writes to the section it is given, not to the frame's own, because WriteFrameKeys uses it for
// both the window's section and the template.
void CMdxFilterBar::WriteSettings(LPCTSTR section)
{
    if (m_frame.View == nullptr)
        return;
    const CMdxFilter& f = m_frame.View->Rows.Filter;
    for (const mdxwindow::Switch& s : SwitchTable)
        WritePrivateProfileString(section, s.Key, f.*s.Value ? _T("1") : _T("0"), Ini());
    WritePrivateProfileString(section, _T("Times"), mdx::FormatTimes(f.Times), Ini());
}

void CMdxFilterBar::TakeControls()
{
    if (m_frame.View == nullptr || GetSafeHwnd() == nullptr)
        return;
    CMdxFilter& f = m_frame.View->Rows.Filter;
    for (const mdxwindow::Switch& s : SwitchTable)
        f.*s.Value = IsDlgButtonChecked(static_cast<int>(s.Id)) == BST_CHECKED;
    f.MultiSym = IsDlgButtonChecked(mdxwindow::MultiSymId) == BST_CHECKED;
    // An unticked picker switches its limit off but leaves the stored text as it was, so the last
    // time survives in the filter and is saved with it. A ticked picker at 6:05:00 stores
    // "060500".
    auto take = [](CDateTimeCtrl& picker, bool& on, CString& text) {
        if (picker.GetSafeHwnd() == nullptr)
            return;
        CTime time;
        on = picker.GetTime(time) == GDT_VALID;
        if (on)
            text = time.Format(_T("%H%M%S"));
    };
    take(FromPicker, f.Times.FromOn, f.Times.From);
    take(ToPicker, f.Times.ToOn, f.Times.To);
}

// Shared end point of the twelve switches and both time pickers. TakeControls must run first, as
// Rebuild filters by the values in the view and not by the controls.
void CMdxFilterBar::OnFilterChanged()
{
    // A filter change starts the rows again from the cache: the alerts
    // stored before it are gone.
    TakeControls();
    m_frame.Rebuild(true, CString());
}

void CMdxFilterBar::OnFromTimeChange() { OnFilterChanged(); }

void CMdxFilterBar::OnToTimeChange() { OnFilterChanged(); }

// Moves between one symbol and a set of symbols while keeping the text in the box.
void CMdxFilterBar::OnMultipleSymbols()
{
    if (m_frame.View == nullptr)
        return;
    // The switch must be copied into the filter first, since the branch below and ChangeSymbol
    // both decide by the filter's MultiSym.
    TakeControls();
    CString text;
    // Read before the box is reset, because emptying a combo box also clears its edit text; the
    // text is put back at the end.
    SymbolBox.GetWindowText(text);
    if (m_frame.View->Rows.Filter.MultiSym) {
        m_frame.View->LoadSymbolList();
    } else {
        // The set is saved before it is cleared; in the other order an empty set would be saved.
        m_frame.View->SaveSymbolList(m_frame.SectionName);
        m_frame.View->Rows.Symbols.clear();
        SymbolBox.ResetContent();
    }
    // Forced, so the rows are rebuilt for the new mode even when the box is empty or its symbol
    // adds nothing. The link flag is off, so a mode switch sends no symbol to linked windows.
    m_frame.ChangeSymbol(text, false, true);
    SymbolBox.SetWindowText(text);
    SymbolBox.SetFocus();
}

void CMdxFilterBar::OnSymbolList()
{
    if (m_frame.View == nullptr)
        return;
    CMdxSymbolListDlg dialog(*m_frame.View, &m_frame);
    if (CGlobal* global = CGlobal::Instance())
        global->DoModalDialog(&dialog, true);
}

// Turns control notifications into filter, list and symbol changes; anything not recognised goes
// on to the base class.
BOOL CMdxFilterBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    for (const mdxwindow::Switch& s : SwitchTable) {
        if (id == s.Id && code == BN_CLICKED) {
            OnFilterChanged();
            return TRUE;
        }
    }
    if (id == mdxwindow::MultiSymId && code == BN_CLICKED && m_frame.View != nullptr) {
        OnMultipleSymbols();
        return TRUE;
    }
    if (id == mdxwindow::SymbolListId && code == BN_CLICKED && m_frame.View != nullptr) {
        OnSymbolList();
        return TRUE;
    }
    // The symbol is applied when the box loses focus or an item is picked from its list.
    if (id == mdxwindow::SymbolBoxId && (code == CBN_KILLFOCUS || code == CBN_SELENDOK)) {
        CString text;
        // At CBN_SELENDOK the edit part does not yet hold the picked item, so the text is taken
        // from the list; with nothing selected the typed text is used.
        if (code == CBN_SELENDOK && SymbolBox.GetCurSel() >= 0)
            SymbolBox.GetLBText(SymbolBox.GetCurSel(), text);
        else
            SymbolBox.GetWindowText(text);
        m_frame.ChangeSymbol(text, true, false);
        return TRUE;
    }
    return CQelDlgBar::OnCommand(wParam, lParam);
}

// Both pickers lead to the same filter change. The result is set to 0 and TRUE returned, so the
// base class does not see a change handled here.
BOOL CMdxFilterBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == DTN_DATETIMECHANGE
        && (header->idFrom == mdxwindow::FromTimeId || header->idFrom == mdxwindow::ToTimeId)) {
        if (header->idFrom == mdxwindow::FromTimeId)
            OnFromTimeChange();
        else
            OnToTimeChange();
        if (pResult != nullptr)
            *pResult = 0;
        return TRUE;
    }
    return CQelDlgBar::OnNotify(wParam, lParam, pResult);
}

BOOL CMdxFilterBar::PreTranslateMessage(MSG* pMsg)
{
    // The key message may be addressed to the combo box or to the edit control inside it, so the
    // window and its parent are both compared.
    if (pMsg->message == WM_KEYDOWN && SymbolBox.GetSafeHwnd() != nullptr
        && (pMsg->hwnd == SymbolBox.GetSafeHwnd() || ::GetParent(pMsg->hwnd) == SymbolBox.GetSafeHwnd())) {
        // Bit 30 of lParam is set when the key was already down, so holding Enter applies the
        // symbol once and not at each repeat. A repeated Enter goes on to the base class.
        if (pMsg->wParam == VK_RETURN && (pMsg->lParam & 0x40000000) == 0) {
            SymbolBox.ShowDropDown(FALSE);
            CString text;
            SymbolBox.GetWindowText(text);
            m_frame.ChangeSymbol(text, true, false);
            return TRUE;
        }
        // Backspace empties the whole box rather than removing one character. The message still
        // goes on to the base class, and the window's symbol stays until the text is applied.
        if (pMsg->wParam == VK_BACK)
            SymbolBox.SetWindowText(_T(""));
    }
    // Changes of the time pickers.
    return CQelDlgBar::PreTranslateMessage(pMsg);
}

// Called on every command update, so it returns early while the colour is unchanged and the box is
// not redrawn each time. The comparison is with the exact box text, so a typed symbol counts as
// pending until it is applied.
void CMdxFilterBar::UpdateStateColor()
{
    if (m_frame.View == nullptr || SymbolBox.GetSafeHwnd() == nullptr)
        return;
    CString text;
    SymbolBox.GetWindowText(text);
    const COLORREF colour = m_frame.View->Rows.Filter.MultiSym || text == m_frame.View->GetFirstSymbol() ? AppliedColor
                                                                                                      : PendingColor;
    if (colour == m_crEdit)
        return;
    m_crEdit = colour;
    UpdateEditBrush();
    SymbolBox.Invalidate();
}

void CMdxFilterBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateStateColor();
    CQelDlgBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

// The list can be edited only in multiple-symbols mode, the mode in which the window keeps a set.
void CMdxFilterBar::OnUpdateSymbolList(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_frame.View != nullptr && m_frame.View->Rows.Filter.MultiSym);
}

void CMdxFilterBar::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// ---------------------------------------------------------------- the frame

IMPLEMENT_DYNCREATE(CMdxFrame, CUtilityFrame)

BEGIN_MESSAGE_MAP(CMdxFrame, CUtilityFrame)
    ON_COMMAND(mdxwindow::SettingsCommand, &CMdxFrame::OnSettings)
END_MESSAGE_MAP()

CMdxFrame::CMdxFrame() : CUtilityFrame(MdxShape), FilterBar(*this)
{
    TickMask = 0x004;
    // Window 1 without keys of its own starts from "MdxStatus-0".
    SeedFirstSectionFromTemplate();
}

CMdxFrame::~CMdxFrame() { TickMask = 0; }

// Keeps the third value alone and applies nothing yet; account and symbol are ignored.
void CMdxFrame::SetOpenerValues(const CString&, const CString&, const CString& text) { StartSymbol = text; }

bool CMdxFrame::CreateKindBars()
{
    // The totals panes, left-aligned: buys blue, sells red.
    for (int pane = 1; pane <= 4; ++pane) {
        // Odd panes hold buys and even panes sells, which ties this to the order of the panes
        // table in UpdateImbalanceTotals: info buy, info sell, MOC buy, MOC sell.
        StatusBar.SetTextColor(pane, pane % 2 != 0 ? RGB(88, 184, 254) : RGB(255, 72, 72));
        StatusBar.SetTextFormat(pane, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    }
    if (!FilterBar.Create(this, mdxwindow::FilterBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP, mdxwindow::FilterBarControl,
                          mdxwindow::SymbolBoxId))
        return false;
    // The controls exist only once the bar has been created, so they are attached after Create.
    // Other methods test GetSafeHwnd because they can run before this point.
    FilterBar.SymbolBox.SubclassDlgItem(mdxwindow::SymbolBoxId, &FilterBar);
    FilterBar.FromPicker.SubclassDlgItem(mdxwindow::FromTimeId, &FilterBar);
    FilterBar.ToPicker.SubclassDlgItem(mdxwindow::ToTimeId, &FilterBar);
    return true;
}

// The order matters: filter settings and the initial symbol have to be in place before RefreshData
// rebuilds the rows, or the first display would use the wrong filter.
void CMdxFrame::RegisterForUpdates()
{
    FilterBar.LoadSettings();
    if (FilterBar.SymbolBox.GetSafeHwnd() != nullptr)
        FilterBar.SymbolBox.SetFocus();
    if (View != nullptr)
        View->LoadInitialSymbol();
    RefreshData();
    UpdateTitle();
    UpdateImbalanceTotals();
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

// Registers every type of AlertTypes in one message for the one object, so the window receives
// what OnUpdateMsg is able to dispatch. Without the global object nothing is registered.
void CMdxFrame::RegisterAlerts()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CRegisterMsg alerts;
    alerts.Registering = true;
    alerts.AddObject("-ALERT-");
    for (int type : AlertTypes)
        alerts.AddMsgType(static_cast<MsgTypes>(type));
    global->Services.SendRegistration(&alerts, this, false);
}

void CMdxFrame::RefreshData()
{
    RegisterAlerts();
    Rebuild(true, CString());
}

// The pointers are borrowed from the cache's map and not owned by the vector. Callers in this
// class collect them afresh and use them within the same call instead of keeping them. The map
// gives no useful order, and null entries are left out.
std::vector<const CMdxInfo*> CMdxFrame::CacheRecords()
{
    std::vector<const CMdxInfo*> records;
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return records;
    for (POSITION pos = global->Cache.m_mapMdxInfo.GetStartPosition(); pos != nullptr;) {
        CString key;
        CMdxInfo* record = nullptr;
        global->Cache.m_mapMdxInfo.GetNextAssoc(pos, key, record);
        if (record != nullptr)
            records.push_back(record);
    }
    return records;
}

// The central refresh, used after filter, symbol and permission changes and after list replies.
// Rows come first, because the totals and the title are then brought in line with the same view
// state.
void CMdxFrame::Rebuild(bool clear, const CString& exchangeCode)
{
    if (View == nullptr)
        return;
    View->Rows.Rebuild(clear, exchangeCode, CacheRecords(), Permitted);
    View->Invalidate();
    UpdateImbalanceTotals();
    UpdateTitle();
    // The next symbol typed replaces the one applied.
    const HWND box = FilterBar.SymbolBox.GetSafeHwnd(), focus = ::GetFocus();
    // The focus may be on the combo box or on its inner edit control. The text is selected only
    // then, so a rebuild caused elsewhere leaves the selection alone.
    if (box != nullptr && focus != nullptr && (focus == box || ::IsChild(box, focus)))
        FilterBar.SymbolBox.SetEditSel(0, -1);
}

void CMdxFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr)
        return;
    // A new station configuration can change which exchanges are permitted, so everything is
    // filtered again from the cache.
    if (msg->MsgType == MsgTypes::StationConfigMsg) {
        Rebuild(true, CString());
        return;
    }
    for (int type : AlertTypes) {
        if (msg->MsgType == type) {
            // Set before OnAlert decides, so a dropped alert also causes a display pass at the
            // next tick.
            Updated = true;
            OnAlert(*static_cast<CAlert2Msg*>(msg));
            return;
        }
    }
}

// The content test applies to Alert2Msg alone; the other four types need only the exchange
// permission. The message type also gives the family, which later picks the wording in
// CMdxRow::BuildTexts.
bool CMdxFrame::OnAlert(const CAlert2Msg& alert)
{
    if (View == nullptr || !Permitted(alert.SourceCode))
        return false;
    if (alert.MsgType == MsgTypes::Alert2Msg && !HasContent(alert))
        return false;
    return View->Rows.AddAlert(alert, mdx::FamilyOfType(alert.MsgType));
}

void CMdxFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply != nullptr && reply->MsgType == MsgTypes::QuoteRplyMsg)
        OnCompanyNameReply(*static_cast<CQuoteRplyMsg*>(reply));
}

// Stores the name for UpdateTitle, which shows it when the window follows a single symbol.
void CMdxFrame::OnCompanyNameReply(const CQuoteRplyMsg& reply)
{
    // The answer to the quotes' release that follows a reply names nothing:
    // the company stays.
    if (reply.GetQuoteItemCount() == 0 && AnswersQuoteRelease(&reply))
        return;
    CompanyName = qel::AnsiToWide(reply.CompanyName.GetString());
    UpdateTitle();
}

// Rebuilds without clearing and passes on the text of the reply as the exchange code; a null
// message gives an empty code.
void CMdxFrame::OnMdxListReply(CBaseMsg* msg)
{
    CString code;
    if (msg != nullptr)
        code = qel::AnsiToWide(static_cast<CMdxListRply2Msg*>(msg)->Text.GetString());
    Rebuild(false, code);
}

// Gathers all alerts since the last pass into one display update, so a burst of alerts does not
// redraw the list each time. With no alert since then it returns at once.
void CMdxFrame::OnTick2s()
{
    if (!Updated || View == nullptr)
        return;
    View->Rows.AssignDisplayRows(false);
    if (View->LiveSort && View->SortColumn >= 0)
        View->SortRows(View->SortColumn, View->Ascending);
    else
        View->Invalidate();
    // The flag flips at each pass that has updates, and the totals are computed only when it was
    // false: on the first such pass, the third, the fifth and so on. This halves the walks over
    // the whole cache.
    const bool before = TotalsToggle;
    TotalsToggle = !TotalsToggle;
    if (!before)
        UpdateImbalanceTotals();
    Updated = false;
}

// Applies a symbol from the box, a link or a mode switch. In single mode a different symbol
// replaces the old one and quotes are requested; in multiple mode the symbol is only added to the
// set.
void CMdxFrame::ChangeSymbol(const CString& text, bool link, bool force)
{
    if (View == nullptr)
        return;
    CGlobal* global = CGlobal::Instance();
    CString symbol = text;
    symbol.Trim();
    if (!View->Rows.Filter.MultiSym) {
        // The old symbol is dropped only when the text differs, and only a real change is sent to
        // the link group. Reapplying the same symbol, for example by leaving the box, therefore
        // sends no link message.
        if (symbol != View->GetFirstSymbol()) {
            View->Rows.Symbols.clear();
            if (link && LinkGroup > 0 && global != nullptr)
                global->Services.BroadcastLinkSymbol(symbol, CString(), LinkGroup, nullptr, this, 0, nullptr, 0);
        }
        // An empty symbol stands for all symbols, so there is nothing to request. The reply brings
        // the company name that OnCompanyNameReply puts in the title.
        if (!symbol.IsEmpty() && global != nullptr) {
            CQuoteRqstMsg request;
            request.Level = 1;
            request.Registering = true;
            request.SnapQuote = true;
            request.FundamentalData = 1;
            request.AddSym(qel::WideToAnsi(symbol).GetString(), "*");
            request.SourceThreadId = GetFrameId();
            global->Services.RequestQuotes(&request, this, true);
        }
    }
    // AddSymbol stands first so that it runs even when a rebuild is forced.
    if (View->AddSymbol(symbol) || force)
        Rebuild(true, CString());
    UpdateTitle();
}

void CMdxFrame::RequestQuotes(CQuoteRplyMsg* reply)
{
    CGlobal* global = CGlobal::Instance();
    // The answer to the release itself asks for nothing more, or the two
    // would call each other for as long as the window is open.
    if (View == nullptr || global == nullptr || AnswersQuoteRelease(reply))
        return;
    // The same level, fundamental data and sender id as the request in ChangeSymbol; only the
    // registering and snapshot values differ.
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = false;
    request.SnapQuote = false;
    request.FundamentalData = 1;
    request.AddSym(qel::WideToAnsi(View->GetFirstSymbol()).GetString(), "*");
    request.SourceThreadId = GetFrameId();
    global->Services.RequestQuotes(&request, this, true);
}

// Takes a symbol from another window of the same link group. It calls ChangeSymbol with link off,
// so the symbol is not broadcast again and linked windows do not answer each other endlessly.
void CMdxFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void*, WORD)
{
    if (group != LinkGroup)
        return;
    CString taken = symbol.Find(_T(".O")) >= 0 ? text : symbol;
    CString base = taken, exchange;
    // Only the symbol without its exchange is used. A failed split may leave other text in base,
    // so base is set back to the whole symbol.
    if (const CGlobal* global = CGlobal::Instance(); global == nullptr || !global->SplitSymbolExchange(taken, base, exchange))
        base = taken;
    FilterBar.SymbolBox.SetWindowText(base);
    ChangeSymbol(base, false, false);
}

void CMdxFrame::OnSettingsChanged(void*, LPARAM)
{
    FilterBar.FollowAutoComplete();
    if (View != nullptr)
        View->Invalidate();
    UpdateImbalanceTotals();
}

// An empty first symbol means all symbols, even in multiple mode with an empty set. The window
// menu gets the symbol list while the title gets the company name, so the two texts can differ.
void CMdxFrame::UpdateTitle()
{
    if (GetActiveDocument() == nullptr || View == nullptr)
        return;
    CString title, menuText;
    if (!View->GetFirstSymbol().IsEmpty()) {
        title = View->Rows.Filter.MultiSym ? LoadControlText(4790, _T("[Multiple Symbols]")) : CompanyName;
        menuText = View->GetSymbolListText();
    } else {
        title = LoadControlText(4789, _T("[All Symbols]"));
        menuText = title;
    }
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && global->MainFrame != nullptr)
        global->MainFrame->SetWindowMenuText(this, _T("Exchange Alerts - ") + menuText);
    SetWindowTitle(title);
}

void CMdxFrame::UpdateImbalanceTotals()
{
    // Only while the status bar shows.
    if (View == nullptr || StatusBar.GetSafeHwnd() == nullptr || !StatusBar.IsWindowVisible())
        return;
    // Computed from the cache, with the window's symbols and the permissions but without the
    // switches or the time range.
    Totals = CMdxRows::Totals(CacheRecords(), View->Rows.Symbols, Permitted);
    const CGlobal* global = CGlobal::Instance();
    auto volume = [global](long long v) {
        CString text;
        if (global != nullptr)
            return global->FormatVolume(static_cast<UINT>(v));
        text.Format(_T("%lld"), v);
        return text;
    };
    // Entry i goes to pane i + 1, so the order must match the colours set in CreateKindBars. Each
    // text, loaded or English, needs exactly one %s for the volume.
    const struct {
        UINT id;
        LPCTSTR english;
        long long value;
    } panes[] = {{4791, _T("NY Info Buy:  %s"), Totals.InfoBuy},
                 {4792, _T("NY Info Sell:  %s"), Totals.InfoSell},
                 {4793, _T("NY MOC Buy:  %s"), Totals.MocBuy},
                 {4794, _T("NY MOC Sell:  %s"), Totals.MocSell}};
    for (int i = 0; i < 4; ++i) {
        CString text;
        text.Format(LoadControlText(panes[i].id, panes[i].english), volume(panes[i].value).GetString());
        StatusBar.SetPaneText(i + 1, text);
    }
}

// Used for the window's own section and for the template. The font is written only when the list
// has one of its own; otherwise its keys are left untouched.
void CMdxFrame::WriteFrameKeys(const CString& section)
{
    FilterBar.WriteSettings(section);
    LOGFONT font{};
    if (View != nullptr && View->ListFont.GetSafeHandle() != nullptr && View->ListFont.GetLogFont(&font) != 0) {
        CClientDC dc(this);
        WriteProfileFont(section, Ini(), font, dc.GetSafeHdc(), _T("MdxStatus"));
    }
}

void CMdxFrame::SaveWindowKeys()
{
    WriteFrameKeys(SectionName);
    // Topmost and Tabstop are the list's to write: never into the template.
    WriteFrameBars(*this, SectionName, Ini());
    // The place goes into "MdxStatus-0" too.
    if (!IsIconic() && !IsZoomed())
        SaveWindowPos();
    if (View != nullptr)
        View->WriteSettings(false);
}

void CMdxFrame::SaveContentKeys()
{
    // The template: window 1 writes "MdxStatus-0" (its bars, filters, times
    // and font as well as the list's keys), other windows nothing.
    if (View != nullptr && SectionName == NumberedSection(1)) {
        WriteFrameKeys(TemplateSection());
        WriteFrameBars(*this, TemplateSection(), Ini());
        View->WriteSettings(true);
    }
    DeleteObsoleteBarKeys();
}

// The dialog works on copies of colours, font and column states, and the view changes only after
// OK; any other result leaves it as it was.
void CMdxFrame::OnSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (View == nullptr || global == nullptr)
        return;
    CMdxSettingsDlg dialog(this);
    // The order background, text, buy, sell is read back by index 0 to 3 below, so both places
    // must agree.
    dialog.Colours = {View->Back, View->Text, View->Buy, View->Sell};
    dialog.LiveSort = View->LiveSort;
    CListCtrl& list = View->GetListCtrl();
    for (int column = 0; column < mdx::ColumnCount; ++column) {
        const mdx::ColumnInfo& info = mdx::Column(column);
        dialog.ColumnTitles.push_back(LoadControlText(info.TextId, info.English));
        // A width of 0 is how the list hides a column; no separate flag exists for it.
        dialog.ColumnShown.push_back(list.GetColumnWidth(column) > 0);
    }
    dialog.DefaultFont = qel::settings::CopyFont(global->Font);
    dialog.DialogFont = qel::settings::CopyFont(View->ListFont.GetSafeHandle() != nullptr ? &View->ListFont : nullptr);
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;
    View->Back = dialog.Colours[0];
    View->Text = dialog.Colours[1];
    View->Buy = dialog.Colours[2];
    View->Sell = dialog.Colours[3];
    View->LiveSort = dialog.LiveSort;
    LOGFONT font{};
    if (dialog.DialogFont != nullptr && dialog.DialogFont->GetLogFont(&font) != 0) {
        // The old font handle is released first, because a CFont that already holds one cannot
        // take another.
        if (View->ListFont.GetSafeHandle() != nullptr)
            View->ListFont.DeleteObject();
        if (View->ListFont.CreateFontIndirect(&font))
            View->SetFont(&View->ListFont);
    }
    View->ApplyColors();
    // A hidden column gets width 0, and one shown again gets 70, as its earlier width is no longer
    // known. A column already 120 wide stays at 120.
    for (int column = 0; column < mdx::ColumnCount && column < static_cast<int>(dialog.ColumnShown.size()); ++column) {
        if (!dialog.ColumnShown[static_cast<std::size_t>(column)])
            list.SetColumnWidth(column, 0);
        else if (list.GetColumnWidth(column) == 0)
            list.SetColumnWidth(column, 70);
    }
    if (View->Header.GetSafeHwnd() != nullptr)
        View->Header.ResizeLastColumn();
    // Live sorting may just have been switched on, so the rows are sorted now instead of at the
    // next alert.
    if (View->LiveSort && View->SortColumn >= 0)
        View->SortRows(View->SortColumn, View->Ascending);
}

// Returns the text in the box as it stands, which may be a symbol typed but not yet applied.
CString CMdxFrame::FocusWindowSymbol() const
{
    CString text;
    if (FilterBar.SymbolBox.GetSafeHwnd() != nullptr)
        FilterBar.SymbolBox.GetWindowText(text);
    return text;
}

// Must run before a window of this kind is opened, since it ties the kind number to the frame and
// view classes.
void InstallExchangeAlertsWindow()
{
    SetWindowKindClasses(mdxwindow::Kind, RUNTIME_CLASS(CMdxFrame), RUNTIME_CLASS(CMdxView));
}
