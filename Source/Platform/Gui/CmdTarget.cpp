// Message tables and command routing: CCmdTarget and CCmdUI.
#include "Platform/Gui/CmdTarget.h"

#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <unordered_map>
#include <vector>

namespace qel::gui::detail {

// The flattened view of one class's tables: window messages in an open
// hash table (most derived entry first), commands looked up once per key and
// remembered.
class MessageMapIndex {
public:
    // Walks the tables from the most derived class to the root. Window messages go to the hash
    // table; commands stay in walk order, so that the first match is the most derived one. A
    // registered message's number is read here, once, so it must be registered before the class is
    // first searched.
    explicit MessageMapIndex(const AFX_MSGMAP* map)
    {
        std::vector<const AFX_MSGMAP_ENTRY*> messages;
        for (const AFX_MSGMAP* m = map; m != nullptr; m = m->pfnGetBaseMap ? m->pfnGetBaseMap() : nullptr) {
            for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e && e->nSig != MsgKindEnd; ++e) {
                if (e->nSig == MsgKindMessage)
                    messages.push_back(e);
                else
                    m_commands.push_back(e);
            }
        }
        // The mask needs a power of two, and the table needs an empty slot, or the look-up of an
        // unhandled message would never end. Ten messages ask for at least 21 slots, so size goes
        // from 16 to 32 and the mask is 31.
        std::size_t size = 16;
        while (size < messages.size() * 2 + 1)
            size *= 2;
        m_slots.assign(size, Slot{0, nullptr});
        m_mask = size - 1;
        for (const AFX_MSGMAP_ENTRY* e : messages) {
            const UINT message = e->pnRegistered ? *e->pnRegistered : e->nMessage;
            if (message == 0 && e->pnRegistered)
                continue; // a registration that failed
            std::size_t i = Hash(message);
            // Probing stops at a free slot or at the same message. In the second case a more
            // derived class has already claimed it, and the base entry is dropped.
            while (m_slots[i].entry != nullptr && m_slots[i].message != message)
                i = (i + 1) & m_mask;
            if (m_slots[i].entry == nullptr)
                m_slots[i] = Slot{message, e};
        }
    }

    const AFX_MSGMAP_ENTRY* FindMessage(UINT message) const
    {
        std::size_t i = Hash(message);
        for (;;) {
            const Slot& s = m_slots[i];
            if (s.entry == nullptr)
                return nullptr;
            if (s.message == message)
                return s.entry;
            i = (i + 1) & m_mask;
        }
    }

    const AFX_MSGMAP_ENTRY* FindCommand(UINT message, UINT code, bool update, UINT id) const
    {
        // Packs the request into one number: the id in bits 0 to 15, the code in 16 to 31, the
        // update flag in bit 32, the message from bit 40. WM_COMMAND (0x111) with code 0 and id
        // 100 gives 0x0001110000000064.
        const std::uint64_t key = (static_cast<std::uint64_t>(message & 0xFFFF) << 40) |
            (static_cast<std::uint64_t>(update) << 32) | (static_cast<std::uint64_t>(code & 0xFFFF) << 16) | (id & 0xFFFF);
        auto it = m_cache.find(key);
        if (it != m_cache.end())
            return it->second;
        const AFX_MSGMAP_ENTRY* found = nullptr;
        for (const AFX_MSGMAP_ENTRY* e : m_commands) {
            if (e->nMessage != message)
                continue;
            const bool entryUpdate = e->nSig == MsgKindUpdateUI;
            if (entryUpdate != update)
                continue;
            // Both sides are cut to 16 bits because notification codes can be negative: an entry's
            // -2 is 0xFFFFFFFE, while OnCmdMsg passes on 0xFFFE.
            if (!update && (e->nCode & 0xFFFF) != (code & 0xFFFF))
                continue;
            if ((id & 0xFFFF) < e->nID || (id & 0xFFFF) > e->nLastID)
                continue;
            found = e;
            break;
        }
        // A miss is remembered too, as nullptr, so the scan runs once per key.
        m_cache.emplace(key, found);
        return found;
    }

private:
    struct Slot {
        UINT message;
        const AFX_MSGMAP_ENTRY* entry;
    };
    std::size_t Hash(UINT message) const { return (message * 2654435761u) & m_mask; }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::vector<const AFX_MSGMAP_ENTRY*> m_commands;
    mutable std::unordered_map<std::uint64_t, const AFX_MSGMAP_ENTRY*> m_cache;
};

MessageMapIndex& IndexOf(const AFX_MSGMAP* map)
{
    // Objects of one class return the same static table and so share this index.
    if (map->pIndex == nullptr)
        map->pIndex = new MessageMapIndex(map);
    return *map->pIndex;
}

} // namespace qel::gui::detail

using namespace qel::gui;
using namespace qel::gui::detail;

namespace {
CmdUIMenuOps& MenuOps()
{
    static CmdUIMenuOps ops{};
    return ops;
}

constexpr UINT kBmSetCheck = 0x00F1;
} // namespace

