// Menus: the menu records behind HMENU, the Windows menu functions, CMenu,
// the CCmdUI operations on menu items, and pop-up tracking over the
// toolkit's menu (or a test's queued answer).
#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QPointer>
#include <QString>

#include "Platform/Gui/Menu.h"
#include "Platform/Gui/detail/ToolkitText.h"

#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/HandleTable.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/detail/WindowHost.h"
#include "Platform/Gui/Wnd.h"
#include "Platform/Gui/WindowTesting.h"

#include <cwchar>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace qel::gui::detail {
namespace {

// The bits of an item's flags that say what it is, and those that say its state.
constexpr UINT kTypeBits = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK |
    MF_HELP | MFT_RADIOCHECK;
// MakeItem and SetMenuItemInfo mask incoming flags with this, so type and position bits do not end
// up in an item's state.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

// One menu item. What counts as its content depends on type: text for a string, bitmap for
// MF_BITMAP, data for MF_OWNERDRAW. A pop-up holds its menu as a handle, not a pointer, so a
// destroyed sub-menu is simply not found when looked up.
struct MenuItemRec {
    UINT type = MF_STRING;
    UINT state = 0;
    UINT id = 0;
    HMENU sub = nullptr;
    CString text;
    ULONG_PTR data = 0;
    HBITMAP bitmap = nullptr;
};

// One menu, owned by the handle table's users through DestroyMenuRec. The id is the table key and
// also the value of the HMENU. permanent points to an attached CMenu that the record does not own;
// temp is the wrapper made by FromHandle, which it does own.
struct MenuRec {
    std::uint32_t id = 0;
    bool popup = false;
    std::vector<MenuItemRec> items;
    CMenu* permanent = nullptr;
    std::unique_ptr<CMenu> temp;
};

HandleTable<MenuRec>& Menus()
{
    // Allocated once and not deleted, so CMenu objects with static lifetime can still look up
    // their menus while the program exits.
    static auto* table = new HandleTable<MenuRec>;
    return *table;
}

MenuRec* FindMenu(HMENU h)
{
    // An HMENU is the table id stored in a pointer, not an address, so it must be looked up here
    // and not dereferenced. Null becomes id 0, which NewMenu treats as no id at all.
    return Menus().Find(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(h)));
}

HMENU HandleOfMenu(std::uint32_t id) { return reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)); }

HMENU NewMenu(bool popup)
{
    auto rec = std::make_unique<MenuRec>();
    rec->popup = popup;
    const std::uint32_t id = Menus().Add(rec.get());
    // If the table gives no id, the unique_ptr frees the record. Once it is registered, ownership
    // passes to the table entry and DestroyMenuRec deletes it.
    if (id == 0)
        return nullptr;
    rec->id = id;
    rec.release();
    return HandleOfMenu(id);
}

// Where an item is: its menu and index.
struct ItemRef {
    MenuRec* menu = nullptr;
    std::size_t index = 0;
    // The index is not checked again, so a reference is good only until its menu's items change or
    // the menu is destroyed. Take a fresh one after sending messages.
    MenuItemRec* Item() const { return menu ? &menu->items[index] : nullptr; }
};

// Finds an item by command id, with this menu's own items tried before those of its sub-menus, so
// on duplicate ids the shallower one wins. The depth limit ends the search in a menu that contains
// itself.
ItemRef FindByCommand(MenuRec* menu, UINT id, int depth = 0)
{
    if (menu == nullptr || depth > 32)
        return {};
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItemRec& item = menu->items[i];
        if ((item.type & MF_POPUP) == 0 && (item.type & MF_SEPARATOR) == 0 && item.id == id)
            return {menu, i};
        // A pop-up can be named by its menu handle.
        if ((item.type & MF_POPUP) && static_cast<UINT>(reinterpret_cast<std::uintptr_t>(item.sub)) == id)
            return {menu, i};
    }
    for (const MenuItemRec& item : menu->items) {
        if (item.type & MF_POPUP) {
            if (ItemRef found = FindByCommand(FindMenu(item.sub), id, depth + 1); found.menu)
                return found;
        }
    }
    return {};
}

ItemRef FindItem(HMENU h, UINT position, UINT flags)
{
    MenuRec* menu = FindMenu(h);
    if (menu == nullptr)
        return {};
    // A position counts in this menu alone, separators included. Without MF_BYPOSITION the value
    // is a command id and the search goes into sub-menus too, so the item found may belong to
    // another menu than h.
    if (flags & MF_BYPOSITION) {
        if (position >= menu->items.size())
            return {};
        return {menu, position};
    }
    return FindByCommand(menu, position);
}

// Fills an item from AppendMenu's flags, id and new-item value.
bool MakeItem(MenuItemRec& item, UINT flags, UINT_PTR idNew, LPCTSTR newItem)
{
    // The radio mark and highlight are not accepted from these flags; both can be set later
    // through SetMenuItemInfo.
    item.type = flags & kTypeBits & ~MFT_RADIOCHECK;
    item.state = flags & kStateBits & ~MF_HILITE;
    item.sub = nullptr;
    item.id = 0;
    item.text.Empty();
    item.bitmap = nullptr;
    item.data = 0;
    // With MF_POPUP the id argument is a menu handle. It must name a live menu or the item is
    // refused, and the item's own id stays 0. On failure the item is half filled, so callers build
    // it in a local and discard it.
    if (flags & MF_POPUP) {
        item.sub = reinterpret_cast<HMENU>(idNew);
        MenuRec* sub = FindMenu(item.sub);
        if (sub == nullptr)
            return false;
        sub->popup = true;
    } else {
        item.id = static_cast<UINT>(idNew);
    }
    if (flags & MF_SEPARATOR) {
        item.id = 0;
    } else if (flags & MF_BITMAP) {
        // For bitmap and owner-draw items newItem is not a string but a handle or the program's
        // own value, so it must not be read as text.
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<LPTSTR>(newItem));
    } else if (flags & MF_OWNERDRAW) {
        item.data = reinterpret_cast<ULONG_PTR>(newItem);
    } else if (newItem != nullptr) {
        item.text = newItem;
    }
    return true;
}

