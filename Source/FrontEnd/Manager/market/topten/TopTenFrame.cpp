/*
 * Turns a choice of list type and market into a list code, subscribes that list, and maps the
 * symbols that come back to the view's rows while asking for their quotes. Replies and pushed
 * messages arrive through OnReplyMsg and OnUpdateMsg, which drop named lists that no longer match
 * ListCode and hand quotes and alerts to the view. Symbols holds the current list; AddedSymbols
 * and RemovedSymbols are the input of RequestQuotes and have to be filled before it runs. The view
 * may be gone while the frame still lives, so code that uses View tests it first.
 */
#include "FrontEnd/Manager/market/topten/TopTenFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/topten/TopTenView.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/TopTenMsgs.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

QEL_USE_RESOURCES(TopTen);

namespace {

// The context menu's list commands: type by row, market by column (US,
// BRAZIL, CANADA).
constexpr UINT ListCommands[5][3] = {{32985, 33459, 33966},
                                     {33069, 33462, 33969},
                                     {33049, 33463, 33970},
                                     {33002, 33460, 33967},
                                     {33028, 33461, 33968}};
// The market number for each column of ListCommands, in the same order. Command 33462 stands in
// row 1, column 1, so it selects type 1 and market 1.
constexpr int Markets[3] = {7, 1, 3};

// The symbol is narrowed once, because the lists in the messages hold narrow strings and are
// compared in that form.
bool Contains(const std::vector<CStringA>& list, const CString& symbol)
{
    const CStringA wanted(symbol);
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

} // namespace

namespace topten {

CString TypeText(int type)
{
    static constexpr UINT Texts[] = {6045, 6046, 6047, 6048, 6049};
    return type >= 0 && type < 5 ? LoadResString(Texts[type]) : CString();
}

// Type 3 gives ">PCU" for market 7 and ">PCUBR" for market 1. An unknown type or market, such as
// the -1 of a window without a choice, gives an empty code, for which RequestList sends nothing.
CString ListCode(int type, int market)
{
    static constexpr const wchar_t* Codes[] = {L">ACT", L">NCU", L">NCD", L">PCU", L">PCD"};
    if (type < 0 || type > 4)
        return CString();
    switch (market) {
    case 7: return Codes[type];
    case 1: return CString(Codes[type]) + _T("BR");
    case 3: return CString(Codes[type]) + _T("TE");
    default: return CString();
    }
}

CString ListTitle(int type, int market)
{
    const CString text = TypeText(type);
    // An unknown market has no prefix, so the title is then the bare type text, or empty when the
    // type is out of range too.
    const wchar_t* prefix = market == 7 ? L"(US " : market == 1 ? L"(BRAZIL " : market == 3 ? L"(CANADA " : nullptr;
    if (prefix == nullptr)
        return type >= 0 && type <= 4 ? text : CString();
    return CString(prefix) + text + _T(")");
}

// Reads the market back from the last two characters. This works because the plain codes end in
// CT, CU or CD, so none of them can be taken for a BR or TE list; an empty code falls to the last
// case.
CString ListObject(const CString& code)
{
    const CString tail = code.Right(2);
    if (tail == _T("BR"))
        return _T("-QUOTES.BR-");
    if (tail == _T("TE"))
        return _T("-QUOTES.TO-");
    return _T("-QUOTES-");
}

} // namespace topten

IMPLEMENT_DYNCREATE(CTopTenFrame, CSwListFrame)

BEGIN_MESSAGE_MAP(CTopTenFrame, CSwListFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    // The list choices only: their id span holds the common frame commands
    // "Tabbed Window" and "Link Color..." too.
    ON_COMMAND_EX_RANGE(32985, 32985, &CTopTenFrame::OnListChoice)
    ON_COMMAND_EX_RANGE(33002, 33002, &CTopTenFrame::OnListChoice)
    ON_COMMAND_EX_RANGE(33028, 33028, &CTopTenFrame::OnListChoice)
    ON_COMMAND_EX_RANGE(33049, 33049, &CTopTenFrame::OnListChoice)
    ON_COMMAND_EX_RANGE(33069, 33069, &CTopTenFrame::OnListChoice)
    ON_COMMAND_EX_RANGE(33459, 33463, &CTopTenFrame::OnListChoice)
    ON_COMMAND_EX_RANGE(33966, 33970, &CTopTenFrame::OnListChoice)
END_MESSAGE_MAP()

CTopTenFrame::CTopTenFrame() : CSwListFrame(topten::Kind, topten::MenuId, _T("TopTen"))
{
    Symbols.reserve(10);
    RemovedSymbols.reserve(10);
    AddedSymbols.reserve(10);
}

CTopTenFrame::~CTopTenFrame() { TickMask = 0; }

BOOL CTopTenFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    ReadListPlace(cs, FirstOfKind);
    return CBaseFrame::PreCreateWindow(cs);
}

int CTopTenFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A result of -1 from WM_CREATE makes Windows destroy the window, so nothing more is built
    // after the base has failed.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    return CreatePlacedListFrame(lpCreateStruct);
}

