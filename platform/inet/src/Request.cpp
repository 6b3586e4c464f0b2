/*
 * Performs one HTTP GET with a libcurl easy handle driven through a multi handle, so the caller
 * can take the body in pieces. The constructor sets all options, Send runs the transfer until a
 * final reply's body starts or the transfer ends, and Read moves it on whenever no bytes are
 * waiting. Libcurl calls onHeader and onBody from within those calls, and they leave status,
 * headers and body bytes in Impl. Redirects restart the same handle after a check that the server
 * stays the same.
 */
#include "inet/Request.h"

#include "inet/Connection.h"
#include "inet/Session.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <string_view>
#include <utility>
#include <vector>

namespace inet {
namespace {

constexpr long kMaxRedirects = 5;
// The transfer pauses once this much body waits unread, so memory stays bounded whatever the body size.
constexpr std::size_t kPendingLimit = 1 << 20;
constexpr long kReceiveBufferSize = 256 * 1024;
// Time-outs of the platform client this layer stands in for.
constexpr long kConnectTimeoutSeconds = 60;
constexpr long kStallTimeoutSeconds = 60;

bool isUrlPathChar(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    // strchr also finds the terminating zero, hence the separate test for it. A '%' passes
    // unchanged, so a path that is already encoded is not encoded twice.
    return std::strchr("-._~/!$&'()*+,;=:@%?", c) != nullptr && c != '\0';
}

// Adds a missing leading slash and encodes other bytes as two hex digits: "a b" becomes "/a%20b".
// A '#' is encoded too, as it would otherwise begin a fragment and not be sent.
std::string encodePath(const std::string& object) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    if (object.empty() || object.front() != '/') {
        out += '/';
    }
    for (unsigned char c : object) {
        if (isUrlPathChar(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string trim(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) {
        return "";
    }
    std::size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A URL part, lower-cased (scheme and host compare so); empty when the URL has no such part.
std::string urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK) {
        return {};
    }
    std::string value(text);
    curl_free(text);
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value;
}

// The absolute URL that `location` (absolute or relative) names from `base`, when it has the same scheme,
// host and port; empty for any other.
std::string sameServerTarget(const std::string& base, const std::string& location) {
    CURLU* url = curl_url();
    std::string target;
    if (url && curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK) {
        // Read before `location` is set on the same handle, which replaces these parts.
        const std::string scheme = urlPart(url, CURLUPART_SCHEME), host = urlPart(url, CURLUPART_HOST),
                          port = urlPart(url, CURLUPART_PORT);
        char* text = nullptr;
        // Setting a relative URL on a handle that already holds one resolves it against that one,
        // so "/b" keeps the base's server, while an absolute URL brings its own.
        if (curl_url_set(url, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
            urlPart(url, CURLUPART_SCHEME) == scheme && urlPart(url, CURLUPART_HOST) == host &&
            urlPart(url, CURLUPART_PORT) == port && curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK) {
            target = text;
            curl_free(text);
        }
    }
    curl_url_cleanup(url);
    return target;
}

} // namespace

// Holds the state shared by the public methods and the libcurl callbacks. Libcurl keeps a raw
// pointer to it, so it must stay at one address for as long as the handle is in use.
struct Request::Impl {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    // Libcurl does not copy this list, so it must live as long as the easy handle uses it.
    curl_slist* headerList = nullptr;
    bool attached = false;
    bool sent = false;
    bool done = false;
    // Set when onBody has refused a piece; the transfer brings no more body until Read resumes it.
    bool paused = false;
    bool bodyStarted = false;
    CURLcode result = CURLE_OK;
    int status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string pending;
    // Bytes of `pending` before this offset have been read already; the offset does not pass the
    // size.
    std::size_t pendingOffset = 0;
    std::string url;

    // The easy handle leaves the multi handle before either is cleaned up, and the header list
    // goes last because the easy handle refers to it.
    ~Impl() {
        if (attached) {
            curl_multi_remove_handle(multi, easy);
        }
        if (easy) {
            curl_easy_cleanup(easy);
        }
        if (multi) {
            curl_multi_cleanup(multi);
        }
        curl_slist_free_all(headerList);
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        std::string_view line(data, size * count);
        if (line.substr(0, 5) == "HTTP/") {
            // Each reply of a redirect chain starts afresh.
            self->headers.clear();
            std::size_t space = line.find(' ');
            // "HTTP/1.1 404 Not Found" gives 404, as atoi stops at the blank after the digits. The
            // copy is needed because the view has no terminating zero.
            self->status =
                space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1)).c_str());
            return size * count;
        }
        std::size_t colon = line.find(':');
        // The empty line that ends the headers has no colon and is skipped.
        if (colon != std::string_view::npos) {
            self->headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        }
        return size * count;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        self->bodyStarted = true;
        // Returning 0 makes libcurl end the transfer with a write error. followRedirects looks for
        // a redirect before it looks at the result, and restart clears that error.
        if (self->redirectLocation()) {
            return 0; // a redirect's own body is of no use: the transfer ends here
        }
        // The limit is tested before the piece is added, so `pending` can pass it by up to one
        // piece. A refused piece is not lost: libcurl keeps it and delivers it again after the
        // pause.
        if (self->pending.size() - self->pendingOffset >= kPendingLimit) {
            self->paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        self->pending.append(data, size * count);
        return size * count;
    }

