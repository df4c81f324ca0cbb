/*
 * Lowers the soft RLIMIT_FSIZE for the object's lifetime and restores both it and the SIGXFSZ
 * handler afterwards.
 */
#include "FileSizeLimit.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // SIGXFSZ is ignored first, so a write over the limit fails with EFBIG instead of ending the
    // process.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_saved), 0);
    rlimit lowered = m_saved;
    lowered.rlim_cur = rlim_t(bytes);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0) << std::strerror(errno);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
}

QString FileSizeLimit::Reason()
{
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}
