# Turns the section database text into a C++ source that defines its numbers as an array of
# float literals, so that the program carries the table as data and reads no text at start.
# Each number becomes the literal of its own decimal text, which the compiler rounds to the
# nearest float, as the text's parser does (the tests compare the two value by value). A second
# array holds each number divided by 100 as the double literal of its text with the exponent
# e-2, which the compiler rounds to the double nearest the decimal fraction itself: the
# percentages of the table as fractions of the chord, exactly as printed.
file(READ ${INPUT} CONTENT)
string(REGEX REPLACE "[, \t\r\n]+" ";" TOKENS "${CONTENT}")
set(LINES "")
set(LINE "")
set(HUNDREDTHS "")
set(HUNDREDTHS_LINE "")
set(COUNT 0)
foreach(TOKEN IN LISTS TOKENS)
  if(TOKEN STREQUAL "")
    continue()
  endif()
  if(NOT TOKEN MATCHES "^-?[0-9]+(\\.[0-9]+)?$")
    message(FATAL_ERROR "${INPUT}: '${TOKEN}' is not a plain decimal number")
  endif()
  string(APPEND LINE " ${TOKEN}f,")
  string(APPEND HUNDREDTHS_LINE " ${TOKEN}e-2,")
  math(EXPR COUNT "${COUNT} + 1")
  math(EXPR COLUMN "${COUNT} % 26")
  if(COLUMN EQUAL 0)
    string(APPEND LINES "${LINE}\n")
    string(APPEND HUNDREDTHS "${HUNDREDTHS_LINE}\n")
    set(LINE "")
    set(HUNDREDTHS_LINE "")
  endif()
endforeach()
file(WRITE ${OUTPUT}
  "// Generated from ${INPUT} by cmake/section_database_values.cmake; do not edit.\n"
  "#include \"series6/section_database.h\"\n"
  "namespace kestrel {\n"
  "const float kSectionDatabaseValues[] = {\n${LINES}${LINE}};\n"
  "static_assert(sizeof kSectionDatabaseValues / sizeof(float) == kDatabaseRows * kDatabaseColumns,\n"
  "              \"the section database text does not fill the table\");\n"
  "const double kSectionDatabaseHundredths[] = {\n${HUNDREDTHS}${HUNDREDTHS_LINE}};\n"
  "static_assert(sizeof kSectionDatabaseHundredths / sizeof(double) == kDatabaseRows * kDatabaseColumns,\n"
  "              \"the section database text does not fill the table\");\n"
  "}\n")
