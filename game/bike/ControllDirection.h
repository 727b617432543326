// A steering input. Stored as a 32-bit integer.
#pragma once
#include <cstdint>

enum class ControllDirection : int32_t { Left = 0, Right = 1 };
