#include "FrontEnd/Manager/framework/controls/DragCheckListBox.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"

namespace {

// The half-tone pattern: every other pixel white, so that PATINVERT inverts
// half of the band and a second pass restores it.
CBrush& HalftoneBrush()
{
    static CBrush brush;
    static CBitmap pattern;
    if (brush.GetSafeHandle() == nullptr) {
        DWORD bits[64];
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                bits[y * 8 + x] = ((x + y) & 1) ? 0x00FFFFFFu : 0u;
        pattern.CreateBitmap(8, 8, 1, 32, bits);
        brush.CreatePatternBrush(&pattern);
    }
    return brush;
}

} // namespace

namespace qel::draglist {

void DrawBand(CListBox& list, int index)
{
    if (index == -1 || list.m_hWnd == nullptr)
        return;
    CClientDC dc(&list);
    CRect client;
    list.GetClientRect(&client);
    CRgn clip;
    clip.CreateRectRgnIndirect(&client);
    dc.SelectClipRgn(&clip);
    CRect item;
    list.GetItemRect(index, &item);
    CBrush* old = dc.SelectObject(&HalftoneBrush());
    dc.PatBlt(client.left, item.top - 2, client.Width(), 4, PATINVERT);
    dc.SelectObject(old);
}

int DropPlace(int source, int target)
{
    if (source == -1 || target == -1 || target == source || target == source + 1)
        return -1;
    return source < target ? target - 1 : target;
}

} // namespace qel::draglist

void CDragCheckListBox::PreSubclassWindow()
{
    // The check list's own subclass handling does not run: its check boxes
    // come with the first message through the object.
    CListBox::PreSubclassWindow();
    MakeDragList(m_hWnd);
}

int CDragCheckListBox::MoveItem(int source, int at)
{
    const int check = GetCheck(source);
    const int inserted = TDragList<CQelCheckListBox>::MoveItem(source, at);
    SetCheck(inserted, check);
    return inserted;
}
