/*
 * Runs the staged algo order window: creates its two panes, moves their settings between the state
 * file and their fields, and passes incoming order messages to them. Place, bars and pane heights
 * are read while the window is being created; the rest waits for LoadSettings, which needs both
 * panes. WriteSettings stores whatever the panes hold at that moment, so LoadSettings has to have
 * filled them first. Order updates and order ids go to the lower pane, order replies to the upper
 * one. The pane pointers are null until OnCreateClient sets them, so the message handlers test
 * them before use.
 */
#include "FrontEnd/Manager/algo/staged/AoeFrame.h"

#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(AlgoStaged);

namespace {

CString Ini()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}

CString ReadText(LPCTSTR key, LPCTSTR fallback, const CString& ini, DWORD room = 255)
{
    // The buffer starts zeroed and has one character more than the default room of 255, so the
    // text stays terminated. A room above 256 would overrun it.
    TCHAR buffer[256] = {};
    ReadProfileValue(CAoeFrame::Section, key, fallback, buffer, room, ini);
    return CString(buffer);
}

// Written as it stands: these keys are read back plain.
void WriteText(LPCTSTR key, const CString& value, const CString& ini)
{
    WritePrivateProfileString(CAoeFrame::Section, key, value, ini);
}

// Written through the language's map, for keys read back through it.
void WriteMapped(LPCTSTR key, const CString& value, const CString& ini)
{
    WriteProfileValue(CAoeFrame::Section, key, value, ini);
}

void WriteInt(LPCTSTR key, int value, const CString& ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WriteText(key, text, ini);
}

bool ReadFlag(LPCTSTR key, int fallback, const CString& ini)
{
    return GetPrivateProfileInt(CAoeFrame::Section, key, fallback, ini) != 0;
}

// The height of a "width height" pane size. A value that is not two numbers
// takes the default's height; an empty one gives no height (the pane starts
// closed).
int PaneHeight(LPCTSTR key, LPCTSTR fallback, const CString& ini)
{
    // The width is parsed only to reach the second number: "250 300" gives 300. A lone "250"
    // fails, because swscanf then fills one field, not two.
    const auto height = [](const CString& text, int& value) {
        int width = 0;
        return std::swscanf(text.GetString(), L"%d %d", &width, &value) == 2;
    };
    CString text = ReadText(key, fallback, ini, 80);
    int value = 0;
    if (height(text, value))
        return value;
    if (text.Trim().IsEmpty())
        return 0;
    return height(fallback, value) ? value : 0;
}

std::vector<int> ReadNumbers(LPCTSTR key, int n, const CString& ini)
{
    return qel::profile::ParseList(GetPrivateProfileString(CAoeFrame::Section, key, _T(""), ini), n, nullptr);
}

// Saves ids and widths as two lists matched by position, so a column left out must be left out of
// both. Ids 3, -1, 5 with widths 60, 40, 80 become 3, 5 and 60, 80. The loop stops at the smaller
// of the given column count and the layout's size.
void WriteLayout(LPCTSTR idsKey, LPCTSTR widthsKey, const std::vector<CQelColumn>& layout, int columns, const CString& ini)
{
    std::vector<int> ids, widths;
    for (int i = 0; i < columns && i < static_cast<int>(layout.size()); ++i) {
        if (layout[static_cast<size_t>(i)].Id < 0)
            continue;
        ids.push_back(layout[static_cast<size_t>(i)].Id);
        widths.push_back(layout[static_cast<size_t>(i)].Width);
    }
    qel::profile::WriteList(CAoeFrame::Section, idsKey, ini, ids);
    qel::profile::WriteList(CAoeFrame::Section, widthsKey, ini, widths);
}

} // namespace

