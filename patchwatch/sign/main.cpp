// patchwatch-sign: the publisher's side of the signatures. Makes an Ed25519 key pair, signs a pack's
// tiny_tool.exe so that Patchwatch runs it, and signs pack archives and update lists so that Patchwatch
// takes them, on an installation that trusts the key.
#include "ListSignature.h"
#include "PackSignature.h"
#include "Signature.h"

#include <cli/CommandLine.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace patchwatch;

namespace {

// The result is the state of `in`, which turns false when the path cannot be opened. An empty file
// still gives true and an empty string, because inserting nothing marks `text` as failed and not
// `in`. `content` is replaced in either case, so callers test the result before they use it.
bool readFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    content = text.str();
    return static_cast<bool>(in);
}

// Writes a new file (never replacing one) with permissions `mode`.
bool writeNewFile(const std::string& path, const std::string& content, mode_t mode) {
    // O_EXCL makes the existence test and the creation one step, so a file that appears in between
    // is not overwritten. The mode applies from the moment of creation, so a secret key written
    // with 0600 is at no time open to other users; the umask can only take bits away from it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        std::fprintf(stderr, "patchwatch-sign: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    // A count below the full size is a failure too, since a truncated key or signature would be of
    // no use.
    bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    // The close stands on the left of && so that it runs even after a failed write; with `ok`
    // first, that path would leak the descriptor. Its own result counts because some file systems
    // report a write error only here.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "patchwatch-sign: cannot write %s\n", path.c_str());
    }
    return ok;
}

// Gives the exit status: 0 when both files were written, otherwise 1. Both keys are made in memory
// before a file is touched, so a failed generation leaves the disk as it was.
int keygen(const std::string& secretPath, const std::string& publicPath) {
    std::string publicKey, secretKey;
    if (!MakeKeyPair(publicKey, secretKey)) {
        std::fprintf(stderr, "patchwatch-sign: cannot make a key pair\n");
        return 1;
    }
    // The secret key goes first with mode 0600, the public one after it with 0644. Both are one
    // line of base64, the form that ReadKeyFile takes back in the other commands.
    if (!writeNewFile(secretPath, EncodeBase64(secretKey) + "\n", 0600)) {
        return 1;
    }
    // A secret key without its public half is removed again, so a retry with the same paths is not
    // stopped by the file left behind. Giving one path for both keys ends here as well: the first
    // write creates it, the second finds it existing, and the file is deleted with status 1.
    if (!writeNewFile(publicPath, EncodeBase64(publicKey) + "\n", 0644)) {
        ::unlink(secretPath.c_str());
        return 1;
    }
    std::printf("wrote secret key %s and public key %s\n", secretPath.c_str(), publicPath.c_str());
    return 0;
}

// Key, tool and signature are all dealt with in memory before the old signature file is removed,
// so a wrong key or an unreadable tool leaves an earlier signature in place. Only the tool's bytes
// are passed to SignMessage, not its name, unlike the pack signature.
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
    // writeNewFile refuses an existing path, so signing again works only because the old file was
    // unlinked just before. The unlink's result is ignored, as on a first signing there is nothing
    // to remove.
    if (!writeNewFile(signaturePath, EncodeBase64(signature) + "\n", 0644)) {
        return 1;
    }
    std::printf("signed %s into %s\n", tool.c_str(), signaturePath.c_str());
    return 0;
}

// Status 1 stands both for input that cannot be read and for a signature that does not match.
// Scripts can tell them apart by the stream: the first is reported on standard error, the second
// on standard output.
int verify(const std::string& publicPath, const std::string& tool, const std::string& signaturePath) {
    std::string publicKey, content, signature;
    // The signature file is read with ReadKeyFile like a key, because `sign` writes it in the same
    // base64 form; only the expected length differs.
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
    // "out/sp3.zip" has its last slash at index 3, so substr(4) gives "sp3.zip". A bare "sp3.zip"
    // is returned whole, and a path ending in "/" gives an empty name.
    std::size_t slash = pack.find_last_of('/');
    return slash == std::string::npos ? pack : pack.substr(slash + 1);
}

// Signs a digest made from the archive and its listed name instead of the raw content. The file
// must therefore already carry the name it will have on the server when it is signed; renaming it
// later calls for a new signature.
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

