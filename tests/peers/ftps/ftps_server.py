"""The support server of the log upload for tests: FTPS (explicit TLS on the
control connection, protected data required) on 127.0.0.1.

    ftps_server.py PORT_FILE CERT_PEM ROOT USER PASSWORD

The certificate file holds the server certificate and its key. The chosen
port is written to PORT_FILE once the server listens; the server runs until
it is killed. ROOT is the user's home; its folders are the remote folders.
"""
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    port_file, cert, root, user, password = sys.argv[1:6]
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elw")
    handler = TLS_FTPHandler
    handler.certfile = cert
    handler.authorizer = authorizer
    handler.tls_control_required = True
    handler.tls_data_required = True
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), handler)
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
