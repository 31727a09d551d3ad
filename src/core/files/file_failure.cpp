#include "core/files/file_failure.h"

#include <cstring>

namespace files {

std::string FileFailure::Reason() const {
    if (kind == Kind::NotRegularFile) return "Not a regular file";
    // English whatever the locale, unlike strerror.
    if (const char* text = ::strerrordesc_np(error)) return text;
    return "Unknown error " + std::to_string(error);
}

}  // namespace files