// ------------------------------------------------------------- the hooks

void CTopTenFrame::SetWindowTitle(const CString& title) { SetTitleAfterPid(title); }

void CTopTenFrame::RegisterForUpdates() { SubscribeFirstTime(); }

void CTopTenFrame::RefreshData()
{
    // Forced, because the code has normally not changed here and SelectList would otherwise return
    // without asking for the list again.
    if (View != nullptr)
        View->SelectList(true);
    Subscribe();
}

void CTopTenFrame::Subscribe() { RegisterAlerts(); }

// The code is taken by value on purpose: SelectList and OnClose pass ListCode itself, and emptying
// ListCode below would otherwise wipe the code before the release is sent.
void CTopTenFrame::RequestList(CString code, bool subscribe)
{
    if (subscribe) {
        ListCode = code;
    } else {
        ListCode.Empty();
        // RequestQuotes(false) reads RemovedSymbols, so the list is copied there first. Symbols is
        // emptied so that a later release does not send the same symbols again.
        if (!Symbols.empty()) {
            RemovedSymbols = Symbols;
            Symbols.clear();
            RequestQuotes(false);
        }
    }
    // With an empty code no message goes out, as when a new window releases the list it never had,
    // but the rows are still reset below.
    if (!code.IsEmpty())
        if (CGlobal* global = CGlobal::Instance()) {
            CTopTenRqstMsg request;
            request.Object = CStringA(topten::ListObject(code));
            request.Sym = CStringA(code);
            request.Registering = subscribe ? 1 : 0;
            request.SnapQuote = subscribe;
            request.SourceThreadId = GetFrameId();
            global->Services.RegisterTopTen(&request, this);
        }
    // The reset also empties the symbol map, so quotes still on their way for the old list find no
    // row.
    if (View != nullptr)
        View->ResetRows();
}

// The direction picks the vector, which the caller must have filled. The vector is not cleared
// here, so a second call without new contents sends the same symbols again.
void CTopTenFrame::RequestQuotes(bool subscribe)
{
    CGlobal* global = CGlobal::Instance();
    const std::vector<CString>& symbols = subscribe ? AddedSymbols : RemovedSymbols;
    if (global == nullptr || symbols.empty())
        return;
    CQuoteRqstMsg request;
    for (const CString& symbol : symbols)
        request.AddSym(CStringA(symbol), "*");
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.TimeSalesType = 'q';
    request.FundamentalData = 1;
    request.SourceThreadId = GetFrameId();
    global->Services.RequestQuotes(&request, this, true);
}

// Handles the first full list after a subscription, when RequestList has already reset the rows.
// Symbols take the rows in list order; of a reply with 25 symbols, the first 20 are mapped and
// requested and the others ignored.
void CTopTenFrame::OnListReply(const std::vector<CStringA>& symbols)
{
    if (View == nullptr)
        return;
    Symbols.clear();
    AddedSymbols.clear();
    View->ClearSymbolMap();
    for (std::size_t i = 0; i < symbols.size() && i < static_cast<std::size_t>(topten::RowCount); ++i) {
        const CString symbol(symbols[i]);
        View->MapSymbol(symbol, static_cast<int>(i));
        Symbols.push_back(symbol);
        AddedSymbols.push_back(symbol);
    }
    // Sent after the mapping is complete, since OnQuoteReply finds its rows through the map and
    // skips symbols it cannot find there.
    RequestQuotes(true);
}

