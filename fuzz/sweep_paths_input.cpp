#include "sweep_paths_input.h"

#include <algorithm>
#include <string_view>

namespace {

// Marks in the pieces' texts, each replaced by a choice the next byte makes.
constexpr char16_t NAME = u'\x01';
constexpr char16_t VALUE = u'\x02';
constexpr char16_t COUNTER = u'\x03';
constexpr char16_t ASTRAL_RUN = u'\x04'; // 1 to 8 of U+1F600
constexpr char16_t LINE_BREAK = u'\x05';

// Few choices each, so that every combination comes up often. The repeated
// keyword in a text puts a keyword close before each declaration that
// follows it, wherever a miscounted place lands.
constexpr std::u16string_view NAMES[] = {u"t", u"u", u"\U0001D465", u"Math", u"x"};
constexpr std::u16string_view COUNTERS[] = {u"c0", u"c1"};
// Values of every kind: functions the text cannot see (built-in methods,
// `new Function`), proxies, symbols, BigInts, promises and literals that
// failure texts may write out.
constexpr std::u16string_view VALUES[] = {u"1",
                                          u"x",
                                          u"\"varvarvarvar\"",
                                          u"\"\x04\"",
                                          u"\x01",
                                          u"typeof this",
                                          u"\x03",
                                          u"[\x01, y].join()",
                                          u"\x01(y)",
                                          u"(this === globalThis)",
                                          u"Object.prototype.toString",
                                          u"Object.prototype.hasOwnProperty",
                                          u"new Function('return this')",
                                          u"function () { return \x02 }",
                                          u"new Proxy({}, { get(t, k) { return typeof k } })",
                                          u"Symbol('\x04')",
                                          u"10n",
                                          u"Promise.resolve(\x02)",
                                          u"(async () => \x02)()",
                                          u"[1, 'b']",
                                          u"{ a: 1 }",
                                          u"\x01`\x04`"};
constexpr std::u16string_view LINE_BREAKS[] = {u"\n", u"\r\n", u"\u2028", u"\r", u"\u2029"};
constexpr std::u16string_view PIECES[] = {
    u"var \x01 = \x02;",
    u"let \x01 = \x02;",
    u"const \x01 = \x02;",
    u"function \x01() { return \x02; }",
    u"class \x01 { m() { return \x02; } }",
    u"for (let i = 0; i < 2; i++) \x01 = \x02;",
    u"while (\x03 < 2) \x03++;",
    u"\"\x04\";",
    u"/*\x04*/",
    u"\x05",
    u"/*varvarvarvar*/",
    u"// \x02\x05",
    u"this.\x01 = \x02;",
    u"throw \x02;",
    u"\x01.p.q;",
    u"\x03 = (globalThis.\x03 | 0) + 1;",
    u"\x01 = \x02;",
    u"\x02;",
    u"\x02",
    // Built-ins the code around the text could rely on, redefined.
    u"Object.defineProperty(Object.getPrototypeOf(Float64Array.prototype), 'length',"
    u" { get() { return \x02 }, configurable: true });",
    u"Object.defineProperty(Object.prototype, Symbol.hasInstance,"
    u" { value() { return \x02 }, configurable: true });",
    u"Object.defineProperty(Array, Symbol.species, { get() { return \x02 }, configurable: true });",
    u"Array.prototype[Symbol.iterator] = function* () { yield \x02 };",
    u"Object.defineProperty(Object.prototype, '\x01', { get() { return \x02 }, set(v) {},"
    u" configurable: true });",
    // Promise jobs, and async functions that go on in them.
    u"Promise.resolve().then(() => { \x03 = (globalThis.\x03 | 0) + 1 });",
    u"(async () => { await 0; \x01 = \x02 })();",
    // Calls by a name alone, and a function declared later that reads what
    // is declared after the call.
    u"\x01();",
    u"var early = late(); function late() { return typeof \x01 }",
    // Expressions whose failure texts name them.
    u"[1, 2].\x01();",
    u"\x02.\x01.p();",
    // Functions binding a name of their own, which may be the point's, or
    // reading one that a block around the read does not bind.
    u"var \x01 = function (\x01) { return \x02; };",
    u"let \x01 = (t) => { { let \x01 = \x02; } return \x02; };",
    u"const \x01 = (t = \x02) => { var \x01 = t; try { throw \x02 } catch (\x01) { return \x01 } "
    u"};",
    // Functions that only calls name, which may be made once for all points,
    // and functions that ask for their caller, which may then be one of them.
    u"function \x01(g, v) { return typeof g === 'function' ? g(v) : \x02; }",
    u"\x01(function c() { return (globalThis.\x03 ||= c.caller) === c.caller; }, \x02);",
    u"\x01({ valueOf: function v() { return (globalThis.\x03 ||= v.caller) === v.caller; } });",
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool AtEnd() const { return at_ >= bytes_.size(); }
    // Zero past the end.
    std::uint8_t Next() { return AtEnd() ? 0 : bytes_[at_++]; }
    std::span<const std::uint8_t> Take(std::size_t count) {
        const std::size_t taken = std::min(count, bytes_.size() - at_);
        const auto piece = bytes_.subspan(at_, taken);
        at_ += taken;
        return piece;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

template <std::size_t N>
std::u16string_view Choose(Reader& reader, const std::u16string_view (&choices)[N]) {
    return choices[reader.Next() % N];
}

void Expand(Reader& reader, std::u16string_view pattern, std::u16string& out) {
    for (const char16_t c : pattern) {
        switch (c) {
        case NAME:
            out += Choose(reader, NAMES);
            break;
        case VALUE:
            Expand(reader, Choose(reader, VALUES), out);
            break;
        case COUNTER:
            out += Choose(reader, COUNTERS);
            break;
        case ASTRAL_RUN:
            for (int n = reader.Next() % 8; n >= 0; --n)
                out += u"\U0001F600";
            break;
        case LINE_BREAK:
            out += Choose(reader, LINE_BREAKS);
            break;
        default:
            out += c;
        }
    }
}

// UTF-8, surrogates written alone included; a byte that starts no character
// stands for the character of its own number.
std::u16string Decoded(std::span<const std::uint8_t> bytes) {
    std::u16string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        const int length = lead >= 0xF0 && lead < 0xF5 ? 4
                           : lead >= 0xE0              ? 3
                           : lead >= 0xC2              ? 2
                                                       : 1;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool whole = lead < 0x80 || (length > 1 && i + length <= bytes.size());
        for (int k = 1; whole && k < length; ++k) {
            whole = (bytes[i + k] & 0xC0) == 0x80;
            c = c << 6 | (bytes[i + k] & 0x3F);
        }
        if (!whole || (length == 3 && c < 0x800) ||
            (length == 4 && (c < 0x10000 || c > 0x10FFFF))) {
            text += char16_t(lead);
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            text += char16_t(0xD800 + ((c - 0x10000) >> 10));
            text += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += char16_t(c);
        }
        i += length;
    }
    return text;
}

std::vector<std::uint8_t> Encoded(const std::u16string& text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            bytes.push_back(std::uint8_t(c));
        } else if (c < 0x800) {
            bytes.insert(bytes.end(),
                         {std::uint8_t(0xC0 | c >> 6), std::uint8_t(0x80 | (c & 0x3F))});
        } else if (c < 0x10000) {
            bytes.insert(bytes.end(),
                         {std::uint8_t(0xE0 | c >> 12), std::uint8_t(0x80 | (c >> 6 & 0x3F)),
                          std::uint8_t(0x80 | (c & 0x3F))});
        } else {
            bytes.insert(bytes.end(),
                         {std::uint8_t(0xF0 | c >> 18), std::uint8_t(0x80 | (c >> 12 & 0x3F)),
                          std::uint8_t(0x80 | (c >> 6 & 0x3F)), std::uint8_t(0x80 | (c & 0x3F))});
        }
    }
    return bytes;
}

