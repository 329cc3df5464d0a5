/*
 * Runs the window for one symbol: text that is typed, chosen, dropped, linked or restored becomes
 * a quote request, and what comes back goes to the view. ChangeSymbol releases the old quote and
 * then subscribes the new one through RequestQuote, so Symbol and MarketCode describe the current
 * subscription and are empty after a release. Replies and pushed quotes arrive at OnReplyMsg and
 * OnUpdateMsg, and pushed quotes are painted later by OnBlinkTimer. The view sets the View pointer
 * when it starts, so it is null until then.
 */
#include "FrontEnd/Manager/market/fundata/FunDataFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/market/fundata/FunDataSettings.h"
#include "FrontEnd/Manager/market/fundata/FunDataView.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(FunData);

namespace {
constexpr int DefaultWidth = 320, DefaultHeight = 316;

CString WindowMenuText(const CString& symbol) { return _T("Fundamental Data - ") + symbol; }
} // namespace

IMPLEMENT_DYNCREATE(CFunDataFrame, CSwListFrame)

BEGIN_MESSAGE_MAP(CFunDataFrame, CSwListFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_ACTIVATE()
    ON_COMMAND(fundata::SettingsCommand, &CFunDataFrame::OnSettingsCommand)
    ON_CONTROL(CBN_SELENDOK, fundata::SymbolBoxId, &CFunDataFrame::OnSymbolChosen)
    ON_CONTROL(CBN_KILLFOCUS, fundata::SymbolBoxId, &CFunDataFrame::OnSymbolLeft)
    ON_UPDATE_COMMAND_UI(fundata::SymbolBoxId, &CFunDataFrame::OnUpdateSymbolBox)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CFunDataFrame::CFunDataFrame() : CSwListFrame(fundata::Kind, fundata::MenuId, _T("FunData")) { TickMask = 0; }

CFunDataFrame::~CFunDataFrame() = default;

BOOL CFunDataFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    TakeSavedPlace(cs, DefaultWidth, DefaultHeight);
    ReadFrameBars(*this, LastStateIni(), false);
    // The base frame's version is called directly, so work added to CSwListFrame's PreCreateWindow
    // would not run here.
    return CBaseFrame::PreCreateWindow(cs);
}

// Builds the window from the outside in: base frame, saved place, list frame, then the symbol bar.
// Returning -1 at a failed step makes Windows abandon the window.
int CFunDataFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplySavedPlace();
    if (CreateListFrame(lpCreateStruct) == -1)
        return -1;
    if (!SymbolBar.Create(this, fundata::SymbolBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, fundata::SymbolBarId,
                          static_cast<int>(fundata::SymbolBoxId)))
        return -1;
    SymbolBar.m_crEdit = BarColour;
    SymbolBar.UpdateEditBrush();
    // The combo box comes from the bar's dialog template, so it can be subclassed only once the
    // bar exists. Before that its handle is null, which is why other methods test GetSafeHwnd.
    SymbolBox.SubclassDlgItem(fundata::SymbolBoxId, &SymbolBar);
    return 0;
}

// ------------------------------------------------------------- the hooks

void CFunDataFrame::RegisterForUpdates()
{
    CGlobal* global = CGlobal::Instance();
    if (global != nullptr)
        SymbolBox.SetAutoComplete(global->Settings.SymAutoComplete);
    if (SymbolBox.GetSafeHwnd() != nullptr)
        SymbolBox.SetFocus();
    RefreshData();
    UpdateDocumentTitle();
    // Command updates normally wait for an idle pass; sending the message now refreshes the
    // controls at once.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CFunDataFrame::UpdateDocumentTitle()
{
    // The caption's prefixes (label, delayed data, demo system) are the
    // base frame's.
    CWinApp* app = AfxGetApp();
    SetWindowTitle(app != nullptr && app->m_pszAppName != nullptr ? CString(app->m_pszAppName) : CString());
}

// Until the first quote reply has come this restores the saved symbol; afterwards it subscribes
// the current one again.
void CFunDataFrame::RefreshData()
{
    if (ReplyReceived) {
        if (!Symbol.IsEmpty())
            RequestQuote(JoinedSymbol(), true);
        return;
    }
    RestoreSymbol();
}

void CFunDataFrame::RestoreSymbol()
{
    CGlobal* global = CGlobal::Instance();
    // A frame that already has a symbol keeps it, and the template section is skipped. The search
    // for "-0" matches FunData-0 but not FunData-10, where a 1 follows the dash.
    if (!Symbol.IsEmpty() || SectionName.Find(_T("-0")) >= 0 || global == nullptr)
        return;
    const CString text = GetPrivateProfileString(SectionName, _T("Symbol"), _T(""), global->LastStateIni).Left(255);
    if (text.IsEmpty())
        return;
    if (global->MainFrame != nullptr)
        global->MainFrame->SetWindowMenuText(this, WindowMenuText(text));
    SymbolBox.SetWindowText(text);
    // The empty argument makes ChangeSymbol read the text just put into the box, and false keeps a
    // restored symbol from being sent to the link group.
    ChangeSymbol(CString(), false);
    SymbolBox.SetFocus();
}

CString CFunDataFrame::JoinedSymbol() const
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Symbol.IsEmpty())
        return Symbol;
    return global->JoinSymbolExchange(Symbol, MarketCode);
}

