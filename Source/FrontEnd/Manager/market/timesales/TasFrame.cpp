/*
 * Runs the time and sales window's frame and its symbol bar. A symbol that is typed, picked,
 * linked or restored goes to ChangeSymbol, or in list mode to AddBarSymbolToList, and both use
 * RequestSymbol to send the quote requests. RequestSymbol also keeps BaseSymbol, Exchange and
 * RequestedSymbol in step with the view's intake. Replies come back through OnReplyMsg and
 * streamed quotes through OnUpdateMsg, which hand them to the view. Requests need the view, so
 * they do nothing while View is null.
 */
#include "FrontEnd/Manager/market/timesales/TasFrame.h"

#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/TimeSalesFields.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/market/timesales/TasGridView.h"
#include "FrontEnd/Manager/market/timesales/TasIds.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>
#include <iterator>

QEL_USE_RESOURCES(TimeAndSales);

namespace {

constexpr LPCTSTR TemplateFile = _T(".\\$QelDef.ini");
constexpr UINT Indicators[] = {0, 59142};
constexpr UINT StatusBarId = 59393;
constexpr COLORREF ShownBack = RGB(24, 24, 24);
constexpr COLORREF ChangedBack = RGB(0, 114, 198);

CGlobal* Global()
{
    return CGlobal::Instance();
}

HBRUSH SharedBrush(COLORREF colour)
{
    CGlobal* global = Global();
    // The application's brush is used when it exists; otherwise a static brush is made on first
    // use and kept for later calls. Callers get a handle they must not delete.
    const int index = colour == ChangedBack ? 6 : 1;
    if (global != nullptr && global->Brushes[index] != nullptr)
        return reinterpret_cast<HBRUSH>(global->Brushes[index]->GetSafeHandle());
    static CBrush shown, changed;
    CBrush& brush = colour == ChangedBack ? changed : shown;
    if (brush.GetSafeHandle() == nullptr)
        brush.CreateSolidBrush(colour);
    return reinterpret_cast<HBRUSH>(brush.GetSafeHandle());
}

} // namespace

// ------------------------------------------------------------ symbol bar

BEGIN_MESSAGE_MAP(CTasSymbolBar, CDialogBar)
    ON_MESSAGE(WM_INITDIALOG, &CTasSymbolBar::OnInitDialog)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CTasSymbolBar::OnIdleUpdateCmdUI)
    ON_WM_CTLCOLOR()
    ON_CONTROL(CBN_KILLFOCUS, tasids::SymbolCombo, &CTasSymbolBar::OnComboKillFocus)
    ON_CONTROL(CBN_SELENDOK, tasids::SymbolCombo, &CTasSymbolBar::OnComboSelEndOk)
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

LRESULT CTasSymbolBar::OnInitDialog(WPARAM, LPARAM)
{
    // The default handling runs first, and only then is the combo looked up and subclassed. The
    // handle test keeps it from being subclassed twice.
    const LRESULT result = Default();
    if (Combo.GetSafeHwnd() == nullptr && GetDlgItem(tasids::SymbolCombo) != nullptr)
        Combo.SubclassDlgItem(tasids::SymbolCombo, this);
    return result;
}

LRESULT CTasSymbolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // Checking at idle time catches a change of the text or of the requested symbol, whichever way
    // it came about.
    UpdateSymbolColor();
    return CDialogBar::OnIdleUpdateCmdUI(wParam, lParam);
}

CString CTasSymbolBar::ComboText() const
{
    CString text;
    if (Combo.GetSafeHwnd() != nullptr)
        Combo.GetWindowText(text);
    return text;
}

void CTasSymbolBar::ShowListButtons()
{
    const bool list = Frame != nullptr && Frame->ListMode();
    for (UINT id : {tasids::AddButton, tasids::RemoveButton, tasids::RemoveAllButton})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(list ? SW_SHOW : SW_HIDE);
}

void CTasSymbolBar::UpdateSymbolColor()
{
    if (Frame == nullptr)
        return;
    // The changed colour means that the combo's text is not yet the window's symbol. With "ABC"
    // requested, typing "ABCD" turns it on and restoring "ABC" turns it off. Without a symbol
    // JoinedSymbol is empty, so an empty combo counts as shown. A list has no single symbol to
    // compare with.
    const bool shown = Frame->ListMode() || ComboText() == Frame->JoinedSymbol();
    const COLORREF back = shown ? ShownBack : ChangedBack;
    // This runs at each idle update, so an unchanged colour must leave without repainting.
    if (back == ComboBack)
        return;
    ComboBack = back;
    ComboBrush = SharedBrush(back);
    if (Combo.GetSafeHwnd() != nullptr) {
        Combo.Invalidate();
        Combo.UpdateWindow();
    }
}

