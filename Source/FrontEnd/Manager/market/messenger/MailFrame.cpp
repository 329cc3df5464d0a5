/*
 * Runs the messenger window: an inbox above an outbox in a splitter, with a recipient bar on top.
 * RegisterForUpdates starts a load that fetches the mail list page by page, RequestMailList asking
 * and OnReplyMsg adding each page and asking for the next. While Loading is set, OnUpdateMsg parks
 * pushed mail in m_held, and AppendHeld shows it at the end unless a page already brought it.
 * Every way a load can end must therefore clear Loading and call AppendHeld, or that mail stays
 * hidden. The bar, the menu commands and the Enter keys all send through SendMail, and the options
 * and colours live in the window's ini section.
 */
#include "FrontEnd/Manager/market/messenger/MailFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/market/messenger/MailRecipientBar.h"
#include "FrontEnd/Manager/market/messenger/MailSettingsDlg.h"
#include "FrontEnd/Manager/market/messenger/MailViews.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/orders/TradeMaintParts.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(Messenger);

namespace {
constexpr UINT Caption = 255;   // "Messenger"
constexpr UINT Rejected = 6212; // "Mail list request rejected."
constexpr UINT NotSent = 6221;  // "The message was not sent: not logged in to the server."
// The order is fixed: inbox back, inbox text, outbox back, outbox text. Colours, ColourDefaults
// and the settings dialog's array use the same indexes, and ApplyColours relies on them.
constexpr const wchar_t* ColourKeys[4] = {L"SkinInboxBackColor", L"SkinInboxTextColor", L"SkinOutboxBackColor",
                                          L"SkinOutboxTextColor"};
// Red, green and blue as decimal numbers, the form SaveContentKeys writes.
constexpr const wchar_t* ColourDefaults[4] = {L"45 45 45", L"88 184 254", L"24 24 24", L"230 230 230"};

const UtilityShape MessengerShape{.Kind = mailwnd::Kind,
                                   .SectionPrefix = _T("Messenger"),
                                   .MenuId = mailwnd::MenuId,
                                   .MailPane = -1,
                                   .AlwaysPlace = true,
                                   .LinkBox = false};

CString Ini()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}

CString OwnPid()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->CmdLine.m_strPid : CString();
}

// "HH:MM:SS" of a 6-character time or of the last six of a 14-character one.
CString DisplayTime(const CString& time)
{
    const CString six = time.GetLength() == 14 ? time.Right(6) : time.GetLength() == 6 ? time : CString();
    // A time of any other length shows as nothing, and the mail line then has no time before its
    // dash.
    if (six.IsEmpty())
        return six;
    return six.Left(2) + _T(":") + six.Mid(2, 2) + _T(":") + six.Right(2);
}

// Identifies a mail that may come twice, once pushed and once in a list page. The control
// character between the parts keeps sender "AB" with time "C" apart from "A" with "BC". Sender,
// time and text are all that counts; the station is left out.
CString Key(const CMailLineValues& mail) { return mail.Sender + _T("\x1f") + mail.Time + _T("\x1f") + mail.Text; }

// Pushed mail and list items pass through the same conversion, so both give the same key and the
// same displayed line.
template <class Mail> CMailLineValues ValuesOf(const Mail& mail)
{
    CMailLineValues values;
    values.Time = CString(mail.Time);
    values.Sender = CString(mail.OriginPid);
    values.Station = CString(mail.Station);
    values.Text = CString(mail.Text);
    values.StationType = mail.StationType;
    return values;
}
} // namespace

// Builds one inbox entry: time, sender, recipient and text, closed by a blank line. The station
// type picks the recipient's wording; only 0 and 'T' name a single station, and an unknown type
// gets a wording of its own.
CString FormatMailLine(const CMailLineValues& mail, const CString& ownPid, bool newLine)
{
    CString to;
    switch (mail.StationType) {
    case 0:
    case 'T': to = LoadResString(6208) + mail.Station + _T(")"); break;
    case '*': to = LoadResString(6209); break;
    case 'M': to = LoadResString(6210); break;
    case 'S': to = LoadResString(6211); break;
    default: to = LoadResString(6207); break;
    }
    CString header = DisplayTime(mail.Time) + _T(" - ") + mail.Sender + LoadResString(6206) + to + _T(":  ");
    // The mark sets mail from others apart from the station's own, which the list also holds.
    if (mail.Sender != ownPid)
        header = _T(">> ") + header;
    // With the NewLine option the text starts on its own line below the header.
    if (newLine)
        header += _T("\r\n");
    return header + mail.Text + _T("\r\n\r\n");
}