IMPLEMENT_DYNCREATE(CAoeFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CAoeFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_KIND_FRAME_SYSTEM_COMMANDS(CAoeFrame)
    ON_COMMAND(aoe::MenuBarCommand, &CAoeFrame::OnMenuBar)
    ON_UPDATE_COMMAND_UI(aoe::MenuBarCommand, &CAoeFrame::OnUpdateMenuBar)
    ON_COMMAND(aoe::FocusWindowCommand, &CAoeFrame::OnFocusWindow)
    ON_COMMAND(aoe::SettingsCommand, &CAoeFrame::OnSettings)
END_MESSAGE_MAP()

CAoeFrame::CAoeFrame() : CKindFrame(Kind, Section, true)
{
    MenuBarId = aoe::MenuId;
    ShowStatus = false;
}

// The base frame's destructor drops the frame from the program's lists.
CAoeFrame::~CAoeFrame() = default;

// ----------------------------------------------------------- the window

BOOL CAoeFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CString ini = Ini();
    CRect rect(50, 50, 670, 630);
    // When ReadWindowPosNumbers returns -1, the second call is skipped and the rectangle above
    // stands: 620 wide and 580 high at 50, 50. Otherwise a place is taken only if ReadWindowPlace
    // succeeds; if not, cs is left as it came.
    if (int pos[4] = {}; ReadWindowPosNumbers(Section, ini, pos) == -1 || ReadWindowPlace(Section, ini, rect))
        TakePlace(cs, rect);
    int bars[4] = {1, 1, 0, 0};
    // A bar whose number could not be read counts as shown: with one number read, the title
    // follows it and the menu stays on.
    const int read = ReadControlBarNumbers(Section, ini, bars, _T("1,1,0,1"));
    ShowTitle = read < 1 || bars[0] != 0;
    ShowMenu = read < 2 || bars[1] != 0;
    return CBaseFrame::PreCreateWindow(cs);
}

// Runs inside the base frame's creation, so the panes exist when OnCreate goes on after its base
// call. The heights must be read before CreateView, which takes them as the rows' starting sizes.
BOOL CAoeFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    const CString ini = Ini();
    // "SliceSize" belongs to the stage in the upper row and "StageSize" to the sent orders below.
    // The column keys "SliceCols" and "StageCols" are split the same way, so exchanging the keys
    // would exchange the panes' saved sizes and layouts.
    StagedHeight = PaneHeight(_T("SliceSize"), _T("250 300"), ini);
    OrdersHeight = PaneHeight(_T("StageSize"), _T("250 200"), ini);
    if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(CAoeStagedView), CSize(0, StagedHeight), pContext))
        return FALSE;
    if (!m_splitter.CreateView(1, 0, RUNTIME_CLASS(CAoeOrderView), CSize(0, OrdersHeight), pContext))
        return FALSE;
    m_pStaged = dynamic_cast<CAoeStagedView*>(m_splitter.GetPane(0, 0));
    m_pOrders = dynamic_cast<CAoeOrderView*>(m_splitter.GetPane(1, 0));
    if (m_pStaged == nullptr || m_pOrders == nullptr)
        return FALSE;
    SetActiveView(m_pStaged, FALSE);
    RecalcLayout();
    return TRUE;
}

int CAoeFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplySavedPlace();
    // A menu bar saved as hidden goes through the same handler as the menu bar command; the
    // GetMenu test skips this when the window has no menu.
    if (!ShowMenu && GetMenu() != nullptr)
        OnMenuBar();
    ReplaceIcons(aoe::IconId);
    return 0;
}

// Keys are offered in a fixed order: the focused control's own keys, then the view hot keys, then
// the cycling through windows, then the base frame. A step that takes the key ends the chain, so
// an earlier step wins over a later one.
BOOL CAoeFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        switch (pMsg->wParam) {
        case VK_TAB:
            if (ctrl)
                break;
            [[fallthrough]];
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_SPACE:
        case VK_F2: return FALSE; // the focused control's
        default: break;
        }
    }
    if (TranslateViewHotKey(this, pMsg))
        return TRUE;
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CAoeFrame::UpdateTitle()
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // The base frame puts the demo and delayed-data prefixes in front.
    const CString id = global->CmdLine.m_strPid;
    const CString label = global->Settings.TitleLabel;
    SetWindowTitle(label.IsEmpty() ? id : label + _T(" - ") + id);
}

void CAoeFrame::RegisterForUpdates()
{
    UpdateTitle();
    if (m_pStaged != nullptr)
        SetActiveView(m_pStaged, FALSE);
    // The sent orders register for their updates each time they reload.
}

void CAoeFrame::RegisterOrderUpdates()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CRegisterMsg msg;
    msg.Registering = true;
    msg.AddMsgType(MsgTypes::OrderUpdateMsg);
    msg.AddMsgType(MsgTypes::OrderIdMsg);
    AddAccountObjects(msg, *global);
    global->Services.SendRegistration(&msg, this, false);
}

