// CQelTreeCtrl: the program's tree control, used like the system's (insert,
// delete all, sort children, expand, colours).
#pragma once

#include "Platform/Gui/TreeCtrl.h"

class CQelTreeCtrl : public CTreeCtrl {
public:
    CQelTreeCtrl() = default;
};
