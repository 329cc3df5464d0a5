// Resource ids of the exercise report's settings dialog.
#pragma once

#define IDD_MLPCC_EXRPT 564
#define IDC_MLPCC_FILE 2081
#define IDC_MLPCC_BROWSE 1365
#define IDC_MLPCC_COMPANY 2082
#define IDC_MLPCC_FIRM 2084
#define IDS_MLPCC_DEFAULT_FILE 7269
#define IDS_MLPCC_NO_FILE 7270
#define IDS_MLPCC_CAPTION 7271
#define IDS_MLPCC_NO_COMPANY 7272
#define IDS_MLPCC_NO_FIRM 7273
#define IDS_MLPCC_FIRM_TOO_LONG 7274
