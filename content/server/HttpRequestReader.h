// Reads HTTP/1.x requests out of the bytes a connection has received and checks their
// framing before anything else sees them: one request line, well-formed header fields, at
// most one Content-Length of plain digits, "chunked" as the only transfer coding (and never
// together with a Content-Length), chunk sizes in hex with their line ends, and sizes within
// the limits. A body over the limit is refused from its announced length, before it is read.
//
// It does not answer requests; the connection code does that with what it returns.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct HttpLimits {
    size_t maxHeadBytes = 8 * 1024;   // request line and header fields, line ends included
    size_t maxBodyBytes = 16 * 1024;  // the body as the handler sees it (chunks decoded)
    size_t maxHeaderCount = 64;
};

struct HttpRequestHead {
    std::string method;   // "POST"
    std::string target;   // "/UserRequests.php?t=19"
    std::string version;  // "HTTP/1.1" or "HTTP/1.0"
    // The fields as received, in order, without the ones that frame the message
    // (Content-Length, Transfer-Encoding, Connection, Keep-Alive, Expect, TE, Trailer).
    std::vector<std::pair<std::string, std::string>> headers;
    bool keepAlive = true;        // the client lets the connection carry another request
    bool expectContinue = false;  // "Expect: 100-continue": it waits for a go-ahead
    bool chunked = false;
    size_t contentLength = 0;  // announced length (0 when chunked or absent)

    // The first value of a field (name compared without case), or nullptr.
    const std::string* Find(std::string_view name) const;
};

class HttpRequestReader {
public:
    enum class Progress { NeedMore, Ready, Rejected };

    explicit HttpRequestReader(HttpLimits limits = {});

    // Reads on from where the last call stopped. `received` holds the connection's bytes from
    // the start of the current request; between calls it only grows (until Reset).
    Progress Advance(std::string_view received);

    // Forgets the current request; the next Advance reads a new one from the start of what
    // it is given (the caller drops requestBytes() first).
    void Reset();

    bool headRead() const { return headRead_; }
    // The head: whole once headRead(); before that, what was parsed before a rejection.
    const HttpRequestHead& head() const { return head_; }
    const std::string& body() const { return body_; }
    // Bytes of `received` the request took, pipelined bytes after it excluded (after Ready).
    size_t requestBytes() const { return pos_; }

    // After Rejected: 400, 413, 414, 417, 431, 501 or 505, and why (for the log).
    int rejectStatus() const { return rejectStatus_; }
    const std::string& rejectReason() const { return rejectReason_; }

    // The request as one canonical text: request line, the fields kept, "Connection" as the
    // connection will be kept ("close" when `closeAfter`), "Content-Length" of the decoded
    // body, then the body. This is what the HTTP library behind the reader parses.
    std::string Canonical(bool closeAfter) const;

private:
    enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailers, Done, Failed };

    Progress Reject(int status, std::string reason);
    Progress ReadHead(std::string_view received);
    Progress ReadChunks(std::string_view received);
    bool ParseHead(std::string_view text);

    HttpLimits limits_;
    Stage stage_ = Stage::Head;
    size_t pos_ = 0;         // bytes of the request consumed so far
    size_t scanFrom_ = 0;    // where the search for the end of the head goes on
    size_t chunkLeft_ = 0;   // data bytes left in the current chunk
    size_t bodyStart_ = 0;   // where the body begins in `received`
    size_t trailerBytes_ = 0;
    bool headRead_ = false;
    HttpRequestHead head_;
    std::string body_;
    int rejectStatus_ = 0;
    std::string rejectReason_;
};
