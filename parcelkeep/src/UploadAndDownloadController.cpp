/*
 * Routes an object to the download or upload handler by the context's action; the comparison is
 * exact, so "download" or an empty action returns false.
 */
#include "parcelkeep/UploadAndDownloadController.h"

#include <parcelkeep/DataReceiveContext.h>

UploadAndDownloadController::~UploadAndDownloadController() = default;

bool UploadAndDownloadController::DoObject(const std::string& object, DataReceiveContext& context) {
    if (context.action == "Download")
        return OnDownload(object, context.value1, context.value2);
    if (context.action == "Upload")
        return OnUpload(object, context.value1, context.value2);
    return false;
}
