/*
 * Runs the dialogs that add, rename, list and delete RSS feeds. The manage dialog opens the other
 * two and works directly on the frame's channel map, which is keyed by link. Its list keeps no
 * copy of a feed: each row carries the channel's pointer, and the text is fetched when the row is
 * drawn. Map, rows and reader views thus share the same channel objects, so a channel may be
 * deleted only after all of them have let go of it.
 */
#include "FrontEnd/Manager/market/rss/RssFeedDialogs.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/market/rss/RssFeedFrame.h"
#include "FrontEnd/Manager/market/rss/RssFetch.h"
#include "FrontEnd/Manager/market/rss/RssViews.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

// ------------------------------------------------------------------ add

CRssFeedAddDlg::CRssFeedAddDlg(CWnd* parent) : CDialog(rss::AddDialogId, parent) {}

void CRssFeedAddDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, rss::LocationEdit, m_location);
    DDX_Text(pDX, rss::LocationEdit, Location);
}

BOOL CRssFeedAddDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The edit control is attached during the base call's data exchange, so the focus can be set
    // only after it. Returning FALSE keeps the dialog manager from moving the focus to its own
    // choice.
    m_location.SetFocus();
    return FALSE;
}

void CRssFeedAddDlg::OnOK()
{
    // `Location` holds the old text until this copies the edit control into it, so it has to come
    // before the empty test.
    if (!UpdateData(TRUE))
        return;
    if (Location.IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(rss::EnterLocationText), LoadResString(rss::AddCaption),
                          MB_OK | MB_ICONWARNING);
        return;
    }
    // Ends the dialog directly; the base `OnOK` would run the data exchange a second time.
    EndDialog(IDOK);
}

// ----------------------------------------------------------------- edit

CRssFeedEditDlg::CRssFeedEditDlg(CWnd* parent) : CDialog(rss::EditDialogId, parent) {}

void CRssFeedEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, rss::NameEdit, m_name);
    DDX_Control(pDX, rss::ShownLocation, m_location);
    DDX_Text(pDX, rss::NameEdit, Name);
    DDX_Text(pDX, rss::ShownLocation, Location);
}

// --------------------------------------------------------------- manage

BEGIN_MESSAGE_MAP(CRssFeedManageDlg, CDialog)
    ON_COMMAND(rss::AddButton, &CRssFeedManageDlg::OnAdd)
    ON_COMMAND(rss::EditButton, &CRssFeedManageDlg::OnEdit)
    ON_COMMAND(rss::DeleteButton, &CRssFeedManageDlg::OnDelete)
    ON_MESSAGE(WM_KICKIDLE, &CRssFeedManageDlg::OnKickIdle)
    ON_NOTIFY(LVN_GETDISPINFO, rss::FeedList, &CRssFeedManageDlg::OnGetDispInfo)
    ON_NOTIFY(LVN_COLUMNCLICK, rss::FeedList, &CRssFeedManageDlg::OnColumnClick)
    ON_NOTIFY(NM_DBLCLK, rss::FeedList, &CRssFeedManageDlg::OnDblClk)
END_MESSAGE_MAP()

CRssFeedManageDlg::CRssFeedManageDlg(CRssFeedFrame* frame) : CDialog(rss::ManageDialogId, frame), m_frame(frame)
{
    // Registers the list view class, which must exist before the dialog template creates the list.
    InitCommonControls();
}

void CRssFeedManageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, rss::FeedList, m_list);
}

BOOL CRssFeedManageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    CRect client;
    m_list.GetWindowRect(&client);
    // Two equal columns: a list 404 pixels wide gives 200 each.
    const int width = (client.Width() - 4) / 2;
    m_list.InsertColumn(0, LoadResString(rss::NameHeading), LVCFMT_LEFT, width);
    m_list.InsertColumn(1, LoadResString(rss::UrlHeading), LVCFMT_LEFT, width);
    if (m_frame != nullptr) {
        CRssChannelMap& channels = m_frame->Channels();
        // `GetNextAssoc` moves `pos` on and sets it to null after the last entry. The map has no
        // useful order, hence the sort after the loop.
        for (POSITION pos = channels.GetStartPosition(); pos != nullptr;) {
            CString key;
            CRssChannel* channel = nullptr;
            channels.GetNextAssoc(pos, key, channel);
            // The entry for all channels gets no row, so it cannot be renamed or deleted from
            // here.
            if (channel != nullptr && channel->title != rss::AllChannels)
                AppendRow(channel);
        }
    }
    UpdateData(FALSE);
    SortRows(0);
    UpdateButtons();
    return TRUE;
}

