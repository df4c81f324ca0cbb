/*
 * Converts between time_t and the packed DOS date and time in local time, clamping out-of-range
 * years on packing and rejecting impossible fields on unpacking.
 */
#include "backup/archive/DosDateTime.h"

std::uint32_t DosDateTime::pack(std::time_t t)
{
    std::tm tm{};
    // tm_year counts from 1900, so below 80 is before 1980; a failed localtime_r also gives the
    // earliest date.
    if (!localtime_r(&t, &tm) || tm.tm_year < 80)
        return (1u << 5 | 1u) << 16; // 1980-01-01 00:00:00
    // Above 207 is after 2107; 127 is the largest 7-bit year offset and 29 stands for 58 seconds.
    if (tm.tm_year > 207)
        return ((127u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u);
    const std::uint32_t date = static_cast<std::uint32_t>(tm.tm_year - 80) << 9
        | static_cast<std::uint32_t>(tm.tm_mon + 1) << 5 | static_cast<std::uint32_t>(tm.tm_mday);
    const std::uint32_t time = static_cast<std::uint32_t>(tm.tm_hour) << 11
        | static_cast<std::uint32_t>(tm.tm_min) << 5 | static_cast<std::uint32_t>(tm.tm_sec / 2);
    return date << 16 | time;
}

std::optional<std::time_t> DosDateTime::unpack(std::uint32_t packed)
{
    const std::uint32_t date = packed >> 16;
    const std::uint32_t time = packed & 0xFFFF;
    std::tm tm{};
    tm.tm_year = static_cast<int>(date >> 9) + 80;
    tm.tm_mon = static_cast<int>((date >> 5) & 15) - 1;
    tm.tm_mday = static_cast<int>(date & 31);
    tm.tm_hour = static_cast<int>(time >> 11);
    tm.tm_min = static_cast<int>((time >> 5) & 63);
    tm.tm_sec = static_cast<int>(time & 31) * 2;
    // -1 lets mktime decide whether daylight saving time applies.
    tm.tm_isdst = -1;
    // All-zero fields give month 0 and day 0, which are rejected; second fields 30 and 31 would
    // mean 60 and 62 seconds.
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 59)
        return std::nullopt;
    // mktime normalises tm in place, so the fields are saved first for the comparison below.
    const int mday = tm.tm_mday;
    const int mon = tm.tm_mon;
    const std::time_t t = mktime(&tm);
    // mktime moves 31 February on to March: such a date is not a date.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != mday || tm.tm_mon != mon)
        return std::nullopt;
    return t;
}

std::uint32_t DosDateTime::now()
{
    return pack(std::time(nullptr));
}
