/*
 * Downloads a version folder's server list and its signature, and replaces the local copy only
 * after a chain of checks. The order matters: size and signature are judged on the raw bytes, then
 * Sequence and Expires are read from the verified text, and last the list and its sequence are
 * stored. One reason string carries the result along: the first check to fill it stops the later
 * ones and supplies the text of the refusal log line.
 */
#include "SignedServerList.h"

#include "DimeLog.h"
#include "FileSystem.h"
#include "ListSignature.h"
#include "Signature.h"
#include "UpdateFiles.h"
#include "UpdateServerConnection.h"
#include "UpdateState.h"

#include <log4cpp/Category.hh>
#include <profile/Profile.h>

#include <ctime>

namespace patchwatch {
namespace {

// Why a verified list is not fresh: empty when its Sequence does not go back and it has not expired.
std::string stalenessOf(const profile::Profile& list, long long accepted, long long& sequence) {
    // Both entries are mandatory: an absent one reads as the empty default and is refused, so a
    // signed list without them cannot skip the checks below.
    const std::string sequenceText = list.GetString("Service_Info", "Sequence", "", kShortValue);
    const std::string expiresText = list.GetString("Service_Info", "Expires", "", kShortValue);
    long long expires = 0;
    if (sequenceText.empty() || expiresText.empty()) {
        return "it carries no Sequence or no Expires";
    }
    if (!ParseWholeNumber(sequenceText, sequence) || !ParseUtcTime(expiresText, expires)) {
        return "its Sequence or Expires is malformed";
    }
    // An equal sequence passes, so the same list can be fetched again: with 7 accepted before, 7
    // and 8 go on and 6 is refused.
    if (sequence < accepted) {
        return "its Sequence " + sequenceText + " is lower than " + std::to_string(accepted) +
               ", accepted before (a rollback)";
    }
    // The expiry second itself already counts as expired.
    if (expires <= static_cast<long long>(std::time(nullptr))) {
        return "it expired at " + expiresText + " (a freeze)";
    }
    return "";
}

// Why the list is not the publisher's for this version and folder: empty when it is.
std::string signatureRefusal(const std::string& list, const std::string& signatureText,
                             const std::string& version, const std::string& versionFolder,
                             const std::string& publicKey) {
    std::string signature;
    if (list.size() > kMaxListBytes) {
        return "it is longer than " + std::to_string(kMaxListBytes) + " bytes";
    }
    // The text limit is 192 characters for a 64-byte signature, roomy for the 88 of its base64
    // form and some line ends.
    if (signatureText.size() > MaxKeyText(kSignatureBytes) ||
        !DecodeRawOrBase64(signatureText, kSignatureBytes, signature)) {
        return "its signature is malformed";
    }
    if (!VerifyServerList(list, version, versionFolder, signature, publicKey)) {
        return "its signature is not the trusted publisher's for version " + version + " in " + versionFolder;
    }
    return "";
}

} // namespace

bool GetSignedServerList(UpdateServerConnection& connection, const std::string& requestPath,
                         const std::string& version, const std::string& versionFolder,
                         const std::string& updateDir, const std::string& publicKey) {
    std::string list, signatureText, reason;
    if (!connection.GetSmallFile(requestPath, kMaxListBytes, list)) {
        DimeLog().info("Failed to download server file %s", requestPath.c_str());
        return false;
    }
    const UpdateState state(updateDir);
    const std::string localPath = updateDir + kServerIni;
    long long sequence = -1;
    if (!connection.GetSmallFile(requestPath + kListSignatureSuffix, MaxKeyText(kSignatureBytes),
                                 signatureText)) {
        reason = "the server has no signature for it";
    } else {
        reason = signatureRefusal(list, signatureText, version, versionFolder, publicKey);
    }
    if (reason.empty()) {
        // Only now, verified, is any entry of the list read.
        reason = stalenessOf(profile::Profile::FromText(localPath, list), state.AcceptedSequence(), sequence);
    }
    // The list is written before its sequence is recorded; through the && a failed write leaves
    // the accepted number where it was, so the same list can be tried again.
    if (reason.empty() && (!WriteWholeFile(localPath, list) || !state.AcceptSequence(sequence))) {
        reason = "it cannot be stored in the update folder";
    }
    if (!reason.empty()) {
        DimeLog().info("Refused server file %s: %s.", requestPath.c_str(), reason.c_str());
        return false;
    }
    DimeLog().info("Successed to download server file %s", requestPath.c_str());
    return true;
}

} // namespace patchwatch
