// The text the main window's caption is built around (CMainFrame's
// SetWindowTitle adds the label, the delayed-data and demo prefixes and the
// product title): the station, and while a layout is loaded " - [", the
// layout's file name and "] ".
#pragma once

#include "Platform/Core/String.h"

CString MainTitleText(const CString& station, const CString& layoutFile);
