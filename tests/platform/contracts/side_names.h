#pragma once
#include <string>

namespace tinselor::testing {

// Names each case of a contract suite after the implementation it ran on, from the side's kName.
struct SideNames {
    template <class Side>
    static std::string GetName(int) {
        return Side::kName;
    }
};

}  // namespace tinselor::testing
