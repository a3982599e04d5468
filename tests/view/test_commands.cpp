// The command table: ids and keys once each, every menu filled and set out with lines only
// between groups, the context menu, when a command is on and ticked (from the model), the
// English of every text, and the help pages' key tables against the table's keys.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "examples.h"
#include "model.h"
#include "recordedpicture.h"
#include "texts.h"
#include "translationtable.h"

namespace {

using namespace commands;

TEST(CommandTable, IdsAndKeysAreUniqueAndKeysAreWellFormed) {
    std::set<std::string_view> ids;
    std::map<std::string_view, std::string_view> keys;
    // Modifiers in Qt's portable order, then one key.
    const std::regex key(R"((Ctrl\+)?(Alt\+)?(Shift\+)?([A-Z0-9+\-]|F[0-9]{1,2}|Esc|Enter|Return))");
    for (const Command& c : All()) {
        EXPECT_TRUE(ids.insert(c.Id).second) << c.Id;
        EXPECT_NE(std::string(c.Text), "") << c.Id;
        for (std::string_view k : c.KeyList()) {
            EXPECT_TRUE(std::regex_match(std::string(k), key)) << c.Id << ": " << k;
            const auto [at, fresh] = keys.emplace(k, c.Id);
            EXPECT_TRUE(fresh) << k << " of " << c.Id << " and " << at->second;
        }
        if (c.What == Kind::Action) {
            EXPECT_NE(c.InMenu, Menu::None) << c.Id << " is in no menu";
        }
    }
    EXPECT_GE(keys.size(), 34u);
    ASSERT_NE(Find("edit.redo"), nullptr);
    EXPECT_EQ(Find("edit.redo")->KeyList(), (std::vector<std::string_view>{"Ctrl+Shift+Z", "Ctrl+Y"}));
    EXPECT_EQ(Find("nothing"), nullptr);
}

// The keys taken apart, as the page matches them: the modifiers and the key, "+" as a key
// of its own; Esc and Return as a key event names them. For every key of the table the
// parts give its text back, one for one.
TEST(CommandTable, ShortcutsAreTheKeysTakenApart) {
    struct Case {
        std::string_view Text;
        bool Ctrl, Alt, Shift;
        std::string_view Key, EventKey;
    };
    const Case cases[] = {
        {"Ctrl+Shift+F", true, false, true, "F", "F"},
        {"Alt++", false, true, false, "+", "+"},
        {"Ctrl++", true, false, false, "+", "+"},
        {"Ctrl+-", true, false, false, "-", "-"},
        {"Ctrl+Alt+1", true, true, false, "1", "1"},
        {"F2", false, false, false, "F2", "F2"},
        {"Esc", false, false, false, "Esc", "Escape"},
        {"Return", false, false, false, "Return", "Enter"},
    };
    for (const Case& c : cases) {
        const Shortcut s = ParseShortcut(c.Text);
        EXPECT_EQ(s.Ctrl, c.Ctrl) << c.Text;
        EXPECT_EQ(s.Alt, c.Alt) << c.Text;
        EXPECT_EQ(s.Shift, c.Shift) << c.Text;
        EXPECT_EQ(s.Key, c.Key) << c.Text;
        EXPECT_EQ(s.EventKey(), c.EventKey) << c.Text;
    }
    std::size_t keys = 0;
    for (const Command& c : All()) {
        const std::vector<std::string_view> texts = c.KeyList();
        const std::vector<Shortcut> parsed = c.Shortcuts();
        ASSERT_EQ(parsed.size(), texts.size()) << c.Id;
        for (std::size_t i = 0; i < texts.size(); ++i, ++keys) {
            EXPECT_EQ(parsed[i].Text(), texts[i]) << c.Id;
            EXPECT_FALSE(parsed[i].Key.empty()) << c.Id << ": " << texts[i];
        }
    }
    EXPECT_GE(keys, 34u);
}

// Lines only between two groups; the examples fill „Beispiele" in the catalogue's order.
TEST(CommandTable, EveryMenuIsFilledAndItsLinesSeparateGroups) {
    for (Menu menu : MenuBar) {
        const std::vector<const Command*> entries = MenuEntries(menu);
        ASSERT_FALSE(entries.empty()) << MenuGerman(menu);
        EXPECT_NE(entries.front(), nullptr);
        EXPECT_NE(entries.back(), nullptr);
        for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_FALSE(!entries[i] && !entries[i - 1]);
        for (const Command* c : entries)
            if (c) EXPECT_EQ(c->InMenu, menu);
        EXPECT_FALSE(MenuId(menu).empty());
    }
    const std::vector<const Command*> examples = MenuEntries(Menu::Beispiele);
    ASSERT_EQ(examples.size(), Examples().size());
    for (std::size_t i = 0; i < examples.size(); ++i) {
        EXPECT_EQ(ExampleOf(*examples[i]), Examples()[i].Id);
        EXPECT_EQ(TextOf(*examples[i]), ExampleCaption(Examples()[i]));
    }
    EXPECT_EQ(ExampleOf(*Find("file.open")), "");
    // The window's context menu as it has always been: lessons, the rest, the examples.
    const std::vector<const Command*> context = ContextEntries();
    ASSERT_GE(context.size(), 5u);
    EXPECT_EQ(context.front()->Id, "file.open");
    EXPECT_EQ(context[3]->Id, "file.recent");
    EXPECT_EQ(context[4], nullptr);
    EXPECT_EQ(context.back()->What, Kind::ExamplesMenu);
    EXPECT_EQ(context[context.size() - 2], nullptr);
    EXPECT_EQ(std::count(context.begin(), context.end(), nullptr), 2);
    EXPECT_EQ(std::count(context.begin(), context.end(), Find("figure.endPolyline")), 0);
}

TEST(CommandTable, EnabledAndTickedFollowTheModel) {
    Model model{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
    model.Draw(RedrawBoth);
    const Command& undo = *Find("edit.undo");
    const Command& redo = *Find("edit.redo");
    const Command& end = *Find("figure.endPolyline");
    EXPECT_FALSE(IsEnabled(undo, model));
    EXPECT_FALSE(IsEnabled(redo, model));
    EXPECT_TRUE(IsEnabled(*Find("view.fit"), model));
    model.SetDx(9);
    EXPECT_TRUE(IsEnabled(undo, model));
    model.Undo();
    EXPECT_FALSE(IsEnabled(undo, model));
    EXPECT_TRUE(IsEnabled(redo, model));

    EXPECT_FALSE(IsEnabled(end, model));
    model.SetPolylineMode(true);
    EXPECT_TRUE(IsChecked(*Find("figure.polyline"), model));
    model.ZPress(100, 100, ZButton::Left, {});
    model.ZRelease(100, 100, ZButton::Left);
    EXPECT_TRUE(IsEnabled(end, model));
    EXPECT_TRUE(IsEnabled(*Find("figure.dropPolyline"), model));

    EXPECT_TRUE(IsChecked(*Find("view.lineWidth1"), model));
    model.SetLineWidth(3);
    EXPECT_FALSE(IsChecked(*Find("view.lineWidth1"), model));
    EXPECT_TRUE(IsChecked(*Find("view.lineWidth3"), model));
    EXPECT_FALSE(IsChecked(*Find("view.readout"), model));
    model.SetReadout(true);
    EXPECT_TRUE(IsChecked(*Find("view.readout"), model));
    model.SetLineOptions({.PieceColours = false, .SplitJumps = true, .Smooth = false});
    EXPECT_TRUE(IsChecked(*Find("view.splitJumps"), model));
    EXPECT_FALSE(IsChecked(*Find("view.pieceColours"), model));

    // What only the front end knows.
    const Command& recent = *Find("file.recent");
    EXPECT_FALSE(IsEnabled(recent, model));
    EXPECT_TRUE(IsEnabled(recent, model, {.RecentLessons = true}));
    EXPECT_TRUE(IsChecked(*Find("view.fullScreen"), model, {.FullScreen = true}));
    EXPECT_FALSE(Find("view.fit")->Checkable());
}

// A command that only changes the model does on the model what its direct call does: each
// checkable one turns its tick over and back, one step of undo each, and the commands the
// front ends carry out themselves are not run here.
TEST(CommandTable, ModelCommandsRunOnTheModel) {
    const auto make = [](int w, int h) { return std::make_unique<RecordedPicture>(w, h); };
    Model model{make};
    model.Draw(RedrawBoth);
    for (const Command& c : All()) {
        if (!RunsOnModel(c) || !c.Checkable() || c.Checked == Tick::LineWidth1) continue;
        SCOPED_TRACE(std::string(c.Id));
        const bool was = IsChecked(c, model);
        ASSERT_TRUE(Perform(c, model).has_value());
        EXPECT_NE(IsChecked(c, model), was);
        if (c.Checked < Tick::LineWidth1 || c.Checked > Tick::LineWidth3) {
            Perform(c, model);
            EXPECT_EQ(IsChecked(c, model), was);
        }
    }
    // The same operations, called directly, leave the same document.
    Model direct{make};
    direct.Draw(RedrawBoth);
    direct.SetReadout(true);
    direct.SetReadout(false);
    direct.SetFullPrecision(true);
    direct.SetFullPrecision(false);
    direct.SetPhase(true);
    direct.SetPhase(false);
    direct.SetLineWidth(2);
    direct.SetLineWidth(3);
    LineOptions lines = direct.Lines();
    for (bool LineOptions::*option : {&LineOptions::PieceColours, &LineOptions::SplitJumps, &LineOptions::Smooth}) {
        lines.*option = !(lines.*option);
        direct.SetLineOptions(lines);
        lines.*option = !(lines.*option);
        direct.SetLineOptions(lines);
    }
    EXPECT_EQ(WriteLesson(model.LessonOf(Motion::Waagerecht)), WriteLesson(direct.LessonOf(Motion::Waagerecht)));

    const Document before = model.LessonOf(Motion::Waagerecht);
    Perform(*Find("view.zoomIn"), model);
    EXPECT_DOUBLE_EQ(model.Settings().Zoom, before.Zoom / 1.1);
    Perform(*Find("edit.undo"), model);
    EXPECT_EQ(model.Settings().Zoom, before.Zoom);
    Perform(*Find("edit.redo"), model);
    EXPECT_DOUBLE_EQ(model.Settings().Zoom, before.Zoom / 1.1);
    EXPECT_EQ(Perform(*Find("view.zZoomIn"), model), unsigned{RedrawZ});

    for (std::string_view id : {"file.open", "file.savePicture", "figure.polyline", "view.fullScreen", "help.open",
                                "function.draw", "edit.copyValues"}) {
        EXPECT_FALSE(RunsOnModel(*Find(id))) << id;
        EXPECT_FALSE(Perform(*Find(id), model).has_value()) << id;
    }
}

// Every text and menu title has its English (the messages lupdate found through TrNoop).
TEST(CommandTable, EveryTextHasItsEnglish) {
    const auto table = EnglishTranslations();
    for (const Command& c : All()) EXPECT_NE(Translate(table, c.Context, c.Text), "") << c.Text;
    for (Menu menu : MenuBar) EXPECT_NE(Translate(table, "Commands", MenuGerman(menu)), "") << MenuGerman(menu);
}

// ---------------------------------------------------------------------------------
// The help's key table

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WithoutTags(const std::string& html) {
    return std::regex_replace(html, std::regex("<[^>]*>"), "");
}

// The words of a text, lower case (ASCII letters; others as they are), without quotes and dashes.
std::set<std::string> Words(std::string text) {
    for (const char* mark : {"“", "”", "„", "–", "—", "…", "′", "’"})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, std::string_view(mark).size(), " ");
    std::set<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.insert(word);
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 || std::isalnum(c) || c == '-') {
            word += static_cast<char>(std::tolower(c));
        } else {
            flush();
        }
    }
    flush();
    return words;
}

