// CSendBatch: while one is open on a thread, what that thread's plain
// CDataSockets are asked to write (with nothing already waiting in their send
// queues) is gathered in each socket's send queue instead of written at once;
// when the outermost batch closes, every socket that gathered bytes writes
// them in one go. A frame forwarded to a local client while the inbound queue
// drains then costs no system call of its own.
//
// The bytes of a socket keep their order (a socket gathers only while its
// queue holds nothing else, and the flush is the queue's own drain). A socket
// destroyed or killed inside the batch drops what it gathered, as a close
// drops what waits in its queue. A failed flush kills the socket and always
// tells the owner (its writers were told their bytes were taken, so none of
// them can drop the link on a failure any more). TLS sockets and logouts
// are written at once.
#pragma once

class CDataSocket;

class CSendBatch {
public:
    CSendBatch();
    ~CSendBatch();
    CSendBatch(const CSendBatch&) = delete;
    CSendBatch& operator=(const CSendBatch&) = delete;

    // Whether a batch is open on the calling thread.
    static bool IsOpen();
    // Records a socket that gathered bytes (once per batch); the socket
    // calls Forget when it is destroyed before the batch closes.
    static void Hold(CDataSocket* socket);
    static void Forget(CDataSocket* socket);
};