HBRUSH CTasSymbolBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HWND combo = Combo.GetSafeHwnd();
    // The edit field inside a combo is a child window of its own and asks for its colours
    // separately, so the parent is compared too.
    if (pWnd != nullptr && combo != nullptr && (pWnd->GetSafeHwnd() == combo || ::GetParent(pWnd->GetSafeHwnd()) == combo)) {
        pDC->SetBkColor(ComboBack);
        return ComboBrush != nullptr ? ComboBrush : SharedBrush(ComboBack);
    }
    return CDialogBar::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CTasSymbolBar::OnComboSelEndOk()
{
    // In list mode picking an entry requests nothing; Enter adds the symbol.
    if (Frame == nullptr || Frame->ListMode())
        return;
    CString text;
    // GetCurSel is negative without a selection. The text then stays empty, and ChangeSymbol falls
    // back to the combo's own text.
    const int selected = Combo.GetCurSel();
    if (selected >= 0)
        Combo.GetLBText(selected, text);
    Frame->ChangeSymbol(text, true);
}

BOOL CTasSymbolBar::PreTranslateMessage(MSG* pMsg)
{
    const HWND combo = Combo.GetSafeHwnd();
    const bool inCombo = combo != nullptr && (pMsg->hwnd == combo || ::GetParent(pMsg->hwnd) == combo);
    if (pMsg->message == WM_KEYDOWN && inCombo && Frame != nullptr) {
        // Bit 30 of a key-down's lParam is set when the key was already down, so holding Enter
        // sends one request, not a stream of them.
        const bool repeat = (pMsg->lParam & 0x40000000) != 0;
        if (pMsg->wParam == VK_RETURN && !repeat) {
            Combo.ShowDropDown(FALSE);
            if (Frame->ListMode())
                Frame->AddBarSymbolToList();
            else
                Frame->ChangeSymbol(CString(), true);
            return TRUE;
        }
        // Every Backspace empties the whole text.
        if (pMsg->wParam == VK_BACK) {
            Combo.SetWindowText(CString());
            return TRUE;
        }
    }
    return CDialogBar::PreTranslateMessage(pMsg);
}

namespace {
CPoint ToView(CWnd& bar, CTasFrame* frame, CPoint point)
{
    // The bar and the view have different client origins, so the point travels through screen
    // coordinates. Without a view window it comes back unchanged.
    if (frame != nullptr && frame->View != nullptr && frame->View->GetSafeHwnd() != nullptr) {
        bar.ClientToScreen(&point);
        frame->View->ScreenToClient(&point);
    }
    return point;
}
} // namespace

void CTasSymbolBar::OnRButtonDown(UINT, CPoint point)
{
    // The view owns the right-button drag and the menus, so the bar hands on its press, moves and
    // release in the view's coordinates.
    if (Frame != nullptr && Frame->View != nullptr)
        Frame->View->BeginRightDrag(ToView(*this, Frame, point));
    Default();
}

void CTasSymbolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (Frame != nullptr && Frame->View != nullptr)
        Frame->View->OnMouseMove(nFlags, ToView(*this, Frame, point));
    Default();
}

void CTasSymbolBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (Frame != nullptr && Frame->View != nullptr)
        Frame->View->OnRButtonUp(nFlags, ToView(*this, Frame, point));
    Default();
}

// ----------------------------------------------------------------- frame

