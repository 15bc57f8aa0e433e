/*
 * Decodes an 8-bit palette PNG with libpng into its palette and one colour index per pixel,
 * without turning the indices into colours. Failures come back as ok == false with a text in
 * error.
 */
#include "support/png_reader.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace crossword::testing {

PalettePng ReadPalettePng(const std::string& path) {
  PalettePng result;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    result.error = "cannot open " + path;
    return result;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error in the calls below by jumping back here, where setjmp then returns
  // non-zero; this branch frees the reader and closes the file for all of them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    result.ok = false;
    result.error = "bad PNG " + path;
    return result;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const int colourType = png_get_color_type(png, info);
  result.bitDepth = png_get_bit_depth(png, info);
  result.frame.width = static_cast<int>(png_get_image_width(png, info));
  result.frame.height = static_cast<int>(png_get_image_height(png, info));
  // At 8 bits each index fills one byte, so a row takes exactly width bytes of the pixel buffer
  // read into below.
  if (colourType != PNG_COLOR_TYPE_PALETTE || result.bitDepth != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    result.error = "not an 8-bit palette PNG";
    return result;
  }
  png_colorp palette = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &palette, &count);
  result.paletteSize = count;
  for (int i = 0; i < count; ++i) result.palette[i] = {palette[i].red, palette[i].green, palette[i].blue};
  result.frame.pixels.resize(static_cast<std::size_t>(result.frame.width) * result.frame.height);
  for (int y = 0; y < result.frame.height; ++y) {
    png_read_row(png, &result.frame.pixels[static_cast<std::size_t>(y) * result.frame.width], nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  // Set only after the whole image has been read.
  result.ok = true;
  return result;
}

}  // namespace crossword::testing
