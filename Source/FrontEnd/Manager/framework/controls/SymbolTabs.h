// The tab bar of recently shown symbols that the chain and chart windows
// keep: one tab per symbol (the tab's text), kept in the window section's
// "SymbolList" as each text followed by ",", and the tab menu 563 ("OC_TAB":
// 33174 "Remove", 33176 "Remove All").
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/Geometry.h"

#include <vector>

class CTabCtrl;
class CWnd;

namespace symboltabs {
constexpr unsigned MenuId = 563, RemoveCommand = 33174, RemoveAllCommand = 33176, RemoveText = 6262;
// "SymbolList" is written cut to this many characters and read to at most
// the second.
constexpr int MaxSavedChars = 4000;
constexpr int MaxReadChars = 4096;

// The tab's text; empty for no such tab.
CString TabText(const CTabCtrl& tabs, int tab);
int TabCount(const CTabCtrl& tabs);
// Selects the tab of exactly that text; otherwise inserts one at the end
// or, with `sorted`, before the first tab whose text sorts after it (by
// 16-bit character codes) and selects it. Nothing for an empty symbol.
void AddSymbolTab(CTabCtrl& tabs, const CString& symbol, bool sorted);
// The tabs' texts added again in their order with `sorted`.
void ResortSymbolTabs(CTabCtrl& tabs, bool sorted);
// The tab texts, each followed by ",", cut to MaxSavedChars.
CString SymbolListText(const CTabCtrl& tabs);
// The texts of a "SymbolList": each part before a comma; an empty part ends
// the list and what follows the last comma is not a symbol.
std::vector<CString> ParseSymbolList(const CString& list);
// "SymbolList" of the section, at most MaxReadChars characters.
CString ReadSymbolList(const CString& section, const CString& ini);
void WriteSymbolList(const CString& section, const CString& ini, const CTabCtrl& tabs);
// Menu 563's pop-up at the screen point, owned by `owner`: on the selected
// tab without "Remove", on another one with "Remove %s" (string 6262) of
// that tab's text.
void ShowTabMenu(const CTabCtrl& tabs, int tab, CPoint screen, CWnd* owner);
} // namespace symboltabs
