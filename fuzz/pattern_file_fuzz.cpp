// ParsePatternFile on any bytes: it ends, accepts a set or says why not in one printable line,
// and every accepted set, written out, reads back to the same set (targets bit for bit) and is
// written the same way again; saved as a file (SavePatternFile over the previous input's file)
// it loads back the same with LoadPatternFile, byte for byte what FormatPatternFile gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/patterns/pattern_file.h"
#include "properties.h"

namespace {

bool Printable(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool SameTargets(const patterns::PatternSet& a, const patterns::PatternSet& b) {
    for (std::size_t i = 0; i < a.Size(); ++i) {
        if (std::memcmp(&a[i].target, &b[i].target, sizeof(double)) != 0) return false;
    }
    return true;
}

// A file in a folder of this run's own, removed when the run ends.
const std::filesystem::path& SavedFile() {
    static const struct Folder {
        Folder() {
            std::string name = (std::filesystem::temp_directory_path() / "deltapad-fuzz-XXXXXX").string();
            if (::mkdtemp(name.data()) == nullptr) std::abort();
            path = name;
        }
        ~Folder() { std::filesystem::remove_all(path); }
        std::filesystem::path path;
    } folder;
    static const std::filesystem::path file = folder.path / "set.txt";
    return file;
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const patterns::ReadResult read = patterns::ParsePatternFile(text);
    if (!read.set) {
        Check(!read.error.empty() && Printable(read.error), "a rejected file gets a one-line message", text,
              read.error);
        return 0;
    }
    Check(read.error.empty(), "an accepted file has no message", text, read.error);
    Check(read.set->Size() >= patterns::kMinPatterns && read.set->Size() <= patterns::kMaxPatterns,
          "1 to 100 patterns", text);

    const std::string written = patterns::FormatPatternFile(*read.set);
    const patterns::ReadResult again = patterns::ParsePatternFile(written);
    Check(again.set.has_value(), "a written set reads back", text, again.error);
    Check(*again.set == *read.set && SameTargets(*again.set, *read.set), "read back the same set", text, written);
    Check(patterns::FormatPatternFile(*again.set) == written, "written again the same way", text, written);

    const auto failure = patterns::SavePatternFile(*read.set, SavedFile());
    Check(!failure, "a set is saved", text, failure ? failure->Reason() : std::string());
    Check(FileBytes(SavedFile()) == written, "the saved file holds the written text", text, written);
    const patterns::ReadResult loaded = patterns::LoadPatternFile(SavedFile());
    Check(loaded.set.has_value() && *loaded.set == *read.set && SameTargets(*loaded.set, *read.set),
          "a saved set loads back the same", text, loaded.error);
    return 0;
}
