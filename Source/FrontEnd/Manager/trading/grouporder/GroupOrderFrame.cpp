/*
 * Turns saved settings and incoming messages into the state of one order form window. Creation
 * runs from PreCreateWindow, which parses the stored keys into size, place and bar flags, to
 * OnCreate, which applies them once the window exists. Messages either raise RefreshPending, which
 * OnBlinkTimer later turns into one RunRefresh, or go straight to View, which is tested for null
 * before it is called. Symbol changes from the field and from the link group meet in
 * OnSymbolChanged, which swaps the quote subscription through RequestSymbolQuote and keeps the
 * subscribed text in CurrentSymbol.
 */
#include "FrontEnd/Manager/trading/grouporder/GroupOrderFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderIds.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderView.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"
#include "Platform/Core/Convert.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(GroupOrder);

CGoWindowKeys ParseGoWindowKeys(const CString& section, const CString& windowPos, const CString& controlBars,
                                bool firstOfKind)
{
    CGoWindowKeys keys;
    if (windowPos.IsEmpty()) {
        keys.HasSize = true;
        keys.Width = grouporder::DefaultWidth;
        keys.Height = grouporder::DefaultHeight;
    } else {
        int l = 0, t = 0, r = 0, b = 0;
        // The key holds edges, not a size: "100 50 735 590" gives a width of 635 and a height of
        // 540 with the corner at 100, 50. If fewer than four numbers parse, HasSize and TakePlace
        // both stay false.
        if (swscanf(windowPos.GetString(), L"%d %d %d %d", &l, &t, &r, &b) == 4) {
            keys.HasSize = true;
            keys.Width = r - l;
            keys.Height = b - t;
            keys.Left = l;
            keys.Top = t;
            // Windows opened from the template would otherwise all land on one spot, so only the
            // first of the kind takes the template's place; the size is taken either way.
            keys.TakePlace = section.Find(_T("-0")) < 0 || firstOfKind;
        }
    }
    // The count of parsed numbers is not checked, so what the text leaves out stays 0 and means
    // hidden: "1,1" shows the caption and the menu but not the third bar. The third number is read
    // only to reach the fourth.
    int bars[4] = {0, 0, 0, 0};
    swscanf(controlBars.GetString(), L"%d,%d,%d,%d", &bars[0], &bars[1], &bars[2], &bars[3]);
    keys.ShowCaption = bars[0] != 0;
    keys.ShowMenu = bars[1] != 0;
    keys.ThirdBar = bars[3] != 0;
    return keys;
}

IMPLEMENT_DYNCREATE(CVopGroupOrderFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CVopGroupOrderFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_KIND_FRAME_MENU_BAR(ID_GO_MENU_BAR, CVopGroupOrderFrame)
    ON_COMMAND_RANGE(SC_SIZE, SC_CLOSE, &CVopGroupOrderFrame::OnSystemCommand)
    ON_UPDATE_COMMAND_UI_RANGE(SC_SIZE, SC_RESTORE, &CVopGroupOrderFrame::OnUpdateSystemCommand)
END_MESSAGE_MAP()

CVopGroupOrderFrame::CVopGroupOrderFrame() : CKindFrame(grouporder::Kind, _T("VopGroupOrder"))
{
    TickMask = 5;
    MenuBarId = grouporder::MenuId;
    m_global = CGlobal::Instance();
}

CVopGroupOrderFrame::~CVopGroupOrderFrame() { TickMask = 0; }

BOOL CVopGroupOrderFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CString ini = LastStateIni();
    const CString pos = GetPrivateProfileString(SectionName, _T("WindowPos"), _T(""), ini).Left(80);
    const CString bars = GetPrivateProfileString(SectionName, _T("ControlBars"), _T("1,1,0,1"), ini);
    const CGoWindowKeys keys = ParseGoWindowKeys(SectionName, pos, bars, FirstOfKind);
    if (keys.HasSize) {
        cs.cx = keys.Width;
        cs.cy = keys.Height;
        SizeRequested = true;
        RequestedWidth = keys.Width;
        RequestedHeight = keys.Height;
    }
    PlaceTaken = keys.TakePlace;
    // The place goes both into cs and into PlaceAt, so that ApplySavedPlace in OnCreate can still
    // use it after the window has been created.
    if (PlaceTaken) {
        cs.x = keys.Left;
        cs.y = keys.Top;
        PlaceAt = CPoint(keys.Left, keys.Top);
    }
    ShowTitle = keys.ShowCaption;
    ShowMenu = keys.ShowMenu;
    ShowStatus = keys.ThirdBar;
    return CBaseFrame::PreCreateWindow(cs);
}

int CVopGroupOrderFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base must create the window first, since the saved place and the menu test below both
    // need a live handle. Returning -1 makes the creation fail.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplySavedPlace();
    if (!ShowMenu && GetMenu() != nullptr)
        OnMenuBar();
    return 0;
}

BOOL CVopGroupOrderFrame::PreTranslateMessage(MSG* pMsg)
{
    // The view's hot keys come before window cycling, and both come before the base. TRUE means
    // the message was used, so it is neither translated nor dispatched further.
    if (TranslateViewHotKey(View, pMsg))
        return TRUE;
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ----------------------------------------------------------- the protocol

void CVopGroupOrderFrame::SetWindowTitle(const CString& title)
{
    const CString label = m_global != nullptr ? m_global->Settings.TitleLabel : CString();
    // With the label "Desk" and the title "U1" the caption becomes "Desk - U1"; an empty label, or
    // no global object, leaves the title alone.
    CBaseFrame::SetWindowTitle(label.IsEmpty() ? title : label + _T(" - ") + title);
}

void CVopGroupOrderFrame::RegisterForUpdates()
{
    SetWindowTitle(m_global != nullptr ? m_global->LoginId : CString());
}

void CVopGroupOrderFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr)
        return;
    switch (msg->MsgType) {
    case MsgTypes::QuoteMsg:
        // A quote only raises the flag, so a burst of quotes between two ticks costs one refresh
        // rather than one for each quote.
        RefreshPending = true;
        break;
    case MsgTypes::StationConfigMsg:
        if (View != nullptr)
            View->SubscribeLegQuotes();
        break;
    case MsgTypes::VopNewsUpdateMsg:
        // MsgType is what justifies the static_cast: the message is taken for the derived type on
        // the strength of this case label alone.
        if (View != nullptr)
            View->OnNewsletterUpdate(*static_cast<CVopNewsMaintRqstMsg*>(msg));
        break;
    default:
        break;
    }
}

void CVopGroupOrderFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr)
        return;
    if (reply->MsgType == MsgTypes::QuoteRplyMsg) {
        RefreshPending = true;
        if (View != nullptr)
            View->OnQuoteReply(static_cast<CQuoteRplyMsg*>(reply));
    } else if (reply->MsgType == MsgTypes::OrderListRplyMsg) {
        auto* list = static_cast<COrderListRplyMsg*>(reply);
        // Only replies with bit 0 of Flags set go to the form; other order list replies are
        // dropped here.
        if ((list->Flags & 1) != 0 && View != nullptr)
            View->OnGroupOrderReply(list);
    }
}

void CVopGroupOrderFrame::OnBlinkTimer()
{
    if (!RefreshPending)
        return;
    RefreshPending = false;
    RunRefresh();
}

void CVopGroupOrderFrame::RunRefresh()
{
    // Cleared here as well because OnAddEquity calls this directly, and the next tick then has no
    // leftover refresh to repeat. The counter goes up even when there is no view.
    RefreshPending = false;
    ++Refreshes;
    if (View == nullptr)
        return;
    View->RefreshLegQuotes();
    View->UpdateSpreadPrice();
}

void CVopGroupOrderFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void*, WORD)
{
    if (group != LinkGroup || View == nullptr)
        return;
    // In multi-leg mode a linked option symbol, known by its ".O", is replaced by the accompanying
    // text; in single mode the symbol itself is used.
    const CString chosen = View->MultiLeg() && symbol.Find(_T(".O")) >= 0 ? text : symbol;
    View->SetText(IDC_GO_SYMBOL, chosen);
    // Passing false for link keeps a symbol received from the group from being broadcast back to
    // it.
    OnSymbolChanged(false, false);
}

void CVopGroupOrderFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View == nullptr)
        return;
    View->ColorSide();
    View->FillDestList();
    View->FillPriceList();
    View->FillPriceTypeList();
    View->FillTifList();
    View->m_Legs.Invalidate();
    View->m_Accounts.Invalidate();
}

void CVopGroupOrderFrame::WriteSettings(bool)
{
    if (View == nullptr)
        return;
    View->SaveSettings(false);
    View->SaveSettings(true);
}

void CVopGroupOrderFrame::WriteClosedSettings()
{
    if (View != nullptr)
        View->SaveSettings(false);
}

// ------------------------------------------------------------- the symbol

