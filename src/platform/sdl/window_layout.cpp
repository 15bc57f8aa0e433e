#include "platform/sdl/window_layout.h"

#include <algorithm>

namespace crossword::sdl {

int InitialScale(int usableWidth, int usableHeight, int frameWidth, int frameHeight) {
  const int scale = std::min((usableWidth - frameWidth) / kPictureWidth, (usableHeight - frameHeight) / kPictureHeight);
  return std::max(scale, 1);
}

PictureArea PlacePicture(int areaWidth, int areaHeight) {
  PictureArea area;
  const int scale = std::min(areaWidth / kPictureWidth, areaHeight / kPictureHeight);
  if (scale >= 1) {
    area.width = kPictureWidth * scale;
    area.height = kPictureHeight * scale;
  } else if (areaWidth * kPictureHeight <= areaHeight * kPictureWidth) {
    area.width = areaWidth;
    area.height = areaWidth * kPictureHeight / kPictureWidth;
  } else {
    area.height = areaHeight;
    area.width = areaHeight * kPictureWidth / kPictureHeight;
  }
  area.width = std::max(area.width, 0);
  area.height = std::max(area.height, 0);
  area.x = (areaWidth - area.width) / 2;
  area.y = (areaHeight - area.height) / 2;
  return area;
}

}  // namespace crossword::sdl
