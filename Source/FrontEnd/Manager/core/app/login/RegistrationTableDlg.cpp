/*
 * Builds a four-branch tree of who is subscribed to what, from the socket table, the frame table
 * and the global object's spreads and quote sockets. Creating the window runs OnInitDialog, which
 * attaches the tree, measures the layout and fills the branches; Refresh runs the same fill again.
 * OnSize works from the measured layout. Destroying the window ends in PostNcDestroy, which
 * deletes the object, so it must be allocated with new.
 */
#include "FrontEnd/Manager/core/app/login/RegistrationTableDlg.h"

#include "FrontEnd/Manager/core/app/BaseCache.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/QelTheme.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/MessageMap.h"

QEL_USE_RESOURCES(ConnectionDialogs);

namespace {

// The highest message type the name table knows.
constexpr int LastNamedType = 208;

// Checks the range before asking the name table: 208 is looked up, while 209 and -1 give
// "Unknown". The format is %hs because the table returns narrow text.
CString TypeName(int type)
{
    if (type > LastNamedType || type < 0)
        return _T("Unknown");
    CString name;
    name.Format(_T("%hs"), MsgTypeToString(type));
    return name;
}

} // namespace

BEGIN_MESSAGE_MAP(CRegistrationTableDlg, CDialog)
    ON_COMMAND(IDC_REGTABLE_REFRESH, &CRegistrationTableDlg::OnRefresh)
    ON_COMMAND(IDC_REGTABLE_EXPAND, &CRegistrationTableDlg::OnExpandAll)
    ON_COMMAND(IDC_REGTABLE_CLOSE, &CRegistrationTableDlg::OnClose)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRegistrationTableDlg::CRegistrationTableDlg() : CDialog(IDD, nullptr)
{
    // The template holds common controls.
    InitCommonControls();
    // Both pointers are borrowed from the global object. Without it they stay null and their
    // branches show only the root. A caller can set others before CreateAndShow, as the tree is
    // first filled while the window is created.
    if (CGlobal* global = CGlobal::Instance(); global != nullptr) {
        Sockets = global->OldRegistration.get();
        Frames = global->RegTable.get();
    }
    // The main frame registers under its own token too.
    FrameKindOf = [](int token) {
        // The global object is looked up at each call rather than captured, so the function holds
        // no pointer to it.
        const CGlobal* global = CGlobal::Instance();
        if (global == nullptr)
            return 0;
        const CBaseFrame* frame = global->FindFrameById(token);
        if (frame == nullptr && global->MainFrame != nullptr && CGlobal::FrameIdOf(global->MainFrame) == token)
            frame = global->MainFrame;
        return frame != nullptr ? frame->WindowKind : 0;
    };
}

BOOL CRegistrationTableDlg::CreateAndShow()
{
    if (!Create(IDD, nullptr))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CRegistrationTableDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The tree must be attached first: the colours and the fill below act on its window.
    m_tree.SubclassDlgItem(IDC_REGTABLE_TREE, this);
    m_tree.SetBkColor(qel::theme::Background);
    m_tree.SetTextColor(qel::theme::Text);

    // These rectangles are the fixed baseline for OnSize. GetWindowRect gives screen coordinates,
    // so they are converted to the dialog's client area, in which child windows are placed.
    GetClientRect(&m_clientRect);
    auto childRect = [this](UINT id, CRect& rect) {
        if (CWnd* child = GetDlgItem(id); child != nullptr) {
            child->GetWindowRect(&rect);
            ScreenToClient(&rect);
        }
    };
    childRect(IDC_REGTABLE_TREE, m_treeRect);
    childRect(IDC_REGTABLE_EXPAND, m_expandRect);
    childRect(IDC_REGTABLE_CLOSE, m_closeRect);
    childRect(IDC_REGTABLE_REFRESH, m_refreshRect);

    FillRegistrationTree();
    return TRUE;
}