// Moves rows that stay instead of refilling them, so they keep their quotes, trends and
// subscriptions. With three rows A B C and a new list C A D, B is released, C and A are swapped
// into rows 0 and 1, and row 2 is reset for D, the one symbol requested.
void CTopTenFrame::OnListUpdate(const std::vector<CStringA>& symbols)
{
    if (View == nullptr)
        return;
    AddedSymbols.clear();
    if (!Symbols.empty()) {
        RemovedSymbols.clear();
        // Compares the old list with the new one, so it has to run before Symbols is rebuilt
        // below.
        for (const CString& symbol : Symbols)
            if (!Contains(symbols, symbol))
                RemovedSymbols.push_back(symbol);
        RequestQuotes(false);
    }
    Symbols.clear();
    // Rebuilt from nothing, so that a symbol that left the list no longer leads to a row that now
    // shows another one.
    View->ClearSymbolMap();
    const int rows = View->RowCount();
    for (std::size_t i = 0; i < symbols.size() && static_cast<int>(i) < rows; ++i) {
        const CString symbol(symbols[i]);
        const int position = static_cast<int>(i);
        int found = -1;
        // A row gets its symbol from OnQuoteReply, so a symbol still waiting for its reply is not
        // found here and is requested once more.
        for (int j = 0; j < rows; ++j)
            if (const CSwRow* row = View->RowAt(j); row != nullptr && row->Symbol == symbol) {
                found = j;
                break;
            }
        if (found >= 0) {
            if (found != position)
                View->SwapRows(position, found);
        } else {
            CSwRow* row = View->RowAt(position);
            if (row != nullptr && !row->Symbol.IsEmpty() && Contains(symbols, row->Symbol)) {
                // The row is still needed lower down: the first row whose
                // symbol left the list takes this place.
                int spare = -1;
                // Rows A B C D with a new list X A B C: A is still needed, D is the first row to
                // spare, and swapping them puts D in row 0 to be reset for X. The later passes
                // then find A, B and C and move each into place. A row with no symbol also counts
                // as spare.
                for (int k = position + 1; k < rows; ++k)
                    if (const CSwRow* other = View->RowAt(k); other != nullptr && !Contains(symbols, other->Symbol)) {
                        spare = k;
                        break;
                    }
                // Without a spare row the needed one is reset below; its symbol is then not found
                // on its own turn and is requested anew.
                if (spare >= 0)
                    View->SwapRows(position, spare);
            }
            View->ResetRow(position);
            AddedSymbols.push_back(symbol);
        }
        View->MapSymbol(symbol, position);
        Symbols.push_back(symbol);
    }
    RequestQuotes(true);
}

void CTopTenFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr || View == nullptr)
        return;
    // MsgType decides the class each message is cast to, without a further check of the real type.
    switch (msg->MsgType) {
    case static_cast<int>(MsgTypes::QuoteMsg): View->OnQuoteUpdate(*static_cast<CQuoteMsg*>(msg)); break;
    case static_cast<int>(MsgTypes::StationConfigMsg):
        View->Invalidate(FALSE);
        View->UpdateWindow();
        break;
    case static_cast<int>(MsgTypes::Alert2Msg): View->OnAlert(msg); break;
    case static_cast<int>(MsgTypes::TopTenMsg): {
        // A list without a symbol is taken as meant for the current one.
        const auto* update = static_cast<CTopTenMsg*>(msg);
        // A late update of a list this window left.
        if (!update->Sym.IsEmpty() && CString(update->Sym) != ListCode)
            break;
        OnListUpdate(update->SymList);
        break;
    }
    default: break;
    }
}

void CTopTenFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || View == nullptr)
        return;
    if (reply->MsgType == static_cast<int>(MsgTypes::QuoteRplyMsg)) {
        View->OnQuoteReply(static_cast<CQuoteRplyMsg*>(reply));
        // Whether commands are enabled depends on the selected row having a quote, which the reply
        // may just have supplied. The message makes the child windows update their command state
        // now instead of at the next idle time.
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    } else if (reply->MsgType == static_cast<int>(MsgTypes::TopTenRplyMsg)) {
        const auto* list = static_cast<CTopTenRplyMsg*>(reply);
        // The late reply of a list this window left.
        if (!list->Sym.IsEmpty() && CString(list->Sym) != ListCode)
            return;
        OnListReply(list->SymList);
    }
}


