#include "SignedPackDownload.h"

#include "DimeLog.h"
#include "DownloadCheck.h"
#include "PackSignature.h"
#include "Signature.h"
#include "StreamingPackDigest.h"
#include "UpdateFiles.h"
#include "UpdateServerConnection.h"

#include <log4cpp/Category.hh>

#include <memory>

namespace patchwatch {
namespace {

// Hashes a pack's pieces as the download writes them and accepts the pack only when the signature is the
// publisher's over its name and exactly the bytes written.
class PackSignatureCheck : public DownloadCheck {
public:
    PackSignatureCheck(const std::string& signatureText, std::string packNameArg, std::string publicKeyArg)
        : wellFormed(signatureText.size() <= MaxKeyText(kSignatureBytes) &&
                     DecodeRawOrBase64(signatureText, kSignatureBytes, signature)),
          packName(std::move(packNameArg)), publicKey(std::move(publicKeyArg)) {}

    void Started(int fd) override {
        if (wellFormed) {
            digest = std::make_unique<StreamingPackDigest>(fd);
        }
    }
    void Written(std::uint64_t size) override {
        if (digest) {
            digest->Grown(size);
        }
    }
    bool Finished(bool whole, std::uint64_t size) override {
        std::string packDigest;
        if (!whole) {
            digest.reset(); // a failed download, not a refusal
            return false;
        }
        if (!wellFormed) {
            reason = "its signature is malformed";
        } else if (!digest || !digest->Finish(size, packName, packDigest)) {
            reason = "it cannot be read back";
        } else if (!VerifyPackDigest(packDigest, signature, publicKey)) {
            reason = "its signature is not the trusted publisher's for this pack";
        }
        digest.reset();
        return reason.empty();
    }

    // Why the pack was not taken; empty when it was, or when its download failed before the check.
    const std::string& Refusal() const { return reason; }

private:
    std::string signature;
    bool wellFormed;
    std::string packName;
    std::string publicKey;
    std::unique_ptr<StreamingPackDigest> digest;
    std::string reason;
};

} // namespace

bool GetSignedPack(UpdateServerConnection& connection, const std::string& requestPath,
                   const std::string& updateDir, const std::string& packName, const std::string& publicKey,
                   BodyLimit* limit) {
    const std::string archive = updateDir + packName;
    // The signature stays in memory. A refusal leaves every file as it was: the refused body never left
    // its temporary file, which is gone.
    std::string reason, signatureText;
    // The small signature first: a pack without one is not worth its download.
    if (!connection.GetSmallFile(requestPath + kPackSignatureSuffix, MaxKeyText(kSignatureBytes),
                                 signatureText)) {
        reason = "the server has no signature for it";
    } else {
        PackSignatureCheck check(signatureText, packName, publicKey);
        if (connection.GetFile(requestPath, archive, &check, limit)) {
            return true;
        }
        if (check.Refusal().empty()) {
            return false; // a pack the server does not have fails as it does unsigned
        }
        reason = check.Refusal();
    }
    DimeLog().info("Refused update file %s: %s.", requestPath.c_str(), reason.c_str());
    return false;
}

} // namespace patchwatch
