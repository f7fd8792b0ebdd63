/*
 * Splits one line of JavaScript into tokens for colouring and for telling literals from code,
 * without parsing the language. A scanner walks the line once, and what is still open at its end,
 * a block comment, template text or a substitution's braces, is packed into an integer that the
 * caller passes in with the next line. Two flags steer the walk: whether a value has just ended,
 * which decides if a slash divides or opens a regular expression, and whether a dot came before,
 * which makes a name a property. Spaces, punctuation and ordinary names yield no token.
 */
#include "js_tokens.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// Reserved words and the literals true, false and null, sorted.
constexpr std::array KEYWORDS = {
    u"await"sv,    u"break"sv,    u"case"sv,    u"catch"sv,  u"class"sv,      u"const"sv,
    u"continue"sv, u"debugger"sv, u"default"sv, u"delete"sv, u"do"sv,         u"else"sv,
    u"enum"sv,     u"export"sv,   u"extends"sv, u"false"sv,  u"finally"sv,    u"for"sv,
    u"function"sv, u"if"sv,       u"import"sv,  u"in"sv,     u"instanceof"sv, u"let"sv,
    u"new"sv,      u"null"sv,     u"return"sv,  u"static"sv, u"super"sv,      u"switch"sv,
    u"this"sv,     u"throw"sv,    u"true"sv,    u"try"sv,    u"typeof"sv,     u"var"sv,
    u"void"sv,     u"while"sv,    u"with"sv,    u"yield"sv,
};

// Keywords after which a value ends, so that a slash divides.
constexpr std::array VALUE_KEYWORDS = {u"false"sv, u"null"sv, u"super"sv, u"this"sv, u"true"sv};

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// EDIT_IsNameChar takes any character from 0x80 up that is not listed here for a letter, so a
// space left out would join the names on both sides of it.
bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x00A0 ||
           c == 0xFEFF || c == 0x2028 || c == 0x2029 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x3000 || c == 0x1680 || c == 0x202F || c == 0x205F;
}

// Kinds of the state a line hands on, in its lowest bits; above them the
// number of braces open in a template's substitution.
enum StateKind { CODE = 0, BLOCK_COMMENT = 1, TEMPLATE_TEXT = 2 };
// Two bits hold the values 0 to 3; a kind beyond that would run into the brace count.
constexpr int KIND_BITS = 2;

// Serves a single line: Scan moves the result out, so each line needs a new scanner.
class Scanner {
public:
    Scanner(std::u16string_view line, LineState start, bool sweepVariables)
        : line_(line), sweepVariables_(sweepVariables) {
        // A start of 8 means code inside a substitution with two braces open: 8 >> 2 is 2, and the
        // low bits are 0.
        const int braces = start >> KIND_BITS;
        if (braces > 0)
            substitutions_.push_back(braces);
        kind_ = static_cast<StateKind>(start & ((1 << KIND_BITS) - 1));
    }

    LineTokens Scan() {
        // Each branch moves i_ forward by at least one character, which is what ends this loop.
        while (i_ < line_.size()) {
            if (kind_ == BLOCK_COMMENT)
                BlockComment(i_);
            else if (kind_ == TEMPLATE_TEXT)
                TemplateText(i_);
            else
                Code();
        }
        // Only the innermost substitution's count is handed on.
        const int braces = substitutions_.empty() ? 0 : substitutions_.back();
        result_.end = kind_ | (braces << KIND_BITS);
        return std::move(result_);
    }

private:
    void Add(TokenKind kind, std::size_t start, std::size_t end) {
        if (end > start)
            result_.tokens.push_back({kind, start, end - start});
    }

    // Past the end this gives a null character, which is no digit, letter or sign tested for, so
    // looking ahead needs no bounds check.
    char16_t At(std::size_t k) const { return k < line_.size() ? line_[k] : u'\0'; }

    // `start` may lie before i_: it is where the token begins, while the search for the end begins
    // at i_.
    void BlockComment(std::size_t start) {
        const std::size_t close = line_.find(u"*/", i_);
        if (close == std::u16string_view::npos) {
            i_ = line_.size();
        } else {
            i_ = close + 2;
            kind_ = CODE;
        }
        Add(TokenKind::Comment, start, i_);
        valueEnded_ = false;
    }