struct HelpRow {
    std::vector<std::string> Keys;
    std::string Text;
};

// The rows of the table „Tasten" (after its heading row): the key cell split at ", ".
std::vector<HelpRow> KeyRows(const std::string& html, const std::string& heading) {
    const std::size_t from = html.find("<b>" + heading + "</b>");
    const std::size_t to = html.find("</table>", from);
    EXPECT_NE(from, std::string::npos) << heading;
    std::vector<HelpRow> rows;
    if (from == std::string::npos) return rows;
    const std::string table = html.substr(from, to - from);
    const std::regex row(R"(<tr><td>([^<]*)</td><td>([\s\S]*?)</td></tr>)");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it) {
        HelpRow r;
        const std::string cell = (*it)[1];
        std::size_t start = 0;
        while (start <= cell.size()) {
            const std::size_t comma = cell.find(", ", start);
            r.Keys.push_back(cell.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 2;
        }
        r.Text = WithoutTags((*it)[2]);
        rows.push_back(r);
    }
    return rows;
}

// A key as the page writes it: German names for the modifiers on the German page.
std::string HelpKey(std::string_view key, bool german) {
    std::string k(key);
    if (!german) return k;
    const std::pair<std::string, std::string> names[] = {{"Ctrl+", "Strg+"}, {"Shift+", "Umschalt+"}};
    for (const auto& [from, to] : names)
        for (std::size_t at = k.find(from); at != std::string::npos; at = k.find(from, at + to.size()))
            k.replace(at, from.size(), to);
    return k;
}

