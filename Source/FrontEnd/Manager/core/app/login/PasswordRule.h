// The strong password rule: at least 8 characters, no '=' or '~', and at
// least one letter and one decimal digit (letters of any script count).
#pragma once

#include "Platform/Core/String.h"

bool IsValidPassword(const CString& text);
