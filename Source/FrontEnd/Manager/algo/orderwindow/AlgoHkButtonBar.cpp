/*
 * Turns the slot list kept in a profile section into owner-drawn child buttons and routes their
 * presses into the view's hot key entries. Loading fills the slots and the row count; rebuilding
 * then makes the windows from them and sets the size the layout code reports, so loading has to
 * come first. A press travels from the command id to the slot, from the slot to its row id, and
 * from there to the view's load or send entry.
 */
#include "FrontEnd/Manager/algo/orderwindow/AlgoHkButtonBar.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>

namespace {

long TokenNumber(const CString& text)
{
    return std::wcstol(text.GetString(), nullptr, 10);
}

} // namespace

AlgoHkSlots ParseAlgoHkButtons(const CString& text)
{
    AlgoHkSlots slots{};
    size_t slot = 0;
    bool armed = false;
    int start = 0;
    while (slot < slots.size() && start < text.GetLength()) {
        int end = text.Find(L',', start);
        // The last token may lack its comma and then runs to the end of the text.
        if (end < 0)
            end = text.GetLength();
        const CString token = text.Mid(start, end - start);
        start = end + 1;
        // "~12,255,0," gives slot 0 row 12, text colour 255 and background 0, then moves on to
        // slot 1. Only a background moves on, so a second "~" token before it overwrites the row
        // of the same slot. An empty token counts as the number 0.
        if (!token.IsEmpty() && token[0] == L'~') {
            slots[slot].RowId = static_cast<short>(TokenNumber(token.Mid(1)));
            armed = true;
        } else if (armed) {
            slots[slot].TextColour = TokenNumber(token);
            armed = false;
        } else {
            slots[slot].BackColour = TokenNumber(token);
            ++slot;
        }
    }
    return slots;
}

CString FormatAlgoHkButtons(const AlgoHkSlots& slots)
{
    CString text;
    // Empty slots are written too, as "~0,0,0,", because the parser finds a slot only by its
    // position.
    for (const AlgoHkSlot& s : slots)
        text.AppendFormat(L"~%hd,%ld,%ld,", s.RowId, s.TextColour, s.BackColour);
    return text;
}

std::vector<CRect> AlgoHotButtonPlaces(int count, int rows, int barWidth, int height)
{
    std::vector<CRect> places;
    if (count <= 0)
        return places;
    rows = std::max(rows, 1);
    // 7 buttons on 3 rows give per 2 and rem 1, so the rows hold 3, 2 and 2.
    const int per = std::max(count / rows, 1);
    const int rem = count % rows;
    // The rows' button counts: the first `rem` rows one more.
    auto perRow = [&](int row) { return rem > 0 && per < count && row < rem ? per + 1 : per; };
    int row = 0, column = 0;
    for (int i = 0; i < count; ++i) {
        const int inRow = perRow(row);
        // A bar 100 wide with 3 buttons in the row gives w 33 and extra 1: the buttons span 0-32,
        // 33-65 and 66-99, the last pixel included. inRow is at least 1, so the division never
        // meets zero.
        const int w = barWidth / inRow, extra = barWidth % inRow;
        CRect place;
        place.left = w * column;
        // With height 20 the first row covers pixels 1 to 22 and the second 23 to 44, which fits
        // the 45 that RebuildButtons computes as BarHeight for two rows.
        place.top = (height + 2) * row + 1;
        place.right = place.left + w - 1 + (column == inRow - 1 ? extra : 0);
        place.bottom = place.top + height + 1;
        places.push_back(place);
        if (++column == inRow) {
            column = 0;
            ++row;
        }
    }
    return places;
}

// Two separate id ranges: slot 9 is 2177, slot 10 is 1878 and slot 23 is 1891.
int AlgoHotButtonCommand(int slot) { return slot < 10 ? 2168 + slot : 1878 + slot - 10; }

CAlgoHkButtonBar::CAlgoHkButtonBar() = default;
CAlgoHkButtonBar::~CAlgoHkButtonBar() = default;

bool CAlgoHkButtonBar::ManagerFlag()
{
    CGlobal* global = CGlobal::Instance();
    // Without a host the settings' default: a manager station.
    return global == nullptr || global->Settings.Host == nullptr || global->Settings.Host->ManagerFlag();
}

BOOL CAlgoHkButtonBar::Create(CAlgoFrame* frame, UINT id)
{
    m_frame = frame;
    return CDialogBar::Create(frame, IDD_ALGO_HOT_BUTTON_BAR, CBRS_TOP | CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC, id);
}

void CAlgoHkButtonBar::LoadButtons(const CString& file, const CString& section)
{
    // A group takes at most 32 characters, so 24 slots need no more than 768.
    TCHAR buffer[4096] = {};
    ReadProfileValue(section, _T("HkButtons"), _T(""), buffer, 4096, file);
    SlotValues = ParseAlgoHkButtons(CString(buffer));
    RowCount = GetPrivateProfileInt(section, _T("NumHkButtonRows"), 1, file);
    // A count the bar cannot lay out (below none, or more rows than
    // buttons it can hold) is the one row of a new window.
    if (RowCount < 0 || RowCount > Slots)
        RowCount = 1;
}

