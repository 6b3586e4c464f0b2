// The pack signing scheme, and patchwatch-sign's pack commands.
#include "support/RandomBytes.h"
#include "testsupport/TempFolder.h"

#include "PackSignature.h"
#include "Signature.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>

using namespace testsupport;
using namespace patchwatch;

namespace {

// Hashes through libsodium directly, so the expected digests do not depend on the library under
// test. The label goes into a zero-filled 16-byte field: it must not be longer than that, and a
// shorter one is padded with zeros.
std::string blake2b(const std::string& data, std::size_t size, const char* personalText) {
    unsigned char personal[crypto_generichash_blake2b_PERSONALBYTES] = {};
    std::memcpy(personal, personalText, std::strlen(personalText));
    std::string out(size, '\0');
    crypto_generichash_blake2b_salt_personal(reinterpret_cast<unsigned char*>(out.data()), size,
                                             reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                             nullptr, 0, nullptr, personal);
    return out;
}

// Lowest byte first: littleEndian(7, 4) gives 07 00 00 00. `bytes` must not exceed 8, as a shift
// by 64 or more is undefined for a 64-bit value.
std::string littleEndian(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return out;
}

// Runs patchwatch-sign (built beside this test program); its exit status.
int signTool(const std::string& arguments) {
    std::string program =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "patchwatch-sign").string();
    // std::system returns a wait status, not an exit code, hence the unpacking below; -1 stands
    // for a program that did not exit normally.
    int status = std::system((program + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PackSignatureTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running with empty keys.
    void SetUp() override { ASSERT_TRUE(MakeKeyPair(publicKey, secretKey)); }

    TempFolder temp;
    std::string publicKey, secretKey;
};

TEST_F(PackSignatureTest, DigestIsTheDocumentedHashOfNameLengthAndPieces) {
    // Three full pieces and a tail of 5 bytes, so four piece hashes; the tail is hashed at its own
    // length, without padding.
    const std::string bytes = RandomBytes(3 * kPackPieceBytes + 5);
    WriteFile(temp.Path() + "sp4.zip", bytes);
    std::string pieces;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kPackPieceBytes) {
        pieces += blake2b(bytes.substr(offset, kPackPieceBytes), 32, "pw-pack-piece");
    }
    // The hashed text is the name's length (7 for "sp4.zip") in 4 bytes, the name, the file size
    // in 8 bytes, then the piece hashes: 4 + 7 + 8 + 4 * 32 = 147 bytes here.
    std::string expected = blake2b(littleEndian(7, 4) + "sp4.zip" + littleEndian(bytes.size(), 8) + pieces,
                                   64, "pw-pack-digest");
    std::string digest;
    ASSERT_TRUE(PackDigest(temp.Path() + "sp4.zip", "sp4.zip", digest));
    EXPECT_EQ(digest, expected);
}

TEST_F(PackSignatureTest, SignatureHoldsOnlyForTheSameNameAndBytes) {
    // The sizes sit at the edges of the piece scheme: no piece, a tiny one, exactly one full
    // piece, and a second piece of one byte.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, kPackPieceBytes, kPackPieceBytes + 1}) {
        const std::string path = temp.Path() + "sp1.zip";
        std::string bytes = RandomBytes(size);
        WriteFile(path, bytes);
        std::string digest, signature, other;
        ASSERT_TRUE(PackDigest(path, "sp1.zip", digest)) << size;
        ASSERT_TRUE(SignPackDigest(digest, secretKey, signature)) << size;
        EXPECT_TRUE(VerifyPackDigest(digest, signature, publicKey)) << size;

        // The file is unchanged; only the listed name differs, and the name is part of the digest.
        ASSERT_TRUE(PackDigest(path, "sp2.zip", other));
        EXPECT_FALSE(VerifyPackDigest(other, signature, publicKey)) << size;
        WriteFile(path, bytes + "x");
        ASSERT_TRUE(PackDigest(path, "sp1.zip", other));
        EXPECT_FALSE(VerifyPackDigest(other, signature, publicKey)) << size;
        // An empty file has no last byte to flip, and back() on an empty string is undefined.
        if (size > 0) {
            bytes.back() ^= 1;
            WriteFile(path, bytes);
            ASSERT_TRUE(PackDigest(path, "sp1.zip", other));
            EXPECT_FALSE(VerifyPackDigest(other, signature, publicKey)) << size;
        }
        // A tool signature over the same bytes is no pack signature.
        std::string toolSignature;
        // Same key and same digest bytes, but signed as a plain message: the two kinds of
        // signature must not be interchangeable.
        ASSERT_TRUE(SignMessage(digest, secretKey, toolSignature));
        EXPECT_FALSE(VerifyPackDigest(digest, toolSignature, publicKey)) << size;
    }
    std::string digest;
    EXPECT_FALSE(PackDigest(temp.Path() + "missing.zip", "missing.zip", digest));
    EXPECT_FALSE(PackDigest(temp.Folder("folder.zip"), "folder.zip", digest));
}

TEST_F(PackSignatureTest, SignToolSignsAndVerifiesPacksUnderTheirFileName) {
    const std::string keys = temp.Folder("keys");
    const std::string site = temp.Folder("site");
    ASSERT_EQ(signTool("keygen " + keys + "demo.key " + keys + "demo.pub"), 0);
    WriteFile(site + "sp3.zip", RandomBytes(kPackPieceBytes + 77));
    ASSERT_EQ(signTool("sign-pack " + keys + "demo.key " + site + "sp3.zip"), 0);
    // Without a third argument the signature is looked for beside the pack, as sp3.zip.sig.
    EXPECT_EQ(signTool("verify-pack " + keys + "demo.pub " + site + "sp3.zip"), 0);

    // What the program signed is what the library accepts.
    std::string key, signature, digest;
    ASSERT_TRUE(ReadKeyFile(keys + "demo.pub", kPublicKeyBytes, key));
    ASSERT_TRUE(ReadKeyFile(site + "sp3.zip.sig", kSignatureBytes, signature));
    ASSERT_TRUE(PackDigest(site + "sp3.zip", "sp3.zip", digest));
    EXPECT_TRUE(VerifyPackDigest(digest, signature, key));

    // Under another name the signature no longer holds.
    std::filesystem::rename(site + "sp3.zip", site + "sp4.zip");
    // The rename left the signature under its old name, so it is passed explicitly. The digest now
    // covers "sp4.zip", which makes verification fail with 1.
    EXPECT_EQ(signTool("verify-pack " + keys + "demo.pub " + site + "sp4.zip " + site + "sp3.zip.sig"), 1);
    EXPECT_EQ(signTool("sign-pack " + keys + "demo.pub " + site + "sp4.zip"), 1)
        << "a public key cannot sign";
    EXPECT_EQ(signTool("sign-pack " + keys + "demo.key " + site + "missing.zip"), 1);
    // Status 2 marks a command line with an argument missing; a command that was understood but
    // failed gives 1.
    EXPECT_EQ(signTool("sign-pack " + keys + "demo.key"), 2);
}

} // namespace
