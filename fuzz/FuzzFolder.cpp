/*
 * Gives fuzz targets one temporary folder per process, holding one input file at a time, and a way
 * to stop on a broken property.
 */
#include "FuzzFolder.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace voxtrench::fuzz {
namespace {

std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "voxtrench-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so the path is read from pattern only after
    // the call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder for fuzzing");
    const std::filesystem::path folder = pattern;
    std::atexit([] { std::filesystem::remove_all(FuzzFolder::Path()); });
    return folder;
}

}  // namespace

const std::filesystem::path& FuzzFolder::Path() {
    static const std::filesystem::path folder = MakeFolder();
    return folder;
}

void FuzzFolder::Empty() {
    for (const auto& entry : std::filesystem::directory_iterator(Path()))
        std::filesystem::remove_all(entry.path());
}

// Empties the folder first, so the path from an earlier call no longer names a file unless the
// name is the same.
std::filesystem::path FuzzFolder::Write(std::string_view name, const std::uint8_t* bytes, std::size_t size) {
    Empty();
    const std::filesystem::path file = Path() / name;
    // The unnamed stream closes at the end of this statement, before the caller gets the path.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    return file;
}

void Fail(std::string_view what) {
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace voxtrench::fuzz
