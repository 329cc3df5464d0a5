// The free openers of the trader and account lists, which work on the one
// global object, and the document template resource id of every kind the
// openers open.
#pragma once

#include "Platform/Core/WinTypes.h"

#include <utility>
#include <vector>

void OpenTraderList();
void OpenAccountList();

std::vector<std::pair<int, UINT>> WindowKindTemplates();