struct Page {
    const char* File;
    const char* Heading;
    TextLanguage Language;
};

// Every key of the table stands in the key table of both help pages, in the row of its
// command: the row names every word of the command's text (Return counts as Enter).
TEST(CommandTable, BothHelpPagesListEveryKeyWithItsCommand) {
    const auto table = EnglishTranslations();
    for (const Page& page : {Page{"hilfe.html", "Tasten", TextLanguage::German},
                             Page{"help.html", "Keys", TextLanguage::English}}) {
        SCOPED_TRACE(page.File);
        const std::vector<HelpRow> rows = KeyRows(ReadFile(std::string(ABB_SOURCE_DIR) + "/ui/help/" + page.File), page.Heading);
        ASSERT_GE(rows.size(), 30u);
        const bool german = page.Language == TextLanguage::German;
        for (const Command& c : All()) {
            for (std::string_view key : c.KeyList()) {
                if (key == "Return") continue;  // the same key as Enter to the reader
                const std::string shown = HelpKey(key, german);
                const HelpRow* found = nullptr;
                for (const HelpRow& row : rows)
                    for (const std::string& k : row.Keys)
                        if (k == shown) found = &row;
                ASSERT_NE(found, nullptr) << shown << " (" << c.Id << ")";
                const std::string text = german ? c.Text : Translate(table, c.Context, c.Text);
                const std::set<std::string> words = Words(found->Text);
                for (const std::string& word : Words(text))
                    EXPECT_TRUE(words.count(word)) << shown << ": \"" << word << "\" of \"" << text << "\" not in \""
                                                   << found->Text << "\"";
            }
        }
    }
}

}  // namespace