// Destroys a menu and its sub-menus. The sub-menu handles are copied out first, because the record
// holding them is deleted before the recursion. A menu reached twice, through sharing or a cycle,
// is no longer found the second time.
void DestroyMenuRec(std::uint32_t id, int depth)
{
    MenuRec* rec = Menus().Find(id);
    if (rec == nullptr || depth > 32)
        return;
    std::vector<HMENU> subs;
    for (const MenuItemRec& item : rec->items) {
        if (item.type & MF_POPUP)
            subs.push_back(item.sub);
    }
    // An attached CMenu loses its handle, so its destructor will not try to destroy the menu
    // again.
    if (rec->permanent)
        rec->permanent->m_hMenu = nullptr;
    // The record leaves the table before it is deleted: deleting it destroys the temporary CMenu,
    // whose destructor looks the handle up and must not find a record half destroyed.
    Menus().Remove(id);
    delete rec;
    for (HMENU sub : subs)
        DestroyMenuRec(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(sub)), depth + 1);
}

// --------------------------------------------------------- test answers
AnswerQueue<UINT, qel::gui::PopupMenuRecord>& TheAnswers()
{
    // Shared by RunPopup and the test hooks: tests queue command ids, RunPopup takes one in place
    // of showing a menu and stores a record of what it would have shown.
    static auto* answers = new AnswerQueue<UINT, qel::gui::PopupMenuRecord>;
    return *answers;
}

// --------------------------------------------------------------- tracking
void SendInitPopup(HWND owner, HMENU popup, int index)
{
    // The owner may be missing, as TrackPopupMenuEx allows with TPM_RETURNCMD. The low word of
    // lParam is the pop-up's position in its parent, and FALSE says it is not the window's system
    // menu.
    if (IsWindow(owner))
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, FALSE));
}

// Fills a toolkit menu from a menu record; a sub-menu's items are made when it opens.
void FillQtMenu(QMenu* qmenu, HMENU hMenu, HWND owner, int depth)
{
    qmenu->clear();
    MenuRec* rec = FindMenu(hMenu);
    if (rec == nullptr || depth > 32)
        return;
    // The loop works on a copy, so it does not depend on the record staying unchanged while
    // toolkit objects are built.
    const std::vector<MenuItemRec> items = rec->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItemRec& item = items[i];
        if (item.type & MF_SEPARATOR) {
            qmenu->addSeparator();
            continue;
        }
        const bool enabled = (item.state & (MF_GRAYED | MF_DISABLED)) == 0;
        if (item.type & MF_POPUP) {
            QMenu* sub = qmenu->addMenu(ToQString(item.text));
            sub->setEnabled(enabled);
            const HMENU subHandle = item.sub;
            const int index = static_cast<int>(i);
            // The owner updates the sub-menu before it is filled again, so changes made in that
            // handler are the ones shown. The lambda keeps handles, not record pointers, so a menu
            // destroyed meanwhile just comes out empty.
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, subHandle, owner, index, depth] {
                SendInitPopup(owner, subHandle, index);
                FillQtMenu(sub, subHandle, owner, depth + 1);
            });
            // Filled now as well, so that the toolkit sees the sub-menu has items.
            FillQtMenu(sub, subHandle, owner, depth + 1);
            continue;
        }
        QAction* action = qmenu->addAction(ToQString(item.text));
        // The command id travels with the action; RunPopup reads it back from the action that exec
        // returns.
        action->setData(QVariant::fromValue(item.id));
        action->setEnabled(enabled);
        if (item.state & MF_CHECKED) {
            // Qt shows a check only on a checkable action.
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (item.state & MF_DEFAULT) {
            QFont f = action->font();
            f.setBold(true);
            action->setFont(f);
        }
    }
}

// The pop-up now on screen, for EndMenu and PopupMenuIsOpen. A QPointer turns null by itself if
// the menu is destroyed.
QPointer<QMenu>& ActiveQtMenu()
{
    static QPointer<QMenu> menu;
    return menu;
}

// The path of pop-ups from root to the item with the command, and the item.
bool PathTo(HMENU root, UINT id, std::vector<std::pair<HMENU, int>>& path, ItemRef& found, int depth = 0)
{
    MenuRec* rec = FindMenu(root);
    if (rec == nullptr || depth > 32)
        return false;
    // Direct commands are tried before any sub-menu, in the same order as FindByCommand, but a
    // pop-up is not matched by its handle here.
    for (std::size_t i = 0; i < rec->items.size(); ++i) {
        const MenuItemRec& item = rec->items[i];
        if ((item.type & (MF_POPUP | MF_SEPARATOR)) == 0 && item.id == id) {
            found = {rec, i};
            return true;
        }
    }
    for (std::size_t i = 0; i < rec->items.size(); ++i) {
        const MenuItemRec item = rec->items[i];
        if ((item.type & MF_POPUP) == 0)
            continue;
        // Each step holds the pop-up and its index in its parent. For a command in the fifth
        // item's pop-up of the first menu, path ends as (first, 0), (inner, 4). A branch without
        // the command is popped off again.
        path.emplace_back(item.sub, static_cast<int>(i));
        if (PathTo(item.sub, id, path, found, depth + 1))
            return true;
        path.pop_back();
    }
    return false;
}

