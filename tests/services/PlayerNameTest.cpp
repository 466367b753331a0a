#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "services/PlayerName.hpp"

namespace voxtrench {
namespace {

using nlohmann::json;

// A row's typed name: its pieces joined, a piece being a text or [text, times].
std::string Typed(const json& pieces) {
    std::string typed;
    for (const json& piece : pieces) {
        if (piece.is_string()) {
            typed += piece.get<std::string>();
            continue;
        }
        const std::string text = piece.at(0).get<std::string>();
        for (int i = 0; i < piece.at(1).get<int>(); ++i)
            typed += text;
    }
    return typed;
}

// One table for the game and the ranking kit, so the server never refuses a name the game sends
// and the game never sends one the server would refuse: what the game sends for every row is a
// name the server accepts, and the server accepts a name as typed exactly when the game would
// send it unchanged.
TEST(PlayerNameTest, TheNamesTableOfTheGameAndTheServer) {
    std::ifstream file(VOXTRENCH_TEST_DATA "/player-names.json");
    ASSERT_TRUE(file) << "tests/data/player-names.json";
    const json table = json::parse(file);
    ASSERT_FALSE(table.at("names").empty());
    for (const json& row : table.at("names")) {
        const std::string why = row.at("why").get<std::string>();
        SCOPED_TRACE(why);
        const std::string typed = Typed(row.at("typed"));
        const std::string sent = row.at("sent").get<std::string>();
        EXPECT_EQ(PlayerName::From(typed), sent);
        const bool accepted = PlayerName::From(typed) == typed;
        EXPECT_EQ(accepted ? "accepted" : "refused", row.at("verdict").get<std::string>());
        EXPECT_EQ(PlayerName::From(sent), sent) << "what is sent is a name as it stands";
    }
}

}  // namespace
}  // namespace voxtrench
