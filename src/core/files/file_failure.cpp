#include "core/files/file_failure.h"

#include <cstring>

namespace files {

std::string FileFailure::Reason() const {
    if (kind == Kind::NotRegularFile) return "Not a regular file";
#if defined(__GLIBC__)
    // English whatever the locale, unlike strerror.
    if (const char* text = ::strerrordesc_np(error)) return text;
#else
    // Other C libraries (the WebAssembly build's) have only the C locale's texts.
    if (const char* text = std::strerror(error)) return text;
#endif
    return "Unknown error " + std::to_string(error);
}

}  // namespace files
