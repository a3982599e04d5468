// The six figures of the window, built from pieces. The order of the pieces is the order
// in which the W view samples them; where the Z view traces them otherwise (as one
// polyline, or lines interleaved), the figure says so.
#include <memory>
#include <string>
#include <vector>

#include "figure.h"
#include "pieces.h"
#include "texts.h"

namespace {

constexpr int CircleCount = 10;  // circles of radius 0.1 .. 1.0
constexpr int SpokeDegrees = 10;

TenthPoint At(int x, int y) { return {Tenths{x}, Tenths{y}}; }

// Ten circles about 0 (or their right halves), then spokes of length 1 every 10 degrees,
// counterclockwise from straight down (from the negative real axis for full circles).
Figure Circles(const char* id, const char* name, bool half) {
    std::vector<PiecePtr> pieces;
    for (int j = 1; j <= CircleCount; ++j)
        pieces.push_back(std::make_shared<OriginArc>("circle " + std::to_string(j), Tenths{j}, half));
    const int n = half ? 9 : 18;
    for (int k = -n; k <= n; ++k) {
        const int degrees = SpokeDegrees * k;
        pieces.push_back(std::make_shared<Spoke>("spoke " + std::to_string(degrees), degrees, Tenths{10}));
    }
    return Figure(std::make_shared<const FigureDefinition>(id, name, std::move(pieces)));
}

// 21 vertical lines from -1 - i to 1 + i, then 21 horizontal ones, each 0.1 apart. The Z
// view alternates them: the j-th vertical line downwards, then the j-th from the top.
Figure Square() {
    std::vector<PiecePtr> pieces;
    for (int j = 0; j <= 20; ++j)
        pieces.push_back(std::make_shared<Segment>("vertical " + std::to_string(j), At(j - 10, -10), At(j - 10, 10)));
    for (int j = 0; j <= 20; ++j)
        pieces.push_back(std::make_shared<Segment>("horizontal " + std::to_string(j), At(-10, j - 10), At(10, j - 10)));
    std::vector<ZStroke> z;
    for (int j = 0; j <= 20; ++j) {
        z.push_back({"vertical " + std::to_string(j), true});
        z.push_back({"horizontal " + std::to_string(20 - j), false});
    }
    return Figure(std::make_shared<const FigureDefinition>("quadrat", TrNoop("Figures", "Quadrat"), std::move(pieces), z));
}

// A house: walls, window, roof, door. The Z view draws the walls and the roof as one line
// round from the top right corner, the door as one, and the window as a rectangle.
Figure House() {
    std::vector<PiecePtr> pieces = {
        std::make_shared<Segment>("left wall", At(-5, -5), At(-5, 5)),
        std::make_shared<Segment>("right wall", At(5, -5), At(5, 5)),
        std::make_shared<Segment>("floor", At(-5, -5), At(5, -5)),
        std::make_shared<Segment>("eaves", At(-5, 5), At(5, 5)),
        std::make_shared<RectanglePiece>("window", At(-4, 1), At(-1, 4)),
        std::make_shared<Segment>("right roof", At(0, 10), At(5, 5)),
        std::make_shared<Segment>("left roof", At(0, 10), At(-5, 5)),
        std::make_shared<Segment>("lintel", At(1, -1), At(4, -1)),
        std::make_shared<Segment>("left jamb", At(1, -5), At(1, -1)),
        std::make_shared<Segment>("right jamb", At(4, -5), At(4, -1)),
    };
    const std::vector<ZStroke> z = {
        {"eaves", true},      {"left wall", true}, {"floor", false},     {"right wall", false},
        {"right roof", true}, {"left roof", false}, {"left jamb", false}, {"lintel", false},
        {"right jamb", true}, {"window", false},
    };
    return Figure(std::make_shared<const FigureDefinition>("figur", TrNoop("Figures", "Figur"), std::move(pieces), z));
}

// A face: head, nose, eyes and mouth.
Figure Face() {
    std::vector<PiecePtr> pieces = {
        std::make_shared<CirclePiece>("head", At(0, 0), Tenths{10}),
        std::make_shared<CirclePiece>("nose", At(0, 0), Tenths{2}),
        std::make_shared<CirclePiece>("left eye", At(-4, 4), Tenths{2}),
        std::make_shared<CirclePiece>("right eye", At(4, 4), Tenths{2}),
        std::make_shared<RectanglePiece>("mouth", At(-4, -4), At(4, -6)),
    };
    return Figure(std::make_shared<const FigureDefinition>("figur2", TrNoop("Figures", "Figur 2"), std::move(pieces)));
}

// A triangle of 17 horizontal strokes, the j-th at height (9 - j) / 10 reaching j / 20 to
// each side.
Figure Strokes() {
    std::vector<PiecePtr> pieces;
    for (int j = 1; j <= 17; ++j) {
        pieces.push_back(std::make_shared<Segment>("stroke " + std::to_string(j), TenthPoint{Tenths{-j, 2}, Tenths{9 - j}},
                                                   TenthPoint{Tenths{j, 2}, Tenths{9 - j}}));
    }
    return Figure(std::make_shared<const FigureDefinition>("figur3", TrNoop("Figures", "Figur 3"), std::move(pieces)));
}

}  // namespace

const std::vector<Figure>& BuiltinFigures() {
    static const std::vector<Figure> figures = {
        Circles("halbkreis", TrNoop("Figures", "Halbkreis"), true), Circles("kreis", TrNoop("Figures", "Kreis"), false), Square(), House(), Face(),
        Strokes(),
    };
    return figures;
}
