// patchwatch-sign: the publisher's side of the signatures. Makes an Ed25519 key pair, signs a pack's
// tiny_tool.exe so that Patchwatch runs it, and signs pack archives so that Patchwatch takes them, on an
// installation that trusts the key.
#include "PackSignature.h"
#include "Signature.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace patchwatch;

namespace {

const char kUsage[] =
    "usage: patchwatch-sign keygen SECRET_KEY PUBLIC_KEY\n"
    "       patchwatch-sign sign SECRET_KEY TOOL [SIGNATURE]\n"
    "       patchwatch-sign verify PUBLIC_KEY TOOL [SIGNATURE]\n"
    "       patchwatch-sign sign-pack SECRET_KEY PACK [SIGNATURE]\n"
    "       patchwatch-sign verify-pack PUBLIC_KEY PACK [SIGNATURE]\n"
    "\n"
    "keygen  makes a new Ed25519 key pair; the secret key is written readable by its owner only,\n"
    "        the public key is what an installation keeps as conf/trusted_publisher.pub.\n"
    "        Existing files are never overwritten.\n"
    "sign    writes the signature of TOOL (base64) to SIGNATURE, by default TOOL.sig;\n"
    "        ship it beside the tool in the pack as tiny_tool.exe.sig.\n"
    "verify  checks a signature as Patchwatch does; exit status 0 when it matches.\n"
    "sign-pack    writes the signature of the pack archive PACK (base64) to SIGNATURE, by default\n"
    "             PACK.sig; it binds the archive's bytes and its file name, the name the server lists\n"
    "             it under (Sp<n> of update_server.ini). Publish it beside the pack on the server.\n"
    "verify-pack  checks a pack signature as Patchwatch does; exit status 0 when it matches.\n";

bool readFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    content = text.str();
    return static_cast<bool>(in);
}

// Writes a new file (never replacing one) with permissions `mode`.
bool writeNewFile(const std::string& path, const std::string& content, mode_t mode) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        std::fprintf(stderr, "patchwatch-sign: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "patchwatch-sign: cannot write %s\n", path.c_str());
    }
    return ok;
}

int keygen(const std::string& secretPath, const std::string& publicPath) {
    std::string publicKey, secretKey;
    if (!MakeKeyPair(publicKey, secretKey)) {
        std::fprintf(stderr, "patchwatch-sign: cannot make a key pair\n");
        return 1;
    }
    if (!writeNewFile(secretPath, EncodeBase64(secretKey) + "\n", 0600)) {
        return 1;
    }
    if (!writeNewFile(publicPath, EncodeBase64(publicKey) + "\n", 0644)) {
        ::unlink(secretPath.c_str());
        return 1;
    }
    std::printf("wrote secret key %s and public key %s\n", secretPath.c_str(), publicPath.c_str());
    return 0;
}

int sign(const std::string& secretPath, const std::string& tool, const std::string& signaturePath) {
    std::string secretKey, content, signature;
    if (!ReadKeyFile(secretPath, kSecretKeyBytes, secretKey)) {
        std::fprintf(stderr, "patchwatch-sign: %s is not a secret key\n", secretPath.c_str());
        return 1;
    }
    if (!readFile(tool, content)) {
        std::fprintf(stderr, "patchwatch-sign: cannot read %s\n", tool.c_str());
        return 1;
    }
    if (!SignMessage(content, secretKey, signature)) {
        std::fprintf(stderr, "patchwatch-sign: cannot sign %s\n", tool.c_str());
        return 1;
    }
    ::unlink(signaturePath.c_str());
    if (!writeNewFile(signaturePath, EncodeBase64(signature) + "\n", 0644)) {
        return 1;
    }
    std::printf("signed %s into %s\n", tool.c_str(), signaturePath.c_str());
    return 0;
}

int verify(const std::string& publicPath, const std::string& tool, const std::string& signaturePath) {
    std::string publicKey, content, signature;
    if (!ReadKeyFile(publicPath, kPublicKeyBytes, publicKey) || !readFile(tool, content) ||
        !ReadKeyFile(signaturePath, kSignatureBytes, signature)) {
        std::fprintf(stderr, "patchwatch-sign: cannot read the key, the tool or the signature\n");
        return 1;
    }
    bool good = VerifySignature(content, signature, publicKey);
    std::printf("%s: %s\n", tool.c_str(), good ? "signature matches" : "signature does NOT match");
    return good ? 0 : 1;
}

// The name a pack is listed under on the server: the last component of its path.
std::string packName(const std::string& pack) {
    std::size_t slash = pack.find_last_of('/');
    return slash == std::string::npos ? pack : pack.substr(slash + 1);
}

int signPack(const std::string& secretPath, const std::string& pack, const std::string& signaturePath) {
    std::string secretKey, digest, signature;
    if (!ReadKeyFile(secretPath, kSecretKeyBytes, secretKey)) {
        std::fprintf(stderr, "patchwatch-sign: %s is not a secret key\n", secretPath.c_str());
        return 1;
    }
    if (!PackDigest(pack, packName(pack), digest)) {
        std::fprintf(stderr, "patchwatch-sign: cannot read %s\n", pack.c_str());
        return 1;
    }
    if (!SignPackDigest(digest, secretKey, signature)) {
        std::fprintf(stderr, "patchwatch-sign: cannot sign %s\n", pack.c_str());
        return 1;
    }
    ::unlink(signaturePath.c_str());
    if (!writeNewFile(signaturePath, EncodeBase64(signature) + "\n", 0644)) {
        return 1;
    }
    std::printf("signed pack %s as %s into %s\n", pack.c_str(), packName(pack).c_str(),
                signaturePath.c_str());
    return 0;
}

int verifyPack(const std::string& publicPath, const std::string& pack, const std::string& signaturePath) {
    std::string publicKey, digest, signature;
    if (!ReadKeyFile(publicPath, kPublicKeyBytes, publicKey) || !PackDigest(pack, packName(pack), digest) ||
        !ReadKeyFile(signaturePath, kSignatureBytes, signature)) {
        std::fprintf(stderr, "patchwatch-sign: cannot read the key, the pack or the signature\n");
        return 1;
    }
    bool good = VerifyPackDigest(digest, signature, publicKey);
    std::printf("%s: %s\n", pack.c_str(), good ? "signature matches" : "signature does NOT match");
    return good ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "keygen" && argc == 4) {
        return keygen(argv[2], argv[3]);
    }
    if ((command == "sign" || command == "verify") && (argc == 4 || argc == 5)) {
        std::string signature = argc == 5 ? argv[4] : std::string(argv[3]) + ".sig";
        return command == "sign" ? sign(argv[2], argv[3], signature) : verify(argv[2], argv[3], signature);
    }
    if ((command == "sign-pack" || command == "verify-pack") && (argc == 4 || argc == 5)) {
        std::string signature = argc == 5 ? argv[4] : std::string(argv[3]) + ".sig";
        return command == "sign-pack" ? signPack(argv[2], argv[3], signature)
                                      : verifyPack(argv[2], argv[3], signature);
    }
    std::fputs(kUsage, stderr);
    return 2;
}