IMPLEMENT_DYNCREATE(CTasFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CTasFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ACTIVATE()
    ON_WM_SETCURSOR()
    ON_COMMAND(tasids::MenuBarCommand, &CTasFrame::OnMenuBar)
    ON_UPDATE_COMMAND_UI(tasids::MenuBarCommand, &CTasFrame::OnUpdateMenuBar)
    ON_COMMAND(tasids::SymbolBarCommand, &CTasFrame::OnSymbolBar)
    ON_UPDATE_COMMAND_UI(tasids::SymbolBarCommand, &CTasFrame::OnUpdateSymbolBar)
    ON_COMMAND(tasids::HeaderCommand, &CTasFrame::OnColumnHeader)
    ON_UPDATE_COMMAND_UI(tasids::HeaderCommand, &CTasFrame::OnUpdateColumnHeader)
    ON_COMMAND(tasids::ScrollCommand, &CTasFrame::OnScrollBars)
    ON_UPDATE_COMMAND_UI(tasids::ScrollCommand, &CTasFrame::OnUpdateScrollBars)
    ON_COMMAND(tasids::AddButton, &CTasFrame::OnAddSymbol)
    ON_COMMAND(tasids::RemoveButton, &CTasFrame::OnRemoveSymbol)
    ON_COMMAND(tasids::RemoveAllButton, &CTasFrame::OnRemoveAll)
    ON_UPDATE_COMMAND_UI_RANGE(SC_SIZE, SC_RESTORE, &CTasFrame::OnUpdateSystemCommand)
END_MESSAGE_MAP()

CTasFrame::CTasFrame() : CKindFrame(tasids::Kind, _T("TimeAndSales"))
{
    IndicatorPane = 1;
    MenuBarId = tasids::MenuId;
    SymbolBar.Frame = this;
}

CTasFrame::~CTasFrame() = default;

int CTasFrame::ShowBox(UINT text, UINT caption, UINT type)
{
    const CString body = LoadResString(text), title = LoadResString(caption);
    // When the MessageBox hook is set, it supplies the answer and no real box opens.
    if (MessageBox)
        return MessageBox(body, title, type);
    return ShowAppMessageBox(this, body, title, type);
}

CString CTasFrame::SectionFile() const
{
    return IsTemplateSection() ? CString(TemplateFile) : LastStateIni();
}

bool CTasFrame::ListMode() const
{
    return View != nullptr && View->Settings.MultipleSymbols;
}

int CTasFrame::Mode() const
{
    // Mode 2 also stands in while there is no view; it selects the "t" stream in RequestSymbol.
    return View != nullptr ? View->Settings.Mode : 2;
}

CString CTasFrame::JoinedSymbol() const
{
    const CGlobal* global = Global();
    // The empty result means "no symbol"; UpdateSymbolColor, ChangeSymbol and ComposeTitle compare
    // or print it as it is.
    if (BaseSymbol.IsEmpty() || global == nullptr)
        return CString();
    return global->JoinSymbolExchange(BaseSymbol, Exchange);
}

void CTasFrame::SetOpenerValues(const CString&, const CString& symbol, const CString&)
{
    // Only remembered here. RequestData uses it once a view exists, then empties it.
    PendingSymbol = symbol;
}

// ------------------------------------------------------------- creation

BOOL CTasFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CString file = SectionFile();
    CRect rect;
    if (ReadWindowPlace(SectionName, file, rect)) {
        cs.cx = rect.Width();
        cs.cy = rect.Height();
        SizeRequested = true;
        RequestedWidth = cs.cx;
        RequestedHeight = cs.cy;
        // A template section gives its size to each new window but its position only to the first
        // of the kind; a later one keeps the position already in cs.
        if (!IsTemplateSection() || FirstOfKind) {
            cs.x = rect.left;
            cs.y = rect.top;
            PlaceAt = rect.TopLeft();
            PlaceTaken = true;
        }
    }
    ReadFrameBars(*this, file);
    // Without ControlBars this window's status bar starts hidden.
    if (int bars[4] = {}; ReadControlBarNumbers(SectionName, file, bars) == -1)
        ShowStatus = GetPrivateProfileInt(SectionName, _T("ShowStatus"), 0, file) != 0;
    return CBaseFrame::PreCreateWindow(cs);
}

int CTasFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplySavedPlace();
    if (!CreateKindStatusBar(StatusBarId, Indicators, static_cast<int>(std::size(Indicators))))
        return -1;
    UINT id = 0, style = 0;
    int width = 0;
    StatusBar.GetPaneInfo(0, id, style, width);
    // Pane 0 takes up the free width, while pane 1 gets a fixed width of 15.
    StatusBar.SetPaneInfo(0, id, SBPS_STRETCH | SBPS_NOBORDERS, width);
    StatusBar.GetPaneInfo(1, id, style, width);
    StatusBar.SetPaneInfo(1, id, style, 15);
    if (!SymbolBar.Create(this, tasids::SymbolBarId, CBRS_TOP | CBRS_BORDER_BOTTOM, tasids::SymbolBarCtrlId))
        return -1;
    // Set by hand because UpdateSymbolColor returns early while the wanted colour equals
    // ComboBack, so it would not fetch a brush for the starting colour.
    SymbolBar.ComboBrush = SharedBrush(SymbolBar.ComboBack);
    if (!ShowMenu)
        ToggleMenuBar();
    return 0;
}

void CTasFrame::SaveWindowPos()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // The adjustments are added to the right and bottom edges only. With WidthAdjust 10 and
    // HeightAdjust 0, a window from 100,100 to 500,400 is saved as "100 100 510 400".
    rect.right += WidthAdjust;
    rect.bottom += HeightAdjust;
    CString text;
    text.Format(_T("%d %d %d %d"), rect.left, rect.top, rect.right, rect.bottom);
    WriteProfileValue(SectionName, _T("WindowPos"), text, SectionFile());
}

