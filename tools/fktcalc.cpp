// fktcalc: evaluates formulas at points from the command line or in batch.
//
//   fktcalc [OPTION]... [--] FORMULA RE IM   one answer line
//   fktcalc [OPTION]... < cases              one case per line: FORMULA<TAB>RE<TAB>IM
//
// --q RE IM and --p RE IM give the values of the letters Q and P for every case (0 + 0i
// without them).
//
// Each case gives exactly one line: RE<TAB>IM<TAB>CODE, or FAIL<TAB>KIND<TAB>CODE when a
// floating-point failure left the evaluator (CODE is FormulaError after the call), or
// ERROR<TAB>message for a malformed case. The formula is taken as raw 8-bit bytes.
// The help text below is the reference for the protocol, the number syntax and the exit
// codes; the man page (data/fktcalc.1.in) repeats it.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "charclass.h"
#include "compiledformula.h"
#include "fktkomplex.h"

#ifndef FKTCALC_VERSION
#error "FKTCALC_VERSION must come from the build (the project's version)"
#endif

namespace {

// Exit codes.
enum : int {
    ExitOk = 0,          // every case answered
    ExitUsage = 1,       // malformed command line
    ExitReadFailed = 2,  // standard input could not be read
    ExitWriteFailed = 3, // standard output could not be written
};

constexpr std::size_t OutputFlushSize = 1 << 16;
constexpr std::size_t InputChunkSize = 1 << 16;

constexpr char Help[] =
    "usage: fktcalc [OPTION]... [--] FORMULA RE IM\n"
    "       fktcalc [OPTION]... < CASES\n"
    "\n"
    "Evaluates formulas of the formula language of Vudodore Abbildungen at points of\n"
    "the complex plane.\n"
    "\n"
    "With FORMULA RE IM, evaluates FORMULA at Z = RE + IM*i and prints one answer line.\n"
    "Without them, reads cases from standard input, one per line, FORMULA<TAB>RE<TAB>IM\n"
    "(a CR before the newline is dropped; the last line may lack its newline), and\n"
    "answers each with one line, in order, as soon as it has been read.\n"
    "\n"
    "Answer lines:\n"
    "  RE<TAB>IM<TAB>CODE      the value, printed as %.21Lg (every NaN as \"nan\"), and the\n"
    "                          evaluator's fault code: 0 none, 1 syntax, 2 guard\n"
    "                          (zero divisor, factor too large, guarded function),\n"
    "                          4 out of range\n"
    "  FAIL<TAB>KIND<TAB>CODE  a floating-point failure ended the evaluation; KIND is\n"
    "                          invalid, zerodivide or overflow, CODE the fault code then\n"
    "  ERROR<TAB>MESSAGE       a malformed case: not three fields, or RE or IM not a number\n"
    "\n"
    "The formula is taken as raw 8-bit bytes (Windows-1252: the middle dot is B7, the\n"
    "capital E with acute C9); letters are not changed to capitals.\n"
    "\n"
    "RE and IM are plain decimal numbers: an optional sign, digits with an optional\n"
    "decimal point (at least one digit), and an optional exponent: e or E, an optional\n"
    "sign and digits. Nothing else is accepted: no blanks, no hexadecimal numbers, no\n"
    "inf or nan. A number too small for the extended real (80-bit on x86, 128-bit on\n"
    "arm64) is rounded to a subnormal value or to zero; a number too large is malformed.\n"
    "\n"
    "Options:\n"
    "  --q RE IM    the value RE + IM*i of the letter Q in the formula, for every case\n"
    "               (0 without this option)\n"
    "  --p RE IM    the value of the letter P, which the formula reads as a letter only\n"
    "               as its last character (0 without this option)\n"
    "               RE and IM of --q and --p are numbers as for the cases, each of\n"
    "               magnitude 1E300 at most; each option may be given once\n"
    "  --reference  evaluate with the reference evaluator, which reads the formula text\n"
    "               afresh for every point; the answers are the same\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "  --           end of the options (for a formula that begins with \"--\")\n"
    "\n"
    "Exit status:\n"
    "  0  every case was answered (in batch mode ERROR lines count as answers)\n"
    "  1  malformed command line: unknown option, wrong number of operands, RE or IM\n"
    "     not a number (the ERROR line is printed all the same), a malformed --q or\n"
    "     --p (numbers missing, not numbers, beyond 1E300, given twice)\n"
    "  2  standard input could not be read (the cases read until then are answered)\n"
    "  3  standard output could not be written: full disk, closed output, or a reader\n"
    "     that went away; fktcalc stops at the first failed write\n";

constexpr char TryHelp[] = "Try 'fktcalc --help'.\n";

// Writes to standard output through a buffer of its own, so every failure is seen
// with its errno, and stops for good at the first one.
class Output {
public:
    bool Put(std::string_view text) {
        buffer_.append(text);
        return buffer_.size() < OutputFlushSize || Flush();
    }

    bool Flush() {
        std::size_t done = 0;
        while (!failed_ && done < buffer_.size()) {
            const ssize_t n = ::write(STDOUT_FILENO, buffer_.data() + done, buffer_.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                error_ = n < 0 ? errno : EIO;
                failed_ = true;
            }
        }
        buffer_.clear();
        return !failed_;
    }

    int Error() const { return error_; }

private:
    std::string buffer_;
    bool failed_ = false;
    int error_ = 0;
};

void Complain(const char* what, int error) {
    std::fprintf(stderr, "fktcalc: %s: %s\n", what, std::strerror(error));
}

int WriteFailed(const Output& out) {
    Complain("cannot write standard output", out.Error());
    return ExitWriteFailed;
}

// The values of Q and P for every case of the run (from --q and --p).
FormulaParameters Parameters;

// The evaluation behind every answer, chosen once at start.
using Evaluator = ExtComplex (*)(std::string_view formula, const ExtComplex& z);

// The default evaluator: the formula compiled once and kept while the next lines bring
// the same text. It gives the answers of the reference evaluator, bit for bit.
ExtComplex EvaluateDefault(std::string_view formula, const ExtComplex& z) {
    static std::string text;
    static std::optional<CompiledFormula> compiled;
    if (!compiled || text != formula) {
        compiled.reset();
        text = formula;
        compiled.emplace(CompiledFormula(formula).WithParameters(Parameters));
    }
    return compiled->Evaluate(z);
}

ExtComplex EvaluateReference(std::string_view formula, const ExtComplex& z) {
    return EvaluateFormula(formula, z, Parameters);
}

// A whole field as a plain decimal number: [+-] digits [. digits] [(e|E) [+-] digits],
// at least one digit in the mantissa, nothing before or after. Underflow gives what
// strtold gives (a subnormal value or zero); overflow is refused.
bool ParseNumber(std::string_view field, long double& value) {
    std::size_t i = 0;
    const std::size_t n = field.size();
    auto digits = [&] {
        const std::size_t start = i;
        while (i < n && IsDigit(static_cast<unsigned char>(field[i]))) ++i;
        return i - start;
    };
    if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < n && field[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < n && (field[i] == 'e' || field[i] == 'E')) {
        ++i;
        if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    if (i != n) return false;
    // The field is now known to be a plain decimal number, which strtold reads whole
    // (no locale is set, so the point is the decimal separator).
    const std::string text(field);
    errno = 0;
    value = std::strtold(text.c_str(), nullptr);
    return !(errno == ERANGE && std::isinf(value));
}

// printf's %.21Lg, except that every NaN prints as "nan" whatever its sign.
void AppendPart(std::string& out, long double x) {
    if (std::isnan(x)) {
        out += "nan";
        return;
    }
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.21Lg", x);
    out.append(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

void AppendCode(std::string& out) { out += std::to_string(static_cast<int>(FormulaError)); }

struct AnswerText {
    std::string line;        // with its newline
    bool badNumber = false;  // RE or IM was not a number
};

// One answer line for a formula and the parts of the point.
AnswerText Answer(Evaluator evaluate, std::string_view formula, std::string_view re, std::string_view im) {
    ExtComplex z;
    if (!ParseNumber(re, z.Re)) return {"ERROR\tbad real part\n", true};
    if (!ParseNumber(im, z.Im)) return {"ERROR\tbad imaginary part\n", true};
    std::string out;
    const char* kind = nullptr;
    try {
        const ExtComplex w = evaluate(formula, z);
        AppendPart(out, w.Re);
        out += '\t';
        AppendPart(out, w.Im);
    } catch (const EInvalidOp&) {
        kind = "invalid";
    } catch (const EZeroDivide&) {
        kind = "zerodivide";
    } catch (const EOverflow&) {
        kind = "overflow";
    } catch (const std::bad_alloc&) {
        return {"ERROR\tout of memory\n"};
    } catch (const std::exception& e) {
        // Nothing else is expected to leave the evaluator; report it on this line only.
        std::string message = e.what();
        for (char& c : message) {
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        }
        return {"ERROR\t" + message + "\n"};
    }
    if (kind) {
        out = "FAIL\t";
        out += kind;
    }
    out += '\t';
    AppendCode(out);
    out += '\n';
    return {std::move(out)};
}

// One input line (without its newline) to one answer line.
std::string AnswerLine(Evaluator evaluate, std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos) {
        return "ERROR\texpected FORMULA<TAB>RE<TAB>IM\n";
    }
    return Answer(evaluate, line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1))
        .line;
}

// Reads standard input as it comes and answers every line, the last one also without a
// newline. The answers to what one read brought are written before the next read, so a
// failed write ends the run at once and a reader sees each answer without delay.
int RunBatch(Evaluator evaluate) {
    Output out;
    std::string pending;
    std::string chunk(InputChunkSize, '\0');
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            if (!out.Flush()) return WriteFailed(out);
            Complain("cannot read standard input", error);
            return ExitReadFailed;
        }
        if (got == 0) break;
        // Only the new bytes are searched, so a very long line costs no rescans.
        std::size_t nl = pending.size();
        pending.append(chunk, 0, static_cast<std::size_t>(got));
        std::size_t start = 0;
        while ((nl = pending.find('\n', nl)) != std::string::npos) {
            if (!out.Put(AnswerLine(evaluate, std::string_view(pending).substr(start, nl - start)))) {
                return WriteFailed(out);
            }
            start = ++nl;
        }
        pending.erase(0, start);
        if (!out.Flush()) return WriteFailed(out);
    }
    if (!pending.empty() && !out.Put(AnswerLine(evaluate, pending))) return WriteFailed(out);
    return out.Flush() ? ExitOk : WriteFailed(out);
}

int PrintText(std::string_view text) {
    Output out;
    return out.Put(text) && out.Flush() ? ExitOk : WriteFailed(out);
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "fktcalc: %s\n%s", message.c_str(), TryHelp);
    return ExitUsage;
}

