// Orders from the position windows' rows: an order window opened for the
// selected position (buy, sell, short, or cover all, half or a quarter of
// it), and the open orders of the selected positions cancelled by side.
#include "FrontEnd/Manager/trading/positions/PsRowCommands.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Opens order windows for selected positions and cancels their open orders. A command id is looked
// up in one of two tables; an order command then opens one ticket, closes a spread, or gathers the
// selected symbols for list order entry. Tickets go through OpenRowTicket, which the double-click
// action also uses. A cancel command may ask first, then copies out the matching positions before
// the first cancel is sent. Texts come from resources, with the English text standing in for an
// empty one.
CString Loaded(UINT id, LPCTSTR english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

// None marks the plain buy, sell and short commands; the other values close all or part of the
// position and take their side from it.
enum class Cover { None, Whole, Half, Quarter };

// For a plain command the loaded text is also the side handed to the ticket, so it is more than a
// label.
struct OrderCommand {
    UINT id;
    UINT textId;
    LPCTSTR english;
    Cover cover;
};
constexpr OrderCommand OrderCommands[] = {
    {CPsRowCommands::IdBuy, 2709, _T("BUY"), Cover::None},
    {CPsRowCommands::IdSell, 2710, _T("SELL"), Cover::None},
    {CPsRowCommands::IdShort, 2711, _T("SSHRT"), Cover::None},
    {CPsRowCommands::IdCoverPosition, 2612, _T("Close"), Cover::Whole},
    {CPsRowCommands::IdCoverHalf, 6347, _T("Half"), Cover::Half},
    {CPsRowCommands::IdCoverQuarter, 7484, _T("Quarter"), Cover::Quarter},
};

// Null means the id is no order command; callers must test for it.
const OrderCommand* FindOrderCommand(UINT id)
{
    for (const OrderCommand& command : OrderCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

// The code goes to the cache unchanged. A textId of 0 means the built-in text is used without a
// resource lookup.
struct CancelCommand {
    UINT id;
    char code;
    UINT textId;
    LPCTSTR english;
};
// The spaces are part of the texts, which are set into "open%sorders": " BUY " gives "open BUY
// orders" and a single space gives "open orders".
constexpr CancelCommand CancelCommands[] = {
    {33196, ';', 0, _T(" ")},
    {33197, '<', 2976, _T(" BUY ")},
    {33198, '=', 2977, _T(" SELL ")},
    {33199, '>', 2978, _T(" SHORT ")},
    {33200, '?', 2979, _T(" SELL and SHORT ")},
};

} // namespace

// ---------------------------------------------------------------- order windows
bool CPsRowCommands::IsOrderCommandEnabled(UINT id) const
{
    const OrderCommand* command = FindOrderCommand(id);
    const CGlobal* global = CGlobal::Instance();
    if (command == nullptr || global == nullptr || CommandList().GetSafeHwnd() == nullptr)
        return false;
    if (command->cover == Cover::None) {
        // List order entry takes several rows, so any selection is enough; rows it can't use are
        // dropped when the list is built.
        if (UsesListOrderEntry() && global->CmdLine.ListOe)
            return CommandList().GetSelectedCount() > 0;
        return HasSelectedSymbolKey() && !BarsTicket(nullptr, false);
    }
    const CPosRow* row = GetSingleSelectedRow();
    // A cover needs something to close. A spread row passes even with a position of 0, since it is
    // closed as a spread.
    return row != nullptr && row->Item != nullptr && !row->Item->Sym.IsEmpty()
        && (row->Item->Position != 0 || row->IsSpread) && !BarsTicket(row, true);
}

void CPsRowCommands::RunOrderCommand(UINT id)
{
    // Accelerators and hot keys reach here without the menu's test.
    if (IsOrderCommandEnabled(id))
        OpenOrderForRow(id);
}

void CPsRowCommands::OpenOrderForRow(UINT id)
{
    const OrderCommand* command = FindOrderCommand(id);
    CGlobal* global = CGlobal::Instance();
    if (command == nullptr || global == nullptr || CommandList().GetSafeHwnd() == nullptr)
        return;
    const CString text = Loaded(command->textId, command->english);
    const bool cover = command->cover != Cover::None;
    CPosRow* row = GetSingleSelectedRow();
    // A positive OeWnd sends plain commands past the single ticket to list order entry, while
    // covers still use the ticket. A negative value counts as 0.
    if (row != nullptr && (std::max(global->Settings.OeWnd, 0) == 0 || cover)) {
        if (row->IsSpread) {
            // Only the cover commands act on a spread: one closing spread order.
            const int divisor = command->cover == Cover::Half ? 2 : (command->cover == Cover::Quarter ? 4 : 1);
            // A plain command on a spread ends here without opening anything.
            if (cover && row->Item != nullptr)
                CoverSpreadRow(*row, divisor);
            return;
        }
        // The account is tested here as well, although the enabled test doesn't look at it: a row
        // without one opens no ticket.
        if (row->Item == nullptr || row->Item->Sym.IsEmpty() || row->Item->Acct.IsEmpty() || BarsTicket(row, true))
            return;
        const CPositionItemEx& item = *row->Item;
        // Short positions are negative, so the size is made positive before it is halved or
        // quartered.
        const int whole = std::abs(item.Position);
        const bool roundUp = global->Settings.RoundUp;
        // Stays 0 for the plain commands, which carry no quantity from the position.
        int qty = 0;
        switch (command->cover) {
        case Cover::Whole: qty = whole; break;
        case Cover::Half: qty = CalcHalfQty(whole, roundUp); break;
        case Cover::Quarter: qty = CalcQuarterQty(whole, roundUp); break;
        case Cover::None: break;
        }
        // Covering reverses the position: -300 covered whole becomes BUY 300, and +300 becomes
        // SELL 300.
        const CString side = cover ? (item.Position <= 0 ? CString(_T("BUY")) : CString(_T("SELL"))) : text;
        OpenRowTicket(*row, side, qty);
        return;
    }
    // Reached with no single selected row, or with a plain command while OeWnd is positive.
    if (!UsesListOrderEntry() || !global->CmdLine.ListOe)
        return;
    CListCtrl& list = CommandList();
    CStringList symbols;
    int first = -1;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) {
        const CPosRow* selected = RowAt(i);
        // Taken before the row is tested, so the window opens under the first selected row even if
        // that row's symbol is left out.
        if (first < 0)
            first = i;
        // Rows without a symbol, barred rows and futures are skipped; the remaining symbols still
        // go into the list.
        if (selected == nullptr || selected->SymbolKey.IsEmpty() || BarsTicket(selected, true)
            || global->ParseFuturesSymbol(selected->SymbolKey, false))
            continue;
        symbols.AddTail(selected->SymbolKey);
    }
    if (symbols.IsEmpty() || first < 0)
        return;
    CRect rect;
    list.GetItemRect(first, &rect, LVIR_BOUNDS);
    // Uses the list's left edge instead of the row's, which is negative when the list is scrolled
    // sideways.
    rect.left = 0;
    list.ClientToScreen(&rect);
    // Negative screen coordinates are raised to 0, so a list reaching past the left of the primary
    // screen still gives a left of 0.
    const POINT at{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.bottom, 0)};
    global->OpenListOrderEntry(text, &symbols, &at);
}

