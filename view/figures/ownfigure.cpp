// Figures of one's own: the kinds and their fields, reading the typed texts, and the
// figure made from them.
#include "ownfigure.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <memory>

#include "compiledformula.h"
#include "complexinput.h"
#include "formulaquote.h"
#include "fpmath.h"
#include "numberformat.h"
#include "ownpieces.h"
#include "readingmessages.h"
#include "texts.h"

namespace {

constexpr long double TwoPi = 2 * Pi;
constexpr long double TurnTolerance = 1E-9L;  // "2*PI" typed is a full turn, whatever its rounding

// Why a piece cannot be used: thrown while it is read, caught by MakeOwnFigure; the key
// of the field at fault, empty when the piece as a whole is.
struct Refusal {
    std::string Message;
    std::string Field;
};

// Reads the fields of piece `number` (from 1) and builds its paths.
class PieceReader {
public:
    // The reader keeps a reference to the piece, not a copy, so the piece must outlive it. Both
    // callers build a temporary reader and call Paths in the same expression.
    PieceReader(const OwnPiece& piece, std::size_t number) : piece_(piece), number_(number) {}

    std::vector<OwnPath> Paths();

private:
    // Ends the reading for a fault of the piece as a whole. The empty second member leaves
    // Refusal::Field blank, so an editor gets no field to point at.
    [[noreturn]] void Refuse(const std::string& reason) const {
        throw Refusal{Fill(Tr("OwnFigure", "Stück %1 (%2): %3"),
                           {FormatCount(number_), OwnPieceKindName(piece_.Kind), reason}),
                      {}};
    }
    // The message quotes the field's label as the user sees it, while Refusal::Field carries the
    // bare key for the program.
    [[noreturn]] void RefuseField(const std::string& key, const std::string& reason) const {
        throw Refusal{Fill(Tr("OwnFigure", "Stück %1 (%2), Feld %3: %4"),
                           {FormatCount(number_), OwnPieceKindName(piece_.Kind), Quoted(Label(key)), reason}),
                      key};
    }
    // Falls back to the key itself when the piece's kind has no such field, so a message still
    // names something.
    std::string Label(const std::string& key) const {
        for (const OwnFieldSpec& field : OwnPieceFields(piece_.Kind))
            if (field.Key == key) return field.Label;
        return key;
    }
    // A key missing from the map reads the same as a field left blank; nothing is inserted into
    // the piece.
    std::string Text(const std::string& key) const {
        const auto it = piece_.Texts.find(key);
        return it == piece_.Texts.end() ? std::string() : it->second;
    }
    bool Empty(const std::string& key) const { return Text(key).find_first_not_of(" \t") == std::string::npos; }

