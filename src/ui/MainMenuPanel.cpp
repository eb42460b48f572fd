/*
 * Builds the main menu's elements under a given panel and wires them to the behaviours that run
 * them. Fill works from the coin counter to the play button, with BuildUpgrade making the four
 * upgrade cards and CaptionedButton the two-line buttons. Value and price texts start empty and
 * are handed to behaviours. MainMenuBehaviour is added last because it takes pointers to the
 * buttons and texts made before it, and the returned Controls give the caller the parts it has to
 * reach.
 */
#include "ui/MainMenuPanel.h"

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/CoinTextBehaviour.h"
#include "ui/MainMenuBehaviour.h"
#include "ui/UiBuilder.h"
#include "ui/UpgradeButton.h"

namespace {

constexpr glm::vec4 White{1.0F};
// The alpha of 0.78 lets what lies behind a backdrop show through.
constexpr glm::vec4 Shade{0.08F, 0.1F, 0.2F, 0.78F};
constexpr glm::vec4 PlayGreen{0.3F, 0.8F, 0.36F, 1.0F};
constexpr glm::vec4 AddBallOrange{1.0F, 0.6F, 0.16F, 1.0F};
constexpr glm::vec4 NextLevelPurple{0.56F, 0.36F, 0.96F, 1.0F};
constexpr glm::vec4 BuyBlue{0.22F, 0.6F, 1.0F, 1.0F};
constexpr glm::vec4 MaxGrey{0.42F, 0.43F, 0.5F, 1.0F};
constexpr glm::vec4 Gold{1.0F, 0.86F, 0.3F, 1.0F};

// Anchors are fractions of the parent, with y rising from the bottom edge: offsets from Top are
// negative to go down, and those from Bottom are positive to go up.
constexpr glm::vec2 Top{0.5F, 1.0F};
constexpr glm::vec2 Bottom{0.5F, 0.0F};
constexpr glm::vec2 Centre{0.5F, 0.5F};

struct UpgradeLook {
    const char* title;
    const char* sprite;
    glm::vec4 colour;
};
// Indexed by the upgrade type, the same number that BuildUpgrade passes to UpgradeButton, so
// moving a row here would put a title and icon on another type's card.
constexpr std::array<UpgradeLook, 4> UpgradeLooks{{
    {"MULTIPLIER", "MultiplierIcon", {0.98F, 0.36F, 0.42F, 1.0F}},
    {"BALLS", "BallCountIcon", {0.3F, 0.85F, 0.36F, 1.0F}},
    {"SIZE", "PopSizeIcon", {0.22F, 0.6F, 1.0F, 1.0F}},
    {"TIME", "PopTimeIcon", {1.0F, 0.78F, 0.2F, 1.0F}},
}};
// The row of upgrades fits between the board's side walls.
constexpr float UpgradeWidth = 208.0F;
// Four cards and three gaps make a row of 4 x 208 + 3 x 10 = 862; a change to either number
// changes the width of the whole row.
constexpr float UpgradeGap = 10.0F;

// Puts a fixed caption in the upper part of the button and an empty text in the lower part. The
// returned text is the lower one, for the caller to pass to whatever keeps it up to date.
engine::Text& CaptionedButton(engine::SceneObject& button, const char* caption, float captionSize,
                              const char* valueName, float valueSize) {
    engine::SceneObject& label =
        UiBuilder::Element(button, "Label", {0.5F, 0.68F}, {0.0F, 0.0F}, {500.0F, 60.0F});
    UiBuilder::Label(label, caption, captionSize);
    engine::SceneObject& value =
        UiBuilder::Element(button, valueName, {0.5F, 0.28F}, {0.0F, 0.0F}, {500.0F, 50.0F});
    return UiBuilder::Label(value, "", valueSize, White);
}

UpgradeButton& BuildUpgrade(engine::SceneObject& row, int type, const MainMenuPanel::Services& services) {
    // Centres the four cards on the row: types 0 to 3 land at -327, -109, 109 and 327. The 1.5 is
    // half of the last index, so it must change with the number of cards.
    const float x = (static_cast<float>(type) - 1.5F) * (UpgradeWidth + UpgradeGap);
    const UpgradeLook& look = UpgradeLooks[static_cast<std::size_t>(type)];
    engine::SceneObject& card =
        UiBuilder::Element(row, "Upgrade" + std::to_string(type), Centre, {x, 0.0F}, {UpgradeWidth, 300.0F});
    UiBuilder::Backdrop(card, Shade);
    UiBuilder::Backdrop(UiBuilder::Element(card, "Icon", Top, {0.0F, -62.0F}, {84.0F, 84.0F}), look.colour,
                        look.sprite);
    UiBuilder::Label(UiBuilder::Element(card, "Title", Top, {0.0F, -128.0F}, {200.0F, 36.0F}), look.title,
                     28.0F);
    engine::Text& value = UiBuilder::Label(
        UiBuilder::Element(card, "ValueText", Top, {0.0F, -166.0F}, {200.0F, 36.0F}), "", 30.0F);
    engine::Text& level =
        UiBuilder::Label(UiBuilder::Element(card, "LevelText", Top, {0.0F, -200.0F}, {200.0F, 30.0F}), "",
                         24.0F, {0.75F, 0.78F, 0.9F, 1.0F});
    engine::SceneObject& buy = UiBuilder::Element(card, "Buy", Bottom, {0.0F, 44.0F}, {184.0F, 72.0F});
    UiBuilder::Button(buy, BuyBlue);
    // Has the place and size of the buy face, so the card keeps its layout whichever of the two
    // shows.
    engine::SceneObject& max = UiBuilder::Element(card, "Max", Bottom, {0.0F, 44.0F}, {184.0F, 72.0F});
    UiBuilder::Backdrop(max, MaxGrey);
    // Over both faces: the price on the buy face, "MAX" on the other.
    engine::Text& price = UiBuilder::Label(
        UiBuilder::Element(card, "PriceText", Bottom, {0.0F, 44.0F}, {184.0F, 60.0F}), "", 36.0F);

    UpgradeButton::Parts parts;
    parts.PriceText = &price;
    parts.ValueText = &value;
    parts.LevelText = &level;
    parts.buttons = {&buy, &max};
    // The button gets its own vector built from the shared price table, and the parts point at
    // elements under this same card.
    return card.AddBehaviour<UpgradeButton>(services.contexts, services.tweens, type, parts,
                                            std::vector<std::int32_t>(MainMenuPanel::kUpgradePrices.begin(),
                                                                      MainMenuPanel::kUpgradePrices.end()));
}

}  // namespace

