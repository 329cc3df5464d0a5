// Resource ids of the trade monitor's small command windows: the quick
// change pop-up (662), the price action bar (519) and the change selected
// dialog (357) and the indication of interest dialog (304).
#pragma once

#define IDD_TM_QUICK_CHANGE 662
#define IDC_TMQC_TEXT 1083

#define IDD_TM_ACTION_BAR 519
#define IDC_TMAB_PLUS_01 1009
#define IDC_TMAB_PLUS_02 1008
#define IDC_TMAB_PLUS_05 1007
#define IDC_TMAB_MINUS_01 1006
#define IDC_TMAB_MINUS_02 1005
#define IDC_TMAB_MINUS_05 1004
#define IDC_TMAB_MKT 1010
#define IDC_TMAB_BID 1011
#define IDC_TMAB_ASK 1012
#define IDC_TMAB_CANCEL 1170

#define IDD_TM_CHANGE_SELECTED 357
#define IDC_TMCS_PRICE 1384
#define IDC_TMCS_INCREMENT 1094
#define IDC_TMCS_SPIN 1095

#define IDD_TM_IOI 304
// The icon and the order line take the order rule dialogs' ids.
#define IDC_TMIOI_ICON 1088
#define IDC_TMIOI_INTRO 1230
#define IDC_TMIOI_ORDER 1051
#define IDC_TMIOI_ACCEPT_TEXT 1229

#define IDD_TM_QUICK_FILL 290
#define IDC_TMQF_QTY 1714
#define IDC_TMQF_QTY_SPIN 1255
#define IDC_TMQF_PRICE 1716
#define IDC_TMQF_PRICE_SPIN 1697
#define IDC_TMQF_CONTRA 1707
#define IDC_TMQF_TIME 1720
#define IDC_TMQF_CLEARABLE 2226

#define IDD_TM_MAINTAIN_SELECTED 351
#define IDC_TMMS_ACCOUNT_ON 1947
#define IDC_TMMS_ACCOUNT 1260
#define IDC_TMMS_CLEAR_ON 2098
#define IDC_TMMS_CLEAR 1261
#define IDC_TMMS_COMM_ON 2099
#define IDC_TMMS_COMM 1700
#define IDC_TMMS_PRIME_ON 1013
#define IDC_TMMS_PRIME 1262
#define IDC_TMMS_CONTRA_ON 1015
#define IDC_TMMS_CONTRA 1541

#define IDD_TM_PRIOR_DATE 478
#define IDC_TMPD_PRIOR_DAY 1073
#define IDC_TMPD_OTHER_DAY 1074
#define IDC_TMPD_DATE 1674

#define IDD_TM_DATE_RANGE 910
#define IDC_TMDR_CALENDAR 1017