// ------------------------------------------------------------- the hooks

void CTasFrame::OnUpdateFrameTitle(BOOL)
{
    if (CDocument* document = GetActiveDocument())
        SetWindowText(document->GetTitle());
}

void CTasFrame::SetWindowTitle(const CString& title)
{
    // List mode replaces whatever title the caller passes, so ComposeTitle and RequestSymbol need
    // no test of their own.
    CBaseFrame::SetWindowTitle(ListMode() ? LoadResString(tasids::TxtMultiple) : title);
    UpdateCaption();
}

void CTasFrame::RegisterForUpdates()
{
    if (const CGlobal* global = Global(); global != nullptr && SymbolBar.Combo.GetSafeHwnd() != nullptr)
        SymbolBar.Combo.SetAutoComplete(global->Settings.SymAutoComplete);
    if (SymbolBar.Combo.GetSafeHwnd() != nullptr)
        SymbolBar.Combo.SetFocus();
    RefreshData();
    UpdateCaption();
}

void CTasFrame::RefreshData()
{
    SymbolBar.ShowListButtons();
    RequestData();
}

void CTasFrame::RequestData()
{
    if (View == nullptr)
        return;
    if (ListMode()) {
        // A symbol passed in by the opener takes the place of the saved list. It goes through the
        // combo because AddBarSymbolToList reads it there, and it is emptied first so that a later
        // call does not add it again.
        if (!PendingSymbol.IsEmpty()) {
            if (SymbolBar.Combo.GetSafeHwnd() != nullptr)
                SymbolBar.Combo.SetWindowText(PendingSymbol);
            PendingSymbol.Empty();
            AddBarSymbolToList();
        } else {
            View->LoadSymbolList();
        }
        View->RequestListQuotes(true);
        return;
    }
    // Until the first history reply the window has to find its symbol: the opener's, or else the
    // saved one. After that this call repeats the request for the current symbol and leaves the
    // rows alone.
    if (!HistoryReceived) {
        if (!PendingSymbol.IsEmpty())
            ApplyPendingSymbol();
        else
            RestoreSymbol();
        return;
    }
    if (!BaseSymbol.IsEmpty())
        RequestSymbol(JoinedSymbol(), true, Mode());
}

void CTasFrame::RestoreSymbol()
{
    // A window that already has a symbol keeps it, and a template section does not restore one.
    if (!BaseSymbol.IsEmpty() || IsTemplateSection())
        return;
    TCHAR text[256] = {};
    ReadProfileValue(SectionName, _T("Symbol"), _T(""), text, 256, SectionFile());
    const CString symbol = CString(text).Trim();
    if (symbol.IsEmpty())
        return;
    if (CGlobal* global = Global(); global != nullptr && global->MainFrame != nullptr)
        global->MainFrame->SetWindowMenuText(this, _T("T&S - ") + symbol);
    if (SymbolBar.Combo.GetSafeHwnd() != nullptr)
        SymbolBar.Combo.SetWindowText(symbol);
    if (!ListMode())
        ChangeSymbol(CString(), false);
    if (SymbolBar.Combo.GetSafeHwnd() != nullptr)
        SymbolBar.Combo.SetFocus();
}

void CTasFrame::ApplyPendingSymbol()
{
    // Copied before the member is emptied, so the symbol is applied once even if RequestData runs
    // again meanwhile.
    const CString symbol = PendingSymbol;
    PendingSymbol.Empty();
    if (SymbolBar.Combo.GetSafeHwnd() != nullptr)
        SymbolBar.Combo.SetWindowText(symbol);
    if (!ListMode())
        ChangeSymbol(SymbolBar.Combo.GetSafeHwnd() != nullptr ? CString() : symbol, true);
    if (SymbolBar.Combo.GetSafeHwnd() != nullptr)
        SymbolBar.Combo.SetFocus();
}

void CTasFrame::ChangeSymbol(CString symbol, bool broadcast)
{
    if (ListMode() || View == nullptr)
        return;
    if (symbol.IsEmpty())
        symbol = SymbolBar.ComboText();
    CGlobal* global = Global();
    if (global != nullptr && global->MainFrame != nullptr)
        global->MainFrame->SetWindowMenuText(this, _T("T&S - ") + symbol);
    // The symbol already requested is not asked for again, so pressing Enter twice keeps the rows.
    if (symbol == JoinedSymbol())
        return;
    // The order matters. Releasing the old symbol empties BaseSymbol, Exchange and
    // RequestedSymbol, so it has to come before the new request fills them, and the rows are reset
    // in between. On a first symbol JoinedSymbol is empty and the release returns at once.
    RequestSymbol(JoinedSymbol(), false, Mode());
    View->ResetRows();
    RequestSymbol(symbol, true, Mode());
    if (broadcast && LinkGroup > 0 && global != nullptr)
        global->Services.BroadcastLinkSymbol(symbol, CString(), LinkGroup, nullptr, this);
}

