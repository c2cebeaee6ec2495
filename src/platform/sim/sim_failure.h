#pragma once
#include <stdexcept>
#include <string>

namespace tinselor::sim {

// A simulated run that cannot go on: the program waits for something the script will never
// give, or has used up its virtual-time budget. Tests fail with its message.
struct SimFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace tinselor::sim
