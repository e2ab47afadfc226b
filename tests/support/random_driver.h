// A driver who mostly keeps the rules and sometimes does not: activities oldest first, each with its
// length, drawn from a seed. Drives of a few minutes to many hours; stops that count as driving,
// breaks whole and split, split and reduced daily rests, daily and weekly rests, and now and then a
// day that goes on too long or a week without a weekly rest, so that every rule is broken somewhere.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "rules/activity_journal.h"

namespace hourwatch {

struct Activity {
    int32_t type;
    int32_t minutes;
};

// Activities, Drive first, by turns Drive and Rest, until they hold at least total_minutes.
inline std::vector<Activity> random_driver(uint32_t seed, int32_t total_minutes, int32_t weekly_rest_percent = 6)
{
    std::mt19937 random(seed);
    const auto between = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    std::vector<Activity> activities;
    int32_t total = 0;
    int32_t driven_since_rest = 0;
    while (total < total_minutes) {
        const int32_t pick = between(0, 99);
        int32_t drive = pick < 60 ? between(5, 150) : pick < 95 ? between(150, 300) : between(300, 900);
        activities.push_back({activity_drive, drive});
        total += drive;
        driven_since_rest += drive;

        const int32_t kind = between(0, 99);
        int32_t rest = 0;
        if (kind < 25) {
            rest = between(1, 14);  // a stop: counts as driving
        } else if (kind < 55) {
            rest = between(15, 60);  // a break, or a part of one
        } else if (kind < 62) {
            rest = between(180, 539);  // the first part of a split daily rest
        } else if (kind < 70 && driven_since_rest < 400) {
            rest = between(60, 179);
        } else if (kind < 100 - weekly_rest_percent) {
            rest = between(540, 900);  // a daily rest, reduced or regular
            driven_since_rest = 0;
        } else {
            rest = between(1440, 3200);  // a weekly rest, reduced or regular
            driven_since_rest = 0;
        }
        activities.push_back({activity_rest, rest});
        total += rest;
    }
    return activities;
}

}  // namespace hourwatch
