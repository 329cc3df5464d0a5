// The about box's resources.
#pragma once

// Numbers by which the about box's code finds its template, controls and caption.
#define IDD_ABOUTBOX 100
#define IDB_ABOUT_ART 677
#define IDC_ABOUT_TITLE 1081
#define IDC_ABOUT_NOTICE1 2236
#define IDC_ABOUT_NOTICE2 2237
#define IDC_ABOUT_ART 2242
#define IDC_ABOUT_LINK 2245
#define IDS_ABOUT_CAPTION 2924
