/*
 * Builds the one list of commands and answers the front ends' questions about it. Commands joins
 * the fixed table with an entry for each example on first use and keeps the result, so the
 * pointers and spans handed out by All, Find and the two entry builders stay valid while the
 * program runs. Those builders select and order commands and put null where a separator belongs.
 * Enabled and ticked states are not stored: IsEnabled and IsChecked work them out at each call, so
 * a front end has to ask again after a change.
 */
#include "commands.h"

#include <algorithm>
#include <vector>

#include "curvedraft.h"
#include "examples.h"
#include "model.h"
#include "texts.h"

namespace commands {

namespace {

constexpr const char* C = TextContext;

// The table. The order is the menus' order; ContextPlace is today's order of the views'
// context menu, lessons first and the examples last, each set off by a line.
const Command Table[] = {
    // Datei
    {"file.open", C, TrNoop("Commands", "Lektion öffnen …"), {"Ctrl+O"}, Menu::Datei, 1, 101},
    {"file.recent", C, TrNoop("Commands", "Zuletzt geöffnet"), {}, Menu::Datei, 1, 104, When::RecentLessons, Tick::None,
     Kind::RecentLessons},
    {"file.save", C, TrNoop("Commands", "Lektion speichern"), {"Ctrl+S"}, Menu::Datei, 1, 102},
    {"file.saveAs", C, TrNoop("Commands", "Lektion speichern unter …"), {"Ctrl+Shift+S"}, Menu::Datei, 1, 103},
    {"file.savePicture", C, TrNoop("Commands", "Bild speichern …"), {"Ctrl+B"}, Menu::Datei, 2, 208},
    {"file.copyPicture", C, TrNoop("Commands", "Bild kopieren"), {"Ctrl+Shift+C"}, Menu::Datei, 2, 209},
    // Bearbeiten
    {"edit.undo", C, TrNoop("Commands", "Rückgängig"), {"Ctrl+Z"}, Menu::Bearbeiten, 1, 217, When::CanUndo},
    {"edit.redo", C, TrNoop("Commands", "Wiederholen"), {"Ctrl+Shift+Z", "Ctrl+Y"}, Menu::Bearbeiten, 1, 218,
     When::CanRedo},
    {"edit.copyValues", C, TrNoop("Commands", "Werte kopieren"), {"Ctrl+Alt+C"}, Menu::Bearbeiten, 2, 212},
    {"edit.enterPoint", C, TrNoop("Commands", "Punkt eingeben …"), {"Ctrl+G"}, Menu::Bearbeiten, 3, 213},
    {"edit.centrePoint", C, TrNoop("Commands", "Punkt in die Mitte"), {"Ctrl+M"}, Menu::Bearbeiten, 3, 216},
    // Ansicht
    {"view.zoomIn", C, TrNoop("Commands", "W-Ansicht vergrößern"), {"Ctrl++"}, Menu::Ansicht, 1, 201},
    {"view.zoomOut", C, TrNoop("Commands", "W-Ansicht verkleinern"), {"Ctrl+-"}, Menu::Ansicht, 1, 202},
    {"view.zoomReset", C, TrNoop("Commands", "Zoom und Verschiebung zurücksetzen"), {"Ctrl+0"}, Menu::Ansicht, 1, 203},
    {"view.fit", C, TrNoop("Commands", "Einpassen"), {"Ctrl+E"}, Menu::Ansicht, 1, 207},
    {"view.zZoomIn", C, TrNoop("Commands", "Z-Ansicht vergrößern"), {"Alt++"}, Menu::Ansicht, 2, 204},
    {"view.zZoomOut", C, TrNoop("Commands", "Z-Ansicht verkleinern"), {"Alt+-"}, Menu::Ansicht, 2, 205},
    {"view.zZoomReset", C, TrNoop("Commands", "Z-Ansicht zurücksetzen"), {"Alt+0"}, Menu::Ansicht, 2, 206},
    {"view.readout", C, TrNoop("Commands", "Werte am Punkt"), {"F2"}, Menu::Ansicht, 3, 210, When::Always, Tick::Readout},
    {"view.fullPrecision", C, TrNoop("Commands", "Volle Genauigkeit"), {"Shift+F2"}, Menu::Ansicht, 3, 211, When::Always,
     Tick::FullPrecision},
    {"view.phase", C, TrNoop("Commands", "Farbbild"), {"Ctrl+F"}, Menu::Ansicht, 3, 214, When::Always, Tick::Phase},
    {"view.lineWidth1", C, TrNoop("Commands", "Linienbreite 1 px"), {"Ctrl+1"}, Menu::Ansicht, 4, 222, When::Always,
     Tick::LineWidth1},
    {"view.lineWidth2", C, TrNoop("Commands", "Linienbreite 2 px"), {"Ctrl+2"}, Menu::Ansicht, 4, 223, When::Always,
     Tick::LineWidth2},
    {"view.lineWidth3", C, TrNoop("Commands", "Linienbreite 3 px"), {"Ctrl+3"}, Menu::Ansicht, 4, 224, When::Always,
     Tick::LineWidth3},
    {"view.pieceColours", C, TrNoop("Commands", "Farben zuordnen"), {"Ctrl+Shift+A"}, Menu::Ansicht, 5, 225, When::Always,
     Tick::PieceColours},
    {"view.splitJumps", C, TrNoop("Commands", "Sprünge trennen"), {"Ctrl+J"}, Menu::Ansicht, 5, 226, When::Always,
     Tick::SplitJumps},
    {"view.smoothLines", C, TrNoop("Commands", "Glatte Linien"), {"Ctrl+Shift+G"}, Menu::Ansicht, 5, 227, When::Always,
     Tick::SmoothLines},
    {"view.fullScreen", C, TrNoop("Commands", "Vollbild"), {"F11"}, Menu::Ansicht, 6, 221, When::Always, Tick::FullScreen},
    // Figur
    {"figure.edit", C, TrNoop("Commands", "Figur bearbeiten …"), {"Ctrl+Shift+F"}, Menu::Figur, 1, 220},
    {"figure.polyline", C, TrNoop("Commands", "Polygonzug zeichnen"), {"Ctrl+Shift+L"}, Menu::Figur, 2, 228, When::Always,
     Tick::PolylineMode},
    // Enter is the key of „Darstellung", which ends a polyline under way as well; this one
    // has no key of its own and stays out of the context menu (a double click ends it there).
    {"figure.endPolyline", C, TrNoop("Commands", "Polygonzug beenden"), {}, Menu::Figur, 2, 0, When::PolylineUnderWay},
    {"figure.dropPolyline", C, TrNoop("Commands", "Polygonzug verwerfen"), {"Esc"}, Menu::Figur, 2, 229,
     When::PolylineUnderWay},
    // Funktion
    {"function.draw", C, TrNoop("Commands", "Darstellung"), {"Enter", "Return"}, Menu::Funktion, 1, 0},
    {"function.parameters", C, TrNoop("Commands", "Parameter …"), {"Ctrl+P"}, Menu::Funktion, 1, 219},
    // Beispiele: the examples follow the table; in the context menu as a submenu.
    {"examples.menu", C, TrNoop("Commands", "Beispiele"), {}, Menu::None, 0, 301, When::Always, Tick::None,
     Kind::ExamplesMenu},
    // Hilfe
    {"help.open", C, TrNoop("Commands", "Hilfe"), {"F1"}, Menu::Hilfe, 1, 215},
};

// The final dot matters: it keeps the table's own "examples.menu" from being taken for an example
// by ExampleOf.
constexpr std::string_view ExamplePrefix = "example.";

// Command::Id is only a view, so the strings behind the examples' ids need an owner that lives as
// long as the commands. Moving a Built keeps the views good, as the vector's elements stay where
// they are; a copy's commands would still point into the source.
struct Built {
    std::vector<std::string> ExampleIds;  // keeps the ids the examples' commands point into
    std::vector<Command> All;
};

// Built on the first call and unchanged afterwards, which is what lets other functions hand out
// addresses of its elements.
const Built& Commands() {
    static const Built built = [] {
        Built b;
        // All ids are stored before the first view of one is taken. Growing the vector later could
        // move the strings and leave earlier views dangling.
        for (const Example& example : Examples()) b.ExampleIds.push_back(ExampleCommandId(example.Id));
        b.All.assign(std::begin(Table), std::end(Table));
        // Before „Hilfe", the last menu.
        auto help = std::find_if(b.All.begin(), b.All.end(), [](const Command& c) { return c.InMenu == Menu::Hilfe; });
        std::vector<Command> examples;
        for (std::size_t i = 0; i < Examples().size(); ++i) {
            // Text keeps the bare pointer of the caption, so captions must end in a null character
            // and outlive this list. ContextPlace 0 keeps the single examples out of the context
            // menu, where "examples.menu" stands for them.
            Command c{b.ExampleIds[i], "Examples", Examples()[i].Caption.data(), {}, Menu::Beispiele, 1, 0};
            examples.push_back(c);
        }
        // The iterator is still good because b.All has not changed since the search. Without a
        // command in that menu it would be the end, and the examples would simply come last.
        b.All.insert(help, examples.begin(), examples.end());
        return b;
    }();
    return built;
}

bool LineWidthIs(const Model& model, int width) { return model.Settings().LineWidth == width; }

}  // namespace

// Keys has two fixed places; a command with one key leaves the second empty, and it is dropped
// here.
std::vector<std::string_view> Command::KeyList() const {
    std::vector<std::string_view> keys;
    for (std::string_view key : Keys)
        if (!key.empty()) keys.push_back(key);
    return keys;
}

std::vector<Shortcut> Command::Shortcuts() const {
    std::vector<Shortcut> shortcuts;
    for (std::string_view key : KeyList()) shortcuts.push_back(ParseShortcut(key));
    return shortcuts;
}

// "Alt++" is split at the first "+", which sets Alt and leaves "+"; that sign is the last
// character, so the loop stops and it becomes the key. An unknown modifier also ends the loop and
// stays in Key with the rest. Key is a view into the given text, which must therefore outlive the
// Shortcut.
Shortcut ParseShortcut(std::string_view text) {
    Shortcut s;
    // Modifiers up to the last "+" that is not the key itself ("Alt++" ends in the key "+").
    for (;;) {
        const std::size_t plus = text.find('+');
        if (plus == std::string_view::npos || plus + 1 == text.size()) break;
        const std::string_view modifier = text.substr(0, plus);
        if (modifier == "Ctrl") s.Ctrl = true;
        else if (modifier == "Alt") s.Alt = true;
        else if (modifier == "Shift") s.Shift = true;
        else break;
        text.remove_prefix(plus + 1);
    }
    s.Key = text;
    return s;
}

// "function.draw" lists both "Enter" and "Return"; here the two come out as the same name, so
// either entry matches the one browser key.
std::string_view Shortcut::EventKey() const {
    if (Key == "Esc") return "Escape";
    if (Key == "Return") return "Enter";
    return Key;
}

// The modifiers come in a fixed order, whatever the order parsed: "Shift+Ctrl+F" returns as
// "Ctrl+Shift+F". The table's keys are written in this order and so come back unchanged.
std::string Shortcut::Text() const {
    std::string text;
    if (Ctrl) text += "Ctrl+";
    if (Alt) text += "Alt+";
    if (Shift) text += "Shift+";
    return text + std::string(Key);
}

std::span<const Command> All() { return Commands().All; }

// Returns the address of the entry in the shared list, so the caller does not own it and may keep
// it.
const Command* Find(std::string_view id) {
    for (const Command& c : All())
        if (c.Id == id) return &c;
    return nullptr;
}

std::vector<const Command*> MenuEntries(Menu menu) {
    std::vector<const Command*> entries;
    // "examples.menu" carries Menu::None, so without this line a query for None would return it.
    if (menu == Menu::None) return entries;
    // -1 stands for "no entry yet" and prevents a separator at the top; real groups must therefore
    // not be negative.
    int group = -1;
    for (const Command& c : All()) {
        if (c.InMenu != menu) continue;
        // A separator is added only when a further entry follows, so none ends the list. The file
        // menu has four commands in group 1 and two in group 2, which gives seven slots with null
        // as the fifth. The commands of a group must stand together in the table, or the group
        // would be split by extra lines.
        if (group >= 0 && c.Group != group) entries.push_back(nullptr);
        group = c.Group;
        entries.push_back(&c);
    }
    return entries;
}

std::vector<const Command*> ContextEntries() {
    std::vector<const Command*> placed;
    for (const Command& c : All())
        if (c.ContextPlace > 0) placed.push_back(&c);
    // The places need not follow the table: "file.recent" (104) is declared before "file.save"
    // (102) but comes after it here. Equal places keep the table's order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Command* a, const Command* b) { return a->ContextPlace < b->ContextPlace; });
    std::vector<const Command*> entries;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Integer division gives the group: 104 / 100 = 1 and 201 / 100 = 2, so a line goes
        // between them, while 201 and 202 stay together.
        if (i > 0 && placed[i]->ContextPlace / 100 != placed[i - 1]->ContextPlace / 100) entries.push_back(nullptr);
        entries.push_back(placed[i]);
    }
    return entries;
}

