/*
 * Checks the framing of an HTTP/1.x request as its bytes arrive and rebuilds it in a plain form.
 * Advance must be given the whole buffer from the request's start each time, not just the new
 * bytes, because the positions kept between calls are offsets into it. ReadHead waits for the
 * blank line and ParseHead decides how the body is framed; then either Advance copies a body of
 * known length or ReadChunks decodes a chunked one. Reject makes a failure final until Reset. Once
 * Advance reports Ready, Canonical writes the request out with its framing fields made anew.
 */
#include "content/server/HttpRequestReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr size_t kMaxChunkLine = 1024;  // chunk size with its extensions

bool IsTokenChar(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    // strchr also finds the terminating zero of its string, so a zero byte has to be excluded
    // first.
    return c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool IsToken(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return IsTokenChar(c); });
}

// Field values: visible characters, spaces, tabs and bytes above ASCII; no control characters.
bool IsFieldValue(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c == '\t' || (c >= 0x20 && c != 0x7f);
    });
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Changes ASCII letters alone, so comparing names does not depend on the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The -1 for a non-digit is what ends the size loop in ReadChunks.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "name: value" as a field line must be; false for anything else.
bool SplitField(std::string_view line, std::string_view& name, std::string_view& value) {
    // The first colon splits the line, so "Host: a:80" keeps "a:80" as its value. The name is not
    // trimmed: a space before the colon fails IsToken and the line is refused.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    name = line.substr(0, colon);
    value = TrimSpaces(line.substr(colon + 1));
    return IsToken(name) && IsFieldValue(value);
}

}  // namespace

// Returns the first match, ignoring case. Fields that ParseHead consumes itself, such as
// Content-Length and Connection, are not in the list and give nullptr. The pointer refers into
// headers and lasts only while that list is unchanged.
const std::string* HttpRequestHead::Find(std::string_view name) const {
    const std::string wanted = Lower(name);
    for (const auto& [n, v] : headers)
        if (Lower(n) == wanted) return &v;
    return nullptr;
}

HttpRequestReader::HttpRequestReader(HttpLimits limits) : limits_(limits) {}

void HttpRequestReader::Reset() {
    // Assigning a newly constructed reader clears the stage, offsets, head and body together, so
    // nothing of one request leaks into the next; the limits alone carry over.
    const HttpLimits limits = limits_;
    *this = HttpRequestReader(limits);
}

// Returns Rejected so that the stage readers can return the call itself. ParseHead returns false
// after it instead, and ReadHead turns that into Rejected.
HttpRequestReader::Progress HttpRequestReader::Reject(int status, std::string reason) {
    stage_ = Stage::Failed;
    rejectStatus_ = status;
    rejectReason_ = std::move(reason);
    return Progress::Rejected;
}

HttpRequestReader::Progress HttpRequestReader::Advance(std::string_view received) {
    if (stage_ == Stage::Failed) return Progress::Rejected;
    if (stage_ == Stage::Done) return Progress::Ready;
    if (stage_ == Stage::Head) {
        const Progress p = ReadHead(received);
        // NeedMore has two meanings here. If the stage is still Head, the head is incomplete; if
        // it has moved on, a body follows, and falling through lets body bytes already in the
        // buffer count at once.
        if (p != Progress::NeedMore || stage_ == Stage::Head) return p;
    }
    if (stage_ == Stage::Body) {
        // Subtracting the start from the size avoids adding an announced length to an offset. It
        // relies on the buffer not shrinking between calls.
        if (received.size() - bodyStart_ < head_.contentLength) return Progress::NeedMore;
        // Takes exactly the announced length; bytes after it may belong to the next request, and
        // pos_ marks where they begin.
        body_.assign(received.substr(bodyStart_, head_.contentLength));
        pos_ = bodyStart_ + head_.contentLength;
        stage_ = Stage::Done;
        return Progress::Ready;
    }
    return ReadChunks(received);
}

