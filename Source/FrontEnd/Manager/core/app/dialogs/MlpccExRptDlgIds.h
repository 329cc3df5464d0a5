// Resource ids of the exercise report's settings dialog.
#pragma once

#define IDD_MLPCC_EXRPT 5960
#define IDC_MLPCC_FILE 5961
#define IDC_MLPCC_COMPANY 5962
#define IDC_MLPCC_FIRM 5963
