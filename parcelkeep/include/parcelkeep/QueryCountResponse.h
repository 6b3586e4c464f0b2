#pragma once

#include <parcelkeep/ObjectResponse.h>

// Answer to "QueryCount": the number of records of a query. Headers "Status", "Description",
// "Count" (required when read).
class PARCELKEEP_API QueryCountResponse : public ObjectResponse {
public:
    // No name, status -1, empty message.
    QueryCountResponse();
    // Status through SetStatusEx; a non-null message then replaces the standard one.
    QueryCountResponse(const char* name, int status, const char* message = nullptr);
    // A document holding a received text, for reading (status -1 until read; pass it as std::string).
    explicit QueryCountResponse(std::string document);
    QueryCountResponse(const QueryCountResponse&) = default;
    QueryCountResponse& operator=(const QueryCountResponse&) = default;
    ~QueryCountResponse() override;

    // Number of records; default 0.
    int GetCount() const { return count; }
    void SetCount(int value) { count = value; }

protected:
    int OnBeforeRead(CMarkup* xml) override;
    int OnBeforeWrite(CMarkup* xml) override;

    // Header field of this document.
    int count = 0;

private:
    // This document's own header fields, in the order they are written.
    std::vector<parcelkeep::HeaderField> HeaderFields();
};
