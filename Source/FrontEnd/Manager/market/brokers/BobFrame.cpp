/*
 * Hosts a book window that works in one of two modes, by symbol or by broker, with the view
 * holding the mode and the rows. Requests leave through SendBookRequest and answers come back
 * through OnReplyMsg, while later quotes arrive through OnUpdateMsg. A symbol book is registered
 * for updates; a broker book is not, so OnTick20s asks for it again. The view may not exist yet
 * when messages or ticks arrive, so the handlers test it first.
 */
#include "FrontEnd/Manager/market/brokers/BobFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/brokers/BobView.h"
#include "FrontEnd/Manager/market/brokers/BrokersIds.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(Brokers);

namespace {
constexpr int EverySecond = 0x02, EveryFifthSecond = 0x08, EveryTwentiethSecond = 0x40;
constexpr int DefaultWidth = 380, DefaultHeight = 455;
// Sent as SpecialInst to tell the server whether the request's symbol field holds a symbol or a
// broker code.
constexpr int BySymbol = 32, ByBroker = 64;
constexpr LPCTSTR BookObject = _T("-QUOTES.BR-");
} // namespace

IMPLEMENT_DYNCREATE(CBOBFrame, CSwListFrame)

BEGIN_MESSAGE_MAP(CBOBFrame, CSwListFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    // The caption menu's "Maximize" is never offered.
    ON_UPDATE_COMMAND_UI(SC_MAXIMIZE, &CBOBFrame::OnUpdateSysDisabled)
END_MESSAGE_MAP()

CBOBFrame::CBOBFrame() : CSwListFrame(bob::Kind, bob::MenuId, _T("BookOfBrokers"))
{
    // Selects the ticks this window wants, which are handled by OnTick1s, OnTick5s and OnTick20s.
    TickMask = EverySecond | EveryFifthSecond | EveryTwentiethSecond;
}

CBOBFrame::~CBOBFrame() { TickMask = 0; }

CString CBOBFrame::SectionIni() const
{
    return IsTemplateSection() ? CString(TemplateIni) : LastStateIni();
}

BOOL CBOBFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CString ini = LastStateIni();
    TakeSavedPlace(cs, DefaultWidth, DefaultHeight);
    int bars[4] = {1, 1, 0, 0};
    ReadControlBarNumbers(SectionName, ini, bars, _T("1,1,0,1"));
    ShowTitle = bars[0] != 0;
    ShowMenu = bars[1] != 0;
    ShowStatus = false; // the window has no status bar
    // Calls CBaseFrame directly, so no CSwListFrame version of this step runs; OnCreate does the
    // same.
    return CBaseFrame::PreCreateWindow(cs);
}

int CBOBFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes Windows abandon the window's creation.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplySavedPlace();
    if (CreateListFrame(lpCreateStruct) == -1)
        return -1;
    if (StatusBar.GetSafeHwnd() != nullptr)
        StatusBar.ShowWindow(SW_HIDE);
    return 0;
}

CWnd* CBOBFrame::ListView() const { return View; }

void CBOBFrame::SetWindowTitle(const CString& title) { CBaseFrame::SetWindowTitle(title); }

void CBOBFrame::RegisterForUpdates()
{
    if (View != nullptr && View->SymbolBox.GetSafeHwnd() != nullptr)
        View->SymbolBox.SetFocus();
    // The trader id alone (no blank after it).
    if (const CGlobal* global = CGlobal::Instance())
        SetWindowTitle(global->CmdLine.m_strPid);
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    RestoreSymbol();
}

void CBOBFrame::RestoreSymbol()
{
    const CGlobal* global = CGlobal::Instance();
    // A symbol already chosen wins over the saved one, and a template section restores none.
    if (global == nullptr || View == nullptr || !Symbol.IsEmpty() || SectionName.Find(_T("-0")) >= 0)
        return;
    const CString saved = GetPrivateProfileString(SectionName, _T("Symbol"), _T(""), global->LastStateIni).Left(255);
    if (saved.IsEmpty())
        return;
    View->ChangeSymbol(saved);
    if (View->SymbolBox.GetSafeHwnd() != nullptr)
        View->SymbolBox.SetFocus();
}

void CBOBFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    // The message type is checked first because the static_cast itself verifies nothing.
    if (msg != nullptr && View != nullptr && msg->MsgType == MsgTypes::QuoteMsg)
        View->OnQuote(static_cast<CQuoteMsg*>(msg));
}

void CBOBFrame::OnReplyMsg(CBaseMsg* msg)
{
    if (msg == nullptr || View == nullptr || msg->MsgType != MsgTypes::BookOfBrokersRplyMsg)
        return;
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(msg);
    if (reply == nullptr)
        return;
    // Set before the view handles the reply, so code called from there already sees the request as
    // answered.
    ReplyReceived = true;
    View->OnBookReply(reply);
    // A symbol enters the history only once the server has replied to it, and broker codes are
    // kept out.
    if (View->SymbolMode && View->SymbolBox.GetSafeHwnd() != nullptr)
        View->SymbolBox.AddStringToHistory();
}

void CBOBFrame::SendBookRequest(const CString& sym, int specialInst, bool registering)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // Cleared for each request, so the flag speaks of the latest one and not of an earlier reply.
    ReplyReceived = false;
    CQuoteRqstMsg request;
    request.MsgType = MsgTypes::BookOfBrokersRqstMsg;
    request.Object = CStringA(BookObject);
    request.SpecialInst = specialInst;
    request.Registering = registering;
    request.AddSym(CStringA(sym), "");
    request.SourceThreadId = GetFrameId();
    global->SendToQuoteServer(&request, BookObject, GetFrameId(), true);
}

CString CBOBFrame::SplitSymbol(const CString& symbol, CString* exchange)
{
    CString text = symbol;
    text.Trim();
    CString base, code;
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !global->SplitSymbolExchange(text, base, code)) {
        // Without a split the whole trimmed text is the symbol and the exchange is empty, whatever
        // the call may have left in the two strings.
        base = text;
        code.Empty();
    }
    if (exchange != nullptr)
        *exchange = code;
    return base;
}

void CBOBFrame::SubscribeBook(const CString& symbol)
{
    CString exchange;
    const CString base = SplitSymbol(symbol, &exchange);
    if (base.IsEmpty())
        return;
    // Symbol keeps the part without the exchange, which is also what is sent.
    Symbol = base;
    // Only the first character is kept, and '*' means that no exchange was given: "NQ" is stored
    // as 'N', an empty code as '*'.
    ExchangeCode = exchange.IsEmpty() ? _T('*') : exchange[0];
    SendBookRequest(base, BySymbol, true);
}

void CBOBFrame::RequestBrokerBook(const CString& brokerCode)
{
    CString code = brokerCode;
    code.Trim();
    if (!code.IsEmpty())
        SendBookRequest(code, ByBroker, false);
}

void CBOBFrame::RequestTimeAndSales(const CString& symbol, bool subscribe)
{
    const CString base = SplitSymbol(symbol);
    if (base.IsEmpty())
        return;
    // Ending the subscription also clears the frame's symbol, so GetSymbol then returns an empty
    // text.
    Symbol = subscribe ? base : CString();
    SendTimeAndSales({base}, subscribe);
}

void CBOBFrame::SendTimeAndSales(const std::vector<CString>& bases, bool subscribe)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || bases.empty())
        return;
    CQuoteRqstMsg request;
    request.Object = "-MDCHARTS-";
    request.Level = 1;
    // The same request subscribes and unsubscribes; only these two flags differ.
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.TimeSalesType = 'T';
    request.RecordCnt = 1;
    request.FundamentalData = 1;
    request.SourceThreadId = GetFrameId();
    // All symbols travel in one request.
    for (const CString& base : bases)
        request.AddSym(CStringA(base), "t");
    global->Services.RequestQuotes(&request, this, false);
}

void CBOBFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void*, WORD)
{
    // Only windows in the same link group follow each other's symbol.
    if (group != LinkGroup || View == nullptr)
        return;
    // A symbol containing ".O" is replaced by the accompanying text.
    View->ChangeSymbol(symbol.Find(_T(".O")) >= 0 ? text : symbol);
}

void CBOBFrame::RefreshData()
{
    if (View == nullptr || View->SymbolBox.GetSafeHwnd() == nullptr)
        return;
    CString text;
    View->SymbolBox.GetWindowText(text);
    View->ChangeSymbol(text);
}

void CBOBFrame::OnTick1s()
{
    // Only repaints, and only while the grid is visible; sorting and requests are left to the
    // slower ticks.
    if (View != nullptr && View->Grid.GetSafeHwnd() != nullptr && View->Grid.IsWindowVisible())
        View->Grid.Invalidate();
}

void CBOBFrame::OnTick5s()
{
    // Sorting applies to a symbol's book, and only once a symbol is set.
    if (View != nullptr && View->SymbolMode && !View->SymbolText.IsEmpty())
        View->SortRows();
}

void CBOBFrame::OnTick20s()
{
    if (View != nullptr && !View->SymbolMode && !View->BrokerCode.IsEmpty())
        RequestBrokerBook(View->BrokerCode);
}

void CBOBFrame::OnBrokerCodesChanged()
{
    if (View != nullptr && View->SymbolMode)
        View->RefreshBrokerNames();
}

CString CBOBFrame::GetSymbol() const { return Symbol; }

void CBOBFrame::SaveWindowPos()
{
    // Only the window's own section, and never a minimised or maximised
    // place.
    if (!IsIconic() && !IsZoomed())
        SaveWindowPlace(*this, SectionName);
}

void CBOBFrame::WriteSettings(bool)
{
    // The template flag is ignored, as the view does all the saving.
    if (View != nullptr)
        View->SaveSettings();
}

void CBOBFrame::CloseFrame()
{
    SaveOnClose = false;
    // The window the user closes becomes the template of the next (the
    // kind frame's close).
    OnClose();
}

BOOL CBOBFrame::PreTranslateMessage(MSG* pMsg)
{
    if (View != nullptr && pMsg->message == WM_KEYDOWN) {
        const HWND symbolEdit = View->SymbolBox.m_edit.GetSafeHwnd();
        const bool inSymbol = pMsg->hwnd == symbolEdit || pMsg->hwnd == View->SymbolBox.GetSafeHwnd();
        const bool inBroker = pMsg->hwnd == View->BrokerBox.GetSafeHwnd();
        // Returned before the hot keys are tried, so a space typed in the symbol box goes to the
        // box and can't trigger a command.
        if (pMsg->wParam == VK_SPACE && inSymbol)
            return FALSE;
        // Bit 30 is set when the key was already down, so holding Enter loads the book only once.
        if (pMsg->wParam == VK_RETURN && (pMsg->lParam & (1 << 30)) == 0 && (inSymbol || inBroker)) {
            if (inSymbol) {
                View->SymbolBox.ShowDropDown(FALSE);
                View->ChangeSymbol(CString());
            } else {
                View->ShowBroker();
            }
            // Enter is consumed here and goes no further.
            return TRUE;
        }
    }
    // The range runs from WM_KEYDOWN through the character and system key messages. Key-up
    // messages always have bit 30 set, so the test drops them along with repeats.
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_KEYDOWN + 9 && (pMsg->lParam & (1 << 30)) == 0
        && TranslateViewHotKey(View, pMsg))
        return TRUE;
    // Tried after the hot keys, so a hot key on the same combination takes precedence.
    if (pMsg->message == WM_KEYDOWN && CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CSwListFrame::PreTranslateMessage(pMsg);
}

void InstallBookOfBrokersWindow()
{
    // Ties the window kind to its frame and view classes, which are created at run time through
    // their runtime class.
    SetWindowKindClasses(bob::Kind, RUNTIME_CLASS(CBOBFrame), RUNTIME_CLASS(CBOBView));
}