IMPLEMENT_DYNCREATE(CMailMsgFrame, CUtilityFrame)

BEGIN_MESSAGE_MAP(CMailMsgFrame, CUtilityFrame)
    ON_WM_ACTIVATE()
    ON_COMMAND(mailwnd::SendCommand, &CMailMsgFrame::OnSend)
    ON_COMMAND(mailwnd::ClearCommand, &CMailMsgFrame::OnClear)
    ON_COMMAND(CMailRecipientDlgBar::SendId, &CMailMsgFrame::OnSend)
    ON_COMMAND(CMailRecipientDlgBar::ClearId, &CMailMsgFrame::OnClear)
    ON_COMMAND(mailwnd::SettingsCommand, &CMailMsgFrame::OnSettingsCommand)
END_MESSAGE_MAP()

CMailMsgFrame::CMailMsgFrame() : CUtilityFrame(MessengerShape), Bar(std::make_unique<CMailRecipientDlgBar>(*this)) {}

// Defined here, where the recipient bar is a complete type, because destroying the owned bar needs
// its destructor.
CMailMsgFrame::~CMailMsgFrame() = default;

bool CMailMsgFrame::CreateKindBars()
{
    if (!Bar->Create(this, mailwnd::BarTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, mailwnd::BarId,
                     static_cast<int>(CMailRecipientDlgBar::TraderId)))
        return false;
    // The lists can be filled only once the bar's controls exist, so this follows a successful
    // Create.
    Bar->InitRecipients();
    return true;
}

BOOL CMailMsgFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!Splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    const CString ini = Ini();
    TCHAR buffer[80] = {};
    int width = 200, inHeight = 150, outHeight = 150;
    ReadProfileValue(SectionName, _T("InBoxSize"), _T("200 150"), buffer, 80, ini);
    // Both numbers have to parse, otherwise the height falls back to 150. The width is read only
    // to get past it: SaveWindowPos writes "620 180", and just the 180 is used, since a pane in a
    // single column takes the splitter's width.
    if (std::swscanf(buffer, L"%d %d", &width, &inHeight) != 2)
        inHeight = 150;
    ReadProfileValue(SectionName, _T("OutBoxSize"), _T("200 150"), buffer, 80, ini);
    if (std::swscanf(buffer, L"%d %d", &width, &outHeight) != 2)
        outHeight = 150;
    if (!Splitter.CreateView(0, 0, RUNTIME_CLASS(CMailInView), CSize(0, inHeight), pContext)
        || !Splitter.CreateView(1, 0, RUNTIME_CLASS(CMailOutView), CSize(0, outHeight), pContext))
        return FALSE;
    // The panes exist only after CreateView. A pane of another class gives null here, and the
    // creation then fails rather than leave the frame without one of its boxes.
    InBox = dynamic_cast<CMailInView*>(Splitter.GetPane(0, 0));
    OutBox = dynamic_cast<CMailOutView*>(Splitter.GetPane(1, 0));
    RecalcLayout();
    return InBox != nullptr && OutBox != nullptr;
}

// ------------------------------------------------------------- settings

void CMailMsgFrame::LoadSettings()
{
    const CString ini = Ini();
    // Only a window restored with a layout takes these two from the ini file; one opened by hand
    // keeps the values it has.
    if (OpenedFromLayout) {
        TabStop = GetPrivateProfileInt(SectionName, _T("Tabstop"), 0, ini) != 0;
        Topmost = GetPrivateProfileInt(SectionName, _T("Topmost"), 0, ini) != 0;
        ApplyTopmost();
    }
    for (int i = 0; i < 4; ++i)
        Colours[i] = ReadSectionColour(SectionName, ColourKeys[i], ColourDefaults[i], ini);
    EnterSends = GetPrivateProfileInt(SectionName, _T("EnterSends"), 0, ini) != 0;
    // Unlike the other two options this one is on when the key is missing, so the outbox is
    // emptied after a send by default.
    ClearAfterSend = GetPrivateProfileInt(SectionName, _T("ClearMsg"), 1, ini) != 0;
    NewLine = GetPrivateProfileInt(SectionName, _T("NewLine"), 0, ini) != 0;
    CGlobal* global = CGlobal::Instance();
    for (CWnd* view : {static_cast<CWnd*>(InBox), static_cast<CWnd*>(OutBox)})
        if (view != nullptr && global != nullptr && global->Font != nullptr)
            view->SetFont(global->Font);
    ApplyColours();
}

