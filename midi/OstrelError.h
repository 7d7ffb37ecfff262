#pragma once

#include <stdexcept>

// Thrown by a MIDI port that cannot be made; the MIDI manager's open calls
// turn it into an open failure.
class OstrelError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