// Positions of every text length the prelude writes, from "0.0000000000" up.
constexpr double POSITIONS[] = {-1, 0, 0.5, -0.04, 2, 100000, -0.0, 1.0 / 3};

// The bytes past the pieces: a literal text, and the switch to the expression.
constexpr std::uint8_t LITERAL_PIECE = std::size(PIECES);
constexpr std::uint8_t TO_EXPRESSION = LITERAL_PIECE + 1;
constexpr std::uint8_t CHOICE_COUNT = TO_EXPRESSION + 1;

// Four points whose prelude texts all differ in length.
constexpr std::uint8_t SEED_POINTS[] = {3, 0 + 8 * 0, 2 + 8 * 1, 4 + 8 * 3, 5 + 8 * 7};

void AppendLiteral(const std::u16string& text, std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> encoded = Encoded(text);
    encoded.resize(std::min<std::size_t>(encoded.size(), 0xFFFF));
    bytes.insert(bytes.end(), {LITERAL_PIECE, std::uint8_t(encoded.size() & 0xFF),
                               std::uint8_t(encoded.size() >> 8)});
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
}

} // namespace

SweepPathsCase FUZZ_ReadSweepPathsInput(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    SweepPathsCase input;
    for (int n = reader.Next() % 4; n >= 0; --n) {
        const std::uint8_t choice = reader.Next();
        input.points.push_back({POSITIONS[choice % 8], POSITIONS[choice / 8 % 8]});
    }
    std::u16string* text = &input.library;
    while (!reader.AtEnd()) {
        const std::uint8_t choice = reader.Next() % CHOICE_COUNT;
        if (choice == TO_EXPRESSION) {
            text = &input.expression;
        } else if (choice == LITERAL_PIECE) {
            const std::size_t low = reader.Next();
            *text += Decoded(reader.Take(low | std::size_t{reader.Next()} << 8));
        } else {
            Expand(reader, PIECES[choice], *text);
        }
    }
    return input;
}

std::vector<std::uint8_t> FUZZ_SweepPathsInput(const std::u16string& library,
                                               const std::u16string& expression) {
    std::vector<std::uint8_t> bytes(std::begin(SEED_POINTS), std::end(SEED_POINTS));
    AppendLiteral(library, bytes);
    bytes.push_back(TO_EXPRESSION);
    AppendLiteral(expression, bytes);
    return bytes;
}
