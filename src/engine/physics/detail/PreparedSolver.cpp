#include "engine/physics/detail/PreparedSolver.h"

#include <algorithm>

namespace engine {
namespace {

// A contact may bring two friction constraints beside itself.
constexpr std::size_t kFrictionPerContact = 2;
// What bodies the simulated ones touch (the ground, a wall) join them in the solver.
constexpr std::size_t kTouchedBodies = 8;

int Size(std::size_t count) {
    return static_cast<int>(count);
}

}  // namespace

void PreparedSolver::Prepare(std::size_t bodies) {
    if (bodies <= preparedBodies_) {
        return;
    }
    // Wall after wall asks for a little more: growing by half again at least keeps
    // a board of many walls from copying the arrays once per wall.
    bodies = std::max(bodies, preparedBodies_ + preparedBodies_ / 2);
    preparedBodies_ = bodies;
    const std::size_t contacts = bodies * kContactsPerBody;
    m_tmpSolverBodyPool.reserve(Size(bodies + kTouchedBodies));
    m_tmpSolverContactConstraintPool.reserve(Size(contacts));
    m_tmpSolverContactFrictionConstraintPool.reserve(Size(contacts * kFrictionPerContact));
    m_orderTmpConstraintPool.reserve(Size(contacts));
    m_orderFrictionConstraintPool.reserve(Size(contacts * kFrictionPerContact));
}

}  // namespace engine