void CMailMsgFrame::ApplyColours()
{
    if (InBox != nullptr)
        InBox->SetColours(Colours[0], Colours[1]);
    if (OutBox != nullptr)
        OutBox->SetColours(Colours[2], Colours[3]);
}

void CMailMsgFrame::SaveWindowPos()
{
    CUtilityFrame::SaveWindowPos();
    const CString ini = Ini();
    for (auto [key, view] : {std::pair{_T("InBoxSize"), static_cast<CWnd*>(InBox)},
                             std::pair{_T("OutBoxSize"), static_cast<CWnd*>(OutBox)}}) {
        // A pane without a window is passed over, which leaves its stored size untouched.
        if (view == nullptr || view->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        view->GetWindowRect(&rect);
        CString size;
        size.Format(_T("%d %d"), rect.Width(), rect.Height());
        WriteProfileValue(SectionName, key, size, ini);
    }
}

void CMailMsgFrame::SaveWindowKeys()
{
    WriteWindowBarKeys();
    // A minimized or maximized frame would store pane sizes that do not fit the normal window, so
    // the last normal ones stay.
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        SaveWindowPos();
}

void CMailMsgFrame::SaveContentKeys()
{
    const CString ini = Ini();
    CString value;
    for (int i = 0; i < 4; ++i) {
        // RGB(88, 184, 254) is written as "88 184 254", the same form as the defaults given to
        // ReadSectionColour.
        value.Format(_T("%d %d %d"), GetRValue(Colours[i]), GetGValue(Colours[i]), GetBValue(Colours[i]));
        WriteProfileValue(SectionName, ColourKeys[i], value, ini);
    }
    for (auto [key, on] : {std::pair{_T("EnterSends"), EnterSends}, std::pair{_T("ClearMsg"), ClearAfterSend},
                           std::pair{_T("NewLine"), NewLine}}) {
        // Written as 1 or 0 because LoadSettings reads them back with GetPrivateProfileInt.
        value.Format(_T("%d"), on ? 1 : 0);
        WriteProfileValue(SectionName, key, value, ini);
    }
    DeleteObsoleteBarKeys();
}

// ------------------------------------------------------------- mail flow

void CMailMsgFrame::RegisterForUpdates()
{
    if (OutBox != nullptr)
        SetActiveView(OutBox);
    SetWindowTitle(OwnPid());
    // Comes after SetActiveView, so that the focus ends in the recipient bar and not in the
    // outbox.
    if (Bar->GetSafeHwnd() != nullptr)
        Bar->SetFocus();
    if (CGlobal* global = CGlobal::Instance())
        global->Services.StopMailBlink();
    RequestMailList(0);
}

void CMailMsgFrame::RequestMailList(int recordId)
{
    CGlobal* global = CGlobal::Instance();
    // Record id 0 starts a new load: the inbox and the keys of loaded mail are cleared. Any other
    // id continues the running load after that record, and the keys must stay, since held mail is
    // compared with all the pages. Mail already held is kept in both cases.
    if (recordId == 0) {
        Loading = true;
        m_loaded.clear();
        if (InBox != nullptr)
            InBox->GetEditCtrl().SetWindowText(_T(""));
    }
    CMailListRqstMsg request;
    request.Station = CStringA(OwnPid());
    request.RqstType = '>';
    request.RecordCnt = mailwnd::PageSize;
    request.RecordId = recordId;
    ++ListRequests;
    // A request that does not go out ends the load, so that pushed mail is
    // not hidden until the window is opened again.
    if (global == nullptr || global->ServerSocket == nullptr || !StampServerRequest(*global, request, this)
        || !global->SendToServer(&request)) {
        Loading = false;
        AppendHeld();
    }
}

void CMailMsgFrame::AppendHeld()
{
    // Mail pushed during the load, unless a page held it.
    std::vector<CMailLineValues> held;
    // Taking the list out first leaves m_held empty for new mail and keeps the loop off a vector
    // that could change.
    held.swap(m_held);
    // The keys of held mail are not added to m_loaded, so two equal pushed mails both appear; only
    // those that a page brought are dropped.
    for (const CMailLineValues& mail : held)
        if (m_loaded.count(Key(mail)) == 0 && InBox != nullptr)
            InBox->AppendLine(FormatMailLine(mail, OwnPid(), NewLine));
    m_loaded.clear();
}

void CMailMsgFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr || msg->MsgType != static_cast<int>(MsgTypes::MailMsg))
        return;
    const auto& mail = *static_cast<CMailMsg*>(msg);
    // Mail with bit 1 set is not for this window; the notification log makes a row of it instead.
    if (!mail.Text.IsEmpty() && (mail.Flags & 1) == 0) {
        // Shown at once, a mail pushed during the load would stand above older mail of later pages
        // and could appear a second time with its page.
        if (Loading)
            m_held.push_back(ValuesOf(mail));
        else if (InBox != nullptr)
            InBox->AppendLine(FormatMailLine(ValuesOf(mail), OwnPid(), NewLine));
    }
    // Mail that arrives while the user has this window active needs no blinking.
    if (GetSafeHwnd() != nullptr && ::GetActiveWindow() == GetSafeHwnd())
        if (CGlobal* global = CGlobal::Instance())
            global->Services.StopMailBlink();
}

void CMailMsgFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr)
        return;
    // The server refuses a list by sending the request's own type back.
    if (reply->MsgType == static_cast<int>(MsgTypes::MailListRqstMsg)) {
        // Rejected: the load ends, and pushed mail shows again.
        Loading = false;
        AppendHeld();
        ShowAppMessageBox(this, LoadResString(Rejected), LoadResString(Caption), MB_OK | MB_ICONWARNING);
        return;
    }
    if (reply->MsgType != static_cast<int>(MsgTypes::MailListRplyMsg))
        return;
    const auto& list = *static_cast<CMailListRplyMsg*>(reply);
    int last = 0, count = 0;
    CWaitCursor wait;
    for (CMailItem* item = list.GetFirstMailItem(); item != nullptr; item = list.GetNextMailItem()) {
        ++count;
        // Taken before the test for an empty text, so that the next page starts after the true
        // last item. Such items count for the page size too.
        last = item->RecordId;
        if (item->Text.IsEmpty())
            continue;
        const CMailLineValues values = ValuesOf(*item);
        m_loaded.insert(Key(values));
        if (InBox != nullptr)
            InBox->AppendLine(FormatMailLine(values, OwnPid(), NewLine));
    }
    // A full page may have more behind it. With 50 asked for, 50 items lead to another request and
    // 20 end the load; if the list ends exactly at a full page, the next reply is empty and ends
    // it. The test for count > 0 matters when the reply's RqstRecordCnt is 0: without it an empty
    // reply would call RequestMailList(0) and start the load again without end.
    if (count >= list.RqstRecordCnt && count > 0) {
        RequestMailList(last);
        return;
    }
    Loading = false;
    AppendHeld();
}

void CMailMsgFrame::RefreshStatusBar()
{
    const CGlobal* global = CGlobal::Instance();
    // FlashWindow(TRUE) switches the caption between its two states, so the window blinks at the
    // pace at which this is called.
    if (global != nullptr && global->MailBlink && GetSafeHwnd() != nullptr)
        FlashWindow(TRUE);
}

void CMailMsgFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        return;
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // FALSE puts the caption back to its normal state, whichever phase the blinking had reached.
    if (global->NewMailShown)
        FlashWindow(FALSE);
    global->Services.StopMailBlink();
}

// ------------------------------------------------------------- sending