bool Disabled(const MenuItemRec& item) { return (item.state & (MF_GRAYED | MF_DISABLED)) != 0; }

// The choice a queued answer makes: the command when it is there and enabled
// (after the update handlers of the pop-ups on its way ran), else none.
UINT AnswerChoice(HMENU hMenu, HWND owner, UINT answer)
{
    // A queued 0 stands for a menu closed without a choice.
    if (answer == 0)
        return 0;
    std::vector<std::pair<HMENU, int>> path;
    ItemRef found;
    if (!PathTo(hMenu, answer, path, found))
        return 0;
    HMENU parent = hMenu;
    // Walks down as a user would, opening each pop-up in turn. The parent is looked up anew at
    // each level, since the previous update handler may have changed it; a disabled pop-up on the
    // way blocks the choice.
    for (const auto& [sub, index] : path) {
        MenuRec* p = FindMenu(parent);
        if (p == nullptr || static_cast<std::size_t>(index) >= p->items.size() || Disabled(p->items[index]))
            return 0;
        SendInitPopup(owner, sub, index);
        parent = sub;
    }
    // Searched again because the handlers just run may have removed, moved or disabled the
    // command. The path is emptied first, as PathTo appends to it.
    ItemRef again;
    path.clear();
    if (!PathTo(hMenu, answer, path, again) || Disabled(*again.Item()))
        return 0;
    return answer;
}

// While a menu of the menu bar is open: Right (with no sub-menu to open)
// and Left on it, and the pointer on another title of the bar, close it and
// name the bar's item to open next.
class CMenuBarSwitch : public QObject {
public:
    // Keeps references to the menu and titles, so both must outlive this object. In RunPopup it is
    // created after the menu and so is destroyed before it.
    CMenuBarSwitch(QMenu& menu, int current, const std::vector<RECT>& titles)
        : m_menu(menu), m_current(current), m_titles(titles)
    {
        menu.installEventFilter(this);
    }
    // Stays -1 unless a key or the pointer asked for another title.
    int Next() const { return m_next; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_menu || m_titles.empty())
            return false;
        const int count = static_cast<int>(m_titles.size());
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const QAction* action = m_menu.activeAction();
            // An enabled item with a sub-menu keeps the Right key for itself: returning false lets
            // Qt open that sub-menu.
            const bool opensSub = action != nullptr && action->menu() != nullptr && action->isEnabled();
            if ((key == Qt::Key_Right && !opensSub) || key == Qt::Key_Left) {
                // The modulo wraps around at both ends. With 5 titles, Left from 0 gives (0 + 4) %
                // 5 = 4, and Right from 4 gives 0.
                SwitchTo((m_current + (key == Qt::Key_Right ? 1 : count - 1)) % count);
                return true;
            }
        } else if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            for (int i = 0; i < count; ++i) {
                const RECT& r = m_titles[static_cast<std::size_t>(i)];
                // The titles are compared in screen coordinates, right and bottom edges excluded.
                // The current title is skipped, or the menu would close under a pointer resting on
                // its own title.
                if (i != m_current && at.x() >= r.left && at.x() < r.right && at.y() >= r.top && at.y() < r.bottom) {
                    SwitchTo(i);
                    return true;
                }
            }
        }
        return false;
    }

private:
    void SwitchTo(int index)
    {
        // Closing makes exec in RunPopup return without an action; RunPopup then reads this value
        // through Next.
        m_next = index;
        m_menu.close();
    }
    QMenu& m_menu;
    int m_current;
    const std::vector<RECT>& m_titles;
    int m_next = -1;
};

