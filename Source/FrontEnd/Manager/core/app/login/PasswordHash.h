// Passwords kept as settings: only a salted PBKDF2-SHA256 hash is stored,
// "pbkdf2-sha256$<iterations>$<salt, hex>$<hash, hex>", as
// scripts/log-conversion-password.py writes it.
#pragma once

#include "Platform/Core/String.h"

// True when `password` derives the hash that `setting` holds. An empty,
// plain or malformed setting matches nothing. Compared in constant time.
bool MatchesPasswordHash(const CString& setting, const CString& password);
