#pragma once

#include <stdexcept>

// Failures of the legacy chunk unit: its start-up allocation, or a chunk handed to the
// plain decoder that would read or write out of bounds.
class ELzrw1KHCompressor : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
