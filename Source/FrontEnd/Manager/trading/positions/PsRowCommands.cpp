// The row commands the two position windows share: the selection, Add/
// Replace Filter on a right-clicked cell, Details of the selected position,
// the link symbol and the cancels of the visible orders of the selected
// row's account or BO group.
#include "FrontEnd/Manager/trading/positions/PsRowCommands.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/RowFilter.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"

#include <memory>

namespace {

// Tested against StationCfg.Features; without this bit the BO group cancel stays disabled, even
// for a row that has a group.
constexpr unsigned BoGroupRight = 1u << 24; // the rights word

// Falls back to the English text when the string resource loads empty, so the Format calls below
// still get a pattern with its %s.
CString Loaded(UINT id, LPCTSTR english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

} // namespace

// Only the instrument codes E, F, O and X open a details frame. A null row, a row without a
// position, an empty symbol or any other code returns before the global is changed.
void OpenPositionDetails(const CPosRow* row)
{
    CGlobal* global = CGlobal::Instance();
    if (row == nullptr || row->Item == nullptr || row->Item->Sym.IsEmpty() || global == nullptr)
        return;
    const char instrument = row->Item->Instrument;
    if (instrument != 'E' && instrument != 'F' && instrument != 'O' && instrument != 'X')
        return;
    // Stored ahead of the open call, so the section name is already in place while the frame is
    // being opened.
    global->PendingMonitorSection = _T("SingleMonitor-0");
    global->OpenFrameOfKind(CString(row->Item->Acct), CString(row->Item->Sym), instrument);
}

// ---------------------------------------------------------------- selection
CPosRow* CPsRowCommands::GetSingleSelectedRow() const
{
    CListCtrl& list = CommandList();
    if (list.GetSafeHwnd() == nullptr || list.GetSelectedCount() != 1)
        return nullptr;
    // The mark is where the last click landed and need not be selected. With items 2 and 5
    // selected, a Ctrl+click on 5 leaves the mark on 5 but only 2 selected; the state test then
    // fails and the search from -1 finds 2.
    const int mark = list.GetSelectionMark();
    return RowAt(mark >= 0 && list.GetItemState(mark, LVIS_SELECTED) != 0 ? mark : list.GetNextItem(-1, LVNI_SELECTED));
}

// Stricter than GetSingleSelectedRow: it also wants a selection mark, so one selected row without
// a mark gives an empty key.
CString CPsRowCommands::GetSelectedSymbolKey() const
{
    CListCtrl& list = CommandList();
    if (list.GetSafeHwnd() == nullptr || list.GetSelectionMark() < 0 || list.GetSelectedCount() != 1)
        return CString();
    const CPosRow* row = RowAt(list.GetNextItem(-1, LVNI_SELECTED));
    return row != nullptr ? row->SymbolKey : CString();
}

bool CPsRowCommands::HasSelectedSymbolKey() const { return !GetSelectedSymbolKey().IsEmpty(); }

bool CPsRowCommands::IsFlaggedPosition(const CPosRow* row) const
{
    // The mark can be -1 or sit on an unselected row, so a caller that means the selected row has
    // to pass it.
    if (row == nullptr && CommandList().GetSafeHwnd() != nullptr)
        row = RowAt(CommandList().GetSelectionMark());
    return row != nullptr && row->Item != nullptr && (row->Item->Flags & 1) != 0;
}

void CPsRowCommands::SendViewCommand(UINT id)
{
    // Sent and not posted, so the view's handler has finished when this returns.
    CListCtrl& list = CommandList();
    if (list.GetSafeHwnd() != nullptr)
        list.SendMessage(WM_COMMAND, id);
}

// ---------------------------------------------------------------- link
bool CPsRowCommands::IsLinkEnabled() const
{
    const CBaseFrame* frame = CommandFrame();
    // A link group of 0 or less means the frame is not linked, and there is nobody to send the
    // symbol to.
    if (frame == nullptr || frame->LinkGroup <= 0)
        return false;
    const CPosRow* row = GetSingleSelectedRow();
    return row != nullptr && !row->SymbolKey.IsEmpty();
}

void CPsRowCommands::LinkSelectedSymbol()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !IsLinkEnabled())
        return;
    // IsLinkEnabled has just established one selected row and a frame, which is why neither is
    // tested for null again here.
    const CPosRow* row = GetSingleSelectedRow();
    if (row->QuoteRecord == nullptr)
        return;
    // An option's underlying is taken from its parsed contract; for the other instruments, and for
    // a row without a position, the quote record supplies it.
    const CString underlying(row->Item != nullptr && row->Item->Instrument == 'O'
                                 ? CPositionSummaryView::OptionContractOf(*row->QuoteRecord).Underlying
                                 : qel::quote::Underlying(*row->QuoteRecord));
    CBaseFrame* frame = CommandFrame();
    global->Services.BroadcastLinkSymbol(row->SymbolKey, underlying, frame->LinkGroup, nullptr, frame);
}

