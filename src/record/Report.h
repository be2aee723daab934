// One level attempt's boosts obtained by watching a rewarded video, as the report manager sends them.
#pragma once

#include <string>

struct Report {
    std::string onesignal_id;
    int current_level = 0;
    int extra_moves = 0;
    int extra_time = 0;
    int bomb = 0;
    int explode_area = 0;
    int free_movie = 0;

    // The support team's form, spellings and the missing space before "Extra Time:" kept as they read it:
    // "ID:d Level:07 Watched Videos: Extra Moves:0Extra Time:0 Bomb:0 Explode Area:0 Fress Movie:0".
    std::string ToString() const;
    // The same with the device identifier cut to its last four characters: the form that goes to the log,
    // which never shows a device identifier whole.
    std::string ToLogString() const;
};
