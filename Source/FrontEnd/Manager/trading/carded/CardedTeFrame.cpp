/*
 * Runs the window around the carded ticket: it restores the saved place and bars, passes server
 * replies to the form or to a rejection box, and turns keystrokes into sends, window switches or
 * quantity changes. Work on the ticket itself goes through m_pView, which the view sets in
 * OnInitialUpdate and clears in its destructor, so it is tested for null before use.
 * PreCreateWindow has to run before OnCreate, because it reads the bar flags that OnCreate applies
 * to the finished window. On saving, the frame leaves it to the view to write the ini sections.
 */
#include "FrontEnd/Manager/trading/carded/CardedTeFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/carded/CardedTeIds.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(CardedTe);

namespace {

// In the lParam of WM_KEYDOWN, bit 30 says that the key was already down and bit 24 that it is an
// extended key; for Return the latter means the Enter key of the numeric keypad.
constexpr LPARAM RepeatBit = 1 << 30;
constexpr LPARAM ExtendedBit = 1 << 24;
constexpr UINT IdsTradeRejected = 4905;
constexpr UINT IdsTradeRejectedTitle = 4880;
constexpr int WarningKind = 199;

// Children count too, because the focus of an editable combo box lies on its inner edit window and
// not on the combo itself.
bool HasFocus(const CWnd& control)
{
    const HWND focus = ::GetFocus();
    const HWND hwnd = control.GetSafeHwnd();
    return focus != nullptr && hwnd != nullptr && (focus == hwnd || ::IsChild(hwnd, focus));
}

} // namespace

IMPLEMENT_DYNCREATE(CCardedTeFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CCardedTeFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CCardedTeFrame::CCardedTeFrame() : CKindFrame(Kind, _T("CardedTe"))
{
    SaveOnClose = true;
    m_global = CGlobal::Instance();
}

CCardedTeFrame::~CCardedTeFrame()
{
    // RequestQuotes hands the services a pointer to this frame, so the frame is taken out of them
    // before it goes away.
    if (m_global != nullptr)
        m_global->Services.RemoveFrame(this);
}

// ------------------------------------------------------------- creation

BOOL CCardedTeFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (m_global != nullptr) {
        const CString& ini = m_global->LastStateIni;
        int pos[4] = {};
        // Only left and top are used, as the size comes from the form (FitFrameToForm). The
        // position in a template section serves just the first window of the kind; a further one
        // keeps what cs already holds.
        if (ReadWindowPosNumbers(SectionName, ini, pos, 80) >= 2 && (!IsTemplateSection() || FirstOfKind)) {
            cs.x = pos[0];
            cs.y = pos[1];
        }
        // The numbers stand in the order SaveSettings writes them, and the third is not used:
        // "1,0,0,0" gives a title, no menu and no third bar.
        if (int bars[4] = {}; ReadControlBarNumbers(SectionName, ini, bars, _T(""), 80) >= 1) {
            m_barsRead = true;
            ShowTitle = bars[0] != 0;
            m_showMenu = bars[1] != 0;
            ThirdBar = bars[3] != 0;
            ShowMenu = m_showMenu;
        }
    }
    // The form has one size, so the frame gets neither a sizing border nor a maximize box.
    cs.style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
    return CBaseFrame::PreCreateWindow(cs);
}

int CCardedTeFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without a saved ControlBars text the window keeps the title and menu it was created with.
    if (!m_barsRead)
        return 0;
    // SWP_FRAMECHANGED makes Windows work out the window's border area again; a changed style
    // alone would leave the old caption on the screen.
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    if (!m_showMenu)
        ShowFrameMenuBar(*this, IDR_CARDED_TE, false);
    return 0;
}

