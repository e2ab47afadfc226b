// The journal the viewer's tests open: four entries, of which the three older ones give bars of
// 1100, 200 and 265 minutes (1565 in all).
#pragma once

inline constexpr const char* example_journal = "[settings]\r\nprofile_name=noname\r\n"
                                               "[info0]\r\nstart_time=10565\r\ntype=0\r\n"
                                               "[info1]\r\nstart_time=10300\r\ntype=1\r\n"
                                               "[info2]\r\nstart_time=10100\r\ntype=0\r\n"
                                               "[info3]\r\nstart_time=9000\r\ntype=1\r\n";
inline constexpr double example_total = 1565;