    // Moves the transfer on by one step; false once it has ended.
    bool step() {
        if (done) {
            return false;
        }
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            // There is no transfer result in this case, so an error is put in its place; otherwise
            // Read would take the end for a complete body.
            result = CURLE_FAILED_INIT;
            done = true;
            return false;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (done) {
            return false;
        }
        // Waits for network activity, at most a second, only when this step brought nothing to
        // read; with bytes at hand the caller gets them at once.
        if (pending.size() == pendingOffset) {
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        return true;
    }

    std::size_t unread() const { return pending.size() - pendingOffset; }

    // The Location of a redirecting reply; null for any other reply.
    const std::string* redirectLocation() const {
        if (!isRedirectStatus(status)) {
            return nullptr;
        }
        for (const auto& [key, text] : headers) {
            if (equalNoCase(key, "Location")) {
                return &text;
            }
        }
        return nullptr;
    }

    // Runs the transfer until the reply's body starts or the transfer ends.
    void awaitReply() {
        // A reply without a body does not set bodyStarted, so the wait then ends with the
        // transfer.
        while (!bodyStarted && step()) {
        }
    }

    // Starts the same request afresh on `target`.
    bool restart(const std::string& target) {
        // A handle must leave the multi handle and be added again to run a second time. Its other
        // options stay set, so only the URL changes.
        curl_multi_remove_handle(multi, easy);
        attached = false;
        // Anything left from the previous reply would mislead the next wait: an old `done` would
        // end it at once, and an old status with its Location would look like another redirect.
        done = paused = bodyStarted = false;
        result = CURLE_OK;
        status = 0;
        headers.clear();
        pending.clear();
        pendingOffset = 0;
        url = target;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        attached = curl_multi_add_handle(multi, easy) == CURLM_OK;
        return attached;
    }

    // Follows redirects (at most kMaxRedirects) while they stay on the same scheme, host and port; false
    // when one leads elsewhere, there are too many, or the transfer fails before a reply.
    bool followRedirects() {
        awaitReply();
        for (long hops = 0; const std::string* location = redirectLocation(); ++hops) {
            // Copied out before restart, which clears the headers that `location` points into.
            const std::string target = sameServerTarget(url, *location);
            // Hops 0 to 4 restart the transfer, so five redirects are followed and a sixth is
            // refused.
            if (target.empty() || hops == kMaxRedirects || !restart(target)) {
                return false;
            }
            awaitReply();
        }
        // A transfer still running counts as success here, and a later failure shows up in Read. A
        // status of 0 means that no usable status line came.
        return !(done && result != CURLE_OK) && status > 0;
    }
};

Request::Request(const Connection& connection, const std::string& verb, const std::string& object,
                 const std::string& version)
    : impl(std::make_unique<Impl>()) {
    bool knownVerb = verb == "GET";
    bool knownVersion = version == "HTTP/1.0" || version == "HTTP/1.1";
    // Returning before the handles exist is what makes IsOpen() false.
    if (!connection.IsOpen() || !knownVerb || !knownVersion) {
        return;
    }
    impl->easy = curl_easy_init();
    impl->multi = curl_multi_init();
    if (!impl->easy || !impl->multi) {
        return;
    }
    std::string host = connection.Host();
    // Connection stores an IPv6 address without brackets, but a URL needs them to tell the address
    // from the port: "::1" becomes "[::1]".
    if (host.find(':') != std::string::npos) {
        host = "[" + host + "]";
    }
    impl->url =
        connection.Scheme() + "://" + host + ":" + std::to_string(connection.Port()) + encodePath(object);
    // A header name with nothing after the colon tells libcurl to leave out the Accept header it
    // would add by itself.
    impl->headerList = curl_slist_append(nullptr, "Accept:");

    CURL* easy = impl->easy;
    curl_easy_setopt(easy, CURLOPT_URL, impl->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate match the host name.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!connection.CaFile().empty()) {
        // Only the installation's own authorities vouch for the server, none of the system's.
        curl_easy_setopt(easy, CURLOPT_CAINFO, connection.CaFile().c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    // Keeps "/../" and "/./" in the path, which libcurl would otherwise resolve before sending.
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, connection.OwnerSession().Agent().c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, impl->headerList);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION,
                     version == "HTTP/1.0" ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    // Redirects are followed by hand (followRedirects), so that none leaves the server.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Together with the next option this ends a transfer that stays below one byte a second for 60
    // seconds; a slow but moving one has no overall time limit.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    // Keeps libcurl from using signals for its time-outs, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, impl.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, impl.get());
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Request::~Request() = default;

bool Request::IsOpen() const {
    return impl->easy && impl->multi;
}

bool Request::Send() {
    if (!IsOpen() || impl->sent) {
        return false;
    }
    // Set before the transfer starts, so a Send that fails cannot be repeated on this object.
    impl->sent = true;
    if (curl_multi_add_handle(impl->multi, impl->easy) != CURLM_OK) {
        return false;
    }
    impl->attached = true;
    return impl->followRedirects();
}

int Request::StatusCode() const {
    return impl->status;
}

bool Request::QueryHeader(const std::string& name, std::string& value) const {
    for (const auto& [key, text] : impl->headers) {
        // With repeated headers the first one received wins.
        if (equalNoCase(key, name)) {
            value = text;
            return true;
        }
    }
    return false;
}

// Gives out waiting bytes first and runs the transfer only when there are none. Bytes that arrived
// before a failure are therefore still delivered, and -1 comes on a later call.
long long Request::Read(void* buffer, std::size_t size) {
    if (!impl->sent || size == 0) {
        return impl->sent ? 0 : -1;
    }
    while (impl->unread() == 0) {
        if (impl->done) {
            return impl->result == CURLE_OK ? 0 : -1;
        }
        if (impl->paused) {
            // Cleared before resuming, because libcurl may call onBody with the held piece inside
            // curl_easy_pause, and that call may pause again.
            impl->paused = false;
            impl->pending.clear();
            impl->pendingOffset = 0;
            curl_easy_pause(impl->easy, CURLPAUSE_CONT);
            continue;
        }
        impl->step();
    }
    // A call may return less than was asked: with 3 bytes waiting and a size of 10 it returns 3
    // and does not wait for more.
    std::size_t count = std::min(size, impl->unread());
    std::memcpy(buffer, impl->pending.data() + impl->pendingOffset, count);
    impl->pendingOffset += count;
    // The buffer is emptied once it is used up, so partial reads move only the offset and no bytes
    // are shifted.
    if (impl->pendingOffset == impl->pending.size()) {
        impl->pending.clear();
        impl->pendingOffset = 0;
    }
    return static_cast<long long>(count);
}

} // namespace inet
