// Ids of the property sheet tests' pages (SheetResources.rc).
#pragma once

#define IDD_SHEET_GENERAL 7100
#define IDD_SHEET_COLUMNS 7101
#define IDD_SHEET_MISC 7102

#define IDC_SHEET_QTY 7110
#define IDC_SHEET_NAME 7111
#define IDC_SHEET_GRID 7112