// ---------------------------------------------------------------- visible orders
bool CPsRowCommands::IsCancelVisibleEnabled(UINT id) const
{
    const CGlobal* global = CGlobal::Instance();
    const CPosRow* single = GetSingleSelectedRow();
    if (global == nullptr || single == nullptr || single->Item == nullptr || IsBarredFromCancel(single))
        return false;
    if (id == IdCancelAccountOrders)
        return true;
    // An empty group would match every row without one.
    return id == IdCancelBoGroupOrders && (global->StationCfg.Features & BoGroupRight) != 0 && !single->BoGroup.IsEmpty();
}

// The text is set even when the command is disabled. With no single selected row the name is
// blank, but the %s is still filled.
void CPsRowCommands::UpdateCancelVisible(CCmdUI* pCmdUI) const
{
    const UINT id = pCmdUI->m_nID;
    const CPosRow* row = GetSingleSelectedRow();
    CString text;
    if (id == IdCancelAccountOrders)
        text.Format(Loaded(3882, _T("Account %s Orders")),
                    row != nullptr && row->Item != nullptr ? CString(row->Item->Acct).GetString() : _T(""));
    else
        text.Format(Loaded(7361, _T("BO Group %s Orders")), row != nullptr ? row->BoGroup.GetString() : _T(""));
    pCmdUI->SetText(text);
    pCmdUI->Enable(IsCancelVisibleEnabled(id));
}

void CPsRowCommands::CancelVisibleOrders(UINT id)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !IsCancelVisibleEnabled(id))
        return;
    // Any id other than the account one means the BO group here, because IsCancelVisibleEnabled
    // has already turned away unknown ids.
    const bool byAccount = id == IdCancelAccountOrders;
    const CPosRow* selected = GetSingleSelectedRow();
    // A copy of the text and not a reference into the row: the question below runs a message loop,
    // during which the row or the selection can change. After it only the key is used.
    const CString key = byAccount ? CString(selected->Item->Acct) : selected->BoGroup;
    if (global->Settings.MultiCxlConfirm) {
        CString question, caption;
        question.Format(Loaded(7362, _T("Are you sure you want to cancel the currently visible open %s orders?")),
                        key.GetString());
        caption.Format(Loaded(3880, _T("Cancel All Open %s Orders Confirmation")), key.GetString());
        // Only the low word of the result holds the button, so higher bits are masked off before
        // the compare. No is the default button, so a stray Enter cancels nothing.
        if ((ShowAppMessageBox(GetDialogOwner(), question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) & 0xFFFF)
            != IDYES)
            return;
    }
    // Rows are matched by text after the answer, not before the question. A row of the same
    // account or group that was listed meanwhile is therefore included, and one that has left the
    // list is not.
    CancelOrdersOfRows(';', [&](int item) {
        const CPosRow* row = RowAt(item);
        return (byAccount ? CString(row->Item->Acct) : row->BoGroup) == key;
    });
}