void CTasFrame::RequestSymbol(CString symbol, bool subscribe, int mode)
{
    symbol.Trim();
    CGlobal* global = Global();
    if (symbol.IsEmpty() || global == nullptr || View == nullptr)
        return;
    // Clears the old company name until the snapshot's reply brings the new one; in list mode the
    // fixed list title appears instead.
    SetWindowTitle(CString());
    CString base, exchange;
    global->SplitSymbolExchange(symbol, base, exchange);
    // A text that splits into no base symbol is requested whole.
    if (base.IsEmpty())
        base = symbol;
    const bool list = ListMode();
    if (!list) {
        BaseSymbol = base;
        // '*' stands for "no exchange given", while 0 means that the window has no symbol.
        Exchange = exchange.IsEmpty() ? _T('*') : exchange[0];
        RequestedSymbol = base;
        View->Intake.SetSymbol(BaseSymbol, Exchange);
    }
    const CStringA baseA(base), exchangeA(exchange);
    const int token = GetFrameId();
    // The level 1 snapshot: the company name of the title.
    if (!list) {
        CQuoteRqstMsg snapshot;
        snapshot.Level = 1;
        snapshot.Registering = subscribe;
        snapshot.SnapQuote = subscribe;
        snapshot.FundamentalData = 1;
        // The number -2 marks the snapshot. OnReplyMsg treats a reply with another number as
        // history, and RequestQuotes cleans up only after this one.
        snapshot.RqstId = -2;
        snapshot.AddSym(baseA, exchange.IsEmpty() ? nullptr : exchangeA.GetString());
        snapshot.SourceThreadId = token;
        global->Services.RequestQuotes(&snapshot, this, true);
    }
    // The time and sales stream.
    CQuoteRqstMsg request;
    request.Object = "-MDCHARTS-";
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.FundamentalData = 1;
    request.SourceThreadId = token;
    // The source and TimeSalesType go together: "t" with 'T' in mode 2, "&" with 'Q' in the
    // others. Exchange 'O' uses the source "O" instead, with an empty Object and no TimeSalesType.
    // RegisterStream builds its key by the same choice.
    const char* source = mode == 2 ? "t" : "&";
    if (list) {
        const CString listed = global->JoinSymbolExchange(base, exchange.IsEmpty() ? 0 : exchange[0]);
        if (exchange == _T("O")) {
            request.AddSym(baseA, "O");
            request.Object.Empty();
        } else {
            request.AddSym(baseA, source);
            request.TimeSalesType = mode == 2 ? 'T' : 'Q';
            request.RecordCnt = 1;
        }
        // The view's list changes before the request is sent, because the removal decides whether
        // the stream may be released at all.
        if (subscribe) {
            View->AddListSymbol(listed, symbol);
        } else if (!View->RemoveListSymbol(listed, symbol)) {
            return; // another market of the symbol is still listed
        }
    } else {
        View->ClearPagingState();
        if (Exchange == _T('O')) {
            request.AddSym(CStringA(RequestedSymbol), "O");
            request.Object.Empty();
        } else {
            request.AddSym(CStringA(RequestedSymbol), source);
            request.TimeSalesType = mode == 2 ? 'T' : 'Q';
        }
        // Mode 2 asks for 100 records of history, the other modes for 1. A list symbol outside "O"
        // asks for 1 in either case.
        request.RecordCnt = mode == 2 ? 100 : 1;
        if (subscribe) {
            // Stays set until a reply, a release or a logout calls EndBusy; meanwhile OnSetCursor
            // keeps the wait cursor.
            Busy = true;
        } else {
            // Emptied only now because the request above was built from Exchange and
            // RequestedSymbol.
            BaseSymbol.Empty();
            Exchange = 0;
            RequestedSymbol.Empty();
            View->Intake.SetSymbol(CString(), 0);
            // A released symbol's history will not come: the wait ends.
            EndBusy();
        }
    }
    if (subscribe)
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    global->Services.RequestQuotes(&request, this, false);
}

