// CQelCombo: the program's combo box, used like the system's; the dialogs
// use it as a drop-down list by index.
#pragma once

#include "Platform/Gui/StdCtrl.h"

class CQelCombo : public CComboBox {
public:
    CQelCombo() = default;
};
