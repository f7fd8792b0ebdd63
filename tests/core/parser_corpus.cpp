/*
 * Loads the corpus scripts of two fixed folders into memory as UTF-16, leaving the modules out. A
 * missing folder, one without scripts or an unreadable file throws, so a broken install cannot
 * pass as a run of no programs.
 */
#include "parser_corpus.h"

#include <QString>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Files named *.module.js parse as modules, which Quorv never runs; every
// other file of these folders is a valid script.
constexpr const char* FOLDERS[] = {"pass", "pass-explicit"};
constexpr std::string_view MODULE_SUFFIX = ".module.js";

std::u16string ReadUtf8(const fs::path& file) {
    // Binary mode keeps carriage returns as the file has them on every platform.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in.is_open() || in.bad())
        throw std::runtime_error("cannot read " + file.string());
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toStdU16String();
}

} // namespace

std::vector<ParserProgram> ReadParserPrograms(const fs::path& folder) {
    std::vector<ParserProgram> programs;
    for (const char* name : FOLDERS) {
        const fs::path dir = folder / name;
        if (!fs::is_directory(dir))
            throw std::runtime_error("no folder " + dir.string());
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            const std::string file = entry.path().filename().string();
            // Module names also end in .js, so a.module.js passes the first check and needs the
            // second.
            if (file.ends_with(".js") && !file.ends_with(MODULE_SUFFIX))
                files.push_back(entry.path());
        }
        if (files.empty())
            throw std::runtime_error("no scripts in " + dir.string());
        // Directory order is unspecified; sorting gives separate processes that pick programs by
        // index the same list.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            programs.push_back(
                {std::string(name) + "/" + file.filename().string(), ReadUtf8(file)});
    }
    return programs;
}
