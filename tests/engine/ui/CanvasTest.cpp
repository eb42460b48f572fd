#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

class CanvasTest : public ::testing::Test {
  protected:
    CanvasTest() {
        SceneObject& root = scene_.CreateObject("Canvas");
        canvas_ = &root.AddBehaviour<Canvas>();
        root.AddBehaviour<RectTransform>();
        // Half-size screen: one pixel is two canvas units.
        canvas_->screenSize({540, 960});
    }

    // A child rectangle anchored at a point of its parent, with the pivot at its centre.
    RectTransform& Element(const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size) {
        SceneObject& object = scene_.CreateObject(name);
        object.transform().SetParent(&parent, false);
        auto& rect = object.AddBehaviour<RectTransform>();
        rect.anchorMin(anchor);
        rect.anchorMax(anchor);
        rect.anchoredPosition(position);
        rect.sizeDelta(size);
        return rect;
    }

    Button& MakeButton(const char* name, Transform& parent, glm::vec2 position, int& clicks) {
        RectTransform& rect = Element(name, parent, {0.5F, 0.5F}, position, {200, 100});
        rect.sceneObject().AddBehaviour<Image>();
        auto& button = rect.sceneObject().AddBehaviour<Button>();
        button.AddClickHandler([&clicks] { ++clicks; });
        return button;
    }

    // A tap at a canvas point, in screen pixels.
    bool Tap(glm::vec2 canvas_point) {
        const glm::vec2 screen = canvas_->CanvasToScreen(canvas_point);
        canvas_->PointerDown(screen);
        return canvas_->PointerUp(screen);
    }

    Transform& root() { return canvas_->transform(); }

    Time time_;
    Scene scene_{time_};
    Canvas* canvas_ = nullptr;
};

TEST_F(CanvasTest, ScalesTheReferenceResolutionToTheScreen) {
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 0.5F);
    EXPECT_EQ(canvas_->size(), glm::vec2(1080, 1920));
    // A wider screen keeps the height of 1920 units and gains width.
    canvas_->screenSize({1440, 1920});
    EXPECT_EQ(canvas_->size(), glm::vec2(1440, 1920));
    canvas_->matchWidthOrHeight(0.0F);
    EXPECT_EQ(canvas_->size(), glm::vec2(1080, 1440));
}

TEST_F(CanvasTest, LaysOutThroughAnchorsPivotsAndScales) {
    // Stretched across the top quarter, 20 units in from each side.
    SceneObject& bar_object = scene_.CreateObject("bar");
    bar_object.transform().SetParent(&root(), false);
    auto& bar = bar_object.AddBehaviour<RectTransform>();
    bar.anchorMin({0, 0.75F});
    bar.anchorMax({1, 1});
    bar.sizeDelta({-40, 0});
    bar.localScale({2, 1});
    // 1040 wide about the centre, doubled in x.
    EXPECT_EQ(bar.canvasRect().min, glm::vec2(-500, 1440));
    EXPECT_EQ(bar.canvasRect().max, glm::vec2(1580, 1920));

    // Pivot at the icon's bottom left, anchored to the bar's bottom-right corner; the bar's scale applies.
    RectTransform& icon = Element("icon", bar_object.transform(), {1, 0}, {-10, 10}, {50, 50});
    icon.pivot({0, 0});
    EXPECT_EQ(icon.canvasRect().min, glm::vec2(1560, 1450));
    EXPECT_EQ(icon.canvasRect().max, glm::vec2(1660, 1500));
}

TEST_F(CanvasTest, TapReachesTheTopmostInteractableButton) {
    int under = 0;
    int over = 0;
    MakeButton("under", root(), {0, 0}, under);
    Button& top = MakeButton("over", root(), {50, 0}, over);
    const glm::vec2 centre{540, 960};

    EXPECT_TRUE(Tap(centre + glm::vec2(20, 0)));    // inside both: the later sibling wins
    EXPECT_TRUE(Tap(centre + glm::vec2(-80, 0)));   // only the first
    EXPECT_FALSE(Tap(centre + glm::vec2(0, 200)));  // neither
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    // A non-interactable button still covers what lies beneath; a hidden one does not.
    top.interactable(false);
    EXPECT_FALSE(Tap(centre + glm::vec2(20, 0)));
    top.sceneObject().SetActive(false);
    EXPECT_TRUE(Tap(centre + glm::vec2(20, 0)));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 2);
}

TEST_F(CanvasTest, ChildImagesPassTapsToTheirButtonAndPanelsBlock) {
    int clicks = 0;
    Button& button = MakeButton("button", root(), {0, 0}, clicks);
    RectTransform& label = Element("label", button.transform(), {0.5F, 0.5F}, {0, 0}, {50, 50});
    label.sceneObject().AddBehaviour<Image>();
    EXPECT_TRUE(Tap({540, 960}));
    EXPECT_EQ(clicks, 1);

    RectTransform& panel = Element("panel", root(), {0.5F, 0.5F}, {0, 0}, {1080, 1920});
    Image& backdrop = panel.sceneObject().AddBehaviour<Image>();
    EXPECT_FALSE(Tap({540, 960}));
    backdrop.raycastTarget(false);
    EXPECT_TRUE(Tap({540, 960}));
    EXPECT_EQ(clicks, 2);

    // Down on the button, up elsewhere: no click.
    canvas_->PointerDown(canvas_->CanvasToScreen({540, 960}));
    EXPECT_FALSE(canvas_->PointerUp(canvas_->CanvasToScreen({100, 100})));
    EXPECT_EQ(clicks, 2);
}

TEST_F(CanvasTest, APressOnAControlOrAPanelIsTheCanvasesAndOneOnNothingIsNot) {
    int clicks = 0;
    Button& button = MakeButton("button", root(), {0, 0}, clicks);
    const glm::vec2 on_button = canvas_->CanvasToScreen({540, 960});
    const glm::vec2 beside = canvas_->CanvasToScreen({540, 300});
    EXPECT_TRUE(canvas_->PointerDown(on_button));
    button.interactable(false);
    EXPECT_TRUE(canvas_->PointerDown(on_button)) << "a blocked control still covers the board";
    EXPECT_FALSE(canvas_->PointerDown(beside));

    RectTransform& panel = Element("panel", root(), {0.5F, 0.5F}, {0, 0}, {1080, 1920});
    Image& backdrop = panel.sceneObject().AddBehaviour<Image>();
    EXPECT_TRUE(canvas_->PointerDown(beside));
    backdrop.raycastTarget(false);
    EXPECT_FALSE(canvas_->PointerDown(beside)) << "a decoration lets the press through";
}

TEST_F(CanvasTest, ToggleFlipsOnTapAndReportsEveryChange) {
    RectTransform& rect = Element("switch", root(), {0.5F, 0.5F}, {0, 0}, {100, 100});
    auto& toggle = rect.sceneObject().AddBehaviour<Toggle>();
    std::vector<bool> changes;
    toggle.AddChangedHandler([&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(Tap({540, 960}));
    toggle.isOn(true);  // no change, no call
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_TRUE(Tap({540, 960}));
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace engine
