/*
 * Supplies ready-made test data: drawing objects, one richly filled symbol, a tiny picture and
 * whole-file read and write helpers. The symbol builder draws on the shape and picture helpers,
 * then sets the properties that need more than points and a state. Coordinates, colours and text
 * are fixed, so a test can compare results against known values.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QBuffer>
#include <QImage>

#include "sketchery/CDrawBase.h"
#include "sketchery/CDrawImage.h"
#include "sketchery/CDrawText.h"
#include "sketchery/CSymbol.h"

namespace fixtures {

// A small PNG picture: a 4 x 4 red square.
inline QByteArray RedSquarePng() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a memory buffer has no file extension to infer it from. PNG is
    // lossless, so the red pixels survive decoding.
    image.save(&buffer, "PNG");
    return bytes;
}

// A shape of kind type through the given points, in state.
inline CDrawBase* Shape(short type, std::initializer_list<QPointF> points, int state = 0x0001) {
    // Nothing here keeps the pointer; whoever receives it has to take it over.
    auto* shape = new CDrawBase(type);
    for (const QPointF& p : points) {
        shape->AddPoint(p);
    }
    shape->SetState(state);
    return shape;
}

// A symbol holding one object of every kind 1 to 11, spread over three states, and three glue points.
inline CSymbol* EveryKindSymbol(unsigned id, short type) {
    auto* symbol = new CSymbol(type);
    symbol->SetObjectID(id);
    symbol->SetName("every kind " + std::to_string(id));
    symbol->SetOriginWidth(300);
    symbol->SetOriginHeight(200);
    CDrawList& list = symbol->GetDrawList();
    list.emplace_back(Shape(1, {{10, 10}, {100.5, 40.25}}));
    list.emplace_back(Shape(2, {{5, 5}, {50, 20}, {80, 5}}, 0x0002));
    list.emplace_back(Shape(3, {{20, 20}, {60, 80}}));
    // This shape gets its own fill, line colour, thickness and style, so that these fields differ
    // from those of its plain neighbours.
    auto* filled = Shape(4, {{30, 30}, {90, 70}}, 0x1000);
    filled->SetFillColor(ui::RGB(1, 2, 3));
    filled->SetLineColor(ui::RGB(200, 100, 50));
    filled->SetLineThick(4);
    filled->SetLineStyle(kLineDashDotDotDot);
    list.emplace_back(filled);
    list.emplace_back(Shape(5, {{0, 0}, {40, 30}}));
    list.emplace_back(Shape(6, {{100, 100}, {140, 130}}, 0x0002));
    auto* arc = Shape(7, {{10, 120}, {90, 180}});
    arc->SetArcAngles(30, 240);
    list.emplace_back(arc);
    list.emplace_back(Shape(8, {{150, 10}, {200, 60}, {150, 60}}));
    auto* polygon = Shape(9, {{210, 10}, {260, 60}, {210, 60}, {230, 30}});
    polygon->OnRotate(0.5f);
    list.emplace_back(polygon);
    // The text mixes a CRLF line break, single and doubled dollar signs, and the characters that
    // XML has to escape.
    auto* text = new CDrawText(ui::Rect(20, 150, 120, 190), 0.25, "Core\r\nrouter$$B & <C> \"q\"$");
    ui::LogFont font = text->GetTextFont();
    // By the Windows LOGFONT convention a negative height asks for the character height, not the
    // cell height.
    font.lfHeight = -20;
    font.lfWeight = ui::FW_BOLD;
    font.lfItalic = 1;
    font.lfCharSet = ui::GB2312_CHARSET;
    font.lfFaceName = "楷体_GB2312";
    text->SetTextFont(font);
    text->SetLineColor(ui::RGB(6, 162, 18));
    list.emplace_back(text);
    auto* image = new CDrawImage(ui::Rect(200, 100, 280, 180), std::string());
    image->SetImageData("red.png", RedSquarePng());
    image->SetState(0x0004);
    list.emplace_back(image);
    // On the 300 by 200 symbol these are the midpoints of the left, right and top edges.
    symbol->AddGluePoint(ui::Point(0, 100));
    symbol->AddGluePoint(ui::Point(300, 100));
    symbol->AddGluePoint(ui::Point(150, 0));
    return symbol;
}

// The whole content of a file; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps CRLF pairs and other bytes as they are on disk.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteAll(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is flushed before a
    // caller reads the file back. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace fixtures
