// Resource ids of the add-to-link-group dialog.
#pragma once

#define IDD_ADD_TO_GROUP 257
#define IDC_GROUP_COMBO 1089
#define IDS_SELECT_GROUP 3583
#define IDS_ADD_TO_GROUP 3584
