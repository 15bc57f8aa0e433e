#include "data/puzzle.h"

namespace crossword::data {

// clang-format off
const std::array<std::string_view, kGridSize> GridPattern = {
    "##....#....##",
    "#.....#.....#",
    "......#......",
    "...#.....#...",
    "...###.###...",
    "....#...#....",
    "###.......###",
    "....#...#....",
    "...###.###...",
    "...#.....#...",
    "......#......",
    "#.....#.....#",
    "##....#....##",
};
// clang-format on

// clang-format off
const std::array<std::string_view, kGridSize> SolutionRows = {
    " 000 W A I T 0 P I N E 000 ",
    " 0 C H I D E 0 U R I N E 0 ",
    " G U I D E S 0 M I L D E W ",
    " A R T 0 A T L A S 0 I R E ",
    " L I E 0 0 0 O 0 0 0 V I A ",
    " L O N E 0 T O P 0 L E E R ",
    " 0 0 0 L E I S U R E 0 0 0 ",
    " S L A M 0 P E N 0 T U N E ",
    " P A L 0 0 0 L 0 0 0 P A D ",
    " E B B 0 L O Y A L 0 K I D ",
    " D E E P E N 0 R U D E L Y ",
    " 0 L I L A C 0 C R I E S 0 ",
    " 000 T Y P E 0 H E M P 000 ",
};
// clang-format on

// clang-format off
const std::array<Clue, kClueCount> AcrossClues = {{
    {"Pause", "WAIT"},  // 1
    {"Cone-bearing tree", "PINE"},  // 5
    {"Scold gently", "CHIDE"},  // 9
    {"Sample at a checkup", "URINE"},  // 10
    {"Shows the way", "GUIDES"},  // 12
    {"Fungus on damp walls", "MILDEW"},  // 13
    {"Painting, sculpture and such", "ART"},  // 15
    {"Book of maps", "ATLAS"},  // 16
    {"Anger", "IRE"},  // 18
    {"Tell a fib", "LIE"},  // 19
    {"By way of", "VIA"},  // 20
    {"Solitary", "LONE"},  // 21
    {"Spinning toy", "TOP"},  // 23
    {"Sly, unpleasant look", "LEER"},  // 25
    {"Spare time to do as one pleases", "LEISURE"},  // 26
    {"Shut with a bang", "SLAM"},  // 27
    {"It's mightier than the sword", "PEN"},  // 30
    {"Melody", "TUNE"},  // 31
    {"Buddy", "PAL"},  // 35
    {"Launch ___", "PAD"},  // 36
    {"Go out, as the tide", "EBB"},  // 37
    {"Faithful", "LOYAL"},  // 38
    {"Young goat", "KID"},  // 42
    {"Make more profound", "DEEPEN"},  // 43
    {"In an ill-mannered way", "RUDELY"},  // 45
    {"Pale purple shrub", "LILAC"},  // 47
    {"Sobs or shouts", "CRIES"},  // 48
    {"Kind or sort", "TYPE"},  // 49
    {"Rope fiber", "HEMP"},  // 50
}};
// clang-format on

// clang-format off
const std::array<Clue, kClueCount> DownClues = {{
    {"Bleach", "WHITEN"},  // 1
    {"Help", "AID"},  // 2
    {"Light-bulb moment", "IDEA"},  // 3
    {"Trial run", "TEST"},  // 4
    {"Mountain lion", "PUMA"},  // 5
    {"Eye part or garden flower", "IRIS"},  // 6
    {"Nothing at all", "NIL"},  // 7
    {"Salad leaf", "ENDIVE"},  // 8
    {"Rare knickknack", "CURIO"},  // 9
    {"Spooky", "EERIE"},  // 11
    {"Vex", "GALL"},  // 12
    {"Have on", "WEAR"},  // 14
    {"Not tightly", "LOOSELY"},  // 17
    {"Shade tree", "ELM"},  // 22
    {"Waiter's reward", "TIP"},  // 23
    {"Play on words", "PUN"},  // 24
    {"Allow", "LET"},  // 25
    {"Drove too fast", "SPED"},  // 27
    {"Sticker on a jar", "LABEL"},  // 28
    {"Even though", "ALBEIT"},  // 29
    {"Maintenance costs", "UPKEEP"},  // 32
    {"What hammers hit", "NAILS"},  // 33
    {"Swirl in a stream", "EDDY"},  // 34
    {"___ of faith", "LEAP"},  // 38
    {"___ upon a time", "ONCE"},  // 39
    {"Rainbow's shape", "ARCH"},  // 40
    {"Angler's bait", "LURE"},  // 41
    {"Two-___ tissue", "PLY"},  // 44
    {"Poorly lit", "DIM"},  // 46
}};
// clang-format on

const std::array<int, kClueCount> AcrossNumbers = {
    1, 5, 9, 10, 12, 13, 15, 16, 18, 19, 20, 21, 23, 25, 26, 27, 30, 31, 35, 36, 37, 38, 42, 43, 45, 47, 48, 49, 50,
};

const std::array<int, kClueCount> DownNumbers = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 17, 22, 23, 24, 25, 27, 28, 29, 32, 33, 34, 38, 39, 40, 41, 44, 46,
};

}  // namespace crossword::data
