// Resource ids of the user profile dialog. Shared by its resource script and
// the code.
#pragma once

#define IDD_PROFILE 681

#define IDC_PROFILE_ICON 1088
#define IDC_PROFILE_EMAIL 1004
#define IDC_PROFILE_CITY 1005
#define IDC_PROFILE_STATE 1006
#define IDC_PROFILE_COUNTRY 1007
#define IDC_PROFILE_STATE_LIST 1008
#define IDC_PROFILE_STREET 1009
#define IDC_PROFILE_NAME 1142
#define IDC_PROFILE_ZIP 1143