void CAlgoHkButtonBar::SaveButtons(const CString& file, const CString& section) const
{
    WriteProfileValue(section, _T("HkButtons"), FormatAlgoHkButtons(SlotValues), file);
    // No rows is one row.
    WriteProfileInt(section, _T("NumHkButtonRows"), std::max(RowCount, 1), file);
}

void CAlgoHkButtonBar::RebuildButtons()
{
    if (ManagerFlag() || m_frame == nullptr || GetSafeHwnd() == nullptr)
        return;
    // The old buttons go first, since the new ones take the same command ids.
    for (auto& button : m_buttons)
        button.reset();
    const int count = static_cast<int>(std::count_if(SlotValues.begin(), SlotValues.end(),
                                                     [](const AlgoHkSlot& s) { return s.RowId != 0; }));
    CRect frameRect;
    m_frame->GetWindowRect(&frameRect);
    BarWidth = frameRect.Width() + 1;
    // The buttons are as high as the form's destination field; 20 serves until that field exists.
    int h = 20;
    if (CAlgoView* view = m_frame->View(); view != nullptr && view->m_cbDest.GetSafeHwnd() != nullptr) {
        CRect dest;
        view->m_cbDest.GetWindowRect(&dest);
        h = dest.Height();
    }
    BarHeight = (h + 2) * RowCount + 1;
    if (RowCount == 0)
        RowCount = 1;
    // The layout asks CalcDynamicLayout for the bar's size, so BarWidth and BarHeight must be set
    // before this call.
    m_frame->RecalcLayout();
    m_frame->FitToForm();
    const std::vector<CRect> places = AlgoHotButtonPlaces(count, RowCount, BarWidth, h);
    CGlobal* global = CGlobal::Instance();
    // `k` walks the slots and `next` the places: with only slots 0 and 5 filled, the buttons stand
    // side by side but keep the ids 2168 and 2173.
    size_t next = 0;
    for (int k = 0; k < Slots && next < places.size(); ++k) {
        const AlgoHkSlot& slot = SlotValues[static_cast<size_t>(k)];
        if (slot.RowId == 0)
            continue;
        auto button = std::make_unique<CQelButton>();
        // The place is used up even if Create fails, which leaves a gap and does not shift the
        // later buttons.
        CRect place = places[next++];
        place.right += 1; // the rectangle's right and bottom are its last pixels
        place.bottom += 1;
        if (!button->Create(HotKeyRowName(slot.RowId),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_OWNERDRAW, place, this,
                            static_cast<UINT>(AlgoHotButtonCommand(k))))
            continue;
        button->m_crText = static_cast<COLORREF>(slot.TextColour);
        button->m_crBkgrnd = static_cast<COLORREF>(slot.BackColour);
        if (global != nullptr && global->Font != nullptr)
            button->SetFont(global->Font);
        m_buttons[static_cast<size_t>(k)] = std::move(button);
    }
}

CSize CAlgoHkButtonBar::CalcDynamicLayout(int, DWORD dwMode)
{
    if ((dwMode & LM_STRETCH) == 0)
        return CSize(BarWidth, BarHeight);
    // 32767 is the usual MFC answer for a bar that fills the direction it is stretched in.
    if ((dwMode & LM_HORZ) != 0)
        return CSize(32767, BarHeight);
    return CSize(BarWidth, 32767);
}

void CAlgoHkButtonBar::PressButton(int rowId)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    CAlgoView* view = m_frame != nullptr ? m_frame->View() : nullptr;
    if (table == nullptr || view == nullptr)
        return;
    int id = rowId;
    if (const CHotKeyRow* row = table->GetRowById(rowId)) {
        // The row's own Mode decides first: 1 sends, 2 and 3 load. With another value the table's
        // Mode decides. An id without a row keeps its value and runs only if it lies in one of the
        // ranges below.
        if (row->Mode == 1 || (row->Mode != 2 && row->Mode != 3 && table->Mode == 1))
            id += CHotKeyTable::SecondaryOffset;
    }
    if (table->InPrimaryRange(id))
        view->OnHotKey(id);
    else if (table->InSecondaryRange(id))
        view->OnSendHotKey(id - CHotKeyTable::SecondaryOffset);
}

BOOL CAlgoHkButtonBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    for (int k = 0; k < Slots; ++k)
        if (m_buttons[static_cast<size_t>(k)] != nullptr && id == AlgoHotButtonCommand(k)) {
            // The row id is read from the slot at the press, so a button follows a changed slot
            // even before its caption is rebuilt.
            PressButton(SlotValues[static_cast<size_t>(k)].RowId);
            return TRUE;
        }
    return CDialogBar::OnCommand(wParam, lParam);
}
