// CQelCombo: the program's combo box, used like the system's; the dialogs
// use it as a drop-down list by index.
#pragma once

#include "Platform/Gui/Wnd.h"

class CQelCombo : public CWnd {
public:
    CQelCombo() = default;
};
