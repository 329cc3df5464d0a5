// COoListCtrl: the open orders list of the order windows' open orders bars
// (Level 2, options order entry), one line high. Page Up and Page Down
// scroll it one notch up, unless the owning window is in quick order entry.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"

#include <functional>

class COoListCtrl : public CQelListCtrl {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // True while the owning window takes its keys for quick order entry;
    // unset for a window that has no such mode.
    std::function<bool()> QuickEntry;

protected:
    DECLARE_MESSAGE_MAP()
};
