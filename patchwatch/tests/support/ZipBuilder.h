#pragma once

#include <minizip/zip.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace testsupport {

// One entry of a test archive. A name ending in "/" is a folder.
struct ZipEntry {
    std::string name;
    std::string data;
    bool stored = false;            // method 0 instead of deflate
    const char* password = nullptr; // encrypts the entry
    bool utf8Flag = false;          // general purpose bit 11
};

// Writes a real ZIP archive with minizip's writer; false when it cannot.
inline bool MakeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        return false;
    }
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        unsigned long crc =
            crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size()));
        int method = entry.stored ? 0 : Z_DEFLATED;
        int level = entry.stored ? 0 : Z_DEFAULT_COMPRESSION;
        ok = ok && zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           method, level, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                           entry.password, crc, 0, entry.utf8Flag ? 1 << 11 : 0, 0) == ZIP_OK;
        ok = ok &&
             zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace testsupport
