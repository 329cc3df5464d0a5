// Ids of the position maintenance dialogs: the option exercise (553) and
// the average prices (915).
#pragma once

#define IDD_PS_EXERCISE 553
#define IDC_PS_EXERCISE_QTY 2081
#define IDD_PS_AVERAGE_PRICES 915
#define IDC_PS_AVG_BUY 2084
#define IDC_PS_AVG_SELL 2085
#define IDC_PS_AVG_NET 2086
