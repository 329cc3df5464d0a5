// CDragCheckListBox: a skinned check list box whose items the user
// reorders by dragging (a drag list, DragListBox.h); a moved item keeps its
// check state.
#pragma once

#include "FrontEnd/Manager/framework/controls/DragListBox.h"

class CDragCheckListBox : public TDragList<CQelCheckListBox> {
protected:
    void PreSubclassWindow() override;
    int MoveItem(int source, int at) override;
};
