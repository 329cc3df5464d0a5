#!/usr/bin/env python3
"""Makes the value of a password setting.

Prints the line to put in .\\$QelGlobal.ini:

    [General]
    LogConversionPassword=pbkdf2-sha256$<iterations>$<salt>$<hash>

or, with --super-user, the super-user's password (compared without regard
to case, so the hash is of the password in capital letters; the super-user
trader id goes beside it as SuperUserPid=<id>):

    SuperUserPassword=pbkdf2-sha256$<iterations>$<salt>$<hash>

The password is asked for twice without echo (or read from standard input
when it is not a terminal); only its salted PBKDF2-SHA256 hash is printed.
Without the setting the "Convert Log File..." command is disabled, and no
login is a super-user's.
"""
import getpass
import hashlib
import os
import sys

ITERATIONS = 200_000


def main() -> int:
    super_user = sys.argv[1:] == ["--super-user"]
    if sys.argv[1:] and not super_user:
        print("usage: log-conversion-password.py [--super-user]", file=sys.stderr)
        return 2
    if sys.stdin.isatty():
        password = getpass.getpass("Super-user password: " if super_user else "Log conversion password: ")
        if password != getpass.getpass("Again: "):
            print("The two entries differ.", file=sys.stderr)
            return 1
    else:
        password = sys.stdin.readline().rstrip("\n")
    if not password:
        print("An empty password is not allowed.", file=sys.stderr)
        return 1
    if super_user:
        password = password.upper()
    salt = os.urandom(16)
    digest = hashlib.pbkdf2_hmac("sha256", password.encode("utf-8"), salt, ITERATIONS, 32)
    key = "SuperUserPassword" if super_user else "LogConversionPassword"
    print(f"{key}=pbkdf2-sha256${ITERATIONS}${salt.hex()}${digest.hex()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
