/*
 * Keeps an editable copy of the figure's pieces along with selection, fault and an edited mark,
 * and trades it with the model: Refresh brings the model's pieces in, Apply hands the draft's out.
 * Selection and fault are both held as indices into the pieces, so every insertion, swap or
 * deletion has to correct them in the same step. Changes to the pieces set the edited mark, which
 * keeps Refresh from overwriting them until Apply succeeds or Load replaces them.
 */
#include "ownfiguredraft.h"

#include <algorithm>
#include <utility>

#include "model.h"
#include "texts.h"
#include "utf8.h"

namespace {

// Blanks at either end of a Latin-1 text, as the editors trimmed them: the ASCII ones, the
// next line (0x85) and the no-break space (0xA0).
bool Blank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0; }

// Trimming comes before the conversion because one byte is one character only in Latin-1. A text
// of blanks alone gives an empty string.
std::string TrimmedUtf8(const std::string& latin1) {
    std::size_t from = 0, to = latin1.size();
    while (from < to && Blank(static_cast<unsigned char>(latin1[from]))) ++from;
    while (to > from && Blank(static_cast<unsigned char>(latin1[to - 1]))) --to;
    std::string out;
    for (std::size_t i = from; i < to; ++i) AppendUtf8(out, static_cast<unsigned char>(latin1[i]));
    return out;
}

}  // namespace

const std::vector<OwnPieceKind>& OwnFigureDraft::AddableKinds() {
    // Built at the first call and kept, so the returned reference stays valid.
    static const std::vector<OwnPieceKind> kinds = [] {
        std::vector<OwnPieceKind> typed;
        for (const OwnPieceKind kind : OwnPieceKinds())
            if (kind != OwnPieceKind::Drawn) typed.push_back(kind);
        return typed;
    }();
    return kinds;
}

std::string OwnFigureDraft::Summary(const OwnPiece& piece) {
    std::string line = OwnPieceKindName(piece.Kind);
    std::vector<std::string> parts;
    if (piece.Kind == OwnPieceKind::Drawn) {
        // Tr takes the count as an int, so a larger size is capped instead of wrapping.
        const int points = static_cast<int>(std::min<std::size_t>(piece.Points.size(), 2147483647));
        parts.push_back(Tr("FigureEditor", "%n Punkte", nullptr, points));
    }
    for (const OwnFieldSpec& f : OwnPieceFields(piece.Kind)) {
        const auto text = piece.Texts.find(f.Key);
        const std::string value = text == piece.Texts.end() ? std::string() : TrimmedUtf8(text->second);
        std::string label = f.Label;
        // Cuts from the first " (" on; a label that begins with it is kept whole.
        if (const std::size_t note = label.find(" ("); note != std::string::npos && note > 0) label.resize(note);
        if (f.Type == OwnFieldType::Flag) {
            if (value == "1") parts.push_back(label);
        } else if (!value.empty()) {
            parts.push_back(label + ' ' + value);
        }
    }
    // The first part follows ": ", later ones "; "; without parts the line is the kind's name
    // alone.
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? "; " : ": ") + parts[i];
    return line;
}

std::string OwnFigureDraft::FaultyField(int index) const {
    // Empty also when the fault concerns the piece as a whole, so an empty answer does not mean
    // that the piece is without fault.
    if (!fault_ || !Valid(index) || fault_->Piece != static_cast<std::size_t>(index)) return {};
    return fault_->Field;
}

bool OwnFigureDraft::Refresh(const Model& model) {
    if (edited_) return false;
    std::vector<OwnPiece> pieces = model.OwnPieces();
    if (pieces == pieces_) return false;
    Load(std::move(pieces));
    return true;
}

void OwnFigureDraft::Load(std::vector<OwnPiece> pieces) {
    pieces_ = std::move(pieces);
    selected_ = pieces_.empty() ? -1 : 0;
    edited_ = false;
    message_.clear();
    fault_.reset();
}

void OwnFigureDraft::Select(int index) { selected_ = Valid(index) ? index : -1; }

int OwnFigureDraft::Add(OwnPieceKind kind) {
    // With piece 1 of four selected the new one lands at 2; without a selection it goes to the
    // end.
    const int at = Valid(selected_) ? selected_ + 1 : Count();
    pieces_.insert(pieces_.begin() + at, NewOwnPiece(kind));
    // A fault at or behind the insertion point moves one row down with its piece.
    if (fault_ && fault_->Piece >= static_cast<std::size_t>(at)) ++fault_->Piece;
    selected_ = at;
    Changed();
    return at;
}

bool OwnFigureDraft::Move(int by) {
    // With nothing selected, from is -1 and the move is refused, even though to might be a valid
    // row.
    const int from = selected_, to = selected_ + by;
    if (!Valid(from) || !Valid(to) || from == to) return false;
    std::swap(pieces_[static_cast<std::size_t>(from)], pieces_[static_cast<std::size_t>(to)]);
    // The fault follows its piece whichever of the two it is on; the else keeps it from being
    // moved straight back.
    if (fault_ && fault_->Piece == static_cast<std::size_t>(from))
        fault_->Piece = static_cast<std::size_t>(to);
    else if (fault_ && fault_->Piece == static_cast<std::size_t>(to))
        fault_->Piece = static_cast<std::size_t>(from);
    selected_ = to;
    Changed();
    return true;
}

bool OwnFigureDraft::DeleteSelected() {
    if (!Valid(selected_)) return false;
    const auto index = static_cast<std::size_t>(selected_);
    pieces_.erase(pieces_.begin() + selected_);
    if (fault_ && fault_->Piece == index)
        fault_.reset();
    else if (fault_ && fault_->Piece > index)
        --fault_->Piece;
    // Deleting row 2 of three gives min(2, 1) = 1; deleting the only piece gives min(0, -1) = -1,
    // no selection.
    selected_ = std::min(selected_, Count() - 1);
    Changed();
    return true;
}

bool OwnFigureDraft::SetDrawn(int index, bool drawn) {
    if (!Valid(index)) return false;
    pieces_[static_cast<std::size_t>(index)].Hidden = !drawn;
    Changed();
    return true;
}

bool OwnFigureDraft::SetText(int index, const std::string& key, std::string text) {
    if (!Valid(index)) return false;
    pieces_[static_cast<std::size_t>(index)].Texts[key] = std::move(text);
    // The check for an empty key keeps a fault of the whole piece from being matched here. Only
    // the mark goes; the message stays.
    if (!key.empty() && FaultyField(index) == key) fault_.reset();
    Changed();
    return true;
}

unsigned OwnFigureDraft::Apply(Model& model) {
    OwnFigureResult refused;
    const unsigned views = model.SetOwnFigure(pieces_, refused);
    // The old fault goes first, since a new refusal may name no piece.
    fault_.reset();
    if (!refused.Message.empty()) {
        message_ = refused.Message;
        if (refused.Piece && *refused.Piece < pieces_.size()) {
            fault_ = OwnFigureFault{*refused.Piece, refused.Field};
            selected_ = static_cast<int>(*refused.Piece);
        }
        // The edited mark is left as it was, so Refresh still spares refused changes.
        return RedrawNone;
    }
    message_.clear();
    edited_ = false;
    return views;
}
