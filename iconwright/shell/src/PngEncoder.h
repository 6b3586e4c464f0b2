#pragma once

#include <QByteArray>

class QImage;

// The PNG file of an image (with its alpha channel), made for speed over size: zlib at level 1 with a 16 KB
// window and no row filters, which suits symbol pictures (mostly transparent, few colours) and is several
// times quicker than Qt's writer on small pictures. Empty when encoding fails.
QByteArray EncodePng(const QImage& image);
