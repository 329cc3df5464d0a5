// The "&Open Windows" menu: one pop-up of window commands per open frame.
// Command ids are base + slot, and a slot finds its frame through the slot
// table; slots come from a pool of 1..199 and return to it when the frame
// closes, so that ids never reach the next base's range however many windows
// a run has opened.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The bases lie 200 apart so that slots 1 to 199 never meet the next range: Bring To Front for
// slot 199 is 1423, one below the base of Close. Slot 5 gives 1229 and 1429.
enum Base : UINT {
    BringToFront = 1224,
    Close = 1424,
    Restore = 1624,
    Maximize = 1824,
    Move = 2024,
    Size = 2224,
    Minimize = 2424,
};

// A menu takes a single ampersand as the mark of a shortcut letter; doubled, it shows as itself,
// so "P&L" goes in as "P&&L".
CString DoubleAmpersands(CString text)
{
    text.Replace(_T("&"), _T("&&"));
    return text;
}

} // namespace

// Searches the menu bar by caption on every call, because no position is stored. Returns -1
// without a menu or a match, and callers must test for that before GetSubMenu.
int CMainFrame::FindOpenWindowsMenu()
{
    CMenu* menu = GetMenu();
    if (menu == nullptr)
        return -1;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        // The caption has 13 characters and a zero. The buffer starts zeroed, so all 14 can be
        // compared even when an item's text is shorter.
        TCHAR text[14] = {};
        menu->GetMenuString(i, text, 14, MF_BYPOSITION);
        // Over 14 characters with the terminating zero.
        if (std::memcmp(text, _T("&Open Windows"), sizeof text) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Takes the lowest free slot, builds the frame's pop-up and appends it to the menu, then records
// the frame in the slot table and in both maps. If the menu is missing nothing is recorded, so a
// later rebuild does not list the frame either.
void CMainFrame::AddOpenWindowItem(CBaseFrame* frame, const CString& text, CBitmap* bitmap)
{
    const int position = FindOpenWindowsMenu();
    if (frame == nullptr || position < 0)
        return;
    // Slot 0 means "none": the search starts at 1 and stops at the first empty entry.
    int slot = 0;
    for (int i = 1; i <= LastSlot && slot == 0; ++i)
        if (m_slotFrames[i] == nullptr)
            slot = i;
    // Without a slot the commands are listed but disabled: no id is free.
    const UINT state = slot != 0 ? MF_STRING : MF_STRING | MF_GRAYED;
    const auto id = [slot](UINT base) { return slot != 0 ? base + static_cast<UINT>(slot) : 0; };

    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(state, id(BringToFront), _T("Bring To Front"));
    popup.AppendMenu(MF_SEPARATOR);
    // A frame without a maximize box gets only Move and Minimize between the separators.
    if (frame->HasMaximizeBox()) {
        popup.AppendMenu(state, id(Restore), _T("Restore"));
        popup.AppendMenu(state, id(Move), _T("Move"));
        popup.AppendMenu(state, id(Size), _T("Size"));
        popup.AppendMenu(state, id(Minimize), _T("Minimize"));
        popup.AppendMenu(state, id(Maximize), _T("Maximize"));
    } else {
        popup.AppendMenu(state, id(Move), _T("Move"));
        popup.AppendMenu(state, id(Minimize), _T("Minimize"));
    }
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(state, id(Close), _T("Close"));

    CMenu* windows = GetMenu()->GetSubMenu(position);
    // Detach hands the menu handle over to the parent menu. Without it the destructor of the local
    // CMenu would destroy the pop-up still shown there.
    const HMENU handle = popup.Detach();
    windows->AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(handle), DoubleAmpersands(text));
    if (bitmap != nullptr && bitmap->GetSafeHandle() != nullptr) {
        const auto image = reinterpret_cast<HBITMAP>(bitmap->GetSafeHandle());
        // The new item is the last one, hence count - 1. The same image serves the checked and
        // unchecked states, and the menu does not own it, so the bitmap must outlive the item.
        SetMenuItemBitmaps(windows->GetSafeHmenu(), windows->GetMenuItemCount() - 1, MF_BYPOSITION, image, image);
    }
    if (slot != 0)
        m_slotFrames[slot] = frame;
    frame->WindowId = slot;
    // The pop-up's handle identifies the item later on, since its position shifts when an earlier
    // window closes.
    m_windowMenus[frame] = handle;
    m_windowBitmaps[frame] = bitmap;
    DrawMenuBar();
}

// Lists the open frames again and gives out slots from 1 in the order of the frame list. It does
// not remove old window items, so it has to run on a menu that holds none, or windows would appear
// twice. Frames without an entry in the bitmap map are left out.
void CMainFrame::RebuildOpenWindowItems()
{
    // Copied before the clearing: the map tells which frames were listed, and AddOpenWindowItem
    // fills it anew during the loop.
    const std::map<CBaseFrame*, CBitmap*> bitmaps = m_windowBitmaps;
    m_windowMenus.clear();
    m_windowBitmaps.clear();
    std::fill(std::begin(m_slotFrames), std::end(m_slotFrames), nullptr);
    const int position = FindOpenWindowsMenu();
    if (position < 0)
        return;
    // The placeholder goes once the windows of the last run are restored.
    CMenu* windows = GetMenu()->GetSubMenu(position);
    // The placeholder is known by its form: the first item, with no sub-menu and with id 0. A
    // window's entry has a sub-menu and is therefore kept.
    if (m_global.RestoreFinished && windows->GetMenuItemCount() > 0 && windows->GetSubMenu(0) == nullptr
        && windows->GetMenuItemID(0) == 0)
        windows->DeleteMenu(0, MF_BYPOSITION);
    for (POSITION pos = m_global.Frames.GetHeadPosition(); pos != nullptr;) {
        CBaseFrame* frame = m_global.Frames.GetNext(pos);
        const auto found = bitmaps.find(frame);
        if (found != bitmaps.end())
            AddOpenWindowItem(frame, frame->GetWindowListText(), found->second);
    }
}

// Finds the item by its pop-up handle and swaps the text while keeping that handle, so the
// commands inside stay as they are. Frames that are not listed are ignored.
void CMainFrame::SetWindowMenuText(CBaseFrame* frame, const CString& text)
{
    const int position = FindOpenWindowsMenu();
    const auto found = m_windowMenus.find(frame);
    if (position < 0 || found == m_windowMenus.end())
        return;
    CMenu* windows = GetMenu()->GetSubMenu(position);
    for (UINT i = 0; i < windows->GetMenuItemCount(); ++i) {
        CMenu* sub = windows->GetSubMenu(static_cast<int>(i));
        if (sub != nullptr && sub->GetSafeHmenu() == found->second) {
            windows->ModifyMenu(i, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(found->second),
                                DoubleAmpersands(text));
            break;
        }
    }
}

// Frees the slot and the map entries first, so the bookkeeping is right even when the menu itself
// can no longer be found.
void CMainFrame::RemoveOpenWindowItem(CBaseFrame* frame)
{
    const auto found = m_windowMenus.find(frame);
    if (found == m_windowMenus.end())
        return;
    // The slot is emptied only if it still belongs to this frame; a stale number must not free a
    // slot that another frame holds.
    if (frame->WindowId > 0 && frame->WindowId <= LastSlot && m_slotFrames[frame->WindowId] == frame)
        m_slotFrames[frame->WindowId] = nullptr;
    frame->WindowId = 0;
    // Kept before the erase, which invalidates the iterator.
    const HMENU handle = found->second;
    m_windowMenus.erase(found);
    m_windowBitmaps.erase(frame);
    const int position = FindOpenWindowsMenu();
    if (position < 0)
        return;
    CMenu* windows = GetMenu()->GetSubMenu(position);
    for (UINT i = 0; i < windows->GetMenuItemCount(); ++i) {
        CMenu* sub = windows->GetSubMenu(static_cast<int>(i));
        if (sub != nullptr && sub->GetSafeHmenu() == handle) {
            // DeleteMenu also destroys the pop-up under the item. The loop ends here because the
            // positions behind it have moved.
            windows->DeleteMenu(i, MF_BYPOSITION);
            break;
        }
    }
    if (GetSafeHwnd() != nullptr)
        DrawMenuBar();
}

CBaseFrame* CMainFrame::FrameOfSlot(int slot) const
{
    return slot >= 1 && slot <= LastSlot ? m_slotFrames[slot] : nullptr;
}

// Both ends of the range test can match, but offsets 0 and 200 are no slots and give no frame. For
// the base 1424, id 1429 leads to slot 5. A frame whose window is already gone counts as none,
// while base still tells that the id was a window command.
CBaseFrame* CMainFrame::OpenWindowCommandTarget(UINT id, UINT& base) const
{
    for (const UINT first : OpenWindowBases) {
        if (id >= first && id <= first + 200) {
            base = first;
            CBaseFrame* frame = FrameOfSlot(static_cast<int>(id - first));
            return frame != nullptr && frame->GetSafeHwnd() != nullptr ? frame : nullptr;
        }
    }
    base = 0;
    return nullptr;
}

// The result says whether the id belongs to this menu, not whether anything was done: a command
// for a vanished window is swallowed.
bool CMainFrame::OnOpenWindowCommand(UINT id)
{
    UINT base = 0;
    CBaseFrame* frame = OpenWindowCommandTarget(id, base);
    if (base == 0)
        return false;
    if (frame == nullptr)
        return true;
    switch (base) {
    case BringToFront:
        ReallySetForegroundWindow(frame);
        break;
    case Close:
        // Sent rather than posted, so the frame may be destroyed on return and is not touched
        // afterwards.
        frame->SendMessage(WM_CLOSE);
        break;
    case Restore:
        frame->ShowWindow(SW_RESTORE);
        break;
    case Maximize:
        frame->ShowWindow(SW_MAXIMIZE);
        break;
    case Move:
        // Posted, so that the move loop starts after this handler has returned; Size does the
        // same.
        frame->PostMessage(WM_SYSCOMMAND, SC_MOVE);
        break;
    case Size:
        frame->PostMessage(WM_SYSCOMMAND, SC_SIZE);
        break;
    case Minimize:
        frame->ShowWindow(SW_MINIMIZE);
        break;
    }
    return true;
}