// Runs one pop-up to its end and returns the chosen command, or 0 for none. The owner is told of
// the opening, the menu is recorded for tests, then either a queued answer or the toolkit's menu
// decides, and the owner is told of the closing. For the menu bar, TrackMenuBarItem sends the
// menu-loop messages itself.
UINT RunPopup(HMENU hMenu, POINT pt, HWND owner, bool fromMenuBar, int barIndex = -1,
              const std::vector<RECT>* barTitles = nullptr, int* nextBarItem = nullptr)
{
    if (FindMenu(hMenu) == nullptr)
        return 0;
    if (!fromMenuBar && IsWindow(owner))
        SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
    // Sent before the items are recorded or shown, so that both reflect the owner's updates. The
    // handler may also destroy the menu, hence the new lookup below.
    SendInitPopup(owner, hMenu, 0);

    qel::gui::PopupMenuRecord record;
    record.pt = pt;
    record.owner = owner;
    const auto entry = [](const MenuItemRec& item) {
        return qel::gui::PopupMenuItemRecord{item.id, item.text,
                                             static_cast<UINT>((item.type & (MF_POPUP | MF_SEPARATOR)) | item.state)};
    };
    if (MenuRec* rec = FindMenu(hMenu)) {
        for (const MenuItemRec& item : rec->items)
            record.items.push_back(entry(item));
        // A std::function, because the lambda calls itself. It adds the items of each sub-menu to
        // one flat list, then goes into that sub-menu; the depth limit stops a menu that contains
        // itself.
        const std::function<void(const MenuRec&, int)> nest = [&](const MenuRec& menu, int depth) {
            for (const MenuItemRec& item : menu.items) {
                const MenuRec* sub = item.sub != nullptr && depth < 16 ? FindMenu(item.sub) : nullptr;
                if (sub == nullptr)
                    continue;
                for (const MenuItemRec& inner : sub->items)
                    record.nested.push_back(entry(inner));
                nest(*sub, depth + 1);
            }
        };
        nest(*rec, 0);
    }

    UINT chosen = 0;
    UINT answer = 0;
    // Take succeeds when an answer is queued; no toolkit menu is created then.
    if (TheAnswers().Take(answer)) {
        chosen = AnswerChoice(hMenu, owner, answer);
    } else {
        WindowRecord* ownerRec = Find(owner);
        // The toolkit menu belongs to the owner's root frame if there is one, and otherwise has no
        // parent.
        QMenu menu(ownerRec && ownerRec->frame ? RootOf(ownerRec)->frame.data() : nullptr);
        FillQtMenu(&menu, hMenu, owner, 0);
        ActiveQtMenu() = &menu;
        std::unique_ptr<CMenuBarSwitch> barSwitch;
        if (fromMenuBar && barTitles != nullptr && barIndex >= 0)
            barSwitch = std::make_unique<CMenuBarSwitch>(menu, barIndex, *barTitles);
        // exec runs its own event loop and returns null when the menu is closed without a choice,
        // which leaves chosen at 0.
        if (QAction* action = menu.exec(QPoint(pt.x, pt.y)))
            chosen = action->data().toUInt();
        if (barSwitch != nullptr && nextBarItem != nullptr && chosen == 0)
            *nextBarItem = barSwitch->Next();
        ActiveQtMenu() = nullptr;
    }
    record.chosen = chosen;
    TheAnswers().Shown(std::move(record));
    // Checked again because the owner may have been destroyed while the menu was open.
    if (IsWindow(owner)) {
        SendMessage(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
        // A high word of 0xFFFF with no menu handle is the Windows signal that the menu has
        // closed, on which programs typically clear a status text.
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        if (!fromMenuBar)
            SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    return chosen;
}

// System menus by window record id, made on demand by GetSystemMenu, which also drops those whose
// window has gone.
std::map<std::uint32_t, HMENU>& SystemMenus()
{
    static auto* menus = new std::map<std::uint32_t, HMENU>;
    return *menus;
}

HMENU MakeSystemMenu()
{
    HMENU menu = NewMenu(true);
    AppendMenu(menu, MF_STRING, SC_RESTORE, L"&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, L"&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, L"&Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, L"Mi&nimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, L"Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, L"&Close\tAlt+F4");
    return menu;
}

// ------------------------------------------------------------ CCmdUI ops
void CmdUIEnable(CCmdUI& ui, BOOL bOn)
{
    // A pop-up is updated through its first item's command; that item's
    // state is not the pop-up's.
    if (ui.m_pMenu == nullptr || ui.m_pSubMenu != nullptr)
        return;
    ui.m_pMenu->EnableMenuItem(ui.m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

// Any nonzero nCheck shows a plain check, so the indeterminate value 2 looks the same as 1.
void CmdUISetCheck(CCmdUI& ui, int nCheck)
{
    if (ui.m_pMenu == nullptr || ui.m_pSubMenu != nullptr)
        return;
    ui.m_pMenu->CheckMenuItem(ui.m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CmdUISetRadio(CCmdUI& ui, BOOL bOn)
{
    if (ui.m_pMenu == nullptr || ui.m_pSubMenu != nullptr)
        return;
    // Works on the record directly, since CheckMenuItem changes the check state but not the radio
    // type. The radio type stays set when the item is turned off.
    ItemRef ref = FindItem(ui.m_pMenu->m_hMenu, ui.m_nIndex, MF_BYPOSITION);
    if (MenuItemRec* item = ref.Item()) {
        item->type |= MFT_RADIOCHECK;
        item->state = bOn ? (item->state | MF_CHECKED) : (item->state & ~MF_CHECKED);
    }
}

void CmdUISetText(CCmdUI& ui, LPCTSTR text)
{
    if (ui.m_pMenu == nullptr || ui.m_pSubMenu != nullptr)
        return;
    ItemRef ref = FindItem(ui.m_pMenu->m_hMenu, ui.m_nIndex, MF_BYPOSITION);
    if (MenuItemRec* item = ref.Item())
        item->text = text ? text : L"";
}

// Runs during static initialization to hand these four functions to CCmdUI; the bool exists only
// to give the lambda somewhere to run.
const bool g_cmdUIOpsInstalled = [] {
    qel::gui::SetCmdUIMenuOps({&CmdUIEnable, &CmdUISetCheck, &CmdUISetRadio, &CmdUISetText});
    return true;
}();

} // namespace

// Describes the bar's titles for drawing. Separators are left out, so an index into the result
// counts visible items, the same count TrackMenuBarItem expects.
std::vector<MenuBarItem> MenuBarItems(HMENU hMenu)
{
    std::vector<MenuBarItem> out;
    if (MenuRec* rec = FindMenu(hMenu)) {
        for (const MenuItemRec& item : rec->items) {
            if (item.type & MF_SEPARATOR)
                continue;
            MenuBarItem bar;
            bar.text = item.text;
            bar.state = (item.state & (MF_GRAYED | MF_DISABLED)) | (item.type & (MF_POPUP | MF_HELP));
            bar.id = item.id;
            out.push_back(bar);
        }
    }
    return out;
}

// Opens one title of the bar or, for a plain command there, chooses it. Returns the visible index
// of the title to open next when the user switched to another, else -1; a caller can repeat the
// call with that index.
int TrackMenuBarItem(HWND hWnd, int nIndex, RECT itemOnScreen, const std::vector<RECT>& titles)
{
    HMENU bar = GetMenu(hWnd);
    MenuRec* rec = FindMenu(bar);
    if (rec == nullptr)
        return -1;
    // nIndex counts the bar's visible items (separators are not shown).
    int visible = -1;
    // Starts as "not found". With File, a separator and Edit, nIndex 1 passes over the separator
    // and gives index 2.
    std::size_t index = rec->items.size();
    for (std::size_t i = 0; i < rec->items.size(); ++i) {
        if (rec->items[i].type & MF_SEPARATOR)
            continue;
        if (++visible == nIndex) {
            index = i;
            break;
        }
    }
    if (index >= rec->items.size())
        return -1;
    SendMessage(hWnd, WM_ENTERMENULOOP, FALSE, 0);
    SendMessage(hWnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    // Looked up again: the WM_INITMENU handler may have rebuilt or destroyed the menu, and so the
    // index is also checked once more.
    rec = FindMenu(bar);
    UINT chosen = 0;
    int next = -1;
    if (rec != nullptr && index < rec->items.size()) {
        // A copy, because handlers that run while the pop-up is open may change the items vector.
        const MenuItemRec item = rec->items[index];
        if (!Disabled(item)) {
            if (item.type & MF_POPUP)
                chosen = RunPopup(item.sub, POINT{itemOnScreen.left, itemOnScreen.bottom}, hWnd, true, nIndex, &titles,
                                  &next);
            else
                chosen = item.id;
        }
    }
    if (IsWindow(hWnd))
        SendMessage(hWnd, WM_EXITMENULOOP, FALSE, 0);
    // Posted, not sent, so the command runs after the menu loop has ended and this call has
    // returned.
    if (chosen != 0 && IsWindow(hWnd))
        PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen == 0 && IsWindow(hWnd) ? next : -1;
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// ---------------------------------------------------------------- test hooks
void qel::gui::QueuePopupMenuAnswer(UINT commandId) { TheAnswers().Queue(commandId); }
// Stays false while a queued answer is used, because no toolkit menu exists then.
bool qel::gui::PopupMenuIsOpen() { return ActiveQtMenu() != nullptr && ActiveQtMenu()->isVisible(); }
void qel::gui::ClearPopupMenuAnswers() { TheAnswers().Clear(); }
std::vector<qel::gui::PopupMenuRecord> qel::gui::TakePopupMenuRecords() { return TheAnswers().TakeShown(); }

// ---------------------------------------------------------- Windows API
HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL IsMenu(HMENU hMenu) { return FindMenu(hMenu) != nullptr; }

// Sub-menus go too. A window still holding the handle needs no notice, because GetMenu checks that
// its menu is live.
BOOL DestroyMenu(HMENU hMenu)
{
    if (FindMenu(hMenu) == nullptr)
        return FALSE;
    DestroyMenuRec(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hMenu)), 0);
    return TRUE;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    MenuRec* menu = FindMenu(hMenu);
    if (menu == nullptr)
        return FALSE;
    // The item is built before the menu is touched, so a bad sub-menu handle leaves the menu
    // unchanged.
    MenuItemRec item;
    if (!MakeItem(item, uFlags, uIDNewItem, lpNewItem))
        return FALSE;
    menu->items.push_back(std::move(item));
    return TRUE;
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    MenuItemRec item;
    if (!MakeItem(item, uFlags, uIDNewItem, lpNewItem))
        return FALSE;
    if (uFlags & MF_BYPOSITION) {
        MenuRec* menu = FindMenu(hMenu);
        if (menu == nullptr)
            return FALSE;
        // A position past the end, such as 0xFFFFFFFF, appends.
        const std::size_t at = std::min<std::size_t>(uPosition, menu->items.size());
        menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        return TRUE;
    }
    ItemRef ref = FindByCommand(FindMenu(hMenu), uPosition);
    if (ref.menu == nullptr)
        return FALSE;
    // By command, the new item goes before the one found and into that item's menu, which may be a
    // sub-menu of hMenu.
    ref.menu->items.insert(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index), std::move(item));
    return TRUE;
}

BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    ItemRef ref = FindItem(hMnu, uPosition, uFlags);
    MenuItemRec* item = ref.Item();
    if (item == nullptr)
        return FALSE;
    // The whole item is replaced, so state not given in uFlags is lost: changing the text of a
    // checked item with plain MF_STRING leaves it unchecked.
    MenuItemRec changed;
    if (!MakeItem(changed, uFlags, uIDNewItem, lpNewItem))
        return FALSE;
    *item = std::move(changed);
    return TRUE;
}

// Takes the item out but leaves its sub-menu alive, so the caller can still use or destroy it.
// DeleteMenu destroys it as well.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    ItemRef ref = FindItem(hMenu, uPosition, uFlags);
    if (ref.menu == nullptr)
        return FALSE;
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    ItemRef ref = FindItem(hMenu, uPosition, uFlags);
    MenuItemRec* item = ref.Item();
    if (item == nullptr)
        return FALSE;
    // The sub-menu handle is read before the erase, after which item points at something else or
    // past the end.
    const HMENU sub = (item->type & MF_POPUP) ? item->sub : nullptr;
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
    if (sub)
        DestroyMenu(sub);
    return TRUE;
}

// uCheck carries both the lookup mode and the new state. Returns the former check bit, or
// 0xFFFFFFFF if there is no such item.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    MenuItemRec* item = FindItem(hMenu, uIDCheckItem, uCheck).Item();
    if (item == nullptr)
        return static_cast<DWORD>(-1);
    const DWORD before = item->state & MF_CHECKED;
    item->state = (uCheck & MF_CHECKED) ? (item->state | MF_CHECKED) : (item->state & ~MF_CHECKED);
    return before;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    MenuItemRec* item = FindItem(hMenu, uIDEnableItem, uEnable).Item();
    if (item == nullptr)
        return -1;
    const UINT before = item->state & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so MF_ENABLED, which is 0, clears them. An item that was
    // grayed and disabled returns 3 and becomes enabled.
    item->state = (item->state & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(before);
}

// Checks one item of a range, unchecks the others and gives all of them the radio mark. The result
// is TRUE only if the item to check was met within the range.
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags)
{
    bool found = false;
    if (flags & MF_BYPOSITION) {
        MenuRec* menu = FindMenu(hmenu);
        if (menu == nullptr || first > last)
            return FALSE;
        for (UINT i = first; i <= last && i < menu->items.size(); ++i) {
            MenuItemRec& item = menu->items[i];
            item.type |= MFT_RADIOCHECK;
            item.state = i == check ? (item.state | MF_CHECKED) : (item.state & ~MF_CHECKED);
            found = found || i == check;
        }
        return found;
    }
    for (UINT id = first; id <= last && id >= first; ++id) {
        if (MenuItemRec* item = FindByCommand(FindMenu(hmenu), id).Item()) {
            item->type |= MFT_RADIOCHECK;
            item->state = id == check ? (item->state | MF_CHECKED) : (item->state & ~MF_CHECKED);
            found = found || id == check;
        }
        // When last is the highest id, ++id would wrap to 0 and the loop might not end.
        if (id == 0xFFFFFFFFu)
            break;
    }
    return found;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    MenuItemRec* item = FindItem(hMenu, uId, uFlags).Item();
    if (item == nullptr)
        return static_cast<UINT>(-1);
    if (item->type & MF_POPUP) {
        // The count of the pop-up's items in the high byte.
        MenuRec* sub = FindMenu(item->sub);
        // The count is capped at 255 to fit the byte. A plain pop-up of 3 items gives (3 << 8) |
        // 0x10 = 0x310.
        const UINT count = sub ? static_cast<UINT>(std::min<std::size_t>(sub->items.size(), 0xFF)) : 0;
        return (count << 8) | ((item->type | item->state) & 0xFF);
    }
    // The radio mark is left out of the result; GetMenuItemInfo reports it in fType.
    return (item->type & ~MFT_RADIOCHECK) | item->state;
}

int GetMenuItemCount(HMENU hMenu)
{
    MenuRec* menu = FindMenu(hMenu);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

// Returns 0xFFFFFFFF both for a pop-up and for a bad position, and 0 for a separator, whose id
// MakeItem clears.
UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    MenuRec* menu = FindMenu(hMenu);
    if (menu == nullptr || nPos < 0 || static_cast<std::size_t>(nPos) >= menu->items.size())
        return static_cast<UINT>(-1);
    const MenuItemRec& item = menu->items[static_cast<std::size_t>(nPos)];
    return (item.type & MF_POPUP) ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    MenuRec* menu = FindMenu(hMenu);
    if (menu == nullptr || nPos < 0 || static_cast<std::size_t>(nPos) >= menu->items.size())
        return nullptr;
    const MenuItemRec& item = menu->items[static_cast<std::size_t>(nPos)];
    // A sub-menu that has been destroyed on its own gives null, not a dead handle.
    return (item.type & MF_POPUP) && FindMenu(item.sub) ? item.sub : nullptr;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPTSTR lpString, int cchMax, UINT flags)
{
    MenuItemRec* item = FindItem(hMenu, uIDItem, flags).Item();
    if (item == nullptr) {
        if (lpString && cchMax > 0)
            lpString[0] = 0;
        return 0;
    }
    const int length = item->text.GetLength();
    // Without a buffer the full length is returned, so a caller can measure first. With one, at
    // most cchMax - 1 characters are copied and a terminator added: 10 characters into a buffer of
    // 5 copy 4.
    if (lpString == nullptr || cchMax <= 0)
        return length;
    const int n = std::min(length, cchMax - 1);
    std::wmemcpy(lpString, item->text.GetString(), static_cast<std::size_t>(n));
    lpString[n] = 0;
    return n;
}

BOOL GetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFO lpmii)
{
    MenuItemRec* rec = FindItem(hmenu, item, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND).Item();
    if (rec == nullptr || lpmii == nullptr)
        return FALSE;
    if (lpmii->fMask & (MIIM_TYPE | MIIM_FTYPE))
        lpmii->fType = rec->type & ~MF_POPUP;
    if (lpmii->fMask & MIIM_STATE)
        lpmii->fState = rec->state;
    // A pop-up reports its handle value as id, the same value by which FindByCommand finds it.
    if (lpmii->fMask & MIIM_ID)
        lpmii->wID = (rec->type & MF_POPUP) ? static_cast<UINT>(reinterpret_cast<std::uintptr_t>(rec->sub)) : rec->id;
    if (lpmii->fMask & MIIM_SUBMENU)
        lpmii->hSubMenu = (rec->type & MF_POPUP) ? rec->sub : nullptr;
    if (lpmii->fMask & MIIM_DATA)
        lpmii->dwItemData = rec->data;
    if (lpmii->fMask & MIIM_BITMAP)
        lpmii->hbmpItem = rec->bitmap;
    if (lpmii->fMask & (MIIM_STRING | MIIM_TYPE)) {
        const UINT length = static_cast<UINT>(rec->text.GetLength());
        // cch is the buffer size on entry and the number of characters copied on return, without
        // the terminator. With no buffer it returns the full length, so the next call needs that
        // plus one.
        if (lpmii->dwTypeData != nullptr && lpmii->cch > 0) {
            const UINT n = std::min(length, lpmii->cch - 1);
            std::wmemcpy(lpmii->dwTypeData, rec->text.GetString(), n);
            lpmii->dwTypeData[n] = 0;
            lpmii->cch = n;
        } else {
            lpmii->cch = length;
        }
    }
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFO lpmii)
{
    MenuItemRec* rec = FindItem(hmenu, item, fByPositon ? MF_BYPOSITION : MF_BYCOMMAND).Item();
    if (rec == nullptr || lpmii == nullptr)
        return FALSE;
    // MF_POPUP follows the item's sub-menu, not the caller's fType, so it is carried over here and
    // changed only by MIIM_SUBMENU below.
    if (lpmii->fMask & (MIIM_TYPE | MIIM_FTYPE))
        rec->type = (lpmii->fType & kTypeBits & ~MF_POPUP) | (rec->type & MF_POPUP);
    if (lpmii->fMask & MIIM_STATE)
        rec->state = lpmii->fState & kStateBits;
    if (lpmii->fMask & MIIM_ID)
        rec->id = lpmii->wID;
    if (lpmii->fMask & MIIM_SUBMENU) {
        rec->sub = lpmii->hSubMenu;
        // A null or dead handle turns the item back into an ordinary one.
        rec->type = FindMenu(rec->sub) ? (rec->type | MF_POPUP) : (rec->type & ~MF_POPUP);
    }
    if (lpmii->fMask & MIIM_DATA)
        rec->data = lpmii->dwItemData;
    if (lpmii->fMask & MIIM_BITMAP)
        rec->bitmap = lpmii->hbmpItem;
    // Tested against the type as just updated: for separators, bitmaps and owner-draw items
    // dwTypeData need not be a string, so it is not read.
    if ((lpmii->fMask & (MIIM_STRING | MIIM_TYPE)) && !(rec->type & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)))
        rec->text = lpmii->dwTypeData ? lpmii->dwTypeData : L"";
    return TRUE;
}