void CFunDataFrame::ChangeSymbol(CString text, bool link)
{
    if (text.IsEmpty() && SymbolBox.GetSafeHwnd() != nullptr)
        SymbolBox.GetWindowText(text);
    const CString current = JoinedSymbol();
    // The symbol already subscribed is not asked for again, so leaving the box unchanged sends
    // nothing. The comparison is exact: "ibm" differs from "IBM".
    if (View == nullptr || text == current)
        return;
    View->Record = nullptr;
    View->ClearValues();
    // The release must come first: it empties Symbol and MarketCode and would otherwise wipe the
    // new symbol. With no current symbol the text is empty and RequestQuote returns at once.
    RequestQuote(current, false);
    RequestQuote(text, true);
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    if (global->MainFrame != nullptr)
        global->MainFrame->SetWindowMenuText(this, WindowMenuText(text));
    // A link group of 0 sends nothing. LinkSymbol passes link as false, so a symbol received from
    // the group is not broadcast back to it.
    if (link && LinkGroup > 0)
        global->Services.BroadcastLinkSymbol(text, CString(), LinkGroup, nullptr, this, 0, nullptr, 0);
}

// Splits the text, records the parts in the members and sends a level 1 request for either
// direction. "BHP.A" split as BHP and A sets Symbol to BHP and MarketCode to 'A'; "IBM" without a
// market uses "*". Blank text sends nothing and leaves the members alone.
void CFunDataFrame::RequestQuote(CString text, bool subscribe)
{
    text.Trim();
    CGlobal* global = CGlobal::Instance();
    if (text.IsEmpty() || global == nullptr)
        return;
    CString base, market;
    // If the split fails or finds no symbol, the whole text is taken as the symbol.
    if (!global->SplitSymbolExchange(text, base, market) || base.IsEmpty())
        base = text;
    if (market.IsEmpty())
        market = _T("*");
    Symbol = base;
    MarketCode = market[0];
    RequestSymbol = Symbol;
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.FundamentalData = 1;
    request.AddSym(CStringA(RequestSymbol), CStringA(market));
    request.SourceThreadId = GetFrameId();
    // The members are emptied only after AddSym was given the symbol, since a release still has to
    // name it. With RequestSymbol empty, late quotes for the old symbol no longer match in the
    // view.
    if (!subscribe) {
        Symbol.Empty();
        RequestSymbol.Empty();
        MarketCode = 0;
        SetWindowTitle(CString());
    }
    global->Services.RequestQuotes(&request, this, true);
}

void CFunDataFrame::Resubscribe()
{
    if (View == nullptr || Symbol.IsEmpty())
        return;
    // The release below empties Symbol and MarketCode, so both are kept aside and put back before
    // JoinedSymbol is asked what to subscribe.
    const CString symbol = Symbol;
    const TCHAR market = MarketCode;
    View->Record = nullptr;
    RequestQuote(JoinedSymbol(), false);
    Symbol = symbol;
    MarketCode = market;
    RequestQuote(JoinedSymbol(), true);
}

void CFunDataFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    if (msg == nullptr)
        return;
    if (msg->MsgType == static_cast<int>(MsgTypes::QuoteMsg)) {
        // Just a flag is set, so twenty quotes between two timer ticks cost one repaint in
        // OnBlinkTimer.
        RepaintPending = true;
        if (View != nullptr)
            View->OnQuoteUpdate(*static_cast<CQuoteMsg*>(msg), reinterpret_cast<CQuoteInfo*>(record));
    } else if (msg->MsgType == static_cast<int>(MsgTypes::StationConfigMsg)) {
        Resubscribe();
    }
}

void CFunDataFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || reply->MsgType != static_cast<int>(MsgTypes::QuoteRplyMsg))
        return;
    // Set even when the view then ignores the reply; from here on RefreshData renews the
    // subscription instead of restoring the saved symbol.
    ReplyReceived = true;
    if (View != nullptr)
        View->OnQuoteReply(static_cast<CQuoteRplyMsg*>(reply));
}

void CFunDataFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void*, WORD)
{
    if (group != LinkGroup || SymbolBox.GetSafeHwnd() == nullptr)
        return;
    // A symbol containing ".O" is replaced in the box by the accompanying text.
    SymbolBox.SetWindowText(symbol.Find(_T(".O")) >= 0 ? text : symbol);
    ChangeSymbol(CString(), false);
}

void CFunDataFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View == nullptr)
        return;
    if (CGlobal* global = CGlobal::Instance())
        SymbolBox.SetAutoComplete(global->Settings.SymAutoComplete);
    // The cell texts already contain the effect of the display settings, so they are formatted
    // again from the record before painting.
    View->FormatAllValues();
    View->Invalidate(FALSE);
    View->UpdateWindow();
    View->ComposeTitle();
}

void CFunDataFrame::OnBlinkTimer()
{
    if (!RepaintPending)
        return;
    RepaintPending = false;
    if (View != nullptr)
        View->Invalidate(FALSE);
}

CString CFunDataFrame::GetSymbol() const
{
    CString text;
    if (SymbolBox.GetSafeHwnd() != nullptr)
        SymbolBox.GetWindowText(text);
    return text;
}

CWnd* CFunDataFrame::ListView() const { return View; }

void CFunDataFrame::SaveWindowPos() { SaveWindowPlace(*this, nullptr); }

// ------------------------------------------------------- saving and closing

void CFunDataFrame::CloseFrame()
{
    SaveOnClose = false;
    OnClose();
}

void CFunDataFrame::WriteSettings(bool)
{
    if (View == nullptr)
        return;
    // The window's own section is written first; the second call returns early unless this window
    // is FunData-1.
    View->SaveViewSettings(false);
    View->SaveViewSettings(true);
}

void CFunDataFrame::WriteClosedSettings()
{
    if (View != nullptr)
        View->SaveViewSettings(false);
}

void CFunDataFrame::OnClose()
{
    if (CloseBlocked)
        return;
    // Saving comes before the release because SaveViewSettings writes the symbol only while Symbol
    // is set.
    SaveClosedWindow();
    // The subscription goes with the window.
    if (!Symbol.IsEmpty()) {
        if (View != nullptr)
            View->Record = nullptr;
        RequestQuote(JoinedSymbol(), false);
    }
    CBaseFrame::OnClose();
}

// ------------------------------------------------------- keys and commands

BOOL CFunDataFrame::PreTranslateMessage(MSG* pMsg)
{
    // Bit 30 of lParam is set when the key was already down, so a held key does not fire its hot
    // key repeatedly.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && (pMsg->lParam & (1 << 30)) == 0
        && TranslateViewHotKey(View, pMsg))
        return TRUE;
    // The focus may be on the combo box or on its edit child, so both handles count as the box.
    const bool inBox = SymbolBox.GetSafeHwnd() != nullptr
        && (pMsg->hwnd == SymbolBox.m_edit.GetSafeHwnd() || pMsg->hwnd == SymbolBox.GetSafeHwnd());
    if (pMsg->message == WM_KEYDOWN && inBox && pMsg->wParam == VK_RETURN) {
        SymbolBox.ShowDropDown(FALSE);
        ChangeSymbol(CString(), true);
    } else if (pMsg->message == WM_KEYDOWN && inBox && pMsg->wParam == VK_BACK) {
        // Backspace empties the whole box; the key then goes on to a field that is already empty.
        SymbolBox.SetWindowText(_T(""));
    } else if (CycleWindowsByKey(*this, pMsg)) {
        return TRUE;
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CFunDataFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    if ((nState == WA_ACTIVE || nState == WA_CLICKACTIVE) && SymbolBox.GetSafeHwnd() != nullptr)
        SymbolBox.SetFocus();
}