void CVopGroupOrderFrame::OnSymbolChanged(bool link, bool recall)
{
    if (View == nullptr)
        return;
    const CString text = View->Text(IDC_GO_SYMBOL);
    if (text == CurrentSymbol)
        return;
    // The order matters: CurrentSymbol still names the old symbol for the detach and the release,
    // and the subscribing call then overwrites it. Rows drop their pointers to the old record
    // before its subscription is given up.
    View->DetachLegQuotes(CurrentSymbol);
    RequestSymbolQuote(CurrentSymbol, false, false, recall);
    RequestSymbolQuote(text, true, false, recall);
    if (link && LinkGroup > 0 && m_global != nullptr) {
        // The group gets the full text and its first word, so "XYZ 240119C50" is sent along with
        // "XYZ".
        CString first = text;
        if (const int blank = first.Find(_T(' ')); blank >= 0)
            first = first.Left(blank);
        m_global->Services.BroadcastLinkSymbol(text, first, LinkGroup, nullptr, this);
    }
}

void CVopGroupOrderFrame::RequestSymbolQuote(CString symbol, bool subscribe, bool legMarker, bool recallMarker)
{
    symbol.Trim();
    // Stored before the empty test, so clearing the field also clears CurrentSymbol although no
    // request goes out. A leg's underlying must not replace the form's symbol, hence the legMarker
    // test.
    if (subscribe && !legMarker)
        CurrentSymbol = symbol;
    if (symbol.IsEmpty() || m_global == nullptr)
        return;
    CString base, exchange;
    m_global->SplitSymbolExchange(symbol, base, exchange);
    CQuoteRqstMsg request;
    request.AddSym(qel::WideToAnsi(base).GetString(), exchange.IsEmpty() ? "*" : qel::WideToAnsi(exchange).GetString());
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.FundamentalData = 1;
    // The id tells OnQuoteReply how to treat the answer: a leg's underlying joins the existing
    // grid instead of resetting it, and a recall does not rebuild the strategy. The leg marker
    // wins if both are set.
    if (legMarker)
        request.RqstId = grouporder::LegQuoteRqstId;
    else if (recallMarker)
        request.RqstId = grouporder::RecallRqstId;
    request.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&request, this, true);
}

// ------------------------------------------------------------- commands

// Its own section only (the place helper writes a template apart from the
// section it is given).
void CVopGroupOrderFrame::SaveWindowPos() { SaveWindowPlace(*this, SectionName); }

void CVopGroupOrderFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    CKindFrame::OnSysCommand(nID, lParam);
    // Windows uses the low four bits of the command internally, so they are masked off before the
    // comparison. The layout is recalculated after the base has restored the window.
    if ((nID & 0xFFF0) == SC_RESTORE)
        RecalcLayout();
}

// Menu items with ids from SC_SIZE to SC_CLOSE arrive as ordinary commands and are sent on as
// system commands, so they take the same path as the window's own system menu.
void CVopGroupOrderFrame::OnSystemCommand(UINT id) { SendMessage(WM_SYSCOMMAND, id, 0); }

void CVopGroupOrderFrame::ShowWindowMenu(CPoint screen)
{
    // The popup holds only the handles of these submenus, so resource and system have to stay in
    // scope until TrackPopupMenu returns.
    CMenu resource;
    if (!resource.LoadMenu(grouporder::MenuId))
        return;
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(resource.GetSubMenu(0)->GetSafeHmenu()),
                     LoadResString(2613));
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(resource.GetSubMenu(1)->GetSafeHmenu()),
                     LoadResString(2614));
    popup.AppendMenu(MF_SEPARATOR);
    CMenu system;
    system.CreatePopupMenu();
    system.AppendMenu(MF_STRING, SC_RESTORE, LoadResString(2607));
    system.AppendMenu(MF_STRING, SC_MOVE, LoadResString(2608));
    system.AppendMenu(MF_STRING, SC_SIZE, LoadResString(2609));
    system.AppendMenu(MF_STRING, SC_MINIMIZE, LoadResString(2610));
    system.AppendMenu(MF_STRING, SC_MAXIMIZE, LoadResString(2611));
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, SC_CLOSE, LoadResString(2612));
    popup.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(system.GetSafeHmenu()), LoadResString(2615));
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_GO_EXIT, LoadResString(2616));
    popup.AppendMenu(MF_STRING, ID_GO_EXIT_ALL, LoadResString(2617));
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void InstallVopGroupOrderWindow()
{
    SetWindowKindClasses(grouporder::Kind, RUNTIME_CLASS(CVopGroupOrderFrame), RUNTIME_CLASS(CVopGroupOrderView));
}
