#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/GameTimeManager.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextInputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "services/RankingNode.hpp"
#include "services/RankingSceneManager.hpp"
#include "support/GameSession.hpp"

namespace voxtrench::testing {

struct RankingRow {
    std::string node;
    std::string no;
    std::string name;
    std::string score;
    bool operator==(const RankingRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RankingRow& row) {
    return out << row.node << "[" << row.no << "|" << row.name << "|" << row.score << "]";
}

// The whole game over an online ranking: the store answers in real time, so the frames run until
// the ranking screen has what the test waits for, or half a minute has passed.
class OnlineRankingSession : public GameSession {
protected:
    // A seed whose EASY game needs more than one dig, so that its clear opens the ranking.
    static constexpr std::uint64_t kSeed = 7;

    void SetUp() override {}

    void StartOnline(const std::string& address, const std::string& applicationId, const std::string& restKey,
                     const std::filesystem::path& dataDir, HttpLimits limits = {}) {
        Settings settings([=](const std::string& name) -> std::optional<std::string> {
            if (name == "VOXTRENCH_OBJECTSTOREADDRESS") return address;
            if (name == "VOXTRENCH_OBJECTSTOREAPPLICATIONID") return applicationId;
            if (name == "VOXTRENCH_OBJECTSTORERESTKEY") return restKey;
            return std::nullopt;
        });
        SessionOptions options;
        options.seed = kSeed;
        options.dataDir = dataDir;
        options.network = limits;
        Start(options, settings);
    }

    // Clears EASY from the launch, taking `dawdle` more seconds than needed, and waits for the
    // ranking's first list.
    void ClearEasy(double dawdle = 0.0) {
        EnterStage(GameLevel::EASY);
        ClearAndOpenRanking(dawdle);
        WaitForList();
    }

    // From a fresh stage to the ranking screen, which is just asking for its list.
    void ClearAndOpenRanking(double dawdle = 0.0) {
        ASSERT_TRUE(Press(GameUIButton::DIG));
        ASSERT_EQ(Scene(), GameScene::PLAYING_GAME) << "this game's first dig cleared the cube";
        Wait(dawdle);
        DigEverySafeCell();
        ASSERT_EQ(Scene(), GameScene::CLEAR_BEFORE_RANKING);
        Wait(1.1);
        ASSERT_NE(Screen(), nullptr) << "the ranking opened";
    }

    // The give-up time only ends a test whose server never came; nothing is measured on it.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            session->Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    RankingSceneManager* Screen() { return session->Runtime().FindComponent<RankingSceneManager>(); }

    std::vector<RankingRow> Rows() {
        std::vector<RankingRow> rows;
        if (!Screen()) return rows;
        for (engine::Node* child : Screen()->scrollViewContent->LiveChildren()) {
            RankingRow row{child->name, {}, {}, {}};
            if (const auto* cells = child->GetComponent<RankingNode>()) {
                row = {child->name, cells->NoText->text, cells->NameText->text, cells->ScoreText->text};
            }
            rows.push_back(row);
        }
        return rows;
    }

    bool HasRow(const std::string& node) {
        for (const RankingRow& row : Rows()) {
            if (row.node == node) return true;
        }
        return false;
    }

    // The list is on screen, loaded or refused, and no longer loading.
    void WaitForList() {
        ASSERT_TRUE(PumpUntil([&] { return Screen() && !Rows().empty() && !HasRow("ReadingNode"); }))
            << "the ranking list never came";
    }

    // Presses send and waits for the list that follows the saves.
    void Send(const std::string& name = "") {
        if (!name.empty()) {
            ASSERT_TRUE(session->TypeRankingName(name));
        }
        ASSERT_TRUE(session->PressRankingSend());
        ASSERT_TRUE(PumpUntil([&] { return HasRow("ReadingNode"); })) << "the send never ended";
        WaitForList();
    }

    std::string NameField() { return Screen()->nameInputField->Text(); }
    std::int64_t ClearTicks() const { return GameTimeManager::Instance()->GetTimeScore().ticks; }
    std::string KeptId() { return session->Platform().Preferences().GetString("board_Ranking_Easy_objectId"); }
};

}  // namespace voxtrench::testing
