// CQelListBox: the program's list box, used like the system's.
#pragma once

#include "Platform/Gui/StdCtrl.h"

class CQelListBox : public CListBox {
public:
    CQelListBox() = default;
};
