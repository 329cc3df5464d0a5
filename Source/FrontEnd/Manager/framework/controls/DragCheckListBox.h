// CDragCheckListBox: a skinned check list box whose items the user
// reorders by dragging (a drag list). While dragging, an inverted band
// marks where the item will land, above the item under the pointer; a
// moved item keeps its check state and item data and becomes the
// selection. The mark is drawn straight into the list's picture and drawn
// again to remove it, so none stays after a drop or a cancel.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"

class CDragCheckListBox : public CQelCheckListBox {
public:
    CDragCheckListBox() = default;
    ~CDragCheckListBox() override;

    // A list made here is a drag list as a template's list is.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

    virtual void DrawInsert(int index);
    virtual BOOL BeginDrag(CPoint point);
    virtual void CancelDrag(CPoint point);
    virtual UINT Dragging(CPoint point);
    virtual void Dropped(int source, CPoint point);
    void DrawSingle(int index);
    // The item under a screen point, -1 for none; scrolls when asked and the
    // point lies just above or below the list.
    int ItemFromPt(CPoint point, BOOL autoScroll = TRUE) const;
    int GetInsertIndex() const { return m_nLast; }

protected:
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nLast = -1;
};
