// Resource ids of the symbol lookup dialog.
#pragma once

#define IDD_SYM_LOOKUP 235

#define IDC_SYM_LOOKUP_CLEAR 1206
#define IDC_SYM_LOOKUP_KIND 1207
#define IDC_SYM_LOOKUP_TEXT 1208
#define IDC_SYM_LOOKUP_LIST 1209
#define IDC_SYM_LOOKUP_FIND 1210

// The main view's command that opens (or focuses) the dialog, and the
// message the dialog posts it on Cancel (parameter 2) or close (8).
#define ID_SYM_LOOKUP 32878
#define WM_SYM_LOOKUP_CLOSED (WM_USER + 110)
// Ends the wait for a reply, as a reply would (no rows are added).
#define ID_SYM_LOOKUP_END_WAIT 1135
