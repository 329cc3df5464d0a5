// Resource ids of the trade monitor window: its menu, icon, tab bar and
// instrument bar.
#pragma once

#define IDR_TM_TEMPLATE 375
#define IDR_TM_CONTEXT 509
#define IDI_TM_ICON 809
#define IDD_TM_TAB_BAR 491
#define IDD_TM_INST_BAR 687

#define IDC_TM_TABS 1708
#define IDC_TM_EQUITY 2323
#define IDC_TM_OPTIONS 1849
#define IDC_TM_FUTURES 1848
#define IDC_TM_FOREX 2287

#define ID_TM_MENU_BAR 32804
#define ID_TM_INSTRUMENT_BAR 33351
#define ID_TM_TRADE_LEGEND 32870
#define ID_TM_ORDER_LEGEND 32857
#define ID_TM_PRIOR_DATE 33243
#define ID_TM_SETTINGS 33378