void CTopTenFrame::CloseFrame()
{
    // Cleared before OnClose, because SaveClosedWindow runs inside it.
    SaveOnClose = false;
    OnClose();
}

void CTopTenFrame::WriteSettings(bool closing)
{
    if (View == nullptr)
        return;
    View->SaveViewSettings(closing, false);
    // The second call writes the template and returns at once unless this window's section is
    // "TopTen-1".
    View->SaveViewSettings(closing, true);
}

void CTopTenFrame::WriteClosedSettings()
{
    if (View != nullptr)
        View->SaveViewSettings(true, false);
}

void CTopTenFrame::OnClose()
{
    // The base handler is not called, so the window stays open with its subscriptions unchanged.
    if (CloseBlocked)
        return;
    if (!Symbols.empty()) {
        RemovedSymbols = Symbols;
        RequestQuotes(false);
    }
    // Saved before the base close, because the view's OnDestroy sets View to null and the settings
    // writers then do nothing. The column order and widths also come from the live list control.
    SaveClosedWindow();
    // The list goes too: upstream only when no other window keeps it.
    if (!ListCode.IsEmpty()) {
        // The quotes were released above; emptying Symbols keeps RequestList from releasing them a
        // second time.
        Symbols.clear();
        RequestList(ListCode, false);
    }
    CBaseFrame::OnClose();
}

void CTopTenFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View == nullptr)
        return;
    // With false the ini is not read again; just the decimals are worked out anew from the
    // program's precision, and the row texts are then formatted with them.
    View->LoadViewSettings(false);
    View->RefillRows();
    View->Invalidate(FALSE);
    View->UpdateWindow();
}

void CTopTenFrame::OnBlinkTimer()
{
    // Updates only mark rows dirty, so several quotes for one row between two timer calls cost a
    // single repaint.
    if (View != nullptr)
        View->RepaintDirtyRows();
}

void CTopTenFrame::OnTick1s()
{
    if (View != nullptr)
        View->TickHighlights();
}

void CTopTenFrame::OnGeneralText41(const CString& text)
{
    if (View != nullptr)
        View->OnCustomAlert(text);
}

void CTopTenFrame::OnAccountReply()
{
    if (View == nullptr)
        return;
    for (int i = 0; i < View->RowCount(); ++i)
        if (CSwRow* row = View->RowAt(i)) {
            // Dropped so that no row keeps a pointer from before the reply. DoubleClickSide reads
            // a null Position as a quantity of 0.
            row->Position = nullptr;
            row->AcctPosition = nullptr;
        }
}

CString CTopTenFrame::GetSymbol() const
{
    if (View == nullptr || View->GetSafeHwnd() == nullptr)
        return CString();
    // With several rows selected the first one counts. With none, GetNextItem gives -1, and RowAt
    // is relied on to return null for it.
    const CSwRow* row = View->RowAt(View->GetListCtrl().GetNextItem(-1, LVNI_SELECTED));
    return row != nullptr ? row->Symbol : CString();
}

CWnd* CTopTenFrame::ListView() const { return View; }

// ------------------------------------------------------- keys and commands

BOOL CTopTenFrame::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateListKeys(pMsg, topten::SelectListCommand))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

BOOL CTopTenFrame::OnListChoice(UINT id)
{
    // Command 33970 is found in row 2, column 2, which gives type 2 and market 3. TRUE ends the
    // routing even when there is no view; FALSE lets other handlers have the command.
    for (int type = 0; type < 5; ++type)
        for (int market = 0; market < 3; ++market)
            if (ListCommands[type][market] == id) {
                if (View != nullptr) {
                    View->SearchType = type;
                    View->MarketSearch = Markets[market];
                    View->SelectList(false);
                }
                return TRUE;
            }
    return FALSE;
}




void InstallTopTenWindow()
{
    // Ties the window kind to its frame and view classes, so this has to run before a window of
    // that kind is opened.
    SetWindowKindClasses(topten::Kind, RUNTIME_CLASS(CTopTenFrame), RUNTIME_CLASS(CTopTenView));
}