BOOL InsertMenuItem(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFO lpmi)
{
    if (lpmi == nullptr)
        return FALSE;
    UINT flags = fByPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    UINT_PTR id = (lpmi->fMask & MIIM_ID) ? lpmi->wID : 0;
    // InsertMenu and AppendMenu take a pop-up's handle in the id argument, so here the handle
    // takes the place of wID.
    if ((lpmi->fMask & MIIM_SUBMENU) && lpmi->hSubMenu) {
        flags |= MF_POPUP;
        id = reinterpret_cast<UINT_PTR>(lpmi->hSubMenu);
    }
    if (lpmi->fMask & (MIIM_TYPE | MIIM_FTYPE))
        flags |= lpmi->fType & (MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP);
    if (lpmi->fMask & MIIM_STATE)
        flags |= lpmi->fState & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
    LPCTSTR text = (lpmi->fMask & (MIIM_STRING | MIIM_TYPE)) ? lpmi->dwTypeData : nullptr;
    MenuRec* menu = FindMenu(hmenu);
    if (menu == nullptr)
        return FALSE;
    // A position at or past the end appends. The new item is then the last one, and
    // SetMenuItemInfo applies the fields that the flags cannot carry.
    if (fByPosition && item >= menu->items.size())
        return AppendMenu(hmenu, flags & ~MF_BYPOSITION, id, text) && SetMenuItemInfo(hmenu, static_cast<UINT>(menu->items.size() - 1), TRUE, lpmi);
    if (!InsertMenu(hmenu, item, flags, id, text))
        return FALSE;
    if (lpmi->fMask & MIIM_DATA) {
        MENUITEMINFO data{};
        data.fMask = MIIM_DATA;
        data.dwItemData = lpmi->dwItemData;
        // The item data has no place in InsertMenu's arguments, so it is set afterwards. By
        // position the new item sits exactly at item; by command, item names the one it was put
        // before, so the new id is used.
        SetMenuItemInfo(hmenu, fByPosition ? item : id, fByPosition, &data);
    }
    return TRUE;
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos)
{
    MenuRec* menu = FindMenu(hMenu);
    if (menu == nullptr)
        return FALSE;
    // A menu has one default at most, so the old one is cleared first. It stays cleared if the new
    // item is not found; -1 asks for no default.
    for (MenuItemRec& item : menu->items)
        item.state &= ~MF_DEFAULT;
    if (uItem == static_cast<UINT>(-1))
        return TRUE;
    MenuItemRec* item = FindItem(hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND).Item();
    if (item == nullptr)
        return FALSE;
    item->state |= MF_DEFAULT;
    return TRUE;
}