HttpRequestReader::Progress HttpRequestReader::ReadHead(std::string_view received) {
    // Empty lines before a request are tolerated (some clients send one after a body).
    while (received.substr(pos_, 2) == "\r\n" && pos_ < limits_.maxHeadBytes) pos_ += 2;
    scanFrom_ = std::max(scanFrom_, pos_);
    const size_t end = received.find("\r\n\r\n", scanFrom_);
    if (end == std::string_view::npos) {
        // A client ending its lines with a bare LF would never send the CRLF pair searched for
        // above, so it is refused now rather than kept waiting.
        if (received.find("\n\n", scanFrom_) != std::string_view::npos)
            return Reject(400, "request head lines not ended by CRLF");
        const size_t pending = received.size() - pos_;
        if (pending > limits_.maxHeadBytes) {
            // If not even one line ended within the limit, the request line itself is too long and
            // the status is 414; otherwise the header fields are at fault and it is 431.
            const bool lineEnded = received.substr(pos_, limits_.maxHeadBytes).find("\r\n") !=
                                   std::string_view::npos;
            return lineEnded ? Reject(431, "request head over the limit of " +
                                               std::to_string(limits_.maxHeadBytes) + " bytes")
                             : Reject(414, "request line over the limit of " +
                                               std::to_string(limits_.maxHeadBytes) + " bytes");
        }
        // The end mark is four bytes long, so up to three of them may already be here. With 50
        // bytes received, ending in CR LF CR, the next search starts at 47 and finds the mark when
        // the LF arrives. Rescanning from the start each time would make a slowly sent head
        // costly.
        scanFrom_ = received.size() >= 3 ? std::max(pos_, received.size() - 3) : pos_;
        return Progress::NeedMore;
    }
    // The check above covers unfinished heads; this one catches a head that arrived complete but
    // too large. The blank line counts towards the size.
    if (end + 4 - pos_ > limits_.maxHeadBytes)
        return Reject(431, "request head over the limit of " +
                               std::to_string(limits_.maxHeadBytes) + " bytes");
    // Two bytes past end keep the last line's CRLF and leave out the blank line, as ParseHead
    // expects.
    if (!ParseHead(received.substr(pos_, end + 2 - pos_))) return Progress::Rejected;
    headRead_ = true;
    pos_ = end + 4;
    bodyStart_ = pos_;
    if (head_.chunked) {
        stage_ = Stage::ChunkSize;
    } else if (head_.contentLength > 0) {
        stage_ = Stage::Body;
    } else {
        stage_ = Stage::Done;
        return Progress::Ready;
    }
    return Progress::NeedMore;
}