void CTasFrame::EndBusy()
{
    Busy = false;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CTasFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr || View == nullptr)
        return;
    // Lets the next OnBlinkTimer show the rows.
    DataArrived = true;
    switch (msg->MsgType) {
    case static_cast<int>(MsgTypes::QuoteMsg): {
        // Only the time and sales streams ("SYM@t", "SYM@&", an option's
        // "SYM@O") are rows: the snapshot's level 1 registration ("SYM@N")
        // that a server's answer leaves behind shows nothing.
        auto* quote = static_cast<CQuoteMsg*>(msg);
        const int length = quote->Object.GetLength();
        // The stream is the character after an "@" in the last place but one. "ABC@t" has length
        // 5, so index 3 is "@" and index 4 gives 't'. A name without that form gives 0 and is
        // dropped, unless it is empty.
        const char source = length >= 2 && quote->Object[length - 2] == '@' ? quote->Object[length - 1] : 0;
        if (source == 't' || source == '&' || source == 'O' || length == 0)
            View->OnQuoteMsg(quote);
        break;
    }
    // New station settings send the request again, or restore the symbol if no history has come
    // yet.
    case static_cast<int>(MsgTypes::StationConfigMsg): RequestData(); break;
    default: break;
    }
}

void CTasFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || View == nullptr)
        return;
    DataArrived = true;
    if (reply->MsgType != static_cast<int>(MsgTypes::QuoteRplyMsg))
        return;
    auto* quotes = static_cast<CQuoteRplyMsg*>(reply);
    // This branch handles the history; the snapshot's reply continues below it.
    if (quotes->RqstId != -2) {
        // A refused request ends the wait as an answered one does.
        HistoryReceived = true;
        if (quotes->RejectReasons.empty())
            View->OnQuoteReply(quotes);
        // A symbol without prints yet is answered without an item, and only
        // the items register the window for the prints that follow.
        if (quotes->RejectReasons.empty() && quotes->Registering && quotes->GetFirstQuoteItem() == nullptr
            && !ListMode())
            RegisterStream();
        if (SymbolBar.Combo.GetSafeHwnd() != nullptr && !SymbolBar.ComboText().IsEmpty())
            SymbolBar.Combo.AddStringToHistory();
        EndBusy();
        return;
    }
    const CQuoteItem* first = quotes->GetFirstQuoteItem();
    // A snapshot of an earlier symbol can arrive after the window has moved on. Its name must not
    // reach the new title, so the symbol is checked first.
    if (first == nullptr || CString(first->Sym) != RequestedSymbol)
        return;
    CompanyName = CString(qel::quote::CompanyName(*first));
    ComposeTitle();
}

void CTasFrame::RegisterStream()
{
    CGlobal* global = Global();
    if (RequestedSymbol.IsEmpty() || global == nullptr || !global->RegTable)
        return;
    // The key has to match the stream names OnUpdateMsg lets through: symbol "ABC" gives "ABC@O"
    // on exchange 'O', otherwise "ABC@t" in mode 2 and "ABC@&" in another mode.
    CString key = RequestedSymbol + _T('@');
    key += Exchange == _T('O') ? _T('O') : Mode() == 2 ? _T('t') : _T('&');
    global->RegTable->AddDest(key, static_cast<int>(MsgTypes::QuoteMsg), GetFrameId());
}

void CTasFrame::RequestQuotes(CQuoteRplyMsg* reply)
{
    CGlobal* global = Global();
    if (reply == nullptr || reply->RqstId != -2 || global == nullptr || !global->RegTable)
        return;
    // Takes back the window's quote registration for each item of the snapshot's reply. The key
    // ends in the window's exchange, so "ABC" with 'N' removes "ABC@N"; without an exchange it
    // ends at the "@".
    for (const CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
        CString key(item->Sym);
        key += _T('@');
        if (Exchange != 0)
            key += Exchange;
        global->RegTable->RemoveDest(key, static_cast<int>(MsgTypes::QuoteMsg), GetFrameId());
    }
}

void CTasFrame::ComposeTitle()
{
    const CGlobal* global = Global();
    const CString symbol = JoinedSymbol();
    CString title;
    // For symbol "ABC" and company "Name" this gives "[ABC] Name" with SymOnLeft set and "Name
    // [ABC]" without it.
    if (global != nullptr && global->Settings.SymOnLeft)
        title.Format(_T("[%s] %s"), symbol.GetString(), CompanyName.GetString());
    else
        title.Format(_T("%s [%s]"), CompanyName.GetString(), symbol.GetString());
    SetWindowTitle(title);
}

void CTasFrame::RefreshStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    // Sends the idle update by hand, so the panes change now and not at the next idle moment.
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.UpdateWindow();
}

void CTasFrame::CloseFrame()
{
    SaveOnClose = false;
    OnClose();
}

