/*
 * A single button is placed on a headless engine's canvas and judged by the quad it adds to the
 * draw list. Each measurement builds the list anew, so it reflects the button's state at that
 * moment: normal, pressed, then disabled. Later states are compared with the normal one, which
 * therefore has to be measured first.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/HeadlessEngine.h"

namespace engine {
namespace {

struct ButtonLook : testing::Test {
    HeadlessEngine headless;
    // Refers into the member above, which must be declared first.
    Engine& engine = headless.engine();
    Button* button = nullptr;
    static constexpr glm::vec4 kColour{0.9F, 0.5F, 0.1F, 1.0F};

    ButtonLook() {
        SceneObject& object = engine.scene().CreateObject("Button");
        object.transform().SetParent(&engine.canvas().transform(), false);
        object.AddBehaviour<RectTransform>().sizeDelta({400.0F, 200.0F});
        object.AddBehaviour<Image>().color(kColour);
        button = &object.AddBehaviour<Button>();
    }

    // The button's quad: its colour and its width on screen.
    std::pair<glm::vec4, float> Drawn() {
        const DrawList& frame = engine.BuildDrawList();
        // Two triangles make one quad, so the button must be the only thing drawn on the canvas.
        EXPECT_EQ(frame.canvas.size(), 6U);
        // Start beyond any real corner, so the first vertex replaces both.
        float left = 1e9F;
        float right = -1e9F;
        for (const SpriteVertex& corner : frame.canvas) {
            left = std::min(left, corner.position.x);
            right = std::max(right, corner.position.x);
        }
        return {frame.canvas.front().color, right - left};
    }
};

TEST_F(ButtonLook, PressedSinksAndDarkensDisabledFadesToGrey) {
    const auto [normal, normal_width] = Drawn();
    EXPECT_EQ(normal, kColour);
    EXPECT_FLOAT_EQ(normal_width, 400.0F * engine.canvas().scaleFactor());

    const glm::vec2 centre = engine.canvas().CanvasToScreen(engine.canvas().size() * 0.5F);
    engine.canvas().PointerDown(centre);
    // Confirms that the point really hit the button before its pressed look is measured.
    ASSERT_EQ(engine.canvas().pressed(), button);
    const auto [pressed, pressed_width] = Drawn();
    EXPECT_LT(pressed_width, normal_width);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_LT(pressed[channel], normal[channel]);
    }
    (void)engine.canvas().PointerUp(centre);

    // Disabled only after the release, so the width can return to normal.
    button->interactable(false);
    const auto [disabled, disabled_width] = Drawn();
    EXPECT_FLOAT_EQ(disabled_width, normal_width);
    // Nearer grey: the spread between the channels shrinks, and it shows through.
    EXPECT_LT(disabled.r - disabled.b, normal.r - normal.b);
    EXPECT_LT(disabled.a, normal.a);
}

}  // namespace
}  // namespace engine
