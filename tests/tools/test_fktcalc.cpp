// fktcalc in batch and single-case mode: one answer line per input line, the value,
// the fault code, the kind of a floating-point failure, and malformed lines; the number
// syntax of RE and IM; options and exit codes; failed reads and writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// In a cross build the program runs under an emulator: its command, words without blanks.
#ifndef FKTCALC_EMULATOR
#define FKTCALC_EMULATOR ""
#endif

// The words that start the program: the emulator's, if any, then the program.
std::vector<std::string> ProgramWords() {
    std::vector<std::string> words;
    std::istringstream emulator(FKTCALC_EMULATOR);
    for (std::string word; emulator >> word;) words.push_back(word);
    words.emplace_back(FKTCALC_PATH);
    return words;
}

const std::string Fktcalc = [] {
    std::string command;
    for (const std::string& word : ProgramWords()) command += (command.empty() ? "'" : " '") + word + "'";
    return command;
}();

// Values printed with 21 significant digits show the format of long double.
#if LDBL_MANT_DIG == 64  // x87 80-bit extended (x86)
const std::string RangeFaultText = "1.00000000000000000002e+30";  // 1E30, the final range fault's value
const std::string PiText = "3.14159265358979323851";
const std::string TenToMinus3000 = "9.99999999999999999959e-3001";
const std::string NearLeastSubnormal = "4e-4951";  // rounds to the least subnormal
const std::string LeastSubnormal = "3.64519953188247460253e-4951";
#elif LDBL_MANT_DIG == 113  // IEEE binary128 (arm64): 1E30 and 1E-3000 are held closer
const std::string RangeFaultText = "1e+30";
const std::string PiText = "3.14159265358979323846";
const std::string TenToMinus3000 = "1e-3000";
const std::string NearLeastSubnormal = "7e-4966";
const std::string LeastSubnormal = "6.47517511943802511092e-4966";
#else
#error "the printed values of this long double format are not known: add them here"
#endif

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

struct Result {
    int status = -1;  // exit code, or 128 + signal
    std::string out;
    std::string err;
};

// Scratch files of this run: other runs of this test may share the folder.
std::string ScratchPath(const std::string& name) {
    return testing::TempDir() + "fktcalc_test_" + std::to_string(getpid()) + "_" + name;
}

// Runs a bash command line; FKTCALC in it stands for the program.
Result RunBash(std::string command) {
    for (std::size_t at; (at = command.find("FKTCALC")) != std::string::npos;) command.replace(at, 7, Fktcalc);
    const std::string errPath = ScratchPath("stderr.txt");
    const std::string scriptPath = ScratchPath("command.sh");
    std::ofstream(scriptPath) << command << "\n";
    Result result;
    FILE* pipe = popen(("bash " + Quoted(scriptPath) + " 2>" + Quoted(errPath)).c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::stringstream err;
    err << std::ifstream(errPath).rdbuf();
    result.err = err.str();
    std::remove(scriptPath.c_str());
    std::remove(errPath.c_str());
    return result;
}

// Output lines of a command that must succeed.
std::vector<std::string> RunLines(const std::string& command) {
    const Result r = RunBash(command);
    EXPECT_EQ(r.status, 0) << command << "\n" << r.err;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = r.out.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(r.out.substr(start, nl - start));
    }
    EXPECT_EQ(start, r.out.size()) << "unterminated last line";
    return lines;
}

// Writes the lines (the last one without a newline) to a file and returns its path.
std::string InputFile(const std::vector<std::string>& lines, bool finalNewline = true) {
    std::string input;
    for (const auto& line : lines) input += line + "\n";
    if (!finalNewline && !input.empty()) input.pop_back();
    const std::string path = ScratchPath("input.txt");
    std::ofstream(path, std::ios::binary) << input;
    return path;
}

// Removes the input file when all tests have run.
class ScratchCleanup : public testing::Environment {
public:
    void TearDown() override { std::remove(ScratchPath("input.txt").c_str()); }
};
const auto* const Cleanup = testing::AddGlobalTestEnvironment(new ScratchCleanup);

struct BatchCase {
    std::string input;
    std::string want;
};

