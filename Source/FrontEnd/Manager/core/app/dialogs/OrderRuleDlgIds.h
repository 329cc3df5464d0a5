// Resource ids of the order rule dialogs (the order confirmation, the NYSE+
// rules and 30-second dialogs, the open-sell confirmation, the position
// rules notices, the cancel progress box, the locate offer dialog). Shared by their resource script and
// the code.
#pragma once

#define IDD_ORDER_CONFIRM 160
#define IDD_POS_RULES_CONFIRM 204
#define IDD_POS_RULES_STRICT 205
#define IDD_CANCEL_ALL 248
#define IDD_OPEN_SELL_CONFIRM 328
#define IDD_NYSEPLUS_CFRM 249
#define IDD_NYSEPLUS_30SEC 345
#define IDD_LOCATE_OFFER 10101

#define IDC_RULE_ICON 1088
#define IDC_RULE_ORDER_LINE 1051
#define IDC_RULE_HEADER 1230
#define IDC_RULE_CHOICE 1229
#define IDC_RULE_SEND_AS_NYSE 1053
#define IDC_RULE_SEND_AS_IS 1052
#define IDC_RULE_COUNTDOWN 1055
#define IDC_OPEN_SELL_TEXT 1083
#define IDC_ORDER_COST 1210
#define IDC_ORDER_MARGIN_LABEL 1077
#define IDC_ORDER_MARGIN 1212

#define IDC_LOCATE_BROKER_LABEL 1687
#define IDC_LOCATE_QTY_LABEL 2239
#define IDC_LOCATE_TIME_LABEL 2240
#define IDC_LOCATE_BROKER 1458
#define IDC_LOCATE_QTY 1608
#define IDC_LOCATE_QTY_SPIN 1256
#define IDC_LOCATE_TIME 2094

#define IDC_OFFER_SYM 1005
#define IDC_OFFER_ACCT 1006
#define IDC_OFFER_REQ_QTY 1254
#define IDC_OFFER_REQ_TIME 1007
#define IDC_OFFER_REQUESTED 1009
#define IDC_OFFER_OFFERED 1013
#define IDC_OFFER_QTY_LABEL 1014
#define IDC_OFFER_CHARGE_LABEL 1015
#define IDC_OFFER_TIME_LABEL 1016
#define IDC_OFFER_QTY 1010
#define IDC_OFFER_CHARGE 1011
#define IDC_OFFER_TIME 1012
