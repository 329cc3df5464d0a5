// Resource ids of the main window's menu and toolbars, shared by their
// resource script and the code.
#pragma once

#define IDR_MAINFRAME 1
