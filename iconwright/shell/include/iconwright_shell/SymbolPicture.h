#pragma once

#include <string>

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <ui/Point.h>

class CSymbol;

// Where a symbol lands in a picture: the picture's size, the drawing scale and the canvas's top-left corner.
struct PictureFrame {
    QSize size;
    double scale = 1.0;
    ui::Point origin;
};

// The frame of a picture of `symbol`: with size 0 its own canvas at scale 1.0, else size x size with the
// canvas fitted and centred.
PictureFrame FrameForPicture(const CSymbol& symbol, int size);

// The objects of `state` drawn as the edit view draws them, on a transparent picture; glue points are left
// out. The symbol's active state is restored afterwards.
QImage RenderSymbolPng(CSymbol& symbol, int state, int size);
// The same drawing as an SVG document of the same size.
QByteArray RenderSymbolSvg(CSymbol& symbol, int state, int size);

// Writes the picture of `state` to path, as SVG when the name ends in ".svg" and as PNG when it ends in
// ".png" (either case). The file is replaced whole (by way of <path>.part) or left as it was. False with a
// reason in error naming the file when the name has another ending or the file cannot be written.
bool ExportSymbol(CSymbol& symbol, int state, const std::string& path, int size, std::string& error);
