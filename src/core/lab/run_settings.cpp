/*
 * Turns the epoch box's text into a count, with a default.
 */
#include "core/lab/run_settings.h"

#include "core/text/text_conversion.h"

namespace lab {

std::int32_t EpochCount(std::string_view text) {
    return numbers::TextToIntDef(text, kDefaultEpochs);
}

}  // namespace lab
