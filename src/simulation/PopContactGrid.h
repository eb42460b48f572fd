#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

class GameEntity;

// Finds, for a point, the first pop of a list whose reach holds it: the pop's
// centre within its scale x times 0.5 plus 0.1. Pops are bucketed by board
// cell (x, z) so a query looks at the pops of nine cells instead of all, and
// answers exactly what walking the whole list in order would.
class PopContactGrid {
  public:
    static constexpr float ReachMargin = 0.1F;

    // The reach test of one pop, the definition the grid reproduces.
    [[nodiscard]] static bool Touches(const glm::vec3& point, const glm::vec3& popCenter, float popScaleX);

    // Indexes the pops (live entities with Position and Scale) by list position.
    // The grid keeps copies of their places; rebuild it when they move.
    void Build(std::span<GameEntity* const> pops);
    // Room for builds of up to this many pops, so that those builds do not allocate.
    void Reserve(std::size_t pops);
    // The lowest list position of a pop that the point touches, or -1.
    [[nodiscard]] int FirstTouched(const glm::vec3& point) const;

  private:
    struct Entry {
        glm::vec3 center{0.0F};
        float scaleX = 0.0F;
        int index = 0;
    };

    [[nodiscard]] int CellOf(float coordinate, float origin, int count) const;

    // Entries grouped by cell (row-major), each cell in ascending list position.
    std::vector<Entry> entries_;
    // entries_ of cell c are [cellStart_[c], cellStart_[c + 1]).
    std::vector<int> cellStart_;
    std::vector<int> cellOfPop_;
    std::vector<int> fill_;
    float originX_ = 0.0F;
    float originZ_ = 0.0F;
    float cellSize_ = 1.0F;
    int columns_ = 0;
    int rows_ = 0;
};
