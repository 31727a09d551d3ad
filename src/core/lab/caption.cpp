/*
 * Turns captions into plain English by filling the numbered markers in each key and joining the
 * pieces with no separator.
 */
#include "core/lab/caption.h"

namespace lab {

std::string EnglishText(const std::vector<Caption>& captions) {
    std::string text;
    for (const Caption& caption : captions) {
        std::string piece(caption.key);
        for (std::size_t i = 0; i < caption.args.size(); ++i) {
            const std::string marker = "%" + std::to_string(i + 1);
            // Only a marker's first occurrence is filled; an argument without a marker is skipped.
            if (const std::size_t at = piece.find(marker); at != std::string::npos) {
                piece.replace(at, marker.size(), caption.args[i]);
            }
        }
        text += piece;
    }
    return text;
}

std::string EnglishText(const Caption& caption) {
    return EnglishText(std::vector<Caption>{caption});
}

}  // namespace lab
