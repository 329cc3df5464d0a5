// CQelListBox: the program's list box, used like the system's.
#pragma once

#include "Platform/Gui/Wnd.h"

class CQelListBox : public CWnd {
public:
    CQelListBox() = default;
};
