#pragma once

namespace engine {

// The drawable surface: its size in pixels and its density. The backend keeps
// it current (resize, moving to another monitor).
class Screen {
  public:
    Screen(int width, int height, float dpi) { Resize(width, height, dpi); }

    int width() const { return width_; }
    int height() const { return height_; }
    // Dots per inch; 0 when the platform cannot tell.
    float dpi() const { return dpi_; }
    // Width over height; a portrait phone is below 1.
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

    // Sizes below one pixel (a minimised window) are kept at one.
    void Resize(int width, int height, float dpi);

    // The player asked the system for less motion on screen (no shaking, no flashes).
    bool reducedMotion() const { return reducedMotion_; }
    void reducedMotion(bool value) { reducedMotion_ = value; }

  private:
    int width_ = 1;
    int height_ = 1;
    float dpi_ = 0.0f;
    bool reducedMotion_ = false;
};

}  // namespace engine
