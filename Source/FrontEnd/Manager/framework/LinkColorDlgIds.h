// Resource ids of the link colour pop-up.
#pragma once

#define IDD_LINK_COLOR 797
#define IDC_LINK_COLOR_LIST 1061