    // Turns a failed reading into a refusal of the field, so callers get a value or do not return.
    // The text is passed separately from the key that is blamed for it.
    ExtComplex ComplexValue(const std::string& key, const std::string& text) const {
        const ComplexInput in = ReadComplexValue(text);
        if (!in.Ok) RefuseField(key, in.Message);
        return in.Value;
    }
    ExtComplex Complex(const std::string& key) const { return ComplexValue(key, Text(key)); }
    // The imaginary part must be exactly 0. An expression whose imaginary part is left over from
    // rounding is refused too.
    long double RealValue(const std::string& key) const {
        const ExtComplex z = Complex(key);
        if (z.Im != 0) RefuseField(key, Tr("OwnFigure", "der Wert muss reell sein"));
        return z.Re;
    }
    // Reads the count like any typed value, so an expression such as 2*5 gives 10. Zero is allowed
    // and means no lines. Both checks come before the cast, which would be undefined for a value
    // outside the range of size_t; a NaN fails the comparison with its floor.
    std::size_t Count(const std::string& key) const {
        const long double x = RealValue(key);
        if (x < 0 || x != std::floor(x)) RefuseField(key, Tr("OwnFigure", "eine ganze Zahl ab 0 ist nötig"));
        if (x > MaxOwnGridLines)
            RefuseField(key, Fill(Tr("OwnFigure", "höchstens %1"), {FormatCount(MaxOwnGridLines)}));
        return static_cast<std::size_t>(x);
    }
    // The text is compared as it stands, without trimming: "1" is true, "0" or a blank field
    // false, and " 1" is refused.
    bool Flag(const std::string& key) const {
        const std::string t = Text(key);
        if (t == "1") return true;
        if (t == "0" || t.empty()) return false;
        RefuseField(key, Fill(Tr("OwnFigure", "%1 oder %2 erwartet"), {Quoted("1"), Quoted("0")}));
    }
    // from < to, both read from their fields.
    std::pair<long double, long double> Range(const std::string& fromKey, const std::string& toKey) const {
        const long double from = RealValue(fromKey);
        const long double to = RealValue(toKey);
        // Written as a negation so that a NaN is refused as well. The blame goes to the upper
        // field, with the lower one named in the message.
        if (!(from < to))
            RefuseField(toKey, Fill(Tr("OwnFigure", "muss größer sein als %1"), {Quoted(Label(fromKey))}));
        return {from, to};
    }
    // The values of a grid's lines over [from, to]: a count spread evenly (1: from alone),
    // or from, from + step, ... up to to when a step is given. A full turn of angles leaves
    // out its end, which is its start.
    std::vector<long double> Spread(long double from, long double to, const std::string& countKey,
                                    const std::string& stepKey, bool turn) const;

    std::vector<OwnPath> CartesianGrid() const;
    std::vector<OwnPath> PolarGrid() const;
    std::vector<OwnPath> Polygon() const;
    std::vector<OwnPath> Curve() const;
    std::vector<OwnPath> Drawn() const;

