#pragma once

#include <parcelkeep/IDataReceiver.h>

#include <cstdint>

// The base of a data receiver: sends each object to OnUpload or OnDownload by the context's action.
class PARCELKEEP_API UploadAndDownloadController : public IDataReceiver {
public:
    UploadAndDownloadController() = default;
    UploadAndDownloadController(const UploadAndDownloadController&) = default;
    UploadAndDownloadController& operator=(const UploadAndDownloadController&) = default;
    virtual ~UploadAndDownloadController();

protected:
    // Action exactly "Download": OnDownload's result; exactly "Upload": OnUpload's; otherwise false and
    // no handler is called.
    bool DoObject(const std::string& object, DataReceiveContext& context) override;

    // The receiving program's upload of `object`.
    virtual bool OnUpload(const std::string& object, std::uintptr_t value1, std::uintptr_t value2) = 0;
    // The receiving program's download for `object`.
    virtual bool OnDownload(const std::string& object, std::uintptr_t value1, std::uintptr_t value2) = 0;
};