void CFunDataFrame::OnSymbolChosen()
{
    const int chosen = SymbolBox.GetCurSel();
    CString text;
    // The text comes from the chosen list item, because the edit field may still hold the old text
    // at this notification. A negative index means no selection.
    if (chosen >= 0)
        SymbolBox.GetLBText(chosen, text);
    if (!text.IsEmpty())
        ChangeSymbol(text, true);
}

void CFunDataFrame::OnSymbolLeft() { ChangeSymbol(CString(), true); }

void CFunDataFrame::OnUpdateSymbolBox(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    UpdateSymbolBoxColour();
}

void CFunDataFrame::UpdateSymbolBoxColour()
{
    if (SymbolBox.GetSafeHwnd() == nullptr)
        return;
    CString text;
    SymbolBox.GetWindowText(text);
    // Text that differs from the subscribed symbol gets the pending colour, for example "IB" typed
    // while IBM is shown.
    const COLORREF colour = text != JoinedSymbol() ? fundata::PendingColour : fundata::BarColour;
    // This runs on idle passes, so the bar is repainted only when its colour changes.
    if (colour == BarColour)
        return;
    BarColour = colour;
    SymbolBar.m_crEdit = colour;
    SymbolBar.UpdateEditBrush();
    SymbolBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CFunDataFrame::OnSettingsCommand() { EditSettings(); }

void CFunDataFrame::EditSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (View == nullptr || global == nullptr)
        return;
    CFunDataSettings dialog;
    // The dialog gets copies, so Cancel leaves the view as it was. The fonts are copied too
    // because the dialog owns the ones it holds.
    for (int i = 0; i < CFunDataView::ColourCount; ++i)
        dialog.Colours[i] = View->Colours[i];
    dialog.GridLines = View->ShowGridLines ? 1 : 0;
    dialog.ColumnHeaders = View->ShowHeader ? 1 : 0;
    dialog.DefaultFont = qel::settings::CopyFont(global->Font);
    dialog.CurrentFont = qel::settings::CopyFont(View->Font.get());
    // The trading windows wait for it, and a logout ends it.
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;
    for (int i = 0; i < CFunDataView::ColourCount; ++i)
        View->Colours[i] = dialog.Colours[i];
    View->ShowGridLines = dialog.GridLines != 0;
    View->ShowHeader = dialog.ColumnHeaders != 0;
    if (View->Font != nullptr && dialog.CurrentFont != nullptr) {
        LOGFONT font{};
        dialog.CurrentFont->GetLogFont(&font);
        View->ApplyFont(font);
    }
    View->SetupColumns();
    View->ApplyColours();
    View->Invalidate();
}

// Ties the frame and view classes to this window kind. Creating objects from runtime classes
// relies on the IMPLEMENT_DYNCREATE line of each class.
void InstallFunDataWindow()
{
    SetWindowKindClasses(fundata::Kind, RUNTIME_CLASS(CFunDataFrame), RUNTIME_CLASS(CFunDataView));
}

// The symbol bar passes its left-button presses on: a press on the symbol
// box's edit field drags the symbol out as a drag-and-drop record.
void CFunDataFrame::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The edit field is the combo's child (attached to `m_edit` once painted).
    HWND edit = SymbolBox.m_edit.GetSafeHwnd();
    if (edit == nullptr && SymbolBox.GetSafeHwnd() != nullptr)
        edit = ::GetWindow(SymbolBox.GetSafeHwnd(), GW_CHILD);
    if (edit != nullptr && SymbolBox.IsWindowEnabled()) {
        CRect box;
        ::GetWindowRect(edit, &box);
        // PtInRect compares with a client point, so the edit field's screen rectangle is converted
        // first.
        ScreenToClient(&box);
        CString text;
        SymbolBox.GetWindowText(text);
        if (box.PtInRect(point) && !text.IsEmpty()) {
            CDragAndDropInfo info;
            info.m_SymList.AddTail(text);
            DragUnicodeText(info.IncodeFixString());
        }
    }
    CSwListFrame::OnLButtonDown(nFlags, point);
}
