#include "PracticeSets.h"

#include "Convert.h"
#include "ResultViews.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace exprtree {

namespace {

// Mulberry32: a small generator whose numbers depend on the seed alone, so
// that a set is the same on every machine and in every release.
class Seeded {
public:
    explicit Seeded(std::uint32_t seed) : State(seed) {}

    double operator()() {
        State += 0x6d2b79f5U;
        std::uint32_t t = State;
        t = (t ^ (t >> 15U)) * (t | 1U);
        t ^= t + (t ^ (t >> 7U)) * (t | 61U);
        return static_cast<double>(t ^ (t >> 14U)) / 4294967296.0;
    }

private:
    std::uint32_t State;
};

std::size_t Below(Seeded& random, std::size_t count) {
    return static_cast<std::size_t>(std::floor(random() * static_cast<double>(count)));
}

int Between(Seeded& random, int low, int high) {
    return low + static_cast<int>(Below(random, static_cast<std::size_t>(high - low + 1)));
}

template <typename T> T Pick(Seeded& random, const std::vector<T>& list) {
    return list[Below(random, list.size())];
}

template <typename T> std::vector<T> Shuffled(Seeded& random, std::vector<T> list) {
    for (std::size_t i = list.size(); i > 1; --i) {
        std::swap(list[i - 1], list[Below(random, i)]);
    }
    return list;
}

using Strings = std::vector<std::string>;

const Strings Additive = {"+", "-"};
const Strings Multiplicative = {"*", "/"};
const Strings Arithmetic = {"+", "-", "*", "/"};
constexpr std::string_view Operators = "+*/^-";

constexpr std::array Procedures = {"expression", "term", "signed", "power", "primary"};
// A few characters offered beside the right one where a question asks
// what could stand at a position; the core decides which can.
constexpr std::string_view Offered = "0123456789+-*/^().=";
// Texts tried for one question before the set gives up on it; the core
// turns down few of them, so this is never reached.
constexpr int Tries = 50;
constexpr std::size_t LongestText = 30;

std::string Number(Seeded& random) {
    const int high = random() < 0.8 ? 20 : 99;
    return std::to_string(Between(random, 1, high));
}

// Operands joined by operators, one fewer than the operands.
std::string Joined(Seeded& random, const Strings& operators) {
    std::string text = Number(random);
    for (const std::string& op : operators) {
        text += op;
        text += Number(random);
    }
    return text;
}

Strings Repeated(Seeded& random, int count, const Strings& from) {
    Strings out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Pick(random, from));
    }
    return out;
}

// Each level's texts, as a textbook's exercises would write them.
std::string TextOf(PracticeLevel level, Seeded& random);

// Both additive and multiplicative operators, no parentheses.
std::string Precedence(Seeded& random) {
    Strings operators = {Pick(random, Additive), Pick(random, Multiplicative)};
    const int more = Between(random, 0, 2);
    for (const std::string& op : Repeated(random, more, Arithmetic)) {
        operators.push_back(op);
    }
    return Joined(random, Shuffled(random, operators));
}

// Operators of one level only, so that the chain decides the shape.
std::string LeftChain(Seeded& random) {
    const Strings& level = random() < 0.5 ? Additive : Multiplicative;
    const int count = Between(random, 2, 4);
    return Joined(random, Repeated(random, count, level));
}

// Powers to the right, and signs.
std::string RightChain(Seeded& random) {
    const int count = Between(random, 2, 4);
    std::string powers;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            powers += '^';
        }
        if (random() < 0.4) {
            powers += Pick(random, Additive);
        }
        powers += std::to_string(Between(random, 2, 9));
    }
    if (random() < 0.3) {
        std::string text = Number(random);
        return text + Pick(random, Additive) + powers;
    }
    return powers;
}