// Largest magnitude of a part of --q or --p.
constexpr long double ParameterBound = 1E300L;

// The two numbers behind the option at argv[at] (--q or --p), into value; at moves to the
// last of them. An empty optional when they are fine, else the message.
std::optional<std::string> ParseParameter(int argc, char** argv, int& at, ExtComplex& value) {
    const std::string option = argv[at];
    if (argc - at < 3) return "option '" + option + "' needs two numbers, RE IM";
    long double* parts[2] = {&value.Re, &value.Im};
    for (long double* part : parts) {
        const std::string_view field = argv[++at];
        if (!ParseNumber(field, *part)) {
            return "option '" + option + "': '" + std::string(field) + "' is not a number";
        }
        if (std::fabs(*part) > ParameterBound) {
            return "option '" + option + "': '" + std::string(field) + "' is beyond 1E300 in magnitude";
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that went away is a failed write (EPIPE) like any other, with its exit
    // code and message, not death by SIGPIPE: whatever disposition the parent left.
    std::signal(SIGPIPE, SIG_IGN);
    Evaluator evaluate = EvaluateDefault;
    bool seenQ = false;
    bool seenP = false;
    int first = 1;
    // Options come first; every leading argument that begins with "--" is one.
    for (; first < argc; ++first) {
        const std::string_view arg = argv[first];
        if (!arg.starts_with("--")) break;
        if (arg == "--") {
            ++first;
            break;
        }
        if (arg == "--help") return PrintText(Help);
        if (arg == "--version") return PrintText("fktcalc " FKTCALC_VERSION "\n");
        if (arg == "--reference") {
            evaluate = EvaluateReference;
            continue;
        }
        if (arg == "--q" || arg == "--p") {
            bool& seen = arg == "--q" ? seenQ : seenP;
            if (seen) return UsageError("option '" + std::string(arg) + "' given twice");
            seen = true;
            ExtComplex& value = arg == "--q" ? Parameters.Q : Parameters.P;
            if (const auto message = ParseParameter(argc, argv, first, value)) return UsageError(*message);
            continue;
        }
        return UsageError("unknown option '" + std::string(arg) + "'");
    }
    const int operands = argc - first;
    if (operands == 0) return RunBatch(evaluate);
    if (operands != 3) return UsageError("expected FORMULA RE IM, or no operands to read cases from standard input");

    const AnswerText answer = Answer(evaluate, argv[first], argv[first + 1], argv[first + 2]);
    const int written = PrintText(answer.line);
    if (written != ExitOk) return written;
    return answer.badNumber ? ExitUsage : ExitOk;
}
