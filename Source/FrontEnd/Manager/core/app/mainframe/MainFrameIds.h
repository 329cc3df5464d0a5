// Resource ids of the main window's menu, toolbars and Window menu images,
// shared by their resource script and the code.
#pragma once

#define IDR_MAINFRAME 1
// The 47 Window menu images, by image number.
#define IDB_WINDOW_MENU_FIRST 700
#define WINDOW_MENU_IMAGE_COUNT 47
