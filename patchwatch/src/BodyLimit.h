#pragma once

#include <string>

namespace patchwatch {

// The lengths a download accepts for a body, checked against its announced Content-Length before any byte
// is written.
struct BodyLimit {
    // The one length accepted (the list's Sp<n>Length); -1 for any length up to `maximum`.
    long long exact = -1;
    // The longest length accepted; -1 for any.
    long long maximum = -1;
    // What sets the maximum, for the refusal.
    std::string maximumSource = "max_pack_mb allows";
    // Why the download refused the body for its length; empty when it did not.
    std::string refusal;

    // True when a body of `length` bytes may be taken; otherwise sets `refusal`.
    bool Allows(long long length) {
        if (exact >= 0 && length != exact) {
            refusal =
                "it is " + std::to_string(length) + " bytes long, the list says " + std::to_string(exact);
        } else if (exact < 0 && maximum >= 0 && length > maximum) {
            refusal = "it is " + std::to_string(length) + " bytes long, more than the " +
                      std::to_string(maximum) + " that " + maximumSource;
        }
        return refusal.empty();
    }
};

} // namespace patchwatch