// Both evaluators must give these answers, line for line.
TEST(Fktcalc, AnswersEveryLineInOrder) {
    const BatchCase cases[] = {
        {"SIN(Z)\t0\t0", "0\t0\t0"},
        {"2+3*4\t0\t0", "14\t0\t0"},
        {"Z\t1.5\t-2", "1.5\t-2\t0"},
        {"1/0\t0\t0", "10000000000\t0\t2"},
        {"Z*Z\t1e8\t0", RangeFaultText + "\t0\t4"},
        {"\t0\t0", "0\t0\t1"},                          // empty formula
        {"z\t1\t1", "0\t0\t1"},                         // no change of case
        {"Z\xB7Z\t3\t0", "9\t0\t0"},                    // raw 8-bit operator
        {"PI\t0\t0", PiText + "\t0\t0"},
        {"Z\t1\t2\r", "1\t2\t0"},                       // CR stripped
        {"Z*Z\t0\t1e200", "FAIL\toverflow\t0"},
        {"+GAMMA(0)-GAMMA(0)\t0\t0", "FAIL\tinvalid\t1"},  // pole minus pole
        {"GAMMA(0)-GAMMA(0)\t0\t0", "FAIL\tinvalid\t0"},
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
    std::vector<std::string> input;
    for (const auto& c : cases) input.push_back(c.input);
    const std::string path = InputFile(input, false);

    for (const std::string options : {"", "--reference"}) {
        SCOPED_TRACE(options);
        const auto lines = RunLines("FKTCALC " + options + " < " + Quoted(path));
        ASSERT_EQ(lines.size(), std::size(cases));
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], cases[i].want) << cases[i].input;
    }
}

// --q and --p hold for every case of a batch, with either evaluator; without them Q and
// P are 0.
TEST(Fktcalc, ParametersForEveryCase) {
    const std::string path = InputFile({"Z*Q+P\t1\t1", "Q\t0\t0", "P\t0\t0", "PI\t0\t0", "(Z-Q)/(1-Q*Z)\t2\t0",
                                        "Q*Z\t1\t0"});
    for (const std::string evaluator : {"", " --reference"}) {
        SCOPED_TRACE(evaluator);
        EXPECT_EQ(RunLines("FKTCALC" + evaluator + " < " + Quoted(path)),
                  (std::vector<std::string>{"0\t0\t0", "0\t0\t0", "0\t0\t0", PiText + "\t0\t0",
                                            "2\t0\t0", "0\t0\t0"}));
        EXPECT_EQ(RunLines("FKTCALC --q 0.5 0 --p 3 -1" + evaluator + " < " + Quoted(path)),
                  (std::vector<std::string>{"3.5\t-0.5\t0", "0.5\t0\t0", "3\t-1\t0", PiText + "\t0\t0",
                                            "10000000000\t0\t2", "0.5\t0\t0"}));
        // Q beyond the product guard, in a batch and at the option's bound.
        EXPECT_EQ(RunLines("FKTCALC" + evaluator + " --q 1e30 0 < " + Quoted(path)).back(),
                  "10000000000\t0\t2");
        EXPECT_EQ(RunLines("FKTCALC" + evaluator + " --q 1e300 0 'Q*0' 0 0"),
                  std::vector<std::string>{"10000000000\t0\t2"});
    }
}

TEST(Fktcalc, SingleCaseFromArguments) {
    EXPECT_EQ(RunLines("FKTCALC 'Z+1' 1 2"), std::vector<std::string>{"2\t2\t0"});
    EXPECT_EQ(RunLines("FKTCALC '' 0 0"), std::vector<std::string>{"0\t0\t1"});
    EXPECT_EQ(RunLines("FKTCALC --reference 'Z+1' 1 2"), std::vector<std::string>{"2\t2\t0"});
    // A formula that begins with "--" follows the end of the options; "-Z" needs nothing.
    EXPECT_EQ(RunLines("FKTCALC -- '--Z' 1 2"), std::vector<std::string>{"-1\t-2\t1"});
    EXPECT_EQ(RunLines("FKTCALC '-Z' 1 2"), std::vector<std::string>{"-1\t-2\t0"});
}

