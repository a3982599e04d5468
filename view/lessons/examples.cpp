/*
 * Holds the fixed table of example maps and finds entries in it. The captions are stored in German
 * and only marked for translation there; ExampleCaption translates at each call, so a change of
 * language needs no rebuilt table. The table is a constant, so spans and pointers handed out stay
 * valid while the program runs.
 */
#include "examples.h"

#include <array>

#include "texts.h"

namespace {

// The size must follow the number of entries: with fewer entries than 14, empty examples would
// fill the rest.
constexpr std::array<Example, 14> List = {{
    {"moebius", TrNoop("Examples", "Möbius-Abbildung (Z−Q)/(1−Q·Z) mit Q = 0,5: die Kreisscheibe geht in sich über, der Punkt Q nach 0"),
     "moebius.vabb"},
    {"inversion", TrNoop("Examples", "Inversion 1/Z: ein Gesicht, am Einheitskreis gespiegelt"), "inversion.vabb"},
    {"cayley", TrNoop("Examples", "Cayley-Abbildung (W−I)/(W+I) mit W = Z·I: obere Halbscheibe in die Einheitskreisscheibe"),
     "cayley.vabb"},
    {"quadrat", TrNoop("Examples", "Z^2 verdoppelt die Winkel: der Halbkreis wird zum Vollkreis"), "quadrat.vabb"},
    {"wurzel", TrNoop("Examples", "SQRT(Z) halbiert die Winkel, mit dem Schnitt auf der negativen reellen Achse"), "wurzel.vabb"},
    {"exp-streifen", TrNoop("Examples", "EXP auf dem Streifen |Im| ≤ π/2: das Quadrat geht in die rechte Halbebene"), "exp-streifen.vabb"},
    {"logarithmus", TrNoop("Examples", "LN(Z·2): die Kreise um 0 (Kopf und Nase) werden senkrechte Strecken der Länge 2π"), "logarithmus.vabb"},
    {"joukowski", TrNoop("Examples", "Joukowski-Abbildung Z+1/Z: Kreise um 0 werden Ellipsen, der Einheitskreis die Strecke von −2 bis 2"),
     "joukowski.vabb"},
    {"profil", TrNoop("Examples", "Joukowski-Profil: W+1/W mit W = 1,1/Z−0,1+0,1·I macht aus dem Einheitskreis einen Tragflügel"), "profil.vabb"},
    {"sinus", TrNoop("Examples", "SIN auf dem Quadrat |Re|, |Im| ≤ π/2: Ellipsen und Hyperbeln mit den Brennpunkten ±1"), "sinus.vabb"},
    {"gamma", TrNoop("Examples", "GAMMA(Z·3,5+0,1·I) im Farbbild: die Pole 0, −1, −2, −3 als Farbwirbel"), "gamma.vabb"},
    {"zeta", TrNoop("Examples", "Partialsumme der Zetafunktion RIEMANN(Z+2) rechts der Eins"), "zeta.vabb"},
    {"sn", TrNoop("Examples", "Jacobis SN auf dem Rechteck |Re| ≤ K, 0 ≤ Im ≤ 1,5 (k = 0,2): ein Stück der oberen Halbebene"), "sn.vabb"},
    {"schar", TrNoop("Examples", "Die Schar Z+Q·Z^2: schlicht bis |Q| = 1/2, bei Q = 0,5 eine Kardioide; Q mit Strg+P ändern"),
     "schar.vabb"},
}};

}  // namespace

std::span<const Example> Examples() { return List; }

// Compares exactly, case included: "sn" is found as the 13th entry, "SN" gives null.
const Example* FindExample(std::string_view id) {
    for (const Example& e : List)
        if (e.Id == id) return &e;
    return nullptr;
}

// The context "Examples" must match the one in the table's markers. data() serves as a C string
// because each caption views a whole literal.
std::string ExampleCaption(const Example& example) { return Tr("Examples", example.Caption.data()); }
