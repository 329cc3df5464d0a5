#!/usr/bin/env python3
"""Makes the value of the log conversion password setting.

Prints the line to put in .\\$QelGlobal.ini:

    [General]
    LogConversionPassword=pbkdf2-sha256$<iterations>$<salt>$<hash>

The password is asked for twice without echo (or read from standard input
when it is not a terminal); only its salted PBKDF2-SHA256 hash is printed.
Without the setting the "Convert Log File..." command is disabled.
"""
import getpass
import hashlib
import os
import sys

ITERATIONS = 200_000


def main() -> int:
    if sys.stdin.isatty():
        password = getpass.getpass("Log conversion password: ")
        if password != getpass.getpass("Again: "):
            print("The two entries differ.", file=sys.stderr)
            return 1
    else:
        password = sys.stdin.readline().rstrip("\n")
    if not password:
        print("An empty password is not allowed.", file=sys.stderr)
        return 1
    salt = os.urandom(16)
    digest = hashlib.pbkdf2_hmac("sha256", password.encode("utf-8"), salt, ITERATIONS, 32)
    print(f"LogConversionPassword=pbkdf2-sha256${ITERATIONS}${salt.hex()}${digest.hex()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
