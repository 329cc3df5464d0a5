// Overwriting secrets (passwords, keys, hub secrets) before their memory is
// freed or reused. The stores are never dropped by the optimiser, although
// nothing reads the memory afterwards.
#pragma once

#include "Platform/Core/String.h"

#include <cstddef>
#include <string>

void SecureWipe(void* data, std::size_t size);

// Overwrites every character the text holds, then empties it.
void SecureWipe(CStringA& text);
void SecureWipe(CString& text);
void SecureWipe(std::string& text);
void SecureWipe(std::wstring& text);
