# Turns a text file into a C++ source defining one string_view with its exact contents.
file(READ ${INPUT} CONTENT HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," BYTES "${CONTENT}")
file(WRITE ${OUTPUT}
  "// Generated from ${INPUT}; do not edit.\n"
  "#include <string_view>\n"
  "namespace kestrel {\n"
  "static const char kText[] = {${BYTES} '\\0'};\n"
  "extern const std::string_view kSectionDatabaseText(kText, sizeof(kText) - 1);\n"
  "}\n")
