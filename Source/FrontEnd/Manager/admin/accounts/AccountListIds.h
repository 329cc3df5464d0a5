// The Account List window's resource and command ids.
#pragma once

namespace acctlist {
constexpr int Kind = 117;
// The resource and control ids have to agree with the compiled resources: a constant changed here
// alone still compiles, but then names a different item or none.
constexpr unsigned MenuId = 194;
constexpr unsigned SettingsDialog = 829;
constexpr unsigned LegendDialog = 831;
constexpr unsigned ListMenus = 319;
constexpr unsigned LegendCommand = 332;
constexpr unsigned SettingsCommand = 32821;
constexpr unsigned AddAccountCommand = 33955, EditAccountCommand = 33956, DeleteAccountCommand = 33957;
constexpr unsigned SearchBoxId = 2394;
constexpr unsigned CountPane = 32833;
constexpr unsigned StatusBarId = 59393;
constexpr unsigned LegendListId = 1233;
} // namespace acctlist
