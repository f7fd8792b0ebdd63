// Writes the seed inputs of fuzz_sweep_paths into a folder: every library of
// the equivalence corpus with its own expressions, every expression with no
// library, and every case that depends on the points before it. The fuzzer
// crosses them over itself.
#include "equivalence_corpus.h"
#include "sweep_paths_input.h"

#include <cstdio>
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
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
    std::printf("%d seeds in %s\n", written, folder.c_str());
    return 0;
}
