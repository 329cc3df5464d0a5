// Resource ids of the specific ECNs dialog (444) and its texts: a list of
// market makers or of one instrument's destinations that a window
// highlights.
#pragma once

#define IDD_SPECIFIC_ECNS 444
#define IDC_SE_DEST 1262
#define IDC_SE_LABEL 2037
#define IDC_SE_MAKER 2038
#define IDC_SE_LIST 2025
#define IDC_SE_ADD 1090
#define IDC_SE_DELETE 1092
#define IDC_SE_DELETE_ALL 1105

#define IDS_SE_MAKER_IN_LIST 3472
#define IDS_SE_ENTER_MAKER 3506
#define IDS_SE_HIGHLIGHTED_MAKERS 3522
#define IDS_SE_DESTINATIONS 3567
#define IDS_SE_DESTINATION_LABEL 3569
#define IDS_SE_MAKER_LABEL 3570
#define IDS_SE_DEST_IN_LIST 3571
#define IDS_SE_SELECT_DEST 2896
#define IDS_SE_DELETE_ALL_ENTRIES 7618
#define IDS_SE_DELETE_ALL_ENTRIES_CAPTION 7619
