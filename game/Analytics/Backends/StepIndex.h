#pragma once

#include <string_view>

#include "game/Analytics/AnalyticsManager.h"

namespace Tarnwick::Analytics {

/// A tutorial step's index: its value read as a decimal integer, 0 when it has none. A value that
/// is not one is a caller's mistake: it is logged as an error naming the value and `backEnd` (the
/// component and its entity), and step 0 is sent rather than nothing.
int StepIndexOf(const AnalyticsManager::AnalyticEvent& e, std::string_view backEnd);

}  // namespace Tarnwick::Analytics