void CRssFeedManageDlg::AppendRow(CRssChannel* channel)
{
    // The text callback makes the control ask `OnGetDispInfo` for both columns. The row only
    // borrows the channel; deleting a row does not free it.
    m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, m_list.GetItemCount(), LPSTR_TEXTCALLBACK, 0, 0, 0,
                      reinterpret_cast<LPARAM>(channel));
}

CRssChannel* CRssFeedManageDlg::RowChannel(int row) const
{
    // The range test turns -1, the row of an empty selection, into null, so callers need only one
    // check.
    return row >= 0 && row < m_list.GetItemCount() ? reinterpret_cast<CRssChannel*>(m_list.GetItemData(row)) : nullptr;
}

namespace {
// Column 0 only: by title, code unit by code unit; the URL column leaves
// every pair equal.
int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM data)
{
    const bool ascending = (data & 1) != 0;
    if ((data >> 1) != 0)
        return 0;
    const auto* a = reinterpret_cast<const CRssChannel*>(first);
    const auto* b = reinterpret_cast<const CRssChannel*>(second);
    if (a == nullptr || b == nullptr)
        return 0;
    const int order = a->title.Compare(b->title);
    if (order == 0)
        return 0;
    // Turns the order round when descending: a smaller first title gives -1 ascending and 1
    // descending.
    return (order < 0) == ascending ? -1 : 1;
}
} // namespace

void CRssFeedManageDlg::SortRows(int column)
{
    // Packs column and direction into the one value the callback receives: the lowest bit is the
    // direction, the rest the column. Column 0 ascending is 1, column 1 descending is 2.
    m_list.SortItems(&CompareRows, static_cast<DWORD_PTR>((column << 1) | (SortAscending ? 1 : 0)));
}

void CRssFeedManageDlg::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Flipped before sorting, so clicking the same heading again reverses the rows.
    SortAscending = !SortAscending;
    SortRows(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
}

void CRssFeedManageDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 0;
    if ((info->item.mask & LVIF_TEXT) == 0 || info->item.pszText == nullptr || info->item.cchTextMax <= 0)
        return;
    const auto* channel = reinterpret_cast<const CRssChannel*>(info->item.lParam);
    // Falls back to the row's stored pointer when the request carries none; if that is null too,
    // the cell is drawn empty.
    if (channel == nullptr)
        channel = RowChannel(info->item.iItem);
    CString text;
    if (channel != nullptr)
        text = info->item.iSubItem == 0 ? channel->title : channel->link;
    // Leaves room for the terminator: a buffer of 260 takes at most 259 characters, and a longer
    // title is cut.
    const int length = std::min(text.GetLength(), info->item.cchTextMax - 1);
    std::copy_n(text.GetString(), length, info->item.pszText);
    info->item.pszText[length] = 0;
}

void CRssFeedManageDlg::UpdateButtons()
{
    const bool selected = m_list.GetSelectedCount() > 0;
    for (const UINT id : {rss::EditButton, rss::DeleteButton})
        if (CWnd* button = GetDlgItem(static_cast<int>(id)))
            button->EnableWindow(selected);
}

LRESULT CRssFeedManageDlg::OnKickIdle(WPARAM, LPARAM)
{
    // The modal loop sends this message when its queue runs empty, so the buttons follow the
    // selection without a handler for each change. Returning 0 ends the idle calls until new
    // messages arrive.
    UpdateButtons();
    return 0;
}

