/*
 * Keeps a fixed table of example formulas, each with an id, a German description and a file name,
 * and hands it out either whole as a span or one entry at a time by id. Both ways give access to
 * the same constant array, so nothing is copied or allocated.
 */
#include "examples.h"

#include <array>

namespace {

// The count 14 is written out: one entry more fails to compile, one fewer leaves a
// value-initialised entry at the end that both functions would still see.
constexpr std::array<Example, 14> List = {{
    {"moebius", "Möbius-Abbildung (Z−Q)/(1−Q·Z) mit Q = 0,5: die Kreisscheibe geht in sich über, der Punkt Q nach 0",
     "moebius.vabb"},
    {"inversion", "Inversion 1/Z: ein Gesicht, am Einheitskreis gespiegelt", "inversion.vabb"},
    {"cayley", "Cayley-Abbildung (W−I)/(W+I) mit W = Z·I: obere Halbscheibe in die Einheitskreisscheibe",
     "cayley.vabb"},
    {"quadrat", "Z^2 verdoppelt die Winkel: der Halbkreis wird zum Vollkreis", "quadrat.vabb"},
    {"wurzel", "SQRT(Z) halbiert die Winkel, mit dem Schnitt auf der negativen reellen Achse", "wurzel.vabb"},
    {"exp-streifen", "EXP auf dem Streifen |Im| ≤ π/2: das Quadrat geht in die rechte Halbebene", "exp-streifen.vabb"},
    {"logarithmus", "LN(Z·2): die Kreise um 0 (Kopf und Nase) werden senkrechte Strecken der Länge 2π", "logarithmus.vabb"},
    {"joukowski", "Joukowski-Abbildung Z+1/Z: Kreise um 0 werden Ellipsen, der Einheitskreis die Strecke von −2 bis 2",
     "joukowski.vabb"},
    {"profil", "Joukowski-Profil: W+1/W mit W = 1,1/Z−0,1+0,1·I macht aus dem Einheitskreis einen Tragflügel", "profil.vabb"},
    {"sinus", "SIN auf dem Quadrat |Re|, |Im| ≤ π/2: Ellipsen und Hyperbeln mit den Brennpunkten ±1", "sinus.vabb"},
    {"gamma", "GAMMA(Z·3,5+0,1·I) im Farbbild: die Pole 0, −1, −2, −3 als Farbwirbel", "gamma.vabb"},
    {"zeta", "Partialsumme der Zetafunktion RIEMANN(Z+2) rechts der Eins", "zeta.vabb"},
    {"sn", "Jacobis SN auf dem Rechteck |Re| ≤ K, 0 ≤ Im ≤ 1,5 (k = 0,2): ein Stück der oberen Halbebene", "sn.vabb"},
    {"schar", "Die Schar Z+Q·Z^2: schlicht bis |Q| = 1/2, bei Q = 0,5 eine Kardioide; Q mit Strg+P ändern",
     "schar.vabb"},
}};

}  // namespace

// The span stays valid for the whole run of the program, in the order of the table.
std::span<const Example> Examples() { return List; }

// Linear search by exact, case-sensitive match: "zeta" finds its entry, "Zeta" gives nullptr, so
// callers check the result. The first of two equal ids would win.
const Example* FindExample(std::string_view id) {
    for (const Example& e : List)
        if (e.Id == id) return &e;
    return nullptr;
}
