// Resource ids of the symbol keypad and the number pad.
#pragma once

#define IDD_KEYPAD 414
#define IDD_NUMPAD 394
#define IDC_PAD_TEXT 1991
#define IDC_PAD_BACK 1022
#define IDC_PAD_CLEAR 1206
// The digits, in the order of their ids: 7 8 9, 4 5 6, 1 2 3, then 0.
#define IDC_PAD_7 1168
#define IDC_PAD_8 1169
#define IDC_PAD_9 1170
#define IDC_PAD_4 1171
#define IDC_PAD_5 1172
#define IDC_PAD_6 1173
#define IDC_PAD_1 1174
#define IDC_PAD_2 1175
#define IDC_PAD_3 1176
#define IDC_PAD_0 1177
// The number pad's own keys.
#define IDC_PAD_00 1178
#define IDC_PAD_000 1179
#define IDC_PAD_POINT 1180
// The keypad's letters in keyboard order (Q W E ... M), then "/".
#define IDC_PAD_Q 1178
#define IDC_PAD_M 1203
#define IDC_PAD_SLASH 1204