std::string Parentheses(Seeded& random) {
    // Each part is drawn as it is written, from the left.
    std::string text;
    const auto add = [&text](std::string_view part) { text += part; };
    const auto a = [&] { add(Number(random)); };
    const auto o = [&] { add(Pick(random, Arithmetic)); };
    const auto digit = [&] { add(std::to_string(Between(random, 2, 9))); };
    switch (Below(random, 5)) {
    case 0:
        add("("), a(), o(), a(), add(")"), o(), a();
        break;
    case 1:
        a(), o(), add("("), a(), o(), a(), add(")");
        break;
    case 2:
        add("("), a(), o(), add("("), a(), o(), a(), add("))"), o(), a();
        break;
    case 3:
        add("("), digit(), add("^"), digit(), add(")^"), digit();
        break;
    default:
        add("-("), a(), o(), a(), add(")"), o(), add("("), a(), o(), a(), add(")");
        break;
    }
    return text;
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A text of the easier levels with one of the slips learners make.
std::string Invalid(Seeded& random) {
    constexpr std::array Easier = {PracticeLevel::Precedence, PracticeLevel::LeftChain,
                                   PracticeLevel::Parentheses};
    std::string text = TextOf(Easier[Below(random, Easier.size())], random);
    const auto at = static_cast<std::size_t>(Between(random, 1, static_cast<int>(text.size()) - 1));
    const auto inserted = [&](const Strings& from) {
        return text.substr(0, at) + Pick(random, from) + text.substr(at);
    };
    switch (Below(random, 7)) {
    case 0:
        // A blank after the first number that an operator follows.
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (IsDigit(text[i]) && Operators.find(text[i + 1]) != std::string_view::npos) {
                return text.insert(i + 1, " ");
            }
        }
        return text;
    case 1:
        return inserted({"*", "/", "^", ")"});
    case 2:
        return text + Pick(random, Strings{"+", "-", "*", "/", "^", "("});
    case 3:
        return "(" + text;
    case 4:
        return text + ")";
    case 5:
        return inserted({"x", "=", "."});
    default:
        return text.insert(text.find_first_of(Operators) + 1, "()");
    }
}

std::string TextOf(PracticeLevel level, Seeded& random) {
    switch (level) {
    case PracticeLevel::Precedence:
        return Precedence(random);
    case PracticeLevel::LeftChain:
        return LeftChain(random);
    case PracticeLevel::RightChain:
        return RightChain(random);
    case PracticeLevel::Parentheses:
        return Parentheses(random);
    case PracticeLevel::Invalid:
        break;
    }
    return Invalid(random);
}

// What the core records of a text.
struct Record {
    explicit Record(std::string_view text) : Result(Convert(Table, text, &Spans, &Steps)) {}

    const NodeTable& Nodes() const { return TableShown(Table, Result); }
    bool Accepted() const { return Result.Ended == Outcome::Accepted; }

    // The scanner's position at each step, before the step.
    std::vector<unsigned> PositionsBefore() const {
        std::vector<unsigned> before;
        unsigned position = 0;
        for (const Step& step : Steps) {
            before.push_back(position);
            if (step.What == Step::Kind::Scan || step.What == Step::Kind::Message) {
                position = step.Position;
            }
        }
        return before;
    }

    // Where an operator's or a sign's own character stands: where the
    // scanner was when the parser wrote the operator into the node.
    unsigned OperatorPosition(TNodeIndex node) const {
        const std::vector<unsigned> before = PositionsBefore();
        unsigned place = 0;
        for (std::size_t i = 0; i < Steps.size(); ++i) {
            if (Steps[i].What == Step::Kind::Write && Steps[i].Target == Field::Op &&
                Steps[i].Node == node) {
                place = before[i];
            }
        }
        return place;
    }

    // The positions of a node's own token: each digit of a number, or the
    // operator's character.
    std::vector<unsigned> TokenOf(TNodeIndex node) const {
        if (Nodes().Nodes[node].Branches != 0) {
            return {OperatorPosition(node)};
        }
        std::vector<unsigned> positions;
        for (unsigned at = Spans[node].First; at <= Spans[node].Last; ++at) {
            positions.push_back(at);
        }
        return positions;
    }

    // The last step that wrote a field of a node, counted from 1; 0 for
    // none.
    std::size_t LastWrite(TNodeIndex node, Field field) const {
        for (std::size_t i = Steps.size(); i > 0; --i) {
            const Step& step = Steps[i - 1];
            if (step.What == Step::Kind::Write && step.Node == node && step.Target == field) {
                return i;
            }
        }
        return 0;
    }

    // The message step, counted from 1; 0 for none.
    std::size_t MessageStep() const {
        const auto found = std::find_if(Steps.begin(), Steps.end(), [](const Step& step) {
            return step.What == Step::Kind::Message;
        });
        return found == Steps.end() ? 0 : static_cast<std::size_t>(found - Steps.begin()) + 1;
    }

