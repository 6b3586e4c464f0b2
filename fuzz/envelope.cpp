// Envelopes and the six documents: whatever Read accepts, written by a fresh document of the same class
// and read again, gives the same items, type, store, name and header fields.
#include "support/FuzzCheck.h"

#include <parcelkeep/BeginDownloadResponse.h>
#include <parcelkeep/DownloadPartRequest.h>
#include <parcelkeep/EndDownloadRequest.h>
#include <parcelkeep/ObjectRequest.h>
#include <parcelkeep/ObjectResponse.h>
#include <parcelkeep/QueryCountResponse.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// What a document read: its body and its header fields as texts.
struct Snapshot {
    std::vector<std::string> items;
    int type = -1;
    std::string store;
    std::string name;
    std::vector<std::string> headers;
    // Compares member by member, so a field added to the struct takes part in the round-trip check
    // without further code.
    bool operator==(const Snapshot&) const = default;
};

// The overloads of headersOf and copyHeaders belong together, one of each per document class. A
// field listed here but not copied there would fail the round trip as soon as an input gives it a
// value other than its default.
std::vector<std::string> headersOf(const ObjectRequest& d) {
    return {d.GetSessionID()};
}
std::vector<std::string> headersOf(const DownloadPartRequest& d) {
    return {d.GetSessionID(), d.GetTaskID(), std::to_string(d.GetFetchCount())};
}
std::vector<std::string> headersOf(const EndDownloadRequest& d) {
    return {d.GetSessionID(), d.GetTaskID()};
}
// Numbers are turned into text so that the headers of every class fit the same vector and compare
// in one way.
std::vector<std::string> headersOf(const ObjectResponse& d) {
    return {std::to_string(d.GetStatus()), d.GetStatusMsg()};
}
std::vector<std::string> headersOf(const QueryCountResponse& d) {
    return {std::to_string(d.GetStatus()), d.GetStatusMsg(), std::to_string(d.GetCount())};
}
std::vector<std::string> headersOf(const BeginDownloadResponse& d) {
    return {std::to_string(d.GetStatus()), d.GetStatusMsg(), d.GetTaskID()};
}

void copyHeaders(const ObjectRequest& from, ObjectRequest& to) {
    to.SetSessionID(from.GetSessionID());
}
void copyHeaders(const DownloadPartRequest& from, DownloadPartRequest& to) {
    to.SetSessionID(from.GetSessionID());
    to.SetTaskID(from.GetTaskID());
    to.SetFetchCount(from.GetFetchCount());
}
void copyHeaders(const EndDownloadRequest& from, EndDownloadRequest& to) {
    to.SetSessionID(from.GetSessionID());
    to.SetTaskID(from.GetTaskID());
}
void copyHeaders(const ObjectResponse& from, ObjectResponse& to) {
    to.SetStatus(from.GetStatus());
    to.SetStatusMsg(from.GetStatusMsg());
}
void copyHeaders(const QueryCountResponse& from, QueryCountResponse& to) {
    to.SetStatus(from.GetStatus());
    to.SetStatusMsg(from.GetStatusMsg());
    to.SetCount(from.GetCount());
}
void copyHeaders(const BeginDownloadResponse& from, BeginDownloadResponse& to) {
    to.SetStatus(from.GetStatus());
    to.SetStatusMsg(from.GetStatusMsg());
    to.SetTaskID(from.GetTaskID());
}

// The braces fill Snapshot in the order of its members, so the two must change together. items
// comes by value: the caller keeps its own vector, which roundTrip still has to write.
template <class Document> Snapshot snapshotOf(const Document& d, std::vector<std::string> items) {
    return {std::move(items), d.GetObjectType(), d.GetDataStoreID(), d.GetName(), headersOf(d)};
}

// Uses three documents: received parses the input, fresh is rebuilt from its values, and again
// parses what fresh wrote. The values of the first and the last are compared, not their texts, so
// a different spelling of the same content passes.
template <class Document> void roundTrip(const std::string& text) {
    Document received{text};
    std::vector<std::string> items;
    // Refused input ends the check, since the property covers accepted documents only.
    if (!received.Read(items))
        return;
    // Taken before items is handed to Write, so it records exactly what the first Read gave.
    const Snapshot read = snapshotOf(received, items);

    Document fresh;
    fresh.SetName(received.GetName());
    fresh.SetDataStoreID(received.GetDataStoreID());
    copyHeaders(received, fresh);
    // Name, store and headers were set beforehand; the items and the type go in with the call
    // itself.
    FUZZ_CHECK(fresh.Write(items, received.GetObjectType()) == 1, "a fresh document does not write");

    Document again{fresh.GetDataHolder()};
    std::vector<std::string> itemsAgain;
    FUZZ_CHECK(again.Read(itemsAgain) == 1, "a written document is refused");
    FUZZ_CHECK(snapshotOf(again, itemsAgain) == read, "a written document reads differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte selects the class and is not part of the text, which is why an empty input
    // returns early. A first byte of 8 gives 8 % 6 = 2, a DownloadPartRequest.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string name;
    // Runs the name lookup on the raw text, even if Read refuses it later; the result is not
    // checked.
    ObjectDataHolder::GetName(name, text);
    switch (data[0] % 6) {
    case 0:
        roundTrip<ObjectRequest>(text);
        break;
    case 1:
        roundTrip<ObjectResponse>(text);
        break;
    case 2:
        roundTrip<DownloadPartRequest>(text);
        break;
    case 3:
        roundTrip<EndDownloadRequest>(text);
        break;
    case 4:
        roundTrip<QueryCountResponse>(text);
        break;
    default:
        roundTrip<BeginDownloadResponse>(text);
        break;
    }
    return 0;
}
