/*
 * Keeps the control texts in one static table for lookup and translates a single one in their
 * shared context.
 */
#include "controltexts.h"

#include <array>

namespace controls {

std::span<const char* const> All() {
    // Filled by hand: a constant added to the header must be entered here too, or the span lacks
    // it.
    static constexpr std::array texts = {
        Draw,       Point,    Axes,           Rays,        Simulate,    StopSimulation, Direction,  Horizontal,
        Vertical,   Circular, Cancel,         Close,       SavePicture, ScreenSize,     PngSize,    WithNotes,
        EditFigure, PieceList, Piece,         ChoosePiece, NoPieces,    ApplyFigure,    Optional,   ParameterValue,
        PathShape,  CirclePath, SegmentPath,  Centre,      Radius,      From,           To,         Speed,
        SpeedUnit,  Start,    Stop,           Reset,       ResetNote,
    };
    return texts;
}

}  // namespace controls

std::string ControlText(const char* german) { return Tr(controls::Context, german); }