// RE and IM: plain decimal numbers only, the same rule for both parts.
TEST(Fktcalc, NumberSyntax) {
    struct NumberCase {
        std::string text;
        std::string value;  // as printed; empty: refused
    };
    const NumberCase cases[] = {
        {"1", "1"},
        {"-1.5", "-1.5"},
        {"+2", "2"},
        {"-0", "-0"},
        {"1.", "1"},
        {".5", "0.5"},
        {"007", "7"},
        {"1e3", "1000"},
        {"1E+3", "1000"},
        {"2.5e-1", "0.25"},
        {"1.e2", "100"},
        {"1e-3000", TenToMinus3000},
        {NearLeastSubnormal, LeastSubnormal},  // underflow to the least subnormal
        {"1e-99999", "0"},                            // underflow to zero
        {"-1e-99999", "-0"},
        {"1e99999", ""},  // overflow
        {"-1e5000", ""},
        {"", ""},
        {" 1", ""},
        {"1 ", ""},
        {"0x1p3", ""},
        {"0x10", ""},
        {"inf", ""},
        {"-inf", ""},
        {"infinity", ""},
        {"nan", ""},
        {"nan(123)", ""},
        {".", ""},
        {"-", ""},
        {"+-1", ""},
        {"e5", ""},
        {"1e", ""},
        {"1e+", ""},
        {"1.2.3", ""},
        {"1,5", ""},
        {"1e5.0", ""},
        {std::string("1\0", 2), ""},
    };
    std::vector<std::string> input;
    for (const auto& c : cases) {
        input.push_back("Z\t" + c.text + "\t0");
        input.push_back("Z\t0\t" + c.text);
    }
    const auto lines = RunLines("FKTCALC < " + Quoted(InputFile(input)));
    ASSERT_EQ(lines.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const NumberCase& c = cases[i];
        const bool ok = !c.value.empty();
        EXPECT_EQ(lines[2 * i], ok ? c.value + "\t0\t0" : "ERROR\tbad real part") << "RE " << Quoted(c.text);
        EXPECT_EQ(lines[2 * i + 1], ok ? "0\t" + c.value + "\t0" : "ERROR\tbad imaginary part")
            << "IM " << Quoted(c.text);
    }
}

