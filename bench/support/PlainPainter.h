#pragma once

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "sketchery/CDrawBase.h"
#include "sketchery/CDrawText.h"
#include "sketchery/CSymbol.h"

// The references that draw symbols with QPainter alone, for the benchmarks of the library and the
// catalogue.

// The same primitives drawn with QPainter directly: scaled points, pen, brush, one call per shape.
inline void PaintPlain(QPainter& painter, const CSymbol& symbol, double scale) {
    for (const auto& object : symbol.GetDrawList()) {
        if (object->GetState() != symbol.GetActiveState()) {
            continue;
        }
        const auto& shape = static_cast<const CDrawBase&>(*object);
        const ui::COLORREF line = shape.GetLineColor();
        const ui::COLORREF fill = shape.GetFillColor();
        painter.setPen(QPen(QColor(ui::GetRValue(line), ui::GetGValue(line), ui::GetBValue(line)),
                            std::max(1.0, std::round(shape.GetLineThick() * scale))));
        const short kind = shape.GetType();
        const bool filled = kind == 4 || kind == 6 || kind == 9;
        painter.setBrush(filled
                             ? QBrush(QColor(ui::GetRValue(fill), ui::GetGValue(fill), ui::GetBValue(fill)))
                             : QBrush(Qt::NoBrush));
        QPolygon points;
        for (int i = 0; i < shape.GetPointNumber(); ++i) {
            const ui::Point p = shape.GetPoint(i);
            points << QPoint(int(std::lround(p.x * scale)), int(std::lround(p.y * scale)));
        }
        const QRect box = QRect(points[0], points[1]).normalized();
        switch (kind) {
        case 1:
            painter.drawLine(points[0], points[1]);
            break;
        case 2:
            painter.drawPolyline(points);
            break;
        case 3:
        case 4:
            painter.drawRect(box);
            break;
        case 5:
        case 6:
            painter.drawEllipse(box);
            break;
        case 7:
            painter.drawArc(box, 0, 180 * 16);
            break;
        case 10:
            painter.drawText(box.topLeft() + QPoint(0, 10),
                             QString::fromStdString(static_cast<const CDrawText&>(*object).GetText()));
            break;
        default:
            painter.drawPolygon(points);
            break;
        }
    }
}

// What CSymbol::GetBitmap makes, with QPainter and QImage alone: the drawing on a transparent picture of
// size x size, fitted as GetBitmap fits it, that picture over white, and its silhouette as a black-on-white
// mask.
inline void ThumbnailWithQPainter(const CSymbol& symbol, int size, QImage& image, QImage& mask) {
    const double scale = double(size) / std::max<int>({symbol.GetOriginWidth(), symbol.GetOriginHeight(), 1});
    QImage drawing(size, size, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    QPainter painter(&drawing);
    QFont font("DejaVu Sans");
    font.setPixelSize(std::max(1, int(std::lround(16 * scale))));
    painter.setFont(font);
    PaintPlain(painter, symbol, scale);
    painter.end();
    image = QImage(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, drawing);
    mask = drawing.createAlphaMask().convertToFormat(QImage::Format_RGB32);
}
