#include "SignedPackDownload.h"

#include "DimeLog.h"
#include "FileSystem.h"
#include "PackSignature.h"
#include "Signature.h"
#include "UpdateFiles.h"
#include "UpdateServerConnection.h"

#include <log4cpp/Category.hh>

namespace patchwatch {
namespace {

// Why a downloaded pack is not taken; empty when its signature holds.
std::string refusal(const std::string& archive, const std::string& signatureFile, const std::string& packName,
                    const std::string& publicKey) {
    std::string signature, digest;
    if (!ReadKeyFile(signatureFile, kSignatureBytes, signature)) {
        return "its signature is malformed";
    }
    if (!PackDigest(archive, packName, digest)) {
        return "it cannot be read back";
    }
    if (!VerifyPackDigest(digest, signature, publicKey)) {
        return "its signature is not the trusted publisher's for this pack";
    }
    return "";
}

} // namespace

bool GetSignedPack(UpdateServerConnection& connection, const std::string& requestPath,
                   const std::string& updateDir, const std::string& packName, const std::string& publicKey) {
    const std::string archive = updateDir + packName;
    const std::string signatureFile = archive + kPackSignatureSuffix;
    std::string reason;
    // The small signature first: a pack without one is not worth its download.
    if (!connection.GetFile(requestPath + kPackSignatureSuffix, signatureFile)) {
        reason = "the server has no signature for it";
    } else if (!connection.GetFile(requestPath, archive)) {
        // A pack the server does not have fails as it does unsigned; only its signature goes.
        DeleteFile(signatureFile);
        return false;
    } else {
        reason = refusal(archive, signatureFile, packName, publicKey);
    }
    DeleteFile(signatureFile);
    if (reason.empty()) {
        return true;
    }
    DeleteFile(archive);
    DimeLog().info("Refused update file %s: %s.", requestPath.c_str(), reason.c_str());
    return false;
}

} // namespace patchwatch
