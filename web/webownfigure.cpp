// The page's editor of a figure of one's own: the figure being edited is kept here (a
// drawn piece's points stay with it), changed piece by piece as the page's dialog asks,
// and handed to the model by „Übernehmen" as the window's editor does. The dialog is
// made from the field tables (ownfigure.h), which abb_own_kinds gives the page.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ownfigure.h"
#include "texts.h"
#include "translationtable.h"
#include "utf8.h"
#include "webapp.h"

namespace {

// The dialog's texts (index.html, ownfigure.js), German, in the page's context.
[[maybe_unused]] const char* const PageTexts[] = {
    TrNoop("Seite", "Figur bearbeiten"),
    TrNoop("Seite", "Strg+Umschalt+F"),
    TrNoop("Seite", "Die Stücke der Figur in ihrer Reihenfolge; ohne Haken wird ein Stück nicht gezeichnet"),
    TrNoop("Seite", "Hinzufügen"),
    TrNoop("Seite", "Hinzufügen …"),
    TrNoop("Seite", "Nach oben"),
    TrNoop("Seite", "Nach unten"),
    TrNoop("Seite", "Löschen"),
    TrNoop("Seite", "Übernehmen"),
    TrNoop("Seite", "Zeichnet die Figur so, wie sie hier steht"),
    TrNoop("Seite", "Schließen"),
    TrNoop("Seite", "Zeichnen"),
    TrNoop("Seite", "Stück"),
    TrNoop("Seite", "Ein Stück in der Liste wählen."),
    TrNoop("Seite", "Noch keine Stücke: „Hinzufügen“ wählt eine Art."),
    TrNoop("Seite", "Mit der Maus gezeichnet, %1 Punkte."),
    TrNoop("Seite", "wahlweise"),
};

// A text with a count in the language: the window's editor's own (context FigureEditor).
std::string Counted(const char* german, std::size_t n) {
    const int count = static_cast<int>(std::min<std::size_t>(n, 2147483647));
    std::string out;
    if (CurrentTextLanguage() == TextLanguage::English) out = Translate(EnglishTranslations(), "FigureEditor", german, count);
    return out.empty() ? FillCount(german, count) : out;
}

std::vector<OwnPiece> draft;  // the figure as edited
bool edited = false;          // changed since it was last applied or loaded
std::string fault;            // after a refusal: {"piece": i, "key": k} of the field it names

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

// "Kreis: Mittelpunkt 0; Radius 0,5": the kind, then each field given with its label
// (without a bracketed note), "; " between them since numbers carry a decimal comma.
std::string Summary(const OwnPiece& piece) {
    std::string line = OwnPieceKindName(piece.Kind);
    std::vector<std::string> parts;
    if (piece.Kind == OwnPieceKind::Drawn)
        parts.push_back(Counted("%n Punkte", piece.Points.size()));
    for (const OwnFieldSpec& f : OwnPieceFields(piece.Kind)) {
        const auto text = piece.Texts.find(f.Key);
        std::string value = text == piece.Texts.end() ? std::string() : Utf8Of(text->second);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t") + 1);
        std::string label = f.Label;
        if (const std::size_t note = label.find(" ("); note != std::string::npos && note > 0) label.resize(note);
        if (f.Type == OwnFieldType::Flag) {
            if (value == "1") parts.push_back(label);
        } else if (!value.empty()) {
            parts.push_back(label + ' ' + value);
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? "; " : ": ") + parts[i];
    return line;
}

// After a refusal: the first piece with a problem, and of its fields the one the message
// names first (of two labels found there, the longer), as the window's editor marks it.
std::string FaultOf(const std::string& message) {
    for (std::size_t i = 0; i < draft.size(); ++i) {
        if (!OwnPieceProblem(draft[i], i + 1)) continue;
        std::size_t first = std::string::npos, longest = 0;
        std::string key;
        for (const OwnFieldSpec& f : OwnPieceFields(draft[i].Kind)) {
            const std::size_t at = message.find(f.Label);
            if (f.Label.empty() || at == std::string::npos || f.Type == OwnFieldType::Flag) continue;
            if (at > first || (at == first && f.Label.size() <= longest)) continue;
            key = f.Key;
            first = at;
            longest = f.Label.size();
        }
        std::string out = "{\"piece\":" + std::to_string(i) + ",\"key\":";
        AppendJsonString(out, key);
        return out + '}';
    }
    return "null";
}

bool Valid(int i) { return i >= 0 && static_cast<std::size_t>(i) < draft.size(); }

}  // namespace

extern "C" {

// The kinds that are typed (a drawn curve is drawn with the mouse), each with its fields:
// [{"id", "name", "fields": [{"key", "label", "default", "type", "optional"}]}].
EMSCRIPTEN_KEEPALIVE const char* abb_own_kinds() {
    std::string out = "[";
    for (const OwnPieceKind kind : OwnPieceKinds()) {
        if (kind == OwnPieceKind::Drawn) continue;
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
EMSCRIPTEN_KEEPALIVE void abb_own_refresh() {
    if (edited) return;
    draft = app->model.OwnPieces();
    fault = "null";
}

// The figure as edited: {"edited", "inUse", "fault", "pieces": [{"kind", "name", "summary",
// "hidden", "points", "fields": [{"key", "label", "type", "optional", "text"}]}]}.
EMSCRIPTEN_KEEPALIVE const char* abb_own_draft() {
    std::string out = "{\"edited\":";
    out += edited ? "true" : "false";
    out += ",\"inUse\":";
    out += app->model.OwnFigureInUse() ? "true" : "false";
    out += ",\"fault\":" + (fault.empty() ? std::string("null") : fault) + ",\"pieces\":[";
    for (std::size_t i = 0; i < draft.size(); ++i) {
        const OwnPiece& p = draft[i];
        if (i) out += ',';
        out += "{\"kind\":";
        AppendJsonString(out, std::string(OwnPieceKindId(p.Kind)));
        out += ",\"name\":";
        AppendJsonString(out, OwnPieceKindName(p.Kind));
        out += ",\"summary\":";
        AppendJsonString(out, Summary(p));
        out += ",\"hidden\":";
        out += p.Hidden ? "true" : "false";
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
            out += fields[k].Optional ? "true" : "false";
            out += ",\"text\":";
            AppendJsonString(out, text == p.Texts.end() ? std::string() : Utf8Of(text->second));
            out += '}';
        }
        out += "]}";
    }
    app->text = out + "]}";
    return app->text.c_str();
}

// Adds a piece of the kind (its index in abb_own_kinds) at `at` (clamped); answers its index.
EMSCRIPTEN_KEEPALIVE int abb_own_add(int kind, int at) {
    std::vector<OwnPieceKind> typed;
    for (const OwnPieceKind k : OwnPieceKinds())
        if (k != OwnPieceKind::Drawn) typed.push_back(k);
    if (kind < 0 || static_cast<std::size_t>(kind) >= typed.size()) return -1;
    const std::size_t where = std::clamp<std::size_t>(at < 0 ? draft.size() : static_cast<std::size_t>(at), 0, draft.size());
    draft.insert(draft.begin() + static_cast<std::ptrdiff_t>(where), NewOwnPiece(typed[static_cast<std::size_t>(kind)]));
    edited = true;
    return static_cast<int>(where);
}

// Moves piece i by -1 (up) or +1 (down); answers its new index.
EMSCRIPTEN_KEEPALIVE int abb_own_move(int i, int by) {
    const int to = i + by;
    if (!Valid(i) || !Valid(to)) return i;
    std::swap(draft[static_cast<std::size_t>(i)], draft[static_cast<std::size_t>(to)]);
    edited = true;
    return to;
}

EMSCRIPTEN_KEEPALIVE void abb_own_delete(int i) {
    if (!Valid(i)) return;
    draft.erase(draft.begin() + i);
    edited = true;
}

EMSCRIPTEN_KEEPALIVE void abb_own_set_drawn(int i, int drawn) {
    if (!Valid(i)) return;
    draft[static_cast<std::size_t>(i)].Hidden = drawn == 0;
    edited = true;
}

// A field of piece i as typed, Latin-1 bytes like the formula field's.
EMSCRIPTEN_KEEPALIVE void abb_own_set_text(int i, const char* key, const char* latin1) {
    if (!Valid(i)) return;
    draft[static_cast<std::size_t>(i)].Texts[key] = latin1;
    edited = true;
    fault = "null";
}

// „Übernehmen": hands the figure to the model; answers the views to draw, or RedrawNone
// with the model's message in abb_message (and the field it names in the draft's fault).
EMSCRIPTEN_KEEPALIVE unsigned abb_own_apply() {
    app->text.clear();
    return Guarded([]() -> unsigned {
        std::string refused;
        const unsigned views = app->model.SetOwnFigure(draft, &refused);
        app->text = refused;
        if (!refused.empty()) {
            fault = FaultOf(refused);
            return RedrawNone;
        }
        fault = "null";
        edited = false;
        return views;
    });
}

EMSCRIPTEN_KEEPALIVE int abb_own_in_use() { return app->model.OwnFigureInUse(); }

}  // extern "C"
