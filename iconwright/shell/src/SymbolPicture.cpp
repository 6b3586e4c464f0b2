#include "iconwright_shell/SymbolPicture.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QSaveFile>
#include <QSvgGenerator>

#include <ui/DC.h>

#include "sketchery/CSymbol.h"

namespace {

// Sets a symbol's active state for a scope.
class StateScope {
public:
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
    ui::DC dc(device);
    symbol.DrawSymbol(dc, frame.scale, kDrawScreen, frame.origin);
}

bool EndsWith(const std::string& text, const char* ending) {
    const std::string tail(ending);
    if (text.size() < tail.size()) {
        return false;
    }
    return std::equal(
        tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
        [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; });
}

bool WriteWhole(const std::string& path, const QByteArray& bytes, std::string& error) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace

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
    return buffer.data();
}

bool ExportSymbol(CSymbol& symbol, int state, const std::string& path, int size, std::string& error) {
    QByteArray bytes;
    if (EndsWith(path, ".svg")) {
        bytes = RenderSymbolSvg(symbol, state, size);
    } else if (EndsWith(path, ".png")) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        RenderSymbolPng(symbol, state, size).save(&buffer, "PNG");
    } else {
        error = "cannot write " + path + ": the name must end in .svg or .png";
        return false;
    }
    return WriteWhole(path, bytes, error);
}
