/*
 * Turns a picture into the bytes of a PNG file in memory. The picture is converted to 8-bit RGBA,
 * its rows are pushed through libpng, and a callback appends what libpng writes to a QByteArray.
 * When libpng fails, the caller gets an empty array instead of a partial file.
 */
#include "PngEncoder.h"

#include <csetjmp>

#include <QImage>

#include <png.h>

namespace {

void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void FlushNothing(png_structp) {}

// Encodes rows of 8-bit RGBA into out; false when libpng gives up.
bool Encode(const QImage& rgba, QByteArray& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by jumping back here. png and info are set before setjmp and not
    // changed after it, so they can still be freed after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendToBytes, FlushNothing);
    png_set_compression_level(png, 1);
    png_set_compression_window_bits(png, 14);
    png_set_compression_mem_level(png, 2);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // The compression and filter settings above must be in place before the header and rows are
    // written.
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgba.width()), static_cast<png_uint_32>(rgba.height()),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < rgba.height(); ++y) {
        png_write_row(png, rgba.constScanLine(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

QByteArray EncodePng(const QImage& image) {
    QByteArray out;
    // This format stores bytes as R, G, B, A on any platform and without premultiplied alpha,
    // which is what PNG expects.
    if (image.isNull() || !Encode(image.convertToFormat(QImage::Format_RGBA8888), out)) {
        return {};
    }
    return out;
}
