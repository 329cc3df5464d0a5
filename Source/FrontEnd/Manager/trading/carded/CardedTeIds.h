// The carded trade entry window's resources: its form (413), its menu and
// document template (415), the list editor (417), the settings dialog (418)
// and their controls.
#pragma once

#define IDD_CARDED_TE_FORM 413
#define IDR_CARDED_TE 415
#define IDD_CTE_LIST 417
#define IDD_CTE_SETTINGS 418

// The form.
#define IDC_CTE_SIDE 1679
#define IDC_CTE_QTY 1714
#define IDC_CTE_SYMBOL 1008
#define IDC_CTE_PRICE 1716
#define IDC_CTE_CONTRA 1541
#define IDC_CTE_ACRONYM 1009
#define IDC_CTE_ACCOUNT 1717
#define IDC_CTE_SYMBOL_LIST 1682
#define IDC_CTE_CONTRA_LIST 1683
#define IDC_CTE_BOT 1684
#define IDC_CTE_SLD 1685
#define IDC_CTE_QTY_SPIN 1255
#define IDC_CTE_PRICE_SPIN 1697
#define IDC_CTE_CLEAR 1722
#define IDC_CTE_SEND 1723
// The quantity keypad: 1 to 9, 0, 00, 000, "<--" and "C".
#define IDC_CTE_QTY_1 1174
#define IDC_CTE_QTY_2 1175
#define IDC_CTE_QTY_3 1176
#define IDC_CTE_QTY_4 1171
#define IDC_CTE_QTY_5 1172
#define IDC_CTE_QTY_6 1173
#define IDC_CTE_QTY_7 1168
#define IDC_CTE_QTY_8 1169
#define IDC_CTE_QTY_9 1170
#define IDC_CTE_QTY_0 1177
#define IDC_CTE_QTY_00 1178
#define IDC_CTE_QTY_000 1179
#define IDC_CTE_QTY_BACK 1022
#define IDC_CTE_QTY_CLEAR 1206
// The price keypad: 1 to 9, 0, ".", "<--" and "C".
#define IDC_CTE_PRICE_1 1191
#define IDC_CTE_PRICE_2 1192
#define IDC_CTE_PRICE_3 1193
#define IDC_CTE_PRICE_4 1184
#define IDC_CTE_PRICE_5 1185
#define IDC_CTE_PRICE_6 1186
#define IDC_CTE_PRICE_7 1181
#define IDC_CTE_PRICE_8 1182
#define IDC_CTE_PRICE_9 1183
#define IDC_CTE_PRICE_0 1187
#define IDC_CTE_PRICE_POINT 1180
#define IDC_CTE_PRICE_BACK 1023
#define IDC_CTE_PRICE_CLEAR 1128

// The view's menu commands.
#define ID_CTE_SYMBOL_LIST 32802
#define ID_CTE_CONTRA_LIST 33143
#define ID_CTE_SETTINGS 33144

// The list editor.
#define IDC_CTE_LIST_EDIT 1093
#define IDC_CTE_LIST_KEYPAD 1992
#define IDC_CTE_LIST_ADD 1090
#define IDC_CTE_LIST_ENTRIES 1973
#define IDC_CTE_LIST_REMOVE 1971
#define IDC_CTE_LIST_REMOVE_ALL 1974
#define IDC_CTE_LIST_LOAD 1965
#define IDC_CTE_LIST_SAVE 1967
#define IDC_CTE_LIST_OK 1993