// `text` is the head with every line (the last one too) ending in CRLF.
bool HttpRequestReader::ParseHead(std::string_view text) {
    // The lines are views into the buffer, valid during this call; what is kept is copied into
    // head_. Since each line ends in CRLF, find always succeeds and there is at least one line for
    // front().
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t eol = text.find("\r\n", start);
        lines.push_back(text.substr(start, eol - start));
        start = eol + 2;
    }
    for (std::string_view line : lines)
        if (line.find_first_of("\r\n") != std::string_view::npos) {
            Reject(400, "a bare CR or LF in the request head");
            return false;
        }

    // Request line: method SP target SP version, single spaces.
    const std::string_view requestLine = lines.front();
    // For "GET / HTTP/1.1" the spaces are at 3 and 5, and the version starts at 6. A missing
    // second space or any third one is refused.
    const size_t sp1 = requestLine.find(' ');
    const size_t sp2 = sp1 == std::string_view::npos ? sp1 : requestLine.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || requestLine.find(' ', sp2 + 1) != std::string_view::npos) {
        Reject(400, "malformed request line");
        return false;
    }
    head_.method = requestLine.substr(0, sp1);
    head_.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    head_.version = requestLine.substr(sp2 + 1);
    const bool targetOk = !head_.target.empty() &&
                          std::all_of(head_.target.begin(), head_.target.end(), [](char c) {
                              return c > 0x20 && c < 0x7f;
                          });
    if (!IsToken(head_.method) || !targetOk) {
        Reject(400, "malformed request line");
        return false;
    }
    const std::string_view v = head_.version;
    // The length is compared first so that the fixed positions exist. "HTTP/2.0" has the right
    // form and goes on to get 505, while "HTTP/2" gets 400.
    const bool versionForm = v.size() == 8 && v.substr(0, 5) == "HTTP/" && v[6] == '.' &&
                             v[5] >= '0' && v[5] <= '9' && v[7] >= '0' && v[7] <= '9';
    if (!versionForm) {
        Reject(400, "malformed HTTP version");
        return false;
    }
    if (v != "HTTP/1.1" && v != "HTTP/1.0") {
        Reject(505, "HTTP version not supported");
        return false;
    }
    const bool http10 = v == "HTTP/1.0";

    bool sawLength = false, sawCoding = false, sawClose = false, sawKeepAlive = false;
    int hosts = 0;
    if (lines.size() - 1 > limits_.maxHeaderCount) {
        Reject(431, "more than " + std::to_string(limits_.maxHeaderCount) + " header fields");
        return false;
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            Reject(400, "folded header line");
            return false;
        }
        std::string_view name, value;
        if (!SplitField(line, name, value)) {
            Reject(400, "malformed header field");
            return false;
        }
        const std::string key = Lower(name);
        if (key == "content-length") {
            // A second Content-Length is refused even when both values agree.
            if (sawLength) {
                Reject(400, "more than one Content-Length");
                return false;
            }
            sawLength = true;
            // The test for empty is needed because all_of is true for an empty value.
            if (value.empty() || !std::all_of(value.begin(), value.end(),
                                              [](char c) { return c >= '0' && c <= '9'; })) {
                Reject(400, "Content-Length is not a number");
                return false;
            }
            size_t n = 0;
            for (char c : value) {
                const size_t digit = static_cast<size_t>(c - '0');
                // Sticks at the largest value instead of wrapping round to a small length. If the
                // maximum were 255, n = 25 with digit 5 would give 255, but with digit 6 the bound
                // is 249 / 10 = 24, so n would jump to 255 and stay there.
                n = n > (std::numeric_limits<size_t>::max() - digit) / 10
                        ? std::numeric_limits<size_t>::max()
                        : n * 10 + digit;
            }
            head_.contentLength = n;
        } else if (key == "transfer-encoding") {
            if (sawCoding) {
                Reject(400, "more than one Transfer-Encoding");
                return false;
            }
            sawCoding = true;
            // The whole value is compared, so a list such as "gzip, chunked" is refused as well.
            if (Lower(value) != "chunked") {
                Reject(501, "transfer coding '" + std::string(value) + "' not supported");
                return false;
            }
            head_.chunked = true;
        } else if (key == "connection") {
            // Splits the comma-separated list and gathers the flags over every Connection line.
            // The field itself is not stored, as Canonical writes its own.
            for (size_t start = 0; start <= value.size();) {
                size_t comma = value.find(',', start);
                if (comma == std::string_view::npos) comma = value.size();
                const std::string token = Lower(TrimSpaces(value.substr(start, comma - start)));
                sawClose = sawClose || token == "close";
                sawKeepAlive = sawKeepAlive || token == "keep-alive";
                start = comma + 1;
            }
        } else if (key == "expect") {
            if (Lower(value) != "100-continue") {
                Reject(417, "unknown expectation '" + std::string(value) + "'");
                return false;
            }
            head_.expectContinue = true;
        } else if (key == "keep-alive" || key == "te" || key == "trailer") {
            // Hop-by-hop fields that only framed this hop; nothing behind the reader needs them.
        } else {
            if (key == "host") ++hosts;
            head_.headers.emplace_back(name, value);
        }
    }
    // Tested after the loop because the two fields may come in either order. With both present the
    // body would have two possible ends.
    if (sawLength && sawCoding) {
        Reject(400, "both Content-Length and Transfer-Encoding");
        return false;
    }
    if (sawCoding && http10) {
        Reject(400, "Transfer-Encoding in an HTTP/1.0 request");
        return false;
    }
    if (hosts > 1 || (hosts == 0 && !http10)) {
        Reject(400, hosts ? "more than one Host" : "no Host");
        return false;
    }
    // Comes last, so contradictory framing is reported as 400 before size is considered. The body
    // is refused from its announced length, before it is copied.
    if (head_.contentLength > limits_.maxBodyBytes) {
        Reject(413, "body of " + std::to_string(head_.contentLength) +
                        " bytes over the limit of " + std::to_string(limits_.maxBodyBytes));
        return false;
    }
    // "close" wins over "keep-alive". Without either, HTTP/1.1 stays open and HTTP/1.0 closes.
    head_.keepAlive = !sawClose && (!http10 || sawKeepAlive);
    return true;
}

