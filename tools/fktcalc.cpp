// fktcalc: evaluates formulas at points from the command line or in batch.
//
//   fktcalc FORMULA RE IM      one answer line
//   fktcalc < cases            one case per line: FORMULA<TAB>RE<TAB>IM
//
// Each case gives exactly one line: RE<TAB>IM<TAB>CODE, or FAIL<TAB>KIND<TAB>CODE when a
// floating-point failure left the evaluator (CODE is FormulaError after the call), or
// ERROR<TAB>message for a malformed case. The formula is taken as raw 8-bit bytes.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "fktkomplex.h"

namespace {

constexpr std::size_t OutputBufferSize = 1 << 16;
constexpr std::size_t InputChunkSize = 1 << 16;
constexpr char Usage[] = "usage: fktcalc FORMULA RE IM   (or cases FORMULA<TAB>RE<TAB>IM on stdin)\n";

// A whole field as a number; false for an empty field or anything left over.
bool ParseNumber(const std::string& field, long double& value) {
    if (field.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtold(field.c_str(), &end);
    const bool overflowed = errno == ERANGE && std::isinf(value);
    return end == field.c_str() + field.size() && !overflowed;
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

// One answer line (with its newline) for a formula and the parts of the point.
std::string Answer(std::string_view formula, const std::string& re, const std::string& im) {
    ExtComplex z;
    if (!ParseNumber(re, z.Re)) return "ERROR\tbad real part\n";
    if (!ParseNumber(im, z.Im)) return "ERROR\tbad imaginary part\n";
    std::string out;
    const char* kind = nullptr;
    try {
        const ExtComplex w = EvaluateFormula(formula, z);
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
        return "ERROR\tout of memory\n";
    } catch (const std::exception& e) {
        // Nothing else is expected to leave the evaluator; report it on this line only.
        std::string message = e.what();
        for (char& c : message) {
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        }
        return "ERROR\t" + message + "\n";
    }
    if (kind) {
        out = "FAIL\t";
        out += kind;
    }
    out += '\t';
    AppendCode(out);
    out += '\n';
    return out;
}

// One input line (without its newline) to one answer line.
std::string AnswerLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos) {
        return "ERROR\texpected FORMULA<TAB>RE<TAB>IM\n";
    }
    return Answer(line.substr(0, tab1), std::string(line.substr(tab1 + 1, tab2 - tab1 - 1)),
                  std::string(line.substr(tab2 + 1)));
}

// Reads stdin in chunks and answers every line, the last one also without a newline.
int RunBatch() {
    static char outputBuffer[OutputBufferSize];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    std::string pending;
    std::string chunk(InputChunkSize, '\0');
    std::size_t got;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0) {
        // Only the new bytes are searched, so a very long line costs no rescans.
        std::size_t nl = pending.size();
        pending.append(chunk, 0, got);
        std::size_t start = 0;
        while ((nl = pending.find('\n', nl)) != std::string::npos) {
            const std::string answer = AnswerLine(std::string_view(pending).substr(start, nl - start));
            std::fwrite(answer.data(), 1, answer.size(), stdout);
            start = ++nl;
        }
        pending.erase(0, start);
    }
    if (!pending.empty()) {
        const std::string answer = AnswerLine(pending);
        std::fwrite(answer.data(), 1, answer.size(), stdout);
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdin) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) return RunBatch();
    if (argc != 4) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const std::string answer = Answer(argv[1], argv[2], argv[3]);
    std::fputs(answer.c_str(), stdout);
    return answer.starts_with("ERROR") ? 2 : 0;
}