// The name comes from the path given here, so a pack signed as "sp3.zip" and checked as
// "sp3-copy.zip" does not match even when the bytes are the same.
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

int signList(const std::string& secretPath, const std::string& list, const std::string& version,
             const std::string& folder, const std::string& signaturePath) {
    std::string secretKey, content, signature;
    if (!ReadKeyFile(secretPath, kSecretKeyBytes, secretKey)) {
        std::fprintf(stderr, "patchwatch-sign: %s is not a secret key\n", secretPath.c_str());
        return 1;
    }
    if (!readFile(list, content)) {
        std::fprintf(stderr, "patchwatch-sign: cannot read %s\n", list.c_str());
        return 1;
    }
    if (!SignServerList(content, version, folder, secretKey, signature)) {
        std::fprintf(stderr, "patchwatch-sign: cannot sign %s\n", list.c_str());
        return 1;
    }
    ::unlink(signaturePath.c_str());
    if (!writeNewFile(signaturePath, EncodeBase64(signature) + "\n", 0644)) {
        return 1;
    }
    std::printf("signed list %s for version %s in %s into %s\n", list.c_str(), version.c_str(),
                folder.c_str(), signaturePath.c_str());
    return 0;
}

// `version` and `folder` must be the values given at signing. The Sequence an installation
// accepted last is not among the inputs, so a match does not tell whether that installation would
// still take the list.
int verifyList(const std::string& publicPath, const std::string& list, const std::string& version,
               const std::string& folder, const std::string& signaturePath) {
    std::string publicKey, content, signature;
    if (!ReadKeyFile(publicPath, kPublicKeyBytes, publicKey) || !readFile(list, content) ||
        !ReadKeyFile(signaturePath, kSignatureBytes, signature)) {
        std::fprintf(stderr, "patchwatch-sign: cannot read the key, the list or the signature\n");
        return 1;
    }
    bool good = VerifyServerList(content, version, folder, signature, publicKey);
    std::printf("%s for version %s in %s: %s\n", list.c_str(), version.c_str(), folder.c_str(),
                good ? "signature matches" : "signature does NOT match");
    return good ? 0 : 1;
}

} // namespace