    const OwnPiece& piece_;
    std::size_t number_;
};

OwnPath Line(const ExtComplex& a, const ExtComplex& b) {
    OwnPath path;
    path.Points = {a, b};
    return path;
}

OwnPath ArcPath(const ExtComplex& c, long double r, long double from, long double to) {
    OwnPath path;
    path.Shape = OwnPath::Kind::Arc;
    path.Centre = c;
    path.Radius = r;
    path.From = from;
    path.To = to;
    return path;
}

// A step that is filled in wins over the count, and the count's text is then not read at all, so a
// mistake in it goes unreported.
std::vector<long double> PieceReader::Spread(long double from, long double to, const std::string& countKey,
                                             const std::string& stepKey, bool turn) const {
    std::vector<long double> out;
    const long double span = to - from;
    if (!Empty(stepKey)) {
        const long double step = RealValue(stepKey);
        if (!(step > 0)) RefuseField(stepKey, Tr("OwnFigure", "der Abstand muss größer als 0 sein"));
        // Steps that land on the end within rounding count as reaching it.
        const long double steps = std::floor(span / step * (1 + 1E-12L));
        // Checked before the cast, so a tiny step cannot overflow it. Since from itself is a line
        // too, staying below the limit in steps means at most MaxOwnGridLines lines.
        if (!(steps < MaxOwnGridLines))
            RefuseField(stepKey, Fill(Tr("OwnFigure", "so ergeben sich mehr als %1 Linien"), {FormatCount(MaxOwnGridLines)}));
        const std::size_t n = static_cast<std::size_t>(steps);
        // Each value is computed from the start instead of adding up steps, so rounding errors do
        // not pile up. From -1 to 1 with step 0.5, n is 4 and the five values are -1, -0.5, 0, 0.5
        // and 1. With step 0.75 the last value is 0.5, and the end gets no line.
        for (std::size_t k = 0; k <= n; ++k) {
            const long double v = from + step * k;
            // On a full turn, a step of a quarter turn gives n = 4, and the value for k = 4 falls
            // on the starting ray again, so it is dropped. The small margin catches a value that
            // rounding puts just short of the end; k > 0 keeps the first ray in any case.
            if (turn && k > 0 && v >= to - step * 1E-9L) break;
            out.push_back(v);
        }
        return out;
    }
    const std::size_t n = Count(countKey);
    for (std::size_t k = 0; k < n; ++k) {
        // A turn divides the span by n: 12 rays lie 30 degrees apart and the last one stops at
        // 330. Otherwise both ends get a line, so n lines have n - 1 gaps: 11 lines from -1 to 1
        // lie 0.2 apart. A single line is handled apart because n - 1 would be 0, and the last
        // line takes the end itself so that rounding cannot shift it.
        if (turn)
            out.push_back(from + span * k / n);
        else
            out.push_back(n == 1 ? from : k + 1 == n ? to : from + span * k / (n - 1));
    }
    return out;
}

// Both ranges are needed even when lines run in one direction only, because each range also gives
// the length of the other direction's lines.
std::vector<OwnPath> PieceReader::CartesianGrid() const {
    const auto [x0, x1] = Range("x_from", "x_to");
    const auto [y0, y1] = Range("y_from", "y_to");
    const std::vector<long double> xs = Spread(x0, x1, "x_count", "x_step", false);
    const std::vector<long double> ys = Spread(y0, y1, "y_count", "y_step", false);
    // Spread bounds each direction by itself; together they could still reach twice the limit.
    if (xs.size() + ys.size() > MaxOwnGridLines)
        Refuse(Fill(Tr("OwnFigure", "mehr als %1 Linien"), {FormatCount(MaxOwnGridLines)}));
    // Either direction may have a count of 0, but not both at once.
    if (xs.empty() && ys.empty()) Refuse(Tr("OwnFigure", "das Gitter hat keine Linie"));
    std::vector<OwnPath> paths;
    for (const long double x : xs) paths.push_back(Line({x, y0}, {x, y1}));
    for (const long double y : ys) paths.push_back(Line({x0, y}, {x1, y}));
    return paths;
}

std::vector<OwnPath> PieceReader::PolarGrid() const {
    const ExtComplex c = Complex("centre");
    const auto [r0, r1] = Range("r_from", "r_to");
    // Range has already made sure that r_from is the smaller radius, so checking it covers r_to as
    // well.
    if (r0 < 0) RefuseField("r_from", Tr("OwnFigure", "ein Radius ist nicht negativ"));
    const auto [p0, p1] = Range("phi_from", "phi_to");
    // The tolerance is relative to 2 pi. A typed end of 6,2831853072 after a start of 0 is about
    // 2E-11 too large and still counts as a full turn.
    const bool turn = p1 - p0 >= TwoPi * (1 - TurnTolerance);
    if (p1 - p0 > TwoPi * (1 + TurnTolerance))
        RefuseField("phi_to", Tr("OwnFigure", "höchstens eine volle Umdrehung (2*PI) nach dem Anfang"));
    // A near full turn is snapped to exactly 2 pi, so that the circles close and the rays are
    // spread over the same angle.
    const long double end = turn ? p0 + TwoPi : p1;
    std::vector<long double> radii = Spread(r0, r1, "circles", "r_step", false);
    // A circle of radius 0 would be a mere point. Only the first value can be 0, when r_from is 0:
    // five circles from 0 to 1 then leave four, at 0.25, 0.5, 0.75 and 1. This happens before the
    // lines are counted below.
    std::erase_if(radii, [](long double r) { return r == 0; });
    const std::vector<long double> angles = Spread(p0, end, "rays", "phi_step", turn);
    if (radii.size() + angles.size() > MaxOwnGridLines)
        Refuse(Fill(Tr("OwnFigure", "mehr als %1 Linien"), {FormatCount(MaxOwnGridLines)}));
    if (radii.empty() && angles.empty()) Refuse(Tr("OwnFigure", "das Gitter hat keine Linie"));
    std::vector<OwnPath> paths;
    // The circles cover the same angles as the rays, so a grid over part of a turn is made of
    // arcs.
    for (const long double r : radii) paths.push_back(ArcPath(c, r, p0, end));
    for (const long double phi : angles)
        paths.push_back(Line(c, {c.Re + r1 * std::cos(phi), c.Im + r1 * std::sin(phi)}));
    return paths;
}

// Splits the text at each ";" and reads the items in turn, so the first faulty vertex is the one
// reported. "0; 1; 1+I" gives three points, and a fourth equal to the first when the polygon is
// closed.
std::vector<OwnPath> PieceReader::Polygon() const {
    const std::string text = Text("vertices");
    OwnPath path;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find(';', from);
        const std::string item = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        const std::size_t k = path.Points.size() + 1;
        if (k > MaxOwnVertices)
            RefuseField("vertices", Fill(Tr("OwnFigure", "höchstens %1 Ecken"), {FormatCount(MaxOwnVertices)}));
        const ComplexInput in = ReadComplexValue(item);
        // A ";" at the very end is harmless.
        if (!in.Ok && end == std::string::npos && k > 1 && item.find_first_not_of(" \t") == std::string::npos)
            break;
        if (!in.Ok) RefuseField("vertices", Fill(Tr("OwnFigure", "Ecke %1: %2"), {FormatCount(k), in.Message}));
        // Equal neighbours would make an edge of length 0. The comparison is exact and looks at
        // the previous vertex only; a path may come back to an earlier vertex later on.
        if (!path.Points.empty() && path.Points.back().Re == in.Value.Re && path.Points.back().Im == in.Value.Im)
            RefuseField("vertices", Fill(Tr("OwnFigure", "Ecke %1 ist gleich Ecke %2"), {FormatCount(k), FormatCount(k - 1)}));
        path.Points.push_back(in.Value);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    // Reached with a single vertex when the text is just "5" or "5;".
    if (path.Points.size() < 2) RefuseField("vertices", Tr("OwnFigure", "mindestens zwei Ecken sind nötig"));
    if (Flag("closed")) {
        // When the typed list already ends at its first vertex, nothing is added, which avoids a
        // closing edge of length 0. push_back accepts a reference into its own vector, but first
        // and last may dangle afterwards.
        const ExtComplex& first = path.Points.front();
        const ExtComplex& last = path.Points.back();
        if (!(first.Re == last.Re && first.Im == last.Im)) path.Points.push_back(first);
    }
    return {path};
}

std::vector<OwnPath> PieceReader::Curve() const {
    const std::string text = FormulaCapitals(Text("formula"));
    // Held by a shared pointer to const, since the path keeps the formula for later sampling, long
    // after this reader is gone.
    auto formula = std::make_shared<const CompiledFormula>(text);
    const auto [a, b] = Range("from", "to");
    // Evaluating once at the start of the interval fills the report from which the text is judged.
    // It is declared outside the try block because it is read after a failed evaluation too.
    FormulaReport report;
    try {
        formula->Evaluate(ExtComplex{a, 0}, report);
    } catch (const Exception&) {
        // A failure at the start says nothing about the text: the curve has a gap there.
    }
    const FormulaMessage reading = DescribeReading(text, report);
    // Only faults in the text itself refuse the piece. Other messages concern the value at this
    // one parameter and are let through.
    if (reading.Kind == MessageKind::Syntax || reading.Kind == MessageKind::UnreadRest)
        RefuseField("formula", reading.Text);
    if (formula->ReadsParameters())
        RefuseField("formula", Tr("OwnFigure", "Q und P gibt es nur in der Formel der Abbildung"));
    OwnPath path;
    path.Shape = OwnPath::Kind::Curve;
    // The pointer is moved away here, so questions to the formula, like the one about parameters
    // above, have to come before.
    path.Formula = std::move(formula);
    path.From = a;
    path.To = b;
    return {path};
}

std::vector<OwnPath> PieceReader::Drawn() const {
    // Checked before the points are copied, so an oversized piece costs nothing.
    if (piece_.Points.size() > MaxOwnDrawnPoints)
        Refuse(Fill(Tr("OwnFigure", "höchstens %1 Punkte"), {FormatCount(MaxOwnDrawnPoints)}));
    OwnPath path;
    for (const ExtComplex& z : piece_.Points) {
        // The finite test is needed besides the bound, as a NaN compares false with any limit. The
        // same bound holds for the values of a parametric curve.
        if (!std::isfinite(z.Re) || !std::isfinite(z.Im) || std::fabs(z.Re) > MaxTypedPart ||
            std::fabs(z.Im) > MaxTypedPart)
            Refuse(Fill(Tr("OwnFigure", "Punkt %1 ist kein Wert"), {FormatCount(path.Points.size() + 1)}));
        path.Points.push_back(z);
    }
    // Comparing with the first point is enough: if none differs from it, all are equal. Repeated
    // neighbours are accepted here, unlike in a polygon. A piece without points skips the loop and
    // is refused as well.
    bool distinct = false;
    for (const ExtComplex& z : path.Points)
        distinct = distinct || z.Re != path.Points.front().Re || z.Im != path.Points.front().Im;
    if (!distinct) Refuse(Tr("OwnFigure", "mindestens zwei verschiedene Punkte sind nötig"));
    return {path};
}

// The one entry to the reader: it returns the paths of the piece's kind, or throws a Refusal at
// the first fault found.
std::vector<OwnPath> PieceReader::Paths() {
    switch (piece_.Kind) {
    case OwnPieceKind::CartesianGrid: return CartesianGrid();
    case OwnPieceKind::PolarGrid: return PolarGrid();
    case OwnPieceKind::Segment: {
        const ExtComplex a = Complex("from");
        const ExtComplex b = Complex("to");
        // Only exactly equal ends are refused; a very short segment is kept.
        if (a.Re == b.Re && a.Im == b.Im) RefuseField("to", Tr("OwnFigure", "das Ende ist gleich dem Anfang"));
        return {Line(a, b)};
    }
    case OwnPieceKind::Circle: {
        const ExtComplex c = Complex("centre");
        const long double r = RealValue("radius");
        if (!(r > 0)) RefuseField("radius", Tr("OwnFigure", "der Radius muss größer als 0 sein"));
        // A circle is stored as an arc over a full turn, so it needs no shape of its own.
        return {ArcPath(c, r, 0, TwoPi)};
    }
    case OwnPieceKind::Polygon: return Polygon();
    case OwnPieceKind::Parametric: return Curve();
    case OwnPieceKind::Drawn: return Drawn();
    }
    // Reached only when Kind holds a value outside the enumeration. Refuse does not return, so no
    // result is needed after it.
    Refuse(Tr("OwnFigure", "unbekannte Art"));
}

// Shared by the whole program and atomic, so two figures made at the same time in different
// threads still get different revisions.
std::atomic<unsigned> ownRevisions{0};

}  // namespace


