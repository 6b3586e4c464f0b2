#pragma once

#include <parcelkeep/ParcelkeepApi.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ObjectRequest;

// The answering side of the block-wise download. A receiving program hands it every request document;
// it answers "QueryCount", "BeginDownload", "DownloadPart" and "EndDownload" with the program's own
// handlers and holds each download's records as a task until "EndDownload". Task identifiers are GUIDs
// in registry form from a cryptographically random source. Answer may be called from several threads.
class PARCELKEEP_API BlockDownloadResponder {
public:
    // Counts the records of `query`; false when the query fails.
    using CountHandler = std::function<bool(const std::string& query, int& count)>;
    // The program's ordinary download for `request` and its `items`: fills `records`; false when it fails.
    using DownloadHandler =
        std::function<bool(const ObjectRequest& request, const std::vector<std::string>& items,
                           std::vector<std::string>& records)>;

    // Answers with the program's record count and ordinary download.
    BlockDownloadResponder(CountHandler countRecords, DownloadHandler download);
    ~BlockDownloadResponder();
    BlockDownloadResponder(const BlockDownloadResponder&) = delete;
    BlockDownloadResponder& operator=(const BlockDownloadResponder&) = delete;

    // Answers `request` into `answer` (a response document). False when the document is none of the
    // four requests or cannot be read, or when a QueryCount has no query, its query fails or a
    // BeginDownload's download fails: the program then handles the request as any other.
    bool Answer(const std::string& request, std::string& answer);
    // Number of tasks held now.
    std::size_t TaskCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
