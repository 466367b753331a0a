#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "platform/ObjectStore.hpp"
#include "platform/PreferencesStore.hpp"
#include "services/IScore.hpp"
#include "services/RankingInfo.hpp"

namespace voxtrench::engine {
class Button;
class Node;
class TextInputField;
class TextLabel;
}  // namespace voxtrench::engine

namespace voxtrench {

// Runs the ranking screen: the header with the score just made and the device's best time, the
// name field and send button, and the list of the board's first entries.
class RankingSceneManager final : public engine::Component {
public:
    static constexpr const char* OBJECT_ID = "objectId";
    static constexpr const char* COLUMN_SCORE = "score";
    static constexpr const char* COLUMN_NAME = "name";
    // A busy server that asks for a longer rest than this is not asked again while the player waits.
    static constexpr double kLongestWaitBeforeAnotherSave = 5.0;

    engine::TextLabel* captionLabel = nullptr;
    engine::TextLabel* scoreLabel = nullptr;
    engine::TextLabel* highScoreLabel = nullptr;
    engine::TextInputField* nameInputField = nullptr;
    engine::Button* sendScoreButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Node* scrollViewContent = nullptr;
    engine::Node* rankingNodeTemplate = nullptr;
    engine::Node* readingNodeTemplate = nullptr;
    engine::Node* notFoundNodeTemplate = nullptr;
    engine::Node* unavailableNodeTemplate = nullptr;

    PreferencesStore* preferences = nullptr;
    ObjectStore* objectStore = nullptr;

    void Start() override;

    void SendScore();
    void OnCloseButtonClick();

    engine::Routine GetHighScoreAndRankingBoard();
    engine::Routine LoadRankingBoard();
    engine::Routine SendScoreEnumerator();
    void MaskOffOn();

    // "board_<ClassName>_objectId": where the id of this device's last entry on the board is kept.
    std::string BoardIdPrefsKey() const;
    // The id of the last object this device sent to the board, or none.
    std::optional<std::string> myObjectID();
    void myObjectID(const std::string& objectId);
    std::string InputtedNameForSave() const;

private:
    // Saves `_cloudRecord` as a new object and waits for the store's answer.
    engine::Routine SaveAsNew(std::shared_ptr<const SaveRequest>& saved);
    // Only a failure that trying again can mend is tried again: never a refusal of the request.
    static bool WorthAnotherSave(const SaveRequest& saved);
    // A busy server is left alone as long as it asked, and by chance up to half as long again, so
    // that the players it turned away together do not all come back at the same moment.
    static double WaitBeforeAnotherSave(const SaveRequest& saved);
    void ShowRows(const std::vector<CloudObject>& objects);
    engine::Node& AddRow(const engine::Node& rowTemplate);
    void FindOwnRecord(const QueryRequest& request);

    std::optional<std::string> _objectid;
    RankingInfo _board;
    std::shared_ptr<const IScore> _lastScore;
    std::shared_ptr<CloudObject> _cloudRecord;
};

}  // namespace voxtrench
