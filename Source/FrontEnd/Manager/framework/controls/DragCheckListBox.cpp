#include "FrontEnd/Manager/framework/controls/DragCheckListBox.h"

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"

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

BEGIN_MESSAGE_MAP(CDragCheckListBox, CQelCheckListBox)
END_MESSAGE_MAP()

CDragCheckListBox::~CDragCheckListBox()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CDragCheckListBox::PreSubclassWindow()
{
    // The check list's own subclass handling does not run: its check boxes
    // come with the first message through the object.
    CListBox::PreSubclassWindow();
    MakeDragList(m_hWnd);
}

BOOL CDragCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CQelCheckListBox::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    MakeDragList(m_hWnd);
    return TRUE;
}

BOOL CDragCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    static const UINT dragMessage = RegisterWindowMessage(DRAGLISTMSGSTRING);
    if (message != dragMessage)
        return CQelCheckListBox::OnChildNotify(message, wParam, lParam, pResult);
    const auto* info = reinterpret_cast<const DRAGLISTINFO*>(lParam);
    const CPoint point = info->ptCursor;
    LRESULT answer = 0;
    switch (info->uNotification) {
    case DL_BEGINDRAG: answer = BeginDrag(point); break;
    case DL_DRAGGING: answer = Dragging(point); break;
    case DL_DROPPED: Dropped(GetCurSel(), point); break;
    case DL_CANCELDRAG: CancelDrag(point); break;
    default: break;
    }
    if (pResult != nullptr)
        *pResult = answer;
    return TRUE;
}

int CDragCheckListBox::ItemFromPt(CPoint point, BOOL autoScroll) const
{
    return LBItemFromPt(m_hWnd, point, autoScroll);
}

BOOL CDragCheckListBox::BeginDrag(CPoint point)
{
    m_nLast = -1;
    DrawInsert(ItemFromPt(point, TRUE));
    return TRUE;
}

UINT CDragCheckListBox::Dragging(CPoint point)
{
    const int item = ItemFromPt(point, FALSE);
    DrawInsert(item);
    ItemFromPt(point, TRUE);
    return item == -1 ? DL_STOPCURSOR : DL_MOVECURSOR;
}

void CDragCheckListBox::CancelDrag(CPoint) { DrawInsert(-1); }

void CDragCheckListBox::DrawInsert(int index)
{
    if (index == m_nLast)
        return;
    DrawSingle(m_nLast);
    DrawSingle(index);
    m_nLast = index;
}

void CDragCheckListBox::DrawSingle(int index)
{
    if (index == -1 || m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRgn clip;
    clip.CreateRectRgnIndirect(&client);
    dc.SelectClipRgn(&clip);
    CRect item;
    GetItemRect(index, &item);
    CBrush* old = dc.SelectObject(&HalftoneBrush());
    dc.PatBlt(client.left, item.top - 2, client.Width(), 4, PATINVERT);
    dc.SelectObject(old);
}

void CDragCheckListBox::Dropped(int source, CPoint point)
{
    DrawInsert(-1);
    const int target = ItemFromPt(point, TRUE);
    if (source == -1 || target == -1 || target == source || target == source + 1)
        return;
    const DWORD_PTR data = GetItemData(source);
    const int check = GetCheck(source);
    CString text;
    GetText(source, text);
    DeleteString(static_cast<UINT>(source));
    const int at = source < target ? target - 1 : target;
    const int inserted = InsertString(at, text);
    SetItemData(inserted, data);
    SetCheck(inserted, check);
    SetCurSel(inserted);
}