    // Template text up to its closing backquote or a substitution's "${".
    void TemplateText(std::size_t start) {
        while (i_ < line_.size()) {
            const char16_t c = line_[i_];
            if (c == u'\\') {
                // Skips the escaped character, so "\`" does not close the template and "\${" opens
                // nothing; at the line's end this may overshoot, which the std::min below
                // corrects.
                i_ += 2;
            } else if (c == u'`') {
                ++i_;
                kind_ = CODE;
                valueEnded_ = true;
                break;
            } else if (c == u'$' && At(i_ + 1) == u'{') {
                i_ += 2;
                kind_ = CODE;
                // The count starts at 1 for the brace of "${" itself.
                substitutions_.push_back(1);
                valueEnded_ = false;
                break;
            } else {
                ++i_;
            }
        }
        i_ = std::min(i_, line_.size());
        Add(TokenKind::Template, start, i_);
    }

    void Code() {
        const std::size_t start = i_;
        const char16_t c = line_[i_];
        if (IsSpace(c)) {
            ++i_;
        } else if (c == u'/' && At(i_ + 1) == u'/') {
            Add(TokenKind::Comment, start, line_.size());
            i_ = line_.size();
        } else if (c == u'/' && At(i_ + 1) == u'*') {
            i_ += 2;
            kind_ = BLOCK_COMMENT;
            // An open slash is tried as a regular expression only where no value has ended: in "a
            // / b / c" both divide, while "= /b/g" is one token. If RegExp fails, i_ is unchanged
            // and the slash ends up in Punctuator.
            BlockComment(start);
        } else if (c == u'/' && !valueEnded_ && RegExp()) {
            Add(TokenKind::RegExp, start, i_);
            valueEnded_ = true;
        } else if (c == u'\'' || c == u'"') {
            QuotedString(c);
            Add(TokenKind::String, start, i_);
            valueEnded_ = true;
        } else if (c == u'`') {
            ++i_;
            // Set before the text is read, so a template still open at the line's end is handed on
            // as such.
            kind_ = TEMPLATE_TEXT;
            // Numbers are tried before names, because EDIT_IsNameChar accepts digits too.
            TemplateText(start);
        } else if (IsDigit(c) || (c == u'.' && IsDigit(At(i_ + 1)))) {
            NumberLiteral();
            Add(TokenKind::Number, start, i_);
            valueEnded_ = true;
            afterDot_ = false;
        } else if (EDIT_IsNameChar(c)) {
            Name();
        } else {
            Punctuator(c);
        }
    }

    void Name() {
        const std::size_t start = i_;
        while (i_ < line_.size() && EDIT_IsNameChar(line_[i_]))
            ++i_;
        const std::u16string_view word = line_.substr(start, i_ - start);
        // After a dot even a reserved word is a property: "a.if" gets no keyword colour and "p.x"
        // is no sweep variable.
        if (afterDot_) {
            valueEnded_ = true;
        } else if (EDIT_IsReservedWord(word)) {
            Add(TokenKind::Keyword, start, i_);
            // A slash after "this" divides; after "return" it may open a regular expression.
            valueEnded_ = std::find(VALUE_KEYWORDS.begin(), VALUE_KEYWORDS.end(), word) !=
                          VALUE_KEYWORDS.end();
        } else {
            if (sweepVariables_ && (word == u"x" || word == u"y"))
                Add(TokenKind::SweepVariable, start, i_);
            valueEnded_ = true;
        }
        afterDot_ = false;
    }