// Builds the paths just as MakeOwn does and throws them away, so both judge a single piece by the
// same rules. Only a Refusal is turned into a message; other exceptions pass through.
std::optional<std::string> OwnPieceProblem(const OwnPiece& piece, std::size_t number) {
    try {
        PieceReader(piece, number).Paths();
    } catch (const Refusal& r) {
        return r.Message;
    }
    return std::nullopt;
}

namespace {

// The samples are counted and bounded only with a mapping.
OwnFigureResult MakeOwn(const std::vector<OwnPiece>& pieces, int dx, const PlaneMapping* zMapping) {
    OwnFigureResult result;
    if (pieces.empty()) {
        result.Message = Tr("OwnFigure", "Die Figur hat kein Stück.");
        return result;
    }
    if (pieces.size() > MaxOwnPieces) {
        result.Message = Fill(Tr("OwnFigure", "Die Figur hat mehr als %1 Stücke."), {FormatCount(MaxOwnPieces)});
        return result;
    }
    std::vector<PiecePtr> made;
    std::size_t samples = 0;
    try {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // A hidden piece is read all the same: shown again, it must be right.
            std::vector<OwnPath> paths = PieceReader(pieces[i], i + 1).Paths();
            // Without paths the piece gives no samples and draws nothing, but it stays in the
            // figure with its source, so OwnPiecesOf still returns it.
            if (pieces[i].Hidden) paths.clear();
            auto piece = std::make_shared<const OwnCurvePiece>("own " + std::to_string(i + 1), pieces[i], std::move(paths));
            if (zMapping) samples += piece->EstimateSamples(dx, *zMapping);
            made.push_back(std::move(piece));
        }
    } catch (const Refusal& r) {
        result.Message = r.Message;
        // Each finished piece has been added to the list, so its size is the index of the failed
        // one: if the third piece is refused, it is 2.
        result.Piece = made.size();  // the piece being read
        result.Field = r.Field;
        return result;
    }
    // Without a mapping the sum stays 0 and this check passes.
    if (samples > MaxOwnFigureSamples) {
        result.Message = Fill(Tr("OwnFigure", "Die Figur ergäbe etwa %1 Abtastpunkte, höchstens %2 sind möglich: "
                                      "weniger Linien oder ein größeres dx wählen."),
                              {FormatCount(samples), FormatCount(MaxOwnFigureSamples)});
        return result;
    }
    // The revision is raised only here, once nothing can be refused any more.
    result.Value = Figure(std::make_shared<const FigureDefinition>(std::string(OwnFigureId), OwnFigureName(),
                                                                   std::move(made), std::vector<ZStroke>{},
                                                                   ++ownRevisions));
    return result;
}

}  // namespace

