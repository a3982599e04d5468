// A picture for the model's tests that keeps the calls painted on it, and comparisons of
// such calls.
#pragma once

#include <memory>
#include <vector>

#include "picture.h"
#include "recordingcanvas.h"

// A picture that keeps the calls painted on it.
class RecordedPicture : public Picture {
public:
    RecordedPicture(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::unique_ptr<Picture> Copy() const override { return std::make_unique<RecordedPicture>(*this); }
    std::unique_ptr<Canvas> Paint(const PaintStyle&) override { return std::make_unique<Painter>(*this); }
    std::vector<CanvasCall> Calls;

private:
    // Records into its own canvas and hands the calls to the picture when done.
    struct Painter : RecordingCanvas {
        explicit Painter(RecordedPicture& picture) : picture_(picture) {}
        ~Painter() override { picture_.Calls.insert(picture_.Calls.end(), Calls.begin(), Calls.end()); }
        RecordedPicture& picture_;
    };
    int width_;
    int height_;
};

inline std::vector<CanvasCall> CallsOf(const std::shared_ptr<const Picture>& picture) {
    return picture ? dynamic_cast<const RecordedPicture&>(*picture).Calls : std::vector<CanvasCall>();
}

inline bool SameCalls(const std::vector<CanvasCall>& a, const std::vector<CanvasCall>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Op != b[i].Op || a[i].Args != b[i].Args || a[i].Text != b[i].Text || a[i].PenColor != b[i].PenColor)
            return false;
    return true;
}