// Blank keys are skipped and the map's values are not used. Each symbol is converted from wide to
// ANSI text for the message, and if none is left, as with an empty map, no request goes out.
void CAoeFrame::RequestSymbolQuotes(const CMapStringToString& symbols)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CQuoteRqstMsg request;
    POSITION pos = symbols.GetStartPosition();
    while (pos != nullptr) {
        CString key, value;
        symbols.GetNextAssoc(pos, key, value);
        if (!key.IsEmpty())
            request.AddSym(qel::WideToAnsi(key).GetString(), "*");
    }
    if (request.GetSymCount() == 0)
        return;
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    request.FundamentalData = 1;
    request.SourceThreadId = GetFrameId();
    global->Services.RequestQuotes(&request, this, true);
}

// ----------------------------------------------------------- messages

void CAoeFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    if (msg == nullptr || m_pOrders == nullptr)
        return;
    switch (msg->MsgType) {
    // For this type alone, record carries the address of a COrderUpdateItem in integer form. The
    // message type and the dynamic_cast have to agree before anything reaches the pane.
    case MsgTypes::OrderUpdateMsg:
        if (const auto* update = dynamic_cast<const COrderUpdateMsg*>(msg))
            m_pOrders->OnOrderUpdateMsg(*update, reinterpret_cast<const COrderUpdateItem*>(record));
        break;
    case MsgTypes::OrderIdMsg:
        if (const auto* id = dynamic_cast<const COrderIdMsg*>(msg))
            m_pOrders->OnOrderIdMsg(*id);
        break;
    default: break;
    }
}

void CAoeFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || m_pStaged == nullptr || reply->MsgType != MsgTypes::OrderMsg)
        return;
    if (const auto* order = dynamic_cast<const COrderMsg*>(reply))
        m_pStaged->OnOrderReply(*order);
}

void CAoeFrame::OnOrderListReply(CBaseMsg* reply)
{
    const CGlobal* global = CGlobal::Instance();
    const auto* list = dynamic_cast<const COrderListRplyMsg*>(reply);
    // The rows are reset only when the reply is for instrument 'E' and the cache reports that list
    // as done; an earlier reply leaves them as they are. A null or different message fails the
    // cast and is ignored.
    if (m_pOrders != nullptr && list != nullptr && list->Instrument == 'E' && global != nullptr &&
        global->Cache.IsOrderListDone('E'))
        m_pOrders->ResetRows();
}

void CAoeFrame::OnAccountsUpdated()
{
    // No row keeps a record of the replaced accounts' orders.
    if (m_pOrders != nullptr)
        m_pOrders->ForgetOrders();
    if (m_pStaged != nullptr)
        m_pStaged->ForgetOrders();
}

void CAoeFrame::OnLoggedIn()
{
    if (m_pOrders != nullptr)
        m_pOrders->ResetRows();
}

void CAoeFrame::OnSettingsChanged(void*, LPARAM)
{
    if (m_pStaged != nullptr)
        m_pStaged->RefreshDestinationLists();
    if (m_pOrders != nullptr) {
        m_pOrders->RefreshChoiceLists();
        m_pOrders->ResetRows();
    }
}

BOOL CAoeFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Hot keys of the special kind run their frame command here; order hot
    // keys do nothing in this window.
    const int id = static_cast<int>(LOWORD(wParam));
    CHotKeyTable* table = CHotKeyTable::Instance();
    CGlobal* global = CGlobal::Instance();
    // lParam is 0 for a menu or accelerator command and holds the control's window for a control's
    // notification, so a control whose id happens to lie in a hot key range runs nothing here.
    if (lParam == 0 && table != nullptr && global != nullptr && (table->InPrimaryRange(id) || table->InSecondaryRange(id))) {
        // Rows are looked up by their primary id, so a secondary id is first brought back by the
        // offset: for a row of id n, SecondaryOffset + n finds the same row.
        const int rowId = table->InPrimaryRange(id) ? id : id - CHotKeyTable::SecondaryOffset;
        if (const CHotKeyRow* row = table->GetRowById(rowId); row != nullptr && row->Kind == CHotKeyRow::SpecialKind)
            global->ExecuteFrameCommand(row->Action, this);
    }
    return CBaseFrame::OnCommand(wParam, lParam);
}

void CAoeFrame::CloseFrame()
{
    SaveOnClose = false;
    OnClose();
}


void CAoeFrame::OnFocusWindow()
{
    if (CGlobal* global = CGlobal::Instance())
        global->Services.SendSymbolToFocusWindows(nullptr, this, CString());
}

// "Settin&gs..." waits for its pages.

// ----------------------------------------------------------- settings

