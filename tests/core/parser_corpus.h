#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A program of the parser conformance corpus, the npm package
// test262-parser-tests: its file as folder/name, and its text.
struct ParserProgram {
    std::string file;
    std::u16string text;
};

// Every script of the corpus installed at `folder`: the files of pass/ and
// pass-explicit/ but the modules, each folder in order of name. Throws
// std::runtime_error, saying what is missing, when either folder is.
std::vector<ParserProgram> ReadParserPrograms(const std::filesystem::path& folder);
