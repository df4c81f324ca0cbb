#include "FileSizeLimit.h"

#include <csignal>
#include <gtest/gtest.h>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_saved), 0);
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = m_saved;
    limited.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
}
