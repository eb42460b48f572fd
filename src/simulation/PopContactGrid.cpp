#include "simulation/PopContactGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "generated/GameEntity.h"

namespace {

// Cells are a little wider than the widest reach, so that rounding of the
// cell arithmetic can never hide a pop in reach beyond the neighbouring cells.
constexpr float CellSlack = 1.001F;
constexpr float MinCellSize = 1e-3F;
constexpr int MinCells = 64;

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool PopContactGrid::Touches(const glm::vec3& point, const glm::vec3& popCenter, float popScaleX) {
    return glm::length(point - popCenter) <= popScaleX * 0.5F + ReachMargin;
}

int PopContactGrid::CellOf(float coordinate, float origin, int count) const {
    const float cell = std::floor((coordinate - origin) / cellSize_);
    return static_cast<int>(std::clamp(cell, 0.0F, static_cast<float>(count - 1)));
}

void PopContactGrid::Reserve(std::size_t pops) {
    entries_.reserve(pops);
    cellOfPop_.reserve(pops);
    // A build never makes more cells than this (see below), plus the end mark.
    const std::size_t cells = std::max(static_cast<std::size_t>(MinCells), 2 * pops) + 1;
    cellStart_.reserve(cells);
    fill_.reserve(cells);
}

void PopContactGrid::Build(std::span<GameEntity* const> pops) {
    entries_.clear();
    cellOfPop_.clear();
    columns_ = 0;
    rows_ = 0;

    float min_x = std::numeric_limits<float>::max();
    float min_z = min_x;
    float max_x = std::numeric_limits<float>::lowest();
    float max_z = max_x;
    float max_reach = 0.0F;
    int kept = 0;
    for (GameEntity* pop : pops) {
        const glm::vec3 center = pop->position().Value;
        const float reach = pop->scale().Value.x * 0.5F + ReachMargin;
        // A pop that sits nowhere, or whose reach is not a number, touches nothing.
        if (!IsFinite(center) || !std::isfinite(reach) || reach < 0.0F) {
            continue;
        }
        min_x = std::min(min_x, center.x);
        max_x = std::max(max_x, center.x);
        min_z = std::min(min_z, center.z);
        max_z = std::max(max_z, center.z);
        max_reach = std::max(max_reach, reach);
        ++kept;
    }
    if (kept == 0) {
        return;
    }

    // Cells no narrower than the widest reach, and not more of them than a small
    // multiple of the pops, so a few far-flung pops cannot blow up the table.
    const double width = static_cast<double>(max_x) - min_x;
    const double depth = static_cast<double>(max_z) - min_z;
    const double max_cells = std::max(MinCells, 2 * kept);
    double size = std::max(static_cast<double>(max_reach) * CellSlack, static_cast<double>(MinCellSize));
    if ((width / size + 1.0) * (depth / size + 1.0) > max_cells) {
        size = std::max(size, std::sqrt(width * depth / max_cells));
        while ((width / size + 1.0) * (depth / size + 1.0) > max_cells) {
            size *= 1.25;
        }
    }
    cellSize_ = static_cast<float>(size);
    originX_ = min_x;
    originZ_ = min_z;
    columns_ = static_cast<int>(width / size) + 1;
    rows_ = static_cast<int>(depth / size) + 1;

    // Counting sort by cell; walking the pops in list order keeps each cell ascending.
    const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    for (int i = 0; i < static_cast<int>(pops.size()); ++i) {
        const GameEntity& pop = *pops[static_cast<std::size_t>(i)];
        const glm::vec3 center = pop.position().Value;
        const float reach = pop.scale().Value.x * 0.5F + ReachMargin;
        if (!IsFinite(center) || !std::isfinite(reach) || reach < 0.0F) {
            cellOfPop_.push_back(-1);
            continue;
        }
        const int cell = CellOf(center.z, originZ_, rows_) * columns_ + CellOf(center.x, originX_, columns_);
        cellOfPop_.push_back(cell);
        ++cellStart_[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) {
        cellStart_[c + 1] += cellStart_[c];
    }
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    entries_.resize(static_cast<std::size_t>(kept));
    for (int i = 0; i < static_cast<int>(pops.size()); ++i) {
        const int cell = cellOfPop_[static_cast<std::size_t>(i)];
        if (cell < 0) {
            continue;
        }
        const GameEntity& pop = *pops[static_cast<std::size_t>(i)];
        entries_[static_cast<std::size_t>(fill_[static_cast<std::size_t>(cell)]++)] =
            Entry{pop.position().Value, pop.scale().Value.x, i};
    }
}

int PopContactGrid::FirstTouched(const glm::vec3& point) const {
    if (columns_ == 0 || !IsFinite(point)) {
        return -1;
    }
    const float fx = std::floor((point.x - originX_) / cellSize_);
    const float fz = std::floor((point.z - originZ_) / cellSize_);
    // Beyond the neighbouring cells of the grid nothing is in reach.
    if (fx < -1.0F || fz < -1.0F || fx > static_cast<float>(columns_) || fz > static_cast<float>(rows_)) {
        return -1;
    }
    const int cx = static_cast<int>(fx);
    const int cz = static_cast<int>(fz);
    int best = std::numeric_limits<int>::max();
    for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, rows_ - 1); ++z) {
        for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, columns_ - 1); ++x) {
            const int cell_index = z * columns_ + x;
            const auto cell = static_cast<std::size_t>(cell_index);
            const int end = cellStart_[cell + 1];
            for (int e = cellStart_[cell]; e < end; ++e) {
                const Entry& entry = entries_[static_cast<std::size_t>(e)];
                if (entry.index >= best) {
                    break;
                }
                if (Touches(point, entry.center, entry.scaleX)) {
                    best = entry.index;
                    break;
                }
            }
        }
    }
    return best == std::numeric_limits<int>::max() ? -1 : best;
}
