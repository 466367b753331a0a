#include "services/RankingSceneManager.hpp"

#include <cmath>
#include <random>

#include "core/GameConfig.hpp"
#include "core/GameConverter.hpp"
#include "engine/Log.hpp"
#include "engine/Node.hpp"
#include "engine/Runtime.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/TextInputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "records/GameResultsManager.hpp"
#include "services/PlayerName.hpp"
#include "services/RankingLoader.hpp"
#include "services/RankingNode.hpp"
#include "services/RankingSceneName.hpp"

namespace voxtrench {
namespace {

template <class T>
engine::WaitUntil Completion(const std::shared_ptr<T>& request) {
    return engine::WaitUntil{[request] { return request->done; }};
}

void SetText(engine::TextLabel* label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

}  // namespace

void RankingSceneManager::Start() {
    SetInteractable(sendScoreButton, false);
    const RankingLoader* loader = RankingLoader::Instance();
    if (!loader || !loader->CurrentRanking || !loader->LastScore || !preferences || !objectStore) {
        engine::Log::Error("The ranking screen has no board, score or store to work with");
        return;
    }
    _board = *loader->CurrentRanking;
    _lastScore = loader->LastScore;
    engine::Log::Info(BoardIdPrefsKey() + "=" + engine::Log::Escape(preferences->GetString(BoardIdPrefsKey())));
    StartRoutine(GetHighScoreAndRankingBoard());
}

void RankingSceneManager::SendScore() {
    // One send per opening: the button is the guard, and so is a call made around it.
    if (!sendScoreButton || !sendScoreButton->interactable) return;
    // The screen appears at the end of a frame and starts in the next, after that frame's taps:
    // a tap that quick finds no score yet, and the button stays for the next one.
    if (!_lastScore) return;
    StartRoutine(SendScoreEnumerator());
}

void RankingSceneManager::OnCloseButtonClick() {
    SetInteractable(closeButton, false);
    GetRuntime().UnloadScene(kRankingSceneName);
}

std::string RankingSceneManager::BoardIdPrefsKey() const {
    return "board_" + _board.ClassName + "_objectId";
}

std::optional<std::string> RankingSceneManager::myObjectID() {
    if (_objectid) return _objectid;
    const std::string key = BoardIdPrefsKey();
    if (preferences->HasKey(key) && !preferences->GetString(key).empty()) _objectid = preferences->GetString(key);
    return _objectid;
}

void RankingSceneManager::myObjectID(const std::string& objectId) {
    if (_objectid == objectId) return;
    _objectid = objectId;
    preferences->SetString(BoardIdPrefsKey(), objectId);
    preferences->Save();
}

std::string RankingSceneManager::InputtedNameForSave() const {
    return PlayerName::From(nameInputField ? nameInputField->Text() : "");
}

engine::Routine RankingSceneManager::GetHighScoreAndRankingBoard() {
    SetText(scoreLabel, _lastScore->TextForDisplay());
    SetText(captionLabel, _board.BoardName);
    if (const auto* results = GameResultsManager::Instance()) {
        SetText(highScoreLabel, GameConverter::ConvertToString(results->GetBestScore()));
    }
    // Without a kept id no object can be this device's, so the store is not asked.
    if (const auto objectId = myObjectID()) {
        CloudQuery query;
        query.className = _board.ClassName;
        query.objectIdEquals = *objectId;
        const auto found = objectStore->Find(query);
        co_await Completion(found);
        FindOwnRecord(*found);
    }
    co_await LoadRankingBoard();
    SetInteractable(sendScoreButton, true);
}

// The found record only gives the name field its text: every other field of it is the server's,
// and a send makes an object of the game's two fields alone.
void RankingSceneManager::FindOwnRecord(const QueryRequest& request) {
    if (request.Failed() || request.value.empty()) return;
    if (nameInputField) nameInputField->SetText(request.value.front().GetText(COLUMN_NAME));
}

engine::Routine RankingSceneManager::LoadRankingBoard() {
    const auto children = scrollViewContent->LiveChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        GetScene().Destroy(**it);
    engine::Node& reading = AddRow(*readingNodeTemplate);
    MaskOffOn();

    const auto* config = GameConfig::Instance();
    CloudQuery query;
    query.className = _board.ClassName;
    query.orderBy = COLUMN_SCORE;
    query.descending = _board.Order != ScoreOrder::OrderByAscending;
    query.limit = config ? config->RankingShowSum : 100;
    const auto found = objectStore->Find(query);
    co_await Completion(found);

    engine::Log::Info("データ取得 : " + std::to_string(found->value.size()) + "件");
    GetScene().Destroy(reading);
    if (found->Failed()) {
        // Said to the player whether or not the debug log is on: the row alone tells no one why.
        // The same reason again is not said again.
        engine::Log::PlayerWarning("the ranking list is unavailable: " + engine::Log::Escape(found->error));
        AddRow(*unavailableNodeTemplate);
    } else if (found->value.empty()) {
        AddRow(*notFoundNodeTemplate);
    } else {
        ShowRows(found->value);
    }
}

void RankingSceneManager::ShowRows(const std::vector<CloudObject>& objects) {
    int rank = 0;
    for (const CloudObject& object : objects) {
        auto* row = AddRow(*rankingNodeTemplate).GetComponent<RankingNode>();
        if (!row) continue;
        ++rank;
        SetText(row->NoText, std::to_string(rank));
        // Names come from every player of the board, so they are held to the rule of a typed one.
        SetText(row->NameText, PlayerName::From(object.GetText(COLUMN_NAME)));
        const auto score = _board.BuildScore(object.GetText(COLUMN_SCORE));
        SetText(row->ScoreText, score ? score->TextForDisplay() : "Error");
    }
}

engine::Node& RankingSceneManager::AddRow(const engine::Node& rowTemplate) {
    return GetScene().Copy(rowTemplate, scrollViewContent);
}

void RankingSceneManager::MaskOffOn() {
    auto* mask =
        scrollViewContent->Parent() ? scrollViewContent->Parent()->GetComponent<engine::ScrollView>() : nullptr;
    if (!mask) return;
    mask->clip = false;
    mask->clip = true;
}

engine::Routine RankingSceneManager::SaveAsNew(std::shared_ptr<const SaveRequest>& saved) {
    _cloudRecord->ClearObjectId();
    const auto request = objectStore->Save(_cloudRecord);
    saved = request;
    co_await Completion(request);
}

bool RankingSceneManager::WorthAnotherSave(const SaveRequest& saved) {
    return saved.Failed() && saved.retryable && saved.retryAfterSeconds <= kLongestWaitBeforeAnotherSave;
}

// Its own generator: the game's random source is seeded, and a seed must replay the same game.
double RankingSceneManager::WaitBeforeAnotherSave(const SaveRequest& saved) {
    static std::minstd_rand chance{std::random_device{}()};
    return saved.retryAfterSeconds * std::uniform_real_distribution<double>(1.0, 1.5)(chance);
}

engine::Routine RankingSceneManager::SendScoreEnumerator() {
    SetInteractable(sendScoreButton, false);
    const double value = _lastScore->Value();
    // No board can order such a number, and a store would refuse or mangle it.
    if (!std::isfinite(value)) {
        engine::Log::Error("A score that is not a finite number is not sent");
        co_return;
    }
    _cloudRecord = std::make_shared<CloudObject>(_board.ClassName);
    _cloudRecord->Set(COLUMN_NAME, InputtedNameForSave());
    _cloudRecord->Set(COLUMN_SCORE, value);
    std::shared_ptr<const SaveRequest> saved;
    co_await SaveAsNew(saved);
    if (WorthAnotherSave(*saved)) {
        engine::Log::Warning("Score not saved at the first try, trying again: " + engine::Log::Escape(saved->error));
        // Waited in game time: the frames go on, and closing the screen ends the wait.
        co_await engine::WaitForSeconds{WaitBeforeAnotherSave(*saved)};
        co_await SaveAsNew(saved);
    }
    if (saved->Failed()) {
        engine::Log::Warning("Score not saved: " + engine::Log::Escape(saved->error));
    } else {
        engine::Log::Info("Score saved as " + _cloudRecord->ObjectId());
    }
    // After two failures the object has no id; the previous entry stays the one this device owns.
    if (!_cloudRecord->ObjectId().empty()) myObjectID(_cloudRecord->ObjectId());
    co_await LoadRankingBoard();
}

}  // namespace voxtrench
