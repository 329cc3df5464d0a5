// The progress window: a small top-level window with a text line, a bar and
// a Cancel button; its owner hides and deletes it.
//
// For now only the class, so that its owners can hold and delete one; the
// text, the bar and the steps come with the controls.
#pragma once

#include "Platform/Gui/Wnd.h"

class CProgressWnd : public CWnd {
};