    NodeTable Table;
    SpanTable Spans{};
    StepList Steps;
    ConvertResult Result;
};

// The innermost procedure active when the scanner moves on from position
// at, the one that takes its character, and the step that moves it,
// counted from 1.
std::optional<std::pair<Rule, std::size_t>> ProcedureTaking(const Record& record, unsigned at) {
    const std::vector<unsigned> before = record.PositionsBefore();
    std::vector<Rule> stack;
    for (std::size_t i = 0; i < record.Steps.size(); ++i) {
        const Step& step = record.Steps[i];
        if (step.What == Step::Kind::Scan && before[i] == at && !stack.empty()) {
            return std::pair{stack.back(), i + 1};
        }
        if (step.What == Step::Kind::Enter) {
            stack.push_back(step.Procedure);
        } else if (step.What == Step::Kind::Leave) {
            stack.pop_back();
        }
    }
    return std::nullopt;
}

// The nodes in the order a walk from the root visits them: each before its
// operands (pre) or after them (post), the left operand first.
void Visit(const NodeTable& nodes, TNodeIndex node, bool pre, std::vector<TNodeIndex>& order) {
    if (node == 0) {
        return;
    }
    if (pre) {
        order.push_back(node);
    }
    Visit(nodes, nodes.Nodes[node].LeftChild, pre, order);
    Visit(nodes, nodes.Nodes[node].RightChild, pre, order);
    if (!pre) {
        order.push_back(node);
    }
}

// The question of the order of a walk that takes the place of another on
// the same accepted text, drawn after the whole set so that the other
// questions stay those drawn before there was this kind.
PracticeQuestion OrderQuestion(const PracticeQuestion& replaced, Seeded& random) {
    const Record record(replaced.Text);
    const bool pre = random() < 0.5;
    std::vector<TNodeIndex> order;
    Visit(record.Nodes(), record.Nodes().Root, pre, order);
    PracticeQuestion question;
    question.Number = replaced.Number;
    question.Level = replaced.Level;
    question.Kind = PracticeKind::Order;
    question.Text = replaced.Text;
    question.Order = pre ? "pre" : "post";
    question.At = static_cast<unsigned>(Below(random, order.size()) + 1);
    question.Positions = record.TokenOf(order[question.At - 1]);
    question.Step = record.LastWrite(0, Field::Root);
    return question;
}

// One question of a kind about a text, or none where the core's record of
// the text does not suit the kind.
std::optional<PracticeQuestion> QuestionOf(PracticeKind kind, const std::string& text,
                                           const Record& record, Seeded& random) {
    PracticeQuestion question;
    question.Kind = kind;
    question.Text = text;
    const NodeTable& nodes = record.Nodes();
    const std::size_t message = record.MessageStep();
    switch (kind) {
    case PracticeKind::Root:
        if (!record.Accepted()) {
            return std::nullopt;
        }
        question.Positions = record.TokenOf(nodes.Root);
        question.Step = record.LastWrite(0, Field::Root);
        return question;
    case PracticeKind::Operand: {
        if (!record.Accepted()) {
            return std::nullopt;
        }
        std::vector<TNodeIndex> operators;
        for (TNodeIndex i = 1; i <= nodes.NodeCount; ++i) {
            if (nodes.Nodes[i].Branches == 2) {
                operators.push_back(i);
            }
        }
        if (operators.empty()) {
            return std::nullopt;
        }
        const TNodeIndex node = Pick(random, operators);
        const bool left = random() < 0.5;
        question.At = record.OperatorPosition(node);
        question.Side = left ? "left" : "right";
        const TNode& entry = nodes.Nodes[node];
        question.Positions = record.TokenOf(left ? entry.LeftChild : entry.RightChild);
        question.Step = record.LastWrite(node, left ? Field::Left : Field::Right);
        return question;
    }
    case PracticeKind::Stack: {
        if (!record.Accepted()) {
            return std::nullopt;
        }
        std::vector<unsigned> all;
        std::vector<unsigned> notDigits;
        for (unsigned at = 1; at <= text.size(); ++at) {
            all.push_back(at);
            if (!IsDigit(text[at - 1])) {
                notDigits.push_back(at);
            }
        }
        question.At = Pick(random, notDigits.empty() ? all : notDigits);
        const auto taking = ProcedureTaking(record, question.At);
        if (!taking) {
            return std::nullopt;
        }
        question.Choices.assign(Procedures.begin(), Procedures.end());
        question.Choice = NameOf(taking->first);
        question.Step = taking->second;
        return question;
    }
    case PracticeKind::Invalid:
        if (message == 0) {
            return std::nullopt;
        }
        question.Positions = {record.Result.Position};
        question.Step = message;
        return question;
    case PracticeKind::Order:
        // No level draws it: it takes the place of another question.
        break;
    case PracticeKind::Expected: {
        if (message == 0) {
            return std::nullopt;
        }
        const std::string& expected = record.Steps[message - 1].Expected;
        Strings right;
        for (const char ch : expected) {
            if (ch != ' ') {
                right.emplace_back(1, ch);
            }
        }
        Strings wrong;
        for (const char ch : Offered) {
            if (expected.find(ch) == std::string::npos) {
                wrong.emplace_back(1, ch);
            }
        }
        if (right.empty() || wrong.size() < 3) {
            return std::nullopt;
        }
        question.Choice = Pick(random, right);
        const Strings others = Shuffled(random, wrong);
        question.Choices =
            Shuffled(random, Strings{question.Choice, others[0], others[1], others[2]});
        question.At = record.Result.Position;
        question.Step = message;
        return question;
    }
    }
    return std::nullopt;
}

