// Resource ids of the need calculator.
#pragma once

#define IDD_NEED_CALC 2371
#define IDC_NEED_CALC_UPDATE 2385
#define IDC_NEED_CALC_LIST 2386
#define ID_NEED_CALC_COVER 33191
