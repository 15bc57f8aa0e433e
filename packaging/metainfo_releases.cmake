# Fills the AppStream metainfo's releases in from CHANGELOG.md: one <release> for each
# "## VERSION — YYYY-MM-DD" heading, newest first as the changelog has them, its "- " bullets as
# the release's notes. Headings without a version and date (such as "Unreleased") are left out,
# and so is a release's "### " subsection (its notes for developers and packagers): software
# centres show the notes to players.
#
#   cmake -DCHANGELOG=CHANGELOG.md -DTEMPLATE=crossword.metainfo.xml.in -DOUTPUT=... -P metainfo_releases.cmake
#
# TEMPLATE holds @CROSSWORD_RELEASES@ where the releases go.
foreach(variable CHANGELOG TEMPLATE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "metainfo_releases.cmake: ${variable} is not set")
  endif()
endforeach()

# One note as AppStream text: Markdown's code and emphasis marks dropped, XML's characters escaped.
function(append_note text_var note)
  string(REGEX REPLACE "[`*]" "" note "${note}")
  string(REPLACE "&" "&amp;" note "${note}")
  string(REPLACE "<" "&lt;" note "${note}")
  string(REPLACE ">" "&gt;" note "${note}")
  set(${text_var} "${${text_var}}          <li>${note}</li>\n" PARENT_SCOPE)
endfunction()

set(release_end "        </ul>\n      </description>\n    </release>\n")
file(STRINGS "${CHANGELOG}" lines ENCODING UTF-8)
set(releases "")
set(note "")
set(in_release FALSE)
set(in_notes FALSE)
foreach(line IN LISTS lines ITEMS "")
  # A note ends at the next bullet, heading or empty line.
  if(NOT note STREQUAL "" AND NOT line MATCHES "^  [^ ]")
    append_note(releases "${note}")
    set(note "")
  endif()
  if(line MATCHES "^## ")
    if(in_release)
      string(APPEND releases "${release_end}")
    endif()
    set(in_release FALSE)
    if(line MATCHES "^## ([0-9][0-9.]*) .* ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
      string(APPEND releases "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\">\n"
             "      <description>\n        <ul>\n")
      set(in_release TRUE)
      set(in_notes TRUE)
    endif()
  elseif(line MATCHES "^### ")
    set(in_notes FALSE)
  elseif(in_release AND in_notes AND line MATCHES "^- (.*)$")
    set(note "${CMAKE_MATCH_1}")
  elseif(in_release AND line MATCHES "^  +(.+)$" AND NOT note STREQUAL "")
    string(APPEND note " ${CMAKE_MATCH_1}")
  endif()
endforeach()
if(in_release)
  string(APPEND releases "${release_end}")
endif()
if(releases STREQUAL "")
  message(FATAL_ERROR "metainfo_releases.cmake: no \"## VERSION — DATE\" heading in ${CHANGELOG}")
endif()
string(REGEX REPLACE "\n$" "" CROSSWORD_RELEASES "${releases}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
