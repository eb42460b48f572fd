/*
 * Drives a scene by hand through its fixed, normal and late update passes and checks which
 * behaviour hooks run, and in what order. Recorder writes its hooks to a log owned by the fixture,
 * and TakeLog empties that log, so each expectation covers just the steps since the previous one.
 * Destroyed objects lose their updates at once, but their last hooks wait for FlushDestroyed. The
 * tests also cover activation through the hierarchy, templates, hooks that throw and the skipping
 * of hooks left at their default.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"

namespace engine {
namespace {

// Writes each hook it receives into a shared log as "<tag>.<hook>".
class Recorder : public Behaviour {
  public:
    // The log is kept by reference, so it must outlive the behaviour; the tag is the recorder's
    // own copy.
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Update() override { Note("update"); }
    void FixedUpdate() override { Note("fixed"); }
    void LateUpdate() override { Note("late"); }

  private:
    void Note(const char* hook) { log_.push_back(tag_ + "." + hook); }
    std::vector<std::string>& log_;
    std::string tag_;
};

class Marker : public Behaviour {};

class SceneTest : public ::testing::Test {
  protected:
    // The exchange hands over the entries and leaves an empty log. Tests also call this just to
    // drop the hooks caused by their set-up.
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    // The log outlives the scene: tearing the scene down still calls OnDestroy.
    std::vector<std::string> log_;
    // Must stay above scene_, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    Time time_;
    Scene scene_{time_};
};

using Log = std::vector<std::string>;

TEST_F(SceneTest, HooksFollowTheLifecycle) {
    SceneObject& object = scene_.CreateObject("a");
    object.AddBehaviour<Recorder>(log_, "a");
    // Create and enable run inside AddBehaviour, before the scene has run any pass.
    EXPECT_EQ(TakeLog(), (Log{"a.create", "a.enable"}));

    scene_.RunFixedUpdate();
    scene_.RunUpdate();
    scene_.RunLateUpdate();
    scene_.RunUpdate();
    // Start comes once, ahead of the first hook of whichever pass runs first, here the fixed one.
    // The second RunUpdate adds an update without another start.
    EXPECT_EQ(TakeLog(), (Log{"a.start", "a.fixed", "a.update", "a.late", "a.update"}));

    // Destroy just marks the object: the following update reaches nothing, and disable and destroy
    // are logged at the flush.
    scene_.Destroy(object);
    scene_.RunUpdate();
    EXPECT_EQ(TakeLog(), Log{});
    scene_.FlushDestroyed();
    EXPECT_EQ(TakeLog(), (Log{"a.disable", "a.destroy"}));
    EXPECT_EQ(scene_.objectCount(), 0U);
}

TEST_F(SceneTest, ActivationPropagatesThroughTheHierarchy) {
    SceneObject& root = scene_.CreateObject("root");
    SceneObject& child = scene_.CreateObject("child");
    SceneObject& hidden = scene_.CreateObject("hidden");
    child.transform().SetParent(&root.transform());
    hidden.transform().SetParent(&child.transform());
    // This object is inactive in its own right, so switching its ancestors off and on must log
    // nothing for it.
    hidden.SetActive(false);
    child.AddBehaviour<Recorder>(log_, "child");
    hidden.AddBehaviour<Recorder>(log_, "hidden");
    TakeLog();

    root.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    scene_.RunUpdate();
    // Only a child that was itself active changes state; nothing runs, nothing starts.
    EXPECT_EQ(TakeLog(), (Log{"child.disable"}));

    root.SetActive(true);
    scene_.RunUpdate();
    // The child had not yet had an update when it was switched off, so its start is still due and
    // comes after the enable.
    EXPECT_EQ(TakeLog(), (Log{"child.enable", "child.start", "child.update"}));

    // Moving under an inactive parent deactivates as well.
    SceneObject& off = scene_.CreateObject("off");
    off.SetActive(false);
    // The disable is logged by SetParent itself; no update pass runs in between.
    child.transform().SetParent(&off.transform());
    EXPECT_EQ(TakeLog(), (Log{"child.disable"}));
}

TEST_F(SceneTest, DestroyingAParentTakesItsSubtreeAndToleratesDestroysFromHooks) {
    SceneObject& root = scene_.CreateObject("root");
    SceneObject& child = scene_.CreateObject("child");
    child.transform().SetParent(&root.transform());
    child.AddBehaviour<Recorder>(log_, "child");
    SceneObject& bystander = scene_.CreateObject("bystander");

    // A destroy hook that destroys another object, as views returning to pools do.
    struct DestroysOther : Behaviour {
        explicit DestroysOther(SceneObject& victim) : victim_(victim) {}
        // This runs while the scene is flushing, so the list of objects to destroy grows during
        // the flush.
        void OnDestroy() override { scene().Destroy(victim_); }
        SceneObject& victim_;
    };
    root.AddBehaviour<DestroysOther>(bystander);
    bystander.AddBehaviour<Recorder>(log_, "bystander");
    TakeLog();

    std::vector<std::string> heard;
    scene_.AddDestroyListener([&](SceneObject& object) { heard.push_back(object.name()); });
    scene_.Destroy(root);
    // The child can no longer be found once its parent is marked, even though neither has been
    // flushed yet.
    EXPECT_EQ(scene_.Find("child"), nullptr);
    scene_.FlushDestroyed();

    // A single flush must also take the bystander, which was marked only while that flush was
    // running.
    EXPECT_EQ(scene_.objectCount(), 0U);
    // Listeners hear the parent before its child, and the bystander after the subtree whose
    // destroy hook asked for it.
    EXPECT_EQ(heard, (Log{"root", "child", "bystander"}));
    EXPECT_EQ(TakeLog(), (Log{"child.disable", "child.destroy", "bystander.disable", "bystander.destroy"}));
}

TEST_F(SceneTest, InstantiatesRegisteredTemplatesUnderAParent) {
    // The template is handed a root that already exists and fills it in; further objects are
    // created through the root's own scene.
    scene_.templates().Register("Ball", [](SceneObject& root) {
        root.AddBehaviour<Marker>();
        SceneObject& mesh = root.scene().CreateObject("Mesh");
        // With false the mesh keeps its local pose instead of its world pose, so it follows
        // wherever the instance is placed.
        mesh.transform().SetParent(&root.transform(), false);
        mesh.AddBehaviour<Marker>();
        mesh.transform().localPosition({0, 1, 0});
    });
    SceneObject& holder = scene_.CreateObject("holder");
    holder.transform().localPosition({5, 0, 0});

    SceneObject& ball = scene_.Instantiate("Ball", &holder.transform());
    EXPECT_EQ(ball.name(), "Ball");
    EXPECT_EQ(ball.transform().parent(), &holder.transform());
    ASSERT_EQ(ball.childCount(), 1U);
    EXPECT_EQ(&ball.GetChild(0), ball.FindChild("Mesh"));
    // The holder's (5, 0, 0) plus the mesh's local (0, 1, 0); the ball itself adds no offset.
    EXPECT_EQ(ball.FindChild("Mesh")->transform().position(), glm::vec3(5, 1, 0));
    EXPECT_EQ(scene_.Find("Mesh"), ball.FindChild("Mesh"));

    // The search order is self first, and hidden objects are skipped unless asked for.
    EXPECT_EQ(ball.GetBehaviourInChildren<Marker>(), ball.GetBehaviour<Marker>());
    ball.FindChild("Mesh")->SetActive(false);
    const Marker* inner = ball.FindChild("Mesh")->GetBehaviour<Marker>();
    // The object the search starts from is skipped too when it is inactive, though GetBehaviour on
    // that same object still finds the marker.
    EXPECT_EQ(ball.FindChild("Mesh")->GetBehaviourInChildren<Marker>(), nullptr);
    EXPECT_EQ(ball.FindChild("Mesh")->GetBehaviourInChildren<Marker>(true), inner);
    EXPECT_EQ(ball.GetBehaviour<Recorder>(), nullptr);

    EXPECT_DEATH(scene_.Instantiate("Missing"), "No template is registered for asset 'Missing'");
}

TEST_F(SceneTest, AThrowingHookStopsOnlyItself) {
    struct Throws : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // The throwing behaviour is created first, and the other must still get its start and update
    // within the same pass.
    scene_.CreateObject("bad").AddBehaviour<Throws>();
    scene_.CreateObject("good").AddBehaviour<Recorder>(log_, "good");
    TakeLog();
    testing::internal::CaptureStderr();
    scene_.RunUpdate();
    const std::string errors = testing::internal::GetCapturedStderr();
    // The error line names the hook that failed and carries the exception's text.
    EXPECT_EQ(errors, "Update failed: boom\n");
    EXPECT_EQ(TakeLog(), (Log{"good.start", "good.update"}));
}

// Behaviours that keep a hook at its default are skipped from then on; that must not
// skip the hooks of their neighbours, nor of behaviours that arrive later.
TEST_F(SceneTest, SkippingUnusedHooksKeepsTheOthersRunning) {
    struct UpdateOnly : Behaviour {
        explicit UpdateOnly(Log& log) : log_(log) {}
        void Update() override { log_.push_back("u.update"); }
        Log& log_;
    };
    SceneObject& mixed = scene_.CreateObject("mixed");
    // Marker overrides no hooks and sits ahead of UpdateOnly on the same object, so dropping it
    // from a pass must not shift or lose its neighbour.
    mixed.AddBehaviour<Marker>();
    mixed.AddBehaviour<UpdateOnly>(log_);
    SceneObject& quiet = scene_.CreateObject("quiet");
    quiet.AddBehaviour<Marker>();
    // More than one round is needed: a default hook can be skipped only in passes after the one
    // that found it unused.
    for (int frame = 0; frame < 3; ++frame) {
        scene_.RunFixedUpdate();
        scene_.RunUpdate();
        scene_.RunLateUpdate();
    }
    EXPECT_EQ(TakeLog(), (Log{"u.update", "u.update", "u.update"}));

    // Every hook of "quiet" has been dropped by now; a newcomer still gets them all.
    quiet.AddBehaviour<Recorder>(log_, "q");
    scene_.RunFixedUpdate();
    scene_.RunUpdate();
    scene_.RunLateUpdate();
    // Within the update pass "mixed" still comes before "quiet", so the newcomer's update follows
    // u.update.
    EXPECT_EQ(TakeLog(),
              (Log{"q.create", "q.enable", "q.start", "q.fixed", "u.update", "q.update", "q.late"}));
}

}  // namespace
}  // namespace engine