void CAoeFrame::LoadSettings()
{
    // Each key read below has its counterpart in WriteSettings. A new setting must be added in
    // both, under the same key and in the same way, plain or mapped, or it will not survive a
    // restart.
    if (m_pStaged == nullptr || m_pOrders == nullptr)
        return;
    const CString ini = Ini();
    if (OpenedFromLayout) {
        TabStop = ReadFlag(_T("Tabstop"), 0, ini);
        Topmost = ReadFlag(_T("Topmost"), 0, ini);
        if (GetSafeHwnd() != nullptr)
            ApplyTopmost();
    }
    CAoeStagedView& staged = *m_pStaged;
    staged.Slices = ReadFlag(_T("Slices"), 0, ini);
    staged.VerifyQty = ReadFlag(_T("VerifyQty"), 1, ini);
    staged.SaveStage = ReadFlag(_T("SaveStage"), 0, ini);
    staged.Template = GetPrivateProfileString(Section, _T("Template"), _T(""), ini);
    staged.SplitType = static_cast<int>(GetPrivateProfileInt(Section, _T("SplitType"), 0, ini));
    m_pOrders->ShowOpen = ReadFlag(_T("Open"), 1, ini);
    m_pOrders->ShowClosed = ReadFlag(_T("Closed"), 1, ini);
    m_pOrders->SelectFilterButton();

    const auto plain = [&](LPCTSTR key) { return GetPrivateProfileString(Section, key, _T(""), ini); };
    staged.DefDest = plain(_T("DefDest"));
    staged.DefStrategy = plain(_T("DefStrategy"));
    staged.DefPrice = ReadText(_T("DefPrice"), LoadResString(aoe::IdsMarket), ini);
    staged.DefAcct = plain(_T("DefAcct"));
    staged.DefAgg = ReadText(_T("DefAgg"), LoadResString(aoe::IdsNeutral), ini);
    staged.DefStart = GetPrivateProfileString(Section, _T("DefStart"), _T("000000"), ini);
    staged.DefEnd = GetPrivateProfileString(Section, _T("DefEnd"), _T("000000"), ini);
    staged.DefDisplay = plain(_T("DefDisplay"));
    staged.DefSlices = plain(_T("DefSlices"));
    staged.DefMaxVol = plain(_T("DefMaxVol"));
    staged.DefMinVol = plain(_T("DefMinVol"));
    staged.DefDuration = plain(_T("DefDuration"));
    staged.DefTargetPctVol = plain(_T("DefTargetPctVol"));
    staged.DefMktStruct = plain(_T("DefMktStruct"));
    staged.DefRatio = plain(_T("DefRatio"));
    staged.DefPairID = plain(_T("DefPairID"));
    staged.DefLocateBroker = plain(_T("DefLocateBroker"));
    staged.StrUser = ReadFlag(_T("StrUser"), 0, ini);
    staged.ImpFile = plain(_T("ImpFile"));

    staged.BuildColumns(aoe::ReadLayout(aoe::DefaultStagedLayout(), ReadNumbers(_T("SliceCols"), aoe::StageColumns, ini),
                                        ReadNumbers(_T("SliceWidths"), aoe::StageColumns, ini)));
    m_pOrders->ApplyColumnLayout(aoe::ReadLayout(aoe::DefaultSentLayout(),
                                                 ReadNumbers(_T("StageCols"), aoe::SentColumns, ini),
                                                 ReadNumbers(_T("StageWidths"), aoe::SentColumns, ini)));
    // Loaded after the columns and the defaults are in place, so the rows meet the final column
    // layout.
    staged.LoadStagedOrders(CAoeStagedView::StageFile, nullptr);
    staged.Grid().Invalidate();
    m_pOrders->Grid().Invalidate();
}

