/*
 * Draws the crossword page with cairo into a string of PDF bytes, and picks the paper size from
 * the locale. PdfPage calls DrawPdf, which opens a PDF surface whose output Append collects, wraps
 * a cairo context in a CairoCanvas and hands that to the page drawing. Single drawing calls are
 * not checked: cairo keeps an error in the context or surface, where DrawPdf reads it at the end.
 */
#include "platform/paper/pdf_page.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <langinfo.h>

#include <clocale>
#include <cstdint>
#include <memory>

namespace crossword::paper {
namespace {

constexpr char kFace[] = "DejaVu Sans";

// Borrows the context; DrawPdf owns it and destroys it after the canvas.
class CairoCanvas : public formats::PageCanvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}

  void Box(double x, double y, double width, double height, bool filled, double line) override {
    cairo_rectangle(cr_, x, y, width, height);
    if (filled) {
      // `line` matters only for outlines. A stroke is centred on the edge, so a line of 2 reaches
      // 1 beyond the rectangle.
      cairo_fill(cr_);
    } else {
      cairo_set_line_width(cr_, line);
      cairo_stroke(cr_);
    }
  }

  void Text(double x, double baseline, double size, formats::Weight weight, formats::Anchor anchor,
            std::string_view text) override {
    // cairo wants a terminated string, which a string_view does not promise.
    const std::string line(text);
    cairo_select_font_face(cr_, kFace, CAIRO_FONT_SLANT_NORMAL,
                           weight == formats::Weight::kBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, line.c_str(), &extents);
    // cairo draws rightwards from the current point, so the start moves left by none, half or all
    // of the advance: with x 100 and an advance of 40, it is 100, 80 or 60.
    const double shift = anchor == formats::Anchor::kStart    ? 0
                         : anchor == formats::Anchor::kMiddle ? extents.x_advance / 2
                                                              : extents.x_advance;
    cairo_move_to(cr_, x - shift, baseline);
    cairo_show_text(cr_, line.c_str());
  }

 private:
  cairo_t* cr_;
};

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string DrawPdf(formats::PaperSize paper, const std::array<char, kCellCount>* letters, std::string& error) {
  std::string bytes;
  // Declared after `bytes`, so that the surface goes first: destroying it on the early return may
  // still call Append.
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_pdf_surface_create_for_stream(Append, &bytes, paper.width, paper.height), cairo_surface_destroy);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, "The DAVENFOLD Crossword VOL I - 7");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "crossword");
  {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    CairoCanvas canvas(cr.get());
    formats::DrawPrintedPage(canvas, paper, letters);
    cairo_show_page(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(cairo_status(cr.get()));
      return {};
    }
  }
  // Finishing sends the rest of the PDF through Append, so the status and the bytes count only
  // after it.
  cairo_surface_finish(surface.get());
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS ? bytes : std::string();
}

}  // namespace

std::string PdfPage(formats::PaperSize paper, const std::array<char, kCellCount>* letters, std::string& error) {
  // DrawPdf is a function of its own so that its context and surface are gone before cairo's
  // static data is reset.
  std::string bytes = DrawPdf(paper, letters, error);
  // No cairo object outlives the page: its caches of fonts, and fontconfig's that they fill,
  // are given back too, so that a leak checker finds nothing left.
  cairo_debug_reset_static_data();
  FcFini();
  return bytes;
}

formats::PaperSize LocalePaper() {
  // Only the paper category is taken from the environment, and put back afterwards.
  const char* before = std::setlocale(LC_PAPER, nullptr);
  // Copied, because the next setlocale may overwrite the string it returned.
  const std::string saved = before != nullptr ? before : "C";
  if (std::setlocale(LC_PAPER, "") == nullptr) return formats::kA4;
  // glibc answers the paper's height in millimetres through nl_langinfo's _NL_PAPER_HEIGHT.
  const auto height = static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
  std::setlocale(LC_PAPER, saved.c_str());
  return height == 279 ? formats::kLetter : formats::kA4;
}

}  // namespace crossword::paper
