// CQelEdit: the program's edit control, used like the system's. It takes
// over an edit made by a dialog template (DDX_Control) and draws in the
// application's theme colours through its parent's colour handler.
#pragma once

#include "Platform/Gui/StdCtrl.h"

class CQelEdit : public CEdit {
public:
    CQelEdit() = default;
};
