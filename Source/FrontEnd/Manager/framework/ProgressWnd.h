// The progress window of a layout load, which the global object holds and
// deletes. The class has no members of its own: it is a plain window, with
// no text line, bar or Cancel button.
#pragma once

#include "Platform/Gui/Wnd.h"

class CProgressWnd : public CWnd {
};