TEST(Fktcalc, CommandLineAndExitCodes) {
    struct CommandCase {
        std::string args;
        int status;
        std::string out;  // whole standard output; "*" any
        std::string err;  // contained in standard error
    };
    const CommandCase cases[] = {
        {"--version", 0, std::string("fktcalc ") + FKTCALC_VERSION + "\n", ""},
        {"--reference --version", 0, std::string("fktcalc ") + FKTCALC_VERSION + "\n", ""},
        {"--help", 0, "*", ""},
        {"--bogus Z 1 2", 1, "", "unknown option '--bogus'"},
        {"--Z 1 2", 1, "", "unknown option '--Z'"},
        {"Z 1", 1, "", "expected FORMULA RE IM"},
        {"Z 1 2 3", 1, "", "expected FORMULA RE IM"},
        {"Z ' 1' 0", 1, "ERROR\tbad real part\n", ""},
        {"Z 1 nan", 1, "ERROR\tbad imaginary part\n", ""},
        {"'1/0' 0 0", 0, "10000000000\t0\t2\n", ""},
        {"'Z*Z' 0 1e200", 0, "FAIL\toverflow\t0\n", ""},
        // Q and P: two numbers each by the rule of RE and IM, at most 1E300, once each.
        {"--q 1 2 'Z+Q' 0 0", 0, "1\t2\t0\n", ""},
        {"--q -1 -2 --p 3 4 --reference 'Q+P' 0 0", 0, "2\t2\t0\n", ""},
        {"--p 5 5 'P+1' 0 0", 0, "0\t0\t1\n", ""},  // P is the letter only at the end
        {"--q 1e300 -1e300 'Z' 0 0", 0, "0\t0\t0\n", ""},
        {"--q", 1, "", "option '--q' needs two numbers"},
        {"--p 1", 1, "", "option '--p' needs two numbers"},
        {"--q 1 Z 0 0", 1, "", "option '--q': 'Z' is not a number"},
        {"--q x 0 Z 0 0", 1, "", "'x' is not a number"},
        {"--p nan 0 Z 0 0", 1, "", "'nan' is not a number"},
        {"--p 0 -inf Z 0 0", 1, "", "'-inf' is not a number"},
        {"--q ' 1' 0 Z 0 0", 1, "", "' 1' is not a number"},
        {"--q 1e99999 0 Z 0 0", 1, "", "'1e99999' is not a number"},
        {"--q 0 1.0000001e300 Z 0 0", 1, "", "beyond 1E300"},
        {"--p -1e301 0 Z 0 0", 1, "", "beyond 1E300"},
        {"--q 1 2 --q 1 2 Z 0 0", 1, "", "option '--q' given twice"},
        {"--p 1 2 --reference --p 3 4 Z 0 0", 1, "", "option '--p' given twice"},
        {"--Q 1 2 Z 0 0", 1, "", "unknown option '--Q'"},
        {"< /", 2, "", "cannot read standard input"},
        {"<&-", 2, "", "cannot read standard input"},
    };
    for (const auto& c : cases) {
        const Result r = RunBash("FKTCALC " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        if (c.out != "*") {
            EXPECT_EQ(r.out, c.out) << c.args;
        }
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.err, "") << c.args;
        }
    }
    const std::string help = RunBash("FKTCALC --help").out;
    for (const char* part : {"usage: fktcalc", "--reference", "--q RE IM", "--p RE IM", "Exit status", "inf or nan"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

// Every failed write ends the run at once with exit code 3 and a message, also in the
// middle of an endless input and when SIGPIPE is ignored.
TEST(Fktcalc, StopsAtTheFirstFailedWrite) {
    const std::string endless = "yes \"$(printf 'Z\\t1\\t2')\" | ";
    const std::string cases[] = {
        "FKTCALC 'SIN(Z)' 1 2 > /dev/full",
        "FKTCALC 'SIN(Z)' 1 2 >&-",
        "FKTCALC --help > /dev/full",
        "FKTCALC --version >&-",
        "printf 'Z\\t1\\t2\\n' | FKTCALC > /dev/full",
        endless + "FKTCALC > /dev/full",
        endless + "FKTCALC >&-",
        "trap '' PIPE; " + endless + "FKTCALC | head -n 1 > /dev/null; exit ${PIPESTATUS[1]}",
    };
    for (const auto& command : cases) {
        const Result r = RunBash(command);
        EXPECT_EQ(r.status, 3) << command;
        EXPECT_NE(r.err.find("fktcalc: cannot write standard output: "), std::string::npos) << command << "\n"
                                                                                         << r.err;
    }
}

// The reader went away before the first write: exit code 3 and the message, not death by
// SIGPIPE, also when the parent leaves SIGPIPE at its default. (A shell cannot give the
// default back to a signal it was started with ignored, so the child here resets it.)
TEST(Fktcalc, ReaderGoneIsAFailedWriteWhateverThePipeSignal) {
    const std::string input = InputFile({"Z\t1\t2", "Z+1\t1\t2"});
    const std::vector<std::vector<std::string>> runs = {{"SIN(Z)", "1", "2"}, {"--version"}, {}};
    for (const auto& args : runs) {
        std::vector<std::string> words = ProgramWords();
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const std::string what = args.empty() ? "batch" : args[0];

        int out[2], err[2];
        ASSERT_EQ(pipe(out), 0);
        ASSERT_EQ(pipe(err), 0);
        close(out[0]);  // no reader: every write to out[1] fails
        const int in = open(input.c_str(), O_RDONLY);
        ASSERT_GE(in, 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::signal(SIGPIPE, SIG_DFL);
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            sigprocmask(SIG_UNBLOCK, &pipeSignal, nullptr);
            dup2(in, STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            close(in);
            close(out[1]);
            close(err[0]);
            close(err[1]);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(in);
        close(out[1]);
        close(err[1]);
        std::string message;
        char buffer[512];
        for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
        close(err[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << what << ": ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 3) << what;
        EXPECT_NE(message.find("fktcalc: cannot write standard output: "), std::string::npos) << what << "\n"
                                                                                          << message;
    }
}

// In batch mode each answer is written as soon as its line has been read.
TEST(Fktcalc, AnswersBeforeTheInputEnds) {
    const Result r = RunBash(
        // bash forgets the coprocess's variables once it has ended: keep copies.
        "coproc FKTCALC\n"
        "pid=$COPROC_PID in=${COPROC[1]} out=${COPROC[0]}\n"
        "printf 'Z\\t1\\t2\\n' >&\"$in\"\n"
        "read -r first <&\"$out\"\n"
        "printf 'Z+1\\t1\\t2\\n' >&\"$in\"\n"
        "read -r second <&\"$out\"\n"
        "exec {in}>&-\n"
        "wait \"$pid\"\n"
        "status=$?\n"
        "printf '%s\\n%s\\n' \"$first\" \"$second\"\n"
        "exit $status");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1\t2\t0\n2\t2\t0\n");
}

}  // namespace
