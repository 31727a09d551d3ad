#pragma once

// The built-in set now lives with the engine; this name stays for the views that include it.
#include "engine/digit_set.h"
