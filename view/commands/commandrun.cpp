// The commands that only change the model, carried out the same way by both front ends.
#include <functional>
#include <map>

#include "commands.h"
#include "lineoptions.h"
#include "model.h"

namespace commands {

namespace {

using Runner = std::function<unsigned(Model&)>;

// Sets a fixed width instead of turning something over, so a repeated command asks for the same
// width again.
Runner LineWidth(int width) {
    return [width](Model& m) { return m.SetLineWidth(width); };
}

// The member pointer lets one function serve several options. The options are read from the model
// when the command runs, not when the table is built, so the flip starts from the current state
// and the other options pass through unchanged.
Runner LineOption(bool LineOptions::*option) {
    return [option](Model& m) {
        LineOptions lines = m.Lines();
        lines.*option = !(lines.*option);
        return m.SetLineOptions(lines);
    };
}

// The ids must match those of the command table letter for letter: an id that is absent here
// counts as the front end's own work.
const std::map<std::string_view, Runner>& Runners() {
    static const std::map<std::string_view, Runner> runners = {
        {"edit.undo", [](Model& m) { return m.Undo(); }},
        {"edit.redo", [](Model& m) { return m.Redo(); }},
        {"edit.centrePoint", [](Model& m) { return m.Centre(); }},
        {"view.zoomIn", [](Model& m) { return m.ZoomIn(); }},
        {"view.zoomOut", [](Model& m) { return m.ZoomOut(); }},
        {"view.zoomReset", [](Model& m) { return m.ZoomReset(); }},
        {"view.fit", [](Model& m) { return m.Fit(); }},
        {"view.zZoomIn", [](Model& m) { return m.ZZoomIn(); }},
        {"view.zZoomOut", [](Model& m) { return m.ZZoomOut(); }},
        {"view.zZoomReset", [](Model& m) { return m.ZZoomReset(); }},
        {"view.readout", [](Model& m) { return m.SetReadout(!m.ReadoutShown()); }},
        {"view.fullPrecision", [](Model& m) { return m.SetFullPrecision(!m.FullPrecision()); }},
        {"view.phase", [](Model& m) { return m.SetPhase(!m.Phase()); }},
        {"view.lineWidth1", LineWidth(1)},
        {"view.lineWidth2", LineWidth(2)},
        {"view.lineWidth3", LineWidth(3)},
        {"view.pieceColours", LineOption(&LineOptions::PieceColours)},
        {"view.splitJumps", LineOption(&LineOptions::SplitJumps)},
        {"view.smoothLines", LineOption(&LineOptions::Smooth)},
    };
    return runners;
}

}  // namespace

bool RunsOnModel(const Command& command) { return Runners().contains(command.Id); }

// An empty result means "not run here", as for "file.open", and differs from a returned 0, which
// comes from a runner that did run. IsEnabled is not consulted.
std::optional<unsigned> Perform(const Command& command, Model& model) {
    const auto runner = Runners().find(command.Id);
    if (runner == Runners().end()) return std::nullopt;
    return runner->second(model);
}

}  // namespace commands
