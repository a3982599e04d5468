// What the page's module functions share (webmain.cpp and the other web*.cpp): the one
// model, the frame the page reads after a drawing, JSON output, and the guard that keeps
// an exception from crossing into the page.
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "model.h"
#include "picture.h"
#include "rgbacanvas.h"

struct App {
    Model model{RgbaPicture::Make};
    std::shared_ptr<const Picture> z;
    std::shared_ptr<const Picture> w;
    std::string frameJson = "{}";
    Frame shown;  // the band and the readout of the last frame whose W view was tried, as the page shows them
    std::string text;  // the last text answered to the page
    int motion = 0;    // the simulation's direction of the lesson last opened
};

// The page's model; made by abb_start, which the page calls first.
extern App* app;

void AppendJsonString(std::string& out, const std::string& s);
// Keeps a drawing's frame for the page: its new pictures and its texts as JSON.
void KeepFrame(const Frame& f);
void AppendLines(std::string& out, const std::vector<std::string>& lines);

// The frame the page reads next: only a box with `message`.
inline void KeepBox(const std::string& message) {
    app->frameJson = "{\"box\":";
    AppendJsonString(app->frameJson, message);
    app->frameJson += '}';
}

// What the page reads after an opened lesson or example: the message in abb_message
// (empty when it opened), the direction in abb_state_motion (kept from before when it was
// refused); answers the views to draw anew.
inline unsigned KeepOpened(const LessonOpened& opened) {
    app->text = opened.Message;
    if (opened.Opened) app->motion = static_cast<int>(opened.SimulationMotion);
    return opened.Redraw;
}

// After a typed value or a path started: the message in abb_message (empty when taken);
// answers the views to draw anew.
inline unsigned KeepAnswer(const ParameterAnswer& answer) {
    app->text = answer.Message;
    return answer.Redraw;
}

// Runs an operation of the page; an exception becomes a box in the frame and no redraw.
template <class F>
unsigned Guarded(F&& f) {
    try {
        return f();
    } catch (const std::exception& e) {
        KeepBox(e.what());
        return RedrawNone;
    }
}
