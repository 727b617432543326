// Why a bike was disqualified. Stored as a 32-bit integer.
#pragma once
#include <cstdint>

enum class DisqualificationType : int32_t { Offroad = 0, WrongDirection = 1 };
