# The layers of src/ as static libraries, from the ground up, each linking the layers below it
# and none above: kestrel_core, kestrel_numerics (stations, sections, series6, surfaces,
# operations), kestrel_output (writers, preview), kestrel_catalogue, kestrel_engine,
# kestrel_console, kestrel_files, kestrel_dialogue, kestrel_cli. A folder without sources makes no library.
# Used by the program's build and by the page's.
#
#   kestrel_add_layers(ROOT <repository> DATABASE_SOURCE <file> [EXCLUDE <regex>] [WITH_OCCT])
#
# EXCLUDE leaves out the sources whose path matches (the page has no terminal). WITH_OCCT builds
# cad/ with the loader of the CAD module (cad/occt/, which the caller builds as a module linking
# OpenCASCADE); without it cad/ has only its refusals (cad/without_occt.cpp). Sets
# KESTREL_LAYERS to the libraries made, ground floor first.

# One layer: the sources of its folders, linking every layer made before it.
macro(kestrel_layer name)
  set(layer_sources)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${LAYERS_ROOT}/src/${folder}/*.cpp)
    list(APPEND layer_sources ${folder_sources})
  endforeach()
  if(LAYERS_EXCLUDE)
    list(FILTER layer_sources EXCLUDE REGEX "${LAYERS_EXCLUDE}")
  endif()
  # cad/occt/ is the module that links OpenCASCADE, built apart (kestrel_cad_module).
  list(FILTER layer_sources EXCLUDE REGEX "/src/cad/occt/")
  if(LAYERS_WITH_OCCT)
    list(FILTER layer_sources EXCLUDE REGEX "/src/cad/without_occt\\.cpp$")
  else()
    list(FILTER layer_sources EXCLUDE REGEX "/src/cad/cad_loader\\.cpp$")
  endif()
  if("${name}" STREQUAL numerics)
    # The section database text, compiled in, is read by series6/.
    list(APPEND layer_sources ${LAYERS_DATABASE_SOURCE})
  endif()
  if(layer_sources)
    add_library(kestrel_${name} STATIC ${layer_sources})
    target_include_directories(kestrel_${name} PUBLIC ${LAYERS_ROOT}/src)
    target_link_libraries(kestrel_${name} PUBLIC ${KESTREL_LAYERS})
    list(APPEND KESTREL_LAYERS kestrel_${name})
  endif()
endmacro()

macro(kestrel_add_layers)
  cmake_parse_arguments(LAYERS "WITH_OCCT" "ROOT;DATABASE_SOURCE;EXCLUDE" "" ${ARGN})
  set(KESTREL_LAYERS)
  kestrel_layer(core core)
  kestrel_layer(numerics stations sections series6 surfaces operations)
  kestrel_layer(output writers preview)
  kestrel_layer(cad cad)
  kestrel_layer(catalogue catalogue)
  kestrel_layer(engine engine)
  kestrel_layer(console console)
  kestrel_layer(files files)
  kestrel_layer(dialogue dialogue)
  kestrel_layer(cli cli)
endmacro()
