// The figure of one's own as an editor holds it until it is applied: its pieces in order,
// the selected one, whether it was changed, and after a refusal the model's message and
// the piece and field it names. Every editor (the window's dialog, the page's) renders
// this draft and hands the user's actions to it; what an action does to the pieces, which
// piece is selected afterwards and which field is marked is decided here. Plain C++
// without Qt; texts as ownfigure.h keeps them (a piece's texts Latin-1, lines UTF-8).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ownfigure.h"

class Model;

// Where the model's refusal lies: the piece (from 0) and the key of its field (empty: the
// piece as a whole).
struct OwnFigureFault {
    std::size_t Piece = 0;
    std::string Field;
    friend bool operator==(const OwnFigureFault&, const OwnFigureFault&) = default;
};

class OwnFigureDraft {
public:
    // The kinds an editor offers to add, in its list's order: every kind but the drawn
    // curve, which is drawn with the mouse.
    static const std::vector<OwnPieceKind>& AddableKinds();
    // The line of a piece in the list: "Kreis: Mittelpunkt 0; Radius 0,5", the kind, then
    // each given field with its label (without a bracketed note), "; " between them since
    // numbers carry a decimal comma; a flag by its label when set; a drawn curve's count
    // of points first.
    static std::string Summary(const OwnPiece& piece);

    const std::vector<OwnPiece>& Pieces() const { return pieces_; }
    // The selected piece, -1 for none (only while the list is empty, or after Select(-1)).
    int Selected() const { return selected_; }
    // Changed since it was last loaded or applied.
    bool Edited() const { return edited_; }
    // The model's last refusal, empty when there is none.
    const std::string& Message() const { return message_; }
    // The piece and field the refusal names, kept with its piece while the list changes,
    // until that field is typed in, or the draft is applied or loaded.
    const std::optional<OwnFigureFault>& Fault() const { return fault_; }
    // The key of the field to mark in piece `index`; empty for none.
    std::string FaultyField(int index) const;
    bool CanMoveUp() const { return selected_ > 0; }
    bool CanMoveDown() const { return selected_ >= 0 && selected_ + 1 < Count(); }
    bool CanDelete() const { return Valid(selected_); }

    // Takes the model's figure of one's own (after undo, a lesson, the fragment, or when
    // the editor opens), unless the draft has changes not yet applied: they stay. The same
    // figure keeps the selection; a different one selects its first piece and drops the
    // message. Answers whether the pieces changed.
    bool Refresh(const Model& model);
    // These pieces as unchanged, the first selected, no message.
    void Load(std::vector<OwnPiece> pieces);

    // Selects a piece; out of range: none.
    void Select(int index);
    // A new piece of the kind with its default texts, after the selected piece or at the
    // end, and selected; answers its index.
    int Add(OwnPieceKind kind);
    // Moves the selected piece by -1 (up) or +1 (down); it stays selected. False at an end.
    bool Move(int by);
    // Deletes the selected piece; the selection stays on its row (the last row when it was
    // the last). False without one.
    bool DeleteSelected();
    // Draws or hides piece `index`.
    bool SetDrawn(int index, bool drawn);
    // Piece `index`'s field `key` as typed (Latin-1); typing in the faulty field ends the
    // fault.
    bool SetText(int index, const std::string& key, std::string text);

    // Hands the pieces to the model (Model::SetOwnFigure): answers the views to redraw.
    // Refused, it answers RedrawNone with Message and Fault from the model's answer and the
    // piece at fault selected; the pieces stay as they are, to be mended.
    unsigned Apply(Model& model);

private:
    int Count() const { return static_cast<int>(pieces_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    void Changed() { edited_ = true; }

    std::vector<OwnPiece> pieces_;
    int selected_ = -1;
    bool edited_ = false;
    std::string message_;
    std::optional<OwnFigureFault> fault_;
};