bool CMailMsgFrame::SendMail()
{
    // The checks run in the order kind, trader, text, connection. The first that fails shows a
    // warning, puts the focus where the user has to act and returns false, with the outbox text
    // left as it was.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || OutBox == nullptr)
        return false;
    const CString kind = Bar->KindText(), trader = Bar->TraderText();
    auto refuse = [&](UINT text, CWnd* focus) {
        ShowAppMessageBox(this, LoadResString(text), LoadResString(Caption), MB_OK | MB_ICONWARNING);
        if (focus != nullptr && focus->GetSafeHwnd() != nullptr)
            focus->SetFocus();
        return false;
    };
    if (kind.IsEmpty())
        return refuse(6216, Bar->GetDlgItem(static_cast<int>(CMailRecipientDlgBar::KindId)));
    const char code = CMailRecipientDlgBar::KindCode(kind);
    if (code == 'T' && trader.IsEmpty())
        return refuse(6217, &Bar->Trader);
    CString text = OutBox->Text();
    // "~" ends a field of the protocol.
    text.Replace(_T('~'), _T(' '));
    if (text.IsEmpty())
        return refuse(6218, OutBox);
    CNewMailMsg mail;
    mail.Text = CStringA(text.Left(mailwnd::MaxText));
    mail.StationType = code;
    mail.OriginPid = CStringA(global->EffectiveTraderId());
    // Only kind 'T' names a station; the other kinds say who is meant by StationType alone, and
    // the list stays empty.
    if (code == 'T')
        mail.Stations.push_back(CStringA(trader));
    if (global->ServerSocket == nullptr || !global->SendToServer(&mail))
        // Not sent: the text stays for another try.
        return refuse(NotSent, OutBox);
    // Only a mail that went out reaches the trader history and may empty the outbox.
    Bar->Trader.AddStringToHistory();
    if (ClearAfterSend)
        OutBox->GetEditCtrl().SetWindowText(_T(""));
    return true;
}

void CMailMsgFrame::ClearOutBox()
{
    if (auto* kinds = static_cast<CComboBox*>(Bar->GetDlgItem(static_cast<int>(CMailRecipientDlgBar::KindId)))) {
        const int all = kinds->FindStringExact(-1, LoadResString(3486));
        // If the list lacks this exact text, the current choice stays.
        if (all >= 0)
            kinds->SetCurSel(all);
    }
    if (Bar->Trader.GetSafeHwnd() != nullptr)
        Bar->Trader.SetWindowText(_T(""));
    if (OutBox != nullptr)
        OutBox->GetEditCtrl().SetWindowText(_T(""));
}

void CMailMsgFrame::OnSend() { SendMail(); }

void CMailMsgFrame::OnSettingsCommand() { EditSettings(); }

void CMailMsgFrame::EditSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // The dialog works on copies, so Cancel leaves the options and colours as they were. After OK
    // the colours show at once and everything is saved.
    CMailSettingsDlg dialog(this);
    dialog.EnterSends = EnterSends;
    dialog.ClearAfterSend = ClearAfterSend;
    dialog.NewLine = NewLine;
    for (int i = 0; i < 4; ++i)
        dialog.Colours[static_cast<std::size_t>(i)] = Colours[i];
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;
    EnterSends = dialog.EnterSends;
    ClearAfterSend = dialog.ClearAfterSend;
    NewLine = dialog.NewLine;
    for (int i = 0; i < 4; ++i)
        Colours[i] = dialog.Colours[static_cast<std::size_t>(i)];
    ApplyColours();
    SaveSettings(0);
}

void CMailMsgFrame::OnClear() { ClearOutBox(); }

BOOL CMailMsgFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // lParam is 0 for menu and accelerator commands, while a control's notification carries its
    // window handle. The test keeps a control's id from running as a hot key; either way the
    // command then takes its normal route.
    if (lParam == 0)
        RunHotKeyCommand(LOWORD(wParam));
    return CUtilityFrame::OnCommand(wParam, lParam);
}

BOOL CMailMsgFrame::PreTranslateMessage(MSG* pMsg)
{
    // Space leaves before the hot key, Enter and window-cycling checks, so it reaches the focused
    // control as typed text.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE)
        return FALSE;
    if (TranslateViewHotKey(this, pMsg))
        return TRUE;
    const CGlobal* global = CGlobal::Instance();
    // Bit 30 is set when the key was already down, so holding Enter sends one mail and not a
    // stream of them. Bit 24 marks an extended key, which for Enter means the one on the keypad.
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    const bool keypad = (pMsg->lParam & 0x01000000) != 0;
    // Keypad Enter sends by itself, the main Enter only with Ctrl held. A plain main Enter is not
    // used up here and goes on to the calls below.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && !repeat
        && (keypad || (global != nullptr && global->IsKeyHeld(VK_CONTROL)))) {
        SendMail();
        return TRUE;
    }
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void InstallMessengerWindow()
{
    // Only the outbox view is named, because OnCreateClient makes both panes itself.
    SetWindowKindClasses(mailwnd::Kind, RUNTIME_CLASS(CMailMsgFrame), RUNTIME_CLASS(CMailOutView));
}
