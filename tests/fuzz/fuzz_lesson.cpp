// Fuzz target for the reading of lesson files.
//
// Input: the bytes of a file. A file that reads as a lesson must be written and read
// again to the same lesson, and writing that gives the same text (the writer is stable);
// a file that does not read must say why. Crashes, hangs, leaks, undefined behaviour, an
// exception out of the reader and any of these disagreements are findings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lesson.h"

namespace {
void Check(bool holds) {
    if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LessonResult read = ReadLesson(bytes);
    if (!read) {
        Check(!read.Message.empty());
        return 0;
    }
    Check(read.Message.empty() && !LessonProblem(*read.Value));
    const std::string text = WriteLesson(*read.Value);
    const LessonResult again = ReadLesson(text);
    Check(again && SameLesson(*again.Value, *read.Value));
    Check(WriteLesson(*again.Value) == text);
    return 0;
}