// Empties the tree and rebuilds all branches, so it can be called repeatedly. Each root is
// inserted even when its source is null. SortChildren orders only the direct children of a root;
// the deeper levels keep the order of the tables.
void CRegistrationTableDlg::FillRegistrationTree()
{
    m_tree.DeleteAllItems();

    const HTREEITEM sockets = m_tree.InsertItem(_T("Sockets"), TVI_ROOT, TVI_LAST);
    if (Sockets != nullptr) {
        CRegistrationTable table;
        Sockets->FillTable(table);
        for (const auto& object : table) {
            const HTREEITEM key = m_tree.InsertItem(qel::AnsiToWide(object.Object), sockets, TVI_LAST);
            for (MsgTypes type : object.Types) {
                const HTREEITEM typeItem = m_tree.InsertItem(TypeName(type), key, TVI_LAST);
                // The filled table gives only object names and their types, so the subscribers
                // come from a second lookup. When it finds nothing, the type stays in the tree
                // without children.
                const CMsgType* entry = Sockets->Lookup(object.Object, type);
                if (entry == nullptr)
                    continue;
                for (const CDataSocket* socket : entry->Subscribers)
                    if (socket != nullptr)
                        m_tree.InsertItem(GetWindowKindName(socket->ProcessType), typeItem, TVI_LAST);
            }
        }
    }
    m_tree.SortChildren(sockets);

    const HTREEITEM frames = m_tree.InsertItem(_T("Frames"), TVI_ROOT, TVI_LAST);
    if (Frames != nullptr) {
        // Each chain starts at the first entry of a key and links the key's other types through
        // Next. One key item therefore holds all types of the chain, and each type holds its
        // destinations.
        for (const CRegEntry* first : Frames->KeyChains()) {
            if (first == nullptr)
                continue;
            const HTREEITEM key = m_tree.InsertItem(first->Key, frames, TVI_LAST);
            for (const CRegEntry* entry = first; entry != nullptr; entry = entry->Next) {
                const HTREEITEM typeItem = m_tree.InsertItem(TypeName(entry->Type), key, TVI_LAST);
                for (const CRegDest* dest = entry->FirstDest; dest != nullptr; dest = dest->Next) {
                    // The destination holds a window token, not a pointer, so the kind must be
                    // looked up. With no lookup function set, the kind is 0.
                    const int kind = FrameKindOf ? FrameKindOf(dest->Window) : 0;
                    m_tree.InsertItem(GetWindowKindName(kind), typeItem, TVI_LAST);
                }
            }
        }
    }
    m_tree.SortChildren(frames);

    const CGlobal* global = CGlobal::Instance();

    // The spreads that windows watch, and the kind of each such window.
    const HTREEITEM spreads = m_tree.InsertItem(_T("Spreads"), TVI_ROOT, TVI_LAST);
    if (global != nullptr) {
        const auto& table = global->Cache.m_mapSpreadInfo;
        for (POSITION pos = table.GetStartPosition(); pos != nullptr;) {
            CString name;
            CSpreadInfo* spread = nullptr;
            // Moves pos on to the next pair, which is why the for statement has no step of its
            // own.
            table.GetNextAssoc(pos, name, spread);
            // The name goes in before the null check, so a spread without data still shows.
            const HTREEITEM nameItem = m_tree.InsertItem(name, spreads, TVI_LAST);
            if (spread == nullptr)
                continue;
            for (const CBaseFrame* window : spread->Windows)
                if (window != nullptr)
                    m_tree.InsertItem(GetWindowKindName(window->WindowKind), nameItem, TVI_LAST);
        }
    }
    m_tree.SortChildren(spreads);

    // The object keys the quote servers registered, and which connection
    // registered each.
    const HTREEITEM quotes = m_tree.InsertItem(_T("QCS"), TVI_ROOT, TVI_LAST);
    if (global != nullptr) {
        for (const auto& [object, workers] : global->QuoteSockets) {
            const HTREEITEM key = m_tree.InsertItem(object, quotes, TVI_LAST);
            for (const CSocketThread* worker : workers) {
                if (worker == nullptr)
                    continue;
                CString endpoint;
                // A CString is passed to the variable argument list as a plain character pointer,
                // which is what %s reads.
                endpoint.Format(_T("%s:%d"), worker->PeerHost.GetString(), worker->PeerPort);
                m_tree.InsertItem(endpoint, key, TVI_LAST);
            }
        }
    }
    m_tree.SortChildren(quotes);
}

void CRegistrationTableDlg::OnRefresh() { FillRegistrationTree(); }

// The button's caption is the only record of the state: "expand all" means the next click expands,
// and the click swaps the caption. The comparison uses the same resource string that is set here,
// so the template's caption must match it for the first click to expand.
void CRegistrationTableDlg::OnExpandAll()
{
    CWnd* button = GetDlgItem(IDC_REGTABLE_EXPAND);
    if (button == nullptr)
        return;
    CString caption;
    button->GetWindowText(caption);
    const bool expand = caption == LoadResString(IDS_EXPAND_ALL);
    button->SetWindowText(LoadResString(expand ? IDS_COLLAPSE_ALL : IDS_EXPAND_ALL));
    const UINT code = expand ? TVE_EXPAND : TVE_COLLAPSE;
    // Two levels: the roots and their direct children.
    for (HTREEITEM root = m_tree.GetRootItem(); root != nullptr; root = m_tree.GetNextSiblingItem(root)) {
        m_tree.Expand(root, code);
        for (HTREEITEM child = m_tree.GetChildItem(root); child != nullptr; child = m_tree.GetNextSiblingItem(child))
            m_tree.Expand(child, code);
    }
}

void CRegistrationTableDlg::OnClose() { DestroyWindow(); }

// Enter reaches this handler. The base version would call EndDialog, which only hides a modeless
// dialog and would leave the object alive.
void CRegistrationTableDlg::OnOK() {}

// Escape must destroy the window, not end a modal loop; the destruction then leads to
// PostNcDestroy.
void CRegistrationTableDlg::OnCancel() { DestroyWindow(); }

void CRegistrationTableDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    // The global names the dialog opened last; closing any of them clears
    // it, so that it never names a dialog that is gone.
    if (CGlobal* global = CGlobal::Instance(); global != nullptr)
        global->RegistrationDlg = nullptr;
    // Must stay the last statement, as no member may be touched after it.
    delete this;
}

// Places the controls from the size difference to the original client area, not from their current
// position, so rounding does not add up over many resizes. If the client area grows from 400x300
// to 500x340, dx is 100 and dy is 40: the tree gets 100 wider and 40 taller, and the buttons move
// 50 right and 40 down.
void CRegistrationTableDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the window is being created, before OnInitDialog has attached the
    // tree and measured the layout.
    if (m_tree.m_hWnd == nullptr)
        return;
    const int dx = cx - m_clientRect.Width();
    const int dy = cy - m_clientRect.Height();
    m_tree.SetWindowPos(nullptr, 0, 0, m_treeRect.Width() + dx, m_treeRect.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    const struct {
        UINT id;
        const CRect& rect;
    } buttons[] = {{IDC_REGTABLE_EXPAND, m_expandRect}, {IDC_REGTABLE_CLOSE, m_closeRect},
        {IDC_REGTABLE_REFRESH, m_refreshRect}};
    for (const auto& button : buttons)
        if (CWnd* child = GetDlgItem(button.id); child != nullptr)
            child->SetWindowPos(nullptr, button.rect.left + dx / 2, button.rect.top + dy, 0, 0,
                SWP_NOSIZE | SWP_NOZORDER);
    Invalidate(FALSE);
    UpdateWindow();
}
