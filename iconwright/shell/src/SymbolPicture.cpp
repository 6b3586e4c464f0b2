/*
 * Draws a symbol in a chosen state and writes it to disk as SVG or PNG. FrameForPicture works out
 * the canvas, scale and origin, DrawInto paints with them on either kind of device, and WriteWhole
 * puts the finished bytes in place. ExportSymbol picks the format by the ending of the path. The
 * symbol's active state is changed while it is drawn and put back afterwards.
 */
#include "iconwright_shell/SymbolPicture.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <QBuffer>
#include <QFile>
#include <QSvgGenerator>

#include <ui/DC.h>

#include "PngEncoder.h"
#include "sketchery/CSymbol.h"

namespace {

// Sets a symbol's active state for a scope.
class StateScope {
public:
    // The old state is read in the initializer list, before the body replaces it.
    StateScope(CSymbol& symbol, int state) : m_symbol(symbol), m_previous(symbol.GetActiveState()) {
        symbol.SetActiveState(state);
    }
    ~StateScope() { m_symbol.SetActiveState(m_previous); }
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

private:
    CSymbol& m_symbol;
    int m_previous;
};

void DrawInto(QPaintDevice* device, CSymbol& symbol, int state, const PictureFrame& frame) {
    const StateScope scope(symbol, state);
    // Declared after scope, so the DC is destroyed before the symbol gets its previous state back.
    ui::DC dc(device);
    symbol.DrawSymbol(dc, frame.scale, kDrawScreen, frame.origin);
}

// The ending must be given in lower case, because just the text is lowered: "A.PNG" ends with
// ".png".
bool EndsWith(const std::string& text, const char* ending) {
    const std::string tail(ending);
    if (text.size() < tail.size()) {
        return false;
    }
    return std::equal(
        tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
        [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; });
}

// Writes bytes beside path and renames them into place, so that path is either the whole new picture or
// what it was. Pictures are not forced to disk: an export of thousands would wait for the disk for each.
bool WriteWhole(const std::string& path, const QByteArray& bytes, std::string& error) {
    const std::string part = path + ".part";
    QFile file(QString::fromStdString(part));
    // A short write counts as a failure, and flush brings out errors that Qt's buffering would
    // otherwise hide until close.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(bytes) == bytes.size() && file.flush();
    // Taken before close, which can reset the error.
    const QString reason = file.errorString();
    file.close();
    if (!written) {
        file.remove();
        error = "cannot write " + path + ": " + reason.toStdString();
        return false;
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        // errno is read before file.remove(), which could overwrite it.
        error = "cannot write " + path + ": " + std::strerror(errno);
        file.remove();
        return false;
    }
    return true;
}

} // namespace

// A size of 0 or less keeps the symbol's own size at scale 1. Otherwise the longer side fills the
// square and the shorter one is centred: a 32 x 16 symbol at size 64 gets scale 2 and origin (0,
// 16). Sides are raised to at least 1, so the division is defined and the picture is not empty.
PictureFrame FrameForPicture(const CSymbol& symbol, int size) {
    const int width = std::max<int>(symbol.GetOriginWidth(), 1);
    const int height = std::max<int>(symbol.GetOriginHeight(), 1);
    if (size <= 0) {
        return {QSize(width, height), 1.0, ui::Point()};
    }
    const double scale = static_cast<double>(size) / std::max(width, height);
    const ui::Point origin(static_cast<int>(std::lround((size - width * scale) / 2.0)),
                           static_cast<int>(std::lround((size - height * scale) / 2.0)));
    return {QSize(size, size), scale, origin};
}

QImage RenderSymbolPng(CSymbol& symbol, int state, int size) {
    const PictureFrame frame = FrameForPicture(symbol, size);
    QImage image(frame.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the background must be cleared before drawing.
    image.fill(Qt::transparent);
    DrawInto(&image, symbol, state, frame);
    return image;
}

QByteArray RenderSymbolSvg(CSymbol& symbol, int state, int size) {
    const PictureFrame frame = FrameForPicture(symbol, size);
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(frame.size);
    svg.setViewBox(QRect(QPoint(0, 0), frame.size));
    // Fonts are sized as on the pictures the view and the PNG export draw.
    svg.setResolution(QImage(1, 1, QImage::Format_ARGB32).logicalDpiX());
    svg.setTitle(QString::fromStdString(symbol.GetName()));
    DrawInto(&svg, symbol, state, frame);
    // Read after DrawInto has returned, when its DC is gone and the generator has finished the
    // document.
    return buffer.data();
}

bool ExportSymbol(CSymbol& symbol, int state, const std::string& path, int size, std::string& error) {
    QByteArray bytes;
    if (EndsWith(path, ".svg")) {
        bytes = RenderSymbolSvg(symbol, state, size);
    } else if (EndsWith(path, ".png")) {
        bytes = EncodePng(RenderSymbolPng(symbol, state, size));
    } else {
        error = "cannot write " + path + ": the name must end in .svg or .png";
        return false;
    }
    return WriteWhole(path, bytes, error);
}
