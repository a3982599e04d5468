#include "parameterpath.h"

#include <cmath>

#include "fpmath.h"
#include "numberformat.h"
#include "texts.h"

namespace {

bool Bounded(long double x) { return std::isfinite(x) && std::fabs(x) <= parameterpath::MaxMagnitude; }
bool Bounded(const ExtComplex& z) { return Bounded(z.Re) && Bounded(z.Im); }

// The fraction of the path covered after `ticks`: ticks · speed / 50, on the failure model.
Real Progress(const ParameterPath& path, std::int64_t ticks) {
    return Real(ticks) * Real(path.Speed) / Real(parameterpath::TicksPerSecond);
}

}  // namespace

std::string CheckPath(const ParameterPath& path) {
    using namespace parameterpath;
    if (!(path.Speed >= MinSpeed && path.Speed <= MaxSpeed))
        return Fill(Tr("Parameters", "Die Geschwindigkeit muss zwischen %1 und %2 liegen."),
                    {FormatNumber(MinSpeed), FormatNumber(MaxSpeed)});
    if (path.Shape == PathShape::Circle) {
        if (!Bounded(path.Centre)) return Tr("Parameters", "Der Mittelpunkt ist keine endliche Zahl bis 1E300.");
        if (!Bounded(path.Radius) || path.Radius < 0) return Tr("Parameters", "Der Radius muss eine Zahl von 0 bis 1E300 sein.");
    } else if (!Bounded(path.From) || !Bounded(path.To)) {
        return Tr("Parameters", "Die Enden der Strecke müssen endliche Zahlen bis 1E300 sein.");
    }
    return {};
}

ExtComplex PathValue(const ParameterPath& path, std::int64_t ticks) {
    const Real progress = Progress(path, ticks);
    if (path.Shape == PathShape::Circle) {
        // The quarter turn and the angle within it: sine and cosine of the angle within,
        // turned by whole quarters exactly, so that 0, ¼, ½, ¾ of a turn are exact.
        const Real turn = progress - Real(Floor(progress));
        const long long quarter = Floor(turn * Real(4));
        const Real within = turn * Real(4) - Real(quarter);
        Real s, c;
        SinCos(within * Real(Pi / 2), s, c);
        Real x = c, y = s;
        switch (quarter & 3) {
        case 1: x = -s, y = c; break;
        case 2: x = -c, y = -s; break;
        case 3: x = s, y = -c; break;
        default: break;
        }
        const Real r(path.Radius);
        return {(Real(path.Centre.Re) + r * x).Raw(), (Real(path.Centre.Im) + r * y).Raw()};
    }
    // Position along the segment, 0 at From and 1 at To: a triangle wave of period 2.
    const Real u = progress - Real(2) * Real(Floor(progress / Real(2)));
    const Real along = u <= Real(1) ? u : Real(2) - u;
    const auto at = [&along](long double from, long double to) {
        const Real d = Real(to) - Real(from);
        // From the nearer end, so that both ends are met exactly.
        return (along <= Real(0.5) ? Real(from) + along * d : Real(to) - (Real(1) - along) * d).Raw();
    };
    return {at(path.From.Re, path.To.Re), at(path.From.Im, path.To.Im)};
}

std::string ParameterAnimation::Start(const ParameterPath& path) { return Place(path, 0, true); }

std::string ParameterAnimation::Place(const ParameterPath& path, std::int64_t ticks, bool running) {
    std::string refused = CheckPath(path);
    if (!refused.empty()) return refused;
    if (ticks < 0) return Tr("Parameterbahn", "Die Bahn kann nicht vor ihrem Anfang stehen.");
    path_ = path;
    ticks_ = ticks;
    running_ = running;
    hasPath_ = true;
    return {};
}

ExtComplex ParameterAnimation::Advance() {
    if (running_) ++ticks_;
    return Value();
}
