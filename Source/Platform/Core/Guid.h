// New unique keys in the registry's braced GUID text form: a random
// version-4 UUID, "{xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx}" (38 characters,
// upper-case hex, y one of 8, 9, A, B). Every call gives a new key.
#pragma once

#include "Platform/Core/String.h"

CString NewGuidText();
