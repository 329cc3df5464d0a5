// Drag lists: list boxes whose items the user reorders by dragging. While
// dragging, an inverted band marks where the item will land, above the item
// under the pointer; a moved item keeps its text and item data (and, in the
// check list, its check) and becomes the selection. The mark is drawn
// straight into the list's picture and drawn again to remove it, so none
// stays after a drop or a cancel.
//
// TDragList<Base> gives a list box class the drag; CDragListBox is the
// plain list (CDragCheckListBox, in DragCheckListBox.h, the check list).
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinUser.h"

namespace qel::draglist {
// The band over the top edge of item `index` of the list (-1: none),
// inverted: drawn twice it is gone.
void DrawBand(CListBox& list, int index);
// Where a drop of item `source` at item `target` puts it; -1 when it stays.
int DropPlace(int source, int target);
} // namespace qel::draglist

template <class TBase>
class TDragList : public TBase {
public:
    ~TDragList() override
    {
        if (this->m_hWnd != nullptr)
            this->DestroyWindow();
    }

    // A list made here is a drag list as a template's list is.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override
    {
        if (!TBase::Create(dwStyle, rect, pParentWnd, nID))
            return FALSE;
        MakeDragList(this->m_hWnd);
        return TRUE;
    }

    virtual void DrawInsert(int index)
    {
        if (index == m_nLast)
            return;
        DrawSingle(m_nLast);
        DrawSingle(index);
        m_nLast = index;
    }
    virtual BOOL BeginDrag(CPoint point)
    {
        m_nLast = -1;
        DrawInsert(ItemFromPt(point, TRUE));
        return TRUE;
    }
    virtual void CancelDrag(CPoint) { DrawInsert(-1); }
    virtual UINT Dragging(CPoint point)
    {
        const int item = ItemFromPt(point, FALSE);
        DrawInsert(item);
        ItemFromPt(point, TRUE);
        return item == -1 ? DL_STOPCURSOR : DL_MOVECURSOR;
    }
    virtual void Dropped(int source, CPoint point)
    {
        DrawInsert(-1);
        const int at = qel::draglist::DropPlace(source, ItemFromPt(point, TRUE));
        if (at >= 0)
            MoveItem(source, at);
    }
    void DrawSingle(int index) { qel::draglist::DrawBand(*this, index); }
    // The item under a screen point, -1 for none; scrolls when asked and the
    // point lies just above or below the list.
    int ItemFromPt(CPoint point, BOOL autoScroll = TRUE) const { return LBItemFromPt(this->m_hWnd, point, autoScroll); }
    int GetInsertIndex() const { return m_nLast; }

protected:
    // Item `source` taken out and put in again at `at`, selected; its text
    // and item data go with it.
    virtual int MoveItem(int source, int at)
    {
        const DWORD_PTR data = this->GetItemData(source);
        CString text;
        this->GetText(source, text);
        this->DeleteString(static_cast<UINT>(source));
        const int inserted = this->InsertString(at, text);
        this->SetItemData(inserted, data);
        this->SetCurSel(inserted);
        return inserted;
    }
    void PreSubclassWindow() override
    {
        TBase::PreSubclassWindow();
        MakeDragList(this->m_hWnd);
    }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        static const UINT dragMessage = RegisterWindowMessage(DRAGLISTMSGSTRING);
        if (message != dragMessage)
            return TBase::OnChildNotify(message, wParam, lParam, pResult);
        const auto* info = reinterpret_cast<const DRAGLISTINFO*>(lParam);
        const CPoint point = info->ptCursor;
        LRESULT answer = 0;
        switch (info->uNotification) {
        case DL_BEGINDRAG: answer = BeginDrag(point); break;
        case DL_DRAGGING: answer = Dragging(point); break;
        case DL_DROPPED: Dropped(this->GetCurSel(), point); break;
        case DL_CANCELDRAG: CancelDrag(point); break;
        default: break;
        }
        if (pResult != nullptr)
            *pResult = answer;
        return TRUE;
    }

private:
    int m_nLast = -1;
};

class CDragListBox : public TDragList<CQelListBox> {};