// Declares the subcommands, parses once, fills in the default signature path and hands over to one
// function, whose result becomes the exit status.
int main(int argc, char** argv) {
    CLI::App app(
        "The publisher's side of the signatures of update lists, packs and their tiny tools (Ed25519).",
        "patchwatch-sign");
    // Exactly one subcommand must be given. The shared variables below and the final return rely
    // on this.
    app.require_subcommand(1);
    // The subcommands bind their arguments to the same variables, which is sound because only one
    // of them is parsed. `key` is a secret or a public key depending on the command, and `target`
    // is the tool, pack or list, but for keygen the public key file to write.
    std::string key, target, signature;

    CLI::App* keygenCommand = app.add_subcommand("keygen", "makes a new key pair");
    keygenCommand->footer(
        "\nThe secret key is written readable by its owner only; the public key is what an "
        "installation keeps\nas conf/trusted_publisher.pub. Existing files are never overwritten.");
    // Positional arguments are filled in the order they are added, here and in the other
    // subcommands, so moving an add_option call changes the command line that publishers' scripts
    // use.
    keygenCommand->add_option("SECRET_KEY", key, "the secret key file to write")->required();
    keygenCommand->add_option("PUBLIC_KEY", target, "the public key file to write")->required();

    CLI::App* signCommand = app.add_subcommand("sign", "writes the signature of a pack's tool");
    signCommand->footer(
        "\nThe signature is base64; ship it beside the tool in the pack as tiny_tool.exe.sig.");
    signCommand->add_option("SECRET_KEY", key, "the secret key")->required();
    signCommand->add_option("TOOL", target, "the tool to sign")->required();
    // Not required: when left out, `signature` stays empty and gets its default after parsing.
    signCommand->add_option("SIGNATURE", signature, "the signature file (default: TOOL.sig)");

    CLI::App* verifyCommand =
        app.add_subcommand("verify", "checks a signature as Patchwatch does (exit status 0 when it matches)");
    verifyCommand->add_option("PUBLIC_KEY", key, "the trusted public key")->required();
    verifyCommand->add_option("TOOL", target, "the signed tool")->required();
    verifyCommand->add_option("SIGNATURE", signature, "the signature file (default: TOOL.sig)");

    CLI::App* signPackCommand = app.add_subcommand("sign-pack", "writes the signature of a pack archive");
    signPackCommand->footer(
        "\nThe signature is base64; it binds the archive's bytes and its file name, the name the server\n"
        "lists it under (Sp<n> of update_server.ini). Publish it beside the pack on the server.");
    signPackCommand->add_option("SECRET_KEY", key, "the secret key")->required();
    signPackCommand->add_option("PACK", target, "the pack archive to sign")->required();
    signPackCommand->add_option("SIGNATURE", signature, "the signature file (default: PACK.sig)");

    CLI::App* verifyPackCommand = app.add_subcommand(
        "verify-pack", "checks a pack signature as Patchwatch does (exit status 0 when it matches)");
    verifyPackCommand->add_option("PUBLIC_KEY", key, "the trusted public key")->required();
    verifyPackCommand->add_option("PACK", target, "the signed pack archive")->required();
    verifyPackCommand->add_option("SIGNATURE", signature, "the signature file (default: PACK.sig)");

    // Only the two list commands fill these, and both require them, so they are set whenever
    // signList or verifyList is called.
    std::string version, folder;
    CLI::App* signListCommand =
        app.add_subcommand("sign-list", "writes the signature of a version folder's update_server.ini");
    signListCommand->footer(
        "\nThe signature is base64; it binds the list's bytes to the product version and the version folder "
        "it\n"
        "is served for (its SP_DIRS entry in sp_dirs.ini, such as 7.1=/packs/v71). Publish it beside the "
        "list as\n"
        "update_server.ini.sig. An installation that trusts the key takes a list only with its signature, a\n"
        "[Service_Info] Sequence (a whole number) not below the one it accepted last and an Expires time\n"
        "(UTC, such as 2027-06-30T00:00:00Z) still ahead: raise Sequence and Expires with every list.");
    signListCommand->add_option("SECRET_KEY", key, "the secret key")->required();
    signListCommand->add_option("LIST", target, "the update_server.ini to sign")->required();
    signListCommand->add_option("VERSION", version, "the product version the list is for (7.1)")->required();
    signListCommand->add_option("FOLDER", folder, "the version folder it is served in (/packs/v71)")
        ->required();
    signListCommand->add_option("SIGNATURE", signature, "the signature file (default: LIST.sig)");

    CLI::App* verifyListCommand = app.add_subcommand(
        "verify-list", "checks a list signature as Patchwatch does (exit status 0 when it matches)");
    verifyListCommand->add_option("PUBLIC_KEY", key, "the trusted public key")->required();
    verifyListCommand->add_option("LIST", target, "the signed update_server.ini")->required();
    verifyListCommand->add_option("VERSION", version, "the product version the list is for")->required();
    verifyListCommand->add_option("FOLDER", folder, "the version folder it is served in")->required();
    verifyListCommand->add_option("SIGNATURE", signature, "the signature file (default: LIST.sig)");

    // Any status but kRun ends the program here, before an argument is used.
    if (int status = cli::Parse(app, argc, argv); status != cli::kRun) {
        return status;
    }
    // The default can only be built now, as it depends on `target`: "tiny_tool.exe" gives
    // "tiny_tool.exe.sig", the name the pack must ship. For keygen the value is computed too but
    // not passed on.
    if (signature.empty()) {
        signature = target + ".sig";
    }
    if (keygenCommand->parsed()) {
        return keygen(key, target);
    }
    if (signListCommand->parsed()) {
        return signList(key, target, version, folder, signature);
    }
    if (verifyListCommand->parsed()) {
        return verifyList(key, target, version, folder, signature);
    }
    if (signPackCommand->parsed()) {
        return signPack(key, target, signature);
    }
    if (verifyPackCommand->parsed()) {
        return verifyPack(key, target, signature);
    }
    // With the other five ruled out and one subcommand guaranteed, whatever is not `sign` must be
    // `verify`. A new subcommand needs its own branch above, or it would run as `verify`.
    return signCommand->parsed() ? sign(key, target, signature) : verify(key, target, signature);
}