// Gives the source text that MenuTitle looks up, so a changed word here needs its translations
// changed as well.
const char* MenuGerman(Menu menu) {
    switch (menu) {
    case Menu::Datei: return TrNoop("Commands", "Datei");
    case Menu::Bearbeiten: return TrNoop("Commands", "Bearbeiten");
    case Menu::Ansicht: return TrNoop("Commands", "Ansicht");
    case Menu::Figur: return TrNoop("Commands", "Figur");
    case Menu::Funktion: return TrNoop("Commands", "Funktion");
    case Menu::Beispiele: return TrNoop("Commands", "Beispiele");
    case Menu::Hilfe: return TrNoop("Commands", "Hilfe");
    case Menu::None: break;
    }
    return "";
}

// These names do not depend on the text language, so they can serve as keys where a title cannot.
std::string_view MenuId(Menu menu) {
    switch (menu) {
    case Menu::Datei: return "datei";
    case Menu::Bearbeiten: return "bearbeiten";
    case Menu::Ansicht: return "ansicht";
    case Menu::Figur: return "figur";
    case Menu::Funktion: return "funktion";
    case Menu::Beispiele: return "beispiele";
    case Menu::Hilfe: return "hilfe";
    case Menu::None: break;
    }
    return "";
}

// None is answered first, so no empty text is passed to the translation.
std::string MenuTitle(Menu menu) { return menu == Menu::None ? std::string() : Tr(C, MenuGerman(menu)); }

