/*
 * Gathers what a player would see and hear into one JSON object, on top of the game state that
 * DumpHolders gives. Take calls one helper for each part, and these read the live components
 * without changing them. Most parts are a picture of the moment, but the sounds are those since
 * the previous Take, so one SessionDump has to stay with one session. Scenes or panels that are
 * not loaded leave their names out or give a closed or null value.
 */
#include "app/SessionDump.hpp"

#include <optional>
#include <string>
#include <utility>

#include "app/StateDump.hpp"
#include "audio/BgmFacade.hpp"
#include "core/EnumNames.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextInputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "records/GameRecordCanvas/GameRecordDisplayer.hpp"
#include "scene/SoundClips.hpp"
#include "services/RankingNode.hpp"
#include "services/RankingSceneManager.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasDisplayer.hpp"
#include "ui/GameUISetter.hpp"
#include "ui/InformationCanvas/InformationDisplayer.hpp"
#include "ui/ShowRuleCanvas/RuleDisplayer.hpp"

namespace voxtrench {
namespace {

using nlohmann::json;

// Active means the node and all its parents, so a button in a hidden panel is not shown.
bool Shown(const engine::Node* node) { return node != nullptr && node->ActiveInHierarchy(); }

std::string TextOf(const engine::TextLabel* label) { return label ? label->text : std::string(); }

// Takes the first label at or below the node; a null node or one without a label gives an empty
// string.
std::string TextOf(const engine::Node* node) {
    const auto* label = node ? node->GetComponentInChildren<engine::TextLabel>() : nullptr;
    return TextOf(label);
}

// Which effect a clip is, by its name; the music is none.
std::optional<SE> EffectOf(const std::string& clip) {
    // Effects are matched by position, which relies on the values of SE running from 0 without
    // gaps.
    for (std::size_t i = 0; i < EnumNames<SE>().size(); ++i) {
        if (SoundClips::Effect(static_cast<SE>(i)).name == clip) return static_cast<SE>(i);
    }
    return std::nullopt;
}

template <class T>
T* Find(const engine::Runtime& runtime) {
    return runtime.FindComponent<T>();
}

json Ui(const engine::Runtime& runtime) {
    json shown = json::array();
    // Only names of visible nodes are listed, so a hidden node and a missing one look the same in
    // the dump.
    const auto add = [&shown](const char* name, const engine::Node* node) {
        if (Shown(node)) shown.push_back(name);
    };
    json texts = json::object();
    if (const auto* ui = Find<GameUI::GameUISetter>(runtime)) {
        const std::pair<const char*, const engine::Node*> nodes[] = {
            {"previousLevelButton", ui->previousLevelButton}, {"followingLevelButton", ui->followingLevelButton},
            {"titleSceneUI_Up", ui->titleSceneUI_Up},         {"titleSceneUI_Down", ui->titleSceneUI_Down},
            {"playSceneUI_Easy", ui->playSceneUI_Easy},       {"playSceneUI_Normal", ui->playSceneUI_Normal},
            {"playSceneUI_Hard", ui->playSceneUI_Hard},       {"playSceneUI_Expert", ui->playSceneUI_Expert},
            {"playSceneUI_Up", ui->playSceneUI_Up},           {"playSceneUI_Down", ui->playSceneUI_Down},
            {"flagsText", ui->flagsText},                     {"gameResultText", ui->gameResultText},
            {"shareButton", ui->shareButton},                 {"digButton", ui->digButton},
            {"flagButton", ui->flagButton}};
        for (const auto& [name, node] : nodes) add(name, node);
        // Texts are read whether or not their labels are visible, so a text here does not prove
        // that it is on screen; `shown` tells that for the nodes it lists.
        texts = {{"levelText", TextOf(ui->levelText)},         {"fieldText", TextOf(ui->fieldText)},
                 {"minesText", TextOf(ui->minesText)},         {"flagsText", TextOf(ui->flagsText)},
                 {"gameLevelText", TextOf(ui->gameLevelText)}, {"gameMinesText", TextOf(ui->gameMinesText)},
                 {"gameResultText", TextOf(ui->gameResultText)}};
    }
    if (const auto* panel = Find<InformationCanvas::InformationDisplayer>(runtime)) {
        add("informationCanvas", panel->informationCanvas);
    }
    if (const auto* panel = Find<ShowRuleCanvas::RuleDisplayer>(runtime)) add("showRuleCanvas", panel->showRuleCanvas);
    if (const auto* panel = Find<GameReviewCanvas::GameReviewCanvasDisplayer>(runtime)) {
        add("gameReviewCanvas", panel->gameReviewCanvas);
    }
    if (const auto* panel = Find<GameRecordCanvas::GameRecordDisplayer>(runtime)) {
        add("gameRecordCanvas", panel->gameRecordCanvas);
        add("areYouSureLabel", panel->areYouSureLabel);
    }
    // Looked up by node name and written even without a GameUISetter, so the key is always there,
    // if need be with an empty text.
    texts["timeText"] = TextOf(runtime.FindNode("TimeText"));
    return {{"shown", shown}, {"texts", texts}};
}

json Bgm(HeadlessSession& session) {
    const engine::Node* node = session.Runtime().FindNode("BGM");
    const auto* source = node ? node->GetComponent<engine::AudioSource>() : nullptr;
    // Becomes a JSON null, which sets a missing music source apart from one that is switched off.
    if (source == nullptr) return nullptr;
    int starts = 0;
    for (const auto& event : session.Audio().Events()) {
        // The comparison adds 1 or 0. The count starts from the first recorded event each time, so
        // it is a running total, unlike the list of sounds.
        starts += event.kind == HeadlessAudioDevice::Kind::Play && event.source == source;
    }
    return {{"pitch", source->Pitch()}, {"enabled", source->IsEnabled()}, {"starts", starts}};
}

json Ranking(const engine::Runtime& runtime) {
    const auto* ranking = Find<RankingSceneManager>(runtime);
    // With no ranking loaded, `open` is the only key, so a reader has to test it before the
    // others.
    if (ranking == nullptr) return {{"open", false}};
    json rows = json::array();
    for (const engine::Node* row : ranking->scrollViewContent->LiveChildren()) {
        const auto* cells = row->GetComponent<RankingNode>();
        // Children that are not ranking rows, and rows switched off themselves, are left out. Only
        // the row's own switch is asked, so a hidden parent does not empty the list.
        if (cells == nullptr || !row->ActiveSelf()) continue;
        // Three strings make an array, not an object: number, name and score in that order.
        rows.push_back({TextOf(cells->NoText), TextOf(cells->NameText), TextOf(cells->ScoreText)});
    }
    return {{"open", true},
            {"caption", TextOf(ranking->captionLabel)},
            {"scoreLabel", TextOf(ranking->scoreLabel)},
            {"highScoreLabel", TextOf(ranking->highScoreLabel)},
            {"name", ranking->nameInputField->Text()},
            {"rows", rows},
            {"sendInteractable", ranking->sendScoreButton->interactable}};
}

json Ads(const HouseAdService& ads) {
    return {{"bannerLoaded", ads.DisplayedBanner().has_value()},
            {"bannerRequests", ads.BannerRequests()},
            {"interstitialShown", ads.InterstitialsShown()}};
}

json Shares(const RecordingShareSheet& sheet) {
    json shares = json::array();
    for (const auto& share : sheet.Attempts()) {
        // Holds the path of the image, not its contents.
        shares.push_back({{"text", share.content.text}, {"image", share.content.imagePath}});
    }
    return shares;
}

}  // namespace

json SessionDump::Sounds(const HeadlessSession& session) {
    json sounds = json::array();
    const auto& events = session.Audio().Events();
    // soundsSeen_ outlives the call: with 5 events seen and 8 recorded, this looks at events 5, 6
    // and 7 and the next call starts at 8. Stops and other kinds are passed over but still counted
    // as seen.
    for (; soundsSeen_ < events.size(); ++soundsSeen_) {
        const auto& event = events[soundsSeen_];
        if (event.kind != HeadlessAudioDevice::Kind::Play) continue;
        // A clip that is no effect, such as the music, is left out here; Bgm reports the music.
        if (const auto effect = EffectOf(event.clip)) sounds.push_back(EnumName(*effect));
    }
    return sounds;
}

json SessionDump::Log() {
    json lines = json::array();
    for (const auto& line : log_.Take()) lines.push_back(line.text);
    return lines;
}

// Not a pure read: it moves soundsSeen_ on, so a second call straight after the first lists no
// sounds.
json SessionDump::Take(HeadlessSession& session) {
    json dump = DumpHolders();
    dump["ui"] = Ui(session.Runtime());
    dump["sounds"] = Sounds(session);
    dump["bgm"] = Bgm(session);
    dump["ranking"] = Ranking(session.Runtime());
    dump["ads"] = Ads(session.Platform().Ads());
    dump["opened"] = session.Platform().Opener().Addresses();
    dump["shares"] = Shares(session.Platform().Shares());
    dump["log"] = Log();
    return dump;
}

}  // namespace voxtrench
