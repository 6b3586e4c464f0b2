// parcelkeep-envelope: wraps a few items into a request envelope, prints the document, reads it back
// through a response made by name and prints what came out.
#include <parcelkeep/ObjectRequest.h>

#include <basalt/CGlobalSet.h>
#include <cli/CommandLine.h>

#include <cstdio>
#include <memory>

namespace {

// The text with carriage returns and line feeds shown as escapes, so an item stays on one line.
std::string shown(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Writes a few items into a request envelope, prints it, reads it back and prints the items.",
                 "parcelkeep-envelope");
    if (int status = cli::Parse(app, argc, argv); status != cli::kRun)
        return status;
    CGlobalSet::Instance()->SetSessionID("{DEMO-SESSION}");
    std::unique_ptr<ObjectRequest> request(ObjectRequest::Create("Download"));
    request->SetDataStoreID("inventory");
    const std::vector<std::string> items{"router r1 10.0.0.1", "switch <s2> & co", "text with ]]> inside",
                                         "two\r\nlines"};
    if (!request->Write(items, 17)) {
        std::fprintf(stderr, "write failed: %s\n", request->GetLastError().c_str());
        return 1;
    }
    std::printf("envelope written (%zu bytes):\n%s\n\n", request->GetDataHolder().size(),
                request->GetDataHolder().c_str());

    ObjectRequest received(request->GetDataHolder());
    std::vector<std::string> read;
    if (!received.Read(read)) {
        std::fprintf(stderr, "read failed: %s\n", received.GetLastError().c_str());
        return 1;
    }
    std::printf("read back: name \"%s\", session \"%s\", type %d, store \"%s\", %zu items\n",
                received.GetName().c_str(), received.GetSessionID().c_str(), received.GetObjectType(),
                received.GetDataStoreID().c_str(), read.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        std::printf("  item %zu: %s%s\n", i + 1, read[i] == items[i] ? "(unchanged) " : "(CHANGED) ",
                    shown(read[i]).c_str());
    return read == items ? 0 : 1;
}
