// Resource ids of the execution report dialog, shared by its resource script
// and the code.
#pragma once

#define IDD_EXE_REPORT 195
#define IDC_EXEREPORT_ICON 1088
#define IDC_EXEREPORT_ORDER 1154
#define IDC_EXEREPORT_MESSAGE 1155