HMENU GetMenu(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || rec->IsChild())
        return nullptr;
    // The window may hold a handle whose menu has since been destroyed; that reads as no menu.
    return FindMenu(rec->menu) ? rec->menu : nullptr;
}

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || rec->IsChild())
        return FALSE;
    if (hMenu != nullptr && FindMenu(hMenu) == nullptr)
        return FALSE;
    // The previous menu is not destroyed; it remains the program's to reuse or destroy. Null
    // removes the bar and gives its height back.
    rec->menu = hMenu;
    rec->menuBarHeight = hMenu ? GetSystemMetrics(SM_CYMENU) : 0;
    EnsureFrameProc(hWnd);
    // The menu bar takes its room from the client area.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL DrawMenuBar(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || rec->IsChild())
        return FALSE;
    // The bar is drawn later with the window's non-client area, not during this call.
    ScheduleNcPaint(*rec);
    return TRUE;
}

// Returns the window's own copy of the system menu, made at the first request so that programs can
// change it per window. With bRevert the copy is destroyed and null returned; the next plain call
// builds a standard one.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    auto& menus = SystemMenus();
    // Entries of windows that are gone are dropped as they are met.
    for (auto it = menus.begin(); it != menus.end();) {
        if (FindById(it->first) == nullptr) {
            DestroyMenu(it->second);
            it = menus.erase(it);
        } else {
            ++it;
        }
    }
    auto it = menus.find(rec->id);
    if (bRevert) {
        if (it != menus.end()) {
            DestroyMenu(it->second);
            menus.erase(it);
        }
        return nullptr;
    }
    // If the program destroyed the menu itself, the stored handle is dead and a new menu replaces
    // it.
    if (it != menus.end() && FindMenu(it->second))
        return it->second;
    HMENU menu = MakeSystemMenu();
    menus[rec->id] = menu;
    return menu;
}

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS)
{
    // Without a window there is nobody to receive the command, so that is allowed only when the
    // caller takes it as the return value.
    if (FindMenu(hMenu) == nullptr || (!IsWindow(hwnd) && !(uFlags & TPM_RETURNCMD)))
        return FALSE;
    const UINT chosen = RunPopup(hMenu, POINT{x, y}, hwnd, false);
    // Returns the command id, or 0 for no choice, and posts nothing.
    if (uFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen == 0)
        return FALSE;
    if (!(uFlags & TPM_NONOTIFY) && IsWindow(hwnd)) {
        // Items of the system menu are system commands.
        const bool system = chosen >= 0xF000;
        PostMessage(hwnd, system ? WM_SYSCOMMAND : WM_COMMAND, system ? chosen : MAKEWPARAM(chosen, 0), 0);
    }
    return TRUE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*)
{
    return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

// Closes the toolkit menu on screen, so that exec in RunPopup returns without a choice. The result
// is TRUE even when no menu is open.
BOOL EndMenu()
{
    if (QMenu* menu = ActiveQtMenu())
        menu->close();
    return TRUE;
}

// ------------------------------------------------------------------ CMenu
IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::CMenu() : m_hMenu(nullptr) {}

// Destroys the menu only if this object is the attached one. A detached object has no handle, and
// one whose menu was destroyed elsewhere had it cleared by DestroyMenuRec.
CMenu::~CMenu()
{
    // A temporary wrapper never destroys its menu.
    if (m_hMenu != nullptr) {
        MenuRec* rec = FindMenu(m_hMenu);
        if (rec != nullptr && rec->permanent == this)
            DestroyMenu();
    }
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    MenuRec* rec = FindMenu(hMenu);
    return rec ? rec->permanent : nullptr;
}

// Returns the attached CMenu if there is one, else a wrapper made once and kept by the record.
// Callers must not delete it, and it is gone once the menu is destroyed.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    MenuRec* rec = FindMenu(hMenu);
    if (rec == nullptr)
        return nullptr;
    if (rec->permanent)
        return rec->permanent;
    if (!rec->temp) {
        rec->temp = std::make_unique<CMenu>();
        // Set directly and not through Attach, so the wrapper does not become permanent and its
        // destructor leaves the menu alone.
        rec->temp->m_hMenu = hMenu;
    }
    return rec->temp.get();
}