// Uses the command's own context rather than C, because the examples' texts are filed under
// "Examples".
std::string TextOf(const Command& command) { return Tr(command.Context, command.Text); }

bool IsEnabled(const Command& command, const Model& model, const FrontState& front) {
    switch (command.Enabled) {
    case When::Always: return true;
    case When::CanUndo: return model.CanUndo();
    case When::CanRedo: return model.CanRedo();
    // Curve() may be empty and is tested before its kind is read. A curve of another kind does not
    // enable the polyline commands.
    case When::PolylineUnderWay: return model.Curve() && model.Curve()->Kind() == CurveKind::Polyline;
    // The default FrontState says false, so a caller that passes none gets the recent lessons
    // disabled.
    case When::RecentLessons: return front.RecentLessons;
    }
    return true;
}

// The three line widths compare with the same setting, so at most one of them is ticked, as in a
// radio group; a width outside 1 to 3 ticks none.
bool IsChecked(const Command& command, const Model& model, const FrontState& front) {
    switch (command.Checked) {
    case Tick::None: return false;
    case Tick::Readout: return model.ReadoutShown();
    case Tick::FullPrecision: return model.FullPrecision();
    case Tick::Phase: return model.Phase();
    case Tick::LineWidth1: return LineWidthIs(model, 1);
    case Tick::LineWidth2: return LineWidthIs(model, 2);
    case Tick::LineWidth3: return LineWidthIs(model, 3);
    case Tick::PieceColours: return model.Lines().PieceColours;
    case Tick::SplitJumps: return model.Lines().SplitJumps;
    case Tick::SmoothLines: return model.Lines().Smooth;
    case Tick::PolylineMode: return model.PolylineMode();
    case Tick::FullScreen: return front.FullScreen;
    }
    return false;
}

std::string ExampleCommandId(std::string_view exampleId) { return std::string(ExamplePrefix) + std::string(exampleId); }

// The reverse of ExampleCommandId: "example.abc" gives "abc". The result is a view into the
// command's id and lives as long as the text behind that id.
std::string_view ExampleOf(const Command& command) {
    if (!command.Id.starts_with(ExamplePrefix)) return {};
    return command.Id.substr(ExamplePrefix.size());
}

}  // namespace commands
