/*
 * Takes a snapshot of the kept keys, so that callers can compare a store before and after a save.
 */
#include "PreferenceChecks.hpp"

#include <bit>

namespace voxtrench::fuzz {

std::vector<Seen> Look(const PreferencesStore& store) {
    std::vector<Seen> seen;
    for (const char* key : kPreferenceKeys) {
        const float real = store.GetFloat(key, -7.5f);
        // Compared as bits, a NaN equals itself and 0.0 differs from -0.0.
        seen.push_back(
            {store.HasKey(key), store.GetInt(key, -7), std::bit_cast<std::uint32_t>(real), store.GetString(key, "-7")});
    }
    return seen;
}

}  // namespace voxtrench::fuzz