OwnFigureResult MakeOwnFigure(const std::vector<OwnPiece>& pieces, int dx, const PlaneMapping& zMapping) {
    return MakeOwn(pieces, dx, &zMapping);
}

// The dx of 1 is a mere filler: without a mapping MakeOwn does not use it.
OwnFigureResult MakeOwnFigure(const std::vector<OwnPiece>& pieces) { return MakeOwn(pieces, 1, nullptr); }

bool IsOwnFigure(const Figure& figure) { return figure.Id() == OwnFigureId; }

// Pieces of other types are skipped by the cast. The order is kept and hidden pieces are included,
// so the result can be given to MakeOwnFigure again.
std::vector<OwnPiece> OwnPiecesOf(const Figure& figure) {
    std::vector<OwnPiece> out;
    for (const PiecePtr& piece : figure->Pieces())
        if (const auto* own = dynamic_cast<const OwnCurvePiece*>(piece.get())) out.push_back(own->Source());
    return out;
}

std::size_t EstimateFigureSamples(const Figure& figure, int dx, const PlaneMapping& zMapping) {
    // The samples of such a figure do not depend on zMapping, so they can be taken from
    // FigureSamples directly.
    if (!figure->FollowsZMapping()) return FigureSamples(figure, dx).Z.size();
    std::size_t n = 0;
    // Own pieces are counted by walking their paths. Any other piece is wrapped in a temporary
    // figure of its own, because FigureSamples takes whole figures, and its samples are counted.
    for (const PiecePtr& piece : figure->Pieces()) {
        if (const auto* own = dynamic_cast<const OwnCurvePiece*>(piece.get()))
            n += own->EstimateSamples(dx, zMapping);
        else
            n += FigureSamples(Figure(std::make_shared<const FigureDefinition>("one", "", std::vector<PiecePtr>{piece})), dx)
                     .Z.size();
    }
    return n;
}