void CRssFeedManageDlg::OnDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // A double click on empty space is harmless: `OnEdit` finds no selected row and returns.
    OnEdit();
}

void CRssFeedManageDlg::OnAdd()
{
    CRssFeedAddDlg add(this);
    if (add.DoModal() != IDOK || m_frame == nullptr) {
        m_list.SetFocus();
        return;
    }
    CRssChannelMap& channels = m_frame->Channels();
    CRssChannel* known = nullptr;
    const auto refuseKnown = [&] {
        ShowAppMessageBox(this, LoadResString(rss::ExistsText), LoadResString(rss::ErrorCaption), MB_OK);
        m_list.SetFocus();
    };
    // Looks the typed address up first, so that a known feed is refused without a fetch.
    if (channels.Lookup(add.Location, known)) {
        refuseKnown();
        return;
    }
    CRssChannel* channel = nullptr;
    {
        CWaitCursor wait;
        channel = m_frame->LoadChannel(add.Location, false);
    }
    // The dialog stays live while the fetch waits: another Add may have
    // stored the same address meanwhile, and its row points at that channel.
    if (channel != nullptr && channels.Lookup(channel->link, known)) {
        // Neither the map nor a row holds the new channel yet, so it is freed here. Storing it
        // would replace the map's pointer while the existing row still used the old channel.
        delete channel;
        refuseKnown();
        return;
    }
    if (channel != nullptr) {
        // Stored under the channel's own link, the key `OnDelete` later removes it by. Map and row
        // then share one object.
        channels.SetAt(channel->link, channel);
        AppendRow(channel);
    } else {
        CString text;
        text.Format(LoadResString(rss::CannotProcessText), add.Location.GetString());
        ShowAppMessageBox(this, text, _T("Rss Feeds"), MB_OK);
    }
    m_list.SetFocus();
}

void CRssFeedManageDlg::OnEdit()
{
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    // With several rows selected, the first one is edited.
    const int row = pos != nullptr ? m_list.GetNextSelectedItem(pos) : -1;
    CRssChannel* channel = RowChannel(row);
    if (channel == nullptr)
        return;
    CRssFeedEditDlg edit(this);
    edit.Name = channel->title;
    edit.Location = channel->link;
    if (edit.DoModal() == IDOK) {
        // Only the title is taken back. The link is the map's key, so changing it here would leave
        // the channel stored under its old address.
        channel->title = edit.Name;
        // Repainting is enough, since the rows ask for the title as they are drawn.
        m_list.Invalidate();
        m_list.UpdateWindow();
    }
    m_list.SetFocus();
}

void CRssFeedManageDlg::OnDelete()
{
    const int row = m_list.GetSelectionMark();
    CRssChannel* channel = RowChannel(row);
    // Anything but exactly one selected row is ignored without a message.
    if (channel == nullptr || m_list.GetSelectedCount() != 1)
        return;
    if (ShowAppMessageBox(this, LoadResString(rss::DeleteText), LoadResString(rss::DeleteCaption), MB_YESNO) != IDYES) {
        m_list.SetFocus();
        return;
    }
    // The reader's rows and nodes point into the channel: they go first.
    if (m_frame != nullptr) {
        if (m_frame->List != nullptr)
            m_frame->List->ClearItemRows();
        if (m_frame->Tree != nullptr)
            m_frame->Tree->GetTreeCtrl().DeleteAllItems();
        // Needs the channel's link, so it must run before the delete. It drops the map's entry and
        // leaves the channel object alive.
        m_frame->Channels().RemoveKey(channel->link);
    }
    // The row goes before its channel, so the list cannot ask for text through a freed pointer.
    m_list.DeleteItem(row);
    delete channel;
    if (m_frame != nullptr) {
        // Refilled only now, when the map no longer holds the deleted channel, so no view can pick
        // it up again.
        if (m_frame->List != nullptr)
            m_frame->List->FillFromAllChannels();
        if (m_frame->Tree != nullptr)
            m_frame->Tree->BuildChannelTree();
    }
    m_list.SetFocus();
}
