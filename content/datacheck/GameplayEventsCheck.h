// The gameplay events list: readable, every one of the thirteen event types once, no unknown
// type, known formatters, and each title section present in every language file.
#pragma once
#include <string>

#include "content/datacheck/DataCheck.h"

namespace DataCheck {

std::string CheckGameplayEvents(const Context& context);

}  // namespace DataCheck
