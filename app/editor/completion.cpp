/*
 * Finds the name that ends at the caret and gathers the names that could finish it.
 * EDIT_CompletionWord scans back to where the name starts and checks whether "Math." stands before
 * it. EDIT_CompletionNames takes that result, picks its source lists by the flag, then filters,
 * sorts and removes duplicates.
 */
#include "completion.h"

#include <algorithm>

namespace {

bool IsNameChar(char16_t c) {
    // Units from 0x80 up all count, so both halves of a surrogate pair stay within one name.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'$' || c >= 0x80;
}

char16_t FoldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool BeginsWith(std::u16string_view name, std::u16string_view typed) {
    return name.size() >= typed.size() &&
           std::equal(typed.begin(), typed.end(), name.begin(),
                      [](char16_t a, char16_t b) { return FoldAscii(a) == FoldAscii(b); });
}

// The start of the name that ends at `end`.
std::size_t NameStart(std::u16string_view text, std::size_t end) {
    while (end > 0 && IsNameChar(text[end - 1]))
        --end;
    return end;
}

} // namespace

bool EDIT_EndsInMathDot(std::u16string_view textBeforeCaret) {
    if (!textBeforeCaret.ends_with(u"Math."))
        return false;
    // The 5 is the length of "Math.", and math + 4 is the index of its dot. For "aMath." math is 1
    // but the name starts at 0, so the test fails; for "a.Math." the dot at index 1 rules it out.
    const std::size_t math = textBeforeCaret.size() - 5;
    // Not part of a longer name, nor a property of something else.
    return NameStart(textBeforeCaret, math + 4) == math &&
           (math == 0 || textBeforeCaret[math - 1] != u'.');
}

CompletionWord EDIT_CompletionWord(std::u16string_view textBeforeCaret) {
    CompletionWord word;
    word.start = NameStart(textBeforeCaret, textBeforeCaret.size());
    word.typed = std::u16string(textBeforeCaret.substr(word.start));
    // For "1+Math.si" the start is 7 and typed is "si"; the text before it, "1+Math.", sets the
    // flag.
    word.afterMath = EDIT_EndsInMathDot(textBeforeCaret.substr(0, word.start));
    return word;
}

const std::vector<std::u16string>& EDIT_MathMembers() {
    static const std::vector<std::u16string> members = {
        u"E",      u"LN10",  u"LN2",    u"LOG10E", u"LOG2E", u"PI",    u"SQRT1_2", u"SQRT2",
        u"abs",    u"acos",  u"acosh",  u"asin",   u"asinh", u"atan",  u"atan2",   u"atanh",
        u"cbrt",   u"ceil",  u"clz32",  u"cos",    u"cosh",  u"exp",   u"expm1",   u"floor",
        u"fround", u"hypot", u"imul",   u"log",    u"log10", u"log1p", u"log2",    u"max",
        u"min",    u"pow",   u"random", u"round",  u"sign",  u"sin",   u"sinh",    u"sqrt",
        u"tan",    u"tanh",  u"trunc",
    };
    return members;
}

std::vector<std::u16string> EDIT_CompletionNames(const CompletionWord& word,
                                                 const std::vector<std::u16string>& libraryNames,
                                                 const std::vector<std::u16string>& globalNames) {
    std::vector<std::u16string> names;
    const auto offer = [&](const std::vector<std::u16string>& from) {
        for (const std::u16string& name : from) {
            // With nothing typed, as right after "Math.", every name that is not empty passes.
            if (!name.empty() && BeginsWith(name, word.typed))
                names.push_back(name);
        }
    };
    if (word.afterMath) {
        offer(EDIT_MathMembers());
    } else {
        offer(libraryNames);
        offer(globalNames);
        offer({u"Math"});
    }
    // Names typed in their own case first, then those in another case.
    const auto sameCase = [&word](const std::u16string& name) {
        return name.starts_with(word.typed);
    };
    // Plain order would put "SQRT2" before "sin"; with "s" typed, "sin" comes first. Equal names
    // always fall in the same group and so end up side by side, which std::unique needs to drop
    // repeats.
    std::sort(names.begin(), names.end(), [&](const std::u16string& a, const std::u16string& b) {
        const bool aFirst = sameCase(a);
        return aFirst != sameCase(b) ? aFirst : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
