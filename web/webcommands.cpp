// The command table (view/commands) for the page: its menus and commands with their texts
// in the page's language, their keys and ticks, and the states the model gives them now.
// The page builds its menu bar and its keys from this and wires the ids to what it does.
#include <emscripten/emscripten.h>

#include <string>

#include "commands.h"
#include "webapp.h"

namespace {

std::string Json(std::string_view text) {
    std::string out;
    AppendJsonString(out, std::string(text));
    return out;
}

}  // namespace

extern "C" {

// {"menus":[{"id":"datei","text":"Datei","entries":[{"id":"file.open","text":"Lektion öffnen …",
// "keys":["Ctrl+O"],"shortcuts":[{"key":"O","ctrl":true,"alt":false,"shift":false}],
// "checkable":false,"model":false}, null (a line), …]}, …]}: the keys as text to show and taken apart
// (commands::Shortcut, the key as a key event names it) to match. The recent list, which
// the page does not keep, is left out.
EMSCRIPTEN_KEEPALIVE const char* abb_commands() {
    static std::string out;
    out = "{\"menus\":[";
    bool firstMenu = true;
    for (const commands::Menu menu : commands::MenuBar) {
        if (!firstMenu) out += ',';
        firstMenu = false;
        out += "{\"id\":" + Json(commands::MenuId(menu)) + ",\"text\":" + Json(commands::MenuTitle(menu)) + ",\"entries\":[";
        bool first = true;
        for (const commands::Command* c : commands::MenuEntries(menu)) {
            if (c && c->What != commands::Kind::Action) continue;
            if (!first) out += ',';
            first = false;
            if (!c) {
                out += "null";
                continue;
            }
            out += "{\"id\":" + Json(c->Id) + ",\"text\":" + Json(commands::TextOf(*c)) + ",\"keys\":[";
            bool firstKey = true;
            for (std::string_view key : c->KeyList()) {
                if (!firstKey) out += ',';
                firstKey = false;
                out += Json(key);
            }
            out += "],\"shortcuts\":[";
            bool firstShortcut = true;
            for (const commands::Shortcut& key : c->Shortcuts()) {
                if (!firstShortcut) out += ',';
                firstShortcut = false;
                out += "{\"key\":" + Json(key.EventKey()) + ",\"ctrl\":" + (key.Ctrl ? "true" : "false") +
                       ",\"alt\":" + (key.Alt ? "true" : "false") + ",\"shift\":" + (key.Shift ? "true" : "false") + '}';
            }
            out += "],\"checkable\":";
            out += c->Checkable() ? "true" : "false";
            out += ",\"model\":";
            out += commands::RunsOnModel(*c) ? "true" : "false";
            out += '}';
        }
        out += "]}";
    }
    out += "]}";
    return out.c_str();
}

// Runs a command that only changes the model ("model":true above) and answers the views to
// draw anew.
EMSCRIPTEN_KEEPALIVE unsigned abb_run_command(const char* id) {
    const commands::Command* command = commands::Find(id);
    if (!command) return RedrawNone;
    return Guarded([&] { return commands::Perform(*command, app->model).value_or(RedrawNone); });
}

// The commands' states now: {"edit.undo":{"enabled":false,"checked":false}, …}.
EMSCRIPTEN_KEEPALIVE const char* abb_command_states() {
    static std::string out;
    out = "{";
    bool first = true;
    for (const commands::Command& c : commands::All()) {
        if (c.What != commands::Kind::Action) continue;
        if (!first) out += ',';
        first = false;
        out += Json(c.Id) + ":{\"enabled\":";
        out += commands::IsEnabled(c, app->model) ? "true" : "false";
        out += ",\"checked\":";
        out += commands::IsChecked(c, app->model) ? "true" : "false";
        out += '}';
    }
    out += '}';
    return out.c_str();
}

}  // extern "C"
