// The framing checks in front of the game server: what is accepted, what is refused with
// which status, the same whether the bytes arrive at once or one by one.
#include "content/server/HttpRequestReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Progress = HttpRequestReader::Progress;

// Small enough that short literals can reach and pass each limit: 64 body bytes are allowed and 65
// refused, and a ninth header field is one too many.
const HttpLimits kLimits{.maxHeadBytes = 1024, .maxBodyBytes = 64, .maxHeaderCount = 8};

// What one run of the reader came to, in a form that lets both ways of feeding it share the same
// checks.
struct Outcome {
    Progress progress;
    int status;        // when rejected
    std::string body;  // when ready
};

Outcome ReadAtOnce(const std::string& bytes) {
    HttpRequestReader reader(kLimits);
    const Progress p = reader.Advance(bytes);
    return {p, reader.rejectStatus(), reader.body()};
}

// The polling thread hands the reader whatever has arrived, so every split must agree.
Outcome ReadByteByByte(const std::string& bytes) {
    // Each call passes the whole prefix from the first byte, not just the new byte, because the
    // caller keeps the buffer and the reader keeps its place in it. The loop ends at the first
    // verdict, so a reader that decides too early on a partial request fails the case.
    HttpRequestReader reader(kLimits);
    Progress p = Progress::NeedMore;
    for (size_t n = 1; n <= bytes.size() && p == Progress::NeedMore; ++n)
        p = reader.Advance(std::string_view(bytes).substr(0, n));
    return {p, reader.rejectStatus(), reader.body()};
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    while (n-- > 0) out += s;
    return out;
}

// Ends after the Host line without the empty line that closes a head, so a case can add fields and
// must then supply the closing "\r\n" itself.
const std::string kHead = "POST /UserRequests.php?t=19 HTTP/1.1\r\nHost: game\r\n";

TEST(HttpRequestReader, AcceptsWellFramedRequests) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string body;
    };
    // In the chunked case the sizes 1 and 2 frame "A" and "BC", the extension ";name=v" and the
    // trailer field are read past, and the body is "ABC". "Chunked" with a capital shows that the
    // coding name ignores case.
    const Case cases[] = {
        {"length", kHead + "Content-Length: 1\r\n\r\n" + std::string(1, '\0'), std::string(1, '\0')},
        {"no body", "GET /health HTTP/1.1\r\nHost: game\r\n\r\n", ""},
        {"HTTP/1.0 without Host", "GET /health HTTP/1.0\r\n\r\n", ""},
        {"chunks with extension and trailer",
         kHead + "Transfer-Encoding: Chunked\r\n\r\n1\r\nA\r\n2;name=v\r\nBC\r\n0\r\nX-Sum: 3\r\n\r\n",
         "ABC"},
        {"body at the limit", kHead + "Content-Length: 64\r\n\r\n" + std::string(64, 'x'),
         std::string(64, 'x')},
        {"empty line before the request", "\r\n" + kHead + "\r\n", ""},
        {"length with spaces around", kHead + "Content-Length:  2 \r\n\r\nok", "ok"},
    };
    for (const Case& c : cases) {
        // Both ways of feeding must give the same result; the status in the message tells why a
        // refused request was refused.
        for (const Outcome& o : {ReadAtOnce(c.bytes), ReadByteByByte(c.bytes)}) {
            EXPECT_EQ(o.progress, Progress::Ready) << c.what << " (status " << o.status << ")";
            EXPECT_EQ(o.body, c.body) << c.what;
        }
    }
}

