/*
 * Builds the information, rules, review and records panels on the main canvas and connects them to
 * the director. Each builder lays out a panel with PanelWidgets, then makes a worker node that
 * holds the panel's displayer, initializer and facade, which point at the panel and at one
 * another. A press travels from a button's onClick to the event component on the same node, which
 * holds the facade and a value naming the button. Each facade is stored in the shared SceneContext
 * and gets the context's director pointer, so the canvas and any director must be set before
 * BuildPanels runs.
 */
#include <algorithm>
#include <string>

#include "core/GameConverter.hpp"
#include "engine/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasEvent.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasInitializer.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasNames.hpp"
#include "scene/Builders.hpp"
#include "scene/PanelWidgets.hpp"
#include "scene/RuleTexts.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasEvent.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasInitializer.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasNames.hpp"
#include "ui/InformationCanvas/InformationCanvasEvent.hpp"
#include "ui/InformationCanvas/InformationCanvasInitializer.hpp"
#include "ui/InformationCanvas/InformationCanvasNames.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasEvent.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasInitializer.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasNames.hpp"

namespace voxtrench {
namespace {

using Widgets = PanelWidgets;

constexpr float kRuleFontSize = 38.0f;
// 38 * 1.5 = 57 pixels a line, which RuleObject multiplies by the number of lines to get a text's
// height.
constexpr float kRuleLineHeight = kRuleFontSize * 1.5f;
// Only a starting width: RuleObject sets the width to zero once the label is made.
constexpr float kRuleWidth = 860.0f;

// Puts an event on a panel button, naming the button to the panel's facade.
template <class Event, class Facade, class Value>
void AddEvent(engine::Button& button, Facade* Event::*facadeField, Facade& facade, Value Event::*valueField,
              Value value) {
    // The event sits on the button's own node, so the two belong to the same part of the scene.
    // Value is deduced from both the field and the argument, so their types must match exactly.
    auto& event = button.GetNode().template AddComponent<Event>();
    event.*facadeField = &facade;
    event.*valueField = value;
    // The callback keeps a reference to the component, not a copy, so the component must stay
    // where it is for as long as the button can be pressed. The fields are read at the press, so a
    // facade changed later takes effect.
    button.onClick.push_back([&event] { event.OnClick(); });
}

// The panel's workers live off the canvas, so that hiding a panel never hides them.
engine::Node& Workers(SceneContext& context, const std::string& name) {
    // The first panel built creates the common root and the later ones find it by name, so the
    // builders can run in any order, or alone, and still share one root.
    engine::Node* root = context.scene.Find("PanelManagers");
    if (root == nullptr) root = &context.scene.CreateNode("PanelManagers");
    return context.scene.CreateNode(name, root);
}

// Builds the panel with the game's name, a short text, the version and the privacy policy button.
// The other three builders follow the same steps: visible nodes first, then the workers that point
// at them, then the events, which need a finished facade to point at.
void BuildInformation(SceneContext& context) {
    using namespace InformationCanvas;
    engine::Scene& scene = context.scene;
    engine::Node& panel = Widgets::Panel(scene, *context.canvas, InformationCanvas::kPanelName);
    // The window is 900 high, so its content must stay between -450 and 450. The lowest piece, the
    // privacy button at -310, reaches down to -310 - 68 = -378.
    engine::Node& window = Widgets::Window(scene, panel, {0.0f, 0.0f}, {900.0f, 900.0f});
    Widgets::Label(scene, window, "InformationTitleText", "VOXTRENCH", {0.0f, 330.0f}, {820.0f, 100.0f}, 72.0f);
    Widgets::Label(scene, window, "InformationText",
                   "Find every safe cell of the cube\nwithout digging a mine.\n\nThanks for playing!", {0.0f, 90.0f},
                   {820.0f, 320.0f}, 38.0f);
    Widgets::Label(scene, window, "InformationVersionText", "Version " + context.platform.system.ApplicationVersion(),
                   {0.0f, -150.0f}, {820.0f, 60.0f}, 32.0f);
    auto& privacy = Widgets::FlatButton(scene, window, InformationCanvas::kPrivacyPolicyButtonName, "PRIVACY POLICY",
                                        {0.0f, -310.0f}, {560.0f, Widgets::kFingertip});

    engine::Node& workers = Workers(context, "InformationCanvasManager");
    auto& displayer = workers.AddComponent<InformationDisplayer>();
    displayer.informationCanvas = &panel;
    displayer.informationCanvasGroup = panel.GetComponent<engine::PanelGroup>();
    auto& initializer = workers.AddComponent<InformationCanvasInitializer>();
    // The displayer and the initializer share the one PanelGroup that Widgets::Panel added, so
    // both act on the same group.
    initializer.informationCanvasGroup = displayer.informationCanvasGroup;
    initializer.informationCanvas = &panel;
    auto& facade = workers.AddComponent<InformationCanvasFacade>();
    facade.informationDisplayer = &displayer;

    // The backdrop is treated like any other button of the panel: a press outside the window
    // reaches the facade as BACKGROUND.
    AddEvent(Widgets::Backdrop(panel), &InformationCanvasEvent::informationCanvasFacade, facade,
             &InformationCanvasEvent::informationCanvasButton, InformationCanvasButton::BACKGROUND);
    AddEvent(privacy, &InformationCanvasEvent::informationCanvasFacade, facade,
             &InformationCanvasEvent::informationCanvasButton, InformationCanvasButton::PRIVACY_POLICY);
    context.facades.informationCanvasFacade = &facade;
    // The pointer is copied here, so a director put into the context later would not reach this
    // facade. It is null when only a part of the scene is built without a director.
    facade.gameDirectorFacade = context.director;
}

// One language of the rules, as tall as its lines, stacked in the scroll view's content.
engine::Node& RuleObject(engine::Scene& scene, engine::Node& content, const char* name, const char* text) {
    // A text has one line more than it has newlines: "a\nb" gives 2 lines, so 2 * 57 = 114 pixels,
    // and an empty text still gets one line. Only newlines count, so the texts must carry their
    // own line breaks, and a trailing newline adds an empty line at the bottom.
    const auto lines = 1 + std::count(text, text + std::char_traits<char>::length(text), '\n');
    auto& label = Widgets::Label(scene, content, name, text, {0.0f, 0.0f},
                                 {kRuleWidth, static_cast<float>(lines) * kRuleLineHeight}, kRuleFontSize);
    label.alignment = engine::TextAlignment::Left;
    // The content's stacking stretches each text across the content, so no width is added to it.
    label.GetNode().GetComponent<engine::RectLayout>()->sizeDelta.x = 0.0f;
    return label.GetNode();
}

// Builds the rules panel, whose window holds a scroll view instead of fixed labels. The nodes nest
// as window, view, content, then one text for each language.
void BuildRules(SceneContext& context) {
    using namespace ShowRuleCanvas;
    engine::Scene& scene = context.scene;
    engine::Node& panel = Widgets::Panel(scene, *context.canvas, ShowRuleCanvas::kPanelName);
    engine::Node& window = Widgets::Window(scene, panel, {0.0f, 40.0f}, {960.0f, 1560.0f});
    engine::Node& view = scene.CreateNode(ShowRuleCanvas::kRuleScrollViewName, &window);
    engine::RectLayout::Stretched(view.AddComponent<engine::RectLayout>(), 40.0f);
    // Presses on the rules land on the view, which scrolls them.
    view.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
    auto& scroll = view.AddComponent<engine::ScrollView>();
    engine::Node& content = scene.CreateNode(ShowRuleCanvas::kRuleContentName, &view);
    // Stretched across the view by the scroll view, so no width is added to the view's.
    content.AddComponent<engine::RectLayout>().sizeDelta = {0.0f, 0.0f};
    content.AddComponent<engine::VerticalLayout>();
    // The scroll view is told which child to move; being its child alone does not set this field.
    scroll.content = &content;

    engine::Node& workers = Workers(context, "ShowRuleCanvasManager");
    auto& displayer = workers.AddComponent<RuleDisplayer>();
    displayer.showRuleCanvas = &panel;
    displayer.showRuleCanvasGroup = panel.GetComponent<engine::PanelGroup>();
    auto& initializer = workers.AddComponent<ShowRuleCanvasInitializer>();
    initializer.showRuleCanvasGroup = displayer.showRuleCanvasGroup;
    initializer.showRuleCanvas = &panel;
    auto& setter = workers.AddComponent<ShowRuleSetter>();
    // Both languages are built into the same content and neither is hidden here. The setter
    // receives both nodes, the scroll view and the system information it works with.
    setter.RuleObject_Jpn = &RuleObject(scene, content, ShowRuleCanvas::kRuleObjectJpnName, kRulesJapanese);
    setter.RuleObject_Eng = &RuleObject(scene, content, ShowRuleCanvas::kRuleObjectEngName, kRulesEnglish);
    setter.scrollRect = &scroll;
    setter.systemInfo = &context.platform.system;
    auto& facade = workers.AddComponent<ShowRuleCanvasFacade>();
    facade.ruleDisplayer = &displayer;
    facade.showRuleSetter = &setter;

    // The window has no buttons, so the backdrop is the only source of events for this panel.
    AddEvent(Widgets::Backdrop(panel), &ShowRuleCanvasEvent::showRuleCanvasFacade, facade,
             &ShowRuleCanvasEvent::showRuleCanvasButton, ShowRuleCanvasButton::BACKGROUND);
    context.facades.showRuleCanvasFacade = &facade;
    facade.gameDirectorFacade = context.director;
}

// Builds the panel that asks for a rating or a bug report, with one button for each and the
// backdrop as the third source of events.
void BuildReview(SceneContext& context) {
    using namespace GameReviewCanvas;
    engine::Scene& scene = context.scene;
    engine::Node& panel = Widgets::Panel(scene, *context.canvas, GameReviewCanvas::kPanelName);
    engine::Node& window = Widgets::Window(scene, panel, {0.0f, 0.0f}, {900.0f, 820.0f});
    Widgets::Label(scene, window, "ReviewText",
                   "Enjoying Voxtrench?\nA rating helps a lot.\n\nFound a bug? Please tell us.", {0.0f, 190.0f},
                   {820.0f, 320.0f}, 40.0f);
    // The two buttons are 136 high with centres 160 apart, at -90 and -250, which leaves a gap of
    // 24 between them. Moving one means checking the other.
    auto& rate = Widgets::FlatButton(scene, window, GameReviewCanvas::kRateAppButtonName, "RATE THE APP",
                                     {0.0f, -90.0f}, {560.0f, Widgets::kFingertip});
    auto& report = Widgets::FlatButton(scene, window, GameReviewCanvas::kReportBugButtonName, "REPORT A BUG",
                                       {0.0f, -250.0f}, {560.0f, Widgets::kFingertip});

    engine::Node& workers = Workers(context, "GameReviewCanvasManager");
    auto& displayer = workers.AddComponent<GameReviewCanvasDisplayer>();
    displayer.gameReviewCanvas = &panel;
    displayer.gameReviewCanvasGroup = panel.GetComponent<engine::PanelGroup>();
    auto& initializer = workers.AddComponent<GameReviewCanvasInitializer>();
    initializer.gameReviewCanvasGroup = displayer.gameReviewCanvasGroup;
    initializer.gameReviewCanvas = &panel;
    auto& facade = workers.AddComponent<GameReviewCanvasFacade>();
    facade.gameReviewCanvasDisplayer = &displayer;

    // The two member pointers are the same for every button of the panel, so naming them once
    // leaves only the button and its value to differ in the calls below.
    constexpr auto kFacade = &GameReviewCanvasEvent::gameReviewCanvasFacade;
    constexpr auto kValue = &GameReviewCanvasEvent::gameReviewCanvasButton;
    AddEvent(Widgets::Backdrop(panel), kFacade, facade, kValue, GameReviewCanvasButton::BACKGROUND);
    AddEvent(rate, kFacade, facade, kValue, GameReviewCanvasButton::RATE_APP);
    AddEvent(report, kFacade, facade, kValue, GameReviewCanvasButton::REPORT_BUG);
    context.facades.gameReviewCanvasFacade = &facade;
    facade.gameDirectorFacade = context.director;
}

// References to the setter's label pointers for one level, so that BuildLevelRecord can fill them
// without knowing which level's fields they are. All five have the same type, so the braces that
// create this struct must keep the order tries, wins, losses, quits, best time: a swap would
// compile and show numbers under the wrong caption.
struct LevelTexts {
    engine::TextLabel*& trySum;
    engine::TextLabel*& winSum;
    engine::TextLabel*& loseSum;
    engine::TextLabel*& quitSum;
    engine::TextLabel*& bestTime;
};

// A level's block of the records panel: its name and tries, the three counts, the best time.
void BuildLevelRecord(engine::Scene& scene, engine::Node& window, GameLevel level, const std::string& suffix, float top,
                      LevelTexts texts) {
    // The blocks of all levels are siblings in one window, so the suffix keeps their node names
    // apart, as in "LevelText_Easy" and "LevelText_Hard".
    Widgets::Label(scene, window, "LevelText" + suffix, GameConverter::ConvertToString(level), {-240.0f, top},
                   {420.0f, 70.0f}, 52.0f);
    // The value labels start empty. Storing the label's address through the reference puts it
    // straight into the setter's field.
    texts.trySum = &Widgets::Label(scene, window, GameRecordCanvas::kTrySumTextName + suffix, "", {230.0f, top},
                                   {460.0f, 70.0f}, 40.0f);
    // The three arrays are read with the same index, so their entries must stay in the same order:
    // index 1 is the LOSE caption, the loseSum pointer and the lose label's name.
    const char* const captions[] = {"WIN", "LOSE", "QUIT"};
    engine::TextLabel** values[] = {&texts.winSum, &texts.loseSum, &texts.quitSum};
    const char* const names[] = {GameRecordCanvas::kWinSumTextName, GameRecordCanvas::kLoseSumTextName,
                                 GameRecordCanvas::kQuitSumTextName};
    for (int i = 0; i < 3; ++i) {
        // The columns are centred at -300, 0 and 300. Each has a caption 70 to the left and a
        // value 70 to the right, both 140 wide, so in the first column they run from -440 to -300
        // and from -300 to -160 and meet without overlapping.
        const float x = -300.0f + 300.0f * static_cast<float>(i);
        Widgets::Label(scene, window, std::string(captions[i]) + "Caption" + suffix, captions[i],
                       {x - 70.0f, top - 85.0f}, {140.0f, 60.0f}, 36.0f);
        *values[i] =
            &Widgets::Label(scene, window, names[i] + suffix, "", {x + 70.0f, top - 85.0f}, {140.0f, 60.0f}, 40.0f);
    }
    // The third and last row of the block. It ends 200 below top, 170 for the offset and 30 for
    // half its height, which matters for the spacing of the blocks.
    Widgets::Label(scene, window, "BestCaption" + suffix, "BEST", {-300.0f, top - 170.0f}, {200.0f, 60.0f}, 36.0f);
    texts.bestTime = &Widgets::Label(scene, window, GameRecordCanvas::kBestTimeTextName + suffix, "",
                                     {100.0f, top - 170.0f}, {400.0f, 60.0f}, 44.0f);
}

// Stacks the four level blocks 280 apart. A block reaches from 35 above its top value to 200 below
// it, so EASY at 560 ends at 360 and NORMAL at 280 starts at 315, leaving 45 between them. A
// taller block needs a wider step.
void BuildRecordTexts(engine::Scene& scene, engine::Node& window, GameRecordCanvas::GameRecordSetter& s) {
    BuildLevelRecord(
        scene, window, GameLevel::EASY, "_Easy", 560.0f,
        {s.TrySumText_Easy, s.WinSumText_Easy, s.LoseSumText_Easy, s.QuitSumText_Easy, s.BestTimeText_Easy});
    BuildLevelRecord(
        scene, window, GameLevel::NORMAL, "_Normal", 280.0f,
        {s.TrySumText_Normal, s.WinSumText_Normal, s.LoseSumText_Normal, s.QuitSumText_Normal, s.BestTimeText_Normal});
    BuildLevelRecord(
        scene, window, GameLevel::HARD, "_Hard", 0.0f,
        {s.TrySumText_Hard, s.WinSumText_Hard, s.LoseSumText_Hard, s.QuitSumText_Hard, s.BestTimeText_Hard});
    BuildLevelRecord(
        scene, window, GameLevel::EXPERT, "_Expert", -280.0f,
        {s.TrySumText_Expert, s.WinSumText_Expert, s.LoseSumText_Expert, s.QuitSumText_Expert, s.BestTimeText_Expert});
}

// Builds the records panel: the title, a block for each level, and the delete button with its
// confirmation.
void BuildRecords(SceneContext& context) {
    using namespace GameRecordCanvas;
    engine::Scene& scene = context.scene;
    engine::Node& panel = Widgets::Panel(scene, *context.canvas, GameRecordCanvas::kPanelName);
    engine::Node& window = Widgets::Window(scene, panel, {0.0f, 40.0f}, {1000.0f, 1560.0f});
    Widgets::Label(scene, window, "RecordTitleText", "RECORDS", {0.0f, 700.0f}, {900.0f, 90.0f}, 64.0f);
    engine::Node& workers = Workers(context, "GameRecordCanvasManager");
    // The setter must exist before the texts, because BuildRecordTexts writes the address of each
    // value label into its fields.
    auto& setter = workers.AddComponent<GameRecordSetter>();
    BuildRecordTexts(scene, window, setter);

    // The confirmation takes the same place as this button: the button covers -708 to -572, while
    // the question below covers -610 to -550 and its two buttons -748 to -612. They would overlap
    // if shown together.
    auto& deleteRecord = Widgets::FlatButton(scene, window, GameRecordCanvas::kDeleteRecordButtonName, "DELETE RECORDS",
                                             {0.0f, -640.0f}, {560.0f, Widgets::kFingertip}, Widgets::kWarningColor);
    auto& areYouSure = Widgets::Label(scene, window, GameRecordCanvas::kAreYouSureLabelName,
                                      "Delete every record of every level?", {0.0f, -580.0f}, {900.0f, 60.0f}, 40.0f);
    auto& deleteOK = Widgets::FlatButton(scene, window, GameRecordCanvas::kDeleteOKButtonName, "DELETE",
                                         {-200.0f, -680.0f}, {320.0f, Widgets::kFingertip}, Widgets::kWarningColor);
    auto& cancel = Widgets::FlatButton(scene, window, GameRecordCanvas::kCancelButtonName, "CANCEL", {200.0f, -680.0f},
                                       {320.0f, Widgets::kFingertip});

    // The displayer gets the nodes rather than the buttons or the label, since SetActive, which
    // shows and hides them, belongs to the node.
    auto& displayer = workers.AddComponent<GameRecordDisplayer>();
    displayer.gameRecordCanvas = &panel;
    displayer.gameRecordCanvasGroup = panel.GetComponent<engine::PanelGroup>();
    displayer.deleteRecordButton = &deleteRecord.GetNode();
    displayer.areYouSureLabel = &areYouSure.GetNode();
    displayer.deleteOKButton = &deleteOK.GetNode();
    displayer.cancelButton = &cancel.GetNode();
    // Asking until the player presses delete.
    for (engine::Node* confirmation : {displayer.areYouSureLabel, displayer.deleteOKButton, displayer.cancelButton}) {
        // The delete button is not in this list, so the panel starts with it showing and the
        // confirmation hidden.
        confirmation->SetActive(false);
    }
    auto& initializer = workers.AddComponent<GameRecordCanvasInitializer>();
    initializer.gameRecordCanvasGroup = displayer.gameRecordCanvasGroup;
    initializer.gameRecordCanvas = &panel;
    auto& facade = workers.AddComponent<GameRecordCanvasFacade>();
    facade.gameRecordSetter = &setter;
    facade.gameRecordDisplayer = &displayer;

    constexpr auto kFacade = &GameRecordCanvasEvent::gameRecordCanvasFacade;
    constexpr auto kValue = &GameRecordCanvasEvent::gameRecordCanvasButton;
    // Each press differs only in its value: DELETE_RECORD comes from the first delete button and
    // DELETE_OK from the one in the confirmation, so the facade can tell the request from the
    // consent.
    AddEvent(Widgets::Backdrop(panel), kFacade, facade, kValue, GameRecordCanvasButton::BACKGROUND);
    AddEvent(deleteRecord, kFacade, facade, kValue, GameRecordCanvasButton::DELETE_RECORD);
    AddEvent(deleteOK, kFacade, facade, kValue, GameRecordCanvasButton::DELETE_OK);
    AddEvent(cancel, kFacade, facade, kValue, GameRecordCanvasButton::DELETE_CANCEL);
    context.facades.gameRecordCanvasFacade = &facade;
    facade.gameDirectorFacade = context.director;
}

}  // namespace

// Adds the four panels to the canvas, in this order as its children. Without a canvas it logs an
// error and returns before any node is made, leaving context.facades as it was, because the
// builders dereference the canvas unchecked.
void BuildPanels(SceneContext& context) {
    if (context.canvas == nullptr) {
        engine::Log::Error("BuildPanels: the main canvas must be built before the panels.");
        return;
    }
    BuildInformation(context);
    BuildRules(context);
    BuildReview(context);
    BuildRecords(context);
}

}  // namespace voxtrench
