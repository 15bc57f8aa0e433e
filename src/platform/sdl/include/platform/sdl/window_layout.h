// Where the 640x480 picture goes in the window: whole-number scales where the space allows,
// the 4:3 shape always kept, black around it.
#pragma once

namespace crossword::sdl {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

struct PictureArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(PictureArea, PictureArea) = default;
};

// The scale of a new window: the largest whole number at which the window, with the frame the
// desktop puts around it, fits the usable desktop; at least 1.
int InitialScale(int usableWidth, int usableHeight, int frameWidth = 0, int frameHeight = 0);

// The picture's place in a drawing area of the given size: centred, at the largest whole-number
// scale that fits, or, in an area smaller than the picture, as large as fits at 4:3.
PictureArea PlacePicture(int areaWidth, int areaHeight);

}  // namespace crossword::sdl