void CAoeFrame::WriteSettings(bool)
{
    if (m_pStaged == nullptr || m_pOrders == nullptr)
        return;
    ++m_writes;
    const CString ini = Ini();
    CString bars;
    // A window with a caption but no menu gives "1,0,0,0". PreCreateWindow reads the first number
    // into ShowTitle and the second into ShowMenu, so their order must stay.
    bars.Format(_T("%d,%d,0,0"), GetSafeHwnd() != nullptr && (GetStyle() & WS_CAPTION) != 0 ? 1 : 0,
                GetSafeHwnd() != nullptr && GetMenu() != nullptr ? 1 : 0);
    WriteText(_T("ControlBars"), bars, ini);
    // A minimized or maximized window leaves the saved place and pane sizes alone, since its
    // present ones are not those of its normal state.
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        SaveWindowPlacement();
    const CAoeStagedView& staged = *m_pStaged;
    WriteInt(_T("Tabstop"), TabStop ? 1 : 0, ini);
    WriteInt(_T("Topmost"), Topmost ? 1 : 0, ini);
    WriteInt(_T("Slices"), staged.Slices ? 1 : 0, ini);
    WriteInt(_T("VerifyQty"), staged.VerifyQty ? 1 : 0, ini);
    WriteInt(_T("SaveStage"), staged.SaveStage ? 1 : 0, ini);
    WriteInt(_T("Open"), m_pOrders->ShowOpen ? 1 : 0, ini);
    WriteInt(_T("Closed"), m_pOrders->ShowClosed ? 1 : 0, ini);
    WriteInt(_T("SplitType"), staged.SplitType, ini);
    WriteText(_T("Template"), staged.Template, ini);
    // The pointers refer to the staged view's own fields, not to copies. The loop relies on that:
    // it recognizes the two mapped values by their address, so an entry pointing elsewhere would
    // be written plain.
    const std::pair<LPCTSTR, const CString*> defaults[] = {
        {_T("DefDest"), &staged.DefDest},         {_T("DefStrategy"), &staged.DefStrategy},
        {_T("DefPrice"), &staged.DefPrice},       {_T("DefAcct"), &staged.DefAcct},
        {_T("DefAgg"), &staged.DefAgg},           {_T("DefStart"), &staged.DefStart},
        {_T("DefEnd"), &staged.DefEnd},           {_T("DefDisplay"), &staged.DefDisplay},
        {_T("DefSlices"), &staged.DefSlices},     {_T("DefMaxVol"), &staged.DefMaxVol},
        {_T("DefMinVol"), &staged.DefMinVol},     {_T("DefDuration"), &staged.DefDuration},
        {_T("DefTargetPctVol"), &staged.DefTargetPctVol}, {_T("DefMktStruct"), &staged.DefMktStruct},
        {_T("DefRatio"), &staged.DefRatio},       {_T("DefPairID"), &staged.DefPairID},
        {_T("DefLocateBroker"), &staged.DefLocateBroker}};
    for (const auto& [key, value] : defaults) {
        // The price and aggression words are read back through the language's map.
        const bool mapped = value == &staged.DefPrice || value == &staged.DefAgg;
        (mapped ? WriteMapped : WriteText)(key, *value, ini);
    }
    WriteInt(_T("StrUser"), staged.StrUser ? 1 : 0, ini);
    WriteText(_T("ImpFile"), staged.ImpFile, ini);
    WriteLayout(_T("SliceCols"), _T("SliceWidths"), m_pStaged->GetColumnSet(), m_pStaged->Grid().GetColumnCount(), ini);
    WriteLayout(_T("StageCols"), _T("StageWidths"), m_pOrders->GetColumnLayout(), m_pOrders->Grid().GetColumnCount(), ini);
    m_pStaged->SaveStagedOrders(CAoeStagedView::StageFile, 0);
}

void CAoeFrame::SaveWindowPlacement()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CString ini = Ini();
    // Must name the base class: this frame's SaveWindowPos calls SaveWindowPlacement, so an
    // unqualified call would recurse without end.
    CKindFrame::SaveWindowPos();
    CString text;
    for (const auto& [key, view] : {std::pair<LPCTSTR, CWnd*>{_T("SliceSize"), m_pStaged},
                                    std::pair<LPCTSTR, CWnd*>{_T("StageSize"), m_pOrders}}) {
        if (view == nullptr || view->GetSafeHwnd() == nullptr)
            continue;
        CRect pane;
        // The rectangle is in screen coordinates, but only its size is used. A pane of 600 by 280
        // is stored as "600 280", from which PaneHeight later takes 280; the panes are stacked in
        // one column, so no width is needed.
        view->GetWindowRect(&pane);
        text.Format(_T("%d %d"), pane.Width(), pane.Height());
        WriteText(key, text, ini);
    }
}

void InstallAlgoStagedWindow()
{
    // The table gets the stage as the kind's view class. The sent orders' view is not named here,
    // as OnCreateClient creates it in the second row.
    SetWindowKindClasses(CAoeFrame::Kind, RUNTIME_CLASS(CAoeFrame), RUNTIME_CLASS(CAoeStagedView));
}
