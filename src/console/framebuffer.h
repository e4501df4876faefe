#pragma once
// The preview's graphics screen: a grid of colour numbers.

#include <vector>

#include "console/console.h"

namespace kestrel {

class Framebuffer {
 public:
  Framebuffer(int width, int height) : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width * height), Colour::Black) {}
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

}  // namespace kestrel
