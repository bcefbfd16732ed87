# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a manual page from its template, with the OPTIONS part made from
# what the program prints for --help, so that the page and --help never
# disagree. Run as
#   cmake -DHELP_EXE=prog -DTEMPLATE=page.1.in -DOUTPUT=page.1 -DVERSION=2.16
#         [-DDOCDIR=/usr/share/doc/ballisto2] [-DGZIP=gzip] -P ManPage.cmake
# Without HELP_EXE the template only gets its version and DOCDIR; with GZIP
# OUTPUT.gz is written beside OUTPUT.
#
# --help layout read here: headings without indentation ending in ":", items
# indented by two blanks starting with "-" (the option, then its text from
# column 27 or after two blanks), continuation lines indented further, and
# plain paragraphs without indentation.

cmake_minimum_required(VERSION 3.25)

foreach(v TEMPLATE OUTPUT VERSION)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "ManPage.cmake needs -D${v}=...")
  endif()
endforeach()

# Text for roff: backslashes, minus signs of options and negative numbers,
# the degree sign, and a line that would start a request.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "--" "\\-\\-" text "${text}")
  # The hyphens inside an option's name are minus signs too (--wind-from).
  set(before "")
  while(NOT before STREQUAL text)
    set(before "${text}")
    string(REGEX REPLACE "(\\\\-\\\\-[a-z0-9\\\\-]*[a-z0-9])-([a-z0-9])" "\\1\\\\-\\2" text "${text}")
  endwhile()
  string(REGEX REPLACE "(^| |\\()-([0-9])" "\\1\\\\-\\2" text "${text}")
  string(REPLACE "°" "\\(de" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# "--format FORMAT" -> bold option, italic placeholder, bold literal choices.
function(roff_option out item)
  string(REGEX REPLACE " +" ";" words "${item}")
  set(result "")
  foreach(w IN LISTS words)
    roff_text(t "${w}")
    if(w MATCHES "^[A-Z][A-Z/]*$")
      string(APPEND result " \\fI${t}\\fR")
    else()
      string(APPEND result " \\fB${t}\\fR")
    endif()
  endforeach()
  string(STRIP "${result}" result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(HELP_OPTIONS "")
if(DEFINED HELP_EXE)
  execute_process(COMMAND "${HELP_EXE}" --help
                  OUTPUT_VARIABLE help RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${HELP_EXE} --help failed (${rc}): ${err}")
  endif()
  # One list element per line: characters that mean something to a CMake
  # list are parked in placeholders first.
  string(REPLACE ";" "@SEMICOLON@" help "${help}")
  string(REPLACE "[" "@LBRACKET@" help "${help}")
  string(REPLACE "]" "@RBRACKET@" help "${help}")
  string(REPLACE "\n" ";" lines "${help}")

  # The options start at the first item, with the heading just above it.
  list(LENGTH lines count)
  set(first -1)
  set(i 0)
  foreach(line IN LISTS lines)
    if(first EQUAL -1 AND line MATCHES "^  -")
      set(first ${i})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  if(first EQUAL -1)
    message(FATAL_ERROR "${HELP_EXE} --help lists no option")
  endif()
  if(first GREATER 0)
    math(EXPR above "${first} - 1")
    list(GET lines ${above} heading)
    if(heading MATCHES "^[^ ].*:$")
      set(first ${above})
    endif()
  endif()
  list(SUBLIST lines ${first} -1 lines)

  set(page "")
  set(in_paragraph OFF)
  foreach(line IN LISTS lines)
    string(REPLACE "@SEMICOLON@" ";" line "${line}")
    string(REPLACE "@LBRACKET@" "[" line "${line}")
    string(REPLACE "@RBRACKET@" "]" line "${line}")
    if(line MATCHES "^[ ]*$")
      set(in_paragraph OFF)
    elseif(line MATCHES "^  -")
      # The option and its text: split at two blanks within the option
      # column, or at the column itself when the option fills it, or at two
      # blanks further on when the option is longer than the column.
      string(SUBSTRING "${line}" 2 -1 rest)
      string(LENGTH "${line}" n)
      set(item "${rest}")
      set(text "")
      set(gap "")
      if(n GREATER 26)
        string(SUBSTRING "${line}" 25 1 gap)
      endif()
      if(rest MATCHES "^([^ ]+( [^ ]+)*)  +(.*)$")
        set(split_item "${CMAKE_MATCH_1}")
        set(split_text "${CMAKE_MATCH_3}")
      else()
        set(split_item "")
      endif()
      string(LENGTH "${split_item}" split_length)
      if(NOT split_item STREQUAL "" AND split_length LESS_EQUAL 24)
        set(item "${split_item}")
        set(text "${split_text}")
      elseif(gap STREQUAL " ")
        string(SUBSTRING "${line}" 2 23 item)
        string(SUBSTRING "${line}" 26 -1 text)
      elseif(NOT split_item STREQUAL "")
        set(item "${split_item}")
        set(text "${split_text}")
      endif()
      string(STRIP "${item}" item)
      string(STRIP "${text}" text)
      roff_option(o "${item}")
      string(APPEND page ".TP\n${o}\n")
      if(NOT text STREQUAL "")
        roff_text(t "${text}")
        string(APPEND page "${t}\n")
      endif()
      set(in_paragraph OFF)
    elseif(line MATCHES "^ ")
      string(STRIP "${line}" text)
      roff_text(t "${text}")
      string(APPEND page "${t}\n")
    elseif(line MATCHES "^[^ ].*:$")
      string(REGEX REPLACE ":$" "" title "${line}")
      roff_text(t "${title}")
      string(APPEND page ".SS ${t}\n")
      set(in_paragraph OFF)
    else()
      if(NOT in_paragraph)
        string(APPEND page ".PP\n")
        set(in_paragraph ON)
      endif()
      roff_text(t "${line}")
      string(APPEND page "${t}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "\n$" "" HELP_OPTIONS "${page}")
endif()

set(PROJECT_VERSION "${VERSION}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
if(DEFINED GZIP)
  # -n: no name or time stamp, so that the same page gives the same bytes.
  execute_process(COMMAND "${GZIP}" -9n -c "${OUTPUT}" OUTPUT_FILE "${OUTPUT}.gz" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${OUTPUT} failed")
  endif()
endif()