void qel::gui::SetCmdUIMenuOps(const CmdUIMenuOps& ops) { MenuOps() = ops; }

// ---------------------------------------------------------------- CCmdTarget
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root of the chain: the null base table and the end marker stop the two loops that build
    // the index.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, MsgKindEnd, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0], nullptr};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const
{
    return IndexOf(GetMessageMap()).FindMessage(message);
}

BOOL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, const AFX_MSGMAP_ENTRY* pEntry, void* pExtra,
    AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // This is a query: the caller learns who would handle the command, and the handler does not
    // run.
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pEntry = pEntry;
        return TRUE;
    }
    const WPARAM id = nID;
    switch (pEntry->nSig) {
    case MsgKindCommand:
    case MsgKindCommandRange:
        pEntry->pfn(pTarget, id, 0);
        return TRUE;
    case MsgKindCommandEx: return pEntry->pfn(pTarget, id, 0) != 0;
    case MsgKindUpdateUI: {
        auto* cmdUI = static_cast<CCmdUI*>(pExtra);
        if (cmdUI == nullptr)
            return FALSE;
        // Cleared before the handler runs, since the same CCmdUI can pass from target to target
        // and an earlier ContinueRouting would still count. A handler that leaves it alone has
        // settled the request.
        cmdUI->m_bContinueRouting = FALSE;
        pEntry->pfn(pTarget, id, reinterpret_cast<LPARAM>(cmdUI));
        return !cmdUI->m_bContinueRouting;
    }
    case MsgKindNotify:
    case MsgKindNotifyRange:
        if (pExtra == nullptr)
            return FALSE;
        pEntry->pfn(pTarget, id, reinterpret_cast<LPARAM>(pExtra));
        return TRUE;
    case MsgKindNotifyEx:
        if (pExtra == nullptr)
            return FALSE;
        return pEntry->pfn(pTarget, id, reinterpret_cast<LPARAM>(pExtra)) != 0;
    default:
        (void)nCode;
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT message = 0;
    UINT code = static_cast<UINT>(nCode);
    // Tested before the split, because -1 has 0xFFFF in its high word and would be taken for a
    // message number. Otherwise the high word names the message: MAKELONG(5, WM_NOTIFY) gives
    // WM_NOTIFY and code 5, while a plain control code gives 0 and so WM_COMMAND.
    const bool update = nCode == CN_UPDATE_COMMAND_UI;
    if (!update) {
        message = HIWORD(static_cast<UINT>(nCode));
        code = LOWORD(static_cast<UINT>(nCode));
    }
    if (message == 0)
        message = WM_COMMAND;
    const AFX_MSGMAP_ENTRY* entry = IndexOf(GetMessageMap()).FindCommand(message, code, update, nID);
    if (entry == nullptr)
        return FALSE;
    return DispatchCmdMsg(this, nID, nCode, entry, pExtra, pHandlerInfo);
}

void CCmdTarget::BeginWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(0);
}

// --------------------------------------------------------------------- CCmdUI
CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_pMenu(nullptr), m_pSubMenu(nullptr), m_pOther(nullptr), m_pParentMenu(nullptr),
      m_nIndexMax(0), m_bEnableChanged(FALSE), m_bContinueRouting(FALSE)
{
}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr) {
        if (MenuOps().enable)
            MenuOps().enable(*this, bOn);
    } else if (m_pOther != nullptr && m_pOther->GetSafeHwnd()) {
        // A control that loses its enabled state gives up the focus first.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            if (CWnd* parent = m_pOther->GetParent())
                parent->SendMessage(WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    // Set even when there is no menu or window to act on: it tells DoUpdate that a handler has
    // decided.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr) {
        if (MenuOps().setCheck)
            MenuOps().setCheck(*this, nCheck);
    } else if (m_pOther != nullptr && m_pOther->GetSafeHwnd()) {
        // Only a control that reports itself as a button gets the check message; to another
        // control the same number could mean something else.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(kBmSetCheck, static_cast<WPARAM>(nCheck));
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu != nullptr) {
        if (MenuOps().setRadio)
            MenuOps().setRadio(*this, bOn);
    } else
        SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu != nullptr) {
        if (MenuOps().setText)
            MenuOps().setText(*this, lpszText);
    } else if (m_pOther != nullptr && m_pOther->GetSafeHwnd()) {
        CString current;
        m_pOther->GetWindowText(current);
        // Equal text is not set again, which spares the control a needless repaint. Null counts as
        // empty.
        if (current != (lpszText ? lpszText : L""))
            m_pOther->SetWindowText(lpszText);
    }
}

void CCmdUI::ContinueRouting() { m_bContinueRouting = TRUE; }

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (pTarget == nullptr)
        return FALSE;
    m_bEnableChanged = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        // With info passed, OnCmdMsg only looks for a command handler; without it the command
        // itself would run. An item that has a command handler but no update handler stays
        // enabled, though the result is still FALSE. An update handler that sets only the check
        // mark also comes through here.
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        if (!pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info))
            Enable(FALSE);
    }
    return handled;
}