void CTasFrame::SaveSettings(int number)
{
    // A window without its view keeps its section.
    if (View != nullptr)
        CKindFrame::SaveSettings(number);
}

void CTasFrame::WriteSettings(bool closing)
{
    if (View != nullptr)
        View->SaveSettings(closing);
}

void CTasFrame::OnClose()
{
    // Comes before anything is changed, so a blocked close leaves the window as it was.
    if (CloseBlocked)
        return;
    // The user's close writes nothing: the next new window starts from the
    // template file.
    SaveOnClose = false;
    CBaseFrame::OnClose();
}

void CTasFrame::OnLogout()
{
    // An answer may not come after logout, so the wait cursor is ended here.
    EndBusy();
}

void CTasFrame::OnBlinkTimer()
{
    if (!DataArrived || View == nullptr)
        return;
    // Messages only mark that data arrived, and the timer shows it, so a burst of quotes costs one
    // update a tick. Cleared before ShowRows, so a message handled during the update counts for
    // the next tick.
    DataArrived = false;
    View->ShowRows();
}

void CTasFrame::OnBrokerCodesChanged()
{
    if (View == nullptr)
        return;
    // The names are renewed even while the grid is hidden; only the repaint is left out.
    View->RefreshBrokerNames();
    if (View->Grid.GetSafeHwnd() != nullptr && View->Grid.IsWindowVisible())
        View->Grid.Invalidate();
}

void CTasFrame::OnSettingsChanged(void*, LPARAM)
{
    const CGlobal* global = Global();
    if (View == nullptr || global == nullptr)
        return;
    if (SymbolBar.Combo.GetSafeHwnd() != nullptr)
        SymbolBar.Combo.SetAutoComplete(global->Settings.SymAutoComplete);
    // The texts are rebuilt before the repaint, which would otherwise draw the old ones.
    View->RefreshRowTexts();
    if (View->GetSafeHwnd() != nullptr) {
        View->Invalidate();
        View->UpdateWindow();
    }
    View->ScrollToNewest();
    ComposeTitle();
}

void CTasFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void*, WORD)
{
    CGlobal* global = Global();
    if (global == nullptr || View == nullptr)
        return;
    // A link is taken from the window's own group. A negative group, as OnActivate sends it,
    // reaches only a window marked as link target.
    if (!(group == LinkGroup || (LinkTarget && group < 0)))
        return;
    const int rule = View->Settings.LinkSym;
    CString chosen = symbol;
    // Decides what a symbol containing ".O" links to. Rule 2 takes the symbol itself, rule 0
    // follows the global setting, and another rule takes the accompanying text. With rule 1,
    // symbol "ABC.OX" and text "ABC" give "ABC". A symbol without ".O" is used as it is.
    const bool optionFirst = rule == 2 || (rule == 0 && global->Settings.TasLinkOptionsSym);
    if (!optionFirst && symbol.Find(_T(".O")) >= 0)
        chosen = text;
    // An empty link (a window without a symbol yet) changes nothing.
    if (CString(chosen).Trim().IsEmpty())
        return;
    if (SymbolBar.Combo.GetSafeHwnd() != nullptr)
        SymbolBar.Combo.SetWindowText(chosen);
    if (ListMode())
        AddBarSymbolToList();
    else
        ChangeSymbol(SymbolBar.Combo.GetSafeHwnd() != nullptr ? CString() : chosen, false);
    // A link to the target window did not come from its group, so it is passed on there. A link
    // that came with a group number is not.
    if (group < 0 && LinkGroup > 0 && !ListMode())
        global->Services.BroadcastLinkSymbol(symbol, CString(), LinkGroup, nullptr, this);
}

// ---------------------------------------------------------- symbol list

void CTasFrame::AddBarSymbolToList()
{
    if (!ListMode())
        return;
    // The limit counts the combo's entries and is tested before the request, so a full list sends
    // nothing to the server.
    if (SymbolBar.Combo.GetSafeHwnd() != nullptr && SymbolBar.Combo.GetCount() >= 100) {
        ShowBox(tasids::TxtFull, tasids::TxtCaption, MB_ICONWARNING);
        return;
    }
    const CString text = SymbolBar.ComboText().Trim();
    if (text.IsEmpty())
        return;
    RequestSymbol(text, true, Mode());
    // FindStringExact returns a negative index when the text is missing, so a symbol already in
    // the combo is not entered twice.
    if (SymbolBar.Combo.GetSafeHwnd() != nullptr && SymbolBar.Combo.FindStringExact(-1, text) < 0)
        SymbolBar.Combo.AddStringToHistory();
}

