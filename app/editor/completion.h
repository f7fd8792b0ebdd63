#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The name being typed just before the caret.
struct CompletionWord {
    std::size_t start = 0; // where the typed part begins
    std::u16string typed;
    bool afterMath = false; // it follows "Math."
};

CompletionWord EDIT_CompletionWord(std::u16string_view textBeforeCaret);

// Whether the text ends in "Math." with Math a name of its own, where a
// list of Math's members opens.
bool EDIT_EndsInMathDot(std::u16string_view textBeforeCaret);

// The properties of Math, as the language defines them.
const std::vector<std::u16string>& EDIT_MathMembers();

// The names that may complete the word, narrowed to those that begin with
// what is typed (ignoring the case of ASCII letters), each once, sorted with
// those in the case typed first:
// Math's members after "Math.", and elsewhere the library's names, the
// globals assigned so far and Math itself. Declared names may be empty
// where a destructuring pattern declares them; they are left out.
std::vector<std::u16string> EDIT_CompletionNames(const CompletionWord& word,
                                                 const std::vector<std::u16string>& libraryNames,
                                                 const std::vector<std::u16string>& globalNames);