// The pointers in the returned Controls refer to objects that belong to the panel's tree, so they
// are good only as long as that tree is.
MainMenuPanel::Controls MainMenuPanel::Fill(engine::SceneObject& panel, const Services& services) {
    Controls controls;

    engine::SceneObject& counter =
        UiBuilder::Element(panel, "CoinCounter", Top, {0.0F, -120.0F}, {440.0F, 110.0F});
    UiBuilder::Backdrop(counter, Shade);
    UiBuilder::Backdrop(UiBuilder::Element(counter, "Coin", {0.0F, 0.5F}, {62.0F, 0.0F}, {76.0F, 76.0F}),
                        Gold, "IncomeIcon");
    engine::SceneObject& coins =
        UiBuilder::Element(counter, "CoinText", Centre, {30.0F, 0.0F}, {320.0F, 90.0F});
    // The label is made empty here, and the behaviour on the same object receives it to show the
    // coins.
    controls.coinText =
        &coins.AddBehaviour<CoinTextBehaviour>(services.contexts, UiBuilder::Label(coins, "", 64.0F, Gold));

    // From the middle, not the corner: a landscape board is narrower than the canvas,
    // and its right wall would run through a button kept by the canvas's corner.
    engine::SceneObject& next =
        UiBuilder::Element(panel, "NextLevelButton", Top, {260.0F, -350.0F}, {300.0F, 130.0F});
    engine::Button& next_button = UiBuilder::Button(next, NextLevelPurple);
    engine::Text& next_price = CaptionedButton(next, "NEXT LEVEL", 38.0F, "NextLevelPriceText", 40.0F);

    engine::SceneObject& add =
        UiBuilder::Element(panel, "AddBallButton", Bottom, {0.0F, 722.0F}, {540.0F, 136.0F});
    engine::Button& add_button = UiBuilder::Button(add, AddBallOrange);
    // The same button goes to the caller here and to MainMenuBehaviour below, which binds its
    // click.
    controls.addBallButton = &add_button;
    engine::Text& ball_price = CaptionedButton(add, "BUY POP", 54.0F, "BallPrice", 44.0F);

    // The lower controls are stacked by hand from the bottom edge, with play at 200, this row at
    // 480 and the add-ball button at 722, so making one taller means moving its neighbours.
    engine::SceneObject& row = UiBuilder::Element(panel, "Upgrades", Bottom, {0.0F, 480.0F},
                                                  {4.0F * UpgradeWidth + 3.0F * UpgradeGap, 300.0F});
    for (int type = 0; type < 4; ++type) {
        // Stored by type, so the caller finds an upgrade under the same index as its look.
        controls.upgrades[static_cast<std::size_t>(type)] = &BuildUpgrade(row, type, services);
    }

    engine::SceneObject& play =
        UiBuilder::Element(panel, "PlayButton", Bottom, {0.0F, 200.0F}, {620.0F, 180.0F});
    // No click is bound to play here; MainMenuBehaviour only switches whether it can be pressed,
    // and the caller gets the button through Controls.
    controls.playButton = &UiBuilder::Button(play, PlayGreen);
    UiBuilder::Label(UiBuilder::Element(play, "Label", Centre, {0.0F, 0.0F}, {600.0F, 120.0F}), "PLAY", 84.0F,
                     White);

    MainMenuBehaviour::Parts parts;
    parts.AddBallButton = &add_button;
    parts.BallPrice = &ball_price;
    parts.Slots = &services.slots;
    parts.PlayButton = controls.playButton;
    parts.NextLevelButton = &next_button;
    parts.NextLevelPriceText = &next_price;
    // The default pricing makes the first pop cost 100, the second 100 + 150 + 200 = 450 and the
    // third 100 + 300 + 600 = 1000.
    controls.menu = &panel.AddBehaviour<MainMenuBehaviour>(services.contexts, services.analytics, parts,
                                                           MainMenuBehaviour::Pricing{});
    return controls;
}
