# shellcheck shell=bash
# Prints tab-separated rows from standard input as a table: the first row is the heading, ruled
# off below; every column is as wide as its widest cell. Sourced by the figure scripts.
#
#   print_figure_table <rows
print_figure_table() {
  awk -F'\t' '
    { for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) }
      if (NF > columns) columns = NF; lines = NR }
    END {
      for (r = 1; r <= lines; ++r) {
        line = ""
        for (i = 1; i <= columns; ++i) line = line sprintf("%-" width[i] "s", cell[r, i]) (i < columns ? "  " : "")
        sub(/ +$/, "", line)
        print line
        if (r == 1) {
          rule = ""
          for (i = 1; i <= columns; ++i) { s = sprintf("%" width[i] "s", ""); gsub(/ /, "-", s); rule = rule s (i < columns ? "  " : "") }
          print rule
        }
      }
    }'
}