HttpRequestReader::Progress HttpRequestReader::ReadChunks(std::string_view received) {
    // Sizes, line ends and extensions around the data: generous, but bounded, so tiny chunks
    // cannot make a small body cost many times its size.
    const size_t maxFraming = 2 * limits_.maxBodyBytes + 4096;
    while (true) {
        // Consumed bytes less decoded ones are the framing. A one-byte chunk costs five framing
        // bytes, so with a body limit of 10000 the bound is 24096: 4819 such chunks (24095) pass
        // and the next is refused.
        if (pos_ - bodyStart_ - body_.size() > maxFraming)
            return Reject(413, "chunked body framing over its limit");
        switch (stage_) {
        case Stage::ChunkSize: {
            const size_t eol = received.find("\r\n", pos_);
            if (eol == std::string_view::npos) {
                if (received.size() - pos_ > kMaxChunkLine)
                    return Reject(400, "chunk size line too long");
                return Progress::NeedMore;
            }
            const std::string_view line = received.substr(pos_, eol - pos_);
            if (eol - pos_ > kMaxChunkLine) return Reject(400, "chunk size line too long");
            size_t i = 0, size = 0;
            for (; i < line.size() && HexValue(line[i]) >= 0; ++i) {
                size = size * 16 + static_cast<size_t>(HexValue(line[i]));
                // Checked after each digit, so a long run of digits is refused early. With a limit
                // of 1000 and 900 bytes decoded, "64" (100) fits and "65" (101) is refused. The
                // subtraction cannot wrap, because this same check keeps body_ within the limit.
                if (size > limits_.maxBodyBytes - body_.size())
                    return Reject(413, "chunked body over the limit of " +
                                           std::to_string(limits_.maxBodyBytes) + " bytes");
            }
            if (i == 0) return Reject(400, "chunk size is not a hex number");
            // Extensions are checked for form and then ignored; "5;a=b" is simply a chunk of five
            // bytes.
            const std::string_view ext = TrimSpaces(line.substr(i));
            if (!ext.empty() && (ext.front() != ';' || !IsFieldValue(ext)))
                return Reject(400, "malformed chunk extension");
            pos_ = eol + 2;
            if (size == 0) {
                stage_ = Stage::Trailers;
            } else {
                chunkLeft_ = size;
                stage_ = Stage::ChunkData;
            }
            break;
        }
        case Stage::ChunkData: {
            // Takes whatever part of the chunk has arrived; chunkLeft_ carries the rest over to
            // the next call.
            const size_t n = std::min(chunkLeft_, received.size() - pos_);
            body_.append(received.substr(pos_, n));
            pos_ += n;
            chunkLeft_ -= n;
            if (chunkLeft_ > 0) return Progress::NeedMore;
            stage_ = Stage::ChunkDataEnd;
            break;
        }
        case Stage::ChunkDataEnd:
            // Waits for both bytes, since a CR alone may just be a CRLF cut in two by the network.
            if (received.size() - pos_ < 2) return Progress::NeedMore;
            if (received.substr(pos_, 2) != "\r\n") return Reject(400, "chunk data without its CRLF");
            pos_ += 2;
            stage_ = Stage::ChunkSize;
            break;
        case Stage::Trailers: {
            const size_t eol = received.find("\r\n", pos_);
            // An unfinished line counts with the bytes it has so far, so a trailer line that never
            // ends still meets the limit.
            const size_t lineBytes = (eol == std::string_view::npos ? received.size() : eol) - pos_;
            if (trailerBytes_ + lineBytes > limits_.maxHeadBytes)
                return Reject(431, "trailer fields over the limit of " +
                                       std::to_string(limits_.maxHeadBytes) + " bytes");
            if (eol == std::string_view::npos) return Progress::NeedMore;
            const std::string_view line = received.substr(pos_, lineBytes);
            pos_ = eol + 2;
            // The empty line ends the request; without trailers it directly follows the zero-size
            // chunk's line.
            if (line.empty()) {
                stage_ = Stage::Done;
                return Progress::Ready;
            }
            std::string_view name, value;
            // Trailers must be well formed but are then dropped: they are not added to the head's
            // fields.
            if (line.find('\n') != std::string_view::npos || line.find('\r') != std::string_view::npos ||
                !SplitField(line, name, value))
                return Reject(400, "malformed trailer field");
            trailerBytes_ += lineBytes + 2;
            break;
        }
        default:
            return Progress::NeedMore;
        }
    }
}

// Meaningful once Advance has returned Ready. A chunked body leaves here decoded with a
// Content-Length, and because ParseHead kept the original framing and Connection fields out of
// headers, none appears twice.
std::string HttpRequestReader::Canonical(bool closeAfter) const {
    std::string out;
    out.reserve(256 + body_.size());
    out += head_.method + " " + head_.target + " " + head_.version + "\r\n";
    for (const auto& [name, value] : head_.headers) out += name + ": " + value + "\r\n";
    if (closeAfter)
        out += "Connection: close\r\n";
    else if (head_.version == "HTTP/1.0")
        out += "Connection: Keep-Alive\r\n";
    // A POST without a body still gets "Content-Length: 0", so its end is explicit; a GET or HEAD
    // without one needs no length.
    if (!body_.empty() || (head_.method != "GET" && head_.method != "HEAD"))
        out += "Content-Length: " + std::to_string(body_.size()) + "\r\n";
    out += "\r\n";
    out += body_;
    return out;
}
