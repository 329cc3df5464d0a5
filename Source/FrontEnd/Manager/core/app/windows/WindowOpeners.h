// The document template resource id of every kind the openers open.
#pragma once

#include "Platform/Core/WinTypes.h"

#include <utility>
#include <vector>

std::vector<std::pair<int, UINT>> WindowKindTemplates();
