#pragma once

#include <QString>

#include <vector>

#include "core/lab/caption.h"

// The lab's captions in the interface's language, one after another.
QString CaptionText(const std::vector<lab::Caption>& captions);