    void Punctuator(char16_t c) {
        ++i_;
        afterDot_ = c == u'.' && !(At(i_) == u'.');
        if (c == u'.' && At(i_) == u'.' && At(i_ + 1) == u'.')
            i_ += 2; // a spread, after which a value follows
        // In "a?.5:1" the digit shows that the question mark is a conditional and ".5" a number.
        if (c == u'?' && At(i_) == u'.' && !IsDigit(At(i_ + 1))) {
            ++i_; // optional chaining names a property too
            afterDot_ = true;
        }
        valueEnded_ = c == u')' || c == u']' || c == u'}';
        if (c == u'{' && !substitutions_.empty()) {
            // In "${ {a:1} }" the count goes 1, 2, 1, 0, and only the last brace returns to the
            // template text. The test below also does the counting down, so its order matters.
            ++substitutions_.back();
        } else if (c == u'}' && !substitutions_.empty() && --substitutions_.back() == 0) {
            // The substitution ends; its template goes on.
            substitutions_.pop_back();
            kind_ = TEMPLATE_TEXT;
            // Starts one back so that the closing brace is coloured with the template, as "${" is.
            TemplateText(i_ - 1);
        }
    }

    void QuotedString(char16_t quote) {
        ++i_;
        while (i_ < line_.size() && line_[i_] != quote)
            i_ += line_[i_] == u'\\' ? 2 : 1;
        // Steps over the closing quote, or stops at the line's end where the string is unclosed or
        // an escape jumped past it.
        i_ = std::min(i_ + 1, line_.size());
    }

    void NumberLiteral() {
        const bool radix =
            line_[i_] == u'0' && IsAsciiLetter(At(i_ + 1)) &&
            std::u16string_view(u"xXoObB").find(At(i_ + 1)) != std::u16string_view::npos;
        if (radix) {
            i_ += 2;
            // Taking every letter covers hexadecimal digits and the "n" of a BigInt alike.
            while (IsDigit(At(i_)) || IsAsciiLetter(At(i_)) || At(i_) == u'_')
                ++i_;
            return;
        }
        const auto digits = [this] {
            while (IsDigit(At(i_)) || At(i_) == u'_')
                ++i_;
        };
        digits();
        if (At(i_) == u'.') {
            ++i_;
            digits();
        }
        // The "e" belongs to the number only if digits follow, with or without a sign: "1e-5" is
        // one token, while "2e" leaves the "e" to be read as a name.
        if ((At(i_) == u'e' || At(i_) == u'E') &&
            (IsDigit(At(i_ + 1)) ||
             ((At(i_ + 1) == u'+' || At(i_ + 1) == u'-') && IsDigit(At(i_ + 2))))) {
            i_ += 2;
            digits();
        }
        if (At(i_) == u'n')
            ++i_;
    }

    // A regular expression from the slash at i_ to its flags, if it closes
    // on this line; i_ moves past it only then.
    bool RegExp() {
        bool inClass = false;
        for (std::size_t k = i_ + 1; k < line_.size(); ++k) {
            const char16_t c = line_[k];
            if (c == u'\\') {
                ++k;
            } else if (c == u'[') {
                // Within brackets a slash is an ordinary character, so "/[/]/" closes at its last
                // slash.
                inClass = true;
            } else if (c == u']') {
                inClass = false;
            } else if (c == u'/' && !inClass) {
                if (k == i_ + 1)
                    return false; // "//" is a comment, never an empty expression
                i_ = k + 1;
                while (IsAsciiLetter(At(i_)))
                    ++i_;
                return true;
            }
        }
        return false;
    }

    std::u16string_view line_;
    bool sweepVariables_;
    std::size_t i_ = 0;
    StateKind kind_ = CODE;
    // The open substitutions of templates, each with its braces open.
    std::vector<int> substitutions_;
    bool valueEnded_ = false; // a slash now divides
    bool afterDot_ = false;   // a name now names a property
    LineTokens result_;
};

} // namespace

// Beyond ASCII, taken as a letter unless it is white space.
bool EDIT_IsNameChar(char16_t c) {
    // The backslash is let in for Unicode escapes in names, and both halves of a surrogate pair
    // count as letters.
    return IsAsciiLetter(c) || IsDigit(c) || c == u'_' || c == u'$' || c == u'\\' ||
           (c >= 0x80 && !IsSpace(c));
}

LineTokens EDIT_LineTokens(std::u16string_view line, LineState start, bool sweepVariables) {
    return Scanner(line, start, sweepVariables).Scan();
}

bool EDIT_IsReservedWord(std::u16string_view word) {
    // The search relies on KEYWORDS being sorted; a word added out of order could go unfound.
    return std::binary_search(KEYWORDS.begin(), KEYWORDS.end(), word);
}
