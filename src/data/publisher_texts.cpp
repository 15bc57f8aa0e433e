#include "data/publisher_texts.h"

namespace crossword::data {

const std::array<std::string_view, 2> NoticePublisherLines = {
    "    Brindlemoor Press     ",
    " mail@brindlemoor.example ",
};

const std::array<std::string_view, 5> FarewellPublisherLines = {
    "         Brindlemoor Press        ", "        14 Thimblewood Lane       ", "        Quillhaven QH1 7ZX        ",
    "             Wrenmark             ", " e-Mail: mail@brindlemoor.example ",
};

const std::string_view TitleOwnershipLine = "Copyright 1995, Brindlemoor Press";

const std::string_view TitleReproductionNotice =
    "Reprinting this puzzle in any newspaper or magazine needs our consent.";

const std::array<TitleLine, 2> TitleFreewareLines = {{
    {18, 9, "This puzzle is freeware: copy it and pass it on to your friends."},
    {19, 13, "Please keep all of its files together and never sell it."},
}};

}  // namespace crossword::data
