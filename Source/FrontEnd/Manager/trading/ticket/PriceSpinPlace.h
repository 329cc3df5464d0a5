// The order windows' price field: a price combo with spin buttons made at
// run time over a hidden placeholder of the form's template.
#pragma once

#include "Platform/Core/WinTypes.h"

class CPriceSpinCombo;
class CWnd;

// Creates `price` (id `id`) over the placeholder `placeholderId` of
// `parent`, one pixel larger all round, next after it in the tab order; the
// placeholder is hidden. False without the placeholder or when the control
// cannot be made.
bool CreatePriceSpinOver(CPriceSpinCombo& price, CWnd& parent, UINT placeholderId, UINT id);
