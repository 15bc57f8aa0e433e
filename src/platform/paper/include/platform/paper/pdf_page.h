// The printed page as a PDF of one page, drawn by cairo: vector cells, real text in embedded
// fonts, so that it prints sharp and its words can be selected and searched.
#pragma once

#include <array>
#include <string>

#include "formats/printed_page.h"
#include "model/board_state.h"

namespace crossword::paper {

// The PDF's bytes; empty, with `error` saying why, when cairo fails.
std::string PdfPage(formats::PaperSize paper, const std::array<char, kCellCount>* letters, std::string& error);

// The paper the locale's LC_PAPER names: Letter where its sheet is 279 mm high, A4 elsewhere.
formats::PaperSize LocalePaper();

}  // namespace crossword::paper
