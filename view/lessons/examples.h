// The examples „Beispiele": classic maps, each a lesson file shipped with the program and a
// one-line caption (German; ExampleCaption in the text language). The list is shared by every front end; the bytes of the files
// come from the front end (the window's resources, the installed folder).
#pragma once

#include <span>
#include <string>
#include <string_view>

struct Example {
    std::string_view Id;       // short name, also the link "beispiel:ID" of the help
    std::string_view Caption;  // one line, German, UTF-8
    std::string_view File;     // the lesson file's name, in data/examples and installed
};

// Every example, in the order of the menu.
std::span<const Example> Examples();

// The caption in the text language (view/texts.h).
std::string ExampleCaption(const Example& example);

// The example of this id; none for an unknown id.
const Example* FindExample(std::string_view id);

// Scheme of the help's links that open an example ("beispiel:moebius").
inline constexpr std::string_view ExampleLinkScheme = "beispiel";
