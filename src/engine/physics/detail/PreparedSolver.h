#pragma once

#include <cstddef>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet's sequential impulse solver with its working arrays sized up front, so
// that the first bodies to fall, and the contacts they make, do not grow them in
// the middle of play.
class PreparedSolver final : public btSequentialImpulseConstraintSolver {
  public:
    // Contact points a simulated body keeps at most, as a rule: a box resting on
    // the ground and against a few neighbours.
    static constexpr std::size_t kContactsPerBody = 12;

    // Room for this many simulated bodies solved together, with their contacts.
    void Prepare(std::size_t bodies);

  private:
    std::size_t preparedBodies_ = 0;
};

}  // namespace engine
