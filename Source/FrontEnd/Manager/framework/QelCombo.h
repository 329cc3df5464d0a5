// CQelCombo: the program's ordinary combo box, of the CBaseCombo family: it
// paints its closed box in the skin and, as a drop-down combo box, takes
// over its edit part with a CQelEdit. The dialogs use it as a drop-down list
// by index, like the system's.
#pragma once

#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/BaseCombo.h"

class CQelCombo : public CBaseCombo {
public:
    CQelCombo() = default;
    ~CQelCombo() override = default;

    CQelEdit m_edit;

protected:
    CEdit* EmbeddedEdit() override { return &m_edit; }
};
