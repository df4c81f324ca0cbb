#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// Times of single steps, in microseconds, for contenders that take turns step by step on a
// shared disk: their medians are compared, not separate runs.
class Timings
{
public:
    template <class F>
    void measure(F&& f)
    {
        const auto start = std::chrono::steady_clock::now();
        f();
        m_us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    double median()
    {
        if (m_us.empty())
            return 0;
        std::nth_element(m_us.begin(), m_us.begin() + std::ptrdiff_t(m_us.size() / 2), m_us.end());
        return m_us[m_us.size() / 2];
    }

private:
    std::vector<double> m_us;
};
