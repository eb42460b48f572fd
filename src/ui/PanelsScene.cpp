/*
 * Builds the interface as one tree of objects under the canvas, with the small helpers at the top
 * placing images, texts and buttons by anchor and offset. Build makes the panels in turn; every
 * one starts hidden, gets its contents, then the behaviours that drive them, and its buttons are
 * bound to those behaviours. Objects made later lie over earlier ones, so the order runs from the
 * chain flash through the panels and settings to the tutorial hands and the pause. GuiManager
 * comes last, since it needs the finished set of panels. What later code must reach is handed back
 * as pointers in the PanelsScene.
 */
#include "ui/PanelsScene.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/platform/Pause.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "level/Extentions.h"
#include "ui/CelebrationBehaviour.h"
#include "ui/ChainShakeBehaviour.h"
#include "ui/CoinTextBehaviour.h"
#include "ui/CollectedBarBehaviour.h"
#include "ui/LevelCompletedPanelBehaviour.h"
#include "ui/LevelFailPanel.h"
#include "ui/LevelTextBehaviour.h"
#include "ui/PanelNames.h"
#include "ui/SettingsPanelBehaviour.h"
#include "ui/SettingsSwitchBehaviour.h"
#include "ui/TutorialHandScene.h"
#include "ui/UiBuilder.h"
#include "ui/UiPalette.h"

