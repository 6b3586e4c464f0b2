#pragma once

namespace ui {

// A point in device pixels, as the drawing and mouse calls take it.
struct Point {
    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr Point(int x_, int y_) : x(x_), y(y_) {}
    // Moves the point by (dx, dy).
    constexpr void Offset(int dx, int dy) { x += dx, y += dy; }
    friend constexpr bool operator==(const Point&, const Point&) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

} // namespace ui