void CTasFrame::RemoveListSymbol(CString symbol)
{
    if (!ListMode())
        return;
    if (symbol.IsEmpty())
        symbol = SymbolBar.ComboText();
    symbol.Trim();
    if (SymbolBar.Combo.GetSafeHwnd() != nullptr) {
        const int at = SymbolBar.Combo.FindStringExact(-1, symbol);
        if (at >= 0)
            SymbolBar.Combo.DeleteString(static_cast<UINT>(at));
        // Clearing the selection also clears the combo's text, which is why the symbol was read
        // from it before.
        SymbolBar.Combo.SetCurSel(-1);
    }
    // A request with subscribe false also takes the symbol out of the view's list.
    if (!symbol.IsEmpty())
        RequestSymbol(symbol, false, Mode());
}

void CTasFrame::OnRemoveAll()
{
    if (View == nullptr)
        return;
    if (ShowBox(tasids::TxtRemoveAll, tasids::TxtRemoveAllCaption, MB_ICONQUESTION | MB_YESNO) == IDYES)
        View->ClearSymbolList(true);
}

// ------------------------------------------------------- keys and commands

BOOL CTasFrame::PreTranslateMessage(MSG* pMsg)
{
    const HWND combo = SymbolBar.Combo.GetSafeHwnd();
    // Space typed in the combo's edit field goes past the hot keys, so one bound to Space cannot
    // take it from the text.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE && combo != nullptr
        && ::GetParent(pMsg->hwnd) == combo)
        return CBaseFrame::PreTranslateMessage(pMsg);
    // The view's hot keys come before window cycling, so a key used by both runs the hot key.
    if (TranslateViewHotKey(View, pMsg))
        return TRUE;
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CTasFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    if ((nState != WA_ACTIVE && nState != WA_CLICKACTIVE) || m_activating)
        return;
    // The focus goes to the combo once: giving it may activate the frame
    // again (a message box over the window hands the activation back).
    m_activating = true;
    const HWND combo = SymbolBar.Combo.GetSafeHwnd();
    const HWND focus = ::GetFocus();
    // When the combo or its edit field already has the focus it is left alone.
    if (combo != nullptr && focus != combo && ::GetParent(focus) != combo)
        SymbolBar.Combo.SetFocus();
    m_activating = false;
    CGlobal* global = Global();
    // Activating a window sends its symbol to the link target, unless it is the target itself,
    // shows a list, has no symbol or login is not complete. The group -1 marks the link as meant
    // for the target, which LinkSymbol tests.
    if (global == nullptr || global->LinkTarget == nullptr || global->LinkTarget == this || ListMode()
        || !global->LoginComplete || CString(BaseSymbol).Trim().IsEmpty())
        return;
    global->LinkTarget->LinkSymbol(BaseSymbol, CString(), -1, 0, nullptr, 0);
}

BOOL CTasFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (Busy) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        // TRUE ends the handling here; the base class would put its own cursor back on the next
        // mouse move.
        return TRUE;
    }
    return CBaseFrame::OnSetCursor(pWnd, nHitTest, message);
}

void CTasFrame::OnSymbolBar()
{
    if (SymbolBar.GetSafeHwnd() == nullptr)
        return;
    ShowControlBar(&SymbolBar, SymbolBar.IsWindowVisible() ? FALSE : TRUE, FALSE);
    // The view takes up or gives back the bar's space only when the layout is worked out again.
    RecalcLayout();
}

void CTasFrame::OnUpdateSymbolBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(SymbolBar.GetSafeHwnd() != nullptr && SymbolBar.IsWindowVisible());
}

void CTasFrame::OnColumnHeader()
{
    if (View == nullptr)
        return;
    View->Settings.ShowHeader = !View->Settings.ShowHeader;
    // The flag alone changes nothing on screen; the view has to apply it to the grid.
    View->UpdateHeaderRow();
}

void CTasFrame::OnUpdateColumnHeader(CCmdUI* pCmdUI) { pCmdUI->SetCheck(View != nullptr && View->Settings.ShowHeader); }

void CTasFrame::OnScrollBars()
{
    if (View == nullptr)
        return;
    View->Settings.ShowScroll = !View->Settings.ShowScroll;
    View->ApplyColors();
}

void CTasFrame::OnUpdateScrollBars(CCmdUI* pCmdUI) { pCmdUI->SetCheck(View != nullptr && View->Settings.ShowScroll); }

void InstallTimeAndSalesWindow()
{
    // Ties the window kind to its frame and view classes, which the framework can then create from
    // their runtime classes.
    SetWindowKindClasses(tasids::Kind, RUNTIME_CLASS(CTasFrame), RUNTIME_CLASS(CTasGridView));
}
