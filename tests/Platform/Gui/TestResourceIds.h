// Ids of the test programs' resources (TestResources.rc, TestLanguage.rc).
#pragma once

// Plain numeric macros, which a resource script and C++ code can both include, so both sides name
// a test resource by the same number.
#define IDD_ORDER 100
#define IDD_TOPBAR 200
#define IDD_BOTTOMBAR 201
#define IDD_FORM 300
#define IDR_TESTMENU 400
#define IDR_TESTKEYS 500
#define IDR_TESTFRAME 129
#define IDB_STRIPE 130
#define IDC_TESTCROSS 131

#define IDC_SYMBOL 1001
#define IDC_QTY 1002
#define IDC_PRICE 1003
#define IDC_AON 1004
#define IDC_DAY 1005
#define IDC_GTC 1006
#define IDC_IOC 1007
#define IDC_SIDE 1008
#define IDC_ROUTE 1009
#define IDC_BARTEXT 1010
#define IDC_GRID 1011
#define IDC_NOTE 1012

#define IDS_GREETING 2001
#define IDS_FAREWELL 2002
#define IDS_TWOARGS 2003

// The five command ids run without a gap, 32800 to 32804.
#define ID_TEST_FIRST 32800
#define ID_TEST_SECOND 32801
#define ID_TEST_CHECKED 32802
#define ID_TEST_GRAYED 32803
#define ID_TEST_SUB 32804
