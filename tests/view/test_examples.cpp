// The examples: every catalogue entry is a lesson file that reads, opens in a model
// without a message or a failure, shows a picture other than the start picture, and holds
// the fit's zoom and panning; the catalogue and the folder list the same files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "examples.h"
#include "lesson.h"
#include "model.h"
#include "recordedpicture.h"

namespace {

const std::filesystem::path Folder = EXAMPLES_DIR;

std::unique_ptr<Model> NewModel() {
    return std::make_unique<Model>([](int w, int h) { return std::make_unique<RecordedPicture>(w, h); });
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ExamplesTest, CatalogueHasTwelveOrMoreWithDistinctIdsAndOneLineCaptions) {
    const auto list = Examples();
    EXPECT_GE(list.size(), 12u);
    std::set<std::string_view> ids, files;
    for (const Example& e : list) {
        EXPECT_TRUE(ids.insert(e.Id).second) << e.Id;
        EXPECT_TRUE(files.insert(e.File).second) << e.File;
        EXPECT_FALSE(e.Caption.empty()) << e.Id;
        EXPECT_EQ(e.Caption.find('\n'), std::string_view::npos) << e.Id;
        EXPECT_TRUE(e.File.ends_with(LessonFileSuffix)) << e.File;
        EXPECT_EQ(FindExample(e.Id), &e);
    }
    EXPECT_EQ(FindExample("nichts"), nullptr);
    EXPECT_EQ(FindExample(""), nullptr);

    // The folder holds the catalogue's files and no others, so none is shipped unlisted.
    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        if (entry.path().extension() == LessonFileSuffix) onDisk.insert(entry.path().filename().string());
    EXPECT_EQ(onDisk, std::set<std::string>(files.begin(), files.end()));
}

TEST(ExamplesTest, EachOpensWithoutMessageShowsItsOwnPictureAndHoldsTheFit) {
    auto start = NewModel();
    const Frame startFrame = start->Draw(RedrawBoth);
    const auto startW = CallsOf(startFrame.W);
    ASSERT_FALSE(startW.empty());

    for (const Example& e : Examples()) {
        SCOPED_TRACE(std::string(e.Id));
        const LessonResult read = ReadLesson(Bytes(Folder / std::string(e.File)));
        ASSERT_TRUE(read) << read.Message;
        const Document& lesson = *read.Value;

        auto m = NewModel();
        std::string refused;
        EXPECT_EQ(m->ApplyLesson(lesson, &refused), RedrawBoth);
        EXPECT_EQ(refused, "");
        const Frame frame = m->Draw(RedrawBoth);
        EXPECT_TRUE(frame.Band.empty()) << frame.Band.front();
        EXPECT_FALSE(frame.Box.has_value());
        EXPECT_FALSE(frame.FormulaFault);
        ASSERT_TRUE(frame.W);
        EXPECT_FALSE(SameCalls(CallsOf(frame.W), startW));

        // The stored zoom and panning are what the fit gives for this lesson.
        const ViewSettings opened = m->Settings();
        m->Fit();
        EXPECT_EQ(m->Settings().Zoom, opened.Zoom);
        EXPECT_NEAR(m->Settings().OffsetX, opened.OffsetX, 1e-6);
        EXPECT_NEAR(m->Settings().OffsetY, opened.OffsetY, 1e-6);
    }
}

}  // namespace
