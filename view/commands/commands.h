// The user's commands, each declared once: its id, its German text, its keys, the menu it
// belongs to, its place in the views' context menu, and when it is on and ticked. Both
// front ends build their menus, context menus and keys from this table and only wire the
// ids to what they do. Plain C++ without Qt; texts UTF-8, keys as portable text
// ("Ctrl+Shift+F", "Alt++", "F2", "Esc") and taken apart (Shortcut) for a front end that
// matches key events itself.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Model;

namespace commands {

// The translation context of the commands' texts and the menus' titles (the examples'
// commands have theirs in "Examples").
inline constexpr const char* TextContext = "Commands";

// The menus of the menu bar, in its order. None: the command is in no menu.
enum class Menu { None, Datei, Bearbeiten, Ansicht, Figur, Funktion, Beispiele, Hilfe };
inline constexpr std::array<Menu, 7> MenuBar = {Menu::Datei,    Menu::Bearbeiten, Menu::Ansicht, Menu::Figur,
                                                Menu::Funktion, Menu::Beispiele,  Menu::Hilfe};

// What an entry is: a command that runs; the submenu of the recently opened lessons (the
// front end keeps that list); the submenu holding the menu „Beispiele" (in context menus).
enum class Kind { Action, RecentLessons, ExamplesMenu };

// When a command can run.
enum class When {
    Always,
    CanUndo,           // the model has a step to take back
    CanRedo,           // and one to restore
    PolylineUnderWay,  // a polyline is being drawn
    RecentLessons,     // the front end's recent list is not empty
};

// What a checkable command's tick shows.
enum class Tick {
    None,
    Readout,
    FullPrecision,
    Phase,
    LineWidth1,
    LineWidth2,
    LineWidth3,
    PieceColours,
    SplitJumps,
    SmoothLines,
    PolylineMode,
    FullScreen,  // the front end's window state
};

// A key of the table taken apart, as both front ends match it: the modifiers held and the
// key by the table's name ("B", "F2", "+", "Esc", "Return"). "Alt++" is Alt with "+".
struct Shortcut {
    bool Ctrl = false;
    bool Alt = false;
    bool Shift = false;
    std::string_view Key;

    // The key as a browser's key event names it: "Escape" for Esc, "Enter" for Return,
    // the others as they are (a letter compared without its case).
    std::string_view EventKey() const;
    // The table's text of it again: "Ctrl+Shift+F".
    std::string Text() const;
};

// A key of the table ("Ctrl+Shift+F", "Alt++", "F2") taken apart.
Shortcut ParseShortcut(std::string_view text);

struct Command {
    std::string_view Id;      // stable: "file.open"
    const char* Context;      // of the text's translation
    const char* Text;         // German, as marked with TrNoop
    std::array<std::string_view, 2> Keys;  // portable text; empty ones unused
    Menu InMenu = Menu::None;
    int Group = 0;            // within its menu: a line between groups
    int ContextPlace = 0;     // order in the views' context menu, 0 not there; a line where the hundreds change
    When Enabled = When::Always;
    Tick Checked = Tick::None;
    Kind What = Kind::Action;

    bool Checkable() const { return Checked != Tick::None; }
    // The keys given, in order.
    std::vector<std::string_view> KeyList() const;
    // The same keys taken apart.
    std::vector<Shortcut> Shortcuts() const;
};

// Every command in the order of the menus; the examples' ones ("example.ID", texts in the
// context "Examples") follow the table in the order of Examples().
std::span<const Command> All();

// The command of an id; null for an unknown one.
const Command* Find(std::string_view id);

// A menu's commands in order, null where a line separates two groups.
std::vector<const Command*> MenuEntries(Menu menu);

// The views' context menu in order, null where a line separates two groups.
std::vector<const Command*> ContextEntries();

// The menu's title in the text language.
std::string MenuTitle(Menu menu);
// Its title as declared (German) and its stable name ("datei").
const char* MenuGerman(Menu menu);
std::string_view MenuId(Menu menu);

// The command's text in the text language.
std::string TextOf(const Command& command);

// What the front end knows and the model does not.
struct FrontState {
    bool RecentLessons = false;  // its recent list has entries
    bool FullScreen = false;
};

// Whether the command can run now, and whether its tick is set.
bool IsEnabled(const Command& command, const Model& model, const FrontState& front = {});
bool IsChecked(const Command& command, const Model& model, const FrontState& front = {});

// The id of an example's command, and the example's id of such a command (empty for others).
std::string ExampleCommandId(std::string_view exampleId);
std::string_view ExampleOf(const Command& command);

// What a command does to the model alone, decided here for both front ends: undo and
// redo, the point's centring, zoom and fit of either view, and the options of the menu
// „Ansicht“ (a checkable one turns over its tick as the model has it). Perform carries it out
// and answers the views to draw anew; none for a command the front end carries out itself
// (files, dialogs, the clipboard, full screen, the polyline, the examples).
bool RunsOnModel(const Command& command);
std::optional<unsigned> Perform(const Command& command, Model& model);

}  // namespace commands