BOOL CMenu::Attach(HMENU hNewMenu)
{
    MenuRec* rec = FindMenu(hNewMenu);
    // Refused when this object already holds a menu: detach or destroy that one first.
    if (rec == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hNewMenu;
    rec->permanent = this;
    return TRUE;
}

// Gives up the menu without destroying it; the caller now has to destroy the returned handle or
// attach it elsewhere.
HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (MenuRec* rec = FindMenu(h); rec && rec->permanent == this)
        rec->permanent = nullptr;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) { return Attach(::LoadMenu(AfxGetResourceHandle(), lpszResourceName)); }
BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs first, so the record no longer points here when it is deleted and m_hMenu is
    // already null.
    return ::DestroyMenu(Detach());
}

// This and the members below pass m_hMenu to the global function of the same name, hence the "::".
// With no menu attached, that function finds none and returns its failure value.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
// With no menu the -1 of the global function becomes 0xFFFFFFFF, so test for that before using the
// count as a loop limit.
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
// Reads the record directly, so the text is not cut to a buffer size. A missing item gives an
// empty string and 0.
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    MenuItemRec* item = FindItem(m_hMenu, nIDItem, nFlags).Item();
    rString = item ? item->text : CString();
    return rString.GetLength();
}
// The result is null for an item without a sub-menu; otherwise it follows the ownership rules of
// FromHandle.
CMenu* CMenu::GetSubMenu(int nPos) const { return CMenu::FromHandle(::GetSubMenu(m_hMenu, nPos)); }
BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::GetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
BOOL CMenu::SetMenuItemInfo(UINT uItem, LPCMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::SetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
BOOL CMenu::InsertMenuItem(UINT uItem, LPCMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::InsertMenuItem(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd->GetSafeHwnd(), lptpm);
}

// ------------------------------------------------------------ CWnd members
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
// A null pMenu removes the menu bar. The CMenu keeps its attachment; the window stores just the
// handle.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
