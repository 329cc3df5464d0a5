// Window kinds: the number 101 to 175 that says what a window is. A trading
// frame keeps its kind from construction; a satellite program states its kind
// as the ProcessType of its identify message. Kinds choose which frames an
// event reaches, which windows focus cycling skips, and the settings section
// of a window: the kind's prefix, a dash and the window's number, where
// number 0 is the template for new windows of the kind ("OrderEntry-0").
#pragma once

#include "Platform/Core/String.h"

constexpr int FirstWindowKind = 101;
constexpr int LastWindowKind = 175;
constexpr int WindowKindCount = LastWindowKind - FirstWindowKind + 1;

// Kinds that other code tests by number.
enum WindowKind : int {
    KindLevelOneOe = 101,
    KindLevelTwoOe = 102,
    KindTradeMaintenance = 111,
    KindOrderMaintenance = 112,
    KindDdeServer = 119,
    KindMiniOe = 124,
    KindBasket = 132,
    KindFuturesOe = 135,
    KindListOe = 136,
    KindOptionsOe = 141,
    KindBlank = 154,
    KindTradingMonitor = 156,
    KindPriceChart = 162,
    KindGlobalPosSum = 173,
};

// The display name: from the string table of the current resource module
// where the kind has a string, a fixed text otherwise, and "Unknown" (string
// 6535) for a number that names no kind.
CString GetWindowKindName(int kind);

// The prefix of the settings sections of the kind's windows; the empty text
// for kinds whose windows keep no numbered section.
CString GetWindowKindPrefix(int kind);

// The order-entry windows: 101, 102, 124, 132, 135, 136 and 141.
bool IsOrderEntryKind(int kind);
inline bool IsOrderEntryWindowKind(int kind) { return IsOrderEntryKind(kind); }