namespace {

constexpr glm::vec2 kCentre{0.5F, 0.5F};
constexpr glm::vec2 kTop{0.5F, 1.0F};
constexpr glm::vec2 kTopRight{1.0F, 1.0F};
constexpr glm::vec2 kTopLeft{0.0F, 1.0F};
constexpr glm::vec2 kCardSize{900.0F, 1100.0F};
constexpr glm::vec2 kWideButton{620.0F, 170.0F};
constexpr int kFlyingCoins = 8;
constexpr glm::vec2 kFlyingCoinSize{110.0F, 110.0F};
// The earning shown in the middle of the card; the coins leave from there and fly to
// the coin counter at the top right of the screen (measured from the screen's centre).
constexpr glm::vec2 kEarningOffset{0.0F, 40.0F};
// On a 1080x1920 canvas the centre lies 540 from the right edge and 960 from the top, so this
// point is 160 units in from the right and 150 down.
constexpr glm::vec2 kCounterOffset{380.0F, 810.0F};

// The image is returned so that a caller can pass it to a behaviour, as the bar fills and the
// chain flash are.
engine::Image& Decoration(engine::SceneObject& object, glm::vec4 colour, std::string sprite = {}) {
    engine::Image& image = UiBuilder::Backdrop(object, colour, std::move(sprite));
    // Only panels and controls catch taps; their decorations let them through.
    image.raycastTarget(false);
    return image;
}

// Gives the text a child element of its own, so that it can be placed apart from the parent's
// image, and returns it for the behaviour that will rewrite it.
engine::Text& TextAt(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                     glm::vec2 size, std::string text, float font, glm::vec4 colour) {
    return UiBuilder::Label(UiBuilder::Element(parent, std::move(name), anchor, offset, size),
                            std::move(text), font, colour);
}

// The button comes back with no click handler: the behaviour that answers it is often built later,
// from parts that can include this very button.
engine::Button& LabelledButton(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                               glm::vec2 offset, glm::vec2 size, glm::vec4 colour, std::string label,
                               float font) {
    engine::SceneObject& object = UiBuilder::Element(parent, std::move(name), anchor, offset, size);
    engine::Button& button = UiBuilder::Button(object, colour);
    UiBuilder::Label(object, std::move(label), font, UiPalette::kText);
    return button;
}

// A screen-filling panel, hidden until it is opened; a dimmed one also keeps taps
// from what lies beneath.
engine::SceneObject& Panel(engine::SceneObject& canvas, std::string name, bool dimmed) {
    engine::SceneObject& panel = UiBuilder::Filling(canvas, std::move(name));
    // Hidden before anything is added, so that behaviours that react to being shown don't do so
    // while the panel is still being filled.
    panel.SetActive(false);
    if (dimmed) {
        // A plain backdrop and not a Decoration, which would let taps through to the controls
        // beneath.
        UiBuilder::Backdrop(panel, UiPalette::kDim);
    }
    return panel;
}

// The card of a dimmed panel, with a lighter rim, and its title.
void Card(engine::SceneObject& panel, glm::vec2 size, std::string title, glm::vec4 title_colour) {
    // The rim is a larger plate made before the card, which then covers all but its border: 16
    // units more in each direction leave 8 on every side, so a 900x1100 card gets a 916x1116 edge.
    Decoration(UiBuilder::Element(panel, "CardEdge", kCentre, {0.0F, 0.0F}, size + glm::vec2(16.0F)),
               UiPalette::kCardEdge);
    Decoration(UiBuilder::Element(panel, "Card", kCentre, {0.0F, 0.0F}, size), UiPalette::kCard);
    // The title hangs 130 units below the card's top edge whatever its height: at 420 above the
    // centre for a height of 1100, and at 150 for a height of 560.
    TextAt(panel, "Title", kCentre, {0.0F, size.y * 0.5F - 130.0F}, {size.x - 80.0F, 140.0F},
           std::move(title), 96.0F, title_colour);
}

// The control that opens the settings panel, at the top right of a panel.
engine::Button& SettingsButton(engine::SceneObject& panel, float y) {
    engine::SceneObject& button =
        UiBuilder::Element(panel, "SettingsButton", kTopRight, {-110.0F, y}, {130.0F, 130.0F});
    engine::Button& control = UiBuilder::Button(button, UiPalette::kQuiet);
    // Three bars: the menu sign.
    for (int bar = 0; bar < 3; ++bar) {
        // The bars stand at 30, 0 and -30 from the button's centre; each is 14 thick, which leaves
        // gaps of 16.
        Decoration(UiBuilder::Element(button, "Bar" + std::to_string(bar + 1), kCentre,
                                      {0.0F, 30.0F - 30.0F * static_cast<float>(bar)}, {74.0F, 14.0F}),
                   UiPalette::kText);
    }
    return control;
}

// Wider than any screen's canvas; as tall as the camera's band for the display.
constexpr float kDisplayBandWidth = 8000.0F;
// What the play panel shows must fit in these units from the top: the level text covers 95 to 195,
// the collected bar 200 to 240 and the settings button 105 to 235. A lower band would leave the
// bar over the board.
constexpr float kDisplayBandHeight = 250.0F;

// Hands its settings button out through settings_button instead of binding it, because the
// settings panel it opens is not built yet; Build binds it afterwards.
engine::SceneObject& BuildPlayPanel(engine::SceneObject& canvas, const PanelsScene::Services& services,
                                    engine::Button*& settings_button) {
    engine::SceneObject& panel = Panel(canvas, "PlayPanel", false);
    // The display's own band above the board, opaque: a pop that grows past the far
    // wall never shows through the level text or the settings button.
    Decoration(UiBuilder::Element(panel, "DisplayBand", kTop, {0.0F, -kDisplayBandHeight * 0.5F},
                                  {kDisplayBandWidth, kDisplayBandHeight}),
               UiPalette::kTable);
    // All of it inside the band: the level's number over the bar of balls collected
    // against the level's target, the coins in hand at the left, the settings at the right.
    engine::SceneObject& level =
        UiBuilder::Element(panel, "LevelText", kTop, {0.0F, -145.0F}, {520.0F, 100.0F});
    Decoration(level, UiPalette::kBadge);
    level.AddBehaviour<LevelTextBehaviour>(UiBuilder::Label(level, "Level 1", 64.0F, UiPalette::kText));
    settings_button = &SettingsButton(panel, -170.0F);

    // The coins start right of the icon, at a size that fits the longest abbreviated
    // count ("$999.99K") inside the badge, short of the level text.
    engine::SceneObject& counter =
        UiBuilder::Element(panel, "CoinCounter", kTopLeft, {145.0F, -170.0F}, {250.0F, 90.0F});
    Decoration(counter, UiPalette::kBadge);
    Decoration(UiBuilder::Element(counter, "Coin", {0.0F, 0.5F}, {38.0F, 0.0F}, {52.0F, 52.0F}), UiPalette::kCoin,
               "IncomeIcon");
    // From the badge's left edge the icon covers 12 to 64 and this text 88 to 244 of the 250
    // units. The badge itself ends 270 units from the screen's left, and on a canvas 1080 wide the
    // level text begins at 280, so there is little room to widen either.
    engine::SceneObject& coins =
        UiBuilder::Element(counter, "CoinText", {0.0F, 0.5F}, {166.0F, 0.0F}, {156.0F, 80.0F});
    engine::Text& coin_text = UiBuilder::Label(coins, "$0", 34.0F, UiPalette::kCoin);
    // Left-aligned, so the amount keeps its place beside the icon as it gains digits.
    coin_text.alignment(engine::TextAlignment::MiddleLeft);
    coins.AddBehaviour<CoinTextBehaviour>(*services.contexts, coin_text);

    engine::SceneObject& bar = UiBuilder::Element(panel, "CollectedBar", kTop, {0.0F, -220.0F}, {520.0F, 40.0F});
    Decoration(bar, UiPalette::kTrack);
    // Made between the track and the text, so that it covers the one and stays under the other.
    engine::Image& fill = Decoration(UiBuilder::Filling(bar, "Fill"), UiPalette::kGo);
    engine::Text& collected = UiBuilder::Label(UiBuilder::Element(bar, "CollectedText", kCentre, {0.0F, 0.0F},
                                                                  {500.0F, 40.0F}),
                                               "0/0", 32.0F, UiPalette::kText);
    bar.AddBehaviour<CollectedBarBehaviour>(*services.contexts, fill, collected);
    return panel;
}

constexpr glm::vec2 kConfettiSize{22.0F, 34.0F};
constexpr std::array<glm::vec4, 5> kConfettiColours{{{0.96F, 0.26F, 0.32F, 1.0F},
                                                     {1.0F, 0.78F, 0.2F, 1.0F},
                                                     {0.3F, 0.85F, 0.36F, 1.0F},
                                                     {0.22F, 0.6F, 1.0F, 1.0F},
                                                     {0.7F, 0.38F, 0.98F, 1.0F}}};

// Puts two behaviours on the panel that share coin_text: one takes it among its parts, the other
// is given it directly. The pointers gathered in parts are to objects under this same panel, so
// they last as long as the panel keeps its children.
engine::SceneObject& BuildLevelComplete(engine::SceneObject& canvas, const PanelsScene::Services& services,
                                        PanelsScene& built) {
    engine::SceneObject& panel = Panel(canvas, "LevelComplete", true);
    Card(panel, kCardSize, "Level Complete!", UiPalette::kTitle);
    TextAt(panel, "EarnedText", kCentre, {0.0F, 250.0F}, {700.0F, 80.0F}, "You earned", 56.0F,
           UiPalette::kSoftText);
    // The icon spans -225 to -75 and the number beside it -70 to 230, so the pair sits almost
    // centred on the earning's place, from which the coins set off.
    Decoration(UiBuilder::Element(panel, "EarningCoin", kCentre, kEarningOffset + glm::vec2(-150.0F, 0.0F),
                                  {150.0F, 150.0F}),
               UiPalette::kCoin, "IncomeIcon");
    engine::Text& coin_text = TextAt(panel, "CoinText", kCentre, kEarningOffset + glm::vec2(80.0F, 0.0F),
                                     {300.0F, 170.0F}, "0", 130.0F, UiPalette::kTitle);
    engine::Text& attempt = TextAt(panel, "AttemptCoinsText", kCentre, {0.0F, -140.0F}, {700.0F, 80.0F},
                                   "Collected $0", 56.0F, UiPalette::kSoftText);
    // The room is taken from the label type itself, so a longer label there also raises what is
    // reserved here.
    attempt.reserve(std::tuple_size_v<Extentions::Label>);
    engine::Button& claim = LabelledButton(panel, "ClaimButton", kCentre, {0.0F, -330.0F}, kWideButton,
                                           UiPalette::kGo, "Claim", 80.0F);
    claim.keyRole(engine::KeyRole::Submit);
    // The counter the coins fly to: the coins in hand beside it grow when the first one lands.
    Decoration(UiBuilder::Element(panel, "CoinCounter", kCentre, kCounterOffset, {120.0F, 120.0F}),
               UiPalette::kCoin, "IncomeIcon");
    engine::SceneObject& held =
        UiBuilder::Element(panel, "CoinCounterText", kCentre, kCounterOffset + glm::vec2(-200.0F, 0.0F), {260.0F, 100.0F});
    engine::Text& held_text = UiBuilder::Label(held, "$0", 64.0F, UiPalette::kCoin);
    // Right-aligned against the counter's icon: the text box ends at 310 from the centre and the
    // icon begins at 320, so a longer amount grows to the left, away from the icon.
    held_text.alignment(engine::TextAlignment::MiddleRight);
    held.AddBehaviour<CoinTextBehaviour>(*services.contexts, held_text);

    LevelCompletedPanelBehaviour::Parts parts;
    parts.coinText = &coin_text;
    parts.attemptCoinsText = &attempt;
    for (int coin = 0; coin < kFlyingCoins; ++coin) {
        engine::SceneObject& icon = UiBuilder::Element(panel, "FlyingCoin" + std::to_string(coin + 1),
                                                       kCentre, {0.0F, 0.0F}, kFlyingCoinSize);
        Decoration(icon, UiPalette::kCoin, "IncomeIcon");
        // All the coins are built at the panel's centre, so left visible they would lie in a heap
        // on the card before any flight.
        icon.SetActive(false);
        parts.moneyImages.push_back(icon.GetBehaviour<engine::RectTransform>());
    }
    // Both offsets below are measured from the screen's centre, so the anchor must be the centre
    // too; changing one without the others would send the coins elsewhere.
    parts.MoneyIconSetup.FinalAnchor = kCentre;
    parts.MoneyIconSetup.InitialAnchorPos = kEarningOffset;
    parts.MoneyIconSetup.FinalAnchorPos = kCounterOffset;
    // The parts are moved in, so they must be complete by this point and are not to be read
    // afterwards.
    auto& behaviour = panel.AddBehaviour<LevelCompletedPanelBehaviour>(*services.contexts, *services.tweens,
                                                                       *services.random, std::move(parts));
    // The name behaviour is itself a reference, so the capture reaches the object in the scene and
    // not a local variable; it stays good after this function returns, for as long as the panel
    // keeps the behaviour.
    claim.AddClickHandler([&behaviour] { behaviour.Claim(); });
    built.levelComplete = &behaviour;

    CelebrationBehaviour::Pieces confetti{};
    for (std::size_t piece = 0; piece < confetti.size(); ++piece) {
        engine::SceneObject& bit = UiBuilder::Element(panel, "Confetti", kTop, {0.0F, 0.0F}, kConfettiSize);
        // The colours repeat in turn: piece 7 takes 7 % 5 = 2, the green one. The number of pieces
        // can therefore change without touching the colour table.
        Decoration(bit, kConfettiColours[piece % kConfettiColours.size()]);
        confetti[piece] = bit.GetBehaviour<engine::RectTransform>();
    }
    // After the panel's own behaviour, so the earning it shows is counted up from nothing.
    panel.AddBehaviour<CelebrationBehaviour>(*services.contexts, confetti, coin_text);
    return panel;
}

// Two ways on besides the retry are built here, extra time and skip; both go to the behaviour as
// parts as well as having their clicks bound to it.
engine::SceneObject& BuildLevelFail(engine::SceneObject& canvas, const PanelsScene::Services& services,
                                    PanelsScene& built) {
    engine::SceneObject& panel = Panel(canvas, "LevelFail", true);
    Card(panel, kCardSize, "Out of Pops!", UiPalette::kWarning);
    engine::Text& level = TextAt(panel, "LevelText", kCentre, {0.0F, 300.0F}, {700.0F, 90.0F}, "Level 1",
                                 64.0F, UiPalette::kSoftText);
    panel.AddBehaviour<LevelTextBehaviour>(level);

    engine::SceneObject& bar = UiBuilder::Element(panel, "FillBar", kCentre, {0.0F, 120.0F}, {700.0F, 90.0F});
    Decoration(bar, UiPalette::kTrack);
    engine::Image& fill = Decoration(UiBuilder::Filling(bar, "Fill"), UiPalette::kGo);
    LevelFailPanel::Parts parts;
    parts.fillImage = &fill;
    // A child of the panel and not of the bar, but with the bar's place and size; it is made after
    // the bar, so the figures lie over the fill.
    parts.fillText =
        &TextAt(panel, "FillText", kCentre, {0.0F, 120.0F}, {700.0F, 90.0F}, "0/0", 56.0F, UiPalette::kText);
    parts.ballLeftText = &TextAt(panel, "BallLeftText", kCentre, {0.0F, -20.0F}, {800.0F, 100.0F},
                                 "0 Balls Left!", 72.0F, UiPalette::kTitle);
    parts.attemptCoinsText = &TextAt(panel, "AttemptCoinsText", kCentre, {0.0F, -150.0F}, {800.0F, 80.0F},
                                     "You earned $0", 56.0F, UiPalette::kSoftText);
    parts.attemptCoinsText->reserve(std::tuple_size_v<Extentions::Label>);
    engine::Button& retry = LabelledButton(panel, "RetryButton", kCentre, {0.0F, -330.0F}, kWideButton,
                                           UiPalette::kRetry, "Try Again", 76.0F);
    retry.keyRole(engine::KeyRole::Submit);
    // With the skip button it forms a pair around the centre: this one spans -320 to -20, the
    // other 20 to 320.
    parts._extraTimeButton = &LabelledButton(panel, "ExtraTimeButton", kCentre, {-170.0F, -160.0F},
                                             {300.0F, 120.0F}, UiPalette::kGo, "+Time", 56.0F);
    parts._skipButton = &LabelledButton(panel, "SkipButton", kCentre, {170.0F, -160.0F}, {300.0F, 120.0F},
                                        UiPalette::kQuiet, "Skip", 56.0F);
    // The parts are passed without a move because their two button pointers are read again just
    // below, to bind the clicks that need this behaviour.
    auto& behaviour = panel.AddBehaviour<LevelFailPanel>(*services.contexts, parts);
    retry.AddClickHandler([&behaviour] { behaviour.Retry(); });
    parts._extraTimeButton->AddClickHandler([&behaviour] { behaviour.ExtraTime(); });
    parts._skipButton->AddClickHandler([&behaviour] { behaviour.SkipLevel(); });
    built.levelFail = &behaviour;
    return panel;
}

// A row of the settings card: its name on the left and an on/off switch on the right.
void Switch(engine::SceneObject& panel, std::string name, std::string label, float y,
            SettingsSwitchBehaviour::Parts::Setting setting) {
    // The label's name is built from name before the switch's element takes that string over by
    // move, so this must stay first. On the 820-wide card, which reaches 410 each way, the label
    // spans -370 to 30 and the switch 110 to 330.
    TextAt(panel, name + "Label", kCentre, {-170.0F, y}, {400.0F, 110.0F}, std::move(label), 64.0F,
           UiPalette::kText)
        .alignment(engine::TextAlignment::MiddleLeft);
    engine::SceneObject& object =
        UiBuilder::Element(panel, std::move(name), kCentre, {220.0F, y}, {220.0F, 110.0F});
    Decoration(object, UiPalette::kTrack);
    auto& toggle = object.AddBehaviour<engine::Toggle>();
    // The two looks share one place and size, and both go to the behaviour, which is given the
    // toggle and the setting with them. They mirror each other: here the knob covers 117 to 213 of
    // the 220 units and the text 5 to 115, and in the off look the sides are swapped.
    engine::SceneObject& on = UiBuilder::Element(object, "On", kCentre, {0.0F, 0.0F}, {220.0F, 110.0F});
    Decoration(UiBuilder::Element(on, "Knob", {1.0F, 0.5F}, {-55.0F, 0.0F}, {96.0F, 96.0F}), UiPalette::kGo);
    TextAt(on, "Text", {0.0F, 0.5F}, {60.0F, 0.0F}, {110.0F, 100.0F}, "ON", 44.0F, UiPalette::kGo);
    engine::SceneObject& off = UiBuilder::Element(object, "Off", kCentre, {0.0F, 0.0F}, {220.0F, 110.0F});
    Decoration(UiBuilder::Element(off, "Knob", {0.0F, 0.5F}, {55.0F, 0.0F}, {96.0F, 96.0F}),
               UiPalette::kQuiet);
    TextAt(off, "Text", {1.0F, 0.5F}, {-60.0F, 0.0F}, {110.0F, 100.0F}, "OFF", 44.0F, UiPalette::kSoftText);
    auto& behaviour = object.AddBehaviour<SettingsSwitchBehaviour>(
        SettingsSwitchBehaviour::Parts{&on, &off, &toggle, setting});
    // The toggle's new state is dropped: the handler tells the behaviour only that a change took
    // place, and Switch receives no value from it.
    toggle.AddChangedHandler([&behaviour](bool /*on*/) { behaviour.Switch(); });
}

// This panel is not among those given to GuiManager: it is opened over whichever panel shows a
// settings button, and its close button simply hides it again.
engine::SceneObject& BuildSettings(engine::SceneObject& canvas, const PanelsScene::Services& services,
                                   const std::string& url, PanelsScene& built) {
    engine::SceneObject& panel = Panel(canvas, "Settings", true);
    // The three rows below are 130 units apart and 110 high, which leaves gaps of 20; another row
    // at the same step would be centred at -220 and run into the privacy button, whose top is at
    // -215.
    const glm::vec2 size{820.0F, 900.0F};
    Card(panel, size, "Settings", UiPalette::kTitle);
    using Setting = SettingsSwitchBehaviour::Parts::Setting;
    Switch(panel, "SoundSwitch", "Sound", 170.0F, Setting::Sound);
    Switch(panel, "VibrationSwitch", "Vibration", 40.0F, Setting::Vibration);
    Switch(panel, "ScreenShakeSwitch", "Shake", -90.0F, Setting::ScreenShake);
    engine::Button& privacy = LabelledButton(panel, "PrivacyButton", kCentre, {0.0F, -280.0F},
                                             {560.0F, 130.0F}, UiPalette::kQuiet, "Privacy Policy", 56.0F);
    // Centred 40 units inside the card's top right corner, at 370 and 410, so with its 110 units
    // it reaches 15 past the card on both sides.
    engine::Button& close =
        LabelledButton(panel, "CloseButton", kCentre, {size.x * 0.5F - 40.0F, size.y * 0.5F - 40.0F},
                       {110.0F, 110.0F}, UiPalette::kWarning, "X", 64.0F);
    close.keyRole(engine::KeyRole::Cancel);
    auto& behaviour =
        panel.AddBehaviour<SettingsPanelBehaviour>(*services.contexts, *services.browser, *services.time, url);
    // Bound whether or not there is a page, as the button is always built; only its visibility
    // depends on the configuration.
    privacy.AddClickHandler([&behaviour] { behaviour.OpenPrivacyPolicy(); });
    // A configuration without a privacy page has nothing for the button to open.
    privacy.sceneObject().SetActive(!url.empty());
    // Only hides the panel; the object and its behaviours stay, ready for the next opening.
    close.AddClickHandler([&panel] { panel.SetActive(false); });
    built.settings = &behaviour;
    return panel;
}

// Over everything while the game stands still: its one control plays on.
void BuildPaused(engine::SceneObject& canvas, engine::Pause& pause) {
    engine::SceneObject& panel = Panel(canvas, "Paused", true);
    Card(panel, {720.0F, 560.0F}, "Paused", UiPalette::kTitle);
    engine::Button& resume = LabelledButton(panel, "ResumeButton", kCentre, {0.0F, -90.0F}, kWideButton,
                                            UiPalette::kGo, "Resume", 80.0F);
    resume.keyRole(engine::KeyRole::Submit);
    // Doesn't hide the panel itself: that is left to the handler below, so the panel follows the
    // pause state however it changes and cannot disagree with the button.
    resume.AddClickHandler([&pause] { pause.Resume(); });
    // The pause keeps a reference to the panel in this handler, so the panel must still exist
    // whenever the pause reports a change.
    pause.Follow([&panel](bool paused) { panel.SetActive(paused); });
}

}  // namespace

