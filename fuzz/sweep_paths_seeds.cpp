// Writes the seed inputs of fuzz_sweep_paths into a folder: every library of
// the equivalence corpus with its own expressions, every expression with no
// library, and every case that depends on the points before it; given the
// installed parser conformance corpus too, each of its scripts as a library
// and as an expression. The fuzzer crosses them over itself.
#include "equivalence_corpus.h"
#include "parser_corpus.h"
#include "sweep_paths_input.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Beyond this the seeds only slow the fuzzer down.
constexpr std::size_t LONGEST_TEXT = 4096;

void WriteSeed(const std::filesystem::path& folder, const std::string& name,
               const std::u16string& library, const std::u16string& expression, int& written) {
    if (library.size() > LONGEST_TEXT || expression.size() > LONGEST_TEXT)
        return;
    const std::vector<std::uint8_t> bytes = FUZZ_SweepPathsInput(library, expression);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ++written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER [PARSER_TESTS]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    int written = 0;
    for (const Piece& library : CorpusLibraries()) {
        for (const Probe& probe : library.probes)
            WriteSeed(folder, library.name + "-" + std::to_string(written), library.text,
                      probe.text, written);
    }
    for (const Piece& expression : CorpusExpressions())
        WriteSeed(folder, "expression-" + expression.name, u"", expression.text, written);
    for (const SideEffectCase& c : SideEffectCases())
        WriteSeed(folder, "points-" + c.name, c.library, c.expression, written);
    if (argc == 3) {
        std::vector<ParserProgram> programs;
        try {
            programs = ReadParserPrograms(argv[2]);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        for (ParserProgram& program : programs) {
            // The fuzzer refuses these, as their runs may differ by chance.
            if (!Repeatable(program.text))
                continue;
            std::replace(program.file.begin(), program.file.end(), '/', '-');
            WriteSeed(folder, "parser-" + program.file + "-library", program.text, u"x*y+1",
                      written);
            WriteSeed(folder, "parser-" + program.file + "-expression", u"", program.text, written);
        }
    }
    std::printf("%d seeds in %s\n", written, folder.c_str());
    return 0;
}
