// Writes COUNT expression texts, one per line, for memory checks and
// throughput runs: valid expressions of every size, texts with invalid
// characters, and texts at the limits of nodes, positions and literals.
// With PERCENT, that share of the texts lies past one of the limits; with
// "typed", the texts are short ones as people type them, more than half of
// them with a slip.
//
//     generate-texts COUNT [SEED [PERCENT | typed]]

#include "ConversionSupport.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using exprtree::test::Repeat;

class TextGenerator {
public:
    explicit TextGenerator(unsigned seed) : Random(seed) {}

    std::string Next() {
        switch (Pick(8)) {
        case 0:
            return Noise();
        case 1:
            return Limit(false);
        case 2: {
            std::string text = Expression(0);
            text.insert(Pick(text.size() + 1), Noise());
            return text;
        }
        default:
            return Expression(0);
        }
    }

    // A text at one of the limits of nodes, positions and literals; with
    // past, one that lies beyond it and ends in a run-time error.
    std::string Limit(bool past) {
        const int step = static_cast<int>(Pick(5));
        switch (Pick(past ? 5 : 4)) {
        case 0:
            return Repeat("-", (past ? 101 : 97) + step) + "1";
        case 1:
            return "-" + Repeat("1+", (past ? 50 : 48) + step % 3) + "1";
        case 2: {
            const int depth = (past ? 127 : 124) + step;
            return Repeat("(", depth) + "1" + Repeat(")", depth);
        }
        case 3:
            return "1+" + Repeat(" ", (past ? 253 : 250) + step) + "2";
        default:
            return Expression(2) + "*" + std::to_string(2147483600 + Pick(47));
        }
    }

    bool Chance(std::size_t percent) { return Pick(100) < percent; }

    // A short expression of a few operands, as typed into the box, with a
    // slip in 55 of 100: a letter, an equals sign, a full-width character,
    // a blank after a number or a bracket too many or too few.
    std::string Typed() {
        static const char* const operators[] = {"+", "-", "*", "/", "^", " + ", " * "};
        std::string text = Operand();
        for (std::size_t n = 1 + Pick(4); n > 0; --n) {
            text += operators[Pick(std::size(operators))];
            text += Operand();
        }
        if (Chance(55)) {
            static const char* const slips[] = {"x", "=", "１", "＋", "（",
                                                "a", " ", "(",  ")",  "."};
            text.insert(Pick(text.size() + 1), slips[Pick(std::size(slips))]);
        }
        return text;
    }

private:
    std::size_t Pick(std::size_t count) { return Random() % count; }

    std::string Number() {
        static const char* const literals[] = {"0", "7", "12", "007", "912", "2147483599"};
        return Pick(4) == 0 ? std::to_string(Random() % 100000)
                            : literals[Pick(std::size(literals))];
    }

    std::string Operand() {
        switch (Pick(6)) {
        case 0:
            return "(" + std::to_string(Pick(100)) + "+" + std::to_string(Pick(100)) + ")";
        case 1:
            return "-" + std::to_string(Pick(100));
        default:
            return std::to_string(Pick(1000));
        }
    }

    std::string Expression(int depth) {
        if (depth > 5 || Pick(3) == 0) {
            return Number();
        }
        static const char* const operators[] = {"+", "-", "*", "/", "^", " + ", "^ "};
        switch (Pick(4)) {
        case 0:
            return std::string(Pick(2) ? "-" : "+") + Expression(depth + 1);
        case 1:
            return "(" + Expression(depth + 1) + ")";
        default:
            return Expression(depth + 1) + operators[Pick(std::size(operators))] +
                   Expression(depth + 1);
        }
    }

    std::string Noise() {
        static const char* const pieces[] = {"x",  " ", "\t", "１", "あ",
                                             "　", ")", "(",  "^^", "2147483647"};
        std::string text;
        for (std::size_t n = Pick(4); n > 0; --n) {
            text += pieces[Pick(std::size(pieces))];
        }
        return text;
    }

    std::mt19937 Random;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: generate-texts COUNT [SEED [PERCENT | typed]]\n");
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    TextGenerator generator(argc >= 3 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                      : 1u);
    const bool typed = argc == 4 && std::string(argv[3]) == "typed";
    const std::size_t pastLimit = argc == 4 && !typed ? std::strtoul(argv[3], nullptr, 10) : 0;
    for (long i = 0; i < count; ++i) {
        const std::string text = typed ? generator.Typed()
                                 : pastLimit > 0 && generator.Chance(pastLimit)
                                     ? generator.Limit(true)
                                     : generator.Next();
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
