#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

// File times packed in the MS-DOS date and time format, in local time: date in the high 16 bits
// (year - 1980 in bits 9-15, month 5-8, day 0-4), time in the low 16 bits (hours 11-15,
// minutes 5-10, seconds / 2 in 0-4).
class DosDateTime
{
public:
    // Times before 1980 pack as 1980-01-01 00:00:00, times after 2107 as the last one that fits.
    static std::uint32_t pack(std::time_t t);
    // Nothing when a field is out of range (month 13, hour 24, ...).
    static std::optional<std::time_t> unpack(std::uint32_t packed);
    static std::uint32_t now();
};
