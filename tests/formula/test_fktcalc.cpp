// fktcalc in batch and single-case mode: one answer line per input line, the value,
// the fault code, the kind of a floating-point failure, and malformed lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Output lines of a shell command.
std::vector<std::string> RunLines(const std::string& command) {
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    // Without a pipe the result is empty, which the callers notice because they expect at least
    // one line.
    if (!pipe) return lines;
    std::string output;
    char buffer[4096];
    // Appending by count keeps every byte, a NUL included.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // Closed only after reading to the end, so the command can't block on a full pipe. The status
    // must be 0 even when the answers are FAIL or ERROR lines.
    EXPECT_EQ(pclose(pipe), 0) << command;
    std::size_t start = 0;
    // start ends just behind the last newline: for "a\nb\n" it is 4, the size of the output, while
    // "a\nb" leaves it at 2.
    for (std::size_t nl; (nl = output.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(output.substr(start, nl - start));
    }
    EXPECT_EQ(start, output.size()) << "unterminated last line";
    return lines;
}

// Keeps the shell from interpreting s, which must not contain a single quote itself.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

struct BatchCase {
    std::string input;
    std::string want;
};

TEST(Fktcalc, AnswersEveryLineInOrder) {
    // The last column of a FAIL answer is the code set before the failure: in 1/0+LN(Z) the
    // division sets 2, then LN fails.
    const BatchCase cases[] = {
        {"SIN(Z)\t0\t0", "0\t0\t0"},
        {"2+3*4\t0\t0", "14\t0\t0"},
        {"Z\t1.5\t-2", "1.5\t-2\t0"},
        {"1/0\t0\t0", "10000000000\t0\t2"},
        {"Z*Z\t1e8\t0", "1.00000000000000000002e+30\t0\t4"},
        {"\t0\t0", "0\t0\t1"},                          // empty formula
        {"z\t1\t1", "0\t0\t1"},                         // no change of case
        {"Z\xB7Z\t3\t0", "9\t0\t0"},                    // raw 8-bit operator
        {"PI\t0\t0", "3.14159265358979323851\t0\t0"},
        {"Z\t1\t2\r", "1\t2\t0"},                       // CR stripped
        {"Z*Z\t0\t1e200", "FAIL\toverflow\t0"},
        {"+Z-Z\tinf\t0", "FAIL\tinvalid\t1"},
        {"Z-Z\tinf\t0", "FAIL\tinvalid\t0"},
        {"1/0+LN(Z)\t1e-3000\t0", "FAIL\tzerodivide\t2"},
        {"Z\t1", "ERROR\texpected FORMULA<TAB>RE<TAB>IM"},
        {"Z\t1\t2\t3", "ERROR\texpected FORMULA<TAB>RE<TAB>IM"},
        {"", "ERROR\texpected FORMULA<TAB>RE<TAB>IM"},
        {"Z\tx\t0", "ERROR\tbad real part"},
        {"Z\t0\t", "ERROR\tbad imaginary part"},
        {"Z\t1e9999\t0", "ERROR\tbad real part"},
        {std::string(600, '(') + "Z\t1\t0", "0\t0\t1"},  // nested too deeply
        {"Z+1\t7\t0", "8\t0\t0"},                       // last line, no newline
    };
    std::string input;
    for (const auto& c : cases) input += c.input + "\n";
    input.pop_back();
    const std::string path = testing::TempDir() + "fktcalc_input.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the command reads it. Binary mode leaves "\r" and "\xB7" as they are.
    std::ofstream(path, std::ios::binary) << input;

    const auto lines = RunLines(Quoted(FKTCALC_PATH) + " < " + Quoted(path));
    // Fatal, since the loop indexes cases by the number of lines.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], cases[i].want) << cases[i].input;
}

TEST(Fktcalc, SingleCaseFromArguments) {
    EXPECT_EQ(RunLines(Quoted(FKTCALC_PATH) + " 'Z+1' 1 2"), std::vector<std::string>{"2\t2\t0"});
    // The quotes pass an empty formula as an argument of its own.
    EXPECT_EQ(RunLines(Quoted(FKTCALC_PATH) + " '' 0 0"), std::vector<std::string>{"0\t0\t1"});
}

}  // namespace