// The pointers in services that are used here are dereferenced without a check, so they must all
// be set, and the objects behind them must outlive the behaviours that receive them. The order of
// the steps below is also the order in which things cover each other.
PanelsScene PanelsScene::Build(engine::Scene& scene, engine::Canvas& canvas, const Services& services,
                               const std::string& privacyPolicyUrl, const MainMenuFiller& fillMainMenu) {
    PanelsScene built;
    engine::SceneObject& root = canvas.sceneObject();
    // Under every panel: the flash of a long chain lights the board, not the controls.
    engine::Image& flash = Decoration(UiBuilder::Filling(root, "ChainFlash"), glm::vec4(0.0F));
    root.AddBehaviour<ChainShakeBehaviour>(*services.contexts, *services.screen, flash);
    // Indexed by the value of PanelType, like kPanelNames; a slot that no step below fills stays
    // null, so a new panel type needs its own entry here.
    GuiManager::PanelArray panels{};
    engine::SceneObject& main_menu = Panel(root, std::string(PanelName(PanelType::MainMenu)), false);
    panels[static_cast<std::size_t>(PanelType::MainMenu)] = &main_menu;
    // The menu's controls come from the caller's function, which is given the panel still hidden.
    // It must return with PlayButton set, as that pointer is used unchecked on the next line and
    // again for the click.
    const MainMenuControls menu = fillMainMenu(main_menu);
    menu.PlayButton->keyRole(engine::KeyRole::Submit);
    engine::Button* settings_button = nullptr;
    // This builder and the next two write their panel's name as a literal, not through PanelName,
    // so a change in kPanelNames has to be repeated in them. The call also sets settings_button,
    // which the loop over the openers relies on.
    panels[static_cast<std::size_t>(PanelType::PlayPanel)] = &BuildPlayPanel(root, services, settings_button);
    panels[static_cast<std::size_t>(PanelType::LevelComplete)] = &BuildLevelComplete(root, services, built);
    panels[static_cast<std::size_t>(PanelType::LevelFail)] = &BuildLevelFail(root, services, built);
    engine::SceneObject& settings = BuildSettings(root, services, privacyPolicyUrl, built);
    // The hands show the way over every panel; a pause covers them too.
    built.finger =
        &TutorialHandScene::Build(scene, root, *services.contexts, *services.tweens, *services.camera, menu);
    BuildPaused(root, *services.pause);
    // The main menu's own settings button is made right here, in the list, so it lies over what
    // the filler put on that panel. Both openers show the same settings panel, which is why they
    // are bound only now that it exists.
    for (engine::Button* opener : {settings_button, &SettingsButton(main_menu, -140.0F)}) {
        opener->AddClickHandler([&settings] { settings.SetActive(true); });
    }

    // An object of the scene, not of the canvas: it draws nothing itself and only gets the panels
    // through the array.
    engine::SceneObject& manager = scene.CreateObject("GuiManager");
    built.gui = &manager.AddBehaviour<GuiManager>(*services.contexts, panels);
    // A copy of the pointer for the handler to hold by value. Capturing built by reference would
    // leave the handler with a local variable that is gone once Build has returned.
    GuiManager* gui = built.gui;
    menu.PlayButton->AddClickHandler([gui] { gui->MainMenuClicked(); });
    return built;
}