// What each level asks, in the order a set draws from: two kinds each.
std::vector<PracticeKind> KindsOf(PracticeLevel level) {
    using enum PracticeKind;
    switch (level) {
    case PracticeLevel::LeftChain:
        return {Root, Operand};
    case PracticeLevel::Invalid:
        return {Invalid, Expected};
    default:
        return {Root, Operand, Stack};
    }
}

} // namespace

std::string_view NameOf(PracticeLevel level) {
    constexpr std::array Names = {"precedence", "leftChain", "rightChain", "parentheses",
                                  "invalid"};
    return Names[static_cast<std::size_t>(level)];
}

std::string_view NameOf(PracticeKind kind) {
    constexpr std::array Names = {"root", "operand", "stack", "invalid", "expected", "order"};
    return Names[static_cast<std::size_t>(kind)];
}

std::vector<PracticeQuestion> PracticeSet(std::uint32_t n) {
    constexpr std::array Levels = {PracticeLevel::Precedence, PracticeLevel::LeftChain,
                                   PracticeLevel::RightChain, PracticeLevel::Parentheses,
                                   PracticeLevel::Invalid};
    Seeded random(n);
    std::vector<PracticeQuestion> set;
    for (const PracticeLevel level : Levels) {
        const std::vector<PracticeKind> kinds = Shuffled(random, KindsOf(level));
        for (std::size_t k = 0; k < 2; ++k) {
            std::optional<PracticeQuestion> question;
            for (int tries = 0; !question && tries < Tries; ++tries) {
                const std::string text = TextOf(level, random);
                if (text.size() <= LongestText) {
                    question = QuestionOf(kinds[k], text, Record(text), random);
                }
            }
            if (!question) {
                throw std::logic_error("no practice question for a level");
            }
            question->Number = set.size() + 1;
            question->Level = level;
            set.push_back(std::move(*question));
        }
    }
    // One of the questions of the middle levels, right-hand chains and
    // parentheses, whose texts are accepted.
    PracticeQuestion& replaced = set[4 + Below(random, 4)];
    replaced = OrderQuestion(replaced, random);
    return set;
}

bool JudgedRight(const PracticeQuestion& question, unsigned position) {
    return std::find(question.Positions.begin(), question.Positions.end(), position) !=
           question.Positions.end();
}

std::vector<std::vector<unsigned>> PracticeTokens(std::string_view text) {
    const Record record(text);
    const NodeTable& nodes = record.Nodes();
    std::vector<std::vector<unsigned>> tokens;
    for (TNodeIndex i = 1; i <= nodes.NodeCount; ++i) {
        tokens.push_back(record.TokenOf(i));
    }
    std::sort(tokens.begin(), tokens.end());
    return tokens;
}

} // namespace exprtree