TEST(HttpRequestReader, RefusesBadFramingWithItsStatus) {
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    };
    // Size limits apply to what is announced, before the data arrives: the 4 GiB case sends no
    // body byte. For chunks the sizes add up: hex 40 is 64 bytes, which just fits, and the next
    // chunk's 1 makes 65 and gives 413. Numbers too large for 64 bits must also end as 413 and not
    // wrap round to a small length. Repeated lengths are refused even when they are equal.
    const Case cases[] = {
        {"length not a number", kHead + "Content-Length: abc\r\n\r\n", 400},
        {"negative length", kHead + "Content-Length: -1\r\n\r\n", 400},
        {"signed length", kHead + "Content-Length: +1\r\n\r\nx", 400},
        {"length list", kHead + "Content-Length: 1, 1\r\n\r\nx", 400},
        {"two equal lengths", kHead + "Content-Length: 1\r\nContent-Length: 1\r\n\r\nx", 400},
        {"two lengths", kHead + "Content-Length: 1\r\ncontent-length: 5\r\n\r\nxxxxx", 400},
        {"length and chunks", kHead + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"two codings", kHead + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"unknown coding", kHead + "Transfer-Encoding: gzip\r\n\r\n", 501},
        {"chunks in HTTP/1.0", "POST / HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
        {"chunk size not hex", kHead + "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", 400},
        {"chunk without CRLF", kHead + "Transfer-Encoding: chunked\r\n\r\n1\r\nAB\r\n0\r\n\r\n", 400},
        {"chunk size garbage", kHead + "Transfer-Encoding: chunked\r\n\r\n1 x\r\nA\r\n0\r\n\r\n", 400},
        {"bad trailer", kHead + "Transfer-Encoding: chunked\r\n\r\n0\r\nno colon\r\n\r\n", 400},
        {"huge chunk size", kHead + "Transfer-Encoding: chunked\r\n\r\nffffffffffffffffffffff\r\n", 413},
        {"chunks over the limit",
         kHead + "Transfer-Encoding: chunked\r\n\r\n40\r\n" + std::string(64, 'x') + "\r\n1\r\n", 413},
        {"4 GiB announced", kHead + "Content-Length: 4294967296\r\n\r\n", 413},
        {"one over the limit", kHead + "Content-Length: 65\r\n\r\n", 413},
        {"length past 64 bits", kHead + "Content-Length: 99999999999999999999999\r\n\r\n", 413},
        {"no Host", "GET / HTTP/1.1\r\n\r\n", 400},
        {"two Hosts", "GET / HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400},
        {"double space", "GET  / HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"space in target", "GET /a b HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"not HTTP", "GET / FTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"HTTP/2.0", "GET / HTTP/2.0\r\nHost: a\r\n\r\n", 505},
        {"space before colon", "GET / HTTP/1.1\r\nHost : a\r\n\r\n", 400},
        {"folded field", "GET / HTTP/1.1\r\nHost: a\r\n b\r\n\r\n", 400},
        {"control byte in a value", "GET / HTTP/1.1\r\nHost: a\x01z\r\n\r\n", 400},
        {"bare CR", "GET / HTTP/1.1\r\nHost: a\rX: y\r\n\r\n", 400},
        {"bare LF line ends", "GET / HTTP/1.1\nHost: a\n\n", 400},
        {"unknown expectation", kHead + "Expect: magic\r\n\r\n", 417},
        {"too many fields", "GET / HTTP/1.1\r\nHost: a\r\n" + Repeat("A: 1\r\n", 8) + "\r\n", 431},
        {"head too large", kHead + "X: " + std::string(1100, 'a') + "\r\n\r\n", 431},
        {"request line too long", "GET /" + std::string(1100, 'a'), 414},
    };
    for (const Case& c : cases) {
        for (const Outcome& o : {ReadAtOnce(c.bytes), ReadByteByByte(c.bytes)}) {
            EXPECT_EQ(o.progress, Progress::Rejected) << c.what;
            EXPECT_EQ(o.status, c.status) << c.what;
        }
    }
}

TEST(HttpRequestReader, KeepAliveFollowsVersionAndConnectionField) {
    struct Case {
        std::string bytes;
        bool keepAlive;
    };
    // HTTP/1.1 keeps the connection unless "close" appears, in upper or lower case and also inside
    // a list; HTTP/1.0 closes it unless keep-alive is asked for.
    const Case cases[] = {
        {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nHost: a\r\nConnection: Close\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nHost: a\r\nConnection: upgrade, close\r\n\r\n", false},
        {"GET / HTTP/1.0\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true},  // as ab -k sends it
    };
    for (const Case& c : cases) {
        HttpRequestReader reader(kLimits);
        // Stops the test on failure, as the head is worth reading only from a complete request.
        ASSERT_EQ(reader.Advance(c.bytes), Progress::Ready) << c.bytes;
        EXPECT_EQ(reader.head().keepAlive, c.keepAlive) << c.bytes;
    }
}

TEST(HttpRequestReader, PipelinedRequestsAreReadOneAfterAnother) {
    // Two whole requests and the start of a third in one buffer. The first is 73 bytes long: 71 of
    // head, with its empty line, and the 2 of "ab".
    std::string bytes = kHead + "Content-Length: 2\r\n\r\nabGET /health HTTP/1.1\r\nHost: a\r\n\r\nPOST";
    HttpRequestReader reader(kLimits);
    ASSERT_EQ(reader.Advance(bytes), Progress::Ready);
    EXPECT_EQ(reader.body(), "ab");
    // The caller removes the finished request, and Reset makes the reader start again at the front
    // of the buffer. Both steps are needed: without the erase the first request would be read
    // again, and without Reset the reader would still hold its old verdict.
    bytes.erase(0, reader.requestBytes());
    reader.Reset();
    ASSERT_EQ(reader.Advance(bytes), Progress::Ready);
    EXPECT_EQ(reader.head().target, "/health");
    bytes.erase(0, reader.requestBytes());
    reader.Reset();
    EXPECT_EQ(reader.Advance(bytes), Progress::NeedMore);
    // Exactly the unfinished part is left, so requestBytes matched the end of each request before
    // it.
    EXPECT_EQ(bytes, "POST");
}

TEST(HttpRequestReader, CanonicalTextCarriesTheDecodedBodyAndTheConnectionChoice) {
    HttpRequestReader chunked(kLimits);
    ASSERT_EQ(chunked.Advance(kHead + "Transfer-Encoding: chunked\r\nKeep-Alive: 300\r\n"
                                      "Expect: 100-continue\r\n\r\n3\r\nABC\r\n0\r\n\r\n"),
              Progress::Ready);
    EXPECT_TRUE(chunked.head().expectContinue);
    // The canonical text replaces the chunked framing by a Content-Length for the decoded body, 3
    // for "ABC", and leaves out the Keep-Alive and Expect fields. The argument decides whether
    // "Connection: close" is added.
    EXPECT_EQ(chunked.Canonical(false),
              "POST /UserRequests.php?t=19 HTTP/1.1\r\nHost: game\r\nContent-Length: 3\r\n\r\nABC");
    EXPECT_EQ(chunked.Canonical(true),
              "POST /UserRequests.php?t=19 HTTP/1.1\r\nHost: game\r\nConnection: close\r\n"
              "Content-Length: 3\r\n\r\nABC");

    HttpRequestReader old(kLimits);
    ASSERT_EQ(old.Advance("GET /health HTTP/1.0\r\nconnection: keep-alive\r\n\r\n"), Progress::Ready);
    // HTTP/1.0 closes by default, so the wish to keep the connection has to be written out again.
    // With no body, no Content-Length is added.
    EXPECT_EQ(old.Canonical(false), "GET /health HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n");
}

}  // namespace
