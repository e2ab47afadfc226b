// The journal the viewer's benchmarks open: full, info0 to info499, Drive and Rest by turns, with
// durations a driver might have, and in which the rules are broken now and then (some drives go on
// for hours).
#pragma once

#include <cstdint>
#include <string>

// With drive_in_force, the entry in force (info0) is a Drive and the types alternate from it.
inline std::string full_viewer_journal(bool drive_in_force = false)
{
    std::string text = "[settings]\r\nprofile_name=noname\r\n";
    std::uint32_t random = 12345;
    std::int32_t start = 600000;
    for (int slot = 0; slot < 500; ++slot) {
        const int type = (slot + (drive_in_force ? 1 : 0)) % 2 == 0 ? 0 : 1;
        text += "[info" + std::to_string(slot) + "]\r\nstart_time=" + std::to_string(start) +
                "\r\ntype=" + std::to_string(type) + "\r\n";
        random = random * 1103515245u + 12345u;
        const std::int32_t spread = static_cast<std::int32_t>((random >> 16) % 240);
        start -= type == 1 ? 15 + spread * 3 : 30 + spread;  // the older entry's duration
    }
    return text;
}

// A status file as the plugin writes it, in a red state (the break's limit passed 17 minutes ago),
// so that a refresh of the tachograph window paints every part of it.
inline constexpr const char* benchmark_status_text =
    "{\n"
    "  \"format_version\": 1,\n"
    "  \"plugin_version\": \"1.0.0\",\n"
    "  \"paused\": false,\n"
    "  \"minute\": 10886,\n"
    "  \"clock\": \"mo 13:26\",\n"
    "  \"day\": 7,\n"
    "  \"week\": 1,\n"
    "  \"activity\": \"drive\",\n"
    "  \"activity_start_minute\": 10882,\n"
    "  \"activity_minutes\": 4,\n"
    "  \"warning_stage\": \"none\",\n"
    "  \"violations\": [\"break\"],\n"
    "  \"driving_since_break_minutes\": 287,\n"
    "  \"limits\": [\n"
    "    {\"limit\": \"break\", \"label\": \"Break\", \"due_label\": "
    "\"Break in\", \"left_minutes\": -17, \"due_minute\": 10869, "
    "\"due_clock\": \"mo 13:09\", \"overdue_minutes\": 17, "
    "\"nearest\": true},\n"
    "    {\"limit\": \"daily_rest\", \"label\": \"Daily rest\", "
    "\"due_label\": \"Daily rest must begin in\", \"left_minutes\": 321, "
    "\"due_minute\": 11207, \"due_clock\": \"mo 18:47\", "
    "\"overdue_minutes\": 0, \"nearest\": false},\n"
    "    {\"limit\": \"weekly_rest\", \"label\": \"Weekly rest\", "
    "\"due_label\": \"Weekly rest must begin in\", \"left_minutes\": 3081, "
    "\"due_minute\": 13967, \"due_clock\": \"we 16:47\", "
    "\"overdue_minutes\": 0, \"nearest\": false}\n"
    "  ],\n"
    "  \"figures\": {\n"
    "    \"break_time_left_minutes\": 266,\n"
    "    \"driving_since_break_minutes\": 4,\n"
    "    \"daily_rest_time_left_minutes\": 321,\n"
    "    \"daily_drive_time_minutes\": 279,\n"
    "    \"daily_rest_before_minutes\": 3561,\n"
    "    \"weekly_rest_time_left_minutes\": 3081,\n"
    "    \"week_drive_time_minutes\": 279,\n"
    "    \"two_week_drive_time_minutes\": 879,\n"
    "    \"last_week_compensation_minutes\": 0,\n"
    "    \"week_before_last_compensation_minutes\": 0,\n"
    "    \"extended_days_left\": 2,\n"
    "    \"reduced_daily_rests_left\": 3,\n"
    "    \"reduced_weekly_rest_allowed\": 1,\n"
    "    \"pause_rest_left_minutes\": 45,\n"
    "    \"daily_rest_left_minutes\": 540,\n"
    "    \"weekly_rest_left_minutes\": 1440,\n"
    "    \"pause_rest_end_minute\": 10931,\n"
    "    \"pause_rest_end_clock\": \"mo 14:11\",\n"
    "    \"daily_rest_end_minute\": 11426,\n"
    "    \"daily_rest_end_clock\": \"mo 22:26\",\n"
    "    \"weekly_rest_end_minute\": 12326,\n"
    "    \"weekly_rest_end_clock\": \"tu 13:26\"\n"
    "  }\n"
    "}\n";
