/*
 * Holds the fixed table of ready-made pieces that the editor offers for placing. Small builders
 * set the members that differ from a default piece, and Entries exposes the table as a view that
 * needs no copy.
 */
#include "editor/Palette.h"

#include <array>

namespace {

Obstacles Shape(ObstacleType type) {
    Obstacles obstacle;
    obstacle.Type = type;
    return obstacle;
}

Wall BreakableWall() {
    Wall wall;
    wall.Breakable = true;
    wall.BreakCount = 3;
    return wall;
}

Band BandOf(bool fast) {
    Band band;
    band.Scale = {2.0F, 1.0F, 1.0F};
    band.Fast = fast;
    return band;
}

Fan TurningFan() {
    Fan fan;
    fan.Speed = 150.0F;
    return fan;
}

Circle Ring() {
    Circle circle;
    circle.Radius = 0.85F;
    // Two obstacles end up opposite each other, since a ring spreads its obstacles evenly: 360 / 2
    // = 180 degrees apart.
    circle.CircleObstacles = {Shape(ObstacleType::Rectangle), Shape(ObstacleType::Hexagon)};
    circle.Speed = 55.0F;
    return circle;
}

// BoardCanvas refers to an entry by its index here and shows its name while placing.
const std::array<Palette::Entry, 11> Pieces{{
    {"Rectangle", Shape(ObstacleType::Rectangle)},
    {"Cylinder", Shape(ObstacleType::Cylinder)},
    {"Hexagon", Shape(ObstacleType::Hexagon)},
    {"Pentagon", Shape(ObstacleType::Pentagon)},
    {"Line", Shape(ObstacleType::Line)},
    {"Wall", Wall{}},
    {"Breakable wall", BreakableWall()},
    {"Fast band", BandOf(true)},
    {"Slow band", BandOf(false)},
    {"Fan", TurningFan()},
    {"Turning circle", Ring()},
}};

}  // namespace

std::span<const Palette::Entry> Palette::Entries() {
    return Pieces;
}
