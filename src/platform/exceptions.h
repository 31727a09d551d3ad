#pragma once

#include "core/errors.h"

namespace platform {

// The system could not create a thread.
class EThread : public core::Exception {
public:
    using core::Exception::Exception;
};

}  // namespace platform
