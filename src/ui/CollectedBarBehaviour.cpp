/*
 * Redraws the bar and its label from a fresh CollectedBalls snapshot, both when enabled and on
 * each change of the count.
 */
#include "ui/CollectedBarBehaviour.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "ui/CollectedBalls.h"

CollectedBarBehaviour::CollectedBarBehaviour(Contexts& contexts, engine::Image& fill, engine::Text& text)
    : _contexts(contexts), fill_(fill), text_(text) {}

void CollectedBarBehaviour::OnEnable() {
    // The panel may be enabled before either exists, and CollectedBalls::Now reads both without
    // checking.
    if (_contexts.data().hasCollectedBallCount() && _contexts.config().hasGameConfig()) {
        Show();
    }
}

void CollectedBarBehaviour::OnStart() {
    _contexts.data().CreateEntity()->AddAnyCollectedBallCountListener(this);
}

// The value is ignored because Show reads the count again together with the target.
void CollectedBarBehaviour::OnAnyCollectedBallCount(DataEntity& /*entity*/, std::int32_t /*value*/) {
    Show();
}

void CollectedBarBehaviour::Show() {
    const CollectedBalls balls = CollectedBalls::Now(_contexts);
    fill_.fillAmount(balls.Fraction());
    text_.text(balls.Text());
}