void CCardedTeFrame::RecalcLayout(BOOL bNotify)
{
    CBaseFrame::RecalcLayout(bNotify);
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------- opening

void CCardedTeFrame::OnFrameOpened()
{
    if (m_global == nullptr)
        return;
    if (!m_global->StartupRunning)
        ReallySetForegroundWindow(this);
    // The base frame puts the label, delayed-data and demo texts in front.
    SetWindowTitle(m_global->CmdLine.m_strPid);
}

// ------------------------------------------------------------- replies

void CCardedTeFrame::OnServerReply(CBaseMsg* reply)
{
    if (reply == nullptr)
        return;
    // A refused trade arrives either as the request message, which is taken as a rejection without
    // a further test, or as a reply marked as a reject. Both show the same box, and a reply that
    // is no reject shows nothing.
    switch (reply->MsgType) {
    case MsgTypes::QuoteRplyMsg:
        // The cast gives null for an object of another class, which OnQuoteReply ignores.
        if (m_pView != nullptr)
            m_pView->OnQuoteReply(dynamic_cast<const CQuoteRplyMsg*>(reply));
        break;
    case MsgTypes::TradeMaintRqstMsg: ShowTradeRejected(); break;
    case MsgTypes::TradeMaintRplyMsg:
        if (reply->IsReject())
            ShowTradeRejected();
        break;
    default: break;
    }
}

void CCardedTeFrame::ShowTradeRejected()
{
    // Counted before m_global is tested, so the count rises even when no box can be shown.
    ++RejectionsShown;
    if (m_global != nullptr)
        m_global->ShowOrderMessageBox(nullptr, this, LoadResString(IdsTradeRejectedTitle),
                                      LoadResString(IdsTradeRejected), CString(), WarningKind, CString(), 0xFFFFFFFF);
}

// Unlike the view's OnSymbolChanged, this does not clear the price box first, but a usable reply
// still replaces the price in it.
void CCardedTeFrame::RequestQuotes()
{
    if (m_global == nullptr || m_pView == nullptr || m_pView->m_Symbol.IsEmpty())
        return;
    CQuoteRqstMsg request;
    request.Level = 1;
    request.FundamentalData = 1;
    request.AddSym(qel::WideToAnsi(m_pView->m_Symbol).GetString(), "*");
    request.SourceThreadId = GetFrameId();
    ++m_pView->QuoteRequests;
    m_global->Services.RequestQuotes(&request, this, true);
}

// ----------------------------------------------------------- the keyboard

BOOL CCardedTeFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_KEYDOWN || m_pView == nullptr || m_global == nullptr)
        return CBaseFrame::PreTranslateMessage(pMsg);
    CCardedTeView& view = *m_pView;
    const CSettings& settings = m_global->Settings;
    const bool repeat = (pMsg->lParam & RepeatBit) != 0;
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    const int key = static_cast<int>(pMsg->wParam);
    // This comes first: a key that HandleKeypadKey takes is not seen by the Return and window
    // switch tests below.
    if (settings.NumPadQty && settings.QuickOeQty && m_global->HandleKeypadKey(pMsg, &view.m_QtyEdit))
        return TRUE;
    // A held key repeats WM_KEYDOWN, so repeats are left out; otherwise one long press could send
    // several trades.
    if (key == VK_RETURN && !repeat) {
        const bool inSymbol = HasFocus(view.m_SymbolCombo);
        bool send = false;
        // The keypad's Enter and the main Enter have separate settings. With EnterXmit and
        // EnterXmitSymbol both on, the main Enter sends from the quantity box, while in the symbol
        // box it goes on to the calls below unless IsAltTransmitKey accepts it.
        if ((pMsg->lParam & ExtendedBit) != 0)
            send = settings.TransmitKey && !(settings.TransmitKeySym && inSymbol);
        else
            send = IsAltTransmitKey(pMsg) || (settings.EnterXmit && !(settings.EnterXmitSymbol && inSymbol));
        if (send) {
            view.SendTrade();
            // TRUE ends the message here: it is neither translated to a character nor dispatched
            // to the field.
            return TRUE;
        }
    } else if (ctrl && SwitchWindowByKey(*m_global, this, *pMsg)) {
        return TRUE;
    }
    if (ApplyNumPadQtyKey(*m_global, static_cast<WPARAM>(key), ctrl, ::GetKeyState(VK_SHIFT) < 0, view.m_QtyEdit))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------ saving and closing

void CCardedTeFrame::WriteSettings(bool)
{
    if (m_pView == nullptr)
        return;
    // False writes the window's own section, true the template section, which the view does only
    // for the window "CardedTe-1".
    m_pView->SaveSettings(false);
    m_pView->SaveSettings(true);
}

// Writes the window's own section only and leaves the template section as it stands.
void CCardedTeFrame::WriteClosedSettings()
{
    if (m_pView != nullptr)
        m_pView->SaveSettings(false);
}

void InstallCardedTeWindow()
{
    SetWindowKindClasses(CCardedTeFrame::Kind, RUNTIME_CLASS(CCardedTeFrame), RUNTIME_CLASS(CCardedTeView));
}