void CPsRowCommands::OpenRowTicket(const CPosRow& row, const CString& side, int qty)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || row.Item == nullptr)
        return;
    // Without a frame the token is 0, and both place arguments below are then 0.
    const int token = CommandFrame() != nullptr ? CommandFrame()->GetFrameId() : 0;
    // The position summary's tickets open at its order dialog place; the
    // global window's are centred on it.
    const bool atFrame = PlacesTicketsAtFrame();
    // Exactly one argument can carry the token: frame id 7 is passed as 7, 0 when tickets open at
    // the frame's place and as 0, 7 when they are centred.
    OpenPositionTicket(*global, *row.Item, side, qty, row.QuoteRecord, atFrame ? token : 0, atFrame ? 0 : token);
}

// ---------------------------------------------------------------- cancels
bool CPsRowCommands::IsCancelEnabled() const
{
    CListCtrl& list = CommandList();
    if (list.GetSafeHwnd() == nullptr)
        return false;
    // One usable row is enough. Barred rows in a mixed selection don't disable the command; they
    // are left out again when the targets are collected.
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) {
        const CPosRow* row = RowAt(i);
        if (row != nullptr && row->Item != nullptr && !row->Item->Sym.IsEmpty() && !IsBarredFromCancel(row))
            return true;
    }
    return false;
}

void CPsRowCommands::CancelOrdersForRows(UINT id)
{
    CGlobal* global = CGlobal::Instance();
    const auto command = std::find_if(std::begin(CancelCommands), std::end(CancelCommands),
                                      [id](const CancelCommand& c) { return c.id == id; });
    if (global == nullptr || command == std::end(CancelCommands) || !IsCancelEnabled())
        return;
    // The same word goes into both the question and the caption.
    const CString kind = command->textId != 0 ? Loaded(command->textId, command->english) : CString(command->english);
    CString question, caption;
    question.Format(Loaded(6471, _T("Are you sure you want to cancel all of the open%sorders for the selected positions?")),
                    kind.GetString());
    caption.Format(Loaded(2937, _T("Cancel All Open%sOrders Confirmation")), kind.GetString());
    // With the setting off, the cancels go out without a question.
    if (global->Settings.MultiCxlConfirm) {
        const int answer = ShowAppMessageBox(GetDialogOwner(), question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        // The button is read from the low 16 bits of the answer. Anything but Yes, including
        // closing the box, cancels nothing; No is the default button.
        if ((answer & 0xFFFF) != IDYES)
            return;
    }
    // The selection is read after the question is answered, so the rows selected at that moment
    // count.
    CancelOrdersOfRows(command->code, [this](int item) {
        return CommandList().GetItemState(item, LVIS_SELECTED) != 0;
    });
}

// Walks the whole list and lets the callback choose rows, so the same path can serve a choice
// other than the selection. The callback is asked last, for rows that can be cancelled.
void CPsRowCommands::CancelOrdersOfRows(char code, const std::function<bool(int item)>& picks)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || CommandList().GetSafeHwnd() == nullptr)
        return;
    // The positions are named first: a cancel may change the list.
    struct Target {
        CString symbol, account;
        char instrument;
    };
    std::vector<Target> targets;
    CListCtrl& list = CommandList();
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const CPosRow* row = RowAt(i);
        if (row != nullptr && row->Item != nullptr && !row->Item->Sym.IsEmpty() && !IsBarredFromCancel(row)
            && picks(i))
            targets.push_back({CString(row->Item->Sym), CString(row->Item->Acct), row->Item->Instrument});
    }
    for (const Target& target : targets)
        global->Cache.CancelOrdersBySide(target.symbol, code, target.account, target.instrument, nullptr, nullptr,
                                         CString());
}
