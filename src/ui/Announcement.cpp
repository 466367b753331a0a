/*
 * Composes what a screen reader says from a snapshot of the game. Announcement picks the word
 * table of the language, takes either the open panel's line or the words for the scene, and adds
 * the focus last. The result depends on nothing but the snapshot, so equal snapshots give equal
 * words.
 */
#include "ui/Announcement.hpp"

#include "core/GameConverter.hpp"

namespace voxtrench {
namespace {

// One language's fragments. The tables below fill them by position, so a field added or moved here
// has to be added or moved in both.
struct Words {
    const char* title;
    const char* stage;
    const char* undug;
    const char* dug;
    const char* flagged;
    const char* oneMine;
    // Around a count of two or more.
    const char* minesBefore;
    // English puts its words after the count and Japanese before it, so each table leaves one side
    // empty: 3 reads "3 mines around" or "周りの地雷 3".
    const char* minesAfter;
    const char* noMines;
    const char* flagsLeft;
    const char* cleared;
    const char* gameOver;
    const char* time;
    const char* focus;
    // Indexed by the value of AnnouncedPanel, so the order must follow that enum. The first entry
    // stands for NONE and is not read, because the scene's words are used then.
    const char* panels[6];
};

constexpr Words kEnglish{"Title screen, level ",
                         "Stage ",
                         "undug",
                         "dug, ",
                         "flagged",
                         "1 mine around",
                         "",
                         " mines around",
                         "no mines around",
                         "Flags left: ",
                         "Cleared ",
                         "Game over. ",
                         "Time ",
                         "Focus: ",
                         {"", "Records open.", "Rules open.", "Information open.", "Review open.", "Ranking open."}};

constexpr Words kJapanese{
    "タイトル画面、レベル ",
    "ステージ ",
    "未開封",
    "開封済み、",
    "旗",
    "周りの地雷 1",
    "周りの地雷 ",
    "",
    "周りの地雷 0",
    "残りの旗 ",
    "クリア ",
    "ゲームオーバー。",
    "タイム ",
    "フォーカス: ",
    {"", "記録を表示中。", "ルールを表示中。", "情報を表示中。", "レビューを表示中。", "ランキングを表示中。"}};

// The count of mines around is added only for a dug cell; the undug and flagged cases return
// before it, so the words do not give it away.
std::string CellWords(const AnnouncedGame& game, const Words& words) {
    std::string text = "x " + std::to_string(game.cursor.x) + ", y " + std::to_string(game.cursor.y) + ", z " +
                       std::to_string(game.cursor.z) + ": ";
    switch (game.cell) {
        case MineFieldCurrentState::UNDIGGED:
            return text + words.undug;
        case MineFieldCurrentState::FLAG:
            return text + words.flagged;
        case MineFieldCurrentState::DIGGED:
            break;
    }
    text += words.dug;
    // Zero and one have wordings of their own; the general form would say "1 mines around" in
    // English.
    if (game.minesAround == 0) return text + words.noMines;
    if (game.minesAround == 1) return text + words.oneMine;
    return text + words.minesBefore + std::to_string(game.minesAround) + words.minesAfter;
}

std::string ScreenWords(const AnnouncedGame& game, const Words& words) {
    const std::string level = GameConverter::ConvertToString(game.level);
    switch (game.scene) {
        case GameScene::TITLE:
            return words.title + level + ".";
        case GameScene::START_GAME:
        case GameScene::PLAYING_GAME: {
            // The stage is named only in START_GAME; once play is under way, each announcement
            // begins with the cursor's cell.
            std::string text = game.scene == GameScene::START_GAME ? words.stage + level + ". " : std::string();
            return text + CellWords(game, words) + ". " + words.flagsLeft + std::to_string(game.flagsLeft) + ".";
        }
        case GameScene::CLEAR_BEFORE_RANKING:
        case GameScene::CLEAR_SHOW_RANKING:
            return words.cleared + level + ". " + words.time + game.time + ".";
        case GameScene::GAME_OVER:
            return std::string(words.gameOver) + words.time + game.time + ".";
    }
    return {};
}

}  // namespace

std::string Announcement(const AnnouncedGame& game) {
    const Words& words = game.japanese ? kJapanese : kEnglish;
    // An open panel replaces the scene's words altogether, so the board behind it is not read out.
    std::string text =
        game.panel == AnnouncedPanel::NONE ? ScreenWords(game, words) : words.panels[static_cast<int>(game.panel)];
    // With a focus named "Dig", the English text ends in " Focus: Dig."
    if (!game.focus.empty()) text += std::string(" ") + words.focus + game.focus + ".";
    return text;
}

}  // namespace voxtrench
