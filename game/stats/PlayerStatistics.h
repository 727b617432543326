// The eleven statistics of one rider. Each starts at base 0 with no modifiers; a rider's
// record is built from base statistics and skills (CalculateStatistics) and belongs to its bike.
// A copy shares the modifier objects of the original.
#pragma once
#include <span>

#include "game/stats/Statistic.h"
#include "game/stats/StatisticField.h"

struct PlayerStatistics {
    Statistic MaximalVelocity;            // top speed, world units per second
    Statistic TurningRadius;              // turning rate, degrees of heading per second
    Statistic Acceleration;               // along the heading, units per second squared
    Statistic Controll;                   // control in bike-to-bike collisions
    Statistic EngineRotationLoss;         // tachometer needle fall per second
    Statistic BoostAcceleration;          // extra acceleration after a perfect start
    Statistic ViewRange;                  // race camera field of view, degrees
    Statistic Negotiation;                // read by the game modes after a race
    Statistic BoostRange;                 // width of the tachometer's perfect band
    Statistic TurningResistance;          // how much a slide lowers the speed cap
    Statistic MaxVelocityDampeningAngle;  // slide angle in degrees at which that is complete

    // Every statistic in declaration order; the mapping names equal the member names.
    static std::span<const StatisticField<PlayerStatistics>> Fields();
    // The statistic of that mapping name, or nullptr.
    Statistic* Find(std::string_view mappingName);
};
