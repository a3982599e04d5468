// The page's editor of a figure of one's own: the figure being edited is the draft
// (ownfiguredraft.h), the same as the window's editor's; the page's dialog shows it as
// abb_own_draft gives it and hands the user's actions to it. The dialog is made from the
// field tables (ownfigure.h), which abb_own_kinds gives the page.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "ownfigure.h"
#include "ownfiguredraft.h"
#include "texts.h"
#include "utf8.h"
#include "webapp.h"

namespace {

// The dialog's texts (index.html, ownfigure.js), German, in the page's context.
[[maybe_unused]] const char* const PageTexts[] = {
    TrNoop("Seite", "Strg+Umschalt+F"),
    TrNoop("Seite", "Hinzufügen"),
    TrNoop("Seite", "Hinzufügen …"),
    TrNoop("Seite", "Nach oben"),
    TrNoop("Seite", "Nach unten"),
    TrNoop("Seite", "Löschen"),
    TrNoop("Seite", "Übernehmen"),
    TrNoop("Seite", "Zeichnen"),
    TrNoop("Seite", "Mit der Maus gezeichnet, %1 Punkte."),
};

OwnFigureDraft draft;  // the figure as edited

std::string Utf8Of(const std::string& latin1) {
    std::string out;
    for (const unsigned char c : latin1) AppendUtf8(out, c);
    return out;
}

const char* TypeName(OwnFieldType type) {
    switch (type) {
    case OwnFieldType::Real: return "real";
    case OwnFieldType::Complex: return "complex";
    case OwnFieldType::Count: return "count";
    case OwnFieldType::Values: return "values";
    case OwnFieldType::Formula: return "formula";
    case OwnFieldType::Flag: return "flag";
    }
    return "real";
}

}  // namespace

extern "C" {

// The kinds that are typed (a drawn curve is drawn with the mouse), each with its fields:
// [{"id", "name", "fields": [{"key", "label", "default", "type", "optional"}]}].
EMSCRIPTEN_KEEPALIVE const char* abb_own_kinds() {
    std::string out = "[";
    for (const OwnPieceKind kind : OwnFigureDraft::AddableKinds()) {
        if (out.size() > 1) out += ',';
        out += "{\"id\":";
        AppendJsonString(out, std::string(OwnPieceKindId(kind)));
        out += ",\"name\":";
        AppendJsonString(out, OwnPieceKindName(kind));
        out += ",\"fields\":[";
        const std::vector<OwnFieldSpec> fields = OwnPieceFields(kind);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) out += ',';
            out += "{\"key\":";
            AppendJsonString(out, fields[i].Key);
            out += ",\"label\":";
            AppendJsonString(out, fields[i].Label);
            out += ",\"default\":";
            AppendJsonString(out, Utf8Of(fields[i].Default));
            out += ",\"type\":\"";
            out += TypeName(fields[i].Type);
            out += "\",\"optional\":";
            out += fields[i].Optional ? "true" : "false";
            out += '}';
        }
        out += "]}";
    }
    app->text = out + ']';
    return app->text.c_str();
}

// Takes the model's figure of one's own to edit, unless the one being edited has changes
// not yet applied (they stay, as in the window).
EMSCRIPTEN_KEEPALIVE void abb_own_refresh() { draft.Refresh(app->model); }

// The figure as edited: {"edited", "inUse", "selected", "canUp", "canDown", "canDelete",
// "message", "fault": {"piece", "key"} or null, "pieces": [{"kind", "name", "summary",
// "hidden", "points", "fields": [{"key", "label", "type", "optional", "text"}]}]}.
EMSCRIPTEN_KEEPALIVE const char* abb_own_draft() {
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    std::string out = "{\"edited\":";
    out += flag(draft.Edited());
    out += ",\"inUse\":";
    out += flag(app->model.OwnFigureInUse());
    out += ",\"selected\":" + std::to_string(draft.Selected());
    out += ",\"canUp\":";
    out += flag(draft.CanMoveUp());
    out += ",\"canDown\":";
    out += flag(draft.CanMoveDown());
    out += ",\"canDelete\":";
    out += flag(draft.CanDelete());
    out += ",\"message\":";
    AppendJsonString(out, draft.Message());
    out += ",\"fault\":";
    if (const auto& fault = draft.Fault()) {
        out += "{\"piece\":" + std::to_string(fault->Piece) + ",\"key\":";
        AppendJsonString(out, fault->Field);
        out += '}';
    } else {
        out += "null";
    }
    out += ",\"pieces\":[";
    const std::vector<OwnPiece>& pieces = draft.Pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const OwnPiece& p = pieces[i];
        if (i) out += ',';
        out += "{\"kind\":";
        AppendJsonString(out, std::string(OwnPieceKindId(p.Kind)));
        out += ",\"name\":";
        AppendJsonString(out, OwnPieceKindName(p.Kind));
        out += ",\"summary\":";
        AppendJsonString(out, OwnFigureDraft::Summary(p));
        out += ",\"hidden\":";
        out += flag(p.Hidden);
        out += ",\"points\":" + std::to_string(p.Points.size()) + ",\"fields\":[";
        const std::vector<OwnFieldSpec> fields = OwnPieceFields(p.Kind);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const auto text = p.Texts.find(fields[k].Key);
            if (k) out += ',';
            out += "{\"key\":";
            AppendJsonString(out, fields[k].Key);
            out += ",\"label\":";
            AppendJsonString(out, fields[k].Label);
            out += ",\"type\":\"";
            out += TypeName(fields[k].Type);
            out += "\",\"optional\":";
            out += flag(fields[k].Optional);
            out += ",\"text\":";
            AppendJsonString(out, text == p.Texts.end() ? std::string() : Utf8Of(text->second));
            out += '}';
        }
        out += "]}";
    }
    app->text = out + "]}";
    return app->text.c_str();
}

EMSCRIPTEN_KEEPALIVE void abb_own_select(int i) { draft.Select(i); }

// Adds a piece of the kind (its index in abb_own_kinds) after the selected one.
EMSCRIPTEN_KEEPALIVE void abb_own_add(int kind) {
    const std::vector<OwnPieceKind>& kinds = OwnFigureDraft::AddableKinds();
    if (kind >= 0 && static_cast<std::size_t>(kind) < kinds.size()) draft.Add(kinds[static_cast<std::size_t>(kind)]);
}

// Moves the selected piece by -1 (up) or +1 (down).
EMSCRIPTEN_KEEPALIVE void abb_own_move(int by) { draft.Move(by); }

EMSCRIPTEN_KEEPALIVE void abb_own_delete() { draft.DeleteSelected(); }

EMSCRIPTEN_KEEPALIVE void abb_own_set_drawn(int i, int drawn) { draft.SetDrawn(i, drawn != 0); }

// A field of piece i as typed, Latin-1 bytes like the formula field's.
EMSCRIPTEN_KEEPALIVE void abb_own_set_text(int i, const char* key, const char* latin1) {
    draft.SetText(i, key ? key : "", latin1 ? latin1 : "");
}

// „Übernehmen": hands the figure to the model; answers the views to draw, or RedrawNone
// with the model's message in the draft (and in abb_message).
EMSCRIPTEN_KEEPALIVE unsigned abb_own_apply() {
    app->text.clear();
    return Guarded([]() -> unsigned {
        const unsigned views = draft.Apply(app->model);
        app->text = draft.Message();
        return views;
    });
}

EMSCRIPTEN_KEEPALIVE int abb_own_in_use() { return app->model.OwnFigureInUse(); }

}  // extern "C"
